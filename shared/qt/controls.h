// Builders for the controls of the programs' windows. Each control gets its
// name as its Qt object name (tests and code find it by that name), its
// caption, and its place in twips relative to its parent: the window, or
// the frame it stands in.
//
// A window is built in two steps:
//   1. make every control with the builders below (PlaceControl for a kind
//      of control that has no builder of its own);
//   2. call FitLayoutFont(window) once, after the last control is made.
// The builders set no font: every control takes its window's, so the one
// call in step 2 sizes the type of the whole window.
#pragma once

#include <QString>
#include <Qt>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace morvane::shared::qt {

// Left, top, width and height in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// Gives the window the font its twips places were drawn for: 8 points of a
// narrow sans-serif face (the first of a list of such faces that the system
// has, else the window's own), made smaller half a point at a time, down to
// 6, until the caption of every one-line label in the window, frames
// included, fits its label uncut. Word-wrapped labels do not count: they
// wrap instead. Call it once every control is made; a label made later is
// not measured.
void FitLayoutFont(QWidget* window);

// Names `control` and puts it at `place` within its parent. The builders
// below use it; call it directly for other kinds of controls (lists,
// pictures).
void PlaceControl(QWidget* control, const char* name, TwipsRect place);

// A push button that Enter presses while it has the focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, TwipsRect place);

// A plain-text label, its caption at the top of its place, on the left
// unless `alignment` says otherwise (Qt::AlignRight, Qt::AlignHCenter).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, TwipsRect place,
                  Qt::Alignment alignment = Qt::AlignLeft);

// A frame (a QGroupBox) with its caption on its top line, so that a first
// row of controls 240 twips below the frame's top edge stands clear of both
// caption and line. Controls made with the frame as their parent are placed
// relative to the frame.
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, TwipsRect place);

// An empty single-line box. A line break typed or pasted into it becomes a
// blank: every value these boxes hold is written as one line of a file.
// It holds up to kLongestBoxText characters.
QLineEdit* MakeBox(QWidget* parent, const char* name, TwipsRect place);
inline constexpr int kLongestBoxText = 1 << 24;

// A window that cannot be resized, with a close button but no minimise and
// no maximise button; its inner area is `width` by `height` twips. Call it
// before the window is first shown.
void FixSingleBorder(QWidget* window, int width, int height);

// A label framed by a single plain line.
void GiveSingleBorder(QLabel* label);

// The look of a text panel (the game's description, the location editor's
// preview): black text on light yellow whatever the desktop theme, a single
// border, plain text wrapped at word breaks from the top left.
void GiveYellowPanelLook(QLabel* label);

}  // namespace morvane::shared::qt
