#include "core/globals.h"
#include "correl/form/correl_form.h"
#include "platform/app_font.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    platform::InstallApplicationFont(application);
    core::g::TitoloProgramma = QStringLiteral("Tralmet");
    // The window's start-up runs here: it reads the command line and may end the program.
    correl::CorrelForm form(application.arguments().mid(1));
    form.show();
    // Start and Exit close the window, which ends the program.
    return application.exec();
}
