/*
 * Answers a language server protocol client. Handle parses each message body, and Dispatch routes
 * it by method either to a request handler, whose result or thrown error becomes the answer, or to
 * a notification handler, which is never answered. Incoming messages and exploration results take
 * the same recursive mutex, so they are handled one at a time. initialize records the settings and
 * root folder. Then initialized, or the first opened document, finds the quest's main file and
 * builds the workspace. After that, each text change goes through Changed, which refreshes the
 * workspace, republishes diagnostics and schedules a new exploration.
 */
#include "lsp/server.h"

#include <filesystem>

#include "lsp/transport.h"
#include "lsp/uri.h"
#include "shared/quest_file_read.h"
#include "shared/version.h"

namespace morvane::lsp {

namespace {

// The token legend is filled in enum order, so the number SemanticTokens sends for a type is its
// index in this array. The one modifier, "declaration", is bit 1, which SemanticTokens sends as 0
// or 1. A "change" of 2 asks for incremental edits, which DidChange applies range by range.
Json Capabilities() {
    Json legend = Json::object();
    legend["tokenTypes"] = Json::array();
    for (int type = 0; type < kSemanticTypeCount; ++type)
        legend["tokenTypes"].push_back(SemanticTypeName(static_cast<SemanticType>(type)));
    legend["tokenModifiers"] = Json::array({"declaration"});
    return Json{
        {"positionEncoding", "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"hoverProvider", true},
        {"completionProvider", {{"triggerCharacters", Json::array({"=", ":", "&", "@", "<"})}}},
        {"documentSymbolProvider", true},
        {"renameProvider", {{"prepareProvider", true}}},
        {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
        {"semanticTokensProvider", {{"legend", legend}, {"full", true}}},
    };
}

// A member of initializationOptions, when it has the type asked for.
template <typename T>
std::optional<T> Option(const Json& options, const char* name) {
    // A missing member, or options that are no object, give nullopt. A member of the wrong type
    // makes get throw, and that also gives nullopt, so a bad option falls back to its default
    // instead of failing initialize.
    if (!options.is_object() || !options.contains(name))
        return std::nullopt;
    try {
        return options.at(name).get<T>();
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// Each value keeps the ServerSettings default unless a usable one is given. explore defaults to
// true, exploreMaxStates counts only when positive, and exploreDelayMs counts only when not
// negative. For example, an exploreDelayMs of 5000000 is capped to 3600000.
ServerSettings SettingsOf(const Json& options) {
    ServerSettings settings;
    settings.main_file = Option<std::string>(options, "mainFile");
    settings.explore = Option<bool>(options, "explore").value_or(true);
    if (const auto states = Option<long long>(options, "exploreMaxStates"); states && *states > 0)
        settings.explore_max_states = static_cast<std::size_t>(*states);
    if (const auto delay = Option<long long>(options, "exploreDelayMs"); delay && *delay >= 0)
        settings.explore_delay = std::chrono::milliseconds(std::min(*delay, 3600000LL));
    return settings;
}

// The folder the editor opened: rootUri, the first workspace folder, or
// the older rootPath.
std::string RootOf(const Json& params) {
    // rootUri wins. A rootUri that is no file URI falls through to the workspace folders instead
    // of ending the search.
    if (params.contains("rootUri") && params["rootUri"].is_string()) {
        if (auto path = PathOfUri(params["rootUri"].get<std::string>()))
            return *path;
    }
    if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array() &&
        !params["workspaceFolders"].empty()) {
        // Only the first workspace folder is considered.
        const Json& folder = params["workspaceFolders"][0];
        if (folder.contains("uri") && folder["uri"].is_string()) {
            if (auto path = PathOfUri(folder["uri"].get<std::string>()))
                return *path;
        }
    }
    if (params.contains("rootPath") && params["rootPath"].is_string()) {
        const std::string path = params["rootPath"].get<std::string>();
        // Only an absolute rootPath is used, normalized lexically so "/q/./a/../b" becomes "/q/b".
        // A relative one leaves the root empty.
        if (!path.empty() && path.front() == '/')
            return std::filesystem::path(path).lexically_normal().string();
    }
    return {};
}

std::string WithoutTrailingSlash(std::string path) {
    // The size check keeps "/" itself: "/home/q//" becomes "/home/q", and "/" stays "/". FindQuest
    // compares this root with parent paths that carry no trailing slash.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

Server::Server(Sink sink) : sink_(std::move(sink)) {
    // The worker reports through ExploreDone, which takes the mutex itself because it is not
    // called from Handle.
    explore_ = std::make_unique<BackgroundExplore>(
        [this](std::uint64_t generation, std::vector<quest::Finding> findings) {
            ExploreDone(generation, std::move(findings));
        });
}

Server::~Server() {
    explore_.reset();  // joins the worker before the state it reports to goes
}

void Server::WaitForExplore() {
    explore_->WaitIdle();
}

void Server::Answer(const Json& id, Json result) {
    sink_(Dump(Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}));
}

// The id is null when the failing message gave no usable id, as in HandleTooLarge, HandleBadHeader
// and an unparsable body.
void Server::Fail(const Json& id, int code, const std::string& message) {
    sink_(Dump(
        Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}));
}

void Server::Notify(const std::string& method, Json params) {
    sink_(Dump(Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}));
}

void Server::ShowMessage(int type, const std::string& message) {
    Notify("window/showMessage", Json{{"type", type}, {"message", message}});
}

void Server::HandleTooLarge() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The shift gives whole MiB, rounded down: a limit of 67108864 bytes prints "64".
    Fail(nullptr, protocol_error::kInvalidRequest,
         "the message is larger than " + std::to_string(kMaxMessageBytes >> 20) +
             " MiB and was not read");
}

void Server::HandleBadHeader() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Fail(nullptr, protocol_error::kParseError, "a message header without a valid Content-Length");
}

void Server::Handle(const std::string& body) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Json message;
    try {
        message = Json::parse(body);
    } catch (const Json::exception& error) {
        // The body could not be read, so no id can be recovered and the error goes out with a null
        // id.
        Fail(nullptr, protocol_error::kParseError,
             std::string("the message is no JSON: ") + error.what());
        return;
    }
    // Only two kinds of malformed message are answered: an object with an id but no method, result
    // or error (with its own id), and anything that is not an object (with a null id). An object
    // carrying result or error, or one with neither id nor method, is dropped without an answer.
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // Answers to requests of ours (we send none) and batches (not in
        // this protocol) are no requests.
        if (message.is_object() && message.contains("id") && !message.contains("result") &&
            !message.contains("error"))
            Fail(message["id"], protocol_error::kInvalidRequest, "a request needs a method");
        else if (!message.is_object())
            Fail(nullptr, protocol_error::kInvalidRequest, "a message must be a JSON object");
        return;
    }
    Dispatch(message);
}

