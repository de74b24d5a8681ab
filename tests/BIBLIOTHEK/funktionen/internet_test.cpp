// Temporary files, write and access tests, file search, link readers,
// downloads against a server on 127.0.0.1, addresses and the folder probe.

#include "kl_testsupport.h"
#include "internet.h"

#include "fileutil.h"
#include "kl_notifier.h"
#include "kl_testenv.h"
#include "kl_unprivileged.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

using kl::test::RecordingNotifier;
using kl::test::readFile;
using kl::test::writeFile;

using namespace kl;

namespace {

// A one-connection-at-a-time HTTP server on 127.0.0.1: the handler turns the
// request path into the raw bytes sent back before the connection is closed.
class TinyHttpServer {
public:
    using Handler = std::function<QByteArray(const QByteArray &path)>;
    // The socket is already listening when the constructor returns, so url() can be used at once.
    // A client that connects before the first accept waits in the backlog of 8.
    explicit TinyHttpServer(Handler handler) : m_handler(std::move(handler))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so test programs running side by side do not
        // collide. getsockname below reads the chosen port back for url().
        address.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listen, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, because run() polls m_listen as soon as the thread runs.
        m_thread = std::thread([this]() { run(); });
    }
    // An idle server notices the flag within one poll interval of 50 ms. The socket is closed only
    // after the join, so run() cannot poll a closed descriptor. The handler may run until the join
    // returns, so whatever it captures by reference must be declared before the server.
    ~TinyHttpServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }
    // A request is counted before its answer is sent, so a client that has its answer is already
    // included in this number.
    int requests() const { return m_requests; }

    // Builds a complete answer with a Content-Length that matches the body. Each line in
    // extraHeaders must bring its own CR LF, as in "Location: /datei\r\n", because the empty line
    // that ends the headers follows directly. Answers that are meant to be broken have to be
    // written out by the handler itself.
    static QByteArray reply(int status, const QByteArray &body, const QByteArray &extraHeaders = QByteArray())
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size())
               + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

private:
    void run()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The short time-out exists for m_stop: a blocking accept would keep the destructor
            // waiting in join() until another client came.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            QByteArray request;
            // Reads up to the empty line that ends the request headers. TCP may deliver them in
            // several pieces, so the end is looked for in the collected bytes. A silent client is
            // given up after 5 seconds without data, and an endless header stops at about 64 KiB.
            while (!request.contains("\r\n\r\n") && request.size() < 65536) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 5000) <= 0)
                    break;
                char buffer[4096];
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            ++m_requests;
            // "GET /datei HTTP/1.1" splits into three parts, of which the second, "/datei", goes
            // to the handler. A connection closed without sending anything gives an empty path and
            // is still counted.
            const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
            const QByteArray answer = m_handler(first.size() > 1 ? first[1] : QByteArray());
            qsizetype sent = 0;
            while (sent < answer.size()) {
                // send may take only part of a large answer, hence the loop over the rest.
                // MSG_NOSIGNAL turns a client that has hung up, as in the cancelled download, into
                // an error return; a SIGPIPE would end the whole test program.
                const ssize_t n = ::send(client, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += n;
            }
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }

    Handler m_handler;
    int m_listen = -1;
    quint16 m_port = 0;
    // Written by the test thread and read by the server thread; m_requests goes the other way.
    // Both are atomic because no lock guards them.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

// Gives each test a home of its own and a proxy-free environment. GoogleTest builds a new fixture
// object per test, so files below path() are not shared between tests.
class InternetTest : public ::testing::Test {
protected:
    // An empty name gives the folder "/w/" itself, which the access test uses as its example of a
    // directory.
    QString path(const QString &name) const { return home.root() + QStringLiteral("/w/") + name; }
    kl::test::TestHome home;
    // Only 127.0.0.1 is ever asked, never through a proxy of the machine.
    kl::test::ScopedEnv proxies[7] = {
        {"http_proxy", std::nullopt},  {"HTTP_PROXY", std::nullopt}, {"https_proxy", std::nullopt},
        {"HTTPS_PROXY", std::nullopt}, {"all_proxy", std::nullopt},  {"ALL_PROXY", std::nullopt},
        {"no_proxy", QStringLiteral("127.0.0.1")},
    };
};

} // namespace

// --- temporary files

