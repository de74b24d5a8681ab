// What the telephony windows show and allow, on every test server: the
// numbers offered for a contact, the caller information of a call (contact,
// client, call project, texts), the action items by right and the logger's
// caption and status line.

#include "telephony_testkit.h"

#include "ctidialogrules.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Exercises the rule functions behind the telephony windows directly; no window is created here.
// The tests walk through tables of inputs and expected results, with the database rows, scripted
// calls and user rights set up through helpers of the base fixture. A call exists only after its
// script has been loaded with play and the clock moved with runTo, so lookups on the line come
// after both. Loops that depend on telephony state or rights clear them before each row.
constexpr char16_t kRightShowClients[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";
// Granted together with kRightShowClients in the last row of the rights table, where the client
// items and the note item appear without the quick start.
constexpr char16_t kRightNewNote[] = u"{87007CB1-302F-4505-9241-C16A685F6058}";

class CTIDialogRulesDb : public TelephonyDbTest {};

TEST_F(CTIDialogRulesDb, AContactOffersItsNonEmptyNumbersInTheirOrder)
{
    // In the second row " 089 4 " has to come back as "089 4", so numbers are trimmed as well as
    // filtered. The last row expects an empty list, not a list of empty strings.
    const struct {
        const char *phone1, *phone2, *mobile;
        QStringList offered;
    } cases[] = {
        {"0821 1", "0821 2", "0171 3", {QStringLiteral("0821 1"), QStringLiteral("0821 2"), QStringLiteral("0171 3")}},
        {"", " 089 4 ", "", {QStringLiteral("089 4")}},
        {"", "", "0171 5", {QStringLiteral("0171 5")}},
        {"", "", "", {}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        // The counter is raised before use, so the four rows get testKey(721) to testKey(724)
        // while the trace shows 0 to 3. Distinct keys let the contacts stay side by side in the
        // table.
        const QString key = testKey(720 + ++n);
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, phone1, phone2, mobile) "
                            "values (?, ?, 'K', ?, ?, ?)"),
             {key, kClient, QString::fromUtf8(c.phone1), QString::fromUtf8(c.phone2), QString::fromUtf8(c.mobile)});
        EXPECT_EQ(KLCTIContactPhoneNumbers(key), c.offered);
    }
    // A key containing quotes must match nothing. Pasted into the statement as text it would make
    // the condition true for every row, and the contacts inserted above could come back.
    EXPECT_TRUE(KLCTIContactPhoneNumbers(QStringLiteral("x' or '1'='1")).isEmpty());
    // The loop used keys up to 724, so this is a well-formed key without a contact.
    EXPECT_TRUE(KLCTIContactPhoneNumbers(testKey(799)).isEmpty());
}

TEST_F(CTIDialogRulesDb, TheCallInfoNamesTheCallerItsClientAndCallProject)
{
    // The project's number is stored with a blank, but the call in the fourth row arrives as
    // 0821777. The project is found only if the comparison ignores the blank.
    exec(QStringLiteral("update projects set cti_phonenumber = ? where project_nr = ?"), {QStringLiteral("0821 777"), P});
    // The third and fourth rows both lack a contact but differ in the contact text: a stranger
    // gets "< unbekannt >", a call project's number an empty text.
    const struct {
        const char *direction;
        const char *remote;
        bool contact, project;
        const char *party;
        const char *contactText;   // part of it; empty: empty text
    } cases[] = {
        {"in", "08215551234", true, false, "08215551234", "Hans Huber"},
        {"in", "-", false, false, "< Nummer unterdrückt >", "< unbekannt >"},
        {"in", "0899999", false, false, "0899999", "< unbekannt >"},
        {"in", "0821777", false, true, "0821777", ""},
        {"out", "08215551234", true, false, "08215551234", "Hans Huber"},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remote);
        KLClearCTIState();
        ++id;
        // The first row yields "t=0 begin 1 in 08215551234 4711". A new id per row keeps findCall
        // from returning the call of the row before.
        ScriptedLine *line = play(QStringLiteral("t=0 begin %1 %2 %3 4711\n").arg(id).arg(QLatin1String(c.direction),
                                                                                     QLatin1String(c.remote)));
        ASSERT_NE(line, nullptr);
        runTo(0);
        const TelephonyCall *call = line->findCall(id);
        ASSERT_NE(call, nullptr);
        const TKLCTICallInfo info = KLCTICallInfoOf(*call);
        const bool incoming = QLatin1String(c.direction) == QLatin1String("in");
        EXPECT_EQ(info.incoming, incoming);
        EXPECT_EQ(info.ownLabel, incoming ? QStringLiteral("Für Anschluss:") : QStringLiteral("Von Anschluss:"));
        EXPECT_EQ(info.partyLabel, incoming ? QStringLiteral("Anrufer:") : QStringLiteral("Gesprächs-\r\npartner:"));
        // The time comes from the test clock, and every row stops at script time 0, so one fixed
        // text fits them all.
        EXPECT_EQ(info.title, (incoming ? QStringLiteral("Eingehender Anruf") : QStringLiteral("Ausgehender Anruf"))
                                  + QStringLiteral(" (09.03.2026 10:00:10)"));
        EXPECT_EQ(info.partyNumber, QString::fromUtf8(c.party));
        // Upper-casing the returned key keeps the comparison independent of the case in which a
        // server hands back GUIDs.
        EXPECT_EQ(info.contact_nr.toUpper(), c.contact ? kContact : QString());
        EXPECT_EQ(info.project_nr.toUpper(), c.project ? P : QString());
        // the client of the contact, else of the call project
        EXPECT_EQ(info.client_nr.toUpper(), c.contact || c.project ? kClient : QString());
        EXPECT_EQ(info.known(), c.contact || c.project);
        // The empty text needs its own branch: contains() with an empty string is true for any
        // text, so the fourth row would pass whatever the rule returned.
        if (*c.contactText) {
            EXPECT_TRUE(info.contactText.contains(QString::fromUtf8(c.contactText))) << info.contactText.toStdString();
        } else {
            EXPECT_TRUE(info.contactText.isEmpty()) << info.contactText.toStdString();
        }
        EXPECT_EQ(info.projectText.contains(QStringLiteral("Projekt P")), c.project) << info.projectText.toStdString();
    }
}

