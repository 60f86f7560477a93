/*
 * Turns mouse, key, option and timer events on the 3-D picture into changes of the shared
 * `ModelloWF3D` and `TrascinamentoWF3D`, followed by a redraw. In a drag, the press loads the
 * position for the current mode and notes the pointer, each move sets the position to the base
 * plus the whole displacement, and the release makes that position the next base. While the marker
 * is visible, events not meant for the zoom drive the marker instead.
 */
#include "waterfall/view3d/handlers3d.h"

#include "core/globals.h"
#include "graph/picture_labels.h"
#include "platform/do_events.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"
#include "shell/mode_calls.h"
#include "waterfall/markers/markers.h"
#include "waterfall/view3d/draw3d.h"
#include "waterfall/view3d/model3d.h"
#include "waterfall/window/control_lock.h"
#include "waterfall/window/frm_waterfall.h"

#include <QCursor>
#include <QPointer>
#include <optional>

namespace waterfall {

namespace {

constexpr int TastoZ = 90;
constexpr double Pi = 3.14159265358979;

bool registrando() {
    return shell::RegistrazioneWFAttiva != core::False;
}

bool cursoreZoom(const FrmWaterfall& w) {
    return w.PictWF3D->MousePointer() == platform::VbCustomPointer;
}

void invertiCursoreZoom(FrmWaterfall& w) {
    w.PictWF3D->SetMousePointer(cursoreZoom(w) ? platform::VbArrow : platform::VbCustomPointer);
}

void selezionaRiga3D(FrmWaterfall& w, int r) {
    w.CBXMarker->setCurrentIndex(r);
    w.CBXMarker->show();
    VisualizzaWF3D(w, false);
    PosizionaMarkerWF3D(w, PosXMarkerWF3D);
}

// Moves the marker one pixel at a time until the text of `LBFreq` changes or the picture's edge is
// reached, since neighbouring pixels can show the same text. Each round reads `PosXMarkerWF3D`
// again, so progress depends on `PosizionaMarkerWF3D` updating it.
void passoMarker3D(FrmWaterfall& w, float verso) {
    const QPointer<FrmWaterfall> f(&w);
    for (;;) {
        const QString prima = graph::LabelCaption(w.LBFreq);
        const float x = PosXMarkerWF3D + verso;
        if (x < 0 || x >= float(w.PictWF3D->width()))
            return;
        PosizionaMarkerWF3D(w, x);
        if (graph::LabelCaption(w.LBFreq) != prima)
            return;
        platform::DoEvents();
        // `DoEvents` may let the window be closed and destroyed; `w` would then dangle, so the
        // loop ends before touching it.
        if (f == nullptr)
            return;
    }
}

void tastiMarker3D(FrmWaterfall& w, int tasto) {
    if (tasto == platform::KeyArrowLeft || tasto == platform::KeyArrowRight) {
        passoMarker3D(w, tasto == platform::KeyArrowLeft ? -1.0f : 1.0f);
        return;
    }
    const bool su = tasto == platform::KeyArrowUp || tasto == platform::KeyPageUp;
    const bool giu = tasto == platform::KeyArrowDown || tasto == platform::KeyPageDown;
    if (!su && !giu)
        return;
    if (cursoreZoom(w)) {
        EseguiZoomWF3D(w, int16_t(tasto));
        return;
    }
    RigheMarkerWF(w, tasto, *w.PictWF3D, selezionaRiga3D);
}

} // namespace

void InizializzaInterazioneWF3D() {
    TrascinamentoWF3D = {};
    ModelloWF3D.ScalaWF3D = 1.0;
    ModelloWF3D.ModoRuotaXY = true;
    ModelloWF3D.ModoMuoviXYFlag = false;
    ModelloWF3D.ModoMuoviXZFlag = false;
    ModelloWF3D.ModoTrasformaModello = false;
    DisegnoWF3D.UltimoFpsWF3D = TickWF3D();
}

void PictWF3DMouseDown(FrmWaterfall& w, int pulsante, double x) {
    Modello3DRec& s = ModelloWF3D;
    if (pulsante == platform::VbMiddleButton && !registrando()) {
        if (cursoreZoom(w)) {
            // Leaving the zoom with the button also resets the scale, while the Z key changes the
            // pointer alone.
            w.PictWF3D->SetMousePointer(platform::VbArrow);
            s.ScalaWF3D = 1.0;
        } else {
            w.PictWF3D->SetMousePointer(platform::VbCustomPointer);
        }
        return;
    }
    if (MarkerVisibileWF == 1) {
        MarkerAttivoWF = core::True;
        PosizionaMarkerWF3D(w, float(x));
        return;
    }
    // A second button pressed during a drag must not move its starting point.
    if (TrascinamentoWF3D.TrascinamentoWF3D)
        return;
    w.PictWF3D->SetAutoRedraw(false);
    // Comes before the matrix: after a mode change the position still holds the other mode's
    // values, angles or offsets.
    SincronizzaModoWF3D();
    if (s.ModoMuoviXYFlag) {
        s.TraslazioneWF3D.X = s.PosizioneWF3D.X;
        s.TraslazioneWF3D.Y = s.PosizioneWF3D.Y;
    } else if (s.ModoMuoviXZFlag) {
        s.TraslazioneWF3D.X = s.PosizioneWF3D.X;
        s.TraslazioneWF3D.Z = s.PosizioneWF3D.Z;
    }
    CalcolaMatriceVistaWF3D();
    AggiornaEtichetteWF3D(w);
    DisegnaWF3D(w);
    TrascinamentoWF3D.TrascinamentoWF3D = true;
    const QPoint c = QCursor::pos();
    TrascinamentoWF3D.InizioX = c.x();
    TrascinamentoWF3D.InizioY = c.y();
}

void PictWF3DMouseMove(FrmWaterfall& w, double x) {
    if (MarkerVisibileWF == 1) {
        if (MarkerAttivoWF != core::False)
            PosizionaMarkerWF3D(w, float(x));
        return;
    }
    Trascinamento3DRec& t = TrascinamentoWF3D;
    if (!t.TrascinamentoWF3D || t.DisegnoInCorsoWF3D)
        return;
    // A move that arrives during the drawing is dropped. The next one makes up for it, as it
    // measures from the start of the drag and not from the last move.
    t.DisegnoInCorsoWF3D = true;
    const QPoint c = QCursor::pos();
    t.AttualeX = c.x();
    t.AttualeY = c.y();
    const double dx = t.AttualeX - t.InizioX;
    const double dy = t.AttualeY - t.InizioY;
    Modello3DRec& s = ModelloWF3D;
    const Posizione3D& b = s.BasePosizioneWF3D;
    if (s.ModoRuotaXY) {
        // The position is in degrees, so 30 pixels across add 2 * Pi = 6.28 degrees and 15 pixels
        // down add 3.14: both directions turn about 0.21 degrees per pixel.
        s.PosizioneWF3D.Y = b.Y + (dx / 30) * 2 * Pi;
        s.PosizioneWF3D.X = b.X + (dy / 15) * Pi;
    } else if (s.ModoMuoviXYFlag) {
        s.PosizioneWF3D.Y = b.Y + dy;
        s.PosizioneWF3D.X = b.X + dx;
    } else if (s.ModoMuoviXZFlag) {
        s.PosizioneWF3D.Z = b.Z - dy;
        s.PosizioneWF3D.X = b.X + dx;
    }
    CalcolaMatriceVistaWF3D();
    AggiornaEtichetteWF3D(w);
    DisegnaWF3D(w);
    t.DisegnoInCorsoWF3D = false;
}

void PictWF3DMouseUp(FrmWaterfall& w) {
    if (MarkerVisibileWF == 1) {
        MarkerAttivoWF = core::False;
        return;
    }
    Modello3DRec& s = ModelloWF3D;
    s.BasePosizioneWF3D = s.PosizioneWF3D;
    TrascinamentoWF3D.TrascinamentoWF3D = false;
    // Kept apart because the move modes reuse the position for offsets; `SincronizzaModoWF3D`
    // restores the angles from here.
    if (w.opt_rotXY->isChecked())
        s.PosizioneSalvataRot = s.PosizioneWF3D;
    // In transform mode the vertices as last viewed replace the model's own, so the drag becomes
    // part of the model until it is rebuilt.
    if (s.ModoTrasformaModello)
        for (int32_t i = 0; i <= s.NumVerticiWF3D && size_t(i) < s.VerticiVistaWF3D.size(); ++i)
            s.VerticiModelloWF3D[size_t(i)] = s.VerticiVistaWF3D[size_t(i)];
    w.PictWF3D->SetAutoRedraw(false);
}

// From scale 1, Down gives 2 and so on up to 20. The limits are tested for equality, which works
// because the scale starts at 1 and moves in whole steps; a fractional scale would step over them.
void EseguiZoomWF3D(FrmWaterfall& w, int16_t tasto) {
    double& scala = ModelloWF3D.ScalaWF3D;
    if (tasto == platform::KeyArrowUp) {
        if (scala == ZoomMinimoWF3D)
            return;
        scala -= 1;
    } else if (tasto == platform::KeyArrowDown) {
        if (scala == ZoomMassimoWF3D)
            return;
        scala += 1;
    }
    ApplicaOpzioniWF3D(w);
    if (MarkerVisibileWF == 1)
        PosizionaMarkerWF3D(w, PosXMarkerWF3D);
}

void PictWF3DKeyDown(FrmWaterfall& w, int tasto) {
    if (tasto == TastoZ)
        invertiCursoreZoom(w);
    if (MarkerVisibileWF == 1) {
        tastiMarker3D(w, tasto);
        return;
    }
    if ((tasto == platform::KeyArrowUp || tasto == platform::KeyArrowDown) && cursoreZoom(w))
        EseguiZoomWF3D(w, int16_t(tasto));
}

void ApplicaOpzioniWF3D(FrmWaterfall& w) {
    Modello3DRec& s = ModelloWF3D;
    Trascinamento3DRec& t = TrascinamentoWF3D;
    // Set by an option click and used up here, so the zoom keys, which also end in this function,
    // keep the base of the drag.
    if (t.CambioOpzioneWF3D) {
        s.BasePosizioneWF3D = {};
        t.CambioOpzioneWF3D = false;
    }
    s.ModoTrasformaModello = w.Option1->isChecked();
    s.ModoRuotaXY = w.opt_rotXY->isChecked();
    s.ModoMuoviXYFlag = w.opt_movXY->isChecked();
    s.ModoMuoviXZFlag = w.opt_movXZ->isChecked();
    if (s.ModoTrasformaModello) {
        s.BasePosizioneWF3D.X = 0;
        s.BasePosizioneWF3D.Y = 0;
        // Zero angles give the identity matrix, and the call also stores it in `MatriceRotWF3D`,
        // so later moves do not bring an earlier rotation back.
        if (s.ModoRuotaXY || s.ModoMuoviXYFlag || s.ModoMuoviXZFlag)
            s.MatriceVistaWF3D = CalcolaMatriceRot(0, 0);
    }
    AggiornaEtichetteWF3D(w);
    DisegnaWF3D(w);
}

void OpzioneWF3DClick(FrmWaterfall& w, bool blocca) {
    // The optional holds the lock until the function returns, so it covers the redraw too; when
    // the lock is not obtained, the click is not applied.
    std::optional<BloccoDisegnoWF> blocco;
    if (blocca) {
        blocco.emplace(w);
        if (!blocco->ottenuto())
            return;
    }
    TrascinamentoWF3D.CambioOpzioneWF3D = true;
    ApplicaOpzioniWF3D(w);
}

void AzzeraPosizioneWF3D(FrmWaterfall& w) {
    if (!w.Opt_3d->isChecked() || registrando())
        return;
    Modello3DRec& s = ModelloWF3D;
    w.opt_rotXY->setChecked(true);
    s.ModoRuotaXY = true;
    s.ModoMuoviXYFlag = false;
    s.ModoMuoviXZFlag = false;
    s.BasePosizioneWF3D = {};
    AzzeraVistaWF3D(w);
    CalcolaMatriceVistaWF3D();
    // Saved after the defaults are set, so that a return from a move mode finds these angles and
    // not the old ones.
    s.PosizioneSalvataRot = s.PosizioneWF3D;
    s.TraslazioneWF3D = {};
}

void TimerBordoWF3DTimer(FrmWaterfall& w) {
    w.TimerBordoWF3D->stop();
    CancellaBordoWF3D(w, float(w.PictWF3D->height()));
}

void CollegaVista3DWF(FrmWaterfall& w) {
    // The window is the context object of each connection, so Qt drops them when it is destroyed.
    // To be called once per window: a second call would run each handler twice.
    FrmWaterfall* f = &w;
    QObject::connect(
        w.PictWF3D, &platform::PictureBox::MouseDown, f,
        [f](int pulsante, int, double x, double) { PictWF3DMouseDown(*f, pulsante, x); });
    QObject::connect(w.PictWF3D, &platform::PictureBox::MouseMove, f,
                     [f](int, int, double x, double) { PictWF3DMouseMove(*f, x); });
    QObject::connect(w.PictWF3D, &platform::PictureBox::MouseUp, f, [f] { PictWF3DMouseUp(*f); });
    QObject::connect(w.PictWF3D, &platform::PictureBox::KeyDown, f,
                     [f](int tasto, int) { PictWF3DKeyDown(*f, tasto); });
    QObject::connect(w.TimerBordoWF3D, &QTimer::timeout, f, [f] { TimerBordoWF3DTimer(*f); });
    QObject::connect(w.opt_rotXY, &XPOption::Click, f, [f] { OpzioneWF3DClick(*f, true); });
    QObject::connect(w.Option1, &XPOption::Click, f, [f] { OpzioneWF3DClick(*f, true); });
    QObject::connect(w.Option2, &XPOption::Click, f, [f] { OpzioneWF3DClick(*f, true); });
    QObject::connect(w.opt_movXY, &XPOption::Click, f, [f] { OpzioneWF3DClick(*f, false); });
    QObject::connect(w.opt_movXZ, &XPOption::Click, f, [f] { OpzioneWF3DClick(*f, false); });
}

} // namespace waterfall
