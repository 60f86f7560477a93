#pragma once

// `FrmKeyboard`: the modal numeric keypad for touch or mouse entry of one number into a text
// box. A unit key ends the entry and scales the number to the program's unit; Exit, Escape and
// the close box end it without a value.

#include "core/keypad.h"
#include "shell/keypad/keypad_entry.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class XPButton;

namespace shell {

class FrmKeyboard : public QDialog {
    Q_OBJECT
public:
    /// Loads the keypad for kind `tipo` (`TipoTastiera`), "0." shown and no value yet.
    FrmKeyboard(int16_t tipo, QWidget* parent);

    /// True until a unit key gives a value.
    bool UscitaSenzaValore() const { return uscitaSenzaValore_; }
    /// The scaled value; meaningful only when a unit key gave one.
    float Valore() const { return valore_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Mostra();
    void CMBUnitaMClick(int tasto);
    void CMBExitClick();
    /// The key as the Windows key code the keypad's table uses, or 0.
    static int CodiceTasto(const QKeyEvent& event);

    int16_t tipo_;
    keypad::NumeroDigitato numero_;
    bool uscitaSenzaValore_ = true;
    float valore_ = -1.0f;
    QLabel* lbValNum_ = nullptr;
    XPButton* cmbPiuMeno_ = nullptr;
    std::array<XPButton*, 3> cmbUnitaM_{};
};

/// The keypad `ApriKeyboardTB` shows: a new `FrmKeyboard` for each entry.
class OnScreenKeypad : public core::Keypad {
public:
    core::KeypadEntry Show(int16_t layoutCode, QWidget* parent) override;
};

} // namespace shell
