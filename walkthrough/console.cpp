#include "walkthrough/console.h"

#include "walkthrough/screen_text.h"
#include "walkthrough/words.h"

namespace morvane::walkthrough {

bool IsCommentLine(std::string_view line) {
    const std::string_view text = Trim(line);
    return !text.empty() && text.front() == '#';
}

Console::Console(std::istream& in, std::ostream& out, bool echo)
    : in_(in), out_(out), echo_(echo) {}

std::string Console::ScreenForm(std::string_view text) const {
    return form_ ? form_(text) : std::string(text);
}

void Console::Print(std::string_view text) {
    const std::string shown = ScreenForm(text);
    out_ << shown;
    CheckOutput();
    latest_ += shown;
}

void Console::CheckOutput() {
    // Playing on with nobody able to see the screens would be playing blind.
    if (!out_)
        throw OutputFailed();
}

std::optional<std::string> Console::ReadCommand(std::string_view prompt) {
    return Read(prompt, true);
}

std::optional<std::string> Console::ReadAnswer(std::string_view prompt) {
    return Read(prompt, false);
}

std::optional<std::string> Console::Read(std::string_view prompt, bool skip_blank_lines) {
    Prompt(prompt);
    while (true) {
        std::optional<std::string> line = NextLine();
        if (!line) {
            // The prompt where it ran out, not those asked after it.
            if (ended_prompt_.empty())
                ended_prompt_ = std::string(prompt);
            return EndOfInput();
        }
        bool skip = IsCommentLine(*line) || (skip_blank_lines && Trim(*line).empty());
        if (!skip && filter_) {
            const LineUse use = filter_(*line, line_number_);
            if (use == LineUse::StopInput) {
                ended_ = true;
                ended_prompt_ = std::string(prompt);
                return EndOfInput();
            }
            skip = use == LineUse::Consumed;
        }
        if (skip) {
            // A terminal shows the prompt again under the skipped line; with
            // echo the prompt is still waiting for the next line taken.
            if (!echo_)
                Prompt(prompt);
            continue;
        }
        if (echo_)
            out_ << Printable(*line) << '\n';
        latest_.clear();
        return line;
    }
}

std::optional<std::string> Console::NextLine() {
    std::optional<std::string> line;
    if (!ended_)
        line = reader_ ? reader_(reader_prompt_) : StreamLine();
    if (!line) {
        ended_ = true;
        return std::nullopt;
    }
    ++line_number_;
    // Walkthroughs written on Windows end their lines with CR LF.
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return line;
}

std::optional<std::string> Console::StreamLine() {
    std::string line;
    if (!std::getline(in_, line))
        return std::nullopt;
    return line;
}

void Console::Prompt(std::string_view prompt) {
    if (reader_) {
        // The reader shows it, so that editing can redraw it.
        reader_prompt_ = ScreenForm(prompt);
        latest_ += reader_prompt_;
        out_.flush();
        return;
    }
    Print(prompt);
    out_.flush();
    CheckOutput();
}

std::optional<std::string> Console::EndOfInput() {
    out_ << "(end of input)\n";
    out_.flush();
    CheckOutput();
    return std::nullopt;
}

}  // namespace morvane::walkthrough
