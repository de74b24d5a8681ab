// The save of an edited time entry on every test server: the billing state of
// a project that bills nothing, the refusals that write nothing, the age lock,
// the price preview read from the stored rates and the gap-free adjustment of
// the neighbours, with the clock at 14.03.2024 10:00.

#include "timeentrydialogs_testdb.h"

#include "timeeditrules.h"
#include "timestampsmenus.h"

#include "rightsfilters.h"
#include "timeeditpricetable_testdb.h"

#include <functional>

namespace kl::test {
namespace timeeditsave {

// Runs the save functions against a real database and then reads the rows back. The fixture books
// three entries of one user on one project and makes the project's minutes match them. A test
// loads the values of an entry, changes some, saves, and compares the stored cells, the booked
// minutes of the projects and the messages collected by the notifier. Answers to questions have to
// be queued in the notifier before the save that asks them. The first two entries touch at 10:00,
// which the tests on neighbours rely on.
const QString kBefore = entry(60);   // 13.03. 08:00-10:00
const QString kAfter = entry(61);    // 13.03. 10:00-11:00
const QString kOld = entry(62);      // 03.03. 09:00-10:00

// Adds the edit right, the three entries and short helpers to the common dialog fixture. The
// signed-in user starts without administrator rights, so the locks apply until a test calls
// signInAsAdmin().
class TimeEditSaveDb : public TimeEntryDialogsDbTest {
protected:
    void SetUp() override
    {
        TimeEntryDialogsDbTest::SetUp();
        // The base set-up can skip the test or fail. A return inside it does not end this method,
        // so without the check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightEditTimestamp});
        addEntry(60, kAnna, kAlpha, localAt(2024, 3, 13, 8, 0), 120, QStringLiteral("davor"));
        addEntry(61, kAnna, kAlpha, localAt(2024, 3, 13, 10, 0), 60, QStringLiteral("danach"));
        addEntry(62, kAnna, kAlpha, localAt(2024, 3, 3, 9, 0), 60, QStringLiteral("alt"));
        // The sum of the entries above: 120 + 60 + 60. The tests compare against 240, so a further
        // entry booked here has to be added to this number.
        exec(QStringLiteral("update projects set minutesneeded = 240 where project_nr = ?"), {kAlpha});
    }
    // Reads the row anew on each call, so the values reflect earlier saves of the same test. A
    // failed read is reported but does not stop the test.
    TKLTimeEditValues valuesOf(const QString &key)
    {
        TKLObjectTimestampDB e(main);
        EXPECT_EQ(e.ReadFromDB(key), KLObjResultOk);
        return KLTimeEditValuesOf(e.fields);
    }

    // The result is copied out whether the save succeeded or not, and callers that only need the
    // outcome leave the pointer out.
    bool save(const QString &key, const TKLTimeEditValues &v, TKLTimeEditSaveResult *out = nullptr)
    {
        TKLTimeEditSaveResult r;
        const bool saved = KLTimeEditSave(nullptr, key, v, r);
        if (out)
            *out = r;
        return saved;
    }

    void signInAsAdmin()
    {
        TKLCurrentUser admin;
        // It stays the same user, so the entries remain her own and only the administrator flag
        // makes the difference.
        admin.userNr = kAnna;
        admin.isAdmin = true;
        admin.securityLevel = 5;
        KLSetCurrentUser(admin);
    }

