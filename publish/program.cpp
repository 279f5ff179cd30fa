/*
 * Publishes a quest as a web page. RunProgram parses the command line and answers help or version;
 * Publish then reads and lints the quest, finds the web engine, and gathers the quest's files and
 * translations into a PublishedQuest. It writes the page into a staging folder and moves it over
 * the output. Problems travel as exceptions: Failure ends the run with status 3, and Cancelled,
 * thrown by Steps when the caller's flag is set, ends it with status 4. Everything is read before
 * the first write, and the output is touched only by the final move.
 */
#include "publish/program.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "lint/lint.h"
#include "publish/language_names.h"
#include "publish/published_page.h"
#include "quest/finding.h"
#include "quest/quest_files.h"
#include "shared/atomic_file.h"
#include "shared/command_line_options.h"
#include "shared/quest_index.h"
#include "shared/text_file.h"
#include "shared/version.h"
#include "translation/translation_folder.h"

#ifndef MORVANE_WEB_BUILD_DIR
// An empty build directory is skipped by EngineDir's candidate loop, so without this define only
// the installed copy is searched.
#define MORVANE_WEB_BUILD_DIR ""
#endif

namespace morvane::publish {

namespace fs = std::filesystem;

namespace {

// The files of the web engine and its page, as the build installs them.
constexpr const char* kPageFiles[] = {"index.html", "morvane.css", "morvane.js", "morvane-web.js",
                                      "morvane-web.wasm"};

// Only index.html and the wasm file are checked here; any other missing page file surfaces later
// as a ReadOrFail failure in the writers. A check that errors counts as absent.
bool HasEngine(const fs::path& dir) {
    std::error_code ignored;
    return fs::is_regular_file(dir / "index.html", ignored) &&
           fs::is_regular_file(dir / "morvane-web.wasm", ignored);
}

// --engine DIR, else share/morvane/web beside the installed program, else
// the build tree's copy (for a program run where it was built).
std::optional<fs::path> EngineDir(const PublishOptions& options, const std::string& program_path) {
    // An explicit --engine never falls back to the other candidates: a folder without the engine
    // gives none.
    if (options.engine_dir)
        return HasEngine(*options.engine_dir) ? std::optional<fs::path>(*options.engine_dir)
                                              : std::nullopt;
    std::error_code ignored;
    // Resolving the program's path lets the parent of its folder act as the install prefix, e.g.
    // /usr/bin/morvane-publish gives /usr/share/morvane/web.
    const fs::path program = fs::weakly_canonical(program_path, ignored);
    const std::vector<fs::path> candidates = {
        program.parent_path().parent_path() / "share" / "morvane" / "web",
        fs::path(MORVANE_WEB_BUILD_DIR)};
    for (const fs::path& dir : candidates)
        if (!dir.empty() && HasEngine(dir))
            return dir;
    return std::nullopt;
}

// Thrown by the read, write and staging helpers; Publish prints its message and returns
// kExitFailed.
struct Failure {
    std::string message;
};

// Thrown between two files when the caller cancels.
struct Cancelled {};

// The run's steps as its caller follows them (PublishControl).
class Steps {
  public:
    // Holds a reference, so the control must outlive the Steps; RunProgram's control parameter
    // does, for the whole of Publish.
    explicit Steps(const PublishControl& control) : control_(control) {}
    // Stops the run here when the caller asked it to.
    void Check() const {
        // A null cancel pointer means the run cannot be stopped.
        if (control_.cancel && control_.cancel->load())
            throw Cancelled{};
    }
    // One more file read (`total` 0) or written, then Check.
    void Done(std::size_t done, std::size_t total) const {
        // Progress is optional; cancellation is checked either way.
        if (control_.progress)
            control_.progress(done, total);
        Check();
    }

