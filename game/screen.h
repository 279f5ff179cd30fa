// The one door through which the game engine reaches the player: modal
// boxes, the opening and closing of the play window, the main menu, and the
// notice that the play window has new contents to draw.
#pragma once

#include <string>
#include <vector>

#include "game/play_view.h"

namespace morvane::game {

// One answer an input box offers to choose instead of typing.
struct InputOffer {
    std::string value;  // the answer it gives, as the engine takes it
    std::string label;  // how the box lists it
};

// A front end (the Qt windows, the terminal, a test script) implements this
// class. Every call blocks until the player has answered, like the modal box
// it stands for; the engine goes on only when the call returns. Texts are the
// quest's own bytes, unchanged: converting them for display is the front
// end's business.
class Screen {
  public:
    virtual ~Screen() = default;

    // Shows `text` in a modal box with an OK button, titled `title`, with a
    // warning icon when `warning` is set. Called for the step "M", the take
    // step's "backpack full", the win and death messages, About, and every
    // error the engine reports. Returns when the player has closed the box.
    virtual void MessageBox(const std::string& text, const std::string& title, bool warning) = 0;

    // Asks `text` in a modal box titled `title` with the buttons Yes and No.
    // Called before a saved game overwrites an existing file. Returns true
    // for Yes; closing the box in any other way counts as No.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;

    // Asks for a line of text in a modal input box with the prompt `prompt`,
    // titled `title`, with an empty default. Called for the file names of
    // Save and Load. Returns the typed text, or "" when the player cancels.
    virtual std::string InputBox(const std::string& prompt, const std::string& title) = 0;

    // The same input box, offering `offers` (in their order) to choose from
    // while still taking a typed answer. Called for Load Game's file name,
    // with the saved games found in the quest folder, newest first (none
    // when there are none). Returns the value of the chosen offer, the typed
    // text, or "" when the player cancels. A screen that cannot offer
    // choices keeps this default: the plain InputBox.
    virtual std::string InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                           const std::vector<InputOffer>& /*offers*/) {
        return InputBox(prompt, title);
    }

    // A new game (New Game or Load Game) has opened the play window. The
    // first location follows through PlayViewChanged.
    virtual void PlayWindowOpened() = 0;

    // The game has ended (Quit, the steps "@" and "W", the death marker):
    // the play window is to close. MenuShown follows at once.
    virtual void PlayWindowClosed() = 0;

    // The main menu is to come to the front: called when a game ends.
    virtual void MenuShown() = 0;

    // The main menu is to hide: called when a game has started and its
    // play window is open.
    virtual void MenuHidden() = 0;

    // The play window's contents changed: draw `view` now. Called at the end
    // of every display of a location, and before the death message, so that
    // the player sees the new caption, lists and the description up to the
    // fatal text behind the message box. `view` stays valid only during the
    // call; copy what you keep.
    virtual void PlayViewChanged(const PlayView& view) = 0;
};

}  // namespace morvane::game
