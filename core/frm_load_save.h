#pragma once

// `FrmLoadSave`: the modal dialog that chooses a name in one folder below `DirBase`, from the
// request in `g::LoadSaveRec`. It lists the files of one extension (or the sub-folders), lets
// the operator pick an entry to load, type a name to save under, or delete an entry, and
// leaves the answer in `NomeScelto`; the caller opens or writes the file itself.

#include <QDialog>
#include <cstdint>

class QListWidgetItem;
class XPButton;
class XPList;
class XPText;

namespace core {

class FrmLoadSave : public QDialog {
    Q_OBJECT

public:
    /// Reads the request and prepares the window; `NomeScelto` becomes empty.
    explicit FrmLoadSave(QWidget* parent = nullptr);

    /// Refills `FileList` from the folder.
    void CompilaFileList();

    /// A close by the program's own code (Load, Save, Exit): the answer stays as it is.
    /// Refused while a receiver exchange runs, which is asked to give up instead.
    void chiudiDaCodice();

    /// Places the button column (with the receiver area when it is laid out) and sizes the
    /// window; the receiver area calls it again when it grows.
    void disponiColonna();

public slots:
    /// The close box and Esc: the answer and `NomeCorrente` become empty. Refused while a
    /// receiver exchange runs, which is asked to give up instead.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (frm_load_save_layout.cpp).
    void creaControlli();
    void creaAreaRicevitore();

    // Handlers (frm_load_save_handlers.cpp).
    void FileListClick();
    void FileListDblClick();
    /// The key-down handling of the list; Delete also comes from the Delete button.
    void FileListKeyDown(int key);
    void TBSaveChange();
    void CmdLoadClick();
    void CmdSaveClick();
    void CMBExitClick();
    void cancellaVoce();
    void cancellaMisuraArchivio(const QString& folderName);
    /// The file of that name in the dialog's folder, through the guard of its area.
    static void cancellaFile(const QString& name);
    void ControlEsistenzaMisuraSelLS(int16_t index);
    void ControllaSelMeasSweepsArchiveLS();

    /// The first selected entry in list order, or null.
    QListWidgetItem* primaVoceSelezionata() const;
    /// The whole name on disk behind an entry.
    static QString nomeCompleto(const QListWidgetItem* item);
    bool modoLoad() const;
    bool modoSave() const;

    XPList* fileList_ = nullptr;
    XPText* tbSave_ = nullptr;
    XPButton* cmdLoad_ = nullptr;
    XPButton* cmdSave_ = nullptr;
    XPButton* cmbDelete_ = nullptr;
    XPButton* cmbExit_ = nullptr;
    QWidget* frmStoreOnVR41_ = nullptr;
    /// Set when the previous showing left an abandoned exchange: this one closes at once.
    bool chiudiSubito_ = false;
};

} // namespace core
