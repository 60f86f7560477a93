#pragma once

#include <QString>
#include <array>
#include <cstddef>

namespace core {

/// A fixed text of n characters as a record holds it before it is first filled: n characters
/// of code 0.
inline QString NulText(int n) {
    return QString(n, QChar(0));
}

template <std::size_t N> std::array<QString, N> NulTexts(int n) {
    std::array<QString, N> texts;
    texts.fill(NulText(n));
    return texts;
}

} // namespace core
