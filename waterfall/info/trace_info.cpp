/*
 * Turns the numeric codes of a trace record and the loaded file's header into the English texts
 * that the panel, the picture block and the tables print. Codes are looked up in shared tables or
 * tested against fixed values. The caption array also tells the panel whether to set, show or hide
 * each label, so its indices must stay in step with the panel's labels.
 */
#include "waterfall/info/trace_info.h"

#include "core/name_checks.h"
#include "core/number_text.h"
#include "graph/analyzer_view.h"
#include "link/vocabulary.h"
#include "waterfall/loaded_file.h"

namespace waterfall {

namespace {

// Only 1 counts as on; any other value, -1 included, reads "OFF".
QString acceso(int16_t v) {
    return v == 1 ? QStringLiteral("ON") : QStringLiteral("OFF");
}

/// The list entry of an index; none outside the list (the file's -1 among them).
template <size_t N> QString voce(const std::array<QLatin1String, N>& lista, int16_t indice) {
    if (indice < 0 || size_t(indice) >= N)
        return {};
    // The leading blank parts the entry from the device name it is appended to.
    return QStringLiteral(" ") + QString(lista[size_t(indice)]);
}

} // namespace

QString NomeDetectorWF(int16_t codice) {
    // The table is indexed by the slot the code maps to, not by the code itself.
    return QString(rxlink::TabNomiDet[size_t(graph::DetSlotColoreDet(codice))].Nome);
}

QString DetTestoPosMTWF(const InfoTracciaWFRec& info) {
    // The flag is set as -1, not 1; with any other value there is no position to print and the
    // text is empty.
    if (info.MastTable != -1)
        return {};
    return QStringLiteral("Mast: ") + QString::number(info.PosizioneMast) +
           QStringLiteral(" Table: ") + QString::number(info.PosizioneTavola) +
           QStringLiteral("   Pol.: ") +
           (info.Polarizzazione == 0 ? QStringLiteral("V") : QStringLiteral("H"));
}

QString DetTestoAncillareWF(const InfoTracciaWFRec& info, const QString& nome) {
    QString testo = QStringLiteral("Ancillary: ") + nome;
    // The accessory code decides which list Linea indexes: polarisations for 3, SWB9 outputs for
    // 4, line names otherwise. Codes 0 and 5 use no line, and an index outside its list adds
    // nothing.
    switch (info.Accessorio) {
    case 0:
    case 5:
        return testo;
    case 3:
        return testo + voce(rxlink::TabPolarizzazione, info.Linea);
    case 4:
        return testo + voce(rxlink::TabNomiUsciteSWB9, info.Linea);
    default:
        return testo + voce(rxlink::TabNomiLinee, info.Linea);
    }
}

std::array<RigaDatiTracciaWF, NumRigheDatiTracciaWF>
RigheDatiTracciaWF(const TestiFileWF& f, const InfoTracciaWFRec& s, const QString& ancillare) {
    std::array<RigaDatiTracciaWF, NumRigheDatiTracciaWF> r;
    // Marks a caption as set and visible. Entries it never reaches keep Imposta false, and the
    // panel passes over those.
    auto scrivi = [&r](int i, const QString& testo) { r[size_t(i)] = {true, testo, true}; };
    // Carriage returns are taken out because the text has to fit a caption of one line.
    scrivi(0, core::Trim(core::EliminaChar(f.TestoFW, QString(QChar(13)))));
    scrivi(1, f.TestoSW);
    scrivi(2, QStringLiteral("Frequency Start: ") + core::TestoNumeroDbl(f.FreqStart) +
                  QStringLiteral(" MHz"));
    scrivi(3, QStringLiteral("Frequency Stop: ") + core::TestoNumeroDbl(f.FreqStop) +
                  QStringLiteral(" MHz"));
    scrivi(4, QStringLiteral("Step: ") + core::TestoNumeroSng(f.Passo) + QStringLiteral(" MHz"));
    scrivi(5, QStringLiteral("Detector: ") + NomeDetectorWF(s.Detector));
    scrivi(6, QStringLiteral("Hold Time: ") + core::TestoNumeroSng(s.HoldTime));
    scrivi(7, QStringLiteral("RF Out: ") + acceso(s.UscitaRF));
    scrivi(8, QStringLiteral("Tracking: ") + acceso(s.Tracking));
    scrivi(9,
           QStringLiteral("Level: ") + core::TestoNumeroDbl(s.LivelloTG) + QStringLiteral(" dB"));
    scrivi(10,
           QStringLiteral("Frequency ") + core::TestoNumeroDbl(s.FreqTG) + QStringLiteral(" MHz"));
    scrivi(11, QStringLiteral("BW IF ") + core::Trim(f.TestoRBW) +
                   (f.RBWAccoppiata == 1 ? QStringLiteral(" (Coupled)") : QString()));
    scrivi(12, QStringLiteral("Att. ") + core::Trim(s.Attenuatore));
    scrivi(13, QStringLiteral("Min. Att. ") + QString::number(s.MinAtt));
    scrivi(14, QStringLiteral("Pre Selector: ") + acceso(s.Preselettore));
    // The suffix depends on this byte alone and is added whether the amplifier reads "ON" or
    // "OFF".
    const QString modo = s.ByteTQ70 == 0   ? QString()
                         : s.ByteTQ70 == 1 ? QStringLiteral("   (L. Dist.)")
                                           : QStringLiteral("   (L. Noise)");
    scrivi(15, QStringLiteral("Pre Amplifier: ") + acceso(s.Preamplificatore) + modo);
    scrivi(16, QStringLiteral("Pulse Limiter: ") + acceso(s.PulseLimiter));
    scrivi(17, ancillare);
    // The four factors take captions 18 to 21; one that is not switched on reads "NONE" instead of
    // leaving its label blank.
    for (int k = 0; k < 4; ++k)
        scrivi(18 + k, s.FattoreOn[size_t(k)] == 1 ? core::Trim(s.NomeFattore[size_t(k)])
                                                   : QStringLiteral("NONE"));
    // Without a mast position the caption is set but hidden, so the text of a trace shown earlier
    // does not stay on the panel.
    if (s.MastTable == -1)
        scrivi(22, DetTestoPosMTWF(s));
    else
        r[22] = {true, QString(), false};
    // Row n - 1 belongs to value n, first the text of caption 23, then that of 24: value 3 gives
    // "---" and "HiZ receiver".
    static const std::array<std::array<const char*, 2>, 4> ingressi = {
        {{"---", "Antenna"},
         {"HP 150 kHz", "Antenna"},
         {"---", "HiZ receiver"},
         {"HP 150 kHz", "HiZ receiver"}}};
    // Zero hides both captions. A value above 4 leaves them not set, so the panel does not touch
    // those two labels.
    if (s.ByteZF27 == 0) {
        r[23] = {true, QString(), false};
        r[24] = {true, QString(), false};
    } else if (s.ByteZF27 <= 4) {
        scrivi(23, QLatin1String(ingressi[s.ByteZF27 - 1u][0]));
        scrivi(24, QLatin1String(ingressi[s.ByteZF27 - 1u][1]));
    }
    return r;
}

// Filled by position in the field order of TestiFileWF, which has firmware before software, the
// reverse of the table heading's record. A swap of the two texts or the two frequencies would
// still compile.
TestiFileWF TestiFileCaricatoWF() {
    return {TestoFWWF,   TestoSWWF,  FreqStartWF,    FreqStopWF,
            PassoFreqWF, TestoRBWWF, RBWAccoppiataWF};
}

} // namespace waterfall
