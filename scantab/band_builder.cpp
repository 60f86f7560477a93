#include "scantab/band_builder.h"

#include "scantab/frm_td_scan_tab.h"

#include <QPointer>

namespace scantab {

namespace {

QPointer<FormTDScanTab>& finestra() {
    static QPointer<FormTDScanTab> aperta;
    return aperta;
}

} // namespace

void MostraFRMTDScanTab(QWidget& mainForm) {
    // A window still open (it kept its place when the scan-table list lost the focus) was
    // loaded for another line: it goes, so that the new one is placed and enabled for this one.
    if (FormTDScanTab* aperta = finestra(); aperta && aperta->isVisible())
        aperta->close();
    auto* nuova = new FormTDScanTab(mainForm);
    finestra() = nuova;
    nuova->show();
    nuova->raise();
    nuova->activateWindow();
}

QWidget* FRMTDScanTab() {
    FormTDScanTab* aperta = finestra();
    return aperta && aperta->isVisible() ? aperta : nullptr;
}

} // namespace scantab
