// The File menu's exports on the real main window, offscreen, against the receiver emulator on
// a pseudo-terminal: the Analyzer's Save Image (BMP and JPEG), Save Clipboard, Save As Text
// (checked against the emulator's own spectrum), Save As PDF and RTF; the Manual view's Save
// Image and Save Clipboard; and the graph as it was afterwards.

#include "app/install_calls.h"
#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "platform/testing/fake_dialogs.h"
#include "reports/main_window_controls.h"
#include "reports/tests/report_tools.h"
#include "settings/main_window_state.h"
#include "shell/tests/rxsim_start_fixture.h"
#include "tools/rxsim/analyzer_settings.h"
#include "tools/rxsim/spectrum.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace shell::testing;
using namespace reports::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

class ReportWindowRxSimTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
        ArmaGuardia(8 * AttesaMs);
    }

    /// The program against the emulator, with the whole sweeps streaming at full speed.
    void avviaConSpettro() {
        ASSERT_NO_FATAL_FAILURE(avvia("VR41"));
        sim.send(QStringLiteral("analyzer pace fast"));
        sim.send(QStringLiteral("analyzer peaks default"));
    }

    bool inAnalyzer() const {
        return tabs()->currentIndex() == Analyzer && shell::TabModoAttivato == Analyzer &&
               settings::ModoAnMaPronto == core::True && settings::LoopModoAttivo == core::True;
    }

    /// Every point of the trace up to the stop frequency holds a level.
    static bool tracciaPiena() {
        const std::vector<int16_t>& t = core::g::TracceAnalyzer.TracciaAn;
        const auto& par = core::g::ParComuniRec;
        if (graph::StepHdrAn <= 0 || t.empty())
            return false;
        const auto punti = size_t((par.FreqStopAn - par.FreqStartAn) / graph::StepHdrAn) + 1;
        if (t.size() < punti)
            return false;
        for (size_t i = 0; i < punti; ++i)
            if (t[i] == graph::NoLevel)
                return false;
        return true;
    }

    /// One step of the operator: `azione` once `pronto` holds.
    struct Passo {
        std::function<bool()> pronto;
        std::function<void()> azione;
    };

    /// Runs the steps one after another from inside the running mode, each once the one before
    /// has returned, the events have turned and it is ready; then goes to the Sweeps Archive,
    /// which ends the mode and so lets the test's wait return.
    void esegui(int tab, std::vector<Passo> passi) {
        passi_ = std::move(passi);
        clickTab(tab);
        if (tab == Analyzer)
            // The operator holds the trace once it is whole, and the loop enables the exports.
            quando([this] { return inAnalyzer() && tracciaPiena(); },
                   [this] {
                       main->findChild<QAbstractButton*>("ChkHoldWhenDone")->click();
                       passo(0);
                   });
        else
            quando([this] { return manualeInLettura(); }, [this] { passo(0); });
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return finito && tabAttivo(Archivio); }, 6 * AttesaMs));
    }

    void passo(size_t i) {
        if (i >= passi_.size()) {
            finito = true;
            clickTab(Archivio);
            return;
        }
        quando(
            passi_[i].pronto ? passi_[i].pronto : [] { return true; },
            [this, i] {
                passi_[i].azione();
                passo(i + 1);
            });
    }

    /// A step of the test's own.
    static Passo fai(std::function<void()> azione) { return {{}, std::move(azione)}; }

    QAction* voce(const char* nome, int indice = -1) const {
        if (indice < 0)
            return main->findChild<QAction*>(nome);
        for (QAction* a : main->findChildren<QAction*>(nome))
            if (a->property("Index").toInt() == indice)
                return a;
        return nullptr;
    }

    /// The operator opens the File menu and chooses a command once it is enabled (the Analyzer
    /// enables the exports while its trace is held), answering its save dialog with `percorso`
    /// (none for a null one); `poi` runs right after the command.
    std::vector<Passo> scegli(const char* nome, int indice, const QString& percorso,
                              std::function<void()> poi = {}, std::function<void()> attese = {}) {
        return {fai([this] { emit main->MNUFile()->aboutToShow(); }),
                {[this, nome, indice] {
                     QAction* a = voce(nome, indice);
                     return a && a->isEnabled();
                 },
                 [this, nome, indice, percorso, poi, attese] {
                     if (!percorso.isNull())
                         fakeDialogs().expectSaveFile(percorso);
                     if (attese)
                         attese();
                     voce(nome, indice)->trigger();
                     if (poi)
                         poi();
                 }}};
    }

    static std::vector<Passo> insieme(std::initializer_list<std::vector<Passo>> gruppi) {
        std::vector<Passo> tutti;
        for (const std::vector<Passo>& g : gruppi)
            tutti.insert(tutti.end(), g.begin(), g.end());
        return tutti;
    }

    QImage grafico() const { return reports::mw::MainPict()->Image(); }

    std::vector<Passo> passi_;
    bool finito = false;
};

