#pragma once

// The File menu's "Save As Text" and the writer of the Analyzer trace as a text file.

#include "platform/atomic_file.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace reports {

/// `ClickMNUSaveAsTXT`: in the Sweeps Archive tab the selected stored sweeps, in the Analyzer tab
/// the shown trace (max hold while Max Hold is on), into a text file the operator chooses.
void ClickMNUSaveAsTXT();

/// The trace as text into `file` (replaced whole, in one step), after a copy of the report header
/// when `header`; nothing is told.
platform::WriteResult ScriviTestoAnalyzer(const QString& file, const std::vector<int16_t>& traccia,
                                          bool header);
/// `SaveAsTextAnalyzer`: `ScriviTestoAnalyzer`, and a file that cannot be written told.
bool SaveAsTextAnalyzer(const QString& file, const std::vector<int16_t>& traccia, bool header);

/// The trace the Analyzer's text export and graph report take: the max-hold trace while Max Hold
/// is on, else the current one.
const std::vector<int16_t>& TracciaEsportata();

/// The default name stem of the Analyzer's exports: the receiver model's text + "_Analyzer".
QString NomeAnalyzer();
/// The current measure's folder name without its closing "/".
QString NomeMisuraArchivio();
/// The proposed path of a File ▸ Save As in the current tab without its extension: the
/// measure's name in Sweep/ or the Analyzer's in Analyzer/, the folder made; nothing elsewhere.
std::optional<QString> PropostaSalvataggio();

} // namespace reports
