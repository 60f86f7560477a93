#include "masttable/run_window/target_rules.h"

#include "core/number_text.h"

#include <QLocale>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace masttable {

namespace {

QString Tre(int v) {
    return core::Format(v, QStringLiteral("000"));
}

/// The text as a 16-bit integer, rounded halves to even; empty when it is no number or does
/// not fit.
std::optional<int16_t> InteroDaTesto(const QString& testo) {
    const QString t = core::NormalizzaSepDec(testo.trimmed());
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return core::CInt(v);
}

/// Steps 1 to 3 of both boxes: the number the box stands for, adjusted to the step rule.
int AdattaDigitato(const QString& testo, int16_t corrente) {
    const QString valido = InteroDaTesto(testo) ? testo : core::StrInt(corrente);
    const int16_t x = core::CIntOr(core::Val(valido), corrente);
    return ControllaDifMinMaxMT(corrente, x);
}

int Resto360(int x) {
    return x % 360;
}
int Avvolto(int x) {
    const int r = Resto360(x);
    return r < 0 ? r + 360 : r;
}

TargetDigitatoMT Esito(int x, int16_t corrente, bool latoFine) {
    return {int16_t(x), Tre(x), x != corrente, latoFine};
}

} // namespace

int16_t ControllaDifMinMaxMT(int16_t corrente, int16_t digitato) {
    const int d = std::abs(int(corrente) - int(digitato));
    if (d <= 1)
        return corrente;
    if (d == 2)
        return int16_t(digitato >= corrente ? corrente + 3 : corrente - 3);
    return digitato;
}

TargetDigitatoMT ControllaMinMaxMast(const QString& testo, int16_t corrente, int16_t inizio,
                                     int16_t fine) {
    int x = AdattaDigitato(testo, corrente);
    x = std::max<int>(inizio, x);
    x = std::min<int>(fine, x);
    return Esito(x, corrente, false);
}

TargetDigitatoMT ControllaMinMaxTable(const QString& testo, int16_t corrente, int16_t inizio,
                                      int16_t fine, bool latoFine) {
    int x = AdattaDigitato(testo, corrente);
    const int s = inizio, e = fine;
    bool w = latoFine;
    if (s <= e) {
        x = std::min(e, std::max(s, x));
    } else if (x > 359 && !w) {
        x = std::min(e, Resto360(x));
        w = true;
    } else if (x < 0 && w) {
        x = std::max(s, Avvolto(x));
        w = false;
    } else {
        // A value in the forbidden part goes to the nearer end, a tie to the start.
        x = Avvolto(x);
        const int dE = std::abs(e - x), dS = std::abs(s - x);
        if (dE < dS) {
            x = std::min(e, x);
            w = true;
        } else {
            x = std::max(s, x);
            w = false;
        }
    }
    return Esito(x, corrente, w);
}

QString TestoJogMT(const QString& testo, int passo) {
    return core::Format(core::Val(testo) + passo, QStringLiteral("000"));
}

} // namespace masttable
