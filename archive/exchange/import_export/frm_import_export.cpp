/*
 * Runs the window that copies or moves measure folders between the sweep archive and a folder on
 * disk, and deletes them on either side. shell::ModoImportExport picks the direction, and with it
 * the one action button that is shown. Export and archive deletion share StatoOperazioneIE: 0 is
 * idle, 2 is running and 1 asks the loop to stop. Their loops yield through avanza, which lets a
 * request to close come in, and test the state after each measure. After a removal the archive
 * list is rebuilt first, then the list on screen, and then the current measure is checked against
 * it.
 */
#include "archive/exchange/import_export/frm_import_export.h"

#include "archive/exchange/import_export/folder_list.h"
#include "archive/exchange/import_export/measure_copy.h"
#include "archive/exchange/import_export/measure_move.h"
#include "archive/exchange/measure_folder.h"
#include "archive/exchange/notice.h"
#include "archive/exchange/progress_bar.h"
#include "core/globals.h"
#include "core/image_list.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/sweep_archive_list.h"
#include "core/ultimi_percorsi.h"
#include "core/window_style.h"
#include "platform/control_registry.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_frame.h"
#include "platform/xp_list.h"
#include "shell/menus/exchange_calls.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QtDebug>
#include <chrono>
#include <optional>

namespace archive {

namespace {

using namespace std::chrono_literals;
// Least time between two yields to the event loop, so that many small measures are not slowed by
// redraws.
constexpr auto IntervalloAvanzamento = 200ms;
constexpr int NomiElencati = 16;
constexpr int TwipsPerPixel = 15;
// Integer division: 100 / 15 gives 6 pixels.
constexpr int DistanzaClear = 100 / TwipsPerPixel;
constexpr int IconaImport = 30;
constexpr int IconaExport = 31;

constexpr int Larghezza = 470;
constexpr int Margine = 10;
constexpr int AltezzaPulsante = 27;

const QChar CR(13);

platform::MsgResult chiedi(const QString& testo, QWidget* parent) {
    return platform::dialogs().MsgBox(testo, platform::MsgButtons::YesNo,
                                      platform::MsgIcon::Exclamation, core::g::TitoloProgramma,
                                      parent);
}

XPButton* pulsante(QWidget* parent, const char* nome, const QString& testo) {
    auto* b = new XPButton(testo, parent);
    b->setObjectName(QLatin1String(nome));
    // In a QDialog an auto-default button can be pressed by Enter; here Enter belongs to the two
    // lists, which handle it themselves.
    b->setAutoDefault(false);
    return b;
}

QString cartellaSweep() {
    return core::g::DirBase + QStringLiteral("Sweep");
}

/// The names of a question: the first 16 each after a CR, then "..." once.
QString elencoNomi(const QStringList& nomi) {
    QString testo;
    for (int i = 0; i < nomi.size(); ++i) {
        if (i < NomiElencati)
            testo += CR + nomi[i];
        else if (i == NomiElencati)
            testo += QStringLiteral("...");
    }
    return testo;
}

QString senzaBarraFinale(QString percorso) {
    // A trailing slash would make QFileInfo::fileName() empty: "/a/b/" becomes "/a/b", whose name
    // is "b". The size test keeps the root "/" as it is.
    while (percorso.size() > 1 && (percorso.endsWith(QLatin1Char('/'))))
        percorso.chop(1);
    return percorso;
}

} // namespace

// Builds the controls, connects them and then loads the state. As the connections come first, the
// first SetPath already raises Dir1Change, which saves the folder and sets up the Delete button.
FrmImportExport::FrmImportExport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmImportExport"));
    setFixedSize(Larghezza, 520);