TEST_F(InternetTest, TempFileNamesLieInThePrivateTempFolder)
{
    const QString name = MakeTempFileNameFor(QStringLiteral(".pdf"), QStringLiteral("Rechnung_"), false);
    const QFileInfo info(name);
    // absolutePath() has no slash at the end while GetTempDir() is expected to have one, hence the
    // added character.
    EXPECT_EQ(info.absolutePath() + QLatin1Char('/'), GetTempDir());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("Rechnung_")));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
    // Longer than prefix and suffix together means that a unique part stands between them.
    EXPECT_GT(info.fileName().size(), QStringLiteral("Rechnung_.pdf").size());
    // The unique placeholder stays and keeps the name taken.
    const QString placeholder = GetTempDir() + info.fileName().mid(9).replace(QStringLiteral(".pdf"), QStringLiteral(".tmp"));
    // The placeholder is named after the unique part alone: mid(9) cuts off the nine characters of
    // "Rechnung_", so "Rechnung_abc.pdf" would belong to "abc.tmp".
    EXPECT_TRUE(QFile::exists(placeholder)) << placeholder.toStdString();

    const QString plain = MakeTempFileName(QStringLiteral(".xml"), false);
    EXPECT_TRUE(plain.endsWith(QStringLiteral(".xml")));
    // Nothing is written to the first name between the two calls, so names must differ even if the
    // caller has not created its file yet.
    EXPECT_NE(plain, MakeTempFileName(QStringLiteral(".xml"), false));
}

TEST_F(InternetTest, RememberedTempFilesAreDeleted)
{
    // The list of remembered files belongs to the process, not to the fixture. Emptying it first
    // keeps entries of earlier tests out of the checks below.
    DeleteRememberedTempFiles();
    // The last argument true puts the name on the list at once. The second file is added by hand
    // and lies outside the temporary folder, so deletion must go by the remembered path and not by
    // the folder.
    const QString name = MakeTempFileNameEx(QStringLiteral(".txt"), QString(), true);
    writeFile(name, "x");
    const QString extra = path(QStringLiteral("extra.txt"));
    writeFile(extra, "y");
    RememberTempFile(extra);
    EXPECT_TRUE(RememberedTempFiles().contains(name));
    EXPECT_TRUE(RememberedTempFiles().contains(extra));
    DeleteRememberedTempFiles();
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_FALSE(QFile::exists(extra));
    EXPECT_TRUE(RememberedTempFiles().isEmpty());
}

// --- write and access tests

TEST_F(InternetTest, DirectoryReadOnlyTest)
{
    const QString dir = path(QStringLiteral("schreibbar"));
    QDir().mkpath(dir);
    // A trailing slash, backslash or double slash must not change the answer. The hidden entries
    // are listed too, so a probe file left behind under a dot name would also be noticed.
    for (const QString &form : QStringList{dir, dir + "/", dir + "\\", dir + "//"}) {
        EXPECT_FALSE(IsDirectoryReadOnly(form)) << form.toStdString();
        EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty()) << form.toStdString();
    }
    writeFile(path(QStringLiteral("datei")), "x");
    // What cannot be written into counts as read-only: a missing folder, a plain file, a path
    // below a plain file and the empty path. A caller therefore cannot conclude from true that the
    // folder exists.
    EXPECT_TRUE(IsDirectoryReadOnly(path(QStringLiteral("fehlt"))));
    EXPECT_TRUE(IsDirectoryReadOnly(path(QStringLiteral("datei"))));
    EXPECT_TRUE(IsDirectoryReadOnly(path(QStringLiteral("datei/unter"))));
    EXPECT_TRUE(IsDirectoryReadOnly(QString()));
}

// Programs starting at once test the same folder at the same moment: none of
// them may see it read-only because another one's probe came and went.
TEST_F(InternetTest, ADirectoryTestedAtTheSameMomentStaysWritableForEveryTester)
{
    const QString dir = path(QStringLiteral("gemeinsam"));
    QDir().mkpath(dir);
    writeFile(dir + QStringLiteral("/checkwriteaccess.txt"), "fremd");   // someone else's file of the old name
    std::atomic<int> readOnly{0};
    std::vector<std::thread> testers;
    // Eight threads with 150 rounds each make 1200 overlapping tests of one folder. They only
    // count, and the result is judged after the join; dir and readOnly are captured by reference
    // and must outlive them.
    for (int t = 0; t < 8; ++t)
        testers.emplace_back([&] {
            for (int i = 0; i < 150; ++i)
                if (IsDirectoryReadOnly(dir))
                    ++readOnly;
        });
    for (std::thread &t : testers)
        t.join();
    EXPECT_EQ(readOnly.load(), 0);
    // The foreign file must still be there and be the only entry: a tester may neither use up that
    // name nor leave a probe of its own.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("checkwriteaccess.txt")});
}

