/*
 * Builds the whole text of a report as a header, three title lines and one line per row, in cells
 * padded to 11 characters with a separator before each. Titles and rows walk the same column list,
 * so each title stands over its values. The text is put together in Unicode and turned into ANSI
 * at the end. The one-detector and two-limit variants share these building blocks and differ in
 * the record type, in how long frequencies are cut and in whether rows can be left out.
 */
#include "reports/window/report_text.h"

#include "archive/tree/tree_state.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/text_export.h"
#include "platform/win1252.h"

namespace reports {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Pads to 11 characters and never cuts, so a longer text pushes the rest of its line to the right.
// Limit names, factor names and frequencies are therefore shortened before they come here.
QString cella(const QString& t) {
    return t.size() >= 11 ? t : t + QString(11 - t.size(), QChar(' '));
}

/// No value: three blanks, "---", five blanks.
QString trattino() {
    return cella(QStringLiteral("   ---"));
}

/// The name trimmed and cut at a NUL, its first 9 characters and ".." when longer than 11; a
/// separator or line break in it becomes a blank, so the columns stay where they are.
QString breve(const QString& nome, const QString& sep) {
    QString t = core::TagliaAlChr0(nome);
    for (QChar& c : t)
        if (c == QChar(13) || c == QChar(10) || sep.contains(c))
            c = QChar(' ');
    // Exactly 11 characters still fit; the 12 of ABCDEFGHIJKL become ABCDEFGHI.., which is 11
    // again.
    return t.size() > 11 ? t.left(9) + QStringLiteral("..") : t;
}

QString cellaValore(const QString& t) {
    return t.isEmpty() ? trattino() : cella(t);
}

// UNKNOWN is moved in by three blanks like the dashes of a missing value; other texts follow the
// common rule, with an empty one shown as dashes.
QString cellaFattore(const QString& t) {
    if (t == QStringLiteral("UNKNOWN"))
        return cella(QStringLiteral("   UNKNOWN"));
    return cellaValore(t);
}

// Blanks as wide as the largest row number, three for 120 rows, to leave its room at the start of
// the title lines.
QString numeroCifre(qsizetype n) {
    return QString(QString::number(n).size(), QChar(' '));
}

/// The three title rows of the columns after the number column.
struct Titoli {
    QString t[3];
    // Adds a cell to each of the three lines, blank ones too, which keeps the lines in step column
    // by column.
    void aggiungi(const QString& sep, const QString& a, const QString& b, const QString& c) {
        t[0] += sep + cella(a);
        t[1] += sep + cella(b);
        t[2] += sep + cella(c);
    }
};

// `righe` sets the room left for the row numbers. `fattori` is reset here and counted from the
// factor columns, which is where the output parameter of the two report functions gets its value.
Titoli titoli(const std::vector<ColonnaReport>& colonne, const ImpostazioniColonne& s,
              const QString& sep, qsizetype righe, int& fattori) {
    Titoli r;
    for (QString& t : r.t)
        t = numeroCifre(righe);
    const QString unita = QStringLiteral("[") + s.unita + QStringLiteral("]");
    fattori = 0;
    for (const ColonnaReport& k : colonne) {
        switch (k.ruolo) {
        case RuoloColonna::Frequenza:
            r.aggiungi(sep, QStringLiteral("Frequency"), QString(), QStringLiteral("[MHz]"));
            break;
        case RuoloColonna::Livello:
            r.aggiungi(sep, NomeDetector(k.indice), QString(), unita);
            break;
        case RuoloColonna::Limite:
            r.aggiungi(sep, QStringLiteral("Limit"), breve(s.nomeLimite[size_t(k.indice)], sep),
                       unita);
            break;
        case RuoloColonna::Delta:
            // In the two-limit layout the column's index leads through `detDSD` to the detector
            // named on the second line; otherwise that line stays blank.
            r.aggiungi(sep, QStringLiteral("Delta"),
                       s.layout == LayoutReport::DSD ? NomeDetector(s.detDSD[size_t(k.indice)])
                                                     : QString(),
                       QStringLiteral("[dB]"));
            break;
        case RuoloColonna::Mast:
            r.aggiungi(sep, QStringLiteral("Mast"), QString(), QStringLiteral("[cm]"));
            break;
        case RuoloColonna::Table:
            r.aggiungi(sep, QStringLiteral("Table"), QString(), QStringLiteral("[Deg]"));
            break;
        case RuoloColonna::Fattore:
            ++fattori;
            r.aggiungi(sep, QStringLiteral("Factor"), breve(s.nomeFattore[size_t(k.indice)], sep),
                       QStringLiteral("[dB]"));
            break;
        // `celleTesto` skips the same two roles; changing only one of the two places would shift
        // the titles against the values. The number column's room comes from `numeroCifre`.
        case RuoloColonna::Numero:
        case RuoloColonna::Vuota:
            break;
        }
    }
    return r;
}

QString testa(const TestaReport& t) {
    QString s = t.titolo +
                (t.nodo.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" (") + t.nodo + ") ") +
                t.dataOra + CRLF;
    const QString sw = core::TagliaAlChr0(t.relSW);
    // A release text under 8 characters counts as absent and leaves no blank line.
    if (sw.size() >= 8)
        s += sw + CRLF;
    const QString fw = core::TagliaAlChr0(t.relFW);
    if (fw.size() >= 8)
        s += fw + CRLF;
    const QString modello = core::TagliaAlChr0(t.modello);
    const QString serie = core::TagliaAlChr0(t.serie);
    if (!modello.isEmpty() && !serie.isEmpty())
        s += modello + QStringLiteral("   S/N: ") + serie + CRLF;
    s += QStringLiteral("Margin: ") + core::TestoNumeroSng(t.margine) +
         QStringLiteral(" dB") + CRLF + CRLF;
    return s;
}

