// The save of the after-the-fact entry on every test server: the three entry
// modes, the split over working days and the refusals, with the questions
// answered by the recording notifier and the clock at 14.03.2024 10:00.

#include "timeentrydialogs_testdb.h"

#include "guidtext.h"
#include "objectnames.h"
#include "pricedefaults.h"
#include "timeaddrules.h"

namespace kl::test {
namespace {

// Runs KLTimeAddSave against a database and compares the written rows with expected text. A test
// builds its input with entryOn, queues the answers to the questions it expects, calls save and
// looks at the returned keys through shape or cell. The answers have to be set first, because
// questions are answered while the save runs, and messages pile up until a test clears them.
// Refusals are checked from two sides, by the message shown and, in most of these tests, by
// comparing allEntries with a copy taken before.
class TimeAddSaveDb : public TimeEntryDialogsDbTest {
protected:
    void SetUp() override
    {
        TimeEntryDialogsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightAddTimestamp});
    }

    // Times are minutes since midnight, and -1 is a time the mode does not use. Fields not set
    // here, such as billableChoice, keep their defaults, and tests change them on the returned
    // copy.
    TKLTimeAddInput entryOn(const QString &project, int mode, TDateTime day, int from, int till, int hours,
                            int pause)
    {
        TKLTimeAddInput in;
        in.entryMode = mode;
        in.day = day;
        in.fromMinute = from;
        in.tillMinute = till;
        in.hoursMinutes = hours;
        in.pauseMinutes = pause;
        in.projectNr = project;
        in.userNr = kAnna;
        in.comment = QStringLiteral("Nachgetragen");
        return in;
    }

    // The daily hours are Anna's even when the input names another employee. Callers check the
    // size of the returned list or read it with value(0), since a refused save is expected to
    // leave no entry.
    QStringList save(const TKLTimeAddInput &in, bool expected = true)
    {
        QStringList keys;
        // GoogleTest's fatal assertions need a function returning void, so this one records the
        // failure and goes on. The notifier's texts are added to show why a save was refused.
        EXPECT_EQ(KLTimeAddSave(nullptr, in, KLUserHoursPerDay(kAnna), keys), expected)
            << notifier->texts().join(u'\n').toStdString();
        return keys;
    }

    QStringList shapes(const QStringList &keys)
    {
        QStringList out;
        for (const QString &k : keys)
            out << shape(k);
        return out;
    }
};

TEST_F(TimeAddSaveDb, EachEntryModeWritesItsSpanWithItsWorkedMinutes)
{
    struct Case {
        const char *name;
        int mode, from, till, hours, pause;
        const char *written;
    };
    const std::vector<Case> cases{
        {"Von/Bis", klteFromTill, 22 * 60, 2 * 60, 0, 0, "13.03. 22:00-14.03. 02:00 p0 m240 s0"},
        {"Stunden", klteHours, 8 * 60, -1, 240, 30, "12.03. 08:00-12.03. 12:30 p30 m240 s0"},
        {"Rückwirkend", klteRetroactive, -1, 17 * 60, 120, 15, "11.03. 15:00-11.03. 17:15 p15 m120 s0"},
    };
    // The day counts down from 13 to 11, so each entry starts on a day of its own and the first,
    // which runs on to 02:00 on the 14th, meets no other.
    int day = 13;
    for (const Case &c : cases) {
        const QStringList keys = save(entryOn(kAlpha, c.mode, EncodeDate(2024, 3, day--), c.from, c.till, c.hours,
                                              c.pause));
        ASSERT_EQ(keys.size(), 1) << c.name;
        EXPECT_EQ(shape(keys[0]), QString::fromUtf8(c.written)) << c.name;
        EXPECT_EQ(cell(QStringLiteral("manualentry"), keys[0]), QStringLiteral("1")) << c.name;
        EXPECT_EQ(cell(QStringLiteral("comment"), keys[0]), QStringLiteral("Nachgetragen")) << c.name;
    }
    // 240 + 240 + 120 = 600; the pauses of 30 and 15 minutes are not part of it.
    EXPECT_EQ(projectMinutes(kAlpha), 600);   // each entry's minutes booked with it
}

