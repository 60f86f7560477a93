#pragma once

// The labels that lie on `MainPict` are placed and sized in the picture's user scale, as the
// grid computes their places; these convert at the widget edge. Without the picture each
// reads 0 and each write does nothing.

#include <QString>

class QWidget;

namespace graph {

double LeftLB(const QWidget* label);
double TopLB(const QWidget* label);
/// Width and height in user units, always positive.
double WidthLB(const QWidget* label);
double HeightLB(const QWidget* label);
void SetLeftLB(QWidget* label, double x);
void SetTopLB(QWidget* label, double y);
void SetWidthLB(QWidget* label, double width);
void SetHeightLB(QWidget* label, double height);

/// BorderStyle of a plain label: 0 none, 1 a single line.
int BorderStyleLB(const QWidget* label);
void SetBorderStyleLB(QWidget* label, int stile);

/// Caption of a plain label or of a label control.
QString CaptionLB(const QWidget* label);
void SetCaptionLB(QWidget* label, const QString& caption);

} // namespace graph
