/*
 * Colours the unit combo and warns when a field unit is selected while no conversion factor is
 * checked. Two functions decide purely from the values passed in; the other two take the unit from
 * the shared parameters and the factor from the check boxes, then act on the controls.
 */
#include "sweep/checks/hold_time_rules.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "scantab/scan_tab_form_window.h"
#include "settings/main_window_controls.h"
#include "sweep/checks/check_messages.h"

namespace sweep {

namespace {

constexpr int16_t TabSweep = 1;

bool FattoreAttivo() {
    for (int i = 0; i < settings::mw::ChkFact.count(); ++i)
        if (XPCheck* c = settings::mw::ChkFact(i); c && c->isChecked())
            return true;
    return false;
}

void ColoraCombo(int32_t colore) {
    if (XPCombo* combo = settings::mw::CBXUnitaDiMisura())
        scantab::ImpostaColoreSfondo(*combo, colore);
}

} // namespace

bool UnitaCampoSenzaFattore(int16_t unita, bool fattoreAttivo) {
    return unita >= 4 && unita <= 6 && !fattoreAttivo;
}

int32_t ColoreUnitaMisura(int16_t tab, int16_t unita, bool fattoreAttivo) {
    // With unit 5 and no factor, tab 0 gives light red and tab 1 the window colour.
    if (tab != TabSweep && UnitaCampoSenzaFattore(unita, fattoreAttivo))
        return scantab::ColoreRossoChiaro;
    return scantab::ColoreSfondoFinestra;
}

void ControlladBpTFCSweep() {
    // Reset first, so that the red of an earlier run goes away once unit and factor agree.
    ColoraCombo(scantab::ColoreSfondoFinestra);
    const int16_t unita = core::g::ParComuniRec.UnitaMisura;
    if (!UnitaCampoSenzaFattore(unita, FattoreAttivo()))
        return;
    ColoraCombo(scantab::ColoreRossoChiaro);
    // The unit is 4, 5 or 6 here, so the cast to an index never meets a negative value.
    AvvisoControllo(QStringLiteral("          The selected Unit ") +
                    core::g::TabNomiUnita[size_t(unita)] +
                    QStringLiteral("\rShould have an active Conversion Factor"));
}

void ControlladBpTFC() {
    ColoraCombo(ColoreUnitaMisura(core::mainwin::CurrentTab(), core::g::ParComuniRec.UnitaMisura,
                                  FattoreAttivo()));
}

} // namespace sweep
