#pragma once

// What the driver tests share: a clean program state, the configured model, and the positioner
// emulator reached as the program reaches it: over TCP on the loopback for the MATURO FCU, on
// its simulated GPIB bus for the others.

#include "core/globals.h"
#include "core/positioner_fields.h"
#include "link/testing/rxsim_link.h"
#include "masttable/driver/gpib_link.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/driver/tcp_link.h"
#include "platform/gpib_bus.h"
#include "shell/mode_calls.h"
#include "tools/possim/testing/possim_process.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toHex(' ').toStdString() << "\" (" << bytes.toStdString() << ')';
}

namespace masttable::testing {

/// The list code of a model name ("MATURO FCU" is 155).
inline int16_t CodiceModello(const char* nome) {
    for (size_t i = 0; i < core::ListaModelliMT.size(); ++i)
        if (core::ListaModelliMT[i] == QLatin1String(nome))
            return int16_t(core::BaseIndiceDeviceMT + int(i));
    ADD_FAILURE() << "no model " << nome;
    return core::BaseIndiceDeviceMT;
}

/// Bytes with their NULs: QByteArray("LD 1 DV\0") would stop at the NUL.
inline QByteArray B(const char* text, size_t n) {
    return QByteArray(text, qsizetype(n));
}
template <size_t N> QByteArray B(const char (&text)[N]) {
    return QByteArray(text, qsizetype(N - 1));
}

class PositionerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        AzzeraLinkGpibMT();
        AzzeraLinkTcpMT();
        AzzeraStatoPosizionatori();
        shell::StatoLinkMT = 0;
        platform::setGpibBusMissing();
    }
    void TearDown() override {
        AzzeraLinkTcpMT();
        platform::setGpibBus(nullptr);
        bus.reset();
        sim.stop();
    }

    /// Starts possim as `modello` and configures the program for it: the FCU's endpoints on the
    /// loopback, the GPIB addresses (the single one 7, the 2090's 4 and 5) on its bus.
    void avvia(const char* modello, const QStringList& argomenti = {}) {
        QStringList tutti = argomenti;
        tutti << "--address"
              << "7"
              << "--table-address"
              << "4"
              << "--mast-address"
              << "5";
        ASSERT_TRUE(sim.start(QString::fromLatin1(modello), tutti))
            << sim.errorString().toStdString();
        configura(modello);
        bus = platform::ConnectGpibSocket(sim.busPath());
        ASSERT_TRUE(bus);
        platform::setGpibBus(bus.get());
    }

    /// The configuration of the general settings for `modello`, as possim's are.
    void configura(const char* modello) {
        auto& par = core::g::ParComuniRec;
        par.ModelloMT = CodiceModello(modello);
        par.IndirizzoSingolo = 7;
        par.IndirizzoGPIB = {4, 5};
        par.MastAbilitato = 1;
        par.IPTavola = {127, 0, 0, 1};
        par.IPMast = {127, 0, 0, 1};
        par.PortaETHTavola = sim.tablePort();
        par.PortaETHMast = sim.mastPort();
        DaAprireGpibMT = {core::True, core::True};
    }

    /// Empties possim's log and its waiting replies.
    void azzeraTraffico() { ASSERT_TRUE(sim.send("clear").startsWith("ok")); }
    QList<QByteArray> ricevuti(const QByteArray& canale = {}) const { return sim.received(canale); }

    QTemporaryDir dir;
    possim::testing::PosSimProcess sim;
    std::unique_ptr<platform::GpibBus> bus;
};

} // namespace masttable::testing
