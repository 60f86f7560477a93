/*
 * Exercises PictureBox's scales, drawing, kept and shown images, resizing, repainting and key
 * translation. Most tests share a fixture with a white box of 101 by 51 pixels, whose user scale
 * runs from 0 to 100 across and from 5000 at the top to 0 at the bottom. They draw in user units,
 * turn the same units into a pixel with ToPixels, and read that pixel from Shown() or Image().
 * With AutoRedraw on, a drawing enters both images; with it off, only the shown one.
 */
#include "platform/do_events.h"
#include "platform/key_codes.h"
#include "platform/picture_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::PictureBox;

constexpr int32_t Red = 0x0000FF;
constexpr int32_t White = 0xFFFFFF;
constexpr int32_t Black = 0x000000;

// OLE colours keep red in the lowest byte, the reverse of QRgb: 0x0000FF becomes qRgb(255, 0, 0).
QRgb rgb(int32_t ole) {
    return qRgb(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget; true would count the paint and stop it from
        // happening.
        return false;
    }
};

class PictureBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        pict.resize(101, 51);
        pict.SetBackColor(White);
        // The Analyzer's scale: X 0 to 100, levels growing upwards.
        pict.Scale(0, 5000, 100, 0);
    }
    PictureBox pict;
};

TEST_F(PictureBoxTest, UserScaleWithTopAboveBottomMapsLevelsUpwards) {
    EXPECT_EQ(pict.ScaleWidth(), 100);
    // Bottom minus top, 0 - 5000: the negative sign is what turns the Y axis upwards.
    EXPECT_EQ(pict.ScaleHeight(), -5000);
    EXPECT_EQ(pict.ToPixels(0, 5000), QPointF(0, 0));
    // The scale spans the full 101 by 51 pixels, so its far corner falls just past the last pixel,
    // (100, 50).
    EXPECT_EQ(pict.ToPixels(100, 0), QPointF(101, 51));
    const QPointF back = pict.ToUser(pict.ToPixels(25, 1000));
    EXPECT_NEAR(back.x(), 25, 1e-9);
    EXPECT_NEAR(back.y(), 1000, 1e-9);
    // Back to twips from the top left corner, with Y growing downwards: 150 and 300 twips are 10
    // and 20 pixels.
    pict.ScaleTwips();
    EXPECT_EQ(pict.ScaleWidth(), 101 * 15);
    EXPECT_EQ(pict.ToPixels(150, 300), QPointF(10, 20));
}

TEST_F(PictureBoxTest, DrawingsWithAutoRedrawOffLeaveTheKeptImageAndClsRemovesThem) {
    pict.SetAutoRedraw(true);
    pict.Line(0, 2500, 100, 2500, Black);
    pict.SetAutoRedraw(false);
    // Crosses the black line on the shown image only. The cross point is red there for now, while
    // the kept image stays black under it.
    pict.Line(50, 0, 50, 5000, Red);
    const QPoint cross = pict.ToPixels(50, 2500).toPoint();
    const QPoint onTrace = pict.ToPixels(50, 1000).toPoint();
    const QPoint onGrid = pict.ToPixels(20, 2500).toPoint();
    EXPECT_EQ(pict.Shown().pixel(onTrace), rgb(Red));
    EXPECT_EQ(pict.Image().pixel(onTrace), rgb(White));
    EXPECT_EQ(pict.Image().pixel(onGrid), rgb(Black));

    // With AutoRedraw off, Cls puts the kept image back on show, so the black line returns even
    // where red had covered it.
    pict.Cls();
    EXPECT_EQ(pict.Shown().pixel(onTrace), rgb(White));
    EXPECT_EQ(pict.Shown().pixel(onGrid), rgb(Black));
    EXPECT_EQ(pict.Shown().pixel(cross), rgb(Black));

    // With AutoRedraw on, Cls wipes the kept image too. The current point goes to the top left
    // corner, which is (0, 5000) in this scale.
    pict.SetAutoRedraw(true);
    pict.Cls();
    EXPECT_EQ(pict.Image().pixel(onGrid), rgb(White));
    EXPECT_EQ(pict.CurrentX(), 0);
    EXPECT_EQ(pict.CurrentY(), 5000);
}

