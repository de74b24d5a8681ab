// The SQL console window on every server, offscreen: the result caption of a
// statement and of a query, literals stored as typed, read-only mode's refusal
// and its read-only transaction, editing rows through the grid, the XML menu,
// and the rights that decide whether and how the console opens.

#include "kl_sqlconsole.h"

#include "dbexec.h"
#include "kl_modalinput.h"
#include "kl_registry.h"
#include "kl_sqlconsoletables.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sqlconsoleaccess.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Rows are ordered by client_nr in the grid test, where this key belongs to row index 1.
const QString kKey2 = consoleRowKey(2);

// Each test gets freshly created console tables on the suite's connection, which also serves as
// the main connection while the test runs. Message boxes, prompts and file dialogs are answered
// and recorded by the notifier in env, so nothing waits for a user.
class SqlConsoleFormDb : public SuiteDbTest {
protected:
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before adc is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        createConsoleTables(adc.get());
        KLSetProjecttimeAvailable(true);
        // As at program start: the rights cache exists.
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        // The call returns the override that was in force, which TearDown puts back.
        previousMain = KLDBSetMainConnectionOverride(adc.get());
    }
    void TearDown() override
    {
        // The global state is undone before the base TearDown, so the main connection no longer
        // refers to this test's adc when the base fixture ends. After an early return from SetUp,
        // previousMain is still null and the override is simply set to null. The rights are
        // cleared while their cache is still initialized.
        KLDBSetMainConnectionOverride(previousMain);
        KLClearUserRights();
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        KLSetProjecttimeAvailable(false);
        SuiteDbTest::TearDown();
    }
    void exec(const QString &sql) { KLDBExecSQLParamsAdc(adc.get(), sql, {}); }
    QStringList column(const QString &sql) { return consoleColumn(adc.get(), sql); }
    // Goes through the button as a user would. If the console has disabled it for this text,
    // click() does nothing and the statement is not run, so callers have to check a result. The
    // first page must be the active one, because the button runs the active memo.
    static void run(TfrmSQLConsole &form, const QString &sql)
    {
        form.Memo(0)->setPlainText(sql);
        form.findChild<QPushButton *>(QStringLiteral("btnExecute"))->click();
    }
    // Loads a rights cache in which every listed right has the value 1. An empty list gives an
    // empty cache, meaning a user without rights.
    void grant(std::initializer_list<const char16_t *> rights)
    {
        QHash<QString, int> cache;
        for (const char16_t *r : rights)
            cache.insert(QString::fromUtf16(r), 1);
        KLLoadUserRights(cache);
    }

    TKLADConnection *previousMain = nullptr;
    ConsoleDesktopEnv env;
    // An alias for the member of env, so it has to be declared after env: members are initialized
    // in the order of declaration.
    std::shared_ptr<RecordingNotifier> &notifier = env.notifier;
};

} // namespace

TEST_F(SqlConsoleFormDb, WritableStatementStoresTheLiteralAndCountsTheRows)
{
    TfrmSQLConsole form(nullptr, false, true, adc.get());
    // The literal holds double blanks, the word from and a comma without a blank, which are the
    // things the cleaning changes in SQL text. Cleaning that reached inside the quotes would alter
    // the stored name.
    run(form, QStringLiteral("update clients set clientname = 'a  from  b,c' where client_nr = '%1'").arg(kKey2));
    // Just the beginning is compared. What follows the opening parenthesis is left open here and
    // in the checks below.
    EXPECT_TRUE(form.ResultGroup()->title().startsWith(QStringLiteral("Betroffene Datensätze: 1 (")))
        << form.ResultGroup()->title().toStdString();
    EXPECT_EQ(column(QStringLiteral("select clientname from clients where client_nr = '%1'").arg(kKey2)),
              QStringList{QStringLiteral("a  from  b,c")});
    // The cleaned statement is back in the memo, its literal unchanged.
    EXPECT_TRUE(form.Memo(0)->toPlainText().startsWith(QStringLiteral("UPDATE clients SET clientname = 'a  from  b,c'\n\nWHERE")))
        << form.Memo(0)->toPlainText().toStdString();

    run(form, QStringLiteral("select * from clients"));
    EXPECT_TRUE(form.ResultGroup()->title().startsWith(QStringLiteral("&Ergebnismenge (3) (")))
        << form.ResultGroup()->title().toStdString();
    auto *grid = form.findChild<QTableView *>(QStringLiteral("dbgrResult"));
    // The model must agree with the caption: three rows, and the two columns that the asterisk
    // stands for.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->columnCount(), 2);
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'|').toStdString();

    // A failing statement: the execute procedure's box, no rows affected.
    run(form, QStringLiteral("update no_such_table set a = 1"));
    // The list was empty up to here, so the one entry belongs to the failing statement. The
    // caption then has to show 0 and not keep the 3 of the query before.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Datenbankfehler"));
    EXPECT_TRUE(notifier->messages.at(0).text.contains(QStringLiteral("KOMMANDO"))) << notifier->messages.at(0).text.toStdString();
    EXPECT_TRUE(form.ResultGroup()->title().startsWith(QStringLiteral("Betroffene Datensätze: 0 (")))
        << form.ResultGroup()->title().toStdString();
}

