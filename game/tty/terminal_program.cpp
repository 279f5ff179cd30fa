// morvane-tty's run with the terminal's line editor: apart from the rest of
// the program so that only the terminal programs link libedit.
#include <memory>

#include "game/tty/line_editor.h"
#include "game/tty/program.h"

namespace morvane::game::tty {

int RunProgram(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, bool input_is_terminal, ReplayObserver* observer) {
    LineReaderMaker make_reader;
    if (input_is_terminal) {
        make_reader = [] {
            // The reader owns the editor: it lives as long as the run reads.
            auto editor = std::make_shared<LineEditor>();
            return walkthrough::Console::LineReader(
                [editor](const std::string& prompt) { return editor->ReadLine(prompt); });
        };
    }
    return RunProgramReading(args, in, out, err, make_reader, observer);
}

}  // namespace morvane::game::tty