void Server::Dispatch(const Json& message) {
    static const std::map<std::string, Handler> kRequests = {
        {"initialize", &Server::Initialize},
        {"shutdown", &Server::Shutdown},
        {"textDocument/definition", &Server::Definition},
        {"textDocument/references", &Server::References},
        {"textDocument/hover", &Server::Hover},
        {"textDocument/completion", &Server::Completion},
        {"textDocument/documentSymbol", &Server::DocumentSymbols},
        {"textDocument/prepareRename", &Server::PrepareRename},
        {"textDocument/rename", &Server::Rename},
        {"textDocument/codeAction", &Server::CodeActions},
        {"textDocument/semanticTokens/full", &Server::SemanticTokens},
    };
    using Notification = void (Server::*)(const Json& params);
    static const std::map<std::string, Notification> kNotifications = {
        {"initialized", &Server::Initialized},
        {"textDocument/didOpen", &Server::DidOpen},
        {"textDocument/didChange", &Server::DidChange},
        {"textDocument/didClose", &Server::DidClose},
        {"workspace/didChangeWatchedFiles", &Server::DidChangeWatchedFiles},
    };
    const std::string method = message["method"].get<std::string>();
    const Json params = message.contains("params") ? message["params"] : Json::object();
    // The presence of "id" alone makes a request, so "id": null counts as one and is refused by
    // the check below.
    const bool is_request = message.contains("id");
    const Json id = is_request ? message["id"] : Json();
    if (is_request && !id.is_string() && !id.is_number_integer()) {
        Fail(nullptr, protocol_error::kInvalidRequest, "a request id is a number or a string");
        return;
    }
    // exit is checked before initialization and shutdown, so it works in any state and is never
    // answered, whether sent as a request or a notification. Setting exited_ makes a late
    // exploration result be discarded.
    if (method == "exit") {
        exited_ = true;
        explore_->Cancel();
        return;
    }
    if (is_request) {
        const auto found = kRequests.find(method);
        if (found == kRequests.end())
            return Fail(id, protocol_error::kMethodNotFound, "no method " + method);
        // The checks run in this order: an unknown method gets MethodNotFound even before
        // initialize, then a missing initialize is refused, then any request after shutdown.
        if (!initialized_ && method != "initialize")
            return Fail(id, protocol_error::kServerNotInitialized, "initialize comes first");
        if (shutdown_)
            return Fail(id, protocol_error::kInvalidRequest, "the server is shutting down");
        try {
            // The catch clauses map failures to codes. RequestError keeps its own code. A Refusal
            // of kind NotInQuest becomes InvalidParams, and any other Refusal becomes
            // RequestFailed. Reading bad params, such as a missing "position", gives
            // InvalidParams, and everything else gives InternalError. Json::exception derives from
            // std::exception, so its clause must stay before the last one.
            Answer(id, (this->*found->second)(params));
        } catch (const RequestError& error) {
            Fail(id, error.code, error.message);
        } catch (const Refusal& refusal) {
            Fail(id,
                 refusal.kind == Refusal::Kind::NotInQuest ? protocol_error::kInvalidParams
                                                           : protocol_error::kRequestFailed,
                 refusal.what());
        } catch (const Json::exception& error) {
            Fail(id, protocol_error::kInvalidParams,
                 std::string("invalid params: ") + error.what());
        } catch (const std::exception& error) {
            Fail(id, protocol_error::kInternalError, error.what());
        }
        return;
    }
    // Notifications are never answered; unknown ones ("$/..." among them)
    // are ignored, and so are all but exit before initialize.
    const auto found = kNotifications.find(method);
    // This is where notifications before initialize or after shutdown are dropped.
    if (found == kNotifications.end() || !initialized_ || shutdown_)
        return;
    try {
        (this->*found->second)(params);
    } catch (const std::exception& error) {
        // A notification has no answer to carry an error, so the failure is shown to the user as a
        // message of type 1, an error.
        ShowMessage(1, "morvane-check lsp: " + method + " was not understood: " + error.what());
    }
}

