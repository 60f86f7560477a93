/*
 * Reads a stored sweep, up to ten rows of result files sharing one base path, and draws it on the
 * graph or, in report-file mode, writes its points to a text file. A `Motore` serves one call:
 * `Esegui` prepares the call once, repeats the reading until one completes, then closes with
 * `concludi`. Within a reading, `leggiRiga` opens a row's files and `leggiPunti` turns each record
 * it handles into levels and a frequency for the merge, the trace, the peak list and the report
 * rows. Results land in program-wide state, mainly `core::g`, and a file failure starts the
 * reading again from row 0.
 */
#include "archive/engine/engine.h"

#include "archive/engine/column_cursor.h"
#include "archive/engine/graph_texts.h"
#include "archive/engine/point_stores.h"
#include "archive/engine/stored_factors.h"
#include "archive/engine/stored_files.h"
#include "archive/engine/trace_drawing.h"
#include "archive/outputs/picture_prints.h"
#include "archive/outputs/report_rows.h"
#include "archive/outputs/stored_sweep_text.h"
#include "archive/outputs/sub_range.h"
#include "core/bounded_reads.h"
#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "graph/graph_border.h"
#include "graph/graph_colours.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_symbols.h"
#include "graph/scale.h"
#include "graph/sweep_limits.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_points.h"
#include "graph/sweep_zoom.h"
#include "modes/main_window_controls.h"
#include "platform/clock.h"
#include "platform/do_events.h"
#include "platform/file_names.h"
#include "platform/picture_box.h"
#include "platform/xp_check.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "sweep/run/run_state.h"
#include "sweep/view/view_controls.h"
#include "tables/mast_test_state.h"
#include "tables/sub_range_window.h"

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

namespace archive {

namespace {

using graph::SweepPointRec;

// Rows 0 to 9, whose result files end in .RS0 to .RS9.
constexpr int NumRighe = 10;
constexpr int16_t AncillareMastTable = 5;
constexpr double IntervalloRefreshS = 0.05;
constexpr double IntervalloFattoriS = 0.1;
// Used as a bit mask on the point number: `k & 255` is zero at 0, 256, 512 and so on. It must stay
// one less than a power of two.
constexpr int64_t OgniPuntiOrologio = 255;
/// Points the FQ7 axis and the point list keep beyond the set's own.
constexpr int64_t PuntiOltre = 100;

double ora() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

/// The display indexes the point lists remember for the whole program.
MemoriaIndici& memoriaIndici() {
    // Built at the first call and kept until the program ends, so it outlives each `Motore` and
    // carries over from one drawing to the next.
    static MemoriaIndici memoria;
    return memoria;
}

/// The detectors the measure holds, by detector index (-1 = absent).
LivelliDet detPresenti() {
    // The level array holds indexes here, not levels: with detectors 0 and 3 measured the result
    // is {0, -1, -1, 3, -1, -1}.
    LivelliDet presenti{};
    for (int16_t d = 0; d < 6; ++d)
        presenti[size_t(d)] = settings::DetMisuraSweep[size_t(d)] == 1 ? d : int16_t(-1);
    return presenti;
}

bool lockSpuntato() {
    const XPCheck* lock = scantab::mw::CHKLock();
    return lock && lock->isChecked();
}

// A detector without a check box falls back on `DetVisSweep`. The result is -1 when no detector is
// selected.
int16_t primoDetSpuntato() {
    for (int16_t d = 0; d < 6; ++d) {
        const XPCheck* box = graph::mw::CHKDetector(d);
        if (box ? box->isChecked() : settings::DetVisSweep[size_t(d)] == 1)
            return d;
    }
    return -1;
}

/// The files of one row, read whole.
struct FileRiga {
    // An empty optional in `posizioni` means the row has no position file. That differs from a
    // position file with no bytes, which ends the row at its first record.
    QString risultato;
    QByteArray livelli;
    std::optional<QByteArray> posizioni;
};

/// A row's result file opened: its scan-table row, the mirror its points go to, and the file
/// the sub-range marks rewrite in place with the position of the next record to rewrite.
struct RigaInLettura {
    // Holds references and a pointer to locals of `leggiRiga`, so it must not outlive that call.
    const core::ScanTabRangeRec& riga;
    int16_t r;
    const FileRiga& file;
    SpecchioCOPYFC* specchio;
    QFile& marcato;
    int64_t& posMarca;
};

class Motore {
public:
    // Two separate decisions come from the file name. With a name given but
    // `ReportTracciaCorrente` at 0, `modoFile_` is false, so the sweep is drawn, and
    // `azzeraDisplay_` is false too, so the old display points stay.
    Motore(const QString& base, const QString& fileReport, bool conHeader, bool righeReport,
           int16_t confronto)
        : base_(base), fileReport_(fileReport), conHeader_(conHeader), righeReport_(righeReport),
          confronto_(confronto), modoFile_(!fileReport.isEmpty() && ReportTracciaCorrente != 0) {
        // A report file with another trace marked draws, but keeps the display points.
        azzeraDisplay_ = fileReport.isEmpty();
    }

