// The company-site list on a test database: the filter, the rows it never shows,
// the cell texts, the one question before one or two sites are cancelled,
// and new and edit through the dialog openers with the rights.
#include "wtcompanysitelist.h"

#include "../stamps/wtstamps_dialogfixture.h"
#include "../wtlistprint_testing.h"
#include "wtconfig_savefailure.h"

#include "wtdefaultdata.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// Fixed keys let each test address a site directly, without looking it up by its name.
const QString kNord = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
const QString kNordwest = QStringLiteral("{5A000000-0000-4000-8000-000000000002}");
const QString kSued = QStringLiteral("{5A000000-0000-4000-8000-000000000003}");
const QString kOld = QStringLiteral("{5A000000-0000-4000-8000-000000000004}");
const QString kPercent = QStringLiteral("{5A000000-0000-4000-8000-000000000005}");

} // namespace

// Sets up the sites and replaces the two ways in which the list reaches outside: scripted answers
// and records the questions, and listener collects the broadcasts about company sites. No test
// therefore waits for a real message box.
class WTCompanysiteListDb : public WTStampsDb {
protected:
    // E holds the four site rights; only the sites "Nord" (with calendar and period),
    // "Nordwest", "Süd", a cancelled "Nord alt" and "100% Nord_Ost".
    void SetUp() override
    {
        WTStampsDb::SetUp();
        // Returning from the base SetUp does not end this one. Without the check the inserts would
        // run even after the base had skipped the test or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        grantE({QString::fromUtf16(kWTRightCreateCompanysite), QString::fromUtf16(kWTRightEditCompanysite),
                QString::fromUtf16(kWTRightDeleteCompanysite), QString::fromUtf16(kWTRightViewCompanysite)});
        const QString insert = QStringLiteral(
            "insert into companysites (companysite_nr, sitename, active, holidaycalendar_nr, comment) "
            "values (?, ?, ?, ?, ?)");
        // The empty key has two uses here: as the calendar of a site without one, and as the key
        // of the placeholder row that is spared below.
        const QString none = QString::fromUtf16(kWTEmptyKey);
        // the sample site of a new database is cancelled; the placeholder row stays
        exec(QStringLiteral("update companysites set storniert = ? where companysite_nr <> ?"),
             {wtLocal(2026, 3, 1), none});
        // These rows must come after the update above, which cancels every site present at that
        // moment.
        exec(insert, {kNord, QStringLiteral("Nord"), 1, kNordrheinWestfalen, QStringLiteral("Hauptsitz")});
        exec(insert, {kNordwest, QStringLiteral("Nordwest"), 0, none, QString()});
        exec(insert, {kSued, QStringLiteral("Süd"), 1, none, QString()});
        exec(insert, {kOld, QStringLiteral("Nord alt"), 1, none, QString()});
        exec(insert, {kPercent, QStringLiteral("100% Nord_Ost"), 1, none, QString()});
        // The insert has no column for the cancellation, so "Nord alt" is first created live and
        // then cancelled by its key.
        exec(QStringLiteral("update companysites set storniert = ? where companysite_nr = ?"),
             {wtLocal(2026, 3, 1), kOld});
        // Nord is the one site with an opening and a closing date; the others show how a missing
        // period looks.
        exec(QStringLiteral("update companysites set date_opened = ?, date_closed = ? where companysite_nr = ?"),
             {wtLocal(2020, 3, 1), wtLocal(2024, 12, 31), kNord});
        listener = std::make_unique<TWTBroadcastListener>(TWTTreeClass::Companysites);
        ui = std::make_unique<ScopedWTStampsUi>(scripted.ui());
    }

    void TearDown() override
    {
        // Both go before the base is torn down. The scripted answers outlive ui in any case,
        // because scripted is declared before it.
        ui.reset();
        listener.reset();
        WTStampsDb::TearDown();
    }

    // Gives 1 for a live site and 0 for a cancelled or absent one, so the sum over several keys is
    // the number still live. The key is put into the text of the statement, which suits the
    // constants of this file.
    int live(const QString &key)
    {
        return count(QStringLiteral("select count(*) from companysites where companysite_nr = '%1' and storniert is "
                                    "null")
                         .arg(key));
    }

    // Clears the old selection first, so that exactly the given sites are selected, and focuses
    // the first of them. The list of keys must not be empty, and the sites must already have been
    // read.
    static void select(TqvWTTreeCompanysites &list, const QStringList &keys)
    {
        list.ClearSelection();
        for (const QString &key : keys)
            list.SetSelected(list.FindNode(key), true);
        list.SetFocusedNode(list.FindNode(keys.front()));
    }

    ScriptedStampsUi scripted;
    std::unique_ptr<ScopedWTStampsUi> ui;
    std::unique_ptr<TWTBroadcastListener> listener;
};

