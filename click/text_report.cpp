/*
 * Lays out the click report as lines of fixed-width text, touching neither widgets nor files.
 * CalcolaLarghezzaColMax has to run over the grids first to gather the shared widths; the title is
 * then centred in the resulting table width, and RigheTabTXT builds a table, asking
 * RigheDettagliTXT at each grid row for the clicks behind it. Inside a heading a CR separates its
 * lines, while a line made of a lone CR is a spacer. The last column of a grid carries a record
 * index, which links the row to its details and is not printed.
 */
#include "click/text_report.h"

#include "click/cell_texts.h"
#include "core/number_text.h"

#include <algorithm>

namespace click {

namespace {

const QChar CR(13);
constexpr int LarghezzaMinimaColonna = 7;
/// "Click meter report " + " " + the date + " " + the time.
constexpr int LunghezzaPartiFisseTitolo = 39;

// Callers pass plain differences of widths; a negative one gives an empty text.
QString spazi(int n) {
    return QString(std::max(0, n), QChar(' '));
}

QString trattini(int n) {
    return QString(std::max(0, n), QChar('-'));
}

QString senzaACapo(QString testo) {
    return testo.replace(CR, QChar(' '));
}

/// The heading lines of a table: line k of every heading centred in its column, between "|".
QStringList lineeIntestazione(const QStringList& intestazioni, const QVector<int16_t>& larghezze,
                              int16_t massimo) {
    // The highest CR count is one less than the number of lines, so the loop includes it. A
    // heading with fewer lines sits at the top, with blanks below.
    QStringList righe;
    for (int k = 0; k <= massimo; ++k) {
        QString riga = QStringLiteral("|");
        for (int c = 0; c < intestazioni.size(); ++c) {
            const QString& testo = intestazioni[c];
            const int16_t conteggio = CercaChar(testo, CR);
            const QString pezzo = k <= conteggio
                                      ? TrovaSingolaRiga(testo, massimo, conteggio, int16_t(k), CR)
                                      : QString();
            riga += CentraStringa(spazi(larghezze.value(c)), pezzo) + QChar('|');
        }
        righe << riga;
    }
    return righe;
}

/// The headings the tables write: every column but the last, which holds the record index.
QStringList intestazioniScritte(const GrigliaTXT& griglia) {
    return griglia.intestazioni.mid(0, std::max<qsizetype>(0, griglia.intestazioni.size() - 1));
}

} // namespace

// The first character is not looked at, so a CR there does not count. "Delta Level\rdB" gives 1,
// which means two lines.
int16_t CercaChar(const QString& testo, QChar ch) {
    return int16_t(testo.mid(1).count(ch));
}

// A count of 0 returns the whole text whatever k is, so callers must stop at k = conteggio or the
// heading would be repeated on each line.
QString TrovaSingolaRiga(const QString& testo, int16_t, int16_t conteggio, int16_t k,
                         QChar separatore) {
    if (conteggio == 0)
        return testo;
    return testo.split(separatore).value(k);
}

// Just the length of the field matters. Halving rounds down, so the result can miss the width by
// one: width 11 with "dB" gives 4 + 2 + 4 = 10 and gets a space at the end, while width 8 with 5
// characters gives 2 + 5 + 2 = 9 and loses one. A text longer than the field is not cut to fit.
QString CentraStringa(const QString& campo, const QString& testo) {
    const int p = int(campo.size() / 2) - int(testo.size() / 2);
    QString risultato = spazi(p) + testo + spazi(p);
    if (risultato.size() == campo.size() - 1)
        risultato += QChar(' ');
    else if (risultato.size() == campo.size() + 1 && risultato.endsWith(QChar(' ')))
        risultato.chop(1);
    return risultato;
}

// A text wider than the column is kept whole and pushes the rest of its line to the right.
QString AllineaADestra(int larghezza, const QString& testo) {
    return testo.size() >= larghezza ? testo : spazi(larghezza - int(testo.size())) + testo;
}

int16_t TrovaNRMaxDaTab(const GrigliaTXT& griglia) {
    int16_t massimo = 0;
    for (const QString& testo : intestazioniScritte(griglia))
        massimo = std::max(massimo, CercaChar(testo, CR));
    return massimo;
}

void CalcolaLarghezzaColMax(const GrigliaTXT& griglia, bool azzera, LarghezzeTXT& l) {
    const QStringList intestazioni = intestazioniScritte(griglia);
    // The first grid must reset the widths; the following ones can then only widen them.
    if (azzera) {
        l.tabella = 0;
        l.colonne.fill(0);
    }
    if (l.colonne.size() < intestazioni.size())
        l.colonne.resize(intestazioni.size(), 0);
    const int16_t massimo = TrovaNRMaxDaTab(griglia);
    // Starts at 1 for the opening "|"; each column adds its width and its closing "|". Eleven
    // columns of 87 characters in all make 87 + 11 + 1 = 99.
    int rigaTabella = 1;
    for (int c = 0; c < intestazioni.size(); ++c) {
        const QString& testo = intestazioni[c];
        const int16_t conteggio = CercaChar(testo, CR);
        // Only headings are measured, not the cells below them. The width is the largest of the
        // one so far, the minimum and the longest heading line.
        int larghezza = std::max<int>(l.colonne[c], LarghezzaMinimaColonna);
        for (int16_t k = 0; k <= conteggio; ++k)
            larghezza = std::max<int>(
                larghezza, int(TrovaSingolaRiga(testo, massimo, conteggio, k, CR).size()));
        l.colonne[c] = int16_t(larghezza);
        rigaTabella += larghezza + 1;
    }
    l.tabella = int16_t(std::max<int>(l.tabella, rigaTabella));
}

QString TitoloReportTXT(const QString& nome, const QDateTime& momento, int16_t larghezzaTabella) {
    const auto titolo = [&momento](const QString& n) {
        return QStringLiteral("Click meter report ") + n + QChar(' ') +
               momento.toString(QStringLiteral("dd/MM/yyyy")) + QChar(' ') +
               momento.toString(QStringLiteral("HH:mm:ss"));
    };
    QString testo = titolo(nome);
    // Cuts the name, not the date or time. In a table 99 wide the name keeps 99 - 39 = 60
    // characters; below 39 it vanishes and the title is wider than the table.
    if (testo.size() >= larghezzaTabella)
        testo = titolo(nome.left(std::max(0, larghezzaTabella - LunghezzaPartiFisseTitolo)));
    return CentraStringa(spazi(larghezzaTabella), testo);
}

QStringList RigheDettagliTXT(const GrigliaTXT& griglia, const QStringList& righeIntestazione,
                             int margine, int riga, const DettagliTXT& d) {
    // Rows are counted as in the grid, where data starts at 2, so row 2 is griglia.righe[0].
    const int ultimaRiga = 2 + int(griglia.righe.size()) - 1;
    if (!d.includi || d.records == nullptr || riga < 2 || riga > ultimaRiga)
        return {};
    const QStringList& celle = griglia.righe[riga - 2];
    bool intero = false;
    // An empty or non-numeric last cell leaves intero false, and the row gets no details. The
    // range check must come before the index is used on the records.
    const int n = celle.isEmpty() ? -1 : celle.constLast().trimmed().toInt(&intero);
    if (!intero || n < 0 || n >= NumRecordClick)
        return {};
    const ClickFreqRec& record = (*d.records)[size_t(n)];
    if (!(record.FrequenzaHz > 0) || record.ClickTotali < 1)
        return {};

    QStringList righe;
    righe << QString(CR);
    QStringList intestazioni;
    QVector<int16_t> larghezze;
    int16_t massimo = 0;
    for (int i = 0; i < d.intestazioni.size(); ++i) {
        const QString testo = core::Trim(d.intestazioni[i]);
        intestazioni << testo;
        massimo = std::max(massimo, CercaChar(testo, CR));
        int larghezza = 0;
        // A column is as wide as its longest heading line, but at least 4, which gives the empty
        // heading of the click number its room. Column 4, the time, gets 4 more: "Time" makes 8.
        for (const QString& parte : testo.split(CR)) {
            if (parte.size() >= larghezza)
                larghezza = std::max(int(parte.size()), 4) + (i == 4 ? 4 : 0);
        }
        larghezze << int16_t(larghezza);
    }
    const QStringList righeDettagli = lineeIntestazione(intestazioni, larghezze, massimo);
    const int lunghezza = int(righeDettagli.value(0).size());
    // Centres the details under their table. With no margin, a table 99 wide and details 45 wide,
    // the indent is 49 - 22 = 27; without the time column the details are 36 wide and it is 49 -
    // 18 = 31.
    const int margineDettagli =
        std::max(0, margine + int(righeIntestazione.value(0).size() / 2) - int(lunghezza / 2));
    const QString rientro = spazi(margineDettagli);
    righe << rientro + trattini(lunghezza)
          << rientro + CentraStringa(spazi(lunghezza), QStringLiteral("Click Details"))
          << QString(CR);
    for (const QString& h : righeDettagli)
        righe << rientro + h;

    // Tables 0 and 1 show the time without a check; the final test does so only if
    // ControllaTimeFinalTestRep accepts the record.
    const bool mostraTempo =
        griglia.tabella != 2 || ControllaTimeFinalTestRep(record, d.freqLqMHz, d.tempoLqSec);
    int numero = 0;
    // Entries without a positive interval are skipped before the number goes up, so the clicks
    // listed are numbered 1, 2, 3 without gaps.
    for (const ClickSingoloRec& click : record.Click) {
        if (click.Intervallo <= 0)
            continue;
        QString linea = rientro + QChar('|');
        const QStringList valori = CelleDettaglio(click, ++numero, d.conTempo, mostraTempo);
        for (int c = 0; c < valori.size(); ++c)
            linea += AllineaADestra(larghezze.value(c), valori[c]) + QChar('|');
        righe << linea;
    }
    righe << rientro + trattini(lunghezza);
    // The details have broken up the table, so its headings are repeated for the rows that follow.
    // After the last row nothing follows but the closing dashes of RigheTabTXT.
    if (riga != ultimaRiga) {
        righe << QString(CR) << QString(CR);
        for (const QString& h : righeIntestazione)
            righe << spazi(margine) + h;
    }
    return righe;
}

QStringList RigheTabTXT(const GrigliaTXT& griglia, const LarghezzeTXT& larghezze, bool prima,
                        const QString& titoloReport, const DettagliTXT& dettagli) {
    const QStringList intestazioni = intestazioniScritte(griglia);
    const QStringList intestazione =
        lineeIntestazione(intestazioni, larghezze.colonne, TrovaNRMaxDaTab(griglia));
    const int W = larghezze.tabella;
    QStringList righe;
    // The report title stands once, above the first table; the others are set apart by three CR
    // lines.
    if (prima)
        righe << trattini(W) << titoloReport;
    else
        righe << QString(CR) << QString(CR) << QString(CR);
    const int lunghezza = int(intestazione.value(0).size());
    // A table narrower than the widest one is centred under the full-width dashes. The same margin
    // goes to RigheDettagliTXT, so that repeated headings line up with the first ones.
    const int margine = std::max(0, W / 2 - lunghezza / 2);
    const QString rientro = spazi(margine);
    for (int i = 0; i < griglia.righe.size(); ++i) {
        const int riga = 2 + i;
        if (riga == 2) {
            righe << trattini(W)
                  << rientro + CentraStringa(spazi(lunghezza), senzaACapo(griglia.titolo)) + CR
                  << QString(CR);
            for (const QString& h : intestazione)
                righe << rientro + h;
        } else {
            QString linea = rientro + QChar('|');
            const QStringList& celle = griglia.righe[i];
            for (int c = 0; c < intestazioni.size(); ++c)
                linea += AllineaADestra(larghezze.colonne.value(c), senzaACapo(celle.value(c))) +
                         QChar('|');
            righe << linea;
        }
        righe << RigheDettagliTXT(griglia, intestazione, margine, riga, dettagli);
    }
    // Written even for a grid without data rows, which gets no table title or headings.
    righe << trattini(W);
    return righe;
}

} // namespace click
