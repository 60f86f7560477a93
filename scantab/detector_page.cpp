// The Detector page: the row's detectors, smart detector, hold times and margin, its two limit
// frames stacked under them, and the window resized to the page's shape (plain, smart, double
// smart).

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "scantab/cell_editors.h"
#include "scantab/detector_rules.h"
#include "scantab/rows.h"
#include "scantab/scan_tab_form_window.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"

#include <algorithm>
#include <cmath>

namespace scantab {

namespace {

namespace tw = shell::twips;

bool tableMast() {
    return core::g::ParComuniRec.Accessorio == settings::AncillareTableMast;
}

int fondo(const QWidget* w) {
    return tw::Top(w) + tw::Height(w);
}

/// The top of a frame placed under another, 200 twips below it.
int sotto(const QWidget* w) {
    return fondo(w) + 200;
}

// Does no range check; `VisNasMarginSD` replaces a negative detector number before it asks for the
// name.
QString nomeDet(int indice) {
    return QString(rxlink::TabNomiDet[size_t(indice)].Nome);
}

/// The number as the page writes it back, "." as the decimal point.
QString testoNumero(double valore) {
    QString testo = core::CStrDbl(valore);
    return core::NormalizzaSepDec(testo);
}

/// A Single field as its box shows it.
QString testoSingolo(float valore) {
    QString testo = core::CStrSng(valore);
    return core::NormalizzaSepDec(testo);
}

// The cursor is read before the text is replaced, because setting a text can move it, and is
// passed on one place further left.
void scriviConCursore(XPText& box, const QString& testo) {
    int16_t posizione = int16_t(box.cursorPosition() - 1);
    box.setText(testo);
    core::RipristinaSelStartTB(box, posizione);
}

} // namespace

// Wires the page's controls to their rules. The last argument of the limit calls tells the two
// limits apart: 0 for the first, 1 for the second one (DSD).
void ScanTabFormWindow::collegaPaginaDetector() {
    for (int i = 0; i < int(OPTDetector.size()); ++i)
        connect(OPTDetector[size_t(i)], &XPCheck::Change, this, [this, i] {
            // Ticks set by `applicaDetector` must not come back as clicks, or the rule would run
            // again on a half-updated set of boxes.
            if (!CambioDetDaCodice)
                clickDetector(int16_t(i));
        });
    // A tick always changes the box: its Change covers the click as well.
    connect(CHKSmart, &XPCheck::Change, this, [this] { CHKSmartClick(); });
    connect(TBHoldTime, &XPText::DblClick, this, [this] { apriTastiera(*TBHoldTime, 1); });
    connect(TBHoldTimeSD, &XPText::DblClick, this, [this] { apriTastiera(*TBHoldTimeSD, 1); });
    connect(TBMargin, &XPText::DblClick, this, [this] { apriTastiera(*TBMargin, 3); });
    connect(ComboBoxLimits, &XPCombo::Change, this,
            [this] { ChangeComboBoxLimits(*ComboBoxLimits, *CHKLimits, 0); });
    connect(ComboBoxLimitsDSD, &XPCombo::Change, this,
            [this] { ChangeComboBoxLimits(*ComboBoxLimitsDSD, *CHKLimitsDSD, 1); });
    const auto clickLimite = [this](XPCombo* combo, XPCheck* check, int16_t limite) {
        // A limit cannot be on without a name.
        const QString testo = combo->currentText();
        // The tick is removed before `ControllaLimLin` runs, so that it sees the final state of
        // the box.
        if (testo == QLatin1String("NONE") || testo.isEmpty())
            check->setChecked(false);
        ControllaLimLin(*combo, *check, limite);
    };
    connect(CHKLimits, &XPCheck::Click, this,
            [this, clickLimite] { clickLimite(ComboBoxLimits, CHKLimits, 0); });
    connect(CHKLimitsDSD, &XPCheck::Click, this,
            [this, clickLimite] { clickLimite(ComboBoxLimitsDSD, CHKLimitsDSD, 1); });
}

// Loads the page from the row in a fixed order: smart detector, detectors, layout, numbers,
// limits, then the Table Mast adjustments. A page opened from the archive grid is shown but
// disabled.
void ScanTabFormWindow::compilaPaginaDetector() {
    for (size_t i = 0; i < OPTDetector.size(); ++i)
        OPTDetector[i]->setText(nomeDet(int(i)));
    FRMDetector->setEnabled(FrmCellaDaGrid);
    tw::SetLeft(FRMDetector, 50);
    tw::SetTop(FRMDetector, 50);
    FRMDetector->setVisible(true);
    // Holds back the layout while the boxes are being loaded; otherwise `CHKSmartClick` would
    // resize the window from a partial state.
    PaginaDetPronta = false;
    core::ScanTabRangeRec& r = Riga();
    // The change is blocked and the handler called by hand below, so it runs exactly once, even
    // when the row's value equals the tick already shown.
    CHKSmart->setBlocked(true);
    CHKSmart->setChecked(r.SmartDetRiga == 1);
    CHKSmart->setBlocked(false);
    // Must come before the detector loop: the smart rule may tick boxes based on what the page
    // showed before, and the loop then replaces them with the row's own detectors.
    CHKSmartClick();
    for (size_t i = 0; i < OPTDetector.size(); ++i) {
        // Peak is always measured outside the Table Mast ancillary; a view changes nothing.
        if (i == 0 && !tableMast() && FrmCellaDaGrid)
            r.DetectorRiga[0] = 1;
        OPTDetector[i]->setBlocked(true);
        OPTDetector[i]->setChecked(r.DetectorRiga[i] == 1);
        OPTDetector[i]->setBlocked(false);
    }
    // First layout, without setting the window's height; `AltezzaForm` is still computed.
    VisNasMarginSD(false);
    PaginaDetPronta = true;
    scriviConCursore(*TBHoldTime, testoSingolo(Riga().HoldTimeRiga));
    scriviConCursore(*TBHoldTimeSD, testoSingolo(Riga().HoldTimePeakRiga));
    scriviConCursore(*TBMargin, testoSingolo(Riga().MargineRiga));
    preparaElencoLimiti();
    CompilaCBXLimiti(*ComboBoxLimits, *CHKLimits, 0);
    ControllaLimLin(*ComboBoxLimits, *CHKLimits, 0);
    CompilaCBXLimiti(*ComboBoxLimitsDSD, *CHKLimitsDSD, 1);
    ControllaLimLin(*ComboBoxLimitsDSD, *CHKLimitsDSD, 1);
    // Comes last because with Table Mast it overrides the visibility and the height that
    // `VisNasMarginSD` has just set.
    ControllaSD_ST_MT();
}

// Reads the boxes, not the row, so the rules work on what the user sees, including a click not yet
// stored.
BoxDetector ScanTabFormWindow::statoDetector() const {
    BoxDetector det{};
    for (size_t i = 0; i < det.size(); ++i)
        det[i] = OPTDetector[i]->isChecked();
    return det;
}

// Puts a rule's result on the page: the whole set of detectors, and a hold time only if the rule
// returned one.
void ScanTabFormWindow::applicaDetector(const EsitoDetector& esito) {
    CambioDetDaCodice = true;
    for (size_t i = 0; i < esito.det.size(); ++i)
        OPTDetector[i]->setChecked(esito.det[i]);
    CambioDetDaCodice = false;
    // A hold time typed before is lost.
    if (esito.holdTimeMs)
        TBHoldTime->setText(core::StrInt(*esito.holdTimeMs));
}

bool ScanTabFormWindow::ControllaCondizioniDSDScanTab() const {
    return ControllaCondizioniDSD(statoDetector());
}

// The clicked box has already changed when this runs, so the state passed to the rule includes the
// click. The rule's answer then replaces all boxes, and the page is laid out again because titles
// and frames depend on the detectors.
void ScanTabFormWindow::clickDetector(int16_t indice) {
    applicaDetector(
        RegolaClickDetector(statoDetector(), indice, CHKSmart->isChecked(), tableMast()));
    if (PaginaDetPronta)
        VisNasMarginSD(true);
}

// Switching off disables the margin and clears the red that `ControllaSelLimSD` may have left on
// the limits. Switching on enables the margin and lets the smart rule correct the detectors. The
// layout follows in both cases, once the page is loaded.
void ScanTabFormWindow::CHKSmartClick() {
    if (!CHKSmart->isChecked()) {
        FRMMargin->setEnabled(false);
        TBMargin->setEnabled(false);
        ImpostaColoreSfondo(*CHKLimits, ColoreFacciaPulsante);
        ImpostaColoreSfondo(*CHKLimitsDSD, ColoreFacciaPulsante);
        ImpostaColoreSfondo(*ComboBoxLimits, ColoreSfondoFinestra);
        ImpostaColoreSfondo(*ComboBoxLimitsDSD, ColoreSfondoFinestra);
    } else {
        FRMMargin->setEnabled(true);
        TBMargin->setEnabled(true);
        applicaDetector(RegolaSmartAttivato(statoDetector(), tableMast()));
    }
    if (PaginaDetPronta)
        VisNasMarginSD(true);
}

// Stacks the frames from top to bottom and derives the window size from the result. With Table
// Mast and no smart detector neither branch runs: the frames stay where they are and only the
// sizes are computed from them.
void ScanTabFormWindow::VisNasMarginSD(bool resize) {
    const BoxDetector det = statoDetector();
    if (CHKSmart->isChecked()) {
        FRMHoldTimeSD->setVisible(true);
        // Each frame is placed from the bottom edge of the one above, so the order of these calls
        // matters: a frame at 1000 with height 800 ends at 1800 and the next starts at 2000.
        tw::SetTop(FRMMargin, sotto(FRMHoldTimeSD));
        tw::SetTop(FRMCustomLimits, sotto(FRMMargin));
        // A negative answer means no such detector; the first name in the list then serves for the
        // titles.
        const int d = std::max(PrimoDetector(det, 1), 0);
        FRMHoldTime->setTitle(QStringLiteral("Hold Time ") + nomeDet(d) + QStringLiteral(" (ms)"));
        FRMCustomLimits->setTitle(QStringLiteral("Limits ") + nomeDet(d));
        FRMHoldTimeSD->setTitle(QStringLiteral("Peak Scan Hold Time (ms)"));
        if (ControllaCondizioniDSD(det)) {
            FRMCustomLimitsDSD->setVisible(true);
            tw::SetTop(FRMCustomLimitsDSD, sotto(FRMCustomLimits));
            // Without a second detector the title repeats the first one's name.
            const int d2 = PrimoDetector(det, 2) < 0 ? d : PrimoDetector(det, 2);
            FRMCustomLimitsDSD->setTitle(QStringLiteral("Limits ") + nomeDet(d2));
            tw::SetHeight(FRMDetector, fondo(FRMCustomLimitsDSD) + 200);
            CompilaCBXLimiti(*ComboBoxLimitsDSD, *CHKLimitsDSD, 1);
            ControllaLimLin(*ComboBoxLimitsDSD, *CHKLimitsDSD, 1);
        } else {
            FRMCustomLimitsDSD->setVisible(false);
            // The detector frame ends below the last visible frame, here the first limits, so the
            // hidden second one leaves no gap.
            tw::SetHeight(FRMDetector, fondo(FRMCustomLimits) + 100);
        }
    } else if (!tableMast()) {
        // Without the smart detector both limit frames are offered.
        FRMHoldTimeSD->setVisible(false);
        tw::SetTop(FRMMargin, sotto(FRMHoldTime));
        tw::SetTop(FRMCustomLimits, sotto(FRMMargin));
        FRMHoldTime->setTitle(QStringLiteral("Hold Time (ms)"));
        FRMCustomLimits->setTitle(QStringLiteral("Limits"));
        FRMCustomLimitsDSD->setTitle(QStringLiteral("Limits"));
        FRMCustomLimitsDSD->setVisible(true);
        tw::SetTop(FRMCustomLimitsDSD, sotto(FRMCustomLimits));
        tw::SetHeight(FRMDetector, fondo(FRMCustomLimitsDSD) + 200);
    }
    ImpostaLarghezzaTw(tw::Left(FRMDetector) + tw::Width(FRMDetector) + 150);
    // Kept even when the window is not resized now, so the height is ready for whoever opens it.
    AltezzaForm = fondo(FRMDetector) + 500;
    // The height is applied against the window's anchor, its bottom edge, so the window stays
    // attached to its cell when the page changes shape.
    if (resize)
        ImpostaAltezzaSopraTw(AltezzaForm, TopFrmCella);
}

// Resets visibility and colours first, so nothing remains from a page shown earlier with another
// ancillary; the rest concerns Table Mast only. It goes by the row's smart flag, not by the tick
// on the page.
void ScanTabFormWindow::ControllaSD_ST_MT() {
    // The peak hold time and the second limits are not shown here, because `VisNasMarginSD`
    // decides about them.
    for (QWidget* w : {static_cast<QWidget*>(CHKSmart), static_cast<QWidget*>(FRMMargin),
                       static_cast<QWidget*>(FRMCustomLimits)})
        w->setVisible(true);
    const std::array<QWidget*, 5> smart = {CHKSmart, FRMHoldTimeSD, FRMMargin, FRMCustomLimits,
                                           FRMCustomLimitsDSD};
    for (QWidget* w : smart)
        ImpostaColoreSfondo(*w, ColoreFacciaPulsante);
    if (!tableMast())
        return;
    if (Riga().SmartDetRiga == 0) {
        for (QWidget* w : smart)
            w->setVisible(false);
        // Only the hold time frame is left below the detectors, so the frame shrinks to its bottom
        // edge plus 1200: top 2000 and height 700 give 3900.
        tw::SetHeight(FRMDetector, tw::Height(FRMHoldTime) + tw::Top(FRMHoldTime) + 1200);
        AltezzaForm = tw::Height(FRMDetector) + tw::Top(FRMDetector) + 500;
    } else if (Riga().SmartDetRiga == 1) {
        for (QWidget* w : smart)
            ImpostaColoreSfondo(*w, ColoreRossoChiaro);
    }
}

// True only when each limit in use is ticked and has a name other than NONE. What is missing turns
// light red, and what is right gets its normal colour back, so repeated calls leave no old marks.
bool ScanTabFormWindow::ControllaSelLimSD() {
    bool ok = true;
    const auto verifica = [&ok](XPCheck& check, XPCombo& combo) {
        const bool spuntato = check.isChecked();
        ImpostaColoreSfondo(check, spuntato ? ColoreFacciaPulsante : ColoreRossoChiaro);
        const bool nessuno = combo.currentText() == QLatin1String("NONE");
        ImpostaColoreSfondo(combo, nessuno ? ColoreRossoChiaro : ColoreSfondoFinestra);
        // The colours are set before the result is combined, so a first limit that fails does not
        // keep the second from being marked.
        ok = ok && spuntato && !nessuno;
    };
    verifica(*CHKLimits, *ComboBoxLimits);
    // The second limit counts only when the ticked detectors call for a double smart detector.
    if (ControllaCondizioniDSDScanTab())
        verifica(*CHKLimitsDSD, *ComboBoxLimitsDSD);
    return ok;
}

// Rounds to a whole number, halves to the even side, and then raises the result to the minimum for
// the ticked detectors. With a minimum of 5, "2.5" becomes 2 and then 5, while "7.5" becomes 8.
void ScanTabFormWindow::ControllaHodTimeDet(XPText& box) {
    int16_t posizione = int16_t(box.cursorPosition());
    const double minimo = HoldTimeMinBox(statoDetector());
    const double intero = core::RoundHalfEven(core::Val(box.text()));
    box.setText(testoNumero(core::MaxVar(intero, minimo)));
    core::RipristinaSelStartTB(box, posizione);
}

// The decimal separator is normalised before the number is read; then the sign is dropped and the
// value capped at 19. So "-3,5" becomes 3.5 and "-25" becomes 19.
void ScanTabFormWindow::ControllaTBMargin() {
    int16_t posizione = int16_t(TBMargin->cursorPosition());
    QString testo = TBMargin->text();
    core::NormalizzaSepDec(testo);
    TBMargin->setText(testoNumero(core::MinVar(std::fabs(core::Val(testo)), 19.0)));
    core::RipristinaSelStartTB(*TBMargin, posizione);
}

} // namespace scantab
