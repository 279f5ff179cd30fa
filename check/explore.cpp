#include "check/subcommands.h"

namespace morvane::check {

// Not built yet: the subcommand exists so the dispatcher can name it.
int RunExplore(const Args&, std::ostream&, std::ostream& err) {
    err << "morvane-check explore: not available in this build\n";
    return kExitUsage;
}

}  // namespace morvane::check
