#pragma once

// What the tests of a control shown on a window share: OLE colours (0x00BBGGRR) as the
// properties take them, the screen colour each paints, and a wait that lets the window paint.

#include <QApplication>
#include <QElapsedTimer>
#include <QRgb>

namespace controls::testing {

constexpr int Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
inline constexpr int kGreen = Rgb(0, 255, 0);
inline constexpr int kRed = Rgb(255, 0, 0);
inline constexpr int kBlue = Rgb(0, 0, 255);

inline QRgb Screen(int ole) {
    return qRgb(ole & 255, (ole >> 8) & 255, (ole >> 16) & 255);
}

inline void Wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace controls::testing
