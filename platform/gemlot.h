#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

/// Stand-in for the maker's battery indicator (class name exactly "Gemlot", hence the global
/// namespace): a battery body in colour 1 with up to `MaxLevel` bars in colour 2 and a text
/// over them. While a charging flag is set and the charging period (ms per step) is above 0,
/// the bars fill up (`Charging`) or empty (`Discharging`) step by step instead of showing the
/// level.
class Gemlot : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int Level READ level WRITE setLevel)
    Q_PROPERTY(int MaxLevel READ maxLevel)
    Q_PROPERTY(QColor Color1 READ color1 WRITE setColor1)
    Q_PROPERTY(QColor Color2 READ color2 WRITE setColor2)
    Q_PROPERTY(int ChargingPeriod READ chargingPeriod WRITE setChargingPeriod)
    Q_PROPERTY(bool Charging READ charging WRITE setCharging)
    Q_PROPERTY(bool Discharging READ discharging WRITE setDischarging)

public:
    /// The number of bars of a full battery.
    static constexpr int FullLevel = 10;

    explicit Gemlot(QWidget* parent = nullptr);

    QString text() const { return text_; }
    /// Sets the text and the accessible name with it.
    void setText(const QString& text);

    /// The level as set; the drawing clamps it to 0 .. `MaxLevel`.
    int level() const { return level_; }
    void setLevel(int level);
    int maxLevel() const { return FullLevel; }

    QColor color1() const { return color1_; }
    void setColor1(const QColor& color);
    QColor color2() const { return color2_; }
    void setColor2(const QColor& color);

    int chargingPeriod() const { return periodMs_; }
    void setChargingPeriod(int periodMs);
    bool charging() const { return charging_; }
    void setCharging(bool on);
    bool discharging() const { return discharging_; }
    void setDischarging(bool on);

    QSize sizeHint() const override { return {90, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool animating() const { return periodMs_ > 0 && (charging_ || discharging_); }
    void restartAnimation();
    void step();
    int shownBars() const;

    QString text_;
    int level_ = 0;
    QColor color1_{Qt::darkGray};
    QColor color2_{Qt::white};
    int periodMs_ = 0;
    bool charging_ = false;
    bool discharging_ = false;
    int animationBars_ = 0;
    QTimer animation_;
};
