#include "message_presenter.h"

#include "appearance.h"
#include "form1.h"
#include "held_keys.h"
#include "spoken_words.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>

void prepareMessageBox(QMessageBox& box, const QString& text)
{
    box.setObjectName(QStringLiteral("messageBox"));
    // A box is a window of its own: it keeps the light look only when given it.
    box.setPalette(appearance::lightPalette());
    box.setWindowTitle(Form1::TITLE);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // A text that takes no focus is what screen readers read as the alert's message.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    // Heard with its example numbers in words, which no punctuation level of a screen reader
    // reads apart ("1.23" would be "1", then "23"); shown as it is.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(spoken::messageWords(text, QLocale()));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // no icon anywhere in the box

    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Return or Space held on "Calcola" goes on repeating at the box: only a new press closes it.
    ignoreHeldKeys(&box);
}

void MessageBoxPresenter::showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(parent);
    prepareMessageBox(box, text);
    box.exec();
}
