#pragma once

// The two texts printed into the graph about a measure imported from a receiver: the name of
// the correction factor the receiver applied, and the receiver's own stored limit each
// imported range used. The program's own sweeps carry neither.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace archive {

/// The lines, top to bottom, for the stored factor name (its characters up to the first NUL;
/// nothing when the first is NUL) and the four custom limit ids (0 = none): each with its
/// line number below the first text line.
struct RigaTestoGrafico {
    int riga = 0;
    QString testo;
    bool operator==(const RigaTestoGrafico&) const = default;
};
std::vector<RigaTestoGrafico> TestiGraficoMisura(const QString& fattoreApplicato,
                                                 const std::array<int16_t, 4>& idLimiti);

/// Where each line starts, pixels down the picture, for the lines' numbers `righe` in order:
/// line r at `primaPx` + r x `altezzaPx`, except that a line which the border running through
/// `bordoDaPx`..`bordoAPx` would cut starts just below it, and the lines after it follow.
std::vector<double> InizioRigheTestiPx(const std::vector<int>& righe, double primaPx,
                                       double altezzaPx, double bordoDaPx, double bordoAPx);

/// One text with the box it takes on `MainPict`, pixels.
struct TestoGraficoPosto {
    QString testo;
    QRectF box;
};
/// The measure's texts placed at the left of the plot from the height of `LBFr`(10) down, none
/// cut by the graph's top border; nothing without the picture or the label.
std::vector<TestoGraficoPosto> PosizioniTestiGraficoMisura();

/// Prints them in the graph's text colour, on the Sweeps Archive tab while no measure is
/// locked.
void StampaTestiGraficoMisura(bool lockSpuntato);

} // namespace archive
