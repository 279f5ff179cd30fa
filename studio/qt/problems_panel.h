// Problems: every finding of the checker about the quest as it is typed,
// with its severity, code, file and line; activating one asks for its
// place in the editor.
#pragma once

#include <QTreeWidget>
#include <string>
#include <vector>

#include "quest/finding.h"

namespace morvane::studio::qt {

class ProblemsPanel : public QTreeWidget {
    Q_OBJECT

  public:
    explicit ProblemsPanel(QWidget* parent = nullptr);

    // `dir` is the quest folder the findings' file names are relative to.
    void Show(const std::vector<quest::Finding>& findings, const std::string& dir);

  signals:
    void placeChosen(const QString& path, int line);

  private:
    std::vector<quest::Finding> shown_;
};

}  // namespace morvane::studio::qt
