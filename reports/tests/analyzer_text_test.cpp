// The Analyzer trace as text: the frequency column of a trace whose step the receiver reported
// as a Single shows the frequencies as the step and the typed range make them, with no noise of
// the binary Single.

#include "reports/tests/report_tools.h"
#include "reports/text/analyzer_text.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

/// The frequency texts of the data lines, trimmed.
QStringList Frequenze(const QByteArray& testo) {
    QStringList frequenze;
    const QStringList righe = QString::fromLatin1(testo).split(QStringLiteral("\r\n"));
    // The data start after the two title rows and the empty line that follows them.
    const qsizetype inizio =
        righe.indexOf(QStringLiteral("   MHz     ;") + QString(8, QLatin1Char(' ')) + "dBm") + 2;
    for (qsizetype i = inizio; i < righe.size() && !righe[i].isEmpty(); ++i)
        frequenze << righe[i].section(QLatin1Char(';'), 0, 0).trimmed();
    return frequenze;
}

TEST(AnalyzerText, FrequenciesFromASingleStepComeOutAsTyped) {
    const struct {
        double startMHz;
        double stopMHz;
        float stepHz; ///< as the receiver's sweep header carries it
        int punti;
        qsizetype riga;
        const char* frequenza;
    } casi[] = {
        {1.0, 2.0, 100000.0f, 11, 4, "1.4"},
        {1.0, 2.0, 100000.0f, 11, 10, "2"},
        // 10 Hz to 30.1 MHz.
        {0.00001, 30.1, 100000.0f, 301, 11, "1.10001"},
        {0.00001, 30.1, 100333.3f, 301, 300, "30.1"},
        {0.15, 30.0, 5000.0f, 5971, 5970, "30"},
    };
    for (const auto& c : casi) {
        reports::TracciaTXT t;
        t.titoloFile = QStringLiteral("Trace");
        t.detector = QStringLiteral("Peak");
        t.unita = QStringLiteral("dBm");
        t.separatore = QStringLiteral(";");
        t.startMHz = c.startMHz;
        t.stopMHz = c.stopMHz;
        t.stepMHz = double(c.stepHz / 1000000.0f);
        t.offsetCampioni = 0;
        t.noThreshold = true;
        const QStringList frequenze =
            Frequenze(reports::TestoTracciaAnalyzer(t, std::vector<int16_t>(size_t(c.punti), 0)));
        ASSERT_EQ(frequenze.size(), c.punti) << c.frequenza;
        EXPECT_EQ(frequenze[c.riga], QString::fromLatin1(c.frequenza)) << c.stepHz;
    }
}

} // namespace