    void Esegui();

private:
    // `Riprova` means that the whole reading starts again, not just the row that failed.
    enum class Esito { Completa, Riprova };

    void preparaChiamata();
    void preparaLettura();
    Esito leggiRighe();
    Esito leggiRiga(int r);
    /// The point loop of a row, from the column `xPrev` on; the number of records handled.
    /// The points read, or nothing when a sub-range mark could not be written.
    std::optional<int64_t> leggiPunti(const RigaInLettura& lettura, int16_t xPrev);
    /// The points from k to `fine` of the column that the merge open on it swallows, in one
    /// loop, as the point loop would take each of them; up to the first whose count of levels
    /// is not `validi`. The next point to read.
    int64_t fondiColonna(int64_t k, int64_t fine, const char* livelli, double start, double step,
                         int16_t validi, PuntoLetto& p);
    Esito guasto();
    void concludi();

    /// One point inside the plot; true when the merge swallowed it.
    bool disegnaPunto(LivelliDet& liv, const PuntoLetto& p, const RigaTraccia& riga);
    /// The report rows of a drawn or merged point, from its levels as read.
    void aggiungiRigheReport(const LivelliDet& letti, const PuntoLetto& p);
    /// The asse FQ7 when the set has one.
    void leggiAsseFQ7();
    /// The records of a row's files the reading can use.
    int64_t recordLeggibili(const core::ScanTabRangeRec& riga) const;
    std::optional<FileRiga> apriRiga(int r, bool& guastoApertura);

    QString base_;
    QString fileReport_;
    bool conHeader_;
    bool righeReport_;
    int16_t confronto_;
    bool modoFile_;
    bool azzeraDisplay_;

    // For the whole call.
    StatoTracce tracce_;
    DetRiferimento rif_;
    FattoriSelezionati fattori_;
    bool senzaFusione_ = false;
    bool fileMT_ = false;
    bool tabPicchi_ = true;
    int16_t detFinale_ = 0;
    LivelliDet presenti_{};
    float offset_ = 0;
    int16_t ultimaColonna_ = 0;
    double prossimoRefresh_ = 0;
    double prossimiFattori_ = 0;
    bool conFattori_ = false;
    QString dataOra_;
    std::optional<RigheReport> righe_;

