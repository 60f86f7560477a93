/*
 * Builds the widgets that mark the highest peaks before any of them is needed: symbols and hint
 * pictures wait hidden over the graph, while the timers start at once. The form version looks up
 * the graph and the archive frame by name and hands them to the general one, which does all the
 * creating.
 */
#include "shell/peak_symbol_controls.h"

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "platform/xp_text.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QFont>
#include <QLabel>
#include <QTimer>

namespace shell {

namespace {

constexpr int HintIntervalMs = 2500;
constexpr const char* SymbolArrays[] = {"LBSymbolP", "LBSymbolQP", "LBSymbolR",
                                        "LBSymbolA", "LBSymbolRA", "LBSymbolCA"};

} // namespace

void CreatePeakSymbolControlsOn(QWidget& owner, QWidget& mainPict, QWidget* archivio) {
    for (const char* name : SymbolArrays) {
        auto* symbol = NameControl(new QLabel(&mainPict), name, 0);
        QFont font = symbol->font();
        font.setPointSize(18);
        symbol->setFont(font);
        // 240 twips are 16 pixels, at the 15 twips a pixel that also turn 1500 into 100 below.
        twips::Move(symbol, 0, 0, 240, 240);
        symbol->hide();
    }
    // 1500 x 930 twips (100 x 62 pixels): the template keeps the picture, the other shows it.
    for (int i = 0; i < 2; ++i) {
        auto* hint = NameControl(new platform::PictureBox(&mainPict), "PictMouse", i);
        hint->setAccessibleName(QStringLiteral("Peak details"));
        twips::Move(hint, 0, 0, 1500, 930);
        hint->SetAutoRedraw(true);
        // Mouse events pass through to the graph beneath, so a hint shown under the cursor does
        // not take them from it.
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        hint->hide();
    }
    // Enabled at load, so each fires once about 2.5 s later; every tick disables its timer.
    for (int i = 0; i < 3; ++i) {
        // No tick is connected here: a handler attached after the first 2.5 s misses it, and a
        // further tick needs another start.
        auto* timer = NameControl(new QTimer(&owner), "TimerShowHidePictMouse", i);
        timer->setSingleShot(true);
        timer->setInterval(HintIntervalMs);
        timer->start();
    }
    // The check box ends at 6100 + 1500 = 7600, so the count box at 7700 leaves a gap of 100
    // twips.
    if (archivio != nullptr)
        // Right of `CHKShowHighestPeaks` (6100, 1500 wide), clear of its caption.
        Placed(new XPText(archivio), "TBNumOFPeaks", 7700, 150, 500, 315)
            ->setAccessibleName(QStringLiteral("Number of highest peaks"));
}

void CreatePeakSymbolControls(MainForm& form) {
    auto* mainPict = FindControl<platform::PictureBox>(form, "MainPict");
    // Without the graph picture nothing is created, the timers and the count box included.
    if (mainPict == nullptr)
        return;
    CreatePeakSymbolControlsOn(form, *mainPict,
                               FindControl(form, "FrmPosition", core::mainwin::TabSweepsArchive));
}

} // namespace shell
