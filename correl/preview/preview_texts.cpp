/*
 * Turns the stored values of one scan-table row into the texts of the preview's cells and
 * tooltips. Nothing is kept between calls: each function works from its arguments and the constant
 * name tables. Indexes go through checked lookups, flags are joined by `scelti`, and fixed-length
 * texts are cut at their first NUL before use. The Step cell and its tooltip share `passo`, so
 * they write a step the same way.
 */
#include "correl/preview/preview_texts.h"

#include "core/number_text.h"

#include <QStringList>
#include <array>

namespace correl::anteprima {

namespace {

constexpr int AncillarePolarizzazione = 3;
constexpr int AncillarePosizioni = 4;
constexpr int AncillareTavolaMast = 5;

// The stored index is the position here, so the dashed entries must keep their places: without the
// one at 4, index 12 would no longer give "10 kHz Mil".
const std::array<const char*, 16> NomiRBW = {
    "1 MHz",      "120 kHz",  "9 kHz", "200 Hz", "----------------", "300 kHz",    "100 kHz",
    "30 kHz",     "10 kHz",   "3 kHz", "1 kHz",  "----------------", "10 kHz Mil", "1 kHz Mil",
    "100 Hz Mil", "10 Hz Mil"};
constexpr std::array<int, 6> MinAtt = {0, 10, 20, 30, 40, 50};
const std::array<const char*, 2> OnOff = {"OFF", "ON"};
const std::array<const char*, 6> LettereDet = {"P", "Q", "R", "A", "N", "C"};
// The blank after "N" is trimmed by `scelti`.
const std::array<const char*, 4> NomiLinee = {"N ", "L1", "L2", "L3"};
const std::array<const char*, 4> NomiPosizioni = {"W", "X", "Y", "Z"};
const std::array<const char*, 2> NomiPolarizzazione = {"V ", "H "};
const char* const TestoMast = "Table - Mast";

template <class Lista> QString voce(const Lista& lista, int indice) {
    // `std::array` does not check its index, so a value outside the table has to be caught here.
    if (indice < 0 || indice >= int(lista.size()))
        return QStringLiteral("?");
    return QString::fromLatin1(lista[std::size_t(indice)]);
}

/// The trimmed names of the flags set to 1, joined by ", ".
template <class Flags, class Nomi> QString scelti(const Flags& flags, const Nomi& nomi) {
    QStringList elenco;
    // Stops at the shorter of the two lists. Flags 1, 0, 1, 0 with `NomiLinee` give "N, L2".
    for (std::size_t i = 0; i < flags.size() && i < nomi.size(); ++i)
        if (flags[i] == 1)
            elenco << core::Trim(QString::fromLatin1(nomi[i]));
    return elenco.join(QStringLiteral(", "));
}

/// A fixed text up to its first NUL: a field never filled reads as empty.
QString testoFisso(const QString& testo) {
    const qsizetype nul = testo.indexOf(QChar(0));
    return nul < 0 ? testo : testo.left(nul);
}

// Number and unit come from two functions that test the same limits, 0.001 and 1, and must change
// together: 0.5 gives "500 KHz", 2 gives "2 MHz".
QString passo(double stepMHz) {
    return ScalaFreqPasso(stepMHz) + QChar(' ') + DetUnitaFreqPasso(stepMHz);
}

} // namespace

QString VisCellaDetAnteprima(const core::ScanTabRangeRec& riga) {
    QString testo = riga.SmartDetRiga == 1 ? QStringLiteral("S ") : QString();
    // `LettereDet` is indexed by the flag's position, so it needs a letter for each flag. The
    // smart detector with flags 0 and 3 set gives "S P A ".
    for (std::size_t d = 0; d < riga.DetectorRiga.size(); ++d)
        if (riga.DetectorRiga[d] == 1)
            testo += QString::fromLatin1(LettereDet[d]) + QChar(' ');
    return testo;
}

QString VisCellaStepAnteprima(const core::ScanTabRangeRec& riga, const TroncaCella& tronca) {
    // A frequency table wins over the automatic step, and that over the stored step value.
    if (riga.StepDaTabella != 0) {
        const QString nome = core::Trim(testoFisso(riga.NomeTabFreqRiga));
        return nome.isEmpty() ? QStringLiteral("...") : tronca(nome);
    }
    if (riga.StepAuto == 1)
        return QStringLiteral("AUTO");
    return passo(riga.FreqStepRiga);
}

QString VisCellaHoldAnteprima(const core::ScanTabRangeRec& riga) {
    return riga.HoldTimeRiga == 0 ? QStringLiteral("Lowest") : TestoSingolo(riga.HoldTimeRiga);
}

QString VisCellaPromptAnteprima(const core::ScanTabRangeRec& riga, const TroncaCella& tronca) {
    const QString testo = testoFisso(riga.TestoPromptRiga);
    // Trimming serves just the test for an empty text; the prompt goes to `tronca` with its own
    // blanks.
    if (riga.PromptOnRiga == 1 && !core::Trim(testo).isEmpty())
        return tronca(testo);
    return QStringLiteral("...");
}

QString VisCellaAncillaryAnteprima(const core::ScanTabRangeRec& riga, int16_t accessorio) {
    QString testo;
    // `LineeRiga` has two readings: the same flags name positions W to Z under selection 4 and
    // lines in the default case. The table and mast selection returns a fixed text without looking
    // at the row.
    switch (accessorio) {
    case AncillarePolarizzazione:
        testo = scelti(riga.PolarizzazioneRiga, NomiPolarizzazione);
        break;
    case AncillarePosizioni:
        testo = scelti(riga.LineeRiga, NomiPosizioni);
        break;
    case AncillareTavolaMast:
        return QString::fromLatin1(TestoMast);
    default:
        testo = scelti(riga.LineeRiga, NomiLinee);
        break;
    }
    return testo.isEmpty() ? QStringLiteral("...") : testo;
}

QString TestoRBW(int16_t indice) {
    return voce(NomiRBW, indice);
}

QString TestoMinAtt(int16_t indice) {
    // The table holds the attenuation itself, so index 2 gives "20".
    if (indice < 0 || indice >= int16_t(MinAtt.size()))
        return QStringLiteral("?");
    return core::StrInt(MinAtt[std::size_t(indice)]);
}

// The value 2 must be caught before `voce`, which would answer "?" because `OnOff` has two
// entries.
QString TestoPreAmp(int16_t valore) {
    // The newer receivers' measures hold 2 for their low-noise preamplifier.
    return valore == 2 ? QStringLiteral("LN") : voce(OnOff, valore);
}

QString TestoOnOff(int16_t valore) {
    return voce(OnOff, valore);
}

QString ScalaFreqPasso(double stepMHz) {
    // The limit itself belongs to the larger unit: 0.001 is shown as 1 and not as 1000.
    if (stepMHz < 0.001)
        return TestoNumero(stepMHz * 1e6);
    if (stepMHz < 1)
        return TestoNumero(stepMHz * 1000);
    return TestoNumero(stepMHz);
}

QString DetUnitaFreqPasso(double stepMHz) {
    if (stepMHz < 0.001)
        return QStringLiteral("Hz");
    if (stepMHz < 1)
        return QStringLiteral("KHz");
    return QStringLiteral("MHz");
}

QString SostituisciVirgola(const QString& testo) {
    return core::NormalizzaSepDec(testo);
}

QString TestoNumero(double valore) {
    return SostituisciVirgola(core::CStrDbl(valore));
}

QString TestoSingolo(float valore) {
    return SostituisciVirgola(core::CStrSng(valore));
}

QString TestoToolTip(const core::ScanTabRangeRec& riga, int colonna) {
    // These are the column numbers of the preview grid, 3 for Step, 4 for Detector and 5 for Hold
    // Time; moving a column there means changing the cases here.
    switch (colonna) {
    case 3:
        // The name is not cut here, so the tooltip shows in full what the cell may have shortened.
        if (riga.StepDaTabella != 0)
            return core::Trim(testoFisso(riga.NomeTabFreqRiga));
        if (riga.StepAuto == 1)
            return QStringLiteral("Auto = ") + passo(riga.FreqStepRiga);
        // A fixed step is already written in the cell, so it gets no tooltip.
        return {};
    case 4:
    case 5: {
        QString testo =
            QStringLiteral("Margin = ") + TestoSingolo(riga.MargineRiga) + QStringLiteral(" dB.");
        // A margin of 6 gives "Margin = 6 dB.", and the limit's name follows when the limit is on.
        if (riga.LimitOnRiga == 1)
            testo += QStringLiteral(" Limit = ") + core::Trim(testoFisso(riga.NomeLimitRiga));
        return testo;
    }
    default:
        return {};
    }
}

} // namespace correl::anteprima
