#pragma once

// `ControllaSovrascritturaMisura`: the confirmation before a download or an import writes a
// measure folder of Sweep/.

#include <cstdint>

class QString;

namespace archive {

/// The overwrite-all answer of a batch: confirmed for every later measure.
inline constexpr int16_t SovrascriviTutti = 2;

/// True when the measure may be written into Sweep/<nome> (`nome` one folder name). A new
/// folder is created. An existing one is written after " OverWrite it?" is answered OK (no
/// question at all with "Overwrite Warning" off), or at once in a batch (`modo` not 0) whose
/// overwrite-all answer is `SovrascriviTutti`; a batch's first OK asks " Yes to OverWrite ALL?".
/// An existing folder about to be written is cleared of its measure files first, whatever the
/// list position (the position no longer decides it, so it is not asked for), so that no old
/// band or tail survives the new measure. `modo` 0 (a single load) clears the answer first.
bool ControllaSovrascritturaMisura(int16_t modo, int16_t& risposta, const QString& nome);

} // namespace archive
