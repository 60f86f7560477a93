// The random operator: sessions of random use of the whole program against the emulators,
// each checked after every action (session.h), one after another for as long as asked.
//
//   random_operator [--seconds S] [--sessions K] [--seed N] [--actions N]
//                   [--session-seconds S] [--slowness F] [--shrink S] [--failures DIR]
//                   [--replay FILE] [--verbose] [--keep]
//
// Sessions take the seeds N, N+1, ... (N from the clock when not given, printed). A failing
// session is printed with its action list, written to DIR/seed-N.actions, and with --shrink cut
// down for up to S seconds to DIR/seed-N.shrunk. A file of actions (a first line "seed N", then
// one action a line) is replayed with --replay.

#include "program_tests/random_operator/session.h"
#include "program_tests/random_operator/shrink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <iostream>

namespace {

using random_operator::SessionPlan;
using random_operator::SessionResult;

// Writes the form readList takes back: a "seed N" line, then one action a line, each closed by a
// newline. A file that cannot be opened is skipped without a word, so the run goes on; an earlier
// list of the same seed is replaced whole.
void writeList(const QString& path, quint64 seed, const QStringList& actions) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    out.write(QStringLiteral("seed %1\n").arg(seed).toUtf8());
    for (const QString& action : actions)
        out.write(action.toUtf8() + '\n');
}

