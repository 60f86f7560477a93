#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

/// An OLE colour as the records keep it: 0x00BBGGRR, or a system colour 0x800000nn that names
/// an entry of the colour scheme (0x0F button face, 0x14 3D highlight, 0x05 window ...), taken
/// from the application's palette. An unknown system colour is black, as on Windows.
QColor OleColorToQColor(int32_t ole);

/// 0x00BBGGRR of the colour.
int32_t QColorToOle(const QColor& color);

} // namespace platform
