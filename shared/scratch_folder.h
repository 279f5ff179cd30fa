// A private folder for scratch files that lives as long as its owner: made
// with mkdtemp (mode 0700, a name nobody else can take) under the system's
// folder for temporary files, and removed with everything in it when the
// owner ends. The author's replays keep their saved games in one, so that
// replaying a walkthrough never writes into the quest.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace morvane::shared {

class ScratchFolder {
  public:
    // A fresh folder named PREFIX and six random letters; empty, with
    // `error` saying why, when none can be made.
    static std::optional<ScratchFolder> Make(const std::string& prefix,
                                             std::string* error = nullptr);

    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&& other) noexcept;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Removes the folder and everything below it; a failure is ignored (the
    // system's temporary folder is cleaned in the end anyway).
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return path_; }

  private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
    void Remove();

    std::filesystem::path path_;
};

}  // namespace morvane::shared
