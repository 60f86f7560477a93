/*
 * Builds the archive tree from a list of result-set titles and fits the window around it.
 * CompilaTreeViewFileSweep refreshes the global list, clears and hides the tree, and hands both to
 * RiempiAlbero, which sends entry 0 to Radici and each later entry to Voce. Costruzione carries
 * the current root, group and last captions from one entry to the next, so titles share a group
 * node only when they are adjacent in the list. Node numbers start at 1, and 0 stands for the top
 * level or for a node not yet created.
 */
#include "archive/tree/tree_build.h"

#include "archive/main_window_controls.h"
#include "archive/selection/result_kinds.h"
#include "archive/selection/result_sets.h"
#include "archive/tree/tree_control.h"
#include "archive/tree/tree_state.h"
#include "archive/tree/tree_titles.h"
#include "archive/view/archive_state.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "graph/marker_readout.h"
#include "platform/do_events.h"
#include "platform/tree_view.h"
#include "scantab/detector_selections.h"
#include "shell/main_controls.h"
#include "sweep/main_window_controls.h"
#include "sweep/run/pass_label.h"

#include <QTreeWidget>

namespace archive {

namespace {

constexpr int16_t AncillareMastTable = 5;
// Picture numbers as ImageListTV counts them, from 1; they must change together with the cases
// that draw them.
constexpr int16_t IconaRadice = 1;
constexpr int16_t IconaWorst = 2;
constexpr int16_t IconaTavola = 12;
constexpr int16_t IconaMast = 13;
/// A root or worst group opens only while fewer nodes exist.
constexpr int NodiEspansi = 12;
/// Lists longer than this show the build's progress.
constexpr int UltimoSenzaBarra = 100;

const QString RadiceInviluppoMisura =
    QStringLiteral("Envelope") + QLatin1Char(' ') + QStringLiteral("Measure");
const QString RadiceMisura = QStringLiteral("Measure");
const QString RadicePrescan =
    QStringLiteral("Envelope") + QLatin1Char(' ') + QStringLiteral("Pre Scan");

// The kind of position title handled last. Prescan and measure titles share one group and one pair
// of remembered positions, so a change of kind has to reset these.
enum class Famiglia { Nessuna, Prescan, Misura };

/// The state of one build.
class Costruzione {
public:
    Costruzione(platform::TreeView& tv, const QStringList& elenco, const ParAlbero& par)
        : tv_(tv), elenco_(elenco), par_(par) {}

    // Must run before any Voce, which hangs its nodes on the roots created here.
    void Radici();
    void Voce(const QString& titolo, int c);

private:
    bool qualcuna(const std::function<bool(const QString&)>& condizione) const;
    void senzaSuffisso(const QString& titolo);
    void conSuffisso(const QString& titolo, int c);
    void espandi(int nodo, bool espanso) { tv_.SetExpanded(nodo, espanso); }

