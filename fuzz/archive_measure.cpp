// A stored measure as the archive reads one it was given: the folder's check, the header into
// the live records (with the silent check of its scan table), the graph's frame for its span,
// then the stored-sweep engine over its result sets as the archive's entry draws them: the
// main set (base.RS0 … base.RS9, the prescan's position files base.TM<n>, a TQ70 import's axis
// base.FQ7) and, for a mast-table measure, the measuring step's sets in Sub_Measure/ with their
// position files POSMEASMT.TM<n> and POSENVMEASMT.TM<n>. No window is built and no event loop
// runs per input: the graph's picture stands alone and the engine draws into a sink that only
// checks its segments, so the fuzzer runs hundreds of inputs a second through the program's own
// readers. The measure's files are only read: they stay as they were, unless the folder holds
// no result file, which the check clears away; results without their header are left as they
// are, with no header made up for them.
//
// Input: the files of the measure folder Sweep/M/ (fuzz::Files): "M.ZEH", "M.RS0" … "M.RS9",
// "M.TM0" …, "M.FQ7", and a mast-table run's "Sub_Measure/…", "POSMEASMT.TM0" ….

#include "app/install_calls.h"
#include "archive/engine/engine.h"
#include "archive/engine/stored_files.h"
#include "archive/engine/trace_drawing.h"
#include "archive/list/archive_list.h"
#include "archive/view/graph_span.h"
#include "archive/view/redraw.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/testing/registered_window.h"
#include "fuzz/fuzz_support.h"
#include "graph/marker_readout.h"
#include "graph/sweep_points.h"
#include "platform/picture_box.h"
#include "sweep/checks/par_sweep.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

const QString Cartella = QStringLiteral("Sweep/M");

/// Every segment the engine draws: inside the graph's columns, at levels it can draw.
class SegmentiControllati final : public archive::TracciatoreArchivio {
public:
    void Segmento(double x1, int16_t, double x2, int16_t, int32_t) override {
        const double colonne = double(core::g::PuntiSweep.size());
        if (!std::isfinite(x1) || !std::isfinite(x2) || x1 < -1 || x2 < -1 || x1 > colonne ||
            x2 > colonne)
            abort();
    }
};

/// The program's calls installed and, for a main window, a bare one that holds the graph's
/// picture `MainPict` at its design size (15000 x 6000 twips): the frame and the engine draw on
/// it; the controls they also set are not there, which they allow for.
struct Environment {
    Environment() {
        const QString scratch = core::g::DirBase;
        core::g::Reset();
        core::g::DirBase = scratch;
        core::g::NomeFileEPN = QStringLiteral("Untitled.EPN");
        app::InstallCalls();
        auto* grafico = new platform::PictureBox(&finestra);
        grafico->setObjectName(QStringLiteral("MainPict"));
        grafico->setGeometry(0, 0, 1000, 400);
        core::mainwin::Register(&finestra);
        archive::ImpostaTracciatoreArchivio(&segmenti);
    }
    core::testing::RegisteredWindow finestra;
    SegmentiControllati segmenti;
};

Environment* env = nullptr;

/// The files as they were, and maybe the header written where there was none.
bool intatti(const std::map<QString, QByteArray>& prima, std::map<QString, QByteArray> dopo) {
    const QString header = core::g::DirBase + Cartella + QStringLiteral("/M.ZEH");
    if (!prima.count(header))
        dopo.erase(header);
    return dopo == prima;
}

/// A result file the folder's check counts (its pattern "*.RS*" ignores case), in the measure's
/// folder or, with `sotto`, in that one below it.
bool haRisultati(const std::map<QString, QByteArray>& file, const QString& sotto = QString()) {
    static const QRegularExpression risultato(QStringLiteral("^[^/]*\\.RS[^/]*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString cartella = core::g::DirBase + Cartella + QLatin1Char('/') + sotto;
    for (const auto& [path, bytes] : file)
        if (path.startsWith(cartella) && risultato.match(path.mid(cartella.size())).hasMatch())
            return true;
    return false;
}

/// What the archive's check leaves of a folder with no results in it or in Sub_Measure/: every
/// file of the two goes, those of any other folder below stay.
std::map<QString, QByteArray> ripulita(const std::map<QString, QByteArray>& prima) {
    const QString cartella = core::g::DirBase + Cartella + QLatin1Char('/');
    std::map<QString, QByteArray> resta;
    for (const auto& [path, bytes] : prima) {
        const QString nome = path.mid(cartella.size());
        const bool va =
            !nome.contains(QLatin1Char('/')) ||
            (nome.startsWith(QStringLiteral("Sub_Measure/")) && nome.count(QLatin1Char('/')) == 1);
        if (!va)
            resta.emplace(path, bytes);
    }
    return resta;
}

/// One result set drawn as the archive draws it, with the position files of `vista`.
void disegna(const QString& base, int16_t vista) {
    graph::TipoNodoMTSel = vista;
    archive::VisualizzaFileRisultati(base, QString(), false, false, 0);
}

/// The measure's readers in the order of its load.
void leggiMisura() {
    if (!archive::ControlContenutoDirMeasSweep())
        return;
    const QString base = core::g::DirBase + Cartella + QStringLiteral("/M");
    core::CaricaHeaderSweep(base + QStringLiteral(".ZEH"));
    sweep::ControllaParSweep();
    archive::CorniceDaScanTab();
    disegna(base, archive::VistaMTPrescan);
    if (!archive::ControllaMisuraMastTable())
        return;
    const QString sub = core::g::DirBase + Cartella + QStringLiteral("/Sub_Measure/");
    disegna(sub + QStringLiteral("MEASMT"), archive::VistaMTMisura);
    disegna(sub + QStringLiteral("ENVMEASMT"), archive::VistaMTInviluppo);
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
    core::g::ParStandRec.NomeMisura = QStringLiteral("M.EST");
    try {
        leggiMisura();
    } catch (const fuzz::ProgramEnded&) {
        // "Failed loading" answered with Cancel.
    }
    const std::map<QString, QByteArray> dopo = fuzz::FolderBytes(Cartella);
    // Only a folder without results may lose its files, and only as the archive's check removes
    // them; every other folder stays as it was.
    const bool senzaRisultati =
        !haRisultati(prima) && !haRisultati(prima, QStringLiteral("Sub_Measure/"));
    if (!intatti(prima, dopo) && !(senzaRisultati && dopo == ripulita(prima)))
        abort();
    // What the widgets queued while the engine set them goes now, as the program's next turn
    // of its event loop would take it; no event loop runs.
    QCoreApplication::sendPostedEvents();
    return 0;
}
