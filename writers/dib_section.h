#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace writers {

/// Largest width and height of a bitmap, in pixels.
constexpr int32_t MaxDibSide = 32768;

/// A 24-bit device-independent bitmap: rows of BytesPerScanLine bytes, bottom row first, each
/// pixel blue, green, red, the rest of a row padding. The JPEG and BMP writers read its pixel
/// memory directly; pictures come in and go out as QImage.
class cDIBSection {
public:
    /// Frees what the bitmap held and makes a new one of the size, all pixels black. False (and
    /// the bitmap empty) for a size below 1 or above MaxDibSide pixels, or when the memory
    /// cannot be had.
    bool Create(int32_t width, int32_t height);
    /// A copy of the picture, of its size; the bitmap stays empty when Create fails.
    void CreateFromPicture(const QImage& picture);
    /// (Width x 3 + 3) rounded down to a multiple of 4.
    int32_t BytesPerScanLine() const { return (Width() * 3 + 3) / 4 * 4; }
    /// The size of the last bitmap made; it outlives ClearUp.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    /// Copies width x height pixels of the source from (sourceX, sourceY) to (0, 0) of this
    /// bitmap, both counted from the top; a negative width or height stands for this bitmap's.
    /// What lies outside either picture is left as it is.
    void LoadPictureBlt(const QImage& source, int32_t sourceX, int32_t sourceY, int32_t width,
                        int32_t height);
    /// Copies width x height pixels of this bitmap from (sourceX, sourceY) into the target at
    /// (targetX, targetY); a negative width or height stands for this bitmap's.
    void PaintPicture(QImage& target, int32_t targetX, int32_t targetY, int32_t width,
                      int32_t height, int32_t sourceX, int32_t sourceY) const;
    /// The bitmap as a picture, top row first; a null image when empty.
    QImage Picture() const;

    /// The first byte of the pixel memory (the bottom row); null when empty.
    uint8_t* DIBSectionBitsPtr() { return bits_.empty() ? nullptr : bits_.data(); }
    const uint8_t* DIBSectionBitsPtr() const { return bits_.empty() ? nullptr : bits_.data(); }

    /// Random pixels, seeded from the time of day: with grey one level for blue, green and red;
    /// else blue 0 and random green and red. The padding is not touched.
    void RandomiseBits(bool grey);
    /// Frees the pixel memory; Width and Height keep their values.
    void ClearUp();
    /// This picture resampled bilinearly to the new size (height first), or null when the new
    /// bitmap cannot be made. The same size gives an exact copy.
    std::unique_ptr<cDIBSection> Resample(int32_t newHeight, int32_t newWidth) const;
    /// Puts the picture on the clipboard as a bitmap. As a DIB the program cannot: it says so
    /// and leaves the clipboard unchanged. False when nothing was put there (no bitmap, no
    /// application clipboard).
    bool CopyToClipboard(bool asDIB) const;

private:
    void ResampleBilinear(cDIBSection& target) const;
    uint8_t* Row(int32_t memoryRow) {
        return bits_.data() + int64_t(memoryRow) * BytesPerScanLine();
    }
    const uint8_t* Row(int32_t memoryRow) const {
        return bits_.data() + int64_t(memoryRow) * BytesPerScanLine();
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> bits_;
};

} // namespace writers
