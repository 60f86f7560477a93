#pragma once

// Waterfall files for the view tests, laid out as the format says: the header, trace 0 behind
// it, traces 1 on at their fixed offsets, the checksum trailer last.

#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_file.h"
#include "waterfall/wfa_writer.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <functional>
#include <vector>

namespace waterfall::testing {

struct FileWFProva {
    int32_t ultimoPunto = 9;
    int32_t tracce = 3;
    double freqStart = 1;
    float passo = 0.025f;
    /// Hundredths of dBm of point `j` of trace `k`.
    std::function<int16_t(int32_t k, int32_t j)> livello = [](int32_t, int32_t) {
        return int16_t(-5500);
    };
    bool trailerGiusto = true;
    /// The receiver's firmware and the program's release, as the recording kept them.
    QString testoFW = QStringLiteral("Rel. FW 2.13");
    QString testoSW = QStringLiteral("Rel. SW 1.0");
    /// The settings of trace `k` beyond its time stamp (seconds 36000 + k of 1 February 2024).
    std::function<void(int32_t k, InfoTracciaWFRec& info)> impostazioni;
};

inline QByteArray BytesWF(const FileWFProva& p) {
    HeaderWFARec h;
    h.UltimoPunto = p.ultimoPunto;
    h.NumTracce = p.tracce;
    h.FreqStart = p.freqStart;
    h.FreqStop = p.freqStart + double(p.passo) * p.ultimoPunto;
    h.PassoFreq = p.passo;
    h.TestoRBW = QStringLiteral("10 kHz");
    h.TestoFW = p.testoFW;
    h.TestoSW = p.testoSW;
    h.TestoIdentRx = QStringLiteral("VR41");
    h.TestoModelloRx = QStringLiteral("VR41");
    h.LivMin = -9000;
    h.LivMax = 0;
    QByteArray b = HeaderToBytes(h);
    b.resize(qsizetype(FineTracceWF(p.tracce, p.ultimoPunto)), '\0');
    std::vector<int16_t> livelli(size_t(p.ultimoPunto) + 1);
    for (int32_t k = 0; k < p.tracce; ++k) {
        for (int32_t j = 0; j <= p.ultimoPunto; ++j)
            livelli[size_t(j)] = p.livello(k, j);
        InfoTracciaWFRec info;
        info.TempoTraccia = DetStDAndT(QDate(2024, 2, 1), 36000.0 + k);
        if (p.impostazioni)
            p.impostazioni(k, info);
        const QByteArray record = TracciaToBytes(livelli.data(), p.ultimoPunto + 1, info);
        b.replace(qsizetype(OffsetTracciaWF(k, p.ultimoPunto)), record.size(), record);
    }
    int32_t somma = SommaChecksumWF(b);
    if (!p.trailerGiusto)
        somma ^= 1;
    char c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = char((uint32_t(somma) >> (8 * i)) & 0xff);
    b.append(c, 4);
    return b;
}

inline QString PathWF(const QString& base, const QString& nome) {
    return base + QStringLiteral("Waterfall/") + nome + QStringLiteral(".WFA");
}

/// Writes `bytes` as "Waterfall/<nome>.WFA" of the program folder `base`; with `data` valid
/// the file's modification time is set to it.
inline bool ScriviWF(const QString& base, const QString& nome, const QByteArray& bytes,
                     const QDateTime& data = {}) {
    QDir().mkpath(base + QStringLiteral("Waterfall"));
    QFile f(PathWF(base, nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        return false;
    if (data.isValid())
        return f.setFileTime(data, QFileDevice::FileModificationTime);
    return true;
}

inline QByteArray LeggiWF(const QString& base, const QString& nome) {
    QFile f(PathWF(base, nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace waterfall::testing