    platform::TreeView& tv_;
    const QStringList& elenco_;
    ParAlbero par_;
    // Stays 0 in a mast-table list without PSM, PST or ENVMEASMT titles; code that uses it there
    // has to test for 0 first.
    int radice_ = 0;
    int radiceMisura_ = 0;
    int gruppo_ = 0;
    QString primaPrec_;
    QString secondaPrec_;
    Famiglia famiglia_ = Famiglia::Nessuna;
    // Starts empty. Empty captions are dealt with before the comparison, so the first real caption
    // opens a group.
    QString worstPrec_;
    int gruppoWorst_ = 0;
};

// Conditions receive the entry in upper case and must compare with upper-case text. Entry 0 is
// searched too.
bool Costruzione::qualcuna(const std::function<bool(const QString&)>& condizione) const {
    for (const QString& voce : elenco_)
        if (condizione(voce.toUpper()))
            return true;
    return false;
}

void Costruzione::Radici() {
    // Outside mast-table measures entry 0 is itself the root, and everything else goes under it.
    if (!par_.mastTable) {
        const QString testo = elenco_.value(0);
        radice_ = tv_.Add(0, testo, DetIconaTipoRisultato(testo));
        return;
    }
    // The roots are added in a fixed order, so this one is node 1 when present. ControllaSelMeasMT
    // depends on that. Its number is not kept because no child is hung under it.
    if (qualcuna([](const QString& u) { return u == QLatin1String("ENVMEASMT"); }))
        tv_.Add(0, RadiceInviluppoMisura, IconaRadice);
    if (qualcuna([](const QString& u) {
            return u.contains(QLatin1String("MET")) || u.contains(QLatin1String("MEM")) ||
                   u == QLatin1String("MEASMT");
        }))
        radiceMisura_ = tv_.Add(0, RadiceMisura, IconaRadice);
    // ENVMEASMT calls for this root as well as the first one: a list with only that title gets
    // Envelope Measure as node 1 and Envelope Pre Scan as node 2.
    if (qualcuna([](const QString& u) {
            return u.contains(QLatin1String("PSM")) || u.contains(QLatin1String("PST")) ||
                   u == QLatin1String("ENVMEASMT");
        }))
        radice_ = tv_.Add(0, RadicePrescan, IconaRadice);
}

void Costruzione::Voce(const QString& titolo, int c) {
    if (TitoloConSuffisso(titolo))
        conSuffisso(titolo, c);
    else
        senzaSuffisso(titolo);
}

void Costruzione::senzaSuffisso(const QString& titolo) {
    // A mast-table measure without prescan sets has no group root to open.
    if (radice_ != 0)
        espandi(radice_, true);
    // Kind codes are tested before worst lines and positions, so a title such as "W_01^M" becomes
    // a plain child of the root and opens no group.
    if (TitoloConCodice(titolo)) {
        if (radice_ != 0)
            tv_.Add(radice_, DetCaptionTipoRisultato(titolo, StileBreve),
                    DetIconaTipoRisultato(titolo));
        return;
    }
    if (!par_.mastTable) {
        tv_.Add(radice_, sweep::DetCaptionWorst(NumeroWorst(titolo), par_.modoWorst), IconaWorst);
        return;
    }
    const QString alto = titolo.toUpper();
    // Clearing the remembered positions on a change of kind makes mast height 100 of a measure
    // open its own group even when the prescan group before it was also 100. A missing root drops
    // the leaf.
    const auto posizione = [&](Famiglia famiglia, int radice) {
        if (famiglia_ != famiglia) {
            primaPrec_.clear();
            secondaPrec_.clear();
            famiglia_ = famiglia;
        }
        if (radice != 0)
            AggiungiNodiPosizioneMT(tv_, radice, gruppo_, titolo, primaPrec_, secondaPrec_,
                                    par_.prioritaMT);
    };
    // Both halves must be present. MEASMT and ENVMEASMT match neither test and add nothing here,
    // as their roots already stand for them.
    if (alto.contains(QLatin1String("PSM")) && alto.contains(QLatin1String("PST")))
        posizione(Famiglia::Prescan, radice_);
    else if (alto.contains(QLatin1String("MEM")) && alto.contains(QLatin1String("MET")))
        posizione(Famiglia::Misura, radiceMisura_);
}

// For "W_03-L2" the number 3 gives the caption of the worst group, and the leaf under it reads
// "L2". The next title with the same caption, "W_03-L3", joins that group.
void Costruzione::conSuffisso(const QString& titolo, int c) {
    if (radice_ == 0)
        return;
    const QString w = sweep::DetCaptionWorst(NumeroWorst(titolo), par_.modoWorst);
    const bool codice = TitoloConCodice(titolo);
    // The count was taken before this entry, and the state is set again at each leaf, so the last
    // leaf decides. A group begun at count 11 opens, then its second leaf comes at count 13 and
    // closes it.
    const bool espanso = c < NodiEspansi;
    // Without a worst-line caption there is no group to make, and the set hangs directly on the
    // root.
    if (w.isEmpty()) {
        const QString testo =
            codice ? DetCaptionTipoRisultato(titolo, StileBreve) : TestoDopoTrattino(titolo);
        espandi(radice_, espanso);
        tv_.Add(radice_, testo,
                codice ? DetIconaTipoRisultato(titolo)
                       : DetIconaNodoFileTV(titolo, par_.ancillare));
        return;
    }
    if (w != worstPrec_) {
        espandi(radice_, true);
        gruppoWorst_ = tv_.Add(radice_, w, IconaWorst);
        worstPrec_ = w;
    }
    espandi(gruppoWorst_, espanso);
    tv_.Add(gruppoWorst_, TestoDopoTrattino(titolo), DetIconaNodoFileTV(titolo, par_.ancillare));
}

QWidget* barraAlbero() {
    return sweep::mw::PBTreeView();
}

} // namespace

// With prioritaMT 0, "PSM100_PST090" gives the group "Mast: 100" and the leaf "T. 090"; with
// another value the same title gives "Table: 100" and "M. 090". The caller keeps gruppo and both
// remembered positions between calls.
void AggiungiNodiPosizioneMT(platform::TreeView& tv, int radice, int& gruppo, const QString& titolo,
                             QString& mastPrec, QString& tablePrec, int16_t prioritaMT) {
    const QString a = PrimaPosizione(titolo);
    const QString b = SecondaPosizione(titolo);
    const bool mastPrima = prioritaMT == 0;
    QString& prec = mastPrima ? mastPrec : tablePrec;
    // The parent test keeps a leaf out of a group that belongs to another root, even when the
    // first position is equal.
    if (a != prec || gruppo == 0 || tv.Parent(gruppo) != radice) {
        prec = a;
        gruppo =
            tv.Add(radice, (mastPrima ? QStringLiteral("Mast: ") : QStringLiteral("Table: ")) + a,
                   mastPrima ? IconaMast : IconaTavola);
    }
    tv.Add(gruppo, (mastPrima ? QStringLiteral("T. ") : QStringLiteral("M. ")) + b,
           mastPrima ? IconaTavola : IconaMast);
    tv.SetExpanded(radice, true);
}

// The tree must be empty, because Radici and the opening limit count on node numbers starting from
// 1. An empty list adds nothing.
void RiempiAlbero(platform::TreeView& tv, const QStringList& elenco, const ParAlbero& par,
                  const std::function<void(int)>& progresso) {
    Costruzione costruzione(tv, elenco, par);
    for (int i = 0; i < elenco.size(); ++i) {
        const int c = tv.Count();
        if (progresso)
            progresso(i);
        if (i == 0)
            costruzione.Radici();
        else
            costruzione.Voce(elenco[i], c);
    }
}

void CompilaTreeViewFileSweep() {
    // A reference to the shared list, so the assignment below updates it even when there is no
    // tree and the function returns early.
    QStringList& elenco = scantab::ElencoFileArchivio;
    elenco = CompilaElencoFileRS(true, core::DetDirMeasSweep());
    graph::TipoNodoMTSel = 1;
    NodoMeasureMT = 0;
    platform::TreeView* tv = AlberoTV();
    if (!tv)
        return;
    tv->Clear();
    // This is -1 for an empty list and 0 for main results alone; both hide the tree.
    const int ultimo = int(elenco.size()) - 1;
    VisualizzaTreeViewFileSweep(ultimo > 0);

    QTreeWidget& albero = tv->Tree();
    QWidget* barra = barraAlbero();
    // The last index must exceed 100, so the bar appears from 102 entries on.
    const bool conBarra = ultimo > UltimoSenzaBarra;
    if (barra) {
        barra->setProperty("Style", 0);
        barra->setGeometry(albero.geometry());
        barra->setProperty("ValueMax", ultimo);
        barra->setVisible(conBarra);
        if (conBarra)
            barra->raise();
    }
    tv->SetImageList(ImageListTV());
    // Read after the call above has settled the visibility. isHidden tells the tree's own state
    // even while a parent window is not shown, where isVisible would be false.
    const bool visibile = !albero.isHidden();
    albero.setVisible(false);
    platform::DoEvents();

    const core::ParComuniRec& par = core::g::ParComuniRec;
    const ParAlbero parAlbero{par.Accessorio == AncillareMastTable, par.PrioritaMT,
                              core::g::ScanTabRec.ModoWorstLine, par.Accessorio};
    RiempiAlbero(*tv, elenco, parAlbero, [&](int i) {
        if (conBarra && barra)
            barra->setProperty("Value", i);
    });

    albero.setVisible(visibile);
    if (barra)
        barra->setVisible(false);
    // The stored index and the tree's selection are set together, since the click handlers work
    // from the stored index.
    if (tv->Count() >= 1) {
        IndiceNodoSelTV = 1;
        tv->SetSelected(1, true);
    }
}

void VisualizzaTreeViewFileSweep(bool visibile) {
    QTreeWidget* albero = mw::TreeViewFileSweep();
    if (!albero)
        return;
    albero->setVisible(visibile);
    QWidget* frame = mw::FRMDetSelMeas();
    using namespace shell::twips;
    // The offsets are in twips, not pixels. Shown, the tree has the frame to its right; hidden,
    // the frame takes over the tree's left edge and width, which a hidden widget keeps.
    if (visibile) {
        SetLeft(frame, Left(albero) + Width(albero) + 50);
        SetWidth(frame, Width(mw::FRMAncillary()) - 50);
        SetTop(frame, Top(albero) - 100);
    } else {
        SetLeft(frame, Left(albero));
        SetWidth(frame, Width(albero));
        SetTop(frame, Top(albero) - 50);
    }
}

} // namespace archive
