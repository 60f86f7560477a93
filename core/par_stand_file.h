#pragma once

// The options file Panels/Untitled.EPN (also the format of colour sets and of the snapshot
// Panels/TMP.TMP) and the default colour block.

#include "core/par_stand_rec.h"

#include <QString>

namespace core {

/// Creates Panels/ and writes `ParStandRec` whole at offset 0 of path (bytes beyond the record
/// are kept). A failed write asks Retry or Cancel; Cancel ends the program.
void SalvaFileEPN(const QString& path);

/// Creates Panels/. An existing file is read into a cleared `ParStandRec` and only the default
/// block is filled; a missing one is created with `LinkTypeRx` = 1 (USB) and the default
/// colours and styles, which are also what the fields beyond the end of a short file take. A
/// failed read asks Retry or Cancel; Cancel ends the program.
void CaricaFileEPN(const QString& path);

/// The default colour and style values.
ColoriDefaultRec ColoriDefaultIniziali();

/// Copies the colour and style fields of the default block into the record.
void CopiaColoriDefault(const ColoriDefaultRec& d, ParStandRec& r);

/// Fills `ColoriDefault`; unless soloBlocco, also copies it into `ParStandRec`.
void IniziaColoriDefault(bool soloBlocco);

} // namespace core