TEST_F(TimeAddSaveDb, TwentyHoursMondayToFridayFromAFridayBookFridayMondayAndTuesday)
{
    // The answers count from 100 in the order of the captions checked below, so 103 is the fourth
    // button and 104 the fifth.
    notifier->answers = {100};   // "Mo.-Fr."
    const QStringList keys = save(entryOn(kAlpha, klteHours, EncodeDate(2024, 3, 15), 8 * 60, -1, 20 * 60, 0));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Wie wollen Sie die 20,00 Stunden auf 3 Arbeitstage (a 8,0 Stunden) aufteilen?"));
    EXPECT_EQ(notifier->messages.first().buttonCaptions,
              (QStringList{QStringLiteral("Mo.-Fr."), QStringLiteral("Mo.-Sa."), QStringLiteral("Mo.-So."),
                           QStringLiteral("Nicht aufteilen"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(shapes(keys), (QStringList{QStringLiteral("15.03. 08:00-15.03. 16:00 p0 m480 s0"),
                                         QStringLiteral("18.03. 08:00-18.03. 16:00 p0 m480 s0"),
                                         QStringLiteral("19.03. 08:00-19.03. 12:00 p0 m240 s0")}));
}

TEST_F(TimeAddSaveDb, TheSplitKeepsEveryWorkedMinuteWhenThereIsAPause)
{
    notifier->answers = {100};
    const QStringList keys = save(entryOn(kAlpha, klteHours, EncodeDate(2024, 3, 15), 8 * 60, -1, 20 * 60, 60));
    // The pause of 60 is shared as 20 per part and lengthens each day: 08:00 + 480 + 20 gives
    // 16:20, and the short last day ends at 08:00 + 240 + 20 = 12:20.
    EXPECT_EQ(shapes(keys), (QStringList{QStringLiteral("15.03. 08:00-15.03. 16:20 p20 m480 s0"),
                                         QStringLiteral("18.03. 08:00-18.03. 16:20 p20 m480 s0"),
                                         QStringLiteral("19.03. 08:00-19.03. 12:20 p20 m240 s0")}));
    EXPECT_EQ(projectMinutes(kAlpha), 1200);
}

TEST_F(TimeAddSaveDb, NotSplittingWritesOneEntryBelowTwentyFourHoursOnly)
{
    notifier->answers = {103};   // "Nicht aufteilen"
    // Starting at 02:00 keeps the 20 hours within one day, with the end at 22:00.
    const QStringList one = save(entryOn(kAlpha, klteHours, EncodeDate(2024, 3, 12), 2 * 60, -1, 20 * 60, 0));
    EXPECT_EQ(shapes(one), QStringList{QStringLiteral("12.03. 02:00-12.03. 22:00 p0 m1200 s0")});

    const QString before = allEntries();
    notifier->messages.clear();
    notifier->answers = {103};
    // 24 hours are the limit itself and already refused. The refusal follows the answered
    // question, which is why two messages are expected and the second one is compared.
    save(entryOn(kAlpha, klteHours, EncodeDate(2024, 3, 11), 0, -1, 24 * 60, 0), false);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Es können nur Zeitstempel kleiner 24 Stunden pro Tag erfasst werden."));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Eingabeprüfung"));
    EXPECT_EQ(allEntries(), before);

    notifier->answers = {104};   // "Abbrechen"
    save(entryOn(kAlpha, klteHours, EncodeDate(2024, 3, 11), 0, -1, 20 * 60, 0), false);
    EXPECT_EQ(allEntries(), before);
}

TEST_F(TimeAddSaveDb, AProjectThatIsNotBilledStoresNotToBeBilled)
{
    const QStringList keys = save(entryOn(kIntern, klteHours, EncodeDate(2024, 3, 12), 8 * 60, -1, 60, 0));
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(cell(QStringLiteral("state"), keys[0]), QStringLiteral("1"));
    // "Verrechenbar" "Nein" on a billed project does the same
    TKLTimeAddInput no = entryOn(kAlpha, klteHours, EncodeDate(2024, 3, 11), 8 * 60, -1, 60, 0);
    no.billableChoice = false;
    // value(0) gives an empty key when nothing was saved, so the check fails without reading past
    // the end of the list.
    EXPECT_EQ(cell(QStringLiteral("state"), save(no).value(0)), QStringLiteral("1"));
}

TEST_F(TimeAddSaveDb, RefusedSavesWriteNothingAndSayWhy)
{
    struct Case {
        const char *name;
        QString project;
        TDateTime day;
        QString text;
    };
    // The range is active for all three cases, but the first two lie two days back, so only their
    // project can be the cause. 12 February is 31 days back, one more than allowed.
    sys->ManualEntryRangeActive = true;
    sys->ManualEntryRange = 30;
    const std::vector<Case> cases{
        {"closed", kFertig, EncodeDate(2024, 3, 12),
         QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.")},
        {"no time account", kOhneKonto, EncodeDate(2024, 3, 12),
         QStringLiteral("Das Projekt \"%1\" wurde nicht als Zeitkonto freigeschaltet")
             .arg(KLGetProjectname(kOhneKonto))},
        {"too far back", kAlpha, EncodeDate(2024, 2, 12),
         QStringLiteral("Nachträge sind nur bis zu 30 Tage rückwirkend erlaubt.")},
    };
    const QString before = allEntries();
    for (const Case &c : cases) {
        notifier->messages.clear();
        save(entryOn(c.project, klteHours, c.day, 8 * 60, -1, 60, 0), false);
        ASSERT_EQ(notifier->messages.size(), 1) << c.name;
        EXPECT_EQ(notifier->messages[0].text, c.text) << c.name;
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoShield")) << c.name;
        EXPECT_EQ(allEntries(), before) << c.name;
    }
    // the message under the project picker says the same while choosing
    EXPECT_EQ(KLTimeAddProjectMessage(kFertig, QString(), kAnna),
              QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."));
    // The text under the picker leaves out the project name that the refused save puts in, so the
    // two wordings have to be kept in step by hand. A project that can be booked gives an empty
    // text.
    EXPECT_EQ(KLTimeAddProjectMessage(kOhneKonto, QString(), kAnna),
              QStringLiteral("Das Projekt wurde nicht als Zeitkonto freigeschaltet"));
    EXPECT_EQ(KLTimeAddProjectMessage(kAlpha, QString(), kAnna), QString());
}

TEST_F(TimeAddSaveDb, AnotherEmployeeNeedsTheRightForOthers)
{
    TKLTimeAddInput in = entryOn(kAlpha, klteHours, EncodeDate(2024, 3, 12), 8 * 60, -1, 60, 0);
    in.userNr = kBernd;
    save(in, false);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie haben nicht das Recht Zeiten für andere Mitarbeiter zu erfassen."));
    grant({KLRightAddTimestamp, KLRightEditForeignTimestamps});
    // The input is the one refused above, so the added right is what makes the difference.
    EXPECT_EQ(cell(QStringLiteral("user_nr"), save(in).value(0)).toUpper(), kBernd);
}

TEST_F(TimeAddSaveDb, ThePricegroupIsTheEmployeesOnTheProjectUnlessTheListHoldsOnlyOne)
{
    const QString senior = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
    const QString junior = QStringLiteral("{7B000000-0000-4000-8000-000000000002}");
    const QString onAlpha = QStringLiteral("{7B000000-0000-4000-8000-000000000003}");
    const QString none = kNoneGuid.toString();
    // Anna's assignment on Alpha carries a third group, different from the one in her user row, so
    // the result shows which of the two was used.
    exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr, pricegroup_nr) "
                        "values ('{7B000000-0000-4000-8000-000000000101}', ?, ?, ?)"),
         {kAnna, kAlpha, onAlpha});
    struct Case {
        const char *name;
        QVariant usersGroup;        // users.pricegroup_nr of Anna
        bool assignments;
        QStringList listed;         // the keys the combo lists
        QString expected;
    };
    // The first two cases differ in the setting: without project assignments her own group counts
    // although the assignment row exists, and with them the row's group does. In the last case the
    // list holds one group besides the none key, and junior is taken over her own senior.
    const std::vector<Case> cases{
        {"the employee's group", senior, false, {none, senior, junior}, senior},
        {"with project assignments the assignment's group", senior, true, {none, senior, junior, onAlpha}, onAlpha},
        {"no group at all: the default group", QVariant(), false, {none, senior, junior},
         QString::fromUtf16(KLDefaultPricegroupNr)},
        {"one group listed: that one", senior, false, {none, junior}, junior},
    };
    for (const Case &c : cases) {
        // An empty QVariant is stored as NULL, which makes the third case an employee without a
        // group. The row and the setting are written in each pass, so no case leans on the one
        // before.
        exec(QStringLiteral("update users set pricegroup_nr = ? where user_nr = ?"), {c.usersGroup, kAnna});
        sys->UseProjectAssignments = c.assignments;
        EXPECT_EQ(KLTimeAddPresetPricegroup(kAnna, kAlpha, c.listed).toUpper(), c.expected) << c.name;
    }
}

} // namespace
} // namespace kl::test
