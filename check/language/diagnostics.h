// The checker's findings as the protocol's diagnostics: the code and the
// severity of each finding, on its file and line, over the part of the
// line it is about (the key, the value, the name in a condition) where the
// finding tells which.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/lsp/protocol.h"
#include "check/lsp/quest_workspace.h"

namespace morvane::lsp {

// The bytes of line `line` (from 1) that `finding` is about, as [begin,
// end) offsets of the file; a finding about the whole file (line 0) covers
// the first line.
std::pair<std::size_t, std::size_t> FindingSpan(const check::Finding& finding, const TextMap& map);

Json DiagnosticOf(const check::Finding& finding, const TextMap& map);

// Every finding of `findings` as diagnostics, by the name of the file it is
// about (findings about files the quest does not read are left out).
std::map<std::string, Json> DiagnosticsByFile(const std::vector<check::Finding>& findings,
                                              QuestWorkspace& workspace);

}  // namespace morvane::lsp
