#pragma once

// `FrmLoadswpRemote`, "Remote Load": the sweeps stored in the connected receiver's memory
// listed (a VR41 with the UT option answers "#?FSA*", a TQ70 "#?Q7M*") and copied into the
// archive, one or all of them.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <cstdint>

class XPButton;
class XPList;

namespace archive {

struct ElencoSweepRemoti;

/// True: the next activation of the window does nothing but clear it.
inline int16_t SaltaActivateRemote = 0;

class FrmLoadswpRemote : public QDialog {
public:
    explicit FrmLoadswpRemote(QWidget* parent = nullptr);

    // What the loads use of the window.
    /// `ABDisABCMButtomRet`: OK, Cancel and Load All Sweeps enabled or disabled together.
    void ABDisABCMButtomRet(bool abilita);
    QWidget* ProgresBar() const { return progresBar_; }
    XPList* ListSwpFile() const { return listSwpFile_; }
    /// The window closes (unload) once the handler running returns; the loads stop there.
    void Chiudi();
    bool chiusa() const { return chiusa_; }
    /// Set while a load or the listing talks to the receiver: a close request then asks the
    /// exchange to give up (`AbortRx`) instead of closing.
    void occupata(bool si) { occupata_ = si; }

    /// For each line of a TQ70 list, the sweep's memory index and description.
    QList<int16_t> IndiciSweepRx;
    QStringList DescrizioniSweepRx;
    /// The overwrite-all answers: 0 for the VR41UT downloads, 1 for the TQ70 loads.
    std::array<int16_t, 2> RispostaSovrascriviTutti{};
    /// True: the next TQ70 load reads the receiver's stored limits first.
    int16_t LeggiLimitiRxPrima = 0;
    /// The list on show came from a TQ70.
    bool ListaTQ70 = false;

    /// The activation, each time the window is shown: the link opened, the receiver
    /// identified and its list asked for; the window closes when one of them fails. Skipped
    /// once after the save dialog (`SaltaActivateRemote`).
    void Attiva();
    void CmdOKClick();
    void CmdLoadAllSweepsClick();

    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool elenca();
    /// The list of the reply waiting in `RingBufferRx`.
    void FillFileBoxTQ70();
    void FillFileBoxVR41UT();
    void mostraElenco(const ElencoSweepRemoti& elenco);
    /// OK and Load All Sweeps only while stored sweeps are listed.
    void abilitaCaricamento(bool elencati);
    /// One load of the family on show; false when a single VR41UT load was given up at its
    /// save dialog (the window then stays open).
    bool carica(int16_t posizione, int16_t modo);

    XPList* listSwpFile_ = nullptr;
    QWidget* pnlid_ = nullptr;
    XPButton* cmdOK_ = nullptr;
    XPButton* cmdLoadAllSweeps_ = nullptr;
    XPButton* cmdCancel_ = nullptr;
    QWidget* progresBar_ = nullptr;
    bool elencati_ = false;
    bool chiusa_ = false;
    bool occupata_ = false;
};

} // namespace archive
