// A stored measure as the Sweeps Archive's entry loads and draws it on the main window: the
// folder's check, the header into the live records and the archive's controls, then the
// stored-sweep engine over its result files (base.RS0 to base.RS9), the position files of a
// mast-table set and the frequency axis of a TQ70 import (base.FQ7). The measure's files are
// only read: they stay as they were, unless the folder holds no result file, which the check
// clears away; a missing header is written from an empty table, as its load does.
//
// Input: the files of the measure folder Sweep/M/ (fuzz::Files): "M.ZEH", "M.RS0" … "M.RS9",
// "M.TM0" …, "M.FQ7", and a mast-table run's "Sub_Measure/…", "POSMEASMT.TM0" ….

#include "app/install_calls.h"
#include "archive/view/archive_state.h"
#include "archive/view/entry.h"
#include "core/globals.h"
#include "fuzz/fuzz_support.h"
#include "graph/sweep_zoom.h"
#include "shell/colours/colour_calls.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>
#include <memory>

namespace {

const QString Cartella = QStringLiteral("Sweep/M");

/// The main window built alone, as the program's load leaves it, every subsystem's calls
/// installed.
struct Environment {
    Environment() {
        const QString scratch = core::g::DirBase;
        core::g::Reset();
        core::g::DirBase = scratch;
        core::g::NomeFileEPN = QStringLiteral("Untitled.EPN");
        app::InstallCalls();
        form = std::make_unique<shell::MainForm>(nullptr);
        form->show();
        QApplication::processEvents();
    }
    std::unique_ptr<shell::MainForm> form;
};

Environment* env = nullptr;

/// The files as they were, and maybe the header written where there was none.
bool intatti(const std::map<QString, QByteArray>& prima, std::map<QString, QByteArray> dopo) {
    const QString header = core::g::DirBase + Cartella + QStringLiteral("/M.ZEH");
    if (!prima.count(header))
        dopo.erase(header);
    return dopo == prima;
}

/// A result file the folder's check counts (its pattern "*.RS*" ignores case).
bool haRisultati(const std::map<QString, QByteArray>& file) {
    static const QRegularExpression risultato(QStringLiteral("^[^/]*\\.RS[^/]*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString cartella = core::g::DirBase + Cartella + QLatin1Char('/');
    for (const auto& [path, bytes] : file)
        if (risultato.match(path.mid(cartella.size())).hasMatch())
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    env = new Environment;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFiles(Cartella, fuzz::Files(data, size));
    const std::map<QString, QByteArray> prima = fuzz::FolderBytes(Cartella);
    archive::AzzeraStatoArchivio();
    shell::NomeMisuraLock.clear();
    core::g::StatoZoomSweep = {};
    core::g::ParStandRec.NomeMisura = QStringLiteral("M.EST");
    try {
        archive::AttivaSweepsArchive();
    } catch (const fuzz::ProgramEnded&) {
        // "Failed loading" answered with Cancel.
    }
    const std::map<QString, QByteArray> dopo = fuzz::FolderBytes(Cartella);
    if (dopo.empty() ? haRisultati(prima) : !intatti(prima, dopo))
        abort();
    return 0;
}
