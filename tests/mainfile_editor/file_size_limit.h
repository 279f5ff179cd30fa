// Makes every write beyond `bytes` fail while it is in scope, as a full disk
// would, so a rewrite can be made to fail part of the way through. Root meets
// this limit too, unlike a permission bit.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace morvane::test_support {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_limit_);
        struct rlimit small = old_limit_;
        small.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_limit_);
        ::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return active_; }

  private:
    struct rlimit old_limit_ {};
    sighandler_t old_handler_ = SIG_DFL;
    bool active_ = false;
};

}  // namespace morvane::test_support
