#include "platform/gradient_fill.h"

#include <algorithm>

namespace platform {

namespace {

/// Twice the signed area of (a, b, p) in half pixels: positive when p lies right of a -> b in
/// the image's downward y.
int64_t edge(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

/// Whether a pixel centre exactly on the edge a -> b belongs to the triangle: a top edge
/// (horizontal, the inside below it) or a left edge (the inside right of it).
bool ownsEdge(int ax, int ay, int bx, int by) {
    return (ay == by && bx > ax) || by < ay;
}

} // namespace

namespace {

/// The channel of a pixel from its weighted sum: the integer quotient of the sum over the
/// doubled area, in 16 bits, then its upper 8. The quotient is estimated through the area's
/// reciprocal and put right by one step either way, so that it is the exact integer quotient.
struct Divisore {
    explicit Divisore(int64_t d) : area(d), inverso(1.0 / double(d)) {}
    uint32_t canale(int64_t somma) const {
        if (somma <= 0)
            return 0;
        int64_t q = int64_t(double(somma) * inverso);
        if (q * area > somma)
            --q;
        else if ((q + 1) * area <= somma)
            ++q;
        return uint32_t(std::min<int64_t>(q, 65535) >> 8);
    }
    int64_t area;
    double inverso;
};

/// Fills the triangle into `count` images of one size, each pixel's colour worked out once.
void fill(QImage* const* images, int count, const TriVertex (&vertices)[3]) {
    TriVertex v[3] = {vertices[0], vertices[1], vertices[2]};
    // Wound clockwise on screen, so that the inside gives positive edge values.
    const int64_t area = edge(v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
    if (area == 0)
        return;
    if (area < 0)
        std::swap(v[1], v[2]);
    const Divisore doubleArea(std::abs(area) * 4); // in half-pixel units, squared

    const QImage& first = *images[0];
    const int left = std::max(0, std::min({v[0].x, v[1].x, v[2].x}));
    // A pixel's centre lies half a pixel right of and below its corner: the column and the row
    // of the largest vertex coordinates are always outside.
    const int right = std::min(first.width() - 1, std::max({v[0].x, v[1].x, v[2].x}) - 1);
    const int top = std::max(0, std::min({v[0].y, v[1].y, v[2].y}));
    const int bottom = std::min(first.height() - 1, std::max({v[0].y, v[1].y, v[2].y}) - 1);
    if (left > right || top > bottom)
        return;

    // Vertices and pixel centres in half pixels, so that everything stays in integers.
    int64_t hx[3];
    int64_t hy[3];
    bool owns[3];
    for (int i = 0; i < 3; ++i) {
        hx[i] = int64_t(v[i].x) * 2;
        hy[i] = int64_t(v[i].y) * 2;
    }
    // Along a row each edge value changes by a constant from one pixel centre to the next.
    int64_t step[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        owns[i] = ownsEdge(v[i].x, v[i].y, v[j].x, v[j].y);
        step[i] = -(hy[j] - hy[i]) * 2;
    }
    // The weight of vertex i is the edge opposite it: edge 1 for vertex 0, 2 for 1, 0 for 2.
    const int64_t colours[3][3] = {{v[0].red, v[1].red, v[2].red},
                                   {v[0].green, v[1].green, v[2].green},
                                   {v[0].blue, v[1].blue, v[2].blue}};
    const auto sum = [&colours](const int64_t w[3], int c) {
        return w[1] * colours[c][0] + w[2] * colours[c][1] + w[0] * colours[c][2];
    };
    const int64_t sumStep[3] = {sum(step, 0), sum(step, 1), sum(step, 2)};

    const int64_t px0 = int64_t(left) * 2 + 1;
    uchar* bits[2] = {};
    qsizetype bytesPerLine[2] = {};
    for (int k = 0; k < count; ++k) {
        bits[k] = images[k]->bits();
        bytesPerLine[k] = images[k]->bytesPerLine();
    }
    for (int y = top; y <= bottom; ++y) {
        QRgb* lines[2] = {};
        for (int k = 0; k < count; ++k)
            lines[k] = reinterpret_cast<QRgb*>(bits[k] + y * bytesPerLine[k]);
        const int64_t py = int64_t(y) * 2 + 1;
        int64_t w[3];
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            w[i] = edge(hx[i], hy[i], hx[j], hy[j], px0, py);
        }
        int64_t sums[3] = {sum(w, 0), sum(w, 1), sum(w, 2)};
        for (int x = left; x <= right; ++x) {
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i)
                inside = w[i] > 0 || (w[i] == 0 && owns[i]);
            if (inside) {
                const QRgb colour =
                    qRgb(int(doubleArea.canale(sums[0])), int(doubleArea.canale(sums[1])),
                         int(doubleArea.canale(sums[2])));
                for (int k = 0; k < count; ++k)
                    lines[k][x] = colour;
            }
            for (int i = 0; i < 3; ++i) {
                w[i] += step[i];
                sums[i] += sumStep[i];
            }
        }
    }
}

} // namespace

void GradientFillTriangle(QImage& image, const TriVertex (&vertices)[3]) {
    if (image.depth() != 32)
        return;
    QImage* images[1] = {&image};
    fill(images, 1, vertices);
}

void GradientFillTriangle(QImage& first, QImage& second, const TriVertex (&vertices)[3]) {
    if (first.size() != second.size()) {
        GradientFillTriangle(first, vertices);
        GradientFillTriangle(second, vertices);
        return;
    }
    if (first.depth() != 32 || second.depth() != 32)
        return;
    QImage* images[2] = {&first, &second};
    fill(images, 2, vertices);
}

} // namespace platform
