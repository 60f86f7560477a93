/*
 * Edits the text of a number key by key, and holds for each kind of value its unit keys, their
 * shortcuts and their divisors. The entry functions change only the NumeroDigitato passed in and
 * keep no state of their own. A unit key index means the same key in Divisore, TastiPerTipo and
 * AzionePerTasto, so a change to one of these must be matched in the other two.
 */
#include "shell/keypad/keypad_entry.h"

#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/key_codes.h"

#include <cfloat>
#include <cmath>

namespace shell::keypad {

namespace {

// Must equal the initial Testo of NumeroDigitato, as TastoCifra compares with it to recognise an
// empty entry.
const QString Vuoto = QStringLiteral("0.");

/// The divisor that turns the typed number into the working unit (MHz, ms, …).
std::optional<double> Divisore(int16_t tipo, int tasto) {
    // Kind 0 works in MHz: 100 with the kHz key gives 100 / 1000 = 0.1. Kind 1 works in ms: 2 with
    // the s key gives 2 / 0.001 = 2000.
    switch (tipo) {
    case 0: {
        static constexpr double perTasto[] = {1000000.0, 1000.0, 1.0};
        return tasto >= 0 && tasto <= 2 ? std::optional(perTasto[tasto]) : std::nullopt;
    }
    case 1:
        if (tasto == 0)
            return 1.0;
        return tasto == 1 ? std::optional(0.001) : std::nullopt;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return tasto == 0 ? std::optional(1.0) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// Before the point key a digit goes in front of the trailing point: "0." with 7 gives "7.", then 5
// gives "75."; after the point key 2 gives "75.2". The empty entry is cleared only before the
// point key, so point and 5 give "0.5".
void TastoCifra(NumeroDigitato& n, int cifra) {
    const QString c = QString::number(cifra);
    if (!n.PuntoDigitato && n.Testo == Vuoto)
        n.Testo.clear();
    if (n.PuntoDigitato)
        n.Testo += c;
    else if (n.Testo.isEmpty())
        n.Testo = c + QLatin1Char('.');
    else
        n.Testo = n.Testo.chopped(1) + c + QLatin1Char('.');
}

void TastoVirgola(NumeroDigitato& n) {
    n.PuntoDigitato = true;
}

void TastoCanc(NumeroDigitato& n) {
    n = NumeroDigitato{};
}

// From "7.5" three presses give "7.", then "7." again with the point mode ended, then the empty
// entry "0.".
void TastoBack(NumeroDigitato& n) {
    QString& c = n.Testo;
    const qsizetype lunghezza = c.size();
    if (lunghezza > 0) {
        const qsizetype punto = c.indexOf(QLatin1Char('.')) + 1; // 1-based, 0 without one
        if (punto != lunghezza)
            c.chop(1);
        else if (!n.PuntoDigitato) {
            if (lunghezza > 1)
                c = c.left(lunghezza - 2) + QLatin1Char('.');
        } else {
            c.chop(1); // the point key was pressed with nothing after it: drop the point mode
            n.PuntoDigitato = false;
        }
    }
    // No digit worth keeping remains: "-7." has become "-." and turns into the empty entry, which
    // drops the sign too.
    if (c.isEmpty() || c == QLatin1String("+.") || c == QLatin1String("-.") ||
        c == QLatin1String(".") || c == QLatin1String("0"))
        c = Vuoto;
    if (!c.contains(QLatin1Char('.'))) {
        n.PuntoDigitato = false;
        c += QLatin1Char('.');
    }
}

void TastoPiuMeno(NumeroDigitato& n) {
    if (core::Val(n.Testo) == 0)
        return;
    if (n.Testo.startsWith(QLatin1Char('-')))
        n.Testo.remove(0, 1);
    else
        n.Testo.prepend(QLatin1Char('-'));
}

std::optional<TastiUnita> TastiPerTipo(int16_t tipo, const QString& unitaChiamante) {
    TastiUnita t;
    switch (tipo) {
    case 0:
        t.Caption = {QStringLiteral("Hz"), QStringLiteral("kHz"), QStringLiteral("MHz")};
        // Must stay the key that Enter gives for this kind in AzionePerTasto.
        t.TastoPredefinito = 2;
        break;
    case 1:
        t.Caption = {QStringLiteral("ms"), QStringLiteral("s"), QString()};
        break;
    case 2:
        t.Caption[0] = QStringLiteral("dB(") + core::DetSimboloMicro() + QStringLiteral("V)");
        t.PiuMenoVisibile = true;
        break;
    case 3:
        t.Caption[0] = QStringLiteral("dB");
        t.PiuMenoVisibile = true;
        break;
    case 4:
        t.Caption[0] = QStringLiteral("OK");
        break;
    case 5:
        t.Caption[0] = unitaChiamante;
        t.PiuMenoVisibile = true;
        break;
    case 6:
        t.Caption[0] = QStringLiteral("cm");
        break;
    case 7:
        t.Caption[0] = QStringLiteral("Deg");
        break;
    default:
        return std::nullopt;
    }
    return t;
}

std::optional<float> ValoreScalato(const QString& testo, int16_t tipo, int tasto) {
    const std::optional<double> divisore = Divisore(tipo, tasto);
    if (!divisore)
        return std::nullopt;
    // The range is tested on the double, since converting a value too large for a float is
    // undefined in C++.
    const double valore = core::Val(testo) / *divisore;
    // Beyond a Single the run time raised an overflow: the keypad then closes without a value.
    if (!std::isfinite(valore) || std::fabs(valore) > double(FLT_MAX))
        return std::nullopt;
    return float(valore);
}

AzioneTasto AzionePerTasto(int16_t tipo, int keyCode) {
    if (keyCode >= 96 && keyCode <= 105)
        return {Azione::Cifra, keyCode - 96};
    if (keyCode >= 48 && keyCode <= 57)
        return {Azione::Cifra, keyCode - 48};
    switch (keyCode) {
    case 110:
    case 190:
        return {Azione::Virgola, 0};
    case 46:
        return {Azione::Canc, 0};
    case 8:
        return {Azione::Back, 0};
    case 27:
        return {Azione::Exit, 0};
    default:
        break;
    }
    // A letter's meaning depends on the kind: M is MHz for kind 0 and ms for kind 1. Enter stands
    // for the key that has the focus at first.
    const auto unita = [](int tasto) { return AzioneTasto{Azione::Unita, tasto}; };
    switch (tipo) {
    case 0:
        if (keyCode == 'H')
            return unita(0);
        if (keyCode == 'K')
            return unita(1);
        if (keyCode == platform::KeyEnter || keyCode == 'M')
            return unita(2);
        break;
    case 1:
        if (keyCode == platform::KeyEnter || keyCode == 'M')
            return unita(0);
        if (keyCode == 'S')
            return unita(1);
        break;
    case 2:
    case 3:
    case 5:
    case 7:
        if (keyCode == platform::KeyEnter || keyCode == 'D')
            return unita(0);
        break;
    case 4:
        if (keyCode == platform::KeyEnter || keyCode == 'O')
            return unita(0);
        break;
    case 6:
        if (keyCode == platform::KeyEnter || keyCode == 'C')
            return unita(0);
        break;
    default:
        break;
    }
    return {};
}

} // namespace shell::keypad
