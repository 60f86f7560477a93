#pragma once

#include <QGroupBox>

/// Stand-in for the XP frame (class name exactly "XPFrame", hence the global namespace).
/// Style 0 is the XP look (a box), 1 the classic look (a flat rule under the caption).
class XPFrame : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int Style READ xpStyle WRITE setXpStyle)

public:
    explicit XPFrame(QWidget* parent = nullptr);
    explicit XPFrame(const QString& caption, QWidget* parent = nullptr);

    /// Sets the caption and the accessible name with it: without one, a screen reader would
    /// say the title of the frame around this one.
    void setTitle(const QString& caption);

    int xpStyle() const { return style_; }
    void setXpStyle(int style);

private:
    int style_ = 0;
};