TEST_F(InternetTest, FileAccessAndReadOnly)
{
    const QString file = path(QStringLiteral("a.txt"));
    const QString script = path(QStringLiteral("run.sh"));
    writeFile(file, "x");
    writeFile(script, "#!/bin/sh\n");
    ::chmod(QFile::encodeName(file).constData(), 0644);
    ::chmod(QFile::encodeName(script).constData(), 0755);
    EXPECT_TRUE(HasFileAccess(kFileGenericRead, file));
    EXPECT_TRUE(HasFileAccess(kFileGenericWrite, file));
    // Mode 0644 has no execute bit, which even root needs to run a file, so this holds for root as
    // well. kFileAllAccess includes execution and fails on the same file, while the script with
    // 0755 passes both.
    EXPECT_FALSE(HasFileAccess(kFileGenericExecute, file));
    EXPECT_FALSE(HasFileAccess(kFileAllAccess, file));
    EXPECT_TRUE(HasFileAccess(kFileGenericExecute, script));
    EXPECT_TRUE(HasFileAccess(kFileAllAccess, script));
    EXPECT_TRUE(HasFileAccess(kFileGenericExecute, path(QString())));   // a folder: search
    EXPECT_FALSE(HasFileAccess(kFileGenericRead, path(QStringLiteral("fehlt"))));
    EXPECT_FALSE(HasFileAccess(kFileGenericRead, QString()));

}

TEST_F(InternetTest, SetFileReadOnlyReportsWhetherTheModeChanged)
{
    const QString file = path(QStringLiteral("a.txt"));
    writeFile(file, "x");
    ::chmod(QFile::encodeName(file).constData(), 0644);
    EXPECT_TRUE(SetFileReadOnly(file, true));
    EXPECT_TRUE(HasAttributes(file, faReadOnly));
    EXPECT_TRUE(SetFileReadOnly(file, false));
    EXPECT_FALSE(HasAttributes(file, faReadOnly));
    // A missing file and an empty name report false, the same answer as a refused change.
    EXPECT_FALSE(SetFileReadOnly(path(QStringLiteral("fehlt")), true));
    EXPECT_FALSE(SetFileReadOnly(QString(), true));

    // Another user's file: chmod is refused, and so is the call.
    const QString owned = path(QStringLiteral("fremd.txt"));
    writeFile(owned, "x");
    ::chmod(QFile::encodeName(owned).constData(), 0666);
    ::chmod(QFile::encodeName(home.root()).constData(), 0755);
    // Taken before the switch, so that the callback can tell whether it really runs as another
    // user. Mode 0666 on the file and 0755 on the home folder leave the file writable for that
    // user, so that ownership alone is the reason for the refusal.
    const uid_t self = ::geteuid();
    const int code = test::RunUnprivileged([&] {
        if (::geteuid() == self)
            return 0;   // an ordinary user owns every file it made: nothing to refuse
        // The callback reports through its return value: 1 when a change was claimed, 2 when the
        // file looks read-only afterwards, 0 when all is as expected.
        if (SetFileReadOnly(owned, true) || SetFileReadOnly(owned, false))
            return 1;
        return HasAttributes(owned, faReadOnly) ? 2 : 0;
    });
    EXPECT_EQ(code, 0);
}

// --- file search

