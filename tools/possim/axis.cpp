/*
 * Simulates motion without a timer: the position is brought up to date from the elapsed real time
 * whenever the axis is asked or commanded. Commands therefore settle the old motion first and then
 * change the target or state. The position is kept as a fraction and rounded only when read.
 */
#include "tools/possim/axis.h"

#include <algorithm>
#include <cmath>

namespace possim {

Axis::Axis(int position, int lower, int upper, double speed)
    : position_(position), target_(position), lower_(lower), upper_(upper), speed_(speed) {
    clock_.start();
    lastNs_ = clock_.nsecsElapsed();
}

void Axis::advance() {
    const qint64 now = clock_.nsecsElapsed();
    const double seconds = double(now - lastNs_) / 1e9;
    // Updated even while stopped or stuck, so that idle time does not turn into a jump once the
    // axis moves again.
    lastNs_ = now;
    if (!moving_ || stuck_)
        return;
    const double step = speed_ * seconds;
    const double left = target_ - position_;
    if (std::abs(left) <= step) {
        position_ = target_;
        moving_ = false;
    } else {
        position_ += left > 0 ? step : -step;
    }
}

void Axis::moveTo(int target) {
    advance();
    target_ = std::clamp(target, lower_, upper_);
    // A fraction left by a stop still counts as a distance to travel.
    moving_ = std::lround(position_) != long(target_) || position_ != target_;
}

void Axis::stop() {
    advance();
    target_ = position_;
    moving_ = false;
}

int Axis::position() {
    advance();
    return int(std::lround(position_));
}

bool Axis::moving() {
    advance();
    return moving_;
}

// Accepts the two limits in either order. A target already set is not clamped again; the new
// limits apply from the next moveTo.
void Axis::setLimits(int lower, int upper) {
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
}

void Axis::setStuck(bool stuck) {
    advance();
    stuck_ = stuck;
}

void Axis::place(int position) {
    advance();
    position_ = target_ = position;
    moving_ = false;
}

} // namespace possim
