// File copy with progress, file queries, shell opening, program starts and the log file.

#include "kl_testsupport.h"
#include "fileutil.h"

#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_registry.h"
#include "kl_testenv.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using kl::test::RecordingNotifier;
using kl::test::readFile;
using kl::test::writeFile;

using namespace kl;

namespace {

// One recorded start. ScopedLauncher fills it by position, so the order of the fields must match
// program, arguments, folder.
struct Launch {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

// Records program starts instead of running them; `result` is what it answers.
class ScopedLauncher {
public:
    // SetShellLauncher returns the launcher in place until now, which is kept for the destructor.
    // The installed function holds a pointer to this object, so the object must stay where it is
    // while installed.
    explicit ScopedLauncher(bool result = true)
    {
        m_saved = SetShellLauncher([this, result](const QString &p, const QStringList &a, const QString &w) {
            launches.append({p, a, w});
            return result;
        });
    }
    // Puts the previous launcher back. Nested launchers therefore have to end in reverse order,
    // which the scopes of local objects ensure.
    ~ScopedLauncher() { SetShellLauncher(m_saved); }
    QList<Launch> launches;

private:
    TShellLauncher m_saved;
};

// Works with every setter that takes a new hook and returns the old one: the constructor swaps,
// the destructor swaps back. Hooks here often capture locals by reference, so those variables must
// be declared before the scoped hook, which then goes first.
template <typename Hook, typename Setter>
class ScopedHook {
public:
    ScopedHook(Setter setter, Hook hook) : m_setter(setter) { m_saved = m_setter(std::move(hook)); }
    ~ScopedHook() { m_setter(m_saved); }

private:
    Setter m_setter;
    Hook m_saved;
};
using ScopedWait = ScopedHook<TWaitHook, TWaitHook (*)(TWaitHook)>;
using ScopedFreeSpace = ScopedHook<TFreeSpaceHook, TFreeSpaceHook (*)(TFreeSpaceHook)>;

// The per-user registry in memory, with the log folder setting when given.
class ScopedLogFolder {
public:
    // The registry store is already swapped when this body runs, because members are initialised
    // first; the write therefore goes to memory and not to the user's settings. An empty folder
    // leaves the setting unset, so that the default applies.
    explicit ScopedLogFolder(const QString &folder = QString())
        : m_store(std::make_shared<MemoryRegistryStore>())
    {
        if (!folder.isEmpty()) {
            EXPECT_TRUE(WriteAppRegValue(QStringLiteral("Configuration"), QStringLiteral("Logfilepath"), folder));
        }
    }

private:
    // Must stay declared before m_scope, which is initialised from it and is destroyed before it.
    std::shared_ptr<MemoryRegistryStore> m_store;
    ScopedRegistryStore m_scope{m_store};
};
using ScopedDebugSink = ScopedHook<TDebugOutSink, TDebugOutSink (*)(TDebugOutSink)>;

// A repeatable pattern, so the expected content can be computed anew instead of being kept. It
// runs A, H, O, V, C and so on and repeats after 26 bytes. A lost block of 16385 bytes would shift
// it by 5 places and be noticed.
QByteArray bytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = static_cast<char>('A' + (i * 7) % 26);
    return data;
}

// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type. The
// result of stat is not looked at: for a missing file the zeroed structure gives 0.
mode_t modeOf(const QString &name)
{
    struct stat st {};
    ::stat(QFile::encodeName(name).constData(), &st);
    return st.st_mode & 07777;
}

// Cuts the nanoseconds down to milliseconds: 5 s and 123456789 ns give 5123. Two times count as
// equal when they agree to the millisecond.
qint64 mtimeMs(const QString &name)
{
    struct stat st {};
    ::stat(QFile::encodeName(name).constData(), &st);
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

class FileUtilTest : public ::testing::Test {
protected:
    // Only builds the name and creates nothing. An empty name gives the working folder itself,
    // with a slash at its end.
    QString path(const QString &name) const { return home.root() + QStringLiteral("/w/") + name; }
    kl::test::TestHome home;
};

} // namespace

// --- copy

TEST_F(FileUtilTest, CopyKeepsContentTimesAndPermissionsAndReportsBlocks)
{
    const QString src = path(QStringLiteral("quelle.bin"));
    writeFile(src, bytes(40000));
    ::chmod(QFile::encodeName(src).constData(), 0640);
    // The date is set last, since writing the content would move it to the present.
    ASSERT_TRUE(SetFileDateTime(src, EncodeDateTime(2024, 2, 29, 13, 14, 15)));

    QList<qint64> reads;
    TFileError result;
    // These two fields are filled beforehand to show that the copy leaves them alone while it sets
    // the error, the message and both names.
    result.ErrorHandled = true;
    result.User = QStringLiteral("bleibt");
    // The name takes a detour through a folder that does not exist. It has to be resolved to
    // neu/ziel.bin before the copy, the progress reports and the result use it, and the folder neu
    // has to be created.
    const QString dest = path(QStringLiteral("neu/ordner/../ziel.bin"));
    CopyFileWithProgress(src, dest, true,
                         [&](const QString &s, const QString &d, qint64 read, qint64 size) {
                             EXPECT_EQ(s, src);
                             EXPECT_EQ(d, path(QStringLiteral("neu/ziel.bin")));
                             EXPECT_EQ(size, 40000);
                             reads.append(read);
                             return true;
                         },
                         result);
    EXPECT_EQ(result.Error, 0);
    EXPECT_TRUE(result.ErrorMessage.isEmpty());
    EXPECT_EQ(result.Source, src);
    EXPECT_EQ(result.Dest, path(QStringLiteral("neu/ziel.bin")));
    EXPECT_TRUE(result.ErrorHandled);
    EXPECT_EQ(result.User, QStringLiteral("bleibt"));
    // Each report carries the size of its block and not a running total: 16385 + 16385 + 7230 =
    // 40000.
    EXPECT_EQ(reads, (QList<qint64>{16385, 16385, 7230}));
    EXPECT_EQ(readFile(result.Dest), bytes(40000));
    EXPECT_EQ(modeOf(result.Dest), mode_t(0640));
    EXPECT_EQ(mtimeMs(result.Dest), mtimeMs(src));
}

TEST_F(FileUtilTest, CopyOntoReadOnlyDestinationReplacesIt)
{
    const QString src = path(QStringLiteral("a.txt"));
    const QString dest = path(QStringLiteral("b.txt"));
    writeFile(src, "neuer Inhalt");
    ::chmod(QFile::encodeName(src).constData(), 0644);
    ASSERT_TRUE(SetFileDateTime(src, EncodeDateTime(2020, 1, 2, 3, 4, 5)));
    // The old content is longer than the new one, so a copy that merely wrote over it would leave
    // a tail behind.
    writeFile(dest, "alter, längerer Inhalt der Datei");
    ::chmod(QFile::encodeName(dest).constData(), 0444);
    // Makes sure that the obstacle is really there before the copy runs; otherwise the test would
    // prove nothing.
    ASSERT_TRUE(HasAttributes(dest, faReadOnly));

    TFileError result;
    // An empty progress function is allowed; the copy then runs without reports.
    CopyFileWithProgress(src, dest, false, {}, result);
    EXPECT_EQ(result.Error, 0) << result.ErrorMessage.toStdString();
    EXPECT_EQ(readFile(dest), QByteArray("neuer Inhalt"));
    // Mode and date come from the source, so the read-only state of the replaced file is gone.
    EXPECT_EQ(modeOf(dest), mode_t(0644));
    EXPECT_FALSE(HasAttributes(dest, faReadOnly));
    EXPECT_EQ(mtimeMs(dest), mtimeMs(src));
}

TEST_F(FileUtilTest, CancelAfterFirstBlockLeavesNoDestination)
{
    const QString src = path(QStringLiteral("gross.bin"));
    const QString dest = path(QStringLiteral("kopie.bin"));
    // Seven blocks' worth of data (6 x 16385 = 98310, remainder 1690), so a single call shows that
    // the copy stopped at the first refusal.
    writeFile(src, bytes(100000));
    int calls = 0;
    TFileError result;
    CopyFileWithProgress(src, dest, false, [&](const QString &, const QString &, qint64, qint64) {
        ++calls;
        return false;
    }, result);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result.Error, 1);
    EXPECT_EQ(result.ErrorMessage, QStringLiteral("Backup von Benutzer abgebrochen."));
    // The part already written must be removed on cancelling; a fragment could be taken for a
    // finished copy.
    EXPECT_FALSE(QFile::exists(dest));
}

