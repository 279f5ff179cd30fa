// The editor's questions about a quest file, answered from the checker's
// reading of the quest (QuestWorkspace) and the cut of each line
// (line_tokens.h): go to definition, references, hover, completion, the
// outline, rename, the sure fixes, and colouring. Each returns the
// protocol's JSON result; a request that cannot be met throws RequestError.
#pragma once

#include <string>

#include "check/language/workspace.h"
#include "check/lsp/protocol.h"

namespace morvane::lsp {

Json FindDefinition(QuestWorkspace& workspace, const check::QuestFile& file, Position at);
Json FindReferences(QuestWorkspace& workspace, const check::QuestFile& file, Position at,
                    bool include_declaration);
Json HoverAt(QuestWorkspace& workspace, const check::QuestFile& file, Position at);
Json CompleteAt(QuestWorkspace& workspace, const check::QuestFile& file, Position at);
Json SymbolsOf(QuestWorkspace& workspace, const check::QuestFile& file);
Json PrepareRenameAt(QuestWorkspace& workspace, const check::QuestFile& file, Position at);
Json RenameAt(QuestWorkspace& workspace, const check::QuestFile& file, Position at,
              const std::string& new_name);
Json CodeActionsFor(QuestWorkspace& workspace, const check::QuestFile& file, const Json& range,
                    const Json& diagnostics, const std::string& uri);

// The token types of the colouring, in the order the numbers refer to.
Json SemanticTokenTypes();
Json SemanticTokensOf(QuestWorkspace& workspace, const check::QuestFile& file);

// Why `name` cannot be a variable's name in this quest, or empty when it can.
std::string InvalidNameReason(const check::Quest& quest, const std::string& name);

}  // namespace morvane::lsp
