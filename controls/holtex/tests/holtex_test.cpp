/*
 * Checks the label through its rendered pixels, its properties read back and its click signal. The
 * fixture creates the control by ProgID and holds it only as a QWidget, so properties, methods and
 * signals are all reached by name or identifier. Render turns the label into an image in the
 * control's own coordinates, and tests compare pixels picked so that background, fill, gradient
 * and border can be told apart. Each test starts from SetUp's colours with the default radius 10,
 * border width 1, Style 4 and no cycling, and sets only what it varies.
 */
#include "controls/common/tests/shown_control.h"
#include "controls/holtex/holtex_dispids.h"
#include "platform/control_registry.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

using namespace controls::testing;

// The four shades of the square borders as they read back from an image: QBColor 15, 7, 8 and 0.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLightGrey = qRgb(192, 192, 192);
const QRgb kDarkGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);

/// An 80 x 30 label on a shown window, created by ProgID: green background, blue flat fill, a
/// black-to-white gradient, a red rounded border and no caption, so that every part of the
/// panel has a colour of its own.
class HoltexTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(300, 200);
        label_ = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), window_.get());
        ASSERT_NE(label_, nullptr);
        window_->show();
        label_->setGeometry(0, 0, 80, 30);
        Set("Caption", QString());
        Set("ColoreSfondo", kGreen);
        Set("ColoreEtichetta", kBlue);
        Set("ColorBegin", Rgb(0, 0, 0));
        Set("ColorEnd", Rgb(255, 255, 255));
        Set("ColoreBordo", kRed);
    }

    // The assertion ends only this helper, not the test that called it. Tests that expect a
    // refusal therefore call SetControlProperty themselves.
    void Set(const char* name, const QVariant& value) {
        ASSERT_TRUE(platform::SetControlProperty(label_, QLatin1String(name), value)) << name;
    }
    // An unknown property name also reads as 0, because an invalid QVariant converts to 0.
    int Get(const char* name) const { return label_->property(name).toInt(); }

    QImage Render() const {
        QImage image(label_->size(), QImage::Format_RGB32);
        // Magenta is not used by any test, so a pixel the label fails to paint cannot pass for an
        // expected colour.
        image.fill(Qt::magenta);
        label_->render(&image);
        return image;
    }

    QVariantMap Save(QWidget* control) const {
        QVariantMap saved;
        // EXPECT, because ASSERT cannot be used in a function that returns a value; if the call
        // fails the map comes back empty.
        EXPECT_TRUE(
            QMetaObject::invokeMethod(control, "SaveProperties", Q_RETURN_ARG(QVariantMap, saved)));
        return saved;
    }

    std::unique_ptr<QWidget> window_;
    // Created with window_ as its parent; no test deletes it.
    QWidget* label_ = nullptr;
};

TEST_F(HoltexTest, IsTheHoltexClass) {
    EXPECT_STREQ(label_->metaObject()->className(), "Holtex");
}

