#pragma once

// The archive tree's node turned into the title of the result set it shows
// (`DetNodoSelArchivioMT`), and the selection moved to the next or previous node that shows a
// trace (`SelezionaNodoAdiacenteTV`). Group nodes (a mast or table position, a worst line) show
// none: resolving one moves the selection off it in the direction of travel. Both walk the tree
// by its structure (display order, parents and children), so they end in any layout; on the
// layouts the runs write they visit the nodes in the order the tree was built.

#include <QString>
#include <cstdint>

namespace platform {
class TreeView;
}

namespace archive {

/// What resolving a node gives: the title and the tree's state for it.
struct RisoluzioneNodo {
    QString titolo;
    /// `TipoNodoMTSel`: 1 the prescan envelope or any other node, 2 "Measure", 3 Envelope Measure.
    int16_t tipoVista = 1;
    /// `SottoTipoNodoMTSel`: 0 no position leaf, 1 a leaf with the mast first, 2 table first.
    int16_t ordine = 0;
    /// `NodoMeasureMT`; -1 where the node leaves it as it was.
    int16_t nodoMeasure = -1;
    bool differenza = false;
    QString caption;
    /// The node resolved, now the selected one; 0 for an empty tree.
    int indice = 0;
};

/// Resolves the selected node of `tv` (node `riserva` when none is selected), moving the
/// selection off a group node forward or backward.
RisoluzioneNodo RisolviNodo(platform::TreeView& tv, bool avanti, int16_t prioritaMT, int riserva);

/// 1 when the first parent text above `nodo` that holds "Pre Scan" or "Measure" holds
/// "Measure"; 0 for "Pre Scan" or when a root comes first.
int16_t ControllaNodoSottoMeasure(const platform::TreeView& tv, int nodo);

/// The node the selection moves to from node i: forward the next trace node in display order,
/// over the Envelope Pre Scan root (its trace is the list's first), from that root its first
/// leaf, or node 1 when it has none; backward the previous trace node. i itself when there is
/// none.
int NodoAdiacente(const platform::TreeView& tv, int i, bool avanti);

/// Whether a node shows no trace of its own: a position group, or a worst group with members.
bool NodoGruppo(const platform::TreeView& tv, int i);

/// On the main window's tree: the resolution applied to the globals (`IndiceNodoSelTV`,
/// `TipoNodoMTSel`, `SottoTipoNodoMTSel`, `NodoMeasureMT`, `VistaDifferenza`, `CaptionNodoSel`);
/// the title.
QString DetNodoSelArchivioMT(bool avanti);
/// Selects the adjacent trace node; `IndiceNodoSelTV` follows it. True when the selection moved.
bool SelezionaNodoAdiacenteTV(bool avanti);

/// The first entry of the archive's result list (`ElencoFileRS`) equal to a node's title,
/// ignoring case; -1 for none.
int VoceElencoArchivio(const QString& titolo);

} // namespace archive