    // For one reading (a Retry starts them again).
    ElencoPunti elenco_;
    /// The records the set's result files hold, each no more than a row reads.
    int64_t recordSet_ = 0;
    // The next entry of `elenco_` to fill. It runs on across the rows and goes back to 0 only with
    // a new reading.
    int64_t indiceElenco_ = 0;
    StatoPicchi picchi_;
    std::vector<float> asseFQ7_;
    bool usaFQ7_ = false;
    // How many axis values the rows before this one have used.
    int64_t offsetFQ7_ = 0;
    Accumulo accumulo_;
    /// The text file of report-file mode, written anew by every reading.
    std::optional<EsportazioneTXT> esportazione_;
};

// `concludi` runs once, after a complete reading. What `preparaChiamata` sets is kept across
// retries, while `preparaLettura` must reset whatever a broken reading left half filled.
void Motore::Esegui() {
    preparaChiamata();
    for (;;) {
        preparaLettura();
        if (leggiRighe() == Esito::Riprova)
            continue;
        concludi();
        return;
    }
}

void Motore::preparaChiamata() {
    // Already due, so with /SETFCSWEEP the first point of the first row processes events.
    prossimiFattori_ = ora();
    // Switched back on near the end of `concludi`, the one way out of `Esegui`.
    graph::AbilitaGrafELivRif(false);
    const int offsetColori = graph::ColourSet() != 0 ? 6 : 0;
    graph::RigaScanEvidenziata = 0;
    tracce_.precedenti.fill(LivelloNessuno);
    std::vector<SweepPointRec>& punti = core::g::PuntiSweep;
    if (azzeraDisplay_) {
        for (SweepPointRec& q : punti) {
            q.LivDet.fill(LivelloNessuno);
            q.RangeMis = -1;
            q.FreqMis = 0;
            q.PosMast = graph::PosizioneAssente;
            q.PosTable = graph::PosizioneAssente;
        }
    }
    for (GruppoDet& g : tracce_.gruppi)
        g = GruppoDet();

    const bool bloccato = lockSpuntato();
    const core::ParStandRec& opzioni = core::g::ParStandRec;
    for (int16_t d = 0; d < 6; ++d) {
        const auto det = size_t(d);
        const auto& colori = confronto_ == 0 ? opzioni.ColoreDetRif : opzioni.ColoreDetConfronto;
        // The trace colour follows the colour set and the shape beside the check box does not:
        // with a nonzero set, detector 2 draws in entry 8 and its shape keeps entry 2.
        tracce_.colore[det] = colori[det + size_t(offsetColori)];
        if (QWidget* shape = sweep::mw::ShapeCHKColDet(d)) {
            shape->setProperty("FillColor", colori[det]);
            shape->setProperty("BorderColor", colori[det]);
        }
        // The main trace draws the detectors the measure holds and, unless locked, ticks their
        // boxes to match. A comparison trace draws the detectors chosen for display and leaves the
        // boxes alone.
        if (confronto_ == 0) {
            tracce_.disegna[det] = settings::DetMisuraSweep[det];
            if (!bloccato) {
                if (XPCheck* box = graph::mw::CHKDetector(d)) {
                    // Raised just around `setChecked`, so that this change of the box can be told
                    // from the operator's.
                    graph::IgnoraCambioCHKDetector = true;
                    box->setChecked(settings::DetMisuraSweep[det] == 1);
                    graph::IgnoraCambioCHKDetector = false;
                }
            }
        } else {
            tracce_.disegna[det] = settings::DetVisSweep[det];
        }
    }
    const core::ParComuniRec& par = core::g::ParComuniRec;
    if (par.NumFreqLimMT == 1 && settings::StatoStep2MT > 0)
        core::g::ParStandRec.DetectorReport = 0;
    senzaFusione_ = core::SwitchPresente(QStringLiteral("/RSCOMP"));
    fileMT_ = ControllaFileMisuraMT(base_ + QStringLiteral(".TMP"));
    tabPicchi_ = !(par.Accessorio == AncillareMastTable && !fileMT_);
    // Must come after the loop above: `primoDetSpuntato` reads the check boxes that the loop has
    // just set from the measure.
    rif_ = {core::g::MultiMKTab.DetPicchiSel, bloccato, primoDetSpuntato()};
    presenti_ = detPresenti();
    detFinale_ = PrimoDetFinale(presenti_);
    offset_ = core::g::ScalaGrafRec.OffsetCampioni;
    // The last valid index of `PuntiSweep`, or 0 when it is empty; the points' column indexes are
    // clamped to it.
    ultimaColonna_ = int16_t(std::max<qsizetype>(qsizetype(punti.size()) - 1, 0));
    conFattori_ = core::SwitchPresente(QStringLiteral("/SETFCSWEEP"));
    fattori_ = FattoriSelezionati::DallaFinestra();
    if (righeReport_ || modoFile_)
        dataOra_ = core::DetDataOraMisura(base_);
    if (righeReport_)
        righe_.emplace();
}

void Motore::preparaLettura() {
    const QString cartella = core::g::DirBase + QStringLiteral("Sweep/");
    core::CreaDirSenzaErrori(cartella);
    core::CreaDirSenzaErrori(cartella + core::DetDirMeasSweep());
    if (righe_)
        righe_->IniziaLettura();
    // When the text file cannot be opened, the outcome is kept in `EsitoEsportazioneTXT` and the
    // reading goes on without an export. `modoFile_` stays true, so the points are still not
    // drawn.
    if (modoFile_) {
        esportazione_.emplace();
        if (!esportazione_->Apri(fileReport_, conHeader_, dataOra_)) {
            EsitoEsportazioneTXT = esportazione_->Esito();
            esportazione_.reset();
        }
    }
    if (tabPicchi_)
        AzzeraTabPicchi(core::g::ListaPicchiSweep);
    core::g::SweepDisegnato.NPuntiDisegnati = 0;
    // Never more entries than the set's points can fill, however the table is sized.
    recordSet_ = 0;
    // The integer division drops an incomplete last record, and a row without a file adds 0
    // because its size reads as 0.
    for (int r = 0; r < NumRighe; ++r)
        recordSet_ += std::min<int64_t>(
            QFileInfo(base_ + QStringLiteral(".RS") + QString::number(r)).size() / BytesSweepLevRec,
            core::MaxPuntiRange);
    // With 1000 records in the set, the list starts with the smaller of the configured size and
    // 1100, plus 1.
    elenco_.Inizia(core::g::PuntiSweepVis,
                   std::min(DimensioneElencoPuntiSweep(), recordSet_ + PuntiOltre) + 1);
    indiceElenco_ = 0;
    picchi_ = StatoPicchi();
    offsetFQ7_ = 0;
    usaFQ7_ = false;
    asseFQ7_.clear();
}

// One axis file serves the whole set and is looked up without regard to case. Without it the list
// keeps the size from `preparaLettura`, and frequencies are computed from each row's start and
// step.
void Motore::leggiAsseFQ7() {
    usaFQ7_ = false;
    const QString titolo = core::DetNomeFileSenzaExt(base_) + QStringLiteral(".FQ7");
    const QString trovato = platform::FindIgnoringCase(core::DetDirDaPercorso(base_), titolo);
    if (trovato.isEmpty() || !QFileInfo(trovato).isFile())
        return;
    // Only the values the set's result files can index.
    asseFQ7_ =
        LeggiAsseFQ7(core::LeggiInizioFile(trovato, recordSet_ * BytesFQ7).value_or(QByteArray()));
    // The list is started a second time because its length now follows the axis. This has to
    // happen before any point is stored, hence the call at row 0.
    elenco_.Inizia(core::g::PuntiSweepVis, int64_t(asseFQ7_.size()));
    usaFQ7_ = true;
}

Motore::Esito Motore::leggiRighe() {
    for (int r = 0; r < NumRighe; ++r) {
        const Esito esito = leggiRiga(r);
        if (esito != Esito::Completa)
            return esito;
    }
    return Esito::Completa;
}

// If the question returns at all, the answer counts as a retry; ending the program is left to the
// call itself.
Motore::Esito Motore::guasto() {
    core::ChiediRiprovaOTermina(QStringLiteral("Failed loading"));
    return Esito::Riprova;
}

// With an axis of 500 values of which earlier rows used 300, this row may read 200. Once the axis
// is used up the count stays at 0 and never goes negative.
int64_t Motore::recordLeggibili(const core::ScanTabRangeRec& riga) const {
    if (usaFQ7_)
        return std::max<int64_t>(int64_t(asseFQ7_.size()) - offsetFQ7_, 0);
    return core::RecordRange(riga.FreqStartRiga, riga.FreqStopRiga, riga.FreqStepRiga);
}

// Three outcomes: a file; nothing with the flag false, for a row that has no result file and is
// skipped; nothing with the flag true, for a file that could not be read, which leads to a retry.
std::optional<FileRiga> Motore::apriRiga(int r, bool& guastoApertura) {
    guastoApertura = false;
    FileRiga file;
    file.risultato = base_ + QStringLiteral(".RS") + QString::number(r);
    if (!QFileInfo(file.risultato).isFile())
        return std::nullopt;
    MarkerSweepVisibile = core::True;
    // Only the records the row can read: a longer file is read in its needed part.
    const int64_t record = recordLeggibili(core::g::ScanTabRec.RigheScanTab[size_t(r)]);
    std::optional<QByteArray> livelli =
        core::LeggiInizioFile(file.risultato, record * BytesSweepLevRec);
    if (!livelli) {
        guastoApertura = true;
        return std::nullopt;
    }
    file.livelli = std::move(*livelli);
    const QString pos = DetFilePosMT(file.risultato, graph::TipoNodoMTSel, int16_t(r));
    if (!pos.isEmpty()) {
        file.posizioni = core::LeggiInizioFile(pos, record * BytesPosMTFile);
        if (!file.posizioni) {
            guastoApertura = true;
            return std::nullopt;
        }
    }
    return file;
}

Motore::Esito Motore::leggiRiga(int r) {
    const core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(r)];
    const double start = riga.FreqStartRiga;
    const double stop = riga.FreqStopRiga;
    const double step = riga.FreqStepRiga;
    const settings::FreqGrafSweepRec& finestra = settings::FreqGrafSweep;
    // Done before the return for an unused row, so the axis is loaded for the later rows even when
    // row 0 has a start of 0.
    if (r == 0)
        leggiAsseFQ7();
    // The trace enters at the row's start or at the window's lower edge, whichever column lies
    // further right.
    const int16_t xPrev = std::max(graph::DetXLogFreq(float(start * 1000000.0)),
                                   graph::DetXLogFreq(float(double(finestra.MinMHz) * 1000000.0)));
    AzzeraConteggiGruppi(tracce_);
    // A start frequency of 0 marks a row not in use. It leaves the drawn limits and the axis
    // offset untouched.
    if (start == 0)
        return Esito::Completa;
    if (esportazione_)
        esportazione_->IniziaRange(start, stop, step);
    // Closes any merge still open, so that points of two rows are not merged into one another.
    accumulo_.flag = 0;
    graph::SweepDisegnatoRec& limiti = core::g::SweepDisegnato;
    // Row 0 of the main trace sets the limits and the rest only widen them: rows of 0.15 to 30 and
    // 30 to 1000 MHz give 0.15 to 1000. A comparison trace widens from its row 0 on, so the main
    // trace's limits are kept.
    if (r == 0 && confronto_ == 0) {
        limiti.FreqMinSweep = start;
        limiti.FreqMaxSweep = stop;
        limiti.PassoMinSweep = step;
    } else {
        limiti.FreqMinSweep = std::min(limiti.FreqMinSweep, start);
        limiti.FreqMaxSweep = std::max(limiti.FreqMaxSweep, stop);
        limiti.PassoMinSweep = std::min(limiti.PassoMinSweep, step);
    }

