// Quest bytes as the windows show them, and typed text back as bytes: UTF-8
// when valid, otherwise the legacy code page that MORVANE_CODEPAGE names.
#include "shared/qt/quest_text.h"

#include <QtTest>
#include <cstdlib>

using morvane::shared::qt::QStringToQuest;
using morvane::shared::qt::QuestToQString;

namespace {

const QString kCastle = QString::fromUtf8("Замок");

}  // namespace

class QuestTextTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs after each test, so a code page set by one test never reaches the next, and tests that
    // set none read with the default.
    void cleanup() { ::unsetenv("MORVANE_CODEPAGE"); }

    void validUtf8IsReadAsUtf8() {
        QCOMPARE(QuestToQString("\xD0\x97\xD0\xB0\xD0\xBC\xD0\xBE\xD0\xBA"), kCastle);
        QCOMPARE(QuestToQString("Hall"), QStringLiteral("Hall"));
    }

    void otherBytesAreReadInWindows1251ByDefault() {
        // These bytes are not valid UTF-8, yet with no code page named they must still read as
        // kCastle.
        QCOMPARE(QuestToQString("\xC7\xE0\xEC\xEE\xEA"), kCastle);
    }

    void theNamedCodePageIsUsedBothWays() {
        ::setenv("MORVANE_CODEPAGE", "KOI8-R", 1);
        const std::string koi8 = "\xFA\xC1\xCD\xCF\xCB";
        QCOMPARE(QuestToQString(koi8), kCastle);
        // Writing back goes through the same named code page, so the round trip returns the exact
        // bytes.
        QCOMPARE(QStringToQuest(kCastle), koi8);
    }

    void typedTextIsUtf8WithoutANamedCodePage() {
        QCOMPARE(QStringToQuest(kCastle), std::string("\xD0\x97\xD0\xB0\xD0\xBC\xD0\xBE\xD0\xBA"));
    }

    void anUnknownCodePageStillShowsTheText() {
        ::setenv("MORVANE_CODEPAGE", "NO-SUCH-CODEPAGE", 1);
        // An unknown code page name still yields three characters for three bytes rather than an
        // empty string.
        QCOMPARE(QuestToQString("ab\xFF").size(), 3);
    }
};

QTEST_MAIN(QuestTextTest)
#include "quest_text_test.moc"
