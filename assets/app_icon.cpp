#include "app_icon.h"

#include <QPixmap>

namespace assets {
namespace {
// The hand-drawn sources themselves, compiled in: read by the toolkit's own XPM parser, with no
// image reader plugin looked for and loaded to guess a file's format.
#include "vendrel_16.xpm"
#include "vendrel_32.xpm"
} // namespace

QIcon appIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap(vendrel_16));
    icon.addPixmap(QPixmap(vendrel_32));
    return icon;
}

} // namespace assets
