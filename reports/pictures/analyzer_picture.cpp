/*
 * Makes the Analyzer picture by altering the live picture box, copying its image and then putting
 * the box back. ComponiImmagineAnalyzer does the drawing, and the BMP and JPEG functions choose
 * the legend height and pass the result to the file writers. The colour flag in settings is shared
 * state, so each switch of colours is followed by a redraw of the graph.
 */
#include "reports/pictures/analyzer_picture.h"

#include "core/globals.h"
#include "graph/analyzer_view.h"
#include "graph/scale.h"
#include "platform/picture_box.h"
#include "reports/blocks/picture_size.h"
#include "reports/blocks/picture_text.h"
#include "reports/blocks/settings_legend.h"
#include "reports/converter/main_form_resize.h"
#include "reports/main_window_controls.h"
#include "reports/pictures/picture_files.h"
#include "settings/main_window_state.h"
#include "shell/command_switches.h"

#include <cmath>

namespace reports {

namespace {

constexpr int AltezzaLegenda = 2000;
constexpr int AltezzaLegendaMastTable = 2500;
constexpr int16_t AncillareMastTable = 5;

// Flag and background are set before the redraw, so that the graph is drawn again under the new
// colours. Index 1 holds the picture background and 0 the screen one.
void ColoriGrafico(platform::PictureBox& pict, bool immagine) {
    settings::ColoriImmagine = immagine ? core::True : core::False;
    pict.SetBackColor(core::g::ParStandRec.ColoreSfondoGrafico[immagine ? 1 : 0]);
    graph::RidisegnaGraf();
}

} // namespace

QImage ComponiImmagineAnalyzer(int extraTwips, bool marker) {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return {};
    ColoriGrafico(*pict, true);
    // The shape is recorded before the box grows, since RipristinaFormaPict needs the original
    // one.
    const FormaPict forma = DetFormaPict(*pict);
    CresciPict(*pict, 0, PixelDaTwips(extraTwips));
    const float x = float(graph::DetXGrafDaFreq(core::g::ScalaGrafRec.FStart));
    // The legend starts at the x of the start frequency, three text rows on from Ymin.
    float y = float(core::g::ScalaGrafRec.Ymin + 3 * AltezzaRiga(*pict));
    StampaParaComAnMa(*pict, x, y);
    // The copy must be taken here: the next two calls take away the added height and the picture
    // colours.
    const QImage immagine = pict->Image();
    RipristinaFormaPict(*pict, forma);
    ColoriGrafico(*pict, false);
    if (marker)
        graph::PosizionaMarker();
    return immagine;
}

platform::WriteResult SalvaImageAnalyzerBMP(const QString& percorso, float& rapporto,
                                            int16_t tipoReport) {
    // The resize comes first so that the picture is composed at report size. It is not undone
    // here; ClickMNUSaveAsPDFRTF does that when this function reports a failure.
    if (tipoReport == 2 && shell::NoRidimImmagineRTF == 0)
        RidimensionaMainFormReport();
    const QImage immagine = ComponiImmagineAnalyzer(AltezzaLegenda, true);
    // A null image has width 0, so the division is skipped and rapporto keeps the caller's value.
    // An image 800 wide and 600 high gives 0.75.
    if (!immagine.isNull())
        rapporto = float(immagine.height()) / float(immagine.width());
    return ScriviImmagineBMP(immagine, percorso);
}

bool SalvaImageAnalyzerJPG(const QString& cartella, const QString& nome) {
    const int extra = core::g::ParComuniRec.Accessorio == AncillareMastTable
                          ? AltezzaLegendaMastTable
                          : AltezzaLegenda;
    const QImage immagine = ComponiImmagineAnalyzer(extra, true);
    if (immagine.isNull())
        return false;
    // Folder and name are simply joined, so cartella must end with a separator.
    return SalvaImmagineJPG(immagine, cartella + nome + QStringLiteral(".JPG"));
}

} // namespace reports
