/*
 * Checks the helpers that clean, refuse or shorten names and look entries up in lists. The
 * replacers work on the caller's own string, while the file name checks hand back a verdict or a
 * new name and tell the operator through a message box. Those boxes go to fakeDialogs(), so the
 * expected one is queued before the call and its text, title and icon are read afterwards.
 */
#include "core/name_checks.h"

#include "platform/testing/fake_dialogs.h"
#include "platform/testing/quoted_text.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using namespace core;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::testing::fakeDialogs;

TEST(TextReplacers, ChangeTheCallersTextAndReturnIt) {
    QString t = "a\rb\rc";
    // Comparing addresses shows that the returned reference is the caller's string and not a copy.
    EXPECT_EQ(&SostituisciPrimoConSpazio(t, "\r"), &t);
    EXPECT_EQ(t, "a b\rc");

    t = "a\nb\nc";
    EXPECT_EQ(&SostituisciPrimoChar(t, "\n", ""), &t);
    EXPECT_EQ(t, "ab\nc");
    t = "a\nb\nc";
    // Only the first character of the replacement is used: "xyz" puts in an x, while an empty one
    // removes the character.
    EXPECT_EQ(SostituisciPrimoChar(t, "\n", "xyz"), "axb\nc");
    t = "abc";
    EXPECT_EQ(SostituisciPrimoChar(t, "\n", ""), "abc");
    t = "";
    EXPECT_EQ(SostituisciPrimoConSpazio(t, "\r"), "");

    t = "a\r\nb\r\n";
    EXPECT_EQ(&SostituisciConSpazi(t, "\r"), &t);
    EXPECT_EQ(t, "a \nb \n");
    t = "1\r\n2\r\n3";
    // The whole "\r\n" is searched for, but only its first character is blanked, so the line feeds
    // stay.
    EXPECT_EQ(SostituisciConSpazi(t, "\r\n"), "1 \n2 \n3");
    t = "aaa"; // overlapping occurrences are blanked as they are reached
    // The match at 0 gives " aa", the one at 1 gives "  a", and then no "aa" is left.
    EXPECT_EQ(SostituisciConSpazi(t, "aa"), "  a");
    t = "no breaks";
    EXPECT_EQ(SostituisciConSpazi(t, "\r"), "no breaks");
}

TEST(TextReplacers, EliminaCharComparesWindows1252Codes) {
    EXPECT_EQ(CarNonValidiNomeFile.size(), 17);
    EXPECT_EQ(EliminaChar("a.b+c", CarNonValidiNomeFile), "abc");
    EXPECT_EQ(EliminaChar("C:\\x/y|z\"<>", CarNonValidiNomeFile), "Cxyz");
    EXPECT_EQ(EliminaChar("line\rbreak\r", "\r"), "linebreak");
    // Characters of the code page are kept; one it lacks is "?" and so is not allowed in names.
    EXPECT_EQ(EliminaChar(QString::fromUtf8("Misura é €"), CarNonValidiNomeFile),
              QString::fromUtf8("Misura é €"));
    // The emoji takes two UTF-16 units, and neither may be left behind.
    EXPECT_EQ(EliminaChar(QString::fromUtf8("aЖb😀c"), CarNonValidiNomeFile), "abc");
    EXPECT_EQ(EliminaChar(QString::fromUtf8("5 €"), QString::fromUtf8("€")), "5 ");
}

TEST(NameChecks, InvalidStoredNameBecomesUntitled) {
    QString name = "Scan 1_a";
    SostituisciNomeNonValido(name);
    EXPECT_EQ(name, "Scan 1_a");
    // One forbidden character discards the whole name: "Scan:1" becomes "Untitled", not "Scan1".
    for (const char* bad : {"Scan:1", "a\"b", "x.y", "50%?", "a*"}) {
        name = QString::fromLatin1(bad);
        SostituisciNomeNonValido(name);
        EXPECT_EQ(name, "Untitled") << bad;
    }
}

