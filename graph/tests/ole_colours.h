#pragma once

// The OLE colours (0x00BBGGRR) the graph's tests paint with.

#include <cstdint>

namespace graph::testing {

inline constexpr int32_t Bianco = 0xFFFFFF;
inline constexpr int32_t Rosso = 0x0000FF;
inline constexpr int32_t Verde = 0x00FF00;
inline constexpr int32_t Blu = 0xFF0000;
inline constexpr int32_t Giallo = 0x00FFFF;
inline constexpr int32_t Grigio = 0x808080;
inline constexpr int32_t Viola = 0x800080;

} // namespace graph::testing
