// The language server's input: a stream of framed messages, and messages
// and edits handed to the server one by one, on a small quest. Nothing may
// crash, hang or write a quest file, and everything the server sends is
// JSON.
//
// Input: the whole input is first read as a framed stream; then its parts
// (separated by NUL bytes) are handed over: a part starting with "E" is an
// edit of the open resource file (four bytes of range, then the text), one
// starting with "Q" a request at a position (a byte for the method, two for
// the position), any other part a raw message body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/split_input.h"
#include "lsp/server.h"
#include "lsp/transport.h"
#include "lsp/uri.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::lsp::Json;

const char* const kMain =
    "<HEADER>\r\nBPSlots= 2\r\nVarShowed=gold\r\n<RESFILES>\r\nNum= 1\r\nRes 1=loc.txt\r\n"
    "<VARIABLES>\r\nNum= 2\r\nVar 1A=gold\r\nVar 1N=0\r\nVar 2A=key\r\nVar 2N=0\r\n<END>\r\n";
const char* const kLocations =
    "<LOC_ 1>\r\nTitle=Hall\r\nN=2\r\nNW=0\r\nW=0\r\nSW=0\r\nS=0\r\nSE=0\r\nE=0\r\nNE=\r\n"
    "ActNum= 1\r\nTextNum= 1\r\nYslA 1=gold>1&key=0\r\nActn_ 1=Take\r\nYsl 1=\r\nText 1=A hall/\r\n"
    "<ACT_ 1_ 1>\r\nSteps= 2\r\nS 1=*2\r\nS 2=:key=0:#gold+1\r\n<LOC_ 2>\r\nTitle=Yard\r\n";

const std::string& QuestDir() {
    static const std::string dir = [] {
        const std::string made = (std::filesystem::temp_directory_path() /
                                  ("morvane-lsp-fuzz-" + std::to_string(::getpid())))
                                     .string();
        std::filesystem::create_directories(made);
        std::ofstream(made + "/main.txt", std::ios::binary) << kMain;
        std::ofstream(made + "/loc.txt", std::ios::binary) << kLocations;
        return made;
    }();
    return dir;
}

std::string Message(Json message) {
    message["jsonrpc"] = "2.0";
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char* const kRequests[] = {
    "textDocument/definition",    "textDocument/references",     "textDocument/hover",
    "textDocument/completion",    "textDocument/documentSymbol", "textDocument/rename",
    "textDocument/prepareRename", "textDocument/codeAction",     "textDocument/semanticTokens/full",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = QuestDir();
    const std::string loc = dir + "/loc.txt";
    const std::string uri = morvane::lsp::UriOfPath(loc);
    morvane::lsp::Server server([](const std::string& body) {
        if (!Json::accept(body))
            std::abort();
    });
    // The framed stream, as standard input would bring it.
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    std::string body;
    for (int messages = 0; messages < 16; ++messages) {
        const auto result = morvane::lsp::ReadMessage(stream, body, 4096);
        if (result == morvane::lsp::ReadResult::End)
            break;
        if (result == morvane::lsp::ReadResult::Message)
            server.Handle(body);
    }
    server.Handle(Message({{"id", 1},
                           {"method", "initialize"},
                           {"params",
                            {{"rootUri", morvane::lsp::UriOfPath(dir)},
                             {"initializationOptions", {{"explore", false}}}}}}));
    server.Handle(Message({{"method", "initialized"}, {"params", Json::object()}}));
    server.Handle(Message(
        {{"method", "textDocument/didOpen"},
         {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", kLocations}}}}}}));
    int id = 2;
    for (const std::string& part : morvane::fuzz::SplitInput(data, size, 12)) {
        if (part.size() >= 5 && part[0] == 'E') {
            const Json range{{"start", {{"line", part[1] % 32}, {"character", part[2] % 32}}},
                             {"end", {{"line", part[3] % 32}, {"character", part[4] % 32}}}};
            server.Handle(
                Message({{"method", "textDocument/didChange"},
                         {"params",
                          {{"textDocument", {{"uri", uri}, {"version", id}}},
                           {"contentChanges",
                            Json::array({{{"range", range}, {"text", part.substr(5)}}})}}}}));
        } else if (part.size() >= 4 && part[0] == 'Q') {
            const auto method = static_cast<unsigned char>(part[1]) % std::size(kRequests);
            Json params{
                {"textDocument", {{"uri", uri}}},
                {"position", {{"line", part[2] % 32}, {"character", part[3] % 40}}},
                {"newName", part.substr(4)},
                {"context", {{"includeDeclaration", true}, {"diagnostics", Json::array()}}}};
            params["range"] = {{"start", params["position"]}, {"end", params["position"]}};
            server.Handle(
                Message({{"id", ++id}, {"method", kRequests[method]}, {"params", params}}));
        } else {
            server.Handle(part);
        }
    }
    if (morvane::test_support::ReadBytes(dir + "/main.txt") != kMain ||
        morvane::test_support::ReadBytes(loc) != kLocations)
        std::abort();  // the server wrote a quest file
    return 0;
}
