// The call log's rules without a database: the command enabling for the
// focused call or group, the stored settings with their defaults and ranges,
// the cell texts of running calls and groups, the delete question, the
// menus and the printed list's columns per grouping.

#include "calllogcommands.h"
#include "calllognodes.h"
#include "calllogprint.h"
#include "calllogquery.h"
#include "calllogsettings.h"

#include "kl_qstringprint.h"

#include <QHash>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Three keys that keep the cases apart: one for the call itself, one for a link that is filled in,
// one for a link that is empty.
const QString kCall = QStringLiteral("{84A40000-0000-4000-8000-000000000001}");
const QString kKey = QStringLiteral("{84A10000-0000-4000-8000-000000000001}");
// The key a call carries when it has no client or contact. It is not an empty string, so a test
// for emptiness would take it for a link: with it "open client" must be disabled and "add contact"
// enabled.
const QString kNone = QString::fromUtf16(KLCallLogNoneKey);

// A finished call with no client or contact, the starting point for most records here. Project_Nr
// and calltype are left at the record's defaults, so a case that needs a project has to set one.
TCTILogRec endedCall()
{
    TCTILogRec r;
    r.nodetype = ntctiCall;
    r.ctilog_nr = kCall;
    r.phonenumber = QStringLiteral("0221 111");
    r.fromtime = EncodeDateTime(2026, 3, 10, 10, 0, 50, 0);
    r.tilltime = EncodeDateTime(2026, 3, 10, 10, 1, 10, 0);
    // The call lasts 20 seconds but runs from 10:00 into 10:01, and its duration comes out as 1.
    // The times are chosen for this: 10:00:10 to 10:00:50 would be longer and still lie within one
    // minute.
    r.duration = KLCallLogDuration(r.fromtime, r.tilltime);
    r.client_Nr = kNone;
    r.contact_Nr = kNone;
    r.creator_Nr = kKey;
    return r;
}

// A state in which the rights and the list contents stand in no command's way, so that a case can
// change one thing and blame the result on it. readOnly, lineHasActiveCall and the chart are not
// set here, which is why hanging up and the chart menu are disabled until a case sets their
// condition.
TKLCallLogLook everything()
{
    TKLCallLogLook l;
    l.mayCreate = l.mayDelete = l.mayEdit = l.mayView = true;
    l.mayClientEdit = l.mayClientsView = l.mayProjectView = l.mayUsersView = l.mayAddTimestamp = true;
    l.hasStatement = true;
    l.nodeCount = 3;
    l.rootHasChildren = true;
    l.focused = endedCall();
    return l;
}