    frmSweepsArchive_ = new XPFrame(QStringLiteral("Sweeps Archive"), this);
    frmSweepsArchive_->setObjectName(QStringLiteral("FrmSweepsArchive"));
    frmSweepsArchive_->setGeometry(Margine, Margine, Larghezza - 2 * Margine, 200);
    lstMeasure_ = new XPList(frmSweepsArchive_);
    lstMeasure_->setObjectName(QStringLiteral("LstMeasure"));
    lstMeasure_->setSelectionMode(QAbstractItemView::MultiSelection);
    lstMeasure_->setGeometry(10, 22, Larghezza - 2 * Margine - 20, 136);
    // Two filters are needed: key presses reach the list itself, mouse releases reach its
    // viewport.
    lstMeasure_->installEventFilter(this);
    lstMeasure_->viewport()->installEventFilter(this);
    deleteSweepArchive_ =
        pulsante(frmSweepsArchive_, "DeleteSweepArchive", QStringLiteral("Delete"));
    deleteSweepArchive_->setGeometry(10, 164, 200, AltezzaPulsante);
    deleteSweepArchive_->hide();

    frmDirImportExport_ = new XPFrame(this);
    frmDirImportExport_->setObjectName(QStringLiteral("FrmDirImportExport"));
    frmDirImportExport_->setGeometry(Margine, 218, Larghezza - 2 * Margine, 212);
    drive1_ = new ElencoVolumi(frmDirImportExport_);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    drive1_->setGeometry(10, 22, 200, 24);
    dir1_ = new ElencoCartelle(frmDirImportExport_);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setGeometry(10, 50, Larghezza - 2 * Margine - 20, 124);
    deleteMeasure_ = pulsante(frmDirImportExport_, "DeleteMeasure", QStringLiteral("Delete"));
    deleteMeasure_->setGeometry(10, 178, 100, AltezzaPulsante);