/// The pictures differ in no pixel.
int PixelDiversi(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c)
            n += x.pixel(c, r) != y.pixel(c, r) ? 1 : 0;
    return n;
}

TEST_F(ReportWindowRxSimTest, AnalyzerPicturesToBmpJpegAndClipboardLeaveTheGraphAsItWas) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro());
    const QString cartella = dir.path() + "/Analyzer/";
    QImage prima, dopo, bmp, jpg;
    QSize grafo;
    QGuiApplication::clipboard()->clear();
    esegui(Analyzer, insieme({scegli("MNUSaveImage", -1, cartella + "Trace.BMP",
                                     [&] { bmp = QImage(cartella + "Trace.BMP"); }),
                              {fai([&] {
                                  // The graph as the operator sees it, the trace held by the open
                                  // menu.
                                  prima = grafico();
                                  grafo = reports::mw::MainPict()->size();
                              })},
                              scegli("MNUSaveImage", -1, cartella + "Trace.jpg",
                                     [&] { jpg = QImage(cartella + "Trace.JPG"); }),
                              scegli("MNUSsaveClipboard", -1, QString()),
                              {fai([&] {
                                  EXPECT_EQ(reports::mw::MainPict()->size(), grafo);
                                  dopo = grafico();
                              })}}));
    ASSERT_FALSE(prima.isNull());
    ASSERT_FALSE(bmp.isNull()) << "no BMP";
    // The legend's 2000 twips under the graph.
    EXPECT_EQ(bmp.width(), prima.width());
    EXPECT_NEAR(bmp.height() - prima.height(), 2000 / 15, 2);
    // The picture colours: the BMP's graph area is not the screen's.
    EXPECT_GT(PixelDiversi(bmp.copy(0, 0, prima.width(), prima.height()), prima), 0);
    // The JPEG: the same picture, lossy. A lower-case extension writes the upper-case name.
    ASSERT_FALSE(jpg.isNull()) << "no JPEG";
    EXPECT_EQ(jpg.size(), bmp.size());
    const QImage clip = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(clip.isNull());
    EXPECT_EQ(clip.width(), prima.width());
    EXPECT_EQ(PixelDiversi(clip, bmp), 0) << "the clipboard holds the BMP's picture";
    EXPECT_EQ(PixelDiversi(prima, dopo), 0);
}

/// The Analyzer detector's name as the text's title row shows it.
QByteArray NomeDetector() {
    static const char* const nomi[] = {"Peak", "Avg", "Rms"};
    return nomi[std::clamp<int>(core::g::ParComuniRec.DetectorAn, 0, 2)];
}

