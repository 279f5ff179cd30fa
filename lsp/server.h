// morvane-check lsp: a Language Server Protocol server for quests. It is
// one more client of the checker: it stands the editor's unsaved texts in
// for the quest files (QuestWorkspace) and publishes the checker's own
// findings, and answers the editor's questions from the same reading.
//
// Handle takes one message (the JSON body of one frame) and sends what it
// answers through the sink, so tests drive it in-process; RunLsp
// (run_lsp.cpp) puts it on standard input and output.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "language/background_explore.h"
#include "language/workspace.h"
#include "lsp/protocol.h"

namespace morvane::lsp {

// The settings an editor may give in initializationOptions.
struct ServerSettings {
    std::optional<std::string> main_file;           // "mainFile"
    bool explore = true;                            // "explore"
    std::size_t explore_max_states = 20000;         // "exploreMaxStates"
    std::chrono::milliseconds explore_delay{1000};  // "exploreDelayMs"
};

// An open document: the editor's text as quest bytes in the file's
// encoding.
struct OpenDocument {
    std::string path;
    int version = 0;
    Encoding encoding = Encoding::Utf8;
    std::string bytes;
};

class Server {
  public:
    using Sink = std::function<void(const std::string& body)>;

    explicit Server(Sink sink);
    ~Server();

    // One message from the editor.
    void Handle(const std::string& body);
    // What the reader of the stream met instead of a message.
    void HandleTooLarge();
    void HandleBadHeader();

    // True once "exit" came; the status the program ends with.
    bool Exited() const { return exited_; }
    int ExitStatus() const { return shutdown_ ? 0 : 1; }

    // Waits until no exploration waits or runs (tests).
    void WaitForExplore();

  private:
    using Handler = Json (Server::*)(const Json& params);

    void Dispatch(const Json& message);
    void Answer(const Json& id, Json result);
    void Fail(const Json& id, int code, const std::string& message);
    void Notify(const std::string& method, Json params);
    void ShowMessage(int type, const std::string& message);

    // Requests.
    Json Initialize(const Json& params);
    Json Shutdown(const Json& params);
    Json Definition(const Json& params);
    Json References(const Json& params);
    Json Hover(const Json& params);
    Json Completion(const Json& params);
    Json DocumentSymbols(const Json& params);
    Json PrepareRename(const Json& params);
    Json Rename(const Json& params);
    Json CodeActions(const Json& params);
    Json SemanticTokens(const Json& params);
    // Notifications.
    void Initialized(const Json& params);
    void DidOpen(const Json& params);
    void DidChange(const Json& params);
    void DidClose(const Json& params);
    void DidChangeWatchedFiles(const Json& params);

    // Finds the quest (once a folder is known) and reads it.
    void FindQuest(const std::string& hint_path);
    // Reads the quest again, publishes what changed and schedules an
    // exploration.
    void Changed();
    void Publish();
    void ScheduleExplore();
    void ExploreDone(std::uint64_t generation, std::vector<quest::Finding> findings);

    // The path of a request's textDocument, or a RequestError when no
    // quest is open.
    std::string FileOf(const Json& params);
    std::string PathOf(const Json& text_document) const;

    Sink sink_;
    std::recursive_mutex mutex_;  // the state below, between the loop and the explorer
    bool initialized_ = false;
    bool shutdown_ = false;
    bool exited_ = false;
    ServerSettings settings_;
    std::string root_;
    std::map<std::string, OpenDocument> documents_;  // by path
    std::unique_ptr<QuestWorkspace> workspace_;
    std::map<std::string, std::string> published_;  // path -> diagnostics sent
    std::uint64_t generation_ = 0;
    std::vector<quest::Finding> explore_findings_;
    std::unique_ptr<BackgroundExplore> explore_;
};

// The server's loop: messages from `in` to a Server, its answers and
// notifications framed to `out`, until "exit" or the end of the input.
// Returns the exit status.
int ServeLsp(std::istream& in, std::ostream& out);

}  // namespace morvane::lsp
