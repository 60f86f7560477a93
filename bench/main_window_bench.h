#pragma once

// The real main window in a scratch program folder, the call tables installed, as the
// archive's benches draw into it.

#include "app/install_calls.h"
#include "core/globals.h"
#include "graph/scale.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

namespace bench {

struct MainWindowBench {
    MainWindowBench() {
        core::g::DirBase = dir.path() + QStringLiteral("/");
        core::g::NomeFileEPN = QStringLiteral("Untitled.EPN");
        app::InstallCalls();
        form = std::make_unique<shell::MainForm>(nullptr);
        form->show();
        QApplication::processEvents();
        // As the main window's load leaves it.
        graph::NPuntiGraf = 1000;
    }
    QTemporaryDir dir;
    std::unique_ptr<shell::MainForm> form;
};

} // namespace bench
