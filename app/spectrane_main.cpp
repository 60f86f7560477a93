#include "core/command_line.h"
#include "core/init_form.h"
#include "modes/mode_calls_install.h"
#include "shell/main_form.h"
#include "shell/mode_calls.h"
#include "tables/receiver_limits.h"
#include "tables/store_on_receiver.h"

#include <QApplication>
#include <QDir>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    core::ImpostaRigaComando(app.arguments().mid(1));
    // The file-list dialog's receiver area belongs to the tables, above the core.
    tables::RegistraAreaRicevitoreLS();
    // The mode entries run the Analyzer and Manual modes and switch the receiver's conversion
    // factor off through the tables, all above the shell.
    modes::InstallaChiamateModi();
    shell::modeCalls().DisattivaFacRx = tables::DisattivaFacRx;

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
    return app.exec();
}
