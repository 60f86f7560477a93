#pragma once

#include <QPushButton>
#include <cstdint>

/// Stand-in for the XP button of the XPControls pack. In the global namespace because the
/// window style dispatches on the class name, which must read exactly "XPButton".
/// ColorScheme 1 paints a vertical gradient ColorBegin -> ColorEnd (OLE colours); Style 0 is
/// the XP look (rounded, flat border), 1 the classic look (3D bevel).
class XPButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ colorScheme WRITE setColorScheme)
    Q_PROPERTY(int Style READ xpStyle WRITE setXpStyle)
    Q_PROPERTY(int ColorBegin READ colorBegin WRITE setColorBegin)
    Q_PROPERTY(int ColorEnd READ colorEnd WRITE setColorEnd)

public:
    explicit XPButton(QWidget* parent = nullptr);
    explicit XPButton(const QString& caption, QWidget* parent = nullptr);

    int colorScheme() const { return colorScheme_; }
    void setColorScheme(int scheme);
    int xpStyle() const { return style_; }
    void setXpStyle(int style);
    int colorBegin() const { return colorBegin_; }
    void setColorBegin(int oleColor);
    int colorEnd() const { return colorEnd_; }
    void setColorEnd(int oleColor);

signals:
    /// Pressed by the operator (mouse, space, access key) or by click().
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int colorScheme_ = 0;
    int style_ = 0;
    int32_t colorBegin_ = static_cast<int32_t>(0x80000014); // 3D highlight
    int32_t colorEnd_ = static_cast<int32_t>(0x8000000F);   // button face
};
