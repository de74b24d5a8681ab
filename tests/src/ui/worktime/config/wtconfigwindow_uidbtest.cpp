// The work-time configuration window on each server: who may open it, the
// page it opens on, the settings page with its approval question, and a save
// the database refuses. E signs in without administrator rights; the window
// runs through a scripted runner instead of modally.
// (The tests that make widgets; the headless ones: wtconfigwindow_dbtest.cpp.)

#include "wtconfigwindow_dbfixture.h"

#include <gtest/gtest.h>

namespace kl::test {

TEST_F(WTConfigWindowDb, StampCardsWithoutTheirViewRightOpenTheFirstUsablePageAndHideTheTab)
{
    // The second argument withholds the view right for the stamp cards; the other rights stay
    // granted.
    grantConfig(true, false);
    // Both start values would fail the checks below, so the test can't pass if the window never
    // runs.
    int page = -2;
    bool cardTab = true;
    show(wtcpStampcards, [&](TfrmWTConfig &f) {
        page = f.pcSystem->currentIndex();
        cardTab = f.pcSystem->isTabVisible(wtcpStampcards);
    });
    // The requested page isn't usable, so the window falls back to the work models instead of
    // refusing to open.
    EXPECT_EQ(page, wtcpWorkmodels);
    EXPECT_FALSE(cardTab);
}

// The window fits a screen of 1024 x 768 (less its frame and a task bar) on
// every page; a page that needs more scrolls.
TEST_F(WTConfigWindowDb, EveryPageFitsASmallScreen)
{
    grantConfig();
    show(wtcpWorkmodels, [&](TfrmWTConfig &f) {
        // The runner doesn't show the window by itself, so it is shown here before its pages are
        // measured.
        f.show();
        for (int page = 0; page < f.pcSystem->count(); ++page) {
            SCOPED_TRACE(f.pcSystem->tabText(page).toStdString());
            f.pcSystem->setCurrentIndex(page);
            expectFitsASmallScreen(f);
        }
        f.btnCancelClick();
    });
}

TEST_F(WTConfigWindowDb, MinusOneOpensThePageOfTheLastCloseAndPageZeroWhenNoneIsStored)
{
    grantConfig();
    int page = -2;
    // This round ends without a click on a button. It checks the fallback to the first page while
    // the parameter store of the fixture is still empty.
    show(-1, [&](TfrmWTConfig &f) { page = f.pcSystem->currentIndex(); });
    EXPECT_EQ(page, wtcpWorkmodels) << "nothing stored";

    // Cancel has to remember the page as well, not only OK. The store belongs to the fixture and
    // outlives the window, so the next one can read it.
    show(-1, [&](TfrmWTConfig &f) {
        f.pcSystem->setCurrentIndex(wtcpOvertimerules);
        f.btnCancelClick();
    });
    show(-1, [&](TfrmWTConfig &f) { page = f.pcSystem->currentIndex(); });
    EXPECT_EQ(page, wtcpOvertimerules);
}

TEST_F(WTConfigWindowDb, OnlyTheListsOfOpenedPagesAreReadAndReturningReadsThemAgain)
{
    grantConfig();
    QList<int> read;
    // The window opens on the company sites, which gives the first read. The system page adds no
    // entry, the departments add one, and going back to the company sites reads that list a second
    // time.
    show(wtcpCompanysites, [&](TfrmWTConfig &f) {
        f.pcSystem->setCurrentIndex(wtcpSystem);
        f.pcSystem->setCurrentIndex(wtcpDepartments);
        f.pcSystem->setCurrentIndex(wtcpCompanysites);
        read = f.PagesRead();
    });
    EXPECT_EQ(read, (QList<int>{wtcpCompanysites, wtcpDepartments, wtcpCompanysites}));
}

TEST_F(WTConfigWindowDb, UntickingTheWorkflowAsksAboutOpenRequestsAndYesDiscardsThem)
{
    grantConfig();
    approvalWorkflowWithOpenRequest();
    // The order of the rounds matters: "no" leaves the request live for the second round, whereas
    // "yes" discards it and there would be nothing left to ask about.
    for (const bool yes : {false, true}) {
        // Emptied in each round, so that exactly one message can be expected per save.
        scripted.shown.clear();
        scripted.answer = yes;
        const bool saved = show(wtcpSystem, [](TfrmWTConfig &f) {
            // A failed ASSERT leaves only this lambda. OK is then not clicked, and the check of
            // the result below fails as well.
            ASSERT_TRUE(f.chkbxUseApprovementWorkflow->isChecked());
            ASSERT_TRUE(f.fpSystem->isEnabled());
            f.chkbxUseApprovementWorkflow->setChecked(false);
            f.btnOkClick();
        });
        // The answer decides only about the requests; the settings are saved with either one.
        EXPECT_TRUE(saved);
        ASSERT_EQ(scripted.shown.size(), 1);
        EXPECT_EQ(scripted.shown[0], kWTApprovalChangedCaption + QStringLiteral(": ") + kWTApprovalChangedText);
        EXPECT_FALSE(stored().useApprovementWorkflow);
        // The count takes in only requests that are not cancelled, so 0 after "yes" means that the
        // request was cancelled or removed.
        EXPECT_EQ(liveRequest(), yes ? 0 : 1) << "answered " << yes;
        // The first round stored the workflow as off. Without switching it back on, the second
        // round would have no box to untick and no question to expect.
        if (!yes) {
            // the workflow on again for the second round
            TSysConfiguration *cfg = KLSysConfiguration();
            cfg->WTUseApprovementWorkflow = true;
            ASSERT_TRUE(cfg->WriteConfig(true));
        }
    }
}

TEST_F(WTConfigWindowDb, CancelWritesNothingAndAsksNothing)
{
    grantConfig();
    approvalWorkflowWithOpenRequest();
    const bool saved = show(wtcpSystem, [](TfrmWTConfig &f) {
        // Two settings are changed, one of which would raise the question about open requests on
        // OK, so Cancel has something to drop.
        f.chkbxUseApprovementWorkflow->setChecked(false);
        f.seManualEntryDays->setValue(99);
        f.btnCancelClick();
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(scripted.shown.isEmpty());
    EXPECT_TRUE(stored().useApprovementWorkflow);
    EXPECT_NE(stored().manualEntryRangeDays, 99);
    // The open request must survive, since no question was asked about it.
    EXPECT_EQ(liveRequest(), 1);
}

TEST_F(WTConfigWindowDb, WithoutOpenRequestsTheWorkflowChangeIsSavedWithoutAQuestion)
{
    grantConfig();
    approvalWorkflowWithOpenRequest();
    // An accounting date takes the request out of the open ones without cancelling it, so the
    // workflow can be switched off with nothing to ask.
    exec(QStringLiteral("update monthtotalrequests set date_accounted = ? where date_accounted is null"),
         {wtLocal(2026, 3, 1)});
    const bool saved = show(wtcpSystem, [](TfrmWTConfig &f) {
        f.chkbxUseApprovementWorkflow->setChecked(false);
        f.btnOkClick();
    });
    EXPECT_TRUE(saved);
    EXPECT_TRUE(scripted.shown.isEmpty()) << scripted.shown.join(u'\n').toStdString();
    EXPECT_FALSE(stored().useApprovementWorkflow);
}

TEST_F(WTConfigWindowDb, WithoutTheSettingsRightPageNineIsDisabledAndSavingAsksNothing)
{
    grantConfig(false);
    approvalWorkflowWithOpenRequest();
    // Both start at the value that would fail, so the checks hold only if the window really ran.
    bool enabled = true, tab = false;
    const bool saved = show(wtcpSystem, [&](TfrmWTConfig &f) {
        // The two states are joined with "or", so false means that the page and the box on it are
        // both disabled.
        enabled = f.fpSystem->isEnabled() || f.chkbxUseApprovementWorkflow->isEnabled();
        tab = f.pcSystem->isTabVisible(wtcpSystem) && f.pcSystem->currentIndex() == wtcpSystem;
        f.btnOkClick();
    });
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(tab);
    // OK still closes the window with success, because a page that can't be edited is no reason to
    // refuse the save.
    EXPECT_TRUE(saved);
    EXPECT_TRUE(scripted.shown.isEmpty()) << scripted.shown.join(u'\n').toStdString();
    EXPECT_EQ(liveRequest(), 1);
}

TEST_F(WTConfigWindowDb, TheSettingsPageShowsAndStoresEveryValue)
{
    grantConfig();
    // The page is filled by hand, mostly with values that differ from one field to the next, so
    // that a control tied to the wrong setting is likely to show.
    TWTSystemSettingsPage wanted;
    wanted.manualEntryRangeActive = true;
    wanted.manualEntryRangeDays = 21;
    wanted.editTimesRangeActive = false;
    wanted.editTimesRangeDays = 5;
    wanted.monthClosingManual = true;
    wanted.monthClosingAuto = false;
    wanted.accountOnlyWhenNoErrors = false;
    wanted.userCanAccountOwnTimes = false;
    wanted.useApprovementWorkflow = true;
    wanted.userHasToConfirmTimes = false;
    wanted.supervisorHasToApproveTimes = true;
    wanted.vacationAccounttype = 0;
    wanted.vacationRequestActive = true;
    wanted.vacationRequestNotify_nr = kApprover;
    wanted.vacationRequestNotifySendEmail = true;
    wanted.vacationRequestNotifyWorkgroupInChargeOf = true;
    wanted.vacationRequestNotifyDepartmentInChargeOf = false;
    wanted.finalApproval = true;
    wanted.vacationRequestFinalApprover_nr = kApprover;
    TWTSystemSettingsPage shown;
    const bool saved = show(wtcpSystem, [&](TfrmWTConfig &f) {
        f.SetPageValues(wanted);
        // Read back before OK, which separates a value lost in the controls from one lost on the
        // way to the database.
        shown = f.PageValues();
        f.btnOkClick();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(stored(), wanted);
    // The page holds the closing mode as two separate switches; manual on and automatic off must
    // arrive in memory as the single mode wtmecmManual.
    EXPECT_EQ(KLSysConfiguration()->WTMonthEndClosingMode, wtmecmManual);
}

TEST_F(WTConfigWindowDb, ARefusedWriteKeepsTheWindowOpenShowsTheErrorAndRereadsTheSettings)
{
    grantConfig();
    // Taken from the database before the window opens, as the measure for memory, database and
    // page afterwards.
    const TWTSystemSettingsPage before = stored();
    bool openAfterSave = false;
    TWTSystemSettingsPage pageAfter;
    const bool saved = show(wtcpSystem, [&](TfrmWTConfig &f) {
        // The value is moved away from the stored one, so that a page which kept the typed number
        // can be told from one that was read again.
        f.seManualEntryDays->setValue(before.manualEntryRangeDays + 11);
        // the right is gone by the time of the write
        KLSysConfigRightsGate().set([](TKLSysConfigSection) { return false; });
        f.btnOkClick();
        // A result other than Accepted after the click on OK means that the window did not close.
        openAfterSave = f.result() != QDialog::Accepted;
        // Must be read before Cancel, while the window still shows what the refused save left in
        // the controls.
        pageAfter = f.PageValues();
        f.btnCancelClick();
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(openAfterSave);
    ASSERT_EQ(scripted.shown.size(), 1);
    EXPECT_EQ(scripted.shown[0], kWTConfigCaption + QStringLiteral(": ") + kWTSettingsNotSavedText);
    // Memory is checked apart from the database: the new value must not stay in the shared
    // settings when the write was refused.
    EXPECT_EQ(WTSystemSettingsFromConfig(*KLSysConfiguration()), before) << "memory holds the stored values";
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(pageAfter.manualEntryRangeDays, before.manualEntryRangeDays);
}

TEST_F(WTConfigWindowDb, AChangedAbsenceTypeRereadsTheCacheAfterCancelToo)
{
    grantConfig();
    const QString krank = kAbsenceKrank;
    // This also makes sure that the name has been looked up before the change, so the new name at
    // the end can only come from reading again.
    ASSERT_FALSE(GetAbsenceTypeName(krank).isEmpty());
    show(wtcpAbsencetypes, [&](TfrmWTConfig &f) {
        exec(QStringLiteral("update absencetypes set absencetypename = ? where absencetype_nr = ?"),
             {QStringLiteral("Krank (neu)"), krank});
        // The row was changed by a direct statement that the list knows nothing of, so the flag
        // that an edit would leave is set by hand.
        f.vtvAbsencetypes->SetIsModified(true);
        f.btnCancelClick();
    });
    // The absence type is already stored when Cancel is clicked, so dropping the window's own
    // settings must not keep the old name in use.
    EXPECT_EQ(GetAbsenceTypeName(krank), QStringLiteral("Krank (neu)"));
}

TEST_F(WTConfigWindowDb, TheStampCardPageOpensWithItsRightAndReadsItsList)
{
    grantConfig();
    int page = -2;
    QList<int> read;
    show(wtcpStampcards, [&](TfrmWTConfig &f) {
        page = f.pcSystem->currentIndex();
        read = f.PagesRead();
    });
    EXPECT_EQ(page, wtcpStampcards);
    // Opening on a page reads the list of that page alone.
    EXPECT_EQ(read, QList<int>{wtcpStampcards});
}

TEST_F(WTConfigWindowDb, TheHolidayPageWarnsWhileAnotherThanTheCurrentYearIsShown)
{
    grantConfig();
    // The cases run in one window in this order, so 2026 after 2027 also shows that a warning is
    // taken away again. Year 0 gives no warning.
    const struct {
        int year;
        QString warning;
    } cases[] = {{2027, QStringLiteral("Sie haben nicht das aktuelle Jahr (2026) ausgewählt")},
                 {2026, QString()},
                 {0, QString()}};
    show(wtcpHolidays, [&](TfrmWTConfig &f) {
        for (const auto &c : cases) {
            // Setting the year comes first, because the label is checked for the state after the
            // page's lists have been read with it.
            f.vtvHolidays->SetFilterYear(c.year);
            f.ReadPageLists(wtcpHolidays);
            EXPECT_EQ(f.lbMessageHolidays->text(), c.warning) << c.year;
            // isHidden() asks whether the label itself was hidden; isVisible() would be false here
            // in any case, since the window isn't shown.
            EXPECT_EQ(f.lbMessageHolidays->isHidden(), c.warning.isEmpty()) << c.year;
        }
    });
}

// Every list page shows the rows of the database, with no master to hang
// them on, and offers its "Neu" button to a user who may create their kind
// (the stamp cards, edited in their cells, also ask for the edit right).
TEST_F(WTConfigWindowDb, EveryListPageShowsItsRowsAndOffersNew)
{
    // Adds the create rights to the usual view rights, and for the absence types the view right
    // too, which the standard set lacks.
    grantConfig(true, true,
                {right(kWTModelRightCreate), right(kWTRightCreateHoliday), right(kWTRightCreateBreaktimerules),
                 right(kWTRightCreateOvertimerules), right(kWTRightViewAbsencetype), right(kWTRightCreateAbsencetype),
                 right(kWTRightCreateCompanysite), right(kWTRightCreateDepartment), right(kWTRightCreateWorkplace),
                 right(kWTRightCreateStampcard), right(kWTRightEditStampcard)});
    // The department and the workplace below refer to this site, so it is inserted first and its
    // key is shared.
    const QString site = QStringLiteral("{5C100000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)"),
         {site, QStringLiteral("Nord")});
    exec(QStringLiteral("insert into departments (department_nr, departmentname, companysite_nr, active) values "
                        "(?, ?, ?, 1)"),
         {QStringLiteral("{5D100000-0000-4000-8000-000000000001}"), QStringLiteral("Lager"), site});
    exec(QStringLiteral("insert into workplaces (workplace_nr, workplacename, shortcut, companysite_nr, department_nr, "
                        "active) values (?, ?, ?, ?, ?, 1)"),
         {QStringLiteral("{5E100000-0000-4000-8000-000000000001}"), QStringLiteral("Montage"), QStringLiteral("MO"),
          site, QStringLiteral("{5D100000-0000-4000-8000-000000000001}")});
    exec(QStringLiteral("insert into stampcards (stampcard_nr, cardid, cardnumber, stampcardname, active) values "
                        "(?, 1, ?, ?, 1)"),
         {QStringLiteral("{5F100000-0000-4000-8000-000000000001}"), QStringLiteral("0815"), QStringLiteral("Karte 1")});
    // Pairs and not a map, because the work-model page has two lists. The pointers belong to one
    // window, so the table is built anew for each window opened below.
    const auto lists = [](TfrmWTConfig &f) -> std::vector<std::pair<int, TqvKLCustomTree *>> {
        return {{wtcpWorkmodels, f.vtvWorkmodels},       {wtcpWorkmodels, f.vtvWorkmodelsDay},
                {wtcpHolidays, f.vtvHolidays},           {wtcpBreaktimerules, f.vtvBreaktimerules},
                {wtcpOvertimerules, f.vtvOvertimerules}, {wtcpAbsencetypes, f.vtvAbsencetypes},
                {wtcpCompanysites, f.vtvCompanysites},   {wtcpDepartments, f.vtvDepartments},
                {wtcpWorkplaces, f.vtvWorkplaces},       {wtcpStampcards, f.vtvStampcards}};
    };
    // The loop relies on the page numbers running without a gap from the work models to the stamp
    // cards. Each page gets its own window, so its list is read by opening on it.
    for (int page = wtcpWorkmodels; page <= wtcpStampcards; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        show(page, [&](TfrmWTConfig &f) {
            ASSERT_EQ(f.pcSystem->currentIndex(), page);
            for (const auto &[listPage, list] : lists(f)) {
                // Only the lists of the open page have been read; the others would still be empty.
                if (listPage != page)
                    continue;
                SCOPED_TRACE(list->objectName().toStdString());
                EXPECT_GT(list->RootNodeCount(), 0);
                ASSERT_NE(list->Toolbar(), nullptr);
                TToolbuttonExtended *create = nullptr;
                // The button is found by its text, with the hotkey mark removed first so that it
                // can't break the comparison. No match leaves the pointer null, which the ASSERT
                // below catches before it is used.
                for (TToolbuttonExtended *b : KLToolbarButtons(list->Toolbar()))
                    if (KLStripHotkey(b->text()).startsWith(QStringLiteral("Neu")))
                        create = b;
                ASSERT_NE(create, nullptr);
                EXPECT_TRUE(create->ButtonVisible());
                EXPECT_TRUE(create->isEnabled());
            }
        });
    }
}

} // namespace kl::test
