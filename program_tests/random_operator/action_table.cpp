#include "program_tests/random_operator/action_table.h"

#include "program_tests/random_operator/program_folder.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace random_operator {

namespace {

/// What an operator types: numbers with either separator, negative, huge and tiny ones, empty
/// and blank texts, letters, non-ASCII, the receiver's own separators, names of the bench.
const QStringList Texts = {
    QStringLiteral("0"),         QStringLiteral("1"),        QStringLiteral("-1"),
    QStringLiteral("10"),        QStringLiteral("12,5"),     QStringLiteral("12.5"),
    QStringLiteral("0,00001"),   QStringLiteral("0.00001"),  QStringLiteral("30.1"),
    QStringLiteral("30,1"),      QStringLiteral("150"),      QStringLiteral("1000"),
    QStringLiteral("6000"),      QStringLiteral("18000"),    QStringLiteral("99999999"),
    QStringLiteral("1e308"),     QStringLiteral("-1e-9"),    QStringLiteral("1E+3"),
    QString(),                   QStringLiteral(" "),        QStringLiteral("abc"),
    QStringLiteral("ÄÖÜ äöü ß"), QStringLiteral("µ€°"),      QStringLiteral("日本語"),
    QStringLiteral(";"),         QStringLiteral("1;2"),      QStringLiteral("*"),
    QStringLiteral("#SSTP*"),    QStringLiteral(".."),       QStringLiteral(",,"),
    QStringLiteral("1,2,3"),     QStringLiteral("1.2.3"),    QStringLiteral("\\"),
    QStringLiteral("/"),         QStringLiteral("../x"),     QStringLiteral("Bench"),
    QStringLiteral("Alpha"),     LinkedMeasure,              QString(300, QLatin1Char('x')),
    QStringLiteral("NaN"),       QStringLiteral("inf"),      QStringLiteral("-0"),
    QStringLiteral("+7"),        QStringLiteral("0x10"),     QStringLiteral("3 MHz"),
    QStringLiteral("9 kHz-C"),   QStringLiteral("100%"),     QStringLiteral("2147483648"),
    QStringLiteral("-32769"),    QStringLiteral("65535"),    QStringLiteral("5"),
    QStringLiteral("45"),        QStringLiteral("100"),      QStringLiteral("0,5")};

/// The faults of the receiver emulator: the bounded ones end by themselves; the flood, the
/// stream cut and the chunked stream last until switched off.
const QStringList ReceiverFaults = {
    QStringLiteral("fault silence times 3"),   QStringLiteral("fault silence times 12"),
    QStringLiteral("fault garbage times 4"),   QStringLiteral("fault partial times 3"),
    QStringLiteral("fault nocrlf times 2"),    QStringLiteral("fault wrongtoken times 3"),
    QStringLiteral("fault extrabyte times 2"), QStringLiteral("fault delay 900 times 2"),
    QStringLiteral("fault chunked 3 times 5"), QStringLiteral("fault flood"),
    QStringLiteral("fault none"),              QStringLiteral("fault none"),
    QStringLiteral("stream cut 100"),          QStringLiteral("stream stall 50"),
    QStringLiteral("stream nostart"),          QStringLiteral("stream noend"),
    QStringLiteral("stream none"),             QStringLiteral("sweep cut 700"),
    QStringLiteral("sweep cut none"),          QStringLiteral("sweep cut none"),
    QStringLiteral("sweep chunk 64 20"),       QStringLiteral("sweep chunk none"),
    QStringLiteral("click silent on"),         QStringLiteral("click silent off"),
    QStringLiteral("click cut 5000"),          QStringLiteral("click reset"),
    QStringLiteral("userport 1"),              QStringLiteral("userport 0")};

const QStringList PositionerFaults = {
    QStringLiteral("fault silence"),     QStringLiteral("fault silence table"),
    QStringLiteral("fault cut"),         QStringLiteral("fault absent"),
    QStringLiteral("stuck table on"),    QStringLiteral("stuck mast on"),
    QStringLiteral("stuck table off"),   QStringLiteral("stuck mast off"),
    QStringLiteral("fault none"),        QStringLiteral("fault none"),
    QStringLiteral("fault none")};

const QStringList Keys = {QStringLiteral("Delete"), QStringLiteral("Escape"),
                          QStringLiteral("Return"), QStringLiteral("Tab"),
                          QStringLiteral("Up"),     QStringLiteral("Down"),
                          QStringLiteral("Home"),   QStringLiteral("PageDown")};

/// The controls and menu items that begin the long runs: a sweep, the Analyzer's waterfall
/// recording, the positioners, the exchange of measures and the download of stored sweeps.
const QStringList LongRunButtons = {QStringLiteral("MainForm/CMBExecuteSweep"),
                                    QStringLiteral("MainForm/CMBRedoSweep")};
const QStringList LongRunItems = {QStringLiteral("MNUWaterfall"),
                                  QStringLiteral("MNUMastTableAnMa"),
                                  QStringLiteral("MNUImportExport:0"),
                                  QStringLiteral("MNUImportExport:1"),
                                  QStringLiteral("MNURetrieve"),
                                  QStringLiteral("MNUMakeTabSubRange")};
const QString ModeTabs = QStringLiteral("MainForm/SSTabMode");
const QString ArchiveCombo = QStringLiteral("MainForm/CBXSweepsArchive");
const QString Execute = QStringLiteral("MainForm/CMBExecuteSweep");
/// The ancillary whose Execute runs the positioners.
const QString MastTableAncillary = QStringLiteral("Table Mast");
/// A planned run begins at this rate a step, and at the latest this many steps after the
/// last one.
constexpr int PlanPercent = 4;
constexpr int PlanGap = 30;

} // namespace

