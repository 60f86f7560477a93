/*
 * Reads waterfall files for display and keeps the loaded measure in state shared by the module.
 * ControllaFileWF checks a file and sets its last point index, CostruisciPassiPuntiWF prepares the
 * reduction factors, and CaricaTracciaWF then appends one trace row per call to the level arrays.
 * LeggiSerieTempoWF relies on what the check and the loader left behind: the point index, the
 * start frequency and the step. MisuraWFValida stands apart and changes none of that state. Where
 * a file cannot be opened, most readers ask and try again.
 */
#include "waterfall/wfa_readers.h"

#include "core/globals.h"
#include "core/nul_text.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/record_file.h"
#include "core/record_io.h"
#include "core/text_entry.h"
#include "platform/dialogs.h"
#include "shell/mode_calls.h"
#include "waterfall/level_over_time.h"
#include "waterfall/loaded_file.h"
#include "waterfall/view_state.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <unistd.h>

namespace waterfall {

namespace {

// Must stay ascending and begin with 1: CostruisciPassiPuntiWF compares neighbouring quotients,
// and index 0 stands for a trace that is not reduced.
constexpr std::array<int32_t, 28> TabPassiPunti = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,
                                                   20,  30,  40,  50,  60,  70,  80,  90,  100, 200,
                                                   300, 400, 500, 600, 700, 800, 900, 1000};
constexpr int LunghezzaNomeMisura = 200;
/// Points from which a trace is reduced, and the fewest points a reduction may leave.
constexpr int32_t PuntiMinimiRiduzione = 10;
constexpr int32_t PuntiMinimiRidotti = 5;

QString messaggioApertura(const QString& path) {
    return QStringLiteral("Cannot open file ") + QChar('\r') + path;
}

/// The file opened read-only; a missing one is empty (nothing is created); one that exists but
/// cannot be opened asks Retry or Cancel.
bool apriInLettura(QFile& file) {
    // Existence is tested again on each turn, so a file that disappears while the question is open
    // counts as missing instead of asking forever.
    for (;;) {
        if (!QFileInfo(file.fileName()).isFile())
            return false;
        if (file.open(QIODevice::ReadOnly))
            return true;
        core::ChiediRiprovaOTermina(messaggioApertura(file.fileName()));
    }
}

/// `length` bytes from `offset`, fewer where the file ends.
QByteArray leggiA(QFile& file, int64_t offset, int64_t length) {
    if (!file.seek(offset))
        return {};
    return file.read(length);
}

// The limit on the value's own side is the fallback, so a level too large for 16 bits keeps its
// sign.
int16_t livello16(float valore) {
    return core::CIntOr(valore, valore > 0 ? INT16_MAX : INT16_MIN);
}

/// Whether the shown measure's name is the file at `path`.
bool mostrataE(const QString& path) {
    const QString nome = core::Trim(core::g::ParStandRec.NomeWFAperto) + QStringLiteral(".WFA");
    return QFileInfo(path).fileName().compare(nome, Qt::CaseInsensitive) == 0;
}

/// Puts the row of `punti` values that begins at `inizio` into both level arrays: grown with
/// zeros to hold the whole row, each value with `PuntoVuotoWF` left as it is.
void scriviRiga(int64_t inizio, int32_t punti, const std::vector<int16_t>& memorizzati) {
    // Only the size of LivTracceWF is tested, so both arrays must always have the same length. In
    // a row just added, an empty point stays at the 0 the resize gave it.
    const size_t fine = size_t(inizio + punti);
    if (LivTracceWF.size() < fine) {
        LivTracceWF.resize(fine, 0.0f);
        LivTracceIntWF.resize(fine, 0);
    }
    for (int32_t j = 0; j < punti; ++j) {
        if (memorizzati[size_t(j)] == PuntoVuotoWF)
            continue;
        const float valore = float(memorizzati[size_t(j)]) - OffsetUnitaWF;
        LivTracceWF[size_t(inizio + j)] = valore;
        LivTracceIntWF[size_t(inizio + j)] = livello16(valore);
    }
}

} // namespace

void ZoomTuttaTraccia(int32_t ultimoPunto) {
    VistaWF.PrimoPuntoZoom = 0;
    VistaWF.UltimoPuntoZoom = ultimoPunto;
    VistaWF.SpanZoom = ultimoPunto;
    VistaWF.ContatoreZoom = 0;
}

