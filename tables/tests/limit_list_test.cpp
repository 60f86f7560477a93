// The list of limit names the operator chooses from.

#include "core/globals.h"
#include "tables/limit_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts without a "Limits" folder, so each test decides whether the listing finds one.
class LimitListTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
    }

    // Needs the folder to exist already. The content is only zeros, since the listing is checked
    // by name alone.
    void touch(const QString& name) {
        QFile f(core::g::DirBase + "Limits/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1972, '\0'));
    }

    QTemporaryDir dir;
};

TEST_F(LimitListTest, MissingFolderIsCreatedAndTheListHoldsOnlyNone) {
    // The list is rebuilt on each call, so the stale entry must go.
    core::g::ElencoLimiti = {"NONE", "Stale"};
    tables::CompilaElencoLimiti();
    EXPECT_EQ(core::g::ElencoLimiti, QStringList{"NONE"});
    EXPECT_TRUE(QFileInfo(core::g::DirBase + "Limits").isDir());

    tables::CompilaElencoLimiti();
    EXPECT_EQ(core::g::ElencoLimiti, QStringList{"NONE"}) << "an empty folder lists nothing";
}

TEST_F(LimitListTest, ListsTheLimitFilesWithoutExtensionAfterNone) {
    // Creates "Limits" for the files below and, inside it, a folder whose name ends like a limit
    // file but must not be listed.
    QDir().mkpath(core::g::DirBase + "Limits/Folder.VSL");
    for (const char* name : {"EN55022 B.VSL", "class a.vsl", "Factor.VSC", "v2.1 QP.VSL",
                             "NoExtension", "Old.VSL.bak"})
        touch(QString::fromLatin1(name));
    core::g::ElencoLimiti = {"NONE", "Gone", "Gone too"};

    tables::CompilaElencoLimiti();
    // Only the last extension is cut, so "v2.1 QP" keeps its dot. "class a" comes before "EN55022
    // B" because the order ignores case.
    EXPECT_EQ(core::g::ElencoLimiti, (QStringList{"NONE", "class a", "EN55022 B", "v2.1 QP"}))
        << "only files with the extension VSL, whatever its case, in the listing's order";
}

} // namespace
