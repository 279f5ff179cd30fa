/*
 * Converts twips to logical pixels by rounding to the nearest pixel, then passes the pixels to
 * Qt's geometry calls.
 */
#include "shared/qt/twips.h"

#include <QWidget>

namespace morvane::shared::qt {

int Twips(int twips) {
    // Halves round up: 7 twips give 0 pixels, 8 give 1, and 240 give 16.
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

void FixClientSizeTwips(QWidget* window, int width, int height) {
    window->setFixedSize(Twips(width), Twips(height));
}

void ResizeClientTwips(QWidget* window, int width, int height) {
    window->resize(Twips(width), Twips(height));
}

}  // namespace morvane::shared::qt
