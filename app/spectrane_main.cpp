#include "app/install_calls.h"
#include "core/command_line.h"
#include "core/init_form.h"
#include "platform/app_font.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QDir>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    platform::InstallApplicationFont(application);
    core::ImpostaRigaComando(application.arguments().mid(1));
    app::InstallCalls();

    std::unique_ptr<shell::MainForm> mainForm;
    core::InitForm* initForm = nullptr;
    auto showMain = [&] {
        if (!mainForm)
            mainForm = std::make_unique<shell::MainForm>(initForm);
        mainForm->show();
    };
    core::InitForm splash(QCoreApplication::applicationFilePath(), QDir::currentPath(), showMain);
    initForm = &splash;
    splash.show();
    // The program ends from the main window's mode dispatcher, after its exit question; the
    // window refuses every other close.
    return application.exec();
}
