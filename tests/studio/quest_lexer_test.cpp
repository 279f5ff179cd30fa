// The editor's colouring against the language server's: every example quest
// (UTF-8) and a quest in the 8-bit code page laid into the studio's editor
// offscreen, coloured whole, and the style of every byte compared with the
// one language::SemanticTokens gives it; a line edited in place coloured
// again as the server would colour the edited text; light and dark colours.
#include "studio/qt/quest_lexer.h"

#include <QtTest>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "language/language.h"
#include "studio/qt/quest_editor.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

using morvane::language::QuestWorkspace;
using morvane::language::SemanticType;
using morvane::studio::qt::QuestEditor;

namespace {

// The style names a semantic type is shown in, as the lexer describes its
// styles: the test finds each style by its name, so that a type coloured in
// another type's style fails.
QString NameOf(SemanticType type, bool declaration) {
    if (declaration)
        return QStringLiteral("Variable declaration");
    switch (type) {
        case SemanticType::Section:
            return QStringLiteral("Header");
        case SemanticType::Key:
            return QStringLiteral("Key");
        case SemanticType::Number:
            return QStringLiteral("Number");
        case SemanticType::Variable:
            return QStringLiteral("Variable");
        case SemanticType::Operator:
            return QStringLiteral("Operator");
        case SemanticType::Keyword:
            return QStringLiteral("Step letter");
        case SemanticType::Text:
            return QStringLiteral("Text");
        case SemanticType::Marker:
            return QStringLiteral("Text marker");
    }
    return {};
}

const QString kPlainName = QStringLiteral("Plain");

// The lexer's styles by their names.
std::map<QString, int> StylesByName(const QsciLexer& lexer) {
    std::map<QString, int> styles;
    for (int style = 0; style < 64 && !lexer.description(style).isEmpty(); ++style)
        styles[lexer.description(style)] = style;
    return styles;
}

// Where each editor line of `utf8` starts: it breaks at CR LF, LF and CR.
std::vector<std::size_t> LineStarts(const std::string& utf8) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (utf8[at] == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n')
            ++at;
        if (utf8[at] == '\r' || utf8[at] == '\n')
            starts.push_back(at + 1);
    }
    return starts;
}

// The style of every byte of `utf8` (the workspace's text of `path`) by the
// language server's colouring.
std::vector<int> ServerStyles(QuestWorkspace& workspace, const std::string& path,
                              const std::string& utf8, const std::map<QString, int>& styles) {
    std::vector<int> bytes(utf8.size(), styles.at(kPlainName));
    const std::vector<std::size_t> starts = LineStarts(utf8);
    for (const auto& token : morvane::language::SemanticTokens(workspace, path)) {
        const std::size_t start = starts.at(static_cast<std::size_t>(token.line));
        const std::size_t stop = static_cast<std::size_t>(token.line) + 1 < starts.size()
                                     ? starts[static_cast<std::size_t>(token.line) + 1]
                                     : utf8.size();
        const std::string_view line = std::string_view(utf8).substr(start, stop - start);
        const std::size_t begin = morvane::language::Utf8Column(line, token.start);
        const std::size_t end = morvane::language::Utf8Column(line, token.start + token.length);
        for (std::size_t at = begin; at < end; ++at)
            bytes[start + at] = styles.at(NameOf(token.type, token.declaration));
    }
    return bytes;
}

// The style of every byte of the editor's text as it is shown: what it
// has let go coloured again (as showing the lines does), nothing else.
std::vector<int> StylesAsShown(QuestEditor& editor) {
    editor.SendScintilla(
        QsciScintilla::SCI_COLOURISE,
        static_cast<unsigned long>(editor.SendScintilla(QsciScintilla::SCI_GETENDSTYLED)), -1L);
    const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    std::vector<int> styles;
    for (long at = 0; at < length; ++at)
        styles.push_back(static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, at)));
    return styles;
}

// The style of every byte of the editor's text, coloured whole.
std::vector<int> EditorStyles(QuestEditor& editor) {
    editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    std::vector<int> bytes(static_cast<std::size_t>(length));
    for (long at = 0; at < length; ++at)
        bytes[static_cast<std::size_t>(at)] =
            static_cast<int>(editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, at));
    return bytes;
}

