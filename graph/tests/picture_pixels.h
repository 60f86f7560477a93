#pragma once

// What the graph's whole-window tests read of `MainPict`: the pixels of its kept image, compared
// with the OLE colours (0x00BBGGRR) the tests paint with.

#include "graph/main_window_controls.h"
#include "graph/tests/ole_colours.h"
#include "platform/picture_box.h"
#include "shell/tests/main_window_fixture.h"

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <gtest/gtest.h>

namespace graph::testing {

/// The image's colour of an OLE colour.
inline QRgb rgb(int32_t ole) {
    return qRgb(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

/// The main window built alone, with its `MainPict` at hand.
class MainPictTest : public shell::testing::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        pict = graph::mw::MainPict();
        ASSERT_NE(pict, nullptr);
    }

    /// Whether the kept image has the colour within `raggio` pixels of the point.
    bool coloreVicino(QPoint p, int32_t ole, int raggio = 1) {
        const QImage img = pict->Image();
        for (int dy = -raggio; dy <= raggio; ++dy)
            for (int dx = -raggio; dx <= raggio; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (img.rect().contains(q) && img.pixel(q) == rgb(ole))
                    return true;
            }
        return false;
    }
    /// How many pixels of the kept image have the colour.
    int contaColore(int32_t ole) {
        const QImage img = pict->Image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == rgb(ole);
        return n;
    }

    platform::PictureBox* pict = nullptr;
};

} // namespace graph::testing