TEST_F(WTCompanysiteListDb, TheFilterFindsNamesCaseBlindAndNeverThePlaceholderOrACancelledSite)
{
    TqvWTTreeCompanysites list;
    ASSERT_TRUE(list.Read());
    // Five sites were inserted and "Nord alt" is cancelled, which leaves four; the sample site and
    // the placeholder must not add to them.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.FindByNr(QString::fromUtf16(kWTEmptyKey)), nullptr);
    EXPECT_EQ(list.FindByNr(kOld), nullptr);

    // "NORD" also finds "100% Nord_Ost", because the filter matches anywhere in the name. As a
    // wildcard "%" would list all four sites, and the text with the apostrophes must be searched
    // for as it stands and find nothing.
    const struct {
        const char *filter;
        QStringList keys;
    } cases[] = {
        {"NORD", {kNord, kNordwest, kPercent}},
        {"nordw", {kNordwest}},
        {"100%", {kPercent}},
        {"d_o", {kPercent}},          // "_" is no wildcard
        {"%", {kPercent}},
        {"' or '1'='1", {}},
    };
    for (const auto &c : cases) {
        // The same list is read again for each filter, so the count also shows that a read
        // replaces the earlier rows instead of adding to them.
        list.FilterSitename = QString::fromUtf8(c.filter);
        ASSERT_TRUE(list.Read()) << c.filter;
        EXPECT_EQ(list.Count(), c.keys.size()) << c.filter;
        // Together with the equal count, finding each key proves that exactly these sites are
        // listed.
        for (const QString &key : c.keys)
            EXPECT_NE(list.FindByNr(key), nullptr) << c.filter;
    }
}

TEST_F(WTCompanysiteListDb, TheAcceptanceFilterListsNordAndNordwest)
{
    // "100% Nord_Ost" contains the filter text as well and would make it three sites, so it is
    // cancelled first.
    exec(QStringLiteral("update companysites set storniert = ? where companysite_nr = ?"),
         {wtLocal(2026, 3, 1), kPercent});
    TqvWTTreeCompanysites list;
    list.FilterSitename = QStringLiteral("NORD");
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_NE(list.FindByNr(kNord), nullptr);
    EXPECT_NE(list.FindByNr(kNordwest), nullptr);
    EXPECT_EQ(list.FindByNr(kSued), nullptr);
}

TEST_F(WTCompanysiteListDb, RowsShowActivePeriodCalendarAndComment)
{
    TqvWTTreeCompanysites list;
    ASSERT_TRUE(list.Read());
    const PVirtualNode nord = list.FindNode(kNord);
    ASSERT_NE(nord, nullptr);
    EXPECT_EQ(list.NodeText(nord, wtcscSitename), QStringLiteral("Nord"));
    EXPECT_EQ(list.NodeText(nord, wtcscActive), QStringLiteral("Ja"));
    // The period text ends with a blank, which belongs to the expected value.
    EXPECT_EQ(list.NodeText(nord, wtcscDate), QStringLiteral("01.03.2020 - 31.12.2024 "));
    EXPECT_EQ(list.NodeText(nord, wtcscHolidayCalendar), QStringLiteral("Nordrhein-Westfalen"));
    EXPECT_EQ(list.NodeText(nord, wtcscComment), QStringLiteral("Hauptsitz"));
    const PVirtualNode nordwest = list.FindNode(kNordwest);
    EXPECT_EQ(list.NodeText(nordwest, wtcscActive), QStringLiteral("Nein"));
    // A site without dates or comment gives a single blank rather than an empty text.
    EXPECT_EQ(list.NodeText(nordwest, wtcscDate), QStringLiteral(" "));
    EXPECT_EQ(list.NodeText(nordwest, wtcscComment), QStringLiteral(" "));
    // the period column starts hidden, the others visible
    EXPECT_FALSE(list.ColumnVisible(wtcscDate));
    EXPECT_TRUE(list.ColumnVisible(wtcscSitename));
    EXPECT_TRUE(list.ColumnVisible(wtcscHolidayCalendar));
}

