#include "translation/quest_texts.h"

#include <algorithm>
#include <set>

#include "game/quest_path.h"
#include "game/quest_tables.h"
#include "shared/quest_index.h"
#include "shared/quest_keys.h"
#include "syntax/counts.h"
#include "syntax/key_reading.h"
#include "syntax/step_reading.h"

namespace morvane::translation {

namespace {

namespace keys = shared::keys;

const char* KindWord(TextKind kind) {
    switch (kind) {
        case TextKind::Name:
            return "name";
        case TextKind::Author:
            return "author";
        case TextKind::About:
            return "about";
        case TextKind::Title:
            return "title";
        case TextKind::Action:
            return "action";
        case TextKind::Text:
            return "text";
        case TextKind::Message:
            return "step";
    }
    return "";
}

// One file of the quest, as the index holds it.
struct FileView {
    std::string name;
    std::string path;
    std::shared_ptr<const shared::SectionIndex> index;
};

// Collects the texts of one file.
class TextCollector {
  public:
    TextCollector(const FileView& file, std::vector<QuestText>& out) : file_(file), out_(out) {}

    // A text at `key` of `header`, when the lookup finds a line for it.
    QuestText* Add(std::string_view header, std::string_view key, TextKind kind) {
        const auto line = FindLine(header, key);
        if (!line)
            return nullptr;
        return Push(*line, 0, kind);
    }

    std::optional<shared::SectionLine> FindLine(std::string_view header,
                                                std::string_view key) const {
        const auto id = file_.index->SectionId(header);
        if (!id)
            return std::nullopt;
        return file_.index->FindLine(*id, key);
    }

    std::string Value(std::string_view header, std::string_view key) const {
        const auto line = FindLine(header, key);
        return line ? std::string(line->value) : std::string();
    }

    // The last index a count admits, and never more than the section has
    // lines: a count of 32767 over a short section costs no more than it.
    int Limit(std::string_view header, std::string_view count_key) const {
        const auto id = file_.index->SectionId(header);
        if (!id)
            return 0;
        std::size_t lines = 0;
        auto walk = file_.index->Lines(*id);
        for (shared::SectionLine line; walk.Next(line);)
            ++lines;
        return static_cast<int>(
            std::min<std::size_t>(syntax::IndexLimit(Value(header, count_key)), lines));
    }

    // The text behind `skip` bytes of the line's value; none when it is
    // empty, as there is nothing to see or translate.
    QuestText* Push(const shared::SectionLine& line, std::size_t skip, TextKind kind) {
        if (skip >= line.value.size())
            return nullptr;
        QuestText text;
        text.file = file_.name;
        text.path = file_.path;
        text.line = line.line;
        text.offset =
            static_cast<std::size_t>(line.value.data() - file_.index->Bytes().data()) + skip;
        text.kind = kind;
        text.source = std::string(line.value.substr(skip));
        out_.push_back(std::move(text));
        return &out_.back();
    }

    void AddLocation(long long location) {
        const std::string header = keys::LocHeader(location);
        if (QuestText* title = Add(header, keys::kTitle, TextKind::Title))
            title->location = location;
        const int actions = Limit(header, keys::kActNum);
        for (int i = 1; i <= actions; ++i) {
            if (QuestText* action =
                    Add(header, keys::IndexedKey(keys::kActn, i), TextKind::Action)) {
                action->location = location;
                action->number = i;
                action->condition = Value(header, keys::IndexedKey(keys::kYslA, i));
            }
            AddMessages(location, i);
        }
        const int texts = Limit(header, keys::kTextNum);
        for (int i = 1; i <= texts; ++i) {
            if (QuestText* text = Add(header, keys::IndexedKey(keys::kText, i), TextKind::Text)) {
                text->location = location;
                text->number = i;
                text->condition = Value(header, keys::IndexedKey(keys::kYsl, i));
            }
        }
    }

