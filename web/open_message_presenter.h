#pragma once

#include "message_presenter.h"

// The message box for a page: the browser's event loop cannot be blocked, so the box is opened
// over the window and the call returns at once; the box goes when the user closes it. The window
// does nothing after a message, so it behaves as with the modal box of the desktop.
class OpenMessagePresenter : public MessagePresenter
{
public:
    void showMessage(QWidget* parent, const QString& text) override;
};
