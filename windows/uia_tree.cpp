// Reads a top-level window through UI Automation, as a Windows screen reader does, and writes
// what it finds: one line per element, depth first from the window, in UTF-8. Each line holds,
// separated by tabs: the depth (0 for the window), the control type's id, the AutomationId,
// whether the element takes the keyboard focus (1 or 0), its rectangle on the screen
// (left,top,width,height), its name and its full description; a tab, a line break or a
// backslash inside a text is written as \t, \n or \\.
// Only the flat UI Automation functions are used (UiaNodeFromHandle, UiaNavigate,
// UiaGetPropertyValue), the ones Wine implements.
// Usage: uia_tree TITLE OUTPUT  (TITLE: the window's title; OUTPUT: the file written)
// Exit status: 0 when the window was read, 1 when it was not found or not read, 2 on bad usage.
#include <windows.h>

#include <oleauto.h>
#include <shellapi.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>

namespace {

// The text of a property as UTF-8, empty when the element gives none.
std::string utf8(const wchar_t* text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

// A text with its tabs, line breaks and backslashes written out, so that it stays in one field.
std::string escaped(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '\t':
            result += "\\t";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\\':
            result += "\\\\";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// One property's value; VT_EMPTY where reading it failed.
struct Property
{
    VARIANT value;

    Property(HUIANODE node, PROPERTYID id)
    {
        VariantInit(&value);
        if (FAILED(UiaGetPropertyValue(node, id, &value)))
            VariantInit(&value);
    }
    ~Property() { VariantClear(&value); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    std::string text() const
    {
        if (value.vt != VT_BSTR || value.bstrVal == nullptr)
            return {};
        return escaped(utf8(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal))));
    }
    long number() const { return value.vt == VT_I4 ? value.lVal : -1; }
    bool flag() const { return value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE; }
    // A rectangle as left,top,width,height in whole pixels; empty where there is none.
    std::string rectangle() const
    {
        if (value.vt != (VT_ARRAY | VT_R8) || value.parray == nullptr ||
            value.parray->rgsabound[0].cElements != 4)
            return {};
        double* numbers = nullptr;
        if (FAILED(SafeArrayAccessData(value.parray, reinterpret_cast<void**>(&numbers))))
            return {};
        char text[96];
        std::snprintf(text, sizeof text, "%.0f,%.0f,%.0f,%.0f", numbers[0], numbers[1], numbers[2],
                      numbers[3]);
        SafeArrayUnaccessData(value.parray);
        return text;
    }
};

// The element UiaNavigate reaches from node in that direction, or nullptr.
HUIANODE navigate(HUIANODE node, NavigateDirection direction)
{
    UiaCondition all{ConditionType_True};
    UiaCacheRequest request{};
    request.pViewCondition = &all;
    request.Scope = TreeScope_Element;
    request.automationElementMode = AutomationElementMode_Full;
    SAFEARRAY* found = nullptr;
    BSTR structure = nullptr;
    HUIANODE next = nullptr;
    if (SUCCEEDED(UiaNavigate(node, direction, &all, &request, &found, &structure)) && found) {
        // The first column of the first row holds the element itself.
        LONG where[2] = {0, 0};
        VARIANT element;
        VariantInit(&element);
        if (SUCCEEDED(SafeArrayGetElement(found, where, &element))) {
            if (FAILED(UiaHUiaNodeFromVariant(&element, &next)))
                next = nullptr;
        }
        // The array keeps its own reference to the element; the node has another.
        SafeArrayDestroy(found);
    }
    SysFreeString(structure);
    return next;
}

void write(std::FILE* out, HUIANODE node, int depth)
{
    const Property type(node, UIA_ControlTypePropertyId);
    const Property id(node, UIA_AutomationIdPropertyId);
    const Property focusable(node, UIA_IsKeyboardFocusablePropertyId);
    const Property place(node, UIA_BoundingRectanglePropertyId);
    const Property name(node, UIA_NamePropertyId);
    const Property description(node, UIA_FullDescriptionPropertyId);
    std::fprintf(out, "%d\t%ld\t%s\t%d\t%s\t%s\t%s\n", depth, type.number(), id.text().c_str(),
                 focusable.flag() ? 1 : 0, place.rectangle().c_str(), name.text().c_str(),
                 description.text().c_str());
    for (HUIANODE child = navigate(node, NavigateDirection_FirstChild); child != nullptr;) {
        write(out, child, depth + 1);
        HUIANODE next = navigate(child, NavigateDirection_NextSibling);
        UiaNodeRelease(child);
        child = next;
    }
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr || count != 3) {
        std::fputs("usage: uia_tree TITLE OUTPUT\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, args[1]);
    if (window == nullptr) {
        std::fputs("uia_tree: no window of that title\n", stderr);
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HUIANODE root = nullptr;
    if (FAILED(UiaNodeFromHandle(window, &root)) || root == nullptr) {
        std::fputs("uia_tree: UiaNodeFromHandle failed\n", stderr);
        return 1;
    }
    std::FILE* out = _wfopen(args[2], L"wb");
    if (out == nullptr) {
        std::fputs("uia_tree: cannot write the output\n", stderr);
        return 1;
    }
    write(out, root, 0);
    const bool written = std::fclose(out) == 0;
    UiaNodeRelease(root);
    CoUninitialize();
    LocalFree(args);
    return written ? 0 : 1;
}