TEST(NameChecks, PlusSignIsRefusedWithAMessage) {
    EXPECT_TRUE(ControllaNomeFileValido("Scan-1.EST", "SAVE"));
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());

    fakeDialogs().expectMsgBox("Not valid name", MsgResult::OK);
    // The slashes of the path are accepted and only the plus is refused. The message shows the
    // name without its extension.
    EXPECT_FALSE(ControllaNomeFileValido("/data/a+b.EST", "SAVE SCAN TABLE"));
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    const auto& call = fakeDialogs().calls().front();
    EXPECT_EQ(call.text, "/data/a+b\rNot valid name");
    EXPECT_EQ(call.title, "SAVE SCAN TABLE");
    EXPECT_EQ(call.icon, MsgIcon::Exclamation);
    EXPECT_EQ(call.buttons, MsgButtons::OK);
}

TEST(NameChecks, LengthRuleOnSaveCutsTheBase) {
    // With ".EST" this makes 201 characters, one over the limit of 200. The extension is kept, so
    // the base is cut to 196.
    const QString base197(197, u'n');
    fakeDialogs().expectMsgBox("The name as been shortened in", MsgResult::OK);
    EXPECT_EQ(ControllaLunghezzaNomeFile(base197 + ".EST", 2, 200), base197.left(196) + ".EST");
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls().front().text,
              "The name as been shortened in\r" + base197.left(196));
    EXPECT_EQ(fakeDialogs().calls().front().title, "VR41UT SAVE FILE");
    EXPECT_EQ(fakeDialogs().calls().front().icon, MsgIcon::Exclamation);

    // Exactly 200 characters with the extension: accepted in mode 2 (save) and mode 1 (open), and
    // the call count stays at 1.
    const QString base196(196, u'n');
    EXPECT_EQ(ControllaLunghezzaNomeFile(base196 + ".EST", 2, 200), base196 + ".EST");
    EXPECT_EQ(ControllaLunghezzaNomeFile(base196 + ".EST", 1, 200), base196 + ".EST");
    EXPECT_EQ(fakeDialogs().calls().size(), 1);
}

TEST(NameChecks, LengthRuleOnOpenRefusesTheName) {
    fakeDialogs().expectMsgBox("File name too long", MsgResult::OK);
    // When opening, the name is refused rather than cut, as a shortened name would mean another
    // file.
    EXPECT_EQ(ControllaLunghezzaNomeFile(QString(197, u'n') + ".EAM", 1, 200), "");
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls().front().text, "File name too long");
    EXPECT_EQ(fakeDialogs().calls().front().title, "VR41UT OPEN FILE");
}

TEST(Lists, TextInListComparesTrimmedAndCaseSensitive) {
    // The blanks around the second entry show that the list's side is trimmed as well as the text.
    const QStringList units = {"9 kHz", " 10 kHz "};
    EXPECT_TRUE(ControllaTextInElenco(" 10 kHz", units));
    EXPECT_TRUE(ControllaTextInElenco("9 kHz  ", units));
    EXPECT_FALSE(ControllaTextInElenco("10 KHZ", units));
    EXPECT_FALSE(ControllaTextInElenco("", QStringList{}));
    const std::array<QString, 2> fixed = {"Peak", "Avg"};
    EXPECT_TRUE(ControllaTextInElenco("Avg", fixed));
}

// Gives the index before the first match, never below 0: D is first found at 3, which gives 2
// despite the second D. A missing entry also gives 0, so the result does not tell it from the
// first one. Blanks count here, hence 0 for " B".
TEST(Lists, EntryBeforeTheDeletedOne) {
    const QStringList names = {"A", "B", "C", "D", "D"};
    EXPECT_EQ(TrovaIDPrecInElenco("A", names), 0);
    EXPECT_EQ(TrovaIDPrecInElenco("D", names), 2);
    EXPECT_EQ(TrovaIDPrecInElenco("C", names), 1);
    EXPECT_EQ(TrovaIDPrecInElenco("Z", names), 0);
    EXPECT_EQ(TrovaIDPrecInElenco(" B", names), 0);
    EXPECT_EQ(TrovaIDPrecInElenco("A", QStringList{}), 0);
}

} // namespace
