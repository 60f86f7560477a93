#pragma once

// What the files of `FrmDevice` share: its size, its label control (a plain label where the
// label library is missing) with its caption colour, and the keypad layouts of its boxes.

#include <QString>
#include <cstdint>

class QWidget;

namespace masttable {

/// Twips of the whole window.
inline constexpr int LarghezzaFinestra = 10800;
inline constexpr int AltezzaFinestra = 8400;

/// The caption colours of the labels: the system button text, and grey.
inline constexpr int32_t ColoreTestoPulsanti = static_cast<int32_t>(0x80000012);
inline constexpr int32_t ColoreGrigio = 0x808080;

/// The keypad layouts of `ApriKeyboardTB`.
inline constexpr int16_t KeypadTempo = 1;
inline constexpr int16_t KeypadNumero = 4;
inline constexpr int16_t KeypadCentimetri = 6;
inline constexpr int16_t KeypadGradi = 7;

/// A caption label of the label library at its design place (twips).
QWidget* Etichetta(QWidget* dove, const char* nome, const QString& caption, int x, int y,
                   int larghezza);
/// True for a label made by `Etichetta`.
bool EUnaEtichetta(const QWidget* controllo);

} // namespace masttable