TEST_F(PictureBoxTest, LineMovesTheCurrentPointAndPrintGoesToTheNextLine) {
    pict.Line(10, 1000, 20, 2000, Black);
    EXPECT_EQ(pict.CurrentX(), 20);
    EXPECT_EQ(pict.CurrentY(), 2000);
    // Starts from (20, 2000), where the line before ended.
    pict.LineTo(30, 1000, Black);
    EXPECT_EQ(pict.CurrentX(), 30);

    pict.SetCurrentX(40);
    pict.SetCurrentY(4000);
    // False keeps the current point on the same line, right after the text, so the next Print
    // continues there.
    pict.Print(QStringLiteral("abc"), false);
    EXPECT_NEAR(pict.CurrentX(), 40 + pict.TextWidth(QStringLiteral("abc")), 1e-9);
    pict.Print(QStringLiteral("d"));
    EXPECT_EQ(pict.CurrentX(), 0);
    // The next line is lower on the screen and so at a smaller Y, hence the minus.
    EXPECT_NEAR(pict.CurrentY(), 4000 - pict.TextHeight(QStringLiteral("d")), 1e-9);
}

TEST_F(PictureBoxTest, FilledBoxAndXorPenRestoreWhatTheyCover) {
    pict.Box(10, 1000, 30, 3000, Red, true);
    const QPoint inside = pict.ToPixels(20, 2000).toPoint();
    EXPECT_EQ(pict.Shown().pixel(inside), rgb(Red));
    pict.SetDrawMode(platform::VbXorPen);
    pict.Line(0, 2000, 100, 2000, White);
    EXPECT_NE(pict.Shown().pixel(inside), rgb(Red));
    // The same xor a second time cancels the first: red with white gives 0xFFFF00, and that with
    // white gives red again.
    pict.Line(0, 2000, 100, 2000, White);
    EXPECT_EQ(pict.Shown().pixel(inside), rgb(Red));
}

TEST_F(PictureBoxTest, AnOutlinedBoxTakesTheFillPatternAndKeepsWhatItsGapsCover) {
    // The inside of the box without its outline. The corners land on pixels (10, 10) and (61, 41);
    // one pixel off each side leaves 50 by 30, or 1500 pixels.
    const QRect area = QRect(pict.ToPixels(10, 4000).toPoint(), pict.ToPixels(60, 1000).toPoint())
                           .normalized()
                           .adjusted(1, 1, -1, -1);
    const auto count = [&](int32_t ole) {
        const QImage shown = pict.Shown();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += shown.pixel(x, y) == rgb(ole) ? 1 : 0;
        return n;
    };
    // Transparent by default: only the outline.
    pict.Box(10, 4000, 60, 1000, Red, false);
    EXPECT_EQ(pict.Shown().pixel(pict.ToPixels(10, 2500).toPoint()), rgb(Red));
    EXPECT_EQ(count(White), area.width() * area.height());

    pict.SetFillStyle(platform::VbDiagonalCross);
    pict.SetFillColor(Black);
    pict.Box(10, 4000, 60, 1000, Red, false);
    const int hatched = count(Black);
    const int gaps = count(White);
    EXPECT_GT(hatched, 0);
    EXPECT_GT(gaps, hatched) << "a cross-hatch, not a solid fill";
    // Black and white together account for the whole inside, so the hatch leaves its gaps
    // untouched and blends no colours in between.
    EXPECT_EQ(hatched + gaps, area.width() * area.height());

    pict.SetFillStyle(platform::VbFSSolid);
    pict.Box(10, 4000, 60, 1000, Red, false);
    EXPECT_EQ(count(Black), area.width() * area.height());
}

