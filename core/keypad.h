#pragma once

// The on-screen numeric keypad, reached through an interface: the keypad window belongs to the
// shell and registers itself at start-up, so the core asks for a value without knowing it.

#include <QString>
#include <cstdint>

class QWidget;

namespace core {

/// The layout code handed to the keypad: which unit buttons it shows (0 frequency, 1 time,
/// 2 dB(uV), 3 dB, 4 plain, 5 the caller's unit, 6 cm, 7 Deg; any value may be passed).
inline int16_t TipoTastiera = 0;
/// What the keypad left when it closed: the typed number in the layout's base unit (MHz for
/// layout 0, ms for layout 1); -1 when it closed without one. -1 is also a value an operator
/// may type, so callers test `UscitaSenzaValore`, never this.
inline float ValoreTastiera = -1.0f;
/// True (-1) when the keypad last closed without a value (Exit, Escape, the close box, or a
/// number too large for a Single).
inline int16_t UscitaSenzaValore = -1;
/// The unit caption of layout 5, set by the caller before it opens the keypad.
inline QString UnitaTastiera;

/// What the keypad returns: a value, or none.
struct KeypadEntry {
    bool withoutValue = true;
    /// Meaningful only when withoutValue is false.
    float value = -1.0f;
};

class Keypad {
public:
    virtual ~Keypad() = default;
    /// Shows the keypad modally over parent and returns what the operator entered.
    virtual KeypadEntry Show(int16_t layoutCode, QWidget* parent) = 0;
};

namespace detail {
inline Keypad* registeredKeypad = nullptr;
} // namespace detail

/// Registers the keypad window; nullptr unregisters it.
inline void setKeypad(Keypad* keypad) {
    detail::registeredKeypad = keypad;
}
/// The registered keypad, nullptr while there is none.
inline Keypad* keypad() {
    return detail::registeredKeypad;
}

} // namespace core