TEST_F(FileUtilTest, LockedSourceIsRetriedForTenSeconds)
{
    const QString src = path(QStringLiteral("gesperrt.bin"));
    writeFile(src, bytes(1000));
    // Another holder of the file: an exclusive lock on its own descriptor.
    const int holder = ::open(QFile::encodeName(src).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the open file description and not to the process. That is why it
    // also blocks the copy in this same process, which opens the file anew.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    // Held for 3 seconds: the copy succeeds after the third pause.
    int waits = 0;
    {
        // The hook takes the place of the real pause, so the test does not sleep. It also plays
        // the other holder by releasing the lock during the third pause, after which the next
        // attempt succeeds.
        ScopedWait wait(&SetCopyWaitHook, [&](int ms) {
            EXPECT_EQ(ms, 1000);
            if (++waits == 3)
                ::flock(holder, LOCK_UN);
        });
        TFileError result;
        CopyFileWithProgress(src, path(QStringLiteral("k1.bin")), true, {}, result);
        EXPECT_EQ(result.Error, 0);
        EXPECT_EQ(waits, 3);
        EXPECT_EQ(readFile(path(QStringLiteral("k1.bin"))), bytes(1000));
    }

    // Held for 12 seconds: code 102 after ten pauses, nothing created.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // The counter is shared by both halves and has to start again at zero.
    waits = 0;
    {
        // The release would come in the twelfth pause, but the copy gives up after ten of 1000 ms
        // each, so the lock stays held until the descriptor is closed.
        ScopedWait wait(&SetCopyWaitHook, [&](int) {
            if (++waits == 12)
                ::flock(holder, LOCK_UN);
        });
        TFileError result;
        CopyFileWithProgress(src, path(QStringLiteral("k2.bin")), false, {}, result);
        EXPECT_EQ(result.Error, 102);
        EXPECT_EQ(waits, 10);
        EXPECT_EQ(result.ErrorMessage, QStringLiteral("Datei\r\r%1\r\rkann nicht geöffnet werden.").arg(src));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("k2.bin"))));
    }
    ::close(holder);
}

