#include "graph/label_borders.h"

#include "core/globals.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"

#include <cmath>

namespace graph {

void ImpBordoLB(QWidget* label, int16_t bordo) {
    if (!label)
        return;
    if (core::g::ParComuniRec.HoldWhenDone == 1) {
        SetBorderStyleLB(label, 0);
        return;
    }
    if (BorderStyleLB(label) == bordo)
        return;
    SetBorderStyleLB(label, bordo);
    const platform::PictureBox* pict = mw::MainPict();
    if (!pict)
        return;
    const double alt = pict->TextHeight(CaptionLB(label));
    const double h = std::round(std::abs(alt / 3 + alt));
    if (HeightLB(label) != h)
        SetHeightLB(label, h);
}

void ImpBordoTutteLB(int16_t bordo) {
    for (int i = 0; i < mw::LBGraf.count(); ++i)
        ImpBordoLB(mw::LBGraf(i), bordo);
}

} // namespace graph