    // The control may not be created, so the window tests the pointer before it places, shows or
    // hides the bar.
    pbIECMeas_ = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), this);
    if (pbIECMeas_) {
        pbIECMeas_->setObjectName(QStringLiteral("PBIECMeas"));
        pbIECMeas_->setGeometry(Margine, 438, Larghezza - 2 * Margine, 22);
        pbIECMeas_->hide();
    }
    const int y = 520 - Margine - AltezzaPulsante;
    cmbExport_ = pulsante(this, "CMBExport", QStringLiteral("Export"));
    cmbImport_ = pulsante(this, "CMBImport", QStringLiteral("Import"));
    cmbExit_ = pulsante(this, "CMBExit", QStringLiteral("Exit"));
    // Both start hidden at the same size; only the button of the current mode is shown and moved
    // into place below.
    for (XPButton* b : {cmbExport_, cmbImport_}) {
        b->setGeometry(200, y, 100, AltezzaPulsante);
        b->hide();
    }
    cmbExit_->setGeometry(Larghezza - Margine - 100, y, 100, AltezzaPulsante);
    chkClear_ = new XPCheck(QStringLiteral("& Clear"), this);
    chkClear_->setObjectName(QStringLiteral("CHKClear"));
    chkClear_->resize(100, AltezzaPulsante);

    connect(cmbExport_, &XPButton::Click, this, &FrmImportExport::CMBExportClick);
    connect(cmbImport_, &XPButton::Click, this, &FrmImportExport::CMBImportClick);
    connect(cmbExit_, &XPButton::Click, this, &FrmImportExport::CMBExitClick);
    connect(lstMeasure_, &XPList::Click, this, &FrmImportExport::LstMeasureClick);
    connect(deleteSweepArchive_, &XPButton::Click, this, [this] {
        CancellaMisureArchivio();
        setEnabled(true);
    });
    connect(deleteMeasure_, &XPButton::Click, this, &FrmImportExport::CancellaCartellaEsterna);
    // activated comes from a choice by the user and not from setCurrentIndex, so Aggiorna on the
    // drive list does not come back here.
    connect(drive1_, &QComboBox::activated, this, &FrmImportExport::Drive1Change);
    connect(dir1_, &ElencoCartelle::Change, this, &FrmImportExport::Dir1Change);
    connect(dir1_, &ElencoCartelle::Click, this, &FrmImportExport::ControllaSelDirMeas);
    connect(dir1_, &ElencoCartelle::Tasto, this, &FrmImportExport::Dir1Tasto);

    // Load.
    CompilaListaMisureFrmIE();
    StatoOperazioneIE = 0;
    core::CaricaFilePTH();
    const QString ricordata =
        core::Trim(core::g::UltimiPercorsiRec.Percorso[core::PathSlotImportExport]);
    // With no remembered folder the drive list starts on the volume of the process's current
    // directory.
    const QString volume =
        ElencoVolumi::Volume(ricordata.isEmpty() ? QDir::currentPath() : ricordata);
    drive1_->Aggiorna(volume);
    if (!ricordata.isEmpty() && !ElencoVolumi::Pronto(volume))
        // The window is not up yet: the message comes once it is.
        QTimer::singleShot(0, this, [this] {
            AvvisoScambio(QStringLiteral("Device unavailable"), this);
            drive1_->Aggiorna(dir1_->Path());
        });
    // A remembered folder that is gone or unreadable falls back to the current directory.
    if (ricordata.isEmpty() || !dir1_->SetPath(ricordata))
        dir1_->SetPath(QDir::currentPath());
    drive1_->Aggiorna(dir1_->Path());
    ControllaSelDirMeas();

    XPButton* modo = pulsanteModo();
    (esporta() ? cmbImport_ : cmbExport_)->hide();
    modo->show();
    modo->move(frmSweepsArchive_->x(), y);
    // right() is the last pixel inside the button, hence the + 1: a button at x 10, 100 wide, has
    // right() 109, so the box starts at 109 + 1 + 6 = 116.
    chkClear_->move(modo->geometry().right() + 1 + DistanzaClear, y);
    frmDirImportExport_->setTitle(esporta() ? QStringLiteral("Export") : QStringLiteral("Import"));
    setWindowIcon(core::ImageList1Picture(esporta() ? IconaExport : IconaImport));
    setWindowTitle(esporta() ? QStringLiteral(" Export") : QStringLiteral(" Import"));
    setAccessibleName(windowTitle());
    // Set before the connection below, so that loading the option does not write the file again.
    chkClear_->setChecked(core::g::ParComuniRec.CancellaImpExp == 1);
    connect(chkClear_, &XPCheck::Change, this, [this] {
        // The record, not the box, is what export and import read to choose between copy and move.
        core::g::ParComuniRec.CancellaImpExp = chkClear_->isChecked() ? 1 : 0;
        core::SalvaFileEAM(core::g::DirBase + QStringLiteral("Panels/Untitled.EAM"));
    });
    core::ImpostaAspettoForm(this);
}

bool FrmImportExport::esporta() const {
    return shell::ModoImportExport != 0;
}

XPButton* FrmImportExport::pulsanteModo() const {
    return esporta() ? cmbExport_ : cmbImport_;
}

void FrmImportExport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lstMeasure_->setFocus();
}

void FrmImportExport::CompilaListaMisureFrmIE() {
    // Refilling must not raise the list's signals, or the click handler would run on a half-filled
    // list.
    const QSignalBlocker blocco(lstMeasure_);
    lstMeasure_->clear();
    // The current measure carries an extension and the archive entries do not, so it is taken off
    // before the comparison.
    const QString corrente = core::DetNomeFileSenzaExt(core::g::ParStandRec.NomeMisura);
    for (const QString& nome : core::g::ElencoSweepArchivio) {
        lstMeasure_->addItem(nome);
        if (nome == corrente)
            lstMeasure_->item(lstMeasure_->count() - 1)->setSelected(true);
    }
}

void FrmImportExport::LstMeasureClick() {
    deleteSweepArchive_->setEnabled(false);
    pulsanteModo()->setEnabled(!lstMeasure_->selectedItems().isEmpty());
    ControllaSelMeasSweepsArchiveIE();
    deleteSweepArchive_->setEnabled(true);
}

