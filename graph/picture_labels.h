#pragma once

// The labels that lie on `MainPict` are placed and sized in the picture's user scale, as the
// grid computes their places; these convert at the widget edge. Without the picture each
// reads 0 and each write does nothing.

#include <QString>

class QWidget;

namespace graph {

double LabelLeft(const QWidget* label);
double LabelTop(const QWidget* label);
/// Width and height in user units, always positive.
double LabelWidth(const QWidget* label);
double LabelHeight(const QWidget* label);
void SetLabelLeft(QWidget* label, double x);
void SetLabelTop(QWidget* label, double y);
void SetLabelWidth(QWidget* label, double width);
void SetLabelHeight(QWidget* label, double height);

/// BorderStyle of a plain label: 0 none, 1 a single line.
int LabelBorderStyle(const QWidget* label);
void SetLabelBorderStyle(QWidget* label, int stile);

/// Caption of a plain label or of a label control.
QString LabelCaption(const QWidget* label);
void SetLabelCaption(QWidget* label, const QString& caption);

} // namespace graph