// What tells the nine styles apart: the corner shows the background where the corners are
// rounded, the frame is a rounded border or a raised or embedded square one, the inside is a
// flat fill, a row gradient or a concentric one.
TEST_F(HoltexTest, EveryStyleDrawsItsPanelAndFrame) {
    enum Panel { Flat, Rows, Rings };
    const struct {
        int style;
        QRgb corner, left, inner, right, innerRight;
        Panel panel;
    } cases[] = {
        {0, Screen(kGreen), Screen(kRed), Screen(kBlue), Screen(kRed), Screen(kBlue), Flat},
        {1, Screen(kGreen), Screen(kRed), 0, Screen(kRed), 0, Rows},
        {2, kWhite, kWhite, kLightGrey, kBlack, kDarkGrey, Rows},
        {3, kLightGrey, kLightGrey, kBlack, kLightGrey, kWhite, Rows},
        {4, Screen(kGreen), Screen(kRed), 0, Screen(kRed), 0, Rings},
        {5, kWhite, kWhite, kLightGrey, kBlack, kDarkGrey, Rings},
        {6, kLightGrey, kLightGrey, kBlack, kLightGrey, kWhite, Rings},
        {7, kWhite, kWhite, kLightGrey, kBlack, kDarkGrey, Flat},
        {8, kLightGrey, kLightGrey, kBlack, kLightGrey, kWhite, Flat},
    };
    for (const auto& c : cases) {
        Set("Style", c.style);
        const QImage image = Render();
        SCOPED_TRACE(::testing::Message() << "style " << c.style);
        EXPECT_EQ(image.pixel(0, 0), c.corner);
        EXPECT_EQ(image.pixel(0, 15), c.left);
        EXPECT_EQ(image.pixel(79, 15), c.right);
        // A 0 in inner or innerRight means that the pixel is not checked, as the gradient shows
        // there. It cannot be confused with kBlack, whose alpha byte is 255.
        if (c.inner) {
            EXPECT_EQ(image.pixel(1, 15), c.inner);
        }
        if (c.innerRight) {
            EXPECT_EQ(image.pixel(78, 15), c.innerRight);
        }
        const QRgb centre = image.pixel(40, 15);
        switch (c.panel) {
        case Flat:
            EXPECT_EQ(centre, Screen(kBlue));
            break;
        case Rows: // one colour along a row, from dark at the top to light at the bottom
            EXPECT_EQ(image.pixel(15, 15), centre);
            EXPECT_EQ(qRed(centre), qBlue(centre)) << "grey";
            // Black to white over 30 rows is 8.5 a row, counted from one step: row 2 is about 25
            // and row 27 about 238. The limits leave room for the 2-pixel pen, which overlaps the
            // neighbouring row.
            EXPECT_LT(qGreen(image.pixel(40, 2)), 40);
            EXPECT_GT(qGreen(image.pixel(40, 27)), 200);
            break;
        case Rings: // dark at the edge, about halfway at the centre
            // Rings use the same 8.5 step but there are only half as many: ring 4 is about 42 and
            // ring 15, at the centre, 8.5 x 16 = 136. The colour also changes along row 15, which
            // a row gradient's does not.
            EXPECT_LT(qGreen(image.pixel(4, 15)), 60);
            EXPECT_GT(qGreen(centre), 100);
            EXPECT_LT(qGreen(centre), 170);
            EXPECT_NE(image.pixel(8, 15), centre);
            break;
        }
    }
}

TEST_F(HoltexTest, OtherStylesDrawNoPanel) {
    // One past the last style. The value is accepted and stored; only the drawing ignores it,
    // leaving the background.
    Set("Style", 9);
    const QImage image = Render();
    for (const QPoint p : {QPoint(0, 0), QPoint(0, 15), QPoint(40, 15), QPoint(79, 29)})
        EXPECT_EQ(image.pixel(p), Screen(kGreen));
}

TEST_F(HoltexTest, BorderWidthFollowsDimBordo) {
    Set("Style", 7);
    Set("DimBordo", 3);
    const QImage image = Render();
    // With a pen of 3 the outer line at x = 0 still covers pixel 1, and the inner line moves to x
    // = 3. At width 1 pixel 1 would already be light grey.
    EXPECT_EQ(image.pixel(1, 15), kWhite);
    EXPECT_EQ(image.pixel(3, 15), kLightGrey);
    EXPECT_EQ(image.pixel(40, 15), Screen(kBlue));
}

TEST_F(HoltexTest, SquareFramedGradientsKeepRoundedCornersFlatFillsDoNot) {
    // Radius 30 makes r = 15, so row 2 of a row gradient starts at 15 - sqrt(225 - 169), about
    // 7.5, and pixel (2, 2) stays background.
    Set("RaggioEtichetta", 30);
    for (int style : {2, 3, 5, 6}) {
        Set("Style", style);
        EXPECT_EQ(Render().pixel(2, 2), Screen(kGreen)) << "style " << style;
    }
    for (int style : {7, 8}) {
        Set("Style", style);
        EXPECT_EQ(Render().pixel(2, 2), Screen(kBlue)) << "style " << style;
    }
}

TEST_F(HoltexTest, ZeroRadiusGivesSquareCornersInEveryStyle) {
    Set("RaggioEtichetta", 0);
    for (int style : {0, 1, 4}) {
        Set("Style", style);
        EXPECT_EQ(Render().pixel(0, 0), Screen(kRed)) << "style " << style;
    }
    // Here (2, 2) lies just inside the two border lines at 0 and 1, so it shows whether the
    // gradient itself reaches the corner.
    for (int style : {2, 5}) {
        Set("Style", style);
        EXPECT_NE(Render().pixel(2, 2), Screen(kGreen)) << "style " << style;
    }
}

TEST_F(HoltexTest, RadiusAndBorderWidthRules) {
    // The two rules differ for negative input: the radius takes the absolute value, while the
    // border width is raised to 1.
    Set("RaggioEtichetta", -12);
    EXPECT_EQ(Get("RaggioEtichetta"), 12);
    Set("DimBordo", 0);
    EXPECT_EQ(Get("DimBordo"), 1);
    Set("DimBordo", -5);
    EXPECT_EQ(Get("DimBordo"), 1);
}

