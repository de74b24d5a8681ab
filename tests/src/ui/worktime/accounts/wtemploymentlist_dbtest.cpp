// The employment list on each server: empty without a master (New disabled),
// the master's employments (a master token that is no key skipped) under
// "< ohne Abteilung >" when grouped by department, an employee without the
// rights to see others seeing only his own; closing the focused employment
// with the date asked (the stamp booking's list sees the end), copying it to
// the chosen employees without employment with open dates, and cancelling
// it after the questions.

#include "wtemployment_dbfixture.h"

#include "wtemploymentlist.h"

#include "kl_treevisibility.h"
#include "rights.h"
#include "wtstampsui.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

const QString kNoEmployment = QStringLiteral("{E1000000-0000-4000-8000-000000000003}");

// The list of the master (none: every employment the user may see), read.
std::unique_ptr<TqvWTTreeEmployments> listOf(const QString &master, TqvWTTreeEmploymentsGroupBy groupBy)
{
    auto list = std::make_unique<TqvWTTreeEmployments>();
    list->Initialize();
    list->GroupBy = groupBy;
    list->SetDisplayDataWithoutMaster(master.isEmpty());
    list->SetMasterUser_nr(master);
    list->Read();
    return list;
}

QStringList keysOf(const TqvWTTreeEmployments &list)
{
    QStringList keys;
    for (PVirtualNode n = list.GetFirst(); n; n = list.GetNext(n))
        if (const PEmploymentRec rec = TqvWTTreeEmployments::Rec(n); rec && rec->Nodetype == ntemEmployment)
            keys << rec->employment_nr.toUpper();
    return keys;
}

// Scripted yes/no answers of the list's own questions.
TWTStampsUi answering(QList<bool> *answers, QStringList *asked)
{
    TWTStampsUi ui = WTStampsUi();
    ui.askYesNo = [answers, asked](QWidget *, const QString &text, const QString &, const QString &,
                                   const QString &) {
        asked->append(text);
        return !answers->isEmpty() && answers->takeFirst();
    };
    return ui;
}

} // namespace

using WTEmploymentListDb = WTEmploymentsDb;

TEST_F(WTEmploymentListDb, TheMastersEmploymentsAreListedAndWithoutMasterNothing)
{
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, 'Nora', 'Neu', 1)"),
         {kNoEmployment});
    auto empty = std::make_unique<TqvWTTreeEmployments>();
    empty->Initialize();
    EXPECT_FALSE(empty->Read());
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_FALSE(empty->CheckEnabled(pmcemNew));

    const QString second = addOpenEmployment(day(2, 1));
    auto list = listOf(QStringLiteral("Muster;") + kE, wtgbemDepartment);
    EXPECT_EQ(keysOf(*list), (QStringList{kEmploymentE, second.toUpper()}));
    ASSERT_EQ(list->RootNodeCount(), 1);
    const PEmploymentRec group = TqvWTTreeEmployments::Rec(list->GetFirst());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Nodetype, ntemDepartment);
    EXPECT_EQ(group->groupbytext, kWTEmploymentNoDepartment);
    // two rows or fewer at the root are shown open
    EXPECT_TRUE(list->Expanded(list->GetFirst()));
    EXPECT_TRUE(list->CheckEnabled(pmcemNew));
    const PEmploymentRec rec = list->FindByNr(kEmploymentE);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->workmodelweekname, QStringLiteral("40 Stunden"));
    EXPECT_EQ(rec->username, QStringLiteral("Erika Muster"));
    EXPECT_EQ(list->NodeText(rec->node, wtemcDate), QStringLiteral("01.01.2026"));
    // the print: both rows under their group, the department (a group here) not a column
    const TKLTreeListReport report = list->PrintList();
    ASSERT_NE(report.rows, nullptr);
    EXPECT_EQ(report.rows->RecordCount(), 2);
    EXPECT_EQ(report.options.reporttitle, QStringLiteral("Beschäftigungen"));
    EXPECT_FALSE(report.groupCondition.isEmpty());
    QStringList captions;
    for (const TKLTreeReportColumn &c : report.columns)
        captions << c.caption;
    EXPECT_TRUE(captions.contains(QStringLiteral("Arbeitszeitmodell"))) << captions.join(u',').toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("Abteilung")));

    // without the rights to see others an employee sees only his own employments
    exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                        "workmodelweek_nr, companysite_nr, department_nr, employmenttype, shiftmode, supervisormode, "
                        "vacationdaysentitlement) values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 30)"),
         {NewGuidString(), kApprover, wtLocal(2026, 1, 1), kNordrheinWestfalen, kWeek40,
          QStringLiteral("{11111111-1111-1111-1111-111111111111}"),
          QStringLiteral("{11111111-1111-1111-1111-111111111111}")});
    EXPECT_EQ(listOf(QString(), wtgbemNone)->Count(), 3);
    signIn(kE, false);
    KLLoadUserRights({{QString::fromUtf16(kWTRightViewEmployment), 1}});
    EXPECT_EQ(keysOf(*listOf(QString(), wtgbemUser)), (QStringList{kEmploymentE, second.toUpper()}));
}

