/*
 * Reads the command line with QCommandLineParser before any application object exists. The
 * program's options and Qt's own are described, Qt's one-dash forms are rewritten to two dashes
 * and parsed, and then the original arguments are checked for Qt options given with "=". Help,
 * help-all and version give status 0 with text for standard output. A wrong line goes through
 * Wrong to status 2 with text for standard error. Otherwise only the positional arguments are
 * filled in and exit_status stays empty. FinishCommandLine then writes both texts and returns the
 * status.
 */
#include "shared/qt/program_command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "shared/qt/qt_own_options.h"

namespace morvane::shared::qt {

namespace {

// For example "morvane: too many arguments", then a line pointing to "morvane --help".
CommandLineResult Wrong(const QString& why) {
    const QString name = QCoreApplication::applicationName();
    CommandLineResult result;
    result.exit_status = 2;
    result.err = name + ": " + why + "\nTry \"" + name + " --help\" for more information.\n";
    return result;
}

// Qt's help names the program by the path it was started with; the help
// names it as the user types it.
QString HelpText(const QCommandLineParser& parser) {
    QString help = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const qsizetype end = help.indexOf(QStringLiteral(" [options]"));
    // "Usage: /usr/bin/morvane [options] DIR" becomes "Usage: morvane [options] DIR": the text
    // between the 7-character prefix and " [options]" is replaced. When " [options]" is missing,
    // indexOf gives -1 and the help is left as it is.
    if (help.startsWith(usage) && end > 0)
        help.replace(usage.size(), end - usage.size(), QCoreApplication::applicationName());
    return help;
}

void Write(const QString& text, std::FILE* stream) {
    const QByteArray bytes = text.toLocal8Bit();
    // The bytes are in the locale's encoding. The flush puts each text out in full before the
    // caller goes on or ends the program.
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The program's options, Qt's own (listed only by --help-all) and the
// positional arguments.
void DescribeCommandLine(QCommandLineParser& parser, const QString& description,
                         const std::vector<PositionalArgument>& positional, bool qt_options_shown) {
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    // Qt's options are added so that the parser accepts them instead of calling them unknown; they
    // are hidden unless this is the --help-all description.
    parser.addOptions(QtOwnOptions(qt_options_shown));
    for (const PositionalArgument& argument : positional)
        parser.addPositionalArgument(argument.name, argument.description);
}

}  // namespace

QStringList ArgumentsOf(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

CommandLineResult ReadCommandLine(const QStringList& arguments, const QString& description,
                                  const std::vector<PositionalArgument>& positional,
                                  int max_positional) {
    QCommandLineParser parser;
    DescribeCommandLine(parser, description, positional, false);
    // parse() reports an error instead of ending the program, as process() would. It gets the
    // rewritten arguments so that "-platform" is read as one long option.
    if (!parser.parse(WithQtOptionsAsLong(arguments)))
        return Wrong(parser.errorText());
    // Runs only after a successful parse, and on the arguments as they were typed.
    if (const auto qt_form = QtOptionFormError(arguments))
        return Wrong(*qt_form);
    CommandLineResult result;
    // When several are given, --help wins over --help-all, and both win over --version.
    if (parser.isSet(QStringLiteral("help"))) {
        result.exit_status = 0;
        result.out = HelpText(parser);
        return result;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        // The first parser already holds Qt's options hidden, so a second one describes the same
        // line with them listed.
        QCommandLineParser with_qt_options;
        DescribeCommandLine(with_qt_options, description, positional, true);
        result.exit_status = 0;
        result.out = HelpText(with_qt_options);
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.exit_status = 0;
        result.out = QCoreApplication::applicationName() + " " +
                     QCoreApplication::applicationVersion() + "\n";
        return result;
    }
    result.positional = parser.positionalArguments();
    // With max_positional 1 and two arguments the result is "too many arguments"; with 0 and one
    // argument, "no arguments are taken". A value of -1 skips the check.
    if (max_positional >= 0 && result.positional.size() > max_positional) {
        return Wrong(max_positional == 0 ? QStringLiteral("no arguments are taken")
                                         : QStringLiteral("too many arguments"));
    }
    return result;
}

int FinishCommandLine(const CommandLineResult& result) {
    Write(result.out, stdout);
    Write(result.err, stderr);
    // Gives 0 for a result that did not end the program.
    return result.exit_status.value_or(0);
}

std::vector<std::string> PositionalBytes(int argc, const char* const* argv,
                                         const QStringList& positional) {
    // The parser keeps the arguments' order and drops only options, so each
    // positional argument is the next argv entry that reads as it.
    std::vector<std::string> bytes;
    // Index 0 is the program's name, so the scan starts after it.
    int next = 1;
    for (const QString& argument : positional) {
        while (next < argc && QString::fromLocal8Bit(argv[next]) != argument)
            ++next;
        // For argv "prog --reverse dir" and positional {"dir"}, next moves from 1 to 2, takes
        // "dir" and stops at 3. When no entry matches, the parsed text's UTF-8 bytes are used.
        bytes.push_back(next < argc ? std::string(argv[next++]) : argument.toStdString());
    }
    return bytes;
}

}  // namespace morvane::shared::qt
