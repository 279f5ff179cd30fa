// File access with the rights of user "nobody" while it lives, when the test
// runs as root (who may read and write every file), so that tests of files
// that cannot be read or written run as root too. The process keeps its
// other rights; only the calling thread's file-system user changes.
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace morvane::test_support {

class FileRightsOfNobody {
  public:
    explicit FileRightsOfNobody(bool wanted = true) : changed_(wanted && ::geteuid() == 0) {
        if (changed_)
            ::setfsuid(65534);
    }
    ~FileRightsOfNobody() {
        if (changed_)
            ::setfsuid(0);
    }
    FileRightsOfNobody(const FileRightsOfNobody&) = delete;
    FileRightsOfNobody& operator=(const FileRightsOfNobody&) = delete;

  private:
    bool changed_;
};

}  // namespace morvane::test_support
