// The task list's dataset and its Excel export without a database: the rows
// of the listed or selected tasks (group nodes left out) with their values,
// the order of the grouping and the sort column, and the workbook read back
// with openpyxl with and without the right to see estimates.

#include "kl_qstringprint.h"
#include "taskexport.h"

#include "../../trees/export/exporttestkit.h"
#include "kl_exportoptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Fills the last group of the key with n as twelve decimal digits: 7 ends in 000000000007. The
// padding keeps the key in GUID form and makes its text order the same as the order of the
// numbers.
QString exportKey(int n)
{
    return QStringLiteral("{E1000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Dates, minutes and client stay at their defaults, so a test that checks one of them sets it on
// the returned record.
TTodoRec exportTask(int n, const QString &subject, const QString &user, const QString &incharge = QString())
{
    TTodoRec r;
    r.Nodetype = nttdTodo;
    r.todo_nr = exportKey(n);
    r.todonumber = n;
    r.subject = subject;
    r.username = user;
    r.inchargename = incharge;
    r.priority = klpriNormal;
    return r;
}

// Returns the subjects in row order, so a single comparison checks both which rows are present and
// how they are sorted.
QStringList subjectsOf(const TKLExportRows &rows)
{
    QStringList out;
    const int column = rows.FieldIndex(QStringLiteral("subject"));
    for (int r = 0; r < rows.RecordCount(); ++r)
        out << rows.At(r, column).toString();
    return out;
}

// None of the tasks has a creation date, so the default index leaves them equal and the order in
// which they were given shows through: selecting C and then A gives C, A, although the tree has A
// first.
TEST(TodoDataset, FewerThanTwoSelectedGiveEveryTaskElseTheSelectionGroupNodesNever)
{
    TTodoRec group;
    group.Nodetype = nttdUser;
    group.subject = QStringLiteral("Gruppe");
    // Subject and done date are filled as they might be on a task, so the node cannot drop out
    // merely for being empty; its type has to decide.
    group.donedate = EncodeDateTime(2026, 3, 9, 0, 0, 0);
    const TTodoRec a = exportTask(1, QStringLiteral("A"), QStringLiteral("Uwe"));
    const TTodoRec b = exportTask(2, QStringLiteral("B"), QStringLiteral("Vera"));
    const TTodoRec c = exportTask(3, QStringLiteral("C"), QStringLiteral("Anna"));
    struct Case {
        std::vector<const TTodoRec *> selected;
        QStringList subjects;
    };
    const Case cases[] = {
        {{}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {{&b}, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {{&c, &a}, {QStringLiteral("C"), QStringLiteral("A")}},
        {{&group, &b, &a}, {QStringLiteral("B"), QStringLiteral("A")}},
    };
    for (const Case &cs : cases) {
        TKLTodoDatasetSource source;
        // The group node is in the tree as well as in one selection, so both ways of gathering the
        // rows have to leave it out.
        source.treeOrder = {&group, &a, &b, &c};
        source.selected = cs.selected;
        const std::unique_ptr<TKLExportRows> rows = KLCreateTodoDataset(source);
        EXPECT_EQ(rows->FieldCount(), KLTodoDatasetFields().size());
        EXPECT_EQ(subjectsOf(*rows), cs.subjects) << cs.selected.size();
    }
}

// Several values change their name on the way from the record to the dataset: duedate becomes
// tobedonetill, clientnamePrint becomes clientname, clientid becomes clientnumber and userdef2
// becomes userdefined2.
TEST(TodoDataset, TheRowCarriesTheRecordsValuesDatesOnlyAboveZeroTheRemainderOnlyWithAnEstimate)
{
    TTodoRec a = exportTask(7, QStringLiteral("Dach"), QStringLiteral("Uwe"));
    // 120 minutes estimated less 45 needed leave the 75 checked below. The second task has 30
    // needed and no estimate, and must show 0 rather than -30.
    a.minutesestimated = 120;
    a.minutesneeded = 45;
    a.duedate = EncodeDateTime(2026, 3, 31, 23, 0, 0);
    a.clientnamePrint = QStringLiteral("Kunde » Nord");
    a.clientid = 17;
    a.TaskState = 3;
    a.userdef2 = QStringLiteral("zwei");
    TTodoRec b = exportTask(8, QStringLiteral("Keller"), QString());
    b.minutesneeded = 30;
    TKLTodoDatasetSource source;
    source.treeOrder = {&a, &b};
    const std::unique_ptr<TKLExportRows> rows = KLCreateTodoDataset(source);
    ASSERT_EQ(rows->RecordCount(), 2);
    const auto at = [&rows](int row, const char *field) {
        return rows->At(row, rows->FieldIndex(QString::fromLatin1(field)));
    };
    EXPECT_EQ(at(0, "todo_nr").toString(), exportKey(7));
    EXPECT_EQ(at(0, "todonumber").toInt(), 7);
    EXPECT_EQ(at(0, "MinutesLeft").toInt(), 75);
    EXPECT_EQ(at(1, "MinutesLeft").toInt(), 0);
    EXPECT_EQ(at(0, "tobedonetill").toDateTime(), EncodeDateTime(2026, 3, 31, 23, 0, 0).toQDateTime());
    // A date that was not set must be null in the row, otherwise the export would show the day
    // that a zero TDateTime stands for.
    EXPECT_TRUE(at(0, "donedate").isNull());
    EXPECT_TRUE(at(0, "tobedonefrom").isNull());
    EXPECT_EQ(at(0, "clientname").toString(), QStringLiteral("Kunde » Nord"));
    EXPECT_EQ(at(0, "clientnumber").toInt(), 17);
    EXPECT_EQ(at(0, "TaskState").toInt(), 3);
    EXPECT_EQ(at(0, "priority").toInt(), int(klpriNormal));
    EXPECT_EQ(at(0, "userdefined2").toString(), QStringLiteral("zwei"));
    // The keys follow the order of the rows.
    EXPECT_EQ(KLTodoDatasetKeys(*rows), (QStringList{exportKey(7), exportKey(8)}));
}

// The grouping gives the index its name; the category does so only when there is no grouping. The
// fields come in the order category, grouping, sort column, and DESC is added to the sort column
// alone.
TEST(TodoDataset, TheIndexNamesTheCategoryTheGroupingsFieldsAndTheSortColumn)
{
    struct Case {
        TqvKLTreeTodoGroupBy groupBy;
        bool category;
        int sortColumn;
        bool descending;
        const char *name;
        const char *fields;
    };
    // The grouping by user with category and the state column gives
    // Categoryname;username;taskstate under the name idxUsername. Sorting by subject adds no
    // field, and the grouping by task type falls back to the creation date just like no grouping
    // at all.
    const Case cases[] = {
        {klgbtdNone, false, -1, false, "idxDatecreated", "date_created"},
        {klgbtdNone, true, -1, false, "idxCategoryname", "Categoryname;categoryname"},
        {klgbtdProject, false, todocol::vtcPriority, true, "idxProjectname",
         "clientname;mainprojectname;projectname;priority DESC"},
        {klgbtdIncharge, false, todocol::vtcSubject, false, "idxInchargename", "inchargename"},
        {klgbtdUser, true, todocol::vtcTaskstate, false, "idxUsername", "Categoryname;username;taskstate"},
        {klgbtdTaskstateComment, false, todocol::vtcInCharge, false, "idxTaskstateComment",
         "taskstatecomment;inchargename"},
        {klgbtdUserdef3, false, todocol::vtcCategory, false, "idxUserdef3", "userdefined3;categoryname"},
        {klgbtdTodotype, false, -1, false, "idxDatecreated", "date_created"},
    };
    for (const Case &c : cases) {
        // The source needs no records here, since name and fields follow from the grouping and
        // sort settings.
        TKLTodoDatasetSource s;
        s.groupBy = c.groupBy;
        s.groupByCategory = c.category;
        s.sortColumn = c.sortColumn;
        s.sortDescending = c.descending;
        EXPECT_EQ(KLTodoDatasetIndexName(s), QString::fromLatin1(c.name)) << int(c.groupBy);
        EXPECT_EQ(KLTodoDatasetIndexFields(s).join(u';'), QString::fromLatin1(c.fields)) << int(c.groupBy);
    }
}

// The person in charge is compared first, and the priority decides only between tasks of the same
// person.
TEST(TodoDataset, RowsComeInTheIndexOrderCaseIgnoredDescendingWhereTheHeaderSaysSo)
{
    // grouped by person in charge, sorted by priority descending
    TTodoRec a = exportTask(1, QStringLiteral("A"), QString(), QStringLiteral("bernd"));
    TTodoRec b = exportTask(2, QStringLiteral("B"), QString(), QStringLiteral("Anna"));
    TTodoRec c = exportTask(3, QStringLiteral("C"), QString(), QStringLiteral("Bernd"));
    TTodoRec d = exportTask(4, QStringLiteral("D"), QString(), QString());
    // Only these two get a priority of their own, because they are the pair that ties once case is
    // ignored. If case counted, or if the descending order were lost, C would come before A.
    a.priority = klpriLower;
    c.priority = klpriHigh;
    TKLTodoDatasetSource source;
    source.treeOrder = {&a, &b, &c, &d};
    source.groupBy = klgbtdIncharge;
    source.sortColumn = todocol::vtcPriority;
    source.sortDescending = true;
    const std::unique_ptr<TKLExportRows> rows = KLCreateTodoDataset(source);
    // no person in charge first; "bernd" and "Bernd" together, the lower priority (higher number) first
    EXPECT_EQ(subjectsOf(*rows),
              (QStringList{QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
}

// Exports through the options callback and reads the workbook back. A recording notifier is
// installed for the whole test, and the files go to a temporary folder that is removed with the
// fixture.
class TodoExcelExport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes a workbook with one task and returns the captions of its first row. The text of B2 is
    // left in body, which each call overwrites.
    QStringList header(bool estimatesVisible)
    {
        TTodoRec a = exportTask(1, QStringLiteral("Dach decken"), QStringLiteral("Uwe"));
        // With a real estimate in the row, a missing column can only be due to estimatesVisible.
        a.minutesestimated = 90;
        TKLTodoDatasetSource source;
        source.treeOrder = {&a};
        const std::unique_ptr<TKLExportRows> rows = KLCreateTodoDataset(source);
        TKLTodoExportEnv env;
        env.estimatesVisible = estimatesVisible;
        QString fileName;
        int asked = 0;
        // The callback takes the place of the options dialog. It must be called exactly once,
        // finds the title and file name already filled in, and changes only the folder; returning
        // true lets the export go on.
        const bool written = KLTodoExportToFile(
            nullptr, exExcel, true, *rows, fileName, false, QStringLiteral("{0D2C7D1E-6A55-4E0B-8C61-2B6E0F9A7C31}"),
            env, [&](TKLExportOptions &options) {
                ++asked;
                EXPECT_EQ(options.exporttitle, QStringLiteral("Aufgaben"));
                EXPECT_EQ(options.exportfilename, QStringLiteral("Aufgaben"));
                options.exportpath = dir.path() + u'/';
                return true;
            });
        EXPECT_TRUE(written);
        EXPECT_EQ(asked, 1);
        // The export has put the full path of the written workbook into fileName.
        const QJsonObject book = readXlsx(fileName);
        QStringList captions;
        // Columns are counted from zero here, so c = 0 reads A1, while max_column is a count. The
        // temporary byte array lives until the end of the whole expression, long enough for the
        // call to cell().
        for (int c = 0; c < book.value(QStringLiteral("max_column")).toInt(); ++c)
            captions << cell(book, (ExcelColumnLetters(c) + u'1').toLatin1().constData())
                            .value(QStringLiteral("value"))
                            .toString();
        // Row 2 is the first row of data, and column B is the subject's.
        body = cell(book, "B2").value(QStringLiteral("value")).toString();
        return captions;
    }

    QTemporaryDir dir;
    QString body;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Must stay below notifier: members are initialised in the order of declaration and this one
    // takes the notifier, and in reverse order it is destroyed first.
    ScopedNotifier scoped{notifier};
};

TEST_F(TodoExcelExport, TheWorkbookStartsWithNumberAndSubjectAndHidesEstimatesWithoutTheRight)
{
    const QStringList without = header(false);
    // Fatal, because the lines below read the first two entries and a shorter list would be
    // indexed out of range.
    ASSERT_GE(without.size(), 2);
    EXPECT_EQ(without[0], QStringLiteral("Nr."));
    EXPECT_EQ(without[1], QStringLiteral("Betreff"));
    EXPECT_EQ(body, QStringLiteral("Dach decken"));
    // The needed minutes stay visible without the right. The remainder has to go along with the
    // estimate, since needed plus remaining minutes would give the estimate away.
    EXPECT_TRUE(without.contains(QStringLiteral("Benötigt"))) << without.join(u',').toStdString();
    EXPECT_FALSE(without.contains(QStringLiteral("Geschätzt")));
    EXPECT_FALSE(without.contains(QStringLiteral("Verbleibend")));
    const QStringList with = header(true);
    EXPECT_TRUE(with.contains(QStringLiteral("Geschätzt"))) << with.join(u',').toStdString();
    EXPECT_TRUE(with.contains(QStringLiteral("Verbleibend")));
}

// The three refusals happen at two points: an unread list and an empty dataset stop before the
// dialog is opened, a cancelled dialog stops after it.
TEST_F(TodoExcelExport, AnUnreadListNoRowsOrACancelledDialogWriteNothing)
{
    TTodoRec a = exportTask(1, QStringLiteral("A"), QString());
    TKLTodoDatasetSource source;
    source.treeOrder = {&a};
    const std::unique_ptr<TKLExportRows> rows = KLCreateTodoDataset(source);
    const std::unique_ptr<TKLExportRows> empty = KLCreateTodoDataset(TKLTodoDatasetSource{});
    int asked = 0;
    // Sets the folder even though it cancels, so a file written in spite of the cancelling would
    // land in dir and be found by the last check.
    const auto opener = [&](TKLExportOptions &options) {
        ++asked;
        options.exportpath = dir.path() + u'/';
        return false;
    };
    QString fileName;
    // The third argument says whether the list has been read. The dataset does hold a row here, so
    // that flag alone causes the refusal.
    EXPECT_FALSE(KLTodoExportToFile(nullptr, exExcel, false, *rows, fileName, false, QString(), {}, opener));
    EXPECT_FALSE(KLTodoExportToFile(nullptr, exExcel, true, *empty, fileName, false, QString(), {}, opener));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(KLTodoExportToFile(nullptr, exExcel, true, *rows, fileName, false, QString(), {}, opener));
    // Without this count a refusal that came before the dialog would look the same as a cancelled
    // one.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(TodoExportStatement, KeysAreBoundInListsOfAtMostFiveHundredAndTheWorkerIsLeftJoined)
{
    QStringList keys;
    // 1,001 keys are one more than two full lists of 500 hold, so they split into 500, 500 and 1.
    for (int n = 1; n <= 1001; ++n)
        keys << exportKey(n);
    // This text is not a key and must be dropped altogether: the parameters stay at 1,001 and no
    // part of it appears in the statement.
    keys << QStringLiteral("x'); drop table todo; --");
    TKLTodoExportEnv env;
    env.databaseType = kldbtSQLite;
    const TKLTodoExportStatement st = KLTodoExportStatement(keys, env);
    EXPECT_EQ(st.params.size(), 1001);
    EXPECT_EQ(st.sql.count(QStringLiteral(" in (")), 3);
    EXPECT_FALSE(st.sql.contains(QStringLiteral("drop table")));
    // The left join keeps tasks whose user_nr is null or matches no user.
    EXPECT_TRUE(st.sql.contains(QStringLiteral("left join users u2 on u2.user_nr = t.user_nr")));
    EXPECT_TRUE(st.sql.contains(QStringLiteral(" as USERNAME from ")));
    EXPECT_FALSE(st.sql.contains(QStringLiteral("CLIENTNAME")));
    env.clientsModule = true;
    env.singleUser = true;
    // For a single user neither the creator nor the worker is selected, so MAINPROJECTNAME becomes
    // the last column and stands directly before the from.
    const QString single = KLTodoExportStatement({exportKey(1)}, env).sql;
    EXPECT_TRUE(single.contains(QStringLiteral("c.clientname as CLIENTNAME")));
    EXPECT_FALSE(single.contains(QStringLiteral("USERNAME")));
    EXPECT_TRUE(single.contains(QStringLiteral("pp.projectname as MAINPROJECTNAME from ")));
    // no usable key: nothing rather than everything
    EXPECT_TRUE(KLTodoExportStatement({QStringLiteral("kein")}, env).sql.contains(QStringLiteral("(1 = 0)")));
}

} // namespace
} // namespace kl::test