/// The level and frequency columns of the Analyzer text's point lines.
struct Punto {
    double mhz;
    double livello;
};
std::vector<Punto> PuntiTesto(const QByteArray& testo) {
    std::vector<Punto> punti;
    static const QRegularExpression riga(
        QStringLiteral("^\\s*(\\d+\\.\\d+)\\s*\\t\\s*(-?\\d+\\.\\d+)\\s*$"));
    for (const QString& r : QString::fromLatin1(testo).split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch m = riga.match(r);
        if (m.hasMatch())
            punti.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return punti;
}

TEST_F(ReportWindowRxSimTest, AnalyzerSaveAsTextHoldsTheEmulatorsSpectrum) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro());
    ScriviRighe(dir.path() + "/Header.TXT", {"Operator : Ada"});
    const QString file = dir.path() + "/Analyzer/Trace.TXT";
    esegui(Analyzer, scegli("MNUSaveAs", 0, file));
    // The emulator's log of what it was sent, read once the mode has ended (the Sweeps Archive
    // sends no range or bandwidth).
    const QList<QByteArray> comandi = sim.receivedCommands();
    const QByteArray testo = ReadAll(file);
    ASSERT_FALSE(testo.isEmpty());
    // The header first, then the title line, the releases and the column titles.
    EXPECT_TRUE(testo.startsWith("Operator : Ada\r\n\r\r\n"));
    EXPECT_TRUE(testo.contains("\r\nTrace "));
    EXPECT_TRUE(testo.contains("Rel. SW "));
    const QByteArray detector = NomeDetector();
    EXPECT_TRUE(testo.contains("\r\n\r\nFrequency  \t" + QByteArray(11 - detector.size(), ' ') +
                               detector + "\r\n   MHz     \t       dB\xb5V\r\n\r\n"));

    // The grid and filter the emulator swept with: the last range and bandwidth sent; a
    // bandwidth the program left as the receiver has it is the emulator's first one.
    std::optional<std::pair<double, double>> campo;
    std::optional<rxsim::SweepFilter> filtro =
        rxsim::baseFamilyFilter(rxsim::kInitialBandwidthCode);
    for (const QByteArray& c : comandi) {
        if (c.startsWith("#SAFF"))
            campo = rxsim::parseAnalyzerRange(c.mid(5, c.size() - 6));
        if (c.startsWith("#SRBW"))
            filtro = rxsim::baseFamilyFilter(c.mid(5, c.size() - 6).toInt());
    }
    ASSERT_TRUE(campo && filtro);
    const rxsim::SweepGrid grid = rxsim::sweepGrid(campo->first, campo->second, filtro->stepHz);
    rxsim::Spectrum spettro;
    spettro.setPeaks(rxsim::defaultPeaks());
    const std::vector<Punto> punti = PuntiTesto(testo);
    ASSERT_EQ(qsizetype(punti.size()), grid.points);
    for (size_t i = 0; i < punti.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(punti[i].mhz, grid.frequencyHz(qint64(i)) / 1e6, 0.0005);
        // dBm + 107 is dBµV.
        const double atteso =
            spettro.levelCentiDbm(grid, filtro->bandwidthHz, qint64(i)) / 100.0 + 107;
        EXPECT_NEAR(punti[i].livello, atteso, 0.005);
    }
}

