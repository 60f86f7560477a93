/*
 * Builds the overlay widgets of the sweep picture (diamonds, line segments and a readout box) and
 * the six detector check boxes. A line keeps its ends twice: in the picture's user scale, as
 * callers set them, and in its own pixels, which painting uses. Creation gives the picture the
 * diamonds, the marker lines and the box, while the box owns its inner lines and so hides and
 * shows them with it.
 */
#include "shell/sweep_marker_controls.h"

#include "link/vocabulary.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "platform/xp_check.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QPainter>
#include <QPolygonF>

namespace shell {

namespace {

constexpr int NumLineeDet = 12;
constexpr int NumLineeBordo = 6;

MarkerLine* linea(QWidget* container, const char* name, int index) {
    auto* line = NameControl(new MarkerLine(container), name, index);
    line->hide();
    return line;
}

} // namespace

DiamondLabel::DiamondLabel(QWidget* parent) : QWidget(parent) {
    // The pointer handling of the labels is the graph's (hover pop-ups, selection).
    setAttribute(Qt::WA_TranslucentBackground);
}

void DiamondLabel::SetForeColor(int32_t ole) {
    foreColor_ = ole;
    update();
}

void DiamondLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(platform::OleColorToQColor(foreColor_));
    // Inset by one pixel so the smoothed edges are not cut off: a 9 by 9 widget gives a diamond
    // from 1 to 8, centred on 4.5.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPolygonF rombo{{r.center().x(), r.top()},
                          {r.right(), r.center().y()},
                          {r.center().x(), r.bottom()},
                          {r.left(), r.center().y()}};
    p.drawPolygon(rombo);
}

MarkerLine::MarkerLine(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void MarkerLine::SetLine(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The user-scale ends are kept even under another kind of parent, but only a picture box can
    // turn them into a position. The pixel ends are worked out only here, so after a change of the
    // picture's scale the line must be set again.
    const auto* pict = qobject_cast<const platform::PictureBox*>(parentWidget());
    if (!pict)
        return;
    const QPointF a = pict->ToPixels(x1, y1);
    const QPointF b = pict->ToPixels(x2, y2);
    // A pixel of margin on every side so that a horizontal or vertical line has room.
    const QRect box = QRectF(a, b).normalized().toAlignedRect().adjusted(-1, -1, 1, 1);
    setGeometry(box);
    // Painting is relative to the widget's own corner. Pixel ends (10, 20) and (10, 50) give a box
    // at (9, 19), 2 wide and 32 high, hence (1, 1) and (1, 31).
    from_ = a - box.topLeft();
    to_ = b - box.topLeft();
    update();
}

void MarkerLine::SetBorderColor(int32_t ole) {
    borderColor_ = ole;
    update();
}

void MarkerLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(platform::OleColorToQColor(borderColor_), 1));
    p.drawLine(from_, to_);
}

void CreateSweepMarkerControls(MainForm& form) {
    auto* mainPict = FindControl<platform::PictureBox>(form, "MainPict");
    for (int i = 0; i < NumLBMultiMK; ++i) {
        auto* label = Placed(new DiamondLabel(mainPict), "LBMultiMK", 0, 0, 135, 135, i);
        label->hide();
    }
    // Wide enough for "Rms-Avg: -123.45 dBuV/m" beside its bar; the height follows the lines.
    auto* box = Placed(new platform::PictureBox(mainPict), "PictToolTipText", 300, 300, 3300, 1200);
    box->SetAutoRedraw(true);
    box->SetBackColor(0xFFFFFF);
    box->hide();
    for (int i = 0; i < NumLineeDet; ++i) {
        linea(mainPict, "LineMarkerSweep", i);
        linea(box, "LineDet", i);
    }
    for (int i = 0; i < NumLineeBordo; ++i)
        linea(box, "LineBorderTTT", i)->setVisible(i < 4);
    QWidget* frame = FindControl(form, "FRMDetSelMeas");
    // The rows touch: tops run from 210 to 1260 twips, so the last box ends at 1470.
    for (int i = 0; i < 6; ++i)
        Placed(new XPCheck(rxlink::TabNomiDet[size_t(i)].Nome, frame), "CHKDetector", 100,
               DetectorBoxTop(i), 1050, DetectorBoxHeight, i);
}

} // namespace shell