void FrmImportExport::LstMeasureRilascio(Qt::MouseButton tasto) {
    deleteSweepArchive_->setEnabled(false);
    // A release of the right button selects the whole list.
    if (tasto == Qt::RightButton)
        lstMeasure_->selectAll();
    lstMeasure_->setFocus();
    ControllaSelMeasSweepsArchiveIE();
    deleteSweepArchive_->setEnabled(true);
}

void FrmImportExport::ControllaSelMeasSweepsArchiveIE() {
    deleteSweepArchive_->hide();
    int scelte = 0;
    // Counting stops at 2: the button only needs to know whether exactly one row is selected.
    for (int i = 0; i < lstMeasure_->count() && scelte < 2; ++i)
        scelte += lstMeasure_->item(i)->isSelected() ? 1 : 0;
    if (scelte != 1 || !lstMeasure_->currentItem())
        return;
    const QString testo = lstMeasure_->currentItem()->text();
    deleteSweepArchive_->setText(QStringLiteral("Delete ") + testo);
    deleteSweepArchive_->show();
    // The main window's combo may be missing, and it is set only when its text differs, so that an
    // unchanged choice is not applied again.
    if (QComboBox* combo = core::CBXSweepsArchive(); combo && combo->currentText() != testo)
        core::ImpostaTestoCBXSweepsArchive(testo);
}

// Delete works in both modes; Enter starts an export and does nothing in import mode.
void FrmImportExport::LstMeasureTasto(int tasto) {
    if (tasto == Qt::Key_Delete)
        CancellaMisureArchivio();
    else if (esporta() && cmbExport_->isEnabled())
        CMBExportClick();
}

void FrmImportExport::Dir1Tasto(int tasto) {
    if (tasto == Qt::Key_Delete) {
        CancellaCartellaEsterna();
        return;
    }
    // Enter obeys the same enabled state as the button, so the keyboard cannot start what the
    // mouse could not.
    if (pulsanteModo()->isEnabled())
        esporta() ? CMBExportClick() : CMBImportClick();
}

void FrmImportExport::Drive1Change() {
    const QString radice = drive1_->currentData().toString();
    // Choosing the volume that already holds the current folder keeps that folder instead of
    // jumping to the volume's root.
    if (ElencoVolumi::Volume(dir1_->Path()) == radice)
        return;
    if (!ElencoVolumi::Pronto(radice) || !dir1_->SetPath(radice)) {
        AvvisoScambio(QStringLiteral("Device unavailable"), this);
        // The folder list has not changed, so the drive list goes back to the volume of its
        // folder.
        drive1_->Aggiorna(dir1_->Path());
    }
}

void FrmImportExport::Dir1Change() {
    salvaPercorso(dir1_->Path());
    ControllaSelDirMeas();
}

void FrmImportExport::salvaPercorso(const QString& cartella) {
    QString slot = cartella;
    // The stored path ends in one slash: "/data/x" is saved as "/data/x/", and the root "/" stays
    // as it is.
    if (!slot.endsWith(QLatin1Char('/')))
        slot += QLatin1Char('/');
    core::g::UltimiPercorsiRec.Percorso[core::PathSlotImportExport] = slot;
    core::SalvaFilePTH();
}

void FrmImportExport::ControllaSelDirMeas() {
    const QString nome = QFileInfo(senzaBarraFinale(dir1_->Selezionata())).fileName();
    deleteMeasure_->setText(QStringLiteral("Delete"));
    // The root of a file system has an empty name, so no Delete is offered there.
    deleteMeasure_->setVisible(!core::DetNomeFileSenzaExt(nome).isEmpty());
}

