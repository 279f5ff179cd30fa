#include "studio/qt/check_runner.h"

#include <exception>
#include <utility>

namespace morvane::studio::qt {

CheckRunner::CheckRunner(QObject* parent) : QObject(parent) {}

CheckRunner::~CheckRunner() {
    Stop();
}

void CheckRunner::Stop() {
    ++generation_;  // an outcome already posted is dropped
    running_ = false;
    if (cancel_)
        *cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

void CheckRunner::Run(Job job, Done done) {
    Stop();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    const std::uint64_t generation = generation_;
    worker_ = std::thread(
        [this, job = std::move(job), done = std::move(done), generation, cancel = cancel_] {
            CheckOutcome outcome;
            // A file rewritten by another program while the check reads it
            // can fail the check; it must not end the studio. The disk's
            // change brings the next check.
            try {
                outcome = job(*cancel);
            } catch (const std::exception& error) {
                outcome.said = std::string("The check stopped: ") + error.what();
            }
            if (cancel->load())
                return;
            // Handed to this object's thread; an object deleted meanwhile has
            // joined this thread first, and Qt drops events posted to it.
            QMetaObject::invokeMethod(
                this,
                [this, done, generation, outcome = std::move(outcome)]() mutable {
                    if (generation != generation_)
                        return;
                    running_ = false;
                    done(std::move(outcome));
                },
                Qt::QueuedConnection);
        });
}

}  // namespace morvane::studio::qt
