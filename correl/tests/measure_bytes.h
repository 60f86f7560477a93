#pragma once

// Stored measures for the correlation's tests, written byte by byte from the published layouts
// (a header of 17,774 bytes: the scan table, rows of 1,200 bytes, then the general settings;
// result files of 12-byte points), never through the program's record code; and the
// correlation model, written here apart from the program's, for the expected
// levels.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace correl_testing {

inline constexpr int HeaderSize = 17774;
inline constexpr int RowSize = 1200;
inline constexpr int SettingsOffset = 12676;
namespace row {
inline constexpr int Presel = 0;
inline constexpr int Preamp = 2;
inline constexpr int Start = 4;
inline constexpr int Stop = 12;
inline constexpr int StepDaTabella = 20;
inline constexpr int StepAuto = 22;
inline constexpr int Step = 24;
inline constexpr int NomeTabFreq = 32;
inline constexpr int MinAtt = 92;
inline constexpr int HoldTime = 94;
inline constexpr int Margine = 98;
inline constexpr int Linee = 102;
inline constexpr int SmartDet = 110;
inline constexpr int Detector = 112;
inline constexpr int LimitOn = 326;
inline constexpr int NomeLimit = 328;
inline constexpr int PromptOn = 388;
inline constexpr int TestoPrompt = 390;
inline constexpr int IndiceRBW = 590;
inline constexpr int NumPassi = 592;
inline constexpr int Polarizzazione = 594;
inline constexpr int HoldTimePeak = 598;
inline constexpr int Limit2On = 602;
inline constexpr int Link = 672;
} // namespace row
inline constexpr int ModoWorstLine = 12000;
inline constexpr int NumWorstLine = 12002;
inline constexpr int Accessorio = SettingsOffset + 2534;

using Livelli = std::array<int16_t, 6>;
inline constexpr int16_t NoValue = -20000;

/// Bytes with fields set at their offsets, little-endian, texts blank-padded.
class Bytes {
public:
    explicit Bytes(int size) : b_(size, '\0') {}
    void i16(int at, int16_t v) { qToLittleEndian(v, b_.data() + at); }
    void i32(int at, int32_t v) { qToLittleEndian(v, b_.data() + at); }
    void f32(int at, float v) { qToLittleEndian(v, b_.data() + at); }
    void f64(int at, double v) { qToLittleEndian(v, b_.data() + at); }
    void text(int at, int length, const QByteArray& v) {
        b_.replace(at, length, v.leftJustified(length, ' ', true));
    }
    const QByteArray& bytes() const { return b_; }

private:
    QByteArray b_;
};

/// A scan-table row: the range, its step and detectors (Peak only unless set).
struct Row {
    double start = 0;
    double stop = 0;
    double step = 0;
    Livelli detectors{1, 0, 0, 0, 0, 0};
};

/// A header whose rows 0, 1, ... are the given ones (a row with start 0 is unused).
inline Bytes Header(const std::vector<Row>& rows) {
    Bytes h(HeaderSize);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int base = int(r) * RowSize;
        h.f64(base + row::Start, rows[r].start);
        h.f64(base + row::Stop, rows[r].stop);
        h.f64(base + row::Step, rows[r].step);
        for (int d = 0; d < 6; ++d)
            h.i16(base + row::Detector + 2 * d, rows[r].detectors[std::size_t(d)]);
    }
    return h;
}

inline QByteArray Points(const std::vector<Livelli>& points) {
    QByteArray out;
    for (const Livelli& p : points)
        for (int16_t l : p) {
            char b[2];
            qToLittleEndian(l, b);
            out.append(b, 2);
        }
    return out;
}

