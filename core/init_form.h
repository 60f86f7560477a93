#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;
class QTcpSocket;
class QTimer;

namespace core {

/// The splash window's picture (`Picture1`), our own artwork; the PDF reports carry it as their
/// logo.
QPixmap SplashPicture();

/// The splash window. Its loading sets the program-wide values, loads and repairs the options
/// and styles itself; once shown, `Timer1` shows the main window. It stays loaded, hidden, for
/// the whole run, because its `Winsock1` carries the positioners' TCP link.
class InitForm : public QWidget {
    Q_OBJECT
public:
    /// showMain creates (when needed) and shows the main window; it runs once, from `Timer1`.
    InitForm(QString executablePath, QString workingFolder, std::function<void()> showMain);
    ~InitForm() override;

    QTcpSocket* Winsock1() const { return winsock1_; }
    /// The splash window of the run, or null while there is none.
    static InitForm* Istanza();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormLoad();
    void InizializzaInitForm();
    void Timer1Timer();

    QString executablePath_;
    QString workingFolder_;
    std::function<void()> showMain_;
    QWidget* label1_[2] = {nullptr, nullptr};
    QLabel* picture1_ = nullptr;
    QTcpSocket* winsock1_ = nullptr;
    QTimer* timer1_ = nullptr;
};

} // namespace core
