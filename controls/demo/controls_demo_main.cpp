// Shows every style of the display controls; with --screenshot FILE.png it saves a picture of
// the window and exits.
#include "controls/demo/controls_demo_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--screenshot"));
    QString screenshot;
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "usage: controls_demo [--screenshot file.png]\n");
            return 2;
        }
        screenshot = args.at(at + 1);
    }

    QStringList missing;
    std::unique_ptr<QWidget> window(controls_demo::BuildDemoWindow(&missing));
    if (!missing.isEmpty())
        std::fprintf(stderr, "not created: %s\n", qPrintable(missing.join(QLatin1String(", "))));
    window->show();
    if (screenshot.isEmpty())
        return app.exec();

    // Let the window settle and the colour cycling run a few frames.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!window->grab().save(screenshot)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(screenshot));
        return 1;
    }
    return missing.isEmpty() ? 0 : 1;
}
