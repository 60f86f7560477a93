// The program that the archive's kill test starts and kills while it works on the archive: the
// real main window against an emulator of its own, on an archive of three measures (Alpha, Beta,
// Gamma), doing one thing over and over, as ARCHIVE_KILL_CASE says:
//   "delete"  Beta deleted with the Delete key and OK, then written back, and again;
//   "redo"    Redo of Beta, the Sweep tab, back to the archive, and again;
//   "mirror"  Beta redrawn under "/SETFCSWEEP /SAVESETFCSWEEP", which mirrors it into COPYFC/;
//   "marks"   Beta redrawn as a finished sub-range result, which marks the points outside the
//             sub-range windows in its result file and rewrites its header with the final
//             detectors;
//   "erase"   Beta's line pass erased from the archive tree's "Display Measure" window
//             and OK, then written back, and again;
//   "move"    Beta moved out to Out/Beta and back, as Export and Import with "& Clear" move it;
//   "tq70"    the TQ70 measure files of Given/ converted into the measure Delta, and again.
// With ARCHIVE_KILL_FROM set it instead starts on a copy of that program folder's Sweep/ and
// loads every measure its archive lists.
//
// Lines on stdout: "DirBase " + the program folder; "ready" before each round; "listed " +
// the names of the combo and "loaded " + a name for each measure loaded; "ended".

#include "archive/exchange/import_export/measure_move.h"
#include "archive/exchange/tq70/data_conversion.h"
#include "archive/exchange/tq70/header_conversion.h"
#include "archive/list/archive_list.h"
#include "archive/tests/archive_kill_fixture.h"
#include "archive/tests/archive_mode_fixture.h"
#include "archive/tree/display_measure.h"
#include "archive/view/redo.h"
#include "core/command_line.h"
#include "core/safe_files.h"
#include "platform/tree_view.h"
#include "shell/colours/colour_calls.h"
#include "sweep/run/run_state.h"

#include <QDirIterator>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdio>