// Two answers are compared per command: whether it is shown as enabled and whether it may really
// run. They differ for the time entry, which stays enabled without its right or in a read-only
// list but must not run.
TEST(CallLogRules, CommandsAreEnabledByTheFocusedNodeRightsAndState)
{
    struct Case {
        const char *what;
        TqvKLTreeCTILogPopupmenuCommand command;
        // Changes a fresh copy of everything(). The cases that go through focused-> rely on a
        // focused record being present there.
        std::function<void(TKLCallLogLook &)> set;
        bool enabled;
        // Kept apart from enabled, because a caller that looks at the enabling alone would start
        // the two time entries that are shown but not permitted.
        bool mayRun;
    };
    const Case cases[] = {
        {"delete an ended call", pmcctiDelete, [](TKLCallLogLook &) {}, true, true},
        {"delete without the right", pmcctiDelete, [](TKLCallLogLook &l) { l.mayDelete = false; }, false, false},
        {"delete in a read-only list", pmcctiDelete, [](TKLCallLogLook &l) { l.readOnly = true; }, false, false},
        {"delete a group", pmcctiDelete, [](TKLCallLogLook &l) { l.focused->nodetype = ntctiMastergroup; }, false, false},
        {"time entry from an ended call", pmcctiAddTimestamp, [](TKLCallLogLook &) {}, true, true},
        {"time entry from a running call", pmcctiAddTimestamp,
         [](TKLCallLogLook &l) { l.focused->tilltime = 0; }, false, false},
        {"time entry from a call with a project", pmcctiAddTimestamp,
         [](TKLCallLogLook &l) { l.focused->Project_Nr = kKey; }, false, false},
        {"time entry without Zeitstempel nachtragen", pmcctiAddTimestamp,
         [](TKLCallLogLook &l) { l.mayAddTimestamp = false; }, true, false},
        {"time entry in a read-only list", pmcctiAddTimestamp, [](TKLCallLogLook &l) { l.readOnly = true; }, true,
         false},
        {"call back without number", pmcctiMakeCall, [](TKLCallLogLook &l) { l.focused->phonenumber.clear(); }, false,
         false},
        {"contact for a number without contact", pmcctiAddContact, [](TKLCallLogLook &) {}, true, true},
        {"contact for a call with contact", pmcctiAddContact, [](TKLCallLogLook &l) { l.focused->contact_Nr = kKey; },
         false, false},
        {"open the none client", pmcctiOpenClient, [](TKLCallLogLook &) {}, false, false},
        {"open the employee", pmcctiOpenUser, [](TKLCallLogLook &) {}, true, true},
        {"hang up without a call on the line", pmcctiHangUp, [](TKLCallLogLook &) {}, false, false},
        {"hang up a call on the line", pmcctiHangUp, [](TKLCallLogLook &l) { l.lineHasActiveCall = true; }, true, true},
        {"print an empty list", pmcctiPrint, [](TKLCallLogLook &l) { l.nodeCount = 0; }, false, false},
        {"chart menu without chart", pmcctiShowChartOpenPopupMenu, [](TKLCallLogLook &) {}, false, false},
        {"anything in a disabled form", pmcctiGroupByNone, [](TKLCallLogLook &l) { l.controlChainEnabled = false; },
         false, false},
    };
    for (const Case &c : cases) {
        // Built anew in the loop, so that a right taken away by one case is back for the next.
        TKLCallLogLook l = everything();
        c.set(l);
        EXPECT_EQ(KLCallLogCheckEnabled(c.command, l), c.enabled) << c.what;
        EXPECT_EQ(KLCallLogMayRun(c.command, l), c.mayRun) << c.what;
    }
}

