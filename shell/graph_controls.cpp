#include "shell/graph_controls.h"

#include "core/number_text.h"
#include "platform/control_registry.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QStyle>

namespace shell {

namespace {

constexpr int NumLBGraf = 4;
constexpr int NumMarker = 2;

/// A label control; a plain label where the label library is missing.
QWidget* holtex(QWidget* container, const char* name, int index = -1) {
    QWidget* control = platform::CreateControl("Pro_Holtex.Holtex", container);
    if (!control)
        control = new QLabel(container);
    return NameControl(control, name, index);
}

QLabel* etichetta(QWidget* container, const char* name, int index = -1) {
    auto* label = NameControl(new QLabel(container), name, index);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();
    return label;
}

void createPictureOverlays(platform::PictureBox* mainPict) {
    // Placed by the grid in the picture's scale; hidden until the first grid.
    for (int i = 0; i < NumLBGraf; ++i)
        twips::Move(etichetta(mainPict, "LBGraf", i), 0, 0, 1500, 255);
    twips::Move(etichetta(mainPict, "LBFreqTrc"), 0, 0, 3000, 255);
    // The notices: 0 the radiated input being set up, 1 the newer receivers' missing end
    // marker, 2 "OVER RANGE", 3 the attenuation being adjusted.
    const QString notices[] = {QStringLiteral("Setting up radiated"), QString(),
                               QStringLiteral("OVER RANGE"), QString()};
    for (int i = 0; i < 4; ++i) {
        QWidget* messaggio = holtex(mainPict, "LBDelayCR", i);
        messaggio->setProperty("Caption", notices[i]);
        twips::Move(messaggio, 0, 0, 4500, 400);
        messaggio->hide();
    }
    // The pass a sweep run measures, in the corner above the plot; hidden at rest.
    QWidget* stato = holtex(mainPict, "LBSweep");
    twips::Move(stato, 150, 60, 3300, 555);
    stato->hide();
    // The caption of the stored result set drawn on the Sweeps Archive tab, in the same corner.
    QWidget* archivio = holtex(mainPict, "LBSweepArchive");
    twips::Move(archivio, 150, 60, 4500, 555);
    archivio->hide();
    // Shown in the archive while the shown measure has an unfinished mast-table test.
    auto* incompleto =
        NameControl(new XPButton(QStringLiteral("Unfinished Test"), mainPict), "CMBMeasInc");
    incompleto->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    twips::Move(incompleto, 0, 0, 2400, 420);
    incompleto->hide();
    auto* trigger = NameControl(new QFrame(mainPict), "FrmPBTriggerSweep");
    trigger->setFrameShape(QFrame::Box);
    twips::Move(trigger, 0, 0, 4500, 750);
    auto* titolo = new QLabel(QStringLiteral("Waiting For Trigger"), trigger);
    twips::Move(titolo, 100, 30, 4300, 255);
    // Its bar runs while the sweep waits for the trigger or a long exchange lasts (the newer
    // receivers' stream start).
    if (QWidget* bar = platform::CreateControl("Pro_Dravin.Dravin", trigger)) {
        NameControl(bar, "PBTriggerSweep");
        twips::Move(bar, 50, 330, 4400, 300);
    }
    trigger->hide();
    for (int i = 0; i < NumMarker; ++i) {
        auto* marker = NameControl(new platform::PictureBox(mainPict), "Marker", i);
        marker->setAccessibleName(QStringLiteral("Marker ") + core::StrInt(i + 1));
        // A symbol over the trace: the pointer acts on the graph beneath it.
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        twips::Move(marker, 0, 0, 225, 225);
        marker->hide();
    }
}

/// The read-back under the hold-time entry, in the entry's frame.
void createHoldTimeReadBack(QWidget* holdTimeFrame) {
    QWidget* lettura = holtex(holdTimeFrame, "LBHoldTimeReadAN");
    twips::Move(lettura, 100, 650, 1250, 255);
    lettura->hide();
}

} // namespace

void CreateGraphControls(MainForm& form) {
    if (auto* mainPict = FindControl<platform::PictureBox>(form, "MainPict"))
        createPictureOverlays(mainPict);
    if (QWidget* frame = FindControl(form, "FRMHoldTime"))
        createHoldTimeReadBack(frame);
}

} // namespace shell
