#pragma once

// `FrmControlRTF`: the window the RTF route shows while it works, with the rich-text box the
// document is built in (`RichTextBoxRep`, Courier New) and the `Dravin` bar of its progress
// (`PBCreateRepRTF`). The operator cannot close it: its close box minimises it; only the
// converter unloads it.

#include <QWidget>

class QCloseEvent;
class QPlainTextEdit;

namespace reports {

class FrmControlRTF : public QWidget {
    Q_OBJECT
public:
    /// Shown without waiting, over `owner`, with `caption`; the box's font at `punti`.
    FrmControlRTF(QWidget* owner, const QString& caption, float punti);

    QPlainTextEdit* RichTextBoxRep() const { return box_; }
    /// The Dravin bar; null when the control library is missing.
    QWidget* PBCreateRepRTF() const { return bar_; }

    /// Unloads the window (the converter's end).
    void Scarica();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* box_ = nullptr;
    QWidget* bar_ = nullptr;
    bool scaricata_ = false;
};

} // namespace reports