TEST_F(HoltexTest, ValuesThatOverflowFailAndStoreNothing) {
    Set("RaggioEtichetta", 20);
    // The limit applies to the absolute value, so -32768 is refused although it fits in 16 bits:
    // 32768 is above 32767. The last value does not even fit in 32 bits.
    EXPECT_FALSE(platform::SetControlProperty(label_, QStringLiteral("RaggioEtichetta"), 40000));
    EXPECT_FALSE(platform::SetControlProperty(label_, QStringLiteral("RaggioEtichetta"), -32768));
    EXPECT_FALSE(platform::SetControlProperty(label_, QStringLiteral("RaggioEtichetta"),
                                              qlonglong(1) << 40));
    // setProperty cannot report the refusal, so only the unchanged 20 shows it.
    label_->setProperty("RaggioEtichetta", -40000);
    EXPECT_EQ(Get("RaggioEtichetta"), 20);

    // Its absolute value, 2^31, does not fit in an int. The three ways of writing a property are
    // each tried.
    const int lowest = std::numeric_limits<int>::min();
    EXPECT_FALSE(platform::SetControlProperty(label_, QStringLiteral("TimerColore"), lowest));
    EXPECT_FALSE(platform::SetPropertyById(label_, holtex::dispid::TimerColore, lowest));
    label_->setProperty("TimerColore", lowest);
    EXPECT_EQ(Get("TimerColore"), 0);
    EXPECT_EQ(Get("Style"), 4) << "a refused TimerColore does not start cycling";

    EXPECT_FALSE(platform::SetControlProperty(label_, QStringLiteral("DimBordo"), 70000));
    EXPECT_EQ(Get("DimBordo"), 1);
}

TEST_F(HoltexTest, ColourCyclingMovesTheGradientUntilStopped) {
    Set("Style", 0);
    Set("TimerColore", 200); // a flat label turns shaded to cycle
    EXPECT_EQ(Get("Style"), 1);
    EXPECT_EQ(Get("TimerColore"), 200);
    Set("Style", 0); // the next drawing stops the cycling
    EXPECT_EQ(Get("TimerColore"), 0);

    Set("Style", 4);
    // The picture at rest, before any tick, is the reference for both comparisons below.
    const QImage still = Render();
    Set("TimerColore", -5); // its absolute value
    EXPECT_EQ(Get("TimerColore"), 5);
    // At 5 ms this allows about 24 ticks. The phase turns at 14 on this 30-pixel label and needs
    // about 28 to come back to 0, where the picture would equal the resting one again.
    Wait(120);
    EXPECT_NE(Render(), still);

    Set("TimerColore", 0);
    const QImage stopped = Render();
    EXPECT_EQ(stopped, still) << "stopping redraws the resting picture";
    // Eight intervals of the former timer, enough for a tick to show if it were still running.
    Wait(40);
    EXPECT_EQ(Render(), stopped);
}

TEST_F(HoltexTest, ClickOnTheControlOrItsCaptionRaisesClick) {
    Set("Caption", QStringLiteral("Read File"));
    QSignalSpy clicks(label_, SIGNAL(Click()));
    // The signal is looked up by its text, so a wrong name would show only here; the spy would
    // otherwise just count nothing.
    ASSERT_TRUE(clicks.isValid());
    QTest::mouseClick(label_, Qt::LeftButton, {}, QPoint(40, 15)); // on the caption
    QTest::mouseClick(label_, Qt::LeftButton, {}, QPoint(3, 3));   // beside it
    EXPECT_EQ(clicks.count(), 2);
    QTest::mouseClick(label_, Qt::RightButton, {}, QPoint(40, 15));
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(HoltexTest, CaptionIsCentredInItsColourAndNamesTheControl) {
    // An embedded frame with a white fill leaves red to the caption alone, since the fixture's red
    // ColoreBordo is not used by square frames.
    Set("Style", 8);
    Set("ColoreEtichetta", Rgb(255, 255, 255));
    Set("ColoreCaption", kRed);
    Set("Caption", QStringLiteral("&EUT"));
    const QImage image = Render();
    // Counts clearly red pixels in the middle of the label. The thresholds accept softened glyph
    // edges but reject white, whose green is 255.
    int red = 0;
    for (int x = 20; x < 60; ++x)
        for (int y = 5; y < 25; ++y)
            red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100;
    EXPECT_GT(red, 10);
    // White this far left shows that the short text is not drawn from the left edge.
    EXPECT_EQ(image.pixel(10, 15), kWhite);
    // The ampersand marks a mnemonic and is left out of the spoken name.
    EXPECT_EQ(label_->accessibleName(), QStringLiteral("EUT"));
    // A reader meets a label, named by its caption.
    QAccessibleInterface* lettore = QAccessible::queryAccessibleInterface(label_);
    ASSERT_NE(lettore, nullptr);
    EXPECT_EQ(lettore->role(), QAccessible::StaticText);
    EXPECT_EQ(lettore->text(QAccessible::Name), QStringLiteral("EUT"));
    // A caption drawn on two lines is said on two lines.
    Set("Caption", QStringLiteral("Bench\r (12/19/2026)"));
    // The lone carriage return becomes a line feed, and the space after it is kept.
    EXPECT_EQ(label_->accessibleName(), QStringLiteral("Bench\n (12/19/2026)"));
}

TEST_F(HoltexTest, FreshLabelSavesOnlyItsCaption) {
    QWidget* fresh = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), window_.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->property("Caption").toString(), QStringLiteral("Caption Etichetta"));
    EXPECT_EQ(fresh->property("Style").toInt(), 4);
    // The caption's default is the site's display name, which an unnamed control does not have.
    const QVariantMap saved = Save(fresh);
    // Comparing the whole map also proves that the font and colours of a new control count as
    // defaults.
    EXPECT_EQ(saved,
              (QVariantMap{{QStringLiteral("Caption"), QStringLiteral("Caption Etichetta")}}));
}

