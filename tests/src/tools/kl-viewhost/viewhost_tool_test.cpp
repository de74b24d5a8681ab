// kl-viewhost as a program: the list, unknown names, bad arguments and the
// pictures of its dialogs (offscreen).
#include "viewhost_registry.h"
#include "viewhost_testdb.h"

#include "kl_qstringprint.h"
#include "kl_testenv.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_viewhost_path.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPalette>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace kl;

namespace {

// Runs the view host as a separate process and returns its exit code and output, by which the
// tests here judge it. Most of them create a temporary database, run the program with a picture or
// PDF as its target and then inspect that file. Exit code 2 stands for bad arguments, 3 for a
// database file that cannot be used and 4 for a refused login. The expected names come from a
// registry filled inside the test process, so a newly registered dialog is tested without a change
// here.
test::ToolRun viewhost(const QStringList &args)
{
    return test::runTool(KL_VIEWHOST_PATH, args);
}

// Fills a fresh registry on each call, so that the expectations follow the registered entries and
// not a second list kept by hand.
viewhost::TViewhostRegistry registry()
{
    viewhost::TViewhostRegistry r;
    viewhost::RegisterViewhostEntries(r);
    return r;
}

// --list names every view and dialog, and needs no display.
TEST(ViewhostTool, ListNamesEveryEntry)
{
    // With the xcb platform and no DISPLAY a GUI application cannot start, so the run succeeds
    // only if the list is printed without one.
    test::ScopedEnv noDisplay("QT_QPA_PLATFORM", QStringLiteral("xcb"));
    test::ScopedEnv display("DISPLAY", std::nullopt);
    const test::ToolRun run = viewhost({QStringLiteral("--list")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The newline after the last entry would otherwise give an empty part and spoil the count.
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    const viewhost::TViewhostRegistry r = registry();
    // One line for each entry: the total would also reveal a heading or an entry printed twice.
    EXPECT_EQ(lines.size(), r.viewNames().size() + r.dialogNames().size());
    // the names in a column as wide as the longest name, then two blanks
    qsizetype width = 0;
    // Views and dialogs share one column, so the longest name of both kinds together sets the
    // width.
    for (const QStringList &names : {r.viewNames(), r.dialogNames()})
        for (const QString &name : names)
            width = std::max(width, name.size());
    // Builds a line as the program prints it. The kind is padded to 6 characters, the length of
    // "dialog", and followed by a blank, so "view" has three blanks behind it and "dialog" one.
    // The return type is spelled out so that the concatenation becomes a real string before its
    // temporaries are gone.
    const auto line = [width](const char *kind, const char *name, const QString &description) -> QString {
        return QString::fromLatin1(kind).leftJustified(6) + u' ' + QString::fromLatin1(name).leftJustified(width) +
               QStringLiteral("  ") + description;
    };
    // The whole line is compared, so a change of the padding or of the description fails as well
    // as a missing name.
    EXPECT_TRUE(lines.contains(line("view", "demo-users", QStringLiteral("Mitarbeiter (SQL, alle Symbolleisten)"))))
        << run.out.toStdString();
    EXPECT_TRUE(lines.contains(
        line("dialog", "taskdialog", QStringLiteral("Aufgabendialog mit Kontrollkästchen und Fußzeile"))))
        << run.out.toStdString();
    EXPECT_TRUE(lines.contains(line("dialog", "pickerdialog-project-restore",
                                    QStringLiteral("Gelöschtes Projekt wiederherstellen"))))
        << run.out.toStdString();
}

// An unknown view or dialog exits 2 and lists the names of its kind.
TEST(ViewhostTool, UnknownNameExitsListingTheNames)
{
    // Taken once for both cases, since each needs the names of one kind.
    const viewhost::TViewhostRegistry r = registry();
    const struct {
        const char *option;
        QStringList names;
    } cases[] = {{"--view", r.viewNames()}, {"--dialog", r.dialogNames()}};
    for (const auto &c : cases) {
        // The database file does not exist either, which would give exit code 3; the expected 2
        // shows that the name is checked before the file is opened.
        const test::ToolRun run = viewhost({QStringLiteral("--sqlite"), QStringLiteral("/nonexistent.sqlite"),
                                            QString::fromLatin1(c.option), QStringLiteral("gibtsnicht")});
        EXPECT_EQ(run.code, 2) << c.option;
        EXPECT_TRUE(run.err.contains(QStringLiteral("\"gibtsnicht\""))) << run.err.toStdString();
        for (const QString &name : c.names)
            EXPECT_TRUE(run.err.contains(name)) << c.option << " " << name.toStdString();
    }
}

// Bad arguments exit 2 with the cause; a missing database file exits 3.
TEST(ViewhostTool, BadArguments)
{
    // The cases with exit code 2 are told from the arguments alone, before the database file
    // matters. "900*500" has the wrong separator, while "0x500" has the right form but no width.
    // "2026-13" names no month, and "2026-2" lacks the second digit. The last case passes the
    // program's own executable, a file that surely exists but is not an SQLite database.
    const struct {
        QStringList args;
        int code;
        const char *message;
    } cases[] = {
        {{"--sqlite", "/tmp/x", "--dialog", "taskdialog", "--size", "900*500"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--sqlite", "/tmp/x", "--dialog", "taskdialog", "--size", "0x500"}, 2, "--size needs WIDTHxHEIGHT"},
        {{"--sqlite", "/tmp/x", "--dialog", "taskdialog", "--key", "4711"}, 2, "--key needs a GUID key"},
        {{"--sqlite", "/tmp/x", "--view", "worktimetotals", "--month", "2026-13"}, 2, "--month needs YYYY-MM"},
        {{"--sqlite", "/tmp/x", "--view", "worktimetotals", "--month", "2026-2"}, 2, "--month needs YYYY-MM"},
        {{"--sqlite", "/tmp/x", "--view", "worktimetotals", "--month", "02/2026"}, 2, "--month needs YYYY-MM"},
        {{"--sqlite", "/tmp/x", "--view", "times", "--now", "17.03.2026 12:00"}, 2, "--now needs YYYY-MM-DDTHH:MM"},
        {{"--sqlite", "/tmp/x", "--ini", "/tmp/y", "--dialog", "taskdialog"}, 2, "name either --sqlite PATH or --ini FILE"},
        {{"--sqlite", "/tmp/x", "--profile", "1", "--dialog", "taskdialog"}, 2, "--profile goes with --ini"},
        {{"--sqlite", "/tmp/x"}, 2, "name either --view NAME or --dialog NAME"},
        {{"--sqlite", "/tmp/x", "--view"}, 2, "--view needs a value"},
        {{"--sqlite", "/tmp/x", "--dialog", "taskdialog", "--print-pdf", "/tmp/x.pdf"}, 2, "--print-pdf goes with --view"},
        {{"--sqlite", "/tmp/x", "--dialog", "taskdialog", "--menu"}, 2, "--menu goes with --view"},
        {{"--sqlite", "/tmp/x", "--view", "times", "--menu", "--print-pdf", "/tmp/x.pdf"}, 2,
         "--menu does not go with --print-pdf"},
        {{"--sqlite", "/tmp/x", "--dialog", "taskdialog", "--telephony-script"}, 2, "--telephony-script needs a file"},
        {{"--sqlite", "/nonexistent/db.sqlite", "--dialog", "taskdialog"}, 3, "no such database file"},
        {{"--sqlite", KL_VIEWHOST_PATH, "--dialog", "taskdialog"}, 3, "not an SQLite database"},
    };
    for (const auto &c : cases) {
        const test::ToolRun run = viewhost(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(u' ').toStdString();
        // The message is looked for as a part of the error output, so the program may print more
        // around it.
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.message))) << run.err.toStdString();
    }
}

// Every dialog opens signed in on the SQLite file and leaves its picture; one
// test per dialog, so they run side by side and each has its own time limit.
class ViewhostDialogPicture : public ::testing::TestWithParam<QString> {};

// The parameter is the name of the dialog and also gives the picture its file name. Each test has
// its own home and database, which is what allows them to run at the same time.
TEST_P(ViewhostDialogPicture, OpensSignedInAndLeavesItsPicture)
{
    const QString name = GetParam();
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    const QString png = db.dir() + u'/' + name + QStringLiteral(".png");
    const test::ToolRun run = viewhost({QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"), name,
                                        QStringLiteral("--screenshot"), png});
    EXPECT_EQ(run.code, 0) << name.toStdString() << ": " << run.err.toStdString();
    const QImage image(png);
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    // These limits are loose on purpose, as they have to hold for small message boxes and large
    // dialogs alike; they rule out an empty or collapsed window.
    EXPECT_GT(image.width(), 100) << name.toStdString();
    EXPECT_GT(image.height(), 50) << name.toStdString();
}

// Turns the names into a container for ValuesIn. GoogleTest evaluates it while it registers the
// tests, before any test has run, so registry() must work without a database or a signed-in user.
std::vector<QString> dialogNames()
{
    // The list is kept in a variable because both iterators below must belong to the same list.
    const QStringList names = registry().dialogNames();
    return std::vector<QString>(names.cbegin(), names.cend());
}

// The lambda supplies the last part of each test's name, so a single dialog can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(EveryDialog, ViewhostDialogPicture, ::testing::ValuesIn(dialogNames()),
                         [](const ::testing::TestParamInfo<QString> &info) {
                             QString id = info.param;
                             // GoogleTest accepts letters, digits and underscores in such a name:
                             // "pickerdialog-project-restore" becomes
                             // "pickerdialog_project_restore". The results must stay unique, so
                             // two dialogs must not differ in their punctuation alone.
                             id.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return id.toStdString();
                         });

// --telephony-script opens the scripted line for the run; a script that is
// missing or malformed is told with its line number, and no dialog opens.
TEST(ViewhostTool, TheTelephonyScriptOpensTheLine)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    const struct {
        QByteArray script;
        int code;
        const char *message;
    } cases[] = {
        {"# one call\nt=0 begin 1 in +498215551234 +498214711\n", 0, ""},
        {"t=0 begin 1 in +498215551234 +498214711\nt=10 ring 1 in\n", 2, "Zeile 2: unbekanntes Ereignis"},
    };
    int n = 0;
    for (const auto &c : cases) {
        // The number goes into the names of script and picture, so no case can find a file that an
        // earlier one left.
        const QString script = db.dir() + QStringLiteral("/script%1.txt").arg(++n);
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.script);
        // Closing writes out what is still buffered; the program reads the file from another
        // process right after this.
        f.close();
        const QString png = db.dir() + QStringLiteral("/telephony%1.png").arg(n);
        const test::ToolRun run = viewhost({QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"),
                                            QStringLiteral("taskdialog"), QStringLiteral("--telephony-script"), script,
                                            QStringLiteral("--screenshot"), png});
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        // The message of the first case is empty, and an empty text is contained in any output, so
        // that case is decided by its exit code and picture.
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        // The picture has to exist exactly when the run succeeded; a refused script must not leave
        // one.
        EXPECT_EQ(QFileInfo::exists(png), c.code == 0);
    }
    // A script that cannot be read ends with the same exit code as a malformed one, so the message
    // is what separates the two.
    const test::ToolRun missing = viewhost({QStringLiteral("--sqlite"), db.file(), QStringLiteral("--dialog"),
                                            QStringLiteral("taskdialog"), QStringLiteral("--telephony-script"),
                                            db.dir() + QStringLiteral("/none.txt")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("cannot read the telephony script"))) << missing.err.toStdString();
}

