// What Windows itself tells of a window or a file, for the checks under Wine
// (windows/download_checks.py), through the same calls Windows' own tools make:
//   win32_probe windows TITLE         every visible top-level window whose title starts with TITLE,
//                                     then its controls, one a line: class, text, state; fails
//                                     when there is none or one of them does not answer
//   win32_probe click TITLE TEXT      clicks the enabled button whose text is TEXT ('&' aside) in
//                                     such a window
//   win32_probe version FILE          the file details (Properties, Details): the fixed file and
//                                     product versions, then NAME=VALUE of each string
//   win32_probe manifest FILE         its manifest (the resource the loader reads)
//   win32_probe icon FILE INDEX       the width and height of the icon INDEX (as "FILE,INDEX" in
//                                     the registry names it); fails when there is none
// Everything is printed in UTF-8. Exit status 0, 1 when what was asked for is not there, 2 on
// wrong usage.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <wchar.h>

static void printWide(const wchar_t *text)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char *bytes = HeapAlloc(GetProcessHeap(), 0, size);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, size, NULL, NULL);
    fputs(bytes, stdout);
    HeapFree(GetProcessHeap(), 0, bytes);
}

// Set when a window did not answer in time: the listing is then not given.
static int unanswered = 0;

// A window's text through WM_GETTEXT, which Windows carries across processes; '\n' and '\t' as
// blanks, so that each control stays on one line.
static void windowText(HWND window, wchar_t *text, int size)
{
    DWORD_PTR length = 0;
    text[0] = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, size, (LPARAM)text, SMTO_ABORTIFHUNG, 1000, &length)) {
        text[length < (DWORD_PTR)size ? length : (DWORD_PTR)size - 1] = 0;
    } else {
        unanswered = 1;
    }
    for (wchar_t *c = text; *c; ++c) {
        if (*c == L'\r' || *c == L'\n' || *c == L'\t') {
            *c = L' ';
        }
    }
}

// The text as shown: without the '&' that marks the access key.
static void shownText(const wchar_t *text, wchar_t *shown)
{
    for (; *text; ++text) {
        if (*text != L'&') {
            *shown++ = *text;
        }
    }
    *shown = 0;
}

struct Search {
    const wchar_t *title;
    const wchar_t *button; // NULL: list
    int found;
};

static BOOL CALLBACK listControl(HWND control, LPARAM data)
{
    struct Search *search = (struct Search *)data;
    wchar_t className[128], text[4096], shown[4096];
    GetClassNameW(control, className, 128);
    windowText(control, text, 4096);
    shownText(text, shown);
    int visible = IsWindowVisible(control), enabled = IsWindowEnabled(control);
    if (search->button) {
        if (!search->found && visible && enabled && wcscmp(className, L"Button") == 0 &&
            wcscmp(shown, search->button) == 0) {
            search->found = 1;
            PostMessageW(control, BM_CLICK, 0, 0);
        }
        return TRUE;
    }
    if (!visible) {
        return TRUE;
    }
    printWide(L"  ");
    printWide(className);
    printWide(L"\t");
    printWide(shown);
    if (wcscmp(className, L"Button") == 0) {
        LRESULT checked = SendMessageW(control, BM_GETCHECK, 0, 0);
        printWide(checked == BST_CHECKED ? L"\t[checked]" : L"");
    }
    printWide(enabled ? L"\n" : L"\t[disabled]\n");
    return TRUE;
}

static BOOL CALLBACK listWindow(HWND window, LPARAM data)
{
    struct Search *search = (struct Search *)data;
    wchar_t title[1024];
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    // A top-level window's title is kept by Windows: reading it asks nothing of its program.
    GetWindowTextW(window, title, 1024);
    if (wcsncmp(title, search->title, wcslen(search->title)) != 0) {
        return TRUE;
    }
    if (!search->button) {
        search->found = 1;
        printWide(L"window\t");
        printWide(title);
        printWide(L"\n");
    }
    EnumChildWindows(window, listControl, data);
    return TRUE;
}

static int version(const wchar_t *file)
{
    DWORD handle = 0, size = GetFileVersionInfoSizeW(file, &handle);
    if (size == 0) {
        return 1;
    }
    void *data = HeapAlloc(GetProcessHeap(), 0, size);
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    if (!GetFileVersionInfoW(file, 0, size, data) || !VerQueryValueW(data, L"\\", (void **)&fixed, &length)) {
        return 1;
    }
    printf("FixedFileVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
           HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    printf("FixedProductVersion=%u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS),
           LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS));
    struct {
        WORD language, codePage;
    } *translations = NULL;
    if (!VerQueryValueW(data, L"\\VarFileInfo\\Translation", (void **)&translations, &length) || length == 0) {
        return 1;
    }
    printf("Language=%u\n", translations[0].language);
    static const wchar_t *const names[] = {L"CompanyName",      L"FileDescription", L"FileVersion",
                                           L"InternalName",     L"LegalCopyright",  L"OriginalFilename",
                                           L"ProductName",      L"ProductVersion",  L"Comments"};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        wchar_t query[128];
        wchar_t *value = NULL;
        swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language,
                 translations[0].codePage, names[i]);
        if (VerQueryValueW(data, query, (void **)&value, &length) && length > 0) {
            printWide(names[i]);
            printWide(L"=");
            printWide(value);
            printWide(L"\n");
        }
    }
    return 0;
}

static int manifest(const wchar_t *file)
{
    HMODULE module = LoadLibraryExW(file, NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        return 1;
    }
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    HGLOBAL loaded = resource ? LoadResource(module, resource) : NULL;
    if (!loaded) {
        return 1;
    }
    fwrite(LockResource(loaded), 1, SizeofResource(module, resource), stdout);
    return 0;
}

static int icon(const wchar_t *file, int index)
{
    HICON large = NULL;
    if (ExtractIconExW(file, index, &large, NULL, 1) != 1 || !large) {
        return 1;
    }
    ICONINFO info;
    BITMAP bitmap;
    if (!GetIconInfo(large, &info) || !GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap)) {
        return 1;
    }
    printf("%ldx%ld\n", bitmap.bmWidth, bitmap.bmHeight);
    return 0;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc == 3 && wcscmp(argv[1], L"windows") == 0) {
        struct Search search = {argv[2], NULL, 0};
        EnumWindows(listWindow, (LPARAM)&search);
        fflush(stdout);
        return search.found && !unanswered ? 0 : 1;
    }
    if (argc == 4 && wcscmp(argv[1], L"click") == 0) {
        struct Search search = {argv[2], argv[3], 0};
        EnumWindows(listWindow, (LPARAM)&search);
        return search.found ? 0 : 1;
    }
    if (argc == 3 && wcscmp(argv[1], L"version") == 0) {
        return version(argv[2]);
    }
    if (argc == 3 && wcscmp(argv[1], L"manifest") == 0) {
        return manifest(argv[2]);
    }
    if (argc == 4 && wcscmp(argv[1], L"icon") == 0) {
        return icon(argv[2], _wtoi(argv[3]));
    }
    fputs("usage: win32_probe windows TITLE | click TITLE TEXT | version FILE | manifest FILE | icon FILE INDEX\n",
          stderr);
    return 2;
}
