// The triangle filler behind the spectrogram's cells: which pixels a triangle takes, and the
// colours it blends between its corners.

#include "platform/gradient_fill.h"
#include "platform/picture_box.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

using platform::GradientFillTriangle;
using platform::TriVertex;

// Marks a pixel no triangle has touched. A black triangle would look the same, so tests that count
// or locate filled pixels use other colours.
constexpr QRgb Vuoto = 0xFF000000;

QImage immagine(int w = 20, int h = 20) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Vuoto);
    return image;
}

// Takes colours from 0 to 255 and puts them in the high byte of a 16-bit channel: 255 becomes
// 65280, and a shift right by 8 gives 255 back.
TriVertex vertice(int x, int y, int r, int g, int b) {
    return {x, y, uint16_t(r * 256), uint16_t(g * 256), uint16_t(b * 256), 0};
}

int contaPieni(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != Vuoto;
    return n;
}

TEST(GradientFill, TheTwoTrianglesOfACellCoverItsPixelsOnceAndNothingElse) {
    // A cell from (3, 4) to (11, 9), split along the diagonal from top right to bottom left.
    QImage primo = immagine();
    // One image per triangle, since in a shared image a pixel on the diagonal drawn twice would
    // look like one drawn once. The second triangle is also wound the opposite way from the first,
    // so both windings are covered.
    QImage secondo = immagine();
    GradientFillTriangle(
        primo, {vertice(3, 4, 255, 0, 0), vertice(11, 4, 255, 0, 0), vertice(3, 9, 255, 0, 0)});
    GradientFillTriangle(
        secondo, {vertice(11, 9, 0, 0, 255), vertice(11, 4, 0, 0, 255), vertice(3, 9, 0, 0, 255)});
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool dentro = x >= 3 && x < 11 && y >= 4 && y < 9;
            const int volte = (primo.pixel(x, y) != Vuoto) + (secondo.pixel(x, y) != Vuoto);
            EXPECT_EQ(volte, dentro ? 1 : 0) << "pixel " << x << ", " << y;
        }
    }
}

TEST(GradientFill, EqualCornersGiveTheirColourExactly) {
    QImage image = immagine();
    GradientFillTriangle(image, {vertice(0, 0, 48, 191, 239), vertice(10, 0, 48, 191, 239),
                                 vertice(0, 10, 48, 191, 239)});
    EXPECT_EQ(image.pixel(1, 1), qRgb(48, 191, 239));
    EXPECT_EQ(image.pixel(0, 8), qRgb(48, 191, 239));
    EXPECT_EQ(image.pixel(8, 0), qRgb(48, 191, 239));
    // The centres on the long edge (x + y = 9) belong to the triangle beyond it.
    EXPECT_EQ(image.pixel(9, 0), Vuoto);
    // Filled pixels have x + y of at most 8, which makes rows of 9, 8, down to 1: 45.
    EXPECT_EQ(contaPieni(image), 45);
}

TEST(GradientFill, ColoursBlendLinearlyBetweenTheCorners) {
    // Black on the left edge, white on the right: a pixel's centre at x + 0.5 of 100 pixels.
    QImage image = immagine(100, 4);
    GradientFillTriangle(
        image, {vertice(0, 0, 0, 0, 0), vertice(100, 0, 255, 255, 255), vertice(0, 100, 0, 0, 0)});
    for (int x : {0, 10, 49, 98}) {
        // For x = 10: 10.5 / 100 * 65280 is 6854, and its high byte is 26. The tolerance of 1
        // absorbs rounding.
        const int atteso = int((x + 0.5) / 100.0 * 255 * 256) >> 8;
        EXPECT_NEAR(qRed(image.pixel(x, 0)), atteso, 1) << "x " << x;
        EXPECT_EQ(qRed(image.pixel(x, 0)), qBlue(image.pixel(x, 0)));
    }
    EXPECT_LT(qRed(image.pixel(10, 0)), qRed(image.pixel(60, 0)));
}

TEST(GradientFill, FlatOrOutsideTrianglesFillNothingAndEdgesAreCut) {
    QImage image = immagine();
    // Three corners on one line enclose no area.
    GradientFillTriangle(
        image, {vertice(2, 2, 9, 9, 9), vertice(8, 8, 9, 9, 9), vertice(14, 14, 9, 9, 9)});
    GradientFillTriangle(
        image, {vertice(30, 30, 9, 9, 9), vertice(40, 30, 9, 9, 9), vertice(30, 40, 9, 9, 9)});
    EXPECT_EQ(contaPieni(image), 0);
    // The long edge runs along x + y = 50, and the farthest pixel centre, (19.5, 19.5), adds up to
    // 39, so the whole image lies inside.
    GradientFillTriangle(
        image, {vertice(-10, -10, 9, 9, 9), vertice(60, -10, 9, 9, 9), vertice(-10, 60, 9, 9, 9)});
    EXPECT_EQ(contaPieni(image), 20 * 20) << "the part inside the image";
}

