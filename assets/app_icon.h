#pragma once

#include <QIcon>

// The program's icon.
namespace assets {

// The island icon, at 16 × 16 and 32 × 32.
QIcon appIcon();

} // namespace assets
