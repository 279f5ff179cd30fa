#include "check/subcommands.h"

namespace morvane::check {

// Not built yet: the subcommand exists so the dispatcher can name it.
int RunLint(const Args&, std::ostream&, std::ostream& err) {
    err << "morvane-check lint: not available in this build\n";
    return kExitUsage;
}

}  // namespace morvane::check
