#pragma once

// What the settings tests share: a clean program in a temporary folder with the settings' own
// state cleared, a main window to add controls to, and the queue, the commands and the
// transient messages in forms that compare and print readably.

#include "core/globals.h"
#include "platform/xp_combo.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/testing/test_main_window.h"
#include "settings/upper_calls.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace settings::testing {

/// The queue as {slot, value} pairs, the values as whole numbers.
using Voci = std::vector<std::pair<int16_t, int16_t>>;

inline Voci Coda() {
    Voci voci;
    for (int i = 0; i < CodaImpRx.Conteggio; ++i) {
        const auto& v = CodaImpRx.Voci[static_cast<size_t>(i)];
        voci.emplace_back(v.Slot, ValoreIntero(v.Valore));
    }
    return voci;
}

/// The queue as {slot, value} pairs, the values as doubles (frequencies).
inline std::vector<std::pair<int16_t, double>> CodaDoppia() {
    std::vector<std::pair<int16_t, double>> voci;
    for (int i = 0; i < CodaImpRx.Conteggio; ++i) {
        const auto& v = CodaImpRx.Voci[static_cast<size_t>(i)];
        voci.emplace_back(v.Slot, ValoreDoppio(v.Valore));
    }
    return voci;
}

/// Receiver commands as texts.
inline std::vector<std::string> Texts(const QList<QByteArray>& commands) {
    std::vector<std::string> texts;
    for (const QByteArray& c : commands)
        texts.push_back(c.toStdString());
    return texts;
}

inline bool Contiene(const std::vector<std::string>& sent, const std::string& command) {
    return std::find(sent.begin(), sent.end(), command) != sent.end();
}

/// The entries of a combo, in order.
inline QStringList Elenco(const XPCombo* combo) {
    QStringList voci;
    for (int i = 0; i < combo->count(); ++i)
        voci << combo->itemText(i);
    return voci;
}

/// The operator picks the entry showing `testo`.
inline void Scegli(XPCombo* combo, const QString& testo) {
    const int i = combo->findText(testo);
    ASSERT_GE(i, 0) << testo.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

/// A transient message as `upperCalls().MostraMsgBox` got it.
struct Avviso {
    std::string testo;
    int32_t durataMs;
    int16_t dimensione;
    bool operator==(const Avviso&) const = default;
};

inline void PrintTo(const Avviso& a, std::ostream* os) {
    *os << '"' << a.testo << "\" " << a.durataMs << " ms size " << a.dimensione;
}

/// The notice that the IF bandwidth is coupled.
inline const Avviso kCoupled{"BW IF Coupled", 1500, 20};

/// Back colours of an entry box: a light red, and the system's window colour.
inline constexpr int kLightRed = 0x8080FF;
inline constexpr int kWindowColour = static_cast<int>(0x80000005);

/// The settings' own state back to its start: the window fields, the queue, the slot numbers.
inline void AzzeraStatoImpostazioni() {
    ResetStatoFinestra();
    AzzeraCodaImpRx();
    TabIDParRx = {};
}

/// A clean program in `cartella`: the records back to their start, `DirBase` there and the
/// settings' own state cleared.
inline void PreparaProgramma(const QString& cartella) {
    core::g::Reset();
    core::g::DirBase = cartella + "/";
    AzzeraStatoImpostazioni();
}

/// A clean program in a temporary folder and a main window for the test's controls; the calls
/// upward are unset before and after each test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        PreparaProgramma(dir.path());
        upperCalls() = {};
    }
    void TearDown() override { upperCalls() = {}; }

    QTemporaryDir dir;
    TestMainWindow w;
};

} // namespace settings::testing
