#pragma once

// The receiver area `FRMStoreOnVR41` of the file-list dialog: when the table editor saves a
// limit or a factor, the same table can be stored in the connected receiver under a short name,
// in one of the four slots of a VR41 or in the named list of a TQ70 (store, overwrite, delete).

#include "platform/xp_frame.h"

#include <QString>
#include <array>
#include <cstdint>

class QDialog;
class QListWidget;
class QTimer;
class XPButton;
class XPList;
class XPText;

namespace tables {

/// The text of a TQ70 list reply "#?CFL*" as factor names: every "TQ&CFL" + separator + number
/// + ";" + name + "*", leaving out the empty slots "---". No marker: an empty list.
void DeterminaElencoFacTQ(const QString& risposta);

class FRMStoreOnVR41 : public XPFrame {
    Q_OBJECT

public:
    /// Builds the area on the dialog and lays it out for the kind of `TipoTabellaEditor`.
    explicit FRMStoreOnVR41(QDialog* dialog);

    void StoreFacLimClick(int index);
    void CMBSaveTQ70Click();
    void CMBDeleteTQ70Click();
    void LstFacTQ70Click();
    void CMBAbortClick();

    void VisualizzaLimitTQ();
    void VisualizzaFactroTQ();
    void CancellaLimitTQ(int16_t posizione);
    void CancellaFactorTQ(int16_t posizione);
    void LeggiFactorTQ();
    /// The dialog's error display: "Error " + text blinking, or hidden.
    void VisualizzaErroreLoc(const QString& testo, bool mostra);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFactor() const;
    void detectReceiver();
    void layOutForTQ70();
    void readAndShowList();
    void enableFileSide(bool abilitato);
    void closeDialog();
    /// Copies the editor's list into slot 3; the number of points, or no store (0).
    int16_t preparePoints();
    /// Locks the dialog, prepares the points and stops the receiver's sweep; the number of
    /// points, or no store (0, the dialog usable again).
    int16_t prepareStore();
    bool sendPointsAndName(int16_t punti, int16_t numero, const QString& nome);
    void deleteEntry(const QString& comando, const std::array<QString, 2>& token,
                     const QString& etichetta);
    void warnNameTooLong();

    QDialog* dialog_;
    QWidget* fileList_ = nullptr;
    QWidget* tbSave_ = nullptr;
    QWidget* cmdSave_ = nullptr;
    QWidget* cmbExit_ = nullptr;
    std::array<XPButton*, 4> storeFacLim_{};
    XPList* lstFacTQ70_ = nullptr;
    XPFrame* frmNameStoreFactor_ = nullptr;
    XPText* tbNameStoreCFL_ = nullptr;
    XPButton* cmbSaveTQ70_ = nullptr;
    XPButton* cmbDeleteTQ70_ = nullptr;
    XPButton* cmbAbort_ = nullptr;
    QWidget* pbStoreCFLOnVR41_ = nullptr;
    bool shown_ = false;
};

} // namespace tables
