/*
 * Measures one row of the scan table from preparation to its last pass. MisuraRange runs Prologo
 * once, then loops: it reloads the envelope when earlier results exist and lets MisuraPassi open
 * the files, measure and close them for each pass. A file error or a retried link fault comes back
 * as Riprova and restarts that loop from the first pass, without repeating the positioning or the
 * prologue. StatoRangeSweep carries the limits, step and pass counters between these functions,
 * and the measuring code may change its step.
 */
#include "sweep/run/range_run.h"

#include "core/bounded_reads.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/path_names.h"
#include "graph/sweep_limits.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "scantab/main_window_controls.h"
#include "settings/queue/hold_time_readback.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/model_checks.h"
#include "sweep/checks/limit_programming.h"
#include "sweep/checks/sweep_rbw.h"
#include "sweep/main_window_controls.h"
#include "sweep/mast_table_calls.h"
#include "sweep/run/level_arrays.h"
#include "sweep/run/line_passes.h"
#include "sweep/run/pass_label.h"
#include "sweep/run/range_pass.h"
#include "sweep/run/run_exits.h"
#include "tables/grid_engine.h"

#include <QFile>
#include <cmath>

namespace sweep {

namespace {

using core::False;
using core::True;

/// The highlight of the range being measured in the scan-table grid.
constexpr int32_t ColoreRigaInCorso = 150 + 250 * 256 + 255 * 65536;

core::ScanTabRangeRec& Riga(int16_t riga) {
    return core::g::ScanTabRec.RigheScanTab[size_t(riga)];
}

bool InsLoss() {
    return core::g::ParComuniRec.InsertionLoss == 1;
}

/// A run file that cannot be opened or written: Retry prepares the range again; Cancel ends
/// the program with the measure's header saved.
void ErroreFile(StatoRunSweep& run, const QString& testo, const QString& sottoSweep) {
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        testo + QChar(13) + sottoSweep, platform::MsgButtons::RetryCancel,
        platform::MsgIcon::Exclamation, QString());
    if (risposta != platform::MsgResult::Retry)
        FineProgrammaErroreFile(run);
}

void ErroreApertura(StatoRunSweep& run, const QString& sottoSweep) {
    ErroreFile(run, QStringLiteral("Cannot open file "), sottoSweep);
}

/// The receiver was streaming the pass when the write failed: the range starts again only once
/// the link is quiet.
void ErroreScrittura(StatoRunSweep& run, const QString& sottoSweep) {
    ErroreFile(run, QStringLiteral("Cannot write file "), sottoSweep);
    FermaFlussoPerRiprova(run);
}

/// The motion to the position being measured; false when a positioner fault gave the run up.
bool Posiziona(StatoRunSweep& run) {
    // Without a mast-table run or a registered motion call there is nothing to move, which counts
    // as success.
    const auto& posiziona = mastTableRunCalls().VisualizzaPictPreScanTableMast;
    if (!run.TavolaMast || !posiziona)
        return true;
    const ScansioneMT& s = run.Scansione;
    posiziona(run.PrimoPosizionamento ? True : False, s.TargetMast, s.TargetTable, s.StartTable,
              s.StartMast, s.StopTable, s.StopMast);
    // Cleared only after the call, so that just the first motion of the run is announced as such.
    run.PrimoPosizionamento = false;
    if (core::g::AbortRx == False)
        return true;
    UscitaErroreSweep(run, VarianteUscitaErrore::Abort);
    return false;
}

// Fills the range's start, stop, step and first limit, which the passes rely on. False means the
// run has already left through its error exit, so the caller must not go on.
bool Prologo(StatoRunSweep& run, StatoRangeSweep& range) {
    run.ProgressoHoldTime = true;
    core::ScanTabRangeRec& r = Riga(range.Riga);
    settings::VisPLSweepArchiveSuFreq(r.FreqStopRiga);
    settings::ControllaImpPLCondRad(r.FreqStopRiga);
    if (!Posiziona(run))
        return false;
    range.Start = r.FreqStartRiga;
    range.Stop = r.FreqStopRiga;
    // Compared in single precision: a forced step that differs from the row's only beyond float's
    // digits leaves the row as it is. The range takes its step afterwards, so it gets the forced
    // value.
    if (r.StepAutoForzato != 0 && float(r.StepAutoForzato) != float(r.FreqStepRiga))
        r.FreqStepRiga = r.StepAutoForzato;
    range.Step = r.FreqStepRiga;
    if (settings::RicevitoreTQ())
        InizializzaRBWTQSweep(range.Stop);
    // The first limit depends on the mast-table state and is determined here before it is drawn;
    // the second comes straight from the row.
    DeterminaLimSelSweep(run.TavolaMast ? True : False, range.Riga, range.NomeLimite1,
                         range.Limite1On);
    graph::VisualizzaLimiteSweep(range.NomeLimite1, range.Limite1On, 0);
    graph::VisualizzaLimiteSweep(r.NomeLimit2Riga.trimmed(), r.Limit2OnRiga, 1);
    return true;
}

QString PercorsoRisultato(const StatoRunSweep& run, int16_t riga) {
    return run.CartellaMisura + run.TitoloMisura + QStringLiteral(".RS") + QString::number(riga);
}

void EvidenziaRiga(int16_t riga) {
    FlexGrid* grid = scantab::mw::GridScanTab();
    if (!grid)
        return;
    // Grid rows are one ahead of table rows: row 0 of the table is grid row 1. Whitening comes
    // first, or the previous range would stay highlighted.
    grid->SetRow(riga + 1);
    tables::SbiancaRigheGrid(*grid);
    tables::ColoraRigaGrid(*grid, ColoreRigaInCorso, int16_t(riga + 1));
}

// Called once the pass's files are open, since the label depends on SubMisuraAperta and on the
// date found through the sub-measure's path.
void MostraStatoPasso(const StatoRunSweep& run, const StatoRangeSweep& range,
                      const NomiFilePasso& nomi) {
    QWidget* etichetta = mw::LBSweep();
    if (!etichetta)
        return;
    const QString pass = PercorsoSweep(nomi.SubMisura);
    const QString data =
        core::DetDataOraMisura(core::DetDirDaPercorso(pass) + core::DetNomeFileSenzaExt(pass));
    ParEtichettaPasso par;
    par.NumPassi = range.NumPassi;
    par.InsLossAttivo = InsLoss();
    par.PassoInsLoss = run.PassoInsLoss;
    par.CodiceAncillare = core::g::ParComuniRec.Accessorio;
    par.IndiceLinea = range.IndiceLinea;
    par.Ripetizione = run.NumeroRipetizione;
    par.ModoWorst = core::g::ScanTabRec.ModoWorstLine;
    par.TavolaMast = run.TavolaMast;
    par.AltezzaCm = run.AltezzaCm;
    par.AngoloGradi = run.AngoloGradi;
    par.PrioritaMT = core::g::ParComuniRec.PrioritaMT;
    par.SubMisuraAperta = run.File.SubMisuraAperta;
    par.Data = data;
    const EtichettaPasso stato = DetEtichettaPasso(par);
    etichetta->setProperty("Caption", stato.Caption);
    etichetta->setVisible(stato.Visibile);
}

enum class EsitoPassi { Finito, Riprova, Uscito };

// Expects ContaPassi at 0. The arrays are initialised once, ahead of the loop, so the line passes
// of a range share them.
EsitoPassi MisuraPassi(StatoRunSweep& run, StatoRangeSweep& range) {
    range.NumPassi = DeterminaNumLineTot(range.Riga);
    range.IndiceLinea = 0;
    ParInizArraySweep par;
    par.FreqStart = range.Start;
    par.FreqStop = range.Stop;
    par.Step = range.Step;
    par.TavolaMast = run.TavolaMast;
    par.InviluppoPresente = run.InviluppoPresente;
    par.NumPassi = range.NumPassi;
    // Limited before narrowing: repetition 40000 is passed as 32767 instead of wrapping to a
    // negative number.
    par.NumRipetizione = int16_t(std::min(run.NumeroRipetizione, 32767));
    par.ContaPassi = range.ContaPassi;
    par.Riga = range.Riga;
    par.InsLossAttivo = InsLoss();
    InizArraySweep(par);

    for (;;) {
        ParNomiFilePasso nomi;
        nomi.CartellaMisura = run.CartellaMisura;
        nomi.TitoloMisura = run.TitoloMisura;
        nomi.Riga = range.Riga;
        nomi.Ripetizione = run.NumeroRipetizione;
        nomi.SuffissoPasso = TestaPassoLinea(range.Riga, range.NumPassi, range.IndiceLinea);
        nomi.CodiceInsLoss = DeterminaStInsLossSweep(run.PassoInsLoss, true, InsLoss());
        nomi.TavolaMast = run.TavolaMast;
        nomi.AltezzaCm = run.AltezzaCm;
        nomi.AngoloGradi = run.AngoloGradi;
        nomi.PrioritaMT = core::g::ParComuniRec.PrioritaMT;
        const NomiFilePasso file = DetNomiFilePasso(nomi);
        const AzioneSubMisura azione =
            DetAzioneSubMisura(run.NumeroRipetizione, InsLoss(), core::g::ScanTabRec.ModoWorstLine,
                               range.NumPassi, run.TavolaMast);
        const EsitoAperturaPasso aperti = ApriFilePasso(run.File, file, azione, run.TavolaMast);
        if (!aperti.Riuscita()) {
            ErroreApertura(run, aperti.FileNonAperto);
            return EsitoPassi::Riprova;
        }
        EvidenziaRiga(range.Riga);
        MostraStatoPasso(run, range, file);

        const EsitoPasso esito = MisuraPasso(run, range);
        // Tested before the files are touched, because the run's exit has already been taken.
        if (esito == EsitoPasso::Uscito)
            return EsitoPassi::Uscito;
        // The close writes the pass's last records.
        const bool chiusi = run.File.ChiudiTutti();
        // A link fault counts as such only if the close succeeded; otherwise the branch below
        // reports the write error, which matters more to the operator's data.
        if (esito == EsitoPasso::GuastoFlusso && chiusi)
            return EsitoPassi::Riprova;
        if (esito == EsitoPasso::ErroreFile || !chiusi) {
            ErroreScrittura(run, run.File.FileNonScritto());
            return EsitoPassi::Riprova;
        }
        // With two passes, the first leaves ContaPassi at 1 and moves on to line index 1; the
        // second brings it to 2 and ends the range. A count of 0 or 1 gives a single pass.
        ++range.ContaPassi;
        if (range.ContaPassi < range.NumPassi) {
            ++range.IndiceLinea;
            continue;
        }
        // After a time-out the operator gave up on, the receiver is not asked for its hold time.
        if (!run.AbortTimeOut && LetturaHTSweepPerFFT(range.Riga))
            settings::RileggiHoldTimeSW(range.Riga);
        return EsitoPassi::Finito;
    }
}

} // namespace

