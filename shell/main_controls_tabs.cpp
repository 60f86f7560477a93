// The controls the Sweeps Archive and Sweep tabs place beside their scan-table grids: the
// worst-line frame `FrmWorst`, which moves between the two tabs' frames, and under it each
// tab's button and insertion-loss picture.

#include "platform/control_registry.h"
#include "platform/picture_box.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>

namespace shell {

namespace {

constexpr int TabSweepsArchive = 0;
constexpr int TabSweep = 1;
constexpr int TabAnalyzer = 2;
/// The worst-line frame, its button and picture stand in one column right of the scan grid.
constexpr int WorstLeft = 9950;
constexpr int WorstWidth = 1050;
/// Pixels the insertion-loss panel's rounded border takes each side, with a margin.
constexpr int PanelBorder = 2 * 5;

void createWorst(QWidget* container) {
    auto* worst = Placed(new XPFrame(QStringLiteral("Worst"), container), "FrmWorst", WorstLeft,
                         350, WorstWidth, 1200);
    // The middle option goes with the count box beside it.
    Placed(new XPOption(QStringLiteral("Single"), worst), "OPTWors", 100, 240, 900, 255, 0);
    Placed(new XPOption(worst), "OPTWors", 100, 555, 255, 255, 1)
        ->setAccessibleName(QStringLiteral("Repetitions"));
    Placed(new XPText(worst), "TBNWorst", 400, 540, 550, 285)
        ->setAccessibleName(QStringLiteral("Number of repetitions"));
    Placed(new XPOption(QStringLiteral("Infinite"), worst), "OPTWors", 100, 870, 900, 255, 2);
}

void createButtonAndPicture(QWidget* container, const char* button, const char* caption,
                            const char* picture) {
    Placed(new XPButton(QString::fromLatin1(caption), container), button, WorstLeft, 1600,
           WorstWidth, 450);
    // The insertion-loss title panel is painted into it when a measure has one, its title in
    // a font small enough to show it whole within the panel's rounded border.
    auto* panel = Placed(new platform::PictureBox(container), picture, WorstLeft + 50, 2100,
                         WorstWidth - 100, 800);
    const QString title = QStringLiteral("Insertion Loss");
    panel->setAccessibleName(title);
    QFont font = panel->font();
    while (font.pointSizeF() > 6 &&
           QFontMetricsF(font).horizontalAdvance(title) > panel->width() - PanelBorder)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    panel->setFont(font);
    panel->hide();
}

/// The display dynamics and the level unit of the live spectrum; the graph places them beside
/// its scale.
void createDynamicsAndUnit(QWidget* container) {
    Placed(new XPCombo(container), "CBXDinamica", 150, 150, 1200, 315)
        ->setAccessibleName(QStringLiteral("Dynamics"));
    Placed(new XPCombo(container), "CBXUnitaDiMisura", 1500, 150, 1500, 315)
        ->setAccessibleName(QStringLiteral("Level unit"));
    // Takes the unit combo's place while a stored insertion-loss measure is shown.
    QWidget* db = platform::CreateControl("Pro_Holtex.Holtex", container);
    if (db)
        db->setProperty("Caption", QStringLiteral("dB"));
    else
        db = new QLabel(QStringLiteral("dB"), container);
    Placed(db, "LbUMInsLoss", 1500, 150, 1500, 315)->hide();
}

} // namespace

void CreateTabSharedControls(MainForm& form) {
    QWidget* archive = FindControl(form, "FrmPosition", TabSweepsArchive);
    createWorst(archive);
    createButtonAndPicture(archive, "CMBRedoSweep", "Redo Sweep", "PictInsLosSweepArchive");
    createButtonAndPicture(FindControl(form, "FrmPosition", TabSweep), "CMBUndo", "Undo",
                           "PictInsLosSweep");
    createDynamicsAndUnit(FindControl(form, "FrmPosition", TabAnalyzer));
}

} // namespace shell
