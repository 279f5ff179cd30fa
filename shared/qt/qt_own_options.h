// The options that Qt's application object takes out of the command line
// for itself (-platform, -style, -reverse, ...). The programs read their
// command lines before that object exists, so that --help, --version and a
// wrong option need no display; these options must then pass that reading
// untouched, and --help-all lists them.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace morvane::shared::qt {

// Qt's own options as QCommandLineParser options, hidden from --help unless
// `shown` (for --help-all).
QList<QCommandLineOption> QtOwnOptions(bool shown);

// `arguments` with Qt's one-dash forms ("-platform", "-style=fusion") in the
// two-dash forms that QCommandLineParser reads as long options; "--" and
// whatever follows it are left as they are.
QStringList WithQtOptionsAsLong(const QStringList& arguments);

// Why `arguments` give one of Qt's options a value after "=" where Qt reads
// it only after a blank ("--platform=offscreen"), which Qt would pass over
// in silence; nothing when they do not.
std::optional<QString> QtOptionFormError(const QStringList& arguments);

}  // namespace morvane::shared::qt