// Loads the envelope left by earlier results. A missing file is not an error: it gives an array
// sized for no data. False means a failed read or an array that could not be sized.
bool LeggiInviluppoRange(const QString& path, int64_t maxRecord,
                         std::vector<SweepLevRec>& inviluppo) {
    QByteArray dati;
    if (QFile::exists(path)) {
        std::optional<QByteArray> letti =
            core::LeggiInizioFile(path, maxRecord * BytesRecordLivelli);
        if (!letti)
            return false;
        dati = std::move(*letti);
    }
    // Integer division drops an incomplete record at the end of the file.
    const qint64 record = dati.size() / BytesRecordLivelli;
    // Leaves 100 entries beyond the data: 1200 bytes give 1200 / 12 + 100 = 200, and no file gives
    // 100.
    const auto n = static_cast<int32_t>(std::nearbyint(double(dati.size()) / 12.0 + 100.0));
    if (!DimensionaLivArr(inviluppo, n))
        return false;
    const auto* byte = reinterpret_cast<const uint8_t*>(dati.constData());
    for (qint64 i = 0; i < record && i < qint64(inviluppo.size()); ++i)
        for (int d = 0; d < DetectorPerRecord; ++d) {
            const qint64 at = i * BytesRecordLivelli + 2 * d;
            // Levels are stored low byte first and signed: bytes 9C FF make 0xFF9C, which is -100.
            inviluppo[size_t(i)][size_t(d)] = int16_t(uint16_t(byte[at] | (byte[at + 1] << 8)));
        }
    return true;
}

EsitoRange MisuraRange(StatoRunSweep& run, int16_t riga) {
    StatoRangeSweep range;
    range.Riga = riga;
    if (!Prologo(run, range))
        return EsitoRange::Uscito;
    for (;;) {
        // A retry can arrive here with files of the failed attempt still open.
        run.File.ChiudiTutti();
        // The first repetition at the first position has no envelope to read. On a retry
        // range.Step may already be the step the receiver accepted, and the record limit follows
        // it.
        if (run.NumeroRipetizione > 1 || run.InviluppoPresente) {
            const QString relativo = PercorsoRisultato(run, riga);
            if (!LeggiInviluppoRange(PercorsoSweep(relativo),
                                     core::RecordRange(range.Start, range.Stop, range.Step),
                                     InviluppoRange)) {
                ErroreApertura(run, relativo);
                continue;
            }
        }
        // MisuraPassi advances this counter, so without the reset a retry would start partway
        // through the line passes.
        range.ContaPassi = 0;
        const EsitoPassi esito = MisuraPassi(run, range);
        if (esito == EsitoPassi::Riprova)
            continue;
        return esito == EsitoPassi::Uscito ? EsitoRange::Uscito : EsitoRange::Finito;
    }
}

} // namespace sweep