// "initialize": the editor's folder and options; the capabilities.
Json Server::Initialize(const Json& params) {
    // A second initialize is refused, and the first one's settings and root remain.
    if (initialized_)
        throw RequestError{protocol_error::kInvalidRequest, "initialize came twice"};
    initialized_ = true;
    // A missing initializationOptions becomes an empty object. One that is present but no object
    // makes every Option give nullopt, so all defaults apply.
    settings_ = SettingsOf(params.value("initializationOptions", Json::object()));
    root_ = WithoutTrailingSlash(RootOf(params));
    return Json{{"capabilities", Capabilities()},
                {"serverInfo", {{"name", "morvane-check"}, {"version", kVersion}}}};
}

// "shutdown": no more requests; "exit" then ends with status 0.
Json Server::Shutdown(const Json&) {
    // Requests after this are refused in Dispatch. The workspace stays until exit.
    shutdown_ = true;
    explore_->Cancel();
    return nullptr;
}

// "initialized": the quest of the editor's folder.
void Server::Initialized(const Json&) {
    // Without a root, the quest is looked for only when a document is opened.
    if (!root_.empty())
        FindQuest(root_ + "/");
}

// Builds the workspace at most once. The folder is the root when known, and otherwise the folder
// of the hint path. The main file comes from the mainFile setting, then FindMainFile on disk, then
// an open document in that folder whose text IsMainFileText accepts. Without one nothing is built,
// and the next didOpen tries again.
void Server::FindQuest(const std::string& hint_path) {
    if (workspace_)
        return;
    const std::string dir =
        root_.empty() ? std::filesystem::path(hint_path).parent_path().string() : root_;
    if (dir.empty())
        return;
    std::optional<std::string> main = settings_.main_file;
    if (!main)
        main = FindMainFile(dir);
    if (!main) {
        // An open document may be the main file, not saved yet.
        for (const auto& [path, document] : documents_) {
            // The loop does not stop at the first match, so with several such documents the last
            // one it meets wins.
            if (std::filesystem::path(path).parent_path() == dir && IsMainFileText(document.bytes))
                main = std::filesystem::path(path).filename().string();
        }
    }
    if (!main)
        return;
    // The root becomes the quest folder even when it was found from a document's path, so later
    // calls use that folder.
    root_ = dir;
    workspace_ = std::make_unique<QuestWorkspace>(dir, *main);
    // Open documents replace the disk texts before the first Changed, so the first diagnostics
    // already reflect unsaved edits.
    for (const auto& [path, document] : documents_)
        workspace_->SetText(path, document.bytes, document.encoding);
    Changed();
}

