/*
 * Keeps the three Auto Report ticks, the stored setting and the saved panel in step. A click
 * rebuilds the ticks as they stood before it, a pure function decides the new ones, and the result
 * goes to the menu, then to the setting, then to disk.
 */
#include "shell/menus/auto_report.h"

#include "core/globals.h"
#include "core/panel_files.h"
#include "settings/queue/working_panel.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QAction>

namespace shell {

SpunteAutoReport ScegliAutoReport(const SpunteAutoReport& spunte, int scelta) {
    int primo = -1;
    for (int i = 0; i < int(spunte.size()); ++i)
        if (spunte[size_t(i)]) {
            // The first tick found stands for the whole group.
            primo = i;
            break;
        }
    SpunteAutoReport nuove = spunte;
    if (primo == -1) {
        nuove[size_t(scelta)] = true;
    } else if (primo == scelta) {
        nuove[size_t(scelta)] = false;
    } else {
        // With {false, true, false} and choice 2, `primo` is 1, so all are cleared and the result
        // is {false, false, true}; choice 1 would have given all false.
        nuove.fill(false);
        nuove[size_t(scelta)] = true;
    }
    return nuove;
}

int16_t AutoReportDaSpunte(const SpunteAutoReport& spunte) {
    for (int i = 0; i < int(spunte.size()); ++i)
        if (spunte[size_t(i)])
            return int16_t(1 + i);
    return 0;
}

void CollegaMenuAutoReport(MainForm& form) {
    std::array<QAction*, 3> voci{};
    for (int i = 0; i < 3; ++i)
        voci[size_t(i)] = FindControl<QAction>(form, "MNUAutoSaveRep", i);
    for (int i = 0; i < 3; ++i) {
        // A missing item is passed over here and counts as unticked in the handler, so the others
        // still work.
        if (!voci[size_t(i)])
            continue;
        QObject::connect(voci[size_t(i)], &QAction::triggered, &form, [voci, i] {
            SpunteAutoReport prima{};
            for (int k = 0; k < 3; ++k)
                prima[size_t(k)] = voci[size_t(k)] && voci[size_t(k)]->isChecked();
            // Qt flipped the chosen item's tick before this runs.
            prima[size_t(i)] = !prima[size_t(i)];
            const SpunteAutoReport dopo = ScegliAutoReport(prima, i);
            // `setChecked` does not emit `triggered`, so this cannot re-enter the handler.
            for (int k = 0; k < 3; ++k)
                if (voci[size_t(k)])
                    voci[size_t(k)]->setChecked(dopo[size_t(k)]);
            // Set before the save, so that the working copy holds the new value.
            core::g::ParComuniRec.AutoSalvaReport = AutoReportDaSpunte(dopo);
            settings::SalvaPannelloLavoro();
        });
    }
}

} // namespace shell
