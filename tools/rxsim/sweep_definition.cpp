/*
 * Recognises a sweep definition command, reads the step it asks for and builds the bytes that
 * follow its acknowledgement.
 */
#include "tools/rxsim/sweep_definition.h"

#include "tools/rxsim/wire_text.h"

#include <QtEndian>

#include <cstring>

namespace rxsim {

bool sendsSweepHeader(const ModelEntry& model) {
    for (const char* name : {"VR41F", "VR41F+VX26", "VR41F-182+VX26", "KP3C", "JN55F", "ZF27F"}) {
        if (std::strcmp(model.name, name) == 0)
            return true;
    }
    return isNewerReceiver(model);
}

bool isSweepDefinition(QByteArrayView body) {
    return body.startsWith("SSFD");
}

// "SSFD 150000;30000000;5000" gives 5000, while a missing, unreadable, zero or negative third
// field gives 2500, as does any SSFDS body.
float sweepDefinitionStepHz(QByteArrayView body) {
    const qsizetype blank = body.indexOf(' ');
    if (blank < 0 || body.startsWith("SSFDS"))
        return kOwnSweepStepHz;
    const QList<QByteArray> fields = body.sliced(blank + 1).toByteArray().split(';');
    const std::optional<double> step =
        fields.size() > 2 ? numberValue(fields[2].trimmed()) : std::nullopt;
    return step && *step > 0 ? float(*step) : kOwnSweepStepHz;
}

QByteArray sweepHeaderBytes(float stepHz, const SweepHeaderShape& shape) {
    QByteArray block(kDefinitionBlockBytes, char(0));
    qToLittleEndian(shape.reportedStepHz.value_or(stepHz), block.data());
    // The cut comes before the data bytes are added, so those follow even a shortened block; a
    // negative cut counts as 0.
    if (shape.cutBytes)
        block.truncate(qBound<qsizetype>(0, *shape.cutBytes, kDefinitionBlockBytes));
    return block + QByteArray(shape.dataBytes, kSweepDataByte);
}

} // namespace rxsim
