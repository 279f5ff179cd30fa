// The checker's findings as the protocol's diagnostics: the code and the
// severity of each finding, on its file and line, over the bytes of the
// line it is about (the finding's span: the name in a condition, the
// number, the exit's target), or its value where it carries none.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "quest/finding.h"
#include "language/language.h"
#include "language/workspace.h"

namespace morvane::language {

// The bytes of line `line` (from 1) that `finding` is about, as [begin,
// end) offsets of the file: its span, else the line's value (its key when
// the value is empty; a header line whole); a finding about the whole file
// (line 0) covers the first line.
std::pair<std::size_t, std::size_t> FindingSpan(const quest::Finding& finding, const TextMap& map);

Diagnostic DiagnosticOf(const quest::Finding& finding, const TextMap& map);

}  // namespace morvane::language
