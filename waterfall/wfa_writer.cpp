/*
 * Turns the Analyzer's current trace into records of a recording on disk. SalvaFileWaterfall
 * branches on k: trace 0 fixes the span, step, bandwidth and point count in StatoRegWF and writes
 * header and record as one new file, while a later trace must match that state, is written at its
 * own slot and then has the header fields patched in place. The levels pass through
 * LivelloDaMemorizzareWF both for the record and for the running extremes, so the header's range
 * is in the stored unit. Each write works out the path afresh from the name that InizFileWaterfall
 * trimmed.
 */
#include "waterfall/wfa_writer.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "core/safe_files.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/scale.h"
#include "link/rbw_lists.h"
#include "link/vocabulary.h"
#include "platform/atomic_file.h"
#include "platform/file_names.h"
#include "shell/mode_calls.h"
#include "waterfall/waterfall_calls.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cmath>

namespace waterfall {

namespace {

constexpr int16_t AccessorioPolarizzazioni = 3;
constexpr int16_t AccessorioMastTable = 5;
constexpr double SecondiOra = 3600;
constexpr double SecondiMinuto = 60;

QString messaggioSalvataggio(const QString& path) {
    return QStringLiteral("Cannot save file ") + QChar('\r') + path;
}

/// The trace the Analyzer shows: its max hold while that is on.
const std::vector<int16_t>& tracciaAnalyzer() {
    const graph::TracceAnalyzerRec& t = core::g::TracceAnalyzer;
    return core::g::ParComuniRec.MaxHoldAn == 1 ? t.TracciaMaxHoldAn : t.TracciaAn;
}

/// The offset the Analyzer took from the receiver's dBm readings, hundredths of dB.
float offsetUnitaAnalyzer() {
    float scala = 0;
    float campioni = 0;
    // The call fills both outputs; only the one that applies to trace samples is returned.
    graph::UnitLevelOffsets(rxlink::OffsetUnitaRx.OffsetTotale, scala, campioni);
    return campioni;
}

/// Writes `bytes` at `offset` of the open file; true when all of it went.
bool scriviA(QFile& file, int64_t offset, const QByteArray& bytes) {
    // A failed seek skips the write, and a short write or an error result of -1 differs from the
    // size, so each of them counts as failure.
    return file.seek(offset) && file.write(bytes) == bytes.size();
}

/// Runs `scrivi` on the recording's path; a failure asks Retry or Cancel, and Retry runs the
/// whole of it again.
void scriviFinoARiuscita(const std::function<bool(const QString& path)>& scrivi) {
    // The loop ends normally only through a successful write. An empty path is handled as a
    // failure too, and the path is recomputed on each pass.
    for (;;) {
        const QString path = PercorsoRegistrazioneWF();
        if (!path.isEmpty() && scrivi(path))
            return;
        core::ChiediRiprovaOTermina(messaggioSalvataggio(path));
    }
}

/// Opens the recording for writing and runs `scrivi` on it, as `scriviFinoARiuscita` does.
void scriviRegistrazione(const std::function<bool(QFile&)>& scrivi) {
    scriviFinoARiuscita([&](const QString& path) {
        QFile file(path);
        // ReadWrite keeps the existing contents, where WriteOnly alone would truncate the
        // recording. Unbuffered hands each write to the system at once, so the order of the writes
        // in scrivi is kept and an error shows in the call that caused it.
        return file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) && scrivi(file);
    });
}

// Reads StatoRegWF and the two release texts, so salvaPrimaTraccia has to set them before calling
// it.
HeaderWFARec headerCorrente() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    HeaderWFARec h;
    h.UltimoPunto = StatoRegWF.UltimoPunto;
    // The header goes to disk together with the first record, so it starts with a count of one.
    h.NumTracce = 1;
    h.FreqStart = StatoRegWF.FreqStart;
    h.FreqStop = StatoRegWF.FreqStop;
    h.PassoFreq = StatoRegWF.Passo;
    h.RBWAccoppiata = par.RBWAccoppiata;
    h.TestoRBW = rxlink::ListaRBWRx.value(par.IndiceBWIF);
    h.TestoFW = par.ReleaseFWMisura;
    h.TestoSW = par.ReleaseSWMisura;
    h.TestoIdentRx = shell::TestoIdentRx;
    h.TestoModelloRx = shell::NomeRxWaterfall;
    h.LivMin = StatoRegWF.LivMin;
    h.LivMax = StatoRegWF.LivMax;
    return h;
}

