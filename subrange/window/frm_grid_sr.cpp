// `FrmGridSR`'s loading, first activation and closing, its buttons, the detector boxes and the
// two setting boxes.

#include "subrange/window/frm_grid_sr.h"

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/text_entry.h"
#include "core/ultimi_percorsi.h"
#include "core/window_style.h"
#include "platform/file_names.h"
#include "platform/xp_controls.h"
#include "scantab/rows.h"
#include "settings/queue/working_panel.h"
#include "subrange/peaks/freq_table_build.h"
#include "subrange/records/sub_range_file.h"
#include "subrange/run/execute_sr.h"
#include "subrange/window/open_close.h"
#include "subrange/window/sub_range_params.h"
#include "sweep/sub_range_calls.h"
#include "tables/sub_range_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace subrange {

namespace {

// The one open window. A `QPointer` turns null by itself if the window is destroyed without
// passing through `closeEvent`, as when its owner is deleted.
QPointer<FrmGridSR>& aperta() {
    static QPointer<FrmGridSR> finestra;
    return finestra;
}

constexpr int32_t ColoreErrore = 0x8080FF;
// The cast is needed because values with the top bit set do not fit a signed 32-bit integer as
// they are written.
constexpr int32_t ColoreFinestra = static_cast<int32_t>(0x80000005);
constexpr int32_t ColoreFacciaPulsanti = static_cast<int32_t>(0x8000000F);
constexpr int16_t KeypadNumero = 0;
constexpr int16_t KeypadTempo = 1;

QString CartellaTabelle() {
    return core::g::DirBase + QStringLiteral("Table");
}

} // namespace

// Null from `closeEvent` onwards, even though the closing window is deleted a little later;
// callers must test it each time and not keep the pointer.
FrmGridSR* FinestraGridSR() {
    return aperta().data();
}

FrmGridSR::FrmGridSR(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FrmGridSR"));
    setModal(false);
    // Every opening builds a new window, so nothing kept in its members, such as the snapshot of
    // the last frequency table, survives a close.
    setAttribute(Qt::WA_DeleteOnClose);
    aperta() = this;
    tables::RegistraFrmGridSR(this);
    // Must come before the connections: the control pointers are null until it has run.
    creaControlli();
    connect(CMBLoadSR, &XPButton::Click, this, &FrmGridSR::CMBLoadSRClick);
    connect(CMBSaveSRAs, &XPButton::Click, this, &FrmGridSR::CMBSaveSRAsClick);
    connect(CMBRemoveRowSR, &XPButton::Click, this, &FrmGridSR::CMBRemoveRowSRClick);
    connect(CMBEditFreqTab, &XPButton::Click, this, &FrmGridSR::CMBEditFreqTabClick);
    connect(CMBExecuteSR, &XPButton::Click, this, [this] { CMBExecuteSRClick(*this); });
    connect(CMBExitSR, &XPButton::Click, this, &FrmGridSR::CMBExitSRClick);
    for (int k = 0; k < 6; ++k) {
        // The box's click and its change both run the rule.
        connect(CHKDetectorSR[size_t(k)], &XPCheck::Change, this,
                [this, k] { CHKDetectorSRClick(k); });
    }
    // Each setting box has three ways in: a double click opens the keypad first, while Enter and
    // loss of focus apply the text already there.
    connect(TBNumStepFTSR, &XPText::DblClick, this, [this] { TBNumStepFTSRApplica(true); });
    connect(TBNumStepFTSR, &XPText::returnPressed, this, [this] { TBNumStepFTSRApplica(false); });
    connect(TBNumStepFTSR, &XPText::LostFocus, this, [this] { TBNumStepFTSRApplica(false); });
    connect(TBHoldTimeSR, &XPText::DblClick, this, [this] { TBHoldTimeSRApplica(true); });
    connect(TBHoldTimeSR, &XPText::returnPressed, this, [this] { TBHoldTimeSRApplica(false); });
    connect(TBHoldTimeSR, &XPText::LostFocus, this, [this] { TBHoldTimeSRApplica(false); });
    connect(TimerInsFreqGraf, &QTimer::timeout, this, &FrmGridSR::TimerInsFreqGrafTimer);

    // Form_Load.
    core::g::TipoTabellaEditor = 2;
    CopiaStatoLimite = -1;
    AttivazioneFatta = false;
    griglia.SpostaFocus = true;
    TastieraAperta = false;
    griglia.AvvisoPicchiMostrato = false;
    core::ImpostaAspettoForm(this);
    CreaGridSRVuota();
    VisualizzaParaSR(*this);
    // The hook may be unset, and calling an empty `std::function` would throw.
    if (const auto& copia = sweep::subRangeCalls().CopiaImmagineGrafico)
        copia();
    AggiornaLimite();
    Mostra();
}

