// The subcommands of morvane-check. Each takes the arguments behind its
// name, writes its report to `out` and its summary and errors to `err`, and
// returns the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace morvane::check {

using Args = std::vector<std::string>;

// The exit statuses every subcommand shares.
inline constexpr int kExitClean = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitUsage = 2;

int RunLint(const Args& args, std::ostream& out, std::ostream& err);
int RunMap(const Args& args, std::ostream& out, std::ostream& err);
int RunCoverage(const Args& args, std::ostream& out, std::ostream& err);
int RunExplore(const Args& args, std::ostream& out, std::ostream& err);
int RunRandomPlay(const Args& args, std::ostream& out, std::ostream& err);
int RunUpgrade(const Args& args, std::ostream& out, std::ostream& err);
int RunLsp(const Args& args, std::ostream& out, std::ostream& err);
int RunTranslate(const Args& args, std::ostream& out, std::ostream& err);

// The whole program: picks the subcommand named by args[0].
int RunCheckProgram(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace morvane::check