TEST_F(CTIDialogRulesDb, TheActionItemsFollowTheRights)
{
    // Even without rights an unknown number offers the two items that create something, while a
    // known one offers none. The client project item takes both the project right and a call
    // project: row two lacks the project, row four the right.
    const struct {
        std::initializer_list<const char16_t *> rights;
        bool callProject;
        QList<TKLCTIDialogItem> known, unknown;
    } cases[] = {
        {{}, true, {}, {klcdiNewContact, klcdiContactAndProject}},
        {{KLRightProjectStart}, false, {klcdiQuickStart}, {klcdiQuickStart, klcdiNewContact, klcdiContactAndProject}},
        {{KLRightProjectStart}, true, {klcdiQuickStart, klcdiClientProject},
         {klcdiQuickStart, klcdiNewContact, klcdiContactAndProject}},
        {{kRightShowClients, kRightNewNote}, true, {klcdiOpenClient, klcdiGotoClient, klcdiClientNote},
         {klcdiNewContact, klcdiContactAndProject}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n++);
        // Starting from no rights, an item can appear only through a right named in its own row.
        KLClearUserRights();
        grant(c.rights);
        EXPECT_EQ(KLCTIKnownNumberItems(c.callProject), c.known);
        EXPECT_EQ(KLCTIUnknownNumberItems(), c.unknown);
    }
    EXPECT_EQ(KLCTIDialogItemText(klcdiGotoClient), QStringLiteral("Kunde in der Kundenverwaltung anspringen"));
    EXPECT_EQ(KLCTIDialogItemText(klcdiContactAndProject),
              QStringLiteral("Neuen Kunden, Ansprechpartner und Telefonprojekt anlegen"));
}

TEST_F(CTIDialogRulesDb, TheLoggerNamesTheLineAndCountsItsCalls)
{
    // Without a line the caption falls back to the bare name and the status stays empty.
    EXPECT_EQ(KLCTILoggerCaption(nullptr), QStringLiteral("CTI-Logger"));
    EXPECT_EQ(KLCTILoggerStatus(nullptr), QString());
    ScriptedLine *line = play(QStringLiteral("t=0 begin 1 in 0899 4711\nt=0 begin 2 in 0898 4711\n"));
    ASSERT_NE(line, nullptr);
    line->setAddressCapacity(3);
    // Scripted calls do not count before the clock has reached them: 0 of 3 here, 2 of 3 after
    // runTo(0).
    EXPECT_EQ(KLCTILoggerStatus(line), QStringLiteral("Calls: 0/3"));
    runTo(0);
    EXPECT_EQ(KLCTILoggerCaption(line), QStringLiteral("CTI-Logger: \"") + line->device() + u'"');
    EXPECT_EQ(KLCTILoggerStatus(line), QStringLiteral("Calls: 2/3"));
    // Both keys, a number with blanks around it, a line and a true last argument switch everything
    // on. The counterpart below has only blanks for a number and none of the others, and
    // everything is off.
    const TKLCTIMakeCallState withCall = KLCTIMakeCallStateOf(kClient, kContact, QStringLiteral(" 0821 "), line, true);
    EXPECT_TRUE(withCall.clientEdit && withCall.contactEdit && withCall.contactCombo && withCall.dial);
    EXPECT_TRUE(withCall.hangUp && withCall.keypadEnabled && withCall.keypadVisible);
    const TKLCTIMakeCallState none = KLCTIMakeCallStateOf(QString(), QString(), QStringLiteral("  "), nullptr, false);
    EXPECT_FALSE(none.clientEdit || none.contactEdit || none.contactCombo || none.dial || none.hangUp
                 || none.keypadEnabled || none.keypadVisible);
}

} // namespace
} // namespace kl::test
