/*
 * Measures and paints a control's caption and gives its spoken form; measuring and painting share
 * one normalised text, so the box computed for the label matches the lines drawn in it.
 */
#include "controls/common/caption_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace controls {

namespace {
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextShowMnemonic;
}

QString CaptionLabel::DisplayText() const {
    QString text = text_;
    // CR LF pairs go first: replacing single CRs before them would turn one break into two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QSize CaptionLabel::TextSize() const {
    const QString text = DisplayText();
    // An empty caption has no width but keeps the height of one line.
    if (text.isEmpty())
        return {0, QFontMetrics(font_).height()};
    return QFontMetrics(font_).size(kTextFlags, text);
}

void CaptionLabel::Draw(QPainter& painter) const {
    if (text_.isEmpty())
        return;
    painter.save();
    painter.setFont(font_);
    painter.setPen(foreColor_);
    painter.drawText(QRect(position_, TextSize()), kTextFlags, DisplayText());
    painter.restore();
}

QString PlainCaption(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&File" becomes "File" and "A&&B" becomes "A&B"; an "&" at the very end is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    // Said with the line breaks the label draws.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain;
}

} // namespace controls
