// The main file editor's window without its widgets: the current file, the
// header boxes' keys, and what the load and the five buttons do. The window
// hands in what its boxes hold and shows what comes back; message and input
// boxes go through EditorScreen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainfile_editor/editor_screen.h"
#include "mainfile_editor/key_line_edits.h"
#include "shared/quest_keys.h"

namespace morvane::mainfile_editor {

// The title of every message box the editor shows.
inline constexpr const char* kMainFileEditorTitle = "HEDRELL";

// Each header box and the "<HEADER>" key it shows, in the order in which
// every handler reads and writes them.
struct HeaderField {
    std::string_view box;
    std::string_view key;
};
inline constexpr std::array<HeaderField, 7> kHeaderFields = {{
    {"Text2", shared::keys::kName},
    {"Text3", shared::keys::kAuthor},
    {"Text4", shared::keys::kBPSlots},
    {"Text5", shared::keys::kVarShowed},
    {"Text6", shared::keys::kVarPt},
    {"Text7", shared::keys::kMaxPt},
    {"Text8", shared::keys::kAbout},
}};

// The texts of the seven header boxes, in the order of kHeaderFields.
using HeaderValues = std::array<std::string, kHeaderFields.size()>;

// The seven header values that a main file's text holds.
HeaderValues HeaderValuesInText(std::string_view text);

class MainFileEditor {
  public:
    explicit MainFileEditor(MainFileEditorScreen& screen) : screen_(screen) {}

    // The window opens: no current file, every box empty.
    HeaderValues FormLoad();

    // The handlers that end by loading the header boxes return the values to
    // show; when they return nothing the boxes keep what they show.

    // Change beside the current file box: takes `typed_name` as the current
    // file. A name that does not exist yet is taken, for Make Preset to
    // create; an empty name, a name with wildcards, a folder or an unreadable
    // file is refused with a message and the current file stays as it was.
    std::optional<HeaderValues> ChangeCurrentFile(const std::string& typed_name);
    // Make Preset: replaces the current file with the preset. A file that
    // holds anything but the preset is replaced only when the author answers
    // Yes to a question that names it; No leaves it as it was.
    std::optional<HeaderValues> MakePreset();
    // Add Resourse File: asks for a file name and adds it to "<RESFILES>".
    void AddResourceFile();
    // Add Variable: asks for a name and a starting value and adds the
    // variable to "<VARIABLES>". A name declared already is added only when
    // the author answers Yes to a question that says what a second one does
    // (No is the default); No adds nothing and asks no value.
    void AddVariable();
    // Change in the Header frame: writes the seven box texts into the file.
    std::optional<HeaderValues> ChangeHeader(const HeaderValues& typed);

    const std::string& CurFile() const { return cur_file_; }

  private:
    bool CurFileChosen();
    std::optional<HeaderValues> LoadHeaderBoxes(const std::string& path);
    std::optional<long long> NextEntryNumber(std::string_view section);
    // A key line of a new list entry: its key and the answer it holds.
    struct EntryLine {
        std::string key;
        std::string value;
    };
    // Whether Add Variable may declare `name` beside the `count` variables
    // of the current file: asks the author when the name is taken.
    bool MayDeclare(const std::string& name, long long count);
    void WriteEntry(std::string_view section, long long number,
                    const std::vector<EntryLine>& entry_lines);
    bool Rewrite(const std::vector<KeyLineEdit>& edits);
    void ShowError(const std::string& text);

    MainFileEditorScreen& screen_;
    std::string cur_file_;
};

}  // namespace morvane::mainfile_editor
