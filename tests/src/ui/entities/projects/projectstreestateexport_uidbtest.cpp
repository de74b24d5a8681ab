// The project tree on SQLite (the database of projects_testdb.h,
// Anna signed in): closing a main project with or without its subprojects
// and their last entries' ends, a user field asked and stored, and the
// export of the projects read.

#include "projectstreeactions_dbfixture.h"

#include <QJsonObject>

namespace kl::test {
namespace {

// ---- state

TEST_F(ProjectsTreeStateDb, ClosingAMainProjectAnsweredYesClosesItsLiveSubprojectsWithTheirLastEntriesEnd)
{
    KLGrantRightsForTest({r::ProjectEdit, r::StateChange});
    select({alpha});
    // The answer is set before the command runs, because the question is asked and answered while
    // the command is at work.
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetProjectState, QString(), QStringLiteral("3")));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektstatus setzen"));
    // Only the start of the question is compared, up to the quote that opens the name of the
    // state.
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        QStringLiteral("Wollen Sie den Projektstatus der Unterprojekte ebenfalls auf\r\n\r\n\"")));
    for (const QString &p : {kAlphaBau, kAlphaCo, kTreeActionsAlphaDrei})
        EXPECT_EQ(stateOf(p), 3) << p.toStdString();
    // Each project gets the day of its own last entry, not one date for all: the 12th for the main
    // project, the 13th and the 11th for its subprojects.
    EXPECT_EQ(finishedOf(kAlphaBau), QDate(2024, 3, 12));
    EXPECT_EQ(finishedOf(kAlphaCo), QDate(2024, 3, 13));
    EXPECT_EQ(finishedOf(kTreeActionsAlphaDrei), QDate(2024, 3, 11));
    // the nodes show it without a read
    EXPECT_EQ(tree->Rec(co)->projectstate, 3);
    // The record of the node keeps the time of day as well, here 9:00, whereas the checks on the
    // database above compare only the date.
    EXPECT_EQ(tree->Rec(drei)->DateFinished.toQDateTime(), localAt(2024, 3, 11, 9, 0));
}

TEST_F(ProjectsTreeStateDb, ClosingAMainProjectAnsweredNoClosesOnlyTheMainProject)
{
    KLGrantRightsForTest({r::ProjectEdit, r::StateChange});
    select({alpha});
    notifier->answers = {mrNo};
    // Answering no still lets the command succeed: it declines the subprojects, not the change to
    // the main project.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetProjectState, QString(), QStringLiteral("3")));
    EXPECT_EQ(stateOf(kAlphaBau), 3);
    EXPECT_EQ(stateOf(kAlphaCo), 0);
    EXPECT_EQ(stateOf(kTreeActionsAlphaDrei), 0);
    // The nodes must agree with the database here too, the closed main project as well as the
    // subproject left open.
    EXPECT_EQ(tree->Rec(alpha)->projectstate, 3);
    EXPECT_EQ(tree->Rec(co)->projectstate, 0);
}

