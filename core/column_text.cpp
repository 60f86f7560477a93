#include "core/column_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>

namespace core {

namespace {
constexpr int TwipsPerPixel = 15;
} // namespace

QString TroncaAColonna(const QString& testo, int larghezzaTwips, const QFont& font) {
    // Written for every cell of every grid fill: the font's metrics are taken once.
    const QFontMetricsF metriche(font);
    for (qsizetype n = 1; n <= testo.size(); ++n)
        if (metriche.horizontalAdvance(testo.left(n)) * TwipsPerPixel >= larghezzaTwips)
            return testo.left(std::max<qsizetype>(0, n - 3));
    return testo;
}

} // namespace core
