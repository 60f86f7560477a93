/*
 * Prepares the file-list dialog from the request in g::LoadSaveRec and governs how it closes. The
 * constructor builds the controls, then sets them for loading or saving; the button handlers leave
 * through chiudiDaCodice, the close box and Esc through reject. While g::StatoScambioLS is 1, both
 * only set g::AbortRx and the window stays open.
 */
#include "core/frm_load_save.h"

#include "core/error_frame.h"
#include "core/globals.h"
#include "core/image_list.h"
#include "core/load_save_rec.h"
#include "core/upper_hooks.h"
#include "core/window_style.h"
#include "platform/xp_controls.h"

#include <QIcon>
#include <QTimer>

namespace core {

FrmLoadSave::FrmLoadSave(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmLoadSave");
    setModal(true);
    creaControlli();
    CreaFrameErrore(this);

    // An exchange abandoned in the previous showing closes this one at once.
    const int16_t statoPrecedente = g::StatoScambioLS;
    // Reset in either case, so that an abandoned exchange closes one showing only.
    g::StatoScambioLS = 0;
    if (statoPrecedente == 2) {
        chiudiSubito_ = true;
        // Nothing was chosen: an answer left from an earlier showing must not look like one.
        g::LoadSaveRec.NomeScelto.clear();
        return;
    }

    const LoadSaveRec& r = g::LoadSaveRec;
    ImpostaAspettoForm(this);
    setWindowTitle(r.Titolo);
    CompilaFileList();

    frmStoreOnVR41_->hide();
    if (modoLoad()) {
        tbSave_->hide();
        cmdSave_->hide();
        cmdLoad_->show();
        setWindowIcon(QIcon(ImageList1Picture(2)));
    } else if (modoSave()) {
        tbSave_->show();
        cmdSave_->show();
        cmdLoad_->hide();
        // Limit and factor saves also offer storing the table in the receiver.
        if (g::TipoTabellaEditor == 0 || g::TipoTabellaEditor == 1) {
            if (QWidget* area =
                    CallInstalled("CreaAreaRicevitoreLS", upperHooks().CreaAreaRicevitoreLS,
                                  static_cast<QDialog*>(this))) {
                // The placeholder goes only when a real area was built, since disponiColonna uses
                // this pointer without a null check.
                delete frmStoreOnVR41_;
                frmStoreOnVR41_ = area;
            }
        }
        // With a dot and a three-letter extension this makes 200 characters, the figure
        // CmdSaveClick gives to the length check.
        tbSave_->setMaxLength(196);
        tbSave_->setText(r.NomeCorrente.isEmpty() ? r.NomeDefault : r.NomeCorrente);
        setWindowIcon(QIcon(ImageList1Picture(4)));
    }
    // Comes after the receiver area is settled, because the column's height depends on it.
    disponiColonna();
    g::LoadSaveRec.NomeScelto.clear();
}

void FrmLoadSave::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero timer lets the showing finish first. Calling done and not reject keeps
    // NomeCorrente.
    if (chiudiSubito_)
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

void FrmLoadSave::CompilaFileList() {
    fileList_->clear();
    for (const VoceFileList& voce : ElencoVociLoadSave()) {
        auto* item = new QListWidgetItem(voce.titolo, fileList_);
        item->setData(Qt::UserRole, voce.nome);
    }
}

QString FrmLoadSave::nomeCompleto(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool FrmLoadSave::modoLoad() const {
    return g::LoadSaveRec.ModoLoad == True;
}

bool FrmLoadSave::modoSave() const {
    return g::LoadSaveRec.ModoLoad == False;
}

void FrmLoadSave::chiudiDaCodice() {
    if (g::StatoScambioLS == 1) {
        g::AbortRx = True;
        return;
    }
    // Exit also ends as Accepted, so the result code alone does not tell that a name was chosen.
    done(QDialog::Accepted);
}

void FrmLoadSave::reject() {
    if (g::StatoScambioLS == 1) {
        g::AbortRx = True;
        return;
    }
    g::LoadSaveRec.NomeScelto.clear();
    g::LoadSaveRec.NomeCorrente.clear();
    QDialog::reject();
}

void FrmLoadSave::done(int result) {
    // QDialog::reject comes through here as well, so the flag is set for a cancelled dialog too.
    g::FlagChiusuraForm = True;
    QDialog::done(result);
}

} // namespace core
