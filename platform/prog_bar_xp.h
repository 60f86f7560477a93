#pragma once

#include <QProgressBar>

/// Stand-in for the XP progress bar (class name exactly "ProgBarXP", hence the global
/// namespace). Style 1 draws the classic row of blocks, 3 a smooth shaded bar; other values
/// keep the platform's own bar.
class ProgBarXP : public QProgressBar {
    Q_OBJECT
    Q_PROPERTY(int Style READ xpStyle WRITE setXpStyle)

public:
    explicit ProgBarXP(QWidget* parent = nullptr);

    int xpStyle() const { return style_; }
    void setXpStyle(int style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int style_ = 0;
};
