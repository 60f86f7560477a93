#pragma once

// What the click exports need of the report outputs, which are built apart: the JPEG writer and
// the picture filter of the save dialogs. The report outputs' installer sets both.

#include "core/call_table.h"

#include <QString>
#include <array>
#include <functional>

namespace writers {
class cDIBSection;
}

namespace click {

struct ClickCalls {
    /// Writes the bitmap whole as a JPEG file at the path with the export settings' quality,
    /// replacing a file there; a failure is told and returns false.
    std::function<bool(const writers::cDIBSection& bitmap, const QString& percorso)> SalvaJPG;
    /// The picture filter of the save dialogs: BMP and JPEG.
    std::function<QString()> DetFiltroImmagine;
};

ClickCalls& clickCalls();

/// Every member of `ClickCalls`, for the check that none is left unset by mistake.
inline constexpr std::array clickCallsMembers{
    core::member<&ClickCalls::SalvaJPG>("SalvaJPG"),
    core::member<&ClickCalls::DetFiltroImmagine>("DetFiltroImmagine"),
};
static_assert(sizeof(ClickCalls) == core::CallTableSize(clickCallsMembers.size()));

} // namespace click
