// A first start in an empty program folder writes the records a new installation takes, and
// a second start reads them as files of the current layout.

#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

namespace program_tests {
namespace {

class FirstStartTest : public ProgramTest {};

/// The options file without the two names a first start does not set.
QByteArray WithoutMeasureNames(QByteArray options) {
    options.replace(epn::NomeScanTab, epn::NomeLength, QByteArray(epn::NomeLength, '\0'));
    options.replace(epn::NomeMisura, epn::NomeLength, QByteArray(epn::NomeLength, '\0'));
    return options;
}

TEST_F(FirstStartTest, WritesTheNewRecordsAndKeepsThemAtTheNextStart) {
    startProgram();
    exitProgram();
    const QByteArray panel = readFile(QStringLiteral("Panels/Untitled.EAM"));
    EXPECT_TRUE(SameBytes(NewPanelRecord().bytes(), panel)) << "Untitled.EAM";
    const QByteArray options = readFile(QStringLiteral("Panels/Untitled.EPN"));
    EXPECT_TRUE(SameBytes(NewOptionsRecord().bytes(), WithoutMeasureNames(options)))
        << "Untitled.EPN";

    // The second start takes the new panel for one of the current layout: the dynamics stay.
    startProgram();
    exitProgram();
    const QByteArray panelAgain = readFile(QStringLiteral("Panels/Untitled.EAM"));
    EXPECT_TRUE(SameBytes(NewPanelRecord().bytes(), panelAgain)) << "Untitled.EAM, second start";
    EXPECT_TRUE(SameBytes(options, readFile(QStringLiteral("Panels/Untitled.EPN"))))
        << "Untitled.EPN, second start";
}

} // namespace
} // namespace program_tests
