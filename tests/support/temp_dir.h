// A fresh folder for one test, removed when the test ends, with helpers to
// write and read the small fixture files that the tests make.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shared/scratch_folder.h"

namespace morvane::test_support {

class TempDir {
  public:
    // The program's own scratch folder, whose failure to be made fails the
    // test at once.
    TempDir() : folder_(shared::ScratchFolder::Make("morvane-test-").value()) {}
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return folder_.Path(); }
    std::string File(const std::string& name) const { return (path() / name).string(); }

    // Writes `bytes` as they stand into the file `name` and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = File(name);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        return file;
    }

  private:
    shared::ScratchFolder folder_;
};

inline std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Joins lines with carriage return and line feed, each line ended by one.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace morvane::test_support
