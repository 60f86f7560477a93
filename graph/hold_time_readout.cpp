/*
 * Shows or hides the line with the actual hold time by resizing and moving its frame, setting the
 * text and switching the label's visibility.
 */
#include "graph/hold_time_readout.h"

#include "core/number_text.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"
#include "shell/main_controls.h"

#include <QString>

namespace graph {

QString HoldTimeReadBackText(float holdTimeMs) {
    return QStringLiteral("Actual: ") + core::NormalizzaSepDec(core::CStrSng(holdTimeMs));
}

void VisualizzaHTAn(int16_t mostra, float holdTimeMs) {
    XPFrame* frame = mw::FRMHoldTime();
    QWidget* lettura = mw::LBHoldTimeReadAN();
    // The frame grows by 300 and moves up by 350 twips so that the read-back fits under the
    // entry.
    if (mostra != 0) {
        // With the read-back the frame spans 1250 to 2250 twips, without it 1600 to 2300, so the
        // bottom edge moves by just 50.
        shell::twips::SetHeight(frame, 1000);
        shell::twips::SetTop(frame, 1250);
        SetLabelCaption(lettura, HoldTimeReadBackText(holdTimeMs));
        if (lettura)
            lettura->setVisible(true);
    } else {
        shell::twips::SetHeight(frame, 700);
        shell::twips::SetTop(frame, 1600);
        SetLabelCaption(lettura, QString());
        if (lettura)
            lettura->setVisible(false);
    }
}

} // namespace graph
