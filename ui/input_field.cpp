#include "input_field.h"

#include "appearance.h"

#include <QContextMenuEvent>
#include <QMenu>

void InputField::contextMenuEvent(QContextMenuEvent* event)
{
    // The toolkit's own menu (undo, cut, copy, paste, ...), only with the fixed palette: a menu is
    // a window of its own and would otherwise take the desktop theme's colours.
    QMenu* menu = createStandardContextMenu();
    menu->setPalette(appearance::lightPalette());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}