inline Livelli PointAt(const QByteArray& file, int k) {
    Livelli l{};
    for (int d = 0; d < 6; ++d)
        l[std::size_t(d)] = qFromLittleEndian<int16_t>(file.constData() + k * 12 + 2 * d);
    return l;
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The measure `name` in `sweep` (the Sweep folder): its header and result files by row.
inline void WriteMeasure(const QString& sweep, const QString& name, const QByteArray& header,
                         const std::map<int, QByteArray>& results) {
    WriteFile(sweep + "/" + name + "/" + name + ".ZEH", header);
    for (const auto& [n, bytes] : results)
        WriteFile(sweep + "/" + name + "/" + name + ".RS" + QString::number(n), bytes);
}

/// The correlation model as the utility defines it: antenna option, distance option, heights (as
/// singles), the frequency and the three levels in dB; the field in dBµV/m.
struct Model {
    int16_t antenna = 0;
    int16_t distance = 0;
    float hEut = 0.8f;
    float hs = 1.0f;

    static double j0(double x) {
        const double ax = std::fabs(x);
        if (ax < 8.0) {
            const double y = x * x;
            const double num =
                57568490574.0 +
                y * (-13362590354.0 +
                     y * (651619640.7 +
                          y * (-11214424.18 + y * (77392.33017 + y * (-184.9052456)))));
            const double den =
                57568490411.0 +
                y * (1029532985.0 +
                     y * (9494680.718 + y * (59272.64853 + y * (267.8532712 + y * 1.0))));
            return num / den;
        }
        const double z = 8.0 / ax;
        const double y = z * z;
        const double xx = ax - 0.785398164;
        const double p1 =
            1.0 + y * (-0.001098628627 +
                       y * (2.734510407e-5 + y * (-2.073370639e-6 + y * 2.093887211e-7)));
        const double q1 =
            -0.01562499995 +
            y * (1.430488765e-4 + y * (-6.911147651e-6 + y * (7.621095161e-7 - y * 9.34935152e-8)));
        return std::sqrt(0.636619772 / ax) * (std::cos(xx) * p1 - z * std::sin(xx) * q1);
    }
    static double log10(double x) { return std::log(x) / std::log(10.0); }

    double series() const {
        const double pi = 4 * std::atan(1.0);
        const double s = hs;
        double sum = 0;
        for (int i = 2; i <= 200; i += 2) {
            const double m = i - 1;
            const double big = m * pi / (2 * s);
            const double c = (std::exp(double(hEut) * big) + std::exp(-double(hEut) * big)) / 2;
            const double h = (std::exp(m * pi * 0.5) - std::exp(-m * pi * 0.5)) / 2;
            sum = sum + (c / h) * std::sin(m * pi * 0.5) * j0(0.36 * s * big);
        }
        return sum;
    }

    double field(double f, double lx, double ly, double lz) const {
        const double pi = 4 * std::atan(1.0);
        const double d = distance == 0 ? 3 : distance == 1 ? 10 : 30;
        const double hMin = antenna == 0 ? 1 : 2;
        const int n = antenna == 0 ? 60 : 80;
        const double e0y = 2 * std::sqrt(50.0) / double(hs) * series();
        double gH = 0, gV = 0;
        for (int k = 0; k <= n; ++k) {
            const double h = k * 0.05 + hMin;
            const double r1 = std::sqrt((h - 0.8) * (h - 0.8) + d * d);
            const double r2 = std::sqrt((0.8 + h) * (0.8 + h) + d * d);
            const double phi = (r1 - r2) * f * pi / 150;
            const double gh =
                std::fabs(std::sqrt(1 / (r1 * r1) + 1 / (r2 * r2) - 2 * std::cos(phi) / (r1 * r2)));
            const double gv =
                d * d *
                std::fabs(std::sqrt(1 / std::pow(r1, 6) + 1 / std::pow(r2, 6) +
                                    2 * std::cos(phi) / (std::pow(r1, 3) * std::pow(r2, 3))));
            gH = gh >= gH ? gh : gH;
            gV = gv >= gV ? gv : gV;
        }
        const double p =
            std::pow(10.0, lx / 10) + std::pow(10.0, ly / 10) + std::pow(10.0, lz / 10);
        const double k = 10 * log10(p / 50) + 20 * log10(2 * pi * f / (5 * e0y));
        const double eh = 20 * log10(gH) + k;
        const double ev = 20 * log10(gV) + k;
        return eh >= ev ? eh : ev;
    }

    /// The stored level of a point's detector: 100 times the field, halves to even, or no value
    /// when one of the three has none.
    int16_t level(double f, int16_t x, int16_t y, int16_t z) const {
        if (x <= NoValue || y <= NoValue || z <= NoValue)
            return NoValue;
        const double v = std::nearbyint(100 * field(f, x / 100.0, y / 100.0, z / 100.0));
        return static_cast<int16_t>(std::clamp(v, -19999.0, 32767.0));
    }

    Livelli point(double f, const Livelli& x, const Livelli& y, const Livelli& z) const {
        Livelli out{};
        for (std::size_t d = 0; d < 6; ++d)
            out[d] = level(f, x[d], y[d], z[d]);
        return out;
    }
};

} // namespace correl_testing