// The database may also come from a profile of an INI, as with kldb.
TEST(ViewhostTool, OpensTheProfileOfAnIni)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    const QString ini = db.dir() + QStringLiteral("/Vantrel.ini");
    // kldb writes the INI with one profile for the test database; the run below opens it as
    // profile 0.
    const test::ToolRun profile = test::runTool(KLDB_TOOL_PATH,
                                                {QStringLiteral("profile"), QStringLiteral("--ini"), ini, QStringLiteral("--type"),
                                                 QStringLiteral("sqlite"), QStringLiteral("--database"), db.file()});
    ASSERT_EQ(profile.code, 0) << profile.err.toStdString();
    const QString png = db.dir() + QStringLiteral("/message.png");
    // The login name is given in lower case while the row holds BERGER, so the sign-in has to
    // ignore case on this way too.
    const test::ToolRun run = viewhost({QStringLiteral("--ini"), ini, QStringLiteral("--profile"), QStringLiteral("0"),
                                        QStringLiteral("--user"), QStringLiteral("berger"), QStringLiteral("--dialog"),
                                        QStringLiteral("messagebox"), QStringLiteral("--screenshot"), png});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    // A login name nobody has is refused.
    const test::ToolRun nobody = viewhost({QStringLiteral("--ini"), ini, QStringLiteral("--user"), QStringLiteral("niemand"),
                                           QStringLiteral("--dialog"), QStringLiteral("messagebox"),
                                           QStringLiteral("--screenshot"), png});
    // The INI and its database are in order here, so the code 4 belongs to the sign-in alone. The
    // picture of the run before still exists under the same name and says nothing about this one.
    EXPECT_EQ(nobody.code, 4);
    EXPECT_TRUE(nobody.err.contains(QStringLiteral("Kein Mitarbeiter mit der Anmeldung \"niemand\"."))) << nobody.err.toStdString();
}

