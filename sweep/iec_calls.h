#pragma once

// What the sweep calls of the sweep archive, which lives above it: the tree click of Tools >
// Test IEC 62493 and the result-set listing of the insertion-loss report's PDF and RTF saves.
// Unset until the archive installs them; the callers check them first.

#include "core/call_table.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace sweep {

struct IECCalls {
    /// The archive tree's click on its selected node: alone (`singola`) or added to the traces.
    std::function<void(bool avanti, bool singola)> ClickTreeViewFileSweep;
    /// The result sets of measure folder `cartella`, the envelope entry first with `inviluppo`.
    std::function<QStringList(bool inviluppo, const QString& cartella)> CompilaElencoFileRS;
};

IECCalls& iecCalls();

/// Every member of `IECCalls`, for the check that none is left unset by mistake.
inline constexpr std::array iecCallsMembers{
    core::member<&IECCalls::ClickTreeViewFileSweep>("ClickTreeViewFileSweep"),
    core::member<&IECCalls::CompilaElencoFileRS>("CompilaElencoFileRS"),
};
static_assert(sizeof(IECCalls) == core::CallTableSize(iecCallsMembers.size()));

} // namespace sweep
