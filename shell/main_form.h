#pragma once

#include <QMainWindow>

class QTabWidget;
class QTimer;

namespace shell {

/// The main window: the five mode tabs and the start of the current mode.
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    /// initForm is the splash window, hidden at the first activation.
    explicit MainForm(QWidget* initForm);

    QTabWidget* SSTabMode() const { return ssTabMode_; }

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
    QTimer* timerTask_ = nullptr;
    bool attivazioneFatta_ = false;
};

} // namespace shell
