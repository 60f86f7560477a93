/*
 * Builds the main window's controls in a fixed order and supplies helpers by which builders name,
 * find, measure and place them. A control is known by its object name plus an optional Index
 * property, its place in a group. The placing helpers take twips and turn them into whole pixels
 * only when they reach Qt.
 */
#include "shell/main_controls.h"

#include "platform/ole_color.h"
#include "platform/xp_text.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/graph_controls.h"
#include "shell/main_form.h"
#include "shell/manual_tab_controls.h"
#include "shell/peak_symbol_controls.h"
#include "shell/scan_tab_controls.h"
#include "shell/sweep_frame_controls.h"
#include "shell/sweep_marker_controls.h"
#include "shell/sweep_view_selection_controls.h"
#include "shell/sweep_zoom_controls.h"

#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QVariant>
#include <cmath>

namespace shell {

// The order matters: CreateGraphControls looks up its containers by name and skips the overlays
// when MainPict does not exist yet. The hold-time bars come last, and a new child widget lies
// above its earlier siblings.
void CreateMainControls(MainForm& form) {
    CreateMainArea(form);
    CreateCommonColumn(form);
    CreateLimitFactorSelections(form);
    CreateTabSharedControls(form);
    CreateScanTabControls(form);
    CreateAnalyzerTabControls(form);
    CreateManualTabControls(form);
    CreateClickTabControls(form);
    CreateGraphControls(form);
    CreateSweepFrameControls(form);
    CreateSweepMarkerControls(form);
    CreateSweepZoomControls(form);
    CreatePeakSymbolControls(form);
    CreateSweepViewSelectionControls(form);
    CreateHoldTimeBars(form);
}

QWidget* FindControl(const QWidget& form, const char* name, int index) {
    return FindControl<QWidget>(form, name, index);
}

// The highest Index among the widgets of that name, or -1 for none; widgets without the property
// do not count.
int LastIndex(const QWidget& form, const char* name) {
    int last = -1;
    for (const QWidget* c : form.findChildren<QWidget*>(QString::fromLatin1(name)))
        if (const QVariant i = c->property("Index"); i.isValid())
            last = std::max(last, i.toInt());
    return last;
}

void NameObject(QObject* control, const char* name, int index) {
    control->setObjectName(QString::fromLatin1(name));
    // A control outside a group gets no property at all, so LastIndex can tell it from item 0.
    if (index >= 0)
        control->setProperty("Index", index);
}

int CaptionWidth(const QWidget* control) {
    return control->sizeHint().width() * twips::PerPixel;
}

// Returns the right edge of the last control without the gap: from 100, with widths 600 and 450
// and gap 50, the lefts are 100 and 750 and the result is 1200. The width is read back because a
// minimum or maximum size may have changed it.
int SideBySide(const std::vector<QWidget*>& controls, int left, int gap) {
    int right = left;
    for (QWidget* c : controls) {
        twips::SetLeft(c, right);
        twips::SetWidth(c, CaptionWidth(c));
        right += twips::Width(c) + gap;
    }
    return controls.empty() ? left : right - gap;
}

QLabel* PlacedCaption(QWidget* container, const char* name, const char* text, int left, int top,
                      int width, int index) {
    return Placed(new QLabel(QString::fromLatin1(text), container), name, left, top, width,
                  CaptionHeight, index);
}

XPText* PlacedBox(QWidget* container, const char* name, int left, int top, int width,
                  QLabel* caption) {
    auto* box = Placed(new XPText(container), name, left, top, width, BoxHeight);
    if (caption)
        caption->setBuddy(box);
    return box;
}

namespace twips {

// Rounds to the nearest pixel, so a value can read back slightly changed: at 15 twips per pixel,
// 100 becomes 7 pixels and reads as 105.
int ToPixels(double twips) {
    return static_cast<int>(std::lround(twips / PerPixel));
}

int Left(const QWidget* control) {
    return control ? control->x() * PerPixel : 0;
}

int Top(const QWidget* control) {
    return control ? control->y() * PerPixel : 0;
}

int Width(const QWidget* control) {
    return control ? control->width() * PerPixel : 0;
}

int Height(const QWidget* control) {
    return control ? control->height() * PerPixel : 0;
}

void SetLeft(QWidget* control, double left) {
    if (control)
        control->move(ToPixels(left), control->y());
}

void SetTop(QWidget* control, double top) {
    if (control)
        control->move(control->x(), ToPixels(top));
}

void SetWidth(QWidget* control, double width) {
    if (control && width >= 0)
        control->resize(ToPixels(width), control->height());
}

void SetHeight(QWidget* control, double height) {
    if (control && height >= 0)
        control->resize(control->width(), ToPixels(height));
}

void Move(QWidget* control, double left, double top, double width, double height) {
    // A negative size drops the whole call, position included.
    if (control && width >= 0 && height >= 0)
        control->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

} // namespace twips

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent) {
    // A mark drawn behind the control it frames: it takes no input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::setFillColor(int oleColor) {
    fillColor_ = oleColor;
    update();
}

void ShapeControl::setBorderColor(int oleColor) {
    borderColor_ = oleColor;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::OleColorToQColor(fillColor_));
    painter.setPen(platform::OleColorToQColor(borderColor_));
    // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height, so
    // the outline is shrunk to stay inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace shell
