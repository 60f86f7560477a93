#pragma once

#include <QImage>
#include <QPalette>
#include <cstdint>

namespace controls {

/// The drawing surface of a control: a kept picture in pixel scale with the run time's drawing
/// state (background and foreground colour, pen width). Colours are OLE colours; system
/// colours resolve through the palette in use.
///
/// Pixel rules, as the Windows surface draws them:
/// - Line: a 1-pixel line covers its start point and stops short of its end point; a wider pen
///   is centred on the line and reaches half its width beyond both ends.
/// - Box: a filled box covers both corner points.
/// - RoundRect: outline only, of the rectangle (l, t)-(r, b) with r and b exclusive; the corner
///   ellipse is given by its full width and height.
class PaintSurface {
public:
    PaintSurface();

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }

    void SetPalette(const QPalette& palette) { palette_ = palette; }
    const QPalette& Palette() const { return palette_; }

    /// New size; the picture keeps what it had at its top left and the rest is background.
    void Resize(int width, int height);

    int32_t BackColor() const { return backColor_; }
    /// Sets the background colour and erases the surface to it.
    void SetBackColor(int32_t oleColor);
    /// Erases the surface to its background colour.
    void Cls();

    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t oleColor) { foreColor_ = oleColor; }
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int width) { drawWidth_ = width < 1 ? 1 : width; }

    void Line(double x1, double y1, double x2, double y2, int32_t oleColor);
    void Box(double x1, double y1, double x2, double y2, int32_t oleColor);
    /// Outline in the foreground colour and pen width.
    void RoundRect(double l, double t, double r, double b, double ellipseWidth,
                   double ellipseHeight);

private:
    void FillPixels(int x1, int y1, int x2, int y2, int32_t oleColor);

    QImage image_;
    QPalette palette_;
    int32_t backColor_ = 0;
    int32_t foreColor_ = 0;
    int drawWidth_ = 1;
};

} // namespace controls
