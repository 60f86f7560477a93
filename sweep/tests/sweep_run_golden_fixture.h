#pragma once

// The files of a whole sweep run compared byte for byte with what the receiver emulator's own
// model says it streamed: the spectrum set alike in rxsim and in the test, the records a range
// file must then hold, and the operator who answers the run's prompt windows.

#include "sweep/tests/prompt_operator.h"
#include "sweep/tests/sweep_run_fixture.h"
#include "tools/rxsim/spectrum.h"
#include "tools/rxsim/sweep_stream.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace sweep::testing {

/// The base family's bandwidth code of "9 kHz-C" in a sweep definition.
inline constexpr int CodiceDefinizione9kHz = 6;
inline constexpr qsizetype BytesRecord = 12;
inline constexpr int16_t SenzaValore = -20000;

/// What rxsim streams for a definition of start, stop and step (MHz) with these detector
/// letters, through the 9 kHz CISPR filter; with a step of 0, the frequency table stored
/// before it (MHz).
inline rxsim::SweepStreamPlan Piano(double startMHz, double stopMHz, double stepMHz,
                                    const char* detectors = "PA",
                                    const QList<double>& tabellaMHz = {}) {
    const auto hz = [](double mhz) { return QByteArray::number(mhz * 1e6, 'f', 3); };
    const QByteArray body = "SSFD " + hz(startMHz) + ';' + hz(stopMHz) + ';' + hz(stepMHz) + ';' +
                            detectors + ";10;" + QByteArray::number(CodiceDefinizione9kHz);
    QList<double> tabellaHz;
    for (const double f : tabellaMHz)
        tabellaHz << f * 1e6;
    const std::optional<rxsim::SweepStreamPlan> piano =
        rxsim::sweepStreamPlan(body, false, tabellaHz);
    EXPECT_TRUE(piano.has_value()) << body.constData();
    return piano.value_or(rxsim::SweepStreamPlan{});
}

/// One level record as a range file holds it.
inline QByteArray Record(const std::array<int16_t, 6>& livelli) {
    QByteArray r(BytesRecord, Qt::Uninitialized);
    for (int d = 0; d < 6; ++d)
        qToLittleEndian(livelli[size_t(d)], r.data() + 2 * d);
    return r;
}

/// The record of a grid point the stream did not measure.
inline QByteArray RecordVuoto() {
    std::array<int16_t, 6> livelli;
    livelli.fill(SenzaValore);
    return Record(livelli);
}

inline std::array<int16_t, 6> Livelli(const QByteArray& record) {
    std::array<int16_t, 6> l{};
    for (int d = 0; d < 6; ++d)
        l[size_t(d)] = qFromLittleEndian<qint16>(record.constData() + 2 * d);
    return l;
}

/// The record of point `indice` of the stream: its levels at the detectors it carries, no
/// value at the others.
inline QByteArray RecordPunto(const rxsim::SweepStreamPlan& piano, const rxsim::Spectrum& spettro,
                              long long indice) {
    const QByteArray parole = rxsim::sweepPointLevels(piano, spettro, indice);
    std::array<int16_t, 6> livelli;
    livelli.fill(SenzaValore);
    for (qsizetype j = 0; j < piano.detectors.size(); ++j)
        livelli[size_t(piano.detectors[j])] = qFromLittleEndian<qint16>(parole.constData() + 2 * j);
    return Record(livelli);
}

/// Every point of the plan, one record each.
inline QByteArray RecordAttesi(const rxsim::SweepStreamPlan& piano,
                               const rxsim::Spectrum& spettro) {
    QByteArray attesi;
    for (long long i = 0; i < piano.grid.points; ++i)
        attesi += RecordPunto(piano, spettro, i);
    return attesi;
}

/// Record by record, detector by detector, the higher of two equally long files.
inline QByteArray Massimo(const QByteArray& a, const QByteArray& b) {
    EXPECT_EQ(a.size(), b.size());
    QByteArray m;
    for (qsizetype at = 0; at + BytesRecord <= std::min(a.size(), b.size()); at += BytesRecord) {
        const auto la = Livelli(a.mid(at, BytesRecord));
        const auto lb = Livelli(b.mid(at, BytesRecord));
        std::array<int16_t, 6> l{};
        for (size_t d = 0; d < 6; ++d)
            l[d] = std::max(la[d], lb[d]);
        m += Record(l);
    }
    return m;
}

class SweepRunGoldenTest : public SweepRunTest {
protected:
    void SetUp() override {
        SweepRunTest::SetUp();
        // A run that hangs is ended through its abort exit and reported.
        ArmaGuardia(60'000);
    }

    /// The peaks ("MHz:dBm ...") rxsim shows from now on, and the same in `spettro`.
    void picchi(rxsim::Spectrum& spettro, const QByteArray& testo) {
        ASSERT_EQ(sim.send(QStringLiteral("analyzer peaks ") + QString::fromLatin1(testo)),
                  QStringLiteral("ok analyzer peaks ") + QString::fromLatin1(testo));
        QString errore;
        const auto p = rxsim::parsePeaks(testo.split(' '), &errore);
        ASSERT_TRUE(p.has_value()) << errore.toStdString();
        spettro.setPeaks(*p);
    }

    static qint64 dimensione(const QString& sottoSweep) {
        return QFileInfo(core::g::DirBase + QStringLiteral("Sweep/") + sottoSweep).size();
    }

    /// Indexes in rxsim's received commands of those that start with `inizio`.
    QList<qsizetype> posizioni(const QByteArray& inizio) const {
        QList<qsizetype> at;
        const QList<QByteArray> comandi = sim.receivedCommands();
        for (qsizetype i = 0; i < comandi.size(); ++i)
            if (comandi[i].startsWith(inizio))
                at << i;
        return at;
    }
};

} // namespace sweep::testing
