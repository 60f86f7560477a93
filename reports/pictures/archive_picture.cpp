/*
 * Makes the archive picture in two redraws: one in picture colours, from which the composed image
 * is taken, and one that brings the screen colours back. ColoriImmagine is shared state and is set
 * before each redraw. Without a picture box a null image is returned before anything is changed.
 */
#include "reports/pictures/archive_picture.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "platform/picture_box.h"
#include "reports/blocks/parameter_block.h"
#include "reports/main_window_controls.h"
#include "reports/report_calls.h"
#include "settings/main_window_state.h"

#include <QTabWidget>

namespace reports {

namespace {

void MostraTab(bool mostra) {
    if (QTabWidget* tab = core::mainwin::SSTabMode())
        tab->tabBar()->setVisible(mostra);
}

} // namespace

QImage ComponiImmagineArchivio(bool marker) {
    platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return {};
    settings::ColoriImmagine = core::True;
    RidisegnaSweepArchivio(0, QString(), 0, core::True);
    // The markers lie on the graph, above the block: drawn first, the picture is the same.
    if (marker)
        DisegnaMarkerSweep();
    // The tab bar is hidden just while the parameter block is composed.
    MostraTab(false);
    const QImage immagine = StampaParametriReport(true, false);
    MostraTab(true);
    settings::ColoriImmagine = core::False;
    RidisegnaSweepArchivio(0, QString(), 0, core::True);
    return immagine;
}

} // namespace reports