TEST_F(FileUtilTest, TooLittleFreeSpaceGivesCode20AndNoDestination)
{
    const QString src = path(QStringLiteral("q.bin"));
    const QString dest = path(QStringLiteral("ziel/z.bin"));
    writeFile(src, bytes(5000));
    // Reports one byte less than the 5000 needed, the tightest case that must still be refused.
    ScopedFreeSpace space(&SetFreeSpaceHook, [](const QString &) { return qint64(4999); });
    TFileError result;
    CopyFileWithProgress(src, dest, false, {}, result);
    EXPECT_EQ(result.Error, 20);
    EXPECT_TRUE(result.ErrorMessage.startsWith(QStringLiteral("Nicht genug freier Speicher auf Laufwerk \"")))
        << result.ErrorMessage.toStdString();
    // Just the beginning and the end are compared. The volume named between them can depend on
    // where the test folder lies.
    EXPECT_TRUE(result.ErrorMessage.endsWith(QStringLiteral("\" um Datei \"%1\" zu kopieren.").arg(result.Dest)));
    EXPECT_FALSE(QFile::exists(dest));
}

TEST_F(FileUtilTest, SourceCutWhileReadingIsAReadErrorNotAShortCopy)
{
    const QString src = path(QStringLiteral("schrumpft.bin"));
    const QString dest = path(QStringLiteral("kurz.bin"));
    writeFile(src, bytes(50000));
    TFileError result;
    // The source is cut during the first report, when 16385 bytes have been read. Another 3615
    // follow up to the new end at 20000, far short of the 50000 measured at the start. Later calls
    // cut to the same size and change nothing.
    CopyFileWithProgress(src, dest, false, [&](const QString &, const QString &, qint64, qint64) {
        ::truncate(QFile::encodeName(src).constData(), 20000);
        return true;
    }, result);
    EXPECT_EQ(result.Error, 100);
    EXPECT_EQ(result.ErrorMessage, QStringLiteral("Datei\r\r%1\r\rLesefehler.").arg(src));
    // Nothing is left at the destination, so a shortened copy cannot pass for a complete one.
    EXPECT_FALSE(QFile::exists(dest));
}