std::string Server::PathOf(const Json& text_document) const {
    // A missing "uri" throws a Json::exception, which a request answers as InvalidParams.
    const std::string uri = text_document.at("uri").get<std::string>();
    const auto path = PathOfUri(uri);
    if (!path)
        throw RequestError{protocol_error::kInvalidParams, uri + " is no file: URI"};
    return *path;
}

// "textDocument/didOpen": the editor's text stands in for the file.
void Server::DidOpen(const Json& params) {
    const Json& item = params.at("textDocument");
    const std::string path = PathOf(item);
    OpenDocument document;
    document.path = path;
    // A missing version is stored as 0.
    document.version = item.value("version", 0);
    // The encoding is the file's on disk: the editor shows it decoded and
    // saves it back the same way.
    document.encoding = QuestWorkspace::EditorEncoding(path);
    // The UTF-8 text from the editor is stored as the file's own bytes, so byte offsets agree with
    // the file on disk.
    document.bytes = FromUtf8(item.at("text").get<std::string>(), document.encoding);
    // Opening an already open path replaces its stored document.
    documents_[path] = document;
    if (!workspace_) {
        // FindQuest hands every open document, this one included, to the new workspace and calls
        // Changed itself, so the lines below would only repeat that.
        FindQuest(path);
        return;
    }
    workspace_->SetText(path, document.bytes, document.encoding);
    Changed();
}

// "textDocument/didChange": whole texts and ranges, in order.
void Server::DidChange(const Json& params) {
    const std::string path = PathOf(params.at("textDocument"));
    const auto found = documents_.find(path);
    if (found == documents_.end())
        return;  // never opened: nothing to change
    OpenDocument& document = found->second;
    // The old version is kept when the change carries none.
    document.version = params["textDocument"].value("version", document.version);
    for (const Json& change : params.at("contentChanges")) {
        const std::string text = FromUtf8(change.at("text").get<std::string>(), document.encoding);
        // A change without a range replaces the whole text. Later changes in the same message
        // apply to that result, which is why they are taken in order.
        if (!change.contains("range")) {
            document.bytes = text;
            continue;
        }
        // The map is rebuilt for each change because the previous change moved the offsets.
        // Positions are converted against the bytes as they stand now.
        const TextMap map(document.bytes, document.encoding);
        std::size_t begin = map.OffsetOf(PositionFrom(change["range"].at("start")));
        std::size_t end = map.OffsetOf(PositionFrom(change["range"].at("end")));
        // A reversed range is swapped and applied rather than refused.
        if (end < begin)
            std::swap(begin, end);
        document.bytes.replace(begin, end - begin, text);
    }
    // Above the game's size limit, the workspace loses the editor's text and checks the file on
    // disk. The document is still kept, so a later edit that brings it back under the limit is
    // taken again.
    if (document.bytes.size() > shared::kMaxQuestFileBytes) {
        ShowMessage(1, path + " is larger than the game reads; it is checked as on disk");
        if (workspace_)
            workspace_->DropText(path);
    } else if (workspace_) {
        workspace_->SetText(path, document.bytes, document.encoding);
    }
    // Before the quest is found there is no workspace, so an edit only updates the stored text,
    // which FindQuest hands over later.
    if (workspace_)
        Changed();
}

// "textDocument/didClose": the file on disk counts again.
void Server::DidClose(const Json& params) {
    const std::string path = PathOf(params.at("textDocument"));
    // The document is erased even before a workspace exists, so FindQuest cannot pick a closed
    // document as the main file.
    documents_.erase(path);
    if (!workspace_)
        return;
    workspace_->DropText(path);
    Changed();
}

// "workspace/didChangeWatchedFiles": files changed on disk.
void Server::DidChangeWatchedFiles(const Json&) {
    // The params listing the changed files are not read; the whole workspace is refreshed.
    if (workspace_)
        Changed();
}

void Server::Changed() {
    // The order matters. The generation rises first, so an exploration still running reports with
    // an old number that ExploreDone drops. Old explore findings are cleared so Publish does not
    // mix them with the new text. Refresh runs before Publish, and exploration is scheduled last,
    // on the refreshed workspace.
    ++generation_;
    explore_findings_.clear();
    workspace_->Refresh();
    Publish();
    ScheduleExplore();
}

