#pragma once

#include <QElapsedTimer>

namespace possim {

/// One positioner axis: it moves towards its target at its speed (units a second, of real
/// time), stays inside its limits, and can be made to stick (it then never moves nor arrives).
class Axis {
public:
    Axis(int position, int lower, int upper, double speed);

    /// A target outside the limits is taken to the nearest limit.
    void moveTo(int target);
    void stop();
    int position();
    bool moving();
    int lower() const { return lower_; }
    int upper() const { return upper_; }
    void setLimits(int lower, int upper);
    void setSpeed(double unitsPerSecond) { speed_ = unitsPerSecond; }
    void setStuck(bool stuck);
    /// Puts the axis there at once, stopped.
    void place(int position);

private:
    void advance();

    double position_;
    double target_;
    int lower_;
    int upper_;
    double speed_;
    bool moving_ = false;
    bool stuck_ = false;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
};

} // namespace possim
