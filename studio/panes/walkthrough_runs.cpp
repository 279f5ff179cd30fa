/*
 * Finds a quest's walkthroughs, picks a free name for a new one, and replays them all together
 * through explore::MeasureCoverage. RunWalkthroughs starts every file found as a passing row, then
 * fails each row by the first stop the result reports for that file. When the quest cannot be
 * read, the rows are left as passed and only the error tells why.
 */
#include "studio/panes/walkthrough_runs.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace morvane::studio::panes {

namespace {

bool IsWalkthroughName(const std::string& name) {
    // The name must start with "walkthrough" and end with ".txt" without the two overlapping, so
    // "walkthrough.txt" (15 characters) is the shortest name that matches; case matters.
    constexpr std::string_view kStart = "walkthrough", kEnd = ".txt";
    return name.size() >= kStart.size() + kEnd.size() && name.rfind(kStart, 0) == 0 &&
           name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

}  // namespace

std::vector<std::string> FindWalkthroughs(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code error;
    // Given an error code, a folder that cannot be read yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        std::error_code kind_error;
        // An entry whose kind cannot be read is not counted as a regular file.
        if (entry.is_regular_file(kind_error) &&
            IsWalkthroughName(entry.path().filename().string()))
            found.push_back(entry.path().string());
    }
    // Full paths are sorted, so the rows keep a fixed order from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

std::string NewWalkthroughName(const std::string& dir) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(dir) / "walkthrough.txt", error))
        return "walkthrough.txt";
    for (int n = 2;; ++n) {
        const std::string name = "walkthrough-" + std::to_string(n) + ".txt";
        if (!std::filesystem::exists(std::filesystem::path(dir) / name, error))
            return name;
    }
}

WalkthroughRuns RunWalkthroughs(const std::string& dir, const std::string& main_file) {
    WalkthroughRuns runs;
    const std::vector<std::string> files = FindWalkthroughs(dir);
    for (const std::string& file : files)
        runs.rows.push_back({file, true, 0, {}});
    if (files.empty())
        return runs;
    std::ostringstream reports;
    const explore::CoverageResult result =
        explore::MeasureCoverage(dir, main_file, files, {}, reports);
    if (result.unusable) {
        // The result's own error comes first; without one, the text MeasureCoverage wrote to the
        // reports stream is used.
        runs.error = result.error.empty() ? reports.str() : result.error;
        return runs;
    }
    for (const quest::Finding& stop : result.stops) {
        for (WalkthroughRow& row : runs.rows) {
            // The passed test keeps only the first stop met for each file.
            if (row.file == stop.file && row.passed) {
                row.passed = false;
                row.line = stop.line;
                row.failure = stop.message;
            }
        }
    }
    runs.tallies = result.tallies;
    return runs;
}

}  // namespace morvane::studio::panes
