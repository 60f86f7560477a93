/*
 * Measures and prints text in the picture's own scale units, with a signed line height so that
 * adding it to y moves one line down.
 */
#include "reports/blocks/picture_text.h"

#include "platform/picture_box.h"

#include <cmath>

namespace reports {

double AltezzaRiga(const platform::PictureBox& pict) {
    const double h = pict.TextHeight(QStringLiteral(" "));
    // TextHeight is given positive; the scale's direction gives the sign.
    return pict.ScaleHeight() < 0 ? -h : h;
}

int PassoRigaTwips(const platform::PictureBox& pict) {
    const double pixel = std::abs(pict.UserHeight(1));
    // The pixel height divides below; when it is zero the step is given as 0 twips.
    if (pixel == 0)
        return 0;
    return int(
        std::lround(std::abs(AltezzaRiga(pict)) / pixel * platform::PictureBox::TwipsPerPixel));
}

double LarghezzaSpazi(const platform::PictureBox& pict, int n) {
    return pict.TextWidth(QString(n, QLatin1Char(' ')));
}

double StampaA(platform::PictureBox& pict, double x, double y, const QString& testo) {
    pict.SetCurrentX(x);
    pict.SetCurrentY(y);
    pict.Print(testo);
    return pict.TextWidth(testo);
}

} // namespace reports
