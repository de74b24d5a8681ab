// The vacation-account list on SQLite: the accounts of every master key
// that is a GUID, grouped by employee, within the user's visibility; the year
// change from an account (question, the opened year, the closed one, the
// refusals); the cancellation with its second question; entering vacation;
// the print of the list; its toolbar, grouping drop-down and popup menu.
#include "wtvacationaccount_dbfixture.h"

#include "kl_reportengine.h"
#include "kl_toolbuttons.h"
#include "printoptions.h"

#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test {

// Drives the vacation-account list widget against the fixture's SQLite database, which starts with
// one 2025 account, kAccountE2025, of the employee kE. A test builds a list for a master key
// string, runs commands on it by number and then checks the node tree, the table and the fixture's
// notifier. The notifier plays the user: answers are queued before a command runs, and messages
// gathers the texts shown until a test clears it. Dialogs are replaced by function members of the
// list, which also have to be set before the command.
TEST_F(WTVacationAccountsDb, TheListShowsTheVisibleAccountsOfEveryMasterKeyAndSkipsTheRest)
{
    const QString other = QStringLiteral("{E3000000-0000-4000-8000-000000102025}");
    addAccount(other, 2025, 20, 0, 20, kApprover);

    // "{E};x;{B}": both employees, each a group of one account
    auto list = listOf(kE + QStringLiteral(";x;") + kApprover, wtgbvaUser);
    EXPECT_EQ(list->CountByNodeType(ntvaVacationaccount), 2);
    EXPECT_EQ(list->CountByNodeType(ntvaUser), 2);
    // The parameters are numbered by accepted key, not by token position: "x" is the second token,
    // yet the third one becomes vamaster1.
    EXPECT_TRUE(list->SQL_data.contains(QStringLiteral("va.user_nr in (:vamaster0, :vamaster1)")));
    QStringList groups;
    for (PVirtualNode n = list->GetFirst(); n; n = list->GetNextSibling(n))
        groups << TqvWTTreeVacationaccounts::Rec(n)->groupbytext + WTVacationAccountChildCountText(n->childCount());
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Bernd Brandt(1)"), QStringLiteral("Erika Muster(1)")}));
    const PVacationaccountRec mine = list->FindByUserNrAndYear(kE, 2025);
    ASSERT_NE(mine, nullptr);
    // The row shows 10 days, while the year change below carries 5 days over from this same
    // account, so this cell is not the figure that reaches the next year.
    EXPECT_EQ(list->NodeText(mine->node, wtvacVacationLeft), QStringLiteral("10,00 Tg."));

    // the print: the visible columns, one row per account, under its employee
    const TKLTreeListReport report = list->PrintList();
    EXPECT_EQ(report.options.reporttitle, QStringLiteral("Urlaubskonten"));
    ASSERT_NE(report.rows, nullptr);
    // The tree holds four nodes here, two employees and two accounts; the group rows do not become
    // records of the report.
    EXPECT_EQ(report.rows->RecordCount(), 2);
    // WTVacationAccountCells yields 13 cells for a row, so two of the columns are left out of the
    // print.
    EXPECT_EQ(report.columns.size(), 11);
    EXPECT_EQ(report.columns[wtvacVacationLeft].caption, QStringLiteral("Resturlaub"));
    EXPECT_FALSE(report.groupCondition.isEmpty());
    // the command asks the report options of the accounts, then the print dialog
    int printed = 0;
    QStringList asked;
    // Both openers run inside the print command and count through references to locals, so they
    // must be in place before it and must not be called once this test has ended.
    list->ReportOptionsOpener = [&](QWidget *, const QString &name, TKLReportOptions &) {
        asked << name;
        return true;
    };
    list->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &, const TKLPrintOptions &options) {
        ++printed;
        EXPECT_EQ(options.reporttitle, QStringLiteral("Urlaubskonten"));
        return true;
    };
    QString printResult;
    list->ExecutePopupmenuCommand(pmcvaPrint, QString(), printResult, QString());
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Vacationaccounts")});

    // no token is a key: nothing is read
    EXPECT_EQ(listOf(QStringLiteral("x;y"))->CountByNodeType(ntvaVacationaccount), 0);

    // without the right to see everyone's: her own account only
    loadRights({kWTRightViewVacationaccount});
    // The approver's key is still among the master keys, so it is the visibility condition and not
    // the master filter that drops the second account.
    list = listOf(kE + QStringLiteral(";") + kApprover);
    EXPECT_EQ(years(*list), QList<int>{2025});
    EXPECT_TRUE(KLSameKey(list->FindByUserNrAndYear(kE, 2025)->vacationaccount_nr, kAccountE2025));
}

