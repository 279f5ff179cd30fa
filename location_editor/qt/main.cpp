// vistrel, the location editor: composes one location block at a time and
// puts it on the clipboard.
#include <QApplication>

#include "location_editor/qt/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morvane::qt::Form1 form;
    QObject::connect(&form, &morvane::qt::Form1::quitRequested, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