TEST_F(WTEmploymentListDb, CloseAsksTheDateAndTheBookingSeesTheEnd)
{
    auto list = listOf(kE, wtgbemNone);
    list->SetSelectedEmployment_Nr(kEmploymentE);
    ASSERT_TRUE(list->CheckEnabled(pmcemCloseEmployment));
    TDateTime proposed;
    list->CloseDateInput = [&proposed](QWidget *, TDateTime &date) {
        proposed = date;
        date = EncodeDate(2026, 6, 30);
        return true;
    };
    QString result;
    list->ExecutePopupmenuCommand(pmcemCloseEmployment, QString(), result, QString());
    EXPECT_EQ(DateOf(proposed), day(3, 10));
    EXPECT_EQ(endOf(kEmploymentE), day(6, 30));
    EXPECT_EQ(gEmployments->FindEmploymentByUserNr(kE, day(7, 15)), nullptr);
    // the list was read again: an ended employment cannot be closed again
    list->SetSelectedEmployment_Nr(kEmploymentE);
    EXPECT_EQ(list->NodeText(list->FindByNr(kEmploymentE)->node, wtemcDate),
              QStringLiteral("01.01.2026 - 30.06.2026"));
    EXPECT_FALSE(list->CheckEnabled(pmcemCloseEmployment));
    EXPECT_FALSE(list->ExecuteCloseEmployment(kEmploymentE));
}

TEST_F(WTEmploymentListDb, CopyGoesToTheChosenEmployeesWithoutEmploymentWithOpenDates)
{
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, 'Nora', 'Neu', 1)"),
         {kNoEmployment});
    auto list = listOf(kE, wtgbemNone);
    list->SetSelectedEmployment_Nr(kEmploymentE);
    QString filter;
    list->CopyTargetPicker = [&filter](QWidget *, const QString &f, QString &users) {
        filter = f;
        users = kNoEmployment + QStringLiteral(";x' or 1=1 --");
        return true;
    };
    QList<bool> answers{true};
    QStringList asked;
    ScopedWTStampsUi ui(answering(&answers, &asked));
    EXPECT_EQ(list->ExecuteCopyEmployment(kEmploymentE), 1);
    EXPECT_EQ(filter.toUpper(), WTEmploymentCopyPickerFilter(kE).toUpper());
    EXPECT_EQ(asked, QStringList{WTEmploymentCopyQuestion(2)});
    // the picker's filter offers exactly the employees without a live employment but the source
    const auto offered = KLDBOpenSQL(QStringLiteral("select user_nr from users where ") + filter, false, main);
    QStringList users;
    for (offered->First(); !offered->Eof(); offered->Next())
        users << offered->Fields(0).AsString().trimmed().toUpper();
    EXPECT_FALSE(users.contains(kE));
    EXPECT_FALSE(users.contains(kNoEmployment));   // the copy gave her one
    EXPECT_TRUE(users.contains(kApprover));
    const auto copy = KLDBOpenSQLParams(QStringLiteral("select date_start, date_end, workmodelweek_nr from "
                                                       "employments where user_nr = :ukey and storniert is null"),
                                        {{QStringLiteral("ukey"), kNoEmployment}}, false, main);
    copy->First();
    ASSERT_FALSE(copy->Eof());
    EXPECT_TRUE(copy->Fields(0).IsNull() || DayNumberOf(copy->Fields(0).AsDateTime()) == 0);
    EXPECT_TRUE(copy->Fields(1).IsNull() || DayNumberOf(copy->Fields(1).AsDateTime()) == 0);
    EXPECT_EQ(copy->Fields(2).AsString().trimmed().toUpper(), kWeek40);

    // no: nothing is copied
    answers = {false};
    EXPECT_EQ(list->ExecuteCopyEmployment(kEmploymentE), 0);
}

TEST_F(WTEmploymentListDb, DeleteCancelsAfterTheQuestionsAndTheListLosesTheRow)
{
    const QString second = addOpenEmployment(day(4, 1));
    auto list = listOf(kE, wtgbemNone);
    list->SetSelectedEmployment_Nr(second);
    QList<bool> answers{false};
    QStringList asked;
    ScopedWTStampsUi ui(answering(&answers, &asked));
    EXPECT_FALSE(list->DeleteSelected(true));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], WTEmploymentDeleteQuestion(1, QStringLiteral("Erika Muster"), day(4, 1), 0, QString()));
    EXPECT_EQ(employmentsOfE().size(), 2);
    // yes: it is not the employment valid today, and E keeps one, so nothing more is asked
    answers = {true};
    EXPECT_TRUE(list->DeleteSelected(true));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(employmentsOfE(), QStringList{kEmploymentE});
    EXPECT_EQ(keysOf(*list), QStringList{kEmploymentE});
}

} // namespace kl::test
