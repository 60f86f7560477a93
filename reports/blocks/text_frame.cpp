/*
 * Draws the open frame round a printed block of text and picks the lower of two heights on a tab's
 * picture; neither keeps any state between calls.
 */
#include "reports/blocks/text_frame.h"

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "reports/blocks/picture_text.h"

namespace reports {

void DisegnaCorniceTesto(platform::PictureBox& pict, float x, float yTop, float yBottom,
                         float larghezza, const QString& titolo) {
    const double h = AltezzaRiga(pict);
    const double b = pict.TextWidth(QStringLiteral(" "));
    const double meta = yTop + h / 2;
    const int32_t colore = pict.ForeColor();
    pict.Line(x, meta, x, yBottom, colore);
    pict.Line(x + larghezza, meta, x + larghezza, yBottom, colore);
    // The top edge leaves room for the title: with x 0, a blank 2 wide and a title 30 wide, it
    // stops at 4 and resumes at 31.
    pict.Line(x, meta, x + 2 * b, meta, colore);
    pict.Line(x + pict.TextWidth(titolo) + b / 2, meta, x + larghezza, meta, colore);
    pict.Line(x, yBottom, x + larghezza, yBottom, colore);
}

float DetYEstremaPict(float a, float b, int16_t tab) {
    switch (tab) {
    case core::mainwin::TabSweepsArchive:
    case core::mainwin::TabAnalyzer:
        return b < a ? b : a;
    case core::mainwin::TabManual:
        return b > a ? b : a;
    default:
        return 0;
    }
}

} // namespace reports
