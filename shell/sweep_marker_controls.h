#pragma once

// The sweep view's marker controls: the multi-marker labels and the readout box with its lines
// on `MainPict`, and the detector boxes in the archive's detector frame. Hidden until the graph
// shows them. The two small widgets stand in for the original's diamond label and line control.

#include <QPointF>
#include <QWidget>
#include <cstdint>

namespace shell {

/// A multi-marker label: a diamond in its ForeColor (the original's "Symbol" character 168).
class DiamondLabel : public QWidget {
    Q_OBJECT

public:
    explicit DiamondLabel(QWidget* parent = nullptr);
    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t ole);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t foreColor_ = 0;
};

/// A line control: a segment from (X1, Y1) to (X2, Y2) in the user scale of the picture box
/// that holds it, in BorderColor. It covers only its own segment and lets the pointer through.
class MarkerLine : public QWidget {
    Q_OBJECT

public:
    explicit MarkerLine(QWidget* parent = nullptr);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetLine(double x1, double y1, double x2, double y2);
    void SetX1(double v) { SetLine(v, y1_, x2_, y2_); }
    void SetY1(double v) { SetLine(x1_, v, x2_, y2_); }
    void SetX2(double v) { SetLine(x1_, y1_, v, y2_); }
    void SetY2(double v) { SetLine(x1_, y1_, x2_, v); }
    int32_t BorderColor() const { return borderColor_; }
    void SetBorderColor(int32_t ole);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The segment's ends in this widget's pixels.
    QPointF from_, to_;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int32_t borderColor_ = 0;
};

class MainForm;

/// Labels available for the multi-marker list: one per entry of `PicchiMK` (0..500).
inline constexpr int NumLBMultiMK = 501;

void CreateSweepMarkerControls(MainForm& form);

/// The detector boxes' rows in `FRMDetSelMeas`, in twips: six fit the frame at the window's
/// smallest size.
inline constexpr int DetectorBoxHeight = 210;
inline constexpr int DetectorBoxTop(int i) {
    return 210 + i * DetectorBoxHeight;
}

} // namespace shell
