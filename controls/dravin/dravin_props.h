#pragma once

#include "controls/common/ole_color.h"

#include <QFont>
#include <QString>
#include <array>
#include <cstdint>

namespace dravin {

/// Orientation and growth direction of the bar.
enum EnStyleProgresBar : int32_t {
    Low_To_High = 0,
    High_To_Low = 1,
    Left_To_Right = 2,
    Right_To_Left = 3,
};

/// Declared by the control's interface; nothing uses it.
enum EnAlignment : int32_t { Left_Justify = 0, Right_Justify = 1, Center = 2 };

/// The persisted property set, with the defaults of a new instance (the font defaults to the
/// host's ambient font and is filled in by the control).
struct DravinProps {
    QFont Font;
    QString Caption;
    int32_t ColoreLivMax = 0xFF;
    int32_t ColoreSfondo = controls::kButtonFace;
    int32_t Style = Left_To_Right;
    int16_t TimeOutMax = 0;
    /// Color1 .. Color5: stops at 0, 1/4, 1/2, 3/4 and the whole of the thickness.
    std::array<int32_t, 5> Color{0xC000C0, 0xFFFFFF, 0xC000C0, 0xFFFFFF, 0xC000C0};
    float Value = 0.0f;
    float ValueMax = 100.0f;
    float ValueMin = -100.0f;
};

} // namespace dravin
