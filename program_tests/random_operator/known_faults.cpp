#include "program_tests/random_operator/known_faults.h"

#include <QRegularExpression>

namespace random_operator {

namespace {

struct Known {
    const char* point;
    const char* invariant;
    const char* pattern;
};

const Known Table[] = {
    // Every JPEG picture of a Click grid is blank.
    {"issue 47 point 5", "output", "/Click/[^:]*\\.(JPG|jpg): a picture .* of one colour"},
    // A save whose name has no extension writes nothing and says nothing.
    {"issue 47 point 7", "output", "saved [^:]*/[^/.:]+: no such file, and no message"},
    // After Compared is unticked the archive names one measure and the reports another.
    {"issue 47 point 2", "output", "the Sweeps Archive showed .*, the report does not name it"},
    // A Click tab without grids keeps its exports: Save TXT writes an empty file.
    {"issue 47 point 6", "output", "/Click/[^:]*: written empty"},
};

} // namespace

std::optional<QString> KnownFault(const QString& invariant, const QString& message) {
    for (const Known& known : Table)
        if (invariant == QLatin1String(known.invariant) &&
            QRegularExpression(QLatin1String(known.pattern)).match(message).hasMatch())
            return QLatin1String(known.point);
    return std::nullopt;
}

} // namespace random_operator
