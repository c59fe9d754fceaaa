#pragma once

class QApplication;

// Everything the program sets on the toolkit before its window is built: its names and version,
// the Fusion style the window's pixel sizes were made for, and Qt's own Italian texts. Called by
// main(), and by the tests of the set-up itself and of the window under desktop themes.
void setUpApplication(QApplication& app);
