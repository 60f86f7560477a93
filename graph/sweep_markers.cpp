/*
 * Turns pointer, arrow-key and label events on the sweep graph into marker moves, readouts,
 * scan-row highlights and tuning requests. An x value here is a position in the point tables, not
 * a pixel. Arrow keys look for the next point with a Peak level and then call
 * MouseMovePictSweepArc as if the left button were dragged there, so keys and drags share one path
 * that ends in SelectScanRow. Markers are refused with a message when several archive sweeps are
 * selected without a chosen pair. Multi-marker labels have their own handlers, which show a
 * tooltip or start a capture and change tab.
 */
#include "graph/sweep_markers.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/analyzer_state.h"
#include "graph/capture_at_point.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_symbol_controls.h"
#include "graph/peak_symbols.h"
#include "graph/scale.h"
#include "graph/sweep_event_controls.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_zoom.h"
#include "link/child_window.h"
#include "link/vocabulary.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_state.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/mode_calls.h"
#include "tables/grid_engine.h"

#include <QTabWidget>
#include <QTimer>
#include <algorithm>

namespace graph {

namespace {

constexpr int16_t True = core::True;
constexpr int16_t False = core::False;

// Only column 0 counts: a point with levels from other detectors but none here is passed over by
// the arrow keys.
bool senzaPeak(const SweepPointRec& p) {
    return p.LivDet[0] == LivelloAssente;
}

// Values too large for the conversion go to the end of the range on their own side, so the clamps
// in the callers land on the correct end of the table.
int cint(double v) {
    return core::CIntOr(v, v < 0 ? -32768 : 32767);
}

bool boxVisibile() {
    // isHidden reports whether the box itself was hidden, so a parent that is not on screen does
    // not make it count as hidden.
    const platform::PictureBox* box = mw::PictToolTipText();
    return box != nullptr && !box->isHidden();
}

// Has to run after the readout was refreshed or hidden, because it takes the flag from the actual
// state of the box.
void dopoMarker() {
    LetturaMKVisibile = boxVisibile() ? True : False;
    if (LetturaMKVisibile == False)
        settings::TestoBWIFScelto.clear();
}

void fuocoAlGrafico() {
    if (platform::PictureBox* pict = mw::MainPict())
        pict->setFocus();
}

// The flag picks both the table and the starting marker. The last pointer level is passed on as y,
// so the highlight test works as if the pointer had moved sideways, and the direction goes to the
// readout as -1 or 1.
void frecciaMarker(bool corrente, bool sinistra) {
    const auto& t = corrente ? core::g::PuntiSweep : core::g::PuntiSweep2;
    const float partenza = corrente ? XMarkerSweep : XMarkerLock;
    const int i = sinistra ? PuntoFrecciaSinistra(t, partenza) : PuntoFrecciaDestra(t, partenza);
    if (i < 0)
        return;
    XMarkerLock = float(i);
    MouseMovePictSweepArc(platform::VbLeftButton, float(i), YPuntatoreArchivio, sinistra ? -1 : 1);
    fuocoAlGrafico();
}

/// Set once the scan-row highlight is cleared, so that moves outside clear it only once.
bool evidenziazioneAzzerata = false;
constexpr size_t ColoreRigaEvidenziata = 5;

void azzeraEvidenziazione(FlexGrid* grid) {
    if (evidenziazioneAzzerata)
        return;
    evidenziazioneAzzerata = true;
    if (grid != nullptr)
        tables::SbiancaRigheGrid(*grid);
    settings::VisPLSweepArchiveIniz();
    // Row 0 stands for no highlight; measured ranges start at row 1.
    RigaScanEvidenziata = 0;
}

} // namespace

// Finds the nearest measured points to the right and left of x and highlights their row only if
// both belong to the same range. If range 0 ends at 118 and range 1 starts at 123, x = 120 finds
// 123 and 118, whose ranges differ, so the highlight is cleared.
void SelectScanRow(float x, float y) {
    const auto& t = core::g::PuntiSweep;
    const auto& scala = core::g::ScalaGrafRec;
    FlexGrid* grid = mw::GridArchiveScanTab();
    const int n = int(t.size()) - 1;
    // An empty table gives n = -1, and any x then falls under x < 0 or x > n, so the indexing
    // below is not reached.
    if (y > scala.Ymax || y < scala.Ymin || x < 0 || x > n) {
        azzeraEvidenziazione(grid);
        return;
    }
    // Tested after the window check, so leaving the graph clears the highlight even while a frame
    // is being drawn.
    if (ScalaSweepPronta == False)
        return;
    int a = std::clamp(cint(x), 0, n);
    while (a < n && t[size_t(a)].RangeMis == -1)
        ++a;
    int b = std::clamp(cint(x), 0, n);
    while (b >= 1 && t[size_t(b)].RangeMis == -1)
        --b;
    // No measured point in the window (both walks found none) counts as a gap.
    if (t[size_t(a)].RangeMis != t[size_t(b)].RangeMis || t[size_t(b)].RangeMis == -1) {
        azzeraEvidenziazione(grid);
        return;
    }
    const int16_t riga = int16_t(t[size_t(b)].RangeMis + 1);
    // Recolouring is limited to a change of row, while the settings shown for the frequency follow
    // each move.
    if (riga != RigaScanEvidenziata) {
        RigaScanEvidenziata = riga;
        evidenziazioneAzzerata = false;
        if (grid != nullptr) {
            tables::SbiancaRigheGrid(*grid);
            tables::ColoraRigaGrid(*grid, core::g::ColoriFissiUI[ColoreRigaEvidenziata], riga);
        }
    }
    settings::VisPLSweepArchiveSuFreq(t[size_t(b)].FreqMis);
}

// An empty selection list gives false, but a list in which no entry is selected gives true.
bool ControllaNoSelMultiplaArchivio() {
    const auto& sel = core::g::SelArchivioTab;
    return !sel.empty() &&
           std::count_if(sel.begin(), sel.end(), [](int16_t s) { return s != 0; }) <= 1;
}

bool MarkerConsentito() {
    return ControllaNoSelMultiplaArchivio() || CoppiaMTSelezionata != 0;
}

bool VistaBloccata() {
    return settings::SweepLockTicked() && core::g::ConfrontoAttivo != 0;
}

// Returns the next point to the left with a Peak level, or -1 for an empty table. With Peaks at 3
// and 7, n = 9 and XMis 0 in the first entry, a start at 3 walks from 2 down to 0, wraps to 9 and
// stops at 7.
int PuntoFrecciaSinistra(const std::vector<SweepPointRec>& t, float partenza) {
    const int n = int(t.size()) - 1;
    if (n < 0)
        return -1;
    int i = std::clamp(cint(partenza) - 1, 0, n);
    // A sweep without any Peak level would wrap for ever: one wrap is enough.
    for (bool avvolto = false;; avvolto = true) {
        while (i >= 1 && senzaPeak(t[size_t(i)]))
            --i;
        // At the left end a positive XMis in the first entry redirects the search: 5 gives index
        // 4, limited to the last index.
        if (i == 0 && t[0].XMis > 0)
            i = std::min<int>(t[0].XMis - 1, n);
        if (!(senzaPeak(t[size_t(i)]) && i == 0) || avvolto)
            return i;
        i = n;
    }
}

// Unlike the left search this one does not wrap. With no further Peak level it returns n + 1, one
// past the table, so the result must not be used as an index unchecked.
int PuntoFrecciaDestra(const std::vector<SweepPointRec>& t, float partenza) {
    const int n = int(t.size()) - 1;
    if (n < 0)
        return -1;
    int i = std::clamp(cint(partenza) + 1, 0, n);
    while (i <= n && senzaPeak(t[size_t(i)]) && i >= 1)
        ++i;
    return i;
}

void MouseDownMarkerSweep(float x) {
    if (core::g::ParComuniRec.ModoZoom != 0)
        OKZoomMK();
    // The picture has margins beside the graph, so a click there is moved to the first or last
    // position.
    x = std::max(std::min(x, float(NPuntiGraf)), 0.0f);
    XPuntatoreMK = x;
    platform::PictureBox* pict = mw::MainPict();
    if (pict != nullptr && pict->MousePointer() == platform::VbCustomPointer) {
        RipristinaCursoreZoom = True;
        pict->SetMousePointer(platform::VbArrow);
    }
    if (!MarkerConsentito()) {
        NascondiTTTMK();
        MessaggioMKMultiMeas();
        return;
    }
    // The box is shown first and hidden again if the point yields no lines; dopoMarker at the end
    // then records which of the two happened.
    if (platform::PictureBox* box = mw::PictToolTipText())
        box->show();
    const bool bloccata = VistaBloccata();
    if (ContaRigheTTT(XPuntatoreMK, !bloccata) > 0) {
        if (bloccata)
            core::g::ParComuniRec.Dinamica = settings::DinamicaCorrente;
        RefreshReadoutAt(x, -1);
    } else {
        NascondiTTTMK();
    }
    dopoMarker();
}

// Runs for moves with and without a button. The pointer frequency and the scan row follow each
// move, but the marker and its readout change only with the left button held. The level is stored
// because frecciaMarker passes it back in for arrow keys.
void MouseMovePictSweepArc(int16_t bottone, float x, float y, int16_t direzione) {
    YPuntatoreArchivio = y;
    if (RiprendiFocusGraf != False) {
        // Cleared at once, so one request takes the focus back at most once, even when an open
        // child window prevents it.
        RiprendiFocusGraf = False;
        // A child window opened from the menus keeps the focus it has.
        if (rxlink::FinestraOpzioniAperta == False)
            fuocoAlGrafico();
    }
    core::g::StatoZoomSweep.FreqPuntatore = DetFreqDaXLog(x);
    if (bottone == platform::VbLeftButton) {
        if (MarkerConsentito()) {
            XMarkerLock = x;
            XPuntatoreMK = x;
            RefreshReadoutAt(x, direzione);
            dopoMarker();
        } else {
            NascondiTTTMK();
            MessaggioMKMultiMeas();
        }
    }
    SelectScanRow(x, y);
}

void KeyDownMarkerSweep_37(bool corrente) {
    frecciaMarker(corrente, true);
}

void KeyDownMarkerSweep_39(bool corrente) {
    frecciaMarker(corrente, false);
}

void MessaggioMKMultiMeas() {
    platform::dialogs().MsgBox(QStringLiteral("Multi Trace Show\rMarkers not allowed"),
                               platform::MsgButtons::OK, platform::MsgIcon::Information, QString());
}

// Compares without regard to case. The result 0 means either the first entry or no match, so it
// does not tell the caller that the name was found.
int16_t TrovaMisuraSel(const std::vector<QString>& elenco, const QString& nome) {
    const QString cercato = nome.toUpper();
    for (size_t i = 0; i < elenco.size(); ++i)
        if (elenco[i].toUpper() == cercato)
            return int16_t(i);
    return 0;
}

// Steps left from the label's position to a point with a Peak level and stops at 0 if there is
// none. An empty table also gives 0, so callers must check the table before indexing, as
// LBMultiMK_MouseMove does.
int PuntoLBMultiMK(const std::vector<SweepPointRec>& t, double centro) {
    const int n = int(t.size()) - 1;
    int x = std::clamp(cint(centro), 0, std::max(n, 0));
    while (x >= 1 && x <= n && senzaPeak(t[size_t(x)]))
        --x;
    return x;
}

QString TestoLBMultiMK(const SweepPointRec& p, int indice, int16_t col) {
    const int16_t c = std::clamp<int16_t>(col, 0, 5);
    // Stored levels are in 1/100 dB: 4550 with a sample offset of 0 is shown as 45.5.
    const float livello =
        (float(p.LivDet[size_t(c)]) - core::g::ScalaGrafRec.OffsetCampioni) / 100.0f;
    const int16_t unita = core::g::ParComuniRec.UnitaMisura;
    const QString nomeUnita = unita >= 0 && unita < int16_t(core::g::TabNomiUnita.size())
                                  ? core::g::TabNomiUnita[size_t(unita)]
                                  : QString();
    return QStringLiteral("Freq: ") + core::CStrDbl(p.FreqMis) + QStringLiteral(" MHz, (") +
           core::StrInt(indice + 1) + core::DetSimboloGradi() + QStringLiteral(") ") +
           QString(rxlink::TabNomiDet[size_t(c)].Nome) + QStringLiteral(": ") +
           core::CStrSng(livello) + QStringLiteral(" ") + nomeUnita;
}

namespace {

/// The x of the point label `indice` stands on: the list entry it was placed for. Its pixel
/// position cannot give the point back once a pixel spans more than one x position.
double centroLabel(int16_t indice) {
    const auto& picchi = core::g::MultiMKTab.PicchiMK;
    return indice >= 0 && size_t(indice) < picchi.size() ? picchi[size_t(indice)].X : 0;
}

} // namespace

void LBMultiMK_MouseMove(int16_t indice) {
    DiamondLabel* label = mw::LBMultiMK(indice);
    const auto& t = core::g::PuntiSweep;
    if (label == nullptr || t.empty())
        return;
    const int x = PuntoLBMultiMK(t, centroLabel(indice));
    // Refreshed before the tooltip is built, because the text takes its detector name and level
    // from this column.
    core::g::ParComuniRec.ColonnaDetMultiMK = TrovaColonnaDetMultiMK(1);
    label->setToolTip(
        TestoLBMultiMK(t[size_t(x)], indice, core::g::ParComuniRec.ColonnaDetMultiMK));
    QTimer* timer = mw::TimerShowHidePictMouse(1);
    // Starts the timer only when the hint is neither shown nor already waiting, so moves within
    // the label do not restart the delay.
    if (StatoPictMouse.PictMouseVisibile == False && timer != nullptr && !timer->isActive()) {
        timer->start();
        MultiMKPuntato = indice;
    }
}

void LBMultiMK_MouseDown(int16_t indice, int16_t bottone) {
    DiamondLabel* label = mw::LBMultiMK(indice);
    if (label == nullptr)
        return;
    // The button and the origin of the request are stored before CatturaParManAna runs, so they
    // are in place during the capture.
    RichiestaSintonia = bottone;
    settings::OrigineCattura = settings::OrigineMultiMarker;
    for (int16_t i = 0; i < NumLBMultiMK; ++i)
        ImpStileLBMultiMK(i);
    // Its diamond goes: the point is being tuned.
    label->hide();
    SintoniaDaGraf = True;
    float punto = float(PuntoLBMultiMK(core::g::PuntiSweep, centroLabel(indice)));
    CatturaParManAna(punto);
    if (platform::PictureBox* hint = mw::PictMouse(1))
        hint->hide();
    if (platform::PictureBox* box = mw::PictToolTipText())
        box->hide();
    // Has to be set before the tab changes, because QTabWidget runs directly connected handlers of
    // the change inside setCurrentIndex. The left button leads to the analyzer tab, any other one
    // to the manual tab.
    if (bottone != platform::VbLeftButton)
        shell::CambioDaMultiMK = True;
    if (QTabWidget* tabs = core::mainwin::SSTabMode())
        tabs->setCurrentIndex(bottone == platform::VbLeftButton ? core::mainwin::TabAnalyzer
                                                                : core::mainwin::TabManual);
}

} // namespace graph
