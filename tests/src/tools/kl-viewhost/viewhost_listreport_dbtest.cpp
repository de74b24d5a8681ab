// The view "demo-users-report" of kl-viewhost on every test server: the users
// read from the database print as a list grouped by the first letter of the
// last name, with title, header block and column headers.

#include "../../reports/engine/reportpdftools.h"
#include "kl_reportoutput.h"
#include "kl_testmaindb.h"
#include "viewhost_listreport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class ViewhostListReportDb : public MainDbTest {};

TEST_F(ViewhostListReportDb, TheUsersPrintAsAGroupedList)
{
    createTable(QStringLiteral("users"),
                {QStringLiteral("user_nr varchar(38)"), QStringLiteral("lastname varchar(50)"),
                 QStringLiteral("firstname varchar(50)"), QStringLiteral("shortcut varchar(10)"),
                 QStringLiteral("persnr integer"), QStringLiteral("email varchar(80)"), QStringLiteral("storniert integer")});
    const QList<QVariantList> users{
        {QStringLiteral("{A0000000-0000-0000-0000-000000000001}"), QStringLiteral("Muster"), QStringLiteral("Max"),
         QStringLiteral("MM"), 17, QStringLiteral("max@example.org"), QVariant()},
        {QStringLiteral("{A0000000-0000-0000-0000-000000000002}"), QStringLiteral("Meier"), QStringLiteral("Anna"),
         QStringLiteral("AM"), 18, QStringLiteral("anna@example.org"), QVariant()},
        {QStringLiteral("{A0000000-0000-0000-0000-000000000003}"), QStringLiteral("Öztürk"), QStringLiteral("Ece"),
         QStringLiteral("EÖ"), 19, QStringLiteral("ece@example.org"), QVariant()},
        {QStringLiteral("{A0000000-0000-0000-0000-000000000004}"), QStringLiteral("Alt"), QStringLiteral("Otto"),
         QStringLiteral("OA"), 20, QStringLiteral("otto@example.org"), 1},
    };
    for (const QVariantList &u : users)
        exec(QStringLiteral("insert into users (user_nr, lastname, firstname, shortcut, persnr, email, storniert) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
             u);

    report::TKLReport model;
    report::TKLReportEngine engine(model);
    QString error;
    ASSERT_TRUE(viewhost::BuildDemoUsersListReport(engine, &error)) << error.toStdString();
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    QTemporaryDir dir;
    report::TKLPdfExport pdf;
    pdf.fileName = dir.filePath(QStringLiteral("users.pdf"));
    ASSERT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();

    const QString text = report::test::pdfPageText(pdf.fileName, 1, false);
    const QStringList expectedInOrder{QStringLiteral("Mitarbeiter"), QStringLiteral("Auswahl:"),
                                      QStringLiteral("Name"),        QStringLiteral("E-Mail"),
                                      QStringLiteral("M"),           QStringLiteral("Meier, Anna"),
                                      QStringLiteral("Muster, Max"), QStringLiteral("Ö"),
                                      QStringLiteral("Öztürk, Ece"), QStringLiteral("ece@example.org")};
    qsizetype at = 0;
    for (const QString &expected : expectedInOrder) {
        const qsizetype found = text.indexOf(expected, at);
        ASSERT_GE(found, 0) << expected.toStdString() << " in\n" << text.toStdString();
        at = found + expected.size();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Alt, Otto")));
}

} // namespace
