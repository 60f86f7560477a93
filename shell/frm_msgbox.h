#pragma once

// `FRMMsgBox`: a small window without buttons that shows one short notice over the main window
// and goes by itself after `DurataMsgBox`, when its notice is clicked, or when the code that
// opened it unloads it; the running mode goes on meanwhile. The caller sets the three values
// below, then shows the window, which reads them when it loads.

#include <QString>
#include <QWidget>

class QTimer;

namespace shell {

/// The notice; CR (13) breaks a line.
inline QString TestoMsgBox;
/// Display time in ms; 0 or less keeps the window until it is clicked or unloaded.
inline float DurataMsgBox = 0;
/// Font size of the notice, points.
inline float DimCarMsgBox = 0;

class FRMMsgBox : public QWidget {
    Q_OBJECT
public:
    /// Loads the window with the three values above; owner is the window it stands over.
    explicit FRMMsgBox(QWidget* owner);

    QWidget* LBEticettaMSGBox() const { return label_; }
    QTimer* TimerMsgbox() const { return timer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A click on the plain label that stands in for a missing label control reaches the window.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void LBEticettaMSGBoxClick();

private:
    void FormLoad();
    void TimerMsgboxTimer();

    QWidget* owner_;
    QWidget* label_ = nullptr;
    QTimer* timer_ = nullptr;
};

/// Shows a new `FRMMsgBox` modeless over `owner` (may be null) without taking the focus from
/// it. A notice still open is unloaded first, so that the new one is seen.
void ShowFRMMsgBox(QWidget* owner);
/// Unloads the open `FRMMsgBox`, if any (the PDF writer's "Please wait" notice).
void UnloadFRMMsgBox();
/// The open `FRMMsgBox`, or null.
FRMMsgBox* ActiveFRMMsgBox();

} // namespace shell
