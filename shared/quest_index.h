// The quest index: the one object through which the game (and the author
// tools) read quest files. Each file is read and split once (SectionIndex)
// and answers every lookup from memory, while the files stay seen as they
// are on disk:
//   - every command (a player command or a menu operation) is one snapshot:
//     a file is checked with one stat at its first use in the command, read
//     again when its signature changed or it was racy (see IsSettled), and
//     then not looked at again until the next command;
//   - the kernel's change notification (FileWatch) spares that stat: each
//     command begins by reading the events queued since the last one, and a
//     settled file that has a watch and no event is as it was. Files that
//     cannot be watched, files named by an event and racy files are checked
//     with stat as above. MORVANE_QUEST_WATCH=off (or SetWatching(false))
//     checks every file with stat;
//   - a file that does not exist reads as a file without sections;
//   - a file that exists but cannot be read (permission, I/O error, not a
//     regular file, larger than kMaxQuestFileBytes) reads the same, and is
//     reported through the problem handler once per command;
//   - the location map tells which resource file holds a location without
//     asking every file;
//   - a file given an overlay (SetOverlay: the unsaved text of an editor,
//     for the language server) reads as that text instead of the file on
//     disk, whatever the disk holds, until the overlay is cleared;
//   - a tool that runs many commands over files nobody edits meanwhile (the
//     explorer) may hold them as read (HoldFiles): while a hold lives, a file
//     checked once is not checked again, a file not yet seen is still read
//     at its first use. Without a hold every command sees edits on disk.
// MORVANE_QUEST_INDEX=off in the environment (or Mode::Literal) makes every
// lookup read its file afresh and scan it as the plain lookup (shared/fileproc.h) does: the
// reference for tests and the baseline for benchmarks.
//
//   QuestIndex quest;
//   {
//       auto command = quest.BeginCommand();
//       quest.GetValue(main_path, "<HEADER>", "Name");
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shared/file_watch.h"
#include "shared/quest_file_read.h"
#include "shared/section_index.h"
#include "shared/text_file.h"

namespace morvane::shared {

// The largest quest file the game reads, the limit of every text file the
// programs read. Larger files are refused with a message: the index holds a
// file in memory with about as much again.
inline constexpr std::uint64_t kMaxQuestFileBytes = kMaxTextFileBytes;

class QuestIndex {
  public:
    enum class Mode { Indexed, Literal };

    // What the index has done: tests hold these to bounds instead of timing.
    struct WorkCounters {
        std::size_t commands = 0;       // snapshots begun
        std::size_t stats = 0;          // freshness checks of a file with stat
        std::size_t watch_skips = 0;    // freshness checks that the watch answered
        std::size_t file_reads = 0;     // whole files read
        std::size_t builds = 0;         // files split into sections
        std::size_t lookups = 0;        // GetValue and SectionExists answered
        std::size_t lookup_work = 0;    // slots probed and lines compared by them
        std::size_t location_maps = 0;  // location maps built
    };

    // Called with a message naming the file, once per file and command.
    using ProblemHandler = std::function<void(const std::string& message)>;

    // Mode::Literal when MORVANE_QUEST_INDEX is "off", else Mode::Indexed.
    static Mode ModeFromEnvironment();

    explicit QuestIndex(Mode mode = ModeFromEnvironment());

    void SetMode(Mode mode);
    Mode GetMode() const { return mode_; }
    // Whether the change watch may spare stat calls (by default unless
    // MORVANE_QUEST_WATCH is "off"). Drops every file held.
    void SetWatching(bool on);
    bool Watching() const { return watch_.Enabled(); }
    const FileWatch& Watch() const { return watch_; }
    void SetProblemHandler(ProblemHandler handler) { on_problem_ = std::move(handler); }

    // Marks one command while it lives; nested commands belong to the
    // outermost one. Lookups outside any command are each a command of their
    // own.
    class Command {
      public:
        explicit Command(QuestIndex& index);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

      private:
        QuestIndex& index_;
    };
    Command BeginCommand() { return Command(*this); }

    // Holds every file as it was last read while it lives: no freshness
    // checks (no stat) for files already seen, for tools that run many
    // commands over files nobody edits meanwhile. Holds nest; the literal
    // mode ignores them (it is the reference and reads every time).
    class Hold {
      public:
        explicit Hold(QuestIndex& index);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        QuestIndex& index_;
    };
    Hold HoldFiles() { return Hold(*this); }
    bool FilesHeld() const { return holds_ > 0; }
    // The number of the command in progress (or the last one).
    std::uint64_t CommandNumber() const { return command_; }

