/*
 * Builds a modal number pad and turns clicks and key presses into the same edits of one typed
 * number. Both routes call the functions of `keypad`, which change the number's text and point
 * mode, and Mostra copies the text to the label. A unit key scales the number and closes the
 * window. The result stays in uscitaSenzaValore_ and valore_, which Show reads after exec()
 * returns.
 */
#include "shell/keypad/frm_keyboard.h"

#include "core/globals.h"
#include "core/window_style.h"
#include "platform/xp_button.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

namespace shell {

namespace {

// Geometry in pixels: a 3 x 4 block of digit keys, the editing keys beside it, the unit keys
// below.
constexpr int Tasto = 60;
constexpr int AltezzaTasto = 45;
constexpr int Passo = 65;
constexpr int Margine = 10;
constexpr int RigaCifre = 60;

XPButton* NuovoTasto(QWidget* parent, const char* nome, const QString& caption, int x, int y,
                     int indice = -1) {
    auto* b = new XPButton(caption, parent);
    b->setObjectName(nome);
    // The buttons of a group share one object name; the Index property tells them apart.
    if (indice >= 0)
        b->setProperty("Index", indice);
    // An auto-default button in a QDialog would answer Enter with a click; here Enter goes through
    // AzionePerTasto.
    b->setAutoDefault(false);
    b->setGeometry(x, y, Tasto, AltezzaTasto);
    return b;
}

} // namespace

FrmKeyboard::FrmKeyboard(int16_t tipo, QWidget* parent) : QDialog(parent), tipo_(tipo) {
    setObjectName("FrmKeyboard");
    setWindowTitle("Keyboard");
    setModal(true);
    // Three key columns between two margins: 10 + 195 + 10 = 215, so the window is 285 pixels wide
    // and 395 high.
    const int colonnaDestra = Margine + 3 * Passo + Margine;
    setFixedSize(colonnaDestra + Tasto + Margine, RigaCifre + 5 * Passo + Margine);

    lbValNum_ = new QLabel(this);
    lbValNum_->setObjectName("LBValNum");
    lbValNum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbValNum_->setFrameShape(QFrame::Panel);
    lbValNum_->setFrameShadow(QFrame::Sunken);
    lbValNum_->setGeometry(Margine, Margine, colonnaDestra + Tasto - Margine, 40);
    QFont grande = lbValNum_->font();
    grande.setPointSize(16);
    lbValNum_->setFont(grande);

    // 7 8 9 / 4 5 6 / 1 2 3 / 0 . +/-
    for (int cifra = 0; cifra <= 9; ++cifra) {
        // Digits count up from the third row: 7 gives row 2 - 6 / 3 = 0 and column 6 % 3 = 0, the
        // top left. 0 goes in the fourth row.
        const int riga = cifra == 0 ? 3 : 2 - (cifra - 1) / 3;
        const int colonna = cifra == 0 ? 0 : (cifra - 1) % 3;
        auto* b = NuovoTasto(this, "CMBNumeri", QString::number(cifra), Margine + colonna * Passo,
                             RigaCifre + riga * Passo, cifra);
        connect(b, &XPButton::Click, this, [this, cifra] {
            keypad::TastoCifra(numero_, cifra);
            Mostra();
        });
    }
    const int rigaZero = RigaCifre + 3 * Passo;
    auto* virgola = NuovoTasto(this, "CMBVirgola", ".", Margine + Passo, rigaZero);
    // No Mostra here: the point key changes only the mode, since the text already holds its point.
    connect(virgola, &XPButton::Click, this, [this] { keypad::TastoVirgola(numero_); });
    cmbPiuMeno_ = NuovoTasto(this, "CMBPiuMeno", "+/-", Margine + 2 * Passo, rigaZero);
    connect(cmbPiuMeno_, &XPButton::Click, this, [this] {
        keypad::TastoPiuMeno(numero_);
        Mostra();
    });
    auto* canc = NuovoTasto(this, "CMBCanc", "C", colonnaDestra, RigaCifre);
    connect(canc, &XPButton::Click, this, [this] {
        keypad::TastoCanc(numero_);
        Mostra();
    });
    auto* back = NuovoTasto(this, "CMBBack", "Back", colonnaDestra, RigaCifre + Passo);
    connect(back, &XPButton::Click, this, [this] {
        keypad::TastoBack(numero_);
        Mostra();
    });
    auto* exit = NuovoTasto(this, "CMBExit", "Exit", colonnaDestra, RigaCifre + 2 * Passo);
    connect(exit, &XPButton::Click, this, &FrmKeyboard::CMBExitClick);
    for (int k = 0; k < 3; ++k) {
        cmbUnitaM_[size_t(k)] =
            NuovoTasto(this, "CMBUnitaM", QString(), Margine + k * Passo, RigaCifre + 4 * Passo, k);
        connect(cmbUnitaM_[size_t(k)], &XPButton::Click, this, [this, k] { CMBUnitaMClick(k); });
    }
    // Runs after the last button is made, as findChildren sees only the buttons that exist by now.
    for (XPButton* b : findChildren<XPButton*>())
        b->installEventFilter(this);

    core::ImpostaAspettoForm(this);
    Mostra();

    // The kind's unit keys; any other kind keeps the keys as they are.
    if (const auto tasti = keypad::TastiPerTipo(tipo_, core::UnitaTastiera)) {
        for (size_t k = 0; k < 3; ++k) {
            cmbUnitaM_[k]->setText(tasti->Caption[k]);
            cmbUnitaM_[k]->setVisible(!tasti->Caption[k].isEmpty());
        }
        cmbPiuMeno_->setVisible(tasti->PiuMenoVisibile);
        // Kind 0 hides the sign key, so its MHz key, which gets the focus, takes that free place.
        if (tipo_ == 0)
            cmbUnitaM_[2]->move(cmbPiuMeno_->pos());
        cmbUnitaM_[size_t(tasti->TastoPredefinito)]->setFocus();
    }
}

void FrmKeyboard::Mostra() {
    lbValNum_->setText(numero_.Testo);
}

// Both fields are set before accept(), which calls done(), where the flag is read. A number that
// cannot be scaled also closes with accept(), so a caller must go by UscitaSenzaValore, not by the
// dialog's result.
void FrmKeyboard::CMBUnitaMClick(int tasto) {
    const std::optional<float> valore = keypad::ValoreScalato(numero_.Testo, tipo_, tasto);
    uscitaSenzaValore_ = !valore.has_value();
    valore_ = valore.value_or(-1.0f);
    accept();
}

void FrmKeyboard::CMBExitClick() {
    uscitaSenzaValore_ = true;
    reject();
}

// Digits of the numeric pad map to 96-105 and those of the main row to 48-57, so 5 gives 101 or
// 53. Letters give the code of their capital, which the unit shortcuts compare with.
int FrmKeyboard::CodiceTasto(const QKeyEvent& event) {
    const bool tastierino = event.modifiers().testFlag(Qt::KeypadModifier);
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (tastierino ? 96 : 48) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    switch (key) {
    case Qt::Key_Period:
        return tastierino ? 110 : 190;
    case Qt::Key_Comma: // the numeric pad's decimal key on a comma layout
        return tastierino ? 110 : 0;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    default:
        return 0;
    }
}

void FrmKeyboard::keyPressEvent(QKeyEvent* event) {
    const keypad::AzioneTasto a = keypad::AzionePerTasto(tipo_, CodiceTasto(*event));
    switch (a.azione) {
    case keypad::Azione::Cifra:
        keypad::TastoCifra(numero_, a.indice);
        break;
    case keypad::Azione::Virgola:
        keypad::TastoVirgola(numero_);
        break;
    case keypad::Azione::Canc:
        keypad::TastoCanc(numero_);
        break;
    case keypad::Azione::Back:
        keypad::TastoBack(numero_);
        break;
    case keypad::Azione::Exit:
        CMBExitClick();
        return;
    case keypad::Azione::Unita:
        CMBUnitaMClick(a.indice);
        return;
    case keypad::Azione::Nessuna:
        event->ignore();
        return;
    }
    Mostra();
}

bool FrmKeyboard::eventFilter(QObject* watched, QEvent* event) {
    // The keys act on the keypad whichever button has the focus; a button never takes Enter or
    // Space for itself.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmKeyboard::done(int result) {
    // Every way of closing passes here.
    core::g::FlagChiusuraForm = core::True;
    // -1 is only a filler: where the sign key is shown, a typed -1 can give the same number, so
    // the flag decides.
    if (uscitaSenzaValore_)
        valore_ = -1.0f;
    QDialog::done(result);
}

void FrmKeyboard::closeEvent(QCloseEvent* event) {
    // Set first, because QDialog::closeEvent rejects a visible dialog and so reaches done().
    uscitaSenzaValore_ = true;
    QDialog::closeEvent(event);
}

core::KeypadEntry OnScreenKeypad::Show(int16_t layoutCode, QWidget* parent) {
    // Built anew for each entry, so it starts at "0." without a value and lives until the result
    // is copied out.
    FrmKeyboard keypad(layoutCode, parent != nullptr ? parent->window() : nullptr);
    keypad.exec();
    return {keypad.UscitaSenzaValore(), keypad.Valore()};
}

} // namespace shell