// Gives nothing only when the file cannot be opened. An empty file still gives a plan, with an
// empty list of actions and the plan's own default seed.
std::optional<SessionPlan> readList(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    SessionPlan plan;
    QStringList actions;
    // Blank lines, such as the piece after the last newline, and lines starting with # are
    // dropped, so a list can be cut or annotated by hand. Actions are kept untrimmed, spaces
    // included.
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        // The seed line is taken wherever it stands, the last one winning. "seed 12" gives 12; a
        // number that cannot be read gives 0.
        if (line.startsWith(QLatin1String("seed ")))
            plan.seed = line.mid(5).toULongLong();
        else if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            actions << line;
    }
    // Set even when no action was found: main tells a replay from a random session by whether this
    // holds a list, not by the list's length.
    plan.replay = actions;
    return plan;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("run for S seconds"), QStringLiteral("S"), QStringLiteral("0"));
    const QCommandLineOption sessions(QStringLiteral("sessions"), QStringLiteral("at most K sessions"), QStringLiteral("K"), QStringLiteral("0"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("the first seed"), QStringLiteral("N"));
    const QCommandLineOption actions(QStringLiteral("actions"), QStringLiteral("actions a session"), QStringLiteral("N"), QStringLiteral("150"));
    const QCommandLineOption sessionSeconds(QStringLiteral("session-seconds"), QStringLiteral("bound of one session"), QStringLiteral("S"), QStringLiteral("0"));
    const QCommandLineOption slowness(QStringLiteral("slowness"), QStringLiteral("time-outs' factor"), QStringLiteral("F"), QStringLiteral("1"));
    const QCommandLineOption shrink(QStringLiteral("shrink"), QStringLiteral("shrink a failure for S seconds"), QStringLiteral("S"), QStringLiteral("0"));
    const QCommandLineOption failures(QStringLiteral("failures"), QStringLiteral("folder of failing lists"), QStringLiteral("DIR"), QDir::currentPath());
    const QCommandLineOption replay(QStringLiteral("replay"), QStringLiteral("replay a list"), QStringLiteral("FILE"));
    const QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("print each action"));
    const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("keep the scratch folders"));
    parser.addOptions({seconds, sessions, seed, actions, sessionSeconds, slowness, shrink, failures,
                       replay, verbose, keep});
    // Ends the program itself for --help or an unknown option, so nothing below runs with a
    // half-read command line.
    parser.process(app);

    SessionPlan base;
    if (parser.isSet(replay)) {
        const std::optional<SessionPlan> list = readList(parser.value(replay));
        if (!list) {
            std::cerr << "cannot read " << parser.value(replay).toStdString() << std::endl;
            return 2;
        }
        // Must come before the options are laid over `base`: from the file only the seed and the
        // actions count, and the fields assigned next come from the command line in a replay too.
        base = *list;
    }
    base.actions = parser.value(actions).toInt();
    base.seconds = parser.value(sessionSeconds).toInt();
    // Read as a whole number and never below 1: 3 stays 3, while 0 or text that does not read as
    // an integer becomes 1.
    base.slowness = qMax(1, parser.value(slowness).toInt());
    base.verbose = parser.isSet(verbose);
    base.keep = parser.isSet(keep);
    // A seed on the command line wins over the one in a replayed list, and the clock is used only
    // when neither is there. The remainder keeps a clock seed between 0 and 1000000006.
    quint64 next = parser.isSet(seed) ? parser.value(seed).toULongLong()
                   : base.replay  ? base.seed
                                  : quint64(QDateTime::currentMSecsSinceEpoch() % 1000000007);
    // In milliseconds, 0 meaning no time bound. With --seconds 60 alone, this is 60000 and `most`
    // is 0, so only the clock stops the run; with --sessions 3 as well, whichever bound is met
    // first does.
    const qint64 budget = parser.value(seconds).toLongLong() * 1000;
    // Without a time, one session, or the sessions asked for.
    const int most = base.replay ? 1 : qMax(parser.value(sessions).toInt(), budget > 0 ? 0 : 1);
    // Made up front because writeList creates files but no folders.
    QDir().mkpath(parser.value(failures));

    QElapsedTimer clock;
    clock.start();
    int run = 0;
    int failed = 0;
    int taken = 0;
    QMap<QString, int> reach;
    // The bounds are tested after the body, so one session is run even on a tiny budget and `run`
    // is at least 1 when the percentages divide by it. A session under way is not cut short by the
    // budget.
    do {
        SessionPlan plan = base;
        plan.seed = next++;
        std::cout << "random operator: session seed " << plan.seed << std::endl;
        const SessionResult result = random_operator::RunSession(plan);
        ++run;
        taken += int(result.actions.size());
        for (const QString& longRun : result.longRuns)
            ++reach[longRun];
        std::cout << "random operator: seed " << plan.seed << (result.failed ? " FAILED" : " passed")
                  << ", " << result.actions.size() << " actions in " << result.seconds
                  << " s; reached: " << result.reached.join(QStringLiteral(", ")).toStdString()
                  << "; long runs: " << result.longRuns.join(QLatin1Char(' ')).toStdString()
                  << std::endl;
        if (plan.keep)
            std::cout << "random operator: kept " << result.folder.toStdString() << std::endl;
        // In a do-while loop this jumps to the condition, so the session and time bounds are still
        // tested after a pass.
        if (!result.failed)
            continue;
        ++failed;
        std::cout << random_operator::FailureText(plan, result).toStdString() << std::endl;
        const QString stem = parser.value(failures) + QStringLiteral("/seed-%1").arg(plan.seed);
        // Written before shrinking starts, so the full list is already on disk during that long
        // step.
        writeList(stem + QStringLiteral(".actions"), plan.seed, result.actions);
        std::cout << "random operator: the action list is in " << stem.toStdString()
                  << ".actions (replay: random_operator --replay FILE)" << std::endl;
        // Shrinking runs on the same clock as the sessions: its seconds use up the --seconds
        // budget.
        if (const int shrinkSeconds = parser.value(shrink).toInt(); shrinkSeconds > 0) {
            const QStringList shrunk = random_operator::Shrink(plan, result.actions,
                                                               result.invariant, shrinkSeconds);
            // Keeps the session's seed, so that replaying the short list starts from the same seed
            // as the full one.
            writeList(stem + QStringLiteral(".shrunk"), plan.seed, shrunk);
            std::cout << "random operator: shrunk to " << shrunk.size() << " actions in "
                      << stem.toStdString() << ".shrunk:\n"
                      << shrunk.join(QLatin1Char('\n')).toStdString() << std::endl;
        }
    } while ((most == 0 || run < most) && (budget == 0 || clock.elapsed() < budget));
    std::cout << "random operator: " << run << " sessions, " << taken << " actions, " << failed
              << " failed, " << clock.elapsed() / 1000 << " s" << std::endl;
    std::cout << "random operator: long runs reached (sessions of " << run << "):";
    // Walks the full list of long runs rather than `reach`, so one that was not reached shows as
    // 0. The percentage is cut to a whole number: 1 in 3 sessions prints 33 %.
    for (const QString& longRun : random_operator::LongRuns)
        std::cout << " " << longRun.toStdString() << " " << reach.value(longRun) << " ("
                  << 100 * reach.value(longRun) / run << " %)";
    std::cout << std::endl;
    // Exit status: 0 when all sessions passed, 1 when at least one failed; 2 was returned earlier
    // for an unreadable list.
    return failed == 0 ? 0 : 1;
}
