#pragma once

// The stored measures of the waterfall window: the files of "Waterfall/" that hold a measure to
// show (their header fits them, two traces or more, a right trailer), sorted by name (character
// codes) or by date (oldest first), in the list `CBXMeasWF`.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace waterfall {

class FrmWaterfall;

/// `ElencoMisureWF`: the valid measures, names without extension.
inline QStringList ElencoMisureWF;

/// `DeterminaElencoFileWF`: of the listed file names, the measures whose file of that name in
/// "Waterfall/" passes the file check (silently) and the trailer check; `conteggio` how many.
/// With no listed name `nomi` is left as it is.
void DeterminaElencoFileWF(QStringList& nomi, int16_t& conteggio, const QStringList& elenco);

/// The valid measures of "Waterfall/" as a listing finds them.
QStringList ElencoMisureValideWF();

/// The measures in the list's order: by date, oldest first, with `perData` (each file's date
/// read once), else by name in character-code order; equal keys keep their order.
QStringList OrdinaMisureWF(const QStringList& nomi, bool perData);

/// `CompilaCBXMeasWF`.
void CompilaCBXMeasWF(FrmWaterfall& w);

} // namespace waterfall
