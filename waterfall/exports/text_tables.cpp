/*
 * Builds the waterfall's two text tables as lists of lines, turns them into bytes and writes them
 * in one go. The table functions take their data as arguments, while the two Save functions gather
 * it from the loaded file and view state and pass it down. A table comes out the same for a text
 * file and a report, the only difference being whether the report header goes in front.
 */
#include "waterfall/exports/text_tables.h"

#include "core/export_failure.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/text_export.h"
#include "platform/atomic_file.h"
#include "platform/win1252.h"
#include "shell/command_switches.h"
#include "waterfall/info/trace_info.h"
#include "waterfall/loaded_file.h"
#include "waterfall/view_state.h"

namespace waterfall {

namespace {

// Both columns are padded to this width; a longer text is not cut and pushes its line out.
constexpr int LarghezzaColonna = 11;

QString pad(const QString& t) {
    return t.leftJustified(LarghezzaColonna, QLatin1Char(' '));
}

// Right-aligned for the level column and its headings: "Peak" becomes seven blanks and the word.
QString rpad(const QString& t) {
    return t.rightJustified(LarghezzaColonna, QLatin1Char(' '));
}

/// The title, then the release texts that are not empty.
void intestazione(QStringList& r, const TestataTabellaWF& t, const QString& titolo) {
    r << titolo;
    for (const QString& testo : {t.TestoSW, t.TestoFW}) {
        const QString netto = core::Trim(core::TagliaAlChr0(testo));
        if (!netto.isEmpty())
            r << netto;
    }
}

// Filled by position, so the order must follow the fields of TestataTabellaWF. Several neighbours
// are QString, and swapping two of them would still compile.
TestataTabellaWF testata(const QString& file, const QString& unita) {
    return {core::DetNomeFileSenzaExt(file),
            TestoSWWF,
            TestoFWWF,
            unita,
            core::DetSeparatoreTXT(),
            OffsetUnitaWF,
            shell::NoLevelThreshold != 0};
}

platform::WriteResult scrivi(const QString& file, const QStringList& righe, bool conHeader) {
    return platform::WriteWholeFile(file, BytesTabellaWF(righe, conHeader));
}

} // namespace

QStringList RigheTabellaTempoWF(const TestataTabellaWF& t, const std::vector<float>& livelli,
                                const QStringList& orari, const std::vector<int16_t>& detector,
                                float frequenza) {
    QStringList r;
    // The shortest of the three lists sets the row count, so lists of unequal length are not read
    // past their end. With no rows the result is empty, without even a title.
    const size_t n = std::min({livelli.size(), size_t(orari.size()), detector.size()});
    if (n == 0)
        return r;
    // Starts at the detector of the first row printed, so the heading is not repeated at once.
    // Detectors 0, 0, 1 by index print a heading for 1, one row, a heading for 0, then two rows.
    int16_t corrente = detector[n - 1];
    auto h1 = [&t](int16_t d) {
        return pad(QStringLiteral("  Time   ")) + t.Separatore + rpad(NomeDetectorWF(d));
    };
    const QString h2 = pad(QStringLiteral("         ")) + t.Separatore + rpad(t.Unita);
    // Tests before it decrements, so the unsigned index runs from n - 1 down to 0 and stops
    // without wrapping.
    for (size_t k = n; k-- > 0;) {
        if (k == n - 1) {
            // The first 11 characters of a time stamp go into the title and the rest into the
            // rows. The title takes them from entry 0, which is the last row printed.
            intestazione(r, t, t.Titolo + QLatin1Char(' ') + orari[0].left(11));
            r << QStringLiteral("Frequency: ") + core::CStrSng(frequenza) + QStringLiteral(" MHz")
              << QString() << h1(corrente) << h2 << QString();
        }
        if (detector[k] != corrente) {
            corrente = detector[k];
            r << QString() << h1(corrente) << QString();
        }
        r << orari[qsizetype(k)].mid(11) + t.Separatore +
                 rpad(core::AllineaLivTXT(livelli[k], t.OffsetUnita, t.SenzaSoglia));
    }
    return r;
}

QStringList RigheTabellaTracciaWF(const TestataTabellaWF& t, const QString& timeStamp,
                                  int16_t detector, const std::vector<int16_t>& livelli,
                                  size_t inizio, int32_t punti, double freqStart, float passo,
                                  double freqStop) {
    QStringList r;
    intestazione(r, t, t.Titolo + QLatin1Char(' ') + core::Trim(timeStamp));
    r << QString()
      << pad(QStringLiteral("Frequency")) + t.Separatore + rpad(NomeDetectorWF(detector))
      << pad(QStringLiteral("   MHz   ")) + t.Separatore + rpad(t.Unita) << QString();
    // The step as its text reads: a step of 0.1 counts as exactly 0.1.
    const double step = core::Val(core::CStrSng(passo));
    // Bounded by the list as well as by punti, so a start at or past the end of the list leaves
    // the headings alone.
    for (int32_t k = 0; k < punti && inizio + size_t(k) < livelli.size(); ++k) {
        const int16_t l = livelli[inizio + size_t(k)];
        // -32000 marks an empty point. The loop ends there, so values stored after it are not
        // printed.
        if (l == -32000)
            break;
        // Worked out from the index instead of adding steps up, so rounding errors do not pile up:
        // start 30, step 0.1 and k = 5 give 30.5.
        const double f = freqStart + double(k) * step;
        // Levels are stored in hundredths: -3550 prints from -35.5.
        r << pad(core::AllineaFreqTXT(float(freqStop), f)) + t.Separatore +
                 rpad(core::AllineaLivTXT(float(l) / 100.0f, t.OffsetUnita, t.SenzaSoglia));
    }
    return r;
}

QByteArray BytesTabellaWF(const QStringList& righe, bool conHeader) {
    QByteArray bytes = conHeader ? core::TestoHeaderTXT() : QByteArray();
    // Line ends are added here, so the lines themselves must come without one.
    for (const QString& riga : righe)
        bytes += platform::ToAnsi(riga) + "\r\n";
    return bytes;
}

void AvvisoNonSalvatoWF(const QString& percorso, const platform::WriteResult& esito) {
    core::AvvisoNonScritto(percorso, esito, core::mainwin::Window(),
                           QStringLiteral("Cannot save file ") + QChar(13));
}

platform::WriteResult SaveAsTextRepTemp(const QString& file, const std::vector<float>& livelli,
                                        const QStringList& orari,
                                        const std::vector<int16_t>& detector, float frequenza,
                                        bool conHeader, const QString& unita) {
    return scrivi(file,
                  RigheTabellaTempoWF(testata(file, unita), livelli, orari, detector, frequenza),
                  conHeader);
}

platform::WriteResult SaveAsTextSingTrac(const QString& file, const std::vector<int16_t>& livelli,
                                         bool conHeader, int32_t riga, const QString& unita) {
    // UltimoPunto is an index, so the number of points is one more.
    const int32_t punti = VistaWF.UltimoPunto + 1;
    // Settings are stored in the opposite order to the level rows, hence the reversed index.
    const int32_t slot = VistaWF.TracceMostrate - 1 - riga;
    // A slot outside the list gets a default record, so the headings are still built without
    // reading out of bounds.
    const InfoTracciaWFRec info = slot >= 0 && size_t(slot) < InfoTracceWF.size()
                                      ? InfoTracceWF[size_t(slot)]
                                      : InfoTracciaWFRec{};
    // Levels lie row after row: with 500 points, row 3 starts at 1500. A negative row starts at
    // the end of the list and so prints no points, where a plain conversion to size_t would wrap.
    const size_t inizio = riga < 0 ? livelli.size() : size_t(punti) * size_t(riga);
    return scrivi(file,
                  RigheTabellaTracciaWF(testata(file, unita), info.TempoTraccia, info.Detector,
                                        livelli, inizio, punti, FreqStartWF, PassoVisWF,
                                        FreqStopWF),
                  conHeader);
}

} // namespace waterfall
