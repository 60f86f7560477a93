#pragma once

// `FrmMSGBOXAnc`: a message of the program's own look with an OK button, centred over the main
// window and widened for a long message. The caller sets `TestoMsgBoxAnc`, then shows the
// window modally, or modeless and waits until the text is empty again: the window empties it
// when it closes, by whatever means, so the empty text also means "confirmed".

#include <QDialog>
#include <QString>

class QWidget;
class XPButton;

namespace core::g {

/// The message of `FrmMSGBOXAnc`; emptied when the window closes.
inline QString TestoMsgBoxAnc;

} // namespace core::g

namespace core {

class FrmMSGBOXAnc : public QDialog {
    Q_OBJECT
public:
    /// Loads the window with the text of `TestoMsgBoxAnc`; mainWindow is its owner and the
    /// window it is centred over.
    explicit FrmMSGBOXAnc(QWidget* mainWindow);
    ~FrmMSGBOXAnc() override;

    QWidget* LbMSGBOXAnc() const { return label_; }
    XPButton* CMBOK() const { return ok_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormActivate();

    QWidget* mainWindow_;
    QWidget* label_ = nullptr;
    XPButton* ok_ = nullptr;
};

} // namespace core
