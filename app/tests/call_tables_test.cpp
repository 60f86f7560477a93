/*
 * Checks that the program's installation fills the call tables listed here. The test empties
 * tables, runs `app::InstallCalls()` once, then has `listMembers` walk the member descriptors of
 * one table after another into two shared collections: the names seen and the names still unset.
 * The checks at the end compare these with `notYetBuilt`: an unset member must be excused there,
 * and an excused member must really be unset. The tables are shared by the whole process, so the
 * order of emptying, installing and listing is what gives the result its meaning.
 */
#include "app/install_calls.h"
#include "archive/mast_table_calls.h"
#include "click/click_calls.h"
#include "core/upper_hooks.h"
#include "link/identification.h"
#include "link/status_queries.h"
#include "modes/waterfall_calls.h"
#include "reports/report_calls.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/upper_calls.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/colours/colour_calls.h"
#include "shell/deferred_actions.h"
#include "shell/main_layout.h"
#include "shell/manual_meter_controls.h"
#include "shell/menus/exchange_calls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "sweep/checks/cond_rad_checks.h"
#include "sweep/iec_calls.h"
#include "sweep/mast_table_calls.h"
#include "sweep/run_calls.h"
#include "sweep/sub_range_calls.h"
#include "tables/editor/editor_calls.h"
#include "waterfall/waterfall_calls.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

/// The members that no landed subsystem sets yet, each with the open issue (or, where there is
/// none yet, the subsystem) that will set it. Each change that sets a member takes it off here.
const std::map<QString, QString> notYetBuilt = {};

/// Adds "table.member" for each member of `table` to `all`, and to `unset` when it is unset.
template <class Table, std::size_t N>
void listMembers(const char* tableName, const Table& table,
                 const std::array<core::CallMember<Table>, N>& members, QStringList& all,
                 QSet<QString>& unset) {
    // N is deduced from the descriptor array, so a member added to that array is checked here
    // without a change to the test.
    for (const core::CallMember<Table>& m : members) {
        // The table's name goes in front because two tables may use the same member name: "Open"
        // in `runCalls` becomes "runCalls.Open", and cannot hide an "Open" elsewhere.
        const QString name = QString::fromLatin1(tableName) + '.' + QString::fromLatin1(m.name);
        // A list, unlike the set of unset names, keeps duplicates, and the size comparison at the
        // end depends on that.
        all << name;
        if (!m.isSet(table))
            unset.insert(name);
    }
}

TEST(CallTables, EveryUnsetMemberIsOneNotYetBuilt) {
    // As at the program's start: every table empty, then the program's installation.
    settings::upperCalls() = {};
    // The accessor gives the table itself, so this assignment clears what an earlier test in the
    // same process installed. Left in place, such a member would pass as set even if the
    // installation had missed it.
    shell::modeCalls() = {};
    shell::layoutHooks() = {};
    shell::sweepEntryHooks() = {};
    shell::deferredActionHooks() = {};
    rxlink::identificationHooks() = {};
    rxlink::statusHooks() = {};
    core::upperHooks() = {};
    shell::colourRefreshCalls() = {};
    settings::entryFieldCalls() = {};
    shell::analyzerTabHooks() = {};
    shell::manualMeterHooks() = {};
    tables::editorCalls() = {};
    sweep::runCalls() = {};
    sweep::subRangeCalls() = {};
    sweep::iecCalls() = {};
    archive::mastTableCalls() = {};
    shell::exchangeCalls() = {};
    sweep::mastTableRunCalls() = {};
    modes::waterfallCalls() = {};
    waterfall::waterfallUpperCalls() = {};
    reports::reportCalls() = {};
    // Has to stand after the emptying and before the first listing, which reads the tables as they
    // are at that moment.
    app::InstallCalls();

    QStringList all;
    QSet<QString> unset;
    listMembers("upperCalls", settings::upperCalls(), settings::upperCallsMembers, all, unset);
    listMembers("modeCalls", shell::modeCalls(), shell::modeCallsMembers, all, unset);
    listMembers("layoutHooks", shell::layoutHooks(), shell::layoutHooksMembers, all, unset);
    listMembers("sweepEntryHooks", shell::sweepEntryHooks(), shell::sweepEntryHooksMembers, all,
                unset);
    listMembers("deferredActionHooks", shell::deferredActionHooks(),
                shell::deferredActionHooksMembers, all, unset);
    listMembers("identificationHooks", rxlink::identificationHooks(),
                rxlink::identificationHooksMembers, all, unset);
    listMembers("statusHooks", rxlink::statusHooks(), rxlink::statusHooksMembers, all, unset);
    listMembers("upperHooks", core::upperHooks(), core::upperHooksMembers, all, unset);
    listMembers("entryFieldCalls", settings::entryFieldCalls(), settings::entryFieldCallsMembers,
                all, unset);
    listMembers("colourRefreshCalls", shell::colourRefreshCalls(), shell::colourRefreshCallsMembers,
                all, unset);
    listMembers("analyzerTabHooks", shell::analyzerTabHooks(), shell::analyzerTabHooksMembers, all,
                unset);
    listMembers("manualMeterHooks", shell::manualMeterHooks(), shell::manualMeterHooksMembers, all,
                unset);
    listMembers("editorCalls", tables::editorCalls(), tables::editorCallsMembers, all, unset);
    listMembers("runCalls", sweep::runCalls(), sweep::runCallsMembers, all, unset);
    listMembers("subRangeCalls", sweep::subRangeCalls(), sweep::subRangeCallsMembers, all, unset);
    listMembers("iecCalls", sweep::iecCalls(), sweep::iecCallsMembers, all, unset);
    listMembers("mastTableCalls", archive::mastTableCalls(), archive::mastTableCallsMembers, all,
                unset);
    listMembers("exchangeCalls", shell::exchangeCalls(), shell::exchangeCallsMembers, all, unset);
    listMembers("mastTableRunCalls", sweep::mastTableRunCalls(), sweep::mastTableRunCallsMembers,
                all, unset);
    listMembers("clickCalls", click::clickCalls(), click::clickCallsMembers, all, unset);
    listMembers("waterfallCalls", modes::waterfallCalls(), modes::waterfallCallsMembers, all,
                unset);
    listMembers("waterfallUpperCalls", waterfall::waterfallUpperCalls(),
                waterfall::waterfallUpperCallsMembers, all, unset);
    listMembers("reportCalls", reports::reportCalls(), reports::reportCallsMembers, all, unset);

    // A listing that names one member twice has left another out under its name.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    // `ADD_FAILURE` does not end the test, so one run names all the forgotten members, in the
    // order of the listings.
    for (const QString& name : all)
        if (unset.contains(name) && !notYetBuilt.count(name))
            ADD_FAILURE() << name.toStdString()
                          << " is unset: its subsystem's InstallCalls() forgot it, or it belongs "
                             "on the not-yet-built list with the issue that builds it";
    // The reverse check keeps the exceptions current. A misspelt entry is never found among the
    // unset names either, so it is reported like one that has been set; with an empty map the loop
    // does nothing.
    for (const auto& [name, issue] : notYetBuilt)
        if (!unset.contains(name))
            ADD_FAILURE() << name.toStdString() << " (\"" << issue.toStdString()
                          << "\") is set or is no member: take it off the not-yet-built list";
}

} // namespace
