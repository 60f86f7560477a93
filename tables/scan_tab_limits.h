#pragma once

// The limit set of a scan table: the distinct limit names its used rows switch on, as limit 1
// or limit 2.

#include <QStringList>
#include <cstdint>

namespace tables {

/// Appends to lista, in order of first appearance (row by row, limit 1 before limit 2), each
/// limit of the set of `core::g::ScanTabRec` not yet in it. A name counts when its row is used
/// (start frequency not 0), its flag is 1 and its trimmed text is neither empty nor exactly
/// "NONE"; names are compared trimmed, letter case included. Each name looked at is stored back
/// into its row trimmed.
void CompilaElencoLimitiScanTab(QStringList& lista);

/// The number of limits in the set of `core::g::ScanTabRec`, with the same rules.
int16_t ContaLimitiScanTab();

} // namespace tables
