#include "controls/common/ole_color.h"

#include <algorithm>
#include <array>

namespace controls {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows system colour indices 0..30 and the palette role that plays the same part.
constexpr std::array<SystemColor, 31> systemColors{{
    {QPalette::Active, QPalette::Button},          // scroll bar
    {QPalette::Active, QPalette::Dark},            // desktop
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Inactive, QPalette::Mid},           // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Button},          // active border
    {QPalette::Inactive, QPalette::Button},        // inactive border
    {QPalette::Active, QPalette::Mid},             // application workspace
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlighted text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Inactive, QPalette::WindowText},    // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
    {QPalette::Active, QPalette::Shadow},          // 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // tool-tip text
    {QPalette::Active, QPalette::ToolTipBase},     // tool-tip background
    {QPalette::Active, QPalette::Button},          // (unused index)
    {QPalette::Active, QPalette::Link},            // hot-track
    {QPalette::Active, QPalette::Highlight},       // active caption gradient
    {QPalette::Inactive, QPalette::Mid},           // inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // menu highlight
    {QPalette::Active, QPalette::Window},          // menu bar
}};

} // namespace

int32_t RgbColor(int red, int green, int blue) {
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return clamp(red) + 256 * clamp(green) + 65536 * clamp(blue);
}

QColor ToQColor(int32_t oleColor, const QPalette& palette) {
    const auto c = static_cast<uint32_t>(oleColor);
    if ((c & 0xFF000000u) == 0x80000000u) {
        const uint32_t index = c & 0xFFFFFFu;
        if (index < systemColors.size()) {
            const SystemColor& s = systemColors[index];
            return palette.color(s.group, s.role);
        }
        return QColor(Qt::black);
    }
    const Channels ch = SplitChannels(oleColor);
    return QColor(ch.red, ch.green, ch.blue);
}

int32_t QBColor(int index) {
    static constexpr std::array<int32_t, 16> colors{
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return colors[static_cast<size_t>(index & 15)];
}

} // namespace controls