FrmGridSR::~FrmGridSR() = default;

// Copies the model into the controls, never the other way. The rows are aligned first because the
// loops index `celle` up to `griglia.last()` and need a control there for each row.
void FrmGridSR::Mostra() {
    allineaRighe();
    for (int c = 0; c < NumColonneSR; ++c) {
        for (int r = 0; r <= griglia.last(); ++r) {
            XPText* cella = celle[size_t(c)][size_t(r)];
            const CellaSR& v = griglia.righe[size_t(r)][size_t(c)];
            // An unchanged text is left alone, since setting it again would move the operator's
            // caret. The cell is blocked during the write so that the program's own change is not
            // taken for typing.
            if (cella->text() != v.testo) {
                cella->setBlocked(true);
                cella->setText(v.testo);
                cella->setBlocked(false);
            }
            const bool margin = c == ColonnaMargin;
            cella->setEnabled(!margin || griglia.marginAbilitato);
            // A disabled Margin cell shows the button colour even when its error mark is set; the
            // mark shows only while the column is enabled.
            if (margin && !griglia.marginAbilitato)
                cella->setBackColor(ColoreFacciaPulsanti);
            else
                cella->setBackColor(v.errore ? ColoreErrore : ColoreFinestra);
        }
    }
    for (XPButton* b : {CMBSaveSRAs, CMBEditFreqTab, CMBExecuteSR})
        b->setEnabled(griglia.pulsantiTabella);
    if (griglia.focus) {
        const PosizioneCella p = *griglia.focus;
        // The request is cleared before it is carried out: `setFocus` runs the focus handlers at
        // once, and a request left standing would pull the focus back at the next `Mostra`. A
        // request for a vanished row or a disabled cell is simply dropped.
        griglia.focus.reset();
        if (p.riga >= 0 && p.riga <= griglia.last()) {
            XPText* cella = celle[size_t(p.colonna)][size_t(p.riga)];
            if (cella->isEnabled())
                cella->setFocus();
        }
    }
}

// Takes a bare name, without folder or extension: "Bands" becomes Bands.FSR in the Table folder.
// The file is read before the title and remembered path change, so a refusal leaves both
// untouched.
void FrmGridSR::LoadSubRange(const QString& nome) {
    const QString path = platform::ChildPath(CartellaTabelle(), nome + QStringLiteral(".FSR"));
    if (path.isEmpty())
        return;
    // A file that is no sub-range table leaves the table on show as it is.
    if (LeggiFileSubRange(path) == EsitoCaricaSR::Rifiutato)
        return;
    setWindowTitle(QStringLiteral("Sub Range: ") + nome);
    core::g::LoadSaveRec.NomeScelto = path;
    // The slot has a fixed length: a shorter path is padded with blanks and a longer one is cut.
    // Readers therefore trim it, as `FormActivate` does.
    core::g::UltimiPercorsiRec.Percorso[core::PathSlotSubRange] =
        path.leftJustified(core::UltimiPercorsiSlotLength, QLatin1Char(' '), true);
    core::SalvaFilePTH();
    leggiCelle();
    RigheDaTabella(griglia);
    Mostra();
}

// Switching the limit clears the Margin column's error marks but leaves its texts, so values typed
// earlier are still there when the column is enabled again.
void FrmGridSR::AggiornaLimite() {
    griglia.marginAbilitato = core::g::ParComuniRec.LimitOn[0] == 1;
    for (RigaSR& r : griglia.righe)
        r[ColonnaMargin].errore = false;
    Mostra();
}

