/*
 * Resizes a picture while keeping its user scale in step: a snapshot of size and scale is taken,
 * each resize passes through one guarded helper, and the scale is set again afterwards.
 */
#include "reports/blocks/picture_size.h"

#include "core/globals.h"
#include "graph/sweep_pointer_events.h"
#include "platform/picture_box.h"

#include <cmath>

namespace reports {

namespace {

void CambiaDimensione(platform::PictureBox& pict, QSize dimensione) {
    // The former value is put back instead of a plain False, so a call made with the flag already
    // raised leaves it raised.
    const int16_t prima = graph::ImmagineGrafInCorso;
    graph::ImmagineGrafInCorso = core::True;
    pict.resize(dimensione);
    graph::ImmagineGrafInCorso = prima;
}

} // namespace

FormaPict DetFormaPict(const platform::PictureBox& pict) {
    return {pict.size(),     pict.UserScale(),  pict.ScaleLeft(),
            pict.ScaleTop(), pict.ScaleWidth(), pict.ScaleHeight()};
}

void CresciPict(platform::PictureBox& pict, int dx, int dy) {
    const FormaPict prima = DetFormaPict(pict);
    // The old size divides below, so an empty picture is left as it is.
    if (prima.dimensione.width() < 1 || prima.dimensione.height() < 1)
        return;
    const QSize dopo(prima.dimensione.width() + dx, prima.dimensione.height() + dy);
    CambiaDimensione(pict, dopo);
    if (prima.scalaUtente) {
        // Units per pixel stay constant: a height of -100 over 200 pixels becomes -150 over 300,
        // and a reversed axis keeps its sign.
        const double w = prima.larghezza * dopo.width() / prima.dimensione.width();
        const double h = prima.altezza * dopo.height() / prima.dimensione.height();
        pict.Scale(prima.left, prima.top, prima.left + w, prima.top + h);
    }
}

void RipristinaFormaPict(platform::PictureBox& pict, const FormaPict& forma) {
    CambiaDimensione(pict, forma.dimensione);
    if (forma.scalaUtente)
        pict.Scale(forma.left, forma.top, forma.left + forma.larghezza, forma.top + forma.altezza);
    else
        pict.ScaleTwips();
}

int PixelDaTwips(double twips) {
    return int(std::lround(twips / platform::PictureBox::TwipsPerPixel));
}

} // namespace reports
