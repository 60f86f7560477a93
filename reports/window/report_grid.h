#pragma once

// The grid side the report windows share: the columns written into `GridReport` with the limit
// swatches, the window fitted to the grid, the row build's start, progress, stop and end
// protocol on the shared flags, the margin box's number reading and the heading tooltips.

#include "reports/window/report_columns.h"
#include "reports/window/report_layout.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class FlexGrid;
class XPButton;
class XPOption;
class XPText;
class QWidget;

namespace reports {

/// The controls of a report window the shared code works on.
struct FinestraReport {
    QWidget* finestra = nullptr;
    FlexGrid* grid = nullptr;
    QWidget* pb = nullptr;
    XPText* margine = nullptr;
    XPButton* exit = nullptr;
    XPButton* saveAsText = nullptr;
    /// Every button of the row, `saveAsText` and `exit` included.
    std::vector<XPButton*> pulsanti;
    /// The (first) detector frame.
    QWidget* frame = nullptr;
    std::array<QWidget*, 2> swatch{};
    double topPulsanti = 0;
    /// The button row's gap: 200 in the one-detector window, 300 in the two-limit one.
    double gap = 200;
    /// The heading's height: 500 one-detector, 750 two-limit (three lines).
    int altezzaIntestazione = 500;
    /// The swatches' top below the grid's: 100 or 250.
    int topSwatch = 100;
    /// The window's unload for a build stopped by the close box, asking "Abort Test?" as the
    /// close box does while the test waits; false when it was refused.
    std::function<bool()> scarica;
};

/// The detectors the shown sweep holds, by index (-1 an empty entry).
std::array<int16_t, 6> DetDisponibiliTab();

/// The columns of `layout` written into the grid (count, headings, widths, alignments) and
/// the swatches of the enabled limit lines placed over their limit columns.
std::vector<ColonnaReport> ApplicaColonne(const FinestraReport& f, LayoutReport layout,
                                          int lastCol);
/// The swatches placed again over their limit columns.
void PosizionaSwatch(const FinestraReport& f, const std::vector<ColonnaReport>& colonne,
                     int lastCol);
/// The window fitted to its grid; the frames are the caller's.
DimensioniReport ApplicaDimensioni(const FinestraReport& f,
                                   const std::vector<ColonnaReport>& colonne, int lastCol);

/// The row build of a report window on the shared flags.
class CostruttoreRighe {
public:
    enum class Esito { Continua, Annullata, Chiusa };
    explicit CostruttoreRighe(const FinestraReport& f) : f_(f) {}
    /// An array without rows: the heading only; after the layout, `MostraVuota` shows it with
    /// the measure's title as caption (buttons, options and flags as they are).
    void Vuota();
    void MostraVuota();
    /// The start: the flags, the caption and `righe` rows, before the window is laid out.
    void Inizia(int righe);
    /// Then: the margin and the buttons of `f.pulsanti` but Exit disabled, the grid hidden
    /// while filled, the progress bar from 0 to `massimo`, Exit reading "Cancel".
    void Prepara(int massimo);
    void Scrivi(int riga, int numero, const QStringList& celle);
    /// After entry k: the bar, the events at most every 0.1 s, the stop. `cut` rows stay on a
    /// stop (the heading and the rows before). `Chiusa`: the window is gone; a refused close
    /// stops the build as Exit does.
    Esito Progresso(int k, int cut);
    /// The grid shown, the margin enabled (the buttons too unless the build was stopped), the
    /// bar hidden, the caption and the flags cleared.
    void Fine(bool completa);

private:
    FinestraReport f_;
    double prossimo_ = 0;
};

/// The detector options: their names, enabled for the detectors the sweep holds, the one of
/// `selezione` checked by the program; a selection not held moves to the lowest held index from
/// `primo` on (none held: nothing checked, `selezione` kept).
void AggiornaOpzioniDet(const std::array<XPOption*, 6>& opzioni, int16_t& selezione, int16_t primo);

/// "Reading a text as a number" in the report windows: the number at the start of the text,
/// blanks ignored, with the first decimal comma taken as the point; none when it is no finite
/// single.
std::optional<float> LeggiNumeroReport(const QString& testo);

/// The heading tooltip of the cell (row, col): the limit line's name, or for the n-th factor
/// column the name of the stored sweep's n-th factor on; else empty.
QString TooltipIntestazione(const std::vector<ColonnaReport>& colonne, int riga, int colonna);

/// The grid's caption when a build ends: "Report " + the measure's title + " " + the node.
QString CaptionReport();

} // namespace reports
