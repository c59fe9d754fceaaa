#pragma once

#include <QString>

#include <functional>

class QObject;

// Where an input field's "Paste" (its menu's "Incolla") takes the text from, when not from the
// toolkit's clipboard: a page in a browser asks the browser's, which answers later.
class PasteSource
{
public:
    virtual ~PasteSource() = default;

    // Whether "Paste" is offered now: there may be text to paste.
    virtual bool mayHaveText() const = 0;
    // Calls done with the text to paste, at once or later from the event loop; never once
    // context is gone, and not at all when there is no text to be had.
    virtual void readText(QObject* context, std::function<void(const QString&)> done) = 0;
};