// The command gives two messages, first the question and then the result. Its result string
// receives the key of the opened 2026 account, which the column checks use to read that row back.
TEST_F(WTVacationAccountsDb, YearChangeFromTheAccountAsksThenOpensTheNextYearAndClosesThisOne)
{
    auto list = listOf(kE);
    // This command goes by the master employee's account of last year and so can be on before a
    // row is selected. The other one is checked after its account has been selected.
    EXPECT_TRUE(list->CheckEnabled(pmcvaFinalizeVacationAccountCurrentYear));
    EXPECT_TRUE(list->CheckVisible(pmcvaFinalizeVacationAccountCurrentYear));
    list->SetSelectedVacationaccount_Nr(kAccountE2025);
    ASSERT_TRUE(list->CheckEnabled(pmcvaFinalizeVacationAccount));

    // One answer is enough for the two messages, because the second one merely reports the
    // outcome.
    notifier->answers = {mrYes};
    QString result;
    list->ExecutePopupmenuCommand(pmcvaFinalizeVacationAccount, kAccountE2025, result, QString());

    ASSERT_FALSE(result.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Urlaubsjahresabschluss"));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie wirklich für Mitarbeiter \"Erika Muster\" das "
                                                         "Urlaubskonto 2025 abschließen und das Jahr 2026 eröffnen?"));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Urlaubsabschluss 2025"));
    EXPECT_EQ(notifier->messages[1].text, QStringLiteral("Urlaub für 2026: 35,0 Tage"));
    EXPECT_DOUBLE_EQ(column(result, QStringLiteral("daysentitlement")), 30.0);
    EXPECT_DOUBLE_EQ(column(result, QStringLiteral("dayslastyear")), 5.0);
    // The new year starts with its entitlement plus the days carried over: 30 + 5 = 35, the number
    // the second message names.
    EXPECT_DOUBLE_EQ(column(result, QStringLiteral("daysleft")), 35.0);
    EXPECT_TRUE(closed(kAccountE2025));
    // the list read again: both years, the old one closed and grey, the button gone
    EXPECT_EQ(list->CountByNodeType(ntvaVacationaccount), 2);
    EXPECT_GT(list->FindByNr(kAccountE2025)->date_closed.days(), 0);
    // The button is hidden as soon as the employee has an account for the current year, and the
    // change has just opened 2026.
    EXPECT_FALSE(list->CheckVisible(pmcvaFinalizeVacationAccountCurrentYear));
}

// Covers the two ways a year change ends without writing: the user says no, or the account to
// close is already closed. The zero carry-over of the 2026 account is the witness in both, since a
// completed change would have put days there.
TEST_F(WTVacationAccountsDb, ALiveNextYearIsRefreshedAndAClosedYearIsRefusedWithoutWriting)
{
    const QString account2026 = QStringLiteral("{E3000000-0000-4000-8000-000000012026}");
    addAccount(account2026, 2026, 30, 0, 30);
    auto list = listOf(kE);
    QString result;

    notifier->answers = {mrNo};
    list->ExecutePopupmenuCommand(pmcvaFinalizeVacationAccount, kAccountE2025, result, QString());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.endsWith(QStringLiteral("das Urlaubskonto 2025 abschließen und das Jahr "
                                                                   "2026 aktualisieren?")));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_FALSE(closed(kAccountE2025));
    EXPECT_DOUBLE_EQ(column(account2026, QStringLiteral("dayslastyear")), 0.0);

    closeAccount(kAccountE2025);
    // closeAccount works on the table behind the list's back, so the list must read again before
    // its nodes know the closing date.
    list->Read();
    notifier->messages.clear();
    // A yes stands ready, so the unchanged figures below are due to the refusal and not to a
    // missing answer.
    notifier->answers = {mrYes};
    for (const int command : {int(pmcvaFinalizeVacationAccount), int(pmcvaFinalizeVacationAccountCurrentYear)}) {
        list->ExecutePopupmenuCommand(command, kAccountE2025, result, QString());
        EXPECT_TRUE(result.isEmpty());
    }
    ASSERT_EQ(notifier->messages.size(), 2);
    for (const TNotification &m : notifier->messages) {
        EXPECT_EQ(m.caption, QStringLiteral("Urlaubsjahresabschluss"));
        EXPECT_EQ(m.text, QStringLiteral("Es existiert kein offenes Urlaubskonto 2025 für Mitarbeiter \"Erika Muster\"."));
    }
    // Closing is not cancelling: the closed 2025 account still counts as live, next to 2026.
    EXPECT_EQ(liveAccounts(), 2);
    EXPECT_DOUBLE_EQ(column(account2026, QStringLiteral("dayslastyear")), 0.0);
    EXPECT_DOUBLE_EQ(column(account2026, QStringLiteral("daysleft")), 30.0);
}

