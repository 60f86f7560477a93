#include "graph/analyzer_entry_calls.h"

#include "core/image_list.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/main_window_controls.h"
#include "graph/marker_state.h"
#include "graph/scale.h"

#include <algorithm>

namespace graph {

namespace {

/// The picture's kept image cleared, whatever its AutoRedraw.
void svuotaImmagine() {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    const bool autoRedraw = pict->AutoRedraw();
    pict->SetAutoRedraw(true);
    pict->Cls();
    pict->SetAutoRedraw(autoRedraw);
}

} // namespace

void AzzeraTestoBWIFAn() {
    NomeRBWAn.clear();
}

void CancellaPictureMainPict() {
    svuotaImmagine();
}

void AzzeraGraficoAn() {
    svuotaImmagine();
    // Emptied in place: the arrays keep their size, so the next header of that size allocates
    // nothing.
    TracceAnalyzerRec& tracce = core::g::TracceAnalyzer;
    for (auto* traccia :
         {&tracce.TracciaAn, &tracce.TracciaMaxHoldAn, &tracce.TracciaTQ, &tracce.TracciaMaxHoldTQ})
        SvuotaTraccia(*traccia);
    std::fill(tracce.PuntiTracciaAn.begin(), tracce.PuntiTracciaAn.end(), PuntoTracciaAnRec{});
    core::g::StatoMarkerAn = StatoMarkerAnRec{};
    PuntiAnCorrenti = 0;
    StatoRiposMarkerAn = 0;
    TracciaDisegnataAn = 0;
}

void PreparaGraficoMain() {
    constexpr int CursoreZoom = 27;
    if (platform::PictureBox* pict = mw::MainPict())
        pict->SetMouseIcon(QCursor(core::ImageList1Picture(CursoreZoom)));
    NPuntiGraf = 1000;
}

} // namespace graph
