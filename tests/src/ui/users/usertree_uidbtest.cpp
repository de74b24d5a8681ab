// The employee list on a test database: what it lists, the checked keys, the
// host's condition, the selection, the export and the printed list.

#include "usertree_dbfixture.h"

#include "userdelete.h"
#include "usertree.h"
#include "usertreeext.h"
#include "userrights.h"

#include "kl_notifier.h"
#include "kl_treecellshown.h"
#include "rights.h"

#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "../../reports/engine/reportpdftools.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace kl;
using namespace kl::test;

namespace {

class UserTreeList : public UserTreeDb {
protected:
    void SetUp() override
    {
        UserTreeDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tree = std::make_unique<TqvKLTreeUsersExt>();
        tree->SetFilterState(klfsuAll);
        tree->Initialize();
    }
    void TearDown() override
    {
        tree.reset();
        UserTreeDb::TearDown();
    }

    // The keys of the employee nodes in list order.
    QStringList listed() const
    {
        QStringList keys;
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const PUserRec r = TqvKLTreeUsers::Rec(n); r && r->nodetype == ntuUser)
                keys << r->user_nr;
        return keys;
    }

    std::unique_ptr<TqvKLTreeUsersExt> tree;
};

} // namespace

TEST_F(UserTreeList, KladminIsNeverListedAndThePersonnelNumberFindsOnlyItsEmployee)
{
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(listed().size(), 3);
    EXPECT_FALSE(listed().contains(QString::fromUtf16(KLAdminUserNr)));
    EXPECT_EQ(tree->Count(), 3);

    tree->SetFilterPersnr(12);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(listed(), QStringList{kUtAnna});

    tree->SetFilterPersnr(0);
    tree->SetFilterText(QStringLiteral("12a"));
    ASSERT_TRUE(tree->Read());
    EXPECT_TRUE(listed().isEmpty()) << "the text is searched in the names";
    tree->SetFilterText(QStringLiteral("mei"));
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(listed(), QStringList{kUtMeier});
}

// "Letzter Login" shows its date and time whole, in bold while the employee
// is signed in.
TEST_F(UserTreeList, TheLastLoginShowsItsDateAndTimeWholeAlsoInBold)
{
    exec(QStringLiteral("update users set isloggedin = 1, lastlogin = ? where user_nr = ?"),
         {localAt(2026, 3, 10, 6, 58), kUtMeier});
    exec(QStringLiteral("update users set isloggedin = 0, lastlogin = ? where user_nr = ?"),
         {localAt(2026, 3, 9, 16, 12), kUtAnna});
    tree->SetColumnVisible(uhcLastLogin, true);
    ASSERT_TRUE(tree->Read());
    QCoreApplication::processEvents();
    int checked = 0;
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n)) {
        const PUserRec r = TqvKLTreeUsers::Rec(n);
        if (!r || r->nodetype != ntuUser || (r->user_nr != kUtMeier && r->user_nr != kUtAnna))
            continue;
        ++checked;
        const QString shown = tree->NodeText(n, uhcLastLogin);
        EXPECT_TRUE(shown.startsWith(QLatin1String(r->user_nr == kUtMeier ? "10.03.2026 06:58" : "09.03.2026 16:12")))
            << shown.toStdString();
        QString why;
        EXPECT_TRUE(KLTextFitsCell(*tree, n, uhcLastLogin, tree->ColumnWidth(uhcLastLogin),
                                   r->IsLoggedIn ? KLBoldTreeFont(*tree) : tree->font(), QString(), 0, &why))
            << why.toStdString();
    }
    EXPECT_EQ(checked, 2);
}

TEST_F(UserTreeList, CheckedKeysListOnlyTheirEmployeesAndAnEmptyListNone)
{
    tree->SetOptionExt(kloeuUseFilterGUIDS, true);
    ASSERT_TRUE(tree->Read());
    EXPECT_TRUE(listed().isEmpty());

    tree->SetFilterGUIDS(QStringLiteral("%1;x;%2").arg(kUtAnna, kUtRoth).split(u';'));
    ASSERT_TRUE(tree->Read());
    QStringList keys = listed();
    keys.sort();
    QStringList expected{kUtAnna, kUtRoth};
    expected.sort();
    EXPECT_EQ(keys, expected);
}

