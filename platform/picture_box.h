#pragma once

// Stand-in for the picture box the graphs and bar meters draw on: a kept image (AutoRedraw),
// a user scale whose top edge may lie above its bottom edge, the line, point, box and text
// calls with the pen state they read (ForeColor, DrawWidth, DrawStyle, DrawMode), CurrentX
// and CurrentY, PaintPicture, and the mouse and key events in the original's vocabulary.
//
// Two images: the kept one (`Image`) takes what is drawn while AutoRedraw is on; the shown
// one takes everything. Cls with AutoRedraw on clears both to BackColor; with it off it puts
// the kept image back on show, as the original does. Until something is drawn with AutoRedraw
// off the kept image is the one shown, so a drawing is made once and Refresh copies nothing.
// Repaints are coalesced: however often the program draws, the widget repaints at most once
// per `RepaintInterval`.

#include "platform/gradient_fill.h"

#include <QCursor>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

class QPainter;

namespace platform {

/// Mouse buttons and shift state as the original's events give them.
enum VbButton : int { VbLeftButton = 1, VbRightButton = 2, VbMiddleButton = 4 };
enum VbShift : int { VbShiftMask = 1, VbCtrlMask = 2, VbAltMask = 4 };

/// DrawStyle values.
enum VbDrawStyle : int {
    VbSolid = 0,
    VbDash = 1,
    VbDot = 2,
    VbDashDot = 3,
    VbDashDotDot = 4,
    VbInvisible = 5,
    VbInsideSolid = 6
};
/// DrawMode values (the raster operations of the pen).
enum VbDrawMode : int { VbInvert = 6, VbXorPen = 7, VbNotXorPen = 10, VbCopyPen = 13 };
/// FillStyle values: the pattern inside an outlined box.
enum VbFillStyle : int {
    VbFSSolid = 0,
    VbFSTransparent = 1,
    VbHorizontalLine = 2,
    VbVerticalLine = 3,
    VbUpwardDiagonal = 4,
    VbDownwardDiagonal = 5,
    VbCross = 6,
    VbDiagonalCross = 7
};
/// MousePointer values the graphs use.
enum VbMousePointer : int {
    VbDefaultPointer = 0,
    VbArrow = 1,
    VbCrosshair = 2,
    VbCustomPointer = 99
};

class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE SetAutoRedraw)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)

