// The project dialog's reads on every test server: the defaults of a new
// project (from its main project, from the user's last choices, the client's
// billing, the rate source and the automatic number), the totals shown, the
// actual dates recomputed from the entries and set by the state
// "Abgeschlossen", the estimate from the tasks, the workgroup check, the
// recipients and the lookups of the checks before saving.

#include "projectedit_dbfixture.h"

#include "guidtext.h"
#include "kluserparams.h"
#include "projecteditdata.h"
#include "objectnames.h"
#include "projecteditsavecheck.h"

#include <stdexcept>

namespace kl::test {
namespace {

// Runs the project dialog's read and default functions against the fixture's database and compares
// the results with values worked out from its rows. A test takes a record from newProject() or
// storedProject(), changes fields in memory, hands it to the function with the connection main,
// and checks the returned struct or the changed record. Settings in sys and the stored user
// choices steer the defaults, so they have to be set before newProject() runs. The fake notifier
// supplies answers and collects messages, which is why some tests clear it between two calls.
// Expected dates and minutes follow from the fixture's entries and tasks, so a changed row there
// changes the numbers here.
const QString kPeNew = projectEditKey(9, 1);

// Adds a shortcut for building an unsaved project on top of the fixture; its record carries the
// key kPeNew, which no fixture row uses.
class ProjectEditDataDb : public ProjectEditDbTest {
protected:
    // The record of a new project as the dialog starts it: the object's defaults, then ours.
    TKLProjectData newProject(const QString &client, const QString &parent, const QString &workgroup = QString())
    {
        // Clear() has to come first: the defaults function fills in a record that already holds
        // the object's start values, such as the billing unit. The fields are returned by value,
        // so the record outlives the local object.
        TKLObjectProjectDB project(main);
        project.Clear();
        KLProjectEditNewDefaults(project.fields, kPeNew, client, parent, workgroup, nullptr, main);
        return project.fields;
    }
};

// A new sub-project takes what its main project decides.
TEST_F(ProjectEditDataDb, NewSubProjectTakesItsMainProjectsValues)
{
    // The parent is the input; the fields from workgroup on are the values expected in the new
    // record. The workgroup is not passed to newProject(), so it has to come out of the defaults.
    struct Case {
        const char *name;
        QString parent;
        QString workgroup;
        bool team;
        int accountmode;
        int timesMode;
        int historyMode;
        int progressMode;
        QString contact;
        QString type;
        QString inCharge;
        QString second;
    };
    const QString none = kNoneGuid.toString();
    // The numbers repeat the columns of the two main projects' rows: Umbau has account mode 1,
    // times 2, history 1 and progress 1; Wartung has account mode 2 and 0 for the other three.
    const Case cases[] = {
        {"Umbau", kPeUmbau, kPeWgBau, true, 1, 2, 1, 1, kPeContact, kPeType, kPeBernd, kPeClara},
        // no second person in charge: the default (none) stays; Anna is in charge anyway
        {"Wartung", kPeWartung, kPeWgBau, false, 2, 0, 0, 0, none, none, kPeAnna, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLProjectData rec = newProject(kPeMueller, c.parent);
        EXPECT_EQ(rec.project_nr, kPeNew);
        EXPECT_EQ(rec.parent_project_nr, c.parent);
        EXPECT_EQ(rec.client_nr, kPeMueller);
        EXPECT_EQ(rec.created_workgroup_nr, c.workgroup);
        EXPECT_EQ(rec.teamproject, c.team);
        EXPECT_EQ(rec.accountmode, c.accountmode);
        EXPECT_EQ(rec.addtimestampmode, c.timesMode);
        EXPECT_EQ(rec.addhistorymode, c.historyMode);
        EXPECT_EQ(rec.progressmode, c.progressMode);
        // Contact and type are compared in upper case, so the letter case in which a server
        // returns a key makes no difference.
        EXPECT_EQ(rec.maincontact_nr.toUpper(), c.contact.toUpper());
        EXPECT_EQ(rec.projecttype_nr.toUpper(), c.type.toUpper());
        EXPECT_EQ(rec.incharge_nr, c.inCharge);
        EXPECT_EQ(rec.secondincharge_nr, c.second);
        EXPECT_EQ(rec.creator_nr, kPeAnna);
        // The time account is not inherited: it is expected for both parents, although Umbau's row
        // has timeaccount 0.
        EXPECT_TRUE(rec.hastimeaccount);
        EXPECT_EQ(rec.priority, 3);
        // The clock is pinned to 14.03.2024 10:00; the creation date keeps the day and drops the
        // time.
        EXPECT_EQ(rec.datecreated, TDateTime::fromQDate(QDate(2024, 3, 14)));
    }
}

// A main project gets the workgroup given, else the user's main workgroup.
TEST_F(ProjectEditDataDb, NewMainProjectTakesGivenWorkgroupElseTheUsers)
{
    // The given workgroup wins even though Anna is a member of "Bau" and not of "Planung".
    EXPECT_EQ(newProject(kPeMueller, QString(), kPeWgPlanung).created_workgroup_nr, kPeWgPlanung);
    const TKLProjectData own = newProject(kPeMueller, QString());
    EXPECT_EQ(own.created_workgroup_nr, kPeWgBau);
    // A main project is its own parent, as in the stored rows of Umbau and Wartung, so the key has
    // to be set before the parent can be derived from it.
    EXPECT_EQ(own.parent_project_nr, kPeNew);
}

// The client's billing fills what the project leaves open.
TEST_F(ProjectEditDataDb, ClientBillingFillsAnOpenPrice)
{
    // The Before fields are what the record holds when the defaults start; unit and price are what
    // it must hold afterwards.
    struct Case {
        const char *name;
        QString client;
        int unitBefore;
        Currency priceBefore;
        int unit;
        Currency price;
    };
    // A 0 means open, for the unit and the price separately. Schmidt fills the price with 45 but
    // has unit 0 itself, so the record's 60 stays; Müller's 80 per 60 does not replace a set 99
    // per 15.
    const Case cases[] = {
        {"Müller, 60 and 0", kPeMueller, 60, 0, 60, CurrencyFromDouble(80)},
        {"Schmidt (unit 0) keeps 60", kPeSchmidt, 60, 0, 60, CurrencyFromDouble(45)},
        {"a unit of 0 takes Müller's", kPeMueller, 0, 0, 60, CurrencyFromDouble(80)},
        {"a set price and unit stay", kPeMueller, 15, CurrencyFromDouble(99), 15, CurrencyFromDouble(99)},
        {"no client", QString(), 60, 0, 60, 0},
    };
    sys->ProjectNewGetPriceMode = 1;   // own rate; the system's price (0) only for a price still 0
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // newProject() cannot be used here, because unit and price have to be set between Clear()
        // and the defaults.
        TKLObjectProjectDB project(main);
        project.Clear();
        project.fields.billingunit = c.unitBefore;
        project.fields.priceperbillingunit.value = c.priceBefore;
        KLProjectEditNewDefaults(project.fields, kPeNew, c.client, QString(), QString(), nullptr, main);
        EXPECT_EQ(project.fields.billingunit, c.unit);
        EXPECT_EQ(project.fields.priceperbillingunit.value, c.price);
        EXPECT_EQ(project.fields.getpricefrom, int(gpmProject));
    }
}

// The last choices of a main project come back for the next one; the
// progress mode is read but never written, and a price the client gave stays.
TEST_F(ProjectEditDataDb, LastChoicesComeBackForTheNextMainProject)
{
    // These values differ from Umbau's (team project, times mode 2) and from Müller's billing (80
    // per 60), so the checks below can tell which source won.
    TKLProjectData chosen;
    chosen.teamproject = false;
    chosen.accountmode = 1;
    chosen.addtimestampmode = 3;
    chosen.addhistorymode = 4;
    chosen.projecttype_nr = kPeType;
    chosen.getpricefrom = gpmUser;
    chosen.priceperbillingunit.value = CurrencyFromDouble(55);
    chosen.billingunit = 30;
    chosen.progressmode = 2;
    KLProjectEditStoreLastChoices(chosen);
    // Mode 0 lets the stored rate source come back; modes 1 to 4 choose the source themselves, as
    // RateSourceFollowsTheSystemSetting shows.
    sys->ProjectNewGetPriceMode = 0;

    // Without client and main project nothing takes precedence over the stored choices, so they
    // come back unchanged.
    const TKLProjectData plain = newProject(QString(), QString());
    EXPECT_FALSE(plain.teamproject);
    EXPECT_EQ(plain.accountmode, 1);
    EXPECT_EQ(plain.addtimestampmode, 3);
    EXPECT_EQ(plain.addhistorymode, 4);
    EXPECT_EQ(plain.projecttype_nr, kPeType);
    EXPECT_EQ(plain.getpricefrom, int(gpmUser));
    EXPECT_EQ(plain.priceperbillingunit.value, CurrencyFromDouble(55));
    EXPECT_EQ(plain.billingunit, 30);
    EXPECT_EQ(plain.progressmode, 0) << "the progress mode is not one of the choices written";

    // With a client, price and unit have to come from the same source: Müller's 80 combined with
    // the stored unit of 30 would double the hourly rate.
    const TKLProjectData ofMueller = newProject(kPeMueller, QString());
    EXPECT_EQ(ofMueller.priceperbillingunit.value, CurrencyFromDouble(80)) << "the client's price stays";
    EXPECT_EQ(ofMueller.billingunit, 60);

    // A sub-project takes its main project's values, not the last choices.
    const TKLProjectData sub = newProject(kPeMueller, kPeUmbau);
    // Umbau's team flag and times mode 2 win over the stored false and 3.
    EXPECT_TRUE(sub.teamproject);
    EXPECT_EQ(sub.projecttype_nr.toUpper(), kPeType.toUpper());
    EXPECT_EQ(sub.addtimestampmode, 2);
}

// The rate source of a new project by the system setting.
TEST_F(ProjectEditDataDb, RateSourceFollowsTheSystemSetting)
{
    struct Case {
        quint32 mode;
        QString parent;
        int getpricefrom;
        Currency price;
    };
    // Mode 2 bills like the main project; without one it falls back to the project's own rate. The
    // system price of 70 is filled in just where the project bills by its own rate; the other
    // sources leave the price at 0.
    const Case cases[] = {
        {1, QString(), gpmProject, CurrencyFromDouble(70)},
        {2, kPeUmbau, gpmMainProject, 0},
        {2, QString(), gpmProject, CurrencyFromDouble(70)},
        {3, QString(), gpmUser, 0},
        {4, kPeUmbau, gpmPricetable, 0},
    };
    // A price other than 0 is needed to tell a filled price from one left open.
    sys->ProjectNewGetPriceValue = CurrencyFromDouble(70);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.parent.isEmpty() ? " main" : " sub"));
        sys->ProjectNewGetPriceMode = c.mode;
        // No client is passed, because a client's price would fill the open price and hide what
        // the system setting does.
        const TKLProjectData rec = newProject(QString(), c.parent);
        EXPECT_EQ(rec.getpricefrom, c.getpricefrom);
        EXPECT_EQ(rec.priceperbillingunit.value, c.price);
    }
}

