/*
 * Edits elements of the shared options record through coloured swatches. One table ties a swatch
 * name to its record field, and the event filter, the painting and the picker titles all work from
 * it. A click goes from the filter to the picker, then the record, the swatch, the options file
 * and the main window are updated in that order. Default and Load replace many fields, so they
 * refresh the whole display instead. The record copied at the end of the constructor is the
 * reference for detecting changes and for restoring. OK, Cancel and the close box all pass through
 * the closing override, which a flag tells whether to restore.
 */
#include "shell/colours/frm_colors.h"

#include "core/common_dialog.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/options_snapshot.h"
#include "core/par_stand_file.h"
#include "core/safe_files.h"
#include "core/seleziona_colore.h"
#include "core/window_style.h"
#include "link/frm_remote_link.h"
#include "link/vocabulary.h"
#include "platform/ole_color.h"
#include "platform/xp_controls.h"
#include "shell/colours/colour_fields.h"
#include "shell/colours/colour_file.h"
#include "shell/colours/options_restore.h"
#include "shell/colours/redraw_requests.h"
#include "shell/main_controls.h"

#include <QEvent>
#include <QLabel>

namespace shell {

namespace {

using core::True;

const QString FiltroColori = QStringLiteral("Color files (*.COL)|*.COL|");

/// Element `indice` of the colour field `campo`; null for the grid type or an index outside.
int32_t* colore(core::ParStandRec& p, CampoColore campo, int indice) {
    // The generic lambda takes fixed arrays of any length and checks the index against the real
    // size, so one bounds test serves fields of 2, 12 and 20 elements.
    const auto elemento = [indice](auto& campi) -> int32_t* {
        if (indice < 0 || static_cast<size_t>(indice) >= campi.size())
            return nullptr;
        return &campi[static_cast<size_t>(indice)];
    };
    switch (campo) {
    case CampoColore::SfondoGrafico:
        return elemento(p.ColoreSfondoGrafico);
    case CampoColore::EtichetteGrafico:
        return elemento(p.ColoreEtichetteGrafico);
    case CampoColore::Griglia:
        return elemento(p.ColoreGriglia);
    case CampoColore::SottoGriglia:
        return elemento(p.ColoreSottoGriglia);
    case CampoColore::GrigliaTratteggiata:
        return elemento(p.ColoreGrigliaTratteggiata);
    case CampoColore::MaxHoldAn:
        return elemento(p.ColoreMaxHoldAn);
    case CampoColore::DetRif:
        return elemento(p.ColoreDetRif);
    case CampoColore::DetConfronto:
        return elemento(p.ColoreDetConfronto);
    case CampoColore::Limit:
        return elemento(p.ColoreLimit);
    case CampoColore::SfondoMa:
        return &p.ColoreSfondoMa;
    case CampoColore::EtichetteMa:
        return &p.ColoreEtichetteMa;
    case CampoColore::BarMeterMa:
        return &p.ColoreBarMeterMa;
    // The grid type is a number and not a colour, so it falls through to the null return.
    case CampoColore::TipoGriglia:
        break;
    }
    return nullptr;
}

void pittura(QWidget* campione, int32_t ole) {
    // A null sample is accepted because the painting loop asks for every index of a field,
    // including those that have no swatch.
    if (!campione)
        return;
    campione->setProperty("FillColor", ole);
    QPalette palette = campione->palette();
    palette.setColor(QPalette::Window, platform::OleColorToQColor(ole));
    campione->setPalette(palette);
}

bool analyzerConHold() {
    return core::mainwin::CurrentTab() == core::mainwin::TabAnalyzer &&
           core::g::ParComuniRec.HoldWhenDone == 1;
}

} // namespace

// Fields with several elements hold the screen colours in the first half and the picture colours
// in the second. The count must not exceed the length of the record's array, since the painting
// loop dereferences the element without a test. Titles end in a space because the set name is
// appended to them.
const QList<FrmColors::Campione>& FrmColors::Campioni() {
    static const QList<Campione> campioni = {
        {"FrmBackGroundGrid", CampoColore::SfondoGrafico, "Grid BackGround ", 2},
        {"FRMColorLabelsGrid", CampoColore::EtichetteGrafico, "Grid Labels ", 2},
        {"FRMColorLineGrid", CampoColore::Griglia, "Grid ", 2},
        {"FRMColorLineSubGrid", CampoColore::SottoGriglia, "Sub Grid ", 2},
        {"FRMColorLineGridTrat", CampoColore::GrigliaTratteggiata, "Grid ", 2},
        {"FrmMaxHoldAn", CampoColore::MaxHoldAn, "Max Hold Analyzer ", 2},
        {"FrmColorDetRefMeas", CampoColore::DetRif, "Reference Detector ", 12},
        {"FrmColorDetCompMeas", CampoColore::DetConfronto, "Compare Detector ", 12},
        {"FRMcolorLimit", CampoColore::Limit, "Limit ", 20},
        {"FrmBackGroundMa", CampoColore::SfondoMa, "Manual BackGround ", 1},
        // The Manual labels picker is titled as the graph labels one.
        {"FRMColorLabelsMa", CampoColore::EtichetteMa, "Grid Labels ", 1},
        {"FRMColorBarMeterMa", CampoColore::BarMeterMa, "Bar Meter ", 1},
    };
    return campioni;
}

FrmColors::FrmColors(QWidget& mainForm) : QDialog(&mainForm), main_(mainForm) {
    setObjectName("FrmColors");
    setWindowTitle("Colors");
    // Must be filled before the controls are created, as each swatch puts a set name into its
    // accessible name.
    nomiSetColori_ = {QStringLiteral("Screen"), QStringLiteral("BMP")};
    creaControlli();

    core::ImpostaAspettoForm(this);
    VisualizzaColori();
    abilitaFrameGriglia(core::g::ParStandRec.TipoGriglia);
    // Taken once the record shows: what Cancel puts back and what tells a change.
    core::SalvaSnapshotOpzioni();
    copiaParStandIniziale_ = core::g::ParStandRec;
}

FrmColors::~FrmColors() {
    // Destroyed without closing (its owner went first): the flags must not stay raised.
    if (!chiusa_) {
        core::CancellaSnapshotOpzioni();
        rxlink::FinestraOpzioniAperta = core::False;
        core::g::FlagChiusuraForm = True;
    }
}

void FrmColors::VisualizzaColori() {
    // Both measures show the same six detector names, so each name goes to two labels.
    for (int d = 0; d < 6; ++d)
        for (const char* nome : {"LBColorDetRefMeas", "LBColorDetCompMeas"})
            if (auto* label = FindControl<QLabel>(*this, nome, d))
                label->setText(rxlink::TabNomiDet[static_cast<size_t>(d)].Nome);
    // The type comes from the stored record, so a value outside the options is ignored here and
    // leaves their checked state alone.
    const int tipo = core::g::ParStandRec.TipoGriglia;
    if (tipo >= 0 && tipo < optTypeGrid_.size())
        optTypeGrid_[tipo]->setChecked(true);
    ColoraFRMDiEsmpio();
}

void FrmColors::ColoraFRMDiEsmpio() {
    auto& par = core::g::ParStandRec;
    for (const Campione& c : Campioni()) {
        if (c.elementi == 1) {
            // A single swatch was named without an index and has to be looked up without one.
            pittura(FindControl(*this, c.nome), *colore(par, c.campo, 0));
            continue;
        }
        // Elements without a swatch (limits 5-9 and 15-19) are passed over.
        for (int i = 0; i < c.elementi; ++i)
            pittura(FindControl(*this, c.nome, i), *colore(par, c.campo, i));
    }
}

// Half the element count is the size of a set. With 20 limits, item 12 gives 12 / 10 = 1, the
// pictures, and item 4 gives 0, the screen. A single swatch is answered first because 1 / 2 is 0
// in integers and would be a division by zero.
int FrmColors::SetDelCampione(const Campione& c, int indice) {
    return c.elementi == 1 ? 0 : indice / (c.elementi / 2);
}

void FrmColors::SwatchClick(const Campione& c, int indice) {
    const int set = SetDelCampione(c, indice);
    int32_t* campo = colore(core::g::ParStandRec, c.campo, c.elementi == 1 ? 0 : indice);
    if (!campo)
        return;
    const int32_t scelto =
        core::SelezionaColore(this, QString::fromLatin1(c.titolo) + nomiSetColori_[set], *campo);
    // A failed picker answers negative; a system colour cannot be picked. The same colour
    // (also the picker closed without a choice) is no change.
    if (scelto < 0 || scelto == *campo)
        return;
    *campo = scelto;
    // The lookup takes -1 for a single swatch, while the record element and the refresh request
    // use 0 for the same swatch.
    pittura(FindControl(*this, c.nome, c.elementi == 1 ? -1 : indice), scelto);
    core::SalvaFileEPN(FileOpzioni());
    AggiornaColoreCambiato(main_, c.campo, c.elementi == 1 ? 0 : indice);
    ControllaVarColori();
}

// There is no test for an unchanged type, so clicking the selected option again still saves and
// refreshes.
void FrmColors::OPTtypeGridClick(int indice) {
    optTypeGrid_[indice]->setChecked(true);
    core::g::ParStandRec.TipoGriglia = int16_t(indice);
    core::SalvaFileEPN(FileOpzioni());
    abilitaFrameGriglia(indice);
    AggiornaColoreCambiato(main_, CampoColore::TipoGriglia, indice);
    ControllaVarColori();
}

// Leaves enabled only the frame whose index equals the type; a type other than 0 or 1 disables
// both.
void FrmColors::abilitaFrameGriglia(int tipo) {
    for (int t = 0; t < 2; ++t)
        if (QWidget* frame = FindControl(*this, "FrmGridType", t))
            frame->setEnabled(t == tipo);
}

void FrmColors::CMBDefaultColorClick() {
    CopiaColoriGrafDefault(core::g::ColoriDefault, core::g::ParStandRec);
    VisualizzaColori();
    abilitaFrameGriglia(core::g::ParStandRec.TipoGriglia);
    core::SalvaFileEPN(FileOpzioni());
    // Any number of colours may have changed, so the whole set is applied and not a single field
    // as after a swatch click.
    ImpostaColori(main_);
    ControllaVarColori();
}

void FrmColors::CMBLoadColorClick() {
    hide();
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Panels/"));
    QString proposto = FileColoriPredefinito();
    QString scelto;
    const QString nome = core::RichiamaCommonDialog(
        core::CommonDialogOpen, FiltroColori, QStringLiteral("Load Color"), proposto, scelto, this);
    // An empty name means that no file was chosen. The file is read only after that test, and if
    // reading fails nothing is redrawn or saved.
    if (!nome.isEmpty() && CaricaColoriDaFile(nome, this)) {
        VisualizzaColori();
        abilitaFrameGriglia(core::g::ParStandRec.TipoGriglia);
        core::SalvaFileEPN(FileOpzioni());
        ImpostaColori(main_);
        ControllaVarColori();
    }
    // Reached on every path, so the window comes back even when the dialog was cancelled or the
    // load failed.
    show();
}

void FrmColors::CMBSaveColorClick() {
    hide();
    core::CreaDirSenzaErrori(core::g::DirBase + QStringLiteral("Panels/"));
    QString proposto = FileColoriPredefinito();
    QString scelto;
    const QString nome =
        core::RichiamaCommonDialog(core::CommonDialogSave, FiltroColori,
                                   QStringLiteral("Save Color As"), proposto, scelto, this);
    // Uses the same routine as the options file, only with another name, and changes neither the
    // record nor the Cancel state.
    if (!nome.isEmpty())
        core::SalvaFileEPN(nome);
    show();
}

// Nothing is saved here because each change was already written when it was made.
void FrmColors::CMBOKClick() {
    if (analyzerConHold())
        RichiestaRidisegnoHold = True;
    core::CancellaSnapshotOpzioni();
    // Has to be set before accept(), which calls done() at once; otherwise done() would take this
    // for the close box and undo the changes.
    chiusaDaCodice_ = true;
    accept();
}

void FrmColors::CMBCancelClick() {
    RipristinaColori();
    // Runs after the restore so that the comparison sees the restored record.
    ControllaVarColori();
    chiusaDaCodice_ = true;
    reject();
}

// The record goes back first, since the swatches, the frames and the main window are all refreshed
// from it.
void FrmColors::RipristinaColori() {
    RipristinaOpzioniIniziali(copiaParStandIniziale_);
    VisualizzaColori();
    abilitaFrameGriglia(core::g::ParStandRec.TipoGriglia);
    ImpostaColori(main_);
}

void FrmColors::ControllaVarColori() {
    const bool diversi = ColoriGrafDiversi(core::g::ParStandRec, copiaParStandIniziale_);
    cmbCancel_->setEnabled(diversi);
    // The request is only ever raised here; going back to the opening colours does not lower it.
    if (diversi && analyzerConHold())
        RichiestaRidisegnoHold = True;
}

void FrmColors::done(int result) {
    // Guards against a second call, which would otherwise restore the options again and emit the
    // closing signal twice.
    if (!chiusa_) {
        if (!chiusaDaCodice_)
            RipristinaColori();
        chiusura();
    }
    QDialog::done(result);
}

void FrmColors::chiusura() {
    // Set before the signal goes out, so a slot that closes the window again finds it closed, and
    // the destructor skips its own cleanup.
    chiusa_ = true;
    core::CancellaSnapshotOpzioni();
    rxlink::FinestraOpzioniAperta = core::False;
    core::g::FlagChiusuraForm = True;
    emit Chiusa();
}

// Receives the events of the swatches, which creaCampione registers with this dialog. The object
// name selects the table entry and the "Index" property the element; a single swatch lacks that
// property and counts as element 0. Returning true stops the release from reaching the swatch.
bool FrmColors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const QString nome = watched->objectName();
        for (const Campione& c : Campioni()) {
            if (nome == QLatin1String(c.nome)) {
                const QVariant indice = watched->property("Index");
                SwatchClick(c, indice.isValid() ? indice.toInt() : 0);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
