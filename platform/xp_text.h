#pragma once

#include <QLineEdit>
#include <cstdint>

/// Stand-in for the XP text box (class name exactly "XPText", hence the global namespace).
/// Change: every change of the text, also when the program sets it, unless blocked.
/// Click: after Change, only when the operator edited the text (typing, paste, cut, undo).
/// BackColor is an OLE colour (the program paints a box light red while its value is pending).
/// Style 0 is the XP look (thin flat border), 1 the classic look (sunken frame).
class XPText : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Style READ xpStyle WRITE setXpStyle)
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)

public:
    explicit XPText(QWidget* parent = nullptr);

    int xpStyle() const { return style_; }
    void setXpStyle(int style);
    int backColor() const { return backColor_; }
    void setBackColor(int oleColor);

    /// While set, a change of text raises no Change.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool isBlocked() const { return blocked_; }

signals:
    void Change();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int style_ = 0;
    int32_t backColor_ = static_cast<int32_t>(0x80000005); // window background
    bool blocked_ = false;
    bool edited_ = false;
};
