#include "studio/qt/publish_runner.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QWidget>
#include <atomic>
#include <exception>
#include <sstream>
#include <thread>

#include "publish/program.h"

namespace morvane::studio::qt {

PublishRunner::PublishRunner(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("PublishRunner"));
}

PublishOutcome PublishRunner::Run(const std::vector<std::string>& args,
                                  const std::string& program_path) {
    running_ = true;
    // Window-modal: the window paints and its timers run, but nothing typed
    // into it can change the quest while the page is made.
    QProgressDialog box(QStringLiteral("Publishing the quest..."), QStringLiteral("Cancel"), 0, 0,
                        window_);
    box.setObjectName(QStringLiteral("PublishProgress"));
    box.setAccessibleName(QStringLiteral("Publishing"));
    box.setWindowTitle(QStringLiteral("Publish"));
    box.setWindowModality(Qt::WindowModal);
    box.setAutoReset(false);
    box.setAutoClose(false);
    std::atomic<bool> cancel{false};
    connect(&box, &QProgressDialog::canceled, &box, [&cancel] { cancel = true; });
    publish::PublishControl control;
    control.cancel = &cancel;
    // Each step waits for the window's thread: the bar shows every file,
    // and a Cancel pressed meanwhile is seen at the very next one.
    control.progress = [this, &box](std::size_t done, std::size_t total) {
        QMetaObject::invokeMethod(
            this,
            [this, &box, done, total] {
                if (total > 0 && !box.wasCanceled()) {
                    box.setMaximum(static_cast<int>(total));
                    box.setValue(static_cast<int>(done));
                }
                emit progressed(static_cast<int>(done), static_cast<int>(total));
            },
            Qt::BlockingQueuedConnection);
    };
    box.show();
    PublishOutcome outcome;
    std::ostringstream said;
    std::ostringstream errors;
    std::exception_ptr failure;
    QEventLoop wait;
    std::thread worker([&] {
        try {
            outcome.status = publish::RunProgram(args, program_path, said, errors, control);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    wait.exec();
    worker.join();
    box.hide();
    running_ = false;
    if (failure)
        std::rethrow_exception(failure);
    outcome.said = said.str();
    outcome.errors = errors.str();
    return outcome;
}

}  // namespace morvane::studio::qt
