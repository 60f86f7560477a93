#pragma once

// The three evaluation grids built from `ClickFreqTab`: a merged title line, the headings, a
// spacer of no height and one line per valid record, whose last, zero-width column names the
// record. A grid without a valid record is hidden.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class FlexGrid;
class QWidget;

namespace click {

/// Writes one cell of the grid's current line: the column made current, bold or not, the text
/// with its first "," as ".".
void CompilaCella(FlexGrid& grid, const QString& testo, int colonna, bool grassetto);
/// The text colour of the column's data cells (from `PrimaRigaDati` on); the grid's current
/// cell and selection as they were.
void ColoraTestoColonna(FlexGrid& grid, int32_t colore, int colonna);
/// As many columns as texts; each text into line `riga`, its width, centred at the top.
void IntestazioneTab(FlexGrid& grid, const QStringList& testi, const QList<int32_t>& larghezze,
                     int riga);
/// The head of a grid: its width and place in the frame, the title line merged, bold and 16
/// points, and the headings; every data line of the previous build dropped.
void ImpInizialiTab(FlexGrid& grid, const QWidget& frame, const QStringList& intestazioni,
                    const QList<int32_t>& larghezze, const QStringList& titoli);

/// Worst Line Search (records 6 to 9), Lq Calculation (0 and 2; 10 and 11 of a 16-record
/// report), Final Test Report (1, 3, 4, 5). The Lq grid sets `FreqLqMHz` and `TempoLqSec`
/// afresh, which the final test's click-time check reads.
void FillTable1();
void FillTable2();
void FillTable3();

/// The records the Lq grid lists for a click file of that length.
QList<int16_t> RecordTabellaLq(int32_t lunghezzaFile);

} // namespace click
