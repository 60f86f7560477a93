/*
 * Converts between the pixel geometry of widgets lying on the main picture and the picture's user
 * scale. Positions go through the picture's own point conversion, while sizes use a positive
 * units-per-pixel factor, so they do not depend on the direction of an axis. The picture is looked
 * up again on each call, so a change of scale takes effect at once. Captions and borders are
 * handled here too, with a separate path for controls that are not a QLabel.
 */
#include "graph/picture_labels.h"

#include "graph/main_window_controls.h"

#include <QLabel>
#include <QVariant>
#include <cmath>

namespace graph {

namespace {

/// User units per pixel, horizontally and vertically (positive); 0 without the picture.
double unitaPerPixelX() {
    const platform::PictureBox* pict = mw::MainPict();
    return pict ? std::abs(pict->UserWidth(1)) : 0;
}

double unitaPerPixelY() {
    const platform::PictureBox* pict = mw::MainPict();
    // The sign is dropped because a user scale may run upwards, against the pixel rows, and a
    // height must still come out positive.
    return pict ? std::abs(pict->UserHeight(1)) : 0;
}

// Rounds to the nearest pixel: 10 user units at 0.25 per pixel give 40. A zero factor gives 0
// instead of a division by zero.
int pixels(double user, double perPixel) {
    return perPixel == 0 ? 0 : static_cast<int>(std::lround(user / perPixel));
}

} // namespace

double LabelLeft(const QWidget* label) {
    const platform::PictureBox* pict = mw::MainPict();
    // A widget's x counts from its parent, so the result is right for a direct child of the
    // picture.
    return label && pict ? pict->ToUser(QPointF(label->x(), 0)).x() : 0;
}

double LabelTop(const QWidget* label) {
    const platform::PictureBox* pict = mw::MainPict();
    return label && pict ? pict->ToUser(QPointF(0, label->y())).y() : 0;
}

double LabelWidth(const QWidget* label) {
    return label ? label->width() * unitaPerPixelX() : 0;
}

double LabelHeight(const QWidget* label) {
    return label ? label->height() * unitaPerPixelY() : 0;
}

void SetLabelLeft(QWidget* label, double x) {
    const platform::PictureBox* pict = mw::MainPict();
    if (label && pict)
        label->move(static_cast<int>(std::lround(pict->ToPixels(x, 0).x())), label->y());
}

void SetLabelTop(QWidget* label, double y) {
    const platform::PictureBox* pict = mw::MainPict();
    if (label && pict)
        label->move(label->x(), static_cast<int>(std::lround(pict->ToPixels(0, y).y())));
}

void SetLabelWidth(QWidget* label, double width) {
    // Without a scale the label keeps its size; going on would resize it to a width of 0.
    if (label && width >= 0 && unitaPerPixelX() != 0)
        label->resize(pixels(width, unitaPerPixelX()), label->height());
}

void SetLabelHeight(QWidget* label, double height) {
    if (label && height >= 0 && unitaPerPixelY() != 0)
        label->resize(label->width(), pixels(height, unitaPerPixelY()));
}

int LabelBorderStyle(const QWidget* label) {
    const auto* plain = qobject_cast<const QLabel*>(label);
    return plain && plain->frameShape() == QFrame::Box ? 1 : 0;
}

void SetLabelBorderStyle(QWidget* label, int stile) {
    if (auto* plain = qobject_cast<QLabel*>(label))
        plain->setFrameShape(stile == 1 ? QFrame::Box : QFrame::NoFrame);
}

QString LabelCaption(const QWidget* label) {
    if (const auto* plain = qobject_cast<const QLabel*>(label))
        return plain->text();
    // A control that is not a QLabel carries its caption in the dynamic property "Caption", the
    // same one SetLabelCaption writes.
    return label ? label->property("Caption").toString() : QString();
}

void SetLabelCaption(QWidget* label, const QString& caption) {
    if (auto* plain = qobject_cast<QLabel*>(label))
        plain->setText(caption);
    else if (label)
        label->setProperty("Caption", caption);
}

} // namespace graph
