// rxsim: a receiver on a pseudo-terminal, for the program's tests and the demo.
//   rxsim --model VR41 [--fault NAME[=VALUE]] [--log FILE] [--prefix TEXT] [--control TEXT]...
//         [--quit-on-eof]
// The first line of stdout is the terminal's device path; stdin takes control instructions.
#include "tools/rxsim/emulator.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

namespace {

int usage(const QString& problem) {
    QByteArray text = "rxsim: " + problem.toLocal8Bit() + "\nmodels:";
    for (const rxsim::ModelEntry& model : rxsim::models())
        text += QByteArray(" ") + model.name;
    std::fprintf(stderr,
                 "%s\nusage: rxsim --model NAME [--fault NAME[=VALUE]] [--log FILE] "
                 "[--prefix TEXT] [--control TEXT]... [--quit-on-eof]\n",
                 text.constData());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // A closed stdout must not end the emulator in the middle of a test.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);

    rxsim::EmulatorOptions options;
    QList<QByteArray> instructions;
    options.model = rxsim::findModel("VR41");
    const QStringList arguments = app.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--quit-on-eof")) {
            options.quitOnEndOfInput = true;
        } else if (!hasValue) {
            return usage(QStringLiteral("bad or incomplete argument ") + argument);
        } else if (argument == QLatin1String("--model")) {
            options.model = rxsim::findModel(arguments[++i].toLatin1());
            if (options.model == nullptr)
                return usage(QStringLiteral("unknown model ") + arguments[i]);
        } else if (argument == QLatin1String("--fault")) {
            const QList<QByteArray> words = arguments[++i].toLatin1().split('=');
            QString error;
            const std::optional<rxsim::Fault> fault = rxsim::parseFault(words, &error);
            if (!fault)
                return usage(error);
            options.fault = *fault;
        } else if (argument == QLatin1String("--log")) {
            options.logPath = arguments[++i];
        } else if (argument == QLatin1String("--prefix")) {
            options.prefix = arguments[++i].toLatin1();
        } else if (argument == QLatin1String("--control")) {
            instructions << arguments[++i].toLatin1();
        } else {
            return usage(QStringLiteral("unknown argument ") + argument);
        }
    }

    rxsim::Emulator emulator(options);
    QString error;
    if (!emulator.start(&error)) {
        std::fprintf(stderr, "rxsim: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    // As if typed on the control channel before the program connects; a refused one ends the
    // emulator, since what the caller expects of it would not hold.
    for (const QByteArray& instruction : instructions) {
        const QByteArray answer = emulator.handleInstruction(instruction);
        if (!answer.startsWith("ok")) {
            std::fprintf(stderr, "rxsim: --control %s: %s\n", instruction.constData(),
                         answer.constData());
            return 2;
        }
    }
    return app.exec();
}
