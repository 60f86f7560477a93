#pragma once

// The Sub Range window on the running program against the receiver emulator, opened from the
// Tools menu over a stored measure of the Sweeps Archive: the operator's typing into its cells,
// its buttons and the file dialog's answers.

#include "archive/tests/archive_mode_fixture.h"
#include "core/frm_load_save.h"
#include "core/load_save_rec.h"
#include "platform/xp_list.h"
#include "subrange/window/frm_grid_sr.h"
#include "subrange/window/open_close.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace subrange::testing {

inline constexpr int32_t ColoreErrore = 0x8080FF;
inline constexpr int32_t ColoreNormale = static_cast<int32_t>(0x80000005);

class SubRangeWindowTest : public archive::testing::ArchiveModeTest {
protected:
    void TearDown() override {
        if (FrmGridSR* f = FinestraGridSR())
            f->close();
        QTest::qWait(1);
        ArchiveModeTest::TearDown();
    }

    QString tabelle() const { return dir.path() + QStringLiteral("/Table/"); }

    /// Tools > Sub Range; the window shown and active.
    FrmGridSR* apri() {
        QAction* voce = main->findChild<QAction*>("MNUMakeTabSubRange");
        EXPECT_NE(voce, nullptr);
        if (voce == nullptr)
            return nullptr;
        EXPECT_TRUE(voce->isEnabled());
        voce->trigger();
        FrmGridSR* f = FinestraGridSR();
        if (f == nullptr)
            return nullptr;
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        QTest::qWait(5); // the first activation's reload
        return f;
    }
    XPText* cella(int riga, int colonna) const {
        FrmGridSR* f = FinestraGridSR();
        if (f == nullptr || riga >= int(f->celle[size_t(colonna)].size()))
            return nullptr;
        return f->celle[size_t(colonna)][size_t(riga)];
    }
    /// The operator clicks the cell, replaces its text and presses Enter.
    void digita(int riga, int colonna, const QString& testo) {
        XPText* c = cella(riga, colonna);
        ASSERT_NE(c, nullptr) << riga << " " << colonna;
        QTest::mouseClick(c, Qt::LeftButton);
        ASSERT_TRUE(c->hasFocus());
        c->selectAll();
        if (testo.isEmpty())
            QTest::keyClick(c, Qt::Key_Delete);
        else
            QTest::keyClicks(c, testo);
        QTest::keyClick(c, Qt::Key_Return);
    }
    void banda(int riga, const QString& a, const QString& b, const QString& n) {
        digita(riga, ColonnaFStart, a);
        digita(riga, ColonnaFStop, b);
        digita(riga, ColonnaNPicchi, n);
    }
    QString testo(int riga, int colonna) const {
        const XPText* c = cella(riga, colonna);
        return c ? c->text() : QStringLiteral("<none>");
    }

    /// The next file dialog: `nome` typed and saved, or picked and loaded; empty: Exit.
    void rispondi(const QString& nome) {
        QTimer::singleShot(0, [nome] {
            auto* d = qobject_cast<core::FrmLoadSave*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            QTimer::singleShot(0, d, [d] {
                if (d->isVisible()) {
                    ADD_FAILURE() << "the file dialog stayed open";
                    d->reject();
                }
            });
            if (nome.isEmpty()) {
                QTest::mouseClick(d->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
            } else if (core::g::LoadSaveRec.ModoLoad == core::True) {
                auto* lista = d->findChild<XPList*>("FileList");
                const auto voci = lista->findItems(nome, Qt::MatchExactly);
                ASSERT_EQ(voci.size(), 1) << nome.toStdString();
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                                  lista->visualItemRect(voci[0]).center());
                QTest::mouseClick(d->findChild<XPButton*>("CmdLoad"), Qt::LeftButton);
            } else {
                auto* box = d->findChild<XPText*>("TBSave");
                box->clear();
                QTest::keyClicks(box, nome);
                QTest::mouseClick(d->findChild<XPButton*>("CmdSave"), Qt::LeftButton);
            }
        });
    }
};

} // namespace subrange::testing