void Server::Publish() {
    // publishDiagnostics is sent only for files whose dumped JSON differs from the last text sent
    // for that path.
    std::map<std::string, Json> now;
    for (const auto& [path, diagnostics] : DiagnosticsByPath(*workspace_, explore_findings_)) {
        Json& list = now[path] = Json::array();
        for (const Diagnostic& diagnostic : diagnostics)
            list.push_back(ToJson(diagnostic));
    }
    // A file that had findings and is no longer read gets an empty list.
    for (const auto& [path, sent] : published_)
        now.emplace(path, Json::array());
    std::map<std::string, std::string> published;
    for (auto& [path, diagnostics] : now) {
        std::string text = Dump(diagnostics);
        const auto before = published_.find(path);
        if (before == published_.end() || before->second != text) {
            Json params{{"uri", UriOfPath(path)}, {"diagnostics", diagnostics}};
            // The version is sent only for open documents, tying the diagnostics to the text the
            // editor holds.
            if (const auto open = documents_.find(path); open != documents_.end())
                params["version"] = open->second.version;
            Notify("textDocument/publishDiagnostics", std::move(params));
        }
        published[path] = std::move(text);
    }
    published_ = std::move(published);
}

void Server::ScheduleExplore() {
    // With exploration off, or no readable main file, explore_findings_ stays empty after Changed,
    // so only the workspace's own diagnostics are published.
    if (!settings_.explore || !workspace_->Quest().main.readable)
        return;
    explore_->Schedule(ExploreJobOf(*workspace_, generation_, settings_.explore_max_states,
                                    settings_.explore_delay));
}

void Server::ExploreDone(std::uint64_t generation, std::vector<quest::Finding> findings) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (generation != generation_ || !workspace_ || exited_)
        return;  // the text changed meanwhile
    explore_findings_ = std::move(findings);
    Publish();
}

std::string Server::FileOf(const Json& params) {
    const std::string path = PathOf(params.at("textDocument"));
    // Requests that arrive before the quest is found are refused here as InvalidParams.
    if (!workspace_)
        throw RequestError{protocol_error::kInvalidParams, path + " is not a file of a quest"};
    return path;
}

namespace {

// The protocol's numbers of the core's kinds.
int CompletionKindNumber(CompletionKind kind) {
    // The numbers are the protocol's CompletionItemKind values. A value missing from the switch
    // gives 1.
    switch (kind) {
        case CompletionKind::Key:
            return 10;  // Property
        case CompletionKind::StepLetter:
            return 14;  // Keyword
        case CompletionKind::Variable:
            return 6;
        case CompletionKind::Location:
            return 18;  // Reference
        case CompletionKind::Section:
            return 9;  // Module
    }
    return 1;
}

// The numbers are the protocol's SymbolKind values. A value missing from the switch falls back to
// 23, as for sections.
int SymbolKindNumber(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::Section:
            return 23;  // Struct
        case SymbolKind::Location:
            return 3;  // Namespace
        case SymbolKind::Action:
            return 12;  // Function
        case SymbolKind::Variable:
            return 13;
        case SymbolKind::ResourceFile:
            return 1;  // File
    }
    return 23;
}

// Children are converted recursively, so the client receives the whole nested outline in one
// answer.
Json SymbolJson(const Symbol& symbol) {
    Json children = Json::array();
    for (const Symbol& child : symbol.children)
        children.push_back(SymbolJson(child));
    return Json{{"name", symbol.name},
                {"kind", SymbolKindNumber(symbol.kind)},
                {"range", ToJson(symbol.range)},
                {"selectionRange", ToJson(symbol.selection)},
                {"children", children}};
}

// Groups the edits by file URI in the "changes" form of a workspace edit.
Json EditJson(const FileEdits& edits) {
    Json changes = Json::object();
    for (const auto& [path, list] : edits) {
        Json& file = changes[UriOfPath(path)] = Json::array();
        for (const TextEdit& edit : list)
            file.push_back(Json{{"range", ToJson(edit.range)}, {"newText", edit.new_text}});
    }
    return Json{{"changes", changes}};
}

// The diagnostics of the request that `action` mends.
Json MendedDiagnostics(const CodeAction& action, const Json& diagnostics) {
    Json mended = Json::array();
    for (const Json& diagnostic : diagnostics) {
        if (!diagnostic.is_object() || !diagnostic.contains("range") ||
            !diagnostic.contains("code") || !diagnostic["code"].is_string())
            continue;
        const int line = diagnostic["range"]["start"].value("line", -1);
        const std::string code = diagnostic["code"].get<std::string>();
        if (std::count(action.fixed_lines.begin(), action.fixed_lines.end(), line) &&
            std::count(action.fixed_codes.begin(), action.fixed_codes.end(), code))
            mended.push_back(diagnostic);
    }
    return mended;
}

}  // namespace

