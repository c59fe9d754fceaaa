#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// Shows the calculator's messages to the user; the window calls it and never builds a box itself.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;

    // Shows text over parent and returns once the user has closed it.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
};

// The real thing: a modal message box titled "Vendrel", no icon, one OK button, plain text.
class MessageBoxPresenter : public MessagePresenter
{
public:
    void showMessage(QWidget* parent, const QString& text) override;
};

// Makes box the calculator's message box holding text: titled "Vendrel", no icon, one OK button
// (a new press of Return, Space or Escape closes it, not the repeats of a key held down), plain
// text, modal.
void prepareMessageBox(QMessageBox& box, const QString& text);
