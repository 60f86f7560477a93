/*
 * Pins down the value and pixel rules the controls share: how property values are coerced, which
 * argument wins a tie, how OLE colours resolve, and which pixels lines, boxes and outlines cover.
 * The drawing tests paint white on a small black surface and read single pixels on both sides of
 * each expected edge, so a shift of one pixel fails.
 */
#include "controls/common/ole_color.h"
#include "controls/common/paint_surface.h"
#include "controls/common/property_value.h"
#include "controls/common/var_rules.h"

#include <QPalette>
#include <gtest/gtest.h>
#include <limits>

namespace {

using controls::ToInteger;
using controls::ToLong;
using controls::ToOleColor;
using controls::ToSingle;

TEST(ControlValues, ConversionsRoundHalvesToEvenAndRefuseOverflow) {
    // 2.5 and 3.5 together tell half-to-even from half-up, which would give 3 and 4.
    EXPECT_EQ(ToInteger(2.5), std::optional<int16_t>(2));
    EXPECT_EQ(ToInteger(3.5), std::optional<int16_t>(4));
    EXPECT_EQ(ToInteger(-32768), std::optional<int16_t>(-32768));
    EXPECT_EQ(ToInteger(32767.5), std::nullopt); // rounds to 32768
    EXPECT_EQ(ToInteger(QStringLiteral(" 12 ")), std::optional<int16_t>(12));
    EXPECT_EQ(ToInteger(QStringLiteral("12a")), std::nullopt);
    EXPECT_EQ(ToInteger(true), std::optional<int16_t>(-1));
    // 2^31 is one more than the largest 32-bit signed value.
    EXPECT_EQ(ToLong(qlonglong(1) << 31), std::nullopt);
    EXPECT_EQ(ToLong(std::numeric_limits<int>::min()),
              std::optional<int32_t>(std::numeric_limits<int>::min()));
    EXPECT_EQ(ToLong(QVariant()), std::nullopt);
    // Colours come signed, as the run time's Long, or unsigned, as C++ writes them.
    EXPECT_EQ(ToOleColor(0x8000000Fu), std::optional<int32_t>(static_cast<int32_t>(0x8000000F)));
    EXPECT_EQ(ToOleColor(-2147483633), std::optional<int32_t>(static_cast<int32_t>(0x8000000F)));
    // 2^32 is one more than the largest unsigned colour, so neither reading fits.
    EXPECT_EQ(ToOleColor(qlonglong(1) << 32), std::nullopt);
    // The largest float is about 3.4e38.
    EXPECT_EQ(ToSingle(1e39), std::nullopt);
    EXPECT_EQ(ToSingle(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(ToSingle(7.5), std::optional<float>(7.5f));
}

TEST(ControlValues, FirstArgumentWinsATie) {
    const double negativeZero = -0.0;
    // -0.0 and 0.0 compare equal, so only the sign bit shows which argument came back.
    EXPECT_TRUE(std::signbit(controls::MaxVar(negativeZero, 0.0)));
    EXPECT_TRUE(std::signbit(controls::MinVar(negativeZero, 0.0)));
    EXPECT_EQ(controls::MaxVar(3, 1), 3);
    EXPECT_EQ(controls::MinVar(3, 1), 1);
}

TEST(ControlValues, SystemColoursResolveThroughThePalette) {
    QPalette palette;
    // Colours found nowhere else in the test, so a match proves that the palette role was used.
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(4, 5, 6));
    EXPECT_EQ(controls::ToQColor(controls::kButtonFace, palette), QColor(1, 2, 3));
    EXPECT_EQ(controls::ToQColor(controls::kButtonText, palette), QColor(4, 5, 6));
    // The low byte is red: 0x00C08040 splits into red 0x40, green 0x80 and blue 0xC0.
    EXPECT_EQ(controls::ToQColor(0x00C08040, palette), QColor(0x40, 0x80, 0xC0));
    // Splitting does not go through the palette: the system colour 0x8000000F yields its index
    // byte, 15, as red.
    const controls::Channels c = controls::SplitChannels(controls::kButtonFace);
    EXPECT_EQ(c.red, 15);
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(c.blue, 0);
}

// The pixel rules the controls' drawing relies on: a 1-pixel line stops short of its end, a
// wider one is centred, a filled box includes both corners.
TEST(PaintSurface, LinesAndBoxesCoverThePixelsOfTheWindowsSurface) {
    controls::PaintSurface s;
    s.Resize(10, 10);
    s.SetBackColor(0);
    const QRgb white = qRgb(255, 255, 255);
    s.Line(2, 1, 6, 1, 0xFFFFFF);
    EXPECT_EQ(s.Image().pixel(2, 1), white);
    EXPECT_EQ(s.Image().pixel(5, 1), white);
    EXPECT_NE(s.Image().pixel(6, 1), white);
    s.Line(8, 9, 8, 5, 0xFFFFFF); // upwards: from row 9 to row 6
    EXPECT_EQ(s.Image().pixel(8, 6), white);
    EXPECT_NE(s.Image().pixel(8, 5), white);

    s.Cls();
    // Covers columns 1..3 and rows 1..2, so (3, 2) is the last pixel filled.
    s.Box(1, 1, 3, 2, 0xFFFFFF);
    EXPECT_EQ(s.Image().pixel(3, 2), white);
    EXPECT_NE(s.Image().pixel(4, 2), white);
    EXPECT_NE(s.Image().pixel(3, 3), white);

    s.Cls();
    s.SetDrawWidth(3);
    // Width 3 centred on column 5 covers columns 4..6. Lengthwise the pen reaches rows -1..11,
    // which the fill clips to 0..9.
    s.Line(5, 0, 5, 10, 0xFFFFFF);
    EXPECT_EQ(s.Image().pixel(4, 5), white);
    EXPECT_EQ(s.Image().pixel(6, 5), white);
    EXPECT_NE(s.Image().pixel(7, 5), white);
}

TEST(PaintSurface, RoundRectOutlinesTheRectangleWithRightAndBottomExclusive) {
    controls::PaintSurface s;
    s.Resize(20, 10);
    s.SetBackColor(0);
    s.SetForeColor(0xFFFFFF);
    // A zero ellipse takes the square-cornered path; with right 20 and bottom 10 exclusive, the
    // outline's last column is 19 and its last row 9.
    s.RoundRect(0, 0, 20, 10, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(s.Image().pixel(0, 0), white);
    EXPECT_EQ(s.Image().pixel(19, 9), white);
    EXPECT_EQ(s.Image().pixel(10, 9), white);
    // The inside stays background, as only the outline is drawn.
    EXPECT_NE(s.Image().pixel(10, 5), white);
    // An ellipse of 10 x 10 (radius 5) leaves the corner pixel out.
    s.Cls();
    s.RoundRect(0, 0, 20, 10, 10, 10);
    EXPECT_NE(s.Image().pixel(0, 0), white);
    // The top edge between the rounded corners is still drawn.
    EXPECT_EQ(s.Image().pixel(10, 0), white);
}

} // namespace