void FrmGridSR::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Put off to the event loop, so the load runs once the showing is complete. If the window is
    // shown twice before that, two calls are queued and the flag lets only the first one work.
    if (!AttivazioneFatta)
        QTimer::singleShot(0, this, &FrmGridSR::FormActivate);
}

void FrmGridSR::FormActivate() {
    if (AttivazioneFatta)
        return;
    AttivazioneFatta = true;
    core::CaricaFilePTH();
    const QString ricordato =
        core::Trim(core::g::UltimiPercorsiRec.Percorso[core::PathSlotSubRange]);
    // A remembered table that has since been deleted or moved is skipped, and the grid stays
    // empty. Only the name is passed on, and `LoadSubRange` looks for it in the Table folder.
    if (!ricordato.isEmpty() && QFileInfo(ricordato).isFile())
        LoadSubRange(core::DetNomeFileSenzaExt(ricordato));
    // Comes after the load, whose `Mostra` may have placed the focus elsewhere; the window starts
    // on the first F.Start cell.
    celle[ColonnaFStart][0]->setFocus();
}

void FrmGridSR::closeEvent(QCloseEvent* event) {
    // Stopped first, so that no graph pick is written into a window on its way out.
    TimerInsFreqGraf->stop();
    core::g::TipoTabellaEditor = -1;
    RipristinaMainWindow();
    // Forgotten here and not in the destructor, because the deletion comes later and an opening in
    // between must not find the dying window. The test keeps a different, newer window registered.
    if (aperta() == this)
        aperta() = nullptr;
    tables::RegistraFrmGridSR(nullptr);
    QDialog::closeEvent(event);
}

// Runs the file dialog and returns the name through the shared `LoadSaveRec`; an empty answer
// means the operator left without choosing, and both callers then stop.
QString FrmGridSR::chiediNome(const QString& titolo, bool load) {
    core::g::FlagChiusuraForm = core::True;
    const XPButton* pulsanti[] = {CMBSaveSRAs, CMBLoadSR, CMBEditFreqTab, CMBExitSR};
    std::array<bool, 4> visibili{};
    for (size_t i = 0; i < 4; ++i) {
        // `isVisibleTo` gives each button's own state whatever the window's, so a button hidden
        // before the dialog stays hidden after it.
        visibili[i] = pulsanti[i]->isVisibleTo(this);
        const_cast<XPButton*>(pulsanti[i])->hide();
    }
    const int left = x();
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    // Twice the screen width puts the window out of sight without hiding it: on a 1024-pixel
    // screen it goes to x = 2048. The old x is restored at the end.
    move(2 * (schermo ? schermo->geometry().width() : 0), y());
    // Created before the dialog opens, so that it has a folder to list even when no table was ever
    // saved.
    core::CreaDirSenzaErrori(CartellaTabelle() + QLatin1Char('/'));
    core::LoadSaveRec& r = core::g::LoadSaveRec;
    r.Titolo = titolo;
    r.Estensione = QStringLiteral("FSR");
    r.Cartella = QStringLiteral("Table/");
    r.NomeDefault = QStringLiteral("Table");
    r.ModoLoad = load ? core::True : core::False;
    r.NoneVietato = core::True;
    r.SoloCartelle = core::False;
    {
        core::FrmLoadSave dialogo(this);
        dialogo.exec();
    }
    for (size_t i = 0; i < 4; ++i)
        const_cast<XPButton*>(pulsanti[i])->setVisible(visibili[i]);
    move(left, y());
    return r.NomeScelto;
}

void FrmGridSR::CMBLoadSRClick() {
    const QString nome = chiediNome(QStringLiteral("Load Sub Range"), true);
    if (nome.isEmpty())
        return;
    core::g::LoadSaveRec.NomeSalvato = nome;
    LoadSubRange(nome);
}

