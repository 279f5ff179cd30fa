/*
 * Applies each edit in turn to one copy of the text, so every step sees what the earlier steps
 * left.
 */
#include "mainfile_editor/key_line_edits.h"

#include "mainfile_editor/fileproc_edit.h"

namespace morvane::mainfile_editor {

EditedText ApplyKeyLineEdits(std::string text, const std::vector<KeyLineEdit>& edits) {
    for (const KeyLineEdit& edit : edits) {
        EditedText edited = edit.kind == KeyLineEdit::Kind::kSet
                                ? SetValueInText(text, edit.header, edit.key, edit.value)
                                : AddValueInText(text, edit.header, edit.key, edit.value);
        // A refusal returns its own result at once, so the steps made before it are dropped with
        // it.
        if (!edited.text)
            return edited;
        text = std::move(*edited.text);
    }
    return EditedText{std::move(text), {}};
}

}  // namespace morvane::mainfile_editor
