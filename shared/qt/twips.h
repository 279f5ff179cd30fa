// Places and sizes of windows and controls are given in twips: 15 twips make
// one logical pixel, and Qt scales logical pixels for high-DPI screens.
#pragma once

class QWidget;

namespace morvane::shared::qt {

inline constexpr int kTwipsPerPixel = 15;

int Twips(int twips);

// Places a control at left, top with width, height, all in twips, relative
// to its parent (a frame's controls are placed inside the frame).
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// Gives a window a fixed inner (client) area, in twips.
void FixClientSizeTwips(QWidget* window, int width, int height);

// Gives a sizable window its starting inner area, in twips.
void ResizeClientTwips(QWidget* window, int width, int height);

}  // namespace morvane::shared::qt
