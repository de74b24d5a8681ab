// The project, task, task-template, invoice and catalog-item pickers in
// kl-viewhost on a private X server: each form opens against a database with a
// few sample rows, shows the row of its sample search and leaves its picture in
// the screenshot folder for a person to look at.
#include "viewhost_testdb.h"

#include "kl_testenv.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "kl_widgettest.h"
#include "kl_xserver.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

// Fills a new database with a handful of linked rows through the kldb tool, one process per
// statement, and then runs the viewhost program once for each picker form. The rows go in before
// the X server starts, since the tool is only given the database file and an SQL text. A failed
// insert or run ends the test at once, with the statement or the picker name in the message.
TEST(ViewhostPickersProjects, EachPickerFormLeavesItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    const char *const rows[] = {
        "insert into clients (client_nr, clientname, active) values "
        "('{5A5A0000-0000-4000-8000-000000000101}', 'Muster GmbH', 1)",
        "insert into projects (project_nr, client_nr, projectname, projectnumber, parent_project_nr, state) values "
        "('{5A5A0000-0000-4000-8000-000000000201}', '{5A5A0000-0000-4000-8000-000000000101}', 'Umbau', 'P-10', "
        "'{5A5A0000-0000-4000-8000-000000000201}', 0)",
        "insert into projects (project_nr, client_nr, projectname, projectnumber, parent_project_nr, state) values "
        "('{5A5A0000-0000-4000-8000-000000000202}', '{5A5A0000-0000-4000-8000-000000000101}', 'Planung', 'P-10.2', "
        "'{5A5A0000-0000-4000-8000-000000000201}', 100)",
        "insert into todo (todo_nr, project_nr, text, todonumber, istemplate) values "
        "('{5A5A0000-0000-4000-8000-000000000301}', '{5A5A0000-0000-4000-8000-000000000202}', "
        "'Angebot schreiben', 12, 0)",
        "insert into todo (todo_nr, project_nr, text, todonumber, istemplate) values "
        "('{5A5A0000-0000-4000-8000-000000000302}', '{5A5A0000-0000-4000-8000-000000000202}', "
        "'Vorlage Wartungsbesuch', 14, 1)",
        "insert into invoices (invoice_nr, invoicename, invoicenumber, invoicedate) values "
        "('{5A5A0000-0000-4000-8000-000000000401}', 'Wartung März', '2025017', '2025-03-12 00:00:00')",
        "insert into catalogitems (catalogitem_nr, itemname, itemnumber, active) values "
        "('{5A5A0000-0000-4000-8000-000000000501}', 'Support-Pauschale', 7, 1)",
    };
    for (const char *row : rows) {
        // The statement is passed as a single argument and read as UTF-8, because the invoice name
        // holds an umlaut.
        const test::ToolRun inserted = test::runTool(
            KLDB_TOOL_PATH, {QStringLiteral("sql"), QStringLiteral("--sqlite"), db.file(),
                                             QString::fromUtf8(row)});
        ASSERT_EQ(inserted.code, 0) << row << ": " << inserted.err.toStdString();
    }
    test::PrivateXServer x;
    ASSERT_EQ(x.error(), QString());
    for (const char *name :
         {"picker-project", "picker-todo", "picker-todotemplate", "picker-invoice", "picker-catalogitem"}) {
        const QString png = QDir(test::screenshotDir()).filePath(QLatin1String(name) + QStringLiteral(".png"));
        // Without this, the picture of an earlier run could stand in for one that was not written.
        QFile::remove(png);
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH,
                                                {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"),
                                                 QLatin1String(name), QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.code, 0) << name << ": " << run.err.toStdString();
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << name;
        // The bounds are low because a picker form is small; they only rule out an empty or
        // collapsed window.
        EXPECT_GT(image.width(), 300) << name;
        EXPECT_GT(image.height(), 60) << name;
    }
}
