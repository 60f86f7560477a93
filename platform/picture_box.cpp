#include "platform/picture_box.h"

#include "platform/ole_color.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace platform {

namespace {

Qt::PenStyle penStyle(int drawStyle) {
    switch (drawStyle) {
    case VbDash:
        return Qt::DashLine;
    case VbDot:
        return Qt::DotLine;
    case VbDashDot:
        return Qt::DashDotLine;
    case VbDashDotDot:
        return Qt::DashDotDotLine;
    case VbInvisible:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QPainter::CompositionMode compositionOf(int drawMode) {
    switch (drawMode) {
    case VbInvert:
        return QPainter::RasterOp_NotDestination;
    case VbXorPen:
        return QPainter::RasterOp_SourceXorDestination;
    case VbNotXorPen:
        return QPainter::RasterOp_NotSourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

Qt::BrushStyle brushOf(int fillStyle) {
    switch (fillStyle) {
    case VbFSSolid:
        return Qt::SolidPattern;
    case VbHorizontalLine:
        return Qt::HorPattern;
    case VbVerticalLine:
        return Qt::VerPattern;
    case VbUpwardDiagonal:
        return Qt::BDiagPattern;
    case VbDownwardDiagonal:
        return Qt::FDiagPattern;
    case VbCross:
        return Qt::CrossPattern;
    case VbDiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    repaintTimer_.setSingleShot(true);
    repaintTimer_.setInterval(RepaintInterval);
    connect(&repaintTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    kept_ = QImage(QSize(1, 1), QImage::Format_RGB32);
    kept_.fill(OleColorToQColor(backColor_));
}

PictureBox::~PictureBox() = default;

void PictureBox::SetBackColor(int32_t ole) {
    followSize();
    endPainters();
    backColor_ = ole;
    kept_.fill(OleColorToQColor(ole));
    showKept();
    scheduleRepaint();
}

void PictureBox::Scale(double x1, double y1, double x2, double y2) {
    twipsScale_ = false;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleRight_ = x2;
    scaleBottom_ = y2;
}

void PictureBox::ScaleTwips() {
    twipsScale_ = true;
    scaleLeft_ = 0;
    scaleTop_ = 0;
}

double PictureBox::ScaleWidth() const {
    return twipsScale_ ? WidthTwips() : scaleRight_ - scaleLeft_;
}

double PictureBox::ScaleHeight() const {
    return twipsScale_ ? HeightTwips() : scaleBottom_ - scaleTop_;
}

QPointF PictureBox::ToPixels(double x, double y) const {
    const double w = ScaleWidth();
    const double h = ScaleHeight();
    const double px = w == 0 ? 0 : (x - scaleLeft_) / w * width();
    const double py = h == 0 ? 0 : (y - scaleTop_) / h * height();
    return {px, py};
}

QPointF PictureBox::ToUser(QPointF pixels) const {
    const double x = width() == 0 ? scaleLeft_ : scaleLeft_ + pixels.x() / width() * ScaleWidth();
    const double y = height() == 0 ? scaleTop_ : scaleTop_ + pixels.y() / height() * ScaleHeight();
    return {x, y};
}

double PictureBox::UserWidth(double pixels) const {
    return width() == 0 ? 0 : pixels / width() * ScaleWidth();
}

double PictureBox::UserHeight(double pixels) const {
    return height() == 0 ? 0 : pixels / height() * ScaleHeight();
}

double PictureBox::TextWidth(const QString& text) const {
    return std::abs(UserWidth(fontMetrics().horizontalAdvance(text)));
}

double PictureBox::TextHeight(const QString& text) const {
    const int lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return std::abs(UserHeight(double(fontMetrics().height()) * lines));
}

template <typename Draw> void PictureBox::paintOnTargets(Draw&& draw) {
    followSize();
    if (autoRedraw_) {
        if (!keptPainter_)
            keptPainter_ = std::make_unique<QPainter>(&kept_);
        draw(*keptPainter_);
    } else {
        showApart();
    }
    if (!shownIsKept_) {
        if (!shownPainter_)
            shownPainter_ = std::make_unique<QPainter>(&shown_);
        draw(*shownPainter_);
    }
    scheduleRepaint();
}

void PictureBox::preparePen(QPainter& painter, int32_t ole) const {
    const QColor colour = OleColorToQColor(ole);
    // Wide lines in the original are always solid.
    const Qt::PenStyle style =
        drawWidth_ > 1 && drawStyle_ != VbInvisible ? Qt::SolidLine : penStyle(drawStyle_);
    // The painters stay open between calls: a trace draws thousands of segments in one colour,
    // so the pen is set only when it changes.
    const QPen& current = painter.pen();
    if (current.color() != colour || current.width() != drawWidth_ || current.style() != style ||
        current.capStyle() != Qt::RoundCap) {
        QPen pen(colour);
        pen.setWidth(drawWidth_);
        pen.setStyle(style);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
    }
    const QPainter::CompositionMode mode = compositionOf(drawMode_);
    if (painter.compositionMode() != mode)
        painter.setCompositionMode(mode);
}

void PictureBox::Cls() {
    followSize();
    endPainters();
    if (autoRedraw_)
        kept_.fill(OleColorToQColor(backColor_));
    showKept();
    currentX_ = scaleLeft_;
    currentY_ = scaleTop_;
    scheduleRepaint();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, int32_t ole) {
    const QPoint a = ToPixels(x1, y1).toPoint();
    const QPoint b = ToPixels(x2, y2).toPoint();
    paintOnTargets([&](QPainter& painter) {
        preparePen(painter, ole);
        if (a == b)
            painter.drawPoint(a);
        else
            painter.drawLine(a, b);
    });
    currentX_ = x2;
    currentY_ = y2;
}

void PictureBox::LineTo(double x2, double y2, int32_t ole) {
    Line(currentX_, currentY_, x2, y2, ole);
}

void PictureBox::Box(double x1, double y1, double x2, double y2, int32_t ole, bool filled) {
    const QRect rect = QRect(ToPixels(x1, y1).toPoint(), ToPixels(x2, y2).toPoint()).normalized();
    paintOnTargets([&](QPainter& painter) {
        preparePen(painter, ole);
        if (filled) {
            painter.fillRect(rect, OleColorToQColor(ole));
            return;
        }
        if (const Qt::BrushStyle pattern = brushOf(fillStyle_); pattern != Qt::NoBrush)
            painter.fillRect(rect, QBrush(OleColorToQColor(fillColor_), pattern));
        painter.drawRect(rect);
    });
    currentX_ = x2;
    currentY_ = y2;
}

void PictureBox::PSet(double x, double y, int32_t ole) {
    const QPoint p = ToPixels(x, y).toPoint();
    paintOnTargets([&](QPainter& painter) {
        preparePen(painter, ole);
        painter.drawPoint(p);
    });
    currentX_ = x;
    currentY_ = y;
}

void PictureBox::Circle(double x, double y, double radius, int32_t ole, double aspect) {
    const QPointF centre = ToPixels(x, y);
    const double rx = std::abs(radius / (ScaleWidth() == 0 ? 1 : ScaleWidth()) * width());
    const double ry = rx * aspect;
    paintOnTargets([&](QPainter& painter) {
        preparePen(painter, ole);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawEllipse(centre, rx, ry);
    });
    currentX_ = x;
    currentY_ = y;
}

void PictureBox::Arc(double x, double y, double radius, int32_t ole, double start, double end,
                     double aspect) {
    constexpr double DueTPi = 6.283185307179586;
    const QPointF centre = ToPixels(x, y);
    const double rx = std::abs(radius / (ScaleWidth() == 0 ? 1 : ScaleWidth()) * width());
    const double ry = rx * aspect;
    double span = end - start;
    while (span <= 0)
        span += DueTPi;
    // Qt counts sixteenths of a degree, counterclockwise on the screen.
    const int inizio = int(std::lround(start * 360 / DueTPi * 16));
    const int ampiezza = int(std::lround(span * 360 / DueTPi * 16));
    paintOnTargets([&](QPainter& painter) {
        preparePen(painter, ole);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawArc(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), inizio, ampiezza);
    });
    currentX_ = x;
    currentY_ = y;
}

void PictureBox::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    const QRectF rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    paintOnTargets([&](QPainter& painter) {
        preparePen(painter, foreColor_);
        painter.drawRoundedRect(rect, ellipseWidth / 2.0, ellipseHeight / 2.0);
    });
}

void PictureBox::GradientFill(const TriVertex (&vertices)[3]) {
    followSize();
    endPainters();
    if (autoRedraw_ && shownIsKept_) {
        // One picture shown and kept (since a Refresh or Cls): filled once.
        GradientFillTriangle(kept_, vertices);
    } else if (autoRedraw_) {
        GradientFillTriangle(shown_, kept_, vertices);
    } else {
        showApart();
        GradientFillTriangle(shown_, vertices);
    }
    scheduleRepaint();
}

void PictureBox::Print(const QString& text, bool newline) {
    const QPoint origin = ToPixels(currentX_, currentY_).toPoint();
    const QFontMetrics metrics = fontMetrics();
    paintOnTargets([&](QPainter& painter) {
        painter.setFont(font());
        painter.setCompositionMode(compositionOf(drawMode_));
        const QRectF box(origin, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        if (!fontTransparent_)
            painter.fillRect(box, OleColorToQColor(backColor_));
        painter.setPen(OleColorToQColor(foreColor_));
        painter.drawText(QPoint(origin.x(), origin.y() + metrics.ascent()), text);
    });
    if (newline) {
        currentX_ = scaleLeft_;
        currentY_ += UserHeight(metrics.height());
    } else {
        currentX_ += UserWidth(metrics.horizontalAdvance(text));
    }
}

void PictureBox::PaintPicture(const QImage& picture, double x, double y, double w, double h,
                              int compositionMode) {
    const QPointF topLeft = ToPixels(x, y);
    QSizeF size(picture.size());
    if (w >= 0 && h >= 0) {
        const QPointF bottomRight = ToPixels(x + w, y + h);
        size = QSizeF(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y());
    }
    const QRectF target = QRectF(topLeft, size).normalized();
    paintOnTargets([&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode(compositionMode));
        painter.drawImage(target, picture);
    });
}

QImage PictureBox::Image() {
    followSize();
    endPainters();
    return kept_;
}

QImage PictureBox::Shown() {
    followSize();
    endPainters();
    return shownIsKept_ ? kept_ : shown_;
}

void PictureBox::Refresh() {
    followSize();
    showKept();
    scheduleRepaint();
}

void PictureBox::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    switch (pointer) {
    case VbArrow:
        setCursor(Qt::ArrowCursor);
        break;
    case VbCrosshair:
        setCursor(Qt::CrossCursor);
        break;
    case VbCustomPointer:
        setCursor(mouseIcon_);
        break;
    default:
        unsetCursor();
        break;
    }
}

void PictureBox::SetMouseIcon(const QCursor& cursor) {
    mouseIcon_ = cursor;
    if (mousePointer_ == VbCustomPointer)
        setCursor(mouseIcon_);
}

int PictureBox::VbKeyCode(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

int PictureBox::VbButtons(Qt::MouseButtons buttons) {
    int vb = 0;
    if (buttons & Qt::LeftButton)
        vb |= VbLeftButton;
    if (buttons & Qt::RightButton)
        vb |= VbRightButton;
    if (buttons & Qt::MiddleButton)
        vb |= VbMiddleButton;
    return vb;
}

int PictureBox::VbShiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= VbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= VbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= VbAltMask;
    return shift;
}

void PictureBox::scheduleRepaint() {
    if (!repaintTimer_.isActive())
        repaintTimer_.start();
}

void PictureBox::followSize() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (kept_.size() == size)
        return;
    endPainters();
    kept_ = resized(kept_, size);
    if (!shownIsKept_)
        shown_ = resized(shown_, size);
}

QImage PictureBox::resized(const QImage& image, QSize size) const {
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(OleColorToQColor(backColor_));
    QPainter painter(&grown);
    painter.drawImage(0, 0, image);
    return grown;
}

void PictureBox::endPainters() {
    shownPainter_.reset();
    keptPainter_.reset();
}

void PictureBox::showApart() {
    if (!shownIsKept_)
        return;
    shown_ = kept_.copy();
    shownIsKept_ = false;
}

void PictureBox::showKept() {
    if (shownIsKept_)
        return;
    shownPainter_.reset();
    shown_ = QImage();
    shownIsKept_ = true;
}

void PictureBox::paintEvent(QPaintEvent*) {
    followSize();
    endPainters();
    QPainter painter(this);
    painter.drawImage(0, 0, shownIsKept_ ? kept_ : shown_);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    followSize();
    QWidget::resizeEvent(event);
    emit Resized();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPointF p = ToUser(event->position());
    pressedButtons_ = VbButtons(event->buttons());
    emit MouseDown(VbButtons(event->button()), VbShiftState(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = ToUser(event->position());
    emit MouseMove(VbButtons(event->buttons()), VbShiftState(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = ToUser(event->position());
    const bool click = (pressedButtons_ & VbLeftButton) && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedButtons_ = VbButtons(event->buttons());
    emit MouseUp(VbButtons(event->button()), VbShiftState(event->modifiers()), p.x(), p.y());
    if (click)
        emit Click();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit DblClick();
    mousePressEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const int code = VbKeyCode(event->key());
    if (code != 0)
        emit KeyDown(code, VbShiftState(event->modifiers()));
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() < 256)
        emit KeyPress(text.at(0).unicode());
    event->accept();
}

void PictureBox::keyReleaseEvent(QKeyEvent* event) {
    const int code = VbKeyCode(event->key());
    if (code != 0)
        emit KeyUp(code, VbShiftState(event->modifiers()));
    event->accept();
}

} // namespace platform