// Leaves shell::TestoIdentRx and shell::NomeRxWaterfall alone, although CaricaTracciaWF fills them
// from the header.
void AzzeraFileCaricatoWF() {
    UltimoPuntoFileWF = 0;
    CifreTracceWF = 0;
    FreqStartWF = FreqStopWF = 0;
    PassoFreqWF = PassoVisWF = 0;
    RBWAccoppiataWF = 0;
    TestoRBWWF.clear();
    TestoFWWF.clear();
    TestoSWWF.clear();
    LivMinFileWF = LivMaxFileWF = 0;
    FormatoFreqWF.clear();
    FinestraColoriWF = {};
    InfoTracceWF.clear();
    LivTracceWF.clear();
    LivTracceIntWF.clear();
    PassiPuntiWF.clear();
    PuntiRidottiWF = 0;
    OffsetUnitaWF = 0;
    NomeUnitaWF.clear();
    PercorsoMisuraWF.clear();
    VistaWF = {};
    LiberaLivelliTempoWF();
}

bool ControllaFileWF(int32_t& tracce, int32_t& ultimoPunto, const QString& path,
                     bool mostraMessaggio) {
    // These zeros are what a missing file is judged by: even no traces need the 674 header bytes,
    // so length 0 fails the test below.
    int64_t lunghezza = 0;
    int32_t n = 0;
    int32_t conteggio = 0;
    QFile file(path);
    if (apriInLettura(file)) {
        lunghezza = file.size();
        core::RecordReader testa(file.read(8));
        n = testa.i32();
        conteggio = testa.i32();
    }
    // N is bounded before it enters the length formula. With N = 9 and two traces, S is 640 and
    // the file needs 1000 + 1280 = 2280 bytes. The trailer is not asked for, as a running
    // recording has none yet.
    const bool coerente = n >= 0 && int64_t(n) + 1 <= MaxPuntiTracciaWF && conteggio >= 0 &&
                          FineTracceWF(conteggio, n) <= lunghezza;
    const bool valido =
        coerente && (conteggio >= 2 || (conteggio >= 1 && shell::RegistrazioneWFAttiva != 0));
    tracce = valido ? conteggio : 0;
    ultimoPunto = valido ? n : 0;
    // Set to 0 for a rejected file too. LeggiSerieTempoWF takes its N from here, and
    // CaricaTracciaWF does not set it.
    UltimoPuntoFileWF = ultimoPunto;
    CifreTracceWF = int16_t(core::StrInt(tracce).size());
    // -1 asks for the whole trace once: the call sets the counter to 0, so later checks keep the
    // user's zoom.
    if (VistaWF.ContatoreZoom == -1)
        ZoomTuttaTraccia(ultimoPunto);
    if (valido)
        return true;
    if (mostraMessaggio)
        platform::dialogs().MsgBox(
            core::DetNomeFileSenzaExt(path) + QChar('\r') + QStringLiteral("Not valid measure"),
            platform::MsgButtons::OK, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
    // Done whether or not the box was shown, so a silent check can also empty the name.
    if (mostrataE(path))
        core::g::ParStandRec.NomeWFAperto = core::NulText(LunghezzaNomeMisura);
    return false;
}

bool MisuraWFValida(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    core::RecordReader testa(file.read(8));
    const int32_t n = testa.i32();
    const int32_t conteggio = testa.i32();
    const int64_t lunghezza = file.size();
    file.close();
    // The trailer adds 4 bytes to the length required, 2284 for two traces of ten points. The
    // checksum comes last because it reads the whole file, which the header tests often make
    // needless.
    return n >= 0 && int64_t(n) + 1 <= MaxPuntiTracciaWF && conteggio >= 2 &&
           FineTracceWF(conteggio, n) + LunghezzaTrailerWF <= lunghezza && TrailerValidoWF(path);
}

void CalcolaFinestraColoriWF() {
    const float centro = core::g::ParStandRec.CentroWF;
    const float dinamica = core::g::ParStandRec.SpanWF;
    // Limits go from dB to hundredths, then lose the unit offset as the levels do. Centre -50 and
    // span 100 give -10000 and 0; with an offset of 200 they become -10200 and -200.
    const int32_t inferiore = core::CLngOr(core::RoundHalfEven((centro - dinamica / 2) * 100), 0);
    const int32_t superiore = core::CLngOr(core::RoundHalfEven((centro + dinamica / 2) * 100), 0);
    FinestraColoriWF.Inferiore = core::CLngOr(inferiore - OffsetUnitaWF, inferiore);
    FinestraColoriWF.Superiore = core::CLngOr(superiore - OffsetUnitaWF, superiore);
}

// `ultimoPunto` must be the file's own N, as accepted by ControllaFileWF: it sizes the buffer and
// places the record, and is not compared with the header read here. Unlike the check, a missing
// file also leads to the question.
void CaricaTracciaWF(int16_t valoreSliderPunti, int32_t k, int32_t slot, int32_t ultimoPunto) {
    const int32_t punti = ultimoPunto + 1;
    QByteArray header;
    QByteArray record;
    for (;;) {
        QFile file(PercorsoMisuraWF);
        if (file.open(QIODevice::ReadOnly)) {
            header = file.read(LunghezzaHeaderWF);
            record = leggiA(file, OffsetTracciaWF(k, ultimoPunto), LunghezzaTracciaWF(ultimoPunto));
            break;
        }
        core::ChiediRiprovaOTermina(messaggioApertura(PercorsoMisuraWF));
    }
    // The header is taken anew with every trace, since the writer updates the level limits while
    // recording.
    const HeaderWFARec h = HeaderFromBytes(header);
    FreqStartWF = h.FreqStart;
    FreqStopWF = h.FreqStop;
    PassoFreqWF = h.PassoFreq;
    RBWAccoppiataWF = h.RBWAccoppiata;
    TestoRBWWF = h.TestoRBW;
    TestoFWWF = h.TestoFW;
    TestoSWWF = h.TestoSW;
    shell::TestoIdentRx = h.TestoIdentRx;
    shell::NomeRxWaterfall = h.TestoModelloRx;

    // A record the file cuts short reads as zeros beyond its end.
    core::RecordReader in(record);
    std::vector<int16_t> memorizzati(static_cast<size_t>(punti));
    for (int16_t& livello : memorizzati)
        livello = in.i16();
    // InfoTracceWF must already be large enough; a slot outside it drops the settings, but the
    // levels are still appended.
    if (slot >= 0 && size_t(slot) < InfoTracceWF.size())
        InfoTracceWF[size_t(slot)] = InfoFromBytes(in.bytes(LunghezzaInfoTracciaWF));

    FormatoFreqWF = core::NormalizzaSepDec(DetFormatoFreqWF(PassoFreqWF));
    LivMinFileWF = h.LivMin;
    LivMaxFileWF = h.LivMax;
    CalcolaFinestraColoriWF();
    // A row always goes at the end, so the order of the calls is the order of the rows.
    const int64_t inizio = int64_t(LivTracceWF.size());
    PassoVisWF = PassoFreqWF;

    if (punti < PuntiMinimiRiduzione || valoreSliderPunti < 1 || PassiPuntiWF.empty()) {
        scriviRiga(inizio, punti, memorizzati);
        return;
    }
    // A slider value beyond the list takes the largest factor kept.
    const size_t indice = std::min<size_t>(size_t(valoreSliderPunti), PassiPuntiWF.size() - 1);
    const int32_t fattore = PassiPuntiWF[indice];
    // Rounds up, so the leftover points get a group of their own: N = 1000 with factor 10 gives
    // 101 groups, the last holding point 1000 alone. An unreduced row leaves PuntiRidottiWF as it
    // was.
    PuntiRidottiWF = ultimoPunto / fattore + 1;
    std::vector<int16_t> gruppi(size_t(PuntiRidottiWF), PuntoVuotoWF);
    for (int32_t r = 0; r < PuntiRidottiWF; ++r) {
        const int32_t primo = r * fattore;
        const int32_t ultimo = std::min(primo + fattore - 1, ultimoPunto);
        // An empty point (the lowest value) never outweighs a level.
        gruppi[size_t(r)] =
            *std::max_element(memorizzati.begin() + primo, memorizzati.begin() + ultimo + 1);
    }
    scriviRiga(inizio, PuntiRidottiWF, gruppi);
}

// For 100 points the factors 1 to 10 and 20 pass, 20 leaving 5 points; 30 would leave 3, so 11
// factors stay and 10 is returned. For 50 points, 9 and 10 both leave 5, so the list ends at 9.
// Below 5 points it is empty and the result is -1, and CaricaTracciaWF then does not reduce.
int16_t CostruisciPassiPuntiWF(int32_t ultimoPunto) {
    PassiPuntiWF.assign(TabPassiPunti.begin(), TabPassiPunti.end());
    const int64_t punti = int64_t(ultimoPunto) + 1;
    int64_t precedente = 0;
    for (size_t i = 0; i < TabPassiPunti.size(); ++i) {
        const int64_t q = punti / TabPassiPunti[i];
        if (q == precedente || q < PuntiMinimiRidotti) {
            PassiPuntiWF.resize(i);
            break;
        }
        precedente = q;
    }
    return int16_t(PassiPuntiWF.size()) - 1;
}

QString DetFormatoFreqWF(float passoMHz) {
    QString testo =
        core::Format(core::RoundDecimals(double(passoMHz), 6), QStringLiteral("0.######"));
    // A whole step leaves a bare point: 1 becomes "1." and ends as "0", while 0.025 ends as
    // "0.000".
    if (testo.endsWith(QLatin1Char('.')))
        testo.chop(1);
    for (QChar& c : testo)
        if (c.isDigit())
            c = QLatin1Char('0');
    return testo;
}

void LeggiSerieTempoWF(float frequenzaMHz, int32_t tracce, std::vector<float>& livelli,
                       QStringList& tempi, std::vector<int16_t>& detector) {
    const int32_t n = UltimoPuntoFileWF;
    // Start and step are those of the last CaricaTracciaWF, so a trace of this file must be loaded
    // first. From 30 MHz with a step of 0.05, 30.12 lies at 2.4 and takes index 2.
    const double posizione = (double(frequenzaMHz) - FreqStartWF) / double(PassoFreqWF);
    const int32_t indice = std::clamp(core::CLngOr(posizione, 0), 0, n);
    livelli.assign(size_t(std::max(tracce, 0)), 0.0f);
    detector.assign(size_t(std::max(tracce, 0)), 0);
    tempi.clear();
    QFile file(PercorsoMisuraWF);
    while (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        core::ChiediRiprovaOTermina(messaggioApertura(PercorsoMisuraWF));
    const auto livelloMostrato = [](int16_t memorizzato) {
        return memorizzato == PuntoVuotoWF ? float(PuntoVuotoWF) / 100.0f
                                           : (float(memorizzato) - OffsetUnitaWF) / 100.0f;
    };
    const int descrittore = file.handle();
    // Shared by both loops: the kept series covers the first traces and the direct reads go on
    // from there, so `tempi` stays in step with the other two lists. Kept levels are as stored,
    // and the unit offset is applied only here.
    int32_t j = 0;
    if (descrittore >= 0 && tracce > 0) {
        SerieMemorizzataWF tenuta = SerieTenutaWF(descrittore, PercorsoMisuraWF, n, indice, tracce);
        for (; j < int32_t(tenuta.livelli.size()); ++j) {
            livelli[size_t(j)] = livelloMostrato(tenuta.livelli[size_t(j)]);
            detector[size_t(j)] = tenuta.detector[size_t(j)];
        }
        tempi = std::move(tenuta.tempi);
    }
    // What is not kept (records the file cuts short, or no store) is read as the bytes stand:
    // two reads at their offsets a trace, with no buffer filled around them and no seek.
    constexpr int LunghezzaTempo = 30;
    const auto leggi = [&file, descrittore](int64_t offset, int64_t lunghezza) {
        if (descrittore < 0)
            return leggiA(file, offset, lunghezza);
        QByteArray b(qsizetype(lunghezza), Qt::Uninitialized);
        const ssize_t letti = ::pread(descrittore, b.data(), size_t(lunghezza), off_t(offset));
        // A failed or short read leaves fewer bytes, which the record reader fills up with zeros.
        b.truncate(qsizetype(std::max<ssize_t>(letti, 0)));
        return b;
    };
    for (; j < tracce; ++j) {
        const int64_t record = OffsetTracciaWF(j, n);
        const QByteArray livello = leggi(record + 2 * int64_t(indice), 2);
        // Skips all N + 1 levels to reach the time stamp and the detector, the first 32 bytes of
        // the settings. With N = 9, trace 2 begins at 2280, its level 4 is at 2288 and this part
        // at 2300.
        const QByteArray coda = leggi(record + 2 * (int64_t(n) + 1), LunghezzaTempo + 2);
        core::RecordReader l(livello);
        livelli[size_t(j)] = livelloMostrato(l.i16());
        core::RecordReader c(coda);
        tempi << core::Trim(c.text(LunghezzaTempo));
        detector[size_t(j)] = c.i16();
    }
}

} // namespace waterfall
