#pragma once

class QApplication;

// What the program in a web page takes from the page and gives back to it.
namespace page {

// Registers the faces embedded in the program (Liberation Sans, as Debian has it) with the
// toolkit, which has no system fonts in a browser. Before the window is built.
void addEmbeddedFaces();

// Installs the toolkit's own Italian texts, embedded in the program, on app.
void installEmbeddedTranslations(QApplication& app);

// Tells the page that the program has ended ("Esci" or the window closed), so that it shows so
// in place of the window.
void tellEnded();

} // namespace page
