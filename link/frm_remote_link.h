#pragma once

// `FrmRemoteLink` ("Remote Link"): the choice between a serial port and the receiver's USB
// interface. Every change goes to the options file at once; Cancel and the close box put back
// the options as they were when the window opened.

#include "core/par_stand_rec.h"
#include "link/child_window.h"
#include "link/port_map.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <functional>

class XPButton;
class XPCombo;
class XPOption;

namespace rxlink {

class FrmRemoteLink : public QDialog {
    Q_OBJECT
public:
    /// The serial ports present on the machine; tests pass their own list.
    using FontePorte = std::function<QList<PortaSeriale>()>;

    explicit FrmRemoteLink(QWidget* parent = nullptr, FontePorte fontePorte = ElencoPorteSeriali);
    ~FrmRemoteLink() override;

    /// The number after "(COM" in an entry ("... (COM5)" gives 5); 1 without "(COM".
    static int16_t DeterminaNumComSel(const QString& entry);
    /// Index of the entry of `PortaCOM`; without one the first entry's port (or 1) becomes the
    /// port, in the options and in the copy taken at opening, and the result is 0.
    int16_t TrovaIDComSelezionata();
    /// `CMBCancel` is enabled while the link type or port differs from the opening state.
    void ControllaVarRemoteLink();
    /// Puts back the options file and record of the opening, and rebuilds the port list.
    void RipristinaRemoteLink();
    /// The window icon: picture 20 (USB) or 19 (serial port).
    void VisualizzaIconaRemoteLink();
    /// Rebuilds `ListaPorteCOM` and the box: the ports found, last found first, as
    /// "<description> (COMn)"; or the numbers "1" to "99" when none is found.
    void CompilaListaPorteCOM();

    const QStringList& ListaPorteCOM() const { return listaPorteCOM_; }
    bool PorteTrovate() const { return porteTrovate_; }

    /// Every way of closing ends here; the close box and Escape put the options back first.
    void done(int result) override;

signals:
    /// The window has closed: the Options menu may be used again.
    void Chiusa();
    /// The link type or port changed: the main window's caption shows them.
    void LinkCambiato();

private:
    void OptLinkClick(int index);
    void ComboPortDeviceClick();
    void ComboPortDeviceChange();
    void CMBDefaultRemoteLinckClick();
    void CMBOKClick();
    void CMBCancelClick();

    /// Closes the link before its type or port changes, while the options still name it.
    void closeIfChanged(int16_t linkType, int16_t porta);
    void saveOptions();
    void updateRemoteMenu();
    void onClose();

    FontePorte fontePorte_;
    core::ParStandRec copiaParStandRL_;
    QStringList listaPorteCOM_;
    bool porteTrovate_ = false;
    bool inSelezione_ = false;
    bool chiusaDaCodice_ = false;
    bool chiusa_ = false;
    QList<XPOption*> optLink_;
    XPCombo* comboPortDevice_ = nullptr;
    XPButton* cmbOK_ = nullptr;
    XPButton* cmbDefault_ = nullptr;
    XPButton* cmbCancel_ = nullptr;
};

} // namespace rxlink
