/*
 * Builds the export in two steps: ArrayDaFreqTabMT copies the used entries of the working list
 * into parallel arrays, and TestoTabellaTXT lays them out as padded columns and encodes them. The
 * same index in each array belongs to the same entry. The layout reads no globals itself;
 * captions, separator, time and the empty-level marker all come in with TabellaExportTXT.
 */
#include "tables/editor/export_writer.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_export.h"
#include "platform/win1252.h"

namespace tables {

namespace {

// The length of "Frequency MHz", so that frequencies fill the width of their caption.
constexpr int LarghezzaFreq = 13;

QString Blank(qsizetype n) {
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

// Pads on the right and never cuts: "---" at width 8 gets five blanks, while a text longer than
// the width stays whole and pushes the rest of its line along.
QString Allinea(const QString& testo, qsizetype larghezza) {
    return testo + Blank(larghezza - testo.size());
}

} // namespace

ArrayExportTab ArrayDaFreqTabMT(bool listaMast) {
    ArrayExportTab dati;
    for (const core::FreqTabMTEntry& voce : core::g::FreqTabMTRec.Voci) {
        // A zero frequency marks an unused place. Row numbers in the export count the copied
        // entries, not the places in the list.
        if (voce.Frequenza == 0)
            continue;
        dati.Frequenze.append(voce.Frequenza);
        dati.Livelli.append(voce.Livello);
        if (listaMast) {
            dati.AltezzeMast.append(voce.AltezzaMast);
            dati.AngoliTavola.append(voce.AngoloTavola);
        }
    }
    return dati;
}

QByteArray TestoTabellaTXT(const TabellaExportTXT& t, const ArrayExportTab& dati) {
    const QString& s = t.Separatore;
    const qsizetype n = dati.Frequenze.size();
    // Width of the number column, taken from the highest number: with 120 entries it is 3, and
    // entry 7 gets two blanks in front.
    const qsizetype wI = core::StrInt(n).size();
    const QString captionFreq = QStringLiteral("Frequency MHz");
    const QString captionLiv = QStringLiteral("Level ") + t.UnitaLivello;
    const qsizetype wL = captionLiv.size();
    // Position arrays that do not match the frequencies are left out rather than read past.
    const bool mast = t.ListaMast && dati.AltezzeMast.size() == n && dati.AngoliTavola.size() == n;
    // Only a tab is repeated in the caption lines; with another separator the first caption line
    // has single blanks between its captions.
    const bool tab = s == QLatin1String("\t");
    const QString sepCaption = tab ? s : QStringLiteral(" ");

    QString caption1 = Blank(wI) + sepCaption + captionFreq + sepCaption + captionLiv;
    if (mast)
        caption1 += sepCaption + t.CaptionMast + sepCaption + t.CaptionTavola;
    QString caption2;
    if (t.RigaDetector) {
        const QString detector = Allinea(t.Detector, wL);
        // With tabs, the empty number field and the blank frequency field bring the detector under
        // the level caption.
        caption2 = tab ? s + Blank(LarghezzaFreq) + s + detector : Blank(LarghezzaFreq) + detector;
    }

    QStringList righe{t.Titolo + QLatin1Char(' ') +
                          t.Momento.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                          t.Momento.toString(QStringLiteral("hh:mm:ss")),
                      QString(),
                      caption1,
                      caption2,
                      QString(),
                      QString()};

    // One reference, the last frequency, serves every row. An empty list has no last element,
    // hence the 0.
    const float riferimento = n > 0 ? core::CSng(dati.Frequenze.last()) : 0.0f;
    const float vuoto = t.LivelloVuoto;
    for (qsizetype k = 0; k < n; ++k) {
        const int16_t livello = dati.Livelli.value(k);
        // An entry that holds the marker has no level: it prints "---", and so do its height and
        // angle.
        const bool senzaLivello = float(livello) == vuoto;
        QString testoLiv = QStringLiteral("---");
        if (!senzaLivello) {
            // Levels are hundredths, so 1234 stands for 12.34; the decimal separator is normalised
            // after formatting.
            testoLiv = core::Format(livello / 100.0, QStringLiteral(".00"));
            core::NormalizzaSepDec(testoLiv);
        }
        QString riga =
            Blank(wI - core::StrInt(k + 1).size()) + core::StrInt(k + 1) + s +
            Allinea(core::AllineaFreqTXT(riferimento, dati.Frequenze[k]), LarghezzaFreq) + s +
            Allinea(testoLiv, wL);
        if (mast) {
            const QString altezza = senzaLivello
                                        ? QStringLiteral("---")
                                        : core::Format(dati.AltezzeMast[k], QStringLiteral("000"));
            const QString angolo = senzaLivello
                                       ? QStringLiteral("---")
                                       : core::Format(dati.AngoliTavola[k], QStringLiteral("000"));
            riga += s + Allinea(altezza, t.CaptionMast.size()) + s +
                    Allinea(angolo, t.CaptionTavola.size());
        }
        righe.append(riga);
    }

    QByteArray testo;
    for (const QString& riga : righe)
        testo += platform::ToAnsi(riga) + "\r\n";
    return testo;
}

} // namespace tables
