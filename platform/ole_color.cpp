#include "platform/ole_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

constexpr uint32_t kSystemFlag = 0x80000000u;

QColor systemColor(uint32_t index) {
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    using P = QPalette;
    switch (index) {
    case 0x00: // scroll bar
    case 0x0A: // active border
    case 0x0B: // inactive border
    case 0x0F: // button face
        return palette.color(P::Button);
    case 0x01: // desktop
    case 0x0C: // application workspace
    case 0x10: // button shadow
        return palette.color(P::Dark);
    case 0x02: // active caption
    case 0x0D: // highlight
    case 0x1B: // gradient of the active caption
    case 0x1D: // menu highlight
        return palette.color(P::Highlight);
    case 0x03: // inactive caption
    case 0x1C: // gradient of the inactive caption
        return palette.color(P::Mid);
    case 0x04: // menu
    case 0x1E: // menu bar
        return palette.color(P::Window);
    case 0x05: // window
        return palette.color(P::Base);
    case 0x06: // window frame
    case 0x15: // 3D dark shadow
        return palette.color(P::Shadow);
    case 0x07: // menu text
    case 0x13: // inactive caption text
        return palette.color(P::WindowText);
    case 0x08: // window text
        return palette.color(P::Text);
    case 0x09: // caption text
    case 0x0E: // highlighted text
        return palette.color(P::HighlightedText);
    case 0x11: // grey text
        return palette.color(P::Disabled, P::Text);
    case 0x12: // button text
        return palette.color(P::ButtonText);
    case 0x14: // 3D highlight
        return palette.color(P::Light);
    case 0x16: // 3D light
        return palette.color(P::Midlight);
    case 0x17: // tooltip text
        return palette.color(P::ToolTipText);
    case 0x18: // tooltip background
        return palette.color(P::ToolTipBase);
    case 0x1A: // hot-tracked item
        return palette.color(P::Link);
    default:
        return QColor(Qt::black);
    }
}

} // namespace

QColor OleColorToQColor(int32_t ole) {
    const auto value = static_cast<uint32_t>(ole);
    if ((value & 0xFF000000u) == kSystemFlag)
        return systemColor(value & 0xFFu);
    // Palette-index forms (0x01.., 0x02..) carry the RGB value in the low three bytes.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int32_t QColorToOle(const QColor& color) {
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

} // namespace platform
