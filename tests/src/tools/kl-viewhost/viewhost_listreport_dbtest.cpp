// The view "demo-users-report" of kl-viewhost on every test server: the
// active users read from the database print as a list grouped by the first
// letter of the last name, in German order, with title, header block and
// column headers that stand apart.

#include "../../reports/engine/reportpdftools.h"
#include "kl_reportoutput.h"
#include "kl_testmaindb.h"
#include "viewhost_listreport.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class ViewhostListReportDb : public MainDbTest {
protected:
    // The users table with the rows (last name, first name, short name,
    // personnel number, e-mail, active, cancelled).
    void users(const QList<QVariantList> &rows)
    {
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38)"), QStringLiteral("lastname varchar(50)"),
                     QStringLiteral("firstname varchar(50)"), QStringLiteral("shortcut varchar(10)"),
                     QStringLiteral("persnr integer"), QStringLiteral("email varchar(80)"),
                     QStringLiteral("active integer"), QStringLiteral("storniert integer")});
        int n = 0;
        for (const QVariantList &u : rows)
            exec(QStringLiteral("insert into users (user_nr, lastname, firstname, shortcut, persnr, email, active, "
                                "storniert) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                 QVariantList{QStringLiteral("{A0000000-0000-0000-0000-%1}").arg(++n, 12, 10, QLatin1Char('0'))} + u);
    }

    // The report printed to PDF; its file name.
    QString printed()
    {
        report::TKLReport model;
        report::TKLReportEngine engine(model);
        QString error;
        EXPECT_TRUE(viewhost::BuildDemoUsersListReport(engine, &error)) << error.toStdString();
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("users.pdf"));
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        return pdf.fileName;
    }

    // Each text is found after the one before it.
    static void expectInOrder(const QString &text, const QStringList &expected)
    {
        qsizetype at = 0;
        for (const QString &e : expected) {
            const qsizetype found = text.indexOf(e, at);
            ASSERT_GE(found, 0) << e.toStdString() << " in\n" << text.toStdString();
            at = found + e.size();
        }
    }

    // The left and right edge (points) of the first word of page 1 that is
    // exactly the text, from pdftotext's word boxes; {-1, -1} when none.
    static std::pair<double, double> wordEdges(const QString &file, const QString &word)
    {
        const QString html = report::test::run(report::test::tool("pdftotext"),
                                               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
        static const QRegularExpression box(
            QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
        for (auto it = box.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(3) == word)
                return {m.captured(1).toDouble(), m.captured(2).toDouble()};
        }
        return {-1, -1};
    }

    QTemporaryDir dir;
};

TEST_F(ViewhostListReportDb, TheUsersPrintAsAGroupedList)
{
    users({
        {QStringLiteral("Muster"), QStringLiteral("Max"), QStringLiteral("MM"), 17, QStringLiteral("max@example.org"), 1,
         QVariant()},
        {QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("AM"), 18, QStringLiteral("anna@example.org"), 1,
         QVariant()},
        {QStringLiteral("Öztürk"), QStringLiteral("Ece"), QStringLiteral("EÖ"), 19, QStringLiteral("ece@example.org"), 1,
         QVariant()},
        {QStringLiteral("Alt"), QStringLiteral("Otto"), QStringLiteral("OA"), 20, QStringLiteral("otto@example.org"), 1,
         1},
    });
    const QString text = report::test::pdfPageText(printed(), 1, false);
    expectInOrder(text, {QStringLiteral("Mitarbeiter"), QStringLiteral("Auswahl:"), QStringLiteral("Name"),
                         QStringLiteral("E-Mail"), QStringLiteral("M"), QStringLiteral("Meier, Anna"),
                         QStringLiteral("Muster, Max"), QStringLiteral("Ö"), QStringLiteral("Öztürk, Ece"),
                         QStringLiteral("ece@example.org")});
    EXPECT_FALSE(text.contains(QStringLiteral("Alt, Otto")));
}

// "alle aktiven Mitarbeiter": an inactive employee is left out. The names
// follow the German order of the lists (an umlaut sorts with its vowel, case
// does not count), the groups too; "Pers.-Nr." ends clear of "E-Mail".
TEST_F(ViewhostListReportDb, OnlyTheActiveUsersPrintInGermanOrderUnderHeadersThatStandApart)
{
    users({
        {QStringLiteral("Schulz"), QStringLiteral("Paul"), QStringLiteral("PS"), 31, QStringLiteral("ps@example.org"), 1,
         QVariant()},
        {QStringLiteral("Schmidt"), QStringLiteral("Ina"), QStringLiteral("IS"), 32, QStringLiteral("is@example.org"), 0,
         QVariant()},
        {QStringLiteral("Schäfer"), QStringLiteral("Sven"), QStringLiteral("SS"), 33, QStringLiteral("ss@example.org"), 1,
         QVariant()},
        {QStringLiteral("Özdemir"), QStringLiteral("Ali"), QStringLiteral("AÖ"), 34, QStringLiteral("ao@example.org"), 1,
         QVariant()},
        {QStringLiteral("Ott"), QStringLiteral("Olga"), QStringLiteral("OO"), 35, QStringLiteral("oo@example.org"), 1,
         QVariant()},
        {QStringLiteral("de Vries"), QStringLiteral("Jan"), QStringLiteral("JV"), 36, QStringLiteral("jv@example.org"), 1,
         QVariant()},
        {QStringLiteral("Dahl"), QStringLiteral("Uwe"), QStringLiteral("UD"), 37, QStringLiteral("ud@example.org"), 1,
         QVariant()},
    });
    const QString file = printed();
    const QString text = report::test::pdfPageText(file, 1, false);
    expectInOrder(text, {QStringLiteral("Auswahl: alle aktiven Mitarbeiter"), QStringLiteral("D"),
                         QStringLiteral("Dahl, Uwe"), QStringLiteral("de Vries, Jan"), QStringLiteral("O"),
                         QStringLiteral("Ott, Olga"), QStringLiteral("Ö"), QStringLiteral("Özdemir, Ali"),
                         QStringLiteral("S"), QStringLiteral("Schäfer, Sven"), QStringLiteral("Schulz, Paul")});
    EXPECT_FALSE(text.contains(QStringLiteral("Schmidt"))) << text.toStdString();

    const auto [persnrLeft, persnrRight] = wordEdges(file, QStringLiteral("Pers.-Nr."));
    const auto [emailLeft, emailRight] = wordEdges(file, QStringLiteral("E-Mail"));
    ASSERT_GT(persnrLeft, 0);
    ASSERT_GT(emailLeft, 0);
    // at least 3 mm between them (the header texts keep 2 points to their edges)
    EXPECT_GE(emailLeft - persnrRight, 3 * 72.0 / 25.4) << persnrRight << " " << emailLeft;
    EXPECT_GT(emailRight, emailLeft);
}

} // namespace
