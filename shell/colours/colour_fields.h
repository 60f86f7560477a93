#pragma once

// The two groups of the options record that the colour and aspect dialogs edit: the graph and
// Manual colours, and the window style at the head of the record.

#include "core/par_stand_rec.h"

namespace shell {

/// Copies every graph and Manual colour field and the grid type; nothing else changes.
void CopiaColoriGraf(const core::ParStandRec& da, core::ParStandRec& a);
/// The same fields from the default block.
void CopiaColoriGrafDefault(const core::ColoriDefaultRec& da, core::ParStandRec& a);
/// True when any graph or Manual colour field or the grid type differs.
bool ColoriGrafDiversi(const core::ParStandRec& x, const core::ParStandRec& y);

/// True when a button or label colour or style differs; the label colour cycling takes no part.
bool AspettoDiverso(const core::ParStandRec& x, const core::ParStandRec& y);

} // namespace shell
