// The terminal's two streams: everything the game prints goes out through
// here, and every line the player types comes in through here, at a prompt.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace morvane::walkthrough {

// Thrown when standard output cannot be written (a full disk, a closed
// pipe): the program ends with a message on standard error.
struct OutputFailed {};

// True when the first non-blank character of `line` is "#": a comment,
// skipped everywhere, also where a box waits for its answer.
bool IsCommentLine(std::string_view line);

class Console {
  public:
    // What a line filter makes of an input line before anybody reads it.
    enum class LineUse {
        Answer,     // an ordinary line: the prompt gets it
        Consumed,   // the filter has dealt with it: read the next one
        StopInput,  // the filter has dealt with it and no line is read any more
    };
    using LineFilter = std::function<LineUse(const std::string& line, int line_number)>;
    // How printed text is put to the terminal (its character set).
    using TextForm = std::function<std::string(std::string_view text)>;
    // Reads one line after showing `prompt` itself (line editing); empty at
    // the end of the input.
    using LineReader = std::function<std::optional<std::string>(const std::string& prompt)>;

    // With `echo` set, every line read is written behind its prompt, so the
    // output reads like a terminal session also when the input is a file.
    Console(std::istream& in, std::ostream& out, bool echo);

    // Sees every line that is not a comment before it is taken (the
    // walkthrough's expectations are handled there).
    void SetLineFilter(LineFilter filter) { filter_ = std::move(filter); }

    // Every text printed, prompts included, goes through `form` first; the
    // bytes go out as they are until one is set.
    void SetTextForm(TextForm form) { form_ = std::move(form); }

    // `text` in the form the screen shows it.
    std::string ScreenForm(std::string_view text) const;

    // Lines come from `reader`, which shows the prompts, instead of the
    // input stream.
    void SetLineReader(LineReader reader) { reader_ = std::move(reader); }

    // Writes `text` in screen form. Throws OutputFailed when the output
    // cannot be written; so do the reads, which show their prompt.
    void Print(std::string_view text);

    // Shows `prompt` and returns the next command line. Blank lines and
    // comment lines (the first non-blank character is "#") are skipped.
    // Empty at the end of the input.
    std::optional<std::string> ReadCommand(std::string_view prompt);

    // The same for the answer to a box: a blank line is an answer (the
    // empty text, or No); comment lines are skipped.
    std::optional<std::string> ReadAnswer(std::string_view prompt);

    // Reads no more lines: every later read returns empty at once, as at
    // the end of the input.
    void StopInput() { ended_ = true; }

    // True once the input has ended (or a filter stopped it): every later
    // read returns empty at once.
    bool Ended() const { return ended_; }
    // The prompt that was waiting when the input ended; empty before.
    const std::string& EndedAtPrompt() const { return ended_prompt_; }
    // The number of the last line read (from 1), 0 before any.
    int LineNumber() const { return line_number_; }

    // Everything printed, prompts included, since the last line was taken.
    const std::string& LatestOutput() const { return latest_; }

  private:
    std::optional<std::string> Read(std::string_view prompt, bool skip_blank_lines);
    std::optional<std::string> NextLine();
    std::optional<std::string> StreamLine();
    void Prompt(std::string_view prompt);
    void CheckOutput();
    std::optional<std::string> EndOfInput();

    std::istream& in_;
    std::ostream& out_;
    const bool echo_;
    LineFilter filter_;
    TextForm form_;
    LineReader reader_;
    // The prompt the line reader is to show next, in screen form.
    std::string reader_prompt_;
    int line_number_ = 0;
    bool ended_ = false;
    std::string ended_prompt_;
    std::string latest_;
};

}  // namespace morvane::walkthrough
