#pragma once

// The tests' own reading of the Analyzer stream, written from the wire descriptions alone.

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <cmath>

namespace rxsim::testing {

/// The base family's 48-byte sweep header as the program reads it.
struct SweepHeader {
    QByteArray marker; ///< bytes 0 to 7: "AGO=OK" CR LF
    float startHz = 0;
    float stopHz = 0;
    float stepHz = 0;
    qint16 attenuationDb = 0;

    /// The point count the program derives: (stop - start + step / 1.5) / step, rounded.
    long long points() const {
        const double start = startHz / 1e6;
        const double stop = stopHz / 1e6;
        const double step = stepHz / 1e6;
        return std::llrint((stop - start + step / 1.5) / step);
    }
};

inline SweepHeader readSweepHeader(const QByteArray& bytes) {
    SweepHeader header;
    header.marker = bytes.left(8);
    const char* data = bytes.constData();
    header.startHz = qFromLittleEndian<float>(data + 8);
    header.stopHz = qFromLittleEndian<float>(data + 12);
    header.stepHz = qFromLittleEndian<float>(data + 16);
    header.attenuationDb = qFromLittleEndian<qint16>(data + 26);
    return header;
}

/// `count` signed 16-bit little-endian values from `offset` on.
inline QList<int> readLevels(const QByteArray& bytes, qsizetype offset, long long count) {
    QList<int> levels;
    for (long long i = 0; i < count; ++i)
        levels.append(qFromLittleEndian<qint16>(bytes.constData() + offset + 2 * i));
    return levels;
}

/// A newer receiver's frame: the head after 0xFE 0x3F and what follows its levels.
struct TraceFrame {
    int attenuationDb = 0;
    int batteryCentis = 0;
    quint32 number = 0;
    QList<int> levels;
    bool endMarker = false; ///< 0xFD 0x3F right after the levels
};

/// The frame whose start marker is at `at`, with `points` levels.
inline TraceFrame readFrame(const QByteArray& bytes, qsizetype at, long long points) {
    TraceFrame frame;
    const char* data = bytes.constData() + at;
    frame.attenuationDb = qFromLittleEndian<qint16>(data + 2);
    frame.batteryCentis = qFromLittleEndian<qint16>(data + 4);
    frame.number = qFromLittleEndian<quint32>(data + 6);
    frame.levels = readLevels(bytes, at + 10, points);
    frame.endMarker = bytes.mid(at + 10 + 2 * points, 2) == QByteArray("\xFD\x3F", 2);
    return frame;
}

inline const QByteArray kFrameStart("\xFE\x3F", 2);

} // namespace rxsim::testing
