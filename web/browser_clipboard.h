#pragma once

#include "paste_source.h"

// The fields' "Incolla" in a browser: the text of the browser's clipboard (the Clipboard API's
// readText, which the browser may first ask the user to allow). Where the browser has no such API
// or refuses, the text last copied inside the page, which is the toolkit's own clipboard.
class BrowserClipboard : public PasteSource
{
public:
    bool mayHaveText() const override;
    void readText(QObject* context, std::function<void(const QString&)> done) override;
};
