/*
 * Drives the level bar as a host does, by ProgID and property name, and judges it by rendered
 * pixels and properties read back. The fixture puts one bar on a shown window; Prepare fixes its
 * size, colours, range and style, Set writes through the platform registry, Get reads through Qt's
 * property system, and Render paints the bar into an image. Tests mostly run in that order:
 * prepare, set values, render, compare. Order matters within a test, because the bar keeps its
 * peak, hold time and range from one Set to the next.
 */
#include "controls/common/tests/shown_control.h"
#include "controls/dravin/dravin_dispids.h"
#include "platform/control_registry.h"
#include "platform/testing/paint_counter.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QVariantMap>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace controls::testing;

/// A bar on a shown window, created by ProgID, range 0 .. 100 over a green background with
/// solid red stops, so that bar and background are told apart by one pixel.
class DravinTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use bar_ without
    // checking it for null again.
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(300, 300);
        bar_ = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), window_.get());
        ASSERT_NE(bar_, nullptr);
        window_->show();
    }

    // ValueMin is set to 0 while ValueMax still has its default of 100, so neither write hits the
    // rule that replaces a limit lying on the wrong side of the other. A test that wants other
    // limits sets them afterwards.
    void Prepare(int style, int w, int h, int stops = kRed) {
        bar_->setGeometry(0, 0, w, h);
        Set("ColoreSfondo", kGreen);
        for (const char* stop : {"Color1", "Color2", "Color3", "Color4", "Color5"})
            Set(stop, stops);
        Set("ValueMin", 0);
        Set("ValueMax", 100);
        Set("Style", style);
    }

    // ASSERT_TRUE returns from the function it stands in, so a refused value ends Set but not the
    // test that called it. Tests that expect a refusal call platform::SetControlProperty
    // themselves and check its result.
    void Set(const char* name, const QVariant& value) {
        ASSERT_TRUE(platform::SetControlProperty(bar_, QLatin1String(name), value)) << name;
    }
    float Get(const char* name) const { return bar_->property(name).toFloat(); }

    // The magenta fill makes a pixel the bar failed to paint differ from the red, green and blue
    // the tests look for. In Format_RGB32 the alpha reads as opaque, so pixels compare directly
    // with qRgb values.
    QImage Render() const {
        QImage image(bar_->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        bar_->render(&image);
        return image;
    }

    // The window is passed as parent when the bar is created, and nothing here deletes bar_, which
    // is only a pointer for access.
    std::unique_ptr<QWidget> window_;
    QWidget* bar_ = nullptr;
};

TEST_F(DravinTest, IsTheDravinClass) {
    EXPECT_STREQ(bar_->metaObject()->className(), "Dravin");
}

TEST_F(DravinTest, NewBarShowsItsDefaultsOnceShown) {
    // Value 0 of -100 .. 100, left to right: half the width is bar, the rest background.
    const QImage image = Render();
    const int w = image.width(), h = image.height();
    // The two points inside the bar share one row because the default colour stops change across
    // the thickness, so another row could have a different shade in the same bar.
    EXPECT_EQ(image.pixel(w / 4, h / 2), image.pixel(w / 5, h / 2));
    EXPECT_NE(image.pixel(w / 4, h / 2), image.pixel(3 * w / 4, h / 2));
    EXPECT_EQ(image.pixel(3 * w / 4, h / 2), image.pixel(w - 1, h - 1)) << "background";
}

// The points lie at a quarter and three quarters of the length. In style 0 with height 100, Value
// 50 covers the lower half, so row 75 is filled and row 25 is empty; style 1 swaps the two.
struct FillCase {
    int style;
    int w, h;
    QPoint filled; // inside the bar at Value 50
    QPoint empty;  // beyond its end
};

