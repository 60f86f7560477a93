#pragma once

// The band builder window "Scan Tab": the list of predefined bands and the four actions on the
// right-clicked line of `GridScanTab` (insert a band before it, set a band into it, remove it,
// clear the table). Each action rewrites `ScanTabRec`, refreshes the grid, saves the table file
// and unloads the window; the window also unloads itself when it loses activation.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

class XPButton;
class XPCombo;

namespace scantab {

/// Key code of the last key pressed in `CBXBanda`; kept across openings, never reset.
inline int16_t UltimoTastoBanda = 0;

class FormTDScanTab : public QWidget {
    Q_OBJECT

public:
    /// Loads the window for the line of `RigaMouseGridScanTab`, placed beside the clicked cell;
    /// `form` is the main window, which owns it.
    explicit FormTDScanTab(QWidget& form);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreaControlli();
    void FormLoad();
    void FormActivate();
    void FormDeactivate();
    void PosizionaFinestra();

    void CMBInsertClick();
    void CMBSetClick();
    void CMBRemoveClick();
    void CMBClearTabClick();
    void CBXBandaChange();
    void CBXBandaClick();
    void VisCapCMBInsSet();

    /// The combo's auto-search: a typed character selects the first band the text begins
    /// with; true when the key was taken.
    bool CercaBandaDigitata(const QString& carattere);
    /// Selects band `indice` and shows its text, raising no Change.
    void SelezionaBanda(int indice);
    /// The grid rebuilt from the table, with line `riga` current and its cell remembered.
    void AggiornaGrigliaAllaRiga(int riga);
    /// False when the operator refuses to lose the rows that do not fit in the table.
    bool ConfermaRigheOltreTabella(int righeRichieste);

    QPointer<QWidget> form_;
    XPCombo* cbxBanda_ = nullptr;
    XPButton* cmbInsert_ = nullptr;
    XPButton* cmbSet_ = nullptr;
    XPButton* cmbRemove_ = nullptr;
    XPButton* cmbClearTab_ = nullptr;

    /// Fences the program's own changes of `CBXBanda`.
    bool cambioInterno_ = false;
    /// An action (and the message boxes it may show) is running: losing activation to its
    /// box must not unload the window under it.
    int azioniInCorso_ = 0;
    bool compilata_ = false;
    bool disattivata_ = false;
};

} // namespace scantab