// Gives the program a current measure that exists. If the folder of the present one is still in
// the archive nothing changes; otherwise the row at indice takes its place, or "Untitled.EST" when
// the list is empty. Call it after the list is refilled, since it picks from the rows shown.
void FrmImportExport::ControlEsistenzaMisuraSelIE(int16_t& indice) {
    QString& corrente = core::g::ParStandRec.NomeMisura;
    const QString cercato = core::Trim(corrente);
    for (const QString& cartella :
         QDir(cartellaSweep()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (cartella + QStringLiteral(".EST") == cercato)
            return;
    if (lstMeasure_->count() == 0) {
        corrente = QStringLiteral("Untitled.EST");
        return;
    }
    // The clamped row is also handed back to the caller: 7 with 5 rows becomes 4, and a negative
    // value becomes 0.
    indice = int16_t(std::clamp<int>(indice, 0, lstMeasure_->count() - 1));
    lstMeasure_->setCurrentRow(indice);
    // Selected explicitly, because in multi-selection mode being the current row and being
    // selected are separate things.
    lstMeasure_->item(indice)->setSelected(true);
    corrente = lstMeasure_->item(indice)->text() + QStringLiteral(".EST");
    if (!core::ControllaEsistenzaSweepCorrente())
        corrente = QStringLiteral("Untitled.EST");
}

// Moves the bar at every step but yields and changes the caption only on the first step of a run
// or when 200 ms have passed. Callers set ultimoAvanzamento_ to -1 before their loop to mark that
// first step. During the yield other handlers of this window can run, so StatoOperazioneIE must be
// read again afterwards.
void FrmImportExport::avanza(int fatte, const QString& didascalia) {
    ValoreBarra(pbIECMeas_, fatte);
    if (ultimoAvanzamento_ < 0 || !prossimo_ || prossimo_->expired()) {
        platform::DoEvents();
        DidascaliaBarra(pbIECMeas_, didascalia);
        prossimo_.emplace(IntervalloAvanzamento);
    }
    ultimoAvanzamento_ = fatte;
}

// Deletes the selected measures one by one after a single question. The whole window is disabled
// meanwhile, so every way out has to enable it again.
void FrmImportExport::CancellaMisureArchivio() {
    if (StatoOperazioneIE != 0)
        return;
    setEnabled(false);
    // The names are copied first, because the operation works on them while the archive list
    // changes underneath.
    QStringList nomi;
    for (int i = 0; i < lstMeasure_->count(); ++i)
        if (lstMeasure_->item(i)->isSelected())
            nomi << lstMeasure_->item(i)->text();
    if (nomi.isEmpty()) {
        AvvisoScambio(QStringLiteral("Select a measure"), this);
        ControllaSelMeasSweepsArchiveIE();
        setEnabled(true);
        return;
    }
    if (chiedi(QStringLiteral("Are you sure you want to delete ") + elencoNomi(nomi) +
                   QStringLiteral(" ?"),
               this) != platform::MsgResult::Yes) {
        ControllaSelMeasSweepsArchiveIE();
        setEnabled(true);
        return;
    }
    StatoOperazioneIE = 2;
    PreparaBarra(pbIECMeas_, nomi.size());
    if (pbIECMeas_)
        pbIECMeas_->show();
    ultimoAvanzamento_ = -1;
    int16_t posizione = 0;
    QStringList soloCollegamenti;
    for (int i = 0; i < nomi.size(); ++i) {
        const QString& nome = nomi[i];
        // Anything but the measure's files keeps the folder; a linked one goes as the link.
        if (const core::EsitoRimozione esito = core::CancellaCartellaMisura(nome);
            esito && esito.collegamento)
            soloCollegamenti << esito.motivo;
        // Asked before the rebuild, while the archive list can still hold the deleted name; the
        // last value decides which measure becomes current.
        posizione = core::DetIndiceArchivioPrec(nome);
        core::CompilaEOrdinaElencoSweepArchivio();
        avanza(i + 1, QStringLiteral("Deleting ") + nome);
        // A stop takes effect between measures: the one in hand is finished and the rest stay in
        // the archive.
        if (StatoOperazioneIE == 1)
            break;
    }
    if (pbIECMeas_)
        pbIECMeas_->hide();
    // The rows must be fresh before the check below, which clamps posizione to their number.
    CompilaListaMisureFrmIE();
    ControlEsistenzaMisuraSelIE(posizione);
    if (!soloCollegamenti.isEmpty())
        platform::dialogs().MsgBox(soloCollegamenti.join(CR), platform::MsgButtons::OK,
                                   platform::MsgIcon::Information, core::g::TitoloProgramma, this);
    if (StatoOperazioneIE == 1) {
        setEnabled(true);
        // The state is still 1 here; chiudi sets the flag that lets closeEvent accept all the
        // same.
        chiudi();
        return;
    }
    StatoOperazioneIE = 0;
    ControllaSelMeasSweepsArchiveIE();
    setEnabled(true);
}

// Deletes the highlighted folder, or the current one when none is highlighted. It must hold a
// header file and be no link, the user must agree, and its contents must pass the check, all
// before the first file is removed.
void FrmImportExport::CancellaCartellaEsterna() {
    if (StatoOperazioneIE != 0)
        return;
    setEnabled(false);
    const QString selezionata = senzaBarraFinale(dir1_->Selezionata());
    const QStringList header =
        platform::ListFiles(selezionata, platform::NamePattern::wild(QStringLiteral("*.ZEH")));
    bool conHeader = false;
    // The comparison is case-sensitive, so a name ending in "zeh" does not count as a header.
    for (const QString& h : header)
        conHeader = conHeader || h.endsWith(QLatin1String("ZEH"));
    if (!conHeader || QFileInfo(selezionata).isSymLink()) {
        AvvisoScambio(QStringLiteral("Cannot be deleted"), this);
        setEnabled(true);
        return;
    }
    if (chiedi(QStringLiteral("Are you sure you want to delete ") +
                   QDir::toNativeSeparators(selezionata) + QStringLiteral(" ?"),
               this) != platform::MsgResult::Yes) {
        setEnabled(true);
        return;
    }
    // A folder that holds anything but a measure's own files is not touched: the operator
    // learns it before a file goes.
    if (!SoloFileDiMisura(selezionata)) {
        AvvisoScambio(QStringLiteral("Cannot be deleted"), this);
        setEnabled(true);
        return;
    }
    // Only inside the folder the list shows, and through no link.
    const core::AreaRimozione area = core::AreaRimozione::Scelta(QFileInfo(selezionata).path());
    CancellaFileDiMisura(area, selezionata);
    core::CancellaDirSenzaErrori(area, selezionata);
    // The calls above return nothing that is looked at here, so the disk itself tells whether the
    // folder went.
    if (QFileInfo::exists(selezionata))
        AvvisoScambio(QStringLiteral("Cannot be deleted"), this);
    // The deleted folder may have been the current one, so the list moves to its parent before it
    // is read again.
    dir1_->SetPath(QFileInfo(selezionata).path());
    dir1_->Aggiorna();
    ControllaSelDirMeas();
    setEnabled(true);
}

// Exit is left out of the list on purpose: it must stay usable, as it is how a running export is
// stopped.
void FrmImportExport::inCorso(bool si) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lstMeasure_, deleteSweepArchive_, drive1_, dir1_,
                                         deleteMeasure_, cmbExport_, cmbImport_, chkClear_})
        w->setEnabled(!si);
}