TEST_F(DravinTest, FillsHalfFromTheBaseOfEachStyle) {
    const FillCase cases[] = {
        {0, 20, 100, {10, 75}, {10, 25}}, // Low_To_High
        {1, 20, 100, {10, 25}, {10, 75}}, // High_To_Low
        {2, 100, 20, {25, 10}, {75, 10}}, // Left_To_Right
        {3, 100, 20, {75, 10}, {25, 10}}, // Right_To_Left
    };
    // One bar runs through the four styles. From the second round on, Value is already 50, so the
    // picture has to come from the changes of size and style, not from a new value.
    for (const FillCase& c : cases) {
        Prepare(c.style, c.w, c.h);
        Set("Value", 50);
        const QImage image = Render();
        EXPECT_EQ(image.pixel(c.filled), Screen(kRed)) << "style " << c.style;
        EXPECT_EQ(image.pixel(c.empty), Screen(kGreen)) << "style " << c.style;
    }
}

// Value 80 is drawn in a valid style first, so there is a bar on the surface that the change to
// style 4 has to clear.
TEST_F(DravinTest, StyleOutsideTheFourClearsAndDrawsNoBar) {
    Prepare(2, 100, 20);
    Set("Value", 80);
    Set("Style", 4);
    const QImage image = Render();
    for (int x = 0; x < 100; x += 10)
        EXPECT_EQ(image.pixel(x, 10), Screen(kGreen)) << x;
}

// The stored value itself is limited, not just the drawing: 250 reads back as 100 and -40 as 0.
// Pixels 98 and 1 lie just inside the two ends of the 100-pixel bar.
TEST_F(DravinTest, ValuesOutsideTheRangeShowAtItsEnds) {
    Prepare(2, 100, 20);
    Set("Value", 250);
    EXPECT_EQ(Get("Value"), 100.0f);
    EXPECT_EQ(Render().pixel(98, 10), Screen(kRed));
    Set("Value", -40);
    EXPECT_EQ(Get("Value"), 0.0f);
    EXPECT_EQ(Render().pixel(1, 10), Screen(kGreen));
}

TEST_F(DravinTest, ShadesThroughFiveStopsAcrossTwentyFourLines) {
    // 20 pixels of thickness make 24 lines, six per quarter: each quarter starts one sixth past
    // its first stop and ends on the next; the last four lines fall outside.
    Prepare(2, 100, 20);
    Set("Color1", Rgb(0, 0, 0));
    Set("Color2", Rgb(60, 120, 180));
    Set("Color3", Rgb(0, 0, 0));
    Set("Color4", Rgb(240, 240, 240));
    Set("Color5", Rgb(0, 0, 0));
    Set("Value", 50);
    const QImage image = Render();
    // Row 0 is one sixth of the way from black to (60, 120, 180), which gives (10, 20, 30), and
    // row 5 reaches the stop itself. Row 19, the last visible one, is the second line of the last
    // quarter: 240 less two steps of 40 is 160.
    const struct {
        int row;
        QRgb color;
    } lines[] = {
        {0, qRgb(10, 20, 30)},     {5, qRgb(60, 120, 180)}, {6, qRgb(50, 100, 150)},
        {11, qRgb(0, 0, 0)},       {12, qRgb(40, 40, 40)},  {17, qRgb(240, 240, 240)},
        {19, qRgb(160, 160, 160)},
    };
    for (const auto& line : lines)
        EXPECT_EQ(image.pixel(20, line.row), line.color) << "row " << line.row;
}

// An OLE colour keeps red in its lowest byte, so 0x8000000F used as plain RGB has red 15 and
// nothing else. The system-colour flag in the top byte is not looked up for a stop.
TEST_F(DravinTest, SystemColourStopShadesByItsLowBytes) {
    Prepare(2, 100, 20, static_cast<int>(0x8000000F));
    Set("Value", 50);
    EXPECT_EQ(Render().pixel(20, 10), qRgb(15, 0, 0));
}