TEST_F(FileUtilTest, CopyFailures)
{
    const QString src = path(QStringLiteral("da.txt"));
    writeFile(src, "abc");
    QDir().mkpath(path(QStringLiteral("ordner")));
    // A folder or an empty name as source counts as a file not found (2). A destination that
    // cannot be created or that is the source itself counts as access denied (5).
    struct Case {
        QString source;
        QString dest;
        int code;
    } cases[] = {
        {path(QStringLiteral("fehlt.txt")), path(QStringLiteral("x1.txt")), 2},
        {path(QStringLiteral("ordner")), path(QStringLiteral("x2.txt")), 2},
        {QString(), path(QStringLiteral("x3.txt")), 2},
        {src, src + QStringLiteral("/unter/x4.txt"), 5},   // below a plain file
        {src, src, 5},                                     // onto itself
    };
    for (const Case &c : cases) {
        TFileError result;
        CopyFileWithProgress(c.source, c.dest, false, {}, result);
        EXPECT_EQ(result.Error, c.code) << c.source.toStdString() << " -> " << c.dest.toStdString();
        // The message has to be the text for this very result, with its code and names already
        // filled in.
        EXPECT_EQ(result.ErrorMessage, FileErrorText(result));
        EXPECT_FALSE(result.ErrorMessage.isEmpty());
    }
    // Copying a file onto itself must be refused before the destination is opened for writing, or
    // the content would be lost.
    EXPECT_EQ(readFile(src), QByteArray("abc"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x1.txt"))));
}

TEST_F(FileUtilTest, OverlongNamesRaise)
{
    const QString src = path(QStringLiteral("da.txt"));
    writeFile(src, "abc");
    // The name alone has 300 characters, so the path is above the limit of 260 wherever the test
    // folder lies.
    const QString longName = path(QString(300, QLatin1Char('n')));
    TFileError result;
    try {
        CopyFileWithProgress(src, longName, false, {}, result);
        // Reached only if the copy returns normally, which would otherwise go unnoticed.
        FAIL() << "no exception";
    } catch (const EInvalidArgument &e) {
        EXPECT_EQ(e.message(), QStringLiteral("   FEHLER: Dateipfad ist länger als 260 Zeichen (\"%1\")").arg(longName));
    }
    // An overlong name is reported through the exception alone; the result keeps code 0. The next
    // line shows that the source name is checked as well.
    EXPECT_EQ(result.Error, 0);
    EXPECT_THROW(CopyFileWithProgress(longName, src, false, {}, result), EInvalidArgument);
}

TEST(FileErrorText, Table)
{
    TFileError e;
    e.Source = QStringLiteral("/q/a.txt");
    e.Dest = QStringLiteral("/z/b.txt");
    e.ErrorMessage = QStringLiteral("eigener Text");
    // One record serves all cases and just its code changes. Codes such as 2, 3, 100 and 102 name
    // the source; 5, 6, 17 and 101 name the destination; 16 names the folder of the destination.
    // Code 18 passes on the message already stored, and codes without a text give an empty string.
    struct Case {
        int code;
        QString text;
    } cases[] = {
        {1, QStringLiteral("Backup von Benutzer abgebrochen.")},
        {2, QStringLiteral("Datei\r\r/q/a.txt\r\rnicht gefunden.")},
        {3, QStringLiteral("Pfad \"/q/a.txt\" nicht gefunden.")},
        {5, QStringLiteral("Datei\r\r/z/b.txt\r\rZugriff verweigert.")},
        {6, QStringLiteral("Prüffehler \"/z/b.txt\".")},
        {15, QStringLiteral("Ungültiges Laufwerk \"/\"")},
        {16, QStringLiteral("Verzeichnis \"/z\" kann nicht gelöscht werden.")},
        {17, QStringLiteral("Datei \"/z/b.txt\" kann nicht umbenannt werden.")},
        {18, QStringLiteral("eigener Text")},
        {20, QStringLiteral("Nicht genug freier Speicher auf Laufwerk \"/\" um Datei \"/z/b.txt\" zu kopieren.")},
        {100, QStringLiteral("Datei\r\r/q/a.txt\r\rLesefehler.")},
        {101, QStringLiteral("Datei\r\r/z/b.txt\r\rSchreibfehler.")},
        {102, QStringLiteral("Datei\r\r/q/a.txt\r\rkann nicht geöffnet werden.")},
        {103, QStringLiteral("Schreibfehler beim aufteilen auf mehrere Datenträger.")},
        {105, QString()},
        {0, QString()},
        {-7, QString()},
    };
    for (const Case &c : cases) {
        e.Error = c.code;
        EXPECT_EQ(FileErrorText(e), c.text) << c.code;
    }
}

TEST(ShellErrorText, Table)
{
    EXPECT_EQ(ShellErrorText(2), QStringLiteral("Datei wurde nicht gefunden."));
    EXPECT_EQ(ShellErrorText(13), QStringLiteral("Anwendung für MS-DOS 4.0."));
    EXPECT_EQ(ShellErrorText(19), QStringLiteral("Versuch, eine komprimierte ausführbare Datei zu laden.\rDie Datei muss "
                                                 "dekomprimiert werden, bevor sie geladen werden kann."));
    // The first 43 characters are the first line with its carriage return; the rest of the text is
    // left open.
    EXPECT_EQ(ShellErrorText(20).left(43), QStringLiteral("Ungültige dynamische Linkbibliothek (DLL).\r"));
    // A code without a text of its own is shown in brackets, negative ones too.
    EXPECT_EQ(ShellErrorText(4), QStringLiteral("Ein Unbekannter Fehler ist aufgetreten. (4)"));
    EXPECT_EQ(ShellErrorText(-1), QStringLiteral("Ein Unbekannter Fehler ist aufgetreten. (-1)"));
    // These codes need a text of their own, whatever its wording; the fallback sentence would give
    // them away.
    for (int code : {0, 3, 5, 6, 8, 10, 11, 12, 14, 15, 16})
        EXPECT_FALSE(ShellErrorText(code).contains(QStringLiteral("Unbekannter"))) << code;
}

// --- file queries

TEST_F(FileUtilTest, FileSizeAndDate)
{
    const QString empty = path(QStringLiteral("leer.txt"));
    const QString five = path(QStringLiteral("fuenf.txt"));
    writeFile(empty, QByteArray());
    writeFile(five, "12345");
    // -1 keeps a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(FileSizeOf(path(QStringLiteral("fehlt.txt"))), -1);
    EXPECT_EQ(FileSizeOf(QString()), -1);
    EXPECT_EQ(FileSizeOf(empty), 0);
    EXPECT_EQ(FileSizeOf(five), 5);
    // Of the files created here just fuenf.txt matches, so the result does not depend on the order
    // in which the folder is read.
    EXPECT_EQ(FileSizeOf(path(QStringLiteral("f*.txt"))), 5);   // first entry matching a pattern
    EXPECT_EQ(FileSizeOf(path(QStringLiteral("*.doc"))), -1);

    EXPECT_EQ(double(FileDateTime(path(QStringLiteral("fehlt.txt")))), 0.0);
    // The 250 ms are there to show that fractions of a second survive setting and reading.
    const TDateTime when = EncodeDateTime(2026, 3, 5, 14, 7, 9, 250);
    EXPECT_TRUE(SetFileDateTime(five, when));
    // The date is counted in days as a floating-point number, so the tolerance of 1 / MSecsPerDay
    // is one millisecond.
    EXPECT_NEAR(double(FileDateTime(five)), double(when), 1.0 / MSecsPerDay);
    EXPECT_FALSE(SetFileDateTime(path(QStringLiteral("fehlt.txt")), when));
}

TEST_F(FileUtilTest, AttributesAndFolders)
{
    const QString file = path(QStringLiteral("datei.txt"));
    const QString hidden = path(QStringLiteral(".versteckt"));
    const QString dir = path(QStringLiteral("Ordner"));
    writeFile(file, "x");
    writeFile(hidden, "x");
    QDir().mkpath(dir);

    // Asking for no attribute at all amounts to asking whether the file exists.
    EXPECT_TRUE(HasAttributes(file, 0));
    EXPECT_FALSE(HasAttributes(file, faDirectory));
    EXPECT_TRUE(HasAttributes(hidden, faHidden));
    EXPECT_TRUE(HasAttributes(dir, faDirectory));
    // The attributes of a missing file are -1, a value with every bit set. It has to be caught
    // before the bits are compared, or each attribute would seem present.
    EXPECT_FALSE(HasAttributes(path(QStringLiteral("fehlt")), 0));
    EXPECT_EQ(FileAttributesOf(path(QStringLiteral("fehlt"))), -1);
    EXPECT_TRUE(SetFileAttributesOf(file, faReadOnly));
    EXPECT_TRUE(HasAttributes(file, faReadOnly));
    // Setting 0 takes the read-only state away again, so the value replaces the state and is not
    // merely added to it.
    EXPECT_TRUE(SetFileAttributesOf(file, 0));
    EXPECT_FALSE(HasAttributes(file, faReadOnly));

    // Trailing slashes, backslashes and blanks are ignored, also when mixed. The root must survive
    // this trimming, while a name of blanks alone leaves nothing and is no folder. A plain file
    // does not count either.
    struct Case {
        QString path;
        bool exists;
    } cases[] = {
        {dir, true},
        {dir + QStringLiteral("/"), true},
        {dir + QStringLiteral("\\"), true},
        {dir + QStringLiteral("/ \\/  "), true},
        {QStringLiteral("/"), true},
        {file, false},
        {path(QStringLiteral("fehlt")), false},
        {QString(), false},
        {QStringLiteral("   "), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FolderExists(c.path), c.exists) << c.path.toStdString();
        EXPECT_EQ(DirectoryExistsTrimmed(c.path), c.exists) << c.path.toStdString();
    }
    // A path with a drive letter is searched unchanged.
    EXPECT_FALSE(FolderExists(QStringLiteral("C:\\")));

    const QString deep = path(QStringLiteral("a/b/c/d"));
    EXPECT_TRUE(ForceFolders(deep));
    EXPECT_TRUE(FolderExists(deep));
    // A folder that is already there is a success, so callers need not check beforehand.
    EXPECT_TRUE(ForceFolders(deep));
    EXPECT_FALSE(ForceFolders(file + QStringLiteral("/unter")));
    EXPECT_FALSE(ForceFolders(QString()));

    // The search ignores case and returns the name as it is written on disk: "ordner" finds
    // "Ordner". Plain files are found as well, and an empty string means no match.
    EXPECT_EQ(FindFolderName(QStringLiteral("ordner"), path(QString())), QStringLiteral("Ordner"));
    EXPECT_EQ(FindFolderName(QStringLiteral("DATEI.TXT"), path(QString())), QStringLiteral("datei.txt"));
    EXPECT_EQ(FindFolderName(QStringLiteral("Ordner"), path(QString())), QStringLiteral("Ordner"));
    EXPECT_EQ(FindFolderName(QStringLiteral("fehlt"), path(QString())), QString());
    EXPECT_EQ(FindFolderName(QString(), path(QString())), QString());
}

TEST(CombinePath, Rules)
{
    // An absolute first part wins over the folder, and an empty one gives the folder itself.
    // Surplus ".." steps stop at the root: from /a the first reaches / and the other two change
    // nothing. An overlong name gives an empty string and no exception, unlike in the copy.
    struct Case {
        QString relative;
        QString folder;
        QString expected;
    } cases[] = {
        {QStringLiteral("b.txt"), QStringLiteral("/a"), QStringLiteral("/a/b.txt")},
        {QStringLiteral("b.txt"), QStringLiteral("/a/"), QStringLiteral("/a/b.txt")},
        {QStringLiteral("../b.txt"), QStringLiteral("/a/c"), QStringLiteral("/a/b.txt")},
        {QStringLiteral("./x/./y"), QStringLiteral("/a"), QStringLiteral("/a/x/y")},
        {QStringLiteral("/abs/z"), QStringLiteral("/a"), QStringLiteral("/abs/z")},
        {QStringLiteral("../../.."), QStringLiteral("/a"), QStringLiteral("/")},
        {QString(), QStringLiteral("/a"), QStringLiteral("/a")},
        {QString(), QString(), QString()},
        {QString(300, QLatin1Char('x')), QStringLiteral("/a"), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CombinePath(c.relative, c.folder), c.expected) << c.relative.toStdString() << " | "
                                                                 << c.folder.toStdString();
}

TEST_F(FileUtilTest, RecycleBinVolumeAndNames)
{
    const QString file = path(QStringLiteral("weg.txt"));
    writeFile(file, "x");
    EXPECT_TRUE(DeleteToRecycleBin(file));
    EXPECT_FALSE(QFile::exists(file));
    // The file is moved into the Trash folder below the private data folder and not erased.
    EXPECT_TRUE(QFile::exists(home.data() + QStringLiteral("/Trash/files/weg.txt")));
    // The file is already gone, so a second call has to report failure.
    EXPECT_FALSE(DeleteToRecycleBin(file));
    EXPECT_FALSE(DeleteToRecycleBin(QString()));

    const quint32 serial = VolumeSerialOf(path(QString()));
    EXPECT_NE(serial, 0u);
    // A path that does not exist still belongs to a volume, found through the part of it that does
    // exist. An empty name gives 0, the value for no volume.
    EXPECT_EQ(VolumeSerialOf(path(QStringLiteral("gibt/es/nicht.txt"))), serial);
    EXPECT_EQ(VolumeSerialOf(QString()), 0u);

    EXPECT_EQ(LongPathName(QStringLiteral("/a/B c/d")), QStringLiteral("/a/B c/d"));
    EXPECT_TRUE(QFileInfo(ModuleFileName()).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(ModuleFileName()));
}

// --- shell and processes

TEST_F(FileUtilTest, ShellOpenTarget)
{
    auto notes = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(notes);
    ScopedLauncher launcher;
    const QString file = path(QStringLiteral("dok.pdf"));
    writeFile(file, "%PDF");

    // A scheme counts in upper case as well, and even when text stands before it. The last target
    // is a folder; its doubled slash is passed on as it stands, like every other target in the
    // list.
    const QString targets[] = {QStringLiteral("HTTPS://host/path"), QStringLiteral("mailto:a@b.de"),
                               QStringLiteral("siehe http://x"), file, path(QString()) + QStringLiteral("/")};
    for (const QString &target : targets)
        EXPECT_TRUE(ShellOpenTarget(target)) << target.toStdString();
    // Stops the test on a wrong count, since the loop below reads five entries by index.
    ASSERT_EQ(launcher.launches.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(launcher.launches[i].program, QStringLiteral("xdg-open"));
        EXPECT_EQ(launcher.launches[i].arguments, QStringList{targets[i]});
    }
    EXPECT_TRUE(notes->messages.isEmpty());

    const QString missing = path(QStringLiteral("fehlt.pdf"));
    // A missing file is refused before a start is attempted: the number of launches stays at five
    // and the user gets a single error message.
    EXPECT_FALSE(ShellOpenTarget(missing));
    EXPECT_EQ(launcher.launches.size(), 5);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].text, QStringLiteral("Datei nicht gefunden \"%1\"").arg(missing));
    EXPECT_EQ(notes->messages[0].type, TMsgDlgType::mtError);

    // Covers the first launcher until the end of the test. The file exists, so the false answer
    // can come only from the failed start.
    ScopedLauncher failing(false);
    EXPECT_FALSE(ShellOpenTarget(file));
}

TEST(ShellOpenUrl, Messages)
{
    auto notes = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(notes);
    {
        ScopedLauncher launcher;
        // The scheme is recognised in any case, but the address goes to the program with its
        // spelling unchanged.
        EXPECT_TRUE(ShellOpenUrl(QStringLiteral("Http://vantrel.de/hilfe")));
        ASSERT_EQ(launcher.launches.size(), 1);
        EXPECT_EQ(launcher.launches[0].arguments, QStringList{QStringLiteral("Http://vantrel.de/hilfe")});
        // Rejected for its scheme before a start is attempted, so the launch count below stays at
        // 1.
        EXPECT_FALSE(ShellOpenUrl(QStringLiteral("ftp://x")));
        EXPECT_EQ(launcher.launches.size(), 1);
    }
    {
        ScopedLauncher failing(false);
        EXPECT_FALSE(ShellOpenUrl(QStringLiteral("mailto:a@b.de")));
    }
    // One message for each failure, in order, and none for the successful call. A refused address
    // and a failed start have different texts.
    ASSERT_EQ(notes->messages.size(), 2);
    EXPECT_EQ(notes->messages[0].text, QStringLiteral("Kein gültiges URL-Format \"ftp://x\""));
    EXPECT_EQ(notes->messages[1].text, QStringLiteral("Fehler beim Öffnen von \"mailto:a@b.de\""));
}

TEST(RunAsAdmin, StartsThroughPkexecWithArgumentList)
{
    ScopedLauncher launcher;
    // As with the Windows ShellExecute call, results above 32 mean success and small ones are
    // error codes.
    EXPECT_GT(RunAsAdmin(QStringLiteral("/bin/sh"), QStringLiteral("-c \"echo a b\""), QStringLiteral("/tmp"), 1), 32);
    ASSERT_EQ(launcher.launches.size(), 1);
    EXPECT_EQ(launcher.launches[0].program, QStringLiteral("pkexec"));
    // The parameter string is split into words, and the quotes around "echo a b" group it and then
    // disappear.
    EXPECT_EQ(launcher.launches[0].arguments,
              (QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("echo a b")}));
    EXPECT_EQ(launcher.launches[0].workingFolder, QStringLiteral("/tmp"));
    // A missing program is noticed before pkexec is started, hence code 2 and the unchanged launch
    // count below.
    EXPECT_EQ(RunAsAdmin(QStringLiteral("/gibt/es/nicht"), QString(), QString(), 1), 2);
    EXPECT_EQ(RunAsAdmin(QString(), QString(), QString(), 1), 2);
    EXPECT_EQ(launcher.launches.size(), 1);
    ScopedLauncher failing(false);
    // The program can be given without a folder. It is found, so the failed start gives 5 and not
    // 2.
    EXPECT_EQ(RunAsAdmin(QStringLiteral("sh"), QString(), QString(), 1), 5);
}

