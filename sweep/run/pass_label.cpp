/*
 * Builds the status label's text and visibility from the values passed in; only the one-argument
 * `DetCaptionWorst` reads global state. The cases are tried in order: a range with passes, a
 * mast-table position, then an open pass file.
 */
#include "sweep/run/pass_label.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/vocabulary.h"
#include "settings/rules/model_texts.h"
#include "sweep/run/line_passes.h"
#include "sweep/run/pass_files.h"

namespace sweep {

namespace {

const QChar CR(13);

// An index outside the table gives empty text, so the label loses only the name.
template <class Tab> QString Nome(const Tab& tab, int16_t indice) {
    if (indice < 0 || indice >= int16_t(tab.size()))
        return {};
    return QString(tab[size_t(indice)]);
}

QString TestoPosizioneMT(const ParEtichettaPasso& p) {
    const QString mast =
        QStringLiteral("Mast: ") + core::StrInt(p.AltezzaCm) + QStringLiteral(" cm");
    const QString tavola =
        QStringLiteral("Table: ") + core::StrInt(p.AngoloGradi) + QStringLiteral(" Deg");
    const QString tra = QStringLiteral("   ");
    // The same priority rule as `NomePosizioneMT`, so label and file name give height and angle in
    // the same order.
    return p.PrioritaMT == 0 ? mast + tra + tavola : tavola + tra + mast;
}

} // namespace

// Repetition 3 in mode 1 gives "Worst: 3 "; the closing space separates it from the text callers
// append.
QString DetCaptionWorst(int32_t ripetizione, int16_t modoWorst) {
    if (modoWorst != 1 && modoWorst != 2)
        return {};
    return QStringLiteral("Worst: ") + core::Format(ripetizione, QStringLiteral("#0")) +
           QLatin1Char(' ');
}

QString DetCaptionWorst(int32_t ripetizione) {
    return DetCaptionWorst(ripetizione, core::g::ScanTabRec.ModoWorstLine);
}

EtichettaPasso DetEtichettaPasso(const ParEtichettaPasso& p) {
    const QString data = CR + p.Data;
    const QString worst = DetCaptionWorst(p.Ripetizione, p.ModoWorst);
    // A range with passes always shows its pass, also after a range that hid the label.
    if (p.NumPassi > 0) {
        // Insertion loss takes precedence over the accessory code, and its caption leaves out the
        // repetition.
        if (p.InsLossAttivo)
            return {DeterminaStInsLossSweep(p.PassoInsLoss, false, true) + QLatin1Char(' ') +
                        Nome(rxlink::TabNomiLinee, p.IndiceLinea) + QLatin1Char(':') + data,
                    true};
        // The accessory code decides which name table `IndiceLinea` indexes.
        switch (p.CodiceAncillare) {
        case settings::AncillareAntenna:
            return {worst + Nome(TabNomiPolar, p.IndiceLinea) + data, true};
        case settings::AncillareSWB9:
            return {worst + QStringLiteral("SWB9: ") + Nome(TabNomiPosSWB9, p.IndiceLinea) + data,
                    true};
        default:
            return {worst + QStringLiteral("Line: ") + Nome(rxlink::TabNomiLinee, p.IndiceLinea) +
                        data,
                    true};
        }
    }
    if (p.TavolaMast)
        return {TestoPosizioneMT(p) + data, true};
    if (!p.SubMisuraAperta)
        return {{}, false};
    // In mode 0 `worst` is empty, leaving just the line break and date.
    return {worst + data, true};
}

} // namespace sweep
