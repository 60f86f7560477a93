// The four columns' readings of a typed text, their clamps and written-back forms.

#include "subrange/grid/cell_rules.h"

#include <gtest/gtest.h>

namespace subrange {
namespace {

// One typed text with the form its column must give back.
struct Caso {
    int colonna;
    const char* digitato;
    const char* atteso; ///< nullptr: refused
};

TEST(CellRules, TypedTextsGiveTheColumnsForms) {
    // Frequencies lose their sign, take a decimal comma and are held to 0.00001 to 18000. Peak
    // counts round halves to the even number (2.5 to 2, 3.5 to 4) and are held to 1 to 100, yet
    // 40000 is refused, not clamped. Margins keep their sign and show two decimals.
    const Caso casi[] = {
        {ColonnaFStop, "-150,5", "150.5"},   {ColonnaFStop, "25000", "18000"},
        {ColonnaFStart, "0", "0.00001"},     {ColonnaFStart, " 30 ", "30"},
        {ColonnaFStart, "1.5e2", "150"},     {ColonnaFStart, "abc", nullptr},
        {ColonnaFStart, "", nullptr},        {ColonnaFStart, "12x", nullptr},
        {ColonnaFStart, "1E400", nullptr},   {ColonnaNPicchi, "2.5", "2"},
        {ColonnaNPicchi, "3.5", "4"},        {ColonnaNPicchi, "0", "1"},
        {ColonnaNPicchi, "150", "100"},      {ColonnaNPicchi, "40000", nullptr},
        {ColonnaNPicchi, "-3", "1"},         {ColonnaMargin, "3", "3.00"},
        {ColonnaMargin, "-1200", "-999.00"}, {ColonnaMargin, "-2,25", "-2.25"},
        {ColonnaMargin, "1E39", nullptr},    {ColonnaMargin, "x", nullptr},
        {ColonnaFStop, "0", "0.00001"},      {ColonnaFStop, "0.0000123", "0.0000123"},
        {ColonnaFStop, "1e-5", "0.00001"},
    };
    for (const Caso& c : casi) {
        const std::optional<QString> testo =
            TestoConfermato(c.colonna, QString::fromLatin1(c.digitato));
        // An unexpected refusal turns into "refused", which no case expects, so it fails with the
        // typed text shown.
        if (c.atteso == nullptr)
            EXPECT_FALSE(testo.has_value()) << c.digitato;
        else
            EXPECT_EQ(testo.value_or("refused"), QString::fromLatin1(c.atteso)) << c.digitato;
    }
}

// A cell's own text may be confirmed again without an edit, so reading it back must not drift,
// even at the clamps' edges or with many digits.
TEST(CellRules, WrittenBackFormsAreTakenAgainUnchanged) {
    for (double f : {0.00001, 0.0000123456789012345, 30.0, 17999.123456789012, 18000.0})
        EXPECT_EQ(TestoConfermato(ColonnaFStart, TestoColonna(ColonnaFStart, f)),
                  TestoColonna(ColonnaFStart, f));
    for (float m : {-999.0f, -2.25f, 6.0f, 998.999f})
        EXPECT_EQ(TestoConfermato(ColonnaMargin, TestoColonna(ColonnaMargin, m)),
                  TestoColonna(ColonnaMargin, m));
}

} // namespace
} // namespace subrange