// The number: the next one with automatic numbering, else the main project's when asked for.
TEST_F(ProjectEditDataDb, NumberCountsUpOrTakesTheMainProjects)
{
    // The count runs over the projects of the whole table: the highest stored number is 200
    // (Wartung), so the next is 201, although the main project has 100 and its last sub-project
    // 103.
    sys->ProjectsAutoIncNumber = true;
    EXPECT_EQ(newProject(kPeMueller, kPeUmbau).projectnumber, QStringLiteral("201"));
    sys->ProjectsAutoIncNumber = false;
    // With both settings off the number stays empty and is left to the user.
    EXPECT_EQ(newProject(kPeMueller, kPeUmbau).projectnumber, QString());
    sys->ProjectsSetProjectNumberToMP = true;
    EXPECT_EQ(newProject(kPeMueller, kPeUmbau).projectnumber, QStringLiteral("100"));
    EXPECT_EQ(newProject(kPeMueller, QString()).projectnumber, QString()) << "a main project has no main project";
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// A failing count shows its box and leaves the number as it was.
TEST_F(ProjectEditDataDb, AFailingNumberShowsItsBoxAndKeepsTheNumber)
{
    // The read of the numbers fails.
    main->SetStatementObserver([](const QString &) { throw std::runtime_error("Verbindung verloren"); });
    // A value that differs from both an empty text and a counted number shows that the failed call
    // left it alone.
    QString number = QStringLiteral("7");
    EXPECT_FALSE(KLProjectEditNextNumber(number, nullptr, main));
    // The observer sits on the connection the fixture goes on using, so it has to be removed
    // before further statements run into the exception.
    main->SetStatementObserver({});
    EXPECT_EQ(number, QStringLiteral("7"));
    // The assertion stops the test here if no message came, because last() must not be called on
    // an empty list.
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Fehler beim automatischen Hochzählen der Projektnummer"));
    EXPECT_TRUE(notifier->messages.last().text.startsWith(
        QStringLiteral("Bitte stellen Sie sicher, dass alle bereits vorhandenen Projekte ausschließlich Ziffern")));
}

// What displaying a project reads besides its row.
TEST_F(ProjectEditDataDb, TotalsOfMainProjectsSubProjectsAndPlainProjects)
{
    // Sub-projects with account mode 0 are left out of both sums: 600 + 300 = 900 estimated and
    // 135 + 0 = 135 booked, without Intern's 120 and 90. Intern still counts as a sub-project,
    // hence 3.
    const TKLProjectEditTotals umbau = KLReadProjectEditTotals(storedProject(kPeUmbau), false, main);
    EXPECT_TRUE(umbau.isMainProject);
    EXPECT_EQ(umbau.subProjectCount, 3);
    EXPECT_TRUE(umbau.isMainProjectWithSubprojects);
    EXPECT_EQ(umbau.minutesEstimatedTotal, 900) << "Rohbau and Innenausbau; Intern is not billed";
    EXPECT_EQ(umbau.minutesNeededTotal, 135);
    EXPECT_TRUE(umbau.teamChoiceAllowed);
    // A main project has no other project above it whose rate could be shown.
    EXPECT_FALSE(umbau.mainRate.found);

    const TKLProjectEditTotals rohbau = KLReadProjectEditTotals(storedProject(kPeRohbau), false, main);
    EXPECT_FALSE(rohbau.isMainProject);
    EXPECT_EQ(rohbau.subProjectCount, 0);
    // A project without sub-projects shows the minutes of its own row.
    EXPECT_EQ(rohbau.minutesEstimatedTotal, 600);
    EXPECT_EQ(rohbau.minutesNeededTotal, 135);
    EXPECT_TRUE(rohbau.teamChoiceAllowed) << "Umbau is a team project";
    // The rate is read from Umbau's row, 80 per 60 minutes with rounding 1 from 5; Rohbau's own
    // row has price 0 and rounding 0 from 1.
    ASSERT_TRUE(rohbau.mainRate.found);
    EXPECT_EQ(rohbau.mainRate.getpricefrom, int(gpmProject));
    EXPECT_EQ(rohbau.mainRate.priceperbillingunit, CurrencyFromDouble(80));
    EXPECT_EQ(rohbau.mainRate.billingunit, 60);
    EXPECT_EQ(rohbau.mainRate.fulltimestampmode, 1);
    EXPECT_EQ(rohbau.mainRate.fulltimestampthreshold, 5);

    const TKLProjectEditTotals wartung = KLReadProjectEditTotals(storedProject(kPeWartung), false, main);
    EXPECT_TRUE(wartung.isMainProject);
    EXPECT_FALSE(wartung.isMainProjectWithSubprojects);
    // Wartung is a single-user project but may still be switched to a team project, since no main
    // project restricts it.
    EXPECT_TRUE(wartung.teamChoiceAllowed);

    // A new sub-project of the single-user "Wartung" may not be a team project.
    const TKLProjectEditTotals underWartung = KLReadProjectEditTotals(newProject(kPeMueller, kPeWartung), true, main);
    // Here the restriction comes from the main project's row; the new record itself is not stored
    // and leads to Wartung just through its parent key.
    EXPECT_FALSE(underWartung.teamChoiceAllowed);
    EXPECT_TRUE(underWartung.mainRate.found);
    EXPECT_EQ(underWartung.mainRate.fulltimestampmode, 0);
}

// First start and last end of the live entries, of a project or of a main project's tree.
TEST_F(ProjectEditDataDb, EntryRangeOfAProjectAndOfAMainProject)
{
    // The end is start plus minutes: the entry of 05.03. at 10:00 with 45 minutes ends at 10:45.
    const TKLProjectEntryRange rohbau = KLReadProjectEntryRange(kPeRohbau, false, main);
    EXPECT_EQ(rohbau.firstFrom, TDateTime::fromQDateTime(localAt(2024, 2, 12, 9, 0))) << "the cancelled January entry is left out";
    EXPECT_EQ(rohbau.lastTill, TDateTime::fromQDateTime(localAt(2024, 3, 5, 10, 45)));
    // The second argument includes the sub-projects. Intern's entries count here although its
    // minutes are left out of the totals, so the last end is 11.03. 08:00 plus 30 minutes.
    const TKLProjectEntryRange umbau = KLReadProjectEntryRange(kPeUmbau, true, main);
    EXPECT_EQ(umbau.firstFrom, TDateTime::fromQDateTime(localAt(2024, 2, 12, 9, 0)));
    EXPECT_EQ(umbau.lastTill, TDateTime::fromQDateTime(localAt(2024, 3, 11, 8, 30)));
    // Umbau has no entries of its own; a TDateTime of 0 stands for "no date".
    const TKLProjectEntryRange ownOnly = KLReadProjectEntryRange(kPeUmbau, false, main);
    EXPECT_EQ(ownOnly.firstFrom, TDateTime(0.0));
    EXPECT_EQ(ownOnly.lastTill, TDateTime(0.0));
}

// The actual dates recomputed when a saved project is shown.
TEST_F(ProjectEditDataDb, ActualDatesRecomputeByState)
{
    const TDateTime first = TDateTime::fromQDateTime(localAt(2024, 2, 12, 9, 0));
    const TDateTime last = TDateTime::fromQDateTime(localAt(2024, 3, 5, 10, 45));
    // A day that matches neither the first start nor the last end, so a date that was replaced can
    // be told from one that was kept.
    const TDateTime stored = TDateTime::fromQDate(QDate(2024, 1, 2));
    struct Case {
        const char *name;
        int state;
        bool isNew;
        TDateTime started;
        TDateTime finished;
        bool changed;
    };
    // At most one date moves per state: the start while a project is active, the end once it is
    // cancelled or closed. The other date keeps its stored value even if the entries disagree with
    // it.
    const Case cases[] = {
        {"active: the start follows the first entry", 0, false, first, stored, true},
        {"own state 104 likewise", 104, false, first, stored, true},
        {"paused: nothing", 1, false, stored, stored, false},
        {"cancelled: the end follows the last entry", 2, false, stored, last, true},
        {"closed likewise", 3, false, stored, last, true},
        {"a new project: nothing", 0, true, stored, stored, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLProjectData rec = storedProject(kPeRohbau);
        rec.state = c.state;
        rec.datestarted = stored;
        rec.datefinished = stored;
        const TKLProjectEditActualDates dates = KLProjectEditRecomputeActualDates(rec, c.isNew, false, main);
        EXPECT_EQ(dates.datestarted, c.started);
        EXPECT_EQ(dates.datefinished, c.finished);
        EXPECT_EQ(dates.changed, c.changed);
    }
    // Dates that agree with the entries are no change.
    TKLProjectData rec = storedProject(kPeRohbau);
    // Rohbau's stored state is 0, so the start alone is compared; the end date has no influence on
    // the result.
    rec.datestarted = first;
    EXPECT_FALSE(KLProjectEditRecomputeActualDates(rec, false, false, main).changed);
    // A main project with sub-projects counts their entries.
    TKLProjectData umbau = storedProject(kPeUmbau);
    // Umbau's first start comes from Rohbau (12.02.), which is earlier than Intern's first entry
    // on 15.02.
    const TKLProjectEditActualDates ofTree = KLProjectEditRecomputeActualDates(umbau, false, true, main);
    EXPECT_EQ(ofTree.datestarted, first);
}

// The state "Abgeschlossen": progress 100 and the actual dates from the entries.
TEST_F(ProjectEditDataDb, ClosedStateTakesTheEntriesDates)
{
    TKLProjectData wartung = storedProject(kPeWartung);
    wartung.state = 3;
    // The date set by hand has to disappear: closing takes both dates from the entries, even when
    // there are none. This differs from the recompute for state 3, which leaves the start alone.
    wartung.datestarted = TDateTime::fromQDate(QDate(2024, 3, 1));
    EXPECT_TRUE(KLProjectEditApplyClosedState(wartung, false, main));
    EXPECT_EQ(wartung.datestarted, TDateTime(0.0)) << "no entries: both empty";
    EXPECT_EQ(wartung.datefinished, TDateTime(0.0));
    EXPECT_EQ(wartung.progress, 100);

    TKLProjectData rohbau = storedProject(kPeRohbau);
    rohbau.state = 3;
    rohbau.progress = 40;
    // The entered end of 13.03. is replaced by the last entry's end on 05.03., although it is
    // later.
    rohbau.datefinished = TDateTime::fromQDate(QDate(2024, 3, 13));
    EXPECT_TRUE(KLProjectEditApplyClosedState(rohbau, false, main));
    EXPECT_EQ(rohbau.datestarted, TDateTime::fromQDateTime(localAt(2024, 2, 12, 9, 0)));
    EXPECT_EQ(rohbau.datefinished, TDateTime::fromQDateTime(localAt(2024, 3, 5, 10, 45)));
    EXPECT_EQ(rohbau.progress, 100);

    TKLProjectData umbau = storedProject(kPeUmbau);
    umbau.state = 3;
    // With the sub-projects included, the end comes from Intern's entry of 11.03., six days after
    // Rohbau's last one.
    EXPECT_TRUE(KLProjectEditApplyClosedState(umbau, true, main));
    EXPECT_EQ(umbau.datefinished, TDateTime::fromQDateTime(localAt(2024, 3, 11, 8, 30)));

    TKLProjectData active = storedProject(kPeRohbau);
    // Any state other than closed must leave the record untouched; this one has state 0, and the
    // start stays empty although Rohbau has entries.
    EXPECT_FALSE(KLProjectEditApplyClosedState(active, false, main));
    EXPECT_EQ(active.datestarted, TDateTime(0.0));
}

// The estimate from the tasks: the sum of the live, estimated tasks that are no template.
TEST_F(ProjectEditDataDb, EstimateFromTasks)
{
    // 120 + 60 = 180. "Dach" has estimate 0 and is the one counted as unestimated; the template
    // and the cancelled task enter neither number.
    const TKLProjectTaskEstimates rohbau = KLReadProjectTaskEstimates(kPeRohbau, main);
    EXPECT_EQ(rohbau.minutes, 180);
    EXPECT_EQ(rohbau.unestimated, 1);
    EXPECT_EQ(KLReadProjectTaskEstimates(kPeWartung, main).minutes, 0);

    int estimate = 600;
    // The answer has to be set before the call, because the question is asked inside it. With No
    // the estimate keeps its 600.
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLProjectEditEstimateFromTasks(nullptr, kPeRohbau, estimate, main));
    EXPECT_EQ(estimate, 600);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Aufwandsabschätzung ändern"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{32AF642D-FB23-4C0D-84B2-5E4ACBC62255}"));
    // The text shows the sum in hours (180 minutes are 3 Stunden) and adds the count of
    // unestimated tasks.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie die Schätzung für das gewählte Projekt auf die Summe der einzelnen "
                             "Aufgabenschätzungen von 3 Stunden setzen?\r\n\r\n(1 Aufgaben wurden noch nicht "
                             "abgeschätzt.)"));
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLProjectEditEstimateFromTasks(nullptr, kPeRohbau, estimate, main));
    EXPECT_EQ(estimate, 180);

    // The two questions above are still recorded; without clearing, the size check below would
    // count them too.
    notifier->messages.clear();
    // Without estimated tasks a notice replaces the question, and the estimate is not set to 0.
    EXPECT_FALSE(KLProjectEditEstimateFromTasks(nullptr, kPeWartung, estimate, main));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Aufgaben abgeschätzt"));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Es sind bisher keine Aufgabenschätzungen eingegeben worden."));
    EXPECT_EQ(estimate, 180);
}

