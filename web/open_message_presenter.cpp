/*
 * Puts the box on the heap, since it must outlive the call that opens it.
 */
#include "open_message_presenter.h"

#include <QMessageBox>

void OpenMessagePresenter::showMessage(QWidget* parent, const QString& text)
{
    auto* box = new QMessageBox(parent);
    prepareMessageBox(*box, text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
