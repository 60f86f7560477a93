#pragma once

// The texts of the click grids as functions of the records: each grid's title, headings and
// widths for its layout, the cells of one record's row, the receiver's verdicts read from the
// `FlagEsito` bits, the Lq values the final test is judged by, and the cells of one click.
// Every number carries "." as decimal sign.

#include "click/click_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace click {

/// The head of one evaluation grid: its title (repeated once per column in row 0), the row-1
/// headings (CR breaks a line) and the column widths in twips; the last column, 0 wide, holds
/// the record index.
struct FormaTabella {
    QString titolo;
    QStringList intestazioni;
    QList<int32_t> larghezze;
    /// Row 1's height in twips.
    int32_t altezzaIntestazioni = 700;
};

/// The switching-operation layout: the first listed record has no frequency.
bool LayoutCommutazione(const ClickTestaRec& primo);

FormaTabella FormaWorstLineSearch(bool commutazione);
FormaTabella FormaLqCalculation(bool commutazione);
FormaTabella FormaFinalTestReport();

/// The cells of one data row, first column to the record index, and whether they are bold.
struct RigaTabella {
    QStringList celle;
    bool grassetto = false;
};

/// "L3-" + 1..3 or "L3-N" for three-phase lines (bit 0x1000), else "L2-" + 1..4, for records
/// 6 to 9.
QString NomeLinea(int16_t indice, uint16_t flagLinea);

RigaTabella RigaWorstLineSearch(const ClickFreqRec& record, int16_t indice, bool commutazione,
                                const std::array<QString, 10>& nomiSoglia);
/// `flagEsitoRecord2` is record 2's `FlagEsito`, which the verdict of records 10 and 11 reads.
RigaTabella RigaLqCalculation(const ClickFreqRec& record, int16_t indice, bool commutazione,
                              uint16_t flagEsitoRecord2, const std::array<QString, 10>& nomiSoglia);
RigaTabella RigaFinalTestReport(const ClickFreqRec& record, int16_t indice);

/// The Lq grid's "+Lq" cell: "PASS", "Pass E3", "FAIL", the Lq value or "***".
QString EsitoLq(const ClickFreqRec& record, int16_t indice, uint16_t flagEsitoRecord2);
/// The Final Test Report's "Pass", "FAIL" or "***".
QString EsitoFinalTest(uint16_t flagEsito);

/// A record's frequency in MHz as the grids show it ("0.00") read back as a single, and its
/// observation time in seconds, (`TempoOsservazione` / 60 + 0.001) x 60.
float FreqLqDaRecord(const ClickTestaRec& record);
float TempoLqDaRecord(const ClickTestaRec& record);

/// False when a click of the record happened after the observation time of the Lq record at
/// its frequency: record 0's (position 0) when the frequencies match, else record 2's.
bool ControllaTimeFinalTestRep(const ClickFreqRec& record, const std::array<float, 4>& freqLqMHz,
                               const std::array<float, 4>& tempoLqSec);

/// The clicks of a record: the entries whose `Intervallo` is above 0.
int ContaClick(const ClickFreqRec& record);

/// The Click Details cells of the n-th click (1-based): number, duration, interval, level
/// difference and, when the form has the column, the time ("---" without `mostraTempo`, empty
/// for a click without time).
QStringList CelleDettaglio(const ClickSingoloRec& click, int n, bool colonnaTempo,
                           bool mostraTempo);

} // namespace click
