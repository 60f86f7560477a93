#pragma once

// Dispatch identifiers of the level bar's interface. Hosts that drive the bar by identifier use
// these; the label control numbers its own properties from the same base, so an identifier only
// means something together with the class it is sent to.
namespace dravin::dispid {

inline constexpr int ShowAboutBox = -552;
inline constexpr int Font = 0x6803000D;
inline constexpr int Caption = 0x6803000C;
inline constexpr int TimeOutMax = 0x6803000B;
inline constexpr int ColoreLivMax = 0x6803000A;
inline constexpr int ColoreSfondo = 0x68030009;
inline constexpr int Style = 0x68030008;
inline constexpr int Color1 = 0x68030007;
inline constexpr int Color2 = 0x68030006;
inline constexpr int Color3 = 0x68030005;
inline constexpr int Color4 = 0x68030004;
inline constexpr int Color5 = 0x68030003;
inline constexpr int Value = 0x68030002;
inline constexpr int ValueMax = 0x68030001;
inline constexpr int ValueMin = 0x68030000;
inline constexpr int GradLineareVerticale = 0x6003000E;
inline constexpr int GradLineareOrizzontale = 0x6003000F;
inline constexpr int VisualizzaCaption = 0x60030010;
inline constexpr int VisualizzaProgresBar = 0x60030011;

} // namespace dravin::dispid
