// The command rules of the day-totals list without a database: visibility and
// enabled tables, the per-row rules, the workflow counters, the absence menu,
// the view-mode and option rules, texts and recalculation ranges.
#include "wttotalscommands.h"

#include "kl_datetime.h"
#include "treerecords_worktime.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl {
namespace {

const QString kMe = QStringLiteral("{E0000000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{F0000000-0000-4000-8000-000000000002}");

// A signed-in user with every right, on a month view with one focused day row of his own.
TWTTotalsCommandState allRights()
{
    // Baseline for the rule tests: each case alters a few fields, so a result can be traced to
    // them. Flags not set here, such as admin, readOnly and treeEnabled, keep the defaults of the
    // state type, and the cases rely on those.
    TWTTotalsCommandState s;
    s.rightCreate = s.rightEnterOthers = s.rightChangeOthers = s.rightDeleteTimes = s.rightDeleteOthers = true;
    s.rightView = s.rightEdit = s.rightDelete = s.rightIgnoreErrors = s.rightImport = true;
    s.rightConfirm = s.rightApprove = s.rightClose = s.rightReopen = true;
    s.rightEditAbsences = s.rightCreateAbsences = s.rightViewUsers = s.rightExport = true;
    s.useExcel = true;
    // Manual closing is the mode in which the workflow commands can appear; the cases switch to
    // automatic or off to see them vanish.
    s.closingMode = wtmecmManual;
    s.useWorkflow = s.userHasToConfirm = s.supervisorHasToApprove = true;
    s.currentUser_nr = kMe;
    s.masterUser_nr = kMe;
    s.viewMode = wtvmMonth;
    // Today lies outside the February filter and is not the focused row's day, so the command that
    // jumps to today has somewhere to go.
    s.today = EncodeDate(2026, 3, 10);
    s.filterDateFrom = EncodeDate(2026, 2, 1);
    s.filterDateTill = EncodeDate(2026, 2, 28);
    s.hasFocus = true;
    s.row.Nodetype = ntwttWorktimetotal;
    s.row.user_nr = kMe;
    s.row.worktimetotal_nr = QStringLiteral("{D0000000-0000-4000-8000-000000000003}");
    s.row.itemdate = EncodeDate(2026, 2, 10);
    s.selectedDays = 1;
    s.dayNodes = 20;
    s.totalNodes = 21;
    s.wasRead = true;
    // Set by hand, independent of the row and of WTTotalsCountTimes, which has its own test below.
    // A case that needs nothing to confirm sets its counter to 0.
    s.toConfirm = s.toApprove = s.toAccount = 20;
    return s;
}

// Puts the focused row's month into the confirmed state. The second argument names who confirmed,
// because revoking a confirmation depends on that person and not just on the date.
void confirm(TWTTotalsCommandState &s, const QString &by = kMe)
{
    s.row.mtr_date_confirmedbyuser = EncodeDate(2026, 3, 2);
    s.row.mtr_confirmedbyuser_nr = by;
}

void approve(TWTTotalsCommandState &s, const QString &by = kMe)
{
    // An approved month is a confirmed one too, so that step comes first. It is always confirmed
    // by kMe here; the argument changes the approver alone.
    confirm(s);
    s.row.mtr_date_approvedbysupervisor = EncodeDate(2026, 3, 3);
    s.row.mtr_approvedbysupervisor_nr = by;
}

// Shared by the visibility and the enabled table. The change runs on a fresh baseline state, and
// an empty lambda tests that baseline itself.
struct RuleCase {
    const char *name;
    int command;
    std::function<void(TWTTotalsCommandState &)> change;
    bool expected;
};

TEST(WTTotalsCommandRules, Visibility)
{
    // Several rows need two changes to isolate one rule. Closing own times drops the closing right
    // and the workflow, so what remains is the permission to account one's own. Revoking a closing
    // drops the closing right to show that the reopen right is enough. For another employee both
    // master and row are switched, so that neither still points to the signed-in user. A command
    // without a rule of its own is visible.
    const RuleCase cases[] = {
        {"new with create right", pmcwttNew, [](auto &) {}, true},
        {"new without create right", pmcwttNew, [](auto &s) { s.rightCreate = false; }, false},
        {"new read-only", pmcwttNew, [](auto &s) { s.readOnly = true; }, false},
        {"break disabled new", pmcwttNewBreak, [](auto &s) { s.disabledNew = true; }, false},
        {"late go without row", pmcwttTimestampAddLeaves, [](auto &s) { s.hasFocus = false; }, false},
        {"late go with row", pmcwttTimestampAddLeaves, [](auto &) {}, true},
        {"edit without edit right", pmcwttEdit, [](auto &s) { s.rightEdit = false; }, false},
        {"delete needs delete work times", pmcwttDelete, [](auto &s) { s.rightDeleteTimes = false; }, false},
        {"delete with both rights", pmcwttDelete, [](auto &) {}, true},
        {"print disabled", pmcwttPrint, [](auto &s) { s.disabledPrint = true; }, false},
        {"refresh without option", pmcwttRefresh, [](auto &) {}, false},
        {"collapse without children", pmcwttCollapseAll, [](auto &) {}, false},
        {"expand with children", pmcwttExpandAll, [](auto &s) { s.rootNodesHaveChildren = true; }, true},
        {"export without Excel", pmcwttExportToExcel, [](auto &s) { s.useExcel = false; }, false},
        {"ignore error without error flag", pmcwttSetIgnoreError, [](auto &) {}, false},
        {"ignore error with error flag", pmcwttSetIgnoreError,
         [](auto &s) { s.row.warnings.include(wtwtNotStampedOut); }, true},
        {"fill empty days never", pmcwttFillEmptyDays, [](auto &) {}, false},
        {"confirm in manual mode", pmcwttConfirmTimes, [](auto &) {}, true},
        {"confirm in auto mode", pmcwttConfirmTimes, [](auto &s) { s.closingMode = wtmecmAuto; }, false},
        {"confirm nothing to confirm", pmcwttConfirmTimes, [](auto &s) { s.toConfirm = 0; }, false},
        {"confirm other master, other row", pmcwttConfirmTimes,
         [](auto &s) { s.masterUser_nr = s.row.user_nr = kOther; }, false},
        {"confirm other master as admin", pmcwttConfirmTimes,
         [](auto &s) { s.masterUser_nr = s.row.user_nr = kOther; s.admin = true; }, true},
        {"approve without workflow", pmcwttApproveTimes, [](auto &s) { s.useWorkflow = false; }, false},
        {"close in off mode", pmcwttAccountTimes, [](auto &s) { s.closingMode = wtmecmOff; }, false},
        {"close own times without workflow", pmcwttAccountTimes,
         [](auto &s) { s.rightClose = false; s.useWorkflow = false; s.userCanAccountOwn = true; }, true},
        {"reject open month", pmcwttRejectTimes, [](auto &) {}, false},
        {"reject confirmed month", pmcwttRejectTimes, [](auto &s) { confirm(s); }, true},
        {"revoke closing of open month", pmcwttDeleteMonthEndClosing, [](auto &) {}, false},
        {"revoke closing with reopen right", pmcwttDeleteMonthEndClosing,
         [](auto &s) { s.row.mtr_date_accounted = EncodeDate(2026, 3, 4); s.rightClose = false; }, true},
        {"revoke confirmation by the confirmer", pmcwttDeleteConfirmation, [](auto &s) { confirm(s); }, true},
        {"revoke confirmation of another's confirm", pmcwttDeleteConfirmation, [](auto &s) { confirm(s, kOther); },
         false},
        {"revoke confirmation once approved", pmcwttDeleteConfirmation, [](auto &s) { approve(s); }, false},
        {"revoke approval by the approver", pmcwttDeleteApprovement, [](auto &s) { approve(s); }, true},
        {"revoke approval of another approver", pmcwttDeleteApprovement, [](auto &s) { approve(s, kOther); }, false},
        {"fixed breaks without them", pmcwttWriteFixedBreaksToDatabase, [](auto &) {}, false},
        {"fixed breaks with them", pmcwttWriteFixedBreaksToDatabase, [](auto &s) { s.rowHasFixedBreaks = true; },
         true},
        {"next period in view all", pmcwttDateNext,
         [](auto &s) { s.viewMode = wtvmAll; s.optionsExt.include(wtoewttShowViewMode); }, false},
        {"next period in month view", pmcwttDateNext, [](auto &s) { s.optionsExt.include(wtoewttShowViewMode); },
         true},
        {"today with a month filter", pmcwttGotoToday, [](auto &s) { s.optionsExt.include(wtoewttShowButtonToday); },
         true},
        {"date filter outside view all", pmcwttFilterDateOpenPopupmenu,
         [](auto &s) { s.optionsExt.include(wtoewttShowDateFilter); }, false},
        {"grouping without option", pmcwttGroupByOpenPopupmenu, [](auto &) {}, false},
        {"unlisted command", pmcwttRecalcMonth, [](auto &) {}, true},
    };
    for (const RuleCase &c : cases) {
        // Built anew for every case, because the change writes into it and would otherwise leak
        // into the next row.
        TWTTotalsCommandState s = allRights();
        c.change(s);
        // The last argument says whether a toolbar button is asked about; false means the menu
        // entry, which ignores the toolbar configuration apart from the exception tested below.
        EXPECT_EQ(WTTotalsCheckVisible(s, c.command, false), c.expected) << c.name;
    }
}

TEST(WTTotalsCommandRules, ToolbarConfigurationHidesOnlyButtons)
{
    TWTTotalsCommandState s = allRights();
    // Hiding the delete button must leave the menu entry in place, so a user who trims the toolbar
    // does not lose the command.
    s.hiddenButtons.insert(pmcwttDelete);
    EXPECT_FALSE(WTTotalsCheckVisible(s, pmcwttDelete, true));
    EXPECT_TRUE(WTTotalsCheckVisible(s, pmcwttDelete, false));
    // The late go follows the new button's toolbar visibility.
    s.hiddenButtons.insert(pmcwttNew);
    // Asked as a menu entry and still hidden, unlike delete above: the hidden new button takes
    // this command out of the menu as well.
    EXPECT_FALSE(WTTotalsCheckVisible(s, pmcwttTimestampAddLeaves, false));
}

// Enabled is a separate question from visible. Confirming, for example, is tested as visible by
// mode, counter and employee, while here the year view greys it out.
TEST(WTTotalsCommandRules, Enabled)
{
    // Pairs of rows mark the borders. A full sick day refuses a new entry while a half vacation
    // day accepts one. With the delete-others right missing, another's row is refused under
    // another master but accepted when the master is the signed-in user. Revoking a confirmation
    // is stricter and looks at the row's own employee. Approving waits for the confirmation and
    // closing for the approval, as long as the workflow requires that step.
    const RuleCase cases[] = {
        {"new on own open row", pmcwttNew, [](auto &) {}, true},
        {"new on confirmed row", pmcwttNew, [](auto &s) { confirm(s); }, false},
        {"new on sick day", pmcwttNew, [](auto &s) { s.row.absencetype_nr = QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}"); }, false},
        {"new on half vacation day", pmcwttNew, [](auto &s) { s.row.absencetype_nr = QStringLiteral("{811B6F7B-0F61-46D5-BD37-0757B074158D}"); }, true},
        {"new for another without enter right", pmcwttNew,
         [](auto &s) { s.rightEnterOthers = false; s.masterUser_nr = s.row.user_nr = kOther; }, false},
        {"new without row", pmcwttNew, [](auto &s) { s.hasFocus = false; }, true},
        {"break without row", pmcwttNewBreak, [](auto &s) { s.hasFocus = false; }, false},
        {"late go on approved row", pmcwttTimestampAddLeaves, [](auto &s) { approve(s); }, false},
        {"edit one day row", pmcwttEdit, [](auto &) {}, true},
        {"edit two day rows", pmcwttEdit, [](auto &s) { s.selectedDays = 2; }, false},
        {"edit employee group with view employees", pmcwttEdit,
         [](auto &s) { s.row.Nodetype = ntwttUser; s.row.worktimetotal_nr.clear(); s.selectedDays = 0; }, true},
        {"delete on confirmed row", pmcwttDelete, [](auto &s) { confirm(s); }, false},
        {"delete nothing selected", pmcwttDelete, [](auto &s) { s.selectedDays = 0; }, false},
        {"delete another's row without right", pmcwttDelete,
         [](auto &s) { s.rightDeleteOthers = false; s.masterUser_nr = s.row.user_nr = kOther; }, false},
        {"delete another's row, master is me", pmcwttDelete,
         [](auto &s) { s.rightDeleteOthers = false; s.row.user_nr = kOther; }, true},
        {"print before reading", pmcwttPrint, [](auto &s) { s.wasRead = false; }, false},
        {"collapse nothing expanded", pmcwttCollapseAll, [](auto &) {}, false},
        {"export without rows", pmcwttExportToExcel, [](auto &s) { s.dayNodes = 0; }, false},
        {"open employee without key", pmcwttOpenUser, [](auto &s) { s.row.user_nr.clear(); }, false},
        {"confirm in month view", pmcwttConfirmTimes, [](auto &) {}, true},
        {"confirm in year view", pmcwttConfirmTimes, [](auto &s) { s.viewMode = wtvmYear; }, false},
        {"approve unconfirmed while confirming required", pmcwttApproveTimes, [](auto &) {}, false},
        {"approve confirmed", pmcwttApproveTimes, [](auto &s) { confirm(s); }, true},
        {"approve unconfirmed, confirming not required", pmcwttApproveTimes,
         [](auto &s) { s.userHasToConfirm = false; }, true},
        {"close approved month", pmcwttAccountTimes, [](auto &s) { approve(s); }, true},
        {"close confirmed month, approving required", pmcwttAccountTimes, [](auto &s) { confirm(s); }, false},
        {"close without right", pmcwttAccountTimes, [](auto &s) { approve(s); s.rightClose = false; }, false},
        {"close in view all", pmcwttAccountTimes, [](auto &s) { approve(s); s.viewMode = wtvmAll; }, false},
        {"reject confirmed", pmcwttRejectTimes, [](auto &s) { confirm(s); }, true},
        {"reject already rejected", pmcwttRejectTimes,
         [](auto &s) { confirm(s); s.row.mtr_date_rejected = EncodeDate(2026, 3, 5); }, false},
        {"revoke confirmation of own confirm", pmcwttDeleteConfirmation, [](auto &s) { confirm(s); }, true},
        {"revoke confirmation of another's row", pmcwttDeleteConfirmation,
         [](auto &s) { confirm(s); s.row.user_nr = kOther; }, false},
        {"today on today's row", pmcwttGotoToday, [](auto &s) { s.row.itemdate = s.today; }, false},
        {"today on another day", pmcwttGotoToday, [](auto &) {}, true},
        {"unlisted command", pmcwttRefresh, [](auto &) {}, true},
        {"disabled tree", pmcwttRefresh, [](auto &s) { s.treeEnabled = false; }, false},
    };
    for (const RuleCase &c : cases) {
        TWTTotalsCommandState s = allRights();
        c.change(s);
        // Takes no toolbar flag: button and menu entry share one enabled state.
        EXPECT_EQ(WTTotalsCheckEnabled(s, c.command), c.expected) << c.name;
    }
}

// These rules judge one row at a time, apart from the focused one, so a command on several
// selected rows can be refused for some of them with a reason.
TEST(WTTotalsCommandRules, RowRules)
{
    struct Case {
        const char *name;
        int command;
        // Gets the state and the row separately. Changing the row's employee leaves the focused
        // row inside the state as it was.
        std::function<void(TWTTotalsCommandState &, TWorktimetotalRec &)> change;
        bool expected;
    };
    // The commands treat another's row differently. A late come passes without the enter-others
    // right if the master is the signed-in user, whereas setting an absence still needs the
    // change-others right under that same master. Ignoring errors depends on its own right, for
    // own rows too. Recalculating is allowed even on another's accounted row without the edit
    // right.
    const Case cases[] = {
        {"late come own row", pmcwttTimestampAddComes, [](auto &, auto &) {}, true},
        {"late come other row without enter right", pmcwttTimestampAddComes,
         [](auto &s, auto &r) { s.rightEnterOthers = false; s.masterUser_nr = r.user_nr = kOther; }, false},
        {"late come other row, master is me", pmcwttTimestampAddComes,
         [](auto &s, auto &r) { s.rightEnterOthers = false; r.user_nr = kOther; }, true},
        {"late come on confirmed row", pmcwttTimestampAddComes,
         [](auto &, auto &r) { r.mtr_date_confirmedbyuser = EncodeDate(2026, 3, 2); }, false},
        {"delete other row without delete-others", pmcwttDelete,
         [](auto &s, auto &r) { s.rightDeleteOthers = false; s.masterUser_nr = r.user_nr = kOther; }, false},
        {"absence other row with change-others", pmcwttSetAbsencetype,
         [](auto &s, auto &r) { s.masterUser_nr = r.user_nr = kOther; }, true},
        {"absence other row without change-others", pmcwttSetAbsencetype,
         [](auto &s, auto &r) { s.rightChangeOthers = false; r.user_nr = kOther; }, false},
        {"absence without absence rights", pmcwttSetAbsencetype,
         [](auto &s, auto &) { s.rightEditAbsences = s.rightCreateAbsences = false; }, false},
        {"absence on accounted row", pmcwttSetAbsencetype,
         [](auto &, auto &r) { r.mtr_date_accounted = EncodeDate(2026, 3, 4); }, false},
        {"ignore errors of others with the right", pmcwttSetIgnoreError,
         [](auto &s, auto &r) { s.rightChangeOthers = false; r.user_nr = kOther; }, true},
        {"ignore errors of own row without the right", pmcwttSetIgnoreError,
         [](auto &s, auto &) { s.rightIgnoreErrors = false; }, false},
        {"clear ignore flag without the right", pmcwttClearIgnoreError,
         [](auto &s, auto &) { s.rightIgnoreErrors = false; }, false},
        {"recalculation has no row rule", pmcwttRecalcDay,
         [](auto &s, auto &r) { s.rightEdit = false; r.user_nr = kOther; r.mtr_date_accounted = 1; }, true},
    };
    for (const Case &c : cases) {
        TWTTotalsCommandState s = allRights();
        // Copied before the change runs, so each case starts from the baseline row.
        TWorktimetotalRec row = s.row;
        c.change(s, row);
        QString reason;
        EXPECT_EQ(WTTotalsRowAllowed(s, c.command, row, &reason), c.expected) << c.name;
        // Ties the two outputs together: an allowed row leaves the reason empty and a refused one
        // must fill it, so no refusal reaches the user without a text.
        EXPECT_EQ(reason.isEmpty(), c.expected) << c.name << ": " << reason.toStdString();
    }
}

TEST(WTTotalsCommandRules, Counters)
{
    // The numbers serve as day values of the workflow dates, where 0 means the step has not
    // happened and any other value that it has.
    auto day = [](const QString &user, int confirmed, int approved, int accounted, int rejected = 0) {
        TWorktimetotalRec r;
        r.Nodetype = ntwttWorktimetotal;
        r.user_nr = user;
        r.mtr_date_confirmedbyuser = confirmed;
        r.mtr_date_approvedbysupervisor = approved;
        r.mtr_date_accounted = accounted;
        r.mtr_date_rejected = rejected;
        return r;
    };
    // A group node carrying the signed-in user's key and no dates. If it were counted like a day,
    // the first case would give 2 to confirm instead of 1.
    TWorktimetotalRec group;
    group.Nodetype = ntwttUser;
    group.user_nr = kMe;
    // In order: own open, own rejected, another's open, own confirmed, own approved, own
    // accounted, and the group. Every expected count below follows from these seven nodes.
    const TWorktimetotalRec rows[] = {day(kMe, 0, 0, 0),    day(kMe, 0, 0, 0, 5), day(kOther, 0, 0, 0),
                                      day(kMe, 10, 0, 0),   day(kMe, 10, 11, 0),  day(kMe, 10, 11, 12), group};
    // Holds pointers into the array above, which therefore has to stay alive and unmoved while the
    // counts run.
    std::vector<const TWorktimetotalRec *> list;
    for (const TWorktimetotalRec &r : rows)
        list.push_back(&r);
    struct Case {
        const char *name;
        bool admin, workflow, confirmreq, approvereq;
        int confirm, approve, account;
    };
    // With both steps required the own open day is to be confirmed, the confirmed one approved and
    // the approved one closed; the rejected day does not count for confirming. An administrator
    // adds the other employee's open day, giving 2. Without required confirming, the four
    // unapproved days, the rejected one included, can be approved. Without required approving, the
    // confirmed day can be closed too, giving 2. Without workflow all five unaccounted days can be
    // closed.
    const Case cases[] = {
        {"workflow, both steps required", false, true, true, true, 1, 1, 1},
        {"administrator counts every employee", true, true, true, true, 2, 1, 1},
        {"confirming not required", false, true, false, true, 1, 4, 1},
        {"approving not required", false, true, true, false, 1, 1, 2},
        {"no workflow: every open day closes", false, false, true, true, 1, 1, 5},
    };
    for (const Case &c : cases) {
        const TWTTotalsCounters n = WTTotalsCountTimes(list, kMe, c.admin, c.workflow, c.confirmreq, c.approvereq);
        EXPECT_EQ(n.toConfirm, c.confirm) << c.name;
        EXPECT_EQ(n.toApprove, c.approve) << c.name;
        EXPECT_EQ(n.toAccount, c.account) << c.name;
    }
}

TEST(WTTotalsCommandRules, AbsenceMenuOrder)
{
    auto type = [](const char *key, const char *name, const char *shortcut, bool active = true) {
        TWTAbsencetypeRec t;
        t.absencetype_nr = QString::fromLatin1(key);
        t.absencetypename = QString::fromUtf8(name);
        t.shortcut = QString::fromUtf8(shortcut);
        t.active = active;
        // One fixed value for every type, so the icon check further down can recognise where the
        // number came from.
        t.colorindex = 7;
        return t;
    };
    // In the cache's (key) order, which is not the menu's.
    const TWTAbsencetypeRec types[] = {
        type("{16736561-3BFB-4099-A7CE-A55D8390BCE5}", "Hochzeit", "HZ"),
        type("{2DB225FD-085E-4839-9209-EC6F66BFAEDE}", "Kurzarbeit", "KA"),
        type("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}", "Urlaub", "U"),
        type("{48E5C767-8AA6-4588-B355-150969F535C2}", "Fortbildung", "FB"),
        type("{523808B2-78C4-4231-84C7-90BCB97CE460}", "Verfügungstag", "VT"),
        type("{66E368F4-416A-4996-86DA-DBF5831E71AB}", "Feiertag", "F"),
        type("{811B6F7B-0F61-46D5-BD37-0757B074158D}", "Urlaub ½", "U½"),
        type("{955E8454-3739-45C6-BF75-4190D72727DE}", "Zeitausgleich", "ZA"),
        type("{9E81543D-99E0-4294-B405-86635B0A40CE}", "Zeitausgleich ½", "ZA½"),
        type("{A0000000-0000-4000-8000-0000000000AA}", "Inaktiv", "IN", false),
        type("{D90A7B19-FD16-4941-8288-0D52EA1CA149}", "Krank", "K"),
        type("{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}", "Unbekannt", "?"),
    };
    std::vector<const TWTAbsencetypeRec *> cache;
    for (const TWTAbsencetypeRec &t : types)
        cache.push_back(&t);
    // The second argument is the absence the day has now; its entry must come back checked.
    const auto items = WTTotalsAbsenceMenu(cache, QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}"));
    QStringList captions;
    // Flattens the menu into one text per entry, "-" for a separator and a trailing "*" for a
    // checked entry, so order, grouping and check mark are compared in one go.
    for (const TWTAbsenceMenuItem &i : items)
        captions << (i.separator ? QStringLiteral("-") : i.caption + (i.checked ? QStringLiteral("*") : QString()));
    // Of the twelve types nine remain. The inactive one drops out, and so do the holiday and the
    // unknown type although both are active. The half-day types follow their full-day ones, and
    // separators split off the later groups.
    const QStringList expected = {
        QStringLiteral("< Keine >"),  QStringLiteral("-"),
        QStringLiteral("Krank (K)*"), QStringLiteral("Urlaub (U)"),
        QStringLiteral("Urlaub ½ (U½)"), QStringLiteral("Zeitausgleich (ZA)"),
        QStringLiteral("Zeitausgleich ½ (ZA½)"), QStringLiteral("Verfügungstag (VT)"),
        QStringLiteral("-"),          QStringLiteral("Fortbildung (FB)"),
        QStringLiteral("-"),          QStringLiteral("Hochzeit (HZ)"),
        QStringLiteral("-"),          QStringLiteral("Kurzarbeit (KA)")};
    EXPECT_EQ(captions, expected);
    // The entry for no absence carries a key of its own rather than an empty text, so choosing it
    // can be told apart from choosing nothing.
    EXPECT_EQ(items.front().absencetype_nr, QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    // Index 2 is the sick type, after the entry for no absence and the first separator. Its colour
    // index 7 arrives as the icon.
    EXPECT_EQ(items[2].icon, 7);
    // Without an absence "< Keine >" is the checked one.
    const auto none = WTTotalsAbsenceMenu(cache, QString());
    EXPECT_TRUE(none.front().checked);
    // Exactly one check mark in the whole menu, so neither a separator nor a type without a match
    // may be checked as well.
    EXPECT_EQ(std::count_if(none.begin(), none.end(), [](const TWTAbsenceMenuItem &i) { return i.checked; }), 1);
}

TEST(WTTotalsCommandRules, ViewModeGrouping)
{
    struct Case {
        TqvWTTreeWorktimeTotalsViewMode mode;
        TqvWTTreeWorktimeTotalsGroupBy stored;
        bool showGroupBy;
        TqvWTTreeWorktimeTotalsGroupBy expected;
    };
    // While the grouping choice is offered, the stored grouping is used as it is, even none in the
    // year view. Without it the view mode corrects the value: month and week views drop a month or
    // year grouping but keep the one by employee, and the year view turns none into month. The
    // view of all days replaces the employee grouping by month, while the year view keeps the one
    // by month request.
    const Case cases[] = {
        {wtvmMonth, wtgbwttMonth, false, wtgbwttNone},   {wtvmWeek, wtgbwttYear, false, wtgbwttNone},
        {wtvmMonth, wtgbwttUser, false, wtgbwttUser},    {wtvmYear, wtgbwttNone, false, wtgbwttMonth},
        {wtvmAll, wtgbwttUser, false, wtgbwttMonth},     {wtvmYear, wtgbwttMonthtotalRequest, false, wtgbwttMonthtotalRequest},
        {wtvmMonth, wtgbwttMonth, true, wtgbwttMonth},   {wtvmYear, wtgbwttNone, true, wtgbwttNone},
    };
    for (const Case &c : cases) {
        // Starts empty, so the option under test is the only one set and its absence is a real
        // case.
        TqvWTTreeWorktimeTotalsOptionsExt o;
        if (c.showGroupBy)
            o.include(wtoewttShowGroupBy);
        EXPECT_EQ(WTTotalsGroupByForViewMode(c.mode, c.stored, o), c.expected) << int(c.mode) << "/" << int(c.stored);
    }
}

TEST(WTTotalsCommandRules, AccountedOptionsExcludeEachOther)
{
    // The calls build on one another: each result is the input of the next, so the order of the
    // steps matters.
    TqvWTTreeWorktimeTotalsOptionsExt o;
    o = WTTotalsToggleOption(o, pmcwttOptionsFilterDontShowAccounted);
    EXPECT_TRUE(o.contains(wtoewttFilterDontShowAccounted));
    o = WTTotalsToggleOption(o, pmcwttOptionsFilterOnlyShowAccounted);
    EXPECT_TRUE(o.contains(wtoewttFilterOnlyShowAccounted));
    EXPECT_FALSE(o.contains(wtoewttFilterDontShowAccounted));
    // Switching the second filter off leaves both off; the one it had displaced does not come
    // back.
    o = WTTotalsToggleOption(o, pmcwttOptionsFilterOnlyShowAccounted);
    EXPECT_FALSE(o.contains(wtoewttFilterOnlyShowAccounted));
    EXPECT_FALSE(o.contains(wtoewttFilterDontShowAccounted));
    // A plain option for contrast: it flips on and off without touching a partner.
    o = WTTotalsToggleOption(o, pmcwttOptionsDisplayTimesDecimalToggle);
    EXPECT_TRUE(o.contains(wtoewttDisplayTimesDecimal));
    o = WTTotalsToggleOption(o, pmcwttOptionsDisplayTimesDecimalToggle);
    EXPECT_FALSE(o.contains(wtoewttDisplayTimesDecimal));
}

TEST(WTTotalsCommandRules, Texts)
{
    // A day in the middle of the month, because the question names the month and year and must not
    // depend on the first.
    const TDateTime feb = EncodeDate(2026, 2, 12);
    EXPECT_EQ(WTTotalsWorkflowQuestion(pmcwttDeleteConfirmation, QStringLiteral("Muster, Erika"), feb),
              QStringLiteral("Bestätigung für Mitarbeiter \"Muster, Erika\" für Februar 2026 zurückziehen?"));
    EXPECT_EQ(WTTotalsWorkflowQuestion(pmcwttRejectTimes, QStringLiteral("E"), feb),
              QStringLiteral("Zeiten für Mitarbeiter \"E\" für Februar 2026 ablehnen?"));
    EXPECT_EQ(WTTotalsWorkflowCaption(pmcwttDeleteApprovement), QStringLiteral("Genehmigung zurückziehen"));
    EXPECT_EQ(WTTotalsOverwriteAbsenceQuestion(EncodeDate(2026, 3, 3), QStringLiteral("Urlaub"), QStringLiteral("Krank")),
              QStringLiteral("Für den 03.03.2026 ist bereits die Abwesenheit \"Urlaub\" gesetzt.\r\n\r\nWollen Sie "
                             "diese wirklich mit \"Krank\" überschreiben?"));
    TWTTotalsCommandState s = allRights();
    // Several employees are held as one text of keys joined by semicolons; three keys give the
    // count 3 in the suffix.
    s.masterUser_nr = kMe + QLatin1Char(';') + kOther + QStringLiteral(";{A0000000-0000-4000-8000-00000000000B}");
    EXPECT_EQ(WTTotalsEmployeeSuffix(s), QStringLiteral(" (3 Mitarbeiter)"));
    // Without the edit right the suffix disappears although three employees are still selected.
    s.rightEdit = false;
    EXPECT_EQ(WTTotalsEmployeeSuffix(s), QString());
}

TEST(WTTotalsCommandRules, RecalcRanges)
{
    struct Case {
        int command;
        TDateTime date, from, till;
        bool ok;
    };
    const TDateTime thu = EncodeDate(2026, 3, 12);
    // Weeks run from Monday to Sunday: Thursday 12.03.2026 and Sunday 15.03.2026 both give 09.03.
    // to 15.03., where a week starting on Sunday would move the second one. February 2024 ends on
    // the 29th, which checks the leap year. A time of 9:30 falls away for the single day. A zero
    // date and a command that does not recalculate are refused.
    const Case cases[] = {
        {pmcwttRecalcDay, thu + EncodeTime(9, 30, 0), thu, thu, true},
        {pmcwttRecalcWeek, thu, EncodeDate(2026, 3, 9), EncodeDate(2026, 3, 15), true},
        {pmcwttRecalcWeek, EncodeDate(2026, 3, 15), EncodeDate(2026, 3, 9), EncodeDate(2026, 3, 15), true},
        {pmcwttRecalcMonth, EncodeDate(2024, 2, 10), EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), true},
        {pmcwttRecalcYear, thu, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31), true},
        {pmcwttRecalcDay, TDateTime(0), 0, 0, false},
        {pmcwttRefresh, thu, 0, 0, false},
    };
    for (const Case &c : cases) {
        TDateTime from, till;
        EXPECT_EQ(WTTotalsRecalcRange(c.command, c.date, from, till), c.ok) << c.command;
        // The range counts only after success; for the refused cases nothing is asserted about
        // from and till.
        if (c.ok) {
            // Compares the day numbers, since the ranges are meant in whole days.
            EXPECT_EQ(from.days(), c.from.days()) << c.command;
            EXPECT_EQ(till.days(), c.till.days()) << c.command;
        }
    }
}

} // namespace
} // namespace kl
