/*
 * Carries out the main file editor's buttons on the current file cur_file_. Each button reads the
 * file, checks what would stop its work, asks the author through screen_, and then rewrites the
 * file whole, reporting every failure in a message box. Adding a resource file or a variable goes
 * through NextEntryNumber, which checks the section and its count before any question, and through
 * WriteEntry, which sets the count and adds the entry's lines in one rewrite. Buttons that return
 * header values hand back what the file's header holds afterwards.
 */
#include "mainfile_editor/form1_logic.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "mainfile_editor/fileproc_edit.h"
#include "mainfile_editor/main_file_io.h"
#include "mainfile_editor/preset_question.h"
#include "mainfile_editor/variable_name_question.h"
#include "shared/atomic_file.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"
#include "shared/preset.h"

namespace morvane::mainfile_editor {

namespace {

// Counts are 16-bit; the entry after the last one must still have a number.
constexpr long long kLargestCountBeforeAdding = INT16_MAX - 1;

bool HasWildcards(const std::string& name) {
    return name.find_first_of("*?") != name.npos;
}

bool Exists(const std::string& name) {
    std::error_code error;
    // Any status other than not_found counts as existing, including a status that could not be
    // read; the read that follows then reports the error.
    return std::filesystem::status(name, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace

HeaderValues HeaderValuesInText(std::string_view text) {
    HeaderValues values;
    for (std::size_t i = 0; i < kHeaderFields.size(); ++i) {
        // values[i] pairs with kHeaderFields[i], the same order in which ChangeHeader reads
        // typed[i].
        values[i] = shared::GetValueInText(text, shared::keys::kHeader, kHeaderFields[i].key);
    }
    return values;
}

HeaderValues MainFileEditor::FormLoad() {
    cur_file_.clear();
    return HeaderValues{};
}

std::optional<HeaderValues> MainFileEditor::ChangeCurrentFile(const std::string& typed_name) {
    if (typed_name.empty()) {
        ShowError("Type the name of a main file beside \"Current file:\", then press Change.");
        return std::nullopt;
    }
    if (HasWildcards(typed_name)) {
        ShowError(QuotedName(typed_name) +
                  " holds the wildcard character * or ?: type the name of one file.");
        return std::nullopt;
    }
    // A new name is taken as it is, so that Make Preset can create the file.
    if (!Exists(typed_name)) {
        cur_file_ = typed_name;
        return std::nullopt;
    }
    auto header = LoadHeaderBoxes(typed_name);
    // The current file changes only when the file could be read; otherwise the previous one stays
    // and the error has been shown.
    if (header)
        cur_file_ = typed_name;
    return header;
}

std::optional<HeaderValues> MainFileEditor::MakePreset() {
    if (!CurFileChosen())
        return std::nullopt;
    const auto question = PresetOverwriteQuestion(cur_file_);
    // The author is asked only when PresetOverwriteQuestion returns a question; answering No
    // leaves the file untouched.
    if (question && !screen_.AskYesNo(*question, kMainFileEditorTitle))
        return std::nullopt;
    const shared::WriteResult written =
        shared::WriteFileAtomically(cur_file_, shared::PresetText());
    if (!written.ok && !written.replaced) {
        ShowError(LeftAsItWas(cur_file_, "the preset was not written: " + written.error + "."));
        return std::nullopt;
    }
    // Only the folder's sync failed: the preset stands, and the boxes show it.
    if (!written.ok)
        ShowError(written.error + ".");
    return LoadHeaderBoxes(cur_file_);
}

void MainFileEditor::AddResourceFile() {
    const auto number = NextEntryNumber(shared::keys::kResFiles);
    if (!number)
        return;
    // The typed name is written as given, even when it is empty, which is what a cancel returns.
    std::string file_name = screen_.AskText("Enter file name", "ResFile");
    WriteEntry(shared::keys::kResFiles, *number,
               {{shared::keys::ResKey(*number), std::move(file_name)}});
}

void MainFileEditor::AddVariable() {
    const auto number = NextEntryNumber(shared::keys::kVariables);
    if (!number)
        return;
    // Every question comes before anything is written.
    std::string name = screen_.AskText("Enter variable name", "Variable");
    // *number - 1 is the section's count before adding, passed on to DuplicateVariableQuestion.
    if (!MayDeclare(name, *number - 1))
        return;
    std::string value = screen_.AskText("Enter variable znachenie", "Variable");
    WriteEntry(shared::keys::kVariables, *number,
               {{shared::keys::VarNameKey(*number), std::move(name)},
                {shared::keys::VarValueKey(*number), std::move(value)}});
}

bool MainFileEditor::MayDeclare(const std::string& name, long long count) {
    const ReadResult read = ReadMainFile(cur_file_);
    if (!read.bytes) {
        ShowError(read.error);
        return false;
    }
    const auto question = DuplicateVariableQuestion(*read.bytes, count, name);
    // Without a question the name may be declared; with one, only Yes lets it through.
    return !question || screen_.AskYesNo(*question, kMainFileEditorTitle);
}

std::optional<HeaderValues> MainFileEditor::ChangeHeader(const HeaderValues& typed) {
    if (!CurFileChosen())
        return std::nullopt;
    std::vector<KeyLineEdit> edits;
    for (std::size_t i = 0; i < kHeaderFields.size(); ++i) {
        // Every header field is set, including the unchanged ones, and all the edits go into a
        // single rewrite.
        edits.push_back({KeyLineEdit::Kind::kSet, std::string(shared::keys::kHeader),
                         std::string(kHeaderFields[i].key), typed[i]});
    }
    if (!Rewrite(edits))
        return std::nullopt;
    return LoadHeaderBoxes(cur_file_);
}

bool MainFileEditor::CurFileChosen() {
    if (!cur_file_.empty())
        return true;
    ShowError("No main file is chosen: type its name beside \"Current file:\" and press Change.");
    return false;
}

std::optional<HeaderValues> MainFileEditor::LoadHeaderBoxes(const std::string& path) {
    const ReadResult read = ReadMainFile(path);
    if (!read.bytes) {
        ShowError(read.error);
        return std::nullopt;
    }
    return HeaderValuesInText(*read.bytes);
}

// The number of the entry to add: the section's count plus one. Everything
// that would stop the entry from being written is checked here, before the
// author is asked anything.
std::optional<long long> MainFileEditor::NextEntryNumber(std::string_view section) {
    if (!CurFileChosen())
        return std::nullopt;
    const ReadResult read = ReadMainFile(cur_file_);
    if (!read.bytes) {
        ShowError(read.error);
        return std::nullopt;
    }
    // Without its section the count reads as empty, the empty count as 0, and
    // the entry would land behind the last line, where the game never looks.
    if (!shared::SectionExistsInText(*read.bytes, section)) {
        ShowError(
            LeftAsItWas(cur_file_, "it has no section " + std::string(section) +
                                       ": Make Preset writes a main file with every section."));
        return std::nullopt;
    }
    const std::string count = shared::GetValueInText(*read.bytes, section, shared::keys::kNum);
    const auto number = shared::ToInt16(shared::ReadNumber(count));
    // The limit keeps the next number within 16 bits: a count of 32766 gives 32767, while a count
    // of 32767 is refused because its next number would overflow.
    if (!number || *number < 0 || *number > kLargestCountBeforeAdding) {
        ShowError(LeftAsItWas(cur_file_, "its count " + std::string(shared::keys::kNum) + "=" +
                                             count + " in " + std::string(section) +
                                             " is not a count from 0 to 32766."));
        return std::nullopt;
    }
    const long long next = *number + 1;
    // The count line is tried on the text just read only to learn early that the section has a
    // count key; its text is discarded, and WriteEntry sets the count again.
    const EditedText count_line =
        SetValueInText(*read.bytes, section, shared::keys::kNum, shared::NumberForm(next));
    if (!count_line.text) {
        ShowError(LeftAsItWas(cur_file_, count_line.error));
        return std::nullopt;
    }
    return next;
}

// The count line first, then the entry's lines, as one rewrite of the file.
void MainFileEditor::WriteEntry(std::string_view section, long long number,
                                const std::vector<EntryLine>& entry_lines) {
    std::vector<KeyLineEdit> edits = {
        {KeyLineEdit::Kind::kSet, std::string(section), std::string(shared::keys::kNum),
         shared::NumberForm(number)},
    };
    for (const EntryLine& line : entry_lines) {
        edits.push_back({KeyLineEdit::Kind::kAdd, std::string(section), line.key, line.value});
    }
    // Rewrite has already shown any failure, and no boxes are reloaded here, so its result is not
    // needed.
    Rewrite(edits);
}

bool MainFileEditor::Rewrite(const std::vector<KeyLineEdit>& edits) {
    const shared::WriteResult written = RewriteMainFile(
        cur_file_, [&](const std::string& text) { return ApplyKeyLineEdits(text, edits); });
    // Unlike in MakePreset, any failure counts here, even one after the file was replaced, so
    // callers do not reload the boxes.
    if (!written.ok)
        ShowError(written.error);
    return written.ok;
}

void MainFileEditor::ShowError(const std::string& text) {
    // Every error box carries the editor's title.
    screen_.ShowMessage(text, kMainFileEditorTitle);
}

}  // namespace morvane::mainfile_editor
