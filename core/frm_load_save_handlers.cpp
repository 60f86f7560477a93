// What the file-list dialog does with the operator's clicks, keys and typing.

#include "core/frm_load_save.h"

#include "core/globals.h"
#include "core/guarded_removal.h"
#include "core/load_save_rec.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/sweep_archive_list.h"
#include "core/text_entry.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/xp_controls.h"

#include <QDebug>
#include <QKeyEvent>

namespace core {

namespace {

// Compared with upper-cased text, so "none" and "None" are refused too when NoneVietato is set.
const QString Nessuno = QStringLiteral("NONE");

void isInvalidName() {
    platform::dialogs().MsgBox(QStringLiteral("File name not valid"), platform::MsgButtons::OK,
                               platform::MsgIcon::Exclamation, g::LoadSaveRec.Titolo);
}

} // namespace

// The list allows several selected entries, but loading, saving and deleting act on this one
// alone.
QListWidgetItem* FrmLoadSave::primaVoceSelezionata() const {
    for (int i = 0; i < fileList_->count(); ++i) {
        if (fileList_->item(i)->isSelected())
            return fileList_->item(i);
    }
    return nullptr;
}

// Sets the buttons from the selection. In save mode a click also copies the entry's title into the
// name box; with nothing selected, the typed name stays.
void FrmLoadSave::FileListClick() {
    QListWidgetItem* first = primaVoceSelezionata();
    if (modoLoad()) {
        cmdLoad_->setEnabled(first != nullptr);
        cmbDelete_->setEnabled(first != nullptr);
    } else if (modoSave()) {
        cmbDelete_->setEnabled(false);
        if (first) {
            tbSave_->setText(first->text());
            cmbDelete_->setEnabled(true);
        }
    }
    // Comes last because in archive mode it decides whether Delete is visible at all, whatever was
    // enabled above.
    if (g::ModoArchivioLS == True)
        ControllaSelMeasSweepsArchiveLS();
}

void FrmLoadSave::FileListDblClick() {
    if (modoLoad() && cmdLoad_->isEnabled())
        CmdLoadClick();
    else if (modoSave() && cmdSave_->isEnabled())
        CmdSaveClick();
}

bool FrmLoadSave::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Runs before Enter is handled and disables Load. Enter still loads, because CmdLoadClick
        // does not look at the button's state.
        FileListKeyDown(key);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (primaVoceSelezionata()) {
                if (modoLoad())
                    CmdLoadClick();
                else if (modoSave())
                    CmdSaveClick();
            }
            return true;
        }
        // Already handled above, so the list must not see it; other keys go on to the normal
        // handling, which moves the selection.
        if (key == Qt::Key_Delete)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmLoadSave::FileListKeyDown(int key) {
    if (key == Qt::Key_Delete && primaVoceSelezionata())
        cancellaVoce();
    // Until the next click selects again.
    if (modoLoad())
        cmdLoad_->setEnabled(false);
    // Archive mode keeps the button enabled because there it is shown or hidden by the number of
    // selected entries.
    cmbDelete_->setEnabled(g::ModoArchivioLS == True);
}

void FrmLoadSave::TBSaveChange() {
    // Read before setText, which moves the cursor to the end. With "ab" in the box, typing a
    // forbidden third character puts the cursor at 3; the 2 kept here is its place once that
    // character is gone.
    int16_t pos = int16_t(tbSave_->cursorPosition() - 1);
    const QString typed = tbSave_->text();
    const QString cleaned = EliminaChar(typed, CarNonValidiNomeFile);
    if (cleaned != typed) {
        tbSave_->setText(cleaned);
        RipristinaSelStartTB(*tbSave_, pos);
    }
}

void FrmLoadSave::CmdLoadClick() {
    const QListWidgetItem* first = primaVoceSelezionata();
    const QString entry = first ? first->text() : QString();
    if (g::LoadSaveRec.NoneVietato == True && entry.toUpper() == Nessuno) {
        isInvalidName();
        return;
    }
    // An empty result refuses the name and leaves the dialog open with NomeScelto unchanged.
    if (ControllaLunghezzaNomeFile(entry, 1, 200).isEmpty())
        return;
    g::LoadSaveRec.NomeScelto = entry;
    chiudiDaCodice();
}

void FrmLoadSave::CmdSaveClick() {
    LoadSaveRec& r = g::LoadSaveRec;
    if (r.NoneVietato == True && tbSave_->text().toUpper() == Nessuno) {
        isInvalidName();
        tbSave_->setText(r.NomeDefault);
        return;
    }
    if (tbSave_->text().isEmpty())
        tbSave_->setText(r.NomeDefault);
    QString name = tbSave_->text() + u'.' + r.Estensione;
    const QString result = ControllaLunghezzaNomeFile(name, 2, 200);
    if (result != name) {
        // The check may hand back a different name. The box then shows it without extension, and
        // the question and the answer below use the same name.
        tbSave_->setText(DetNomeFileSenzaExt(result));
        name = result;
    }
    const bool cartelle = r.SoloCartelle == True;
    // Only a normal file asks: folder mode never does.
    if (!cartelle &&
        !platform::ListFiles(g::DirBase + r.Cartella, platform::NamePattern::literal(name))
             .isEmpty()) {
        const QString question = DetNomeSenzaExt(name) + QStringLiteral(" exists already.") +
                                 u'\r' + QStringLiteral("Do you want to replace it?");
        // Any answer but Yes returns to the dialog with the typed name still in the box.
        if (platform::dialogs().MsgBox(question, platform::MsgButtons::YesNo,
                                       platform::MsgIcon::Exclamation,
                                       r.Titolo) != platform::MsgResult::Yes)
            return;
    }
    // Folder mode answers with the bare name, file mode with the extension: "Scan" against
    // "Scan.VSF" when Estensione is "VSF".
    r.NomeScelto = cartelle ? DetNomeFileSenzaExt(name) : name;
    chiudiDaCodice();
}

