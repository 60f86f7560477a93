/*
 * Keeps a 24-bit picture in one block of memory, bottom row first, and converts it from and to
 * QImage, whose rows run from the top. Create sets the size and the zeroed block; the other code
 * then reaches pixels through Row, which counts from the bottom. Width and height outlive the
 * memory, so emptiness is judged by bits_ and not by the size.
 */
#include "writers/dib_section.h"

#include <QPainter>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <random>

namespace writers {

namespace {

/// The nearest integer, halves to even, within a byte.
uint8_t RoundToByte(double value) {
    // Clamping comes before the cast because converting an out-of-range double to uint8_t is
    // undefined. Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return uint8_t(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

} // namespace

bool cDIBSection::Create(int32_t width, int32_t height) {
    ClearUp();
    if (width < 1 || width > MaxDibSide || height < 1 || height > MaxDibSide)
        return false;
    // The size is stored before the allocation because BytesPerScanLine reads width_: a width of 5
    // gives (15 + 3) / 4 * 4 = 16 bytes. If the allocation fails, the new size stays while bits_
    // is empty.
    width_ = width;
    height_ = height;
    try {
        bits_.assign(std::size_t(BytesPerScanLine()) * std::size_t(height), 0);
    } catch (const std::bad_alloc&) {
        return false; // the caller learns it from the result, as from a failed CreateDIBSection
    }
    return true;
}

void cDIBSection::ClearUp() {
    bits_.clear();
    bits_.shrink_to_fit();
}

void cDIBSection::CreateFromPicture(const QImage& picture) {
    if (Create(picture.width(), picture.height()))
        LoadPictureBlt(picture, 0, 0, -1, -1);
}

void cDIBSection::LoadPictureBlt(const QImage& source, int32_t sourceX, int32_t sourceY,
                                 int32_t width, int32_t height) {
    if (bits_.empty() || source.isNull())
        return;
    if (width < 0)
        width = Width();
    if (height < 0)
        height = Height();
    // The part of the source rectangle that lies inside both pictures.
    const QRect wanted = QRect(sourceX, sourceY, width, height).intersected(source.rect());
    // A source 50 wide, copied with sourceX -10 into a bitmap 100 wide, leaves columns 0 to 49
    // here; left becomes 0 - (-10) = 10, so the first ten target columns keep their pixels.
    const QRect inside = wanted.intersected(QRect(sourceX, sourceY, Width(), Height()));
    if (inside.isEmpty())
        return;
    // This format has the bitmap's own byte order, so whole rows can be copied with memcpy.
    const QImage rows = source.copy(inside).convertToFormat(QImage::Format_BGR888);
    const int32_t left = inside.x() - sourceX;
    for (int32_t y = 0; y < rows.height(); ++y) {
        const int32_t top = inside.y() - sourceY + y; // target row counted from the top
        std::memcpy(Row(Height() - 1 - top) + 3 * left, rows.constScanLine(y),
                    std::size_t(3 * rows.width()));
    }
}

QImage cDIBSection::Picture() const {
    if (bits_.empty())
        return {};
    QImage picture(Width(), Height(), QImage::Format_BGR888);
    for (int32_t top = 0; top < Height(); ++top)
        std::memcpy(picture.scanLine(top), Row(Height() - 1 - top), std::size_t(3 * Width()));
    return picture;
}

void cDIBSection::PaintPicture(QImage& target, int32_t targetX, int32_t targetY, int32_t width,
                               int32_t height, int32_t sourceX, int32_t sourceY) const {
    if (bits_.empty() || target.isNull())
        return;
    if (width < 0)
        width = Width();
    if (height < 0)
        height = Height();
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(targetX, targetY), Picture(), QRect(sourceX, sourceY, width, height));
}

void cDIBSection::RandomiseBits(bool grey) {
    std::mt19937 generator(uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
    std::uniform_real_distribution<double> random(0.0, 1.0);
    const auto level = [&] { return RoundToByte(random(generator) * 255); };
    for (int32_t y = 0; y < Height() && !bits_.empty(); ++y) {
        uint8_t* pixel = Row(y);
        for (int32_t x = 0; x < Width(); ++x, pixel += 3) {
            if (grey) {
                pixel[0] = pixel[1] = pixel[2] = level();
            } else {
                pixel[0] = 0;
                pixel[1] = level();
                pixel[2] = level();
            }
        }
    }
}

std::unique_ptr<cDIBSection> cDIBSection::Resample(int32_t newHeight, int32_t newWidth) const {
    auto target = std::make_unique<cDIBSection>();
    if (bits_.empty() || !target->Create(newWidth, newHeight))
        return nullptr;
    // Equal sizes need their own branch: ResampleBilinear steps by (Width - 1) / new width, so 4
    // to 4 columns would step by 0.75 and blur.
    if (newWidth == Width() && newHeight == Height())
        target->bits_ = bits_;
    else
        ResampleBilinear(*target);
    return target;
}

void cDIBSection::ResampleBilinear(cDIBSection& target) const {
    const float sx = float(Width() - 1) / float(target.Width());
    const float sy = float(Height() - 1) / float(target.Height());
    // A source one pixel wide or high repeats its last column or row as the neighbour.
    const int32_t lastX = Width() - 1;
    const int32_t lastY = Height() - 1;
    for (int32_t y = 0; y < target.Height(); ++y) {
        const float fy = float(y) * sy;
        const auto y0 = int32_t(std::floor(fy));
        const double ty = fy - float(y0);
        const uint8_t* low = Row(y0);
        const uint8_t* high = Row(std::min(y0 + 1, lastY));
        uint8_t* out = target.Row(y);
        for (int32_t x = 0; x < target.Width(); ++x) {
            const float fx = float(x) * sx;
            const auto x0 = int32_t(std::floor(fx));
            const double tx = fx - float(x0);
            const int32_t left = 3 * x0;
            const int32_t right = 3 * std::min(x0 + 1, lastX);
            for (int channel = 0; channel < 3; ++channel) {
                // The vertical mix is rounded before the horizontal one, which can change a level:
                // left 10 and 11, right 11 and 11, both weights 0.5, give 10 and 11, then 10.5 and
                // so 10, where rounding 10.75 once would give 11.
                const double a =
                    std::nearbyint((1 - ty) * low[left + channel] + ty * high[left + channel]);
                const double b =
                    std::nearbyint((1 - ty) * low[right + channel] + ty * high[right + channel]);
                out[3 * x + channel] = RoundToByte((1 - tx) * a + tx * b);
            }
        }
    }
}

} // namespace writers