// Reading goes through a callback, so a plain hash can stand where the user's stored parameters
// would be. A second part writes settings and reads them back from the same hash.
TEST(CallLogRules, StoredSettingsReadWithTheirDefaultsAndRanges)
{
    struct Case {
        const char *what;
        QHash<QString, TVariant> stored;
        TqvKLTreeCTILogGroupBy groupBy;
        int limit;
        TKLCTILogFilterState state;
        TqvKLTreeFilterDate date;
    };
    // The two values out of range are treated differently: grouping 7 is pulled down to the last
    // grouping, klgbctiContact, while direction 9 falls back to klclfsAll, the default. A change
    // that handles both the same way breaks one of these cases.
    const Case cases[] = {
        {"other keys only: no grouping, no limit, all directions, no date", {{QStringLiteral("Other"), TVariant(3)}},
         klgbctiNone, 0, klclfsAll, klfdDateAll},
        {"grouping 7 reads as the last", {{QStringLiteral("GroupBy"), TVariant(7)}}, klgbctiContact, 0, klclfsAll,
         klfdDateAll},
        {"stored values",
         {{QStringLiteral("GroupBy"), TVariant(2)},
          {QStringLiteral("FilterRecordLimit"), TVariant(50)},
          {QStringLiteral("FilterState"), TVariant(2)},
          {QStringLiteral("FilterDate"), TVariant(int(klfdDateThisMonth))}},
         klgbctiClient, 50, klclfsOutgoing, klfdDateThisMonth},
        {"direction out of range", {{QStringLiteral("FilterState"), TVariant(9)}}, klgbctiNone, 0, klclfsAll,
         klfdDateAll},
    };
    for (const Case &c : cases) {
        // The callback returns the default it is handed when the key is missing, so the expected
        // defaults are those KLCallLogReadSettings asks with, based on the settings passed as its
        // second argument.
        const TKLCallLogSettings s = KLCallLogReadSettings(
            [&](const QString &key, const TVariant &def) { return c.stored.value(key, def); }, TKLCallLogSettings{});
        EXPECT_EQ(s.GroupBy, c.groupBy) << c.what;
        EXPECT_EQ(s.LimitRecordCount, c.limit) << c.what;
        EXPECT_EQ(s.FilterState, c.state) << c.what;
        EXPECT_EQ(s.FilterDate, c.date) << c.what;
        // No case stores chart options, so legend and 3D must come out as the default each time.
        EXPECT_EQ(s.ChartOptions, (TqvKLChartOptions{klctShowLegend, klctShow3D})) << c.what;
    }
    // what is written reads back; the bounds only for a user-defined range
    TKLCallLogSettings own;
    own.GroupBy = klgbctiProject;
    own.FilterDate = klfdDateUserdefined;
    own.FilterDateFrom = EncodeDate(2026, 1, 1);
    own.FilterDateTill = EncodeDate(2026, 1, 31);
    // One option instead of the default two, so that a write that dropped the options would show
    // up as legend and 3D on reading.
    own.ChartOptions = {klctShow3D};
    QHash<QString, TVariant> store;
    KLCallLogWriteSettings([&](const QString &key, const TVariant &v) { store.insert(key, v); }, own);
    // Reads into fresh settings, not into own, so that a value can match only if it went through
    // the store.
    const TKLCallLogSettings back = KLCallLogReadSettings(
        [&](const QString &key, const TVariant &def) { return store.value(key, def); }, TKLCallLogSettings{});
    EXPECT_EQ(back.GroupBy, klgbctiProject);
    EXPECT_EQ(back.FilterDateFrom, own.FilterDateFrom);
    EXPECT_EQ(back.FilterDateTill, own.FilterDateTill);
    EXPECT_EQ(back.ChartOptions, TqvKLChartOptions{klctShow3D});
    // The store still holds the January bounds of the first write. With a range other than the
    // user-defined one the write has to replace the start with 0; leaving the key out would keep 1
    // January in the store.
    own.FilterDate = klfdDateToday;
    KLCallLogWriteSettings([&](const QString &key, const TVariant &v) { store.insert(key, v); }, own);
    EXPECT_EQ(store.value(QStringLiteral("FilterDateFrom")).toDouble(), 0.0);
}

