/*
 * Gives the archive tree in its platform form and paints the pictures its nodes use. ImageListTV
 * asks immagine for each number in turn, and immagine starts from a transparent square and lets
 * one case draw on it, often through a shared helper. The case numbers are the contract with the
 * code that chooses node pictures. Nothing is kept between calls, so each call to ImageListTV
 * paints the whole list again.
 */
#include "archive/tree/tree_control.h"

#include "archive/main_window_controls.h"
#include "platform/tree_view.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace archive {

namespace {

// The drawing coordinates below are written for this size and do not scale with it.
constexpr int Lato = 16;
constexpr int NumImmagini = 13;

const QColor Contorno(40, 40, 40);
const QColor Blu(30, 80, 200);
const QColor Rosso(210, 30, 30);
const QColor Verde(20, 150, 40);
const QColor Arancio(230, 120, 20);
const QColor Viola(130, 60, 170);

/// A trace over a base line: the picture of a stored sweep.
void traccia(QPainter& p, const QColor& colore) {
    // The base line is drawn before antialiasing is switched on, which keeps it sharp.
    p.setPen(Contorno);
    p.drawLine(1, 14, 14, 14);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    for (int x = 1; x <= 14; ++x) {
        // A sine that dies away around height 9. Since y grows downwards, the first swing goes up:
        // x = 1 gives 9, and x = 3 gives about 5.9.
        const double y = 9 - 4 * std::sin((x - 1) * 0.8) * std::exp(-0.08 * x);
        if (x == 1)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    p.setPen(QPen(colore, 1.5));
    p.drawPath(path);
}

/// A square badge with a letter, for the kinds of a set.
void lettera(QPainter& p, const QColor& colore, const QString& testo) {
    p.setPen(Contorno);
    p.setBrush(colore);
    // With a one-pixel outline this covers 14 x 14 pixels, the same area the letter is centred in.
    p.drawRect(1, 1, 13, 13);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, testo);
}

/// An arrow along the polarisation.
void polarizzazione(QPainter& p, bool verticale) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Blu, 2));
    if (verticale) {
        p.drawLine(8, 2, 8, 14);
        p.drawPolyline(QPolygon({QPoint(5, 5), QPoint(8, 2), QPoint(11, 5)}));
    } else {
        p.drawLine(2, 8, 14, 8);
        p.drawPolyline(QPolygon({QPoint(11, 5), QPoint(14, 8), QPoint(11, 11)}));
    }
}

QPixmap immagine(int indice) {
    QImage img(Lato, Lato, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    switch (indice) {
    case 1:
        traccia(p, Blu);
        break;
    case 2:
        lettera(p, Rosso, QStringLiteral("W"));
        break;
    case 3:
        traccia(p, Verde);
        break;
    case 4:
        traccia(p, Arancio);
        break;
    case 5:
        traccia(p, Viola);
        break;
    case 6:
        polarizzazione(p, true);
        break;
    case 7:
        polarizzazione(p, false);
        break;
    case 8:
        lettera(p, Arancio, QStringLiteral("D"));
        break;
    case 11:
        lettera(p, Verde, QStringLiteral("S"));
        break;
    case 12:
        // A turntable seen from above, with its zero mark.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Contorno, 1.2));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QRectF(1.5, 4.5, 13, 8));
        p.drawLine(QPointF(8, 8.5), QPointF(13, 7));
        break;
    case 13:
        // A mast with its antenna.
        p.setPen(Contorno);
        p.drawLine(8, 3, 8, 15);
        p.drawLine(4, 15, 12, 15);
        p.setPen(QPen(Blu, 2));
        p.drawLine(3, 3, 13, 3);
        break;
    // Numbers without a case stay transparent but still take their place, so the later pictures
    // keep their numbers.
    default:
        break;
    }
    return QPixmap::fromImage(img);
}

} // namespace

platform::TreeView* AlberoTV() {
    QTreeWidget* albero = mw::TreeViewFileSweep();
    // The null test comes first because Of needs an existing widget to refer to.
    return albero ? &platform::TreeView::Of(*albero) : nullptr;
}

QList<QPixmap> ImageListTV() {
    QList<QPixmap> immagini;
    // Picture 1 lands at list index 0, so a picture number is one more than its index.
    for (int i = 1; i <= NumImmagini; ++i)
        immagini.append(immagine(i));
    return immagini;
}

} // namespace archive