TEST_F(SqlConsoleFormDb, ReadOnlyRefusesWritesWithItsMessages)
{
    TfrmSQLConsole form(nullptr, true, false, adc.get());
    // A statement without SELECT cannot even be started by the button; run as
    // the console runs a given text, it gets the information box.
    form.Memo(0)->setPlainText(QStringLiteral("update users set shortcut = 'X'"));
    EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("btnExecute"))->isEnabled());
    form.RunText(QStringLiteral("update users set shortcut = 'X'"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("Sie können nur SELECT-Statements ausführen."));
    EXPECT_EQ(notifier->messages.at(0).icon, QStringLiteral("icoInfo"));

    // The subquery contains SELECT, so this text gets past the check that stopped the plain update
    // and enables the button. It is refused on execution, with a different box from the one above.
    run(form, QStringLiteral("UPDATE users SET shortcut = (SELECT 'X' FROM clients WHERE client_nr = users.users_nr)"));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(1).caption, QStringLiteral("SQL-Fehler"));
    // A run starts by clearing the caption, and the failed one leaves it empty. The three
    // unchanged shortcuts show that nothing was written, and the query must not be left open.
    EXPECT_TRUE(form.ResultGroup()->title().isEmpty());
    EXPECT_EQ(column(QStringLiteral("select shortcut from users")), QStringList(3, QStringLiteral("AB")));
    EXPECT_FALSE(form.Query().Active());
}

TEST_F(SqlConsoleFormDb, GridEditsArePostedAndRowsDeletedAfterAsking)
{
    TfrmSQLConsole form(nullptr, false, true, adc.get());
    form.show();
    // The order by makes row 1 of the grid the row with kKey2, which the check after posting
    // relies on.
    run(form, QStringLiteral("select client_nr, clientname from clients order by client_nr"));
    auto *grid = form.findChild<QTableView *>(QStringLiteral("dbgrResult"));
    auto *post = form.findChild<QPushButton *>(QStringLiteral("btnPost"));
    auto *cancel = form.findChild<QPushButton *>(QStringLiteral("btnCancel"));
    EXPECT_FALSE(post->isEnabled());
    // Row 1, column 1 is the clientname of the second client. Setting it puts the record into
    // editing, which enables both buttons; the table is checked after btnPost. The blanks before
    // the comma show that a value from the grid is stored as typed too.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(1, 1), QStringLiteral("Neu  , x"), Qt::EditRole));
    EXPECT_TRUE(post->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    post->click();
    EXPECT_FALSE(post->isEnabled());
    EXPECT_EQ(column(QStringLiteral("select clientname from clients where client_nr = '%1'").arg(kKey2)),
              QStringList{QStringLiteral("Neu  , x")});

    // Deleting asks first; No keeps the row, Yes deletes it.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The answers are used in order: the first click on delete gets No and the count stays 3, the
    // second gets Yes and it drops to 2. Both clicks ask, hence two messages.
    notifier->answers = {mrNo, mrYes};
    auto *del = form.findChild<QPushButton *>(QStringLiteral("btnDelete"));
    del->click();
    EXPECT_EQ(column(QStringLiteral("select count(*) from clients")), QStringList{QStringLiteral("3")});
    del->click();
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.at(1).text, QStringLiteral("Aktuellen Datensatz wirklich löschen?"));
    EXPECT_EQ(notifier->messages.at(1).caption, QStringLiteral("Datensatz löschen"));
    EXPECT_EQ(column(QStringLiteral("select count(*) from clients")), QStringList{QStringLiteral("2")});
    // The grid has to lose the row as well, without the query being run again by the test.
    EXPECT_EQ(grid->model()->rowCount(), 2);
}

