#pragma once

// Dispatch identifiers of the label's interface. The level bar control numbers its own
// properties from the same base, so an identifier only means something together with the class
// it is sent to.
namespace holtex::dispid {

inline constexpr int Font = 0x6803000B;
inline constexpr int TimerColore = 0x6803000A;
inline constexpr int RaggioEtichetta = 0x68030009;
inline constexpr int Caption = 0x68030008;
inline constexpr int ColoreCaption = 0x68030007;
inline constexpr int ColoreSfondo = 0x68030006;
inline constexpr int ColoreEtichetta = 0x68030005;
inline constexpr int DimBordo = 0x68030004;
inline constexpr int ColoreBordo = 0x68030003;
inline constexpr int ColorBegin = 0x68030002;
inline constexpr int ColorEnd = 0x68030001;
inline constexpr int Style = 0x68030000;
inline constexpr int GradConcentrica = 0x6003000C;
inline constexpr int GradLineareOrizzontale = 0x6003000D;
inline constexpr int VisualizzaCaption = 0x6003000E;
inline constexpr int VisualizzaEtichetta = 0x6003000F;
inline constexpr int DisegnaColoreEtichetta = 0x60030010;
inline constexpr int DisegnaBordoQuadrato = 0x60030011;
/// The Click event.
inline constexpr int Click = 1;

} // namespace holtex::dispid
