#include "browser_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <map>
#include <string>
#include <utility>

namespace {

// A read of the browser's clipboard under way: whom it is for, and what to do with its text.
struct PendingRead
{
    QPointer<QObject> context;
    std::function<void(const QString&)> done;
};

std::map<int, PendingRead>& pendingReads()
{
    static std::map<int, PendingRead> reads;
    return reads;
}

emscripten::val browserClipboard()
{
    const emscripten::val navigator = emscripten::val::global("navigator");
    const emscripten::val clipboard = navigator["clipboard"];
    if (clipboard.isUndefined() || clipboard["readText"].isUndefined())
        return emscripten::val::undefined();
    return clipboard;
}

// Ends the read numbered request with text, from the event loop.
void finishRead(int request, const QString& text)
{
    auto found = pendingReads().find(request);
    if (found == pendingReads().end())
        return;
    PendingRead read = std::move(found->second);
    pendingReads().erase(found);
    if (read.context.isNull())
        return;
    QMetaObject::invokeMethod(
        read.context.data(),
        [context = read.context, done = std::move(read.done), text] {
            if (!context.isNull() && !text.isEmpty())
                done(text);
        },
        Qt::QueuedConnection);
}

// The browser's answer: its clipboard's text.
void clipboardRead(int request, const std::string& text)
{
    finishRead(request, QString::fromStdString(text));
}

// The browser's refusal (no permission, no text): the toolkit's own clipboard instead.
void clipboardRefused(int request, const emscripten::val& /*error*/)
{
    finishRead(request, QGuiApplication::clipboard()->text());
}

} // namespace

EMSCRIPTEN_BINDINGS(vendrel_browser_clipboard)
{
    emscripten::function("vendrelClipboardRead", &clipboardRead);
    emscripten::function("vendrelClipboardRefused", &clipboardRefused);
}

bool BrowserClipboard::mayHaveText() const
{
    return !browserClipboard().isUndefined() || !QGuiApplication::clipboard()->text().isEmpty();
}

void BrowserClipboard::readText(QObject* context, std::function<void(const QString&)> done)
{
    const emscripten::val clipboard = browserClipboard();
    if (clipboard.isUndefined()) {
        const QString text = QGuiApplication::clipboard()->text();
        if (!text.isEmpty())
            done(text);
        return;
    }
    static int lastRequest = 0;
    const int request = ++lastRequest;
    pendingReads().emplace(request, PendingRead{context, std::move(done)});
    // Each answer bound to its request's number.
    const auto answer = [request](const char* name) {
        return emscripten::val::module_property(name).call<emscripten::val>(
            "bind", emscripten::val::null(), request);
    };
    clipboard.call<emscripten::val>("readText")
        .call<emscripten::val>("then", answer("vendrelClipboardRead"),
                               answer("vendrelClipboardRefused"));
}
