#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

namespace controls {

/// The windowless caption label of a control: sized to its text, transparent, drawn over the
/// control's surface at the place its owner gives it. "&" marks an access key, as on Windows.
class CaptionLabel {
public:
    void SetText(const QString& text) { text_ = text; }
    const QString& Text() const { return text_; }
    void SetFont(const QFont& font) { font_ = font; }
    void SetForeColor(const QColor& color) { foreColor_ = color; }
    const QColor& ForeColor() const { return foreColor_; }

    /// Size of the text in the label's font: the label sizes itself to it.
    QSize TextSize() const;
    void Move(int left, int top) { position_ = {left, top}; }
    QPoint Position() const { return position_; }

    void Draw(QPainter& painter) const;

private:
    QString DisplayText() const;

    QString text_;
    QFont font_;
    QColor foreColor_ = Qt::black;
    QPoint position_;
};

/// The text as a screen reader says it: access-key marks taken out, a CR (alone or before an
/// LF) the line break the label draws.
QString PlainCaption(const QString& caption);

} // namespace controls
