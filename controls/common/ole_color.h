#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace controls {

/// Colour channels as the controls split an OLE colour (&H00BBGGRR) for their gradients: the low
/// three bytes, so a system colour (&H80000000 + index) is taken by its index bytes.
struct Channels {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline Channels SplitChannels(int32_t oleColor) {
    const auto c = static_cast<uint32_t>(oleColor);
    return {static_cast<int>(c & 0xFF), static_cast<int>((c & 0xFF00) / 256),
            static_cast<int>((c & 0xFF0000) / 65536)};
}

/// The OLE colour of three channels, each held within 0..255 as the run time's RGB does.
int32_t RgbColor(int red, int green, int blue);

/// An OLE colour as the screen shows it: a system colour through the palette, any other
/// colour by its low three bytes.
QColor ToQColor(int32_t oleColor, const QPalette& palette);

/// The standard 16-colour palette of the run time (QBColor).
int32_t QBColor(int index);

/// System colours the controls name.
inline constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000F);
inline constexpr int32_t kButtonText = static_cast<int32_t>(0x80000012);

} // namespace controls
