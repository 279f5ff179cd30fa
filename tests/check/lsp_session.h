// A language server driven in-process through its message handler, as an
// editor would drive it, with what it sent kept for the test to look at.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lsp/server.h"
#include "lsp/uri.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::test_support {

using lsp::Json;

class LspSession {
  public:
    // Every body the server sends goes through Sent, which parses and keeps it. server_ is
    // declared after mutex_ and messages_, so both already exist by the time the server can call
    // back.
    LspSession() : server_([this](const std::string& body) { Sent(body); }) {}

    // Sends a request and returns the answer to it (result or error).
    Json Request(const std::string& method, Json params = Json::object()) {
        // Ids start at 1 and grow with each request of this session, so an answer can be matched
        // to its request by id alone.
        const int id = ++last_id_;
        Send(Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
        // The search runs right after Handle returns, with no waiting. An answer the server sends
        // later, from another thread, is not found and counts as unanswered.
        for (const Json& message : Messages()) {
            if (message.contains("id") && message["id"] == id)
                return message;
        }
        ADD_FAILURE() << method << " was not answered";
        return Json();
    }
    void Notify(const std::string& method, Json params = Json::object()) {
        Send(Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
    }
    void Send(const Json& message) { server_.Handle(message.dump()); }
    void SendRaw(const std::string& body) { server_.Handle(body); }

    // initialize and initialized for the folder `root`.
    Json Start(const std::string& root, Json options = Json::object()) {
        // Exploration is off unless the caller asks for it. Start(root) sends {"explore": false},
        // while Start(root, {{"explore", true}}) keeps true.
        if (!options.contains("explore"))
            options["explore"] = false;
        Json answer = Request(
            "initialize", {{"rootUri", lsp::UriOfPath(root)}, {"initializationOptions", options}});
        Notify("initialized");
        return answer;
    }

    void Open(const std::string& path, const std::string& utf8_text) {
        // version_ is one counter shared by every path. Opening a.txt and then changing b.txt
        // sends versions 1 and 2, never a fresh 1 per document.
        Notify("textDocument/didOpen", {{"textDocument",
                                         {{"uri", lsp::UriOfPath(path)},
                                          {"languageId", "morvane"},
                                          {"version", ++version_},
                                          {"text", utf8_text}}}});
    }
    void ChangeWhole(const std::string& path, const std::string& utf8_text) {
        // The whole text replaces the document, because the change carries no range.
        Notify("textDocument/didChange",
               {{"textDocument", {{"uri", lsp::UriOfPath(path)}, {"version", ++version_}}},
                {"contentChanges", Json::array({{{"text", utf8_text}}})}});
    }
    void ChangeRange(const std::string& path, int line, int from, int to, const std::string& text) {
        Json range{{"start", {{"line", line}, {"character", from}}},
                   {"end", {{"line", line}, {"character", to}}}};
        Notify("textDocument/didChange",
               {{"textDocument", {{"uri", lsp::UriOfPath(path)}, {"version", ++version_}}},
                {"contentChanges", Json::array({{{"range", range}, {"text", text}}})}});
    }

    // A request's textDocument and position.
    static Json At(const std::string& path, int line, int character) {
        return Json{{"textDocument", {{"uri", lsp::UriOfPath(path)}}},
                    {"position", {{"line", line}, {"character", character}}}};
    }

    // The diagnostics last published for `path` (null when none was).
    Json Diagnostics(const std::string& path) const {
        // The explorer's worker may publish meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        Json last;
        // A later publication for the same uri overwrites an earlier one. An empty array published
        // after errors therefore gives [], not null.
        for (const Json& message : messages_) {
            if (message.value("method", "") == "textDocument/publishDiagnostics" &&
                message["params"]["uri"] == lsp::UriOfPath(path))
                last = message["params"]["diagnostics"];
        }
        return last;
    }
    // The last published diagnostic of `code` for `path`, or null.
    Json Diagnostic(const std::string& path, const std::string& code) const {
        const Json list = Diagnostics(path);
        if (list.is_array()) {
            for (const Json& diagnostic : list) {
                // Only the last publication is searched, and the first diagnostic with a matching
                // code is returned.
                if (diagnostic["code"] == code)
                    return diagnostic;
            }
        }
        return Json();
    }

    std::vector<Json> Messages() {
        // Returns a copy, so a caller can iterate it while the server's worker keeps appending.
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }
    void Forget() {
        // After this, Request matches only newer answers, and Diagnostics gives null until the
        // next publication.
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.clear();
    }
    lsp::Server& server() { return server_; }

  private:
    void Sent(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.push_back(Json::parse(body));
    }

    mutable std::mutex mutex_;
    std::vector<Json> messages_;
    lsp::Server server_;
    // Reaching past 2147483647 requests would overflow; ids are meant for short test sessions.
    int last_id_ = 0;
    int version_ = 0;
};

// A range as "line:from-line:to" for short comparisons.
inline std::string RangeText(const Json& range) {
    // For a start of {2,4} and an end of {2,9}, the result is "2:4-2:9".
    return std::to_string(range["start"]["line"].get<int>()) + ":" +
           std::to_string(range["start"]["character"].get<int>()) + "-" +
           std::to_string(range["end"]["line"].get<int>()) + ":" +
           std::to_string(range["end"]["character"].get<int>());
}

}  // namespace morvane::test_support