TEST_F(ProjectsTreeStateDb, AUserFieldIsAskedWithTheFocusedNodesTextAndStored)
{
    KLGrantRightsForTest({r::ProjectEdit});
    // Only the record of the node is changed, not the database, so the start text "Alt" can have
    // come only from the node.
    tree->MutableRec(co)->userdef3 = QStringLiteral("Alt");
    select({co});
    notifier->textEntries = {QStringLiteral("Neu")};
    // The parameter picks the field: "3" stands for userdef3 in the record and the column
    // userdefined3 in the table.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetUserdef, QString(), QStringLiteral("3")));
    EXPECT_EQ(notifier->startTexts, QStringList{QStringLiteral("Alt")});
    const auto q = readBack(QStringLiteral("select userdefined3 from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), kAlphaCo}});
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Neu"));
}

// ---- the export

class ProjectsTreeExportDb : public ProjectsTreeActionsDb {
protected:
    // The workbook's column of the caption, below its header, as texts (an empty cell as "").
    static QStringList column(const QJsonObject &book, const QString &caption)
    {
        // The cells are keyed by their names, such as "B12", and each is an object with its
        // content under "value".
        const QJsonObject cells = book.value(QStringLiteral("cells")).toObject();
        QString letter;
        int rows = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QString name = it.key();
            // A header cell has a name of two characters ending in 1, such as "B1"; "B2" and "A11"
            // do not fit. Columns after Z are not found this way, since "AA1" has three
            // characters.
            if (name.size() == 2 && name.endsWith(u'1') && it.value().toObject().value("value").toString() == caption)
                letter = name.left(1);
            // The highest row is taken over all columns, not just the one asked for: "B12" gives
            // 12.
            rows = std::max(rows, name.mid(1).toInt());
        }
        QStringList values;
        // An unknown caption gives an empty list, the same as a workbook with a header and no
        // rows.
        if (letter.isEmpty())
            return values;
        // Rows without a cell in this column still add an empty text, so lists taken from two
        // columns of one workbook match index by index.
        for (int row = 2; row <= rows; ++row)
            values << cells.value(letter + QString::number(row)).toObject().value("value").toString();
        return values;
    }

    // The Excel export with the project name and key columns only.
    QJsonObject exportExcel()
    {
        // The opener stands in for the options dialog: it sets the options and returns true, as if
        // the user had confirmed.
        tree->ExportOptionsOpener = [this](TKLExportOptions &options) {
            // The loop sets every column one way or the other, so what was visible in the tree
            // before has no say in the workbook.
            for (auto &[name, field] : options.Columns)
                field->Visible = name == QLatin1String("PROJECTNAME") || name == QLatin1String("PROJECT_NR")
                                 || name == QLatin1String("CONTACTNAME");
            options.exportguids = true;
            // A footer row would come back from column() as one more value and upset the counts
            // and lists compared.
            options.showfooter = false;
            options.exportpath = dir.path() + u'/';
            return true;
        };
        QString fileName;
        EXPECT_TRUE(tree->ExportToFile(exExcel, fileName, false));
        return readXlsx(fileName);
    }

    // The directory is removed with its files when the fixture is destroyed, so each test writes
    // into an empty one.
    QTemporaryDir dir;
};

TEST_F(ProjectsTreeExportDb, TheCsvAndXmlExportsHoldTheProjectsRead)
{
    // The filter is set before the read, and the exports are expected to keep to it: "Alpha Bau"
    // is in, "Beta" and "O'Neil {x}" are out.
    tree->View.FilterPriority.include(klpriHighest);
    ASSERT_TRUE(tree->Read());
    // The two names serve the two exports below in this order, first the CSV file and then the XML
    // file.
    notifier->fileNames = {dir.filePath(QStringLiteral("projekte.csv")), dir.filePath(QStringLiteral("projekte.xml"))};
    QString csv;
    ASSERT_TRUE(tree->ExportToFile(exCSV, csv, false));
    const QString csvText = QString::fromUtf8(fileBytes(csv));
    EXPECT_TRUE(csvText.contains(QStringLiteral("\"Alpha Bau\""))) << csvText.toStdString();
    EXPECT_FALSE(csvText.contains(QStringLiteral("Beta")));
    QString xml;
    ASSERT_TRUE(tree->ExportToFile(exXML, xml, false));
    // The names looked for are plain ASCII, so decoding as Latin-1 cannot change them whatever the
    // encoding of the file.
    const QString xmlText = QString::fromLatin1(fileBytes(xml));
    EXPECT_TRUE(xmlText.contains(QStringLiteral("Alpha Bau")));
    EXPECT_FALSE(xmlText.contains(QStringLiteral("O'Neil")));
}

TEST_F(ProjectsTreeExportDb, TheExportCommandWritesTheWorkbookAndOpensIt)
{
    QStringList opened;
    // the program launcher records, and is put back however the test ends
    struct Launcher {
        // SetShellLauncher returns the launcher in use until then. It is kept here, and the
        // destructor sets it again even when an ASSERT leaves the test early.
        TShellLauncher previous;
        ~Launcher() { SetShellLauncher(previous); }
    } launcher{SetShellLauncher([&opened](const QString &, const QStringList &arguments, const QString &) {
        opened << arguments;
        return true;
    })};
    ASSERT_TRUE(tree->Read());
    addNode(nullptr, kAlphaBau, ntMainProject);
    addNode(nullptr, kBeta, ntProject);
    tree->ExportOptionsOpener = [this](TKLExportOptions &options) {
        options.exportpath = dir.path() + u'/';
        return true;
    };
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprExportToExcel));
    // The list holds the arguments of every start, so this proves one start with the path of the
    // workbook as its only argument.
    EXPECT_EQ(opened, QStringList{dir.filePath(QStringLiteral("Projekte.xlsx"))});
    // the options dialog cancelled: nothing is written or opened
    tree->ExportOptionsOpener = [](TKLExportOptions &) { return false; };
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprExportToExcel));
    // The count is still that of the first export, so the cancelled one started nothing.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ProjectsTreeExportDb, NothingIsExportedBeforeTheFirstRead)
{
    QString fileName;
    // Without a read there is no list to export: the call fails and leaves the file name empty.
    EXPECT_FALSE(tree->ExportToFile(exExcel, fileName, false));
    EXPECT_TRUE(fileName.isEmpty());
}