void FrmGridSR::CMBSaveSRAsClick() {
    const QString nome = chiediNome(QStringLiteral("Save Sub Range As"), false);
    if (nome.isEmpty())
        return;
    // The save answer already carries its extension, unlike the load answer, to which
    // `LoadSubRange` adds .FSR; appending it here would double it.
    const QString path = platform::ChildPath(CartellaTabelle(), nome);
    if (path.isEmpty())
        return;
    core::g::UltimiPercorsiRec.Percorso[core::PathSlotSubRange] =
        path.leftJustified(core::UltimiPercorsiSlotLength, QLatin1Char(' '), true);
    core::SalvaFilePTH();
    SalvaFreqSubRange(path);
}

void FrmGridSR::CMBRemoveRowSRClick() {
    leggiCelle();
    RimuoviRigaCorrente(griglia);
    Mostra();
}

void FrmGridSR::CMBEditFreqTabClick() {
    // Emptied before the build so that no entries of an earlier table remain. The snapshot is
    // taken after it, and so describes the settings the table was built from.
    core::g::FreqTabMTRec = {};
    CreaFreqTabDaSubRange(*this, true);
    CopiaSubRange = core::g::SubRangeRec;
    // A reference, so the trimmed name also goes back into the settings and equals the copy kept
    // in the snapshot.
    QString& nome = core::g::ParComuniRec.NomeLimit[0];
    nome = core::Trim(nome);
    CopiaNomeLimite = nome;
    CopiaStatoLimite = core::g::ParComuniRec.LimitOn[0];
}

void FrmGridSR::CMBExitSRClick() {
    close();
}

void FrmGridSR::CHKDetectorSRClick(int indice) {
    // Counts the unchecked boxes from 1 to 5; Peak is left out because it is always on. With only
    // box 1 checked the count is 4.
    int spenti = 0;
    for (int k = 1; k < 6; ++k)
        spenti += CHKDetectorSR[size_t(k)]->isChecked() ? 0 : 1;
    auto stato = [this](int k) { return int16_t(CHKDetectorSR[size_t(k)]->isChecked() ? 1 : 0); };
    const int16_t hold =
        scantab::DetHoldTimeDefaultDet(stato(1), stato(4), stato(5), int16_t(spenti));
    // Any click on a detector replaces the hold time, including one the operator typed by hand.
    TBHoldTimeSR->setText(core::StrInt(hold));
    auto& par = core::g::ParComuniRec;
    par.HoldTimeSR = float(hold);
    XPCheck* peak = CHKDetectorSR[0];
    // Peak is checked again with the box blocked, so that the correction does not start this
    // handler a second time. It must precede the store below, which would otherwise record Peak as
    // off.
    if (!peak->isChecked()) {
        peak->setBlocked(true);
        peak->setChecked(true);
        peak->setBlocked(false);
    }
    par.DetectorSR[size_t(indice)] = stato(indice);
    ControllaVisCMBExecuteSR(*this);
    settings::SalvaPannelloLavoro();
}

void FrmGridSR::TBNumStepFTSRApplica(bool tastiera) {
    if (tastiera)
        core::ApriKeyboardTB(*TBNumStepFTSR, KeypadNumero);
    scantab::ControllaTBNumStep(*TBNumStepFTSR);
    const double v = core::Val(TBNumStepFTSR->text());
    auto& par = core::g::ParComuniRec;
    // Enter followed by loss of focus applies the same text twice; the comparison keeps the second
    // pass from writing the panel file again.
    if (v != par.NumPassiFTSR) {
        par.NumPassiFTSR = core::CIntOr(v, par.NumPassiFTSR);
        settings::SalvaPannelloLavoro();
    }
}

void FrmGridSR::TBHoldTimeSRApplica(bool tastiera) {
    if (tastiera)
        core::ApriKeyboardTB(*TBHoldTimeSR, KeypadTempo);
    scantab::ControllaTBHoldTime(*TBHoldTimeSR);
    // Narrowed to `float` before the comparison, because the stored value is one: 0.1 as a double
    // never equals 0.1 as a float, and every focus loss would save the panel.
    const float v = core::CSng(core::Val(core::NormalizzaSepDec(TBHoldTimeSR->text())));
    auto& par = core::g::ParComuniRec;
    if (v != par.HoldTimeSR) {
        par.HoldTimeSR = v;
        settings::SalvaPannelloLavoro();
    }
}

} // namespace subrange