  private:
    const PublishControl& control_;
};

std::string ReadOrFail(const fs::path& path) {
    const std::optional<std::string> bytes = shared::ReadFileBytes(path.string());
    if (!bytes)
        throw Failure{"cannot read " + path.string()};
    return *bytes;
}

void WriteOrFail(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    // The error of create_directories is not checked here: a folder that could not be made shows
    // up as the atomic write's failure, with that write's message.
    fs::create_directories(path.parent_path(), error);
    const shared::WriteResult written = shared::WriteFileAtomically(path.string(), bytes);
    if (!written.ok)
        throw Failure{"cannot write " + path.string() + ": " + written.error};
}

// Each translation of the quest (translations/LANG.po), written by the one
// translation writer: the page offers the languages and puts a language's
// files in place of the originals.
void AddLanguages(const PublishOptions& options, PublishedQuest& published, const Steps& steps) {
    shared::QuestIndex index;
    for (const translation::TranslationFile& file :
         translation::FindTranslations(options.quest_dir)) {
        // Each translation counts as one read step (total 0), so a caller can cancel between two
        // translations.
        steps.Done(0, 0);
        const translation::TranslationRead read =
            translation::ReadTranslation(index, options.quest_dir, options.main_file, file.path);
        // A translation that cannot be read fails the whole run rather than being left out of the
        // page.
        if (!read.quest)
            throw Failure{"the translation " + file.language + " cannot be played: " + read.error};
        PublishedLanguage language{file.language, LanguageName(file.language), {}};
        for (const translation::TranslatedQuest::TranslatedFile& translated : read.quest->files)
            language.files.push_back({translated.name, translated.bytes});
        published.languages.push_back(std::move(language));
    }
}

// The quest's files: the main file and the resource files it lists, as
// the game reads them.
PublishedQuest CollectQuest(const quest::Quest& quest, const PublishOptions& options,
                            const Steps& steps) {
    PublishedQuest published;
    // A trailing separator leaves an empty filename, hence the check below: "/q/castle/" with main
    // file "main.txt" gives the id "castle/main.txt".
    const fs::path dir = fs::absolute(options.quest_dir).lexically_normal();
    const std::string folder_name =
        dir.has_filename() ? dir.filename().string() : dir.parent_path().filename().string();
    published.id = folder_name + "/" + options.main_file;
    published.main_file = options.main_file;
    for (const quest::QuestFile* file : quest.Files()) {
        // Files the quest reader could not read are left out of the page.
        if (!file->readable)
            continue;
        // A file listed more than once is read once, but each listing still counts as a step.
        const bool seen =
            std::any_of(published.files.begin(), published.files.end(),
                        [file](const QuestFileBytes& f) { return f.name == file->name; });
        if (!seen)
            published.files.push_back({file->name, ReadOrFail(dir / file->name)});
        steps.Done(0, 0);
    }
    AddLanguages(options, published, steps);
    return published;
}

// Everything is read before anything is written: a file that cannot be
// read leaves the folder as it was, not half a page.
void WriteFolder(const fs::path& engine, const PublishedQuest& quest, const fs::path& out,
                 const Steps& steps) {
    // All bytes are gathered first, so the writes start only once every engine file was read, and
    // the progress total is known before the first write.
    std::vector<std::pair<fs::path, std::string>> files;
    for (const char* name : kPageFiles) {
        files.emplace_back(out / name, ReadOrFail(engine / name));
        steps.Done(0, 0);
    }
    // Without inline bytes, quest.js lists only names; the bytes go under quest/, and each
    // translation's under quest-CODE/.
    files.emplace_back(out / "quest.js", QuestScript(quest, false));
    for (const QuestFileBytes& file : quest.files)
        files.emplace_back(out / "quest" / file.name, file.bytes);
    for (const PublishedLanguage& language : quest.languages) {
        for (const QuestFileBytes& file : language.files)
            files.emplace_back(out / ("quest-" + language.code) / file.name, file.bytes);
    }
    // Progress is files written out of all of them, e.g. 5 page files, quest.js and 3 quest files
    // give 1/9 up to 9/9.
    for (std::size_t i = 0; i < files.size(); ++i) {
        WriteOrFail(files[i].first, files[i].second);
        steps.Done(i + 1, files.size());
    }
}

void WriteSingleFile(const fs::path& engine, const PublishedQuest& quest, const fs::path& out,
                     const Steps& steps) {
    // All four engine files are read and the wasm encoded before anything is written.
    const std::optional<std::string> page = SingleFilePage(
        ReadOrFail(engine / "index.html"), ReadOrFail(engine / "morvane.css"),
        QuestScript(quest, true), WasmScript(ReadOrFail(engine / "morvane-web.wasm")),
        ReadOrFail(engine / "morvane-web.js"), ReadOrFail(engine / "morvane.js"));
    // SingleFilePage gives none when the template lacks any of the four tags it replaces.
    if (!page)
        throw Failure{"the page " + (engine / "index.html").string() +
                      " lacks the elements that the single file replaces"};
    // The single write has no Done before it, so cancellation is checked explicitly here.
    steps.Check();
    WriteOrFail(out / "index.html", *page);
    steps.Done(1, 1);
}

// A folder of its own beside `out` (".NAME.publishing-N"), where the page
// is made before it goes into place; removed with whatever it holds unless
// Release says it went in.
class StagingFolder {
  public:
    // Tries .OUT.publishing-1, -2, and so on. A false return with no error means the name already
    // exists, so the next number is tried; any other error stops the run. Example: out /site/web
    // gives /site/.web.publishing-1, in the same parent as out, so MoveIntoPlace can rename
    // instead of copying.
    explicit StagingFolder(const fs::path& out) {
        std::error_code error;
        fs::create_directories(out.parent_path(), error);
        for (int n = 1;; ++n) {
            path_ = out.parent_path() /
                    ("." + out.filename().string() + ".publishing-" + std::to_string(n));
            if (fs::create_directory(path_, error))
                return;
            if (error)
                throw Failure{"cannot make the folder " + path_.string() + ": " + error.message()};
        }
    }
    // Not copyable: two copies would both remove the same folder.
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    // After the whole folder was renamed into place the path is gone and this removes nothing;
    // after file-by-file moves it removes the emptied folder tree, and after a failure or
    // cancellation everything that was staged.
    ~StagingFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// The made page put in place: the whole folder renamed when `out` is not
// there yet, else each file renamed over its old copy (the other files of
// `out` stay, as they did when the page was written into it).
void MoveIntoPlace(const fs::path& staged, const fs::path& out) {
    std::error_code error;
    if (!fs::exists(out, error)) {
        // A new output takes the whole staging folder in one rename.
        fs::rename(staged, out, error);
        if (error)
            throw Failure{"cannot rename " + staged.string() + " to " + out.string() + ": " +
                          error.message()};
        return;
    }
    std::vector<fs::path> files;
    // Files are listed before any of them moves, so the renames do not change the tree while it is
    // being walked.
    for (auto it = fs::recursive_directory_iterator(staged, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    if (error)
        throw Failure{"cannot list " + staged.string() + ": " + error.message()};
    for (const fs::path& file : files) {
        // Each file keeps its path below the staging folder, e.g. staging/quest/a.txt goes to
        // out/quest/a.txt, with any missing subfolder made first.
        const fs::path target = out / fs::relative(file, staged);
        fs::create_directories(target.parent_path(), error);
        fs::rename(file, target, error);
        if (error)
            throw Failure{"cannot write " + target.string() + ": " + error.message()};
    }
}

// A name that would leave the quest folder cannot be put beside the page.
std::optional<std::string> UnsafeName(const PublishedQuest& quest) {
    // A name that is empty or absolute, or that has a ".." part anywhere (as in "sub/../../x"), is
    // returned as the offending one.
    for (const QuestFileBytes& file : quest.files) {
        const fs::path name(file.name);
        if (name.is_absolute() || file.name.empty())
            return file.name;
        for (const fs::path& part : name)
            if (part == "..")
                return file.name;
    }
    return std::nullopt;
}

int Publish(const PublishOptions& options, const std::string& program_path, std::ostream& out,
            std::ostream& err, const Steps& steps) {
    // An unreadable main file is reported as a usage error (status 2), before lint runs.
    const quest::Quest quest = quest::ReadQuest(options.quest_dir, options.main_file);
    if (!quest.main.readable) {
        err << "morvane-publish: cannot read the main file " << options.main_file << " in "
            << options.quest_dir << "\n";
        return kExitUsage;
    }
    // Only Error findings block the run or get printed, while the summary counts all findings,
    // warnings included.
    const std::vector<quest::Finding> findings = lint::LintQuest(quest);
    const bool errors = std::any_of(findings.begin(), findings.end(), [](const auto& finding) {
        return finding.severity == quest::Severity::Error;
    });
    if (errors) {
        std::vector<quest::Finding> shown;
        std::copy_if(
            findings.begin(), findings.end(), std::back_inserter(shown),
            [](const auto& finding) { return finding.severity == quest::Severity::Error; });
        quest::PrintFindingsText(shown, err);
        // With --force the errors are still printed, followed by a note that the quest is
        // published anyway.
        if (!options.force) {
            err << "morvane-publish: lint found errors in the quest ("
                << quest::FindingsSummary(findings)
                << "), so nothing was published; --force publishes it all the same\n";
            return kExitLintErrors;
        }
        err << "morvane-publish: lint found errors in the quest; publishing it all the same "
               "(--force)\n";
    }
    // The engine is looked up only after lint, so a quest's errors are reported even where no
    // engine is installed.
    const std::optional<fs::path> engine = EngineDir(options, program_path);
    if (!engine) {
        err << "morvane-publish: cannot find the web engine (index.html and morvane-web.wasm)"
            << (options.engine_dir ? " in " + *options.engine_dir : std::string())
            << "; build it with emscripten or name its folder with --engine\n";
        return kExitFailed;
    }
    try {
        steps.Check();  // the lint above may have taken a while
        const PublishedQuest published = CollectQuest(quest, options, steps);
        if (const auto name = UnsafeName(published)) {
            err << "morvane-publish: the quest file " << *name
                << " lies outside the quest folder, so nothing was published\n";
            return kExitFailed;
        }
        // As with the quest folder, a trailing separator is dropped, so the staging name and the
        // final rename use the folder's own name: "site/" becomes "site".
        fs::path target = fs::absolute(options.out_dir).lexically_normal();
        if (!target.has_filename())
            target = target.parent_path();
        // Destroyed on every way out of the try block, so a failed or cancelled run leaves no
        // staging folder behind.
        const StagingFolder staging(target);
        options.single_file ? WriteSingleFile(*engine, published, staging.Path(), steps)
                            : WriteFolder(*engine, published, staging.Path(), steps);
        // The last moment to stop: from here the page goes into place.
        steps.Check();
        // MoveIntoPlace checks no Steps, so no Cancelled can be thrown once the move has begun.
        MoveIntoPlace(staging.Path(), target);
    } catch (const Failure& failure) {
        err << "morvane-publish: " << failure.message << "\n";
        return kExitFailed;
    } catch (const Cancelled&) {
        err << "morvane-publish: cancelled; nothing was written\n";
        return kExitCancelled;
    }
    std::error_code ignored;
    // The reported path is index.html in the absolute output folder, for both the folder and the
    // single-file page.
    out << "Published " << options.main_file << " to "
        << (fs::absolute(options.out_dir, ignored) / "index.html").lexically_normal().string()
        << "\n";
    return kExitOk;
}

}  // namespace

// "--help", "--version", "--single-file", "--force", "--engine DIR",
// "-o/--output OUT_DIR", then QUEST_DIR MAIN_FILE.
shared::OptionsOrError<PublishOptions> ParseOptions(const std::vector<std::string>& args) {
    // Each entry gives the long name, the short letter (0 for none) and whether the option takes a
    // value.
    const shared::ParsedCommandLine parsed =
        shared::ParseCommandLine(args, {{"help", 'h', false},
                                        {"version", 'V', false},
                                        {"single-file", 0, false},
                                        {"force", 0, false},
                                        {"engine", 0, true},
                                        {"output", 'o', true}});
    if (!parsed.Ok())
        return {std::nullopt, parsed.error};
    PublishOptions options;
    options.help = parsed.Has("help");
    options.version = parsed.Has("version");
    // Help and version return before the operands are checked, so "morvane-publish --help" needs
    // no quest.
    if (options.help || options.version)
        return {options, {}};
    options.single_file = parsed.Has("single-file");
    options.force = parsed.Has("force");
    options.engine_dir = parsed.Value("engine");
    // Exactly two operands: the quest folder, then the main file.
    if (parsed.operands.size() != 2)
        return {std::nullopt, "give the quest folder and the main file"};
    options.quest_dir = parsed.operands[0];
    options.main_file = parsed.operands[1];
    const std::optional<std::string> output = parsed.Value("output");
    // An empty -o value is refused like a missing one.
    if (!output || output->empty())
        return {std::nullopt, "give the folder to write with -o OUT_DIR"};
    options.out_dir = *output;
    return {options, {}};
}

std::string Usage() {
    return "usage: morvane-publish [OPTION]... QUEST_DIR MAIN_FILE -o OUT_DIR\n"
           "Writes a web page that plays the quest in a browser with the game's own\n"
           "engine: OUT_DIR/index.html, the engine and the quest's files, for any\n"
           "static web host. A quest whose lint finds errors is refused.\n"
           "\n"
           "  -o, --output OUT_DIR  the folder to write (made when missing)\n"
           "  --single-file         write one self-contained OUT_DIR/index.html that\n"
           "                        also plays when opened from the disk\n"
           "  --force               publish even when lint finds errors\n"
           "  --engine DIR          take the page and the web engine from DIR\n"
           "  -h, --help            show this help and exit\n"
           "  -V, --version         show the version and exit\n"
           "\n"
           "Exit status: 0 when the page was written, 1 when lint found errors, 2 for\n"
           "a wrong command line or an unreadable main file, 3 when the engine or a\n"
           "file could not be read or written.\n";
}

int RunProgram(const std::vector<std::string>& args, const std::string& program_path,
               std::ostream& out, std::ostream& err, const PublishControl& control) {
    // A parse error leaves options empty, and only the error message is set.
    const shared::OptionsOrError<PublishOptions> parsed = ParseOptions(args);
    if (!parsed.options) {
        err << "morvane-publish: " << parsed.error << "\n"
            << "Try \"morvane-publish --help\" for more information.\n";
        return kExitUsage;
    }
    if (parsed.options->help) {
        out << Usage();
        return kExitOk;
    }
    if (parsed.options->version) {
        out << "morvane-publish " << kVersion << "\n";
        return kExitOk;
    }
    // The Steps temporary lives until Publish returns, and it refers to the caller's control.
    return Publish(*parsed.options, program_path, out, err, Steps(control));
}

}  // namespace morvane::publish