    // Measured from 14.03., the entry of 03.03. is 11 days old: outside the 10 days for editing,
    // inside the 30 days for manual entry. The entries of 13.03. are not affected.
    void lockByAge()
    {
        sys->ManualEntryRangeActive = true;
        sys->ManualEntryRange = 30;
        sys->EditTimesRangeActive = true;
        sys->EditTimesRange = 10;
    }

};

// The choice to bill is overridden by the project, so state 0 arrives in the row as 1. The 60
// minutes of the entry must leave one project and arrive on the other: 240 - 60 = 180.
TEST_F(TimeEditSaveDb, AnEntryMovedToAProjectThatBillsNothingIsStoredNotToBeBilled)
{
    TKLTimeEditValues v = valuesOf(kAfter);
    v.projectNr = kIntern;
    v.state = 0;   // "Verrechnen"
    ASSERT_TRUE(save(kAfter, v)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(cell(QStringLiteral("state"), kAfter), QStringLiteral("1"));
    EXPECT_EQ(projectMinutes(kIntern), 60);   // the minutes moved with the entry
    EXPECT_EQ(projectMinutes(kAlpha), 180);
}

TEST_F(TimeEditSaveDb, EachRefusedSaveShowsItsTextAndWritesNothing)
{
    struct Case {
        const char *name;
        std::function<void(TKLTimeEditValues &)> edit;
        const char *text;
    };
    const std::vector<Case> cases{
        {"pause longer than the span", [](TKLTimeEditValues &v) { v.pause = 90; },
         "Die Pause darf nicht länger als der eingegebene Zeitraum von 1:00 h sein."},
        {"end before start", [](TKLTimeEditValues &v) { v.till = TDateTime(v.from.days() - 1.0 / 24); },
         "Das Ende des Zeitstempels darf nicht vor dessen Beginn liegen."},
        {"no time account", [](TKLTimeEditValues &v) { v.projectNr = kOhneKonto; },
         "Das Projekt \"[1] Kunde » Ohne Konto\" wurde nicht als Zeitkonto freigeschaltet"},
        {"closed project", [](TKLTimeEditValues &v) { v.projectNr = kFertig; },
         "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."},
    };
    // A snapshot of all entries, not just the edited one, so that a write to a neighbour would be
    // noticed too.
    const QString before = allEntries();
    for (const Case &c : cases) {
        // Needed for each case, since the check below looks at the first message and would
        // otherwise find that of the case before.
        notifier->messages.clear();
        TKLTimeEditValues v = valuesOf(kAfter);
        c.edit(v);
        EXPECT_FALSE(save(kAfter, v)) << c.name;
        ASSERT_FALSE(notifier->messages.isEmpty()) << c.name;
        EXPECT_TRUE(notifier->messages.first().text.contains(QString::fromUtf8(c.text)))
            << c.name << ": " << notifier->texts().join(u'\n').toStdString();
        EXPECT_EQ(allEntries(), before) << c.name;
    }
    EXPECT_EQ(projectMinutes(kAlpha), 240);
}

// The same values are saved twice. The first attempt must leave the old comment in place, and the
// second differs only in who is signed in.
TEST_F(TimeEditSaveDb, AnEntryBeforeTheRetroactiveRangeIsSavedByAnAdministratorOnly)
{
    lockByAge();
    TKLTimeEditValues v = valuesOf(kOld);
    v.comment = QStringLiteral("geändert");
    EXPECT_FALSE(save(kOld, v));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Zeiten können nur 10 Tage rückwirkend bearbeitet werden."));
    EXPECT_EQ(cell(QStringLiteral("comment"), kOld), QStringLiteral("alt"));

    signInAsAdmin();
    EXPECT_TRUE(save(kOld, v)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(cell(QStringLiteral("comment"), kOld), QStringLiteral("geändert"));
}

TEST_F(TimeEditSaveDb, TheRoundingProjectPricesNinetyMinutesAsTwoUnits)
{
    exec(QStringLiteral("update projects set roundmode = 1 where project_nr = ?"), {kAlpha});
    // Extends the entry to 10:00 to 11:30, with the minutes to match.
    exec(QStringLiteral("update times set tilltime = ?, minutesneeded = 90 where times_nr = ?"),
         {localAt(2024, 3, 13, 11, 30), kAfter});
    const TKLTimeEditPriceRow row = KLTimeEditReadPriceRow(kAlpha, kAfter, QString(), TDateTime(0));
    ASSERT_TRUE(row.found);
    const TKLTimeEditPrice p = RecalcPrice(row, 90, 0);
    // 90 minutes at 60 per unit are rounded up to 2 units of 80,00, which gives 160,00. This is
    // the result the rules test gets from a row filled by hand, here with a row read from the
    // database.
    EXPECT_EQ(p.price, 1600000);
    EXPECT_EQ(p.billingUnitText, QStringLiteral("60min"));

    exec(QStringLiteral("update projects set flatrateprice = 500 where project_nr = ?"), {kAlpha});
    // The row has to be read again, because the one above was filled before the flat rate was set.
    const TKLTimeEditPrice flat = RecalcPrice(KLTimeEditReadPriceRow(kAlpha, kAfter, QString(), TDateTime(0)), 90, 0);
    EXPECT_EQ(flat.billingUnitText, QStringLiteral("(Pausch.)"));
    EXPECT_EQ(flat.price, 0);
}

TEST_F(TimeEditSaveDb, ThePricePreviewFollowsTheChosenPriceGroupWhichIsStoredWhileTheTablesAreActive)
{
    // Has to stay a named local: its destructor puts the module switch back, and the loaded price
    // tables last only as long as the object.
    const TimeEditPricetable tables([this](const QString &sql, const QVariantList &values) { exec(sql, values); },
                                    main, sys);
    ASSERT_TRUE(tables.loaded);
    const QString group = kEditPricegroup;
    grant({KLRightEditTimestamp, KLRightViewPricetables});

    const TKLTimeEditValues stored = valuesOf(kAfter);   // 60 minutes, no price group
    // The project now takes its rates from the tables, so without a price group there is no rate
    // and the preview shows 0.
    const TKLTimeEditPrice none = RecalcPrice(KLTimeEditReadPriceRow(kAlpha, kAfter, QString(), stored.from), 60, 0);
    EXPECT_EQ(none.price, 0);
    // The start of the entry is passed along as the date, and the price table is valid from 2020
    // on. 60 minutes at 30 per unit make the two units.
    const TKLTimeEditPrice chosen = RecalcPrice(KLTimeEditReadPriceRow(kAlpha, kAfter, group, stored.from), 60, 0);
    EXPECT_EQ(chosen.billingUnitText, QStringLiteral("30min"));
    EXPECT_EQ(chosen.price, 2000000);   // two units of 100,00

    TKLTimeEditValues v = stored;
    v.pricegroupNr = group;
    ASSERT_TRUE(save(kAfter, v)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(cell(QStringLiteral("pricegroup_nr"), kAfter), group);

    // without the tables the stored group stays whatever the values say
    sys->ModuleActivePricetables = false;
    // A different key from the stored one, so that the last check can tell whether it was written.
    // The changed comment shows that the save itself still goes through.
    v.pricegroupNr = QStringLiteral("{76000000-0000-4000-8000-000000000643}");
    v.comment = QStringLiteral("ohne Tabellen");
    ASSERT_TRUE(save(kAfter, v)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(cell(QStringLiteral("pricegroup_nr"), kAfter), group);
}

// Saves the comment together with a second field, once the price group and once the ticket number,
// and checks that neither gets lost.
TEST_F(TimeEditSaveDb, ACommentSavedWithAPriceGroupOrATicketNumberStoresBoth)
{
    const TimeEditPricetable tables([this](const QString &sql, const QVariantList &values) { exec(sql, values); },
                                    main, sys);
    ASSERT_TRUE(tables.loaded);
    grant({KLRightEditTimestamp, KLRightViewPricetables});
    TKLTimeEditValues v = valuesOf(kAfter);
    v.comment = QStringLiteral("mit Gruppe");
    v.pricegroupNr = kEditPricegroup;
    ASSERT_TRUE(save(kAfter, v)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(cell(QStringLiteral("pricegroup_nr"), kAfter), kEditPricegroup);
    EXPECT_TRUE(cell(QStringLiteral("comment"), kAfter).contains(QStringLiteral("mit Gruppe")));

    // another entry, written for the first time since it was booked
    v = valuesOf(kBefore);
    v.comment = QStringLiteral("mit Ticket");
    v.ticketnumber = QStringLiteral("T-7");
    ASSERT_TRUE(save(kBefore, v)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(cell(QStringLiteral("ticketnumber"), kBefore), QStringLiteral("T-7"));
    EXPECT_TRUE(cell(QStringLiteral("comment"), kBefore).contains(QStringLiteral("mit Ticket")));
    // The group chosen for the first entry must not turn up on this one.
    EXPECT_NE(cell(QStringLiteral("pricegroup_nr"), kBefore), kEditPricegroup);
}

TEST_F(TimeEditSaveDb, TheInvoiceOfAnEntryIsFoundByItsItemAndASaveKeepsTheItem)
{
    EXPECT_EQ(KLTimeEditInvoiceOf(kInvoiceItem), kInvoice);
    // An empty key, an unknown key and a text that is no key at all give an empty result, so a
    // caller can take empty as no invoice found.
    EXPECT_EQ(KLTimeEditInvoiceOf(QString()), QString());
    EXPECT_EQ(KLTimeEditInvoiceOf(QStringLiteral("{76000000-0000-4000-8000-000000000999}")), QString());
    EXPECT_EQ(KLTimeEditInvoiceOf(QStringLiteral("x' or '1'='1")), QString());

    TKLTimeEditValues v = valuesOf(entry(1));
    v.comment = QStringLiteral("nachgetragen");
    ASSERT_TRUE(save(entry(1), v)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(cell(QStringLiteral("comment"), entry(1)), QStringLiteral("nachgetragen"));
    // The edited values carry only the new comment as a change. The link to the invoice item must
    // survive the update, or the invoice could no longer be found from the entry.
    EXPECT_EQ(cell(QStringLiteral("invoiceitem_nr"), entry(1)), kInvoiceItem);
}

// A key that the set-up does not book, so the row exists only after a successful save.
const QString kNew = entry(63);

// Values of a new entry on Alpha from 13.03. 12:00 to 13:30 with 15 minutes pause.
TKLTimeEditValues newValues(const TKLTimestampData &e)
{
    TKLTimeEditValues v = KLTimeEditValuesOf(e);
    v.from = EncodeDateTime(2024, 3, 13, 12, 0, 0);
    v.till = EncodeDateTime(2024, 3, 13, 13, 30, 0);
    v.pause = 15;
    v.comment = QStringLiteral("neu");
    return v;
}

TEST_F(TimeEditSaveDb, SaveAndNewWritesTheNewEntryWithItsPresetsAndBooksItsMinutes)
{
    // Only prepares the entry in memory. The times and the user are left empty on purpose: the
    // times come from newValues(), and the user has to be filled in by the function.
    const TKLTimestampData e = InitNewTimestamp(kNew, kAlpha, TDateTime(0), TDateTime(0), QString(), QString(),
                                                QString(), QString(), QString(), QString());
    EXPECT_EQ(e.user_nr, kAnna);   // the current user when none is given
    EXPECT_EQ(e.creator_nr, kAnna);
    TKLTimeEditSaveResult r;
    ASSERT_TRUE(KLTimeEditSaveNew(nullptr, e, newValues(e), r)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(shape(kNew), QStringLiteral("13.03. 12:00-13.03. 13:30 p15 m75 s0"));
    EXPECT_EQ(cell(QStringLiteral("comment"), kNew), QStringLiteral("neu"));
    // Compared without regard to upper and lower case, so the spelling in which a server returns
    // the key does not matter.
    EXPECT_EQ(cell(QStringLiteral("user_nr"), kNew).toUpper(), kAnna.toUpper());
    EXPECT_EQ(cell(QStringLiteral("manualentry"), kNew), QStringLiteral("1"));
    // The new minutes are added to those already booked on the project.
    EXPECT_EQ(projectMinutes(kAlpha), 240 + 75);
    EXPECT_TRUE(r.neighboursMoved.isEmpty());
}

TEST_F(TimeEditSaveDb, ARefusedNewEntryShowsItsTextAndWritesNothing)
{
    struct Case {
        const char *name;
        std::function<void(TKLTimeEditValues &)> edit;
        // Changes the surroundings of a case, such as rights or the age lock, whereas edit changes
        // the values to be saved.
        std::function<void()> arrange;
        const char *text;   // empty: refused without a message
        QString key;
    };
    const std::vector<Case> cases{
        {"pause longer than the span", [](TKLTimeEditValues &v) { v.pause = 100; }, [] {},
         "Die Pause darf nicht länger als der eingegebene Zeitraum von 1:30 h sein.", kNew},
        {"no end", [](TKLTimeEditValues &v) { v.till = TDateTime(0); }, [] {}, "", kNew},
        {"closed project", [](TKLTimeEditValues &v) { v.projectNr = kFertig; }, [] {},
         "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.", kNew},
        {"no time account", [](TKLTimeEditValues &v) { v.projectNr = kOhneKonto; }, [] {},
         "wurde nicht als Zeitkonto freigeschaltet", kNew},
        {"before the retroactive range",
         [](TKLTimeEditValues &v) {
             // 03.03. is 11 days before the clock. This is refused only because the case also
             // switches the age lock on.
             v.from = EncodeDateTime(2024, 3, 3, 12, 0, 0);
             v.till = EncodeDateTime(2024, 3, 3, 13, 0, 0);
         },
         [this] { lockByAge(); }, "Zeiten können nur 10 Tage rückwirkend bearbeitet werden.", kNew},
        {"only the comment right", [](TKLTimeEditValues &) {},
         [this] { grant({timestampsmenurights::EditComment}); }, "Sie haben nicht das Recht Zeitstempel zu bearbeiten.",
         kNew},
        {"a key that is stored already", [](TKLTimeEditValues &) {}, [] {}, "", kAfter},
    };
    const QString before = allEntries();
    for (const Case &c : cases) {
        // Restores the edit right, which the case with only the comment right takes away, and has
        // to run before the case arranges its own conditions.
        grant({KLRightEditTimestamp});
        c.arrange();
        notifier->messages.clear();
        const TKLTimestampData e = InitNewTimestamp(c.key, kAlpha, TDateTime(0), TDateTime(0), QString(), kAnna,
                                                    QString(), QString(), QString(), QString());
        TKLTimeEditValues v = newValues(e);
        c.edit(v);
        TKLTimeEditSaveResult r;
        EXPECT_FALSE(KLTimeEditSaveNew(nullptr, e, v, r)) << c.name;
        // An empty text stands for a silent refusal. There it is not enough that the save fails:
        // no message may appear either, as with a missing end or a key that is already stored.
        if (*c.text) {
            ASSERT_FALSE(notifier->messages.isEmpty()) << c.name;
            EXPECT_TRUE(notifier->messages.first().text.contains(QString::fromUtf8(c.text)))
                << c.name << ": " << notifier->texts().join(u'\n').toStdString();
        } else {
            EXPECT_TRUE(notifier->messages.isEmpty()) << c.name << ": " << notifier->texts().join(u'\n').toStdString();
        }
        EXPECT_EQ(allEntries(), before) << c.name;
        // Both switches are turned off again so that the age lock of one case does not reach the
        // next.
        sys->ManualEntryRangeActive = false;
        sys->EditTimesRangeActive = false;
    }
    EXPECT_EQ(projectMinutes(kAlpha), 240);
}

TEST_F(TimeEditSaveDb, MovingTheStartAsksAfterTheSaveAndMovesThePreviousEntrysEnd)
{
    TKLTimeEditValues v = valuesOf(kAfter);
    // A day has 1440 minutes, so 15.0 / 1440 moves the start back by a quarter of an hour.
    v.from = TDateTime(v.from.days() - 15.0 / 1440);   // 09:45
    notifier->answers = {mrYes};
    TKLTimeEditSaveResult r;
    ASSERT_TRUE(save(kAfter, v, &r)) << notifier->texts().join(u'\n').toStdString();
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Angrenzende Zeitstempel ebenfalls anpassen?"));
    EXPECT_EQ(shape(kAfter), QStringLiteral("13.03. 09:45-13.03. 11:00 p0 m75 s0"));
    // The end of the previous entry follows the new start: 08:00 to 09:45 leaves 105 of its 120
    // minutes, and the edited entry grows from 60 to 75. The total of the project therefore stays
    // the same.
    EXPECT_EQ(shape(kBefore), QStringLiteral("13.03. 08:00-13.03. 09:45 p0 m105 s0"));
    EXPECT_EQ(r.neighboursMoved, QStringList{kBefore});
    EXPECT_EQ(projectMinutes(kAlpha), 240);   // 15 more on one, 15 less on the other
}

// After No the start has moved to 09:45 while the previous entry still ends at 10:00, so the two
// overlap. The following save of the comment must still ask nothing, because it changes no times.
TEST_F(TimeEditSaveDb, AnsweringNoLeavesTheNeighbourAndAChangedCommentAsksNothing)
{
    TKLTimeEditValues v = valuesOf(kAfter);
    v.from = TDateTime(v.from.days() - 15.0 / 1440);
    notifier->answers = {mrNo};
    ASSERT_TRUE(save(kAfter, v));
    EXPECT_EQ(shape(kBefore), QStringLiteral("13.03. 08:00-13.03. 10:00 p0 m120 s0"));

    notifier->messages.clear();
    TKLTimeEditValues c = valuesOf(kBefore);
    c.comment = QStringLiteral("nur Text");
    ASSERT_TRUE(save(kBefore, c));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

// The question is answered with Yes, yet the neighbour may not be moved. The edited entry is saved
// all the same, and the neighbour is reported as left where it was.
TEST_F(TimeEditSaveDb, ANeighbourTheChecksWouldRefuseStaysAndTheUserIsTold)
{
    struct Case {
        const char *name;
        const char *update;   // applied to the previous entry
    };
    const std::vector<Case> cases{
        {"booking archive", "update times set bookingarchive_nr = '{79000000-0000-4000-8000-000000000001}' "
                            "where times_nr = ?"},
        {"a pause longer than what would be left", "update times set minutespause = 100 where times_nr = ?"},
    };
    for (const Case &c : cases) {
        exec(QString::fromUtf8(c.update), {kBefore});
        // Taken after the update, so the pause of the second case is already part of it.
        const QString previous = shape(kBefore);
        notifier->messages.clear();
        TKLTimeEditValues v = valuesOf(kAfter);
        // A start at 09:30 would leave the previous entry 08:00 to 09:30, which is 90 minutes and
        // too short for its pause of 100.
        v.from = TDateTime(v.from.days() - 30.0 / 1440);   // 09:30
        notifier->answers = {mrYes};
        TKLTimeEditSaveResult r;
        ASSERT_TRUE(save(kAfter, v, &r)) << c.name;
        EXPECT_EQ(shape(kBefore), previous) << c.name;
        EXPECT_EQ(r.neighboursLeft, QStringList{kBefore}) << c.name;
        // The question and then the notice. The size is asserted first because the next check
        // reads the second element, which names the neighbour by its start.
        ASSERT_EQ(notifier->messages.size(), 2) << c.name << ": " << notifier->texts().join(u'\n').toStdString();
        EXPECT_TRUE(notifier->messages[1].text.contains(QStringLiteral("13.03.2024 08:00"))) << c.name;
        // back to the start for the next case
        exec(QStringLiteral("update times set bookingarchive_nr = null, minutespause = 0 where times_nr = ?"),
             {kBefore});
        TKLTimeEditValues back = valuesOf(kAfter);
        // Returns the start from 09:30 to 10:00, and the answer No keeps the neighbour out of it.
        // Without this the next case would begin at 09:30 and move on to 09:00.
        back.from = TDateTime(back.from.days() + 30.0 / 1440);
        notifier->answers = {mrNo};
        ASSERT_TRUE(save(kAfter, back)) << c.name;
    }
}

} // namespace timeeditsave
} // namespace kl::test
