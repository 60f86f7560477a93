/*
 * Checks the L1 and L2 reference files of a measure against each other and computes its result
 * files from the reference and measure files. ControllaRiferimentiMisura reads one pair of files
 * per range and collects the compared points in RigheInsLoss, which the report window shows.
 * GeneraFileDifferenze joins the measure files of a range into an envelope, subtracts it from the
 * reference and writes both. Throughout, NessunLivello marks a missing level and is tested before
 * any arithmetic, so that it is not taken for a real value.
 */
#include "sweep/insloss/ins_loss_files.h"

#include "core/bounded_reads.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace sweep {

namespace {

constexpr size_t NumDet = size_t(DetectorPerRecord);

bool Vuoto(int16_t livello) {
    return livello == NessunLivello;
}

// A default-made record would not do as an empty one: each detector has to hold the marker, since
// other values count as levels.
SweepLevRec RecordVuoto() {
    SweepLevRec r;
    r.fill(NessunLivello);
    return r;
}

/// Levels are 16-bit on file: a difference beyond that range is kept at its end.
int16_t Sottrai(int16_t a, int16_t b) {
    // The subtraction is done in int, where it cannot overflow: 20000 - (-15000) = 35000 is stored
    // as 32767 instead of wrapping to a negative level.
    return int16_t(std::clamp(int(a) - int(b), int(std::numeric_limits<int16_t>::min()),
                              int(std::numeric_limits<int16_t>::max())));
}

QString Sotto(const QString& cartella, const QString& nome) {
    return cartella + nome;
}

// The names come without their folder, so callers put it in front again before opening a file.
QStringList PassFiles(const QString& cartellaSubMisura, const QString& modello) {
    return platform::ListFiles(cartellaSubMisura, platform::NamePattern::wild(modello));
}

// Both parts must occur, in any position and with matching case. The order of the input list is
// kept.
QStringList Con(const QStringList& nomi, const QString& a, const QString& b) {
    QStringList scelti;
    for (const QString& n : nomi)
        if (n.contains(a) && n.contains(b))
            scelti << n;
    return scelti;
}

} // namespace

bool ConfrontaRiferimentiL1L2(const core::ScanTabRangeRec& range, const RecordLivelli& l1,
                              const RecordLivelli& l2, float tolleranzaDb,
                              std::vector<InsLossRowRec>& righe) {
    // Records are paired by position, so the surplus of the longer line has no partner and is left
    // out.
    const size_t n = std::min(l1.size(), l2.size());
    bool segnalata = false;
    righe.reserve(righe.size() + n);
    for (size_t k = 0; k < n; ++k) {
        InsLossRowRec riga;
        // Computed from the index rather than by adding the step repeatedly, so rounding errors do
        // not build up along the range.
        riga.FreqMHz = range.FreqStartRiga + double(k) * range.FreqStepRiga;
        riga.L1.fill(NessunLivello);
        riga.L2.fill(NessunLivello);
        for (size_t d = 0; d < NumDet; ++d) {
            const int16_t a = l1[k][d];
            const int16_t b = l2[k][d];
            if (range.DetectorRiga[d] != 1 || Vuoto(a) || Vuoto(b))
                continue;
            // Levels are in hundredths of a dB. With a tolerance of 2 dB, 10000 against 9800 gives
            // 2.00 and passes, while 10000 against 9799 gives 2.01 and is flagged.
            if (float(std::abs(int(a) - int(b))) / 100.0f > tolleranzaDb) {
                riga.L1[d] = a;
                riga.L2[d] = b;
                segnalata = true;
            }
        }
        // Added even when nothing was flagged, with the marker in every detector, so the rows
        // follow the records one for one.
        righe.push_back(riga);
    }
    return segnalata;
}

RecordLivelli InviluppoMisure(const std::vector<RecordLivelli>& misure) {
    if (misure.empty())
        return {};
    // The lengths of all files are needed before merging: a point counts only if every file
    // reaches it.
    size_t nMin = misure.front().size();
    size_t nMax = nMin;
    for (const RecordLivelli& m : misure) {
        nMin = std::min(nMin, m.size());
        nMax = std::max(nMax, m.size());
    }
    RecordLivelli inviluppo = misure.front();
    if (misure.size() == 1)
        return inviluppo;
    // The first file may be shorter than the longest, and the loop below writes up to nMax.
    inviluppo.resize(nMax, RecordVuoto());
    for (size_t j = 1; j < misure.size(); ++j) {
        const RecordLivelli& m = misure[j];
        for (size_t k = 0; k < nMax; ++k) {
            SweepLevRec& e = inviluppo[k];
            // With files of 5 and 7 records, points 0 .. 4 are merged and 5 and 6 are emptied.
            // This test also keeps m[k] within the shortest file.
            if (k >= nMin) {
                e = RecordVuoto();
                continue;
            }
            // The marker is a low number, so a plain maximum would hide a gap behind the other
            // file's level. Once empty, a detector stays empty: 4000, none, 4200 gives none.
            for (size_t d = 0; d < NumDet; ++d)
                e[d] = Vuoto(e[d]) || Vuoto(m[k][d]) ? NessunLivello : std::max(e[d], m[k][d]);
        }
    }
    return inviluppo;
}