TEST_F(ReportWindowRxSimTest, AnalyzerSaveAsPdfAndRtf) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro());
    ScriviRighe(dir.path() + "/Header.TXT", {"Operator : Ada"});
    const QString cartella = dir.path() + "/Analyzer/";
    QSize finestra;
    esegui(
        Analyzer,
        insieme({{fai([&] { finestra = main->size(); })},
                 scegli("MNUSaveAs", 1, cartella + "Report.PDF"),
                 scegli("MNUSaveAs", 2, cartella + "Report.RTF"),
                 {fai([&] { EXPECT_EQ(main->size(), finestra) << "the RTF picture's size"; })}}));
    const QString pdf = cartella + "Report.PDF";
    ASSERT_TRUE(QFileInfo::exists(pdf));
    ControllaPDF(pdf);
    const QStringList righe = RighePDF(pdf);
    ASSERT_GE(righe.size(), 6);
    EXPECT_EQ(righe[0], "ZORVIK VESKOR REPORT: VR41_Analyzer");
    EXPECT_EQ(righe[1], "Operator : Ada");
    EXPECT_TRUE(righe.contains("pag. 1"));
    EXPECT_TRUE(righe.contains("pag. 2"));
    // The report text from page 2, its columns as laid out.
    const QList<QStringList> pagine = PaginePDF(pdf);
    ASSERT_GE(pagine.size(), 2);
    ASSERT_GE(pagine[1].size(), 10);
    EXPECT_TRUE(pagine[1][0].startsWith("Report ")) << pagine[1][0].toStdString();
    EXPECT_TRUE(pagine[1].contains(QRegularExpression("^Frequency\\s+(Peak|Avg|Rms)$")))
        << pagine[1].mid(0, 10).join(QChar(10)).toStdString();
    EXPECT_TRUE(pagine[1].contains(QRegularExpression("^MHz\\s+dB\u00b5V$")));
    EXPECT_TRUE(pagine[1].contains(QRegularExpression("^0\\.00001\\s+\\d+\\.\\d\\d$")));
    // The picture on page 1 under the header: not white across the page's width.
    const QImage pagina = PaginaPDF(pdf, 1);
    EXPECT_NE(PixelCm(pagina, 10, 29.7 - 27.5 + 3 * 0.4 + 2), QColor(255, 255, 255));

    const QString rtf = cartella + "Report.RTF";
    ASSERT_TRUE(QFileInfo::exists(rtf));
    EXPECT_TRUE(ReadAll(rtf).contains("\\pict\\pngblip"));
    const QString testo = RigheRTF(rtf).join('\n');
    EXPECT_TRUE(testo.contains("ZORVIK VESKOR REPORT: VR41_Analyzer"));
    EXPECT_TRUE(testo.contains("Operator : Ada"));
    EXPECT_TRUE(testo.contains(" 0.00001")) << testo.left(2000).toStdString();
    // The report text and picture beside the targets are gone.
    EXPECT_EQ(FileIn(cartella), QStringList({"Report.PDF", "Report.RTF"}));
}

TEST_F(ReportWindowRxSimTest, AnUnofferedPictureExtensionIsTold) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro());
    const QString cartella = dir.path() + "/Analyzer/";
    esegui(Analyzer, scegli("MNUSaveImage", -1, cartella + "Trace.PNG", {}, [] {
               fakeDialogs().expectMsgBox("Not written: the file type must be BMP or JPG",
                                          MsgResult::OK);
           }));
    EXPECT_TRUE(FileIn(cartella).isEmpty());
}

TEST_F(ReportWindowRxSimTest, ManualPictureToFileAndClipboard) {
    ASSERT_NO_FATAL_FAILURE(avviaConSpettro());
    QImage vista, bmp, clip;
    QGuiApplication::clipboard()->clear();
    esegui(
        Manual,
        insieme({{fai([&] { vista = main->findChild<QWidget*>("ScalePict")->grab().toImage(); })},
                 scegli("MNUSaveImage", -1, dir.path() + "/Meter.BMP",
                        [&] {
                            bmp = QImage(dir.path() + "/Meter.BMP");
                            EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull())
                                << "Save Image leaves the clipboard alone";
                        }),
                 scegli("MNUSsaveClipboard", -1, QString(),
                        [&] { clip = QGuiApplication::clipboard()->image(); }),
                 {{[this] { return manualeInLettura(); }, [] {}}}}));
    ASSERT_FALSE(bmp.isNull());
    ASSERT_FALSE(vista.isNull());
    EXPECT_EQ(bmp.width(), vista.width());
    EXPECT_NEAR(bmp.height() - vista.height(), 2000 / 15, 2);
    ASSERT_FALSE(clip.isNull());
    EXPECT_EQ(clip.size(), bmp.size());
}

} // namespace