TEST_F(ProjectsTreeExportDb, TheExcelExportOfAGroupedFilteredTreeHoldsExactlyTheProjectsReadInClientAndNameOrder)
{
    tree->View.GroupBy = klgbprPriority;
    // Three priorities are let through, which leaves out "Beta" and keeps the other three
    // projects.
    tree->View.FilterPriority.include(klpriASAP);
    tree->View.FilterPriority.include(klpriHighest);
    tree->View.FilterPriority.include(klpriNormal);
    ASSERT_TRUE(tree->Read());
    // read grouped by priority: O'Neil (0) first
    const QStringList read = keysOf(tree->StatementFilter(), anna());
    // The read order is pinned first because it differs from the order of the export: "O'Neil {x}"
    // leads here and comes last in the workbook. An export that merely followed the read would
    // fail below.
    ASSERT_EQ(read, (QStringList{kONeil, kAlphaBau, kAlphaCo}));
    const QJsonObject book = exportExcel();
    EXPECT_EQ(column(book, QStringLiteral("Projekt")),
              (QStringList{QStringLiteral("Alpha Bau"), QStringLiteral("Alpha Co Teil"), QStringLiteral("O'Neil {x}")}));
    QStringList keys = column(book, QStringLiteral("project_nr"));
    for (QString &k : keys)
        k = k.toUpper();
    EXPECT_EQ(keys, (QStringList{kAlphaBau, kAlphaCo, kONeil}));
}

TEST_F(ProjectsTreeExportDb, FifteenHundredProjectsAreExportedAndNoneIsLostForWantOfAPersonOrContact)
{
    KLGrantRightsForTest({KLRightContactsView});
    const QString contact = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, firstname, name) values (?, ?, 4, "
                        "'Eva', 'Ernst')"),
         {contact, kPrBau});
    QList<QVariantList> rows;
    for (int n = 0; n < 1500; ++n)
        rows << QVariantList{QStringLiteral("{7A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')),
                             QStringLiteral("{7A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')), kPrZeta,
                             QStringLiteral("Serie %1").arg(n, 4, 10, QLatin1Char('0')), kPrTypeB};
    {
        const StatementLogSection rowsOfTheTest("fixture");
        ASSERT_TRUE(KLDBExecSQLRepeated(
            QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, priority, "
                           "projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, timeaccount, "
                           "securitylevel, lastchange) values (?, ?, ?, ?, 0, 3, ?, 0, 0, 0, 2, 1, 0, :utcnow)"),
            rows, true, nullptr, main));
    }
    // no person in charge and no contact; a contact key that names no row; a contact that is there
    exec(QStringLiteral("update projects set user_nr = null, maincontact_nr = null where project_nr = ?"), {kBeta});
    exec(QStringLiteral("update projects set maincontact_nr = ? where project_nr = ?"),
         {QStringLiteral("{7F000000-0000-4000-8000-0000000000FF}"), kAlphaCo});
    exec(QStringLiteral("update projects set maincontact_nr = ? where project_nr = ?"), {contact, kAlphaBau});
    // The contact column is shown before the read, so the list is read with the contacts taking
    // part.
    tree->SetColumnVisible(vtcContactname, true);
    ASSERT_TRUE(tree->Read());
    // the list itself reads them all, contacts or none
    TKLProjectsSession session = anna();
    session.viewContacts = true;
    // These are the 1500 rows added here and the four projects of the test database.
    EXPECT_EQ(keysOf(tree->StatementFilter(), session).size(), 1504);
    const QJsonObject book = exportExcel();
    const QStringList names = column(book, QStringLiteral("Projekt"));
    EXPECT_EQ(names.size(), 1504);
    EXPECT_TRUE(names.contains(QStringLiteral("Beta")));
    EXPECT_TRUE(names.contains(QStringLiteral("Alpha Co Teil")));
    // The last row of the series is looked for by name, so an export that stopped early would show
    // here as well as in the count.
    EXPECT_TRUE(names.contains(QStringLiteral("Serie 1499")));
    const QStringList contacts = column(book, QStringLiteral("Ansprechpartner"));
    // Both lists come from the same workbook and share their row index. Were "Alpha Bau" missing,
    // indexOf would give -1 and value() an empty text, so the check would fail without reading
    // outside the list.
    EXPECT_EQ(contacts.value(names.indexOf(QStringLiteral("Alpha Bau"))), QStringLiteral("Eva Ernst"));
}

} // namespace
} // namespace kl::test
