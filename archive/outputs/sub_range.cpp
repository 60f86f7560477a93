/*
 * Deals with the parts of a sweep that lie outside the sub-range windows: it shades them on the
 * graph and overwrites the stored points there with marker levels. The shading takes its bands
 * from `SubRangeRec` through `BandeSR`, while the marking tests points against `FreqTabMTRec`, a
 * separate list. `CopiaImmagineGrafico` has to run on an unshaded graph before
 * `VisualizzaBandeSR`, which starts from that copy. `MarcaPuntiFuoriSR` expects one call per
 * stored point in file order, because it moves the caller's position by one record. The header
 * functions put the same final detectors, `DetectorSR`, into the scan table.
 */
#include "archive/outputs/sub_range.h"

#include "archive/main_window_controls.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/path_names.h"
#include "graph/highest_peaks.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "platform/flex_grid.h"
#include "platform/picture_box.h"
#include "scantab/detector_selections.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "tables/sub_range_window.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace archive {

namespace {

constexpr int16_t NonMisurato = -21999;
// Six detector levels of two bytes each.
constexpr int BytesRecord = 12;

/// Red in the low byte, as the colours of the settings.
constexpr int32_t Grigio(int v) {
    return v | (v << 8) | (v << 16);
}

/// `DetXLogFreq` of a frequency in MHz, through 32-bit Hz.
int16_t colonna(float mhz) {
    return graph::DetXLogFreq(float(mhz * 1000000.0f));
}

/// The choice list of present detectors, rebuilt from the measure flags: free entries first,
/// then the present indexes ascending, as the detector choice keeps it.
void ricostruisciElencoDet() {
    // Filled from the back while the indexes run down from 5, so they end up ascending at the end
    // of the list: with flags 0 and 3 set, the last two entries are 0 and 3 and those before them
    // stay -1. The list needs room for every flag that is set.
    auto& elenco = scantab::ElencoIDDetPresenti;
    elenco.fill(-1);
    size_t libero = elenco.size();
    for (int16_t d = 5; d >= 0; --d)
        if (settings::DetMisuraSweep[size_t(d)] == 1)
            elenco[--libero] = d;
}

void salvaHeader(bool azzeraTabella) {
    core::ScanTabRec& tab = core::g::ScanTabRec;
    for (core::ScanTabRangeRec& riga : tab.RigheScanTab) {
        // A start of 0 marks an unused row; it is passed over and the rows after it are still
        // handled.
        if (riga.FreqStartRiga == 0)
            continue;
        if (azzeraTabella)
            riga.StepDaTabella = 0;
        riga.DetectorRiga = core::g::ParComuniRec.DetectorSR;
    }
    // The rows are changed before the header is saved and the grid refilled. The folder text is
    // joined straight to the title, so it has to end in "/".
    const QString cartella = core::DetDirMeasSweep();
    const QString titolo = core::DetNomeFileSenzaExt(core::g::ParStandRec.NomeMisura);
    core::SalvaHeaderSweep(core::g::DirBase + QStringLiteral("Sweep/") + cartella + titolo +
                           QStringLiteral(".ZEH"));
    if (FlexGrid* grid = scantab::mw::GridArchiveScanTab()) {
        if (QWidget* finestra = core::mainwin::Window())
            scantab::CompilaGridScanTab(*grid, scantab::FrameArchivio, *finestra,
                                        scantab::ColoreSelRigaArchivio());
    }
}

} // namespace

// `fineprec` carries the end of the previous used item, starting at the low edge. For a span of
// 0.15 to 30 and items 1 to 2 and 5 to 10 the result is 0.15 to 1, 2 to 5 and 10 to 30.
std::vector<BandaSR> BandeSR(float basso, float alto, const sweep::SubRangeTabRec& tabella) {
    std::vector<BandaSR> bande;
    float fineprec = basso;
    bool qualcuna = false;
    for (const sweep::SubRangeItemRec& voce : tabella) {
        if (voce.FStart == 0)
            continue;
        const auto start = float(voce.FStart);
        const auto stop = float(voce.FStop);
        const float a = std::max(basso, fineprec);
        const float b = std::min(alto, start);
        // An item starting at or below the previous end leaves no gap. The test a < b drops gaps
        // beyond the span: one from 40 to 50 with `alto` at 30 gives a = 40, b = 30.
        if (start > fineprec && stop > fineprec && a < b)
            bande.push_back({a, b});
        fineprec = std::max(stop, basso);
        qualcuna = true;
    }
    // A table without used items gives no band at all, not one band over the whole span.
    if (qualcuna) {
        const float c = std::min(fineprec, alto);
        if (c < alto && c >= basso)
            bande.push_back({c, alto});
    }
    return bande;
}

void CopiaImmagineGrafico() {
    if (!tables::FrmGridSRAperta())
        return;
    platform::PictureBox* pict = graph::mw::MainPict();
    platform::PictureBox* copia = mw::PictBandeSR(1);
    if (!pict || !copia)
        return;
    const QImage immagine = pict->Image();
    copia->setGeometry(pict->geometry());
    copia->SetAutoRedraw(true);
    copia->PaintPicture(immagine, copia->ScaleLeft(), copia->ScaleTop(), -1, -1,
                        QPainter::CompositionMode_Source);
}