TEST(GradientFill, ThePictureBoxFillsItsShownAndItsKeptImage) {
    platform::PictureBox pict;
    pict.resize(20, 20);
    pict.SetBackColor(0);
    pict.SetAutoRedraw(true);
    pict.GradientFill(
        {vertice(0, 0, 0, 255, 0), vertice(20, 0, 0, 255, 0), vertice(0, 20, 0, 255, 0)});
    EXPECT_EQ(pict.Image().pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(pict.Shown().pixel(2, 2), qRgb(0, 255, 0));
    // With AutoRedraw off only the shown image is drawn on; the kept one must still have the back
    // colour at (18, 18).
    pict.SetAutoRedraw(false);
    pict.GradientFill(
        {vertice(20, 20, 255, 0, 0), vertice(20, 0, 255, 0, 0), vertice(0, 20, 255, 0, 0)});
    EXPECT_EQ(pict.Shown().pixel(18, 18), qRgb(255, 0, 0));
    EXPECT_EQ(pict.Image().pixel(18, 18), qRgb(0, 0, 0)) << "drawn with AutoRedraw off";
}

TEST(GradientFill, AfterARefreshBothImagesTakeTheTriangleAndACopyHeldElsewhereDoesNot) {
    platform::PictureBox pict;
    pict.resize(20, 20);
    pict.SetBackColor(0);
    pict.SetAutoRedraw(true);
    pict.Refresh();
    // QImage copies share their pixels until one of them is written to, so a fill that wrote
    // straight into the shared memory would change this copy as well.
    const QImage prima = pict.Image();
    pict.GradientFill(
        {vertice(0, 0, 0, 0, 255), vertice(20, 0, 0, 0, 255), vertice(0, 20, 0, 0, 255)});
    EXPECT_EQ(pict.Image().pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(pict.Shown().pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(prima.pixel(2, 2), qRgb(0, 0, 0)) << "the copy taken before";
    // Two images of one size filled in one pass: each as one alone.
    QImage a = immagine();
    QImage b = immagine();
    QImage solo = immagine();
    const TriVertex t[3] = {vertice(1, 2, 10, 200, 30), vertice(17, 5, 250, 0, 90),
                            vertice(4, 19, 0, 90, 255)};
    GradientFillTriangle(a, b, t);
    GradientFillTriangle(solo, t);
    EXPECT_EQ(a, solo);
    EXPECT_EQ(b, solo);
}

/// The colour of pixel (x, y) of a triangle wound either way, by barycentric weights in half
/// pixels and integer division: the rule written out, one pixel at a time.
std::optional<QRgb> riferimento(const TriVertex (&t)[3], int x, int y) {
    // A working copy, because the winding may have to be turned round below.
    TriVertex v[3] = {t[0], t[1], t[2]};
    // Tells by its sign on which side of the edge a to b the point lies. Corners are doubled here,
    // and px and py arrive doubled, so the centre x + 0.5 becomes the whole number 2x + 1 and
    // nothing is rounded.
    const auto bordo = [](const TriVertex& a, const TriVertex& b, int64_t px, int64_t py) {
        return (int64_t(b.x) * 2 - a.x * 2) * (py - a.y * 2) -
               (int64_t(b.y) * 2 - a.y * 2) * (px - a.x * 2);
    };
    int64_t area = (int64_t(v[1].x) - v[0].x) * (v[2].y - v[0].y) -
                   (int64_t(v[1].y) - v[0].y) * (v[2].x - v[0].x);
    if (area == 0)
        return std::nullopt;
    // Swapping two corners reverses the winding, so that inside the triangle the three weights are
    // positive.
    if (area < 0)
        std::swap(v[1], v[2]);
    // The weights come from doubled coordinates and are four times as large, so the area must be
    // too; then the three weights add up to it. For (0, 0), (10, 0), (0, 10) and pixel (0, 0) they
    // are 20, 360 and 20, and the area is 400.
    area = std::abs(area) * 4;
    const int64_t px = int64_t(x) * 2 + 1;
    const int64_t py = int64_t(y) * 2 + 1;
    int64_t w[3];
    for (int i = 0; i < 3; ++i) {
        const TriVertex& a = v[i];
        const TriVertex& b = v[(i + 1) % 3];
        w[i] = bordo(a, b, px, py);
        // A centre exactly on an edge belongs to the triangle only if that edge is a horizontal
        // top one or a left one, which runs upwards in this winding. Two triangles sharing an edge
        // therefore never both take the pixel, nor both leave it.
        const bool suo = (a.y == b.y && b.x > a.x) || b.y < a.y;
        if (w[i] < 0 || (w[i] == 0 && !suo))
            return std::nullopt;
    }
    const auto canale = [&](uint16_t c0, uint16_t c1, uint16_t c2) {
        // w[i] belongs to the edge from corner i to i + 1 and so weighs the corner opposite: w[1]
        // goes with corner 0, w[2] with corner 1, w[0] with corner 2.
        const int64_t s = w[1] * c0 + w[2] * c1 + w[0] * c2;
        return int(std::clamp<int64_t>(s / area, 0, 65535) >> 8);
    };
    return qRgb(canale(v[0].red, v[1].red, v[2].red), canale(v[0].green, v[1].green, v[2].green),
                canale(v[0].blue, v[1].blue, v[2].blue));
}

TEST(GradientFill, EveryPixelIsTheExactQuotientOfItsWeightedCorners) {
    // A fixed seed repeats the same triangles from run to run of one build, so the number in a
    // failure message leads back to its triangle.
    std::mt19937 rng(11);
    // Reaches beyond the 40 by 40 image on both sides, so clipped triangles are compared too.
    std::uniform_int_distribution<int> coord(-5, 45);
    std::uniform_int_distribution<int> col(0, 255);
    for (int n = 0; n < 300; ++n) {
        const TriVertex t[3] = {vertice(coord(rng), coord(rng), col(rng), col(rng), col(rng)),
                                vertice(coord(rng), coord(rng), col(rng), col(rng), col(rng)),
                                vertice(coord(rng), coord(rng), col(rng), col(rng), col(rng))};
        QImage image = immagine(40, 40);
        GradientFillTriangle(image, t);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(image.pixel(x, y), riferimento(t, x, y).value_or(Vuoto))
                    << "triangle " << n << " pixel " << x << ", " << y;
    }
}

} // namespace
