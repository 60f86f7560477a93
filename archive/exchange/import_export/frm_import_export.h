#pragma once

// `FrmImportExport`: stored measures moved between the archive and another place on any
// volume, and deleted on either side. The archive's measures on top, the other place's drive
// and folder lists below; the window opens in the mode of `ModoImportExport` (0 import,
// 1 export).

#include "platform/deadline.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class XPButton;
class XPCheck;
class XPFrame;
class XPList;

namespace archive {

class ElencoCartelle;
class ElencoVolumi;

class FrmImportExport : public QDialog {
    Q_OBJECT
public:
    explicit FrmImportExport(QWidget* parent = nullptr);

    /// 0 idle, 2 an export or an archive deletion runs, 1 a close was asked meanwhile.
    int16_t StatoOperazioneIE = 0;

    XPList* LstMeasure() const { return lstMeasure_; }
    ElencoCartelle* Dir1() const { return dir1_; }
    ElencoVolumi* Drive1() const { return drive1_; }

    // The handlers, as the controls run them.
    void CMBExportClick();
    void CMBImportClick();
    void CMBExitClick();
    void LstMeasureClick();
    /// The mouse-button release: the right button selects every measure.
    void LstMeasureRilascio(Qt::MouseButton tasto);
    void LstMeasureTasto(int tasto);
    void Dir1Tasto(int tasto);
    void Drive1Change();
    /// Algorithm 6: the selected archive measures deleted after one question.
    void CancellaMisureArchivio();
    /// Algorithm 7: the selected folder of the other place deleted, measure files only.
    void CancellaCartellaEsterna();

    void CompilaListaMisureFrmIE();
    void ControllaSelDirMeas();
    void ControllaSelMeasSweepsArchiveIE();
    void ControlEsistenzaMisuraSelIE(int16_t& indice);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool esporta() const;
    XPButton* pulsanteModo() const;
    /// While an export runs only Exit and the close box take input.
    void inCorso(bool si);
    void Dir1Change();
    void salvaPercorso(const QString& cartella);
    /// The throttled progress of a running loop: the events served and the caption set at most
    /// every 0.2 s (always for the first measure).
    void avanza(int fatte, const QString& didascalia);
    void chiudi();

    XPFrame* frmSweepsArchive_ = nullptr;
    XPList* lstMeasure_ = nullptr;
    XPButton* deleteSweepArchive_ = nullptr;
    XPFrame* frmDirImportExport_ = nullptr;
    ElencoVolumi* drive1_ = nullptr;
    ElencoCartelle* dir1_ = nullptr;
    XPButton* deleteMeasure_ = nullptr;
    QWidget* pbIECMeas_ = nullptr;
    XPButton* cmbExport_ = nullptr;
    XPButton* cmbImport_ = nullptr;
    XPButton* cmbExit_ = nullptr;
    XPCheck* chkClear_ = nullptr;
    qint64 ultimoAvanzamento_ = -1;
    std::optional<platform::Deadline> prossimo_;
    bool chiusa_ = false;
};

} // namespace archive
