// Builders for the controls of the programs' windows: each control gets its
// name as its object name, its caption, and its place in twips relative to
// its parent window or frame.
#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace morvane::qt {

// Left, top, width and height in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// The places in twips were laid out for a small 8-point font. Gives the
// window 8 points of its font family, or less, half a point at a time (down
// to 6), until every caption of its one-line labels fits uncut. Call it once
// the controls are built.
void FitLayoutFont(QWidget* window);

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, TwipsRect place);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, TwipsRect place);
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, TwipsRect place);

// An empty single-line box. A line break typed or pasted into it becomes a
// blank: a value of the location block must stay on its own line.
QLineEdit* MakeBox(QWidget* parent, const char* name, TwipsRect place);

}  // namespace morvane::qt