TEST_F(WTCompanysiteListDb, OneSelectedSiteIsCancelledAfterItsQuestionAndTheDeleteIsAnnounced)
{
    TqvWTTreeCompanysites list;
    ASSERT_TRUE(list.Read());
    select(list, {kNord});
    scripted.answer = true;
    // An empty key leaves the choice to the list, which takes the selected sites.
    EXPECT_TRUE(list.ExecuteActionDelete(QString()));
    ASSERT_EQ(scripted.shown.size(), 1);
    // The scripted interface records caption and question as one text, joined by a colon.
    EXPECT_EQ(scripted.shown[0],
              QStringLiteral("Standort löschen: Wollen Sie den Standort\r\n\r\n\"Nord\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(live(kNord), 0);
    // The row is still there, marked with the time and the signed-in user; a real delete would
    // also pass the check above but fail here.
    EXPECT_EQ(count(QStringLiteral("select count(*) from companysites where companysite_nr = '%1' and storniert is "
                                   "not null and storniertvon_nr = '%2'")
                        .arg(kNord, kE)),
              1);
    // The row has left the list without a new Read by the test.
    EXPECT_EQ(list.FindNode(kNord), nullptr);
    // Other open lists learn of the deletion through this one message, which carries the kind of
    // item and its key.
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].type, klitCompanysite);
    EXPECT_EQ(listener->heard[0].key, kNord);
}

TEST_F(WTCompanysiteListDb, TwoSelectedSitesAreAskedForOnceAndNoKeepsBoth)
{
    TqvWTTreeCompanysites list;
    ASSERT_TRUE(list.Read());
    select(list, {kNord, kSued});
    ASSERT_EQ(list.SelectedCompanysitesCount(), 2);
    scripted.answer = false;
    EXPECT_FALSE(list.ExecuteActionDelete(QString()));
    ASSERT_EQ(scripted.shown.size(), 1);
    EXPECT_EQ(scripted.shown[0], QStringLiteral("Standort löschen: Wollen Sie die 2 Standorte wirklich löschen?"));
    // Both sites count 1 each, so a sum of 2 means that neither was cancelled.
    EXPECT_EQ(live(kNord) + live(kSued), 2);
    EXPECT_TRUE(listener->heard.empty());

    // The selection is made anew so that the second half does not depend on what the refused
    // delete left selected.
    select(list, {kNord, kSued});
    // Emptied so that the size below counts the questions of the second attempt alone.
    scripted.shown.clear();
    scripted.answer = true;
    EXPECT_TRUE(list.ExecuteActionDelete(QString()));
    EXPECT_EQ(scripted.shown.size(), 1);
    EXPECT_EQ(live(kNord) + live(kSued), 0);
    // One question covers both sites, but each cancelled site is announced separately.
    EXPECT_EQ(listener->heard.size(), 2u);
    // Of the four live sites Nordwest and "100% Nord_Ost" remain.
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(WTCompanysiteListDb, WithoutTheDeleteRightNothingIsAskedOrCancelled)
{
    // Replaces the rights granted in SetUp, so that viewing is all that is left.
    loadRights({kWTRightViewCompanysite});
    TqvWTTreeCompanysites list;
    ASSERT_TRUE(list.Read());
    select(list, {kNord});
    EXPECT_FALSE(list.CheckEnabled(pmccsDelete));
    // The action checks the right itself and does not rely on a disabled button: it returns false
    // before any question is shown.
    EXPECT_FALSE(list.ExecuteActionDelete(QString()));
    EXPECT_TRUE(scripted.shown.isEmpty());
    EXPECT_EQ(live(kNord), 1);
}

TEST_F(WTCompanysiteListDb, NewAndEditGoThroughTheOpenersAndTheNewSiteIsFocused)
{
    TqvWTTreeCompanysites list;
    ASSERT_TRUE(list.Read());
    const QString created = QStringLiteral("{5A000000-0000-4000-8000-000000000011}");
    QStringList opened;
    // Stands in for the dialog: it stores a site, hands its key back through the reference and
    // reports success. The list then has to read that site and focus it by itself.
    list.NewOpener = [&](QWidget *, QString &key) {
        exec(QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)"),
             {created, QStringLiteral("Ost")});
        key = created;
        return true;
    };
    // Records which site was to be edited and returns false, as a dialog closed without saving
    // would.
    list.EditOpener = [&](QWidget *, const QString &key) {
        opened << key;
        return false;
    };
    QString result;
    list.ExecutePopupmenuCommand(pmccsNew, QString(), result, QString());
    ASSERT_NE(list.FindByNr(created), nullptr);
    EXPECT_EQ(list.SelectedCompanysite_Nr(), created);
    list.ExecutePopupmenuCommand(pmccsEdit, QString(), result, QString());
    // The command was given no key, so the opener receives the focused site, which is the one just
    // created.
    EXPECT_EQ(opened, QStringList{created});

    // without the edit right the command runs no opener
    loadRights({kWTRightViewCompanysite, kWTRightCreateCompanysite});
    // The rights are changed while the list exists, so they must be looked up when the command
    // runs. A second call of the opener would append the key again, and the unchanged list shows
    // that none took place.
    list.ExecutePopupmenuCommand(pmccsEdit, QString(), result, QString());
    EXPECT_EQ(opened, QStringList{created});
}