// Covers the texts of a call without an end, of a finished call and of a group, whose row has a
// name, a summary and otherwise empty cells.
TEST(CallLogRules, CellsOfRunningCallsAndGroups)
{
    TCTILogRec running = endedCall();
    // An end of 0 marks the call as still running. The start stays, so the record differs from
    // endedCall() in its end and duration alone.
    running.tilltime = 0;
    running.duration = 0;
    const TKLCallLogCellContext context;
    // A single blank, not an empty string; the group's empty cells further down do return an empty
    // string.
    EXPECT_EQ(KLCallLogCellText(running, klcolclTilltime, context), QStringLiteral(" "));
    EXPECT_EQ(KLCallLogCellText(running, klcolclDuration, context), QStringLiteral(" "));
    EXPECT_EQ(KLCallLogCellText(endedCall(), klcolclTilltime, context), QStringLiteral("10.03.2026 10:01:10"));
    // The 20 seconds from 10:00:50 to 10:01:10 appear as one minute, the value computed in
    // endedCall().
    EXPECT_EQ(KLCallLogCellText(endedCall(), klcolclDuration, context), QStringLiteral("1 min."));
    EXPECT_EQ(KLCallLogCellText(endedCall(), klcolclCalltype, context), QStringLiteral("Eingegangen"));
    TCTILogRec group;
    group.nodetype = ntctiMastergroup;
    group.groupbytext = QStringLiteral("Alpha GmbH");
    // A group without calls has no summary at all, rather than one that counts 0 calls.
    EXPECT_EQ(KLCallLogStaticText(group), QString());
    KLCallLogAddToGroupSum(endedCall(), &group, nullptr);
    // The running call counts as a call but adds no minutes: 1 + 1 calls and 1 + 0 minutes, giving
    // "2 Anrufe" and "1 min.".
    KLCallLogAddToGroupSum(running, &group, nullptr);
    EXPECT_EQ(group.totalcount, 2);
    EXPECT_EQ(group.duration, 1);
    EXPECT_EQ(KLCallLogStaticText(group), QStringLiteral("/ 2 Anrufe / Dauer: 1 min."));
    // In a group row column 0 carries the group's name; column 1 stays empty.
    EXPECT_EQ(KLCallLogCellText(group, 0, context), QStringLiteral("Alpha GmbH"));
    EXPECT_EQ(KLCallLogCellText(group, 1, context), QString());
    TCTILogRec commented = endedCall();
    // 1200 characters are more than the hint may hold, so the limit of 1000 for the whole hint has
    // to cut the comment.
    commented.nodecomment = QString(1200, u'x');
    EXPECT_LE(KLCallLogHint(commented).size(), 1000);
}

TEST(CallLogRules, TheDeleteQuestionNamesOneCallOrCountsThem)
{
    // The count picks the wording. With 1 the question names the number and the start of the call,
    // not its end; with 2 the record passed along no longer appears in the text.
    EXPECT_EQ(KLCallLogDeleteQuestion(endedCall(), 1),
              QStringLiteral("Wollen Sie wirklich den Anruf von 0221 111 um 10.03.2026 10:00:50 löschen?"));
    EXPECT_EQ(KLCallLogDeleteQuestion(endedCall(), 2), QStringLiteral("Wollen Sie die 2 Anrufe wirklich löschen?"));
}

TEST(CallLogRules, MenusFollowTheMastersAndTheFocusedCall)
{
    TKLCallLogLook l = everything();
    // The list now belongs to one client, so opening that client and grouping by client drop out
    // of the menus, while the time entry stays.
    l.masterClient_Nr = kKey;
    const TKLTreeMenu popup = KLCallLogPopupMenu(l);
    EXPECT_FALSE(KLMenuOffers(popup, QStringLiteral("Kunde öffnen")));
    EXPECT_TRUE(KLMenuOffers(popup, QStringLiteral("Zeitstempel erstellen")));
    EXPECT_FALSE(KLMenuOffers(KLCallLogDropDownMenu(pmcctiGroupByOpenPopupmenu, l), QStringLiteral("Kunde")));
    // a call of under a minute offers no time entry in the menu
    l.focused->tilltime = l.focused->fromtime;
    // The call has ended, unlike a running one, but its duration is 0, and that alone must take
    // the time entry out of the popup menu.
    l.focused->duration = 0;
    EXPECT_FALSE(KLMenuOffers(KLCallLogPopupMenu(l), QStringLiteral("Zeitstempel erstellen")));
    // the project dialog's list has neither button of a call's links
    TKLCallLogLook project = everything();
    project.masterParentProject_Nr = kKey;
    // A button's tag is the number of its command, so the commands can be looked for without
    // relying on captions.
    for (const TKLCallLogToolbutton &b : KLCallLogToolbuttons(project)) {
        EXPECT_NE(b.tag, int(pmcctiAddTimestamp));
        EXPECT_NE(b.tag, int(pmcctiAddContact));
    }
    // the record limit: "< Alle >" is -1, 50 is captioned on the button
    const TKLTreeMenu limits = KLCallLogDropDownMenu(pmcctiFilterRecordLimitOpenPopupMenu, l);
    const TKLTreeMenuItem *all = KLFindMenuItem(limits, QStringLiteral("< Alle >"));
    // Stops the test here if the entry is missing, because the next check reads through the
    // pointer.
    ASSERT_TRUE(all);
    // The menu's entry for no limit yields -1, whereas settings without a stored limit read as 0.
    EXPECT_EQ(KLCallLogLimitOfData(all->data), -1);
    EXPECT_EQ(KLCallLogLimitButtonCaption(50), QStringLiteral("Anzahl: 50"));
    EXPECT_EQ(KLCallLogLimitButtonCaption(-1), QStringLiteral("< Alle >"));
    EXPECT_EQ(KLCallLogGroupButtonCaption(klgbctiClient), QStringLiteral("G:Kunde"));
}