// Stores points 0 to UltimoPunto, so a value of 500 gives 501 levels. The trace is indexed without
// a check and must be at least that long. The time stamp is taken here, when the record is built,
// not when it reaches the disk.
QByteArray recordCorrente(const std::vector<int16_t>& traccia, float offset) {
    std::vector<int16_t> livelli(size_t(StatoRegWF.UltimoPunto) + 1);
    for (size_t i = 0; i < livelli.size(); ++i)
        livelli[i] = LivelloDaMemorizzareWF(traccia[i], offset);
    return TracciaToBytes(livelli.data(), int32_t(livelli.size()), InfoTracciaCorrente());
}

/// Widens the lowest and highest level with the non-empty points 0 .. `ultimo` of the trace.
void allargaEstremi(const std::vector<int16_t>& traccia, size_t ultimo, float offset) {
    for (size_t i = 0; i <= ultimo && i < traccia.size(); ++i) {
        // The empty marker is -32000 and would otherwise become the lowest level of the recording.
        if (traccia[i] == PuntoVuotoWF)
            continue;
        const int16_t livello = LivelloDaMemorizzareWF(traccia[i], offset);
        StatoRegWF.LivMax = std::max(StatoRegWF.LivMax, livello);
        StatoRegWF.LivMin = std::min(StatoRegWF.LivMin, livello);
    }
}

// Copies the span, step and bandwidth that later traces are compared with. They are set before the
// test for an empty trace, so a false result leaves them changed although no file was written.
bool salvaPrimaTraccia(const std::vector<int16_t>& traccia, float offset) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    StatoRegWF.FreqStart = par.FreqStartAn;
    StatoRegWF.FreqStop = par.FreqStopAn;
    StatoRegWF.Passo = float(graph::StepHdrAn);
    StatoRegWF.IndiceRBW = par.IndiceBWIF;
    const auto pieni =
        std::count_if(traccia.begin(), traccia.end(), [](int16_t v) { return v != PuntoVuotoWF; });
    // Without a measured point UltimoPunto would become -1 and primo below would be the end
    // iterator.
    if (pieni == 0)
        return false;
    // The Analyzer fills a trace from index 0: its empty points stand behind the stored ones.
    StatoRegWF.UltimoPunto = int32_t(pieni) - 1;
    const auto primo =
        std::find_if(traccia.begin(), traccia.end(), [](int16_t v) { return v != PuntoVuotoWF; });
    // The extremes start from a real level, not from zero: with stored levels of -4500 and -3000,
    // a zero start would leave LivMax at 0 instead of -3000.
    StatoRegWF.LivMin = StatoRegWF.LivMax = LivelloDaMemorizzareWF(*primo, offset);
    allargaEstremi(traccia, traccia.size() - 1, offset);

    // Both texts must be in the shared record before headerCorrente copies them into the header.
    core::ParComuniRec& comuni = core::g::ParComuniRec;
    comuni.ReleaseFWMisura = QStringLiteral("Rel. FW ") + core::g::ReleaseFWRx;
    comuni.ReleaseSWMisura = QStringLiteral("Rel. SW ") + core::g::VersioneProgramma;
    // The header and the first record make a new file together: a kill leaves no file or a
    // whole one, never an empty file or a header-less record.
    const QByteArray file =
        HeaderToBytes(headerCorrente())
            .leftJustified(qsizetype(OffsetTracciaWF(0, StatoRegWF.UltimoPunto)), '\0') +
        recordCorrente(traccia, offset);
    // The bytes are built before the retry loop, so a retry writes the same image with the same
    // time stamp.
    scriviFinoARiuscita(
        [&](const QString& path) { return bool(platform::WriteWholeFile(path, file)); });
    return true;
}