TEST_F(PictureBoxTest, ResizeKeepsTheDrawingAndTellsTheGraph) {
    pict.SetAutoRedraw(true);
    pict.PSet(0, 5000, Red);
    int resized = 0;
    QObject::connect(&pict, &PictureBox::Resized, [&] { ++resized; });
    pict.show();
    // Showing the box may raise Resized as well; only the resize below is to be counted.
    resized = 0;
    pict.resize(200, 100);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(pict.Image().size(), QSize(200, 100));
    // The old drawing stays at the top left, and the area gained takes the back colour.
    EXPECT_EQ(pict.Image().pixel(0, 0), rgb(Red));
    EXPECT_EQ(pict.Image().pixel(150, 80), rgb(White));
}

TEST_F(PictureBoxTest, ManyDrawingsCostFewRepaints) {
    PaintCounter counter;
    pict.installEventFilter(&counter);
    pict.show();
    // Lets the paints caused by show() finish before the count starts from 0.
    QTest::qWait(3 * PictureBox::RepaintInterval);
    counter.paints = 0;
    for (int i = 0; i < 5000; ++i) {
        pict.Line(i % 100, 0, i % 100, 5000, Red);
        // Gives a pending repaint the chance to run after each line, so drawings that painted at
        // once would reach about 5000.
        QCoreApplication::processEvents();
    }
    // The last repaint may still be waiting for its interval.
    QTest::qWait(3 * PictureBox::RepaintInterval);
    EXPECT_GE(counter.paints, 1);
    EXPECT_LT(counter.paints, 500);
}

TEST(PictureBoxKeys, QtKeysBecomeTheOriginalsKeyCodes) {
    struct Case {
        int qt;
        int vb;
    };
    // Letters and digits keep their character codes, while a key without a translation gives 0.
    const Case cases[] = {{Qt::Key_Left, 37},   {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
                          {Qt::Key_Down, 40},   {Qt::Key_A, 65},      {Qt::Key_5, 53},
                          {Qt::Key_F1, 112},    {Qt::Key_Return, 13}, {Qt::Key_PageUp, 33},
                          {Qt::Key_Delete, 46}, {Qt::Key_unknown, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PictureBox::VbKeyCode(c.qt), c.vb) << c.qt;
    // Shift counts 1 and Alt 4, added together.
    EXPECT_EQ(PictureBox::VbShiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST(PictureBoxKeys, TheNamedKeyCodesAreTheTranslatedOnes) {
    EXPECT_EQ(PictureBox::VbKeyCode(Qt::Key_Return), platform::KeyEnter);
    // The keypad's Enter and the main Return share one code, so handlers need to test only
    // KeyEnter.
    EXPECT_EQ(PictureBox::VbKeyCode(Qt::Key_Enter), platform::KeyEnter);
    EXPECT_EQ(PictureBox::VbKeyCode(Qt::Key_PageUp), platform::KeyPageUp);
    EXPECT_EQ(PictureBox::VbKeyCode(Qt::Key_PageDown), platform::KeyPageDown);
    EXPECT_EQ(PictureBox::VbKeyCode(Qt::Key_Left), platform::KeyArrowLeft);
    EXPECT_EQ(PictureBox::VbKeyCode(Qt::Key_Up), platform::KeyArrowUp);
    EXPECT_EQ(PictureBox::VbKeyCode(Qt::Key_Right), platform::KeyArrowRight);
    EXPECT_EQ(PictureBox::VbKeyCode(Qt::Key_Down), platform::KeyArrowDown);
    EXPECT_EQ(PictureBox::VbShiftState(Qt::ShiftModifier), platform::ShiftOnly);
    EXPECT_EQ(PictureBox::VbShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier),
              platform::ShiftCtrlAlt);
}

} // namespace
