#include "studio/qt/check_runner.h"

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
            CheckOutcome outcome = job(*cancel);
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
