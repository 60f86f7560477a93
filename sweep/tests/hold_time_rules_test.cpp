/*
 * Checks the warning for a unit that needs a conversion factor, first as a plain colour rule and
 * then as the check made at sweep start. The second test builds a window with the two controls the
 * check works with, and triggers it once without and once with an active factor.
 */
#include "sweep/checks/hold_time_rules.h"

#include "core/globals.h"
#include "core/startup.h"
#include "platform/testing/fake_dialogs.h"
#include "scantab/scan_tab_form_window.h"
#include "scantab/tests/scan_tab_test_window.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

TEST(UnitColourTest, FieldUnitsWithoutFactorAreLightRedOutsideTheSweepTab) {
    struct Case {
        int16_t tab;
        int16_t unita;
        bool fattore;
        int32_t colore;
    };
    // Light red needs three things at once: tab 2, a field unit such as 4 or 6, and no factor.
    // Unit 1 keeps the window colour even without a factor, and so do field units on the other
    // tabs.
    const Case cases[] = {
        {2, 6, false, scantab::ColoreRossoChiaro},    {2, 4, false, scantab::ColoreRossoChiaro},
        {2, 6, true, scantab::ColoreSfondoFinestra},  {2, 1, false, scantab::ColoreSfondoFinestra},
        {1, 6, false, scantab::ColoreSfondoFinestra}, {0, 7, false, scantab::ColoreSfondoFinestra},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sweep::ColoreUnitaMisura(c.tab, c.unita, c.fattore), c.colore)
            << c.tab << " " << c.unita << " " << c.fattore;
}

TEST(UnitColourTest, SweepStartWarnsAboutDbptWithoutFactorAndGoesOn) {
    core::g::Reset();
    core::InizializzaCostanti(QDir::tempPath());
    // The dialog log is shared and this test has no fixture to empty it, while the last line
    // counts the calls.
    fakeDialogs().clear();
    scantab::testing::ScanTabTestWindow win;
    auto* combo = win.add<XPCombo>("CBXUnitaDiMisura");
    XPCheck* factor = win.add<XPCheck>("ChkFact", 2);
    // The unit is set in the parameters and not through the combo box, which here only receives
    // the colour.
    core::g::ParComuniRec.UnitaMisura = 6;

    fakeDialogs().expectMsgBox("          The selected Unit " + core::g::TabNomiUnita[6] +
                                   "\rShould have an active Conversion Factor",
                               MsgResult::OK);
    sweep::ControlladBpTFCSweep();
    EXPECT_EQ(scantab::ColoreSfondo(*combo), scantab::ColoreRossoChiaro);
    fakeDialogs().verifyAllConsumed();

    factor->setChecked(true);
    // The second call must also take the red away again, not merely stay silent. The call count of
    // 1 shows that no further notice appeared.
    sweep::ControlladBpTFCSweep();
    EXPECT_EQ(scantab::ColoreSfondo(*combo), scantab::ColoreSfondoFinestra);
    EXPECT_EQ(fakeDialogs().calls().size(), 1);
}

} // namespace
