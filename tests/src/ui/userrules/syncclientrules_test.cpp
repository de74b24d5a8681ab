// The sync-client list's rules without a database: the order of a run's
// times, the run and client texts, the sort by whole days, the activation
// code, and which commands are enabled and listed.
#include "syncclientrules.h"

#include "kl_sysutils.h"
#include "timetexts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace kl {

using namespace synccmd;
namespace {

// Builds a moment in March 2026 as a day number plus a fraction of a day of 1440 minutes, so
// at(10, 8, 30) is day 10 plus 510 / 1440. The value carries no time zone. RunTexts below treats
// it as UTC.
TDateTime at(int day, int hour, int minute = 0)
{
    return EncodeDate(2026, 3, day).days() + (hour * 60 + minute) / 1440.0;
}

// A TDateTime of 0 stands for a time that is not set. If the swap looked only at which value is
// smaller, the "no end" case would count as an end before its start, and the 0 would move into the
// start.
TEST(SyncClientRules, RunTimesAreSwappedOnlyWhenBothAreSet)
{
    struct Case {
        const char *name;
        TDateTime start, end, shownStart, shownEnd;
    } cases[] = {
        {"in order", at(10, 8), at(10, 9), at(10, 8), at(10, 9)},
        {"end before start", at(10, 9), at(10, 8), at(10, 8), at(10, 9)},
        {"no end", at(10, 9), TDateTime(0), at(10, 9), TDateTime(0)},
        {"no start", TDateTime(0), at(10, 9), TDateTime(0), at(10, 9)},
    };
    for (const Case &c : cases) {
        // SyncRunOrderTimes changes both arguments in place, so each case hands in copies and
        // keeps its own values for the comparison.
        TDateTime start = c.start, end = c.end;
        SyncRunOrderTimes(start, end);
        EXPECT_DOUBLE_EQ(start.days(), c.shownStart.days()) << c.name;
        EXPECT_DOUBLE_EQ(end.days(), c.shownEnd.days()) << c.name;
    }
}

// One record is changed step by step, from no times to finished, then with range and counters,
// then still going. Each block relies on the fields set above it, so the blocks can't be reordered
// freely.
TEST(SyncClientRules, RunTexts)
{
    TSyncClientRec run;
    run.nodetype = ntscSyncRun;
    run.syncrun_appname = QStringLiteral("KLSync");
    run.syncrun_appversion = QStringLiteral("2.1");
    run.syncrun_sent = 4;
    run.syncrun_received = 7;
    // Neither time is set yet, and that alone decides the text: the filled name, version and
    // counters don't keep the run from being reported as invalid.
    EXPECT_EQ(SyncRunText(run), QStringLiteral("ungültiger oder abgebrochener Synchronisationseintrag!"));

    run.syncrun_TimeStart = at(10, 7);          // 08:00 in Berlin
    // 20 seconds as a fraction of the 86400 seconds of a day. That is under a minute, so the
    // duration reads "< 1 min." and not a count of minutes.
    run.syncrun_TimeEnd = TDateTime(at(10, 7).days() + 20.0 / 86400);
    // The first 19 characters are "am ", the ten of the date, a space and the five of the time. In
    // March before the change to summer time Berlin is one hour ahead of UTC, so 07:00 becomes
    // 08:00.
    EXPECT_EQ(SyncRunText(run).left(19), QStringLiteral("am 10.03.2026 08:00"));
    EXPECT_TRUE(SyncRunText(run).endsWith(QStringLiteral("(Dauer: < 1 min.)"))) << SyncRunText(run).toStdString();
    // 07:00 to 08:30 gives the 90 minutes expected below. The wording comes from
    // KLMinutesToDurationText itself, so this check pins the minutes and not the format.
    run.syncrun_TimeEnd = at(10, 8, 30);
    EXPECT_TRUE(SyncRunText(run).endsWith(
        QStringLiteral("(Dauer: %1)").arg(KLMinutesToDurationText(90, true, true))));
    // Range, warnings and errors have no part in the line as long as they are unset or zero. The
    // fuller line further down shows where they go.
    EXPECT_EQ(SyncRunStaticText(run), QStringLiteral("KLSync (v2.1) | Gesendet: 4 | Empfangen: 7"));
    // A finished run without warnings or errors gets -1 instead of a colour value.
    EXPECT_EQ(SyncClientTextColor(run, true), -1);

    // The range is expected exactly as stored and marked "(UTC)", while the start in SyncRunText
    // is shifted to local time.
    run.syncrun_SyncRangeStart = at(1, 0);
    run.syncrun_SyncRangeEnd = at(10, 0);
    run.syncrun_warnings = 2;
    run.syncrun_errors = 1;
    EXPECT_EQ(SyncRunStaticText(run),
              QStringLiteral("KLSync (v2.1) | Bereich: %1 - %2 (UTC) | Gesendet: 4 | Empfangen: 7 | Warnungen: 2 | "
                             "Fehler: 1")
                  .arg(DateTimeToStr(at(1, 0)), DateTimeToStr(at(10, 0))));
    // Errors win over warnings: the run has two warnings and one error and gets the error colour.
    EXPECT_EQ(SyncClientTextColor(run, true), 0xFF0000);

    // a run still going: no end
    run.syncrun_TimeEnd = TDateTime(0);
    // The errors go back to 0 so that the error colour can't hide the one expected below. The
    // warnings stay at 2.
    run.syncrun_errors = 0;
    EXPECT_TRUE(SyncRunText(run).endsWith(QStringLiteral("(Dauer: Nicht abgeschlossen)")));
    EXPECT_TRUE(SyncRunStaticText(run).startsWith(QStringLiteral("KLSync (v2.1) | Synchronisation läuft noch | ")));
    EXPECT_EQ(SyncClientTextColor(run, true), 0xCC0000);
}

TEST(SyncClientRules, ClientTextsAndColours)
{
    TSyncClientRec c;
    c.nodetype = ntscSyncClient;
    c.SyncClient_nr = QStringLiteral("{0B100000-0000-4000-8000-000000000001}");
    c.activationcode = QStringLiteral("12345");
    // LastSyncDate was not set, and the cell shows a placeholder for that instead of a date.
    EXPECT_EQ(SyncClientCellText(c, sccolLastSync, true), QStringLiteral("< Noch nie >"));
    // The stored key has braces, the cell shows it without them.
    EXPECT_EQ(SyncClientCellText(c, sccolSyncId, true), QStringLiteral("0B100000-0000-4000-8000-000000000001"));
    EXPECT_EQ(SyncClientCellText(c, sccolActivationCode, true), QStringLiteral("12345"));
    // The last argument decides whether the code may be seen. Without it the cell is empty and not
    // masked.
    EXPECT_EQ(SyncClientCellText(c, sccolActivationCode, false), QString());
    EXPECT_EQ(SyncClientTextColor(c, true), 0x808080);
    c.isActive = true;
    EXPECT_EQ(SyncClientTextColor(c, true), 0x000080);
    // The colour of an active client depends on the second argument: the same record gives
    // 0x000080 with true and -1 with false.
    EXPECT_EQ(SyncClientTextColor(c, false), -1);
    EXPECT_EQ(SyncClientCountText(c), QString());
    // A count of 0 gives an empty text above, so "/ 0" is not shown.
    c.totalcount = 3;
    EXPECT_EQ(SyncClientCountText(c), QStringLiteral("/ 3"));
}

TEST(SyncClientRules, DateSortComparesWholeDays)
{
    TSyncClientRec a, b;
    a.LastSyncDate = at(10, 23);
    b.LastSyncDate = at(10, 1);
    EXPECT_EQ(SyncClientCompare(a, b, sccolLastSync), 0);   // less than a day apart
    // Now the dates are 25 hours apart, one whole day, and the order counts. Before, 22 hours
    // apart, they compared as equal. Exchanging the arguments has to turn the sign, as a sort
    // needs it.
    b.LastSyncDate = at(9, 22);
    EXPECT_EQ(SyncClientCompare(a, b, sccolLastSync), 1);
    EXPECT_EQ(SyncClientCompare(b, a, sccolLastSync), -1);
    EXPECT_EQ(SyncClientCompare(TSyncClientRec{}, b, sccolLastSync), -1); // never sorts with 0
    a.lastname = QStringLiteral("ärger");
    b.lastname = QStringLiteral("Zander");
    // By code point "ä" comes after "Z", so a plain string comparison would fail here. The names
    // have to be compared by the language's rules. Only the sign is checked, not the value.
    EXPECT_LT(SyncClientCompare(a, b, sccolLastname), 0);
}

TEST(SyncClientRules, ActivationCodeIsFiveDigitsOneToNine)
{
    // Collects the digits of all 200 codes. With 1000 evenly drawn digits the chance that one of
    // the nine is missing is below 1 in 10^50, so the size check at the end doesn't fail by bad
    // luck.
    QSet<QChar> seen;
    for (int i = 0; i < 200; ++i) {
        const QString code = SyncClientNewActivationCode();
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^[1-9]{5}$")).match(code).hasMatch()) << code.toStdString();
        for (QChar ch : code)
            seen.insert(ch);
    }
    EXPECT_EQ(seen.size(), 9);
}

TEST(SyncClientRules, EnabledCommands)
{
    TSyncClientCommandState s;
    // With these rights granted, the opposite results for activating and deactivating come from
    // focusedActive and not from a missing right.
    s.rightNew = s.rightDelete = s.rightEdit = s.rightView = true;
    s.focusedKind = ntscSyncClient;
    s.key = QStringLiteral("{0B100000-0000-4000-8000-000000000001}");
    s.focusedActive = true;
    struct Case {
        int command;
        bool enabled;
    } cases[] = {
        {pmcscNew, true},           {pmcscDelete, true},        {pmcscActivate, false},
        {pmcscDeactivate, true},    {pmcscRemoveActivationcode, false}, {pmcscSendEmail, false},
        {pmcscGenerateActivationcode, true}, {pmcscPrint, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SyncClientCheckEnabled(s, c.command), c.enabled) << c.command;
    // Activating and deactivating exclude each other: turning this one field swaps which of the
    // two is enabled.
    s.focusedActive = false;
    EXPECT_TRUE(SyncClientCheckEnabled(s, pmcscActivate));
    EXPECT_FALSE(SyncClientCheckEnabled(s, pmcscDeactivate));
    // Read-only overrides a right: deleting was enabled in the table above with the same
    // rightDelete.
    s.readOnly = true;
    EXPECT_FALSE(SyncClientCheckEnabled(s, pmcscDelete));
    // Reset first, so that the refusal checked next is not caused by readOnly.
    s.readOnly = false;
    s.controlEnabled = false;
    EXPECT_FALSE(SyncClientCheckEnabled(s, pmcscGenerateActivationcode));
}

TEST(SyncClientRules, PopupMenuOfAClientAndOfARun)
{
    TSyncClientCommandState s;
    s.rightNew = s.rightDelete = s.rightEdit = s.rightEditUser = true;
    s.focusedKind = ntscSyncClient;
    QStringList captions;
    // Separators become "-" in the same list, so one comparison covers the captions, their order
    // and the grouping. Aktivieren and Deaktivieren are both listed: the menu leaves it to
    // SyncClientCheckEnabled which of them can be used.
    for (const TKLTreeMenuItem &item : SyncClientPopupMenu(s))
        captions << (item.isSeparator() ? QStringLiteral("-") : item.caption);
    EXPECT_EQ(captions, (QStringList{
                            QStringLiteral("Neue Synchronisation erstellen"), QStringLiteral("Synchronisation löschen"),
                            QStringLiteral("-"), QStringLiteral("Mitarbeiter öffnen"), QStringLiteral("-"),
                            QStringLiteral("Aktivieren"), QStringLiteral("Deaktivieren"), QStringLiteral("-"),
                            QStringLiteral("Neuen Aktivierungscode generieren"),
                            QStringLiteral("Aktivierungscode löschen"), QStringLiteral("-"),
                            QStringLiteral("Aktivierungsdatei erzeugen"), QStringLiteral("-"),
                            QStringLiteral("E-Mail an Mitarbeiter senden"),
                            QStringLiteral("Alle Synchronisationsläufe löschen")}));
    // The rights to edit stay granted, yet the client's commands disappear: the kind of the
    // focused node decides which block is listed. Deleting all runs is offered for both kinds.
    s.focusedKind = ntscSyncRun;
    s.rightNew = false;
    s.rootHasChildren = true;
    captions.clear();
    for (const TKLTreeMenuItem &item : SyncClientPopupMenu(s))
        captions << (item.isSeparator() ? QStringLiteral("-") : item.caption);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Synchronisationslauf löschen"),
                                     QStringLiteral("Alle Synchronisationsläufe löschen"), QStringLiteral("-"),
                                     QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen")}));
}

TEST(SyncClientRules, RunFilterCommandsAndCaptions)
{
    // A state turned into its command and back must give the same state. Two states sharing a
    // command would break this for one of them.
    for (TKLSyncRunFilterState state : {klscfsAll, klscfsOkOnly, klscfsErrorsOnly, klscfsErrorsAndWarningsOnly})
        EXPECT_EQ(SyncRunFilterOfCommand(SyncRunFilterCommand(state)), int(state));
    // A command that is no filter gives -1, which can't be mistaken for one of the four states.
    EXPECT_EQ(SyncRunFilterOfCommand(pmcscActivate), -1);
    EXPECT_EQ(SyncRunFilterCaption(klscfsErrorsAndWarningsOnly), QStringLiteral("Nur Fehlerhafte und Warnungen"));
    EXPECT_TRUE(SyncRunPassesFilter(klscfsOkOnly, 0, 0));
    EXPECT_FALSE(SyncRunPassesFilter(klscfsOkOnly, 1, 0));
    // The first number counts warnings and the second errors: 1, 0 passes the filter for errors
    // and warnings but not the one for errors only.
    EXPECT_TRUE(SyncRunPassesFilter(klscfsErrorsAndWarningsOnly, 1, 0));
    EXPECT_FALSE(SyncRunPassesFilter(klscfsErrorsOnly, 1, 0));
}

} // namespace
} // namespace kl
