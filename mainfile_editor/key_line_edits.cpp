#include "mainfile_editor/key_line_edits.h"

#include "mainfile_editor/fileproc_edit.h"

namespace morvane {

EditedText ApplyKeyLineEdits(std::string text, const std::vector<KeyLineEdit>& edits) {
    for (const KeyLineEdit& edit : edits) {
        EditedText edited = edit.kind == KeyLineEdit::Kind::kSet
                                ? Fileproc::SetValueInText(text, edit.header, edit.key, edit.value)
                                : Fileproc::AddValueInText(text, edit.header, edit.key, edit.value);
        if (!edited.text)
            return edited;
        text = std::move(*edited.text);
    }
    return EditedText{std::move(text), {}};
}

}  // namespace morvane