// Copies or moves each selected measure into a folder of the same name under the current folder.
// Measures already done stay done when a later one fails or the user stops the run.
void FrmImportExport::CMBExportClick() {
    if (StatoOperazioneIE != 0)
        return;
    QStringList nomi;
    for (int i = 0; i < lstMeasure_->count(); ++i)
        if (lstMeasure_->item(i)->isSelected())
            nomi << lstMeasure_->item(i)->text();
    if (nomi.isEmpty())
        return;
    // The destination is the folder that is open, not the highlighted one; import, in contrast,
    // starts from the highlighted one.
    const QString p = dir1_->Path();
    if (DentroArchivio(p)) {
        AvvisoScambio(QStringLiteral("Cannot export into the Sweeps Archive"), this);
        return;
    }
    // All name clashes are collected into one question, and any answer but Yes leaves before
    // anything is written.
    QStringList esistenti;
    for (const QString& n : nomi)
        if (DestinazioneEsistente(platform::ChildPath(p, n)))
            esistenti << n;
    if (!esistenti.isEmpty() &&
        chiedi(elencoNomi(esistenti) + CR + QStringLiteral("Already exists.") + CR +
                   QStringLiteral("Replace it to?"),
               this) != platform::MsgResult::Yes)
        return;

    // Read once, so that every measure of the run is treated the same way.
    const bool muovi = core::g::ParComuniRec.CancellaImpExp == 1;
    StatoOperazioneIE = 2;
    inCorso(true);
    PreparaBarra(pbIECMeas_, nomi.size());
    if (pbIECMeas_)
        pbIECMeas_->show();
    ultimoAvanzamento_ = -1;
    int16_t posizione = 0;
    QStringList mosse;
    for (int i = 0; i < nomi.size(); ++i) {
        const QString& n = nomi[i];
        const QString sorgente = CartellaMisuraSicura(n);
        const QString destinazione = platform::ChildPath(p, n);
        // This text serves when one of the two paths is empty, as the condition then stops before
        // PortaCartellaMisura can supply its own reason.
        QString errore = QDir::toNativeSeparators(core::g::DirBase + QStringLiteral("Sweep/") + n) +
                         QStringLiteral(": a link or no folder of the archive");
        // Whole at the destination before anything of the source goes.
        if (sorgente.isEmpty() || destinazione.isEmpty() ||
            !PortaCartellaMisura(sorgente, core::AreaProgramma::Sweep, destinazione,
                                 core::AreaRimozione::Scelta(p), muovi, errore)) {
            qWarning().noquote() << "Export of" << n << "failed:" << errore;
            AvvisoScambio(QStringLiteral("Cannot export ") + n + CR + errore, this);
            // The first failure ends the loop; the steps after it still hide the bar and bring the
            // lists up to date.
            break;
        }
        if (muovi) {
            mosse << sorgente;
            // As in deletion, the position is asked before the rebuild drops the moved name.
            posizione = core::DetIndiceArchivioPrec(n);
            core::CompilaEOrdinaElencoSweepArchivio();
        }
        salvaPercorso(p);
        dir1_->SetPath(p);
        // Reads the destination again so that the new folder appears, even though the path is the
        // same.
        dir1_->Aggiorna();
        drive1_->Aggiorna(p);
        avanza(i + 1, QStringLiteral("Export ") + n);
        if (StatoOperazioneIE == 1)
            break;
    }
    if (pbIECMeas_)
        pbIECMeas_->hide();
    inCorso(false);
    // A plain copy leaves the archive as it was, so only a move has to refresh the list and check
    // the current measure.
    if (muovi) {
        // A redraw of the current measure during a yield makes its folder again, empty; it is
        // no measure, and it would keep the moved measure current.
        for (const QString& cartella : mosse)
            core::CancellaDirSenzaErrori(core::AreaProgramma::Sweep, cartella);
        if (!mosse.isEmpty())
            core::CompilaEOrdinaElencoSweepArchivio();
        CompilaListaMisureFrmIE();
        ControlEsistenzaMisuraSelIE(posizione);
    }
    if (StatoOperazioneIE == 1) {
        chiudi();
        return;
    }
    StatoOperazioneIE = 0;
}

