#pragma once

#include "core/main_window.h"
#include "platform/ss_tab.h"
#include "shell/receiver_controls.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>

class QCloseEvent;
class QMenu;
class SSTab;
class QTimer;

namespace shell {

/// The main window: the five mode tabs and the start of the current mode. The layers below
/// reach its controls through `core::mainwin::MainWindow`.
class MainForm : public QMainWindow, public core::mainwin::MainWindow {
    Q_OBJECT
public:
    /// initForm is the splash window, hidden at the first activation.
    explicit MainForm(QWidget* initForm);
    ~MainForm() override;

    SSTab* SSTabMode() const { return ssTabMode_; }
    QMenu* MNUFile() const { return mnuFile_; }
    QMenu* MNUOptions() const { return mnuOptions_; }
    QMenu* MNUTools() const { return mnuTools_; }

    /// The one-shot timer (1 ms) that runs every mode entry after the first, and the Manual
    /// reading timer (30 ms).
    QTimer* TimerTask() const { return timerTask_; }
    QTimer* TimerLoopRead() const { return timerLoopRead_; }
    /// The controls that follow the connected receiver.
    const ReceiverControls& Receiver() const { return receiver_; }

    QWidget* widget() override { return this; }
    /// A control found once by its name and "Index", then kept: the Analyzer and Manual loops
    /// ask for the same controls at every pass.
    QObject* control(const char* name, int index, const QMetaObject& type) override;

    /// Prepares the window for the current tab and saves the options file.
    void VisualizzazioneIniziale();
    /// Enters the mode of the current tab, or ends the program when the exit was asked for.
    void AttivaModalita();
    /// Leaves the mode of `tab`.
    void ChiudiModalita(int16_t tab);
    /// The tab change: closes the old mode and requests the new one.
    void SSTabModeClick(int16_t tabPrecedente);
    /// The Exit button: asks, closes the mode and requests the program's end.
    void CMBExitClick();
    /// The Analyzer entry; returns once the Analyzer loop has ended or the entry was refused.
    void AttivaAnalyzer();
    /// The Manual entry; returns once the reading timer runs, after a refused entry, or after
    /// the Manual mast-table measurement.
    void AttivaManual();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QHash<QString, QPointer<QObject>> controls_;

    void FormLoad();
    void FormActivate();
    void TimerTaskTimer();
    void CaricaPannelloDiLavoro();
    void SpuntaMenuOpzioni();
    void ChiediUscita();
    /// Saves `ScanTabRec` under the trimmed `NomeScanTab` in Panels/.
    static void SalvaScanTabCorrente();
    [[noreturn]] void TerminaProgramma();
    void DisabilitaMenuModi();
    void ImpostaVoceWaterfall(int16_t tab);
    void ImpostaMenuAnMa(int16_t tab);
    void AzzeraStatoDispatch();
    void ColoraComboFattori();
    void AbilitaTabModo();
    void MostraFrameComune();
    /// The caption of a label control (a plain label or one with a `Caption` property).
    static void ImpostaCaption(QWidget* etichetta, const QString& testo);

    QPointer<QWidget> initForm_;
    SSTab* ssTabMode_ = nullptr;
    QMenu* mnuFile_ = nullptr;
    QMenu* mnuOptions_ = nullptr;
    QMenu* mnuTools_ = nullptr;
    QTimer* timerTask_ = nullptr;
    /// A dispatch is running: it yields, and a tab click meanwhile arms the timer again.
    bool dispatchRunning_ = false;
    QTimer* timerLoopRead_ = nullptr;
    /// The Manual entry is running with the link it opened: no reading timer will take the
    /// stop path yet, so leaving the mode lets the receiver go at once.
    bool manualEntryOwnsLink_ = false;
    ReceiverControls receiver_;
};

} // namespace shell
