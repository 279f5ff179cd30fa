// A check that may take long (the old saves' update check, the
// translations' completeness) run on a thread of its own, so that the
// window keeps answering; its outcome comes back on the window's thread.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "quest/finding.h"

namespace morvane::studio::qt {

struct CheckOutcome {
    std::vector<quest::Finding> findings;
    std::string said;  // a line for the status bar
};

class CheckRunner : public QObject {
    Q_OBJECT

  public:
    // `cancel` is set when the outcome is no longer wanted: the job may
    // stop early.
    using Job = std::function<CheckOutcome(const std::atomic<bool>& cancel)>;
    using Done = std::function<void(CheckOutcome)>;

    explicit CheckRunner(QObject* parent = nullptr);
    ~CheckRunner() override;

    // Stops the job running, then starts `job`; `done` gets its outcome on
    // this object's thread, unless Stop or Run came first.
    void Run(Job job, Done done);
    // Stops the job running and waits for its thread; its outcome is lost.
    void Stop();
    bool Running() const { return running_; }

  private:
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::uint64_t generation_ = 0;
    bool running_ = false;
};

}  // namespace morvane::studio::qt