// How many pixels of the picture have about the highlight colour of selected
// rows (the style shades it slightly).
qsizetype highlightedPixels(const QImage &image)
{
    // The colour comes from the palette of the test process, so the comparison relies on the
    // program using the same one for its picture.
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const auto near = [&](QRgb p) {
        // Each of the three channels may differ by up to 40, and all three must be near: a
        // highlight red of 48 accepts values from 8 to 88.
        return std::abs(qRed(p) - highlight.red()) <= 40 && std::abs(qGreen(p) - highlight.green()) <= 40 &&
               std::abs(qBlue(p) - highlight.blue()) <= 40;
    };
    qsizetype count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // An image that could not be loaded has no rows, so the count is then 0.
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += near(rgb.pixel(x, y)) ? 1 : 0;
    return count;
}

// The view waits for its read; --key selects the row of the key after it:
// without a key no row is highlighted, with one a whole row is.
TEST(ViewhostTool, KeySelectsTheRowAfterTheRead)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    const QString plain = db.dir() + QStringLiteral("/plain.png");
    const QString keyed = db.dir() + QStringLiteral("/keyed.png");
    // Both runs share these arguments, so the key is the one thing that can make their pictures
    // differ in the selection.
    const QStringList args = {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), QStringLiteral("demo-users"),
                              QStringLiteral("--size"), QStringLiteral("600x300")};
    const test::ToolRun first = viewhost(args + QStringList{QStringLiteral("--screenshot"), plain});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    // The key is that of Berger, one of the three users whom create() inserts.
    const test::ToolRun second = viewhost(args + QStringList{QStringLiteral("--key"),
                                                             QStringLiteral("{5A5A0000-0000-4000-8000-000000000002}"),
                                                             QStringLiteral("--screenshot"), keyed});
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    // The count must be exactly 0, so no other part of the window may come near the highlight
    // colour within the tolerance.
    EXPECT_EQ(highlightedPixels(QImage(plain)), 0);
    // The limit is 3000 pixels. A row across the 600 pixel wide window with a height of 15 has
    // about 9000, so text and gaps may cover a good part of it, while a highlighted single cell or
    // frame stays below.
    EXPECT_GT(highlightedPixels(QImage(keyed)), 200 * 15);   // a row of text columns
}

