#pragma once

// The files of a stored measure as bytes, written by the tests from the published layouts
// (little-endian, packed) and never through the program's own writers: result files of six
// 16-bit levels a point, position files of mast and table, the FQ7 axis of single-precision
// frequencies, and the measure header (the scan table, then the general settings).

#include "program_tests/record_bytes.h"
#include "program_tests/record_layouts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtEndian>
#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace archive::testing {

using Livelli = std::array<int16_t, 6>;
inline constexpr int16_t No = -20000;
inline constexpr int16_t NonMisurato = -21999;

inline QByteArray RecordRS(const std::vector<Livelli>& punti) {
    QByteArray b(qsizetype(punti.size() * 12), '\0');
    for (size_t k = 0; k < punti.size(); ++k)
        for (size_t d = 0; d < 6; ++d)
            qToLittleEndian<int16_t>(punti[k][d], b.data() + k * 12 + d * 2);
    return b;
}

struct Posizione {
    int16_t mast;
    int16_t table;
};

inline QByteArray RecordTM(const std::vector<Posizione>& pos) {
    QByteArray b(qsizetype(pos.size() * 4), '\0');
    for (size_t k = 0; k < pos.size(); ++k) {
        qToLittleEndian<int16_t>(pos[k].mast, b.data() + k * 4);
        qToLittleEndian<int16_t>(pos[k].table, b.data() + k * 4 + 2);
    }
    return b;
}

inline QByteArray ValoriFQ7(const std::vector<float>& mhz) {
    QByteArray b(qsizetype(mhz.size() * 4), '\0');
    for (size_t i = 0; i < mhz.size(); ++i) {
        uint32_t bits;
        std::memcpy(&bits, &mhz[i], sizeof bits);
        qToLittleEndian<uint32_t>(bits, b.data() + i * 4);
    }
    return b;
}

/// Writes the bytes at path, creating its folders.
inline bool Scrivi(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// One used row of a stored scan table.
struct RigaHeader {
    double start;
    double stop;
    double step;
    Livelli detector{1, 0, 0, 1, 0, 0};
    int16_t passiDaTabella = 0;
    int16_t passi = 0;
};

/// The header of a stored measure: its scan table (rows, worst-line mode "Single"), then
/// general settings as the sweep run leaves them ("Rel. SW" written, an ordinary sweep).
class Header {
public:
    explicit Header(std::initializer_list<RigaHeader> righe) {
        namespace est = program_tests::est;
        int r = 0;
        for (const RigaHeader& riga : righe) {
            scan.f64(est::Row(r, est::FreqStartRiga), riga.start);
            scan.f64(est::Row(r, est::FreqStopRiga), riga.stop);
            scan.f64(est::Row(r, est::FreqStepRiga), riga.step);
            scan.i16(est::Row(r, est::StepDaTabella), riga.passiDaTabella);
            scan.i16(est::Row(r, est::NumPassiRiga), riga.passi);
            scan.i16(est::Row(r, est::IndiceRBWRiga), 2);
            scan.f32(est::Row(r, est::HoldTimeRiga), 10);
            scan.f32(est::Row(r, est::HoldTimePeakRiga), 10);
            for (int d = 0; d < 6; ++d)
                scan.i16(est::Row(r, est::DetectorRiga) + 2 * d, riga.detector[size_t(d)]);
            scan.text(est::Row(r, est::NomeLimitRiga), 60, QStringLiteral("NONE"));
            scan.text(est::Row(r, est::NomeLimit2Riga), 60, QStringLiteral("NONE"));
            scan.text(est::Row(r, est::NomeTabFreqRiga), 60, QStringLiteral("NONE"));
            ++r;
        }
        scan.i16(est::NumWorstLine, 1);
        scan.i16(est::RigheGrigliaScanTab, 1);
        namespace eam = program_tests::eam;
        par.i16(eam::MarcaConversione, -1);
        par.i16(eam::Dinamica, 5);
        par.text(eam::ReleaseSWMisura, 30, QStringLiteral("Rel. SW 1.0"));
        for (int k = 0; k < 10; ++k)
            par.text(eam::NomeLimit + 60 * k, 60, QStringLiteral("NONE"));
        for (int k = 0; k < 7; ++k)
            par.text(eam::NomeFattore + 60 * k, 60, QStringLiteral("NONE"));
    }

    QByteArray bytes() const { return scan.bytes() + par.bytes(); }

    program_tests::RecordBytes scan{program_tests::est::Size};
    program_tests::RecordBytes par{program_tests::eam::Size};
};

} // namespace archive::testing