  private:
    // The steps of action `action` that show a text (the rows of the step
    // table whose argument is a text: "MTEXT"), plain or behind a condition,
    // as the syntax reading splits them.
    void AddMessages(long long location, int action) {
        const std::string header = keys::ActHeader(location, action);
        const auto id = file_.index->SectionId(header);
        if (!id)
            return;
        const int steps = syntax::IndexLimit(Value(header, keys::kSteps));
        // The lines walked once: "S 1" up to the count, the first line of
        // each, however large the count.
        auto walk = file_.index->Lines(*id);
        for (shared::SectionLine found; walk.Next(found);) {
            const syntax::KeyReading key = syntax::ReadKey(syntax::SectionKind::Action, found.key);
            if (key.kind != syntax::KeyKind::Step || *key.index < 1 || *key.index > steps ||
                file_.index->FindLine(*id, found.key)->line != found.line)
                continue;
            const long long j = *key.index;
            const std::optional<shared::SectionLine> line = found;
            const syntax::StepReading step = syntax::ReadStep(line->value);
            const syntax::StepReading* shown = &step;
            const bool conditional =
                step.form && step.form->argument == syntax::StepArgument::ConditionStep;
            if (conditional)
                shown = step.inner.get();
            if (!shown || !shown->form || shown->form->argument != syntax::StepArgument::Text ||
                shown->argument.empty())
                continue;
            // The text's bytes run from where it begins to the end of the
            // line, so that a translation replaces them whole; where the game
            // drops colons from a conditional step's text, the listed text
            // keeps them (docs/notes.md).
            QuestText* text = Push(*line, shown->argument.SourceOffset(0), TextKind::Message);
            if (!text)
                continue;
            text->location = location;
            text->number = action;
            text->step = j;
            text->condition =
                Value(keys::LocHeader(location), keys::IndexedKey(keys::kYslA, action));
            text->step_condition = conditional ? step.condition->text.Text() : std::string();
            text->conditional_step = conditional;
        }
    }

    const FileView& file_;
    std::vector<QuestText>& out_;
};

}  // namespace

std::string QuestText::Context() const {
    std::string context = file + ", ";
    if (location == 0 &&
        (kind == TextKind::Name || kind == TextKind::Author || kind == TextKind::About))
        return context + "header, " + KindWord(kind);
    context += "location " + std::to_string(location) + ", ";
    if (kind == TextKind::Title)
        return context + KindWord(kind);
    if (kind == TextKind::Message)
        return context + "action " + std::to_string(number) + ", step " + std::to_string(step);
    return context + KindWord(kind) + " " + std::to_string(number);
}

QuestTexts ListQuestTexts(shared::QuestIndex& index, const std::string& quest_dir,
                          const std::string& main_file) {
    QuestTexts result;
    const auto command = index.BeginCommand();
    const std::string dir = game::AbsoluteDir(quest_dir);
    const std::string main_path = game::PathInQuest(dir, main_file);
    if (!game::IsExistingFile(main_path) && !index.HasOverlay(main_path)) {
        result.error = "the main file " + main_path + " does not exist";
        return result;
    }
    const game::MainLookup main = [&](std::string_view header, std::string_view key) {
        return index.GetValue(main_path, header, key);
    };
    const game::QuestTablesResult tables = game::ReadQuestTables(main, main_file);
    if (!tables.tables) {
        result.error = tables.error;
        return result;
    }
    std::vector<FileView> files{{main_file, main_path, index.File(main_path)}};
    std::vector<std::string> resource_paths;
    for (const std::string& name : tables.tables->ResFiles) {
        resource_paths.push_back(game::PathInQuest(dir, name));
        files.push_back({name, resource_paths.back(), index.File(resource_paths.back())});
    }
    index.SetResourceFiles(resource_paths);

    TextCollector header_texts(files[0], result.texts);
    for (auto [key, kind] :
         {std::pair{keys::kName, TextKind::Name}, std::pair{keys::kAuthor, TextKind::Author},
          std::pair{keys::kAbout, TextKind::About}})
        header_texts.Add(keys::kHeader, key, kind);

    // Each location once, from the file the game reads it from.
    std::set<std::int16_t> locations;
    for (const FileView& file : files)
        locations.insert(file.index->Locations().begin(), file.index->Locations().end());
    std::set<std::string> done_paths;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (!done_paths.insert(files[f].path).second)
            continue;  // a file listed twice is read once
        const std::size_t first = f == 0 ? 0 : result.texts.size();
        TextCollector collector(files[f], result.texts);
        for (const std::int16_t location : locations) {
            const auto reader = index.LastResourceWithLocation(resource_paths.size(), location);
            const bool read_here =
                reader ? resource_paths[*reader] == files[f].path
                       : f == 0 && files[0].index->SectionExists(keys::LocHeader(location));
            if (read_here)
                collector.AddLocation(location);
        }
        // File order, so that the template reads like the quest.
        std::sort(result.texts.begin() + static_cast<std::ptrdiff_t>(first), result.texts.end(),
                  [](const QuestText& a, const QuestText& b) { return a.offset < b.offset; });
    }
    return result;
}

}  // namespace morvane::translation
