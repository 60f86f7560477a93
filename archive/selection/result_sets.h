#pragma once

// The result sets of the shown measure (`ElencoFileRS`, which is `ElencoFileArchivio`): the
// main result files of the measure folder as the envelope entry 0, then the titles of the
// sets in its Sub_Measure folder; and the selection flags over them (1 = drawn): the
// measure's (`SelArchivioTab`), the locked measure's and the tree's kept multiple selection.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace core::g {

/// The locked measure's selection: entry 0 its main result files, entry i its Sub_Measure
/// entry i - 1. Empty until the first locked redraw.
inline std::vector<int16_t> SelArchivioLockTab;
/// The tree's whole multiple selection while `SelArchivioTab` holds a newly ticked entry.
inline std::vector<int16_t> SelArchivioPrecTab;

} // namespace core::g

namespace archive {

/// The result sets of measure folder `cartella` (its name and "/"): with `inviluppo` first
/// "Envelope" ("Difference" for a measure taken with insertion loss), then the titles of the
/// Sub_Measure files "*.RS<n>" in sorted order (ignoring case; equal texts keep the order they
/// were found in). Without the envelope entry and without files: one empty text.
QStringList CompilaElencoFileRS(bool inviluppo, const QString& cartella);

/// Only the main results are drawn: `SelArchivioTab` one entry, 1.
void InizSelMisureArchivio();
/// The locked selection made one entry, 1, when it does not exist yet.
void InizSelArchivioLock();
/// Exactly one entry of `SelArchivioTab` is 1.
bool ControllaSelUnicaArchivio();
/// Some entry of the selection is 1.
bool QualcheSelezione(const std::vector<int16_t>& selezione);

} // namespace archive
