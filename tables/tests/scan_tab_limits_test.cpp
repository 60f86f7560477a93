// The limit set of a scan table.

#include "core/globals.h"
#include "tables/scan_tab_limits.h"

#include <gtest/gtest.h>

namespace tables {
namespace {

// One row of test input. A start of 0 marks an unused row, and on1 and on2 say whether the name
// beside them counts at all.
struct Riga {
    double start;
    int16_t on1;
    QString nome1;
    int16_t on2;
    QString nome2;
};

// Fills the global scan table from its first row on. The reset beforehand keeps rows of the
// previous case from showing up behind a shorter list.
void imposta(std::initializer_list<Riga> righe) {
    core::g::Reset();
    int i = 0;
    for (const Riga& r : righe) {
        core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[size_t(i++)];
        riga.FreqStartRiga = r.start;
        riga.LimitOnRiga = r.on1;
        riga.NomeLimitRiga = r.nome1;
        riga.Limit2OnRiga = r.on2;
        riga.NomeLimit2Riga = r.nome2;
    }
}

TEST(ScanTabLimitsTest, TheSetInOrderOfFirstAppearanceAndItsCount) {
    struct Case {
        const char* what;
        std::initializer_list<Riga> righe;
        QStringList atteso;
    };
    // Within a row limit 1 comes before limit 2, and rows go from top to bottom. The double
    // detector rows thus give A and B, then only C since A is known, then only D since B is known.
    const Case cases[] = {
        {"all switched off", {{0.15, 0, "A", 0, "B"}, {30, 0, "C", 0, "NONE"}}, {}},
        {"same limit 1 twice, case counts",
         {{0.15, 1, "EN A", 0, ""}, {30, 1, "EN A", 0, ""}, {300, 1, "en a", 0, ""}},
         {"EN A", "en a"}},
        {"NONE, empty and switched-off names",
         {{0.15, 1, "NONE", 0, "B"}, {30, 1, "   ", 1, "  NONE "}, {300, 1, "none", 0, ""}},
         {"none"}},
        {"double smart detector rows",
         {{0.15, 1, "A", 1, "B"}, {30, 1, "A", 1, "C"}, {300, 1, "D", 1, "B"}},
         {"A", "B", "C", "D"}},
        {"unused rows add nothing", {{0, 1, "X", 1, "Y"}, {30, 1, "Z", 0, ""}}, {"Z"}},
        {"blanks do not make another limit",
         {{0.15, 1, "A  ", 0, ""}, {30, 1, "  A", 1, "B "}},
         {"A", "B"}},
        {"six limits",
         {{1, 1, "1", 1, "2"}, {2, 1, "3", 1, "4"}, {3, 1, "5", 0, "7"}, {4, 0, "8", 1, "6"}},
         {"1", "2", "3", "4", "5", "6"}},
    };
    for (const Case& c : cases) {
        imposta(c.righe);
        QStringList lista;
        CompilaElencoLimitiScanTab(lista);
        EXPECT_EQ(lista, c.atteso) << c.what;
        EXPECT_EQ(ContaLimitiScanTab(), c.atteso.size()) << c.what;
    }
}

TEST(ScanTabLimitsTest, NamesLookedAtAreStoredBackTrimmed) {
    imposta({{0.15, 1, "  A  ", 1, "B "}, {30, 0, " C ", 1, " NONE "}, {0, 1, " D ", 0, ""}});
    // No list is compiled here, so the count alone has to store the names back. A and B are
    // counted. NONE is trimmed but not counted, C is switched off and D sits in a row starting at
    // 0, which leaves 2.
    EXPECT_EQ(ContaLimitiScanTab(), 2);
    const auto& r = core::g::ScanTabRec.RigheScanTab;
    EXPECT_EQ(r[0].NomeLimitRiga, "A");
    EXPECT_EQ(r[0].NomeLimit2Riga, "B");
    EXPECT_EQ(r[1].NomeLimit2Riga, "NONE");
    EXPECT_EQ(r[1].NomeLimitRiga, " C ") << "switched off: not looked at";
    EXPECT_EQ(r[2].NomeLimitRiga, " D ") << "unused row";
}

TEST(ScanTabLimitsTest, TheListGrowsWithoutLosingWhatItHeld) {
    imposta({{0.15, 1, "A", 1, "B"}});
    // The list is not cleared by the call: B stays in front, is not added a second time from the
    // table, and A goes behind it.
    QStringList lista{"B"};
    CompilaElencoLimitiScanTab(lista);
    EXPECT_EQ(lista, (QStringList{"B", "A"}));
}

} // namespace
} // namespace tables
