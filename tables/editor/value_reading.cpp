/*
 * Converts between the text of an edit box and a double, in both directions. Reading works from
 * the start of the text, whereas the separate pattern test judges the whole of it.
 */
#include "tables/editor/value_reading.h"

#include "core/number_text.h"

#include <QRegularExpression>
#include <cmath>

namespace tables {

std::optional<double> LeggiValoreCella(const QString& testo) {
    const double valore = core::Val(core::Trim(core::NormalizzaSepDec(testo)));
    if (!std::isfinite(valore))
        return std::nullopt;
    return valore;
}

bool TestoSoloNumero(const QString& testo) {
    // A decimal comma does not match, and at least one digit is needed: "5." and ".5" pass, "."
    // fails.
    static const QRegularExpression numero(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?$)"));
    return numero.match(testo).hasMatch();
}

QString TestoValoreCella(double valore) {
    // A negative zero would read "-0".
    if (valore == 0)
        return QStringLiteral("0");
    const QString testo = core::CStrDbl(valore);
    const qsizetype e = testo.indexOf(QLatin1Char('E'));
    if (e < 0)
        return testo;
    // The exponent form of the run time ("1.5E-05"): its digits moved round the point.
    const bool negativo = testo.startsWith(QLatin1Char('-'));
    QString mantissa = testo.mid(negativo ? 1 : 0, e - (negativo ? 1 : 0));
    const qsizetype punto = mantissa.indexOf(QLatin1Char('.'));
    const qsizetype cifreIntere = punto < 0 ? mantissa.size() : punto;
    mantissa.remove(QLatin1Char('.'));
    // This is where the point falls within the bare digits. For 1.5E-05 it is 1 - 5 = -4, so four
    // zeros go before "15", giving 0.000015; for 1.5E+20 it is 21, so 19 zeros follow.
    const qsizetype posizione = cifreIntere + testo.mid(e + 1).toInt();
    QString piano;
    if (posizione <= 0)
        piano = QStringLiteral("0.") + QString(-posizione, QLatin1Char('0')) + mantissa;
    else if (posizione >= mantissa.size())
        piano = mantissa + QString(posizione - mantissa.size(), QLatin1Char('0'));
    else
        piano = mantissa.left(posizione) + QLatin1Char('.') + mantissa.mid(posizione);
    return negativo ? QLatin1Char('-') + piano : piano;
}

} // namespace tables
