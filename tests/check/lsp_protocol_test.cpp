// The language server's protocol core: framing, the lifecycle, bad input,
// documents whose unsaved text stands in for the disk, exact positions in
// UTF-8 and 8-bit files, and the checker's findings published where they
// belong, across files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "language/text_map.h"
#include "lsp/transport.h"
#include "tests/check/lsp_session.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::lsp::Encoding;
using morvane::lsp::Json;
using morvane::lsp::Position;
using morvane::lsp::ReadMessage;
using morvane::lsp::ReadResult;
using morvane::lsp::TextMap;
using morvane::test_support::CopyExampleQuest;
using morvane::test_support::CrLfLines;
using morvane::test_support::LspSession;
using morvane::test_support::RangeText;
using morvane::test_support::ReadBytes;
using morvane::test_support::TempDir;

// ---- Framing ------------------------------------------------------------

struct FrameCase {
    const char* name;
    // Raw bytes fed to ReadMessage.
    std::string stream;
    // The expected outcome; body is compared only when this is Message.
    ReadResult result;
    std::string body;
};

class Framing : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Framing, ReadsOneMessageOrSaysWhyNot) {
    std::istringstream in(GetParam().stream);
    std::string body;
    // 16 is the body limit in these cases, so LargerThanTheLimit, declaring 17 bytes, gets
    // TooLarge.
    EXPECT_EQ(ReadMessage(in, body, 16), GetParam().result);
    if (GetParam().result == ReadResult::Message) {
        EXPECT_EQ(body, GetParam().body);
    }
}