// Adds trace k to a file whose layout is already fixed. All the checks come before any change to
// the state or the disk.
bool salvaTracciaSeguente(int32_t k, const std::vector<int16_t>& traccia, float offset) {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    // Exact comparison works because the state holds plain copies of these values. Passo is a
    // float, so the step is narrowed in the same way first: a double 0.1 would differ from its own
    // float copy.
    if (par.FreqStartAn != StatoRegWF.FreqStart || par.FreqStopAn != StatoRegWF.FreqStop ||
        float(graph::StepHdrAn) != StatoRegWF.Passo || par.IndiceBWIF != StatoRegWF.IndiceRBW)
        return false;
    const size_t ultimo = size_t(StatoRegWF.UltimoPunto);
    // With UltimoPunto at 500 a trace needs 501 points or more; points beyond that are not stored.
    // This also guards the unchecked indexing in recordCorrente.
    if (traccia.size() <= ultimo)
        return false;
    allargaEstremi(traccia, ultimo, offset);
    const QByteArray record = recordCorrente(traccia, offset);
    core::RecordWriter conteggio;
    // k counts from zero, so storing trace 4 makes the header's count 5.
    conteggio.i32(k + 1);
    core::RecordWriter estremi;
    estremi.i16(StatoRegWF.LivMin);
    estremi.i16(StatoRegWF.LivMax);
    // The record first: the header never counts a trace that is not whole on disk.
    scriviRegistrazione([&](QFile& file) {
        // The chain stops at the first failure. Each part goes to a fixed offset, so a retry
        // overwrites what an earlier attempt left instead of appending to it.
        return scriviA(file, OffsetTracciaWF(k, StatoRegWF.UltimoPunto), record) &&
               scriviA(file, OffsetLivMinWF, estremi.data()) &&
               scriviA(file, OffsetNumTracceWF, conteggio.data());
    });
    return true;
}

} // namespace

QString PercorsoFileWF(const QString& nome) {
    return platform::ChildPath(core::g::DirBase + QStringLiteral("Waterfall"),
                               core::Trim(nome) + QStringLiteral(".WFA"));
}

QString PercorsoRegistrazioneWF() {
    return PercorsoFileWF(core::g::ParStandRec.NomeMisuraWF);
}

void InizFileWaterfall() {
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Waterfall"));
    // A reference, so the trimmed name is put back in the options record and later paths use it.
    QString& nome = core::g::ParStandRec.NomeMisuraWF;
    nome = core::Trim(nome);
    // The file of that name in any case, as the replace question found it.
    const QString trovato = platform::FindIgnoringCase(
        core::g::DirBase + QStringLiteral("Waterfall"), nome + QStringLiteral(".WFA"));
    if (!trovato.isEmpty())
        core::CancellaFileSenzaErrori(core::AreaProgramma::Waterfall, trovato);
    // Where file names are case-sensitive, the match found above may be spelled differently from
    // the path the recording will use, so that exact path is deleted as well.
    if (const QString path = PercorsoRegistrazioneWF(); !path.isEmpty())
        core::CancellaFileSenzaErrori(core::AreaProgramma::Waterfall, path);
}

int16_t LivelloDaMemorizzareWF(int16_t valore, float offset) {
    // Tested before adding the offset, or an empty point would turn into an ordinary level.
    if (valore == PuntoVuotoWF)
        return PuntoVuotoWF;
    // With an offset of 10700, a value of -4550 is stored as 6150. The second argument offers the
    // end of the 16-bit range on the value's own side as the fallback.
    return core::CIntOr(double(float(valore) + offset), valore > 0 ? INT16_MAX : INT16_MIN);
}

// k must run 0, 1, 2 and so on, because it selects both the slot and the count written to the
// header. The offset is read once per trace, so the record and the extremes agree.
bool SalvaFileWaterfall(int32_t& k) {
    const std::vector<int16_t>& traccia = tracciaAnalyzer();
    const float offset = offsetUnitaAnalyzer();
    return k == 0 ? salvaPrimaTraccia(traccia, offset) : salvaTracciaSeguente(k, traccia, offset);
}

// Splits the seconds by floor and remainder: 45296.789 gives 12 hours, 34 minutes, 56 seconds and
// ".79", hence "12:34:56.79".
QString DetStDAndT(const QDate& data, double secondi) {
    const double ore = std::floor(secondi / SecondiOra);
    const double minuti = std::floor(std::fmod(secondi, SecondiOra) / SecondiMinuto);
    const double interi = std::floor(std::fmod(secondi, SecondiMinuto));
    QString centesimi =
        core::NormalizzaSepDec(core::Format(secondi - std::floor(secondi), QStringLiteral(".00")));
    // A fraction of .996 formats as "1.00", which cannot follow the whole seconds; capping it
    // avoids a carry into seconds, minutes, hours and date.
    if (core::Val(centesimi) > 0.99)
        centesimi = QStringLiteral(".99");
    const QString mask = QStringLiteral("00");
    return data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
           core::Format(ore, mask) + QLatin1Char(':') + core::Format(minuti, mask) +
           QLatin1Char(':') + core::Format(interi, mask) + centesimi;
}