void FrmLoadSave::CMBExitClick() {
    chiudiDaCodice();
}

void FrmLoadSave::cancellaVoce() {
    const QListWidgetItem* first = primaVoceSelezionata();
    if (!first)
        return;
    const LoadSaveRec& r = g::LoadSaveRec;
    const bool archivio = g::ModoArchivioLS == True;
    // A measure is named by its whole folder name: that folder, and no other, goes.
    const QString entry = archivio ? nomeCompleto(first) : first->text();
    if (platform::dialogs().MsgBox(QStringLiteral("Are you sure you want to delete ") + entry +
                                       QStringLiteral(" ?"),
                                   platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation,
                                   r.Titolo) != platform::MsgResult::OK)
        return;
    if (archivio) {
        // The name goes in as a copy, since the refill inside deletes the list item that first
        // points to.
        cancellaMisuraArchivio(entry);
    } else if (r.SoloCartelle != True) {
        // The name stored with the entry is used, as the title shown in the list may differ from
        // the name on disk.
        cancellaFile(nomeCompleto(first));
        CompilaFileList();
    }
    // Reached only after a confirmed deletion, so that a deleted entry cannot remain as the
    // answer.
    g::LoadSaveRec.NomeScelto.clear();
}

void FrmLoadSave::cancellaMisuraArchivio(const QString& folderName) {
    g::NomeMisuraArchivio = folderName;
    AvvisaSeSoloCollegamento(CancellaCartellaMisura(folderName), g::LoadSaveRec.Titolo);
    // Worked out before both lists are rebuilt, then used as a row in the new list to choose the
    // entry that takes the deleted one's place.
    const int16_t index = DetIndiceArchivioPrec(folderName);
    CompilaEOrdinaElencoSweepArchivio();
    CompilaFileList();
    ControlEsistenzaMisuraSelLS(index);
    if (fileList_->count() > 0 && index < fileList_->count())
        fileList_->item(index)->setSelected(true);
    // Must follow the selection above, because it counts the selected entries to decide on Delete.
    ControllaSelMeasSweepsArchiveLS();
}

void FrmLoadSave::cancellaFile(const QString& name) {
    const LoadSaveRec& r = g::LoadSaveRec;
    const std::optional<AreaProgramma> area = AreaDiCartella(r.Cartella);
    const QString path = platform::ChildPath(g::DirBase + r.Cartella, name);
    // Without a known area or a usable path nothing is removed, and the refusal goes to the log,
    // not to a message box.
    if (!area || path.isEmpty()) {
        qWarning().noquote() << "Not removed:" << r.Cartella + name << "(no folder of the program)";
        return;
    }
    const EsitoRimozione esito = RimuoviFileInArea(*area, path);
    // A failed removal is only logged; cancellaVoce refills the list afterwards in either case.
    if (!esito)
        qWarning().noquote() << esito.motivo;
}

void FrmLoadSave::ControlEsistenzaMisuraSelLS(int16_t index) {
    // A reference, so each assignment below changes the program's current measure at once.
    QString& current = g::ParStandRec.NomeMisura;
    const QString wanted = Trim(current);
    for (const QString& folder : CartelleSweep()) {
        // Folders carry no extension while the current measure does: folder "Scan1" matches
        // "Scan1.EST", and the current measure then stays as it is.
        if (folder + QStringLiteral(".EST") == wanted)
            return;
    }
    if (fileList_->count() == 0) {
        current = QStringLiteral("Untitled.EST");
        return;
    }
    // An index outside the list leaves the current row alone. If there is no current row either,
    // the name below comes out empty.
    if (index >= 0 && index < fileList_->count()) {
        fileList_->setCurrentRow(index);
        fileList_->item(index)->setSelected(true);
    }
    // The measure is its whole folder name, stored with the measure extension like every
    // other current-measure name, so that its title is that folder.
    const QString folder = nomeCompleto(fileList_->currentItem());
    current = folder.isEmpty() ? QString() : folder + QStringLiteral(".EST");
    // The check takes no argument, so the new name is stored before the call and replaced if the
    // check fails.
    if (!ControllaEsistenzaSweepCorrente())
        current = QStringLiteral("Untitled.EST");
}

void FrmLoadSave::ControllaSelMeasSweepsArchiveLS() {
    // Hidden first, so that the early return for none or several selected entries leaves it
    // hidden.
    cmbDelete_->hide();
    int selected = 0;
    // Stops at the second selected entry, as only "exactly one" matters.
    for (int i = 0; i < fileList_->count() && selected < 2; ++i) {
        if (fileList_->item(i)->isSelected())
            ++selected;
    }
    if (selected != 1)
        return;
    cmbDelete_->show();
    const QString measure = nomeCompleto(fileList_->currentItem());
    const QComboBox* selector = CBXSweepsArchive();
    // Skipped when the selector already shows this measure, so it is not set again to the same
    // text.
    if (selector && measure != selector->currentText())
        ImpostaTestoCBXSweepsArchive(measure);
}

} // namespace core
