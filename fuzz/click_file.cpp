// A click file (Click/<name>.CKR) as the operator opens it on the Click tab: the file chosen in
// the open dialog, loaded in the form its length gives, its records shown in the three
// evaluation grids, then every data line of each grid clicked, which shows that record's clicks
// in the Click Details grid. Any length loads without a message, and the file stays as it was.

#include "click/click_file.h"
#include "app/install_calls.h"
#include "click/click_state.h"
#include "click/linked_selection.h"
#include "click/main_window_controls.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "fuzz/fuzz_support.h"
#include "shell/main_form.h"
#include "shell/mode_calls.h"

#include <QApplication>
#include <QFile>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cstdlib>
#include <memory>

namespace {

/// The main window built alone with every subsystem's calls, the Click tab on show without
/// entering its mode (that would fetch from a receiver).
struct Environment {
    Environment() {
        const QString scratch = core::g::DirBase;
        core::g::Reset();
        core::g::DirBase = scratch;
        core::g::NomeFileEPN = QStringLiteral("Untitled.EPN");
        core::InizializzaCostanti(core::g::DirBase);
        app::InstallCalls();
        form = std::make_unique<shell::MainForm>(nullptr);
        click::AzzeraFileClick();
        click::AzzeraStatoClick();
        click::CompilaNomiSogliaClick();
        shell::AttivazioneFatta = core::True;
        {
            const QSignalBlocker senzaCambio(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(core::mainwin::TabClick);
        }
        form->SSTabMode()->setEnabled(true);
        form->resize(1280, 1000);
        form->show();
        QApplication::processEvents();
        fuzz::SkipWaits();
    }
    std::unique_ptr<shell::MainForm> form;
};

Environment* env = nullptr;

QByteArray leggi(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    env = new Environment;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteInput(QStringLiteral("Click/C.CKR"), data, size);
    (void)fuzz::TakeMessageShown();
    fuzz::AnswerNextOpenFile(path);
    click::mw::CMBOpenClickReport()->click();
    if (fuzz::TakeMessageShown() || click::NomeClickCorrente != QStringLiteral("C"))
        abort();
    for (int t = 0; t < 3; ++t) {
        FlexGrid* grid = t == 0   ? click::mw::MSFLGWorstLineSearch()
                         : t == 1 ? click::mw::MSFLGLqCalculation()
                                  : click::mw::MSFLGFinalTestReport();
        for (int riga = click::PrimaRigaDati; riga < grid->Rows(); ++riga) {
            if (!grid->SetRow(riga))
                abort();
            click::ClickGriglia(*grid, t);
        }
    }
    if (fuzz::TakeMessageShown() || leggi(path) != fuzz::Input(data, size))
        abort();
    return 0;
}