public:
    /// Twips per pixel of the default scale (ScaleMode twips).
    static constexpr double TwipsPerPixel = 15.0;
    /// At most 60 repaints a second.
    static constexpr int RepaintInterval = 16;

    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }

    /// OLE colours (0x00BBGGRR or a system colour). Setting BackColor clears the picture.
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t ole);
    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t ole) { foreColor_ = ole; }
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int style) { drawStyle_ = style; }
    int DrawMode() const { return drawMode_; }
    void SetDrawMode(int mode) { drawMode_ = mode; }
    /// The pattern and colour that fill an outlined box (Box without F); transparent by
    /// default, as the original's.
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style) { fillStyle_ = style; }
    int32_t FillColor() const { return fillColor_; }
    void SetFillColor(int32_t ole) { fillColor_ = ole; }
    /// Text is printed without its background box (the original's default).
    bool FontTransparent() const { return fontTransparent_; }
    void SetFontTransparent(bool on) { fontTransparent_ = on; }

    /// Scale (x1, y1)-(x2, y2): x1, y1 name the top left corner, x2, y2 the bottom right one.
    void Scale(double x1, double y1, double x2, double y2);
    /// Back to the default scale: twips from the top left corner.
    void ScaleTwips();
    /// A scale set by Scale(), not the default twips.
    bool UserScale() const { return !twipsScale_; }
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    /// The picture's size in twips, whatever the scale.
    double WidthTwips() const { return width() * TwipsPerPixel; }
    double HeightTwips() const { return height() * TwipsPerPixel; }

    /// User coordinates to pixels of the picture and back.
    QPointF ToPixels(double x, double y) const;
    QPointF ToUser(QPointF pixels) const;
    /// A horizontal or vertical length in user units from pixels, and back (the sign follows
    /// the scale's direction).
    double UserWidth(double pixels) const;
    double UserHeight(double pixels) const;

    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void SetCurrentX(double x) { currentX_ = x; }
    void SetCurrentY(double y) { currentY_ = y; }

    /// Width and height of a text in the picture's font, in user units (positive).
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    /// Clears the picture (see the file's note) and puts CurrentX, CurrentY at the top left.
    void Cls();
    /// Line (x1, y1)-(x2, y2) in the colour; CurrentX, CurrentY move to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, int32_t ole);
    /// Line -(x2, y2): from CurrentX, CurrentY.
    void LineTo(double x2, double y2, int32_t ole);
    /// Line (x1, y1)-(x2, y2), colour, B or BF: BF fills the box in the colour; B fills it with
    /// FillStyle in FillColor (the pattern's gaps keep what lies beneath), then outlines it.
    void Box(double x1, double y1, double x2, double y2, int32_t ole, bool filled);
    /// PSet (x, y), colour: one point of DrawWidth.
    void PSet(double x, double y, int32_t ole);
    /// Circle (x, y), radius in horizontal user units, colour: an ellipse when aspect is not 1
    /// (aspect = height / width).
    void Circle(double x, double y, double radius, int32_t ole, double aspect = 1.0);
    /// Circle (x, y), radius, colour, start, end: the arc from `start` counterclockwise to
    /// `end` (radians, 0 to the right).
    void Arc(double x, double y, double radius, int32_t ole, double start, double end,
             double aspect = 1.0);
    /// A rectangle with rounded corners, outlined in ForeColor with DrawWidth, in pixels of
    /// the picture whatever the scale (the device-level call the gradient panels use); the
    /// corners are ellipses of the given width and height.
    void RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
    /// GradientFill of one triangle, in pixels of the picture whatever the scale; on the shown
    /// image and, with AutoRedraw on, on the kept one.
    void GradientFill(const TriVertex (&vertices)[3]);
    /// Print text at CurrentX, CurrentY in ForeColor. With newline, CurrentX goes back to
    /// ScaleLeft and CurrentY one text line down; without (the original's trailing ";"),
    /// CurrentX moves past the text.
    void Print(const QString& text, bool newline = true);
    /// PaintPicture: the picture stretched into the user rectangle (x, y, w, h); w or h
    /// negative means the picture's own size. The raster operation is a QPainter composition
    /// mode (0, source over, by default).
    void PaintPicture(const QImage& picture, double x, double y, double w = -1, double h = -1,
                      int compositionMode = 0);

    /// What the original keeps as the picture's Image: the AutoRedraw drawings.
    QImage Image();
    /// What the window shows.
    QImage Shown();
    /// Puts the kept image on show (drawings made with AutoRedraw off disappear).
    void Refresh();

    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);
    /// The cursor of MousePointer 99.
    void SetMouseIcon(const QCursor& cursor);

    /// The original's key code of a Qt key (letters and digits as their capitals, arrows
    /// 37-40, F1 112 ...), 0 when it has none.
    static int VbKeyCode(int qtKey);
    static int VbShiftState(Qt::KeyboardModifiers modifiers);
    /// The original's button bits (`VbButton`) of Qt mouse buttons.
    static int VbButtons(Qt::MouseButtons buttons);

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void KeyPress(int keyAscii);
    /// After the images have taken the new size.
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    /// Runs `draw` on the shown image and, with AutoRedraw on, on the kept one.
    template <typename Draw> void paintOnTargets(Draw&& draw);
    /// The kept image is on show again; the shown one's own is dropped.
    void showKept();
    /// The first drawing that the kept image does not take: the shown one parts from it.
    void showApart();
    void preparePen(QPainter& painter, int32_t ole) const;
    void scheduleRepaint();
    /// A hidden widget gets its resize event only when shown: the images follow the size at
    /// every use.
    void followSize();
    QImage resized(const QImage& image, QSize size) const;
    /// The painters stay open between drawing calls (opening one per segment would cost more
    /// than the segment); they end before the images are read, filled, replaced or shown.
    void endPainters();

    QImage kept_;
    /// What is shown when it is no longer the kept image.
    QImage shown_;
    bool shownIsKept_ = true;
    QTimer repaintTimer_;
    bool autoRedraw_ = false;
    bool fontTransparent_ = true;
    bool twipsScale_ = true;
    int32_t backColor_ = static_cast<int32_t>(0x8000000F);
    int32_t foreColor_ = static_cast<int32_t>(0x80000012);
    int drawWidth_ = 1;
    int drawStyle_ = VbSolid;
    int drawMode_ = VbCopyPen;
    int fillStyle_ = VbFSTransparent;
    int32_t fillColor_ = 0;
    int mousePointer_ = VbDefaultPointer;
    QCursor mouseIcon_;
    double scaleLeft_ = 0;
    double scaleTop_ = 0;
    double scaleRight_ = 0;
    double scaleBottom_ = 0;
    double currentX_ = 0;
    double currentY_ = 0;
    int pressedButtons_ = 0;
    // Declared after the images, so that they end before the images go.
    std::unique_ptr<QPainter> shownPainter_;
    std::unique_ptr<QPainter> keptPainter_;
};

} // namespace platform
