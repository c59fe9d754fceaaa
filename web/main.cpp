// The program as a web page: the desktop's window, with what the browser lacks embedded in it,
// a message box that does not block the page, and the fields pasting the browser's clipboard.
#include "application_setup.h"
#include "browser_clipboard.h"
#include "form1.h"
#include "input_field.h"
#include "open_message_presenter.h"
#include "page.h"
#include "window_exit.h"

#include <QApplication>
#include <QtGlobal>

#include <memory>

int main(int argc, char* argv[])
{
    // The window is read to screen readers from the start, with no opt-in to find first.
    qputenv("QT_WASM_ENABLE_ACCESSIBILITY", "1");
    QApplication app(argc, argv);
    page::addEmbeddedFaces();
    setUpApplication(app);
    page::installEmbeddedTranslations(app);
    InputField::setPasteSource(std::make_unique<BrowserClipboard>());

    // exec() hands the thread back to the browser and never returns, keeping this stack.
    Form1 window;
    window.setMessagePresenter(std::make_unique<OpenMessagePresenter>());
    QApplication::setWindowIcon(window.windowIcon());
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &page::tellEnded);
    // The page's toolkit activates the window while showing it, before its controls count as
    // shown, and then gives the focus to the first field: the control the window chose gets it
    // back.
    QWidget* const focus = window.focusWidget();
    // Tab after the window's last control goes on to the page's (no keyboard trap).
    if (focus != nullptr)
        app.installEventFilter(new WindowExit(&window, focus, &app));
    window.show();
    if (focus != nullptr)
        focus->setFocus(Qt::ActiveWindowFocusReason);
    return QApplication::exec();
}
