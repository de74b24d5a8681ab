// The recipes of the view host's documentation run as written and show rows:
// every `kl-viewhost ... --view NAME` command line of the README's view-host
// section and of docs/viewhost.md, on a new database made by "kldb create"
// with the sample data its paragraph names applied in that order (as
// "sqlite3 FILE < fixture"). The view is built, signed in and read as the
// host does it, and its lists must hold rows (a report preview: pages); a
// command that prints writes its PDF through the program itself.
#include "viewhost_app.h"
#include "viewhost_registry.h"
#include "viewhost_session.h"
#include "viewhost_signin.h"
#include "viewhost_testdb.h"

#include "configuration.h"
#include "dbfactory.h"
#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolparams.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"
#include "klcurrentuser.h"
#include "klcustomtree.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportpreview.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

namespace {

struct TRecipe {
    QString where;         // "docs/viewhost.md, paragraph 7"
    QStringList fixtures;  // below tests/, in the order applied
    QString command;       // "kl-viewhost --sqlite demo.db --view users ..."
};

void PrintTo(const TRecipe &recipe, std::ostream *os)
{
    *os << recipe.where.toStdString() << ": " << recipe.command.toStdString();
}

// A paragraph of the documentation: a list item with its continuation lines,
// or an indented code block, its line breaks turned into blanks.
struct TParagraph {
    QString text;
    bool code = false;
};

QList<TParagraph> paragraphs(const QString &markdown)
{
    QList<TParagraph> result;
    TParagraph current;
    const auto finish = [&] {
        if (!current.text.trimmed().isEmpty())
            result.append(current);
        current = TParagraph();
    };
    for (const QString &line : markdown.split(u'\n')) {
        const bool code = line.startsWith(QLatin1String("    "));
        if (line.startsWith(QLatin1String("- ")) || line.trimmed().isEmpty() || line.startsWith(u'#')
            || code != current.code) {
            finish();
            current.code = code;
        }
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        QString part = line.trimmed();
        // a shell line continued with a backslash
        if (code && part.endsWith(u'\\'))
            part.chop(1);
        current.text += part + u' ';
    }
    finish();
    return result;
}

// The view-host section of the README: from its heading to the next one of
// its level or above.
QString readmeSection(const QString &readme)
{
    const qsizetype from = readme.indexOf(QLatin1String("### The view host"));
    if (from < 0)
        return QString();
    static const QRegularExpression next(QStringLiteral("\n##"));
    const qsizetype to = readme.indexOf(next, from + 1);
    return readme.mid(from, to < 0 ? -1 : to - from);
}

QString readText(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QList<TRecipe> readRecipes()
{
    static const QRegularExpression fixture(QStringLiteral(R"(tests/(fixtures/[\w/.-]+\.sql))"));
    static const QRegularExpression spanCommand(QStringLiteral(R"(`(kl-viewhost --[^`]+)`)"));
    // (the synopsis "kl-viewhost (--sqlite PATH | ...)" is no command)
    static const QRegularExpression codeCommand(QStringLiteral(R"((?:^|\s)(?:\S*/)?(kl-viewhost\s+--.*)$)"));
    QList<TRecipe> recipes;
    const QString root = ::kl::test::testsSourcePath("/..");
    const struct {
        const char *name;
        QString text;
    } documents[] = {{"README.md", readmeSection(readText(root + QStringLiteral("/README.md")))},
                     {"docs/viewhost.md", readText(root + QStringLiteral("/docs/viewhost.md"))}};
    for (const auto &document : documents) {
        int number = 0;
        for (const TParagraph &p : paragraphs(document.text)) {
            ++number;
            QStringList fixtures;
            for (auto it = fixture.globalMatch(p.text); it.hasNext();)
                fixtures << QStringLiteral("/") + it.next().captured(1);
            QStringList commands;
            if (p.code) {
                const QRegularExpressionMatch m = codeCommand.match(p.text.trimmed());
                if (m.hasMatch())
                    commands << m.captured(1);
            } else {
                for (auto it = spanCommand.globalMatch(p.text); it.hasNext();)
                    commands << it.next().captured(1);
            }
            for (const QString &command : commands)
                if (command.contains(QLatin1String("--view ")))
                    recipes.append({QStringLiteral("%1, paragraph %2").arg(QLatin1String(document.name)).arg(number),
                                    fixtures, command.simplified()});
        }
    }
    return recipes;
}

// Every paragraph of docs/viewhost.md that names sample data and a view
// (`--view NAME` at the start of a code span) shows a command line for it.
TEST(ViewhostRecipes, EveryViewWithSampleDataHasACommandLine)
{
    static const QRegularExpression named(QStringLiteral(R"(`--view ([\w-]+))"));
    static const QRegularExpression commandView(QStringLiteral(R"(`kl-viewhost [^`]*--view ([\w-]+)[^`]*`)"));
    const QString docs = readText(::kl::test::testsSourcePath("/../docs/viewhost.md"));
    ASSERT_FALSE(docs.isEmpty());
    int checked = 0;
    for (const TParagraph &p : paragraphs(docs)) {
        if (p.code || !p.text.contains(QLatin1String("tests/fixtures/")))
            continue;
        QSet<QString> shown;
        for (auto it = commandView.globalMatch(p.text); it.hasNext();)
            shown.insert(it.next().captured(1));
        for (auto it = named.globalMatch(p.text); it.hasNext();) {
            const QString view = it.next().captured(1);
            EXPECT_TRUE(shown.contains(view)) << "no command line for --view " << view.toStdString() << " in: "
                                              << p.text.toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 15);
    EXPECT_GE(readRecipes().size(), 20);
}

class ViewhostRecipe : public test::ViewhostSessionTest<::testing::TestWithParam<TRecipe>> {
protected:
    // A new database with the recipe's sample data, as "sqlite3 FILE < fixture".
    void prepareDatabase(const TRecipe &recipe)
    {
        const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite3.isEmpty())
            GTEST_SKIP() << "the recipes apply their sample data with sqlite3, which is not installed";
        ASSERT_EQ(db.createNew(), QString());
        for (const QString &f : recipe.fixtures) {
            QFile sql(::kl::test::testsSourcePath(f.toUtf8().constData()));
            ASSERT_TRUE(sql.open(QIODevice::ReadOnly)) << f.toStdString();
            const test::ToolRun applied = test::runTool(sqlite3, {db.file()}, sql.readAll());
            ASSERT_EQ(applied.code, 0) << f.toStdString() << ": " << applied.err.toStdString();
        }
    }

    // The command's arguments, the database, picture and print files put
    // into the test's folder.
    QStringList arguments(const TRecipe &recipe)
    {
        QStringList args = recipe.command.split(u' ', Qt::SkipEmptyParts);
        args.removeFirst();   // kl-viewhost
        for (int i = 0; i + 1 < args.size(); ++i) {
            if (args[i] == QLatin1String("--sqlite"))
                args[i + 1] = db.file();
            else if (args[i] == QLatin1String("--screenshot") || args[i] == QLatin1String("--print-pdf"))
                args[i + 1] = db.dir() + u'/' + QFileInfo(args[i + 1]).fileName();
        }
        return args;
    }

    // The rows of the view's lists, once it has read them as the host does.
    int readRows(const TViewhostOptions &options)
    {
        // the clock stands where the recipe pins it, as in the host
        const auto pinned = PinViewhostClock(options);
        QString message;
        const SignInResult signedIn = OpenAndSignIn(
            main, tools::ToolConnectionParams(options.sqlite, QString(), -1, QStringLiteral("kl-viewhost")),
            options.user, &message);
        EXPECT_EQ(signedIn, SignInResult::SignedIn) << message.toStdString();
        if (signedIn != SignInResult::SignedIn)
            return -1;
        KLConfiguration()->ReadConfig(KLCurrentUserNr());
        // the host's letters print from the templates it ships beside itself
        if (TSysConfiguration *sys = KLSysConfiguration())
            sys->ReportPath = QFileInfo(QString(KL_VIEWHOST_PATH)).absolutePath() + QStringLiteral("/Reports");
        // as the host does it: connections of their own reach the same database,
        // the report functions for the report views
        KLDBSetConnectionParamsText(main->Params());
        struct TParamsReset {
            ~TParamsReset() { KLDBSetConnectionParamsText(QString()); }
        } paramsReset;
        report::KLRegisterReportFunctions();
        TViewhostRegistry registry;
        RegisterViewhostEntries(registry);
        const TViewhostRegistry::View *entry = registry.view(options.view);
        EXPECT_NE(entry, nullptr) << options.view.toStdString();
        if (!entry)
            return -1;
        TViewhostContext context{options.key, options.size, options.year, options.month};
        context.page = options.page;
        TViewhostView view = entry->create(context);
        EXPECT_TRUE(view.window) << options.view.toStdString();
        if (!view.window)
            return -1;
        if (context.size.isValid())
            view.window->resize(context.size);
        view.window->show();
        bool done = false;
        QString failure;
        if (view.start)
            view.start([&] { done = true; },
                       [&](const QString &m) {
                           failure = m;
                           done = true;
                       });
        else
            done = true;
        QElapsedTimer waited;
        waited.start();
        while (!done && waited.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
        EXPECT_TRUE(done) << "the view did not get ready";
        EXPECT_EQ(failure, QString());
        int rows = 0;
        for (const TqvKLCustomTree *tree : view.window->findChildren<TqvKLCustomTree *>())
            rows += tree->TotalCount();
        // a report preview shows pages
        for (const report::TKLReportPreviewView *preview : view.window->findChildren<report::TKLReportPreviewView *>())
            rows += preview->pageCount();
        return rows;
    }

    test::TestHome home;
    test::ViewhostDatabase db;
};

TEST_P(ViewhostRecipe, RunsAsWrittenAndShowsRows)
{
    const TRecipe &recipe = GetParam();
    prepareDatabase(recipe);
    if (IsSkipped() || HasFatalFailure())
        return;
    const QStringList args = arguments(recipe);
    TViewhostOptions options;
    ASSERT_EQ(ParseViewhostArguments(args, options), QString());
    EXPECT_GT(readRows(options), 0) << "the view shows no rows";
    if (!options.printPdf.isEmpty()) {
        // the print through the program, which ends with 1 when it printed nothing
        const test::ToolRun run = test::runTool(KL_VIEWHOST_PATH, args);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_GT(QFileInfo(options.printPdf).size(), 0);
    }
}

std::vector<TRecipe> allRecipes()
{
    const QList<TRecipe> recipes = readRecipes();
    return {recipes.cbegin(), recipes.cend()};
}

INSTANTIATE_TEST_SUITE_P(Docs, ViewhostRecipe, ::testing::ValuesIn(allRecipes()),
                         [](const ::testing::TestParamInfo<TRecipe> &info) {
                             static const QRegularExpression view(QStringLiteral(R"(--view ([\w-]+))"));
                             QString name = view.match(info.param.command).captured(1);
                             name.replace(u'-', u'_');
                             return QStringLiteral("%1_%2").arg(name).arg(info.index).toStdString();
                         });

} // namespace
