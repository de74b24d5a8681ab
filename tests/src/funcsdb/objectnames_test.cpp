// Captions of contacts, clients, projects and tasks without a server: the
// composing routines, the lookups that answer without a query and the
// quick-entry hints that need no row.

#include "objectnames.h"

#include "businessterms.h"
#include "funcsdb_testtext.h"
#include "kl_testsupport.h"
#include "kl_formatsettings.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl {
namespace {

// Runs the caption builders on fixed inputs and compares the finished German text, mostly through
// tables whose rows are passed field by field to the routine. The builders at the top take every
// value as an argument, so their tests need no fixture. The key lookups and the quick-add hints
// depend on shared state: the main connection, the signed-in user, the business translations and
// the notifier. Their fixture insists on a null connection, records messages in place of showing
// them, and resets the user and the translations after each test.
const QString kKey = QStringLiteral("{6B1D0C4E-2A7F-4E3B-9C8D-1A2B3C4D5E6F}");
// The hints treat this key like an empty one: passed as the project or client it gives "< ohne
// Projekt >" or "< ohne Kunde >".
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

using kl::test::str;
using kl::test::u8;

// Type -1 leaves out the bracketed type text. Salutation and title decorate a name and never stand
// alone, so salutation 2 with "Dr." but no name gives an empty caption.
TEST(ObjectnamesTest, ContactnameTable)
{
    struct Case {
        const char *first, *name;
        int salutation;
        const char *title, *prefix;
        int type;
        const char *extra, *expected;
    };
    // In the row with prefix "Einkauf" and type 4, the prefix is joined with " / " and the type
    // follows in brackets. Salutation 9 adds nothing, just like 0. The extra text starts a new
    // line even when there is no name before it.
    const Case cases[] = {
        {"Max", "Müller", 2, "Dr.", "", -1, "", "Herr Dr. Max Müller"},
        {"", "Müller", 3, "", "", -1, "", "Frau Müller"},
        {" Max ", "", 0, "", "", -1, "", "Max"},
        {"Max", "Müller", 9, "", "", -1, "", "Max Müller"},
        {"", "", 2, "Dr.", "", -1, "", ""},
        {"", "", 2, "Dr.", "Zentrale", -1, "", "Zentrale"},
        {"Max", "Müller", 0, "", "Einkauf", 4, "", "Einkauf / Max Müller (Ansprechpartner)"},
        {"Max", "Müller", 0, "", "", 7, "Notiz", "Max Müller (Leistungsempfänger)\r\nNotiz"},
        {"Max", "Müller", 0, "", "", 8, "", "Max Müller ()"},
        {"", "", 0, "", "", 4, "", ""},
        {"", "", 0, "", "", -1, "Notiz", "\r\nNotiz"},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports each failing row; the streamed
    // fields tell which one it was.
    for (const Case &c : cases)
        EXPECT_EQ(str(KLBuildContactname(u8(c.first), u8(c.name), c.salutation, u8(c.title), u8(c.prefix), c.type,
                                         u8(c.extra))),
                  c.expected)
            << c.first << "|" << c.name << "|" << c.prefix << "|" << c.type;
}

// The short form cuts the first name to an initial and uses the salutation only when the first
// name is missing.
TEST(ObjectnamesTest, ContactnameShortTable)
{
    struct Case {
        const char *first, *name;
        int salutation;
        const char *title, *expected;
    };
    // The first two rows share salutation 2 and "Dr.": without a first name the result is "Hr. Dr.
    // Müller", with "Max" it is "Dr. M. Müller". The long form writes "Herr" for the same
    // salutation.
    const Case cases[] = {
        {"", "Müller", 2, "Dr.", "Hr. Dr. Müller"},
        {"Max", "Müller", 2, "Dr.", "Dr. M. Müller"},
        {"Max", "Müller", 0, "", "M. Müller"},
        {"", "Müller", 1, "", "Firma Müller"},
        {"Max", "", 2, "", "M."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(KLBuildContactnameShort(u8(c.first), u8(c.name), c.salutation, u8(c.title))), c.expected)
            << c.first << "|" << c.name;
}

// These routines take the type first and the last name before the first name, unlike
// KLBuildContactname, so the struct follows that order.
TEST(ObjectnamesTest, ContactnameWithClientTable)
{
    struct Case {
        bool nameFirst;
        int type;
        const char *client, *name, *first;
        int salutation;
        const char *title, *expected;
    };
    // Name-first order puts a comma before the first name but leaves salutation and title in
    // front. Without a first name there is no comma, as in "Frau Müller / Muster GmbH". With no
    // names at all the type text stands alone and loses its brackets: type 1 gives
    // "Rechnungsadresse". A line break at the end of a name is trimmed.
    const Case cases[] = {
        {false, 4, "Muster GmbH", "Müller", "Max", 2, "Dr.", "Herr Dr. Max Müller / Muster GmbH (Ansprechpartner)"},
        {true, 4, "Muster GmbH", "Müller", "Max", 2, "Dr.", "Herr Dr. Müller, Max / Muster GmbH (Ansprechpartner)"},
        {false, -1, " Muster GmbH ", "", "", 2, "", "Muster GmbH"},
        {false, 1, "", "", "", 0, "", "Rechnungsadresse"},
        {false, -1, "", "Müller\r\n", "Max", 0, "", "Max Müller"},
        {true, -1, "Muster GmbH", "Müller", "", 3, "", "Frau Müller / Muster GmbH"},
    };
    for (const Case &c : cases) {
        // Both variants take the same arguments in the same order, so a row only has to choose the
        // routine.
        const QString result =
            c.nameFirst ? KLBuildContactnameWithClientNameFirst(c.type, u8(c.client), u8(c.name), u8(c.first),
                                                                c.salutation, u8(c.title))
                        : KLBuildContactnameWithClient(c.type, u8(c.client), u8(c.name), u8(c.first), c.salutation,
                                                       u8(c.title));
        EXPECT_EQ(str(result), c.expected) << c.client << "|" << c.name << "|" << c.first;
    }
}

// The number is added only when it is positive: 0 and -4 both leave the bare name. Project
// captions differ here, they do print a negative client number.
TEST(ObjectnamesTest, Clientnames)
{
    EXPECT_EQ(str(KLBuildClientname(QStringLiteral(" Muster GmbH "), 1001)), "Muster GmbH [1001]");
    EXPECT_EQ(str(KLBuildClientname(QStringLiteral("Muster GmbH"), 0)), "Muster GmbH");
    EXPECT_EQ(str(KLBuildClientname(QStringLiteral("Muster GmbH"), -4)), "Muster GmbH");
    EXPECT_EQ(str(KLBuildClientnameIdFirst(QStringLiteral(" Muster GmbH"), 1001)), "[1001] Muster GmbH");
    EXPECT_EQ(str(KLBuildClientnameIdFirst(QStringLiteral("Muster GmbH"), 0)), "Muster GmbH");
}

// A level without a name is dropped together with its number and its separator, so client number
// 1001 with an empty client name prints nothing.
TEST(ObjectnamesTest, ProjectnameTable)
{
    struct Case {
        const char *client, *main, *project, *number;
        int clientid;
        const char *mainNumber, *omitClient, *omitMain, *expected;
    };
    // The omit texts are compared with the names: omitClient "Muster GmbH" removes "[1001] Muster
    // GmbH", and omitMain "Umbau" removes "[P-10] Umbau". Client number 0 counts as none, while -3
    // is shown as "[-3]".
    const Case cases[] = {
        {"Muster GmbH", "Umbau", "Planung", "P-10.2", 1001, "P-10", "", "",
         "[1001] Muster GmbH » [P-10] Umbau » [P-10.2] Planung"},
        // A top-level project is its own parent.
        {"Muster GmbH", "Umbau", "Umbau", "P-10", 1001, "P-10", "", "", "[1001] Muster GmbH » [P-10] Umbau"},
        {"Muster GmbH", "Umbau", "Planung", "P-10.2", 1001, "P-10", "Muster GmbH", "",
         "[P-10] Umbau » [P-10.2] Planung"},
        {"Muster GmbH", "Umbau", "Planung", "P-10.2", 1001, "P-10", "", "Umbau",
         "[1001] Muster GmbH » [P-10.2] Planung"},
        {"Muster GmbH", "Umbau", "Planung", "", 0, "", "", "", "Muster GmbH » Umbau » Planung"},
        {"Muster GmbH", "", "", "", -3, "", "", "", "[-3] Muster GmbH"},
        {"", "", "Planung", "P-10.2", 1001, "", "", "", "[P-10.2] Planung"},
        {"", "", "", "", 0, "", "", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(KLBuildProjectname(u8(c.client), u8(c.main), u8(c.project), u8(c.number), c.clientid,
                                         u8(c.mainNumber), u8(c.omitClient), u8(c.omitMain))),
                  c.expected)
            << c.expected;
}

TEST(ObjectnamesTest, ProjectnameWithTodo)
{
    const QString base = QStringLiteral("[1001] Muster GmbH » [P-10] Umbau » [P-10.2] Planung");
    // Fixes the client and both project levels, so the results differ from base only in the task
    // part.
    auto build = [](const QString &todo, int number) {
        return KLBuildProjectnameWithTodo(QStringLiteral("Muster GmbH"), QStringLiteral("Umbau"),
                                          QStringLiteral("Planung"), todo, QStringLiteral("P-10.2"), 1001,
                                          QStringLiteral("P-10"), number);
    };
    EXPECT_EQ(build(QStringLiteral("Statik prüfen"), 12), base + QStringLiteral(" » [12] Statik prüfen"));
    EXPECT_EQ(build(QStringLiteral("Statik prüfen"), 0), base + QStringLiteral(" » Statik prüfen"));
    // Without a task text its number 12 is dropped too, and no separator is left at the end.
    EXPECT_EQ(build(QString(), 12), base);
    const QString longText(100, u'x');
    const QString withLong = build(longText, 0);
    // Fatal on purpose, because the length calculation below relies on base and separator standing
    // at the front.
    ASSERT_TRUE(withLong.startsWith(base + QStringLiteral(" » ")));
    // The 3 is the length of " » " in QString characters. The limit of 80 includes the three dots,
    // so 77 of the 100 x characters remain.
    EXPECT_EQ(withLong.size() - base.size() - 3, 80) << "the task text is shortened to 80 characters";
    EXPECT_TRUE(withLong.endsWith(QStringLiteral("...")));
}

TEST(ObjectnamesTest, AppendCaptionPart)
{
    // The separator goes between the two new parts, not after the text already in the caption. The
    // parts are trimmed, but the trailing blank of "Liste: " has to survive.
    QString caption = QStringLiteral("Liste: ");
    KLAppendCaptionPart(QStringLiteral(" Muster GmbH "), QStringLiteral("Umbau"), caption);
    EXPECT_EQ(str(caption), "Liste: Muster GmbH » Umbau");
    caption.clear();
    // A part of blanks counts as empty and must not leave a leading separator.
    KLAppendCaptionPart(QStringLiteral("   "), QStringLiteral("Umbau"), caption);
    EXPECT_EQ(str(caption), "Umbau");
}

class ObjectnamesNoServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test here can reach a
        // real database by accident.
        ASSERT_EQ(KLDBMainConnection(), nullptr);
        notifier = std::make_shared<test::RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
    }
    void TearDown() override
    {
        // User and translation switch outlive the fixture object; left set, they would change the
        // captions in later tests.
        KLClearCurrentUser();
        KLSetBusinessTranslationsEnabled(false);
    }
    // Kept here as well as in the scope object so that tests can read the recorded messages.
    std::shared_ptr<test::RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
};

TEST_F(ObjectnamesNoServerTest, InvalidKeysGiveEmptyTexts)
{
    // An empty key, two texts containing SQL, a key without its closing brace (37 of 38
    // characters) and one with a trailing blank. The format check has to be exact, since even the
    // extra blank is refused.
    const QString bad[] = {QString(), QStringLiteral("x' or '1'='1"), QStringLiteral("{1;drop table clients}"),
                           kKey.left(37), kKey + u' '};
    for (const QString &key : bad) {
        EXPECT_EQ(KLGetClientname(key, true), QString()) << str(key);
        EXPECT_EQ(KLGetContactname(key, true, true, true, true), QString()) << str(key);
        EXPECT_EQ(KLGetContactnameShort(key), QString()) << str(key);
        EXPECT_EQ(KLGetProjectname(key), QString()) << str(key);
        EXPECT_EQ(KLGetProjectnameOnly(key), QString()) << str(key);
        EXPECT_EQ(KLGetTodoText(key), QString()) << str(key);
    }
    // The well-formed key after the semicolon is not used as a fallback.
    EXPECT_EQ(KLGetClientname(QStringLiteral("kein;") + kKey), QString()) << "the first item decides";
    // Refused keys stay silent: the caller gets an empty text and no message box appears.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ObjectnamesNoServerTest, HintsWithoutRows)
{
    TKLCurrentUser me;
    // The first hint receives this same key as its second argument, and the expected text has no
    // line for the signed-in user.
    me.userNr = kKey;
    KLSetCurrentUser(me);
    const TDateTime due = EncodeDateTime(2026, 3, 6, 14, 30, 0);
    EXPECT_EQ(str(KLBuildTodoQuickAddHint(kNone, kKey, QString(), klpriHigh, due)),
              "Aufgabe hinzufügen:\r\n  Projekt: < ohne Projekt >\r\n  Priorität: Hoch\r\n"
              "  Fälligkeit: Freitag, 06.03.2026 14:30:00");
    {
        // The date and time follow the regional settings (the program drops the seconds at start-up).
        TFormatSettings fs = TFormatSettings::German();
        // Leaving out the seconds turns 14:30:00 into 14:30; the weekday and the date stay as they
        // were.
        fs.LongTimeFormat = QStringLiteral("hh:nn");
        ScopedFormatSettings scopedFormat(fs);
        EXPECT_TRUE(KLBuildTodoQuickAddHint(kNone, kKey, QString(), klpriHigh, due)
                        .endsWith(QStringLiteral("Fälligkeit: Freitag, 06.03.2026 14:30")));
    }
    // Priority 9 falls back to "Normal", and a due date of 0 leaves out the "Fälligkeit" line
    // altogether.
    EXPECT_EQ(str(KLBuildTodoQuickAddHint(QString(), QString(), kNone, TKLPriority(9), 0)),
              "Aufgabe hinzufügen:\r\n  Projekt: < ohne Projekt >\r\n  Priorität: Normal");
    // The last argument does not show up in the hint when there is no client.
    EXPECT_EQ(str(KLBuildProjectQuickAddHint(kNone, QString(), kKey, QStringLiteral("unbenutzt"))),
              "Projekt hinzufügen:\r\n  Kunde: < ohne Kunde >");

    // Declared before the configuration is changed, so that the changes below work on the scoped
    // configuration.
    ScopedKLConfig config;
    KLSetBusinessTranslationsEnabled(true);
    // With the switch on, the chosen terms replace "Aufgabe" by "Vorgang" and "Kunde" by
    // "Mandant", while "Projekt" keeps its name.
    KLSysConfiguration()->BusinessTranslationsTask = bttVorgang;
    KLSysConfiguration()->BusinessTranslationsClient = btcMandant;
    EXPECT_EQ(str(KLBuildTodoQuickAddHint(QString(), QString(), QString(), klpriASAP, 0)),
              "Vorgang hinzufügen:\r\n  Projekt: < ohne Projekt >\r\n  Priorität: Sofort");
    // The term has to change in both places, the label and the placeholder "< ohne Mandant >".
    EXPECT_EQ(str(KLBuildProjectQuickAddHint(QString(), QString(), QString())),
              "Projekt hinzufügen:\r\n  Mandant: < ohne Mandant >");
}

} // namespace
} // namespace kl
