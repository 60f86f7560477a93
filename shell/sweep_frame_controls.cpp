#include "shell/sweep_frame_controls.h"

#include "platform/picture_box.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QLabel>

namespace shell {

namespace {

constexpr int TabSweepsArchive = 0;

} // namespace

void CreateSweepFrameControls(MainForm& form) {
    if (auto* mainPict = FindControl<platform::PictureBox>(form, "MainPict")) {
        auto* start = NameControl(new QLabel(mainPict), "LBFr", 0);
        start->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        start->hide();
    }
    // Below the detector choice (100, 240, 1150 wide); usable only while the highest peaks show.
    if (QWidget* multi = FindControl(form, "FRMMultiMarker")) {
        auto* tabella = Placed(new XPButton(QStringLiteral("File Table"), multi), "CMBFileTable",
                               100, 1800, 1150, 315);
        tabella->setEnabled(false);
    }
}

} // namespace shell
