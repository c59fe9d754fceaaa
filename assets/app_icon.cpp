#include "app_icon.h"

namespace assets {

QIcon appIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/vendrel_16.xpm"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/assets/vendrel_32.xpm"), QSize(32, 32));
    return icon;
}

} // namespace assets
