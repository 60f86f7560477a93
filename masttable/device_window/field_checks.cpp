// The measuring boxes of `FrmDevice`: each is checked on a double click (after its keypad), on
// Enter and when it loses the focus, and the check writes its field at once.

#include "masttable/device_window/frm_device.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/positioner_fields.h"
#include "core/text_entry.h"
#include "link/freq_limits.h"
#include "masttable/device_window/field_reading.h"
#include "masttable/device_window/window_parts.h"
#include "platform/xp_controls.h"

#include <cmath>

namespace masttable {

namespace {

/// The first "," of the box becomes ".".
void normalizza(QLineEdit& box) {
    box.setText(core::NormalizzaSepDec(box.text()));
}

/// A number as the swing refresh reads a box: rounded, sign kept.
int16_t interoConSegno(const QLineEdit& box) {
    // Unlike LetturaInteraTB this does not take the absolute value, so "-5" stays -5.
    return core::CIntOr(core::Val(core::NormalizzaSepDec(box.text())), 0);
}

/// Clamps the box to lower..upper as the validators do (the smaller with upper, then the larger
/// with lower); false, with the box at `sePieno`, when a reading overflows.
bool limitaIntero(QLineEdit& box, int16_t inferiore, int16_t superiore, int16_t sePieno) {
    // Each step writes the box and the next one reads it back, so the result is what the box
    // really shows. With 1..100, "250" becomes 100, "0" becomes 1, and "-20" becomes 20 because
    // the reading drops the sign.
    normalizza(box);
    std::optional<int16_t> n = LetturaInteraTB(box.text());
    if (!n) {
        box.setText(TestoValore(sePieno));
        return false;
    }
    box.setText(TestoValore(core::MinVar(*n, superiore)));
    normalizza(box);
    n = LetturaInteraTB(box.text());
    if (!n) {
        box.setText(TestoValore(sePieno));
        return false;
    }
    box.setText(TestoValore(core::MaxVar(*n, inferiore)));
    normalizza(box);
    return true;
}

} // namespace

// The caller chooses the range and passes the field by reference. The field is assigned last, from
// the clamped text, so it never receives a number outside the range.
void FrmDevice::ControllaTBInteger(QLineEdit& box, int16_t& valore, int16_t inferiore,
                                   int16_t superiore) {
    int16_t caret = int16_t(box.cursorPosition());
    if (!limitaIntero(box, inferiore, superiore, inferiore))
        return;
    core::RipristinaSelStartTB(box, caret);
    valore = LetturaInteraTB(box.text()).value_or(valore);
}

// The decimal counterpart of ControllaTBInteger. The sign is kept here, so the lower bound can be
// negative: with -999..999, "-1200.5" passes the upper clamp unchanged and the lower one makes it
// -999.
void FrmDevice::ControllaTBSingle(QLineEdit& box, float& valore, int16_t inferiore,
                                  int32_t superiore) {
    int16_t caret = int16_t(box.cursorPosition());
    normalizza(box);
    std::optional<float> v = LetturaSingleTB(box.text());
    if (!v) {
        box.setText(TestoValore(int32_t(inferiore)));
        return;
    }
    box.setText(TestoValore(core::MinVar(*v, float(superiore))));
    normalizza(box);
    v = LetturaSingleTB(box.text());
    if (!v) {
        box.setText(TestoValore(int32_t(inferiore)));
        return;
    }
    box.setText(TestoValore(core::MaxVar(*v, float(inferiore))));
    normalizza(box);
    core::RipristinaSelStartTB(box, caret);
    // The field is read from the final text rather than from v, so the stored number is the
    // displayed one even if formatting has rounded it.
    valore = LetturaSingleTB(box.text()).value_or(valore);
}

// This works from the field, not from the text, so it has to follow the check that stores the box.
// A step typed as 0 passes that check and becomes 1 here, in the field and in the box.
void FrmDevice::ControllaStepMinTB(QLineEdit& box, int16_t& valore) {
    if (valore < 1)
        valore = 1;
    box.setText(TestoValore(valore));
}

// Clamps both limits, then keeps them either equal or at least 3 apart, and stores them only in
// rising order. superioreEditato is 0 when the lower box was edited; the box that was not edited
// is moved first, to respect what was typed.
void FrmDevice::ControllaTBMinMaxPos(int16_t superioreEditato, QLineEdit& boxInf, QLineEdit& boxSup,
                                     int16_t minimo, int16_t massimo, int16_t& inferiore,
                                     int16_t& superiore) {
    int16_t caret = int16_t(boxInf.cursorPosition());
    if (!limitaIntero(boxInf, minimo, massimo, minimo))
        return;
    core::RipristinaSelStartTB(boxInf, caret);
    caret = int16_t(boxSup.cursorPosition());
    if (!limitaIntero(boxSup, minimo, massimo, massimo))
        return;
    core::RipristinaSelStartTB(boxSup, caret);

    const int16_t basso = LetturaInteraTB(boxInf.text()).value_or(minimo);
    const int16_t alto = LetturaInteraTB(boxSup.text()).value_or(massimo);
    // The distance ignores the order, so limits crossed by 1 or 2 are also repaired by the spacing
    // rule: 100 and 99 with the lower one edited become 100 and 103.
    const int d = std::abs(int(alto) - int(basso));
    if (d == 1 || d == 2) {
        if (superioreEditato == 0) {
            // In the range 0..359, an edited 100 against 102 pushes the upper limit to 103. An
            // edited 357 against 358 would need 360, so the lower limit itself drops to 355.
            if (basso + 3 <= massimo)
                boxSup.setText(TestoValore(basso + 3));
            else
                boxInf.setText(TestoValore(alto - 3));
        } else {
            // The mirror case: an edited upper limit of 2 against 1 would need a lower limit of
            // -1, so the upper one rises to 4 instead.
            if (alto - 3 >= minimo)
                boxInf.setText(TestoValore(alto - 3));
            else
                boxSup.setText(TestoValore(basso + 3));
        }
    }
    // Only limits crossed by 3 or more are left to catch here, such as 200 and 100. Both boxes
    // return to the stored pair, and the reads below then leave the fields as they were.
    if (LetturaInteraTB(boxInf.text()).value_or(0) > LetturaInteraTB(boxSup.text()).value_or(0)) {
        boxInf.setText(TestoValore(inferiore));
        boxSup.setText(TestoValore(superiore));
    }
    inferiore = LetturaInteraTB(boxInf.text()).value_or(inferiore);
    superiore = LetturaInteraTB(boxSup.text()).value_or(superiore);
}

// Boxes 0 and 1 belong to the table, 2 and 3 to the mast. Either index of a pair refreshes both of
// its boxes, and another index does nothing.
void FrmDevice::ImpValTBDevice(int16_t indice) {
    if (indice == 0 || indice == 1) {
        TxtDevice[0]->setText(TestoValore(core::LeggiSwingMT(0)));
        TxtDevice[1]->setText(TestoValore(core::LeggiSwingMT(1)));
    } else if (indice == 2 || indice == 3) {
        TxtDevice[2]->setText(TestoValore(core::LeggiSwingMT(2)));
        TxtDevice[3]->setText(TestoValore(core::LeggiSwingMT(3)));
    }
}

// Sends both boxes of the pair to the shared swing check, then shows what the swing fields hold
// afterwards. Index 3, for instance, reads boxes 2 and 3. The two locals are not used after the
// call, because the display comes from LeggiSwingMT.
void FrmDevice::aggiornaSwing(int16_t indice) {
    const size_t coppia = indice < 2 ? 0 : 2;
    int16_t massimo = interoConSegno(*TxtDevice[coppia]);
    int16_t passo = interoConSegno(*TxtDevice[coppia + 1]);
    core::ControllaSwingMT(indice, massimo, passo);
    ImpValTBDevice(indice);
}

void FrmDevice::controllaSwing(int16_t i) {
    // A local copy is what the range check changes, so no shared field is written directly here.
    // The value goes on through the box text, which aggiornaSwing reads again.
    int16_t valore = core::LeggiSwingMT(i);
    ControllaTBInteger(*TxtDevice[size_t(i)], valore, 0, i < 2 ? 359 : 999);
    // The odd indices are the steps of the two pairs and may not be 0; the even ones may.
    if (i == 1 || i == 3)
        ControllaStepMinTB(*TxtDevice[size_t(i)], valore);
    aggiornaSwing(i);
}

// The step is clamped from 0 and then raised to at least 1. The swing pair of the same axis is
// then checked again for both of its indices: 0 and 1 for the table, 2 and 3 for the mast.
void FrmDevice::controllaPasso(bool mast) {
    auto& par = core::g::ParComuniRec;
    XPText* box = mast ? TxtMastStep : TxtStep;
    int16_t& passo = mast ? par.PassoMast : par.PassoTavola;
    ControllaTBInteger(*box, passo, 0, mast ? 1000 : 359);
    ControllaStepMinTB(*box, passo);
    const int16_t k = mast ? 2 : 0;
    aggiornaSwing(k);
    aggiornaSwing(int16_t(k + 1));
    ImpValTBDevice(k);
}

// One entry for all the measuring boxes, which picks the rule by comparing the control's pointer.
// A new box needs a branch here as well as a row in collegaCampi.
void FrmDevice::controllaCampo(XPText* box) {
    auto& par = core::g::ParComuniRec;
    if (box == TxtMinPosTable || box == TxtMaxPosTable) {
        // Editing either limit checks the pair as a whole; the first argument tells which one the
        // operator changed.
        ControllaTBMinMaxPos(box == TxtMaxPosTable ? 1 : 0, *TxtMinPosTable, *TxtMaxPosTable, 0,
                             359, par.LimiteTavola1, par.LimiteTavola2);
        if (box == TxtMaxPosTable)
            aggiornaSwing(0);
    } else if (box == TxtMinPosMast || box == TxtMaxPosMast) {
        ControllaTBMinMaxPos(box == TxtMaxPosMast ? 1 : 0, *TxtMinPosMast, *TxtMaxPosMast, 0, 999,
                             par.LimiteMast1, par.LimiteMast2);
        if (box == TxtMaxPosMast)
            aggiornaSwing(2);
    } else if (box == TxtStep || box == TxtMastStep) {
        controllaPasso(box == TxtMastStep);
    } else if (box == TBHoldTime) {
        ControllaTBSingle(*box, par.HoldTimeMT, 0, rxlink::HoldTimeMaxScanTab);
    } else if (box == TBMargin) {
        ControllaTBSingle(*box, par.MargineMT, -999, 999);
    } else if (box == TBNumberOfFrequencies) {
        ControllaTBInteger(*box, par.NumFrequenzeMT, 1, 100);
    } else if (box == TBNumStepFT) {
        ControllaTBInteger(*box, par.OpzioneMT, 0, 49);
    } else {
        for (int16_t i = 0; i < 4; ++i)
            if (box == TxtDevice[size_t(i)])
                controllaSwing(i);
    }
    // This comes after the branches because it compares the live fields, which they have just
    // written.
    ControllaVarDatiOriginali();
}

void FrmDevice::collegaCampi() {
    const std::pair<XPText*, int16_t> caselle[] = {
        {TxtMinPosTable, KeypadNumero},
        {TxtMaxPosTable, KeypadNumero},
        {TxtMinPosMast, KeypadNumero},
        {TxtMaxPosMast, KeypadNumero},
        {TxtStep, KeypadGradi},
        {TxtMastStep, KeypadCentimetri},
        {TxtDevice[0], KeypadCentimetri},
        {TxtDevice[1], KeypadCentimetri},
        {TxtDevice[2], KeypadCentimetri},
        {TxtDevice[3], KeypadCentimetri},
        {TBHoldTime, KeypadTempo},
        {TBNumberOfFrequencies, KeypadNumero},
        {TBMargin, 0},
        {TBNumStepFT, KeypadNumero},
    };
    for (const auto& casella : caselle) {
        // The table is local to this method, so the handlers capture copies of the pointer and the
        // keypad number, never a reference to the row.
        XPText* box = casella.first;
        const int16_t keypad = casella.second;
        connect(box, &QLineEdit::returnPressed, this, [this, box] { controllaCampo(box); });
        connect(box, &XPText::LostFocus, this, [this, box] { controllaCampo(box); });
        // A keypad of 0 means no double-click handler; the margin box is the one row that uses it.
        if (keypad == 0)
            continue;
        connect(box, &XPText::DblClick, this, [this, box, keypad] {
            core::ApriKeyboardTB(*box, keypad);
            controllaCampo(box);
        });
    }
}

} // namespace masttable