TEST_F(DravinTest, RangeRules) {
    Prepare(2, 100, 20);
    // A limit on the wrong side of the other is not refused: Set still succeeds, and the limit
    // takes its default, 100 for ValueMax and -100 for ValueMin.
    Set("ValueMax", -5); // not above ValueMin 0
    EXPECT_EQ(Get("ValueMax"), 100.0f);
    Set("ValueMin", 100); // not below ValueMax
    EXPECT_EQ(Get("ValueMin"), -100.0f);

    // The rule just tested left ValueMin at -100, so it goes back to 0 before the checks on how
    // Value follows the limits.
    Set("ValueMin", 0);
    Set("Value", 80);
    Set("ValueMax", 50); // below the value: the value follows
    EXPECT_EQ(Get("Value"), 50.0f);
    EXPECT_EQ(Get("ValueMax"), 50.0f);
    Set("ValueMax", 100);
    Set("Value", 30);
    Set("ValueMin", 20); // below the value: the value stays
    EXPECT_EQ(Get("Value"), 30.0f);
    Set("ValueMin", 40); // above the value: the value follows
    EXPECT_EQ(Get("Value"), 40.0f);
    EXPECT_EQ(Get("ValueMin"), 40.0f);

    // With ValueMin 100 or more, a low ValueMax becomes 100 and every value becomes ValueMin.
    Set("ValueMax", 200);
    Set("ValueMin", 150);
    Set("ValueMax", 120);
    EXPECT_EQ(Get("ValueMax"), 100.0f);
    Set("Value", 0);
    EXPECT_EQ(Get("Value"), 150.0f);
}

// Pixels 55 and 78 lie in the stretch from 30 to 80 that the first value painted and the second
// must give back to the background. Pixel 20 shows that the part still covered stays.
TEST_F(DravinTest, LoweringTheValueErasesTheVacatedStretch) {
    Prepare(2, 100, 20);
    Set("Value", 80);
    Set("Value", 30);
    const QImage image = Render();
    EXPECT_EQ(image.pixel(20, 10), Screen(kRed));
    EXPECT_EQ(image.pixel(55, 10), Screen(kGreen));
    EXPECT_EQ(image.pixel(78, 10), Screen(kGreen));
}

TEST_F(DravinTest, PeakMarkerHoldsItsTimeThenDropsToTheBarEnd) {
    Prepare(2, 100, 20);
    // The colour goes in before the hold time and the values because setting it alone repaints
    // nothing.
    Set("ColoreLivMax", kBlue);
    Set("TimeOutMax", 80);
    Set("Value", 80);
    Set("Value", 30);
    QImage image = Render();
    EXPECT_EQ(image.pixel(81, 10), Screen(kBlue)) << "held at the peak";
    EXPECT_EQ(image.pixel(55, 10), Screen(kGreen));

    // The marker falls on a tick of the drop timer, so the wait runs well past the hold time of
    // 80. The marker then moves from pixel 81, just past the old end at 80, to pixel 31, just past
    // the end at 30.
    Wait(250);
    image = Render();
    EXPECT_EQ(image.pixel(81, 10), Screen(kGreen)) << "old marker erased";
    EXPECT_EQ(image.pixel(31, 10), Screen(kBlue)) << "marker at the bar end";
}

TEST_F(DravinTest, NewMaximumMovesTheMarkerWithTheBar) {
    Prepare(0, 20, 100);
    Set("ColoreLivMax", kBlue);
    // The long hold time keeps the drop out of this test, so a marker that moves does so because
    // of the new maximum.
    Set("TimeOutMax", 5000);
    Set("Value", 40);
    Set("Value", 70);
    const QImage image = Render();
    EXPECT_EQ(image.pixel(10, 30 - 2), Screen(kBlue)); // just above the bar end at row 30
    EXPECT_EQ(image.pixel(10, 60 - 2), Screen(kRed)) << "old marker drawn over by the bar";
}

// The scan covers the whole row, since a stray marker could stand at the old peak near 80 as well
// as at the bar end near 30.
TEST_F(DravinTest, WithoutHoldTimeNoMarkerIsDrawn) {
    Prepare(2, 100, 20);
    Set("ColoreLivMax", kBlue);
    Set("Value", 80);
    Set("Value", 30);
    Wait(30);
    const QImage image = Render();
    for (int x = 0; x < 100; ++x)
        ASSERT_NE(image.pixel(x, 10), Screen(kBlue)) << x;
}

