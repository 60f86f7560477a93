#pragma once

// The controls of the main window. The graph picture `MainPict`, the Manual meter panel
// `ScalePict` and the Click result frame `FRMTab` share the top left of the client area; the mode
// tabs `SSTabMode` lie below them, with one borderless frame of the `FrmPosition` array per tab;
// the common-parameter column `SSTabComuni` runs down the right side, holding the borderless
// frame `FrmPosCom` with the setting frames, and at its foot the error frame and `CMBExit`.
//
// Controls are named as the window's routines find them (a control array keeps one name, each
// item its index in the dynamic property "Index"). A screen reader says what a control shows:
// its caption, or for a box the caption above it (its label's buddy) or its frame's title, and
// a picture says what it is. Positions and sizes are twips within the container, as
// the layout computes them, converted to pixels at the widget edge.
//
// The containers are created first, so that the link's and the receiver's controls
// (link_controls.cpp, receiver_controls.cpp) go straight into the frames that hold them.

#include "core/main_window.h"
#include "platform/named_children.h"

#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <vector>

class QLabel;
class XPText;

namespace shell {

class MainForm;

/// Creates the window's layout controls, the setting frames of the common column and the
/// tabs' shared frames, the resize timers, and installs `ColoraControlLimit` for the settings
/// layer. Runs once, in the window's constructor, before the link's and the receiver's
/// controls.
void CreateMainControls(MainForm& form);

/// The control (or menu item, or timer) `name` of type T of the window, or item `index` of the
/// control array `name`; null when the window has none.
template <class T> T* FindControl(const QWidget& form, const char* name, int index = -1) {
    return static_cast<T*>(platform::FindNamedChild(form, name, index, &T::staticMetaObject));
}
QWidget* FindControl(const QWidget& form, const char* name, int index = -1);

/// `FindControl` on the main window, for the shell's routines that are not handed the window;
/// null before the window has registered itself.
template <class T> T* WindowControl(const char* name, int index = -1) {
    const QWidget* window = core::mainwin::Window();
    return window != nullptr ? FindControl<T>(*window, name, index) : nullptr;
}

/// The largest "Index" among the items of the array `name`; -1 without items.
int LastIndex(const QWidget& form, const char* name);

/// Names a control or a timer (and makes it item `index` of an array when index >= 0). The name
/// is the program's, for its routines: a screen reader never hears it.
void NameObject(QObject* control, const char* name, int index);
template <class T> T* NameControl(T* control, const char* name, int index = -1) {
    NameObject(control, name, index);
    return control;
}

namespace twips {

inline constexpr int PerPixel = 15;

/// Twips to the nearest pixel.
int ToPixels(double twips);

/// Position and size of a control in its container; 0 for a missing control.
int Left(const QWidget* control);
int Top(const QWidget* control);
int Width(const QWidget* control);
int Height(const QWidget* control);

/// Positions accept any value. A negative width or height is refused, as the controls refuse
/// it: the control keeps its size. A missing control is skipped.
void SetLeft(QWidget* control, double left);
void SetTop(QWidget* control, double top);
void SetWidth(QWidget* control, double width);
void SetHeight(QWidget* control, double height);
/// One move: refused whole (position and size kept) when the width or the height is negative.
void Move(QWidget* control, double left, double top, double width, double height);

} // namespace twips

/// `NameControl`, then the control's design place in its container (twips).
template <class T>
T* Placed(T* control, const char* name, int left, int top, int width, int height, int index = -1) {
    NameControl(control, name, index);
    twips::Move(control, left, top, width, height);
    return control;
}

/// The width in twips that a captioned control (an option, a check, a button) needs to show its
/// caption whole in its font.
int CaptionWidth(const QWidget* control);
/// Places `controls` side by side from `left` twips, `gap` twips apart, each as wide as its
/// caption needs; gives the right edge of the last one.
int SideBySide(const std::vector<QWidget*>& controls, int left, int gap);

/// Twips of a caption line and of an entry box in the tabs' frames.
inline constexpr int CaptionHeight = 240;
inline constexpr int BoxHeight = 300;
/// A caption above an entry box, one caption line high.
QLabel* PlacedCaption(QWidget* container, const char* name, const char* text, int left, int top,
                      int width, int index = -1);
/// An entry box, one box high; a screen reader says the `caption` above it as its name.
XPText* PlacedBox(QWidget* container, const char* name, int left, int top, int width,
                  QLabel* caption = nullptr);

/// The rectangle control (a shape) that frames a limit or factor selection in a colour: filled
/// with `FillColor` and outlined with `BorderColor`, both OLE colours.
class ShapeControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int FillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(int BorderColor READ borderColor WRITE setBorderColor)

public:
    explicit ShapeControl(QWidget* parent);

    int fillColor() const { return fillColor_; }
    void setFillColor(int oleColor);
    int borderColor() const { return borderColor_; }
    void setBorderColor(int oleColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t fillColor_ = 0xFFFFFF;
    int32_t borderColor_ = 0;
};

// The steps of `CreateMainControls`, in its order (main_controls_*.cpp): the client area with
// the pictures, the two tab controls and their frames; the setting frames of the common column;
// the limit and factor selections; the frames the archive and Sweep tabs share.
void CreateMainArea(MainForm& form);
void CreateCommonColumn(MainForm& form);
void CreateLimitFactorSelections(MainForm& form);
void CreateTabSharedControls(MainForm& form);
/// The hold-time bars `PBTimerSweep`(0..3) over the graph, hidden.
void CreateHoldTimeBars(MainForm& form);
/// The Click tab's buttons and export frames `FraClick`(0..3), its progress bar `BarPnl` and
/// the hidden `PictTMP` (shell/click_tab_controls.cpp).
void CreateClickTabControls(MainForm& form);

} // namespace shell