// A tree view opened without --size opens at the size of a form, within the
// screen (offscreen: 800 x 600), not at the tree's thumbnail size.
TEST(ViewhostTool, ATreeViewWithoutASizeOpensAtAFormsSizeWithinTheScreen)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    // Two different tree views are opened, each without --size, so the program has to choose the
    // size itself.
    for (const char *view : {"demo-users", "users"}) {
        SCOPED_TRACE(view);
        const QString png = db.dir() + u'/' + QString::fromLatin1(view) + QStringLiteral(".png");
        const test::ToolRun run = viewhost({QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                            QString::fromLatin1(view), QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QSize size = QImage(png).size();
        // The lower limits lie 40 pixels under the 800 x 600 screen, which leaves room for a
        // margin, and the upper limits are the screen itself.
        EXPECT_GE(size.width(), 760) << size.width();
        EXPECT_GE(size.height(), 560) << size.height();
        EXPECT_LE(size.width(), 800);
        EXPECT_LE(size.height(), 600);
    }
}

// --print-pdf writes the print of a work-time view over its demo rows.
TEST(ViewhostTool, PrintPdfOfTheWorktimeViewsWritesTheirReports)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    // The second file is applied to the database that the first one has filled; both must have run
    // before a print is made.
    for (const char *demo : {"worktimestamppairs_demo.sql", "worktimetotals_demo.sql"})
        ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/worktime/") + QLatin1String(demo)), QString());
    // The user MB is not among those whom create() inserts, so he has to come from the demo files.
    // The month 2026-02 must be printed as the full range from 01.02.2026 to 28.02.2026, since
    // February 2026 has 28 days.
    const struct {
        QStringList args;
        QStringList shown;
    } cases[] = {
        {{"--view", "worktimestamp-pairs", "--key", "{D1000000-0000-4000-8000-000000000001}"},
         {"Arbeitszeitstempel", "Erika Muster", "Pause", "Summe:", "Gesamt:"}},
        {{"--user", "MB", "--view", "worktimetotals", "--key", "{D1000000-0000-4000-8000-000000000002}", "--month",
          "2026-02"},
         {"Tagesummen", "Max Beispiel", "01.02.2026 - 28.02.2026", "Gesamt:"}},
    };
    for (const auto &c : cases) {
        const QString pdf = db.dir() + QStringLiteral("/print.pdf");
        // All cases write to the same path; without this a case that printed nothing could be
        // judged by the print of the one before.
        QFile::remove(pdf);
        const test::ToolRun run =
            viewhost(QStringList{QStringLiteral("--sqlite"), db.file(), QStringLiteral("--print-pdf"), pdf} + c.args);
        // An ASSERT, since the text of a print that was not written cannot be examined; it ends
        // the remaining cases too.
        ASSERT_EQ(run.code, 0) << c.args.join(u' ').toStdString() << ": " << run.err.toStdString();
        // The dash sends the text to standard output instead of a file beside the PDF.
        const test::ToolRun text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_EQ(text.code, 0) << text.err.toStdString();
        for (const QString &shown : c.shown)
            EXPECT_TRUE(text.out.contains(shown)) << shown.toStdString() << "\n" << text.out.toStdString();
    }
}

