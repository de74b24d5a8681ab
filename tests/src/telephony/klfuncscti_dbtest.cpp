// The telephony procedures on every test server, driven by the scripted line
// and the pinned clock: the own-number filter, the call log, the actions of a
// connected call, two calls at once, dialling, and hostile caller ids.
#include "telephony_testkit.h"

#include "kl_desktop.h"
#include "projectops.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::marchAt;
using kl::test::str;

namespace {

// Plays scripted calls through the telephony code and then compares what it left behind: rows in
// ctilog and times, the shared state in KLCTIState and KLRunningEntry, and the broadcasts, alerts,
// dialogs and messages the fixture collects. A test first writes its settings, then opens the line
// with play and moves time on with runTo, whose argument is in milliseconds from the start of the
// script. Settings, hooks and queued answers have to be in place before the runTo that reaches the
// event reading them. The collecting lists grow during a test, so loops that compare a whole list
// or a row count clear it at the start of a pass.
class TelephonyCoreDbTest : public test::TelephonyDbTest {};

TEST_F(TelephonyCoreDbTest, OnlyCallsToTheOwnNumberAreLoggedAlertedAndActedOn)
{
    // Only the extension is set, while the script delivers full numbers: +498214711 ends in 4711
    // and passes, +498214712 differs in the last digit and is dropped without row, alert or
    // action.
    settings->CTI_Phonenumber = QStringLiteral("4711");
    settings->CTI_Incoming_ShowInfo = true;
    settings->CTI_Incoming_ActionNumberFound = klctiaOpenClient;
    struct Case {
        QString called;
        bool passes;
    };
    for (const Case &c : {Case{QStringLiteral("+498214711"), true}, Case{QStringLiteral("+498214712"), false}}) {
        SCOPED_TRACE(str(c.called));
        // Both passes count rows and alerts from zero; the row of the first case would otherwise
        // make the rejected call look logged.
        exec(QStringLiteral("delete from ctilog"));
        broadcasts.clear();
        alerts.clear();
        ASSERT_TRUE(play(incomingCall(1, kCaller, c.called)));
        runTo(10000);
        EXPECT_EQ(callLogRows(), c.passes ? 1 : 0);
        EXPECT_EQ(heard(klitClient, klicsOpenDialogEdit, kClient), c.passes);
        // The ring alert and the hang-up alert.
        EXPECT_EQ(alerts.size(), c.passes ? 2 : 0) << str(alerts.join(u'|'));
        EXPECT_EQ(KLCTIState().actedCallId, -1);   // re-armed at the end
    }
}

TEST_F(TelephonyCoreDbTest, TheCallLogRowOfAKnownCaller)
{
    // Ties project P to the caller's number, so that the lookup finds a project as well as the
    // contact and its client.
    exec(QStringLiteral("update projects set cti_phonenumber = ? where project_nr = ?"), {kContactPhone, P});
    // The number arrives in a foreign spelling to show that it is normalized before lookup and
    // storage: 0049 821 555 1234 loses its blanks, 0049 becomes +49, and the row holds
    // +498215551234. The quotes keep the blanks inside one script field.
    ASSERT_TRUE(play(incomingCall(1, QStringLiteral("\"0049 821 555 1234\""), kOwn, 0, 220000)));
    runTo(0);
    ASSERT_EQ(callLogRows(), 1);
    // Read while the call is still connected, because the end of the call empties callLogNr and
    // the key is needed for the checks after it.
    const QString key = KLCTIState().callLogNr;
    EXPECT_EQ(logText(QStringLiteral("ctilog_nr")), key);
    EXPECT_TRUE(heard(klitCTILog, klicsNew, key));
    EXPECT_EQ(logText(QStringLiteral("calltype")), QStringLiteral("0"));
    EXPECT_EQ(logText(QStringLiteral("phonenumber")), kCaller);
    EXPECT_EQ(logText(QStringLiteral("phonenumber_user")), kOwn);
    EXPECT_EQ(logText(QStringLiteral("contact_nr")), kContact);
    EXPECT_EQ(logText(QStringLiteral("client_nr")), kClient);
    EXPECT_EQ(logText(QStringLiteral("project_nr")), P);
    EXPECT_EQ(logText(QStringLiteral("creator_nr")), test::kUserS);
    // An open call is recognised by its missing end time. The running time entry carries the key
    // of the same row, which links the two while the call lasts.
    EXPECT_EQ(logText(QStringLiteral("tilltime")), QStringLiteral("<null>"));
    EXPECT_EQ(KLRunningEntry().CallCtilog_nr, key);

    // 10:00:10 to 10:03:50: both cut to the minute, three minutes.
    runTo(220000);
    // Rounding the 220 seconds would give 4 minutes; cutting 10:00:10 to 10:00 and 10:03:50 to
    // 10:03 gives 3. The times themselves are stored with their seconds, as the next two checks
    // show.
    EXPECT_EQ(count(QStringLiteral("select duration from ctilog")), 3);
    EXPECT_EQ(dateTime(QStringLiteral("select fromtime from ctilog")), marchAt(9, 10, 0, 10));
    EXPECT_EQ(dateTime(QStringLiteral("select tilltime from ctilog")), marchAt(9, 10, 3, 50));
    // The last change in UTC (Berlin is an hour ahead in March).
    EXPECT_EQ(dateTime(QStringLiteral("select lastchange from ctilog")), marchAt(9, 9, 3, 50));
    EXPECT_TRUE(heard(klitCTILog, klicsRereadItem, key));
    EXPECT_TRUE(KLCTIState().callLogNr.isEmpty());
    // A closed row is not closed again.
    EXPECT_FALSE(CloseCallLog(key));
}

TEST_F(TelephonyCoreDbTest, AnUnknownCallerWithNothingToDoKeepsTheNoneKeys)
{
    settings->CTI_Incoming_ActionNumberNotFound = klctiuNothing;
    ASSERT_TRUE(play(incomingCall(1, QStringLiteral("+49301234567"), kOwn)));
    runTo(10000);
    ASSERT_EQ(callLogRows(), 1);
    // The row of an unknown caller holds this fixed key in its three reference columns, not an
    // empty value, so a query for such calls has to compare with it.
    const QString none = QString::fromUtf16(KLCTINoneGuid);
    EXPECT_EQ(logText(QStringLiteral("client_nr")), none);
    EXPECT_EQ(logText(QStringLiteral("contact_nr")), none);
    EXPECT_EQ(logText(QStringLiteral("project_nr")), none);
    EXPECT_NE(logText(QStringLiteral("tilltime")), QStringLiteral("<null>"));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(TelephonyCoreDbTest, AnUnknownCallerGetsTheContactTheActionMade)
{
    settings->CTI_Incoming_ActionNumberNotFound = klctiuNewContact;
    QStringList asked;
    // Stands in for the dialog that creates a contact: it hands client and contact back through
    // the reference parameters and reports success by returning true. It also notes
    // pendingCallNumber, since that value is set only while the hook runs and is empty again by
    // the time runTo returns.
    KLAddContactForCallHook().set([&](void *, const QString &number, QString &client, QString &contact) {
        asked << number + u'|' + KLCTIState().pendingCallNumber;
        client = kClient;
        contact = kContact;
        return true;
    });
    ASSERT_TRUE(play(incomingCall(1, QStringLiteral("+49301234567"), kOwn)));
    runTo(1000);
    EXPECT_EQ(asked, QStringList{QStringLiteral("+49301234567|+49301234567")});
    EXPECT_TRUE(KLCTIState().pendingCallNumber.isEmpty());
    // The row must end up with the keys the hook returned, not with the none keys an unknown
    // caller has when no action runs.
    EXPECT_EQ(logText(QStringLiteral("contact_nr")), kContact);
    EXPECT_EQ(logText(QStringLiteral("client_nr")), kClient);
}

TEST_F(TelephonyCoreDbTest, TheActionsOfAKnownNumber)
{
    // With the question switched off the action runs directly; otherwise an answer would have to
    // be queued for each call.
    settings->CTI_Incoming_AskBeforeAction = false;
    // Pins the numeric values of these enumerators. An entry inserted before one of them shifts
    // its number, and the test then stops here and not at a broadcast that is hard to read.
    ASSERT_EQ(int(klitClient), 10);
    ASSERT_EQ(int(klicsOpenDialogEdit), 8);
    ASSERT_EQ(int(klitClientManagerGoto), 29);
    ASSERT_EQ(int(klitClientManagerPhoneFilter), 31);
    struct Case {
        int action;
        TKLItemType type;
        TKLItemChangedState state;
        QString key, data;
    };
    // The two client actions carry the client in the key and leave data empty. The phone filter
    // does the reverse and sends the normalized number in data, so swapping the last two fields
    // would break the match.
    const Case cases[] = {
        {klctiaOpenClient, klitClient, klicsOpenDialogEdit, kClient, QString()},
        {klctiaGotoClient, klitClientManagerGoto, klicsNone, kClient, QString()},
        {klctiaPhoneFilter, klitClientManagerPhoneFilter, klicsNone, QString(), kCaller},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        broadcasts.clear();
        settings->CTI_Incoming_ActionNumberFound = c.action;
        ASSERT_TRUE(play(incomingCall(1, kCaller, kOwn)));
        runTo(1000);
        EXPECT_TRUE(heard(c.type, c.state, c.key, c.data)) << str(broadcasts.join(u' '));
        EXPECT_TRUE(dialogs.isEmpty());
        // Plays the call to its end before the next pass reuses call id 1, so the next action does
        // not meet a call that still counts as acted on.
        runTo(10000);
    }
    // The client note gets client and contact.
    settings->CTI_Incoming_ActionNumberFound = klctiaClientNote;
    ASSERT_TRUE(play(incomingCall(1, kCaller, kOwn)));
    runTo(1000);
    // The whole list is compared, so the note must be opened exactly once, with the client first
    // and the contact second.
    EXPECT_EQ(notes, QStringList{kClient + u'/' + kContact});
}

TEST_F(TelephonyCoreDbTest, ANoToTheQuestionSkipsTheActionButTheCallIsLogged)
{
    settings->CTI_Incoming_AskBeforeAction = true;
    settings->CTI_Incoming_ActionNumberFound = klctiaOpenClient;
    // The answer is queued before the call is played, because the question is raised from inside
    // runTo when the call connects.
    notifier->answers << mrNo;
    ASSERT_TRUE(play(incomingCall(1, kCaller, kOwn)));
    runTo(1000);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Eingehender Anruf"));
    EXPECT_TRUE(notifier->messages[0].text.endsWith(QStringLiteral("CTI-Aktion\n\n\"Kunde öffnen\"\n\ndurchführen?")))
        << str(notifier->messages[0].text);
    // Answering no suppresses only the action. The row is still written, and it keeps the contact
    // and client the lookup found, so the log does not depend on the answer.
    EXPECT_FALSE(heard(klitClient, klicsOpenDialogEdit, kClient));
    ASSERT_EQ(callLogRows(), 1);
    EXPECT_EQ(logText(QStringLiteral("contact_nr")), kContact);
    EXPECT_EQ(logText(QStringLiteral("client_nr")), kClient);
    EXPECT_EQ(messageCloses, QList<int>{1});
    runTo(10000);
    EXPECT_NE(logText(QStringLiteral("tilltime")), QStringLiteral("<null>"));
}

TEST_F(TelephonyCoreDbTest, TheSelectionDialogOpensWithoutQuestion)
{
    settings->CTI_Incoming_AskBeforeAction = true;
    settings->CTI_Incoming_ActionNumberFound = klctiaDialog;
    // Uses call id 4 so that the check on dialogs proves the id of this call is passed on; with id
    // 1 a fixed value could pass unnoticed.
    ASSERT_TRUE(play(incomingCall(4, kCaller, kOwn)));
    runTo(1000);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(dialogs, QList<int>{4});
    // The end closes the call dialog again.
    const int closesBefore = dialogCloses;
    runTo(10000);
    EXPECT_GT(dialogCloses, closesBefore);
}

TEST_F(TelephonyCoreDbTest, ASecondCallRunsNoActionAndItsEndLeavesTheFirstCallsEntryRunning)
{
    exec(QStringLiteral("update projects set cti_phonenumber = ? where project_nr = ?"), {kContactPhone, P});
    settings->CTI_Incoming_ActionNumberFound = klctiaClientProject;
    // The second call lies wholly inside the first, which has no end event in this script. Call 1
    // connects at 60 s and starts P; call 2 connects at 125 s and ends at 180 s while call 1 is
    // still up.
    ASSERT_TRUE(play(QStringLiteral("t=0 begin 1 in %1 %2\n"
                                    "t=60000 connected 1 in\n"
                                    "t=120000 begin 2 in %1 %2\n"
                                    "t=125000 connected 2 in\n"
                                    "t=180000 end 2 in\n")
                         .arg(kCaller, kOwn)));
    runTo(60000);
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, P);
    EXPECT_EQ(KLCTIState().ctiProjectNr, P);
    EXPECT_EQ(KLCTIState().actedCallId, 1);
    runTo(125000);
    EXPECT_EQ(liveEntries(P), 1);
    // The second call gets no row of its own either. actedCallId stays at 1, and this is what
    // tells the end of call 2 apart from the end of the call that started P.
    EXPECT_EQ(callLogRows(), 1);
    EXPECT_EQ(KLCTIState().actedCallId, 1);
    runTo(180000);
    // If an end were not compared with the acted-on call, hanging up call 2 would stop P and stops
    // would contain it.
    EXPECT_TRUE(stops.isEmpty()) << str(stops.join(u' '));
    EXPECT_EQ(KLRunningEntry().ActiveProject_nr, P);
}

TEST_F(TelephonyCoreDbTest, TheEndOfTheActedOnCallStopsItsProject)
{
    exec(QStringLiteral("update projects set cti_phonenumber = ? where project_nr = ?"), {kContactPhone, P});
    settings->CTI_Incoming_ActionNumberFound = klctiaClientProject;
    ASSERT_TRUE(play(incomingCall(1, kCaller, kOwn, 0, 180000)));
    runTo(0);
    ASSERT_EQ(KLRunningEntry().ActiveProject_nr, P);
    runTo(180000);
    // P is stopped exactly once, and both the running entry and the project remembered for the
    // call are emptied, so a later call starts with neither.
    EXPECT_EQ(stops, QStringList{P});
    EXPECT_TRUE(KLRunningEntry().ActiveProject_nr.isEmpty());
    EXPECT_TRUE(KLCTIState().ctiProjectNr.isEmpty());
    // The entry of the call keeps the call's row.
    EXPECT_EQ(text(QStringLiteral("select ctilog_nr from times where project_nr = :p"), {{"p", P}}),
              logText(QStringLiteral("ctilog_nr")));
}

TEST_F(TelephonyCoreDbTest, StartedProjectsBecomeTheCallsProject)
{
    grant({KLRightProjectStart, KLRightNewProject1});
    settings->QuickStartActive = true;
    QStringList made;
    // Stands in for the dialog that creates contact and project. Unlike the contact hook it also
    // starts the time entry on Q itself, and its result is that of the start, so a failed start is
    // reported as a failed action.
    KLAddContactAndCallProjectHook().set([&](void *, const QString &number, bool incoming, QString &client,
                                             QString &contact, QString &project) {
        // The flag is formatted as a number, so an incoming call from +49301234567 is noted as
        // "+49301234567 1".
        made << QStringLiteral("%1 %2").arg(number).arg(incoming);
        client = kClient;
        contact = kContact;
        project = Q;
        return StartTimestampSimple(nullptr, Q, QString(), QString(), false, QString(), 0);
    });
    // Each case uses one of the two action settings and leaves the other at 0, depending on
    // whether the caller is known to the lookup.
    struct Case {
        QString caller;
        int known, unknown;
        bool quickStart;   // else the project Q of the hook
    };
    const Case cases[] = {
        {kCaller, klctiaQuickStart, 0, true},
        {QStringLiteral("+49301234567"), 0, klctiuQuickStart, true},
        {QStringLiteral("+49301234567"), 0, klctiuContactAndProject, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.known << '/' << c.unknown);
        exec(QStringLiteral("delete from ctilog"));
        stops.clear();
        settings->CTI_Incoming_ActionNumberFound = c.known;
        settings->CTI_Incoming_ActionNumberNotFound = c.unknown;
        ASSERT_TRUE(play(incomingCall(1, c.caller, kOwn, 0, 120000)));
        runTo(0);
        // Taken before the end of the call, which empties ActiveProject_nr. A quick start makes a
        // new project whose key the test cannot know beforehand, so the later comparison with
        // stops relies on this copy.
        const QString running = KLRunningEntry().ActiveProject_nr;
        ASSERT_TRUE(IsGUIDSet(running)) << str(notifier->texts().join(u'|'));
        EXPECT_EQ(KLCTIState().ctiProjectNr, running);
        if (c.quickStart)
            EXPECT_TRUE(projectText(running, QStringLiteral("projectname")).startsWith(QStringLiteral("Schnellstart")));
        else
            EXPECT_EQ(running, Q);
        // An unknown caller's row takes the project; a known one keeps what the lookup found.
        if (c.unknown != 0)
            EXPECT_EQ(logText(QStringLiteral("project_nr")), running);
        runTo(120000);
        EXPECT_EQ(stops, QStringList{running});
        EXPECT_TRUE(KLRunningEntry().ActiveProject_nr.isEmpty());
    }
    // One entry after three cases: only the contact-and-project action goes through the hook, the
    // two quick starts do not.
    EXPECT_EQ(made, QStringList{QStringLiteral("+49301234567 1")});
}

TEST_F(TelephonyCoreDbTest, AnOutgoingCallAndTheRingSounds)
{
    settings->CTI_Outgoing_ShowInfo = true;
    settings->CTI_Outgoing_PlaySound = true;
    settings->CTI_Outgoing_ActionNumberFound = klctiaGotoClient;
    // For an outgoing call the script still names the remote number first and the own number
    // second. The call dials at 0, connects at 1 s and ends at 4 s, so each step can be checked on
    // its own.
    ASSERT_TRUE(play(QStringLiteral("t=0 dialing 2 out %1 %2\nt=1000 connected 2 out\nt=4000 end 2 out\n")
                         .arg(kCaller, kOwn)));
    runTo(0);
    // The sound belongs to the dialling phase: it runs after the first event and has to be silent
    // once the call is connected.
    EXPECT_TRUE(CTIRingSoundRunning());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith(QStringLiteral("Ausgehender Anruf\n\nGesprächspartner: +498215551234")))
        << str(alerts[0]);
    runTo(1000);
    EXPECT_FALSE(CTIRingSoundRunning());
    // The type is 1 for outgoing and 0 for incoming calls. The columns keep their meaning in both
    // directions: phonenumber is the other party, phonenumber_user the own line.
    EXPECT_EQ(logText(QStringLiteral("calltype")), QStringLiteral("1"));
    EXPECT_EQ(logText(QStringLiteral("phonenumber_user")), kOwn);
    EXPECT_EQ(logText(QStringLiteral("phonenumber")), kCaller);
    EXPECT_TRUE(heard(klitClientManagerGoto, klicsNone, kClient));
    runTo(4000);
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts[1].startsWith(QStringLiteral("Aufgelegt\n\nGesprächspartner: +498215551234"))) << str(alerts[1]);
    // A line of that telephone system never rings.
    settings->CTI_Line = QStringLiteral("AVM TAPI Services");
    CTIStartRingSound(false);
    EXPECT_FALSE(CTIRingSoundRunning());
}