TEST(RunAndWait, ExitCodesAndStillRunning)
{
    // A limit of 0 does not wait, so a program that is still running gives the special value and
    // no exit code.
    EXPECT_EQ(RunAndWait(QStringLiteral("sleep 2"), 1, 0), kStillActive);
    EXPECT_EQ(RunAndWait(QStringLiteral("sh -c \"exit 3\""), 1, 30000), 3);
    // A negative limit waits until the program ends, so its real exit code 0 is returned.
    EXPECT_EQ(RunAndWait(QStringLiteral("true"), 1, -1), 0);
    EXPECT_EQ(RunAndWait(QStringLiteral("/gibt/es/nicht --x"), 1, 1000), -1);
    EXPECT_EQ(RunAndWait(QString(), 1, 1000), -1);
    // Words are split at blanks, double quotes group (never a shell).
    EXPECT_EQ(RunAndWait(QStringLiteral("sh -c \"exit $#\" \"a b\" c d"), 1, 30000), 2);
    // Only the first 512 characters count: $0 keeps 512 - 19 of its 600 letters.
    const QString cut = QStringLiteral("sh -c \"exit ${#0}\" ") + QString(600, QLatin1Char('x'));
    // The text before the letters is 19 characters long, so 493 letters remain. An exit code has
    // eight bits, which makes 493 % 256 = 237; without the cut it would be 600 % 256 = 88.
    EXPECT_EQ(RunAndWait(cut, 1, 30000), (512 - 19) % 256);
}