// The bar has no length here, and with a height of 100 the base row is 99. The marker fills rows
// 97 to 99, and row 96 is the first that shows background.
TEST_F(DravinTest, FirstPassAtValueMinMarksTheThreeRowsNextToTheBase) {
    Prepare(0, 20, 100);
    Set("ColoreLivMax", kBlue);
    Set("TimeOutMax", 1000); // full redraw: the next pass is a first pass
    Set("Value", 0);
    const QImage image = Render();
    EXPECT_EQ(image.pixel(10, 99), Screen(kBlue));
    EXPECT_EQ(image.pixel(10, 97), Screen(kBlue));
    EXPECT_EQ(image.pixel(10, 96), Screen(kGreen));
}

TEST_F(DravinTest, MarkerColourSetAloneChangesNothingOnScreen) {
    Prepare(2, 100, 20);
    Set("TimeOutMax", 1000);
    Set("Value", 60);
    const QImage before = Render();
    Set("ColoreLivMax", kBlue);
    EXPECT_EQ(Render(), before);
}

// Refusal is checked by name, by identifier and through plain setProperty, where only reading back
// the earlier 500 shows that nothing was stored. The absolute value of -32768 is 32768, one more
// than 16 bits can hold.
TEST_F(DravinTest, HoldTimeThatOverflowsFailsAndStoresNothing) {
    Set("TimeOutMax", 500);
    EXPECT_FALSE(platform::SetControlProperty(bar_, QStringLiteral("TimeOutMax"), -32768));
    EXPECT_FALSE(platform::SetControlProperty(bar_, QStringLiteral("TimeOutMax"), 40000));
    EXPECT_FALSE(platform::SetPropertyById(bar_, dravin::dispid::TimeOutMax, -32768));
    bar_->setProperty("TimeOutMax", -32768);
    EXPECT_EQ(bar_->property("TimeOutMax").toInt(), 500);

    Set("TimeOutMax", -250); // stored as its absolute value
    EXPECT_EQ(bar_->property("TimeOutMax").toInt(), 250);

    // 1e39 is beyond the largest float, about 3.4e38, and the text "x" is not a number, so both
    // conversions fail.
    EXPECT_FALSE(platform::SetControlProperty(bar_, QStringLiteral("Value"), 1e39));
    EXPECT_FALSE(platform::SetControlProperty(bar_, QStringLiteral("Style"), QStringLiteral("x")));
    EXPECT_FALSE(platform::SetControlProperty(bar_, QStringLiteral("NoSuchProperty"), 1));
}