// LowerCaseAndBareLineFeeds shows the header name matched regardless of case and lines ending in a
// bare line feed. CutShort declares 9 bytes but supplies 2 and ends at End instead of yielding
// part of a body. NonAsciiCountedAsCharactersIsCutShort declares 4 for a 6-byte body, so the read
// stops inside the four-byte character.
INSTANTIATE_TEST_SUITE_P(
    Lsp, Framing,
    ::testing::Values(
        FrameCase{"Plain", "Content-Length: 2\r\n\r\n{}", ReadResult::Message, "{}"},
        FrameCase{"WithContentType",
                  "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\nContent-Length: "
                  "2\r\n\r\n[]",
                  ReadResult::Message, "[]"},
        FrameCase{"LowerCaseAndBareLineFeeds", "content-length:3\n\nabc", ReadResult::Message,
                  "abc"},
        FrameCase{"NoLength", "Content-Type: x\r\n\r\n{}", ReadResult::BadHeader, ""},
        FrameCase{"LengthNoNumber", "Content-Length: 2x\r\n\r\n{}", ReadResult::BadHeader, ""},
        FrameCase{"LargerThanTheLimit", "Content-Length: 17\r\n\r\n" + std::string(17, 'x'),
                  ReadResult::TooLarge, ""},
        FrameCase{"CutShort", "Content-Length: 9\r\n\r\n{}", ReadResult::End, ""},
        // "Ж" is two bytes: the length counts bytes, not characters.
        FrameCase{"NonAsciiLengthInBytes", "Content-Length: 4\r\n\r\n\"\xD0\x96\"{}",
                  ReadResult::Message, "\"\xD0\x96\""},
        FrameCase{"NonAsciiCountedAsCharactersIsCutShort",
                  "Content-Length: 4\r\n\r\n\"\xF0\x9F\x98\x80\"", ReadResult::Message,
                  "\"\xF0\x9F\x98"},
        FrameCase{"Empty", "", ReadResult::End, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The length written is the body's in bytes, whatever its characters.
struct WrittenFrameCase {
    const char* name;
    std::string body;
    std::string frame;
};

class WrittenFrames : public ::testing::TestWithParam<WrittenFrameCase> {};

TEST_P(WrittenFrames, CountTheBodysBytes) {
    std::ostringstream out;
    // The expected frames show a single Content-Length header, then a blank CRLF line, then the
    // body.
    morvane::lsp::WriteMessage(out, GetParam().body);
    EXPECT_EQ(out.str(), GetParam().frame);
}

// The astral body is six bytes: two quotes plus four bytes of UTF-8, though it is one character
// and two UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Lsp, WrittenFrames,
    ::testing::Values(WrittenFrameCase{"Ascii", "{}", "Content-Length: 2\r\n\r\n{}"},
                      WrittenFrameCase{"TwoByteLetter", "\"\xD0\x96\"",
                                       "Content-Length: 4\r\n\r\n\"\xD0\x96\""},
                      WrittenFrameCase{"AstralCharacter", "\"\xF0\x9F\x98\x80\"",
                                       "Content-Length: 6\r\n\r\n\"\xF0\x9F\x98\x80\""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Positions ------------------------------------------------------------

// "Ж" is two bytes of UTF-8 and one of Windows-1251, one UTF-16 unit either
// way; "😀" is four bytes and two units.
struct PositionCase {
    const char* name;
    std::string bytes;
    Encoding encoding;
    // Byte offset into bytes.
    std::size_t offset;
    // Editor position as a line and a UTF-16 character.
    Position position;
};

class Positions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(Positions, ConvertBothWaysExactly) {
    // Each case checks both directions, so a position that maps to a byte must map back to that
    // same byte.
    const TextMap map(GetParam().bytes, GetParam().encoding);
    EXPECT_EQ(map.PositionOf(GetParam().offset), GetParam().position);
    EXPECT_EQ(map.OffsetOf(GetParam().position), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(
    Lsp, Positions,
    ::testing::Values(PositionCase{"AsciiSecondLine", "ab\r\ncd", Encoding::Utf8, 5, {1, 1}},
                      PositionCase{"Utf8TwoByteLetter", "x=\xD0\x96y", Encoding::Utf8, 4, {0, 3}},
                      PositionCase{"Utf8Emoji", "\xF0\x9F\x98\x80y", Encoding::Utf8, 4, {0, 2}},
                      PositionCase{"Cp1251Letter", "x=\xC6y", Encoding::Legacy, 3, {0, 3}},
                      PositionCase{
                          "BareCarriageReturnEndsAnEditorLine", "a\rb", Encoding::Utf8, 2, {1, 0}},
                      PositionCase{"EndOfText", "ab\n", Encoding::Utf8, 3, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LspPositions, ClampPastTheLineAndInsideACharacter) {
    // Bytes 0-3 are the emoji, 4 is 'y', 5-6 the CRLF and 7 'z', eight in all.
    const std::string text = "\xF0\x9F\x98\x80y\r\nz";
    const TextMap map(text, Encoding::Utf8);
    EXPECT_EQ(map.OffsetOf({0, 1}), 0u);   // inside the surrogate pair
    EXPECT_EQ(map.OffsetOf({0, 99}), 5u);  // the line's end, ahead of its break
    EXPECT_EQ(map.OffsetOf({7, 0}), 8u);   // past the last line
    // QuestLine counts from 1 and gives the line without its break.
    EXPECT_EQ(map.QuestLine(1), "\xF0\x9F\x98\x80y");
}

TEST(LspPositions, CodePageTextRoundTripsThroughUtf8) {
    const std::string bytes = "\xCA\xEB\xFE\xF7";  // "Ключ" in Windows-1251
    const std::string utf8 = morvane::lsp::ToUtf8(bytes, Encoding::Legacy);
    EXPECT_EQ(utf8, "\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87");
    EXPECT_EQ(morvane::lsp::FromUtf8(utf8, Encoding::Legacy), bytes);
    // A character the code page cannot hold becomes a single '?', so this direction can lose text.
    EXPECT_EQ(morvane::lsp::FromUtf8("\xF0\x9F\x98\x80", Encoding::Legacy), "?");
}

// ---- Lifecycle and bad input ------------------------------------------------

class LspServer : public ::testing::Test {
  protected:
    // Unlike the features fixture, the session is not started here, so tests can send requests
    // before initialize.
    LspServer() {
        EXPECT_TRUE(CopyExampleQuest("lantern", dir.path()));
        root = dir.path().string();
        main = dir.File("main.txt");
        town = dir.File("town.txt");
        tower = dir.File("tower.txt");
    }
    std::string Text(const std::string& path) { return ReadBytes(path); }

    TempDir dir;
    std::string root, main, town, tower;
    LspSession session;
};

TEST_F(LspServer, AnswersTheLifecycleAsTheProtocolSays) {
    // Before initialize, any request gets ServerNotInitialized, -32002.
    EXPECT_EQ(session.Request("textDocument/hover", LspSession::At(town, 0, 0))["error"]["code"],
              -32002);
    const Json answer = session.Start(root);
    // positionEncoding "utf-16" means character numbers count UTF-16 units. A change value of 2 is
    // LSP's incremental sync.
    EXPECT_EQ(answer["result"]["capabilities"]["positionEncoding"], "utf-16");
    EXPECT_EQ(answer["result"]["capabilities"]["textDocumentSync"]["change"], 2);
    // A second initialize is an invalid request, -32600, and an unknown method gets
    // MethodNotFound, -32601.
    EXPECT_EQ(session.Request("initialize")["error"]["code"], -32600);
    EXPECT_EQ(session.Request("no/such/method")["error"]["code"], -32601);
    EXPECT_TRUE(session.Request("shutdown")["result"].is_null());
    // After shutdown, requests other than exit are refused as invalid.
    EXPECT_EQ(session.Request("textDocument/hover", LspSession::At(town, 0, 0))["error"]["code"],
              -32600);
    session.Notify("exit");
    EXPECT_TRUE(session.server().Exited());
    // Exit after shutdown ends with status 0, as LSP specifies; the next test checks that exit
    // without shutdown gives 1.
    EXPECT_EQ(session.server().ExitStatus(), 0);
}

TEST_F(LspServer, ExitWithoutShutdownEndsWithStatusOne) {
    session.Start(root);
    session.Notify("exit");
    EXPECT_EQ(session.server().ExitStatus(), 1);
}

struct BadInput {
    const char* name;
    std::string body;
    int code;  // 0: ignored, nothing sent
};

class LspBadInput : public LspServer, public ::testing::WithParamInterface<BadInput> {};

TEST_P(LspBadInput, GetsTheProtocolsErrorOrIsIgnored) {
    session.Start(root);
    session.Forget();
    session.SendRaw(GetParam().body);
    const std::vector<Json> sent = session.Messages();
    // Notifications get no reply even when broken or unknown, since JSON-RPC answers no message
    // without an id.
    if (GetParam().code == 0) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    // Exactly one reply: the server must send nothing else for the bad message.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["error"]["code"], GetParam().code);
}

// Codes follow JSON-RPC. -32700 is for text that does not parse. -32600 is for a message that is
// not a valid request: not an object, no method, or an object as id. -32602 is for bad params,
// including a URI that is not a file URI.
INSTANTIATE_TEST_SUITE_P(
    Lsp, LspBadInput,
    ::testing::Values(
        BadInput{"MalformedJson", "{\"jsonrpc\": \"2.0\", \"id\": 1, \"method\"", -32700},
        BadInput{"NotAnObject", "[1, 2]", -32600},
        BadInput{"RequestWithoutMethod", R"({"jsonrpc":"2.0","id":5})", -32600},
        BadInput{"IdOfTheWrongType", R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})", -32600},
        BadInput{
            "ParamsOfTheWrongType",
            R"({"jsonrpc":"2.0","id":2,"method":"textDocument/hover","params":{"textDocument":5}})",
            -32602},
        BadInput{
            "NoFileUri",
            R"({"jsonrpc":"2.0","id":3,"method":"textDocument/hover","params":{"textDocument":{"uri":"http://x/y"},"position":{"line":0,"character":0}}})",
            -32602},
        BadInput{"UnknownNotification", R"({"jsonrpc":"2.0","method":"$/setTrace","params":{}})",
                 0},
        BadInput{
            "BrokenNotification",
            R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///nowhere"}}})",
            0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LspServer, RefusesAFileOutsideTheQuest) {
    session.Start(root);
    const Json answer =
        session.Request("textDocument/definition", LspSession::At("/etc/hostname", 0, 0));
    EXPECT_EQ(answer["error"]["code"], -32602);
    EXPECT_NE(answer["error"]["message"].get<std::string>().find("not a file of the quest"),
              std::string::npos);
}

TEST_F(LspServer, AnswersAMessageTooLargeWithAnError) {
    session.Start(root);
    session.Forget();
    // These calls stand for frames the transport rejected. An oversized body gets -32600 and an
    // unreadable header -32700, both with a null id since no request id could be read.
    session.server().HandleTooLarge();
    session.server().HandleBadHeader();
    const std::vector<Json> sent = session.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["error"]["code"], -32600);
    EXPECT_TRUE(sent[0]["id"].is_null());
    EXPECT_EQ(sent[1]["error"]["code"], -32700);
}

// ---- Documents and diagnostics ----------------------------------------------

TEST_F(LspServer, PublishesEveryQuestFileOnStartAndFindsTheMainFile) {
    // Start alone publishes for all three quest files, none of them opened.
    session.Start(root);
    for (const std::string& path : {main, town, tower}) {
        const Json list = session.Diagnostics(path);
        ASSERT_TRUE(list.is_array()) << path;
        for (const Json& diagnostic : list)
            EXPECT_EQ(diagnostic["severity"], 3) << diagnostic.dump();  // notes at most
    }
}

// A folder whose main file the author has not saved yet: the open
// document with a header and a resource list is the main file.
TEST(LspMainFile, AnUnsavedOpenDocumentCanBeTheMainFile) {
    TempDir dir;
    // rooms.txt is on disk, but no file in the folder is a main file yet, and N=5 names a location
    // that does not exist.
    const std::string rooms =
        dir.Write("rooms.txt", CrLfLines({"<LOC_ 1>", "Title=Start", "N=5", "ActNum= 0"}));
    LspSession session;
    session.Start(dir.path().string());
    EXPECT_TRUE(session.Diagnostics(rooms).is_null());  // no quest yet
    // An open document with a resource line but no header is not taken as the main file.
    session.Open(dir.File("notes.txt"), CrLfLines({"<NOTES>", "Res 1=rooms.txt"}));
    EXPECT_TRUE(session.Diagnostics(rooms).is_null());  // not a main file
    // main.txt exists only as an open document. Once it names rooms.txt, rooms.txt is checked and
    // its missing location reported.
    session.Open(dir.File("main.txt"),
                 CrLfLines({"<HEADER>", "BPSlots= 1", "<RESFILES>", "Num= 1", "Res 1=rooms.txt",
                            "<VARIABLES>", "Num= 0", "<END>"}));
    EXPECT_FALSE(session.Diagnostic(rooms, "missing-location").is_null());
}

TEST_F(LspServer, TheEditorsTextStandsInForTheDiskAndIsNeverWritten) {
    const std::string before = Text(town);
    session.Start(root);
    session.Open(town, before);
    session.ChangeRange(town, 2, 2, 3, "99");  // "N=2" becomes "N=99"
    const Json defect = session.Diagnostic(town, "missing-location");
    ASSERT_FALSE(defect.is_null());
    EXPECT_EQ(RangeText(defect["range"]), "2:2-2:4");  // the value
    // Severity 1 is an error in LSP.
    EXPECT_EQ(defect["severity"], 1);
    EXPECT_EQ(defect["source"], "morvane-check");
    session.ChangeRange(town, 2, 2, 4, "2");
    EXPECT_TRUE(session.Diagnostic(town, "missing-location").is_null());
    // The whole text is replaced with a copy that repeats location 1's header at the end.
    session.ChangeWhole(town, before + "<LOC_ 1>\r\n");
    EXPECT_FALSE(session.Diagnostic(town, "shadowed-section").is_null());
    // Closing drops the editor's text, and the server goes back to the disk copy, which has no
    // repeated header.
    session.Notify("textDocument/didClose",
                   {{"textDocument", {{"uri", morvane::lsp::UriOfPath(town)}}}});
    EXPECT_TRUE(session.Diagnostic(town, "shadowed-section").is_null());
    // None of these edits reached the disk.
    EXPECT_EQ(Text(town), before);
}

TEST_F(LspServer, AChangeInTheMainFileIsPublishedInTheResourceFile) {
    session.Start(root);
    const std::string text = Text(main);
    session.Open(main, text);
    std::string renamed = text;
    // 11 is the length of "Var 14A=lit". Renaming the declared name to lamp leaves the uses of lit
    // in the resource files undeclared.
    renamed.replace(renamed.find("Var 14A=lit"), 11, "Var 14A=lamp");
    session.ChangeWhole(main, renamed);
    const Json unknown = session.Diagnostic(town, "unknown-variable");
    ASSERT_FALSE(unknown.is_null());
    EXPECT_EQ(RangeText(unknown["range"]), "18:6-18:9");  // "lit" in "Ysl 2=lit=0"
    EXPECT_FALSE(session.Diagnostic(tower, "unknown-variable").is_null());
    // Restoring the main file clears the finding in town.txt without town.txt itself changing.
    session.ChangeWhole(main, text);
    EXPECT_TRUE(session.Diagnostic(town, "unknown-variable").is_null());
}

TEST_F(LspServer, SeesAFileChangedOnDiskWhenTheEditorSaysSo) {
    session.Start(root);
    EXPECT_TRUE(session.Diagnostic(tower, "shadowed-section").is_null());
    {
        // The stream closes at the end of this block, so the bytes are on disk before the
        // notification is sent.
        std::ofstream out(tower, std::ios::binary | std::ios::app);
        out << "<LOC_ 53>\r\nTitle=Again\r\n";
    }
    // Type 2 is Changed in LSP's FileChangeType.
    session.Notify(
        "workspace/didChangeWatchedFiles",
        {{"changes", Json::array({{{"uri", morvane::lsp::UriOfPath(tower)}, {"type", 2}}})}});
    EXPECT_FALSE(session.Diagnostic(tower, "shadowed-section").is_null());
}

// The same quest in UTF-8 and in Windows-1251: the same editor positions.
class LspEncodings : public ::testing::TestWithParam<Encoding> {};

TEST_P(LspEncodings, PositionsOfFindingsAndEditsAreExact) {
    const bool legacy = GetParam() == Encoding::Legacy;
    // "ключ" declared, "дверь" not; Cyrillic in the title ahead of them.
    const std::string key = legacy ? "\xEA\xEB\xFE\xF7" : "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87";
    const std::string door =
        legacy ? "\xE4\xE2\xE5\xF0\xFC" : "\xD0\xB4\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C";
    TempDir dir;
    const std::string main =
        dir.Write("main.txt", CrLfLines({"<HEADER>", "BPSlots= 1", "VarShowed=" + key, "<RESFILES>",
                                         "Num= 1", "Res 1=loc.txt", "<VARIABLES>", "Num= 1",
                                         "Var 1A=" + key, "Var 1N=0", "<END>"}));
    const std::string loc =
        dir.Write("loc.txt", CrLfLines({"<LOC_ 1>", "Title=" + key, "N=0", "NW=0", "W=0", "SW=0",
                                        "S=0", "SE=0", "E=0", "NE=0", "ActNum= 0", "TextNum= 1",
                                        "Ysl 1=" + key + "=1&" + door + "=2", "Text 1=x"}));
    LspSession session;
    session.Start(dir.path().string());
    const Json unknown = session.Diagnostic(loc, "unknown-variable");
    ASSERT_FALSE(unknown.is_null());
    EXPECT_EQ(RangeText(unknown["range"]), "12:13-12:18");
    // The editor inserts a Cyrillic letter ahead of the name: one unit on.
    const std::string utf8 = morvane::lsp::ToUtf8(ReadBytes(loc), GetParam());
    session.Open(loc, utf8);
    // An insertion at the empty range 12:11 of one two-byte letter shifts the door one unit, to
    // 12:14-12:19, whether the file's bytes move by one or by two.
    session.ChangeRange(loc, 12, 11, 11, "\xD1\x91");  // "ключ=ё1&дверь=2"
    EXPECT_EQ(RangeText(session.Diagnostic(loc, "unknown-variable")["range"]), "12:14-12:19");
    const Json hover = session.Request("textDocument/hover", LspSession::At(loc, 12, 15));
    // 12:15 lies inside the door. The hover must contain the first four bytes of door's UTF-8
    // form, so answers come in UTF-8 whatever the file's encoding.
    EXPECT_NE(hover["result"]["contents"]["value"].get<std::string>().find("\xD0\xB4\xD0\xB2"),
              std::string::npos);
    (void)main;
}

INSTANTIATE_TEST_SUITE_P(Lsp, LspEncodings, ::testing::Values(Encoding::Utf8, Encoding::Legacy),
                         [](const auto& info) {
                             // Legacy cases are named Cp1251.
                             return std::string(info.param == Encoding::Utf8 ? "Utf8" : "Cp1251");
                         });

}  // namespace
