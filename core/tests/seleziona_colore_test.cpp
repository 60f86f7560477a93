/*
 * Checks the colour picker against fake colour dialogs, so no real dialog opens. One test feeds
 * scripted answers to the shared fake and compares both the returned number and the call the fake
 * recorded. The other installs its own probe, which looks at the owner window at the moment the
 * dialog would be open, and then checks that the window got its place and flags back.
 */
#include "core/seleziona_colore.h"
#include "core/tests/ole_colours.h"
#include "platform/ole_color.h"
#include "platform/testing/fake_dialogs.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace core {
namespace {

using platform::testing::DialogKind;
using platform::testing::fakeDialogs;

using core::testing::SysButtonFace;

TEST(SelezionaColoreTest, ReturnsTheChosenColourOrTheInitialOneOnCancel) {
    QWidget window;
    struct Case {
        int32_t initial;
        std::optional<QColor> answer;
        int32_t expected;
    };
    // Red sits in the low byte of the number: QColor(10, 20, 30) becomes 10 + 5120 + 1966080 =
    // 1971210.
    const Case cases[] = {
        {0x0000FF, QColor(10, 20, 30), 10 + 20 * 256 + 30 * 65536},
        {SysButtonFace, QColor(255, 255, 255), 0xFFFFFF},
        {0x123456, std::nullopt, 0x123456},
        // A system colour comes back as it was, not as its current value.
        {SysButtonFace, std::nullopt, SysButtonFace},
    };
    for (const Case& k : cases) {
        // Calls recorded for the previous case would break the size check below.
        fakeDialogs().clear();
        fakeDialogs().expectColor(k.answer);

        EXPECT_EQ(SelezionaColore(&window, "Background", k.initial), k.expected);

        ASSERT_EQ(fakeDialogs().calls().size(), 1);
        EXPECT_EQ(fakeDialogs().calls()[0].kind, DialogKind::Color);
        EXPECT_EQ(fakeDialogs().calls()[0].title, "Background");
        EXPECT_EQ(fakeDialogs().calls()[0].initialColor, platform::OleColorToQColor(k.initial));
    }
}

/// Answers the colour dialog and notes whether its owner stayed on top meanwhile.
class TopmostProbe : public platform::testing::FakeDialogs {
public:
    std::optional<QColor> ChooseColor(const QString&, const QColor&, QWidget* parent) override {
        ownerTopmost = parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (QWindow* handle = parent->window()->windowHandle())
            handleTopmost = handle->flags().testFlag(Qt::WindowStaysOnTopHint);
        return QColor(1, 2, 3);
    }
    // Both flags start true, so a dialog that is never asked for, or an owner without a native
    // window, fails the test.
    bool ownerTopmost = true;
    bool handleTopmost = true;
};

TEST(SelezionaColoreTest, TheWindowLeavesTheTopForTheDialogAndComesBackInPlace) {
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window.setGeometry(50, 60, 300, 200);
    window.show();
    const QRect geometry = window.geometry();
    TopmostProbe probe;
    platform::setDialogs(&probe);

    const int32_t colour = SelezionaColore(&window, "Grid", 0);

    // The probe is a local object, so the shared fake goes back in before the test returns.
    platform::setDialogs(&fakeDialogs());
    EXPECT_EQ(colour, 1 + 2 * 256 + 3 * 65536);
    EXPECT_FALSE(probe.ownerTopmost);
    EXPECT_FALSE(probe.handleTopmost);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Hiding the window would also end a modal colour window's own loop.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), geometry);
}

} // namespace
} // namespace core
