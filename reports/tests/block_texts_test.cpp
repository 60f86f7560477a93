// The numbers the blocks under a picture print of what the operator typed: the Manual view's
// frequency and hold times, the mast-table test's prescan hold time and margin, shown as typed.

#include "core/par_comuni_rec.h"
#include "reports/blocks/device_block.h"
#include "reports/blocks/settings_legend.h"
#include "reports/tests/report_tools.h"

#include <gtest/gtest.h>

namespace {

TEST(BlockTexts, TypedNumbersArePrintedAsTyped) {
    core::ParComuniRec par;
    par.FreqMa = 0.00001;
    par.HoldTimeMa = 0.5f;
    par.MaxHoldTimeMa = 30000000.0f;
    par.HoldTimeMT = 0.00001f;
    par.MargineMT = 30.1f;
    EXPECT_EQ(reports::RigheManualLegenda(par),
              (std::array<QString, 3>{"Frequency 0.00001 MHz", "Hold Time 0.5 ms",
                                      "Max Hold 30000000 ms"}));
    EXPECT_EQ(reports::TestoHoldTimeMT(par), "Hold Time (ms): 0.00001");
    EXPECT_EQ(reports::TestoMargineMT(par), "Margin [dB]: 30.1");
}

} // namespace
