#pragma once

// The archive the kill test's child works on, file by file: Alpha and Gamma, which the child
// never touches, and Beta, which it deletes, redoes or mirrors. Each measure has its header,
// its result file, a worst-line set in Sub_Measure/ and copies of a limit and a factor.

#include "archive/tests/stored_files_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace archive::testing {

/// Beta's row: 1 to 100 MHz by 1 kHz, 99001 points, so that a redraw takes a while.
inline constexpr double PassoBetaMHz = 0.001;
inline constexpr int PuntiBeta = 99001;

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
    file.insert(c + QStringLiteral("Sub_Measure/W_01.RS0"), RecordRS(livelli));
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