TEST_F(DravinTest, CaptionIsDrawnInTheMiddle) {
    Prepare(4, 200, 30); // no bar: only the caption on the background
    Set("Caption", QStringLiteral("MMMMMM"));
    const QImage image = Render();
    // Counting dark pixels in a window around the centre, columns 70 to 129, avoids depending on
    // exact glyph shapes. The checks at columns 5 and 195 show that the text does not reach the
    // edges.
    int dark = 0;
    for (int x = 70; x < 130; ++x)
        for (int y = 5; y < 25; ++y)
            dark += qGreen(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(image.pixel(5, 15), Screen(kGreen));
    EXPECT_EQ(image.pixel(195, 15), Screen(kGreen));
    EXPECT_EQ(bar_->accessibleName(), QStringLiteral("MMMMMM"));
}

TEST_F(DravinTest, FreshBarSavesNothing) {
    EXPECT_TRUE(bar_->property("Caption").toString().isEmpty());
    QVariantMap saved;
    // invokeMethod finds SaveProperties by name at run time and returns false if the name,
    // arguments or return type do not match, hence the assertion around the call.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(bar_, "SaveProperties", Q_RETURN_ARG(QVariantMap, saved)));
    EXPECT_TRUE(saved.isEmpty()) << saved.keys().join(QLatin1Char(' ')).toStdString();
}

TEST_F(DravinTest, SavedPropertiesRoundTripWithValueAndRangeAsSaved) {
    bar_->setGeometry(0, 0, 20, 100);
    Set("Style", 0);
    Set("ValueMin", 0);
    QFont bold = bar_->property("Font").value<QFont>();
    bold.setBold(true);
    Set("Font", bold);
    Set("Caption", QStringLiteral("Sweep"));
    Set("ColoreLivMax", kBlue);
    Set("TimeOutMax", 300);
    Set("Color3", Rgb(1, 2, 3));
    // ValueMax goes down to 10 before Value is set, and 7.5 fits that range. It is also exact in
    // binary, so the float comparison after loading needs no tolerance.
    Set("ValueMax", 10);
    Set("Value", 7.5);

    QVariantMap saved;
    ASSERT_TRUE(
        QMetaObject::invokeMethod(bar_, "SaveProperties", Q_RETURN_ARG(QVariantMap, saved)));
    EXPECT_FALSE(saved.contains(QStringLiteral("Color1"))) << "default left out";
    EXPECT_TRUE(saved.contains(QStringLiteral("Color3")));

    QWidget* copy = platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), window_.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(copy, "LoadProperties", Q_ARG(QVariantMap, saved)));
    EXPECT_EQ(copy->property("Value").toFloat(), 7.5f);
    EXPECT_EQ(copy->property("ValueMax").toFloat(), 10.0f);
    EXPECT_EQ(copy->property("ValueMin").toFloat(), 0.0f);
    EXPECT_EQ(copy->property("Style").toInt(), 0);
    EXPECT_TRUE(copy->property("Font").value<QFont>().bold());
    // Saving the copy and comparing the two maps catches a property that loading loses or alters,
    // even one not checked singly above.
    QVariantMap again;
    ASSERT_TRUE(
        QMetaObject::invokeMethod(copy, "SaveProperties", Q_RETURN_ARG(QVariantMap, again)));
    EXPECT_EQ(again, saved);
}

// ValueMin 50 and ValueMax 10 are each usable alone but contradict each other, so both ends return
// to their defaults. The caption shows that bad entries do not stop the rest from loading.
TEST_F(DravinTest, UnusableSavedValuesTakeTheirDefaults) {
    QVariantMap saved{{QStringLiteral("TimeOutMax"), 40000},
                      {QStringLiteral("Style"), QStringLiteral("abc")},
                      {QStringLiteral("ValueMin"), 50},
                      {QStringLiteral("ValueMax"), 10},
                      {QStringLiteral("Caption"), QStringLiteral("kept")}};
    ASSERT_TRUE(QMetaObject::invokeMethod(bar_, "LoadProperties", Q_ARG(QVariantMap, saved)));
    EXPECT_EQ(bar_->property("TimeOutMax").toInt(), 0);
    EXPECT_EQ(bar_->property("Style").toInt(), 2);
    EXPECT_EQ(Get("ValueMin"), -100.0f);
    EXPECT_EQ(Get("ValueMax"), 100.0f);
    EXPECT_EQ(bar_->property("Caption").toString(), QStringLiteral("kept"));
}

TEST_F(DravinTest, EachNewLengthPaintsAtOnceEvenWhenNoEventIsServed) {
    Prepare(2, 100, 20);
    // The wait comes before the counter is installed, so that painting left over from Prepare is
    // not counted with the values below.
    Wait(20);
    platform::testing::PaintCounter paints;
    bar_->installEventFilter(&paints);
    // A run that does not yield: no event is served between the values.
    for (int value : {10, 20, 30})
        Set("Value", value);
    EXPECT_EQ(paints.count, 3);
    // The same length again, or one that ends on the same pixel, paints nothing.
    Set("Value", 30);
    // On 100 pixels for a range of 100, 30.2 gives a length that ends on the same pixel as 30.
    Set("Value", 30.2);
    EXPECT_EQ(paints.count, 3);
    bar_->removeEventFilter(&paints);
    const QImage image = Render();
    EXPECT_EQ(image.pixel(25, 10), Screen(kRed));
    EXPECT_EQ(image.pixel(35, 10), Screen(kGreen));
}

} // namespace
