// What every page shares: Enter closes the window (a numeric box checks its text first), the
// numeric boxes check their text when left and open the keypad on a double click, and a page
// frame that gets the focus hands it on to its first control that takes it.

#include "core/keypad.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "platform/xp_controls.h"
#include "scantab/cell_texts.h"
#include "scantab/rows.h"
#include "scantab/scan_tab_form_window.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

namespace scantab {

namespace {

bool prendeFocus(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

void ScanTabFormWindow::collegaTastiEFocus() {
    for (XPFrame* pagina : {FRMStep, FRMDetector, FRMMsgBoxIniziale, FRMAncillary, FRMLink}) {
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            if (qobject_cast<XPFrame*>(w) != nullptr) {
                w->installEventFilter(this);
            } else if (qobject_cast<XPCheck*>(w) || qobject_cast<XPOption*>(w) ||
                       qobject_cast<XPText*>(w)) {
                w->installEventFilter(this);
            } else if (auto* combo = qobject_cast<XPCombo*>(w)) {
                combo->installEventFilter(this);
                if (combo->lineEdit() != nullptr)
                    combo->lineEdit()->installEventFilter(this);
            }
        }
        pagina->installEventFilter(this);
    }
}

bool ScanTabFormWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            if (auto* box = qobject_cast<XPText*>(watched))
                controllaBoxNumerico(*box);
            ChiudiFormSC(13);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (auto* frame = qobject_cast<XPFrame*>(watched))
            passaFocus(*frame);
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the box, not the window: a keypad or message box over it is no leaving.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            if (auto* box = qobject_cast<XPText*>(watched))
                controllaBoxNumerico(*box);
    }
    return QWidget::eventFilter(watched, e);
}

void ScanTabFormWindow::passaFocus(const XPFrame& frame) {
    std::vector<QWidget*> candidati;
    if (&frame == FRMStep || &frame == FRMAutoStep || &frame == FRMFrequenciesTable)
        candidati = {OPTStep[0], OPTStep[1]};
    else if (&frame == FRMDetector)
        candidati = {CHKSmart};
    else if (&frame == FRMHoldTime)
        candidati = {TBHoldTime};
    else if (&frame == FRMHoldTimeSD)
        candidati = {TBHoldTimeSD};
    else if (&frame == FRMMargin)
        candidati = {TBMargin};
    else if (&frame == FRMCustomLimits)
        candidati = {ComboBoxLimits};
    else if (&frame == FRMCustomLimitsDSD)
        candidati = {ComboBoxLimitsDSD};
    else if (&frame == FRMMsgBoxIniziale)
        candidati = {TBMsgBoxIniziale};
    else if (&frame == FRMAncillary)
        candidati = {CHKLineSwitch[0], CHKLineSwitch[1], CHKLineSwitch[2], CHKLineSwitch[3],
                     TBVuoto2};
    else if (&frame == FRMLink)
        candidati = {CHKLinkSweep[0], CHKLinkSweep[1]};
    for (QWidget* w : candidati)
        if (prendeFocus(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void ScanTabFormWindow::apriTastiera(XPText& box, int16_t tipo) {
    SaltaAttivazione = true;
    FinestraModale = true;
    const bool scritto = core::ApriKeyboardTB(box, tipo);
    // The keypad gives MHz; the box shows the step in the unit of the row's step.
    if (scritto && &box == TBStep) {
        const double valore =
            double(core::ValoreTastiera) * 1000000.0 / DetMoltUnitaStep(Riga().FreqStepRiga);
        QString testo = core::CStrSng(core::CSng(valore));
        box.setText(core::NormalizzaSepDec(testo));
    }
    controllaBoxNumerico(box);
    FinestraModale = false;
}

void ScanTabFormWindow::controllaBoxNumerico(XPText& box) {
    if (&box == TBStep) {
        ControllaTBStep();
    } else if (&box == TBNumStepFT) {
        ControllaTBNumStep(box);
    } else if (&box == TBHoldTime) {
        ControllaTBHoldTime(box);
        ControllaHodTimeDet(box);
    } else if (&box == TBHoldTimeSD) {
        ControllaTBHoldTime(box);
    } else if (&box == TBMargin) {
        ControllaTBMargin();
    }
}

} // namespace scantab
