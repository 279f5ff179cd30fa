// The checker's findings as the protocol's diagnostics: the code and the
// severity of each finding, on its file and line, over the part of the
// line it is about (the key, the value, the name in a condition) where the
// finding tells which.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "language/language.h"
#include "language/workspace.h"
#include "quest/finding.h"

namespace morvane::language {

// The bytes of line `line` (from 1) that `finding` is about, as [begin,
// end) offsets of the file; a finding about the whole file (line 0) covers
// the first line.
std::pair<std::size_t, std::size_t> FindingSpan(const quest::Finding& finding, const TextMap& map);

Diagnostic DiagnosticOf(const quest::Finding& finding, const TextMap& map);

}  // namespace morvane::language
