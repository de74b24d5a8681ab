// The printed project list's data on every test server (the database of
// projects_testdb.h): the list's own statement narrowed to the selection or a
// key, the print data set with its totals and the users' name parts, and the
// header texts of a key.

#include "projectlistprint.h"
#include "projects_testdb.h"

#include "guidkeys.h"
#include "usercache.h"

namespace kl::test {
namespace {

class ProjectListPrintDb : public ProjectsDbTest {
protected:
    // The print data set of the list of the administrator (or of Anna, who
    // sees nothing above her security level), narrowed as the print does.
    std::shared_ptr<TKLExportRows> printRows(const QList<TKLProjectPrintSelected> &selected, const QString &key,
                                             const TKLProjectsFilter &filter = TKLProjectsFilter(),
                                             bool asAnna = false)
    {
        // users shown: one row per project and assigned user
        TKLProjectsSession session = asAnna ? anna() : administrator();
        session.useProjectAssignments = filter.has(klpoShowUsers);
        TKLProjectsStatement st = KLBuildProjectsSQL(filter, session);
        KLProjectPrintApplyRestriction(st.sql, st.params, KLProjectPrintRestriction(selected, key));
        auto rows = KLBuildProjectPrintDataset(st.sql, st.params, kPrAnna, main);
        KLProjectPrintComputeTotals(*rows, {QString(), filter.has(klpoShowUsers), kPrAnna});
        return rows;
    }
    static QStringList keys(const TKLExportRows &rows)
    {
        QStringList k;
        const int c = rows.FindField(QStringLiteral("project_nr"));
        for (int r = 0; r < rows.RecordCount(); ++r)
            k << rows.At(r, c).toString().toUpper();
        return k;
    }
    static QVariant value(const TKLExportRows &rows, const QString &project, const char *field)
    {
        const int c = rows.FindField(QStringLiteral("project_nr"));
        for (int r = 0; r < rows.RecordCount(); ++r)
            if (KLSameKey(rows.At(r, c).toString(), project))
                return rows.At(r, rows.FindField(QString::fromLatin1(field)));
        return QVariant();
    }
};

TEST_F(ProjectListPrintDb, TheListsRowsCarryTheTotalsOfTheirProjectMainProjectAndClient)
{
    const auto rows = printRows({}, QString());
    ASSERT_EQ(keys(*rows), (QStringList{kAlphaBau, kAlphaCo, kONeil, kBeta, kGeheim}));
    const struct {
        QString project;
        int total, parentTotal, clientTotal, count;
        bool main;
    } cases[] = {
        {kAlphaBau, 800, 800, 1500, 1, true},
        {kAlphaCo, 500, 800, 1500, 0, false},
        {kONeil, 700, 700, 1500, 0, false},
        {kBeta, 120, 120, 120, 0, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(value(*rows, c.project, "minutesneededtotal").toInt(), c.total) << c.project.toStdString();
        EXPECT_EQ(value(*rows, c.project, "minutesneededtotalparentproject").toInt(), c.parentTotal)
            << c.project.toStdString();
        EXPECT_EQ(value(*rows, c.project, "minutesneededtotalclient").toInt(), c.clientTotal)
            << c.project.toStdString();
        EXPECT_EQ(value(*rows, c.project, "subprojectcount").toInt(), c.count) << c.project.toStdString();
        EXPECT_EQ(value(*rows, c.project, "ismainproject").toBool(), c.main) << c.project.toStdString();
    }
    // the main project's estimate over both, the client's over its three projects
    EXPECT_EQ(value(*rows, kAlphaBau, "minutesestimated").toInt(), 1200);
    EXPECT_EQ(value(*rows, kONeil, "minutesestimatedclient").toInt(), 1800);
    // Beta has no estimate: its time counts for nothing with estimate
    EXPECT_EQ(value(*rows, kBeta, "minutesneededtotalwithestimateclient").toInt(), 0);
}

TEST_F(ProjectListPrintDb, TheSelectionOrAKeyNarrowsThePrintedProjects)
{
    const QString injected = kBeta + QStringLiteral("' or 1=1 --");
    const struct {
        QList<TKLProjectPrintSelected> selected;
        QString key;
        bool asAnna;
        QStringList printed;
    } cases[] = {
        // a selected main project brings its subprojects
        {{{ntMainProject, kAlphaBau}, {ntProject, kBeta}}, QString(), false, {kAlphaBau, kAlphaCo, kBeta}},
        {{{ntSubProject, kAlphaCo}, {ntProject, kONeil}}, QString(), false, {kAlphaCo, kONeil}},
        // only group nodes selected: the whole list
        {{{ntClient, kPrBau}, {ntClient, kPrZeta}}, QString(), false, {kAlphaBau, kAlphaCo, kONeil, kBeta, kGeheim}},
        // a client's key: its projects; a project's: it and its subprojects
        {{}, kPrZeta, false, {kBeta, kGeheim}},
        {{}, kAlphaBau, false, {kAlphaBau, kAlphaCo}},
        {{}, injected, false, {}},
        // Anna's list keeps her security level: "Geheim" is not printed, not even selected
        {{{ntMainProject, kAlphaBau}, {ntProject, kGeheim}}, QString(), true, {kAlphaBau, kAlphaCo}},
        {{{ntSubProject, kAlphaCo}, {ntProject, kBeta}}, QString(), true, {kAlphaCo, kBeta}},
        {{}, kPrZeta, true, {kBeta}},
        {{}, kAlphaBau, true, {kAlphaBau, kAlphaCo}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keys(*printRows(c.selected, c.key, TKLProjectsFilter(), c.asAnna)), c.printed)
            << c.key.toStdString() << (c.asAnna ? " as Anna" : "");
}

TEST_F(ProjectListPrintDb, TheNamePartsComeFromTheUserCache)
{
    exec(QStringLiteral("update projects set user_nr = ? where project_nr = ?"), {kPrAnna, kAlphaBau});
    ASSERT_TRUE(KLReadCachedUsers(main));
    // one row per project and assigned user: Anna's rows name her
    TKLProjectsFilter filter;
    filter.OptionsExt.include(klpoShowUsers);
    const auto rows = printRows({}, QString(), filter);
    EXPECT_EQ(keys(*rows), (QStringList{kAlphaBau, kBeta}));
    EXPECT_EQ(value(*rows, kAlphaBau, "lastname_assigned").toString(), QStringLiteral("Albers"));
    EXPECT_EQ(value(*rows, kAlphaBau, "firstname_incharge").toString(), QStringLiteral("Anna"));
    EXPECT_EQ(value(*rows, kBeta, "firstname_incharge").toString(), QString());
    // Anna's own rows count for her
    EXPECT_EQ(value(*rows, kBeta, "minutesneededusertotalclient").toInt(), 0);
}

TEST_F(ProjectListPrintDb, AKeyNamesThePrintClientOrThePrintProject)
{
    const TKLProjectPrintHeader client = KLProjectPrintHeaderTexts(kPrZeta, {}, true);
    EXPECT_EQ(client.printClient_nr, kPrZeta);
    EXPECT_TRUE(client.client.contains(QStringLiteral("Zeta GmbH")));
    EXPECT_TRUE(client.printProject_nr.isEmpty());
    const TKLProjectPrintHeader project = KLProjectPrintHeaderTexts(kAlphaCo, {}, true);
    EXPECT_EQ(project.printProject_nr, kAlphaCo);
    EXPECT_TRUE(project.project.contains(QStringLiteral("Alpha Co Teil")));
    // the main project of the list
    TKLProjectPrintMasters masters;
    masters.parentProject_nr = kAlphaBau;
    const TKLProjectPrintHeader master = KLProjectPrintHeaderTexts(QString(), masters, false);
    EXPECT_EQ(master.project, QStringLiteral("Alpha Bau"));
    EXPECT_EQ(master.projectNumber, QStringLiteral("P-1"));
    EXPECT_EQ(master.client, QStringLiteral("Bau & Co"));
    EXPECT_EQ(KLProjectPrintFileName(master), QStringLiteral("Bau & Co_Alpha Bau"));
}

} // namespace
} // namespace kl::test
