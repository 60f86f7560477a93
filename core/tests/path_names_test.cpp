/*
 * Checks how paths are taken apart into folder, title and extension, for both backslash and slash
 * separators. One test covers the position searches, and the other runs six splitting functions
 * over one table of paths, so that their differing treatment of blanks, case and missing
 * extensions stands side by side.
 */
#include "core/path_names.h"

#include "platform/testing/quoted_text.h"

#include <gtest/gtest.h>

namespace {

using namespace core;

// Positions count from 1, and 0 means not found: in C:\Data\Scan.EST the last separator is the
// eighth character.
TEST(PathNames, Positions) {
    EXPECT_EQ(PosUltimoBackslash("C:\\Data\\Scan.EST"), 8);
    EXPECT_EQ(PosUltimoBackslash("/home/u/Sweep/x"), 14);
    EXPECT_EQ(PosUltimoBackslash("Scan.EST"), 0);
    EXPECT_EQ(PosUltimoPunto("a.b.c"), 4);
    EXPECT_EQ(PosUltimoPunto("abc"), 0);
    EXPECT_EQ(PosUltimoPunto(""), 0);
}

TEST(PathNames, Splitting) {
    // DetEstensione and DetEstensioneUCase differ by design of the table: "html" gives "htm" from
    // the first and "HTML" from the second. Without a dot the first returns nothing and the second
    // the whole text in capitals. Outer blanks are dropped by DetNomeSenzaExt but kept by
    // DetNomeFileConExt.
    const struct {
        const char* path;
        const char* senzaExt;
        const char* ext;
        const char* extUCase;
        const char* titolo;
        const char* nomeConExt;
        const char* dir;
    } cases[] = {
        {"C:\\Data\\Scan.EST", "C:\\Data\\Scan", "EST", "EST", "Scan", "Scan.EST", "C:\\Data\\"},
        {" C:\\Data\\Scan.EST ", "C:\\Data\\Scan", "EST", "EST ", "Scan", "Scan.EST ",
         "C:\\Data\\"},
        {"/work/run/Sweep/Scan.EST", "/work/run/Sweep/Scan", "EST", "EST", "Scan", "Scan.EST",
         "/work/run/Sweep/"},
        {"D:Scan.EST", "D:Scan", "EST", "EST", "Scan", "D:Scan.EST", "D:"},
        {"Scan.EST", "Scan", "EST", "EST", "Scan", "Scan.EST", ""},
        {"report.html", "report", "htm", "HTML", "report", "report.html", ""},
        {".profile", ".profile", "", "PROFILE", ".profile", ".profile", ""},
        {".EPN", ".EPN", "", "EPN", ".EPN", ".EPN", ""},
        {"a.b", "a", "b", "B", "a", "a.b", ""},
        {"pic.", "pic", "", "", "pic", "pic.", ""},
        {"jpg", "jpg", "", "JPG", "jpg", "jpg", ""},
        {"x", "x", "", "X", "x", "x", ""},
        {"", "", "", "", "", "", ""},
        // A "." inside a folder name starts no extension.
        {"/opt/spectrane-2.49/Sweep/Scan", "/opt/spectrane-2.49/Sweep/Scan", "",
         "/OPT/SPECTRANE-2.49/SWEEP/SCAN", "Scan", "Scan", "/opt/spectrane-2.49/Sweep/"},
        {"C:\\v1.2\\Scan.EST", "C:\\v1.2\\Scan", "EST", "EST", "Scan", "Scan.EST", "C:\\v1.2\\"},
    };
    for (const auto& c : cases) {
        // Adds the path to each failure message, since the six checks below do not name it.
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(DetNomeSenzaExt(path), c.senzaExt);
        EXPECT_EQ(DetEstensione(path), c.ext);
        EXPECT_EQ(DetNomeFileSenzaExt(path), c.titolo);
        EXPECT_EQ(DetNomeFileConExt(path), c.nomeConExt);
        EXPECT_EQ(DetDirDaPercorso(path), c.dir);
        EXPECT_EQ(DetEstensioneUCase(path), c.extUCase);
    }
}

} // namespace
