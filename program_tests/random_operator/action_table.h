#pragma once

// The random operator's weighted table of actions. An action is one line of text, replayed as
// it stands:
//   do COMMAND        an act of the operator driver (click, tab, menu, typein, choose, ...)
//   rxsim TEXT        an instruction to the receiver emulator (a fault on or off)
//   possim TEXT       an instruction to the positioner emulator
//   wait MS           the program left alone for MS milliseconds
//   restart           Exit and OK, then a new start; "kill": kill -9, then a new start

#include "program_tests/random_operator/screen.h"

#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <random>

namespace random_operator {

class ActionTable {
public:
    /// `entriesOf` gives the entries of a combo or list by its name.
    ActionTable(quint64 seed, std::function<QStringList(const QString&)> entriesOf);

    /// The next action for what `screen` shows.
    QString next(const Screen& screen);

private:
    QString pick(const Screen& screen);
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& any(const QList<T>& items) { return items[below(int(items.size()))]; }

    QString onFileDialog(const FileDialogView& dialog);
    QString onMessageBox(const Screen& screen);
    QString onControl(const Control& control);
    QString typed();
    QString fault();
    QStringList longRuns(const Screen& screen) const;
    /// A step towards a long run: its control when one is shown, else the tab that holds one,
    /// else the way out of the window in front.
    QString towardsLongRun(const Screen& screen);
    /// The way out of the window in front: its Exit, Cancel, Close or OK, else Escape.
    QString wayOut(const Screen& screen);

    /// One step of a planned sequence: its action for what the screen shows, or nothing to
    /// go on to the next step.
    using Step = std::function<QString(const Screen&)>;
    /// A sequence towards one long run, as an operator would set it up, with random values:
    /// a sweep of a chosen table, a mast-table run with its positioner fields, a waterfall
    /// recording, a fetch or download.
    void plan();
    Step leaveWindows(int tries);
    /// `action` once `control` shows, waited for up to `tries` times.
    Step once(const QString& control, const QString& action, int tries);
    Step tab(const QString& index);
    Step choose(const QString& combo, const QStringList& entries);
    Step when(const QString& item, int tries);
    QStringList mastTableFields();

    std::mt19937_64 rng_;
    std::deque<Step> plan_;
    int plannedAt_ = -1000;
    /// How often each planned run was begun (a sweep, a mast-table run, a waterfall
    /// recording, a fetch or download), a mast-table run counting half.
    std::array<int, 4> planned_{};
    std::function<QStringList(const QString&)> entriesOf_;
    int names_ = 0;
    int step_ = 0;
    int longRunStep_ = -100;
    /// The last action picked a measure in the Sweeps Archive's combo.
    bool choseArchive_ = false;
};

} // namespace random_operator
