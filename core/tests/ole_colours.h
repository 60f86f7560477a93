#pragma once

// OLE colours as the records keep them: 0x00BBGGRR, or a system colour with the top bit set.

#include <cstdint>

namespace core::testing {

constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

inline constexpr int32_t SysButtonFace = int32_t(0x8000000F);

} // namespace core::testing