// --- log file

TEST_F(FileUtilTest, LogFileNameCarriesTheProgramAndThePeriod)
{
    // The date in the file names comes from this pinned clock, so the expected suffixes hold on
    // every day.
    ScopedClock pin(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::UTC)));
    ScopedLogFolder folder(path(QStringLiteral("logs")));
    const QString program = ProgramName();
    // The kind selects the period in the name: none, day, month or year. An unknown kind such as 7
    // behaves like 0.
    struct Case {
        int kind;
        QString suffix;
    } cases[] = {
        {0, QStringLiteral(".log")},
        {1, QStringLiteral(" 2026-03-05.log")},
        {2, QStringLiteral(" 2026-03.log")},
        {3, QStringLiteral(" 2026.log")},
        {7, QStringLiteral(".log")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LogFileName(c.kind, QString()), path(QStringLiteral("logs/")) + program + c.suffix) << c.kind;
    // Asking for the name has already created the folder, so a caller can open the file straight
    // away.
    EXPECT_TRUE(FolderExists(path(QStringLiteral("logs"))));

    // A subfolder, given with or without separators, and created.
    EXPECT_EQ(LogFileName(1, QStringLiteral("monat\\")),
              path(QStringLiteral("logs/monat/")) + program + QStringLiteral(" 2026-03-05.log"));
    EXPECT_EQ(LogFileName(0, QStringLiteral("monat/")), path(QStringLiteral("logs/monat/")) + program + ".log");
    EXPECT_TRUE(FolderExists(path(QStringLiteral("logs/monat"))));
}

