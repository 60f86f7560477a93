#pragma once

// The columns of the report grids of a stored sweep, worked out from the settings before the
// grid shows them: how many, their multi-line headings (parts joined by CR), widths in twips
// and what each holds. One layout per report window: the single-detector window, and the
// two-detector and full-detector layouts of the two-limit window.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace reports {

enum class LayoutReport { Singolo, DSD, DSDFull };

/// What a column holds; `indice` of `ColonnaReport` names the limit line or the factor.
enum class RuoloColonna { Vuota, Numero, Frequenza, Livello, Limite, Delta, Mast, Table, Fattore };

struct ColonnaReport {
    RuoloColonna ruolo = RuoloColonna::Vuota;
    int16_t indice = -1;
    QString intestazione;
    /// Twips; 0 leaves the grid's width of the column.
    int larghezza = 0;
    bool operator==(const ColonnaReport&) const = default;
};

/// The settings the builders read.
struct ImpostazioniColonne {
    LayoutReport layout = LayoutReport::Singolo;
    std::array<bool, 2> limite{};
    std::array<QString, 2> nomeLimite;
    std::array<bool, 7> fattore{};
    std::array<QString, 7> nomeFattore;
    /// The Mast-Table ancillary with a mast-table result shown from the archive tree.
    bool mastTable = false;
    /// The detector of the single-detector window's level column.
    int16_t detReport = 0;
    /// The detector judged against limit line 1 and 2 in the two-limit window.
    std::array<int16_t, 2> detDSD{};
    QString unita;
};

/// The width of a text in twips, in the report window's font.
using LarghezzaTesto = std::function<double(const QString&)>;

/// The name cut so that it and "..." fit `maxWidth` (twips) less two widths of "...".
QString TroncaNomeColonna(const LarghezzaTesto& larghezza, const QString& testo, float maxWidth);

/// The grid's columns, the column count included (entries left `Vuota` get no heading).
std::vector<ColonnaReport> ColonneReport(const ImpostazioniColonne& s,
                                         const LarghezzaTesto& larghezza);

/// `PosizionaLBColorLim`: the left (twips, in the window) of the swatch over the limit column:
/// 1300 twips into column 3 for the grid's first limit column, else past column `lastCol`.
int PosizionaLBColorLim(int gridLeft, const std::vector<int>& larghezze, bool primoLimite,
                        int lastCol);

/// The detector names by index: "Peak", "QPeak", "Rms", "Avg", "Rms-Avg", "C-Avg".
QString NomeDetector(int16_t d);

/// The settings of the shown sweep for `layout`, from the records and the archive display.
ImpostazioniColonne ImpostazioniCorrenti(LayoutReport layout);

} // namespace reports