QString inizio(const TestaReport& t, const Titoli& r) {
    return testa(t) + r.t[0] + CRLF + r.t[1] + CRLF + r.t[2] + CRLF + CRLF;
}

/// The cells of a row by the grid's texts, in the report's cell rules.
QString celleTesto(const std::vector<ColonnaReport>& colonne, const QStringList& testi,
                   const QString& sep, bool tagliaSpazi) {
    QString riga;
    // Column 0 is the row number, which the callers write themselves, so `testi` starts one column
    // later: column 3 takes text 2.
    for (size_t c = 1; c < colonne.size(); ++c) {
        const QString& t = testi[qsizetype(c) - 1];
        switch (colonne[c].ruolo) {
        case RuoloColonna::Frequenza: {
            QString f = t;
            // Both tests mean longer than 11; the flag decides whether blanks go before the cut.
            // Two blanks and 1234.567890 make 13 characters: trimmed, the number stays whole;
            // untrimmed, it loses its last two digits.
            if (tagliaSpazi ? f.size() > 11 : f.size() >= 12)
                f = (tagliaSpazi ? core::Trim(f) : f).left(11);
            riga += sep + cella(f);
            break;
        }
        case RuoloColonna::Fattore:
            riga += sep + cellaFattore(t);
            break;
        case RuoloColonna::Vuota:
        case RuoloColonna::Numero:
            break;
        default:
            riga += sep + cellaValore(t);
            break;
        }
    }
    return riga;
}

} // namespace

// Reads the globals at the moment of the call, so the header describes the measure they hold then.
// The release, model and serial texts are taken as they are and cut at a NUL later, in `testa`.
TestaReport TestaReportCorrente() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    TestaReport t;
    t.titolo = core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
    t.nodo = archive::CaptionNodoSel;
    t.dataOra = core::g::DataOraReport;
    t.relSW = par.ReleaseSWMisura;
    t.relFW = par.ReleaseFWMisura;
    t.modello = par.TestoMisura1;
    t.serie = par.TestoMisura2;
    t.margine = core::g::ParStandRec.MargineReport;
    return t;
}

QByteArray TestoReport(const TestaReport& testa, const ImpostazioniColonne& s,
                       const ImpostazioniCelle& celle, const QString& sep,
                       const std::vector<archive::RigaReportRec>& righe, int& fattori) {
    // The text's cells have their own fixed width, so the measuring function handed over just
    // returns 0.
    const std::vector<ColonnaReport> colonne = ColonneReport(s, [](const QString&) { return 0.0; });
    const qsizetype n = qsizetype(righe.size());
    QString t = inizio(testa, titoli(colonne, s, sep, n, fattori));
    for (qsizetype i = 0; i < n; ++i) {
        const archive::RigaReportRec& r = righe[size_t(i)];
        t += core::AllineaFreqTXT(float(n), double(i + 1)) +
             celleTesto(colonne, RigaCelle(colonne, celle, r), sep, false) + CRLF;
    }
    return platform::ToAnsi(t);
}

// Rows that `RigaCelleDSD` does not mark as in the margin are left out, and the kept ones are
// numbered without gaps. Titles and number alignment both use the count before this choice: with
// 120 rows given and 40 kept, the titles still leave room for three digits.
QByteArray TestoReportDSD(const TestaReport& testa, const ImpostazioniColonne& s,
                          const ImpostazioniCelle& celle, const QString& sep,
                          const std::vector<archive::RigaReportDSDRec>& righe, int& fattori) {
    const std::vector<ColonnaReport> colonne = ColonneReport(s, [](const QString&) { return 0.0; });
    const qsizetype n = qsizetype(righe.size());
    QString t = inizio(testa, titoli(colonne, s, sep, n, fattori));
    qsizetype conta = 0;
    for (const archive::RigaReportDSDRec& r : righe) {
        // Fresh for each row, so a mark from the row before cannot carry over.
        bool inMargine = false;
        const QStringList testi = RigaCelleDSD(colonne, celle, s.detDSD, r, inMargine);
        if (!inMargine)
            continue;
        ++conta;
        t += core::AllineaFreqTXT(float(n), double(conta)) + celleTesto(colonne, testi, sep, true) +
             CRLF;
    }
    return platform::ToAnsi(t);
}

} // namespace reports