TEST_F(TelephonyCoreDbTest, HostileCallerIdsAreStoredNormalizedAndCut)
{
    settings->CTI_Incoming_ActionNumberNotFound = klctiuNothing;
    // Longer than KLCTIPhoneNumberLength, so the stored number has to be shortened to that many
    // digits and the insert must still succeed.
    const QString digits300 = QString(300, u'7');
    struct Case {
        QString callerField;
        QString stored;
    };
    // Normalizing keeps digits and a leading plus. The SQL fragment shrinks to its single digit 0;
    // in the last case the word, blanks, brackets and hyphen go and 0049 becomes +49, which leaves
    // +49821555.
    const Case cases[] = {
        {QStringLiteral("\"0'); drop table ctilog;--\""), QStringLiteral("0")},
        {digits300, QString(KLCTIPhoneNumberLength, u'7')},
        {QStringLiteral("\"Büro 0049 (821) 55-5\""), QStringLiteral("+49821555")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(str(c.callerField));
        exec(QStringLiteral("delete from ctilog"));
        ASSERT_TRUE(play(QStringLiteral("t=0 connected 1 in %1 %2\nt=60000 end 1 in\n").arg(c.callerField, kOwn)));
        runTo(0);
        runTo(60000);
        // Reading the row back also shows that the table survived the text in the caller field.
        ASSERT_EQ(callLogRows(), 1);
        EXPECT_EQ(logText(QStringLiteral("phonenumber")), c.stored);
        // From 10:00:10 to 10:01:10 is one minute after both times are cut to 10:00 and 10:01.
        EXPECT_EQ(count(QStringLiteral("select duration from ctilog")), 1);
    }
}

TEST_F(TelephonyCoreDbTest, TheTextsOfACall)
{
    exec(QStringLiteral("update projects set cti_phonenumber = ? where project_nr = ?"), {kContactPhone, P});
    // A dash in the script stands for a number that was not delivered. Call 2 lacks the caller,
    // call 3 lacks both numbers, and the texts have to fill these gaps.
    ASSERT_TRUE(play(QStringLiteral("t=0 begin 1 in %1 %2\nt=0 begin 2 in - %2\nt=0 begin 3 out - -\n").arg(kCaller, kOwn)));
    runTo(0);
    TelephonyLine *line = CTILine();
    ASSERT_EQ(line->calls().size(), 3);
    // Copies of the calls, so that the texts below, one of which takes a pointer, do not depend on
    // the list that the line hands out.
    const TelephonyCall known = line->calls().at(0), hidden = line->calls().at(1), out = line->calls().at(2);
    // With true the text opens with the direction as a heading; the same function called with
    // false starts directly at the line of the other party.
    EXPECT_EQ(GetCallInfoText(line, known, true),
              QStringLiteral("Eingehender Anruf\n\nAnrufer: +498215551234\nHans Huber (Kunde)\nProjekt P\n\n"
                             "Für Anschluss: +498214711"));
    EXPECT_EQ(GetCallInfoText(line, hidden, false),
              QStringLiteral("Anrufer: < Nummer unterdrückt >\n< unbekannt >\n\nFür Anschluss: +498214711"));
    // Call 3 carries no own number, so its text falls back to this setting and shows it as typed,
    // 0821 4711, without normalizing it.
    settings->CTI_Phonenumber = QStringLiteral("0821 4711");
    EXPECT_EQ(GetCallInfoText(line, out, false),
              QStringLiteral("Gesprächspartner: < Nummer unterdrückt >\n< unbekannt >\n\nVon Anschluss: 0821 4711"));
    EXPECT_EQ(GetCallStatusText(line, &known, true),
              QStringLiteral("Eingehend : Eingehender Anruf USR:+498214711 REM:+498215551234 Leitungen: 3/2"));
    // Without a call the status is a plain dash; an action number that has no text yields an empty
    // string.
    EXPECT_EQ(GetCallStatusText(line, nullptr, false), QStringLiteral("-"));
    EXPECT_EQ(GetCTIActionText(klctiaPhoneFilter), QStringLiteral("Telefonnummer in Kundenverwaltung suchen"));
    EXPECT_EQ(GetCTIActionText(7), QString());
}

TEST_F(TelephonyCoreDbTest, TheLoggerHearsEachEvent)
{
    QStringList lines;
    // Set before the line is played, since the begin event to be found in the log comes at time 0.
    KLCTIDebugLogHook().set([&](const QString &l) { lines << l; });
    ASSERT_TRUE(play(incomingCall(1, kCaller, kOwn)));
    runTo(0);
    ASSERT_FALSE(lines.isEmpty());
    const QString separator = QString(100, u'=');
    // An entry starts with the pinned clock, 10:00:10 at the start of the script, followed by the
    // event and the status text, and closes with a blank line and 100 equal signs.
    EXPECT_TRUE(lines.contains(QStringLiteral("10:00:10 : KLCTIEventOnCallBegin : Eingehend : Eingehender Anruf "
                                              "USR:+498214711 REM:+498215551234\n\n")
                               + separator + u'\n'))
        << str(lines.join(u'#'));
    EXPECT_TRUE(heard(klitCTIRefreshStatus, klicsNone, QString()));
    // Suspended broadcasts log nothing.
    lines.clear();
    {
        KLScopedItemChangedSuspend quiet;
        runTo(1000);
    }
    EXPECT_TRUE(lines.isEmpty()) << str(lines.join(u'#'));
}

TEST_F(TelephonyCoreDbTest, DiallingOnTheLineAndWithout)
{
    // This call gives the test an open line to dial on and is also the active call, number 5, that
    // the digits and the hang-up further down refer to.
    ASSERT_TRUE(play(QStringLiteral("t=0 begin 5 out 08215551234 4711\n")));
    runTo(0);
    // The record of dialled numbers, the prepared failure and the sent digits exist on the
    // scripted line, so the general line pointer has to be cast to it.
    auto *line = qobject_cast<ScriptedLine *>(CTILine());
    ASSERT_TRUE(line);
    settings->CTI_StripOwnCountryAndAreaCode = true;
    settings->CTI_PredialZero = true;
    struct Case {
        int mode;
        QString dialled;
    };
    // Modes 0 and 1 strip the own country and area code and then put the zero in front: +49 (821)
    // 555-1234 becomes 5551234, then 05551234. Mode 2 strips in the same way but leaves the zero
    // out.
    for (const Case &c : {Case{0, QStringLiteral("05551234")}, Case{1, QStringLiteral("05551234")},
                          Case{2, QStringLiteral("5551234")}})
        EXPECT_TRUE(CTIDial(nullptr, QStringLiteral("+49 (821) 555-1234"), c.mode)) << c.mode;
    EXPECT_EQ(line->madeCalls(), (QStringList{QStringLiteral("05551234"), QStringLiteral("05551234"),
                                              QStringLiteral("5551234")}));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Anruf wird vermittelt"));
    EXPECT_EQ(notifier->messages.last().dontAskAgainKey, QString::fromUtf16(KLAskCTICallPlaced));

    // The failure is registered for 0999 because it is matched after the predial zero is added:
    // CTIDial gets 999 with mode 1. The reason given here must reach the user unchanged as the
    // message text.
    line->failNumber(QStringLiteral("0999"), QStringLiteral("Leitung besetzt"));
    settings->CTI_StripOwnCountryAndAreaCode = false;
    EXPECT_FALSE(CTIDial(nullptr, QStringLiteral("999"), 1));
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Telefonie"));
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Leitung besetzt"));

    EXPECT_TRUE(CTIHasActiveCall());
    EXPECT_TRUE(CTISendDigits(QStringLiteral("7")));
    EXPECT_TRUE(CTIDropCall());
    // The scripted line notes the call id before the digits, so 5:7 means that the 7 went to call
    // 5, the same call the hang-up has to reach.
    EXPECT_EQ(line->sentDigits(), QStringList{QStringLiteral("5:7")});
    EXPECT_EQ(line->droppedCalls(), QList<int>{5});

    // The dial dialog opens only with a line; without one the desktop dials a tel: address.
    QStringList dialDialogs;
    KLShowCTIMakeCallHook().set([&](void *, const QString &client, const QString &contact, bool autoDial,
                                    const QString &number) {
        dialDialogs << QStringLiteral("%1 %2 %3 %4").arg(client, contact).arg(autoDial).arg(number);
    });
    // The contact key is malformed and must not reach the dialog. It arrives as an empty string,
    // which is why two blanks stand between the client and the 1 for automatic dialling in the
    // expected text.
    CTIMakeCall(nullptr, kClient, QStringLiteral("x'--"), true, QStringLiteral("0821 555"));
    EXPECT_EQ(dialDialogs, QStringList{kClient + QStringLiteral("  1 0821 555")});
    FreeCTI();
    EXPECT_FALSE(CTIHasActiveCall());
    // Replaces the desktop for the rest of the test, so that the address is recorded and can be
    // read back.
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scopedHost(host);
    // Only the digits may get into the address: 0821 / 555-1234; rm -rf turns into
    // tel:08215551234. The dialog count stays at 1, which shows that the hook was not used this
    // time.
    CTIMakeCall(nullptr, kClient, kContact, false, QStringLiteral("0821 / 555-1234; rm -rf"));
    EXPECT_EQ(dialDialogs.size(), 1);
    EXPECT_EQ(host->lastOpenedUrl(), QStringLiteral("tel:08215551234"));
    // The hook holds a reference to the local list dialDialogs, so it is removed before that list
    // goes out of scope.
    KLShowCTIMakeCallHook().set({});
}

TEST_F(TelephonyCoreDbTest, OpeningTheLine)
{
    // A device other than the scripted line, a malformed script: the error, no line.
    struct Case {
        QString device;
        QString message;
    };
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("t=0 begin 1 in 1 2\nt=5 ring 1 in\n");
    }
    for (const Case &c : {Case{QStringLiteral("AVM TAPI Services"), QStringLiteral("AVM TAPI Services")},
                          Case{QStringLiteral("scripted:") + bad, QStringLiteral("Zeile 2: ")}}) {
        notifier->messages.clear();
        EXPECT_FALSE(InitCTI(nullptr, nullptr, c.device)) << str(c.device);
        EXPECT_EQ(CTILine(), nullptr);
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Telefonie"));
        EXPECT_TRUE(notifier->messages[0].text.startsWith(QStringLiteral("Error opening TAPI line device: ")));
        EXPECT_TRUE(notifier->messages[0].text.contains(c.message)) << str(notifier->messages[0].text);
    }
    // Without the module or the user's switch: nothing, and no message.
    notifier->messages.clear();
    // One of the two switches is off in each pass: first the module with the user allowed, then
    // the user with the module active. Either one alone must keep the line from opening.
    for (const bool module : {false, true}) {
        config->ModuleActiveCTI = module;
        KLSetCurrentUserHasCTI(!module);
        EXPECT_FALSE(play(incomingCall(1, kCaller, kOwn)));
        EXPECT_EQ(CTILine(), nullptr);
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
    // Both switches are turned on again because the restart below needs them.
    config->ModuleActiveCTI = true;
    KLSetCurrentUserHasCTI(true);
    // RestartCTI opens the user's line again; a lost line says so and leaves the dialogs open.
    ASSERT_TRUE(play(QStringLiteral("t=0 begin 1 in %1 %2\nt=500 lost\n").arg(kCaller, kOwn)));
    EXPECT_TRUE(RestartCTI());
    ASSERT_NE(CTILine(), nullptr);
    // Counted after the restart, so that only a close caused by losing the line at 500 ms could
    // change the number.
    const int closes = dialogCloses;
    runTo(500);
    // A lost line is closed but stays reachable through CTILine, unlike a line that failed to
    // open, for which CTILine is null.
    EXPECT_FALSE(CTILine()->isOpen());
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Telefonie"));
    EXPECT_EQ(dialogCloses, closes);
}

TEST_F(TelephonyCoreDbTest, OpeningTheLineShowsItsProgressOnlyWhenItIsToOpenOne)
{
    // One direction is enough to show progress; with both off, with a blank line name, or without
    // the module or the user's permission there is nothing to open. The name only has to be
    // non-blank, no script is read for it.
    const struct {
        bool module, user, incoming, outgoing;
        const char *line;
        bool shows;
    } cases[] = {
        {true, true, true, false, "scripted:x", true},   {true, true, false, true, "scripted:x", true},
        {true, true, false, false, "scripted:x", false}, {true, true, true, true, "  ", false},
        {false, true, true, true, "scripted:x", false},  {true, false, true, true, "scripted:x", false},
    };
    for (const auto &c : cases) {
        config->ModuleActiveCTI = c.module;
        KLSetCurrentUserHasCTI(c.user);
        settings->CTI_Incoming_Active = c.incoming;
        settings->CTI_Outgoing_Active = c.outgoing;
        settings->CTI_Line = QString::fromUtf8(c.line);
        EXPECT_EQ(CTIInitShowsProgress(), c.shows) << c.module << c.user << c.incoming << c.outgoing << c.line;
    }
    // The last row leaves the user's switch off, so both are put back to on.
    config->ModuleActiveCTI = true;
    KLSetCurrentUserHasCTI(true);
}

TEST_F(TelephonyCoreDbTest, ACallProjectUnderTheClient)
{
    grant({KLRightNewProject1, KLRightProjectStart});
    // A project made here refers to this type by its fixed key, as the check on projecttype_nr
    // shows, so the row is added first.
    exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Telefon', 1)"),
         {QString::fromUtf16(KLProjecttypeTelefon)});
    QString project;
    // Without a client the call fails at once. It also asks nothing: after the next call there is
    // still only one query in the list.
    EXPECT_FALSE(AddCallProject(nullptr, QString(), QString(), project, false));
    // Asked: cancelled makes nothing; a name makes the project of that name.
    EXPECT_FALSE(AddCallProject(nullptr, kClient, QString(), project, true));
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries[0].caption, QStringLiteral("Neues Telefonprojekt anlegen"));
    EXPECT_EQ(notifier->textQueries[0].label, QStringLiteral("Projektname"));
    EXPECT_EQ(notifier->textQueries[0].maxLength, 250);
    EXPECT_EQ(notifier->startTexts[0], QStringLiteral("Telefon"));
    notifier->textEntries << QStringLiteral("Hotline");
    ASSERT_TRUE(AddCallProject(nullptr, kClient, QString(), project, true)) << str(notifier->texts().join(u'|'));
    EXPECT_EQ(text(QStringLiteral("select projectname from projects where project_nr = :p"), {{"p", project}}),
              QStringLiteral("Hotline"));
    EXPECT_EQ(text(QStringLiteral("select projecttype_nr from projects where project_nr = :p"), {{"p", project}}),
              QString::fromUtf16(KLProjecttypeTelefon));
    EXPECT_EQ(text(QStringLiteral("select client_nr from projects where project_nr = :p"), {{"p", project}}), kClient);
}

} // namespace
