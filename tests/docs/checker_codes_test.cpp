// Every code the checker reports (the program in check/ and the libraries it
// reports through) has its entry in the checker chapter of the manual
// (docs/checker.md), written as `code`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace morvane::test_support {
namespace {

std::string SourceDir() {
    return MORVANE_PROJECT_DIR;
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The codes follow the severity in every report: `Severity::Error,
// "bad-count"`, or a choice of two (`death ? "death" : "end"`).
std::set<std::string> CodesInChecker() {
    static const std::regex report(
        R"re(Severity::\w+\s*,\s*(?:\w+\s*\?\s*"([a-z-]+)"\s*:\s*)?"([a-z-]+)")re");
    std::vector<std::filesystem::path> files = {SourceDir() + "/map_drawing/quest_map.cpp",
                                                SourceDir() + "/translation/translation_check.cpp"};
    for (const char* folder : {"/check", "/lint", "/explore", "/quest"}) {
        for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + folder))
            if (entry.path().extension() == ".cpp")
                files.push_back(entry.path());
    }
    std::set<std::string> codes;
    for (const auto& file : files) {
        const std::string text = ReadWhole(file);
        for (std::sregex_iterator it(text.begin(), text.end(), report), end; it != end; ++it) {
            if ((*it)[1].matched)
                codes.insert((*it)[1]);
            codes.insert((*it)[2]);
        }
    }
    return codes;
}

TEST(CheckerChapter, NamesEveryCode) {
    const auto codes = CodesInChecker();
    // Lint, coverage and explore together report far more than a handful;
    // fewer means the pattern above no longer sees how codes are written.
    ASSERT_GE(codes.size(), 20u);
    const std::string chapter = ReadWhole(SourceDir() + "/docs/checker.md");
    for (const auto& code : codes)
        EXPECT_NE(chapter.find("`" + code + "`"), std::string::npos)
            << "docs/checker.md has no entry for `" << code << "`";
}

}  // namespace
}  // namespace morvane::test_support
