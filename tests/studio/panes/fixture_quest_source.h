// A quest for the panes' tests: a copy of an example quest or a test
// fixture in a folder of its own, and unsaved texts that a test sets as the
// studio's editors would.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "studio/panes/quest_source.h"
#include "tests/support/temp_dir.h"

namespace morvane::test_support {

// Names a quest of tests/fixtures rather than of examples.
struct TestFixture {
    std::string name;
};

class FixtureQuestSource : public studio::panes::QuestSource {
  public:
    // A copy of the example quest `example` (for example "garden").
    explicit FixtureQuestSource(const std::string& example) { Copy("examples/" + example); }
    // A copy of the test fixture `fixture` (for example "studio_map_steps").
    explicit FixtureQuestSource(const TestFixture& fixture) {
        Copy("tests/fixtures/" + fixture.name);
    }

    std::string QuestDir() const override { return dir_.path().string(); }
    std::string MainFile() const override { return "main.txt"; }
    std::map<std::string, std::string> UnsavedTexts() const override { return texts_; }
    std::map<std::string, language::Encoding> Encodings() const override { return {}; }

    std::string PathOf(const std::string& name) const { return (dir_.path() / name).string(); }
    // The text of file `name` as saved.
    std::string Saved(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The file `name` edited, not saved: its saved text with `from` made `to`.
    void Edit(const std::string& name, const std::string& from, const std::string& to) {
        std::string text = texts_.count(PathOf(name)) ? texts_[PathOf(name)] : Saved(name);
        const auto at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        texts_[PathOf(name)] = text;
    }
    void Drop() { texts_.clear(); }

  private:
    void Copy(const std::string& folder) {
        const std::filesystem::path from =
            std::filesystem::path(std::getenv("MORVANE_SOURCE_DIR")) / folder;
        std::filesystem::copy(from, dir_.path(), std::filesystem::copy_options::recursive);
    }

    TempDir dir_;
    std::map<std::string, std::string> texts_;
};

}  // namespace morvane::test_support