    // The file as this command sees it; never null (a missing or unreadable
    // file is an empty one).
    std::shared_ptr<const SectionIndex> File(const std::string& path);
    // The status of the file's last check: Read, Missing or why not.
    FileStatus Status(const std::string& path);

    // shared::GetValue and SectionExists on the file as this command sees it.
    std::string GetValue(const std::string& path, std::string_view header, std::string_view key);
    bool SectionExists(const std::string& path, std::string_view header);

    // The resource files of the quest, in list order, as paths. The location
    // map is built over them.
    void SetResourceFiles(std::vector<std::string> paths);
    // The position of the last of the first `count` resource files that
    // holds the section of location `numloc`, or none.
    std::optional<std::size_t> LastResourceWithLocation(std::size_t count, std::int16_t numloc);

    // Every lookup of `path` reads `bytes` in place of the file on disk
    // (a file that does not exist on disk then exists), until ClearOverlay.
    // Paths are compared by their lexically normal form, so "dir/./a.txt"
    // and "dir/a.txt" are one file. Overlays outlive Clear: they are texts
    // given from outside, not files read.
    void SetOverlay(const std::string& path, std::string bytes);
    void ClearOverlay(const std::string& path);
    bool HasOverlay(const std::string& path) const;

    // Drops every file held (another quest is chosen).
    void Clear();

    const WorkCounters& Stats() const { return counters_; }
    // The bytes held for the files and their indexes.
    std::size_t MemoryBytes() const;

  private:
    // One quest file as the index holds it.
    struct IndexedFile {
        std::shared_ptr<const SectionIndex> index;  // null unless read
        FileStatus status = FileStatus::Missing;
        FileSignature signature;
        bool settled = false;
        std::uint64_t checked_in = 0;  // the command of the last check
        FileWatch::Id watch_id = 0;
        // The overlay standing in for the file (then also in `index`), as
        // of the overlays' version `overlay_version`: looked up once per
        // change of the overlays, not at every lookup.
        std::shared_ptr<const SectionIndex> overlay;
        std::uint64_t overlay_version = 0;
    };

    void StartCommand();
    std::uint64_t CurrentCommand();
    IndexedFile& Check(const std::string& path);
    bool IsQuiet(const IndexedFile& entry) const;
    void CheckWithStat(const std::string& path, IndexedFile& entry);
    void Reread(const std::string& path, IndexedFile& entry);
    void ForgetLiteral(IndexedFile& entry);
    void Report(const std::string& path, FileStatus status, const std::string& error);
    // Looks up the overlay of `path` after the overlays changed; an entry
    // whose overlay was cleared is made to be read from disk again.
    void SyncOverlay(const std::string& path, IndexedFile& entry);
    bool LocationMapIsCurrent(std::size_t count);
    void BuildLocationMap(std::size_t count);

    Mode mode_;
    ProblemHandler on_problem_;
    std::uint64_t command_ = 0;
    int depth_ = 0;
    int holds_ = 0;
    WorkCounters counters_;
    FileWatch watch_;
    std::unordered_map<std::string, IndexedFile> files_;
    const std::string* last_path_ = nullptr;  // the key of last_entry_ in files_
    IndexedFile* last_entry_ = nullptr;
    std::unordered_map<std::string, std::uint64_t> reported_in_;
    std::shared_ptr<const SectionIndex> empty_;
    // The overlays by the lexically normal form of their paths.
    std::unordered_map<std::string, std::shared_ptr<const SectionIndex>> overlays_;
    std::uint64_t overlays_version_ = 1;  // moves on at each SetOverlay and ClearOverlay

    // The location map: for each location number, the position + 1 of the
    // last resource file that holds it, 0 for none; valid for the file
    // versions in map_sources_.
    std::vector<std::string> resource_paths_;
    std::vector<std::uint32_t> location_map_;
    std::vector<std::pair<std::size_t, std::shared_ptr<const SectionIndex>>> map_sources_;
    std::size_t map_count_ = 0;
    std::uint64_t map_checked_in_ = 0;
    bool map_built_ = false;
};

}  // namespace morvane::shared
