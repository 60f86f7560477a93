/*
 * Draws the window's two explanatory pictures as images in memory. Both functions place their
 * shapes at fractions of the requested width and height, so a drawing follows the size of its
 * picture box. They share the colours and `cubo`, which draws a labelled box for the EUT. Later
 * shapes cover earlier ones, so the order of the drawing calls matters.
 */
#include "correl/form/gtem_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace correl {

namespace {

const QColor Sfondo(255, 255, 255);
const QColor Cella(70, 90, 140);
const QColor Setto(200, 120, 30);
const QColor EUT(40, 150, 70);
const QColor Testo(30, 30, 30);

// Leaves its own brush and the text pen set on the painter, so a caller has to set its pen again
// before drawing lines. An empty `asse` gives a box without a label.
void cubo(QPainter& p, QRectF r, const QString& asse) {
    p.setPen(QPen(EUT.darker(130), 1.5));
    p.setBrush(EUT.lighter(140));
    p.drawRect(r);
    p.setPen(Testo);
    p.drawText(r, Qt::AlignCenter, asse);
}

} // namespace

QImage DisegnoGTEM(QSize dimensione) {
    QImage immagine(dimensione, QImage::Format_RGB32);
    // A new `QImage` has undefined pixels, so the background has to be filled first.
    immagine.fill(Sfondo);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = dimensione.width();
    const double h = dimensione.height();

    // The tapered cell seen from the side: the feed at the apex, the absorbers at the wide end.
    const QPointF apice(w * 0.06, h * 0.50);
    const QPointF alto(w * 0.70, h * 0.10);
    const QPointF basso(w * 0.70, h * 0.90);
    QPainterPath cella(apice);
    cella.lineTo(alto);
    cella.lineTo(basso);
    cella.closeSubpath();
    p.setPen(QPen(Cella, 2));
    p.setBrush(QColor(225, 232, 245));
    p.drawPath(cella);
    p.setBrush(QColor(150, 150, 160));
    p.drawRect(QRectF(w * 0.70, h * 0.10, w * 0.04, h * 0.80));

    // The septum from the apex into the cell, and the EUT under it at its height.
    p.setPen(QPen(Setto, 3));
    p.drawLine(apice, QPointF(w * 0.64, h * 0.36));
    p.setPen(QPen(Setto, 1, Qt::DashLine));
    // The dashed height line ends at 0.79 of the height, level with the bottom of the EUT box at
    // 0.64 + 0.15.
    p.drawLine(QPointF(w * 0.50, h * 0.42), QPointF(w * 0.50, h * 0.79));
    p.setPen(Testo);
    p.drawText(QRectF(w * 0.51, h * 0.52, w * 0.12, h * 0.1), Qt::AlignLeft, QStringLiteral("hs"));
    p.drawText(QRectF(w * 0.24, h * 0.24, w * 0.3, h * 0.1), Qt::AlignLeft,
               QStringLiteral("septum"));
    cubo(p, QRectF(w * 0.40, h * 0.64, w * 0.07, h * 0.15), QStringLiteral("EUT"));

    // The three positions the measures were taken in.
    const double lato = qMin(w * 0.06, h * 0.16);
    const QStringList assi = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int i = 0; i < assi.size(); ++i)
        cubo(p, QRectF(w * 0.79, h * 0.14 + i * h * 0.27, lato, lato), assi[i]);
    // The pen is still the text colour that `cubo` left. The text area ends at 0.99 of the width
    // plus 6, which is 656.4 of 657 pixels.
    p.drawText(QRectF(w * 0.79 + lato + 6, h * 0.14, w * 0.2 - lato, h * 0.7),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("GTEM cell\nthree positions\nof the EUT"));
    return immagine;
}

QImage DisegnoSito(QSize dimensione) {
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(Sfondo);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = dimensione.width();
    const double h = dimensione.height();
    // Ground plane, the EUT on its table and the receiving antenna on its mast.
    p.setPen(QPen(Cella, 2));
    p.drawLine(QPointF(w * 0.05, h * 0.85), QPointF(w * 0.95, h * 0.85));
    cubo(p, QRectF(w * 0.12, h * 0.55, w * 0.18, h * 0.2), QString());
    // Needed again because `cubo` changed the pen.
    p.setPen(QPen(Cella, 2));
    p.drawLine(QPointF(w * 0.21, h * 0.75), QPointF(w * 0.21, h * 0.85));
    p.drawLine(QPointF(w * 0.78, h * 0.15), QPointF(w * 0.78, h * 0.85));
    p.setPen(QPen(Setto, 3));
    p.drawLine(QPointF(w * 0.64, h * 0.30), QPointF(w * 0.92, h * 0.30));
    p.setPen(QPen(Setto, 1, Qt::DashLine));
    // The direct path from the EUT to the antenna; the next two lines are the path reflected at
    // the ground, which they meet at the same point, 0.85 of the height.
    p.drawLine(QPointF(w * 0.30, h * 0.62), QPointF(w * 0.70, h * 0.32));
    p.drawLine(QPointF(w * 0.30, h * 0.66), QPointF(w * 0.50, h * 0.85));
    p.drawLine(QPointF(w * 0.50, h * 0.85), QPointF(w * 0.70, h * 0.34));
    return immagine;
}

} // namespace correl
