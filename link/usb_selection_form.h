#pragma once

// `FrmSelectUSB` ("Select USB"): the operator picks one of several receivers on the USB bus.
// The list shows `DispositiviUSBRx`; closing the window, by its button or otherwise, leaves the
// selected entry in `SceltaUSBRx`.

#include <QDialog>

class XPButton;
class XPList;

namespace rxlink {

class FrmSelectUSB : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectUSB(QWidget* parent = nullptr);

    QWidget* Holtex1() const { return prompt_; }
    XPList* XPList1() const { return list_; }
    XPButton* CMBExitSR() const { return ok_; }

    void done(int result) override;

private:
    void FormUnload();

    QWidget* prompt_ = nullptr;
    XPList* list_ = nullptr;
    XPButton* ok_ = nullptr;
};

} // namespace rxlink