// Empty when the two agree, else where they first differ.
QString FirstDifference(const std::string& utf8, const std::vector<int>& editor,
                        const std::vector<int>& server, const QsciLexer& lexer) {
    if (editor.size() != server.size())
        return QStringLiteral("%1 bytes coloured, %2 expected")
            .arg(editor.size())
            .arg(server.size());
    for (std::size_t at = 0; at < editor.size(); ++at) {
        if (editor[at] == server[at])
            continue;
        const std::size_t before = at == 0 ? std::string::npos : utf8.find_last_of("\r\n", at - 1);
        const std::size_t from = before == std::string::npos ? 0 : before + 1;
        const std::string line = utf8.substr(from, utf8.find_first_of("\r\n", at) - from);
        return QStringLiteral("byte %1 (column %2 of \"%3\"): \"%4\", the server says \"%5\"")
            .arg(at)
            .arg(at - from)
            .arg(QString::fromUtf8(line.c_str()))
            .arg(lexer.description(editor[at]), lexer.description(server[at]));
    }
    return {};
}

// What the example quests lack: lines ahead of the first header and in a
// section the game does not know, a header out of number form, Cyrillic in
// UTF-8 (two bytes a letter, one UTF-16 unit), and both kinds of line break.
void WriteOddQuest(const morvane::test_support::TempDir& dir) {
    dir.Write("main.txt",
              "Note=ahead of the first header\r\n"
              "<HEADER>\r\nName=\xD0\x9A\xD0\xBE\xD1\x82\r\nBPSlots= 1\r\n"
              "VarShowed=\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\r\n"
              "<RESFILES>\r\nNum= 1\r\nRes 1=rooms.txt\r\n"
              "<VARIABLES>\r\nNum= 1\r\nVar 1A=\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\r\nVar 1N=0\r\n"
              "<NOTES>\r\nSeen=1\r\n<END>\r\n");
    dir.Write(
        "rooms.txt",
        "<LOC_ 1>\nTitle=\xD0\x94\xD0\xBE\xD0\xBC\nN=0\nNW=0\nW=0\nSW=0\nS=0\nSE=0\nE=0\nNE=0\n"
        "ActNum= 1\nTextNum= 1\nYslA 1=\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87>0\n"
        "Actn_ 1=\xD0\x96\xD0\xB4\xD0\xB0\xD1\x82\xD1\x8C\n"
        "Text 1=\xD0\xA2\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82@\r\n"
        "<ACT_ 1_ 1>\r\nSteps= 2\r\n"
        "S 1=:\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87<9:#\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87+1\r\n"
        "S 2=M\xD0\x9C\xD1\x8F\xD1\x83\r\n<LOC_12>\r\nTitle=x\r\n");
}

class QuestLexerTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { WriteOddQuest(odd_quest_); }

    void everyByteIsColouredAsTheServerColoursIt_data() {
        QTest::addColumn<QString>("dir");
        const std::filesystem::path source = morvane::test_support::SourceDir();
        std::set<std::filesystem::path> dirs{source / "tests/fixtures/cp1251", odd_quest_.path()};
        for (const char* folder : {"examples", "docs/examples"}) {
            for (const auto& entry : std::filesystem::directory_iterator(source / folder)) {
                if (std::filesystem::exists(entry.path() / "main.txt"))
                    dirs.insert(entry.path());
            }
        }
        for (const std::filesystem::path& dir : dirs) {
            const std::string name = dir == odd_quest_.path()
                                         ? std::string("odd quest")
                                         : dir.lexically_relative(source).generic_string();
            QTest::newRow(name.c_str()) << QString::fromStdString(dir.string());
        }
    }

    void everyByteIsColouredAsTheServerColoursIt() {
        QFETCH(QString, dir);
        QuestWorkspace workspace(dir.toStdString(), "main.txt");
        workspace.Refresh();
        QuestEditor editor("main.txt");
        const std::map<QString, int> styles = StylesByName(*editor.lexer());
        int files = 0;
        for (const auto* file : workspace.Files()) {
            if (!file->readable)
                continue;
            const std::string path = workspace.PathOf(file->name);
            const auto& map = workspace.MapOf(*file);
            const std::string utf8 = morvane::language::ToUtf8(map.Bytes(), map.GetEncoding());
            editor.LoadText(utf8, morvane::studio::LineBreak::CrLf);
            editor.SetSectionKinds(morvane::language::SectionKindsByLine(workspace, path));
            const std::vector<int> server = ServerStyles(workspace, path, utf8, styles);
            const std::vector<int> coloured = EditorStyles(editor);
            const QString difference = FirstDifference(utf8, coloured, server, *editor.lexer());
            QVERIFY2(difference.isEmpty(), qPrintable(QString::fromStdString(file->name) +
                                                      QStringLiteral(": ") + difference));
            // Not a comparison of two blank colourings.
            QVERIFY(std::count(server.begin(), server.end(), styles.at(kPlainName)) <
                    static_cast<long>(server.size()));
            seen_.insert(server.begin(), server.end());
            ++files;
        }
        QVERIFY(files >= 1);
    }

    // Runs after the table: together the quests show every style.
    void theQuestsShowEveryStyle() {
        QuestEditor editor("main.txt");
        for (const auto& [name, style] : StylesByName(*editor.lexer()))
            QVERIFY2(seen_.count(style) == 1, qPrintable(name));
    }

    // A keystroke restyles from the edited line without a new reading of
    // the quest: the line's kind is the one it stood in.
    void aLineEditedInPlaceIsColouredAsTheServerColoursTheEditedText_data() {
        QTest::addColumn<QString>("from");  // the first place in the quest's files
        QTest::addColumn<QString>("to");
        QTest::newRow("declaration renamed") << "Var 1A="
                                             << "Var 1A=x";
        QTest::newRow("header made a location") << "<VARIABLES>"
                                                << "<LOC_ 7>";
        QTest::newRow("condition typed ahead of a step") << "S 1="
                                                         << "S 1=:key=1:";
        QTest::newRow("marker ends a text") << "fits a gate."
                                            << "fits a gate.@";
    }

    void aLineEditedInPlaceIsColouredAsTheServerColoursTheEditedText() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const std::filesystem::path dir = morvane::test_support::SourceDir() / "examples/garden";
        QuestWorkspace workspace(dir.string(), "main.txt");
        workspace.Refresh();
        QuestEditor editor("main.txt");
        const std::map<QString, int> styles = StylesByName(*editor.lexer());
        for (const auto* file : workspace.Files()) {
            const std::string path = workspace.PathOf(file->name);
            const auto& map = workspace.MapOf(*file);
            std::string utf8 = morvane::language::ToUtf8(map.Bytes(), map.GetEncoding());
            const std::size_t at = utf8.find(from.toStdString());
            if (at == std::string::npos)
                continue;
            editor.LoadText(utf8, morvane::studio::LineBreak::CrLf);
            editor.SetSectionKinds(morvane::language::SectionKindsByLine(workspace, path));
            EditorStyles(editor);
            const std::string typed = to.toStdString();
            editor.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, static_cast<unsigned long>(at),
                                 static_cast<long>(at + from.size()));
            editor.SendScintilla(QsciScintilla::SCI_REPLACETARGET,
                                 static_cast<unsigned long>(typed.size()), typed.c_str());
            utf8 = editor.Utf8Text();
            workspace.SetEditorText(path, utf8);
            workspace.Refresh();
            // Only a changed header changes the kinds of the lines behind it;
            // the editor keeps the kinds of its last reading.
            if (from.startsWith(QLatin1Char('<')))
                editor.SetSectionKinds(morvane::language::SectionKindsByLine(workspace, path));
            const QString difference =
                FirstDifference(utf8, EditorStyles(editor),
                                ServerStyles(workspace, path, utf8, styles), *editor.lexer());
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            return;
        }
        QFAIL("no file of the quest holds the line");
    }

    // New section kinds colour again the lines whose kind changed, and only
    // what the editor lets go is coloured before its styles are read: no
    // colouring of the whole text hides a line left in its old colours.
    void newSectionKindsRecolourTheLinesTheyChange_data() {
        QTest::addColumn<int>("first");  // the first line given another kind
        QTest::addColumn<int>("count");  // how many; -1 all to the end
        QTest::addColumn<int>("added");  // kinds added behind them (< 0: the last ones dropped)
        QTest::newRow("nothing changes") << 0 << 0 << 0;
        QTest::newRow("the line behind the first header") << 1 << 1 << 0;
        QTest::newRow("lines in the middle") << 7 << 5 << 0;
        QTest::newRow("one line in the middle") << 12 << 1 << 0;
        QTest::newRow("every line to the end") << 3 << -1 << 0;
        QTest::newRow("kinds for lines not typed yet") << 5 << 2 << 4;
        QTest::newRow("no kinds for the last lines") << 0 << 0 << -6;
    }

    void newSectionKindsRecolourTheLinesTheyChange() {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, added);
        const std::filesystem::path dir = morvane::test_support::SourceDir() / "examples/garden";
        QuestWorkspace workspace(dir.string(), "main.txt");
        workspace.Refresh();
        const auto* file = workspace.Files().at(1);
        const std::string path = workspace.PathOf(file->name);
        const auto& map = workspace.MapOf(*file);
        const std::string utf8 = morvane::language::ToUtf8(map.Bytes(), map.GetEncoding());
        const auto before = morvane::language::SectionKindsByLine(workspace, path);
        // Another kind on the chosen lines: what a header typed above them
        // would make of them.
        auto after = before;
        const int last = count < 0 ? static_cast<int>(after.size()) : first + count;
        QVERIFY(last <= static_cast<int>(after.size()));
        for (int line = first; line < last; ++line) {
            auto& kind = after[static_cast<std::size_t>(line)];
            kind = kind == morvane::language::SectionKind::Variables
                       ? morvane::language::SectionKind::Location
                       : morvane::language::SectionKind::Variables;
        }
        if (added >= 0)
            after.insert(after.end(), static_cast<std::size_t>(added),
                         morvane::language::SectionKind::Location);
        else
            after.resize(after.size() - static_cast<std::size_t>(-added));

        QuestEditor edited("res.txt");
        edited.LoadText(utf8, morvane::studio::LineBreak::CrLf);
        edited.SetSectionKinds(before);
        EditorStyles(edited);  // all coloured with the old kinds
        edited.SetSectionKinds(after);
        QuestEditor fresh("res.txt");
        fresh.LoadText(utf8, morvane::studio::LineBreak::CrLf);
        fresh.SetSectionKinds(after);
        const std::vector<int> expected = EditorStyles(fresh);
        QCOMPARE(StylesAsShown(edited), expected);
        if (count != 0 || added < 0)  // the kinds chosen change some colour
            QVERIFY(EditorStyles(fresh) != [&] {
                QuestEditor old("res.txt");
                old.LoadText(utf8, morvane::studio::LineBreak::CrLf);
                old.SetSectionKinds(before);
                return EditorStyles(old);
            }());
    }

    void lightAndDarkColoursDifferAndADeclarationStandsOut() {
        QuestEditor editor("main.txt");
        QsciLexer& lexer = *editor.lexer();
        const std::map<QString, int> styles = StylesByName(lexer);
        for (const bool dark : {false, true}) {
            editor.SetDark(dark);
            QVERIFY(lexer.color(styles.at(QStringLiteral("Variable declaration"))) !=
                    lexer.color(styles.at(QStringLiteral("Variable"))));
            QVERIFY(lexer.font(styles.at(QStringLiteral("Variable declaration"))).bold());
        }
        editor.SetDark(false);
        const QColor light = lexer.color(styles.at(QStringLiteral("Key")));
        const QColor light_paper = lexer.paper(styles.at(QStringLiteral("Key")));
        editor.SetDark(true);
        QVERIFY(lexer.color(styles.at(QStringLiteral("Key"))) != light);
        QVERIFY(lexer.paper(styles.at(QStringLiteral("Key"))).lightness() <
                light_paper.lightness());
    }

  private:
    morvane::test_support::TempDir odd_quest_;
    std::set<int> seen_;
};

}  // namespace

QTEST_MAIN(QuestLexerTest)
#include "quest_lexer_test.moc"
