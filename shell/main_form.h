#pragma once

#include <QMainWindow>

class QMenu;
class QTabWidget;
class QTimer;

namespace shell {

/// The main window: the five mode tabs and the start of the current mode.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    /// initForm is the splash window, hidden at the first activation.
    explicit MainForm(QWidget* initForm);
    ~MainForm() override;

    QTabWidget* SSTabMode() const { return ssTabMode_; }
    QMenu* MNUFile() const { return mnuFile_; }
    QMenu* MNUOptions() const { return mnuOptions_; }
    QMenu* MNUTools() const { return mnuTools_; }

    /// Prepares the window for the current tab and saves the options file.
    void VisualizzazioneIniziale();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormLoad();
    void FormActivate();
    void TimerTaskTimer();

    QWidget* initForm_;
    QTabWidget* ssTabMode_ = nullptr;
    QMenu* mnuFile_ = nullptr;
    QMenu* mnuOptions_ = nullptr;
    QMenu* mnuTools_ = nullptr;
    QTimer* timerTask_ = nullptr;
    bool attivazioneFatta_ = false;
};

} // namespace shell