TEST_F(InternetTest, FindFilesRecursive)
{
    // The length of each content is the file's size, so the returned total shows which files were
    // counted, beside the list itself.
    const QString root = path(QStringLiteral("vorlagen"));
    writeFile(root + QStringLiteral("/a.fr3"), "123");
    writeFile(root + QStringLiteral("/B.FR3"), "1234");
    writeFile(root + QStringLiteral("/c.xlt"), "12345");
    writeFile(root + QStringLiteral("/d.xltx"), "1");
    writeFile(root + QStringLiteral("/e.txt"), "1234567");
    writeFile(root + QStringLiteral("/alt_f.fr3"), "12");
    writeFile(root + QStringLiteral("/sub/g.fr3"), "123456");
    writeFile(root + QStringLiteral("/sub/tief/h.xlt"), "12345678");
    writeFile(root + QStringLiteral("/alt_ordner/i.fr3"), "1");

    // The old entry must be gone afterwards: the search replaces the list and does not append to
    // it.
    QStringList list{QStringLiteral("vorher")};
    qint64 total = FindFilesRecursive(root, QStringLiteral("*.fr3; *.xlt*"), QString(), false, 0.0, list);
    // The masks ignore case, since "*.fr3" finds B.FR3, and the blank after the semicolon does not
    // count. The order is by character code, which puts the capital B before the small a.
    EXPECT_EQ(list, (QStringList{root + "/B.FR3", root + "/a.fr3", root + "/alt_f.fr3", root + "/c.xlt",
                                 root + "/d.xltx"}));
    EXPECT_EQ(total, 3 + 4 + 2 + 5 + 1);

    total = FindFilesRecursive(root + QStringLiteral("/"), QStringLiteral("*.fr3;*.xlt*"), QStringLiteral("alt_*"),
                               true, 0.0, list);
    // The exclusion mask works on files and folders alike: alt_f.fr3 is dropped, and alt_ordner is
    // not entered, so i.fr3 is missing too. The slash at the end of the start folder must not show
    // up doubled in the results.
    EXPECT_EQ(list, (QStringList{root + "/B.FR3", root + "/a.fr3", root + "/c.xlt", root + "/d.xltx",
                                 root + "/sub/g.fr3", root + "/sub/tief/h.xlt"}));
    EXPECT_EQ(total, 4 + 3 + 5 + 1 + 6 + 8);

    // A file matching two masks is listed (and counted) once.
    total = FindFilesRecursive(root, QStringLiteral("*.fr3;a*"), QString(), false, 0.0, list);
    EXPECT_EQ(list.count(root + "/a.fr3"), 1);
    // Both a.fr3 and alt_f.fr3 match the two masks. Counting them per mask would give 14 instead
    // of 9.
    EXPECT_EQ(total, 3 + 4 + 2);

    // Earliest date: older files are left out.
    ASSERT_TRUE(SetFileDateTime(root + QStringLiteral("/a.fr3"), EncodeDate(2001, 1, 1)));
    FindFilesRecursive(root, QStringLiteral("*.fr3"), QString(), false, EncodeDate(2020, 1, 1), list);
    EXPECT_FALSE(list.contains(root + "/a.fr3"));
    // B.FR3 was written by this test and so carries the present time, which lies after the limit.
    // The limit 0.0 in the other calls leaves no file out.
    EXPECT_TRUE(list.contains(root + "/B.FR3"));

    // Nothing without a folder or masks; the list is still cleared.
    EXPECT_EQ(FindFilesRecursive(QString(), QStringLiteral("*"), QString(), true, 0.0, list), 0);
    EXPECT_TRUE(list.isEmpty());
    list.append(QStringLiteral("x"));
    // Only blanks remain between the separators, so this is a search without masks and not a
    // search for everything.
    EXPECT_EQ(FindFilesRecursive(root, QStringLiteral(" ; "), QString(), true, 0.0, list), 0);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(InternetTest, FindFilesCancelAndLinkLoops)
{
    const QString root = path(QStringLiteral("suche"));
    writeFile(root + QStringLiteral("/a.txt"), "1");
    writeFile(root + QStringLiteral("/b.txt"), "1");
    // A link back to the folder itself must not search for ever.
    ASSERT_EQ(::symlink(QFile::encodeName(root).constData(), QFile::encodeName(root + "/schleife").constData()), 0);
    QStringList list;
    // Following the link even once would find the two files again under schleife/ and give 4.
    EXPECT_EQ(FindFilesRecursive(root, QStringLiteral("*.txt"), QString(), true, 0.0, list), 2);
    EXPECT_EQ(list.size(), 2);

    int asked = 0;
    // The probe agrees to cancel at its second question. A cancelled search gives back 0 and an
    // empty list, not what it had found so far, and it must not ask again, which the count of 2
    // shows. The probe refers to the local counter, so the saved one is put back before the test
    // ends.
    TSearchCancelProbe saved = SetSearchCancelProbe([&]() { return ++asked == 2; });
    EXPECT_EQ(FindFilesRecursive(root, QStringLiteral("*.txt"), QString(), true, 0.0, list), 0);
    SetSearchCancelProbe(saved);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(asked, 2);
}

// --- links and details

TEST_F(InternetTest, ReadShellLink)
{
    const QString target = path(QStringLiteral("programm"));
    writeFile(target, "x");
    const QString link = path(QStringLiteral("verknuepfung"));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    QString pathName, workDir, arguments, description;
    EXPECT_TRUE(ReadShellLink(link, pathName, workDir, arguments, description));
    EXPECT_EQ(pathName, target);

    const QString desktop = path(QStringLiteral("Vantrel.desktop"));
    // The entry checks several rules at once: the program is split from its arguments, the quotes
    // around "x y" go, the placeholder %f is dropped, and the second Exec line does not count
    // because it stands in another section.
    writeFile(desktop, "[Desktop Entry]\nType=Application\nName=Vantrel\nExec=/opt/vantrel/vantrel -pa \"x y\" %f\n"
                       "Path=/opt/vantrel\nComment=Zeiterfassung\nIcon=vantrel\n[Desktop Action Neu]\nExec=falsch\n");
    TShellLinkInfo info;
    EXPECT_TRUE(ReadShellLinkInfo(desktop, info));
    EXPECT_EQ(info.PathName, QStringLiteral("/opt/vantrel/vantrel"));
    EXPECT_EQ(info.Arguments, QStringLiteral("-pa x y"));
    EXPECT_EQ(info.WorkingDirectory, QStringLiteral("/opt/vantrel"));
    EXPECT_EQ(info.Description, QStringLiteral("Zeiterfassung"));
    EXPECT_EQ(info.IconLocation, QStringLiteral("vantrel"));

    // A plain file is no link. The failing calls must also clear the target found further up, so
    // that a caller ignoring the result does not go on with an old path.
    EXPECT_FALSE(ReadShellLink(target, pathName, workDir, arguments, description));
    EXPECT_FALSE(ReadShellLink(path(QStringLiteral("fehlt.lnk")), pathName, workDir, arguments, description));
    EXPECT_TRUE(pathName.isEmpty());
}

TEST_F(InternetTest, FileDetailsAndPdf)
{
    const QString file = path(QStringLiteral("Rechnung.pdf"));
    writeFile(file, "%PDF-1.4");
    EXPECT_EQ(GetFileDetailText(file, 0), QStringLiteral("Rechnung.pdf"));
    EXPECT_EQ(GetFileDetailText(file, 34), QString());
    EXPECT_EQ(GetFileDetailText(path(QStringLiteral("fehlt.pdf")), 0), QString());
    EXPECT_EQ(GetWindowFileDescription(0x1234), QString());

    auto notes = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(notes);
    QList<QStringList> launched;
    // Records the program and its arguments as one list instead of starting anything, and reports
    // success. It refers to the local list, so the saved launcher has to be restored before that
    // list goes away.
    TShellLauncher savedLauncher = SetShellLauncher([&](const QString &p, const QStringList &a, const QString &) {
        launched.append(QStringList{p} + a);
        return true;
    });
    TPdfHandlerProbe savedProbe = SetPdfHandlerProbe([]() { return false; });
    // Without a handler the user gets exactly one message and nothing is launched.
    EXPECT_FALSE(OpenPdfFile(file));
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Kein PDF-Reader installiert"));
    EXPECT_TRUE(notes->messages[0].text.startsWith(QStringLiteral("Sie müssen erst den Acrobat Reader")));
    EXPECT_TRUE(launched.isEmpty());
    // The return value is dropped on purpose here: it is the test's own first probe, while
    // savedProbe still holds the original to restore.
    SetPdfHandlerProbe([]() { return true; });
    EXPECT_TRUE(OpenPdfFile(file));
    EXPECT_EQ(launched, (QList<QStringList>{{QStringLiteral("xdg-open"), file}}));
    SetPdfHandlerProbe(savedProbe);
    SetShellLauncher(savedLauncher);
}

// --- downloads

TEST_F(InternetTest, DownloadWritesTheBodyOfASuccessfulAnswer)
{
    // Declared before the server, whose thread reads it through the handler's reference until the
    // destructor has joined.
    const QByteArray body(5000, 'b');
    TinyHttpServer server([&](const QByteArray &p) {
        // The Location has no host, so the client must resolve it against the address it asked.
        if (p == "/weiter")
            return TinyHttpServer::reply(302, QByteArray(), "Location: /datei\r\n");
        return TinyHttpServer::reply(200, body);
    });
    const QString target = path(QStringLiteral("update.zip"));
    writeFile(target, "alt");
    QList<TDownloadProgress> steps;
    EXPECT_TRUE(DownloadFileWithProgress(server.url(QStringLiteral("/datei")), target, QString(),
                                         [&](const TDownloadProgress &p) {
                                             steps.append(p);
                                             return true;
                                         }));
    EXPECT_EQ(readFile(target), body);
    // At least three reports are expected: connecting, one or more for the transfer, and closing.
    // The last but one is therefore the final transfer report, with 5000 of 5000 bytes.
    ASSERT_GE(steps.size(), 3);
    EXPECT_EQ(steps.first().Caption, QStringLiteral("Dateidownload"));
    EXPECT_EQ(steps.first().FileText, QStringLiteral("Datei wird heruntergeladen: update.zip"));
    EXPECT_EQ(steps.first().StatusText, QStringLiteral("Stelle Verbindung her ..."));
    EXPECT_TRUE(steps[1].StatusText.startsWith(QStringLiteral("Übertrage Daten "))) << steps[1].StatusText.toStdString();
    EXPECT_EQ(steps[steps.size() - 2].Position, 5000);
    EXPECT_EQ(steps[steps.size() - 2].Maximum, 5000);
    EXPECT_EQ(steps.last().StatusText, QStringLiteral("Verbindung wird geschlossen ..."));

    // A redirect is followed; a caption is passed on; no temporary file is left.
    const QString second = path(QStringLiteral("neu/../zweite.bin"));
    QString caption;
    EXPECT_TRUE(DownloadFileWithProgress(server.url(QStringLiteral("/weiter")), second, QStringLiteral("Update"),
                                         [&](const TDownloadProgress &p) {
                                             caption = p.Caption;
                                             return true;
                                         }));
    // The folder "neu" is not created here, and the kernel would refuse a path leading through it.
    // The download works only if "neu/.." is resolved in the text of the path first.
    EXPECT_EQ(readFile(path(QStringLiteral("zweite.bin"))), body);
    EXPECT_EQ(caption, QStringLiteral("Update"));
    EXPECT_TRUE(QDir(GetTempDir()).entryList({QStringLiteral("download-*")}, QDir::Files).isEmpty());
}

TEST_F(InternetTest, DownloadToAnotherFileSystemIsMovedInOneStep)
{
    // The target on a different file system than the temporary folder (tmpfs).
    QTemporaryDir other(QStringLiteral("/dev/shm/kl-download-XXXXXX"));
    // rename() cannot move a file between file systems, so a finished download needs another way
    // to the target here. Equal device numbers would not exercise that way, and the test is
    // skipped.
    struct stat a {}, b {};
    if (!other.isValid() || ::stat(QFile::encodeName(other.path()).constData(), &a) != 0
        || ::stat(QFile::encodeName(GetTempDir()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system for the temporary folder";
    TinyHttpServer server([](const QByteArray &) { return TinyHttpServer::reply(200, QByteArray(70000, 'q')); });
    const QString target = other.path() + QStringLiteral("/ziel.bin");
    writeFile(target, "alt");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    EXPECT_TRUE(DownloadFileWithProgress(server.url(QStringLiteral("/x")), target));
    EXPECT_EQ(readFile(target), QByteArray(70000, 'q'));
    struct stat st {};
    ::stat(QFile::encodeName(target).constData(), &st);
    // The replaced file had mode 0640, and the new content must keep it instead of taking the mode
    // of a newly created file.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
    // Hidden entries are included, so an intermediate file left beside the target would be found.
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ziel.bin")});
    EXPECT_TRUE(QDir(GetTempDir()).entryList({QStringLiteral("download-*")}, QDir::Files).isEmpty());
}

TEST_F(InternetTest, FailedDownloadsLeaveTheTargetUntouched)
{
    TinyHttpServer server([](const QByteArray &p) {
        if (p == "/404")
            return TinyHttpServer::reply(404, "nicht gefunden");
        if (p == "/500")
            return TinyHttpServer::reply(500, "Serverfehler");
        // The length announced is what makes this a failure: the status is 200 and data arrives,
        // so only the missing 99,990 bytes show that the download is incomplete.
        if (p == "/abbruch")   // announces 100,000 bytes, sends 10, hangs up
            return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n0123456789");
        return TinyHttpServer::reply(200, QByteArray(200000, 'z'));
    });
    const QString target = path(QStringLiteral("ziel.bin"));
    struct Case {
        QString url;
        bool cancel;
    } cases[] = {
        {server.url(QStringLiteral("/404")), false},
        {server.url(QStringLiteral("/500")), false},
        {server.url(QStringLiteral("/abbruch")), false},
        {server.url(QStringLiteral("/gross")), true},                 // cancelled in the progress
        {QStringLiteral("http://127.0.0.1:1/nicht-erreichbar"), false}, // nobody listens
        {QStringLiteral("ftp://127.0.0.1/datei"), false},
        {QStringLiteral("kein url"), false},
    };
    for (const Case &c : cases) {
        // Written anew for each case, so that damage done by one case cannot hide or cause the
        // failure of the next.
        writeFile(target, "alter Inhalt");
        int calls = 0;
        EXPECT_FALSE(DownloadFileWithProgress(c.url, target, QString(), [&](const TDownloadProgress &p) {
            ++calls;
            // Position is still 0 while connecting, so the cancelling case stops only once data
            // has arrived. The other cases keep agreeing, and their false result comes from the
            // download itself.
            return !(c.cancel && p.Position > 0);
        })) << c.url.toStdString();
        EXPECT_EQ(readFile(target), QByteArray("alter Inhalt")) << c.url.toStdString();
        // Progress is reported at least once even for addresses that cannot be asked at all, such
        // as "kein url".
        EXPECT_GE(calls, 1);
    }
    EXPECT_TRUE(QDir(GetTempDir()).entryList({QStringLiteral("download-*")}, QDir::Files).isEmpty());
    EXPECT_FALSE(DownloadFileWithProgress(server.url(QStringLiteral("/404")), path(QStringLiteral("neu.bin"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("neu.bin"))));
    // Cancelled before connecting: nothing is asked.
    const int before = server.requests();
    EXPECT_FALSE(DownloadFileWithProgress(server.url(QStringLiteral("/x")), target, QString(),
                                          [](const TDownloadProgress &) { return false; }));
    EXPECT_EQ(server.requests(), before);
}

TEST_F(InternetTest, ReadUrlTextTakesTheBodyAsWindows1252)
{
    TinyHttpServer server([](const QByteArray &p) {
        // 0xFC and 0xDF are ü and ß, 0x80 is the euro sign, and 0x81 has no character in
        // Windows-1252 and is passed on as U+0081. The e is written as \x65 because a plain e
        // after \xDF would be read as another hex digit.
        if (p == "/text")
            return TinyHttpServer::reply(200, QByteArray("Gr\xFC\xDF\x65 \x80\x81"));
        return TinyHttpServer::reply(404, "weg");
    });
    QString text;
    EXPECT_TRUE(ReadUrlText(server.url(QStringLiteral("/text")), text));
    EXPECT_EQ(text, QStringLiteral("Grüße €") + QChar(0x81));
    EXPECT_FALSE(ReadUrlText(server.url(QStringLiteral("/fehlt")), text));
    // A failed call empties the text, so the "Grüße" of the call before does not remain.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(ReadUrlText(QStringLiteral("http://127.0.0.1:1/"), text));
}

// --- addresses and probes

TEST(LocalAddresses, JoinAndInterfaces)
{
    const QStringList two{QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")};
    // With true all addresses are joined by CR LF, without one at the end; with false only the
    // first is given.
    EXPECT_EQ(JoinIPAddresses(two, true), QStringLiteral("10.0.0.5\r\n192.168.1.20"));
    EXPECT_EQ(JoinIPAddresses(two, false), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(JoinIPAddresses({}, true), QString());

    // The list may be empty on a machine without a network. The loop then checks nothing, and
    // GetLocalIPAddresses has to return false with an empty text.
    const QStringList found = LocalIPv4Addresses();
    for (const QString &address : found) {
        QHostAddress ip;
        EXPECT_TRUE(ip.setAddress(address)) << address.toStdString();
        EXPECT_EQ(ip.protocol(), QAbstractSocket::IPv4Protocol);
        EXPECT_FALSE(ip.isLoopback()) << address.toStdString();
    }
    QString text;
    EXPECT_EQ(GetLocalIPAddresses(true, text), !found.isEmpty());
    EXPECT_EQ(text, JoinIPAddresses(found, true));
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));
}

// The addresses as a process finds them that may make network and local
// sockets only (as systemd's RestrictAddressFamilies=AF_UNIX AF_INET AF_INET6
// lets the installed service): a child under a filter that refuses netlink
// sockets; empty when the filter could not be set.
QString addressesWithoutNetlink(bool &filtered)
{
#if defined(__x86_64__)
    // System call numbers differ between architectures, so the filter is built only where its
    // architecture constant is known; elsewhere the caller is told that no filter was set.
    constexpr __u32 arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr __u32 arch = AUDIT_ARCH_AARCH64;
#else
    filtered = false;
    return QString();
#endif
    int pipefd[2];
    if (::pipe(pipefd) != 0) {
        filtered = false;
        return QString();
    }
    const pid_t child = ::fork();
    // A filter cannot be removed once set, so it goes into a child and the test program stays
    // unrestricted. The child leaves through _exit, which skips the exit handlers and buffered
    // output it inherited from the test program.
    if (child == 0) {
        ::close(pipefd[0]);
        // Jump offsets count the instructions to skip, first for equal, then for unequal. A
        // foreign architecture falls into the first ALLOW. A call other than socket skips three
        // instructions to the last ALLOW. socket with AF_NETLINK falls into the ERRNO line and
        // fails with EAFNOSUPPORT; another family skips it. Inserting an instruction means
        // recounting these offsets.
        sock_filter code[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_NETLINK, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAFNOSUPPORT),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{static_cast<unsigned short>(sizeof(code) / sizeof(code[0])), code};
        // Without PR_SET_NO_NEW_PRIVS the kernel refuses a filter from an unprivileged process.
        // Exit code 3 stands for a filter that could not be set, 4 for an incomplete write.
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(3);
        const QByteArray text = LocalIPv4Addresses().join(u',').toUtf8();
        const bool written = ::write(pipefd[1], text.constData(), size_t(text.size())) == text.size();
        ::_exit(written ? 0 : 4);
    }
    ::close(pipefd[1]);
    QByteArray text;
    char buffer[256];
    // read returns 0 only when every write end is closed, which is why the parent has closed its
    // own above. The pipe is emptied before waitpid, since a child blocked on a full pipe would
    // never exit.
    for (ssize_t n; (n = ::read(pipefd[0], buffer, sizeof(buffer))) > 0;)
        text.append(buffer, n);
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Keeps an empty address list apart from a child that failed: exit codes 3 and 4 or a death by
    // signal give false, and the caller skips its comparison.
    filtered = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return QString::fromUtf8(text);
}

TEST(LocalAddresses, FoundByAProcessThatMayMakeNoNetlinkSocket)
{
    // Qt's own list serves as the independent reference. It is compared in one direction only:
    // each address found must be in it, but it may hold more.
    QStringList interfaces;
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            interfaces << address.toString();
    if (interfaces.isEmpty())
        GTEST_SKIP() << "this machine has no IPv4 address but loopback";
    const QStringList found = LocalIPv4Addresses();
    ASSERT_FALSE(found.isEmpty());
    for (const QString &address : found)
        EXPECT_TRUE(interfaces.contains(address)) << address.toStdString();
    bool filtered = false;
    const QString restricted = addressesWithoutNetlink(filtered);
    if (!filtered)
        GTEST_SKIP() << "no system-call filter can be set here";
    // Compared as joined text, so the order must agree as well as the addresses.
    EXPECT_EQ(restricted, found.join(u','));
}

// Letters, digits and "-_.~" stay, everything else in the table becomes the percent form of its
// UTF-8 bytes: ä is C3 A4, the euro sign E2 82 AC. The emoji is two QChars but one character of
// four bytes, so encoding each QChar by itself would give a wrong result.
TEST(UrlEncodeText, Table)
{
    struct Case {
        QString text;
        QString encoded;
    } cases[] = {
        {QStringLiteral("abcXYZ019"), QStringLiteral("abcXYZ019")},
        {QStringLiteral("-_.~"), QStringLiteral("-_.~")},
        {QStringLiteral("a b"), QStringLiteral("a%20b")},
        {QStringLiteral("ä€"), QStringLiteral("%C3%A4%E2%82%AC")},
        {QStringLiteral("/?&=+#%"), QStringLiteral("%2F%3F%26%3D%2B%23%25")},
        {QStringLiteral("\U0001F600"), QStringLiteral("%F0%9F%98%80")},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UrlEncodeText(c.text), c.encoded) << c.text.toStdString();
    const QString longText(100000, QChar(u' '));
    // Each blank becomes the three characters %20, so 100,000 of them give 300,000.
    EXPECT_EQ(UrlEncodeText(longText).size(), 300000);
}

TEST_F(InternetTest, NetDirectoryExists)
{
    EXPECT_TRUE(NetDirectoryExists(home.root(), 2000));
    EXPECT_FALSE(NetDirectoryExists(path(QStringLiteral("fehlt")), 2000));
    EXPECT_FALSE(NetDirectoryExists(QString(), 2000));
    // A time-out of zero is an error of the caller and raises an exception; a folder that is
    // missing merely gives false.
    EXPECT_THROW(NetDirectoryExists(home.root(), 0), EInvalidArgument);

    // A share that does not answer: false after the time-out; the probe is abandoned.
    auto release = std::make_shared<std::promise<void>>();
    // The probe outlives the call that started it, so it holds its own copies of what it uses. A
    // plain future cannot be copied into the callback, a shared_future can.
    std::shared_future<void> released = release->get_future().share();
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> probeEnded = finished->get_future();
    TDirectoryProbe saved = SetNetDirectoryProbe([released, finished](const QString &) {
        released.wait();
        finished->set_value();
        return true;
    });
    // The probe is still blocked at this point, so false can come only from the time-out. The true
    // it returns later has nobody waiting for it.
    EXPECT_FALSE(NetDirectoryExists(QStringLiteral("//server/freigabe"), 50));
    // Lets the abandoned probe run on, and the wait after it holds the test until the probe has
    // signalled its end. Without the release it would block for ever.
    release->set_value();
    probeEnded.wait();

    // An error of the probe reaches the caller with its class and message.
    SetNetDirectoryProbe([](const QString &) -> bool { throw EConvertError(QStringLiteral("Netzfehler")); });
    // Caught by hand because the message is checked as well as the class. The probe above names
    // its return type since a body that only throws would be deduced as void.
    try {
        NetDirectoryExists(QStringLiteral("//server/x"), 2000);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Netzfehler"));
    }
    SetNetDirectoryProbe(saved);
}
