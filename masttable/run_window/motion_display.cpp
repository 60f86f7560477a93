/*
 * Shows in the run window where the axes stand and which of them is moving. There is no timer
 * here: each `VisualizzaMotoMT` call advances the animation by one step, at the caller's pace. The
 * turntable's step is remembered in `FotogrammaTableMT`, the mast's in the left arrow's own
 * position. `FineMotoMT` hides the pictures, and a hidden picture is what makes the next motion
 * start its sequence afresh.
 */
#include "masttable/run_window/motion_display.h"

#include "core/window_style.h"
#include "graph/picture_labels.h"
#include "masttable/run_window/frm_table_mast.h"
#include "platform/picture_box.h"
#include "shell/main_controls.h"

#include <QLabel>
#include <QPainter>
#include <QVariant>
#include <cmath>

namespace masttable {

namespace {

// Red sits in the lowest byte of these colour values.
constexpr int32_t ColoreInMoto = 0x0000FF;
// The high bit marks a system colour index rather than a colour; the literal exceeds the positive
// range of int32_t, hence the cast.
constexpr int32_t ColoreTestoPulsanti = static_cast<int32_t>(0x80000012);
constexpr int LarghezzaIcona = 33;
constexpr int AltezzaIcona = 25;
constexpr double Pi = 3.14159265358979;

/// A label's font, whichever kind of label it is.
void ImpostaGrassetto(QWidget* etichetta, bool grassetto) {
    if (etichetta == nullptr)
        return;
    if (qobject_cast<QLabel*>(etichetta) != nullptr) {
        QFont f = etichetta->font();
        f.setBold(grassetto);
        etichetta->setFont(f);
        return;
    }
    // A label that is not a QLabel holds its font in a property, which yields a copy: it has to be
    // written back after the change.
    QFont f = etichetta->property("Font").value<QFont>();
    f.setBold(grassetto);
    etichetta->setProperty("Font", f);
}

void InMoto(QWidget* etichetta) {
    core::ImpostaColoreCaption(etichetta, ColoreInMoto);
    ImpostaGrassetto(etichetta, true);
}

void Mostra(QLabel* icona, int indice) {
    icona->setPixmap(ImmagineMotoMT(indice));
}

/// A turntable frame: an ellipse with a marker a quarter turn further for each frame, and an
/// arrow in the turning direction.
QPixmap Piatto(int fotogramma, bool crescente) {
    QPixmap p(LarghezzaIcona, AltezzaIcona);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF disco(3, 6, 27, 14);
    g.setPen(QPen(QColor(50, 50, 50), 1));
    g.setBrush(QColor(255, 90, 90));
    g.drawEllipse(disco);
    // With growing angle, frame 0 points right and frame 1 straight up, since the y term is
    // negated for pixel rows that grow downwards. A falling angle turns the other way.
    const double a = (crescente ? 1 : -1) * fotogramma * Pi / 2;
    const QPointF centro = disco.center();
    g.setPen(QPen(QColor(0, 0, 255), 2));
    g.drawLine(centro, centro + QPointF(12 * std::cos(a), -6 * std::sin(a)));
    g.setPen(QPen(Qt::black, 1));
    // QPainter counts arcs in sixteenths of a degree: from 30 over 120 degrees, or from 150 back
    // over 120, which is the same curve.
    g.drawArc(QRectF(1, 1, 31, 10), crescente ? 30 * 16 : 150 * 16,
              crescente ? 120 * 16 : -120 * 16);
    // The arrowhead stands at the left end for a growing angle, because an anticlockwise turn
    // passes over the top from right to left.
    const QPointF punta = crescente ? QPointF(4, 5) : QPointF(29, 5);
    g.setBrush(Qt::black);
    g.drawPolygon(QPolygonF(
        {punta, punta + QPointF(crescente ? 4 : -4, -3), punta + QPointF(crescente ? 4 : -4, 3)}));
    return p;
}

// The upward arrow has its tip at row 1, the head's base at 12 and the shaft down to 24; the
// downward one is its mirror image.
QPixmap Freccia(bool su) {
    QPixmap p(LarghezzaIcona, AltezzaIcona);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0, 128, 0));
    const double x = LarghezzaIcona / 2.0;
    if (su) {
        g.drawPolygon(QPolygonF({QPointF(x, 1), QPointF(x + 10, 12), QPointF(x - 10, 12)}));
        g.drawRect(QRectF(x - 4, 12, 8, 12));
    } else {
        g.drawPolygon(QPolygonF({QPointF(x, 24), QPointF(x + 10, 13), QPointF(x - 10, 13)}));
        g.drawRect(QRectF(x - 4, 1, 8, 12));
    }
    return p;
}

} // namespace