ActionTable::ActionTable(quint64 seed, std::function<QStringList(const QString&)> entriesOf)
    : rng_(seed), entriesOf_(std::move(entriesOf)) {}

int ActionTable::below(int n) {
    return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(rng_));
}

QString ActionTable::typed() {
    QString text = any(Texts);
    // Now and then two of them, or one with a separator around it.
    if (chance(10))
        text += any(Texts);
    return text;
}

QString ActionTable::fault() {
    if (chance(70))
        return QStringLiteral("rxsim ") + any(ReceiverFaults);
    return QStringLiteral("possim ") + any(PositionerFaults);
}

QString ActionTable::onFileDialog(const FileDialogView& dialog) {
    const int pick = below(100);
    if (pick < 15)
        return QStringLiteral("do filename");
    if (pick < 30 && !dialog.proposed.isEmpty())
        return QStringLiteral("do filename ") + dialog.proposed;
    if (pick < 50) {
        const QStringList existing =
            QDir(dialog.folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
        if (!existing.isEmpty())
            return QStringLiteral("do filename ") + any(existing);
    }
    QString name = QStringLiteral("Op%1").arg(++names_);
    if (pick >= 85 || dialog.patterns.isEmpty())
        return QStringLiteral("do filename ") + name; // no extension
    const QString pattern = any(dialog.patterns);
    if (pattern.startsWith(QLatin1String("*.")) && !pattern.mid(2).contains(QLatin1Char('*')))
        name += pattern.mid(1);
    if (chance(20))
        name = name.toLower();
    return QStringLiteral("do filename ") + name;
}

QString ActionTable::onMessageBox(const Screen& screen) {
    if (chance(10))
        return QStringLiteral("do press Escape");
    // Mostly the first button, the one a question's Enter gives (OK, Yes): the road goes on,
    // the more so on a planned run.
    if (chance(plan_.empty() ? 50 : 85))
        return QStringLiteral("do answer ") + screen.messageButtons.first();
    return QStringLiteral("do answer ") + any(screen.messageButtons);
}

QString ActionTable::onControl(const Control& control) {
    const QString& spec = control.spec;
    const QString& kind = control.kind;
    if (kind == QLatin1String("box")) {
        static const QStringList ends = {QStringLiteral("Return"), QStringLiteral("Return"),
                                         QStringLiteral("Return"), QStringLiteral("Tab"),
                                         QStringLiteral("none")};
        return QStringLiteral("do typein %1 %2 %3").arg(spec, any(ends), typed());
    }
    if (kind == QLatin1String("combo")) {
        const QStringList entries = entriesOf_(spec);
        if (entries.isEmpty() || chance(10))
            return QStringLiteral("do click ") + spec;
        return QStringLiteral("do choose %1 %2").arg(spec, any(entries));
    }
    if (kind == QLatin1String("tabs")) {
        const QStringList tabs = control.extra.value(0).split(QLatin1Char(','), Qt::SkipEmptyParts);
        return tabs.isEmpty() ? QStringLiteral("wait 200")
                              : QStringLiteral("do tab %1 %2").arg(spec, any(tabs));
    }
    if (kind == QLatin1String("grid")) {
        const int lines = control.extra.value(0).toInt();
        const int cols = control.extra.value(1).toInt();
        if (lines < 1 || cols < 1)
            return QStringLiteral("do click ") + spec;
        const QString cell = QStringLiteral("%1 %2 %3").arg(spec).arg(1 + below(lines)).arg(1 + below(cols));
        const int how = below(10);
        return how < 6   ? QStringLiteral("do clickcell ") + cell
               : how < 8 ? QStringLiteral("do clickcell ") + cell + QStringLiteral(" right")
                         : QStringLiteral("do cellclick ") + cell + QStringLiteral(" double");
    }
    if (kind == QLatin1String("tree")) {
        const int nodes = control.extra.value(0).toInt();
        if (nodes < 1)
            return QStringLiteral("do click ") + spec;
        const QString node = QStringLiteral("%1 %2").arg(spec).arg(1 + below(nodes));
        const int how = below(20);
        return how < 12   ? QStringLiteral("do clicknode ") + node
               : how < 15 ? QStringLiteral("do clicknode ") + node + QStringLiteral(" ctrl")
               : how < 17 ? QStringLiteral("do clicknode ") + node + QStringLiteral(" right")
                          : QStringLiteral("do nodeclick ") + node + QStringLiteral(" double");
    }
    if (kind == QLatin1String("list")) {
        const int rows = control.extra.value(0).toInt();
        return rows < 1 ? QStringLiteral("do click ") + spec
                        : QStringLiteral("do row %1 %2").arg(spec).arg(below(rows));
    }
    if (kind == QLatin1String("slider") || kind == QLatin1String("widget")) {
        static const QStringList hows = {QString(), QString(), QString(), QString(),
                                         QStringLiteral(" right"), QStringLiteral(" double")};
        return QStringLiteral("do clickat %1 %2 %3%4")
            .arg(spec)
            .arg(below(1000))
            .arg(below(1000))
            .arg(any(hows));
    }
    return QStringLiteral("do click ") + spec;
}

QStringList ActionTable::longRuns(const Screen& screen) const {
    QStringList runs;
    for (const QString& button : LongRunButtons)
        if (screen.shows(button))
            runs << QStringLiteral("do click ") + button;
    for (const QString& item : LongRunItems)
        if (screen.menuItems.contains(item))
            runs << QStringLiteral("do menu ") + item;
    return runs;
}

QString ActionTable::towardsLongRun(const Screen& screen) {
    // The sweep first: Execute where it shows, else mostly the Sweep tab; then the other runs
    // within reach.
    const QString execute = QStringLiteral("MainForm/CMBExecuteSweep");
    const QStringList runs = longRuns(screen);
    const bool modes = screen.shows(ModeTabs);
    if (!runs.isEmpty() && (screen.shows(execute) ? chance(75) : !modes || chance(45))) {
        longRunStep_ = step_;
        return screen.shows(execute) ? QStringLiteral("do click ") + execute : any(runs);
    }
    // The mode of a run: the Sweep tab's Execute mostly, the Analyzer's loop and recording,
    // the Click tab's fetch.
    for (const Control& tabs : screen.ofKind(QStringLiteral("tabs")))
        if (tabs.spec == ModeTabs) {
            const int pick = below(100);
            const QString tab = pick < 60   ? QStringLiteral("1")
                                : pick < 85 ? QStringLiteral("2")
                                            : QStringLiteral("4");
            if (tabs.extra.value(0).split(QLatin1Char(',')).contains(tab)) {
                if (tab != QLatin1String("1"))
                    longRunStep_ = step_;
                return QStringLiteral("do tab %1 %2").arg(ModeTabs, tab);
            }
        }
    return wayOut(screen);
}

QString ActionTable::wayOut(const Screen& screen) {
    // A window of its own in the way: its way out.
    QStringList ways;
    for (const Control& button : screen.ofKind(QStringLiteral("button")))
        if (!button.spec.startsWith(QLatin1String("MainForm/")) &&
            button.spec.contains(QRegularExpression(QStringLiteral("Exit|Cancel|Close|OK|Ok"))))
            ways << QStringLiteral("do click ") + button.spec;
    for (const QString& caption : screen.dialogButtons)
        if (caption == QLatin1String("Cancel") || caption == QLatin1String("OK"))
            ways << QStringLiteral("do push ") + caption;
    return ways.isEmpty() ? QStringLiteral("do press Escape") : any(ways);
}

ActionTable::Step ActionTable::leaveWindows(int tries) {
    return [this, tries](const Screen& screen) -> QString {
        const bool others =
            std::any_of(screen.windows.begin(), screen.windows.end(),
                        [](const QString& window) { return window != QLatin1String("MainForm"); });
        if (!others || tries <= 0)
            return {};
        plan_.push_front(leaveWindows(tries - 1));
        return wayOut(screen);
    };
}

ActionTable::Step ActionTable::once(const QString& control, const QString& action, int tries) {
    // A control that is disabled a moment (the mode tabs while a mode starts, Execute while
    // a run ends) is waited for a while.
    return [this, control, action, tries](const Screen& screen) -> QString {
        if (screen.shows(control))
            return action;
        if (tries <= 0)
            return {};
        plan_.push_front(once(control, action, tries - 1));
        return QStringLiteral("wait 500");
    };
}

ActionTable::Step ActionTable::tab(const QString& index) {
    return once(ModeTabs, QStringLiteral("do tab %1 %2").arg(ModeTabs, index), 6);
}

ActionTable::Step ActionTable::choose(const QString& combo, const QStringList& entries) {
    return [this, combo, entries](const Screen& screen) -> QString {
        if (!screen.shows(combo))
            return {};
        const QStringList offered = entriesOf_(combo);
        QStringList fit;
        for (const QString& entry : entries)
            if (offered.contains(entry))
                fit << entry;
        if (entries.isEmpty())
            fit = offered;
        return fit.isEmpty() ? QString() : QStringLiteral("do choose %1 %2").arg(combo, any(fit));
    };
}

ActionTable::Step ActionTable::when(const QString& item, int tries) {
    // A menu item that comes once the mode has drawn: waited for a while.
    return [this, item, tries](const Screen& screen) -> QString {
        if (screen.menuItems.contains(item))
            return QStringLiteral("do menu ") + item;
        if (tries <= 0)
            return {};
        plan_.push_front(when(item, tries - 1));
        return QStringLiteral("wait 700");
    };
}

QStringList ActionTable::mastTableFields() {
    // A small grid inside the positioner emulator's travel (turntable 0 to 359 degrees, mast
    // 100 to 400 cm), so that the run ends within a session.
    const int tableLow = 10 * below(19);
    const int tableStep = 15 * (1 + below(4));
    const int tableHigh = tableLow + tableStep * (1 + below(3));
    const int mastLow = 100 + 10 * below(16);
    const int mastStep = 10 * (3 + below(5));
    const int mastHigh = mastLow + mastStep * below(2);
    const QList<std::pair<const char*, int>> fields = {
        {"TxtMinPosTable", tableLow}, {"TxtMaxPosTable", tableHigh}, {"TxtStep", tableStep},
        {"TxtMinPosMast", mastLow},   {"TxtMaxPosMast", mastHigh},   {"TxtMastStep", mastStep}};
    QStringList actions;
    for (const auto& [box, value] : fields)
        actions << QStringLiteral("do typein FrmDevice/%1 %2 %3")
                       .arg(QLatin1String(box),
                            chance(80) ? QStringLiteral("Tab") : QStringLiteral("Return"))
                       .arg(value);
    return actions;
}

void ActionTable::plan() {
    plannedAt_ = step_;
    // One of the runs begun least often so far, now and then another.
    const int fewest = *std::min_element(planned_.begin(), planned_.end());
    QList<int> runs;
    for (int run = 0; run < int(planned_.size()); ++run)
        if (planned_[size_t(run)] == fewest || chance(15))
            runs << run;
    // The mast-table, the run with the most to set up, often comes first.
    const bool first = std::all_of(planned_.begin(), planned_.end(), [](int n) { return n == 0; });
    const int run = first && chance(50) ? 1 : any(runs);
    // The mast-table counts half, so that it is begun twice as often: more of its roads end
    // early (a refused table, a positioner fault left on).
    planned_[size_t(run)] += run == 1 ? 1 : 2;
    plan_.clear();
    plan_.push_back(leaveWindows(4));
    auto action = [](const QString& text) { return [text](const Screen&) { return text; }; };
    auto waits = [&](int count) {
        for (int i = 0; i < count; ++i)
            plan_.push_back(action(QStringLiteral("wait %1").arg(1000 + 250 * below(8))));
    };
    switch (run) {
    case 0: // a sweep of a chosen table, with or without the ancillary it had
        plan_.push_back(tab(QStringLiteral("1")));
        if (chance(60))
            plan_.push_back(choose(QStringLiteral("MainForm/CBXScanTab"), {}));
        if (chance(40))
            plan_.push_back(choose(QStringLiteral("MainForm/CBXLisn"), {QStringLiteral("General")}));
        plan_.push_back(once(Execute, QStringLiteral("do click ") + Execute, 4));
        waits(2);
        break;
    case 1: { // a mast-table run: the ancillary, a one-row table, the positioner's fields
        // The operator mends the positioners first, mostly.
        if (chance(80))
            plan_.push_back(action(QStringLiteral("possim fault none")));
        plan_.push_back(tab(QStringLiteral("1")));
        plan_.push_back(choose(QStringLiteral("MainForm/CBXLisn"), {MastTableAncillary}));
        plan_.push_back(choose(QStringLiteral("MainForm/CBXScanTab"), {QStringLiteral("Short")}));
        if (chance(70)) {
            plan_.push_back(when(QStringLiteral("MNUMastTableAnMa"), 2));
            for (const QString& field : mastTableFields())
                plan_.push_back(once(field.section(QLatin1Char(' '), 2, 2), field, 0));
            plan_.push_back(once(QStringLiteral("FrmDevice/CMBExitPT"),
                                 QStringLiteral("do click FrmDevice/CMBExitPT"), 1));
        }
        plan_.push_back(once(Execute, QStringLiteral("do click ") + Execute, 4));
        waits(3);
        break;
    }
    case 2: // a waterfall recording from the Analyzer, once it drew its first trace
        plan_.push_back(tab(QStringLiteral("2")));
        plan_.push_back(when(QStringLiteral("MNUWaterfall"), 8));
        waits(3);
        break;
    default: // the Click tab's fetch, or the archive's download of stored sweeps
        if (chance(50)) {
            plan_.push_back(tab(QStringLiteral("4")));
        } else {
            plan_.push_back(tab(QStringLiteral("0")));
            plan_.push_back(when(QStringLiteral("MNURetrieve"), 2));
        }
        waits(2);
        break;
    }
}

QString ActionTable::next(const Screen& screen) {
    // A measure just picked in the Sweeps Archive is often the one the operator deletes, by
    // the combo's Delete key.
    if (choseArchive_ && !screen.modal() && chance(60) &&
        !entriesOf_(ArchiveCombo).isEmpty()) {
        choseArchive_ = false;
        ++step_;
        return QStringLiteral("do key %1 Delete").arg(ArchiveCombo);
    }
    const QString action = pick(screen);
    choseArchive_ = action.startsWith(QStringLiteral("do choose %1 ").arg(ArchiveCombo));
    return action;
}

QString ActionTable::pick(const Screen& screen) {
    ++step_;
    if (screen.fileDialog)
        return chance(4) ? fault() : onFileDialog(*screen.fileDialog);
    if (!screen.messageButtons.isEmpty())
        return chance(4) ? fault() : onMessageBox(screen);
    if (!screen.popupItems.isEmpty())
        return chance(15) ? QStringLiteral("do press Escape")
                          : QStringLiteral("do popup ") + any(screen.popupItems);

    // On the Sweeps Archive the operator mostly does its own work for a while before a long
    // run takes them away: another measure picked, or, while a few are left for the runs'
    // reports, the one shown deleted.
    QList<Control> archive;
    for (const Control& combo : screen.ofKind(QStringLiteral("combo")))
        if (combo.spec == ArchiveCombo)
            archive << combo;
    if (!archive.isEmpty() && plan_.empty() && chance(35))
        return chance(60) || entriesOf_(ArchiveCombo).isEmpty()
                   ? onControl(archive.first())
                   : QStringLiteral("do key %1 Delete").arg(ArchiveCombo);

    // A planned run goes on step by step; now and then, and at the latest a while after the
    // last one, another begins.
    if (plan_.empty() && (chance(PlanPercent) || step_ - plannedAt_ > PlanGap))
        plan();
    while (!plan_.empty()) {
        const Step step = plan_.front();
        plan_.pop_front();
        if (QString action = step(screen); !action.isEmpty())
            return action;
    }

    // The program's own pace: faults, waits, restarts and kills come at their own rates,
    // whatever the window shows.
    const int roll = below(1000);
    if (roll < 8)
        return QStringLiteral("restart");
    if (roll < 16)
        return QStringLiteral("kill");
    if (roll < 70)
        return fault();
    // Right after a long run began, the operator mostly lets it run.
    const bool running = step_ - longRunStep_ <= 6;
    if (roll < (running ? 450 : 130))
        return QStringLiteral("wait %1").arg(250 * (1 + below(running ? 16 : 8)));
    if (roll < 280)
        return towardsLongRun(screen);

    struct Candidate {
        int weight;
        std::function<QString()> make;
    };
    QList<Candidate> candidates;
    auto add = [&candidates](int weight, bool available, std::function<QString()> make) {
        if (available)
            candidates << Candidate{weight, std::move(make)};
    };
    const QList<Control> buttons = screen.ofKind(QStringLiteral("button")) +
                                   screen.ofKind(QStringLiteral("check")) +
                                   screen.ofKind(QStringLiteral("option"));
    QList<Control> tabs = screen.ofKind(QStringLiteral("tabs"));
    const QStringList runs = longRuns(screen);
    auto ofKinds = [&screen](std::initializer_list<const char*> kinds) {
        QList<Control> found;
        for (const char* kind : kinds)
            found += screen.ofKind(QLatin1String(kind));
        return found;
    };
    const QList<Control> boxes = ofKinds({"box"});
    const QList<Control> combos = ofKinds({"combo"});
    const QList<Control> grids = ofKinds({"grid"});
    const QList<Control> trees = ofKinds({"tree"});
    const QList<Control> lists = ofKinds({"list"});
    const QList<Control> others = ofKinds({"slider", "widget"});

    add(16, !buttons.isEmpty(), [&] { return onControl(any(buttons)); });
    add(10, !tabs.isEmpty(), [&] {
        for (const Control& mode : tabs)
            if (mode.spec == ModeTabs && chance(75))
                return onControl(mode);
        return onControl(any(tabs));
    });
    add(10, !screen.menuItems.isEmpty(),
        [&] { return QStringLiteral("do menu ") + any(screen.menuItems); });
    add(12, !runs.isEmpty(), [&] { return any(runs); });
    add(12, !boxes.isEmpty(), [&] { return onControl(any(boxes)); });
    add(9, !combos.isEmpty(), [&] { return onControl(any(combos)); });
    add(4, !archive.isEmpty(), [&] { return onControl(archive.first()); });
    add(1, !archive.isEmpty(), [&] { return QStringLiteral("do key %1 Delete").arg(ArchiveCombo); });
    // Back to the Sweeps Archive from another mode, to see what the runs stored.
    bool archiveTab = false;
    for (const Control& mode : tabs)
        if (mode.spec == ModeTabs)
            archiveTab = mode.extra.value(0).split(QLatin1Char(',')).contains(QStringLiteral("0"));
    add(6, archive.isEmpty() && archiveTab,
        [&] { return QStringLiteral("do tab %1 0").arg(ModeTabs); });
    add(7, !grids.isEmpty(), [&] { return onControl(any(grids)); });
    add(4, !trees.isEmpty(), [&] { return onControl(any(trees)); });
    add(3, !lists.isEmpty(), [&] { return onControl(any(lists)); });
    add(3, !others.isEmpty(), [&] { return onControl(any(others)); });
    add(5, !screen.dialogButtons.isEmpty(),
        [&] { return QStringLiteral("do push ") + any(screen.dialogButtons); });
    add(3, true, [&] { return QStringLiteral("do press ") + any(Keys); });
    add(1, true, [&] {
        return QStringLiteral("do resize %1 %2").arg(1024 + below(897)).arg(768 + below(313));
    });

    int total = 0;
    for (const Candidate& candidate : candidates)
        total += candidate.weight;
    int pick = below(total);
    for (const Candidate& candidate : candidates) {
        if (pick < candidate.weight)
            return candidate.make();
        pick -= candidate.weight;
    }
    return QStringLiteral("wait 500");
}

} // namespace random_operator
