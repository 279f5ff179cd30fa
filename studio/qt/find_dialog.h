// The Find and Replace box: the text to find, what to put in its place,
// the options, and buttons that ask the window to act (studio/text_search.h
// does the finding). It stays open beside the editor.
#pragma once

#include <QDialog>

#include "studio/text_search.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace morvane::studio::qt {

// Object name "FindDialog"; its fields "FindText" and "ReplaceText".
class FindDialog : public QDialog {
    Q_OBJECT

  public:
    explicit FindDialog(QWidget* parent = nullptr);

    // What the box is opened for: Enter runs Find Next, except for Find
    // in Files; Replace puts the keyboard in the Replace field.
    enum class Mode { Find, Replace, Files };
    // Shows the box with `text` to find (kept when empty).
    void Open(const QString& text, Mode mode);
    QString Query() const;
    QString Replacement() const;
    SearchOptions Options() const;
    QLineEdit* FindField() const { return find_; }
    QLineEdit* ReplaceField() const { return replace_; }

  signals:
    void findRequested(bool forward);
    void replaceRequested();
    void replaceAllRequested();
    void findInFilesRequested();

  private:
    QLineEdit* find_;
    QLineEdit* replace_;
    QCheckBox* match_case_;
    QCheckBox* whole_word_;
    QPushButton* next_;
    QPushButton* files_;
};

}  // namespace morvane::studio::qt