// "textDocument/definition"
Json Server::Definition(const Json& params) {
    const auto found =
        language::Definition(*workspace_, FileOf(params), PositionFrom(params.at("position")));
    // A null result tells the client no definition was found.
    return found ? ToJson(*found) : Json(nullptr);
}

// "textDocument/references"
Json Server::References(const Json& params) {
    const bool declaration =
        params.value("context", Json::object()).value("includeDeclaration", true);
    Json result = Json::array();
    for (const Location& location : language::References(
             *workspace_, FileOf(params), PositionFrom(params.at("position")), declaration))
        result.push_back(ToJson(location));
    return result;
}

// "textDocument/hover"
Json Server::Hover(const Json& params) {
    const auto hover =
        language::Hover(*workspace_, FileOf(params), PositionFrom(params.at("position")));
    // A null result means there is nothing to show at that position.
    if (!hover)
        return nullptr;
    return Json{{"contents", {{"kind", "plaintext"}, {"value", hover->text}}},
                {"range", ToJson(hover->range)}};
}

// "textDocument/completion"
Json Server::Completion(const Json& params) {
    Json items = Json::array();
    for (const CompletionItem& item :
         language::Complete(*workspace_, FileOf(params), PositionFrom(params.at("position")))) {
        Json json{{"label", item.label},
                  {"kind", CompletionKindNumber(item.kind)},
                  {"detail", item.detail}};
        // insertText is set only when the core gives one; otherwise the client inserts the label.
        if (!item.insert_text.empty())
            json["insertText"] = item.insert_text;
        items.push_back(std::move(json));
    }
    return items;
}

// "textDocument/documentSymbol"
Json Server::DocumentSymbols(const Json& params) {
    Json symbols = Json::array();
    for (const Symbol& symbol : language::Symbols(*workspace_, FileOf(params)))
        symbols.push_back(SymbolJson(symbol));
    return symbols;
}

// "textDocument/prepareRename"
Json Server::PrepareRename(const Json& params) {
    const RenameTarget target =
        language::PrepareRename(*workspace_, FileOf(params), PositionFrom(params.at("position")));
    // PrepareRename returns a target rather than an optional, so a place that cannot be renamed
    // can only be reported by an exception, which Dispatch turns into an error answer.
    return Json{{"range", ToJson(target.range)}, {"placeholder", target.placeholder}};
}

// "textDocument/rename": a workspace edit over every quest file.
Json Server::Rename(const Json& params) {
    // A missing newName throws while params are read and is answered as InvalidParams.
    return EditJson(language::Rename(*workspace_, FileOf(params),
                                     PositionFrom(params.at("position")),
                                     params.at("newName").get<std::string>()));
}

// "textDocument/codeAction": the sure fixes of counts and empty exits.
Json Server::CodeActions(const Json& params) {
    // The client's diagnostics serve only to list what each action mends. Without a context, no
    // action lists any.
    const Json diagnostics =
        params.value("context", Json::object()).value("diagnostics", Json::array());
    Json actions = Json::array();
    for (const CodeAction& action :
         language::CodeActions(*workspace_, FileOf(params), RangeFrom(params.at("range"))))
        actions.push_back(Json{{"title", action.title},
                               {"kind", "quickfix"},
                               {"isPreferred", action.preferred},
                               {"diagnostics", MendedDiagnostics(action, diagnostics)},
                               {"edit", EditJson(action.edits)}});
    return actions;
}

// "textDocument/semanticTokens/full": the runs relative to each other.
Json Server::SemanticTokens(const Json& params) {
    // Each token becomes five numbers: the line delta, the start (relative to the previous start
    // on the same line, otherwise absolute), the length, the type and the modifier bits. For
    // tokens at (2,4), (2,10) and (5,3), the last two give line and start deltas of 0,6 and 3,3.
    // The deltas are non-negative only if the core yields tokens sorted by line and start.
    std::vector<int> data;
    Position previous;
    for (const SemanticToken& token : language::SemanticTokens(*workspace_, FileOf(params))) {
        data.push_back(token.line - previous.line);
        data.push_back(token.line == previous.line ? token.start - previous.character
                                                   : token.start);
        data.push_back(token.length);
        data.push_back(static_cast<int>(token.type));
        data.push_back(token.declaration ? 1 : 0);
        previous = {token.line, token.start};
    }
    return Json{{"data", data}};
}

}  // namespace morvane::lsp