TEST_F(SqlConsoleFormDb, XmlMenuExportsTheQueryAndImportsTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("clients.xml"));
    TfrmSQLConsole form(nullptr, false, true, adc.get());
    form.Memo(0)->setPlainText(QStringLiteral("select * from clients"));
    auto *menu = form.findChild<QMenu *>(QStringLiteral("pmImportExport"));
    ASSERT_NE(menu, nullptr);
    QAction *exportXml = menu->findChild<QAction *>(QStringLiteral("miExportXML"));
    QAction *importXml = menu->findChild<QAction *>(QStringLiteral("miImportXML"));
    ASSERT_TRUE(exportXml && importXml);
    EXPECT_TRUE(exportXml->isEnabled());
    // The answers must be in place before trigger(), which runs the export at once: first the
    // table name for the XML header, then the target file.
    notifier->textEntries = {QStringLiteral("clients")};
    notifier->fileNames = {file};
    exportXml->trigger();
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries.at(0).caption, QStringLiteral("Tablename for XML-Header"));
    EXPECT_EQ(notifier->textQueries.at(0).label, QStringLiteral("Table:"));
    // Fatal on purpose: the table is emptied next, and without the file there would be nothing to
    // import.
    ASSERT_TRUE(QFileInfo::exists(file)) << notifier->texts().join(u'|').toStdString();

    // With the table empty, the three rows found after the import can come from the file alone.
    exec(QStringLiteral("delete from clients"));
    notifier->fileNames = {file};
    importXml->trigger();
    EXPECT_EQ(column(QStringLiteral("select clientname from clients")), QStringList(3, QStringLiteral("Alt")))
        << notifier->texts().join(u'|').toStdString();
}

TEST_F(SqlConsoleFormDb, RightsDecideWhetherAndHowTheConsoleOpens)
{
    struct Case {
        const char *name;
        std::initializer_list<const char16_t *> rights;
        bool opens;
        bool readOnly;
        bool importEnabled;
    };
    // The export right opens the console, but read-only. Adding the import right makes it writable
    // and enables the XML import.
    const Case cases[] = {
        {"no right", {}, false, true, false},
        {"export only", {KLRightExportData}, true, true, false},
        {"export and import", {KLRightExportData, KLRightImportData}, true, false, true},
    };
    for (const Case &c : cases) {
        grant(c.rights);
        // The notifier lives for the whole test, so it is emptied for each case. The refusal below
        // expects exactly one message.
        notifier->messages.clear();
        EXPECT_EQ(KLSQLConsoleMenuEnabled(), c.opens) << c.name;
        bool shown = false;
        if (c.opens) {
            // Set up before ShowSQLConsole, because the callback has to act while that call is
            // still running: it inspects the form and closes it. The local flag shown may be
            // captured by reference since it is read right after the call.
            whenShown([&](QWidget *dialog) {
                auto *form = qobject_cast<TfrmSQLConsole *>(dialog);
                // An ASSERT inside a lambda returns from the lambda only, so shown stays false and
                // the comparison after the call fails too.
                ASSERT_NE(form, nullptr);
                shown = true;
                EXPECT_EQ(form->ReadOnly(), c.readOnly) << c.name;
                auto *menu = form->findChild<QMenu *>(QStringLiteral("pmImportExport"));
                EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("miImportXML"))->isEnabled(), c.importEnabled)
                    << c.name;
                // The navigator with the editing buttons belongs to the writable console, so its
                // visibility is the opposite of read-only.
                EXPECT_EQ(form->findChild<QWidget *>(QStringLiteral("paNavigator"))->isVisible(), !c.readOnly) << c.name;
                form->close();
            });
        }
        // Asked writable: the rights may lower it to read-only.
        EXPECT_EQ(ShowSQLConsole(nullptr, QString(), false, adc.get()), c.opens) << c.name;
        EXPECT_EQ(shown, c.opens) << c.name;
        if (!c.opens) {
            ASSERT_EQ(notifier->messages.size(), 1) << c.name;
            EXPECT_TRUE(notifier->messages.at(0).text.contains(QStringLiteral("\"Daten exportieren\""))) << c.name;
        }
    }
}