TEST_F(UserTreeList, TheHostsConditionHoldsWhenAllAreVisible)
{
    exec(QStringLiteral("update users set active = 0 where user_nr = ?"), {kUtRoth});
    ASSERT_EQ(tree->Visibilitymode(), klvmAll);
    tree->SetFilterSQL(QStringLiteral("u.active = 1"));
    ASSERT_TRUE(tree->Read());
    EXPECT_FALSE(listed().contains(kUtRoth));
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(UserTreeList, GroupedByWorkgroupAnEmployeeInTwoWorkgroupsIsListedTwice)
{
    KLSysConfiguration()->WorkgroupMode = klwmMultiWorkgroup;
    tree->SetGroupBy(klgbuWorkgroup);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(listed().count(kUtMeier), 2);
    EXPECT_EQ(tree->RootNodeCount(), 2);
    const PUserRec first = TqvKLTreeUsers::Rec(tree->GetFirstChild(nullptr));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->groupbytext, QStringLiteral("Entwicklung"));
    EXPECT_EQ(first->totalcount, 2);
}

TEST_F(UserTreeList, EmployeesDropOnlyOnWorkgroupAndRightsGroupNodesFromAnEmployeeList)
{
    TUserRec workgroup, usergroup, master, user;
    workgroup.nodetype = ntuWorkgroup;
    usergroup.nodetype = ntuUsergroup;
    master.nodetype = ntuMastergroup;
    user.nodetype = ntuUser;
    EXPECT_TRUE(TqvKLTreeUsers::AcceptsDrop(tree.get(), &workgroup));
    EXPECT_TRUE(TqvKLTreeUsers::AcceptsDrop(tree.get(), &usergroup));
    EXPECT_FALSE(TqvKLTreeUsers::AcceptsDrop(tree.get(), &master));
    EXPECT_FALSE(TqvKLTreeUsers::AcceptsDrop(tree.get(), &user));
    QObject other;
    EXPECT_FALSE(TqvKLTreeUsers::AcceptsDrop(&other, &workgroup));
}

TEST_F(UserTreeList, SeveralSelectedGiveTheKeysWithTheFocusedFirst)
{
    tree->SetOptionExt(kloeuMultiSelect, true);
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(listed().size(), 3);
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        tree->SetSelected(n, true);
    PVirtualNode meier = nullptr;
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (TqvKLTreeUsers::Rec(n)->user_nr == kUtMeier)
            meier = n;
    ASSERT_NE(meier, nullptr);
    tree->SetFocusedNode(meier);
    const QStringList keys = tree->SelectedUser_Nr().split(u';');
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys.first(), kUtMeier);
    EXPECT_TRUE(keys.contains(kUtAnna));
    EXPECT_TRUE(keys.contains(kUtRoth));
}

TEST_F(UserTreeList, TheCsvExportHoldsTheListedEmployeesOnly)
{
    tree->SetFilterText(QStringLiteral("Meier"));
    ASSERT_TRUE(tree->Read());
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("users.csv"));
    ASSERT_TRUE(tree->ExportToFile(exCSV, file, false));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Meier")));
    EXPECT_FALSE(text.contains(QStringLiteral("Albers")));
    EXPECT_FALSE(text.contains(QStringLiteral("Roth")));
}

// The XML export writes the listed keys into its statement: with more than
// ten employees the eleventh key's name begins like the second's.
TEST_F(UserTreeList, TheXmlExportOfMoreThanTenEmployeesHoldsEachOfThem)
{
    for (int n = 1; n <= 10; ++n) {
        const QString key = QStringLiteral("{7E000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
        addUser(key, QStringLiteral("X%1").arg(n), QStringLiteral("Vorname"), QStringLiteral("Zusatz%1").arg(n),
                100 + n);
        exec(QStringLiteral("update users set mainworkgroup_nr = ? where user_nr = ?"), {kUtWgDev, key});
    }
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(listed().size(), 13);
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("users.xml"));
    ASSERT_TRUE(tree->ExportToFile(exXML, file, false));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char *name : {"Albers", "Meier", "Roth"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(text.contains(QStringLiteral("Zusatz%1<").arg(n)) || text.contains(QStringLiteral("Zusatz%1\"").arg(n)))
            << n;
}

TEST_F(UserTreeList, WithoutTheExportRightTheExportWritesNoFile)
{
    signIn(kUtMeier, false);
    KLLoadUserRights({{QString(kUserRightView), 1}});
    ASSERT_TRUE(tree->Read());
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("users.csv"));
    EXPECT_FALSE(tree->ExportToFile(exCSV, file, false));
    EXPECT_FALSE(QFile::exists(file));

    KLLoadUserRights({{QString(kUserRightView), 1}, {QString(kUserRightExport), 1}});
    EXPECT_TRUE(tree->ExportToFile(exCSV, file, false));
    EXPECT_TRUE(QFile::exists(file));
}

