// possim: a positioner (mast and turntable controller) for the program's tests and the demo.
//   possim --model NAME [--address N] [--table-address N --mast-address N] [--table-port N]
//          [--mast-port N] [--bus PATH] [--log FILE] [--control TEXT]... [--quit-on-eof]
// The first line of stdout names the TCP ports and the bus socket; stdin takes instructions.
#include "tools/possim/emulator.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

namespace {

// Returns the exit status for bad arguments, so main() can print and leave in one statement.
int usage(const QString& problem) {
    QByteArray text = "possim: " + problem.toLocal8Bit() + "\nmodels:";
    for (const possim::ModelEntry& model : possim::models())
        text += QByteArray(" \"") + model.name + "\"";
    std::fprintf(stderr,
                 "%s\nusage: possim --model NAME [--address N] [--table-address N "
                 "--mast-address N] [--table-port N] [--mast-port N] [--bus PATH] [--log FILE] "
                 "[--control TEXT]... [--quit-on-eof]\n",
                 text.constData());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Writing to a pipe or socket whose reader has gone would otherwise kill the process; with the
    // signal ignored the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    // Has to exist before the emulator, whose timers, sockets and notifier need the application's
    // event dispatcher.
    QCoreApplication app(argc, argv);

    possim::EmulatorOptions options;
    QList<QByteArray> instructions;
    const QStringList arguments = app.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--quit-on-eof")) {
            options.quitOnEndOfInput = true;
            continue;
        }
        // Every option but --quit-on-eof takes a value, so a last word without one ends here, even
        // if its name is unknown.
        if (i + 1 >= arguments.size())
            return usage("incomplete argument " + argument);
        const QString value = arguments[++i];
        // Only the numeric options can clear this; the check after the chain covers them all.
        bool ok = true;
        if (argument == QLatin1String("--model")) {
            const std::optional<possim::Model> model = possim::findModel(value.toLatin1());
            if (!model)
                return usage("unknown model " + value);
            options.model = *model;
        } else if (argument == QLatin1String("--address")) {
            options.address = value.toInt(&ok);
        } else if (argument == QLatin1String("--table-address")) {
            options.tableAddress = value.toInt(&ok);
        } else if (argument == QLatin1String("--mast-address")) {
            options.mastAddress = value.toInt(&ok);
        } else if (argument == QLatin1String("--table-port")) {
            // toUShort() fails above 65535, so 70000 is reported as a bad number and not wrapped
            // to 4464.
            options.tablePort = quint16(value.toUShort(&ok));
        } else if (argument == QLatin1String("--mast-port")) {
            options.mastPort = quint16(value.toUShort(&ok));
        } else if (argument == QLatin1String("--bus")) {
            options.busPath = value;
        } else if (argument == QLatin1String("--log")) {
            options.logPath = value;
        } else if (argument == QLatin1String("--control")) {
            // Only collected here, since instructions need the started emulator.
            instructions << value.toLatin1();
        } else {
            return usage("unknown argument " + argument);
        }
        if (!ok)
            return usage("bad number " + value + " for " + argument);
    }

    possim::Emulator emulator(options);
    QString error;
    if (!emulator.start(&error)) {
        std::fprintf(stderr, "possim: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    // Runs after start(), which creates the servers a fault may close, and before exec(), so no
    // command is served until these settings hold. Any answer not beginning with "ok" ends the
    // program with 2, which includes the line "stats" prints. A failed start gives 1 instead.
    for (const QByteArray& instruction : instructions) {
        const QByteArray answer = emulator.handleInstruction(instruction);
        if (!answer.startsWith("ok")) {
            std::fprintf(stderr, "possim: --control %s: %s\n", instruction.constData(),
                         answer.constData());
            return 2;
        }
    }
    return app.exec();
}
