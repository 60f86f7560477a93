#include "core/command_line.h"
#include "core/init_form.h"
#include "shell/main_form.h"
#include "tables/store_on_receiver.h"

#include <QApplication>
#include <QDir>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    core::ImpostaRigaComando(app.arguments().mid(1));
    // The file-list dialog's receiver area belongs to the tables, above the core.
    core::RegistraAreaRicevitoreLS();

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
    // Closing the main window ends the program; the hidden splash window does not keep it alive.
    return app.exec();
}