namespace archive::testing {
namespace {

void Riferisci(const QString& riga) {
    const QByteArray testo = riga.toLocal8Bit() + '\n';
    std::fwrite(testo.constData(), 1, size_t(testo.size()), stdout);
    std::fflush(stdout);
}

constexpr int Giri = 500;

class ArchiveKillChild : public ArchiveModeTest {
protected:
    void copiaArchivio(const QString& da) {
        const QString origine = da + QStringLiteral("Sweep/");
        QDirIterator it(origine, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString copia = sweep() + path.mid(origine.size());
            ASSERT_TRUE(QDir().mkpath(QFileInfo(copia).path()));
            ASSERT_TRUE(Scrivi(copia, Leggi(path)));
        }
    }
    /// The right-click on the line pass's node and Erase, answered OK.
    void cancellaPasso() {
        auto* albero = mw::TreeViewFileSweep();
        ASSERT_NE(albero, nullptr);
        ASSERT_TRUE(albero->isVisible());
        platform::TreeView& tv = platform::TreeView::Of(*albero);
        ASSERT_EQ(tv.Count(), 2);
        QTest::mouseClick(albero->viewport(), Qt::RightButton, {}, tv.ItemRect(2).center());
        Assesta();
        QWidget* finestra = FrmSelectNode();
        ASSERT_NE(finestra, nullptr);
        auto* erase = finestra->findChild<QPushButton*>(QStringLiteral("CMBErase"));
        ASSERT_NE(erase, nullptr);
        platform::testing::fakeDialogs().expectMsgBox(
            QStringLiteral("Are you sure you want to delete"), platform::MsgResult::OK);
        QTest::mouseClick(erase, Qt::LeftButton);
        Assesta();
        ASSERT_FALSE(QFileInfo::exists(sweep() + QStringLiteral("Beta/Sub_Measure/W_01-L1.RS0")));
        if (QWidget* f = FrmSelectNode())
            f->close();
    }
    void caricaTutto() {
        ASSERT_NO_FATAL_FAILURE(entra());
        QStringList voci;
        for (int i = 0; i < combo()->count(); ++i)
            voci << combo()->itemText(i);
        Riferisci(QStringLiteral("listed ") + voci.join(QLatin1Char(',')));
        for (const QString& nome : voci) {
            if (combo()->findText(nome) < 0)
                continue;
            // Results whose header went before the kill: shown as a measure that cannot be read.
            const QString cartella = sweep() + nome + QLatin1Char('/');
            if (!QFileInfo::exists(cartella + nome + QStringLiteral(".ZEH")) &&
                !QDir(cartella).entryList({QStringLiteral("*.RS*")}, QDir::Files).isEmpty())
                platform::testing::fakeDialogs().expectMsgBox(QStringLiteral("Failed loading"),
                                                              platform::MsgResult::OK);
            scegli(nome);
            Riferisci(QStringLiteral("loaded ") + nome);
        }
    }
};

TEST_F(ArchiveKillChild, WorksOnTheArchiveTellingWhereItStands) {
    const QString da = qEnvironmentVariable("ARCHIVE_KILL_FROM");
    if (!da.isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(copiaArchivio(da));
        ASSERT_NO_FATAL_FAILURE(caricaTutto());
        Riferisci(QStringLiteral("ended"));
        return;
    }
    const QByteArray caso = qgetenv("ARCHIVE_KILL_CASE");
    ASSERT_TRUE(ScriviArchivioKill(sweep()));
    if (caso == "tq70") {
        ASSERT_TRUE(ScriviMisuraTQ70Kill(core::g::DirBase + QStringLiteral("Given/")));
    }
    const bool specchio = caso == "mirror";
    ASSERT_NO_FATAL_FAILURE(entra(
        specchio ? QStringList{QStringLiteral("/SETFCSWEEP"), QStringLiteral("/SAVESETFCSWEEP")}
                 : QStringList{}));
    Riferisci(QStringLiteral("DirBase ") + core::g::DirBase);
    scegli(QStringLiteral("Beta"));
    ASSERT_EQ(corrente(), "Beta.EST");
    core::g::ParComuniRec.AvvisoSovrascrittura = 0;
    if (caso == "marks") {
        core::g::FreqTabMTRec = {};
        core::g::FreqTabMTRec.Voci[0].Frequenza = MarcaKillMHz;
        core::g::ParComuniRec.NumPassiFTSR = 2;
        core::g::ParComuniRec.DetectorSR = DetectorSRKill;
        sweep::RiscritturaHeaderSR = true;
    }

    for (int giro = 0; giro < Giri; ++giro) {
        Riferisci(QStringLiteral("ready"));
        if (caso == "delete") {
            platform::testing::fakeDialogs().expectMsgBox(QStringLiteral("delete Beta ?"),
                                                          platform::MsgResult::OK);
            premiCanc();
            ASSERT_FALSE(QFileInfo::exists(sweep() + QStringLiteral("Beta")));
            ASSERT_TRUE(ScriviMisuraKill(sweep(), QStringLiteral("Beta")));
            CompilaCBXSweepsArchive();
            scegli(QStringLiteral("Beta"));
        } else if (caso == "redo") {
            ASSERT_TRUE(RedoDaMeasureAScanTab(QString()));
            ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                        shell::testing::AttesaMs));
            clickTab(shell::testing::Archivio);
            ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Archivio); },
                                        shell::testing::AttesaMs));
            scegli(QStringLiteral("Beta"));
        } else if (caso == "erase") {
            ASSERT_NO_FATAL_FAILURE(cancellaPasso());
            ASSERT_TRUE(Scrivi(sweep() + QStringLiteral("Beta/Sub_Measure/W_01-L1.RS0"),
                               FileMisuraKill(QStringLiteral("Beta"))
                                   .value(QStringLiteral("Beta/Sub_Measure/W_01-L1.RS0"))));
            CompilaCBXSweepsArchive();
            scegli(QStringLiteral("Beta"));
        } else if (caso == "move") {
            QString errore;
            const QString altrove = core::g::DirBase + QStringLiteral("Out");
            const QString fuori = altrove + QStringLiteral("/Beta");
            const core::AreaRimozione scelta = core::AreaRimozione::Scelta(altrove);
            ASSERT_TRUE(QDir().mkpath(altrove));
            ASSERT_TRUE(PortaCartellaMisura(sweep() + QStringLiteral("Beta"),
                                            core::AreaProgramma::Sweep, fuori, scelta, true,
                                            errore))
                << errore.toStdString();
            ASSERT_TRUE(PortaCartellaMisura(fuori, scelta, sweep() + QStringLiteral("Beta"),
                                            core::AreaProgramma::Sweep, true, errore))
                << errore.toStdString();
        } else if (caso == "tq70") {
            const QString dati = core::g::DirBase + QStringLiteral("Given/");
            int16_t tutti = 0;
            ASSERT_TRUE(ConvertiHeaderTQ70(tutti, 0, dati, QStringLiteral("Delta.Q7S"),
                                           QStringLiteral("Delta")));
            ASSERT_TRUE(ConvertiDatiTQ70(dati, QStringLiteral("Delta.Q7D"), nullptr));
        } else {
            shell::colourRefreshCalls().RidisegnaSweepArchivio(0, QString(), 0, core::True);
        }
    }
    Riferisci(QStringLiteral("ended"));
}

} // namespace
} // namespace archive::testing
