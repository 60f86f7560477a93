#pragma once

// What the tests of the Manual max hold, factors and data log share: a clean program in a
// temporary folder, the Manual slots numbered, the modes' calls installed, and a registered
// test window on the Manual tab to which a test adds the controls it needs.

#include "core/globals.h"
#include "core/keypad.h"
#include "core/main_window.h"
#include "modes/install_calls.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/testing/test_main_window.h"
#include "settings/upper_calls.h"
#include "shell/main_visibility.h"
#include "shell/mode_calls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace modes::testing {

/// A keypad that gives one fixed answer and remembers the layout it was opened with.
class FakeKeypad : public core::Keypad {
public:
    explicit FakeKeypad(core::KeypadEntry answer) : answer_(answer) { core::setKeypad(this); }
    ~FakeKeypad() override { core::setKeypad(nullptr); }
    core::KeypadEntry Show(int16_t layoutCode, QWidget*) override {
        layout = layoutCode;
        return answer_;
    }
    int16_t layout = -1;

private:
    core::KeypadEntry answer_;
};

class ManualTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::Reset();
        core::g::DirBase = dir.path() + "/";
        settings::ResetStatoFinestra();
        settings::AzzeraCodaImpRx();
        settings::NumeraSlotManual();
        shell::ScriviIntestLogMa = 0;
        shell::LoggedHeadingMa.clear();
        shell::UltimaFreqLogMa.clear();
        shell::RigaLogMa.clear();
        AzzeraChiamate();
        modes::InstallCalls();
        w.setTab(core::mainwin::TabManual);
    }
    void TearDown() override { AzzeraChiamate(); }

    static void AzzeraChiamate() {
        settings::upperCalls() = {};
        settings::entryFieldCalls() = {};
        shell::modeCalls() = {};
    }

    /// The queue as {slot, value} pairs.
    static std::vector<std::pair<int16_t, double>> Coda() {
        std::vector<std::pair<int16_t, double>> voci;
        for (int i = 0; i < settings::CodaImpRx.Conteggio; ++i) {
            const auto& v = settings::CodaImpRx.Voci[static_cast<size_t>(i)];
            voci.emplace_back(v.Slot, settings::ValoreDoppio(v.Valore));
        }
        return voci;
    }

    QTemporaryDir dir;
    settings::testing::TestMainWindow w;
};

} // namespace modes::testing
