// The editor's questions to the language core, in the core's own plain
// types (check/language/language.h): hover, go to definition, references,
// completion, rename and the sure fixes. The studio carries the answers
// into its widgets; no rule of the language is here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "language/language.h"
#include "studio/structure_edits.h"

namespace morvane::studio {

// What each step of `location`, read from the file at `path`, does, by
// action and step (language::StepMeaning). A step whose line the
// workspace's last reading holds otherwise explains nothing rather than
// another step.
std::vector<std::vector<std::string>> StepMeaningsOf(language::QuestWorkspace& workspace,
                                                     const std::string& path,
                                                     const LocationModel& location);

std::optional<language::HoverText> HoverAt(language::QuestWorkspace& workspace,
                                           const std::string& path, language::Position at);
std::optional<language::Location> DefinitionAt(language::QuestWorkspace& workspace,
                                               const std::string& path, language::Position at);
std::vector<language::Location> ReferencesAt(language::QuestWorkspace& workspace,
                                             const std::string& path, language::Position at);
std::vector<language::CompletionItem> CompletionsAt(language::QuestWorkspace& workspace,
                                                    const std::string& path, language::Position at);
// The name a rename at `at` would change, or empty when there is none.
std::optional<language::RenameTarget> RenameTargetAt(language::QuestWorkspace& workspace,
                                                     const std::string& path,
                                                     language::Position at);
// The edits of a rename; Refusal with the reason when it cannot be.
language::FileEdits RenameEdits(language::QuestWorkspace& workspace, const std::string& path,
                                language::Position at, const std::string& new_name);
// Where variable `index` (from 1) of the quest is declared: on its name in
// the main file, behind "Var iA="; empty when no line names it.
std::optional<language::Position> VariableDeclaration(const quest::Quest& quest, int index);
// The places that name variable `index`, its declaration left out: what
// would name an unknown variable once it is gone. Empty when another
// declared variable has the same name, since those places keep naming that.
std::vector<language::Location> VariableUses(language::QuestWorkspace& workspace, int index);
// The sure fixes of the findings on the lines of `range`.
std::vector<language::CodeAction> FixesAt(language::QuestWorkspace& workspace,
                                          const std::string& path, language::Range range);

// `text` (UTF-8) with `edits` applied; the edits' ranges are positions in
// it and do not overlap.
std::string ApplyEdits(const std::string& text, std::vector<language::TextEdit> edits);

}  // namespace morvane::studio
