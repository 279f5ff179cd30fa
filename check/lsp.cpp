// morvane-check lsp: the server on standard input and output.
#include <iostream>

#include "check/subcommand_line.h"
#include "check/subcommands.h"
#include "lsp/server.h"
#include "lsp/transport.h"

namespace morvane::lsp {

int ServeLsp(std::istream& in, std::ostream& out) {
    // The writer's thread alone touches `out`: an input tied to it (as
    // std::cin is to std::cout) would flush it from the reading thread,
    // into the middle of a frame being written.
    in.tie(nullptr);
    // Each reply body the server produces is sent through this one writer, so framing on `out`
    // happens in one place.
    FrameWriter writer(out);
    Server server([&writer](const std::string& body) { writer.Send(body); });
    std::string body;
    // One framed message is read per turn, until the server says it has exited.
    while (!server.Exited()) {
        switch (ReadMessage(in, body)) {
            case ReadResult::Message:
                server.Handle(body);
                break;
            // An oversized message or a bad header is handed to the server to answer; it does not
            // end the loop.
            case ReadResult::TooLarge:
                server.HandleTooLarge();
                break;
            case ReadResult::BadHeader:
                server.HandleBadHeader();
                break;
            // At the end of input, the status is the server's own only if exit was already
            // received; otherwise it is 1, as the usage text says.
            case ReadResult::End:
                return server.Exited() ? server.ExitStatus() : 1;
        }
    }
    return server.ExitStatus();
}

}  // namespace morvane::lsp

namespace morvane::check {

namespace {

// The defaults named here (20000 states, 1000 ms) describe options the server reads; this function
// does not apply them.
constexpr const char* kLspUsage =
    "usage: morvane-check lsp [--stdio]\n"
    "Runs a Language Server Protocol server on standard input and output, for an editor\n"
    "to start in a quest folder. It publishes the findings of lint while the author\n"
    "types, and those of explore after a pause, and answers go-to-definition,\n"
    "references, hover, completion, outline, rename, fixes and colouring.\n"
    "The editor's initializationOptions may hold: mainFile (the main file's name;\n"
    "by default the *.txt with a <HEADER> and a <RESFILES> section), explore (false:\n"
    "no exploration), exploreMaxStates (the exploration's budget, 20000 states) and\n"
    "exploreDelayMs (the pause before it, 1000). --stdio is accepted and is the only\n"
    "way. Exit status 0 after shutdown and exit, 1 when the input ends without them.\n";

}  // namespace

// "lsp", "lsp --stdio"
int RunLsp(const Args& args, std::ostream& out, std::ostream& err) {
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(args, {"lsp", kLspUsage, {{"stdio", 's', false}}}, out,
                                          err, usage_status);
    if (!line)
        return usage_status;
    // The quest folder comes from the editor, so any operand is a usage error.
    if (!line->operands.empty()) {
        err << "morvane-check lsp: takes no quest on the command line (the editor names its "
               "folder)\n"
            << kLspUsage;
        return kExitUsage;
    }
    // Unsyncing from C stdio lets std::cin buffer its reads; ServeLsp then unties cin from the
    // output.
    std::ios::sync_with_stdio(false);
    return lsp::ServeLsp(std::cin, out);
}

}  // namespace morvane::check
