// The bundled example quest, copied into a test's own folder so that saved
// games written while playing it never land among the project's files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace morvane::test_support {

// The project folder: CTest hands it over in MORVANE_SOURCE_DIR.
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("MORVANE_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// The bytes of the fixture tests/fixtures/`folder`/`name`.
inline std::string FixtureBytes(const std::string& folder, const std::string& name) {
    return ReadBytes((SourceDir() / "tests/fixtures" / folder / name).string());
}

// Copies examples/`name` into `target` and returns false when it is missing.
inline bool CopyExampleQuest(const std::string& name, const std::filesystem::path& target) {
    const std::filesystem::path source = SourceDir() / "examples" / name;
    std::error_code error;
    if (!std::filesystem::is_directory(source, error))
        return false;
    std::filesystem::copy(source, target, std::filesystem::copy_options::recursive, error);
    return !error;
}

}  // namespace morvane::test_support
