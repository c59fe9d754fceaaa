#include "app_icon.h"

namespace assets {

QIcon appIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/vendrel_16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/assets/vendrel_32.png"), QSize(32, 32));
    return icon;
}

} // namespace assets
