// The correlation utility over three stored measures as the operator runs it: the parameter
// file loaded, X, Y and Z picked in the combos (each one's scan-table file read and its header
// previewed in the grid), then Start: the three headers read and compared, the checks, and the
// run that writes OUT. X, Y and Z are only read; OUT holds whole records, no more than X's,
// and X's header record.
//
// Input: the parameter file DEFAULT.PCR (none when empty), then the files of the Sweep folder
// (fuzz::Files): "X/X.ZEH", "X/X.RS0" … "X/X.RS9", "X.VSH", the same for Y and Z. Y and Z take
// X's header where the input gives none, as the run needs three alike.

#include "correl/correl_run.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"
#include "correl/correl_checks.h"
#include "correl/correl_param_rec.h"
#include "correl/param_file.h"
#include "correl/preview/preview_grid.h"
#include "correl/sweep_headers.h"
#include "correl/vsh_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/flex_grid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

const std::array<QString, 3> Nomi = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
/// A name no file of the input can have: OUT is always a new measure.
const QString Out = QStringLiteral("OUT-1");
constexpr int AltezzaFrameFile = 3495;
constexpr int RecordLivelli = 12;

/// The preview grid on a window that measures its texts.
struct Environment {
    QWidget form;
    FlexGrid* grid = new FlexGrid(&form);
};

Environment* env = nullptr;

class Barra final : public correl::BarraAvanzamento {
public:
    void Visible(bool) override {}
    void ValueMin(float) override {}
    void ValueMax(float valore) override { massimo = valore; }
    void Value(float valore) override {
        if (valore > massimo)
            abort();
    }
    float massimo = 0;
};

QString sweep() {
    return core::g::DirBase + QStringLiteral("Sweep/");
}

qint64 lunghezza(const QString& path) {
    return QFileInfo(path).isFile() ? QFileInfo(path).size() : 0;
}

/// The combos' picks: the names into the record, each scan-table file into its slot, each
/// header previewed with a tooltip over every cell.
void scegliMisure() {
    correl::g::TabScanVSH = {};
    for (int i = 0; i < 3; ++i) {
        correl::g::CorrelParamRec.NomeFile[size_t(i)] = Nomi[size_t(i)];
        (void)correl::CaricaFileVSH(correl::PercorsoVSH(sweep(), Nomi[size_t(i)]), int16_t(i));
        core::ScanTabRec tabella;
        core::ParComuniRec impostazioni;
        (void)correl::LeggiHeaderAnteprima(
            correl::PercorsoHeader(core::g::DirBase, Nomi[size_t(i)]), tabella, impostazioni);
        correl::anteprima::CompilaGridAnteprima(*env->grid, env->form, AltezzaFrameFile, tabella,
                                                impostazioni);
        for (int riga = 0; riga < env->grid->Rows(); ++riga)
            for (int colonna = 0; colonna < env->grid->Cols(); ++colonna)
                (void)correl::anteprima::ToolTipTextScanTab(tabella, riga, colonna);
    }
    correl::g::CorrelParamRec.NomeOut = Out;
}

/// Start, as far as the checks let it go.
void avvia() {
    std::array<core::ScanTabRec, 3> tabelle;
    std::array<core::ParComuniRec, 3> impostazioni;
    std::array<QString, 3> header;
    for (int i = 0; i < 3; ++i) {
        header[size_t(i)] = correl::PercorsoHeader(core::g::DirBase, Nomi[size_t(i)]);
        if (correl::LeggiHeaderSweep(header[size_t(i)], tabelle[size_t(i)],
                                     impostazioni[size_t(i)]) != correl::StatoHeader::Letto)
            return;
    }
    if (correl::ConfrontaHeaderSweep(tabelle[0], tabelle[1], header[0], header[1]) ||
        correl::ConfrontaHeaderSweep(tabelle[0], tabelle[2], header[0], header[2]) ||
        !correl::ControllaDatiCorrel())
        return;
    correl::CancellaFileOut(sweep().chopped(1), Out);
    Barra barra;
    correl::EseguiCorrelazione(sweep(), Nomi[0], Nomi[1], Nomi[2], Out, tabelle[0].RigheScanTab,
                               barra);
    correl::ScriviGtemOutFile(correl::GtemOutFile, Out);

    // OUT has whole records, no more than X's, and X's header.
    const QString cartellaOut = sweep() + Out + QLatin1Char('/');
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const qint64 scritti = lunghezza(correl::PercorsoRisultati(sweep(), Out, r));
        if (scritti % RecordLivelli != 0 ||
            scritti > lunghezza(correl::PercorsoRisultati(sweep(), Nomi[0], r)))
            abort();
    }
    // X's header record, without what a longer file holds beyond it.
    QFile x(header[0]);
    QFile out(cartellaOut + Out + QStringLiteral(".ZEH"));
    if (!x.open(QIODevice::ReadOnly) || !out.open(QIODevice::ReadOnly) ||
        x.read(core::SweepHeaderSize) != out.readAll())
        abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetupApplication();
    env = new Environment;
    if (!QDir::setCurrent(core::g::DirBase))
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray parametri;
    std::vector<fuzz::File> file = fuzz::Files(data, size, &parametri);
    const auto dato = [&file](const QString& nome) {
        return std::find_if(file.begin(), file.end(),
                            [&nome](const fuzz::File& f) { return f.name == nome; });
    };
    if (const auto x = dato(QStringLiteral("X/X.ZEH")); x != file.end()) {
        const QByteArray headerX = x->bytes;
        for (const QString& nome : {Nomi[1], Nomi[2]}) {
            const QString header = nome + QLatin1Char('/') + nome + QStringLiteral(".ZEH");
            if (dato(header) == file.end())
                file.push_back({header, headerX});
        }
    }
    fuzz::WriteFiles(QStringLiteral("Sweep"), file);
    QFile::remove(correl::CorrelParamFile);
    if (!parametri.isEmpty())
        fuzz::WriteInput(correl::CorrelParamFile,
                         reinterpret_cast<const uint8_t*>(parametri.constData()),
                         size_t(parametri.size()));

    const std::map<QString, QByteArray> prima = fuzz::FolderBytes(QStringLiteral("Sweep"));
    try {
        correl::g::CorrelParamRec = {};
        correl::ImpostaDefaultPCR(correl::g::CorrelParamRec, QDir::currentPath());
        correl::CaricaFilePCR(correl::CorrelParamFile);
        scegliMisure();
        avvia();
    } catch (const fuzz::ProgramEnded&) {
        // "Failed loading" answered with Cancel.
    }
    // The measures read are as they were.
    std::map<QString, QByteArray> dopo = fuzz::FolderBytes(QStringLiteral("Sweep"));
    const QString cartellaOut = sweep() + Out + QLatin1Char('/');
    for (auto it = dopo.begin(); it != dopo.end();)
        it = it->first.startsWith(cartellaOut) ? dopo.erase(it) : std::next(it);
    if (dopo != prima)
        abort();
    return 0;
}