// Checks which columns are printed, their order and which one is marked as the main text. The
// column of the grouping is left out, since its value already heads the group.
TEST(CallLogRules, PrintedColumnsLeaveOutTheGroupedOne)
{
    const QList<int> shown{klcolclCalltype, klcolclPhonenumber, klcolclFromTime, klcolclTilltime, klcolclDuration,
                           klcolclClientname, klcolclContactname, klcolclProjectname, klcolclUsername};
    struct Case {
        TqvKLTreeCTILogGroupBy groupBy;
        QStringList captions;
        QString main;
    };
    // The main text depends on what is left: grouped by call type it is "Kunde", but grouped by
    // client that column is gone and "Projekt" takes over.
    const Case cases[] = {
        {klgbctiClient,
         {QStringLiteral("Typ"), QStringLiteral("Telefonnummer"), QStringLiteral("Von"), QStringLiteral("Bis"),
          QStringLiteral("Dauer"), QStringLiteral("Kontakt"), QStringLiteral("Projekt"), QStringLiteral("Mitarbeiter")},
         QStringLiteral("Projekt")},
        {klgbctiCalltype,
         {QStringLiteral("Telefonnummer"), QStringLiteral("Von"), QStringLiteral("Bis"), QStringLiteral("Dauer"),
          QStringLiteral("Kunde"), QStringLiteral("Kontakt"), QStringLiteral("Projekt"), QStringLiteral("Mitarbeiter")},
         QStringLiteral("Kunde")},
    };
    for (const Case &c : cases) {
        QStringList captions;
        QString main;
        // Captions are collected in printing order, so a column in the wrong place fails the
        // comparison as well as a missing one.
        for (const TKLCallLogPrintColumn &p : KLCallLogPrintColumns(shown, c.groupBy)) {
            captions << p.caption;
            if (p.mainText)
                main = p.caption;
        }
        EXPECT_EQ(captions, c.captions) << int(c.groupBy);
        EXPECT_EQ(main, c.main) << int(c.groupBy);
    }
    EXPECT_TRUE(KLCallLogPrintGroupOf(klgbctiNone).condition.isEmpty());
    // Calls without a client form a group too and need a caption of their own.
    EXPECT_TRUE(KLCallLogPrintGroupOf(klgbctiClient).caption.contains(QStringLiteral("< ohne Kunde >")));
    // Given one filled part out of four, the name is just that part, with no separators left over
    // from the empty ones.
    EXPECT_EQ(KLCallLogPrintFileName(QStringLiteral("Alpha"), QString(), QString(), QString()), QStringLiteral("Alpha"));
    EXPECT_EQ(KLCallLogPrintFileName(QString(), QString(), QString(), QStringLiteral("März 2026")),
              QStringLiteral("März 2026"));
    // The second argument decides the orientation: true gives landscape, false portrait.
    EXPECT_EQ(KLCallLogReportOptions(QString(), true).orientation, poLandscape);
    EXPECT_EQ(KLCallLogReportOptions(QString(), false).orientation, poPortrait);
}

} // namespace
} // namespace kl::test
