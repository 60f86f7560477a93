#pragma once

// What the recording tests read of a waterfall file on their own: its 32-bit words, and the
// modulus of the trailer's byte sum (2^31 - 256).

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

namespace waterfall::testing {

inline constexpr int64_t Modulo = 2147483392;

inline int32_t letto32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<int32_t>(b.constData() + at);
}

} // namespace waterfall::testing
