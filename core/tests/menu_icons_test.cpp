/*
 * Checks the pictures behind the menus and the captions that name them. A caption such as "Save
 * Panel|#s_Key4" is split into text and key, the key leads to a picture of the image list, and
 * that becomes the action's icon, with the key kept in its "IconKey" property. Two menu entries
 * choose their picture from global settings, which the tests set before the call. The last tests
 * follow AggiornaBarPnl, which moves a progress bar and sets the window's caption.
 */
#include "core/globals.h"
#include "core/image_list.h"
#include "core/menu_icons.h"
#include "platform/prog_bar_xp.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

namespace core {
namespace {

// Resets the globals on both sides of a test, so the link type and insertion loss set here do not
// reach later tests in the same process.
class MenuIconsTest : public ::testing::Test {
protected:
    void SetUp() override { g::Reset(); }
    void TearDown() override { g::Reset(); }
};

// Converts before comparing because QImage equality also requires the same pixel format.
bool samePicture(const QIcon& icon, int index) {
    return icon.pixmap(ImageList1Size, ImageList1Size)
               .toImage()
               .convertToFormat(QImage::Format_ARGB32_Premultiplied) == ImageList1Image(index);
}

TEST(ImageList1Test, EveryPictureIsDrawnAndReachableByIndexAndKey) {
    for (int i = 1; i <= ImageList1Count; ++i) {
        SCOPED_TRACE(i);
        const QImage image = ImageList1Image(i);
        // Must stop on a wrong size, since the loops below read pixels up to 15, 15.
        ASSERT_EQ(image.size(), QSize(16, 16));
        bool drawn = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn = drawn || qAlpha(image.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn);
        EXPECT_EQ(ImageList1Index(ImageList1Key(i)), i);
        EXPECT_EQ(ImageList1Picture(ImageList1Key(i)).toImage(), ImageList1Picture(i).toImage());
    }
    EXPECT_EQ(ImageList1Key(19), "s_Key19");
    // Indexes start at 1 and 48 must lie past the end, so a longer list needs another value here.
    for (int outside : {0, -1, 48})
        EXPECT_TRUE(ImageList1Image(outside).isNull()) << outside;
}

TEST(ImageList1Test, EveryKeyTheMenusAndWindowsUseHasAPictureOfItsOwn) {
    const int used[] = {1,  2,  4,  7,  10, 11, 13, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                        28, 29, 30, 31, 32, 33, 35, 36, 37, 39, 40, 41, 45, 46, 47};
    for (int a : used) {
        for (int b : used) {
            // Takes each pair once and skips a picture against itself: 31 indexes make 465
            // comparisons.
            if (a < b) {
                EXPECT_NE(ImageList1Image(a), ImageList1Image(b)) << a << " " << b;
            }
        }
    }
}

TEST(ImageList1Test, OnlyExactKeysAreKnown) {
    // Near misses of real keys: a leading zero, a small k, a blank at the end or the "#" of the
    // caption each make the key unknown, which is index 0.
    for (const char* key : {"s_Key0", "s_Key48", "s_Key04", "s_key4", "s_Key", "Key4", "s_Key4 ",
                            "s_Key-1", "#s_Key4", ""})
        EXPECT_EQ(ImageList1Index(key), 0) << key;
    EXPECT_TRUE(ImageList1Picture(QStringLiteral("s_Key99")).isNull());
}

TEST(MenuCaptionTest, TextAndIconKeySplitAtBarHash) {
    struct Case {
        const char* caption;
        const char* text;
        const char* key;
    };
    // Only the two characters "|#" together separate, so "A|B" stays whole, and neither of them
    // becomes part of the key.
    const Case cases[] = {
        {"Remote|#s_Key19", "Remote", "s_Key19"},
        {"Save Panel|#s_Key4", "Save Panel", "s_Key4"},
        {"Info", "Info", ""},
        {"-", "-", ""},
        {"A|B", "A|B", ""},
        {"|#s_Key2", "", "s_Key2"},
    };
    for (const Case& k : cases) {
        const MenuCaption parts = SplitMenuCaption(k.caption);
        EXPECT_EQ(parts.text, k.text) << k.caption;
        EXPECT_EQ(parts.iconKey, k.key) << k.caption;
    }
}

TEST(MenuCaptionTest, TheIconComesFromTheImageListAndAnUnknownKeyGivesNone) {
    QAction action;
    SetMenuCaption(action, "Save Panel|#s_Key4");
    EXPECT_EQ(action.text(), "Save Panel");
    EXPECT_EQ(action.property("IconKey").toString(), "s_Key4");
    ASSERT_FALSE(action.icon().isNull());
    EXPECT_TRUE(samePicture(action.icon(), 4));

    // The action still has the icon of the call before, so this shows that an unknown key removes
    // it.
    SetMenuCaption(action, "Odd|#s_Key99");
    EXPECT_EQ(action.text(), "Odd");
    EXPECT_TRUE(action.icon().isNull());

    // Gives the action an icon and a key again, so that the plain caption has both to clear.
    SetMenuCaption(action, "Save Panel|#s_Key4");
    SetMenuCaption(action, "Plain");
    EXPECT_EQ(action.text(), "Plain");
    EXPECT_TRUE(action.icon().isNull());
    EXPECT_EQ(action.property("IconKey").toString(), "");
}

TEST_F(MenuIconsTest, RemoteShowsTheLinkType) {
    // Only 0 gives picture 19; the other values tried, -1 included, give 20.
    const std::pair<int16_t, int> cases[] = {{0, 19}, {1, 20}, {2, 20}, {-1, 20}};
    for (const auto& [link, picture] : cases) {
        g::ParStandRec.LinkTypeRx = link;
        QAction action;
        SettaIconaMNURemote(action);
        EXPECT_EQ(action.text(), "Remote") << link;
        EXPECT_EQ(action.property("IconKey").toString(), ImageList1Key(picture)) << link;
        EXPECT_TRUE(samePicture(action.icon(), picture)) << link;
    }
}

TEST_F(MenuIconsTest, InsertionLossShowsItsState) {
    // Here 1 alone counts as on: 2 shows the same picture as 0, unlike the link type above.
    const std::pair<int16_t, int> cases[] = {{1, 36}, {0, 35}, {2, 35}};
    for (const auto& [on, picture] : cases) {
        g::ParComuniRec.InsertionLoss = on;
        QAction action;
        SettaIconaMNUInsLoss(action);
        EXPECT_EQ(action.text(), "Insertion Loss") << on;
        EXPECT_EQ(action.property("IconKey").toString(), ImageList1Key(picture)) << on;
    }
}

TEST(AggiornaBarPnlTest, TheBarRunsFromZeroToItsMaximum) {
    QWidget form;
    form.setWindowTitle("Main");
    // The first calls pass only the form, so the bar must be found through it, here as a child
    // named BarPnl. The form owns it and deletes it.
    auto* bar = new ProgBarXP(&form);
    bar->setObjectName("BarPnl");
    bar->setVisible(false);
    // A child widget reports itself visible only while its window is shown, so the checks below
    // depend on this.
    form.show();

    AggiornaBarPnl(form, "loadig Click Report", 0, 3);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(form.windowTitle(), "loadig Click Report");

    // Only the start sets the caption.
    AggiornaBarPnl(form, "other", 2, 3);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(form.windowTitle(), "loadig Click Report");

    // Reaching the maximum hides the bar but leaves its value at 3.
    AggiornaBarPnl(form, "other", 3, 3);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_FALSE(bar->isVisible());
}

TEST(AggiornaBarPnlTest, ZeroOfZeroShowsTheCaptionAndHidesTheBarAtOnce) {
    QWidget form;
    // Declared after the form, so it is destroyed first and leaves its parent before the form
    // deletes its children.
    ProgBarXP bar(&form);
    form.show();

    // A value of 0 is the start and, with a maximum of 0, also the end, so both effects come from
    // one call.
    AggiornaBarPnl(form, bar, "Done", 0, 0);

    EXPECT_EQ(form.windowTitle(), "Done");
    EXPECT_FALSE(bar.isVisible());
}

} // namespace
} // namespace core
