/*
 * Builds the non-modal Find and Replace box: two text fields, two option boxes and five buttons
 * whose clicks only become signals, so the owner decides what each one does. Open chooses which
 * button Enter presses and which field gets the keyboard, and Query, Replacement and Options read
 * the fields back when the owner acts.
 */
#include "studio/qt/find_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvane::studio::qt {

namespace {

// Auto-default is off, so Enter presses only the button that Open marks as default, not whichever
// button last had focus.
QPushButton* Button(QWidget* parent, const QString& text, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find and Replace"));
    setModal(false);
    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("FindText"));
    find_->setAccessibleName(QStringLiteral("Find"));
    replace_ = new QLineEdit(this);
    replace_->setObjectName(QStringLiteral("ReplaceText"));
    replace_->setAccessibleName(QStringLiteral("Replace with"));
    match_case_ = new QCheckBox(QStringLiteral("Match &case"), this);
    match_case_->setObjectName(QStringLiteral("MatchCase"));
    whole_word_ = new QCheckBox(QStringLiteral("&Whole words"), this);
    whole_word_->setObjectName(QStringLiteral("WholeWords"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Find:"), find_);
    form->addRow(QStringLiteral("Re&place with:"), replace_);
    auto* options = new QHBoxLayout;
    options->addWidget(match_case_);
    options->addWidget(whole_word_);
    options->addStretch();
    QPushButton* next = Button(this, QStringLiteral("Find &Next"), "FindNextButton");
    // Kept so that Open can move the default between Find Next and Find in Files.
    next_ = next;
    QPushButton* previous = Button(this, QStringLiteral("Find Pre&vious"), "FindPreviousButton");
    QPushButton* replace = Button(this, QStringLiteral("&Replace"), "ReplaceButton");
    QPushButton* all = Button(this, QStringLiteral("Replace &All"), "ReplaceAllButton");
    QPushButton* files = Button(this, QStringLiteral("Find in F&iles"), "FindInFilesButton");
    files_ = files;
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {next, previous, replace, all, files})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addLayout(buttons);
    // Find Next and Find Previous share one signal; its flag gives the direction, true for
    // forward.
    connect(next, &QPushButton::clicked, this, [this] { emit findRequested(true); });
    connect(previous, &QPushButton::clicked, this, [this] { emit findRequested(false); });
    connect(replace, &QPushButton::clicked, this, [this] { emit replaceRequested(); });
    connect(all, &QPushButton::clicked, this, [this] { emit replaceAllRequested(); });
    connect(files, &QPushButton::clicked, this, [this] { emit findInFilesRequested(); });
}

void FindDialog::Open(const QString& text, Mode mode) {
    if (!text.isEmpty())
        find_->setText(text);
    (mode == Mode::Files ? files_ : next_)->setDefault(true);
    (mode == Mode::Files ? next_ : files_)->setDefault(false);
    const bool replace = mode == Mode::Replace;
    // Shown, raised and activated, so a box already open behind the window comes to the front.
    show();
    raise();
    activateWindow();
    QLineEdit* field = replace ? replace_ : find_;
    // Selecting the field's whole text lets typing replace it; Replace mode puts the keyboard in
    // the replacement field, the other modes in the text to find.
    field->setFocus();
    field->selectAll();
}

QString FindDialog::Query() const {
    return find_->text();
}

QString FindDialog::Replacement() const {
    return replace_->text();
}

SearchOptions FindDialog::Options() const {
    SearchOptions options;
    options.match_case = match_case_->isChecked();
    options.whole_word = whole_word_->isChecked();
    return options;
}

}  // namespace morvane::studio::qt