// Index 6 gives the second falling frame, `Piatto(1, false)`. An index outside 1..10 gives a null
// pixmap.
QPixmap ImmagineMotoMT(int indice) {
    if (indice >= 1 && indice <= 4)
        return Piatto(indice - 1, true);
    if (indice >= 5 && indice <= 8)
        return Piatto(indice - 5, false);
    if (indice == 9 || indice == 10)
        return Freccia(indice == 9);
    return {};
}

// Mast 100 with target 150 reads "Mast: 100 / 150 cm"; at the target it reads "Mast: 150 cm".
void VisualizzaPosizioniMT(FrmTableMast& finestra, int16_t mast, int16_t targetMast, int16_t table,
                           int16_t targetTable) {
    const QString m = QString::number(mast);
    const QString t = QString::number(table);
    graph::SetLabelCaption(finestra.LBMast,
                           mast == targetMast
                               ? QStringLiteral("Mast: ") + m + QStringLiteral(" cm")
                               : QStringLiteral("Mast: ") + m + QStringLiteral(" / ") +
                                     QString::number(targetMast) + QStringLiteral(" cm"));
    graph::SetLabelCaption(finestra.LBTable,
                           table == targetTable
                               ? QStringLiteral("Table: ") + t + QStringLiteral(" Deg")
                               : QStringLiteral("Table: ") + t + QStringLiteral(" / ") +
                                     QString::number(targetTable) + QStringLiteral(" Deg"));
}

void VisualizzaMotoMT(bool asseMast, bool crescente, FrmTableMast& finestra) {
    using namespace shell::twips;
    const QWidget* pict = finestra.PictTableMast;
    if (!asseMast) {
        InMoto(finestra.LBTable);
        QLabel* tab = finestra.PictureTab;
        // `isHidden` reports the explicit hide, so the animation carries on while the window
        // itself is minimised, where `isVisible` could mislead.
        if (!tab->isHidden()) {
            // Growing runs 1, 2, 3, 4, 1 and falling 5, 6, 7, 8, 5. `FineMotoMT` must come between
            // motions of opposite direction, since the starting frame is chosen when the picture
            // is hidden.
            if (crescente)
                FotogrammaTableMT = FotogrammaTableMT == 4 ? 1 : int16_t(FotogrammaTableMT + 1);
            else
                FotogrammaTableMT = FotogrammaTableMT == 8 ? 5 : int16_t(FotogrammaTableMT + 1);
            Mostra(tab, FotogrammaTableMT);
        } else {
            tab->show();
            FotogrammaTableMT = crescente ? 1 : 5;
            Mostra(tab, FotogrammaTableMT);
            SetLeft(tab, (Width(pict) - Width(tab)) / 2.0);
            SetTop(tab, 0);
        }
        return;
    }
    InMoto(finestra.LBMast);
    QLabel* l = finestra.PictureMastL;
    QLabel* r = finestra.PictureMastR;
    Mostra(l, crescente ? 9 : 10);
    Mostra(r, crescente ? 9 : 10);
    SetLeft(l, 0);
    SetLeft(r, Width(pict) - 1.3 * Width(r));
    const double h = Height(l);
    const double hp = Height(pict);
    double top = 0;
    // Rising arrows start two heights down and climb one height a call to the top edge: 750, 375,
    // 0, then 750 again for a height of 375.
    if (crescente) {
        if (l->isHidden())
            top = 2 * h;
        else if (Top(l) != 0)
            top = Top(l) - h;
        else
            top = 2 * h;
    } else {
        // Falling arrows start 3.5 heights above the bottom and restart once within 1.5 heights of
        // it. With 4000 and 375 that is a start at 2687.5 and a restart from 3437.5 on.
        if (l->isHidden())
            top = hp - 3.5 * h;
        else if (Top(l) >= hp - 1.5 * h)
            top = hp - 3.5 * h;
        else
            top = Top(l) + h;
    }
    // Shown after the position is worked out, because the tests above rely on the hidden state.
    l->show();
    r->show();
    SetTop(l, top);
    SetTop(r, top);
}

// Touches just the named axis, so the other can still be shown moving.
void FineMotoMT(bool asseMast, FrmTableMast& finestra) {
    QWidget* etichetta = asseMast ? finestra.LBMast : finestra.LBTable;
    if (asseMast) {
        finestra.PictureMastL->hide();
        finestra.PictureMastR->hide();
    } else {
        finestra.PictureTab->hide();
    }
    core::ImpostaColoreCaption(etichetta, ColoreTestoPulsanti);
    ImpostaGrassetto(etichetta, false);
}

} // namespace masttable
