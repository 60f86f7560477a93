#pragma once

// What the pulse-generator window's files share: its colours and the caption of its label
// control (a plain label where the label library is missing).

#include <QLabel>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace settings::genpul::detail {

inline constexpr int32_t ColoreModificato = 0x8080FF;
inline constexpr int32_t ColoreFinestra = static_cast<int32_t>(0x80000005);
inline constexpr int32_t ColoreTestoPulsanti = static_cast<int32_t>(0x80000012);
inline constexpr int32_t ColoreGrigio = 0x808080;

void ImpostaCaptionEtichetta(QWidget* etichetta, const QString& testo);

} // namespace settings::genpul::detail
