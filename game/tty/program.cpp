/*
 * Runs morvane-tty once. The command line is parsed into TtyOptions, then RunSession builds a
 * Console over the input, a TtyScreen on it, a Game that draws through a CountedRandom, a
 * WalkthroughChecker and a Session. With --check the input is the walkthrough file, saved games go
 * to a scratch folder, CheckReplay drives the session, and the checker's summary and failure count
 * set the exit status. Without it each typed line passes through the checker's filter. After play
 * the map of visits can be written as SVG.
 */
#include "game/tty/program.h"

#include <fstream>
#include <memory>
#include <new>
#include <optional>

#include "game/game.h"
#include "game/startup.h"
#include "game/tty/terminal_text.h"
#include "map_drawing/automap_graph.h"
#include "map_drawing/graphviz_map.h"
#include "shared/atomic_file.h"
#include "shared/command_line_options.h"
#include "shared/scratch_folder.h"
#include "shared/version.h"
#include "translation/translation_folder.h"
#include "walkthrough/console.h"
#include "walkthrough/counted_random.h"
#include "walkthrough/replay.h"
#include "walkthrough/screen_text.h"
#include "walkthrough/session.h"
#include "walkthrough/tty_screen.h"
#include "walkthrough/walkthrough_checker.h"
#include "walkthrough/walkthrough_seed.h"
#include "walkthrough/words.h"

