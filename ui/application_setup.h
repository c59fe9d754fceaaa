#pragma once

class QApplication;

// Everything the program sets on the toolkit before its window is built: its names and version,
// the Fusion style the window's pixel sizes were made for, and Qt's own Italian texts. main() and
// the window tests both call it, so the tests see what users see.
void setUpApplication(QApplication& app);