// --print-pdf writes the print of the project items of the demo project: its
// categories' and projects' sums, but no total over euros and pounds.
TEST(ViewhostTool, PrintPdfOfTheProjectItemsViewWritesItsReport)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    // The three files build on one database in this order, with the project items last.
    for (const char *demo : {"times_demo.sql", "projects_demo.sql", "projectitems_demo.sql"})
        ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/times/") + QLatin1String(demo)), QString());
    const QString pdf = db.dir() + QStringLiteral("/items.pdf");
    // The key names the project whose items are printed.
    const test::ToolRun run = viewhost({QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                        QStringLiteral("project-items"), QStringLiteral("--key"),
                                        QStringLiteral("{0D720000-0000-4000-8000-000000000001}"),
                                        QStringLiteral("--print-pdf"), pdf});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const test::ToolRun text = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    // The texts hold umlauts and the euro sign, so they are read as UTF-8. "Summe:" is the label
    // of a partial sum and must appear, in contrast to "Gesamt:" below.
    for (const char *shown : {"Projektleistungen", "[P-101] Büroumzug Köln", "Summe:", "318,00 €"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(shown))) << shown << "\n" << text.out.toStdString();
    // the ferry in pounds among the euros: no total of mixed currencies
    EXPECT_FALSE(text.out.contains(QLatin1String("Gesamt:"))) << text.out.toStdString();
}

