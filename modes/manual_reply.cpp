/*
 * Cuts a detector reply into its fields, which end in ';', and turns their texts into levels.
 * `TestoCampoDet` gives the trimmed text that `LivelloCampoDet` and `LivelloMisuraMT` convert,
 * while `ControllaDetUguali` judges the whole reply. Nothing is kept between calls.
 */
#include "modes/manual_reply.h"

#include "core/number_text.h"
#include "link/exchange.h"
#include "modes/manual_reading_state.h"

#include <QRegularExpression>
#include <QStringList>
#include <limits>

namespace modes {

namespace {

/// The mast-table levels are referred to 107 dB below the receiver's unit.
constexpr int32_t RiferimentoMT = 10700;

/// A whole decimal number (sign, digits, one point, exponent), nothing else.
bool numero(const QString& testo) {
    static const QRegularExpression forma(
        QStringLiteral(R"(^ *[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)? *$)"));
    return forma.match(testo).hasMatch();
}

} // namespace

QString DeterminaPQPAR(int16_t n, const QString& risposta) {
    if (n < 1)
        return rxlink::RispostaErroreRx;
    qsizetype inizio = -1;
    if (n == 1) {
        inizio = risposta.indexOf(QLatin1Char('='));
        if (inizio < 0)
            return rxlink::RispostaErroreRx;
    } else {
        // Field n starts after the (n-1)th ';': in "DET=10;20;30;" field 2 lies between the first
        // two and gives "20".
        for (int k = 1; k < n; ++k) {
            inizio = risposta.indexOf(QLatin1Char(';'), inizio + 1);
            if (inizio < 0)
                return rxlink::RispostaErroreRx;
        }
    }
    const qsizetype fine = n == 1 ? risposta.indexOf(QLatin1Char(';'))
                                  : risposta.indexOf(QLatin1Char(';'), inizio + 1);
    // A missing closing ';' leaves `fine` at -1, so a field cut short is an error, not a shorter
    // number.
    if (fine < inizio)
        return rxlink::RispostaErroreRx;
    return risposta.mid(inizio + 1, fine - inizio - 1);
}

QString TestoCampoDet(int16_t n, const QString& risposta) {
    return core::Trim(core::NormalizzaSepDec(DeterminaPQPAR(n, risposta)));
}

float LivelloCampoDet(const QString& testo) {
    if (testo.contains(QLatin1String("--")))
        return LivelloSenzaValore;
    return core::CSng(core::Val(testo));
}

bool ControllaDetUguali(const QString& risposta) {
    const QString chiave = QStringLiteral("DET=");
    const qsizetype pos = risposta.indexOf(chiave);
    if (pos < 0)
        return true;
    QStringList voci = risposta.mid(pos + chiave.size()).split(QLatin1Char(';'));
    // The text after the last ';' is not a finished field; without any ';' the list ends up empty
    // and the reply passes.
    voci.removeLast();
    for (qsizetype i = 0; i < voci.size() && i < NumDetMa; ++i) {
        if (!voci[i].isEmpty() && core::Val(core::NormalizzaSepDec(voci[i])) < LivelloMinimoMisura)
            return false;
    }
    return true;
}

int16_t LivelloMisuraMT(const QString& testo, float fattoreDb) {
    if (!numero(testo))
        return LivelloMTVuoto;
    const auto in16bit = [](double x) {
        return x >= std::numeric_limits<int16_t>::min() && x <= std::numeric_limits<int16_t>::max();
    };
    const double centesimi = core::RoundHalfEven((core::Val(testo) + fattoreDb) * 100);
    const double livello = centesimi - RiferimentoMT;
    // Both values must fit 16 bits: 60.25 with factor 10 gives 7025, then -3675, but 330 with
    // factor 0 is refused at 33000 although 22300 would fit.
    if (!in16bit(centesimi) || !in16bit(livello))
        return LivelloMTVuoto;
    return static_cast<int16_t>(livello);
}

} // namespace modes
