// The studio's colours: Qt's Fusion palette, light or dark. The map pane
// reads its ground from the palette, so it follows too.
#pragma once

#include <QPalette>

namespace morvane::studio::qt {

QPalette StudioPalette(bool dark);

}  // namespace morvane::studio::qt
