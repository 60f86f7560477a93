/*
 * Turns the two replies of a stored sweep into a measure folder, with a .RS result file for each
 * band and one .ZEH header. CampiDaFSS has to run before the conversion, because
 * ConvertiSweepVR41UT builds its rows on the row 0 it is passed. The conversion has
 * LeggiSweepVR41UT check the data block and place the bands, then band by band fills a scan table
 * row, streams the results to disk in batches and rewrites the header. SlotSecondoDetector decides
 * both the row's detector flags and the slot the levels go to, so the two agree.
 */
#include "archive/exchange/remote/vr41ut_sweep.h"

#include "archive/engine/stored_files.h"
#include "archive/exchange/measure_folder.h"
#include "archive/exchange/notice.h"
#include "archive/exchange/progress_bar.h"
#include "archive/exchange/receiver_values.h"
#include "archive/exchange/whole_file.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "link/vocabulary.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "platform/win1252.h"
#include "scantab/rows.h"

#include <QByteArray>
#include <QtDebug>
#include <QtEndian>
#include <cmath>

namespace archive {

namespace {

// FSS offsets.
constexpr qsizetype FssMinAtt = 16;
constexpr qsizetype FssLimitatore = 18;
constexpr qsizetype FssUscitaRF = 20;
constexpr qsizetype FssTracking = 22;
constexpr qsizetype FssFreqTG = 24;
constexpr qsizetype FssLivelloTG = 28;
constexpr qsizetype FssMargine = 40;
constexpr qsizetype FssFattore = 180;
constexpr int LunghezzaFattore = 12;
constexpr qsizetype FssHoldTime = 400;
constexpr qsizetype FssPresel = 404;
constexpr qsizetype FssPreamp = 406;

// FSF head.
constexpr qsizetype FsfBande = 8;
constexpr qsizetype FsfParola = 10;
constexpr qsizetype FsfRecord = 512;
constexpr qsizetype ByteRecordBanda = 32;
// Bands index the rows of the scan table, so their count is capped at its rows. With ten, the last
// band record ends at 512 + 10 * 32 = 832, still inside the head.
constexpr int MaxBande = core::ScanTabRec::Righe;

constexpr qint64 PuntiLotto = 4096;
constexpr int PrimoBitSmart = 256;
/// The detector bits past Peak, in either byte of a word.
constexpr int MascheraSecondo = 0x3E;
constexpr int MascheraSecondoParola = 0x3E3E;

using namespace std::chrono_literals;
constexpr auto IntervalloBarra = 100ms;

/// The factor name of bytes 180 to 191: the first byte whatever it is, then up to the first
/// byte that is 0 or 128 or above. Nothing when the first two bytes give no name.
std::optional<QString> nomeFattore(QByteArrayView fss) {
    if (fss.size() < FssFattore + LunghezzaFattore)
        return std::nullopt;
    // Read as unsigned: where char is signed, a byte of 128 or more would be negative and pass the
    // tests below as a low one.
    const auto byte = [&fss](qsizetype i) { return uint8_t(fss[FssFattore + i]); };
    // A first byte of 128 or more counts as text only if a plain byte follows it. A first byte of
    // 0 passes and stays in the name.
    if (byte(0) >= 128 && (byte(1) == 0 || byte(1) >= 128))
        return std::nullopt;
    qsizetype n = 1;
    while (n < LunghezzaFattore && byte(n) != 0 && byte(n) < 128)
        ++n;
    return platform::FromAnsi(fss.sliced(FssFattore, n).toByteArray());
}

} // namespace

void CampiDaFSS(QByteArrayView fss, core::ScanTabRangeRec& riga0, core::ParComuniRec& par) {
    // All or nothing: a reply one byte short changes no field.
    if (fss.size() < ByteScanTableFSS)
        return;
    const int16_t minAtt = CampoI16(fss, FssMinAtt);
    // The row stores the position of the value in TabMinAttRx, not the value itself; a value that
    // is not in the table leaves the row's index as it was.
    for (size_t i = 0; i < rxlink::TabMinAttRx.size(); ++i)
        if (rxlink::TabMinAttRx[i] == minAtt) {
            riga0.MinAttRiga = int16_t(i);
            break;
        }
    par.PulseLimiter = CampoI16(fss, FssLimitatore);
    par.UscitaRF = CampoI16(fss, FssUscitaRF);
    par.Tracking = CampoI16(fss, FssTracking);
    par.FreqTG = Arrotonda6Dec(float(double(CampoF32(fss, FssFreqTG)) / 1'000'000));
    par.LivelloTG = CampoF32(fss, FssLivelloTG);
    riga0.MargineRiga = float(CampoI16(fss, FssMargine));
    // Cut or filled with spaces to exactly 12 characters. With no name in the reply, the text
    // already in the settings stays.
    if (const std::optional<QString> nome = nomeFattore(fss))
        par.TestoMisura3 = nome->leftJustified(LunghezzaFattore, QLatin1Char(' '), true);
    // The value goes through text with one decimal, so the row holds what that text reads back as:
    // 0.01526 gives 15.26, then "15.3", then 15.3.
    const QString hold = core::FormatSng(CampoF32(fss, FssHoldTime) * 1000, QStringLiteral("0.0"));
    riga0.HoldTimeRiga = float(core::Val(core::NormalizzaSepDec(hold)));
    riga0.PreselRiga = CampoI16(fss, FssPresel);
    riga0.PreampRiga = CampoI16(fss, FssPreamp);
}

std::optional<SweepVR41UT> LeggiSweepVR41UT(QByteArrayView dati, QString& difetto) {
    if (dati.size() < TestaFSF) {
        difetto = QStringLiteral("%1 bytes, fewer than the head").arg(dati.size());
        return std::nullopt;
    }
    SweepVR41UT s;
    s.parola = CampoI16(dati, FsfParola);
    const int bande = CampoU16(dati, FsfBande);
    if (bande < 1 || bande > MaxBande) {
        difetto = QStringLiteral("%1 bands").arg(bande);
        return std::nullopt;
    }
    // The first band's levels follow the head; a later band starts where the A and B of the band
    // before it end.
    qint64 inizio = TestaFSF;
    for (int k = 0; k < bande; ++k) {
        const qsizetype r = FsfRecord + k * ByteRecordBanda;
        BandaVR41UT b;
        b.startHz = CampoF32(dati, r);
        b.stopHz = CampoF32(dati, r + 4);
        b.stepHz = CampoF32(dati, r + 8);
        const qint64 a = CampoI32(dati, r + 12);
        b.parole = CampoI32(dati, r + 16);
        b.parola = CampoI16(dati, r + 20);
        b.inizio = inizio;
        // Both ends count, hence the + 1: 9,000 to 150,000 Hz in steps of 100 gives 1,410 + 1 =
        // 1,411 points. A value that is not finite gives 0 and is refused below.
        const double punti =
            std::isfinite(b.startHz) && std::isfinite(b.stopHz) && std::isfinite(b.stepHz) &&
                    b.stepHz > 0
                ? core::RoundHalfEven((double(b.stopHz) - b.startHz) / b.stepHz) + 1
                : 0;
        if (!(b.stepHz > 0) || !std::isfinite(b.stepHz)) {
            difetto = QStringLiteral("band %1 has the step %2").arg(k).arg(b.stepHz);
            return std::nullopt;
        }
        if (!(punti >= 1 && punti <= MaxPuntiBandaVR41UT)) {
            difetto = QStringLiteral("band %1 has %2 points").arg(k).arg(punti);
            return std::nullopt;
        }
        // The limits were tested while the count was still a double, so the cast cannot overflow.
        b.punti = qint64(punti);
        // The levels this band is read from, and the position the next band starts at.
        if (a < 0 || b.parole < 0 || inizio + 2 * b.parole > dati.size() ||
            2 * (a + b.parole) > dati.size() || 2 * (a + b.parole) < TestaFSF) {
            // The levels may reach the last byte but not pass it, and the next start may not fall
            // inside the head. The sums are 64-bit, so large 32-bit fields cannot wrap.
            difetto = QStringLiteral("band %1 places its data (A %2, B %3) outside the %4 bytes")
                          .arg(k)
                          .arg(a)
                          .arg(b.parole)
                          .arg(dati.size());
            return std::nullopt;
        }
        // A and B count 16-bit words, so their sum is doubled to bytes: A 512 and B 2,000 put the
        // next band at 5,024. This band itself is read from the position carried over, not from
        // its own A.
        inizio = 2 * (a + b.parole);
        s.bande << b;
    }
    return s;
}

int SlotSecondoDetector(int16_t parola) {
    // Widened without sign, so a word with its top bit set still compares as 256 or more.
    const int p = uint16_t(parola);
    const int bit = (p >= PrimoBitSmart ? p >> 8 : p) & MascheraSecondo;
    if ((p & MascheraSecondoParola) == 0 || bit == 0)
        return -1;
    // The lowest set bit alone: 0x0600 takes the high byte 6, and 6 & -6 is 2. A word such as
    // 0x0102 never gets here: its high byte 1 masks to 0, and the low byte is not consulted.
    return DetIndiceDaBitDetector(bit & -bit);
}

// Fields not assigned here keep what `riga` already held.
void RigaVR41UT(const BandaVR41UT& b, const core::ScanTabRangeRec& base,
                core::ScanTabRangeRec& riga) {
    riga.MinAttRiga = base.MinAttRiga;
    riga.MargineRiga = base.MargineRiga;
    riga.HoldTimeRiga = base.HoldTimeRiga;
    riga.PreselRiga = base.PreselRiga;
    riga.PreampRiga = base.PreampRiga;
    riga.FreqStartRiga = Arrotonda6Dec(float(double(b.startHz) / 1'000'000));
    riga.FreqStopRiga = Arrotonda6Dec(float(double(b.stopHz) / 1'000'000));
    riga.FreqStepRiga = double(b.stepHz) / 1'000'000;
    riga.SmartDetRiga = uint16_t(b.parola) >= PrimoBitSmart ? 1 : 0;
    riga.DetectorRiga = {};
    riga.DetectorRiga[0] = 1;
    // The flags name the slots the band's data fill, so that the detectors shown are those
    // stored.
    if (const int secondo = SlotSecondoDetector(b.parola); secondo >= 0)
        riga.DetectorRiga[size_t(secondo)] = 1;
    // Derived from the two frequencies just stored, so it has to come after them.
    riga.IndiceRBWRiga = scantab::DetCodiceBandaFreq(riga.FreqStartRiga, riga.FreqStopRiga);
}

bool RisultatiBandaVR41UT(QByteArrayView dati, const BandaVR41UT& b,
                          const std::function<bool(QByteArrayView record)>& scrivi) {
    const int secondo = SlotSecondoDetector(b.parola);
    QByteArray lotto;
    lotto.reserve(PuntiLotto * BytesSweepLevRec);
    char record[BytesSweepLevRec];
    for (qint64 i = 0; i < b.punti; ++i) {
        int16_t livelli[6] = {LivelloNessuno, LivelloNessuno, LivelloNessuno,
                              LivelloNessuno, LivelloNessuno, LivelloNessuno};
        // A point takes two words, so it has levels while words 2i and 2i + 1 lie inside the band:
        // with 10 words, points 0 to 4. Later points are written with six empty levels, which
        // keeps one record per point.
        if (2 * i <= b.parole - 2) {
            const qsizetype at = b.inizio + 4 * i;
            livelli[0] = CampoI16(dati, at);
            // Without a second detector this word is dropped, yet the next point still starts 4
            // bytes on.
            if (secondo >= 0)
                livelli[secondo] = CampoI16(dati, at + 2);
        }
        for (int s = 0; s < 6; ++s)
            qToLittleEndian<int16_t>(livelli[s], record + 2 * s);
        lotto.append(record, BytesSweepLevRec);
        if (lotto.size() >= PuntiLotto * BytesSweepLevRec) {
            if (!scrivi(lotto))
                return false;
            lotto.clear();
        }
    }
    // The remainder; when the points fill whole batches nothing is left and `scrivi` is not called
    // again.
    return lotto.isEmpty() || scrivi(lotto);
}

bool ConvertiSweepVR41UT(QByteArrayView dati, const QString& nome, core::ScanTabRec scan,
                         const core::ParComuniRec& par, QWidget* barra) {
    QString difetto;
    const std::optional<SweepVR41UT> sweep = LeggiSweepVR41UT(dati, difetto);
    const QString cartella = CartellaMisuraSicura(nome);
    // A refused folder name takes this path too, and `difetto` is then empty in the log.
    if (!sweep || cartella.isEmpty()) {
        qWarning().noquote() << "Stored sweep data refused:" << difetto;
        AvvisoScambio(QStringLiteral("Data of ") + nome + QStringLiteral(" not valid"));
        RimuoviMisura(nome);
        return false;
    }
    core::CreaDirSenzaErrori(cartella);
    const QString base = cartella + QLatin1Char('/') + nome;
    const core::ScanTabRangeRec riga0 = scan.RigheScanTab[0];
    qint64 totale = 0;
    for (const BandaVR41UT& b : sweep->bande)
        totale += b.punti;
    PreparaBarra(barra, double(std::max<qint64>(1, totale)));
    qint64 fatti = 0;
    platform::Deadline prossimo(IntervalloBarra);

    for (int k = 0; k < sweep->bande.size(); ++k) {
        const BandaVR41UT& b = sweep->bande[k];
        core::ScanTabRangeRec& riga = scan.RigheScanTab[size_t(k)];
        // Row k takes the reply's fields from row k - 1, so they pass from row 0 down the chain
        // and the bands have to be done in order.
        RigaVR41UT(b, k == 0 ? riga0 : scan.RigheScanTab[size_t(k - 1)], riga);
        FileIntero rs(base + QStringLiteral(".RS") + QString::number(k));
        bool scritto = rs.apri() && RisultatiBandaVR41UT(dati, b, [&](QByteArrayView record) {
                           // Counts points over the whole sweep, not the band, to match the total
                           // the bar was prepared with.
                           fatti += record.size() / BytesSweepLevRec;
                           if (prossimo.expired()) {
                               ValoreBarra(barra, double(fatti));
                               platform::DoEvents();
                               prossimo = platform::Deadline(IntervalloBarra);
                           }
                           return rs.scrivi(record.toByteArray());
                       });
        // The file is completed only after its results went out in full.
        scritto = scritto && rs.completa();
        if (!scritto) {
            AvvisoScambio(QStringLiteral("Cannot write ") + base + QStringLiteral(".RS") +
                          QString::number(k));
            RimuoviMisura(nome);
            return false;
        }
        // The header names only the bands whose results are whole.
        if (!core::ScriviFileIntero(base + QStringLiteral(".ZEH"),
                                    core::ToBytes(scan) + core::ToBytes(par))) {
            AvvisoScambio(QStringLiteral("Cannot write ") + base + QStringLiteral(".ZEH"));
            RimuoviMisura(nome);
            return false;
        }
    }
    // The timed updates may have skipped the last batches, so the bar is brought to its end here.
    ValoreBarra(barra, double(totale));
    return true;
}

} // namespace archive
