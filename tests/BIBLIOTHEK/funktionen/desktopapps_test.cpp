// The desktop's programs for files: desktop entries and their Exec lines, the
// default and registered applications of a MIME type, xdg-open, the program
// test, and programs run with argument lists; on a private desktop.
#include "desktopapps.h"

#include "fileutil.h"
#include "kl_privatedesktop.h"
#include "kl_qstringprint.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// gtest builds a new fixture for each test, so one test's desktop files, list files and recorded
// calls never reach the next. The desktop holds entries and programs, while dir holds the
// documents to open.
class DesktopAppsTest : public ::testing::Test {
protected:
    // Returns the full path, so a case table can create a file and name it in one expression.
    // Writing the same name again within a test replaces the content.
    QString file(const QString &name, const QByteArray &data)
    {
        const QString path = dir.path() + u'/' + name;
        writeFile(path, data);
        return path;
    }
    QString idOf(const QString &mimeType)
    {
        TDesktopApplication app;
        return DefaultApplicationForMimeType(mimeType, app) ? app.id : QStringLiteral("<none>");
    }

    PrivateDesktop desktop;
    QTemporaryDir dir;
};

TEST_F(DesktopAppsTest, ExecLinesBecomeArgumentLists)
{
    TDesktopApplication app;
    app.name = QStringLiteral("Editor");
    app.icon = QStringLiteral("editor-icon");
    app.fileName = QStringLiteral("/apps/editor.desktop");
    // The name holds a blank, a quote, a semicolon and a command substitution. It has to come out
    // as one unchanged argument, which fails as soon as the line is split after the path is put
    // in, or goes through a shell.
    const QString path = QStringLiteral("/tmp/a b/$(rm -rf x);'.txt");
    struct Case {
        const char *name;
        QString exec;
        QStringList arguments;
    };
    // An empty expected list means that the Exec line cannot be used. A code inside a word keeps
    // the word whole: --file=%f becomes one argument, --file= followed by the path. Without a file
    // code the path is appended. A code inside quotes is dropped, so sh -c "editor %f" gives sh,
    // -c, "editor " and then the path as a separate word, which keeps the file name out of the
    // shell's command text.
    const Case cases[] = {
        {"file code", QStringLiteral("editor %f"), {QStringLiteral("editor"), path}},
        {"url code and options", QStringLiteral("editor --new-window %U"),
         {QStringLiteral("editor"), QStringLiteral("--new-window"), path}},
        {"code inside a word", QStringLiteral("editor --file=%f --title %c"),
         {QStringLiteral("editor"), QStringLiteral("--file=") + path, QStringLiteral("--title"),
          QStringLiteral("Editor")}},
        {"quoted program", QStringLiteral("\"/opt/my editor/bin/ed\" %F"),
         {QStringLiteral("/opt/my editor/bin/ed"), path}},
        {"escapes in quotes", QStringLiteral("editor \"a \\\"q\\\" \\$x \\\\ \\`y\\`\""),
         {QStringLiteral("editor"), QStringLiteral("a \"q\" $x \\ `y`"), path}},
        {"no code: the file last", QStringLiteral("editor --wait"),
         {QStringLiteral("editor"), QStringLiteral("--wait"), path}},
        {"icon, entry, percent, dropped codes", QStringLiteral("editor %i %k %d %D %n %N %v %m 100%% %f"),
         {QStringLiteral("editor"), QStringLiteral("--icon"), QStringLiteral("editor-icon"),
          QStringLiteral("/apps/editor.desktop"), QStringLiteral("100%"), path}},
        {"a quoted shell line takes no file", QStringLiteral("sh -c \"editor %f\""),
         {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("editor "), path}},
        {"open quote", QStringLiteral("editor \"%f"), {}},
        {"nothing", QStringLiteral("   "), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the Exec line changes from case to case; name, icon and file name stay as set above
        // and feed %c, %i and %k.
        app.exec = c.exec;
        EXPECT_EQ(DesktopExecArguments(app, path), c.arguments);
    }
    // With no icon, %i has to vanish altogether: neither a lone --icon nor an empty argument may
    // remain.
    app.icon.clear();
    app.exec = QStringLiteral("editor %i %f");
    EXPECT_EQ(DesktopExecArguments(app, path), QStringList({QStringLiteral("editor"), path}));
}

TEST_F(DesktopAppsTest, DesktopEntriesAreApplicationsOnlyWhenUsable)
{
    const QString applications = desktop.data() + QStringLiteral("/applications/");
    struct Case {
        const char *name;
        QByteArray text;
        bool usable;
    };
    // Exec counts only inside the [Desktop Entry] group, so the last case is unusable although the
    // file has an Exec line. TryExec is looked up as a program: sh is found, the invented name is
    // not, and that alone decides between two otherwise equal entries.
    const Case cases[] = {
        {"application", "[Desktop Entry]\nType=Application\nName=A\nName[de]=Ä\nExec=a\\s1 %f\nIcon=i\n", true},
        {"hidden", "[Desktop Entry]\nType=Application\nName=A\nExec=a\nHidden=true\n", false},
        {"a link", "[Desktop Entry]\nType=Link\nName=A\nURL=http://x\n", false},
        {"no exec", "[Desktop Entry]\nType=Application\nName=A\n", false},
        {"program missing", "[Desktop Entry]\nType=Application\nName=A\nExec=a\nTryExec=gibt-es-nicht-4711\n", false},
        {"program found", "[Desktop Entry]\nType=Application\nName=A\nExec=a\nTryExec=sh\n", true},
        {"exec in another group", "[Desktop Action x]\nExec=a\n[Desktop Entry]\nType=Application\nName=A\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so the answer must come from the text as it is now
        // and not from an earlier reading.
        writeFile(applications + QStringLiteral("probe.desktop"), c.text);
        TDesktopApplication app;
        EXPECT_EQ(ReadDesktopApplication(applications + QStringLiteral("probe.desktop"), app), c.usable);
    }
    // An entry in a subfolder gets its id from the relative path with the slash turned into a
    // hyphen: vendor/tool.desktop becomes vendor-tool.desktop. The bare file name is therefore no
    // id, as the last check shows.
    writeFile(applications + QStringLiteral("vendor/tool.desktop"), cases[0].text);
    TDesktopApplication app;
    ASSERT_TRUE(FindDesktopApplication(QStringLiteral("vendor-tool.desktop"), app));
    // The translated Name[de] wins over the plain Name=A of the same entry.
    EXPECT_EQ(app.name, QStringLiteral("Ä"));
    // The value escape \s stands for a blank, so a\s1 %f is read as "a 1 %f" before the line is
    // ever split into arguments.
    EXPECT_EQ(app.exec, QStringLiteral("a 1 %f"));
    EXPECT_EQ(app.icon, QStringLiteral("i"));
    EXPECT_EQ(app.fileName, applications + QStringLiteral("vendor/tool.desktop"));
    EXPECT_FALSE(FindDesktopApplication(QStringLiteral("tool.desktop"), app));
}

TEST_F(DesktopAppsTest, TheDefaultApplicationFollowsTheListsInTheirOrder)
{
    desktop.application(QStringLiteral("md-a.desktop"), QStringLiteral("A"), QStringLiteral("a"),
                        QStringLiteral("text/markdown;"));
    desktop.application(QStringLiteral("md-b.desktop"), QStringLiteral("B"), QStringLiteral("b"),
                        QStringLiteral("text/markdown;"));
    // This entry registers no type at all, so it can be chosen only when a list file names it.
    desktop.application(QStringLiteral("md-c.desktop"), QStringLiteral("C"), QStringLiteral("c"), QString());
    // Registered only: the first entry listing the type.
    EXPECT_EQ(idOf(QStringLiteral("text/markdown")), QStringLiteral("md-a.desktop"));
    // Added associations come before the registrations; removed ones never count.
    writeFile(desktop.data() + QStringLiteral("/applications/mimeapps.list"),
              "[Added Associations]\ntext/markdown=md-c.desktop;\n");
    EXPECT_EQ(idOf(QStringLiteral("text/markdown")), QStringLiteral("md-c.desktop"));
    // The list in the data folder still adds md-c, but the removal here outweighs it. md-a is
    // struck out too although its entry registers the type, which leaves md-b as the first
    // candidate.
    writeFile(desktop.config() + QStringLiteral("/mimeapps.list"),
              "[Removed Associations]\ntext/markdown=md-c.desktop;md-a.desktop;\n[Default Applications]\n"
              "text/plain=fake-editor.desktop\n");
    EXPECT_EQ(idOf(QStringLiteral("text/markdown")), QStringLiteral("md-b.desktop"));
    // A default that is not installed is passed over; the desktop's own list comes first.
    writeFile(desktop.config() + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\ntext/markdown=weg.desktop;md-b.desktop;\n");
    // The list of one particular desktop has no effect until that desktop is the current one, so
    // the next check still gets md-b, the first installed name in the general list.
    writeFile(desktop.config() + QStringLiteral("/kde-mimeapps.list"),
              "[Default Applications]\ntext/markdown=md-c.desktop\n");
    EXPECT_EQ(idOf(QStringLiteral("text/markdown")), QStringLiteral("md-b.desktop"));
    // The variable is a colon-separated list. Its part KDE selects kde-mimeapps.list, in lower
    // case, which is then read before the general list and yields md-c.
    ScopedEnv current("XDG_CURRENT_DESKTOP", QStringLiteral("KDE:Plasma"));
    EXPECT_EQ(idOf(QStringLiteral("text/markdown")), QStringLiteral("md-c.desktop"));
    EXPECT_EQ(idOf(QStringLiteral("application/x-gibt-es-nicht")), QStringLiteral("<none>"));
}

TEST_F(DesktopAppsTest, TheEditorIsThatOfTheTypeElseThatOfText)
{
    TDesktopApplication app;
    // The type of a .csv file has a program of its own, so the fallback to the text editor is not
    // used here.
    ASSERT_TRUE(EditorApplicationForFile(file(QStringLiteral("t.csv"), "a;b\n"), app));
    EXPECT_EQ(app.id, QStringLiteral("fake-viewer.desktop"));
    // The length is given explicitly because the data starts with a zero byte; built from the
    // pointer alone the array would end there and the file would be empty.
    const QString binary = file(QStringLiteral("daten.bin"), QByteArray("\x00\x01\x02\xff\xfe", 5));
    EXPECT_EQ(FileMimeType(binary), QStringLiteral("application/octet-stream"));
    // No program is set up for application/octet-stream, so the answer is the one for text/plain.
    ASSERT_TRUE(EditorApplicationForFile(binary, app));
    EXPECT_EQ(app.id, QStringLiteral("fake-editor.desktop"));

    // A type derived from text offers the text programs (by name: it has no default of its own).
    const QList<TDesktopApplication> programs = ApplicationsForMimeType(QStringLiteral("text/x-csrc"));
    QStringList ids;
    for (const TDesktopApplication &p : programs)
        ids << p.id;
    EXPECT_EQ(ids, QStringList({QStringLiteral("fake-viewer.desktop"), QStringLiteral("fake-editor.desktop")}));
    // The second loop appends to the same list, so it must start empty. For text/plain the default
    // program comes first, which reverses the order by name seen above.
    ids.clear();
    for (const TDesktopApplication &p : ApplicationsForMimeType(QStringLiteral("text/plain")))
        ids << p.id;
    EXPECT_EQ(ids, QStringList({QStringLiteral("fake-editor.desktop"), QStringLiteral("fake-viewer.desktop")}));

    // Emptying the list takes the configured defaults away, so that the entries' own type
    // registrations have to answer.
    writeFile(desktop.config() + QStringLiteral("/mimeapps.list"), "");
    EXPECT_TRUE(EditorApplicationForFile(binary, app));   // the registration of text/plain
    // With both text programs gone nothing is left to fall back on. The lookup has to notice the
    // deleted files, so results kept from the calls above would fail here.
    QFile::remove(desktop.data() + QStringLiteral("/applications/fake-editor.desktop"));
    QFile::remove(desktop.data() + QStringLiteral("/applications/fake-viewer.desktop"));
    EXPECT_FALSE(EditorApplicationForFile(binary, app));
}

TEST_F(DesktopAppsTest, ProgramsAndScriptsAreRecognised)
{
    const QString tool = file(QStringLiteral("werkzeug"), "binary");
    // The owner may read but not execute, and just the group has the execute bit. One such bit is
    // enough, whether or not the current user could run the file.
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::ExeGroup);
    QFile::link(tool, dir.path() + QStringLiteral("/verweis"));
    struct Case {
        const char *name;
        QString path;
        bool executable;
    };
    // An ending decides without regard to case, and even for a missing file: fehlt.cmd counts as a
    // program, fehlt.txt does not. Without a telling ending, the execute bit or a leading #!
    // decides, and links are followed. A folder is no program although folders normally carry
    // execute bits.
    const Case cases[] = {
        {".exe", file(QStringLiteral("a.EXE"), "x"), true},
        {".bat", file(QStringLiteral("a.bat"), "x"), true},
        {".vbs", file(QStringLiteral("a.vbs"), "x"), true},
        {".cmd", file(QStringLiteral("a.Cmd"), "x"), true},
        {".sh", file(QStringLiteral("a.sh"), "x"), true},
        {".desktop", file(QStringLiteral("a.desktop"), "x"), true},
        {"missing .cmd", dir.path() + QStringLiteral("/fehlt.cmd"), true},
        {"execute bit", tool, true},
        {"link to a program", dir.path() + QStringLiteral("/verweis"), true},
        {"script content", file(QStringLiteral("ohne-endung"), "#!/bin/sh\necho hallo\n"), true},
        {"python", file(QStringLiteral("werk.py"), "print(1)\n"), true},
        {"text", file(QStringLiteral("brief.txt"), "Hallo"), false},
        {"pdf", file(QStringLiteral("brief.pdf"), "%PDF-1.4\n"), false},
        {"folder", dir.path(), false},
        {"missing", dir.path() + QStringLiteral("/fehlt.txt"), false},
        {"empty", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsExecutableFile(c.path), c.executable);
    }
}

TEST_F(DesktopAppsTest, XdgOpenAnswers)
{
    const QString letter = file(QStringLiteral("brief.txt"), "Hallo");
    EXPECT_EQ(ShellOpenFile(letter), kShellOpenDone);
    // One call with exactly one argument: the path is handed over whole.
    EXPECT_EQ(desktop.calls(QStringLiteral("xdg-open")), QList<QStringList>({{letter}}));
    EXPECT_EQ(ShellOpenFile(dir.path() + QStringLiteral("/fehlt.txt")), 2);
    desktop.recorder(QStringLiteral("xdg-open"), QStringLiteral("exit 3\n"));
    EXPECT_EQ(ShellOpenFile(letter), kShellNoAssociation);
    desktop.recorder(QStringLiteral("xdg-open"), QStringLiteral("exit 2\n"));
    EXPECT_EQ(ShellOpenFile(letter), 2);
    QFile::remove(desktop.bin() + QStringLiteral("/xdg-open"));
    // The search path is cut down to the private folder, where xdg-open has just been deleted;
    // otherwise one installed on the machine would be started. A program that cannot be started
    // gives 2, like a missing file.
    ScopedEnv path("PATH", desktop.bin());
    EXPECT_EQ(ShellOpenFile(letter), 2);
}

TEST_F(DesktopAppsTest, ProgramsRunWithArgumentLists)
{
    desktop.recorder(QStringLiteral("prog"), QStringLiteral("exit 7\n"));
    // Each argument holds something a shell would split, expand or strip. The recorder must
    // receive all of them unchanged.
    const QStringList arguments{QStringLiteral("a b"), QStringLiteral("$HOME"), QStringLiteral("x;y"),
                                QStringLiteral("\"q\"")};
    EXPECT_EQ(RunProgramAndWait(QStringList{QStringLiteral("prog")} + arguments, 30000), 7);
    EXPECT_EQ(desktop.calls(QStringLiteral("prog")), QList<QStringList>({arguments}));
    // Both a program that cannot be started and an empty list answer -1, which no exit code (0 to
    // 255) can be mistaken for.
    EXPECT_EQ(RunProgramAndWait({QStringLiteral("gibt-es-nicht-4711")}, 1000), -1);
    EXPECT_EQ(RunProgramAndWait({}, 1000), -1);

    TDesktopApplication app;
    app.exec = QStringLiteral("fake-viewer --ansicht %f");
    const QString letter = file(QStringLiteral("brief v2.txt"), "Hallo");
    EXPECT_TRUE(LaunchDesktopApplication(app, letter));
    // The success answer does not say that the program has already written down its arguments, so
    // the call is awaited. The blank in the file name must not split it.
    EXPECT_EQ(desktop.awaitCalls(QStringLiteral("fake-viewer"), 1),
              QList<QStringList>({{QStringLiteral("--ansicht"), letter}}));
    // An open quote gives an empty argument list, so there is nothing to start and the launch
    // reports failure.
    app.exec = QStringLiteral("\"unclosed");
    EXPECT_FALSE(LaunchDesktopApplication(app, letter));
}

} // namespace