namespace {

// The employee list's first page as pdftotext lays it out ("users" the options' name).
QString printedUsers(TqvKLTreeUsersExt &tree, bool *printed = nullptr)
{
    QTemporaryDir dir;
    QString pdfText;
    tree.ReportOptionsOpener = [](QWidget *, const QString &name, TKLReportOptions &o) {
        EXPECT_EQ(o.reporttitle, QStringLiteral("Mitarbeiterliste"));
        return name == QLatin1String("users");
    };
    tree.PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        EXPECT_EQ(options.reporttitle, QStringLiteral("Mitarbeiterliste"));
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("users.pdf"));
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        pdfText = report::test::pdfPageText(pdf.fileName, 1, true);
        return true;
    };
    const bool ok = tree.Print(QString(), true);
    if (printed)
        *printed = ok;
    return pdfText;
}

} // namespace

TEST_F(UserTreeList, ThePrintedListNamesTheEmployeesInListOrder)
{
    tree->SetSortColumn(uhcPersnr);
    ASSERT_TRUE(tree->Read());
    bool ok = false;
    const QString pdfText = printedUsers(*tree, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Mitarbeiterliste"))) << pdfText.toStdString();
    // by personnel number: Roth 3, Meier 7, Albers 12
    const qsizetype roth = pdfText.indexOf(QStringLiteral("Roth"));
    const qsizetype meier = pdfText.indexOf(QStringLiteral("Meier"));
    const qsizetype albers = pdfText.indexOf(QStringLiteral("Albers"));
    ASSERT_GE(roth, 0) << pdfText.toStdString();
    EXPECT_LT(roth, meier);
    EXPECT_LT(meier, albers);
}

TEST_F(UserTreeList, SeveralSelectedEmployeesPrintAloneOneSelectedPrintsTheFilteredList)
{
    tree->SetSortColumn(uhcPersnr);
    tree->SetFilterText(QStringLiteral("r"));
    ASSERT_TRUE(tree->Read());
    const auto select = [this](const QStringList &keys) {
        tree->ClearSelection();
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const PUserRec r = TqvKLTreeUsers::Rec(n); r && keys.contains(r->user_nr)) {
                tree->SetFocusedNode(n);
                tree->SetSelected(n, true);
            }
    };
    const struct {
        QStringList selected;
        QStringList printed, notPrinted;
    } cases[] = {
        {{kUtRoth, kUtAnna}, {QStringLiteral("Roth"), QStringLiteral("Albers")}, {QStringLiteral("Meier")}},
        {{kUtRoth}, {QStringLiteral("Roth"), QStringLiteral("Albers"), QStringLiteral("Meier")}, {}},
    };
    for (const auto &c : cases) {
        select(c.selected);
        const QString text = printedUsers(*tree);
        for (const QString &name : c.printed)
            EXPECT_TRUE(text.contains(name)) << name.toStdString() << "\n" << text.toStdString();
        for (const QString &name : c.notPrinted)
            EXPECT_FALSE(text.contains(name)) << name.toStdString() << "\n" << text.toStdString();
        // the name filter stands in the header
        EXPECT_TRUE(text.contains(QStringLiteral("Name = r"))) << text.toStdString();
    }
}

TEST_F(UserTreeList, AnonymisedThePrintedListHoldsNoNameOrNumber)
{
    signIn(kUtMeier, false);
    KLLoadUserRights({{QString(kUserRightView), 1}, {QString::fromUtf16(KLRightAnonymizeUsers), 1}});
    ASSERT_TRUE(tree->Read());
    tree->SetColumnVisible(uhcPersnr, true);
    const QString text = printedUsers(*tree);
    EXPECT_TRUE(text.contains(QStringLiteral("xxxx"))) << text.toStdString();
    for (const char *secret : {"Anna", "Albers", "Max", "Meier", "MEIER", "Rita", "Roth", " 12 ", " 7 "})
        EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret << "\n" << text.toStdString();
}

TEST_F(UserTreeList, ACancelledOptionsDialogOrAnUnreadListPrintsNothing)
{
    bool dialog = false;
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &, const TKLPrintOptions &) {
        dialog = true;
        return true;
    };
    // not read yet: the no-data message
    EXPECT_FALSE(tree->Print(QString(), false));
    EXPECT_FALSE(notifier->messages.isEmpty());
    ASSERT_TRUE(tree->Read());
    tree->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return false; };
    EXPECT_FALSE(tree->Print(QString(), false));
    EXPECT_FALSE(dialog);
}

TEST_F(UserTreeList, EditOnAReadOnlyListOpensNothing)
{
    int opened = 0;
    tree->UserEditOpener = [&](QWidget *, const QString &, const QString &) {
        ++opened;
        return true;
    };
    ASSERT_TRUE(tree->Read());
    tree->SetReadOnly(true);
    EXPECT_FALSE(tree->ExecuteActionEdit(kUtAnna));
    EXPECT_EQ(opened, 0);
    tree->SetReadOnly(false);
    EXPECT_TRUE(tree->ExecuteActionEdit(kUtAnna));
    EXPECT_EQ(opened, 1);
}
