/*
 * Holds a fixed, read-only table of Qt's application options and serves three readers from it.
 * QtOwnOptions turns each entry into a QCommandLineOption so that the parser accepts it.
 * WithQtOptionsAsLong rewrites Qt's one-dash spellings into the long form the parser reads.
 * QtOptionFormError rejects "name=value" for entries that Qt reads only with a separate value.
 * Each lookup is a linear scan of the table.
 */
#include "shared/qt/qt_own_options.h"

#include <iterator>

namespace morvane::shared::qt {

namespace {

// One table entry: the name without dashes, the value's name for the help (its presence marks an
// option that takes a value), the help line, and whether "=" may carry the value.
struct QtOption {
    const char* name;
    const char* value_name;  // nullptr: the option takes no value
    const char* description;
    bool value_after_equals = false;  // Qt reads "-name=value" as well
};

// Qt does not hand out its list before the application object is made
// (which needs the display), so the options that QGuiApplication and
// QApplication read are named here, as Qt 6 documents them. The X11 ones
// are read only on the xcb platform; elsewhere they pass unused.
constexpr QtOption kQtOptions[] = {
    {"platform", "platformName[:options]", "Qt's platform plugin (xcb, wayland, offscreen, ...)."},
    {"platformpluginpath", "path", "Where Qt looks for platform plugins."},
    {"platformtheme", "theme", "Qt's platform theme."},
    {"plugin", "plugin", "An additional Qt plugin to load; may be given more than once."},
    {"qwindowgeometry", "geometry", "The first window's geometry, as WIDTHxHEIGHT+X+Y."},
    {"qwindowicon", "icon", "The windows' default icon."},
    {"qwindowtitle", "title", "The first window's title."},
    {"reverse", nullptr, "Lays the windows out from right to left."},
    {"session", "session", "Restores a session of the desktop's session manager."},
    {"style", "style", "The widget style (Fusion, Windows, ...).", true},
    {"stylesheet", "file", "A Qt style sheet for the windows.", true},
    {"widgetcount", nullptr, "Prints how many widgets were left at the end."},
    {"display", "display", "The X display to use, in place of $DISPLAY."},
    {"geometry", "geometry", "Same as --qwindowgeometry (X11)."},
    {"icon", "icon", "Same as --qwindowicon (X11)."},
    {"title", "title", "Same as --qwindowtitle (X11)."},
    {"name", "name", "The application's instance name for the X window manager."},
    {"visual", "id", "The X11 visual to use."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard (X11)."},
    {"dograb", nullptr, "Grabs the mouse even under a debugger (X11)."},
};

// Matches "-name" exactly, or "-name=..." only for entries that take a value. So "-style=fusion"
// matches and "-reverse=1" does not.
bool IsQtOptionInOneDashForm(const QString& argument) {
    for (const QtOption& option : kQtOptions) {
        // A two-dash argument never matches, since "--style" is neither "-style" nor starts with
        // "-style=", so it passes unchanged.
        const QString one_dash = QLatin1Char('-') + QLatin1String(option.name);
        if (argument == one_dash ||
            (option.value_name && argument.startsWith(one_dash + QLatin1Char('='))))
            return true;
    }
    return false;
}

// Exact, case-sensitive match on the bare name; gives nullptr for a name not in the table.
const QtOption* QtOptionNamed(const QString& name) {
    for (const QtOption& option : kQtOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

}  // namespace

QList<QCommandLineOption> QtOwnOptions(bool shown) {
    QList<QCommandLineOption> options;
    for (const QtOption& option : kQtOptions) {
        QCommandLineOption qt_option(QString::fromLatin1(option.name),
                                     QString::fromLatin1(option.description));
        if (option.value_name)
            qt_option.setValueName(QString::fromLatin1(option.value_name));
        // A hidden option is still accepted by the parser; it is only left out of the help.
        if (!shown)
            qt_option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.append(qt_option);
    }
    return options;
}

QStringList WithQtOptionsAsLong(const QStringList& arguments) {
    QStringList result;
    bool options_ended = false;
    for (const QString& argument : arguments) {
        // Whatever the first argument looks like, it is never rewritten.
        const bool first = result.isEmpty();  // the program's name
        // From "--" on, that argument and all later ones stay as they are.
        options_ended = options_ended || argument == QLatin1String("--");
        // "-platform offscreen" becomes "--platform offscreen" and "-style=fusion" becomes
        // "--style=fusion", by adding one dash.
        result.append(!first && !options_ended && IsQtOptionInOneDashForm(argument)
                          ? QLatin1Char('-') + argument
                          : argument);
    }
    return result;
}

std::optional<QString> QtOptionFormError(const QStringList& arguments) {
    // Skips the program's name and stops at the first "--", so arguments after it are never
    // checked.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        const QString& argument = arguments[i];
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // Only dashed arguments with "=" are checked; "-platform offscreen" is never reported
        // here.
        if (!argument.startsWith(QLatin1Char('-')) || equals < 0)
            continue;
        // For "--platform=offscreen": dashes is 2 and equals is 10, so the name is mid(2, 8),
        // "platform". That name is found and takes a value but not after "=", so the message reads
        // "-platform <platformName[:options]>".
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        const QString name = argument.mid(dashes, equals - dashes);
        const QtOption* option = QtOptionNamed(name);
        // "--style=fusion" passes because of value_after_equals. Unknown names and options without
        // a value are not reported here.
        if (option && option->value_name && !option->value_after_equals) {
            return QStringLiteral(
                       "Qt reads its option '-%1' only with the value as the next "
                       "argument: -%1 <%2>")
                .arg(name, QString::fromLatin1(option->value_name));
        }
    }
    return std::nullopt;
}

}  // namespace morvane::shared::qt
