#pragma once

class QApplication;

// Everything the program sets on the toolkit before its window is built: its names and version,
// the Fusion style the window's pixel sizes were made for, Qt's own Italian texts, and no
// toolkit warnings that tell the user nothing (toolkit_messages.h). Called by
// main(), and by the tests of the set-up itself and of the window under desktop themes.
void setUpApplication(QApplication& app);