// Rows in workgroupprojects decide, not the workgroup in the project's own row: Wartung was
// created for "Bau" but has no assignment.
TEST_F(ProjectEditDataDb, WorkgroupAssignment)
{
    EXPECT_TRUE(KLProjectWorkgroupAssigned(kPeUmbau, main));
    EXPECT_FALSE(KLProjectWorkgroupAssigned(kPeWartung, main));
    exec(QStringLiteral("update workgroupprojects set storniert = ? where project_nr = ?"), {localAt(2024, 3, 1), kPeUmbau});
    EXPECT_FALSE(KLProjectWorkgroupAssigned(kPeUmbau, main)) << "a cancelled assignment does not count";
    EXPECT_FALSE(KLProjectWorkgroupAssigned(QString(), main));
    // A text that is no key must find nothing. Put into the statement as it stands, this one would
    // match Rohbau's row, which is still live, and give true.
    EXPECT_FALSE(KLProjectWorkgroupAssigned(QStringLiteral("x' or '1'='1"), main));
}

// The recipients: each address once, a user without address reported.
TEST_F(ProjectEditDataDb, RecipientsTakeEachAddressOnce)
{
    // The order of the keys is kept, and the blanks around Bernd's stored address are removed.
    // Clara is skipped with a message and does not stop Bernd from being added.
    EXPECT_EQ(KLProjectEditAddRecipients(nullptr, QString(), {kPeAnna, kPeClara, kPeBernd}, main),
              QStringLiteral("anna@example.com ; bernd@example.com"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Mitarbeiter \"CLARA\" hat keine E-Mailadresse"));
    // Addresses are compared without regard to case: Anna's is already in the text, so it is not
    // added again and keeps the spelling entered there.
    EXPECT_EQ(KLProjectEditAddRecipients(nullptr, QStringLiteral("ANNA@example.com"), {kPeAnna, kPeBernd}, main),
              QStringLiteral("ANNA@example.com ; bernd@example.com"));
}

