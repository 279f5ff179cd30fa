/*
 * Builds the application palette from Qt's Fusion palette: unchanged for light mode, or with fixed
 * colours for the window, text, button, highlight, tooltip and placeholder roles in dark mode.
 */
#include "studio/qt/studio_palette.h"

#include <QColor>
#include <QStyle>
#include <QStyleFactory>

namespace morvane::studio::qt {

QPalette StudioPalette(bool dark) {
    QPalette palette = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    // Light mode returns Fusion's palette untouched. Dark mode overrides only the roles set below,
    // so any role not listed keeps Fusion's light value.
    if (!dark)
        return palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2d, 0x31));
    palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1f, 0x22));
    palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x28, 0x2c));
    palette.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Button, QColor(0x33, 0x35, 0x3a));
    palette.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x6f, 0xb4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0x33, 0x35, 0x3a));
    palette.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
    palette.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    return palette;
}

}  // namespace morvane::studio::qt