TEST_F(FileUtilTest, LogFolderDefaultsToTheProgramFolderAndFallsBack)
{
    ScopedClock pin(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC)));
    const QString bin = path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // Pretends that the program lies in this folder. Its file name also becomes the first part of
    // the log file's name.
    ScopedProgramFilePath program(bin + QStringLiteral("/kldienst"));
    // Gives an empty registry without the folder setting, so the program's own folder is used.
    ScopedLogFolder noSetting;
    EXPECT_EQ(LogFileName(1, QString()), bin + QStringLiteral("/kldienst 2026-03-05.log"));

    // Not writable (a folder below a plain file): the local application-data folder.
    writeFile(path(QStringLiteral("datei")), "x");
    // Covers the empty registry above. A folder below a plain file cannot be created even by root,
    // whereas withdrawn write permission would not stop root.
    ScopedLogFolder folder(path(QStringLiteral("datei/logs")));
    EXPECT_EQ(LogFileName(0, QString()), home.data() + QStringLiteral("/kldienst.log"));
    // Writing has to take the same fallback as the name, or the line would be lost.
    EXPECT_EQ(AppendLogLine(QStringLiteral("Zeile")), 0);
    EXPECT_EQ(readFile(home.data() + QStringLiteral("/kldienst.log")), QByteArray("Zeile\n"));
}

