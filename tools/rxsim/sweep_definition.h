#pragma once

// The acknowledgement of the sweep definition "#SSFD ...*": the F-variant and newer receivers
// follow "SFD=OK" CR LF with a 32-byte block whose first four bytes are the step they use.

#include "tools/rxsim/protocol_tables.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace rxsim {

/// How a test wants the block after "SFD=OK" spoiled.
struct SweepHeaderShape {
    /// Reported in place of the step the command asks (any value: negative, NaN, ...).
    std::optional<float> reportedStepHz;
    /// Only this many bytes of the block; nothing: the whole block.
    std::optional<qsizetype> cutBytes;
    /// Sweep-data bytes (0xA5) that follow the block.
    qsizetype dataBytes = 0;
};

/// The receivers that send the block: the F-variants and the newer receivers.
bool sendsSweepHeader(const ModelEntry& model);

/// True for the sweep definition ("SSFD ..." or, with the receiver's own step, "SSFDS ...").
bool isSweepDefinition(QByteArrayView body);

/// The step (Hz) a sweep definition asks; the receiver's own when it gives none above 0.
float sweepDefinitionStepHz(QByteArrayView body);

/// The bytes after "SFD=OK" CR LF: the block, then the data bytes.
QByteArray sweepHeaderBytes(float stepHz, const SweepHeaderShape& shape);

inline constexpr qsizetype kDefinitionBlockBytes = 32;
/// The step the receiver picks for a table row or when it chooses the step itself.
inline constexpr float kOwnSweepStepHz = 2500.0f;
inline constexpr char kSweepDataByte = char(0xA5);
inline constexpr qsizetype kMaxSweepDataBytes = 65536;

} // namespace rxsim
