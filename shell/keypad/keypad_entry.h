#pragma once

// What the on-screen keypad does with its keys, apart from its window: the number being typed
// as the label shows it, the unit keys of each kind of value, and the scaling of the number to
// the unit the program works in.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace shell::keypad {

/// The number being typed. The text always holds one "."; before the point key the digits
/// stand before a trailing "." (the empty entry is "0."), after it they follow the ".".
struct NumeroDigitato {
    QString Testo = QStringLiteral("0.");
    bool PuntoDigitato = false;
};

void TastoCifra(NumeroDigitato& n, int cifra);
void TastoVirgola(NumeroDigitato& n);
void TastoCanc(NumeroDigitato& n);
void TastoBack(NumeroDigitato& n);
/// Changes the sign and keeps the digits and the point mode as typed ("7.5" gives "-7.5");
/// a number that is 0 keeps its text.
void TastoPiuMeno(NumeroDigitato& n);

/// The unit keys of a kind of value: captions (empty = hidden), the key taking the focus and
/// Enter, and whether the sign key is shown.
struct TastiUnita {
    std::array<QString, 3> Caption;
    int TastoPredefinito = 0;
    bool PiuMenoVisibile = false;
};
/// The keys of kind 0-7; nullopt for any other kind, whose window keeps the keys as they are.
/// `unitaChiamante` is the caption of kind 5.
std::optional<TastiUnita> TastiPerTipo(int16_t tipo, const QString& unitaChiamante);

/// The number of `testo` divided by the divisor of unit key `tasto` of kind `tipo`, as a
/// Single; nullopt when the key has no divisor or the result does not fit a Single.
std::optional<float> ValoreScalato(const QString& testo, int16_t tipo, int tasto);

/// What a physical key does on the keypad.
enum class Azione { Nessuna, Cifra, Virgola, Canc, Back, Exit, Unita };
struct AzioneTasto {
    Azione azione = Azione::Nessuna;
    /// The digit for `Cifra`, the unit key for `Unita`.
    int indice = 0;
};
/// The action of a key by its Windows key code (Qt keys are mapped to these by the window).
AzioneTasto AzionePerTasto(int16_t tipo, int keyCode);

} // namespace shell::keypad