// Brings one folder into the archive, as a copy or a move. It does not touch StatoOperazioneIE and
// has no loop to stop, so it runs to its end once started.
void FrmImportExport::CMBImportClick() {
    if (StatoOperazioneIE != 0)
        return;
    const QString f = senzaBarraFinale(dir1_->Selezionata());
    const QString n = QFileInfo(f).fileName();
    if (DentroArchivio(f)) {
        AvvisoScambio(QStringLiteral("Cannot import from the Sweeps Archive"), this);
        return;
    }
    const QString nome = NomeCartellaMisura(n);
    // A link, a name that gives no measure name or a folder without its header is refused before
    // the archive is touched.
    if (QFileInfo(f).isSymLink() || nome.isEmpty() || !HeaderDellaCartella(f, n)) {
        AvvisoScambio(QStringLiteral("Invalid Measure"), this);
        return;
    }
    core::CreaDirSenzaErrori(cartellaSweep());
    // A link of that name in the archive is replaced as a folder would be: only the link goes.
    const QString archivio = platform::ChildPath(cartellaSweep(), nome);
    const QFileInfo esistente(archivio);
    // exists() follows a link and is false when its target is gone, so isSymLink() is needed to
    // notice a dangling link of that name.
    if ((esistente.exists() || esistente.isSymLink()) &&
        chiedi(n + CR + QStringLiteral("Already exists.") + CR + QStringLiteral("Replace it to?"),
               this) != platform::MsgResult::Yes)
        return;
    // Kept now because reading the folder again clears the highlight. After a move the same row
    // shows the next folder, or the last one if the moved folder was at the end.
    const int evidenziata = dir1_->Evidenziata();
    const bool muovi = core::g::ParComuniRec.CancellaImpExp == 1;
    QString errore;
    if (!PortaCartellaMisura(f, core::AreaRimozione::Scelta(QFileInfo(f).path()), archivio,
                             core::AreaProgramma::Sweep, muovi, errore)) {
        qWarning().noquote() << "Import of" << n << "failed:" << errore;
        AvvisoScambio(QStringLiteral("Cannot import ") + n + CR + errore, this);
    }
    salvaPercorso(QFileInfo(f).path());
    // Runs after a failure too, so the lists show what is really on disk. If the imported folder
    // was the open one and has moved away, the list climbs to the nearest parent.
    dir1_->Aggiorna();
    if (evidenziata >= 0)
        dir1_->Evidenzia(evidenziata);
    core::CompilaEOrdinaElencoSweepArchivio();
    CompilaListaMisureFrmIE();
}

