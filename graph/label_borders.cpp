/*
 * Sets the hover borders of the graph labels and refits a label's height when its border changes.
 */
#include "graph/label_borders.h"

#include "core/globals.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"

#include <cmath>

namespace graph {

void ImpBordoLB(QWidget* label, int16_t bordo) {
    if (!label)
        return;
    // While held, the requested border is ignored and removed.
    if (core::g::ParComuniRec.HoldWhenDone == 1) {
        SetLabelBorderStyle(label, 0);
        return;
    }
    if (LabelBorderStyle(label) == bordo)
        return;
    SetLabelBorderStyle(label, bordo);
    const platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    const double alt = pict->TextHeight(LabelCaption(label));
    // Four thirds of the text height: 195 gives 260. The absolute value covers a scale that grows
    // upwards, where heights can be negative.
    const double h = std::round(std::abs(alt / 3 + alt));
    if (LabelHeight(label) != h)
        SetLabelHeight(label, h);
}

void ImpBordoTutteLB(int16_t bordo) {
    for (int i = 0; i < mw::LBGraf.count(); ++i)
        ImpBordoLB(mw::LBGraf(i), bordo);
}

} // namespace graph
