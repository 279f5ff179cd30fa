// The look that several of the game's windows share: a fixed single border,
// bordered labels, the light yellow description, quest texts for display
// and typed file names as bytes.
#pragma once

#include <QString>
#include <string>

class QLabel;
class QWidget;

namespace morvane::game::windows {

// A window that cannot be resized, with a close button but no minimise and
// no maximise button; its inner area is `width` by `height` twips. Call it
// before the window is first shown.
void FixSingleBorder(QWidget* window, int width, int height);

// A label framed by a single plain line.
void GiveSingleBorder(QLabel* label);

// The description's look: light yellow, a single border, the text wrapped at
// word breaks from the top left. What does not fit is cut, never scrolled.
void LookOfDescription(QLabel* label);

// A quest text as a label or list shows it: line breaks (carriage return and
// line feed) become plain line breaks.
QString ShownText(const std::string& bytes);

// A window caption from a quest text. Qt reads "[*]" in a caption as the
// place of a modified mark; it is doubled so that it shows as written.
QString ShownCaption(const std::string& bytes);

// A file name typed into a box, as the file system spells it.
std::string FileNameBytes(const QString& name);

}  // namespace morvane::game::windows
