#pragma once

// The archive the kill test's child works on, file by file: Alpha and Gamma, which the child
// never touches, and Beta, which it deletes, redoes or mirrors. Each measure has its header,
// its result file, a line pass in Sub_Measure/ and copies of a limit and a factor.

#include "archive/tests/stored_files_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <array>

namespace archive::testing {

/// Beta's row: 1 to 100 MHz by 1 kHz, 99001 points, so that a redraw takes a while.
inline constexpr double PassoBetaMHz = 0.001;
inline constexpr int PuntiBeta = 99001;

/// The sub-range window of the "marks" case: Beta's points 2 kHz either side of 50 MHz stay as
/// they are, every other one is marked for the final detectors Peak and Avg.
inline constexpr double MarcaKillMHz = 50;
inline constexpr std::array<int16_t, 6> DetectorSRKill = {1, 0, 0, 1, 0, 0};

/// A record of `bytes` from offset k as the marks leave it: Peak kept, -21999 for the other
/// final detector, no level for the rest.
inline QByteArray RecordMarcato(const QByteArray& bytes, qsizetype k) {
    QByteArray r = bytes.mid(k, 12);
    for (int d = 1; d < 6; ++d) {
        const int16_t v = DetectorSRKill[size_t(d)] != 0 ? int16_t(-21999) : No;
        r[2 * d] = char(uint16_t(v) & 0xFF);
        r[2 * d + 1] = char(uint16_t(v) >> 8);
    }
    return r;
}

/// The files of a measure, by their path below Sweep/.
inline QMap<QString, QByteArray> FileMisuraKill(const QString& nome) {
    const bool beta = nome == QStringLiteral("Beta");
    const int punti = beta ? PuntiBeta : 100;
    std::vector<Livelli> livelli;
    livelli.reserve(size_t(punti));
    for (int i = 0; i < punti; ++i)
        livelli.push_back(
            {int16_t(-8000 + (i * 7) % 3000), No, No, int16_t(-9000 + (i * 11) % 3000), No, No});
    const QString c = nome + QStringLiteral("/");
    QMap<QString, QByteArray> file;
    file.insert(c + nome + QStringLiteral(".ZEH"),
                Header({{1, 100, beta ? PassoBetaMHz : 1}}).bytes());
    file.insert(c + nome + QStringLiteral(".RS0"), RecordRS(livelli));
    livelli.resize(50);
    file.insert(c + QStringLiteral("Sub_Measure/W_01-L1.RS0"), RecordRS(livelli));
    file.insert(c + QStringLiteral("Limits/L.VSL"), QByteArray(1000, 'L'));
    file.insert(c + QStringLiteral("Factors/F.VSC"), QByteArray(1000, 'F'));
    return file;
}

inline bool ScriviMisuraKill(const QString& sweep, const QString& nome) {
    const QMap<QString, QByteArray> file = FileMisuraKill(nome);
    for (auto it = file.begin(); it != file.end(); ++it) {
        const QString path = sweep + it.key();
        if (!QDir().mkpath(QFileInfo(path).path()) || !Scrivi(path, it.value()))
            return false;
    }
    return true;
}

inline bool ScriviArchivioKill(const QString& sweep) {
    for (const char* nome : {"Alpha", "Beta", "Gamma"})
        if (!ScriviMisuraKill(sweep, QString::fromLatin1(nome)))
            return false;
    return true;
}

} // namespace archive::testing