RecordLivelli DifferenzaInsLoss(const RecordLivelli& riferimento, const RecordLivelli& inviluppo) {
    const size_t nBasso = std::min(riferimento.size(), inviluppo.size());
    const size_t nAlto = std::max(riferimento.size(), inviluppo.size());
    // Filled with empty records first, so the points beyond the shorter list need no further step.
    RecordLivelli differenza(nAlto, RecordVuoto());
    for (size_t k = 0; k < nBasso; ++k)
        for (size_t d = 0; d < NumDet; ++d) {
            const int16_t r = riferimento[k][d];
            const int16_t e = inviluppo[k][d];
            // A reference of 9000 and an envelope of 6500 give 2500, which is 25 dB.
            differenza[k][d] = Vuoto(r) || Vuoto(e) ? NessunLivello : Sottrai(r, e);
        }
    return differenza;
}

// The envelope is written beside the pass files. With "^E" in place of "^M", a name such as
// W_01^E.RS0 is not picked up as a measure file by a later run.
QString NomeFileInviluppo(const QString& primaMisura) {
    return primaMisura.left(4) + QStringLiteral("^E") + primaMisura.right(4);
}

void OrdinaElencoFileInsLoss(QStringList& elenco) {
    std::stable_sort(elenco.begin(), elenco.end(),
                     [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
}

bool ControllaRiferimentiMisura(const QString& cartellaSubMisura, const core::ScanTabRec& tab,
                                float tolleranzaDb) {
    // Starting from one blank row discards the points of an earlier check; the ranges then append
    // to it.
    RigheInsLoss.assign(1, InsLossRowRec{});
    RigheInsLoss[0].L1.fill(NessunLivello);
    RigheInsLoss[0].L2.fill(NessunLivello);
    bool segnalata = false;
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const QStringList nomi =
            PassFiles(cartellaSubMisura, QStringLiteral("*.RS") + core::StrInt(r));
        const QStringList l1 = Con(nomi, QStringLiteral("L1"), QStringLiteral("^R"));
        const QStringList l2 = Con(nomi, QStringLiteral("L2"), QStringLiteral("^R"));
        // A range without reference files is skipped: a used row after it is still checked.
        if (l1.isEmpty() || l2.isEmpty())
            continue;
        const core::ScanTabRangeRec& range = tab.RigheScanTab[size_t(r)];
        // The number of records the range can hold, passed to the reads as their limit.
        const int64_t massimo =
            core::RecordRange(range.FreqStartRiga, range.FreqStopRiga, range.FreqStepRiga);
        const RecordLivelli a = LeggiRecordLivelli(Sotto(cartellaSubMisura, l1.first()), massimo);
        const RecordLivelli b = LeggiRecordLivelli(Sotto(cartellaSubMisura, l2.first()), massimo);
        // The comparison stands left of the ||, so it runs for every range. The other way round,
        // the first flagged range would stop the later ones from adding their rows.
        segnalata = ConfrontaRiferimentiL1L2(tab.RigheScanTab[size_t(r)], a, b, tolleranzaDb,
                                             RigheInsLoss) ||
                    segnalata;
    }
    return segnalata;
}

void GeneraFileDifferenze(const QString& cartellaMisura, const QString& titolo) {
    const QString sub = cartellaMisura + QStringLiteral("Sub_Measure/");
    // Listed once before anything is written, so the envelopes made in the loop are not among the
    // names.
    const QStringList tutti = PassFiles(sub, QStringLiteral("*.RS*"));
    for (int r = 0; r < core::ScanTabRec::Righe; ++r) {
        const QString rs = QStringLiteral("RS") + core::StrInt(r);
        QStringList riferimenti = Con(tutti, rs, QStringLiteral("^R"));
        QStringList misure = Con(tutti, rs, QStringLiteral("^M"));
        // A range without files is skipped, so that a used row after a gap gets its difference.
        if (riferimenti.isEmpty() || misure.isEmpty())
            continue;
        // Sorting makes first() independent of the order in which the folder was listed: it
        // decides the reference file used and the name of the envelope.
        OrdinaElencoFileInsLoss(riferimenti);
        OrdinaElencoFileInsLoss(misure);

        const core::ScanTabRangeRec& range = core::g::ScanTabRec.RigheScanTab[size_t(r)];
        const int64_t massimo =
            core::RecordRange(range.FreqStartRiga, range.FreqStopRiga, range.FreqStepRiga);
        std::vector<RecordLivelli> livelliMisure;
        livelliMisure.reserve(size_t(misure.size()));
        for (const QString& m : misure)
            livelliMisure.push_back(LeggiRecordLivelli(sub + m, massimo));
        const RecordLivelli inviluppo = InviluppoMisure(livelliMisure);
        ScriviFileLivelli(sub + NomeFileInviluppo(misure.first()),
                          CodificaRecordLivelli(inviluppo));

        const RecordLivelli riferimento = LeggiRecordLivelli(sub + riferimenti.first(), massimo);
        QByteArray bytes = CodificaRecordLivelli(DifferenzaInsLoss(riferimento, inviluppo));
        // Written over the old result from its start, never shortened within what its range
        // holds.
        const QString risultato = cartellaMisura + titolo + QLatin1Char('.') + rs;
        QFile vecchio(risultato);
        // The number of old bytes to keep after the new ones. With 80 new records, 100 old ones
        // and a range of 90, it is 10 records. A missing old file has size 0, so nothing is added.
        const qint64 coda =
            std::min<qint64>(QFileInfo(risultato).size(), massimo * qint64(sizeof(SweepLevRec))) -
            bytes.size();
        // The tail is read from the offset where the new data ends, so the kept records stay at
        // their own frequencies. It must be read before the write below replaces the file.
        if (coda > 0 && vecchio.open(QIODevice::ReadOnly) && vecchio.seek(bytes.size()))
            bytes += vecchio.read(coda);
        ScriviFileLivelli(risultato, bytes);
    }
}

} // namespace sweep
