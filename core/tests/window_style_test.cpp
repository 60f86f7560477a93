/*
 * Checks how ImpostaAspettoForm carries the colours and style codes of the global settings record
 * to the themed controls of a window. Each test sets the codes in ParStandRec, builds a window,
 * applies the look and reads the result back as Qt properties. The record must be filled before
 * the call, since later changes do not reach a window already styled.
 */
#include "core/globals.h"
#include "core/tests/ole_colours.h"
#include "core/window_style.h"
#include "platform/control_registry.h"
#include "platform/xp_controls.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using core::testing::Rgb;

// One window with a control of each themed kind. The window is declared first because members are
// built in that order and the others need it as parent; it also owns and deletes them.
struct StyledWindow {
    QWidget window;
    XPButton* button = new XPButton(&window);
    XPCheck* check = new XPCheck(&window);
    ProgBarXP* bar = new ProgBarXP(&window);
    XPCombo* combo = new XPCombo(&window);
    QWidget* label = platform::CreateControl("Pro_Holtex.Holtex", &window);
    QWidget* error = platform::CreateControl("Pro_Holtex.Holtex", &window);

    StyledWindow() {
        // The two labels are of the same kind, and only this object name marks the error label.
        // CreateControl can return null, so tests that read the labels check for that first.
        if (error)
            error->setObjectName("LBErrore");
    }
};

// Every colour component differs between the four settings, so swapped begin and end colours, or
// button colours on a label, show up as failures.
class WindowStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        auto& s = core::g::ParStandRec;
        s.ColoreInizioPulsanti = Rgb(1, 2, 3);
        s.ColoreFinePulsanti = Rgb(4, 5, 6);
        s.ColoreInizioEtichette = Rgb(10, 20, 30);
        s.ColoreFineEtichette = Rgb(40, 50, 60);
    }
};

// Buttons and check boxes take the style code as it is, but progress bars number their styles
// differently: code 0 becomes 3 and code 1 stays 1.
TEST_F(WindowStyleTest, ButtonsTakeTheSchemeAndProgressBarsTheirOwnStyleCode) {
    const struct {
        int16_t stilePulsanti;
        int barStyle;
    } cases[] = {{0, 3}, {1, 1}};
    for (const auto& c : cases) {
        core::g::ParStandRec.StilePulsanti = c.stilePulsanti;
        StyledWindow w;
        // Starts from a style that neither case expects, so the value read below must come from
        // the call.
        w.bar->setProperty("Style", 7);
        core::ImpostaAspettoForm(&w.window);
        EXPECT_EQ(w.button->property("ColorScheme").toInt(), 1);
        EXPECT_EQ(w.button->property("Style").toInt(), c.stilePulsanti);
        EXPECT_EQ(w.button->property("ColorBegin").toInt(), Rgb(1, 2, 3));
        EXPECT_EQ(w.button->property("ColorEnd").toInt(), Rgb(4, 5, 6));
        EXPECT_EQ(w.check->property("Style").toInt(), c.stilePulsanti);
        EXPECT_EQ(w.bar->property("Style").toInt(), c.barStyle);
    }
}

// Button style 2 has no counterpart for progress bars, so the 1 set beforehand has to remain.
TEST_F(WindowStyleTest, ProgressBarKeepsItsStyleForOtherButtonStyles) {
    core::g::ParStandRec.StilePulsanti = 2;
    StyledWindow w;
    w.bar->setProperty("Style", 1);
    core::ImpostaAspettoForm(&w.window);
    EXPECT_EQ(w.bar->property("Style").toInt(), 1);
}

// The error label ignores the configured colours and runs from red to light red, so it stands out
// under any scheme.
TEST_F(WindowStyleTest, GradientLabelsTakeTheLabelColoursAndTheErrorLabelKeepsRed) {
    core::g::ParStandRec.StileEtichette = 1;
    StyledWindow w;
    ASSERT_NE(w.label, nullptr);
    core::ImpostaAspettoForm(&w.window);
    EXPECT_EQ(w.label->property("Style").toInt(), 1);
    EXPECT_EQ(w.label->property("ColorBegin").toInt(), Rgb(10, 20, 30));
    EXPECT_EQ(w.label->property("ColorEnd").toInt(), Rgb(40, 50, 60));
    EXPECT_EQ(w.error->property("ColorBegin").toInt(), Rgb(255, 0, 0));
    EXPECT_EQ(w.error->property("ColorEnd").toInt(), Rgb(255, 192, 192));
}

// Styles 0, 7 and 8 use a single colour, the end colour of the gradient (40, 50, 60) and not its
// beginning.
TEST_F(WindowStyleTest, PlainLabelStylesSetOnlyTheLabelColour) {
    for (int16_t style : {0, 7, 8}) {
        core::g::ParStandRec.StileEtichette = style;
        StyledWindow w;
        ASSERT_NE(w.label, nullptr);
        // Read before the call, since the control's own default is what must remain.
        const QVariant beginBefore = w.label->property("ColorBegin");
        core::ImpostaAspettoForm(&w.window);
        EXPECT_EQ(w.label->property("ColoreEtichetta").toInt(), Rgb(40, 50, 60)) << style;
        EXPECT_EQ(w.error->property("ColoreEtichetta").toInt(), Rgb(255, 0, 0)) << style;
        EXPECT_EQ(w.label->property("ColorBegin"), beginBefore) << style;
    }
}

TEST_F(WindowStyleTest, WindowWithoutThemedControlsIsLeftAlone) {
    QWidget window;
    auto* plain = new QWidget(&window);
    core::ImpostaAspettoForm(&window);
    // Setting an unknown property on a QWidget would create it, so an invalid value shows that
    // nothing was set.
    EXPECT_FALSE(plain->property("Style").isValid());
}

} // namespace
