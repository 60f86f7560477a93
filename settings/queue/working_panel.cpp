#include "settings/queue/working_panel.h"

#include "core/globals.h"
#include "core/panel_files.h"

namespace settings {

void SalvaPannelloLavoro() {
    core::SalvaFileEAM(core::g::DirBase + QStringLiteral("Panels/") + QStringLiteral("Untitled") +
                       QStringLiteral(".") + QStringLiteral("EAM"));
}

} // namespace settings