QString DetStDAndT() {
    // Date and time come from one reading, so a call at midnight cannot join the old date to the
    // new time.
    const QDateTime ora = QDateTime::currentDateTime();
    return DetStDAndT(ora.date(), ora.time().msecsSinceStartOfDay() / 1000.0);
}

// For inputs and filters of 0 or 1 the code equals 1 + 2 * ingresso + filtro, so input 1 with
// filter 0 gives 3.
uint8_t DetByteDatiZF27WF(int16_t frontEnd, int16_t ingresso, int16_t filtro) {
    if (frontEnd < 1)
        return 0;
    if (ingresso == 0 && filtro == 0)
        return 1;
    if (ingresso == 0 && filtro == 1)
        return 2;
    if (ingresso == 1 && filtro == 0)
        return 3;
    if (ingresso == 1 && filtro == 1)
        return 4;
    return 0;
}

uint8_t DetByteTQ70PreampWF(int16_t modelloTQ70, int16_t bassoRumore) {
    // The added 1 keeps mode 0 apart from the 0 that means another receiver.
    return modelloTQ70 != 0 ? uint8_t(bassoRumore + 1) : 0;
}

int16_t DetLineaWF(int16_t accessorio, const std::array<int16_t, 4>& linee,
                   const std::array<int16_t, 2>& antenne) {
    if (accessorio == 0 || accessorio == AccessorioMastTable)
        return -1;
    // Returns a zero-based index, so {0, 1, 0, 1} gives 1. Only the value 1 counts as set. The
    // parameter is generic because the two arrays differ in length.
    const auto primoAttivo = [](const auto& flag) -> int16_t {
        for (size_t i = 0; i < flag.size(); ++i)
            if (flag[i] == 1)
                return int16_t(i);
        return -1;
    };
    return accessorio == AccessorioPolarizzazioni ? primoAttivo(antenne) : primoAttivo(linee);
}

// Reads the live settings, so it belongs next to the capture of the trace it describes.
InfoTracciaWFRec InfoTracciaCorrente() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    InfoTracciaWFRec r;
    r.TempoTraccia = DetStDAndT();
    r.Detector = par.DetectorAn;
    r.HoldTime = par.HoldTimeAn;
    r.UscitaRF = par.UscitaRF;
    r.Tracking = par.Tracking;
    r.LivelloTG = par.LivelloTG;
    r.FreqTG = par.FreqTG;
    r.Preselettore = par.Preselettore;
    r.Preamplificatore = par.Preamplificatore;
    r.PulseLimiter = par.PulseLimiter;
    r.Attenuatore = rxlink::ListaAttRx.Caption.value(par.Attenuatore);
    // An index outside the table leaves MinAtt at the record's default.
    if (par.MinAtt >= 0 && size_t(par.MinAtt) < rxlink::TabMinAttRx.size())
        r.MinAtt = rxlink::TabMinAttRx[size_t(par.MinAtt)];
    r.Accessorio = par.Accessorio;
    r.Linea = DetLineaWF(par.Accessorio, par.Linee, par.Antenna);
    r.NomeFattore = par.NomeFattore;
    r.FattoreOn = par.FattoreOn;
    // The polarisation is copied only while the mast-table window is open; otherwise both fields
    // keep their defaults.
    if (shell::TableMastAperta != 0) {
        r.MastTable = -1;
        r.Polarizzazione = par.Polarizzazione;
    }
    // The callback is optional; while none is set, the positions keep their defaults.
    if (const auto& posizioni = waterfallUpperCalls().PosizioniMastTable) {
        const PosizioniMastTableRec p = posizioni();
        r.PosizioneMast = p.Mast;
        r.PosizioneTavola = p.Tavola;
    }
    r.ByteZF27 = DetByteDatiZF27WF(id.FrontEnd, par.AntennaZF27, par.FiltroZF27);
    r.ByteTQ70 = DetByteTQ70PreampWF(id.ModelloTQ70, par.BassoRumore);
    return r;
}

} // namespace waterfall
