#include "shell/sweep_view_selection_controls.h"

#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/sweep_marker_controls.h"

namespace shell {

void CreateSweepViewSelectionControls(MainForm& form) {
    QWidget* frame = FindControl(form, "FRMDetSelMeas");
    for (int i = 0; i < 6; ++i) {
        // Right of the box's caption, centred on its line, inside the frame's width.
        auto* swatch = Placed(new ShapeControl(frame), "ShapeCHKColDet", 1175,
                              DetectorBoxTop(i) + (DetectorBoxHeight - 135) / 2, 105, 135, i);
        swatch->hide();
    }
}

} // namespace shell
