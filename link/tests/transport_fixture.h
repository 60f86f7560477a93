#pragma once

// A clean link for each test: a temporary program folder, an empty command line, the normal
// edition, no log written yet, and the scripted transport in place of the real link.

#include "core/command_line.h"
#include "core/globals.h"
#include "link/ring_buffer.h"
#include "link/testing/scripted_transport.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/usb_selection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rxlink::testing {

class TransportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::Reset();
        core::g::DirBase = dir.path() + QLatin1Char('/');
        core::ImpostaRigaComando({});
        ResetTrafficLogsForTests();
        ChiudiFileRegistrazione();
        StatoReplayRx = 0;
        RecordReplayRx.clear();
        ReplayAvviato = 0;
        FinestraReplayAperta = 0;
        LogRicezioneAttivo = 0;
        PrefissoOEM.clear();
        AvvisoFTD2XXMostrato = 0;
        SceltaUSBRx.clear();
        AzzeraRingBufferRx();
        setEditionOemForTests(false);
        setTransportBackendForTests(&link);
    }

    void TearDown() override {
        setTransportBackendForTests(nullptr);
        setEditionOemForTests(std::nullopt);
        setUsbListerForTests(nullptr);
        setUsbChooserForTests(nullptr);
        ChiudiFileRegistrazione();
        core::ImpostaRigaComando({});
    }

    void switches(const QString& line) { core::ImpostaRigaComando(line.split(QLatin1Char(' '))); }

    QByteArray fileBytes(const QString& name) const {
        QFile file(dir.path() + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    ScriptedTransport link;
};

} // namespace rxlink::testing
