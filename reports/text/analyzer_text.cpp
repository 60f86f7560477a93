/*
 * Gathers the whole text of a trace in one string and encodes it as Windows-1252 only at the end;
 * writing it to a file is left to the caller. The head is added inside the point loop, so a trace
 * without points gives an empty result, not a bare head.
 */
#include "reports/text/analyzer_text.h"

#include "core/number_text.h"
#include "core/text_export.h"
#include "platform/win1252.h"

namespace reports {

namespace {

constexpr int LarghezzaColonna = 11;
constexpr int16_t PuntoVuoto = -32000;

// A text wider than its column asks for a negative count and gets no padding, so the column grows
// and the text is not cut.
QString Spazi(qsizetype n) {
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

} // namespace

QByteArray TestoTracciaAnalyzer(const TracciaTXT& t, const std::vector<int16_t>& traccia) {
    QString testo;
    const QString fine = QStringLiteral("\r\n");
    const QString titolo1 = QStringLiteral("Frequency") + Spazi(2) + t.separatore +
                            Spazi(LarghezzaColonna - t.detector.size()) + t.detector;
    const QString titolo2 = QStringLiteral("   MHz   ") + Spazi(2) + t.separatore +
                            Spazi(LarghezzaColonna - t.unita.size()) + t.unita;
    // The receiver reports the step as a Single: it counts as its text reads, so that the
    // frequencies worked out from it come out as 1.4, not 1.40000001.
    const double step = core::ValoreTestoSng(float(t.stepMHz));
    const float riferimento = float(t.stopMHz);
    for (size_t i = 0; i < traccia.size(); ++i) {
        if (i == 0) {
            testo += t.titoloFile + QLatin1Char(' ') +
                     t.momento.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                     t.momento.toString(QStringLiteral("hh:mm:ss")) + fine;
            for (const QString& release : {t.relSW, t.relFW}) {
                const QString plain = core::TagliaAlChr0(release);
                // The length is counted after the cut: an empty release leaves no line, a text of
                // eight characters is printed.
                if (plain.size() >= 8)
                    testo += plain + fine;
            }
            testo += fine + titolo1 + fine + titolo2 + fine + fine;
        }
        // Worked out from the index, not by adding steps up, so rounding does not pile up: start
        // 100, step 0.5, point 3 gives 101.5.
        const double f = t.startMHz + double(i) * step;
        // Tested after the head, so a trace whose first point is empty still gives the head alone.
        if (traccia[i] == PuntoVuoto)
            break;
        QString frequenza = core::AllineaFreqTXT(riferimento, f);
        frequenza += Spazi(LarghezzaColonna - frequenza.size());
        const QString livello =
            core::AllineaLivTXT(float(traccia[i]) / 100.0F, t.offsetCampioni, t.noThreshold);
        testo +=
            frequenza + t.separatore + Spazi(LarghezzaColonna - livello.size()) + livello + fine;
        // Tested after the row is added, so the stop frequency gets its own row.
        if (f >= t.stopMHz)
            break;
    }
    return platform::ToAnsi(testo);
}

} // namespace reports
