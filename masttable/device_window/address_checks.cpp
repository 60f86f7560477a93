// How `FrmDevice` reaches the controllers: the two GPIB addresses and their clash, the single
// controller's address, and the octets and ports of the two TCP endpoints.

#include "masttable/device_window/frm_device.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "masttable/device_window/field_reading.h"
#include "masttable/device_window/window_parts.h"
#include "platform/dialogs.h"
#include "platform/xp_controls.h"

namespace masttable {

namespace {

// The ceiling is shared by the two paired boxes and the single controller's box, because all three
// go through limitaIndirizzo.
constexpr int16_t MaxIndirizzoGpib = 1024;

/// Step 1 of the address checks: the box clamped to 0..1024 with its caret kept; false, with
/// the box at 0, when the reading overflows.
bool limitaIndirizzo(QLineEdit& box) {
    // QLineEdit moves the cursor to the end on setText, so the caret is taken before the first
    // rewrite and put back after the last one.
    int16_t caret = int16_t(box.cursorPosition());
    box.setText(core::NormalizzaSepDec(box.text()));
    // The reading drops the sign and takes a text without a number as 0. "-5" therefore becomes 5,
    // "1500" becomes 1024 through the upper clamp, and "40000" does not fit 16 bits and takes the
    // failing path.
    std::optional<int16_t> n = LetturaInteraTB(box.text());
    if (n) {
        box.setText(TestoValore(core::MinVar(*n, MaxIndirizzoGpib)));
        box.setText(core::NormalizzaSepDec(box.text()));
        n = LetturaInteraTB(box.text());
    }
    // This one test covers both readings, the first one and the one repeated after the upper
    // clamp.
    if (!n) {
        box.setText(TestoValore(0));
        return false;
    }
    box.setText(TestoValore(core::MaxVar(*n, int16_t(0))));
    box.setText(core::NormalizzaSepDec(box.text()));
    core::RipristinaSelStartTB(box, caret);
    return true;
}

} // namespace

// The index must be 0 or 1, since 1 - i picks the other box and field. Both addresses are checked
// and stored together, so a clash is found whichever of the two boxes was edited.
void FrmDevice::ControllaTBAddr(int16_t i) {
    auto& indirizzi = core::g::ParComuniRec.IndirizzoGPIB;
    QLineEdit& box = *TxtAddr[size_t(i)];
    QLineEdit& altro = *TxtAddr[size_t(1 - i)];
    int16_t& valore = indirizzi[size_t(i)];
    int16_t& altroValore = indirizzi[size_t(1 - i)];
    // The message takes the focus from the box: the check it starts waits for this one.
    static bool inCorso = false;
    if (inCorso || !limitaIndirizzo(box))
        return;
    // The comparison is between optionals: the edited box holds a number here, so another box that
    // cannot be read counts as different and raises no message.
    if (LetturaInteraTB(box.text()) == LetturaInteraTB(altro.text())) {
        inCorso = true;
        platform::dialogs().MsgBox("GPIB address " + box.text() + " already used",
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   QString(), this);
        inCorso = false;
        // Both boxes return to the stored pair. With 5 and 7 stored, typing 7 in the first box
        // shows the message and then 5 and 7 again, and the reads below store those same values.
        box.setText(TestoValore(valore));
        altro.setText(TestoValore(altroValore));
    }
    valore = LetturaInteraTB(box.text()).value_or(valore);
    altroValore = LetturaInteraTB(altro.text()).value_or(altroValore);
}

// A single controller has no second address to clash with, so the clamped number is stored
// directly.
void FrmDevice::ControllaTBAddrSingolo(QLineEdit& box, int16_t& valore) {
    if (!limitaIndirizzo(box))
        return;
    valore = LetturaInteraTB(box.text()).value_or(valore);
}

void FrmDevice::controllaOttetto(bool mast, int16_t i, bool invio) {
    auto& ip = mast ? core::g::ParComuniRec.IPMast : core::g::ParComuniRec.IPTavola;
    const auto& caselle = mast ? TBRemoteHostETHMast : TBRemoteHostETHTable;
    XPText* box = caselle[size_t(i)];
    const std::optional<int32_t> v = LetturaNumeroIntero(box->text());
    // An octet that cannot be read, an empty one included, is replaced by the stored value and the
    // field is left alone.
    if (!v) {
        box->setText(TestoValore(ip[size_t(i)]));
    } else {
        // The reading is never negative, so only the upper bound needs a clamp: "300" gives 255
        // and "-7" gives 7. Taking the minimum first also makes the cast to 16 bits lossless.
        const int16_t ottetto = int16_t(std::min(*v, 255));
        box->setText(TestoValore(ottetto));
        ip[size_t(i)] = ottetto;
    }
    ControllaVarDatiOriginali();
    // Enter moves on to the next octet and wraps from the last to the first, as (3 + 1) % 4 is 0.
    // Losing the focus must not do this, or it would pull the operator back from the control just
    // chosen.
    if (invio)
        caselle[size_t((i + 1) % 4)]->setFocus();
}

void FrmDevice::controllaPorta(bool mast) {
    auto& porta = mast ? core::g::ParComuniRec.PortaETHMast : core::g::ParComuniRec.PortaETHTavola;
    XPText* box = mast ? TBRemotePortETHMast : TBRemotePortETHTable;
    const std::optional<int32_t> v = LetturaNumeroIntero(box->text());
    // Unlike an octet, a port that is too large is not clamped: "70000" brings the stored port
    // back. Zero is accepted.
    if (!v || *v > 65535)
        box->setText(TestoValore(porta));
    else {
        box->setText(TestoValore(*v));
        porta = *v;
    }
    ControllaVarDatiOriginali();
}

void FrmDevice::collegaIndirizzi() {
    for (int16_t i = 0; i < 2; ++i) {
        XPText* box = TxtAddr[size_t(i)];
        // The index is captured by value because the handler runs long after the loop has ended.
        // The Cancel button is refreshed here, since ControllaTBAddr has early returns and does
        // not do it itself.
        const auto controlla = [this, i] {
            ControllaTBAddr(i);
            ControllaVarDatiOriginali();
        };
        connect(box, &QLineEdit::returnPressed, this, controlla);
        connect(box, &XPText::LostFocus, this, controlla);
        connect(box, &XPText::DblClick, this, [box, controlla] {
            core::ApriKeyboardTB(*box, KeypadNumero);
            controlla();
        });
    }
    const auto singolo = [this] {
        ControllaTBAddrSingolo(*TxtAddrSingolo, core::g::ParComuniRec.IndirizzoSingolo);
        ControllaVarDatiOriginali();
    };
    connect(TxtAddrSingolo, &QLineEdit::returnPressed, this, singolo);
    connect(TxtAddrSingolo, &XPText::LostFocus, this, singolo);
    connect(TxtAddrSingolo, &XPText::DblClick, this, [this, singolo] {
        core::ApriKeyboardTB(*TxtAddrSingolo, KeypadNumero);
        singolo();
    });

    // False stands for the table and true for the mast. These boxes get no double-click keypad,
    // and their checks refresh the Cancel button themselves.
    for (bool mast : {false, true}) {
        const auto& ottetti = mast ? TBRemoteHostETHMast : TBRemoteHostETHTable;
        for (int16_t i = 0; i < 4; ++i) {
            XPText* box = ottetti[size_t(i)];
            connect(box, &QLineEdit::returnPressed, this,
                    [this, mast, i] { controllaOttetto(mast, i, true); });
            connect(box, &XPText::LostFocus, this,
                    [this, mast, i] { controllaOttetto(mast, i, false); });
        }
        XPText* porta = mast ? TBRemotePortETHMast : TBRemotePortETHTable;
        connect(porta, &QLineEdit::returnPressed, this, [this, mast] { controllaPorta(mast); });
        connect(porta, &XPText::LostFocus, this, [this, mast] { controllaPorta(mast); });
    }
}

} // namespace masttable
