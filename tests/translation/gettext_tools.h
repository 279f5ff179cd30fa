// GNU gettext's own programs, run on the files the translation tools write:
// the tools translators use must accept them.
#pragma once

#include <cstdlib>
#include <string>

namespace morvane::test_support {

// Runs a command line through the shell; true when it exits with 0.
inline bool Runs(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// msgfmt's strictest check of a PO or POT file.
inline bool MsgfmtAccepts(const std::string& po_file) {
    return Runs(std::string(MORVANE_MSGFMT) + " --check -o /dev/null '" + po_file + "'");
}

}  // namespace morvane::test_support
