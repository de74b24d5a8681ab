// The view "task-print" of the program: with --print-pdf the print of a demo
// task written through KLPrintTodo (its header, card and lines read back
// with pdftotext); a key of no task gives no view. The template picker
// dialog is listed.

#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "viewhost_testdb.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Runs the view host with the given arguments and returns its exit code and output. The print test
// builds a demo database, has the program write a PDF and turns that into text with pdftotext to
// look for the expected words; it then repeats the run with an unknown key. The list test needs no
// database.
test::ToolRun runTaskPrintViewhost(const QStringList &args)
{
    return test::runTool(KL_VIEWHOST_PATH, args);
}

TEST(ViewhostTaskPrint, PrintPdfWritesThePrintOfTheDemoTask)
{
    // The print can be read back only with this tool, so the test is skipped before any database
    // is made.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    // The files are applied in this order on top of each other; apply() also derives the name of
    // the shared copy from the order, so another order would build a copy of its own.
    for (const char *demo : {"times/times_demo.sql", "times/projects_demo.sql", "tasks/tasks_demo.sql"})
        ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/") + QLatin1String(demo)), QString());
    const QString pdf = db.dir() + QStringLiteral("/task.pdf");
    const test::ToolRun run = runTaskPrintViewhost(
        {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--now"), QStringLiteral("2026-03-17T12:00"),
         QStringLiteral("--view"), QStringLiteral("task-print"), QStringLiteral("--key"),
         QStringLiteral("{07720000-0000-4000-8000-000000000005}"), QStringLiteral("--print-pdf"), pdf});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The dash makes pdftotext write to its standard output, where runTool collects it.
    const test::ToolRun text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    for (const char *shown : {"Aufgabe", "Müller & Söhne GmbH [1001]", "Netzwerk im neuen Büro verkabeln", "#5",
                              "Geschätzte Dauer: 10 h", "Benötigt: 2 h 30 min", "Fällig am: 27.03.2026",
                              "Priorität: Hoch", "Fortschritt: 25%"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(shown))) << shown << "\n" << text.out.toStdString();

    // a key of no task: no print
    QFile::remove(pdf);
    // The PDF of the first run has been removed just before, so a file found afterwards could come
    // only from this run.
    const test::ToolRun none = runTaskPrintViewhost(
        {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), QStringLiteral("task-print"),
         QStringLiteral("--key"), QStringLiteral("{07720000-0000-4000-8000-0000000000FF}"),
         QStringLiteral("--print-pdf"), pdf});
    EXPECT_NE(none.code, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(ViewhostTaskPrint, TheViewAndTheTemplatePickerAreListed)
{
    // The list is printed without --sqlite, so no database is created here.
    const test::ToolRun run = runTaskPrintViewhost({QStringLiteral("--list")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("task-print")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("pickerdialog-todotemplate")));
}

} // namespace
