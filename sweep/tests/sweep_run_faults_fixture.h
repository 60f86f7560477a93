#pragma once

// A sweep run against a receiver that misbehaves: the messages it shows, each stamped with the
// run's clock, the commands that followed the sweep definition, and the records the measure's
// files hold.

#include "platform/dialogs.h"
#include "platform/testing/fake_dialogs.h"
#include "sweep/run/run_state.h"
#include "sweep/tests/sweep_run_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

namespace sweep::testing {

/// The scripted dialogs, each message box stamped with the run's clock when it is shown.
class DialogsConOra : public platform::Dialogs {
public:
    QList<double> ore;
    /// What the operator does while a message box shows its text, before answering.
    std::function<void(const QString&)> alMessaggio;

    platform::MsgResult MsgBox(const QString& text, platform::MsgButtons buttons,
                               platform::MsgIcon icon, const QString& title,
                               QWidget* parent = nullptr) override {
        ore << OraSweep();
        if (alMessaggio)
            alMessaggio(text);
        return fake().MsgBox(text, buttons, icon, title, parent);
    }
    std::optional<QString> OpenFile(const platform::FileDialogRequest& request,
                                    QWidget* parent = nullptr) override {
        return fake().OpenFile(request, parent);
    }
    std::optional<QString> SaveFile(const platform::FileDialogRequest& request,
                                    QWidget* parent = nullptr) override {
        return fake().SaveFile(request, parent);
    }
    std::optional<QString> BrowseFolder(const QString& title, const QString& folder,
                                        QWidget* parent = nullptr) override {
        return fake().BrowseFolder(title, folder, parent);
    }
    std::optional<QColor> ChooseColor(const QString& title, const QColor& initial,
                                      QWidget* parent = nullptr) override {
        return fake().ChooseColor(title, initial, parent);
    }

private:
    static platform::testing::FakeDialogs& fake() { return platform::testing::fakeDialogs(); }
};

/// Points of 0.15 to 30 MHz by 0.005 MHz: about two seconds of stream at the line rate.
inline constexpr qint64 PuntiGriglia = 5971;

/// A record as the emulator measures a point with Peak and Avg: Avg reads 3 dB below Peak
/// (1 dB per detector between them), the other detectors hold no value.
inline bool DalRicevitore(const std::array<int16_t, 6>& r) {
    return r[0] != NessunLivello && r[3] == r[0] - 300 && r[1] == NessunLivello &&
           r[2] == NessunLivello && r[4] == NessunLivello && r[5] == NessunLivello;
}

/// The level records of the file at `path`, six levels each; a piece of a record at the end is
/// left out.
inline QList<std::array<int16_t, 6>> RecordLivelli(const QString& path) {
    QFile f(path);
    const QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    QList<std::array<int16_t, 6>> r;
    for (qsizetype at = 0; at + 12 <= b.size(); at += 12) {
        std::array<int16_t, 6>& rec = r.emplace_back();
        for (int d = 0; d < 6; ++d)
            rec[size_t(d)] = int16_t(uint8_t(b[at + 2 * d]) | (uint8_t(b[at + 2 * d + 1]) << 8));
    }
    return r;
}

class SweepRunFaultsTest : public SweepRunTest {
protected:
    /// Seconds of the run's clock between two deadlines of a 10 ms, 9 kHz-C range without data.
    static constexpr double Scadenza = 3.0 + 8 * 10 / 1000.0;

    void SetUp() override {
        SweepRunTest::SetUp();
        platform::setDialogs(&dialogs);
    }
    void TearDown() override {
        platform::setDialogs(&platform::testing::fakeDialogs());
        SweepRunTest::TearDown();
    }

    /// The program started against the emulator as `modello`, streaming at the line rate (a
    /// range of 0.15 to 30 MHz by 5 kHz lasts about two seconds), on the Sweep tab.
    void entraInSweepAlRitmoDiLinea(const char* modello, const QStringList& argomenti = {}) {
        ASSERT_NO_FATAL_FAILURE(avvia(modello, argomenti));
        sim.send(QStringLiteral("sweep stream on"));
        sim.send(QStringLiteral("analyzer pace line"));
        clickTab(shell::testing::Sweep);
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                    shell::testing::AttesaMs));
    }

    static void attendi(const QString& testo, platform::MsgResult risposta) {
        platform::testing::fakeDialogs().expectMsgBox(testo, risposta);
    }
    static const QList<platform::testing::DialogCall>& mostrati() {
        return platform::testing::fakeDialogs().calls();
    }

    /// The commands that followed the last one starting with `prefisso` (all when none did).
    QList<QByteArray> comandiDopo(const QByteArray& prefisso) const {
        const QList<QByteArray> tutti = sim.receivedCommands();
        qsizetype da = 0;
        for (qsizetype i = 0; i < tutti.size(); ++i)
            if (tutti[i].startsWith(prefisso))
                da = i + 1;
        return tutti.mid(da);
    }
    qsizetype conta(const QByteArray& prefisso) const {
        qsizetype n = 0;
        for (const QByteArray& c : sim.receivedCommands())
            n += c.startsWith(prefisso) ? 1 : 0;
        return n;
    }

    /// Bytes of a file below Sweep/, -1 when it is missing.
    static qint64 dimensione(const QString& sottoSweep) {
        const QFileInfo info(core::g::DirBase + QStringLiteral("Sweep/") + sottoSweep);
        return info.exists() ? info.size() : -1;
    }

    /// The level records of a file below Sweep/.
    static QList<std::array<int16_t, 6>> records(const QString& sottoSweep) {
        return RecordLivelli(core::g::DirBase + QStringLiteral("Sweep/") + sottoSweep);
    }

    DialogsConOra dialogs;
};

} // namespace sweep::testing