// The first question covers the whole selection; the second comes up for an account that has
// vacation recorded, when its turn comes. The order of the list therefore decides how much is
// already cancelled when the user says no.
TEST_F(WTVacationAccountsDb, CancellingAsksAgainForRecordedVacationAndNoStopsTheRun)
{
    const QString account2024 = QStringLiteral("{E3000000-0000-4000-8000-000000002024}");
    addAccount(account2024, 2024, 10, 0, 10);
    const struct {
        Qt::SortOrder order;   // by year: descending puts 2025 (with vacation) first
        QList<int> answers;
        int liveAfter;
    } cases[] = {
        {Qt::DescendingOrder, {mrYes, mrNo}, 2},   // the first one asks again: no cancels neither
        {Qt::AscendingOrder, {mrYes, mrNo}, 1},    // 2024 goes, 2025 asks again and stays
    };
    for (const auto &c : cases) {
        // Brings back what the previous case cancelled, so that each case starts with both
        // accounts live; in the first pass there is nothing to bring back.
        exec(QStringLiteral("update vacationaccounts set storniert = null where user_nr = ? and {id year} < 2026"), {kE});
        auto list = std::make_unique<TqvWTTreeVacationaccounts>();
        list->Initialize();
        // Column and direction must be set before Read, since they go into the order of the
        // statement that fills the tree.
        list->SetSortColumn(wtvacYear);
        list->SetSortDirection(c.order);
        list->SetMasterUser_nr(kE);
        ASSERT_TRUE(list->Read());
        for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n))
            list->SetSelected(n, true);
        list->SetFocusedNode(list->GetFirst());
        notifier->messages.clear();
        notifier->answers = c.answers;
        // With an empty key the command takes the selected rows; further down it gets the key of a
        // single account.
        list->ExecuteActionDelete(QString());
        ASSERT_EQ(notifier->messages.size(), 2);
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Urlaubskonten wirklich löschen?"));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Urlaubskonto löschen"));
        EXPECT_EQ(notifier->messages[1].text,
                  QStringLiteral("Sie haben bereits Urlaub für dieses Konto eingetragen. Wollen Sie es trotzdem löschen?"));
        // A no ends the run but does not undo earlier steps. Descending meets 2025 first and
        // leaves 2; ascending has already cancelled 2024 and leaves 2 - 1 = 1.
        EXPECT_EQ(liveAccounts(), c.liveAfter);
        EXPECT_EQ(list->CountByNodeType(ntvaVacationaccount), c.liveAfter);
    }
    // yes to both: the cancellation names the user; without the delete right nothing happens
    auto list = listOf(kE);
    list->SetSelectedVacationaccount_Nr(kAccountE2025);
    notifier->answers = {mrYes, mrYes};
    EXPECT_TRUE(list->ExecuteActionDelete(kAccountE2025));
    EXPECT_EQ(count(QStringLiteral("select count(*) from vacationaccounts where storniert is not null and "
                                   "storniertvon_nr = '%1' and vacationaccount_nr = '%2'")
                        .arg(kE, kAccountE2025)),
              1);
    loadRights({kWTRightViewVacationaccount});
    // The account was cancelled just above and has to be live again, otherwise the refusal below
    // would have nothing to protect.
    exec(QStringLiteral("update vacationaccounts set storniert = null where vacationaccount_nr = ?"), {kAccountE2025});
    list = listOf(kE);
    notifier->answers = {mrYes, mrYes};
    EXPECT_FALSE(list->ExecuteActionDelete(kAccountE2025));
    // The one live account is 2025; 2024 is still cancelled from the last case of the loop.
    EXPECT_EQ(liveAccounts(), 1);
}

