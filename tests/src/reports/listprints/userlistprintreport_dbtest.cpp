// The printed employee list on every test server (the users of
// listprints_testdb.h): the report model, the texts of its cells and groups,
// the filter line, and the anonymised list, read back with pdftotext.

#include "userlistprintreport.h"

#include "listprints_testdb.h"
#include "../engine/reportpdftools.h"

#include "kl_reportoutput.h"

#include <QTemporaryDir>

namespace kl::test {
namespace {

using namespace report;

class UserListReport : public ListPrintsDbTest {
protected:
    std::shared_ptr<TKLExportRows> users()
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select u.user_nr, u.persnr, u.lastname, u.firstname, u.shortcut, u.nickname, u.active, "
                           "u.admin, u.securitylevel, u.loginmode, u.costcenter, u.applicationversion, "
                           "u.date_created, u.lastlogin from users u where u.persnr > 0 order by u.lastname"),
            {}, false, main);
        return KLExportRowsOfQuery(*q);
    }
    TKLUserListReportInput input(TKLUserListPrintGroup group = TKLUserListPrintGroup::None, bool anonymous = false)
    {
        TKLUserListReportInput in;
        in.options = KLUserListPrintReportOptions(QString());
        in.group = group;
        in.anonymous = anonymous;
        in.columns = {TKLUserListPrintColumn::PersNr, TKLUserListPrintColumn::Lastname,
                      TKLUserListPrintColumn::Firstname, TKLUserListPrintColumn::Username,
                      TKLUserListPrintColumn::Active, TKLUserListPrintColumn::Admin};
        in.rows = users();
        return in;
    }
    QString printed(TKLReportEngine &engine, const TKLUserListReportInput &in)
    {
        QString error;
        EXPECT_TRUE(KLBuildUserListReport(engine, in, &error)) << error.toStdString();
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return QString();
        QTemporaryDir dir;
        TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("users.pdf"));
        EXPECT_TRUE(KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        return report::test::pdfPageText(pdf.fileName, 1, true);
    }
    static QString lineOf(const QString &text, const QString &part)
    {
        for (const QString &line : text.split(u'\n'))
            if (line.contains(part))
                return line.simplified();
        return QString();
    }
};

TEST_F(UserListReport, TheColumnsStandInTheTreesOrderAndTheGroupHeaderOnlyWhenGrouped)
{
    TKLReport report;
    TKLReportEngine engine(report);
    TKLUserListReportInput in = input();
    std::swap(in.columns[0], in.columns[1]);
    ASSERT_TRUE(KLBuildUserListReport(engine, in));
    EXPECT_LT(report.FindObject(QStringLiteral("memLastname"))->left, report.FindObject(QStringLiteral("memPersNr"))->left);
    EXPECT_TRUE(report.FindObject(QStringLiteral("memLabelPersNr")));
    EXPECT_FALSE(report.FindObject(QStringLiteral("memCostcenter")));
    const TKLBand *group = report.FindBand(QStringLiteral("GroupHeader1"));
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->visible);
    const struct {
        TKLUserListPrintGroup group;
        const char *condition;
    } cases[] = {{TKLUserListPrintGroup::Alphabet, "copy(<sqlquery.\"lastname\">,1,1)"},
                 {TKLUserListPrintGroup::Workgroup, "<sqlquery.\"workgroup_nr\">"},
                 {TKLUserListPrintGroup::Loginmode, "Trunc(<sqlquery.\"loginmode\">)"},
                 {TKLUserListPrintGroup::Other, "true"}};
    for (const auto &c : cases) {
        TKLReport r;
        TKLReportEngine e(r);
        ASSERT_TRUE(KLBuildUserListReport(e, input(c.group)));
        EXPECT_EQ(r.FindBand(QStringLiteral("GroupHeader1"))->condition, QString::fromLatin1(c.condition));
        EXPECT_TRUE(r.FindBand(QStringLiteral("GroupHeader1"))->visible);
    }
}

TEST_F(UserListReport, TheLinesShowTheStatesAndTheGroupsTheInitials)
{
    TKLReport report;
    TKLReportEngine engine(report);
    TKLUserListReportInput in = input(TKLUserListPrintGroup::Alphabet);
    in.filterLine = KLUserListPrintFilterLine({QStringLiteral("Br"), true, QStringLiteral("Vertrieb"), {}, {}});
    const QString text = printed(engine, in);
    QStringList groups;
    for (const TKLPreparedItem &item : engine.Prepared().pages.first().items)
        if (item.objectName == QLatin1String("memGroup"))
            groups << item.text;
    EXPECT_EQ(groups, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(QStringLiteral("Mitarbeiterliste"))) << text.toStdString();
    // (pdftotext sets the blanks around the bars as one)
    EXPECT_TRUE(lineOf(text, QStringLiteral("Name = Br")).contains(QStringLiteral("Name = Br | Nur Inaktive | Arbeitsgruppe = Vertrieb")))
        << text.toStdString();
    // Carla is inactive, Anna an administrator
    EXPECT_TRUE(lineOf(text, QStringLiteral("Conrad")).endsWith(QStringLiteral("(inaktiv) N"))) << text.toStdString();
    EXPECT_TRUE(lineOf(text, QStringLiteral("Albers")).endsWith(QStringLiteral("J J"))) << text.toStdString();
    EXPECT_TRUE(lineOf(text, QStringLiteral("Brandt")).contains(QStringLiteral("4712"))) << text.toStdString();
}

TEST_F(UserListReport, AnonymisedNoNameOrPersonnelNumberIsPrinted)
{
    TKLReport report;
    TKLReportEngine engine(report);
    const QString text = printed(engine, input(TKLUserListPrintGroup::None, true));
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(text.count(QStringLiteral("xxxx")), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nachname "))) << text.toStdString();
    for (const char *secret : {"Anna", "Albers", "ANNA", "Bernd", "Brandt", "BERND", "Carla", "Conrad", "CARLA",
                               "4711", "4712", "4713"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret << "\n" << text.toStdString();
}

TEST_F(UserListReport, TheFilterLineJoinsTheFiltersSet)
{
    const struct {
        TKLUserListPrintFilters filters;
        QString line;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("mei"), false, {}, {}, {}}, QStringLiteral("Name = mei")},
        {{{}, false, {}, QStringLiteral("Admins"), QStringLiteral("Web")},
         QStringLiteral("Rechtegruppe = Admins  |  Projekt = Web")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLUserListPrintFilterLine(c.filters), c.line);
    TKLReport report;
    TKLReportEngine engine(report);
    TKLUserListReportInput in = input();
    in.rows = std::make_shared<TKLExportRows>();
    EXPECT_FALSE(KLBuildUserListReport(engine, in));
}

} // namespace
} // namespace kl::test
