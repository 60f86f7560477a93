// The readout box's own pointer events and the number mask of the main window.

#include "core/globals.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/readout_drop.h"
#include "graph/sweep_points.h"
#include "settings/rules/sweep_detectors.h"
#include "tables/editor/open_editor.h"
#include "tables/sub_range_window.h"

namespace graph {

QString DetFormatoVal(double v) {
    // The separator is made a point first, so the search works under any locale: 12.5 has one
    // digit after it and gives "0.0", and 3 has none and gives "0".
    const QString s = core::NormalizzaSepDec(core::CStrDbl(v));
    const qsizetype p = s.indexOf(QLatin1Char('.'));
    if (p < 0)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(s.size() - p - 1, QLatin1Char('0'));
}

void PictToolTipText_MouseDown() {
    // The frequency is that of the last block written, so in a comparison a click anywhere on the
    // box hands over the lower block's point.
    tables::InserisciFreqGrafEditor(FreqPuntoMK);
    tables::PickFrmGridSR();
}

void PictToolTipText_MouseMove(double y) {
    platform::PictureBox* box = mw::PictToolTipText();
    if (!box)
        return;
    const MarkerLine* doppia = mw::LineBorderTTT(4);
    // Below the double line the pointer is over the lower block, which shows the compared sweep;
    // above it, or without a comparison, the names of the locked sweep and its measure apply.
    const bool confronto = settings::SweepLockTicked() && core::g::ConfrontoAttivo != 0;
    QString testo;
    if (confronto && doppia && y > doppia->Y1())
        testo = core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura)) +
                QStringLiteral(" ") + NomeSweepConfr;
    else
        testo = NomeMisuraVis + QStringLiteral(" ") + NomeSweepLock;
    // The text holds at least the separating blank, so it is trimmed for the test; otherwise a
    // blank tooltip would pop up.
    box->setToolTip(core::Trim(testo).isEmpty() ? QString() : testo);
}

void CollegaControlliTTTMK() {
    platform::PictureBox* box = mw::PictToolTipText();
    if (!box)
        return;
    // The box is also the context object, so both connections end with it. A second call would
    // connect them again and run each handler twice.
    QObject::connect(box, &platform::PictureBox::MouseDown, box,
                     [](int, int, double, double) { PictToolTipText_MouseDown(); });
    QObject::connect(box, &platform::PictureBox::MouseMove, box,
                     [](int, int, double, double y) { PictToolTipText_MouseMove(y); });
    CollegaTrascinamentoTTTMK();
}

} // namespace graph
