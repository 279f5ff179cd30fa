// What the main file editor asks of the screen: the modal boxes that its
// buttons show. The window supplies the real boxes; tests supply a script.
// Texts are quest bytes; the screen converts them for display.
#pragma once

#include <string>

namespace morvane::mainfile_editor {

class MainFileEditorScreen {
  public:
    virtual ~MainFileEditorScreen() = default;

    // Shows `text` in a modal message box with an OK button and a warning
    // icon, titled `title`. Called when a button cannot do its work; returns
    // when the author has closed the box.
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;

    // Asks for a line of text in a modal input box with the prompt `prompt`,
    // titled `title`, starting empty. Returns the text typed, or the empty
    // text when the author cancels.
    virtual std::string AskText(const std::string& prompt, const std::string& title) = 0;

    // Asks `question` in a modal box with the buttons Yes and No, titled
    // `title`. No is the default button, and closing the box answers No:
    // called before a button would replace what a file holds, so that only
    // a deliberate Yes lets it. Returns true for Yes.
    virtual bool AskYesNo(const std::string& question, const std::string& title) = 0;
};

}  // namespace morvane::mainfile_editor