TEST_F(FileUtilTest, AppendLogLineWritesKeepsAndDebugsEveryLine)
{
    ScopedLogFolder folder(path(QStringLiteral("logs")));
    QStringList debugged;
    ScopedDebugSink sink(&SetDebugOutSink, [&](const QString &line) { debugged.append(line); });
    // The list of recent lines outlives a single test, so lines left by others have to go before
    // the exact comparison below.
    ClearRecentLogLines();

    EXPECT_EQ(AppendLogLine(QStringLiteral("erste Zeile")), 0);
    EXPECT_EQ(AppendLogLine(QStringLiteral("zweite: äöü €")), 0);
    const QString file = LogFileName(0, QString());
    // Lines are stored as UTF-8 and end with a single line feed. Name kind 0 is the file that
    // AppendLogLine writes to here.
    EXPECT_EQ(readFile(file), QStringLiteral("erste Zeile\nzweite: äöü €\n").toUtf8());
    EXPECT_EQ(RecentLogLines(), (QStringList{QStringLiteral("erste Zeile"), QStringLiteral("zweite: äöü €")}));
    EXPECT_EQ(debugged, (QStringList{ProgramName() + QStringLiteral(": erste Zeile"),
                                     ProgramName() + QStringLiteral(": zweite: äöü €")}));

    // A failed write reports its code, never raises, and still keeps and debugs the line.
    const int code = AppendLogLineToFile(path(QStringLiteral("fehlt/ordner/x.log")), QStringLiteral("verloren"));
    EXPECT_NE(code, 0);
    EXPECT_EQ(RecentLogLines().last(), QStringLiteral("verloren"));
    EXPECT_EQ(debugged.last(), ProgramName() + QStringLiteral(": verloren"));
    EXPECT_NE(AppendLogLineToFile(QString(), QStringLiteral("ohne Datei")), 0);
}

TEST_F(FileUtilTest, NewLogFilesAreNotWorldReadable)
{
    // Log lines name people and card numbers.
    ScopedLogFolder folder(path(QStringLiteral("logs")));
    ScopedDebugSink sink(&SetDebugOutSink, [](const QString &) {});
    // With this mask a file created with the usual 0666 would end up as 0644 and readable by all,
    // so the expected 0640 has to come from the creating code. The mask applies to the whole
    // process and is put back before the ASSERT below could leave the test early.
    const mode_t oldMask = ::umask(022);
    const QString direct = path(QStringLiteral("direkt.log"));
    // Creates the working folder itself, since appending to a file named directly does not make
    // its folder.
    QDir().mkpath(path(QString()));
    EXPECT_EQ(AppendLogLineToFile(direct, QStringLiteral("a")), 0);
    EXPECT_EQ(AppendLogLine(QStringLiteral("b")), 0);
    const QString plain = path(QStringLiteral("ohne.log"));
    EXPECT_EQ(AppendTextLineToFile(plain, QStringLiteral("c")), 0);
    ::umask(oldMask);
    // Covers the three ways a file can come into being: a log line to a named file, one to the
    // default log, and a plain text line.
    for (const QString &file : {direct, LogFileName(0, QString()), plain}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        EXPECT_EQ(st.st_mode & 07777, 0640u) << file.toStdString();
    }
    EXPECT_EQ(readFile(plain), QByteArray("c\n"));
    // The plain text variant returns the system's error number, and an empty name counts as a file
    // that does not exist.
    EXPECT_EQ(AppendTextLineToFile(QString(), QStringLiteral("d")), ENOENT);
}

TEST_F(FileUtilTest, RecentLogLinesAreBounded)
{
    ScopedDebugSink sink(&SetDebugOutSink, [](const QString &) {});
    // Starts from an empty list, so that the numbers of the lines tell exactly which ones were
    // dropped.
    ClearRecentLogLines();
    const QString file = path(QStringLiteral("viele.log"));
    QDir().mkpath(path(QString()));
    for (int i = 0; i < kRecentLogLineCount + 500; ++i)
        ASSERT_EQ(AppendLogLineToFile(file, QString::number(i)), 0);
    const QStringList recent = RecentLogLines();
    ASSERT_EQ(recent.size(), kRecentLogLineCount);
    // The lines are numbered from 0 and 500 more are written than are kept, so 0 to 499 drop out
    // and 500 is the oldest left.
    EXPECT_EQ(recent.first(), QStringLiteral("500"));
    EXPECT_EQ(recent.last(), QString::number(kRecentLogLineCount + 499));
    // The limit applies to the list in memory; the file keeps every line.
    EXPECT_EQ(readFile(file).count('\n'), kRecentLogLineCount + 500);
    ClearRecentLogLines();
    EXPECT_TRUE(RecentLogLines().isEmpty());
}

TEST(DebugOut, PrefixesTheProgramName)
{
    QString received;
    // Receives the finished line, so the program name has to be added before the sink is called
    // and not by the sink.
    ScopedDebugSink sink(&SetDebugOutSink, [&](const QString &line) { received = line; });
    DebugOut(QStringLiteral("Hallo"));
    EXPECT_EQ(received, ProgramName() + QStringLiteral(": Hallo"));
}
