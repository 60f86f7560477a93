/*
 * Saves the working panel as Untitled.EAM under Panels, except while a PannelloInVisione object
 * exists.
 */
#include "settings/queue/working_panel.h"

#include "core/globals.h"
#include "core/panel_files.h"

namespace settings {

namespace {

// A count rather than a flag: when the inner of two nested objects ends, it drops to 1 and saving
// stays off.
int pannelliInVisione = 0;

} // namespace

void SalvaPannelloLavoro() {
    if (pannelliInVisione > 0)
        return;
    core::SalvaFileEAM(core::g::DirBase + QStringLiteral("Panels/") + QStringLiteral("Untitled") +
                       QStringLiteral(".") + QStringLiteral("EAM"));
}

PannelloInVisione::PannelloInVisione() {
    ++pannelliInVisione;
}

PannelloInVisione::~PannelloInVisione() {
    --pannelliInVisione;
}

} // namespace settings
