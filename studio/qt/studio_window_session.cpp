// The window's side of the editing session (language::EditingSession): its
// results reach the window's thread by a queued call, and each shows where
// the server would send it: a check in Problems and the editors' squiggles,
// the exploration's findings the same way, a change on the disk taken into
// the editors that show the file.
#include <QMetaObject>
#include <QTimer>

#include "studio/qt/editor_set.h"
#include "studio/qt/studio_window.h"

namespace morvane::studio::qt {

namespace {

// The session's workers hand their results to the window's thread: a
// queued call runs them there, between two events.
language::EditingSession::Post QueuedTo(QObject* window) {
    return [window](language::EditingSession::Task task) {
        QMetaObject::invokeMethod(window, std::move(task), Qt::QueuedConnection);
    };
}

}  // namespace

void StudioWindow::StartSession() {
    using Stage = language::SessionProgress::Stage;
    language::SessionCallbacks callbacks;
    callbacks.pause_ended = [this] { editors_->HandOverTyped(); };
    callbacks.progress = [this](const language::SessionProgress& progress) {
        if (progress.stage == Stage::Checked)
            SessionChecked();
    };
    // The status line keeps what it says: the findings come a while later.
    callbacks.explored = [this](std::uint64_t, const std::vector<quest::Finding>&) {
        ShowCheck(false);
    };
    callbacks.disk_changed = [this](const std::vector<std::string>& paths) { CheckDisk(paths); };
    session_->Start(std::move(callbacks), QueuedTo(this));
}

void StudioWindow::SessionChecked() {
    ShowCheck();
    panes_timer_->start();
    emit questEdited();
}

}  // namespace morvane::studio::qt
