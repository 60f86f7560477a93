// The hold-time progress bars `PBTimerSweep` over the graph: item 0 the sweep-start countdown,
// 1 Manual, 2 Analyzer, 3 Sweep. They stay hidden until a hold time of 5 s or more runs; the
// sweep run places them (`PosizionaPBTimerSweep`).

#include "platform/control_registry.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

namespace shell {

namespace {

constexpr int NumBarre = 4;
constexpr int Left = 5500;
constexpr int Top = 2850;
constexpr int Width = 4000;
constexpr int Height = 300;

} // namespace

void CreateHoldTimeBars(MainForm& form) {
    for (int i = 0; i < NumBarre; ++i) {
        QWidget* barra =
            platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), form.centralWidget());
        if (barra == nullptr)
            return;
        NameControl(barra, "PBTimerSweep", i);
        twips::Move(barra, Left, Top, Width, Height);
        barra->hide();
    }
}

} // namespace shell
