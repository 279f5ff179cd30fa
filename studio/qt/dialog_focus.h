// Gives the keyboard back, after a dialog closes, to the widget that had it
// when the dialog opened: the code that runs after a dialog (an edit that
// opens its place in the editor, say) must not leave the author's keyboard
// somewhere else, and a window manager or a screen reader may not put it
// back by itself.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>

namespace morvane::studio::qt {

// Watches every dialog of the application while it lives.
class DialogFocusKeeper : public QObject {
    Q_OBJECT

  public:
    explicit DialogFocusKeeper(QObject* parent = nullptr);
    ~DialogFocusKeeper() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The widget that had the keyboard when each open dialog came up.
    std::map<QObject*, QPointer<QWidget>> before_;
};

}  // namespace morvane::studio::qt
