#pragma once

// Before a sweep the correction factors selected in the sweep view are added into one table and
// stored in the receiver as its conversion factor "CF_Ext" (number 0); with none selected the
// receiver's conversion factor is switched off.

#include <QList>
#include <cstdint>

namespace sweep {

/// The merged factors: ascending frequencies (Hz, a step's frequency twice) and the summed
/// levels in hundredths of dB, of equal length.
struct FattoriUnitiRec {
    QList<float> Freq;
    QList<int16_t> Liv;
};

/// At most this many merged entries fit in the receiver.
inline constexpr int MaxPuntiCFSweep = 499;

/// The factor numbers (0..6) whose entry is on and names a factor other than "NONE", in entry
/// order.
QList<int16_t> DetFattoriSelezionati();

/// The element at `index`, or -1 outside the array.
float DetValoreVettore(const QList<float>& valori, int16_t index);

/// Adds to levels[index] the value at `freq` of every selected factor other than `own` that has
/// no point at exactly that frequency; an index outside the levels does nothing.
void SommaAltriFattori(QList<int16_t>& levels, const QList<int16_t>& selected, float freq,
                       int16_t index, int16_t own);

/// The selected factors (already in their `LimFacTab` slots) as one table whose level at every
/// frequency is the sum of all of them.
FattoriUnitiRec UnisciFattori(const QList<int16_t>& selected);

/// Writes every entry of non-zero frequency with one acknowledged "#SCFW" each; stops at the
/// first one not acknowledged.
void ScritturaNormaleCF(const QList<float>& freq, const QList<int16_t>& liv, bool& ok);

/// Writes all entries back to back and then counts the acknowledgements; up to three attempts,
/// then "Could not store" + CR + "Conversion Factor".
void ScritturaVeloceCF(const QList<float>& freq, const QList<int16_t>& liv, bool& ok);

/// `ok` := True when the receiver holds the sum of the selected factors (or has its conversion
/// factor switched off when none is selected), False otherwise.
void ImpostaCFSweep(int16_t& ok);

} // namespace sweep
