#include "shell/sweep_frame_controls.h"

#include "platform/picture_box.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QLabel>

namespace shell {

namespace {

constexpr int NumLBFr = 11;

} // namespace

void CreateSweepFrameControls(MainForm& form) {
    // The frequency labels are the window's from its load: a graph drawn before a sweep view's
    // entry (a size change between two modes) finds them, hidden until an entry shows them.
    if (auto* mainPict = FindControl<platform::PictureBox>(form, "MainPict"))
        for (int i = 0; i < NumLBFr; ++i) {
            auto* label = NameControl(new QLabel(mainPict), "LBFr", i);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->hide();
        }
    // Below the detector choice (100, 240, 1150 wide); usable only while the highest peaks show.
    if (QWidget* multi = FindControl(form, "FRMMultiMarker")) {
        auto* tabella = Placed(new XPButton(QStringLiteral("File Table"), multi), "CMBFileTable",
                               100, 1800, 1150, 315);
        tabella->setEnabled(false);
    }
}

} // namespace shell
