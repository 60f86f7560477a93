/*
 * Turns the tree's selected node into the title of a result set and finds the neighbouring node
 * that shows a trace. The walking helpers use only parent, child and sibling links, with 0 meaning
 * no node, and leave the globals alone. The two functions for the main window's tree wrap them:
 * one moves the selection, the other resolves it and publishes title, caption and view type.
 * Callers move first and resolve afterwards, since resolving reads the selected node.
 */
#include "archive/tree/node_resolution.h"

#include "archive/selection/result_kinds.h"
#include "archive/tree/tree_control.h"
#include "archive/tree/tree_state.h"
#include "archive/view/archive_state.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "graph/marker_readout.h"
#include "platform/tree_view.h"
#include "scantab/detector_selections.h"
#include "settings/rules/model_texts.h"

#include <algorithm>

namespace archive {

namespace {

// Compared with the node texts case and all, so they have to match what the tree holds.
const QString Worst = QStringLiteral("Worst");
const QString Inviluppo = QStringLiteral("Envelope");
const QString RadiceMisura = QStringLiteral("Measure");
const QString RadiceInviluppoMisura = QStringLiteral("Envelope Measure");
const QString RadicePrescan = QStringLiteral("Envelope Pre Scan");
const QString Differenza = QStringLiteral("Difference");

// The long forms "Mast: " and "Table: " mark a group; the short "M. " and "T. " mark a leaf below
// one.
bool gruppoPosizione(const QString& testo) {
    return testo.contains(QLatin1String("Mast: ")) || testo.contains(QLatin1String("Table: "));
}

bool nodoPosizione(const QString& testo) {
    return gruppoPosizione(testo) || testo.contains(QLatin1String("M. ")) ||
           testo.contains(QLatin1String("T. "));
}

/// The last node of i's subtree in display order.
int ultimoDiscendente(const platform::TreeView& tv, int i) {
    // Goes down to the first child, along to its last sibling, and repeats until a node has no
    // children.
    for (int figlio = tv.Child(i); figlio != 0; figlio = tv.Child(i)) {
        i = figlio;
        for (int dopo = tv.Next(i); dopo != 0; dopo = tv.Next(i))
            i = dopo;
    }
    return i;
}

/// The next and the previous node in display order; 0 at either end.
int successivo(const platform::TreeView& tv, int i) {
    if (const int figlio = tv.Child(i))
        return figlio;
    // With no child, climbs until the node itself or an ancestor has a next sibling; running out
    // of parents means the tree has ended.
    for (int n = i; n != 0; n = tv.Parent(n))
        if (const int dopo = tv.Next(n))
            return dopo;
    return 0;
}

int precedente(const platform::TreeView& tv, int i) {
    // What precedes a node on display is the deepest last node under its previous sibling, or its
    // parent if it is a first child.
    if (const int prima = tv.Previous(i))
        return ultimoDiscendente(tv, prima);
    return tv.Parent(i);
}

/// "W_" and the worst number a worst text names after its word and colon, as "00".
QString titoloWorst(const QString& testoWorst) {
    // Six characters cover the word and its colon: "Worst: 3" leaves " 3", trimmed and padded to
    // "W_03".
    return QStringLiteral("W_") +
           core::Format(core::Val(core::Trim(testoWorst.mid(6))), QStringLiteral("00"));
}

QString ultimi3(const QString& testo) {
    return testo.right(3);
}

// Joins parent and node text, with the short position forms spelled out: "T. 090" under "Mast:
// 100" gives "Mast: 100 Table: 090".
QString caption(const QString& padre, const QString& testo) {
    QString c;
    if (padre == Inviluppo || testo == Differenza) {
        c = core::Trim(testo);
    } else {
        QString t = testo;
        if (t.startsWith(QLatin1String("T.")))
            t = QStringLiteral("Table: ") + ultimi3(t);
        else if (t.startsWith(QLatin1String("M.")))
            t = QStringLiteral("Mast: ") + ultimi3(t);
        c = core::Trim(padre + QLatin1Char(' ') + t);
    }
    // Cleared for the roots and the difference, and also for a node directly under an envelope
    // root, whose joined caption begins with that root's text. An empty caption hides the Erase
    // button.
    if (c.startsWith(Inviluppo) || c == RadiceMisura || c == Differenza)
        c.clear();
    return c;
}

} // namespace

bool NodoGruppo(const platform::TreeView& tv, int i) {
    const QString testo = tv.Text(i);
    // A worst line without children is itself a trace, so only one with members counts as a group.
    return gruppoPosizione(testo) || (testo.contains(Worst) && tv.Children(i) > 0);
}

int16_t ControllaNodoSottoMeasure(const platform::TreeView& tv, int nodo) {
    for (int i = nodo; tv.Exists(i) && tv.Root(i) != i; i = tv.Parent(i)) {
        const QString padre = tv.Text(tv.Parent(i));
        // Tested at each level from the nearest parent up, so the closest matching heading
        // decides.
        if (padre.contains(QLatin1String("Pre Scan")))
            return 0;
        if (padre.contains(QLatin1String("Measure")))
            return 1;
    }
    return 0;
}

RisoluzioneNodo RisolviNodo(platform::TreeView& tv, bool avanti, int16_t prioritaMT, int riserva) {
    RisoluzioneNodo r;
    int nodo = tv.SelectedItem();
    if (nodo == 0 && tv.Exists(riserva))
        nodo = riserva;
    if (nodo == 0)
        return r;
    // Every move goes deeper (forward) or earlier (backward): the walk ends within the tree.
    for (int passi = 0; NodoGruppo(tv, nodo) && passi <= tv.Count(); ++passi) {
        const int verso = avanti ? tv.Child(nodo) : precedente(tv, nodo);
        // A group with nowhere to go stays selected and is resolved as it stands.
        if (verso == 0)
            break;
        nodo = verso;
    }
    tv.SetSelected(nodo, true);
    r.indice = nodo;

    const QString testo = tv.Text(nodo);
    QString padre = tv.Text(tv.Parent(nodo));
    // The order of these tests matters: worst lines and their members are settled first, so a
    // member's text is not taken for a plain result kind further down.
    if (testo.contains(Worst)) {
        r.titolo = titoloWorst(testo);
    } else if (padre.contains(Worst)) {
        // A member "QP" under "Worst: 3" gives "W_03-QP".
        r.titolo = titoloWorst(padre) + QLatin1Char('-') + testo;
    } else if (testo.startsWith(Inviluppo) || testo == RadiceMisura) {
        if (testo == RadiceInviluppoMisura) {
            r.titolo = QStringLiteral("ENVMEASMT");
            r.tipoVista = 3;
            r.nodoMeasure = 0;
        } else if (testo == RadiceMisura) {
            r.titolo = QStringLiteral("MEASMT");
            r.tipoVista = 2;
            r.nodoMeasure = 1;
        } else {
            // Any other envelope text, the prescan root included, shares this title and keeps view
            // type 1.
            r.titolo = Inviluppo;
            r.nodoMeasure = 0;
        }
    } else if (testo == Differenza) {
        r.titolo = Differenza;
        r.differenza = true;
    } else if (!nodoPosizione(testo)) {
        // A result kind outside a worst line belongs to the first worst. If no code is found, the
        // text follows a dash, as in "W_01-QP". The parent is then cleared, so the caption is the
        // node's text alone.
        const QString k = ConvertiTipoRisultato(testo, StileCodice);
        r.titolo = QStringLiteral("W_01") + (k.isEmpty() ? QLatin1Char('-') + testo : k);
        padre.clear();
    } else {
        r.nodoMeasure = ControllaNodoSottoMeasure(tv, nodo);
        const bool misura = r.nodoMeasure == 1;
        const QString p = ultimi3(padre);
        const QString c = ultimi3(testo);
        // The group's position comes first in the title. Under a measure, "M. 100" below "Table:
        // 090" gives "MET090_MEM100" here; with priority 0, "T. 090" below "Mast: 100" gives
        // "MEM100_MET090". Prescan leaves use PST and PSM instead.
        if (prioritaMT != 0) {
            r.titolo = (misura ? QStringLiteral("MET") : QStringLiteral("PST")) + p +
                       QLatin1Char('_') + (misura ? QStringLiteral("MEM") : QStringLiteral("PSM")) +
                       c;
            r.ordine = 2;
        } else {
            r.titolo = (misura ? QStringLiteral("MEM") : QStringLiteral("PSM")) + p +
                       QLatin1Char('_') + (misura ? QStringLiteral("MET") : QStringLiteral("PST")) +
                       c;
            r.ordine = 1;
        }
    }
    r.caption = caption(padre, testo);
    return r;
}

int NodoAdiacente(const platform::TreeView& tv, int i, bool avanti) {
    if (!tv.Exists(i))
        return i;
    if (avanti && tv.Text(i) == RadicePrescan && tv.Children(i) == 0)
        return 1;
    // Judged on the starting node: a forward walk that begins elsewhere passes over a prescan
    // root, and one that begins on it goes on to its leaves.
    const bool daPrescan = tv.Text(i) == RadicePrescan;
    int j = i;
    do {
        j = avanti ? successivo(tv, j) : precedente(tv, j);
    } while (j != 0 && (NodoGruppo(tv, j) || (avanti && !daPrescan && tv.Text(j) == RadicePrescan &&
                                              tv.Parent(j) == 0)));
    // Running off either end returns the starting node, which callers read as no move.
    return j == 0 ? i : j;
}

QString DetNodoSelArchivioMT(bool avanti) {
    // Defaults come first, so without a tree these three are still reset, while node index and
    // caption keep their values.
    graph::TipoNodoMTSel = 1;
    graph::SottoTipoNodoMTSel = 0;
    settings::VistaDifferenza = core::False;
    platform::TreeView* tv = AlberoTV();
    if (!tv)
        return {};
    const RisoluzioneNodo r =
        RisolviNodo(*tv, avanti, core::g::ParComuniRec.PrioritaMT, IndiceNodoSelTV);
    graph::TipoNodoMTSel = r.tipoVista;
    graph::SottoTipoNodoMTSel = r.ordine;
    // -1 means the node says nothing about it, as for worst lines and the difference, and the
    // earlier value stands.
    if (r.nodoMeasure >= 0)
        NodoMeasureMT = r.nodoMeasure;
    settings::VistaDifferenza = r.differenza ? core::True : core::False;
    if (r.indice != 0)
        IndiceNodoSelTV = int16_t(r.indice);
    CaptionNodoSel = r.caption;
    return r.titolo;
}

bool SelezionaNodoAdiacenteTV(bool avanti) {
    platform::TreeView* tv = AlberoTV();
    if (!tv || tv->Count() == 0)
        return false;
    int i = tv->SelectedItem();
    // With nothing selected the walk starts from the remembered index, limited to the nodes that
    // exist now, since the tree may have shrunk.
    if (i == 0)
        i = std::clamp<int>(IndiceNodoSelTV, 1, tv->Count());
    const int j = NodoAdiacente(*tv, i, avanti);
    tv->SetSelected(j, true);
    IndiceNodoSelTV = int16_t(std::clamp(j, 1, tv->Count()));
    return j != i;
}

// -1 for no match lets a caller tell a missing set from entry 0, the main results.
int VoceElencoArchivio(const QString& titolo) {
    const QStringList& elenco = scantab::ElencoFileArchivio;
    const QString alto = titolo.toUpper();
    for (int k = 0; k < elenco.size(); ++k)
        if (elenco[k].toUpper() == alto)
            return k;
    return -1;
}

} // namespace archive