    bool guastoApertura = false;
    const std::optional<FileRiga> file = apriRiga(r, guastoApertura);
    if (guastoApertura)
        return guasto();
    if (!file)
        return Esito::Completa;
    // The sub-range marks rewrite the records of the file in place, one behind the other.
    QFile marcato(file->risultato);
    int64_t posMarca = 0;
    if (sweep::RiscritturaHeaderSR && !marcato.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return guasto();
    std::optional<SpecchioCOPYFC> specchio =
        SpecchioCOPYFC::Apri(base_, ".RS" + QString::number(r));

    RigaInLettura lettura{riga,    int16_t(r), *file, specchio ? &*specchio : nullptr,
                          marcato, posMarca};
    const std::optional<int64_t> letti = leggiPunti(lettura, xPrev);
    if (!letti)
        return guasto();
    if (platform::PictureBox* pict = graph::mw::MainPict())
        pict->Refresh();
    if (specchio && !specchio->Chiudi())
        return guasto();
    // Advanced only when the row is complete: if rows 0 and 1 handled 300 and 200 records, point 0
    // of row 2 takes axis value 500.
    offsetFQ7_ += *letti;
    return Esito::Completa;
}

std::optional<int64_t> Motore::leggiPunti(const RigaInLettura& lettura, int16_t xPrev) {
    const core::ScanTabRangeRec& riga = lettura.riga;
    const double start = riga.FreqStartRiga;
    const double stop = riga.FreqStopRiga;
    const double step = riga.FreqStepRiga;
    const settings::FreqGrafSweepRec& finestra = settings::FreqGrafSweep;
    const bool righeTabella = riga.StepDaTabella == 1;
    RigaTraccia traccia;
    traccia.gruppi = righeTabella || fileMT_;
    traccia.n = fileMT_ ? core::g::ParComuniRec.OpzioneMT : riga.NumPassiRiga;
    traccia.ultimaColonna = ultimaColonna_;
    // Peaks are gathered here only for the kinds of row named in this condition, and not at all
    // when `tabPicchi_` is off.
    const bool picchiRiga = tabPicchi_ && (riga.SmartDetRiga == 1 || righeTabella ||
                                           core::g::ParComuniRec.SubRangeMisura == 1 ||
                                           core::g::ParComuniRec.SubRangeMisura == 2 ||
                                           core::g::ParComuniRec.Accessorio == AncillareMastTable);
    const std::function<int(double)> colonnaDi = [this](double freq) {
        return std::clamp<int>(graph::DetXLogFreq(float(freq * 1000000.0)), 0, ultimaColonna_);
    };
    const auto fLow = float(graph::DetFreqDaXLog(0) / 1000000.0);
    const double fMax = core::g::ScalaGrafRec.FMax;
    ColonneRiga colonne(start, step);
    const FileRiga& file = lettura.file;
    const int64_t numero = NumeroRecord(file.livelli, BytesSweepLevRec);
    // Without a position file the limit is set beyond reach, so only the result file's length ends
    // the loop.
    const int64_t numeroPos =
        file.posizioni ? NumeroRecord(*file.posizioni, BytesPosMTFile) : INT64_MAX;
    const char* const livelli = file.livelli.constData();
    const char* const posizioni = file.posizioni ? file.posizioni->constData() : nullptr;
    const bool conFattoriScelti = !fattori_.Vuota();
    // Nothing but the merge asks for a point it swallows: its column's run goes in one loop.
    const bool colonneInUnCiclo = !posizioni && !usaFQ7_ && !sweep::RiscritturaHeaderSR &&
                                  !conFattori_ && !conFattoriScelti && !lettura.specchio &&
                                  !righe_ && !modoFile_ && step > 0;
    // What the points of the row share; the position stays until the next record replaces it.
    PuntoLetto p;
    p.range = lettura.r;
    p.step = float(step);
    p.fileMT = fileMT_;
    p.rigaTabella = righeTabella;
    // -1 stands for no record yet. Later a change in the number of detectors with a level, say
    // from 2 to 1, closes the open merge, so that a merge holds only points with the same count.
    int16_t validi = -1;
    int64_t k = 0;
    while (k < numero) {
        LivelliDet liv = LeggiLivelli(livelli + k * BytesSweepLevRec);
        const int16_t conteggio = Presenti(liv);
        if (validi != -1 && conteggio != validi)
            accumulo_.flag = 0;
        validi = conteggio;
        if (posizioni) {
            if (k >= numeroPos)
                break;
            p.pos = LeggiPosizione(posizioni + k * BytesPosMTFile);
        }
        double f = 0;
        if (usaFQ7_) {
            const int64_t i = k + offsetFQ7_;
            // The receiver's Single as its text reads: 30.1, not 30.10000038.
            f = i >= 0 && size_t(i) < asseFQ7_.size() ? core::ValoreTestoSng(asseFQ7_[size_t(i)])
                                                      : 0.0;
        } else {
            // Multiplied out from k instead of adding the step repeatedly, so rounding errors do
            // not pile up: start 30 and step 0.05 give 31 at point 20.
            f = start + step * double(k);
        }
        if (sweep::RiscritturaHeaderSR &&
            !MarcaPuntiFuoriSR(liv, f, step, lettura.marcato, lettura.posMarca))
            return std::nullopt;
        if (conFattori_ && (k & OgniPuntiOrologio) == 0 && ora() >= prossimiFattori_) {
            prossimiFattori_ = ora() + IntervalloFattoriS;
            platform::DoEvents();
        }
        // The order matters: the sub-range marking above works before the selected factors are
        // applied, while the mirror below, the trace and the peaks take the levels after them.
        if (conFattoriScelti)
            fattori_.Applica(liv, f);
        if (lettura.specchio)
            lettura.specchio->Aggiungi(liv);

        bool clamp = false;
        // A row ending at 30 in a window up to 1000 MHz reaches 30, closes its trace with
        // `SegmentoFinale` and stops. If the window and `fMax` also end at 30, the point is not
        // below `MaxMHz` nor above `fMax`, so it is drawn as an ordinary point on the last
        // frequency.
        if (f >= fMax || f >= stop) {
            if (float(f) < finestra.MaxMHz) {
                if (!(stop < f || float(stop) <= finestra.MinMHz) && !modoFile_)
                    SegmentoFinale(liv, xPrev, graph::DetXLogFreq(float(stop * 1000000.0)),
                                   righeTabella, riga.NumPassiRiga, offset_, tracce_);
                break;
            }
            if (f > fMax)
                break;
            f = fMax;
            clamp = true;
        }
        // Points below the first column's frequency are not counted or drawn, but they still reach
        // the peak list and the previous levels further down.
        if (float(f) >= fLow) {
            ++core::g::SweepDisegnato.NPuntiDisegnati;
            // The column cursor knows only the frequencies start + step * k. A value from the axis
            // file, or one moved to `fMax`, needs its own computation.
            const int16_t x =
                usaFQ7_ || clamp ? graph::DetXLogFreq(float(f * 1000000.0)) : colonne.Colonna(k);
            p.f = f;
            p.r = x;
            p.idx = int16_t(std::clamp<int>(x, 0, ultimaColonna_));
            p.c = int16_t(std::min<int>(x + 1, ultimaColonna_));
            // Report-file mode ends its work on the point here: it goes to the text file and,
            // where the row asks for it, to the peaks, but display points and trace are left
            // alone.
            if (modoFile_) {
                if (esportazione_)
                    esportazione_->Punto(liv, p.pos, f, finestra.MaxMHz);
                ++indiceElenco_;
                xPrev = x;
                ++k;
                if (picchiRiga)
                    AggiornaTabPicchiSweep(core::g::ListaPicchiSweep, core::g::PuntiSweep, liv, f,
                                           step, detFinale_, presenti_, picchi_, colonnaDi);
                continue;
            }
            // The trace needs the column of the point before, so `xPrev` is copied here and moved
            // on only after the drawing.
            traccia.k = k;
            traccia.xPrev = xPrev;
            const bool fuso = disegnaPunto(liv, p, traccia);
            ++indiceElenco_;
            xPrev = x;
            // A merged point skips the peaks and the previous levels, which are updated by points
            // that were drawn.
            if (fuso) {
                ++k;
                // The run stops at the column's last point or the file's last record. If point 40
                // was merged and its column reaches to 55, points 41 to 55 go in one loop. The
                // run's last frequency must lie below `fMax` and `stop`, because `fondiColonna`
                // does not handle the end of a row.
                const int64_t fine = std::min(colonne.FineColonna(), numero - 1);
                const double fFine = start + step * double(fine);
                if (colonneInUnCiclo && k <= fine && fFine < fMax && fFine < stop)
                    k = fondiColonna(k, fine, livelli, start, step, validi, p);
                continue;
            }
        }
        if (picchiRiga)
            AggiornaTabPicchiSweep(core::g::ListaPicchiSweep, core::g::PuntiSweep, liv, f, step,
                                   detFinale_, presenti_, picchi_, colonnaDi);
        AggiornaPrecedenti(liv, offset_, tracce_);
        ++k;
        // The clock is read every few hundred points only.
        if ((k & OgniPuntiOrologio) == 0 && ora() > prossimoRefresh_) {
            prossimoRefresh_ = ora() + IntervalloRefreshS;
            if (platform::PictureBox* pict = graph::mw::MainPict())
                pict->Refresh();
        }
    }
    // Counts records handled, including those below the first column; the record at which the loop
    // broke off is left out.
    return k;
}

// Expects a merge already open on the column in `p.idx`, with `p` still holding that column's
// values; only the frequency changes from point to point. With an index outside `PuntiSweep` it
// returns k unchanged, and the point loop carries on alone.
int64_t Motore::fondiColonna(int64_t k, int64_t fine, const char* livelli, double start,
                             double step, int16_t validi, PuntoLetto& p) {
    std::vector<graph::SweepPointRec>& punti = core::g::PuntiSweep;
    if (p.idx < 0 || size_t(p.idx) >= punti.size())
        return k;
    // A reference, not a copy: the comparison in the loop must see the levels that
    // `AggiornaPuntoGrafSweep` has just raised in this column.
    const graph::SweepPointRec& colonna = punti[size_t(p.idx)];
    MemoriaIndici& memoria = memoriaIndici();
    // Kept apart from what the calls below may write, so that the loop holds them in registers.
    LivelliDet massimi = accumulo_.massimi;
    LivelliDet minimi = accumulo_.minimi;
    const int64_t inizio = k;
    for (; k <= fine; ++k) {
        const LivelliDet liv = LeggiLivelli(livelli + k * BytesSweepLevRec);
        // This record is left unread, so the point loop meets it next, sees the changed count and
        // closes the merge.
        if (Presenti(liv) != validi)
            break;
        p.f = start + step * double(k);
        elenco_.Scrivi(indiceElenco_ + (k - inizio), liv, p, validi > 0);
#pragma GCC unroll 6
        for (int d = 0; d < 6; ++d) {
            const auto det = size_t(d);
            if (liv[det] == LivelloNessuno)
                continue;
            // The display point is touched only for a level above the one it holds, while the
            // merge's extremes take in each level present.
            if (colonna.LivDet[det] < liv[det])
                AggiornaPuntoGrafSweep(punti, d, liv, p, rif_, memoria);
            massimi[det] = std::max(massimi[det], liv[det]);
            minimi[det] = std::min(minimi[det], liv[det]);
        }
    }
    // The extremes were kept in locals and have to go back before returning, because the next call
    // of the merge continues from them.
    accumulo_.massimi = massimi;
    accumulo_.minimi = minimi;
    indiceElenco_ += k - inizio;
    // Keeps the count equal to what the point loop would have reached: a run from 41 to 55 adds
    // 15.
    core::g::SweepDisegnato.NPuntiDisegnati += int32_t(k - inizio);
    return k;
}

// The levels are copied first because the merge and the drawing receive `liv` by reference, and
// the report rows need the values as they came in. Rows drawn in groups and the /RSCOMP switch
// turn merging off.
bool Motore::disegnaPunto(LivelliDet& liv, const PuntoLetto& p, const RigaTraccia& riga) {
    const LivelliDet letti = liv;
    tables::PuntoSweepVisRec* voce = elenco_.Voce(indiceElenco_);
    const bool fusione = !riga.gruppi && !senzaFusione_;
    if (fusione &&
        AccumulaPuntoSweep(liv, p, accumulo_, tracce_.precedenti, offset_, voce,
                           core::g::PuntiSweep, rif_, memoriaIndici(), indiceElenco_ == 0)) {
        aggiungiRigheReport(letti, p);
        return true;
    }
    DisegnaPuntoTraccia(liv, p, riga, !fusione, offset_, tracce_, voce, core::g::PuntiSweep, rif_,
                        memoriaIndici());
    aggiungiRigheReport(letti, p);
    return false;
}

void Motore::aggiungiRigheReport(const LivelliDet& letti, const PuntoLetto& p) {
    if (!righe_)
        return;
    // Levels are hundredths of a dB above the offset: a level of 4550 with an offset of 1000 gives
    // 35.5 dB. Only the detector chosen for the report, and only when it has a level, feeds the
    // sweep report row.
    const int16_t detReport = core::g::ParStandRec.DetectorReport;
    for (int16_t d = 0; d < 6; ++d) {
        const int16_t livello = letti[size_t(d)];
        const float dB = (float(livello) - offset_) / 100.0f;
        if (livello != LivelloNessuno && d == detReport)
            righe_->AggiornaRigheReportSweep(p.f, dB, p.pos.Mast, p.pos.Table, dataOra_);
        righe_->AggiornaRigheReportDSD(p.f, dB, d, p.pos.Mast, p.pos.Table, dataOra_);
    }
}

// Runs after the last row, when the list and peaks are complete. The border and texts come first,
// then the markers and peak symbols, and the graph is enabled again only after them.
void Motore::concludi() {
    elenco_.Completa();
    CopiaHeaderCOPYFC(base_);
    if (sweep::RiscritturaHeaderSR)
        SalvaHeaderSweepDet();
    graph::DisegnaCorniceGraf();
    if (core::mainwin::CurrentTab() == core::mainwin::TabSweepsArchive) {
        StampaTestiGraficoMisura(lockSpuntato());
        graph::VisualizzaLimitiSweep();
    }
    // A failure on closing is stored in `EsitoEsportazioneTXT`; success leaves that variable as it
    // was.
    if (esportazione_) {
        if (!esportazione_->Chiudi())
            EsitoEsportazioneTXT = esportazione_->Esito();
        esportazione_.reset();
    }
    if (QWidget* barra = modes::mw::PBTimerSweep(0)) {
        barra->setVisible(false);
        barra->setProperty("Caption", QString());
    }
    if (StampaMultiMKRichiesta)
        StampaMultiMKSuGrafico();
    StampaSimboliSuGrafico();
    graph::VisualizzaSimboliPicchi();
    graph::AbilitaGrafELivRif(true);
    if (tables::FrmGridSRAperta()) {
        CopiaImmagineGrafico();
        VisualizzaBandeSR();
    }
}

} // namespace

void VisualizzaFileRisultati(const QString& base, const QString& fileReport, bool conHeader,
                             bool righeReport, int16_t confronto) {
    // The object is a temporary, so what outlives the call is the program-wide state and the
    // remembered display indexes.
    Motore(base, fileReport, conHeader, righeReport, confronto).Esegui();
}

} // namespace archive
