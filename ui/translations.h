#pragma once

class QCoreApplication;

// Loads Qt's own Italian texts (context menus, the message box's buttons) into app, whatever the
// user's language: the window speaks Italian only. Gives false when they are not installed.
bool installItalianTranslations(QCoreApplication& app);
