/*
 * Decodes the bytes of a stored set into levels and axis values, and finds by name the position
 * file that belongs to a result file. The decoders work on bytes already in memory; only
 * `DetFilePosMT` asks the file system. Record counts are taken first and bound the loops, since
 * the single-record readers do no range check.
 */
#include "archive/engine/stored_files.h"

#include "core/number_text.h"
#include "core/path_names.h"
#include "platform/file_names.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace archive {

namespace {

/// Values past the file's own that the axis carries.
constexpr int ValoriOltreFQ7 = 100;

} // namespace

// Integer division drops an incomplete tail: 30 bytes of 12-byte records give 2. A size of 0 or
// less gives 0 instead of dividing.
int64_t NumeroRecord(const QByteArray& bytes, int size) {
    return size > 0 ? bytes.size() / size : 0;
}

std::vector<SweepLevRec> LeggiRecordLivelli(const QByteArray& bytes) {
    const int64_t n = NumeroRecord(bytes, BytesSweepLevRec);
    std::vector<SweepLevRec> records(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k)
        records[size_t(k)] = RecordLivelli(bytes, k);
    return records;
}

std::vector<float> LeggiAsseFQ7(const QByteArray& bytes) {
    // 40 bytes give 10 - 1 + 100 = 109, so 110 values, the last 100 of them zero. 42 bytes give
    // 109.5, rounded to 110, so 111 values, the eleventh made of two file bytes and two zero
    // bytes.
    const double conteggio = double(bytes.size()) / BytesFQ7 - 1 + ValoriOltreFQ7;
    const auto n = int64_t(core::RoundHalfEven(conteggio));
    std::vector<float> asse(size_t(n + 1), 0.0f);
    // Padding to the full length first keeps every four-byte load below inside the buffer.
    QByteArray letti = bytes.left(qsizetype((n + 1) * BytesFQ7));
    letti.append(QByteArray((n + 1) * BytesFQ7 - letti.size(), '\0'));
    for (int64_t i = 0; i <= n; ++i) {
        const auto bits = qFromLittleEndian<uint32_t>(letti.constData() + i * BytesFQ7);
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        asse[size_t(i)] = std::isfinite(v) ? v : 0.0f;
    }
    return asse;
}

bool ControllaFileMisuraMT(const QString& name) {
    const QString titolo = core::DetNomeFileSenzaExt(name).toUpper();
    return titolo == QLatin1String("MEASMT") ||
           (titolo.contains(QLatin1String("MET")) && titolo.contains(QLatin1String("MEM")));
}

QString DetFilePosMT(const QString& risultato, int16_t vista, int16_t n) {
    const QString cifra = QString::number(n);
    QString nome;
    switch (vista) {
    case VistaMTPrescan:
        nome = core::DetNomeSenzaExt(risultato) + QStringLiteral(".TM") + cifra;
        break;
    case VistaMTMisura:
        nome = core::DetDirDaPercorso(risultato) + QStringLiteral("POSMEASMT.TM") + cifra;
        break;
    case VistaMTInviluppo:
        nome = core::DetDirDaPercorso(risultato) + QStringLiteral("POSENVMEASMT.TM") + cifra;
        break;
    default:
        return {};
    }
    // A folder of that name does not count as a position file.
    return QFileInfo(nome).isFile() ? nome : QString();
}

} // namespace archive