TEST_F(WTVacationAccountsDb, EnteringVacationOpensTheAbsenceDialogForTheEmployeeWithTheVacationType)
{
    auto list = listOf(kE);
    QStringList opened;
    list->VacationEntryOpener = [&](QWidget *, QString &key, const QString &user, const QString &type) {
        opened << user << type;
        // The key goes back through the reference parameter, the way the dialog reports a new
        // absence.
        key = NewGuidString();
        return true;
    };
    ASSERT_TRUE(list->CheckEnabled(pmcvaVacationAdd));
    QString result;
    list->ExecutePopupmenuCommand(pmcvaVacationAdd, QString(), result, QString());
    EXPECT_EQ(opened, (QStringList{kE, QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}")}));

    // without the absence right the command is off and does nothing
    loadRights({kWTRightViewVacationaccount});
    // Emptied so that the last check sees the second attempt alone, which shows that executing the
    // command respects the right and not just its button.
    opened.clear();
    EXPECT_FALSE(list->CheckEnabled(pmcvaVacationAdd));
    list->ExecutePopupmenuCommand(pmcvaVacationAdd, QString(), result, QString());
    EXPECT_TRUE(opened.isEmpty());
}

// The employee dialog's list: New, Delete, Print, "Urlaub eintragen" and the
// year change of last year on the toolbar (edit starts hidden); the grouping
// drop-down groups by employee; the popup menu offers the account's commands.
TEST_F(WTVacationAccountsDb, ToolbarGroupingAndPopupMenuOfTheEmployeesList)
{
    // The host owns both toolbars and is declared before the list. Locals are destroyed in reverse
    // order, so the list goes first and never holds toolbars that are already deleted.
    QWidget host;
    auto &main = *new QToolBar(&host);
    auto &filter = *new QToolBar(&host);
    TqvWTTreeVacationaccounts list;
    list.SetToolbar(&main);
    list.SetToolbarFilter(&filter);
    list.Initialize();
    list.CreateToolbar();
    list.SetMasterUser_nr(kE);
    ASSERT_TRUE(list.Read());

    QList<int> shown;
    for (const TKLToolbarEntry &e : KLToolbarEntries(&main))
        if (e.visible && e.style != tbsSeparator)
            shown << e.tag;
    // The year change is among them because kE has no 2026 account yet; the caption below names
    // the year it would close, one before the current year.
    EXPECT_EQ(shown, (QList<int>{pmcvaNew, pmcvaDelete, pmcvaPrint, pmcvaVacationAdd,
                                 pmcvaFinalizeVacationAccountCurrentYear}));
    TToolbuttonExtended *yearChange = GetToolbuttonByTag(&main, pmcvaFinalizeVacationAccountCurrentYear);
    ASSERT_NE(yearChange, nullptr);
    EXPECT_EQ(yearChange->text(), QStringLiteral("Urlaubsabschluss 2025"));
    EXPECT_TRUE(yearChange->isEnabled());

    TToolbuttonExtended *group = GetToolbuttonByTag(&filter, pmcvaGroupByOpenPopupmenu);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(), QStringLiteral("Gruppierung"));
    // Emitted by hand in place of opening the menu, so that whatever is prepared on this signal
    // has happened before the actions are searched, and no popup waits for input.
    Q_EMIT group->menu()->aboutToShow();
    QAction *byEmployee = nullptr;
    for (QAction *a : group->menu()->actions())
        if (a->text() == QStringLiteral("Mitarbeiter"))
            byEmployee = a;
    ASSERT_NE(byEmployee, nullptr);
    byEmployee->trigger();
    EXPECT_EQ(list.GroupBy, wtgbvaUser);
    EXPECT_EQ(group->text(), QStringLiteral("G:Mitarbeiter"));
    ASSERT_EQ(list.RootNodeCount(), 1);
    // The node type is what proves the grouping: a plain list with this single account would have
    // one root node as well.
    EXPECT_EQ(TqvWTTreeVacationaccounts::Rec(list.GetFirst())->Nodetype, ntvaUser);

    // Selected after the regrouping, because the popup's "Jahr abschließen" is visible only while
    // an account has the focus.
    list.SetSelectedVacationaccount_Nr(kAccountE2025);
    QMenu menu;
    list.PopupmenuPopup(&menu);
    QStringList entries;
    for (QAction *a : menu.actions())
        if (a->isVisible() && !a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("&Bearbeiten"), QStringLiteral("&Neues Urlaubskonto"),
                                    QStringLiteral("&Löschen"), QStringLiteral("Jahr abschließen"),
                                    QStringLiteral("Urlaub eintragen"), QStringLiteral("Alles zuklappen"),
                                    QStringLiteral("Alles aufklappen"), QStringLiteral("Liste &drucken\t\tStrg+P")}));
}

} // namespace kl::test