void VisualizzaBandeSR() {
    platform::PictureBox* pict = graph::mw::MainPict();
    if (!pict)
        return;
    if (platform::PictureBox* copia = mw::PictBandeSR(1)) {
        const QImage pulita = copia->Image();
        // Shading must start from the clean image: on a dark graph a second pass would undo the
        // first, a colour byte of 0 becoming 200 and then 0 again. A copy of another size no
        // longer fits the graph and is not put back.
        if (pulita.size() == pict->Image().size())
            pict->PaintPicture(pulita, pict->ScaleLeft(), pict->ScaleTop(), -1, -1,
                               QPainter::CompositionMode_Source);
    }
    const settings::FreqGrafSweepRec& finestra = settings::FreqGrafSweep;
    for (const BandaSR& banda : BandeSR(finestra.MinMHz, finestra.MaxMHz, core::g::SubRangeRec))
        DisegnaBandaSR(banda.da, banda.a);
    pict->Refresh();
}

void DisegnaBandaSR(float da, float a) {
    platform::PictureBox* pict = graph::mw::MainPict();
    platform::PictureBox* pennello = mw::PictBandeSR(0);
    if (!pict || !pennello)
        return;
    const graph::ScalaGrafRec& scala = core::g::ScalaGrafRec;
    const double x1 = colonna(da);
    const double x2 = colonna(a);
    const QPointF alto = pict->ToPixels(x1, scala.Ymax);
    const QPointF basso = pict->ToPixels(x2, scala.Ymin);
    // The corners may come in either order, and the rectangle is widened to whole pixels so the
    // brush covers the band's partly filled edges.
    const QRect pixel = QRectF(alto, basso).normalized().toAlignedRect();
    if (pixel.isEmpty())
        return;
    pennello->setGeometry(pict->x() + pixel.x(), pict->y() + pixel.y(), pixel.width(),
                          pixel.height());
    pennello->SetAutoRedraw(true);
    // The grey is chosen with the raster operation below: on black, 200 AND NOT 0 gives 200; on
    // white, 100 AND 255 gives 100.
    const bool scuro = graph::SfondoScuro(core::g::ParStandRec.ColoreSfondoGrafico[0]);
    pennello->SetBackColor(scuro ? Grigio(200) : Grigio(100));
    pennello->Cls();
    // SRCERASE (source AND NOT destination) lightens a dark graph, SRCAND darkens a light one.
    const int modo = scuro ? int(QPainter::RasterOp_SourceAndNotDestination)
                           : int(QPainter::RasterOp_SourceAndDestination);
    pict->PaintPicture(pennello->Image(), x1, scala.Ymax, -1, -1, modo);
}

// Half a step of tolerance keeps edge points inside despite float rounding. With an entry at 10, N
// = 5 and a step of 0.01 the window is 9.95 to 10.05: 10.05 is inside, while 10.06 is 0.01 past
// the edge, more than 0.005, and so outside. One window that holds the point settles the answer.
bool PuntoFuoriSR(double f, double step) {
    const auto n = float(core::g::ParComuniRec.NumPassiFTSR);
    const auto ff = float(f);
    const double mezzo = step / 2;
    for (const core::FreqTabMTEntry& voce : core::g::FreqTabMTRec.Voci) {
        // The first entry of 0 ends the list, unlike in `BandeSR`, where a zero item is only
        // skipped.
        if (voce.Frequenza == 0)
            break;
        const auto fi = float(voce.Frequenza);
        const auto ampiezza = float(n * step);
        const auto lo = float(fi - ampiezza);
        const auto hi = float(fi + ampiezza);
        const bool fuori = (ff <= lo && mezzo <= std::fabs(float(ff - lo))) ||
                           (ff > hi && mezzo <= std::fabs(float(ff - hi)));
        if (!fuori)
            return false;
    }
    return true;
}

bool MarcaPuntiFuoriSR(LivelliDet& livelli, double f, double step, QFile& file, int64_t& pos) {
    // The position moves on before any test, so it stays in step with the points even when nothing
    // is written or the write fails.
    const int64_t qui = pos;
    pos += BytesRecord;
    if (!PuntoFuoriSR(f, step))
        return true;
    // Detector 0 counts as measured whatever `DetectorSR` says, as its level is the one kept. The
    // flags must be complete before the detector list is rebuilt from them.
    settings::DetMisuraSweep[0] = 1;
    for (size_t d = 1; d < 6; ++d) {
        const bool finale = core::g::ParComuniRec.DetectorSR[d] != 0;
        livelli[d] = finale ? NonMisurato : LivelloNessuno;
        settings::DetMisuraSweep[d] = finale ? 1 : 0;
    }
    ricostruisciElencoDet();
    char record[BytesRecord];
    for (size_t d = 0; d < 6; ++d) {
        // Low byte first, through an unsigned value so that the shift brings in no sign bits:
        // -21999 is AA11 in hexadecimal and is stored as 11 AA.
        const auto v = uint16_t(livelli[d]);
        record[2 * d] = char(v & 0xFF);
        record[2 * d + 1] = char(v >> 8);
    }
    // One write of the whole record, so a kill leaves it old or new.
    return file.seek(qui) && file.write(record, BytesRecord) == BytesRecord;
}

void SalvaHeaderSweepSR() {
    salvaHeader(true);
}

void SalvaHeaderSweepDet() {
    salvaHeader(false);
}

} // namespace archive
