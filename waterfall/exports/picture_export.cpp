/*
 * Composes an export picture by growing the view's own picture box, printing trace settings and
 * test comment on it, saving or copying the result, and shrinking the box again. The caller
 * brackets the composition with a prepare and a restore call, which raise and lower the shared
 * ColoriImmagine flag around the redraws. Leaving out the restore would keep later drawing in the
 * picture colours.
 */
#include "waterfall/exports/picture_export.h"

#include "core/globals.h"
#include "platform/picture_box.h"
#include "reports/blocks/picture_size.h"
#include "reports/pictures/picture_files.h"
#include "settings/main_window_state.h"
#include "waterfall/info/trace_info_panel.h"
#include "waterfall/markers/markers.h"
#include "waterfall/spectrogram/frame_axes.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/timeview/frm_wf_time.h"
#include "waterfall/view3d/draw3d.h"
#include "waterfall/view_state.h"
#include "waterfall/window/frm_waterfall.h"

namespace waterfall {

namespace {

constexpr int BandaCompatta = 50;
// The larger band is for the settings block; the smaller one holds the test comment or the compact
// plot.
constexpr int BandaBlocco = 200;
// The block starts 35 below the view's old bottom edge, which leaves 165 of the 200.
constexpr int InizioBlocco = 35;

} // namespace

platform::WriteResult CreaImmagineWF(FrmWaterfall& w, platform::PictureBox& p, const QString& nome,
                                     float& rapporto, bool copia3D, bool annota, bool graficoTempo,
                                     bool compatta) {
    // The size before growth, needed at the end to bring the box back.
    const int h0 = p.height();
    const int w0 = p.width();
    // Slots run opposite to rows: with 100 traces shown, row 0 is slot 99 and row 99 is slot 0.
    const int32_t slot = VistaWF.TracceMostrate - 1 - DetIndiceRigaMarkerWF(w);
    const bool bandaPiccola = MarkerVisibileWF != 1 || !annota || (compatta && VistaTempoWF == 1);
    reports::CresciPict(p, 0, bandaPiccola ? BandaCompatta : BandaBlocco);
    float x = 20;
    // The plot is placed on its level scale, counted from the scale's minimum, while the other
    // views count from the old bottom edge.
    float y = graficoTempo ? float(3 * p.TextHeight(QString()) + GraficoWFTime.LivMinScalaWFTime)
                           : float(h0 + InizioBlocco);
    StampaParaWFSuImage(w, p, x, y, slot, annota, graficoTempo);
    platform::WriteResult scritto;
    if (!nome.isEmpty()) {
        scritto = reports::ScriviImmagineBMP(p.Image(), nome);
    } else {
        // On the clipboard route the 3-D picture has not been painted yet, so it is painted here
        // on the grown box.
        if (copia3D) {
            p.PaintPicture(DisegnoWF3D.DCMemoriaWF3D, 0, 0);
            CancellaBordoWF3D(w, float(h0));
        }
        reports::ImmagineInClipboard(p.Image());
    }
    // Taken while the band is still there, so it matches the saved picture: 800 wide and 400 + 200
    // high gives 0.75. A zero width gives 0 instead of a division.
    rapporto = p.width() == 0 ? 0 : float(p.height()) / float(p.width());
    if (!graficoTempo)
        p.Box(0, h0 - 20, p.width(), p.height(), ColoreSfondoWF(), true);
    // The differences use the current size, so growth added while printing is undone along with
    // the band.
    reports::CresciPict(p, w0 - p.width(), h0 - p.height());
    return scritto;
}

VistaEsportataWF VistaDaEsportareWF(const FrmWaterfall& w, bool conTempo) {
    if (conTempo && VistaTempoWF == 1)
        return VistaEsportataWF::Tempo;
    return w.Opt_2d->isChecked() ? VistaEsportataWF::Spettrogramma : VistaEsportataWF::Vista3D;
}

platform::PictureBox& PreparaVistaEsportataWF(FrmWaterfall& w, VistaEsportataWF v, bool perFile) {
    // Raised before the drawing calls, so that they run with it set.
    settings::ColoriImmagine = core::True;
    switch (v) {
    case VistaEsportataWF::Spettrogramma:
        // A file gets the spectrogram cleared and redrawn whole; the clipboard only has its frame
        // drawn again.
        if (perFile) {
            PulisciPictWF2D(w);
            RidisegnaWF2D(w, false);
        } else {
            DisegnaCorniceWF2D(w);
        }
        return *w.PictWF2D;
    case VistaEsportataWF::Vista3D:
        ImpostaColoriWF3D(w);
        VisualizzaWF3D(w, false);
        w.PictWF3D->SetAutoRedraw(true);
        if (perFile)
            w.PictWF3D->PaintPicture(DisegnoWF3D.DCMemoriaWF3D, 0, 0);
        return *w.PictWF3D;
    case VistaEsportataWF::Tempo:
    // Shares the plot's branch so that each path returns a picture.
    default: {
        FrmWFTime& t = MostraFrmWFTime(w);
        t.PictWFTime->Cls();
        DisegnaGraficoWFTime(t);
        return *t.PictWFTime;
    }
    }
}

// In each case the flag goes down before the redraw; the other way round the screen would be drawn
// with it still raised.
void RipristinaVistaEsportataWF(FrmWaterfall& w, VistaEsportataWF v) {
    switch (v) {
    case VistaEsportataWF::Spettrogramma:
        settings::ColoriImmagine = core::False;
        DisegnaCorniceWF2D(w);
        break;
    case VistaEsportataWF::Vista3D:
        w.PictWF3D->Cls();
        w.PictWF3D->SetAutoRedraw(false);
        settings::ColoriImmagine = core::False;
        ImpostaColoriWF3D(w);
        VisualizzaWF3D(w, false);
        break;
    case VistaEsportataWF::Tempo:
        settings::ColoriImmagine = core::False;
        // Only a plot window that exists is redrawn; none is opened here.
        if (FrmWFTime* t = FinestraWFTime())
            DisegnaGraficoWFTime(*t);
        break;
    }
}

} // namespace waterfall