namespace morvane::game::tty {

using walkthrough::CheckReplay;
using walkthrough::Console;
using walkthrough::CountedRandom;
using walkthrough::EarlyStop;
using walkthrough::OutputFailed;
using walkthrough::PrintableLines;
using walkthrough::ReplayObserver;
using walkthrough::Session;
using walkthrough::TtyScreen;
using walkthrough::WalkthroughChecker;
using walkthrough::WalkthroughSeed;

namespace {

// A result with no options, only the error to print.
shared::OptionsOrError<TtyOptions> Wrong(std::string error) {
    return {std::nullopt, std::move(error)};
}

// --map-svg: the map of the last game, drawn into `path`; false, with the
// reason on `err`, when it cannot be drawn or written.
bool WriteMapSvg(const game::Game& game, const std::string& path, std::ostream& err) {
    std::string error;
    // Only the places recorded in the game's map are drawn; on failure DrawMap gives no SVG and
    // leaves the reason in `error`.
    const auto svg = map_drawing::DrawMap(map_drawing::MapOfVisits(game.Map()), "svg", error);
    if (!svg) {
        err << "morvane-tty: the map was not drawn: " << error << "\n";
        return false;
    }
    const shared::WriteResult written = shared::WriteFileAtomically(path, *svg);
    if (!written.ok) {
        err << "morvane-tty: the map was not written: " << PrintableLines(written.error) << "\n";
        return false;
    }
    return true;
}

// Puts the translation that --lang names in place of the quest's texts; false,
// with the reason on `err`, when the quest has no such translation or it
// cannot be played.
bool PlayLanguage(game::Game& game, const TtyOptions& options, std::ostream& err) {
    // ParseOptions sets --lang only when the quest folder is known, so both dereferences have
    // values here.
    const auto file = translation::FindTranslation(*options.quest_dir, *options.language);
    if (!file) {
        std::string offered;
        for (const translation::TranslationFile& found :
             translation::FindTranslations(*options.quest_dir))
            offered += " " + found.language;
        err << "morvane-tty: the quest has no translation \"" << PrintableLines(*options.language)
            << "\" (languages:" << (offered.empty() ? " none" : offered) << ")\n";
        return false;
    }
    // An error text back means the translation could not be played.
    if (const auto error = translation::PlayTranslation(game.QuestFiles(), *options.quest_dir,
                                                        *options.main_file, file->path)) {
        err << "morvane-tty: " << PrintableLines(*error) << "\n";
        return false;
    }
    return true;
}

// One run once the input is open. `reader`, when given, reads the lines
// instead of `in`.
int RunSession(const TtyOptions& options, std::istream& in, std::ostream& out, std::ostream& err,
               bool echo, Console::LineReader reader, ReplayObserver* observer) {
    // Nearly every branch below hangs on this: where the input comes from, the report's file name,
    // scratch saves, replay against filter, and the summary.
    const bool checking = options.walkthrough.has_value();
    Console console(in, out, echo);
    // --raw passes quest text bytes on unchanged; otherwise they are converted for the locale's
    // character set.
    const TerminalText terminal = options.raw ? TerminalText::Raw() : TerminalText::ForLocale();
    console.SetTextForm(terminal);
    // When set, lines are read through the reader, such as the terminal's line editor, instead of
    // `in`.
    if (reader)
        console.SetLineReader(std::move(reader));
    TtyScreen screen(console);
    WalkthroughSeed seed(options.seed, options.seed_text);
    auto random = std::make_unique<CountedRandom>(game::MakeDefaultRandom());
    // Kept before ownership moves into `game`, so the checker can still see the draws; it stays
    // valid while `game` lives.
    const CountedRandom& draws = *random;
    game::Game game(screen, std::move(random),
                    [&seed, &console] { return seed.ForNewGame(console.LineNumber()); });
    // A replay keeps its saved games in a folder of its own for as long as
    // it runs: a save and a later load of the walkthrough still meet, the
    // quest folder stays as it was, and the next replay starts afresh.
    std::optional<shared::ScratchFolder> saves;
    if (checking) {
        std::string why;
        saves = shared::ScratchFolder::Make("morvane-replay-", &why);
        // Without the scratch folder a replay cannot keep its saves apart, so the run ends with
        // the usage status.
        if (!saves) {
            err << "morvane-tty: " << PrintableLines(why) << "\n";
            return kExitUsage;
        }
        game.SetSavedGamesDir(saves->Path().string());
    }
    if (observer)
        screen.SetViewObserver([observer, &game] { observer->LocationShown(game); });
    WalkthroughChecker checker(game, console, err, checking ? *options.walkthrough : "<stdin>",
                               checking, seed, draws);
    Session session(game, console, observer);
    if (checking) {
        CheckReplay(session, checker, console);
    } else {
        // When playing, each line goes through the checker's filter together with its line number
        // before the game gets it.
        console.SetLineFilter([&checker](const std::string& line, int line_number) {
            return checker.Filter(line, line_number);
        });
    }
    try {
        // A missing main file is reported ("Error:file not exists.").
        const bool chosen =
            options.quest_dir && game.ChooseQuest(*options.quest_dir, *options.main_file);
        // A walkthrough plays the quest it is given: nobody is there to choose.
        if (!chosen && checking && options.quest_dir)
            return kExitUsage;
        // The translation goes on only after the quest itself loaded.
        if (chosen && options.language && !PlayLanguage(game, options, err))
            return kExitUsage;
        // A quest chosen from the command line goes straight to the menu; otherwise the menu runs
        // only if the player selects one.
        if (chosen || session.SelectQuest())
            session.RunMenu();
        // Flushing first makes a failed final write show up in the stream state, so it still ends
        // with status 3.
        out.flush();
        if (!out)
            throw OutputFailed();
    } catch (const OutputFailed&) {
        err << "morvane-tty: cannot write to standard output, so the game was ended\n";
        return kExitOutputFailed;
    } catch (const std::bad_alloc&) {
        // The engine's commands deal with it themselves; this is an input
        // line too long to hold.
        err << "morvane-tty: not enough memory to read the input, so the game was ended\n";
        return kExitOutOfMemory;
    }
    // The summary goes out only in check mode.
    if (checking)
        err << PrintableLines(checker.Summary()) << "\n";
    if (checking && observer) {
        // A replay that stopped before the walkthrough's end tells the observer the line and the
        // reason.
        if (const auto stop = EarlyStop(checker, console))
            observer->ReplayStopped(stop->line, stop->why);
    }
    // The map is drawn even after failed expectations, and then status 5 takes the place of 1.
    if (options.map_svg && !WriteMapSvg(game, *options.map_svg, err))
        return kExitMapNotWritten;
    // Any failed expectation gives 1; a run without a walkthrough has none counted.
    return checker.Failed() > 0 ? kExitExpectationFailed : kExitOk;
}

}  // namespace

// "--help", "--version", "--raw", "--seed N", "--check FILE", "--map-svg
// FILE", "--lang LANG", then the
// quest as QUEST_DIR MAIN_FILE (or the one-line form "DIR FILE").
shared::OptionsOrError<TtyOptions> ParseOptions(const std::vector<std::string>& args) {
    // Each entry gives the long name, the short letter (0 for none) and whether a value follows.
    const shared::ParsedCommandLine parsed =
        shared::ParseCommandLine(args, {{"help", 'h', false},
                                        {"version", 'V', false},
                                        {"raw", 0, false},
                                        {"seed", 0, true},
                                        {"check", 0, true},
                                        {"map-svg", 0, true},
                                        {"lang", 0, true}});
    if (!parsed.Ok())
        return Wrong(parsed.error);
    TtyOptions options;
    options.help = parsed.Has("help");
    options.version = parsed.Has("version");
    options.raw = parsed.Has("raw");
    if (const auto seed = parsed.Value("seed")) {
        // SeedFromText gives no value for text it cannot read; the text is kept as typed for
        // reports.
        options.seed = game::SeedFromText(*seed);
        options.seed_text = *seed;
        if (!options.seed)
            return Wrong("--seed needs a number, not \"" + *seed + "\"");
    }
    if (const auto walkthrough = parsed.Value("check")) {
        // Given but empty, as with "--check=": refused rather than read as no walkthrough.
        if (walkthrough->empty())
            return Wrong("--check needs a walkthrough file");
        options.walkthrough = walkthrough;
    }
    if (const auto map_svg = parsed.Value("map-svg")) {
        if (map_svg->empty())
            return Wrong("--map-svg needs a file name");
        options.map_svg = map_svg;
    }
    // Two operands, or the one "DIR FILE" form; with none, no quest is set and the game later
    // asks.
    if (const auto quest = game::QuestFromArguments(parsed.operands)) {
        options.quest_dir = quest->QuestDir;
        options.main_file = quest->MainFile;
    }
    if (const auto language = parsed.Value("lang")) {
        // Checked after the operands, as a translation is searched for in the quest folder.
        if (language->empty() || !options.quest_dir)
            return Wrong("--lang needs a language and the quest on the command line");
        options.language = language;
    }
    return {options, {}};
}

std::string Usage() {
    return "usage: morvane-tty [OPTION]... [QUEST_DIR MAIN_FILE]\n"
           "Plays a quest in the terminal: commands from standard input (or from\n"
           "WALKTHROUGH, whose expectations are checked), screens to standard output.\n"
           "Without QUEST_DIR and MAIN_FILE it asks for both. One argument \"DIR FILE\"\n"
           "is read as the folder up to its first blank and the file behind it.\n"
           "\n"
           "  --check WALKTHROUGH  replay WALKTHROUGH and check its expectations\n"
           "  --seed N             seed the random generator with N at each game (over\n"
           "                       the walkthrough's own line \"seed N\")\n"
           "  --raw                print quest texts as their bytes, unconverted\n"
           "  --lang LANG          play the quest's translation translations/LANG.po\n"
           "  --map-svg FILE       at the end, draw the map of the places visited\n"
           "                       in the last game into FILE (SVG)\n"
           "  -h, --help           show this help and exit\n"
           "  -V, --version        show the version and exit\n"
           "\n"
           "Exit status: 0 when all went well, 1 when an expectation (or the seed\n"
           "line, or a do \"CAPTION\") failed, 2 for a wrong command line or a\n"
           "walkthrough or quest that cannot be read, 5 when the map of --map-svg\n"
           "cannot be drawn or written.\n";
}

std::string VersionLine() {
    return std::string("morvane-tty ") + kVersion + "\n";
}

int RunProgramReading(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err, const LineReaderMaker& make_reader,
                      ReplayObserver* observer) {
    const shared::OptionsOrError<TtyOptions> parsed = ParseOptions(args);
    // Any parse error ends here with the help hint and status 2, before anything is played.
    if (!parsed.options) {
        err << "morvane-tty: " << PrintableLines(parsed.error) << "\n"
            << "Try \"morvane-tty --help\" for more information.\n";
        return kExitUsage;
    }
    const TtyOptions& options = *parsed.options;
    // Help wins over version when both are given; only help checks that its output was written.
    if (options.help) {
        out << Usage() << std::flush;
        return out ? kExitOk : kExitOutputFailed;
    }
    if (options.version) {
        out << VersionLine();
        return kExitOk;
    }
    if (!options.walkthrough) {
        // With no reader the lines come from `in` and are echoed; a made reader reads at a
        // terminal, which shows the typed lines itself, so echo is off.
        if (!make_reader)
            return RunSession(options, in, out, err, true, {}, observer);
        return RunSession(options, in, out, err, false, make_reader(), observer);
    }
    // Binary, so the walkthrough's bytes reach the console unchanged.
    std::ifstream walkthrough(*options.walkthrough, std::ios::binary);
    if (!walkthrough) {
        err << "morvane-tty: cannot read the walkthrough " << PrintableLines(*options.walkthrough)
            << "\n";
        return kExitUsage;
    }
    // The walkthrough takes the place of `in`, with echo on and no line editor.
    return RunSession(options, walkthrough, out, err, true, {}, observer);
}

}  // namespace morvane::game::tty
