/*
 * Keeps one program-wide lock made of a free flag and an array of enabled states. Taking it saves
 * and disables each control of a fixed table, and giving it back restores them by the same index.
 * BloccoDisegnoWF pairs the two calls and remembers whether its own attempt succeeded, so a nested
 * handler that was refused does not release the outer one's lock.
 */
#include "waterfall/window/control_lock.h"

#include "core/globals.h"
#include "shell/mode_calls.h"
#include "waterfall/window/frm_waterfall.h"

namespace waterfall {

namespace {

/// The controls of the table by entry; null for the unused entries.
std::array<QWidget*, 28> controlliBloccati(FrmWaterfall& w) {
    // The position is the index into StatoControlliWF, and VoceCMBCancel relies on entry 7; the
    // null entries keep the later indices in place.
    return {w.Opt_2d,
            w.Opt_3d,
            w.ChkWFTime,
            w.opt_rotXY,
            w.opt_movXY,
            w.opt_movXZ,
            w.CMBDefaultWF,
            w.CMBCancel,
            w.CMBSaveTracWF,
            w.CMBSaveFreqWF,
            w.CMBSaveImageWF,
            w.CMBSaveClipboardWF,
            w.SliderDynamicsColorWF,
            nullptr,
            nullptr,
            w.SliderRefLevelWF,
            w.SliderNTracce,
            w.SliderPuntiTraccia,
            w.CMBExport,
            w.CMBImport,
            w.CBXMeasWF,
            w.TBNameMeasWF,
            w.CBXMarker,
            w.CHKMarker,
            w.ScrollWF,
            w.PictWF3D,
            w.PictWF2D,
            w.CBXUnitaDiMisura};
}

bool registrando() {
    return shell::RegistrazioneWFAttiva != core::False;
}

void fuocoSuVista(FrmWaterfall& w) {
    QWidget* pict = w.Opt_2d->isChecked() ? static_cast<QWidget*>(w.PictWF2D) : w.PictWF3D;
    if (pict->isEnabled())
        pict->setFocus();
}

} // namespace

bool DisabControlWFDuranteDisegno(FrmWaterfall& w) {
    if (registrando())
        return true;
    if (BloccoControlliWFLibero == core::False)
        return false;
    BloccoControlliWFLibero = core::False;
    StatoControlliWF.fill(core::False);
    const std::array<QWidget*, 28> controlli = controlliBloccati(w);
    for (size_t i = 0; i < controlli.size(); ++i) {
        if (QWidget* c = controlli[i]) {
            StatoControlliWF[i] = c->isEnabled() ? core::True : core::False;
            c->setEnabled(false);
        }
    }
    return true;
}

void AbControlWFDuranteDisegno(FrmWaterfall& w) {
    if (!registrando()) {
        const std::array<QWidget*, 28> controlli = controlliBloccati(w);
        for (size_t i = 0; i < controlli.size(); ++i)
            if (QWidget* c = controlli[i])
                c->setEnabled(StatoControlliWF[i] != core::False);
        // Freed only after the controls have their states back.
        BloccoControlliWFLibero = core::True;
    }
    fuocoSuVista(w);
}

BloccoDisegnoWF::BloccoDisegnoWF(FrmWaterfall& w)
    : w_(&w), ottenuto_(DisabControlWFDuranteDisegno(w)) {}

BloccoDisegnoWF::~BloccoDisegnoWF() {
    rilascia();
}

void BloccoDisegnoWF::rilascia() {
    if (!ottenuto_)
        return;
    // Cleared first, so the destructor does nothing after an explicit release.
    ottenuto_ = false;
    // With the window gone there are no controls to restore, but the flag must still be freed or
    // the next window could not take the lock.
    if (w_ != nullptr)
        AbControlWFDuranteDisegno(*w_);
    else
        BloccoControlliWFLibero = core::True;
}

} // namespace waterfall
