#pragma once

// The names of the limit files the operator chooses from: "NONE" first, then every limit file
// of "Limits" without its extension.

#include <QStringList>

namespace tables {

/// Rebuilds `ElencoLimiti` from the files with extension "VSL" in DirBase + "Limits/", in the
/// listing's order, creating the folder first. The callers sort it for display.
void CompilaElencoLimiti();

} // namespace tables

namespace core::g {

/// "NONE" at index 0, then the limit names (`tables::CompilaElencoLimiti`).
inline QStringList ElencoLimiti;

} // namespace core::g