// --print-pdf is for the views that print: another view exits 2 and writes nothing.
TEST(ViewhostTool, PrintPdfOfAViewThatDoesNotPrintWritesNothing)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    const QString pdf = db.dir() + QStringLiteral("/users.pdf");
    // demo-users is a registered view that opens in other tests, so the refusal is about printing
    // and not about an unknown name.
    const test::ToolRun run = viewhost({QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"),
                                        QStringLiteral("demo-users"), QStringLiteral("--print-pdf"), pdf});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("the view demo-users does not print"))) << run.err.toStdString();
    // The folder is new for this test, so a file here could come only from this run.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// --menu: the time-entry list's picture shows its context menu open over
// the focused row; a view without a context menu exits 2.
TEST(ViewhostTool, TheMenuOfTheTimesViewIsInItsPicture)
{
    test::TestHome home;
    test::ViewhostDatabase db;
    ASSERT_EQ(db.create(), QString());
    ASSERT_EQ(db.apply(::kl::test::testsSourcePath("/fixtures/times/times_demo.sql")), QString());
    const QString plain = db.dir() + QStringLiteral("/times.png");
    const QString withMenu = db.dir() + QStringLiteral("/times-menu.png");
    // The same size and view serve both runs, so that the menu accounts for the difference between
    // the pictures.
    const QStringList args = {QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), QStringLiteral("times"),
                              QStringLiteral("--size"), QStringLiteral("1200x700")};
    test::ToolRun run = viewhost(args + QStringList{QStringLiteral("--screenshot"), plain});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    run = viewhost(args + QStringList{QStringLiteral("--menu"), QStringLiteral("--screenshot"), withMenu});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Both pictures are brought to one format, so that equal colours give equal pixel values in
    // the comparison.
    const QImage before = QImage(plain).convertToFormat(QImage::Format_RGB32);
    const QImage after = QImage(withMenu).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(after.isNull());
    // The loop below reads both pictures at the coordinates of the first one, so the second must
    // not be smaller. It may be larger.
    ASSERT_GE(after.width(), before.width());
    ASSERT_GE(after.height(), before.height());
    // the menu covers a block of the list below the first rows
    int changed = 0;
    // Counts the positions whose colour differs at all; an area added beyond the first picture is
    // not counted.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    // The limit is 15000 pixels, the area of a menu of 150 x 100 and not quite 2 percent of a 1200
    // x 700 window, so a moved focus frame or a few changed characters do not reach it.
    EXPECT_GT(changed, 150 * 100) << changed;

    // The picture of the earlier run still lies at this path, so the refusal is checked by exit
    // code and message and not by a missing file.
    run = viewhost({QStringLiteral("--sqlite"), db.file(), QStringLiteral("--view"), QStringLiteral("demo-users"),
                    QStringLiteral("--menu"), QStringLiteral("--screenshot"), withMenu});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("the view demo-users has no context menu"))) << run.err.toStdString();
}

} // namespace