TEST_F(HoltexTest, NewLabelShowsItsDefaultsOnceShown) {
    QWidget* fresh = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), window_.get());
    ASSERT_NE(fresh, nullptr);
    fresh->move(100, 100);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    fresh->show();
    QImage image(fresh->size(), QImage::Format_RGB32);
    fresh->render(&image);
    // Round_Concentric from &HC0C0C0 towards white: light grey, not the black of a control
    // whose properties were never set.
    EXPECT_GT(qGreen(image.pixel(image.width() / 2, 3)), 180);
    EXPECT_GT(qGreen(image.pixel(image.width() / 2, image.height() - 4)), 180);
}

TEST_F(HoltexTest, SavedPropertiesRoundTrip) {
    // Each value set here differs from its default, as a default would be left out of the saved
    // map and prove nothing.
    QFont big = label_->property("Font").value<QFont>();
    big.setPointSize(18);
    Set("Font", big);
    Set("Caption", QStringLiteral("Septum Height"));
    Set("RaggioEtichetta", 6);
    Set("DimBordo", 2);
    Set("Style", 5);
    // Set after Style, because starting to cycle on a flat style changes the style; style 5 is
    // already a gradient and stays.
    Set("TimerColore", 50);
    const QVariantMap saved = Save(label_);
    EXPECT_EQ(saved.value(QStringLiteral("TimerColore")).toInt(), 50);
    EXPECT_FALSE(saved.contains(QStringLiteral("ColoreCaption"))) << "default left out";

    QWidget* copy = platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), window_.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(copy, "LoadProperties", Q_ARG(QVariantMap, saved)));
    EXPECT_EQ(copy->property("Style").toInt(), 5);
    EXPECT_EQ(copy->property("TimerColore").toInt(), 50) << "cycling restarts";
    EXPECT_EQ(copy->property("Font").value<QFont>().pointSize(), 18);
    // Saving the copy again also covers what is not checked one by one, such as the caption, the
    // radius and the colours.
    EXPECT_EQ(Save(copy), saved);
}

TEST_F(HoltexTest, UnusableSavedValuesAreRefusedAndTheRestIsRead) {
    const QVariantMap saved{{QStringLiteral("RaggioEtichetta"), -32768},
                            {QStringLiteral("TimerColore"), std::numeric_limits<int>::min()},
                            {QStringLiteral("DimBordo"), QStringLiteral("wide")},
                            {QStringLiteral("Caption"), QStringLiteral("kept")},
                            {QStringLiteral("Style"), 7}};
    // LoadProperties returns nothing, so the outcome shows only in the properties: the three
    // unusable entries leave the defaults 10, 0 and 1, and do not keep Style and Caption from
    // being read.
    ASSERT_TRUE(QMetaObject::invokeMethod(label_, "LoadProperties", Q_ARG(QVariantMap, saved)));
    EXPECT_EQ(Get("RaggioEtichetta"), 10);
    EXPECT_EQ(Get("TimerColore"), 0);
    EXPECT_EQ(Get("DimBordo"), 1);
    EXPECT_EQ(Get("Style"), 7);
    EXPECT_EQ(label_->property("Caption").toString(), QStringLiteral("kept"));
}

} // namespace