// The lookups of the checks: a second main project "Umbau" of the client is
// a duplicate and the check answers with the client's name.
TEST_F(ProjectEditDataDb, SaveCheckLookupsFindTheDuplicates)
{
    // The loaded number is the one the dialog read at the start; a number equal to it counts as
    // unchanged.
    struct Case {
        const char *name;
        QString parent;
        QString projectname;
        QString number;
        QString loadedNumber;
        bool nameDuplicate;
        bool numberDuplicate;
        QString message;
    };
    // Names are compared on one level: among the client's main projects or among the sub-projects
    // of one main project, so "Rohbau" is free as a main project. Numbers are compared across
    // levels: 101 belongs to a sub-project and still blocks a new main project.
    const Case cases[] = {
        {"main project Umbau", QString(), QStringLiteral("Umbau"), QString(), QString(), true, false,
         QStringLiteral("Ein Projekt mit dem Namen \"Umbau\" ist für den Kunden \"Müller GmbH\" bereits vorhanden.")},
        {"sub-project Rohbau of Umbau", kPeUmbau, QStringLiteral("Rohbau"), QString(), QString(), true, false,
         QStringLiteral("Ein Projekt mit dem Namen \"Rohbau\" ist für das Hauptprojekt \"%1\" bereits vorhanden.")
             .arg(KLGetProjectname(kPeUmbau))},
        {"main project Rohbau is new", QString(), QStringLiteral("Rohbau"), QString(), QString(), false, false,
         QString()},
        {"number 101 taken", QString(), QStringLiteral("Neubau"), QStringLiteral("101"), QString(), false, true,
         QStringLiteral("Ein Projekt mit der Projektnummer \"101\" ist bereits vorhanden.\r\n\r\nWollen Sie trotzdem "
                        "fortfahren?")},
        {"number as loaded is not looked up", QString(), QStringLiteral("Neubau"), QStringLiteral("101"),
         QStringLiteral("101"), false, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLProjectData rec = newProject(kPeMueller, c.parent);
        rec.projectname = c.projectname;
        rec.projectnumber = c.number;
        // These fields are filled by hand because the lookups add just the database's part, while
        // KLProjectSaveCheck() judges the whole input.
        TKLProjectSaveCheckInput in;
        in.isNew = true;
        in.projectname = rec.projectname;
        in.projectnumber = rec.projectnumber;
        in.incharge_nr = rec.incharge_nr;
        in.created_workgroup_nr = rec.created_workgroup_nr;
        in.hasClient = true;
        in.hasMainProject = !c.parent.isEmpty();
        in.rightProjectNew = true;
        KLProjectEditFillSaveCheckLookups(in, rec, c.loadedNumber, true, main);
        EXPECT_EQ(in.nameDuplicateFound, c.nameDuplicate);
        EXPECT_EQ(in.numberDuplicateFound, c.numberDuplicate);
        EXPECT_EQ(in.clientDisplayName, QStringLiteral("Müller GmbH"));
        EXPECT_TRUE(in.workgroupAssigned) << "a new project is not asked";
        // An empty message means the check has no objection. A duplicate name is reported as a
        // statement, a duplicate number as a question the user can answer.
        EXPECT_EQ(KLProjectSaveCheck(in).message, c.message);
    }
    // A saved project: itself is no duplicate; its workgroup is looked up.
    TKLProjectData wartung = storedProject(kPeWartung);
    TKLProjectSaveCheckInput in;
    // The record's own number is passed as the loaded one, as for a project opened and not
    // renumbered. The name lookup has to leave out the project's own row, or saving an unchanged
    // project would report a duplicate.
    KLProjectEditFillSaveCheckLookups(in, wartung, wartung.projectnumber, false, main);
    EXPECT_FALSE(in.nameDuplicateFound);
    EXPECT_FALSE(in.numberDuplicateFound);
    // A saved project is looked up, unlike a new one, and Wartung has no assignment.
    EXPECT_FALSE(in.workgroupAssigned);
    EXPECT_EQ(in.loadedProjectnumber, QStringLiteral("200"));
}

} // namespace
} // namespace kl::test
