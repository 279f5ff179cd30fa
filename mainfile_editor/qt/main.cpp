// hedrell, the main file editor. Started with no arguments it opens an empty
// window; a file name as the only argument is put into the current file box
// and Change is pressed for the author.
#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "mainfile_editor/qt/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 2) {
        std::fprintf(stderr, "usage: hedrell [MAIN_FILE]\n");
        return 2;
    }
    morvane::mainfile_editor::Form1 window;
    window.show();
    if (arguments.size() == 2)
        window.ChangeToFile(arguments[1]);
    return app.exec();
}
