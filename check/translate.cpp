// "morvane-check translate": the quest's texts as a gettext template, a
// translated quest written from a catalog, and the verdict on a catalog.
#include <filesystem>
#include <system_error>

#include "check/subcommand_line.h"
#include "game/quest_path.h"
#include "shared/atomic_file.h"
#include "shared/quest_index.h"
#include "shared/quest_keys.h"
#include "shared/text_encoding.h"
#include "shared/text_file.h"
#include "translation/catalog.h"
#include "translation/translated_quest.h"
#include "translation/translation_check.h"
#include "translation/translation_folder.h"

namespace morvane::check {

using quest::Finding;
using quest::FindingsSummary;
using quest::PrintFindingsJson;
using quest::PrintFindingsText;
using quest::Severity;
using translation::CheckTranslation;
using translation::CountsSummary;
using translation::ProblemFindings;
using translation::TranslationVerdict;

namespace {

namespace fs = std::filesystem;
using translation::QuestTexts;

constexpr const char* kTranslateUsage =
    "usage: morvane-check translate extract QUEST_DIR MAIN_FILE [-o TEMPLATE.pot]\n"
    "       morvane-check translate apply QUEST_DIR MAIN_FILE LANG.po -o OUT_DIR "
    "[--encoding NAME]\n"
    "       morvane-check translate check QUEST_DIR MAIN_FILE LANG.po [--encoding NAME] "
    "[--json]\n"
    "extract writes every text a player sees as a gettext template (standard output\n"
    "without -o); apply writes the quest with the catalog's translations into OUT_DIR,\n"
    "its texts in the encoding NAME (UTF-8 unless given; an 8-bit code page such as\n"
    "cp1251); check reports what is untranslated, fuzzy, changed or obsolete, lost or\n"
    "added markers, texts the encoding cannot hold and changes of the quest's structure.\n";

// The parts every action shares: the command line and the quest's texts.
struct TranslateRun {
    std::vector<std::string> operands;
    std::optional<std::string> output;
    std::string encoding = "UTF-8";
    bool json = false;
    // One index serves the whole run: the text listing, the quest name's lookup and TranslateQuest
    // all read through it.
    shared::QuestIndex index{shared::QuestIndex::Mode::Indexed};
    QuestTexts texts;
};

int Usage(std::ostream& err, const std::string& why) {
    err << "morvane-check translate: " << why << "\n" << kTranslateUsage;
    return kExitUsage;
}

// Returns an exit status when the action must stop, or nothing once `run` is filled and the action
// may go on. `operands` is the exact count the action needs: 2 for extract, 3 for apply and check.
// All three actions accept the same options.
std::optional<int> Prepare(const Args& args, std::size_t operands, TranslateRun& run,
                           std::ostream& out, std::ostream& err) {
    int status = kExitClean;
    const auto line = ParseSubcommandLine(
        args,
        {"translate",
         kTranslateUsage,
         {{"output", 'o', true}, {"encoding", 'e', true}, {"json", 'j', false}}},
        out, err, status);
    if (!line)
        return status;
    run.operands = line->operands;
    run.output = line->Value("output");
    // An absent --encoding leaves Value empty, so the default is given again here.
    run.encoding = line->Value("encoding").value_or("UTF-8");
    run.json = line->Has("json");
    // The message is chosen by the count wanted, not by the count given.
    if (run.operands.size() != operands)
        return Usage(err, operands == 2 ? "give the quest folder and the main file"
                                        : "give the quest folder, the main file and the catalog");
    // The name is checked before the quest is read, so a misspelt encoding fails at once as a
    // usage error.
    if (!translation::IsKnownEncoding(run.encoding))
        return Usage(err, "unknown encoding \"" + run.encoding + "\"");
    // Operand 0 is the quest folder and operand 1 the main file. A listing error means the quest
    // cannot be used at all, so it exits with the usage status, 2, not with findings.
    run.texts = translation::ListQuestTexts(run.index, run.operands[0], run.operands[1]);
    if (!run.texts.error.empty()) {
        err << "morvane-check translate: " << run.texts.error << "\n";
        return kExitUsage;
    }
    return std::nullopt;
}

// Writes the whole file atomically and reports a failure with the program's prefix. The result
// tells the caller whether to stop.
bool Write(const std::string& path, const std::string& bytes, std::ostream& err) {
    const shared::WriteResult written = shared::WriteFileAtomically(path, bytes);
    if (!written.ok)
        err << "morvane-check translate: " << written.error << "\n";
    return written.ok;
}

// "extract QUEST_DIR MAIN_FILE [-o TEMPLATE]"
int Extract(const Args& args, std::ostream& out, std::ostream& err) {
    TranslateRun run;
    if (const auto status = Prepare(args, 2, run, out, err))
        return *status;
    // The main file's path is built from the absolute folder so that the index finds the header's
    // name under the same key it read.
    const std::string main_path =
        game::PathInQuest(game::AbsoluteDir(run.operands[0]), run.operands[1]);
    // The quest's name is turned into UTF-8 for the template, whatever the quest's own encoding.
    const std::string name = shared::QuestTextToUtf8(
        run.index.GetValue(main_path, shared::keys::kHeader, shared::keys::kName));
    std::string error;
    const auto text = translation::TemplateText(run.texts.texts, name, error);
    if (!text) {
        err << "morvane-check translate: " << error << "\n";
        return kExitFindings;
    }
    // Without -o the template alone goes to `out`, so it can be piped. The text count is printed
    // only when a file was written.
    if (!run.output) {
        out << *text;
        return kExitClean;
    }
    if (!Write(*run.output, *text, err))
        return kExitFindings;
    err << run.texts.texts.size() << " texts\n";
    return kExitClean;
}

// Copies every file of the quest folder but its translations into `out_dir`.
bool CopyQuestFolder(const fs::path& quest_dir, const fs::path& out_dir, std::ostream& err) {
    // One error code is shared by the iterator, the directory test, the canonical path and the
    // folder creation. The loop runs only while it stays clear.
    std::error_code error;
    fs::recursive_directory_iterator it(quest_dir, error), end;
    for (; !error && it != end; it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(quest_dir);
        // Neither the translations nor an output folder inside the quest's.
        if (it->is_directory(error) && (relative == translation::kTranslationsFolder ||
                                        fs::weakly_canonical(it->path(), error) == out_dir)) {
            it.disable_recursion_pending();
            continue;
        }
        // Directories that are not skipped are still descended into by the iterator; only regular
        // files are copied.
        if (!it->is_regular_file(error))
            continue;
        const shared::TextFileRead read = shared::ReadTextFile(it->path().string());
        if (!read.bytes) {
            err << "morvane-check translate: " << read.error << "\n";
            return false;
        }
        // The file's folder in the copy is made before the file is written into it.
        fs::create_directories((out_dir / relative).parent_path(), error);
        if (error || !Write((out_dir / relative).string(), *read.bytes, err))
            break;
    }
    if (error)
        err << "morvane-check translate: " << quest_dir.string() << ": " << error.message() << "\n";
    return !error;
}

// The catalog is the third operand. On failure the reason is printed and nothing is returned.
std::optional<translation::Catalog> ReadCatalogFor(const TranslateRun& run, std::ostream& err) {
    translation::CatalogRead read = translation::ReadCatalog(run.operands[2]);
    if (!read.catalog)
        err << "morvane-check translate: " << read.error << "\n";
    return std::move(read.catalog);
}

void Report(const std::vector<Finding>& findings, bool json, std::ostream& out) {
    json ? PrintFindingsJson(findings, out) : PrintFindingsText(findings, out);
}

// "apply QUEST_DIR MAIN_FILE LANG.po -o OUT_DIR [--encoding NAME]"
int Apply(const Args& args, std::ostream& out, std::ostream& err) {
    TranslateRun run;
    if (const auto status = Prepare(args, 3, run, out, err))
        return *status;
    // Apply needs -o even though the parser takes it as an optional option.
    if (!run.output)
        return Usage(err, "give the folder for the translated quest with -o");
    // Both paths are made canonical so that the same folder written two ways, such as "q" and
    // "./q", is still refused.
    std::error_code error;
    const fs::path quest_dir = fs::weakly_canonical(run.operands[0], error);
    const fs::path out_dir = fs::weakly_canonical(*run.output, error);
    if (out_dir == quest_dir)
        return Usage(err, "the translated quest must go to another folder than the original");
    const auto catalog = ReadCatalogFor(run, err);
    if (!catalog)
        return kExitUsage;
    // The whole translation is made in memory first. Any problem reports its findings and writes
    // nothing, so OUT_DIR is never left half translated by such problems.
    const translation::TranslatedQuest translated =
        translation::TranslateQuest(run.index, run.texts.texts, *catalog, run.encoding);
    if (!translated.problems.empty()) {
        Report(ProblemFindings(translated), run.json, out);
        err << "morvane-check translate: nothing written\n";
        return kExitFindings;
    }
    // The copy comes first, so the translated files written next overwrite the copied originals.
    if (!CopyQuestFolder(quest_dir, out_dir, err))
        return kExitFindings;
    for (const translation::TranslatedQuest::File& file : translated.files) {
        if (!Write((out_dir / file.name).string(), file.bytes, err))
            return kExitFindings;
    }
    err << translated.translated << " translated, " << translated.fuzzy << " fuzzy and "
        << translated.untranslated << " untranslated (these keep the original text)\n";
    return kExitClean;
}

// "check QUEST_DIR MAIN_FILE LANG.po [--encoding NAME] [--json]"
int Check(const Args& args, std::ostream& out, std::ostream& err) {
    TranslateRun run;
    if (const auto status = Prepare(args, 3, run, out, err))
        return *status;
    const auto catalog = ReadCatalogFor(run, err);
    if (!catalog)
        return kExitUsage;
    // Check runs the same translation as apply, so it meets what apply would meet, such as texts
    // the encoding cannot hold. Findings name the catalog by its file name only.
    const translation::TranslatedQuest translated =
        translation::TranslateQuest(run.index, run.texts.texts, *catalog, run.encoding);
    const std::string name = fs::path(run.operands[2]).filename().string();
    const TranslationVerdict verdict =
        CheckTranslation(run.texts.texts, *catalog, name, translated);
    Report(verdict.findings, run.json, out);
    err << CountsSummary(verdict.counts) << "; " << FindingsSummary(verdict.findings) << "\n";
    // Only an error gives status 1. Warnings and notes leave the status clean.
    for (const Finding& finding : verdict.findings) {
        if (finding.severity == Severity::Error)
            return kExitFindings;
    }
    return kExitClean;
}

}  // namespace

// The first argument picks the action and the rest goes to it. --help is seen here only in first
// place; "translate extract --help" is handled by the action's own parse.
int RunTranslate(const Args& args, std::ostream& out, std::ostream& err) {
    const std::string action = args.empty() ? std::string() : args[0];
    if (action == "--help" || action == "-h") {
        out << kTranslateUsage;
        return kExitClean;
    }
    const Args rest = args.empty() ? Args() : Args(args.begin() + 1, args.end());
    if (action == "extract")
        return Extract(rest, out, err);
    if (action == "apply")
        return Apply(rest, out, err);
    if (action == "check")
        return Check(rest, out, err);
    // No action and an unknown action are both usage errors, with status 2.
    return Usage(
        err, action.empty() ? "give extract, apply or check" : "unknown action \"" + action + "\"");
}

}  // namespace morvane::check