TEST_F(WTCompanysiteListDb, ARereadOfOneSiteReplacesItsRowOrRemovesAGoneSite)
{
    TqvWTTreeCompanysites list;
    ASSERT_TRUE(list.Read());
    exec(QStringLiteral("update companysites set sitename = ? where companysite_nr = ?"),
         {QStringLiteral("Nord neu"), kNord});
    // Reads a single site again after its name was changed behind the list's back.
    ASSERT_NE(list.AddCompanysiteEntry(kNord, true, false, true), nullptr);
    EXPECT_EQ(list.FindByNr(kNord)->sitename, QStringLiteral("Nord neu"));
    // Still four rows: the old row was replaced and not joined by a second one.
    EXPECT_EQ(list.Count(), 4);
    exec(QStringLiteral("update companysites set storniert = ? where companysite_nr = ?"),
         {wtLocal(2026, 3, 1), kSued});
    // The site no longer counts as live, so the reread finds nothing, returns null and takes the
    // stale row out.
    EXPECT_EQ(list.AddCompanysiteEntry(kSued, true, false, false), nullptr);
    EXPECT_EQ(list.FindByNr(kSued), nullptr);
    // A text that is no key also returns null, but must leave the other rows alone: four minus Süd
    // makes three.
    EXPECT_EQ(list.AddCompanysiteEntry(QStringLiteral("x' or '1'='1"), true, false, false), nullptr);
    EXPECT_EQ(list.Count(), 3);
}

} // namespace kl::test

namespace kl::test {

// "Liste drucken" prints the shown columns of the live sites, the hidden
// period not, under the report options of the sites.
TEST_F(WTCompanysiteListDb, ThePrintButtonPrintsTheShownColumnsOfTheLiveSites)
{
    TqvWTTreeCompanysites list;
    // The sites are read inside the callback. ASSERT_TRUE can be used there because the lambda
    // returns nothing.
    const TWTPrintedList printed =
        WTClickPrintButton(list, pmccsPrint, [](TqvWTTreeCompanysites &l) { ASSERT_TRUE(l.Read()); });
    ASSERT_TRUE(printed.clicked);
    EXPECT_TRUE(printed.result);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Companysites")});
    EXPECT_EQ(printed.title, QStringLiteral("Standorte"));
    for (const char *shown : {"Standorte", "Nordwest", "Süd", "100% Nord_Ost", "Hauptsitz", "Nordrhein-Westfalen"})
        EXPECT_TRUE(printed.text.contains(QString::fromUtf8(shown))) << shown << "\n" << printed.text.toStdString();
    // "Nord alt" is missing because it is cancelled, and "01.03.2020", the opening date of Nord,
    // because the period column starts hidden.
    for (const char *hidden : {"Nord alt", "01.03.2020"})
        EXPECT_FALSE(printed.text.contains(QString::fromUtf8(hidden))) << hidden;
}

} // namespace kl::test