// When idle it closes the window; during an operation it only asks for a stop, and the loop closes
// the window once the current measure is done.
void FrmImportExport::CMBExitClick() {
    if (StatoOperazioneIE == 0)
        chiudi();
    else
        StatoOperazioneIE = 1;
}

void FrmImportExport::chiudi() {
    // Must be set before close(), since after a stop the state is still 1 and closeEvent would
    // otherwise ignore the event.
    chiusa_ = true;
    close();
}

void FrmImportExport::reject() {
    // Esc stands for the close box.
    close();
}

void FrmImportExport::closeEvent(QCloseEvent* event) {
    // A close during an operation becomes a stop request; the loop calls chiudi itself when it
    // reaches its end.
    if (StatoOperazioneIE != 0 && !chiusa_) {
        StatoOperazioneIE = 1;
        event->ignore();
        return;
    }
    core::g::FlagChiusuraForm = core::True;
    event->accept();
    // Ends exec() directly. The base closeEvent is not called, because it would call reject(),
    // which here calls close() again.
    QDialog::done(QDialog::Rejected);
}

bool FrmImportExport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstMeasure_ && event->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(event)->key();
        if (tasto == Qt::Key_Delete || tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // Both Enter keys are passed on as Key_Return, and the event stops here so that
            // neither the list nor the dialog acts on it.
            LstMeasureTasto(tasto == Qt::Key_Delete ? Qt::Key_Delete : Qt::Key_Return);
            return true;
        }
    }
    // The event is not consumed: this handler runs first, and the list then still gets the release
    // for its own work.
    if (watched == lstMeasure_->viewport() && event->type() == QEvent::MouseButtonRelease)
        LstMeasureRilascio(static_cast<QMouseEvent*>(event)->button());
    return QDialog::eventFilter(watched, event);
}

} // namespace archive
