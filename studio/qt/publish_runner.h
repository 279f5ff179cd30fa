// Publish aside from the window: morvane-publish's program run on a thread
// of its own while the window keeps answering, with a progress box whose
// Cancel stops it between two files and leaves the output as it was.
#pragma once

#include <QObject>
#include <string>
#include <vector>

class QWidget;

namespace morvane::studio::qt {

// How a run ended: the program's exit status and what it wrote.
struct PublishOutcome {
    int status = 0;
    std::string said;    // its standard output
    std::string errors;  // its error output
};

class PublishRunner : public QObject {
    Q_OBJECT

  public:
    // The progress box is window-modal over `window`.
    explicit PublishRunner(QWidget* window);

    // Runs morvane-publish with `args` (its command line behind its name)
    // and returns once it is done or cancelled; the window's events go on
    // meanwhile. `program_path` is where the studio runs from.
    PublishOutcome Run(const std::vector<std::string>& args, const std::string& program_path);
    bool Running() const { return running_; }

  signals:
    // A file read (`total` 0) or written, on the window's thread; the run
    // waits until the signal's slots have returned, so Cancel pressed in
    // one of them stops it before the next file.
    void progressed(int done, int total);

  private:
    QWidget* window_;
    bool running_ = false;
};

}  // namespace morvane::studio::qt
