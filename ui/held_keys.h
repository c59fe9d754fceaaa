#pragma once

class QWidget;

// Keeps a key held down from acting more than once on widget and its children: the repeated
// presses a held key sends after its first are dropped. For a message box, which the repeats of
// the key that opened it would otherwise close before the user has read it.
void ignoreHeldKeys(QWidget* widget);
