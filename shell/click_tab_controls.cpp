// The Click tab's own controls in its frame of the mode tabs: the retrieve and open buttons,
// the text, clipboard and file exports in their frames, the progress bar of the dump download,
// and the hidden picture box of the picture conversion. The click analysis connects their
// handlers once the window has registered itself.

#include "platform/picture_box.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QProgressBar>

namespace shell {

namespace {

constexpr int ButtonHeight = 450;
constexpr int ButtonGap = 90;
constexpr int FrameTop = 60;
/// The retrieve and save frames stand one over the other left of the two export frames.
constexpr int LeftColumnWidth = 3900;
constexpr int FrameGap = 80;
/// The export buttons take the titles of the grids, "Switching Operation Worst Line Search" the
/// longest.
constexpr int ExportButtonWidth = 3100;
constexpr int ExportFrameWidth = ExportButtonWidth + 240;
constexpr int ExportFrameHeight = 300 + 4 * ButtonHeight + 3 * ButtonGap + 120;

XPFrame* frame(QWidget* page, int index, const char* caption, int left, int top, int width,
               int height) {
    return Placed(new XPFrame(QString::fromLatin1(caption), page), "FraClick", left, top, width,
                  height, index);
}

/// The four buttons of an export array, one under the other.
void exportButtons(QWidget* container, const char* name, const char* const captions[4]) {
    for (int i = 0; i < 4; ++i)
        Placed(new XPButton(QString::fromLatin1(captions[i]), container), name, 120,
               300 + i * (ButtonHeight + ButtonGap), ExportButtonWidth, ButtonHeight, i);
}

} // namespace

void CreateClickTabControls(MainForm& form) {
    QWidget* page = FindControl(form, "FrmPosition", core::mainwin::TabClick);
    constexpr int left = 150;

    XPFrame* report = frame(page, 0, "", left, FrameTop, LeftColumnWidth, 900);
    Placed(new XPButton(QStringLiteral("Retrieve VR41 Report"), report), "CMBRetrieveVR41Report",
           120, 300, 1900, ButtonHeight);
    Placed(new XPButton(QStringLiteral("Open Click Report"), report), "CMBOpenClickReport", 2100,
           300, 1680, ButtonHeight);

    XPFrame* text =
        frame(page, 1, "Save TXT", left, FrameTop + 900 + FrameGap, LeftColumnWidth, 1300);
    Placed(new XPCheck(QStringLiteral("Include Click Details"), text), "CHKIncludeCD", 120, 300,
           2500, 255);
    const char* const saves[] = {"Save TXT", "Save PDF", "Save RTF"};
    for (int i = 0; i < 3; ++i)
        Placed(new XPButton(QString::fromLatin1(saves[i]), text), "CMBSaveClickAs", 120 + i * 1220,
               645, 1160, ButtonHeight, i);

    const int exportLeft = left + LeftColumnWidth + FrameGap;
    const char* const clips[] = {"Clip Bord T1", "Clip Bord T2", "Clip Bord T3", "All Table"};
    exportButtons(frame(page, 2, "Save BMP To Clipboard", exportLeft, FrameTop, ExportFrameWidth,
                        ExportFrameHeight),
                  "CMBClipBoard", clips);
    const char* const files[] = {"File T1", "File T2", "File T3", "All Table"};
    exportButtons(frame(page, 3, "Save As BMP or JPG File",
                        exportLeft + ExportFrameWidth + FrameGap, FrameTop, ExportFrameWidth,
                        ExportFrameHeight),
                  "CMBFile", files);

    // The dump's progress; shown while a download runs.
    auto* bar = Placed(new QProgressBar(page), "BarPnl", left, FrameTop + ExportFrameHeight + 90,
                       2 * LeftColumnWidth, 240);
    bar->setTextVisible(false);
    bar->setAccessibleName(QStringLiteral("Click report download"));
    bar->hide();

    // Where a picture file is loaded before it becomes a JPEG; never shown.
    Placed(new platform::PictureBox(page), "PictTMP", 0, 0, 150, 150)->hide();
}

} // namespace shell
