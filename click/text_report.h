#pragma once

// The click report as fixed-pitch text: every visible evaluation grid as a table drawn with "|"
// and "-", its heading lines centred in their columns and its values right-aligned, each line
// indented so that the tables are centred under the report's title, and optionally after every
// row the table of that row's clicks. Functions of values: the savers read the grids into
// `GrigliaTXT` and write the lines these return.

#include "click/click_records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

namespace click {

/// The number of `ch` in the text from its second character on.
int16_t CercaChar(const QString& testo, QChar ch);
/// Line k of the text split at the separator (`conteggio` separators in it); the whole text when
/// it has none. `conteggioMax` is the largest count among the headings of the same table.
QString TrovaSingolaRiga(const QString& testo, int16_t conteggioMax, int16_t conteggio, int16_t k,
                         QChar separatore);
/// The text centred in a field as long as `campo`.
QString CentraStringa(const QString& campo, const QString& testo);
/// The text right-aligned in `larghezza` characters; a longer text unchanged.
QString AllineaADestra(int larghezza, const QString& testo);

/// What the text export reads of one evaluation grid: its title (line 0), its row-1 headings
/// and the texts of lines 2 (the spacer) to the last, every column, the record index last.
struct GrigliaTXT {
    QString titolo;
    QStringList intestazioni;
    QList<QStringList> righe;
    int tabella = 0;
};

/// The largest number of line breaks in one heading (the last column left out).
int16_t TrovaNRMaxDaTab(const GrigliaTXT& griglia);

/// The column widths shared by every table and the widest table line W.
struct LarghezzeTXT {
    QVector<int16_t> colonne;
    int16_t tabella = 0;
};

/// Widens the widths for one grid: each column as its longest heading line, at least 7; W as
/// this grid's table line with the widths known now. `azzera` starts afresh.
void CalcolaLarghezzaColMax(const GrigliaTXT& griglia, bool azzera, LarghezzeTXT& larghezze);

/// What the details tables need: whether they are written, the click records, the loader's
/// headings and form, and the Lq values the final test's times are judged by.
struct DettagliTXT {
    bool includi = false;
    bool conTempo = true;
    QStringList intestazioni;
    const ClickFreqTabRec* records = nullptr;
    std::array<float, 4> freqLqMHz{};
    std::array<float, 4> tempoLqSec{};
};

/// The report title centred in W, "Click meter report " name date time, the name shortened
/// when the title would not fit in W.
QString TitoloReportTXT(const QString& nome, const QDateTime& momento, int16_t larghezzaTabella);

/// The lines of one grid's table, without line ends: for the first table the dash line and the
/// title, for a later one three CR lines; then the heading block, the rows with their details
/// tables, and a closing dash line. A "CR line" holds one CR character.
QStringList RigheTabTXT(const GrigliaTXT& griglia, const LarghezzeTXT& larghezze, bool prima,
                        const QString& titoloReport, const DettagliTXT& dettagli);

/// The lines of the details table of one row, without line ends; none when the row names no
/// record with clicks or the details are not wanted.
QStringList RigheDettagliTXT(const GrigliaTXT& griglia, const QStringList& righeIntestazione,
                             int margine, int riga, const DettagliTXT& dettagli);

} // namespace click
