#pragma once

// The Sweeps Archive on the running program against the receiver emulator: measure folders
// written byte by byte before the start, the operator's picks, keys and clicks on the archive
// controls, and what the graph shows (the traces' segments in their colours, the picture's
// pixels).

#include "app/install_calls.h"
#include "archive/engine/trace_drawing.h"
#include "archive/main_window_controls.h"
#include "archive/tests/stored_files_writer.h"
#include "archive/view/archive_state.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "graph/main_window_controls.h"
#include "graph/sweep_event_controls.h"
#include "graph/sweep_zoom.h"
#include "link/transport.h"
#include "platform/picture_box.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "scantab/main_window_controls.h"
#include "settings/main_window_controls.h"
#include "shell/colours/colour_calls.h"
#include "shell/tests/rxsim_start_fixture.h"
#include "tables/main_window_controls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace archive::testing {

/// What the engine draws, kept and passed on to the graph.
class RegistroGrafico final : public TracciatoreArchivio {
public:
    void Segmento(double x1, int16_t l1, double x2, int16_t l2, int32_t colore) override {
        ++perColore[colore];

        TracciatoreGraficoArchivio().Segmento(x1, l1, x2, l2, colore);
    }
    int di(int32_t colore) const { return perColore.value(colore); }
    /// Drawn at least once, whole each time (a resize redraws the same).
    bool disegnatoPer(int32_t colore, int segmenti) const {
        return di(colore) >= segmenti && di(colore) % segmenti == 0;
    }
    QMap<int32_t, int> perColore;
};

/// Every file below `cartella` with the hash of its bytes.
inline QMap<QString, QByteArray> Impronte(const QString& cartella) {
    QMap<QString, QByteArray> impronte;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        impronte.insert(path.mid(cartella.size()),
                        QCryptographicHash::hash(Leggi(path), QCryptographicHash::Sha256));
    }
    return impronte;
}

/// The pixels of the colour (OLE: r + 256 g + 65536 b) in the image.
inline int PixelDi(const QImage& image, int32_t colore) {
    const QRgb cercato = qRgb(colore & 0xff, (colore >> 8) & 0xff, (colore >> 16) & 0xff);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (cercato & 0xffffff) ? 1 : 0;
    return n;
}

/// The events run until the graph has its size and the redraw a resize schedules is done.
inline void Assesta() {
    QTest::qWait(50);
    const QTimer* timer = graph::mw::TimerResizeMainPict();
    EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer || !timer->isActive(); }, 5000));
    QTest::qWait(0);
}

/// The operator picks the dynamics `dB` from `CBXDinamica`: the panel keeps it and the graph
/// spans it.
inline void ScegliDinamica(const QString& dB) {
    XPCombo* dinamica = settings::mw::CBXDinamica();
    ASSERT_NE(dinamica, nullptr);
    const int i = dinamica->findText(dB, Qt::MatchExactly);
    ASSERT_GE(i, 0) << dB.toStdString();
    dinamica->setCurrentIndex(i);
    emit dinamica->activated(i);
    Assesta();
}

class ArchiveModeTest : public shell::testing::RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
        AzzeraStatoArchivio();
        shell::NomeMisuraLock.clear();
        core::g::StatoZoomSweep = {};
        platform::testing::fakeDialogs().clear();
    }
    void TearDown() override {
        ImpostaTracciatoreArchivio(nullptr);
        platform::testing::fakeDialogs().verifyAllConsumed();
        RxSimStartTest::TearDown();
    }

    QString sweep() const { return dir.path() + QStringLiteral("/Sweep/"); }

    /// A measure folder: its header and, for each row of points, its result file.
    void misura(const QString& nome, const Header& header,
                const std::vector<std::vector<Livelli>>& righe) {
        const QString cartella = sweep() + nome + QStringLiteral("/");
        ASSERT_TRUE(QDir().mkpath(cartella));
        ASSERT_TRUE(Scrivi(cartella + nome + QStringLiteral(".ZEH"), header.bytes()));
        for (size_t r = 0; r < righe.size(); ++r)
            ASSERT_TRUE(Scrivi(cartella + nome + QStringLiteral(".RS") + QString::number(r),
                               RecordRS(righe[r])));
    }
    /// One row 1 to 100 MHz by 1 MHz: 100 points, Peak from `base` (hundredths of dBm)
    /// rising, Avg 10 dB below.
    void misuraSemplice(const QString& nome, int16_t base = -8000,
                        const std::function<void(Header&)>& modifica = {}) {
        Header header({{1, 100, 1}});
        if (modifica)
            modifica(header);
        misura(nome, header, {puntiSemplici(base)});
    }
    static std::vector<Livelli> puntiSemplici(int16_t base, int n = 100) {
        std::vector<Livelli> punti;
        for (int i = 0; i < n; ++i)
            punti.push_back(
                {int16_t(base + 10 * i), No, No, int16_t(base - 1000 + 10 * i), No, No});
        return punti;
    }

    /// The program started against the emulator with `argomenti` on its command line, the
    /// engine's segments recorded.
    void entra(const QStringList& argomenti = {}) {
        ImpostaTracciatoreArchivio(&registro);
        ASSERT_NO_FATAL_FAILURE(avvia("VR41", argomenti));
        Assesta();
    }
    XPCombo* combo() const { return mw::CBXSweepsArchive(); }
    XPCheck* lock() const { return scantab::mw::CHKLock(); }
    XPCheck* picchi() const { return tables::mw::CHKShowHighestPeaks(); }
    QString corrente() const { return core::Trim(core::g::ParStandRec.NomeMisura); }

    /// The operator picks the entry from the combo's list.
    void scegli(const QString& nome) {
        const int i = combo()->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(i, 0) << nome.toStdString();
        registro.perColore.clear();
        combo()->setCurrentIndex(i);
        emit combo()->activated(i);
        Assesta();
    }
    /// The operator types a name into the combo and presses Enter.
    void digita(const QString& testo) {
        QLineEdit* riga = combo()->lineEdit();
        ASSERT_NE(riga, nullptr);
        registro.perColore.clear();
        riga->setFocus();
        riga->selectAll();
        QTest::keyClicks(riga, testo);
        QTest::keyClick(riga, Qt::Key_Return);
        Assesta();
    }
    /// The Delete key in the combo.
    void premiCanc() {
        QLineEdit* riga = combo()->lineEdit();
        ASSERT_NE(riga, nullptr);
        registro.perColore.clear();
        QTest::keyClick(riga, Qt::Key_Delete);
        Assesta();
    }
    /// The operator's click on the compare box.
    void clickLock() {
        ASSERT_TRUE(lock()->isVisible() && lock()->isEnabled());
        registro.perColore.clear();
        QTest::mouseClick(lock(), Qt::LeftButton, {}, QPoint(6, lock()->height() / 2));
        Assesta();
    }

    int32_t coloreRif(int d) const { return core::g::ParStandRec.ColoreDetRif[size_t(d)]; }
    int32_t coloreConfronto(int d) const {
        return core::g::ParStandRec.ColoreDetConfronto[size_t(d)];
    }
    QImage grafico() const { return graph::mw::MainPict()->Image(); }

    RegistroGrafico registro;
};

} // namespace archive::testing
