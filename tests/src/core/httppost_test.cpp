// Web form post against an HTTP peer from Python's standard library.
#include "klfuncs_httppost.h"

#include "fileutil.h"
#include "kl_notifier.h"
#include "kl_pythonpeer.h"
#include "kl_qstringprint.h"
#include "klfuncs_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::PythonPeer;

namespace {

// Needs a started peer, since the port is part of the address. The "/ticket" path is checked again
// on the receiving side.
QString peerUrl(const PythonPeer &peer)
{
    return QStringLiteral("http://127.0.0.1:%1/ticket").arg(peer.Port());
}

// The forms the peer received, one JSON object each.
QList<QJsonObject> receivedForms(PythonPeer &peer)
{
    // Each line consists of the word "form", one separator and the JSON text, so dropping 5
    // characters leaves the JSON. A line that does not parse still adds an empty object, so the
    // list size is the number of posts reported.
    QList<QJsonObject> forms;
    for (const QString &line : peer.LinesStartingWith(QStringLiteral("form")))
        forms << QJsonDocument::fromJson(line.mid(5).toUtf8()).object();
    return forms;
}

// Each entry is "name=value" and is cut at its first equals sign: "subject=a=b" gives the name
// "subject" and the value "a=b". The second value needs encoding, since a bare ampersand would end
// the field and the umlauts are not ASCII.
TEST(HttpFormPost, ValuesArriveDecodedAndSplitAtTheFirstEqualsSign)
{
    PythonPeer peer;
    ASSERT_TRUE(peer.Start(QStringLiteral("http_peer.py"), {})) << peer.Error().toStdString();
    // The old text shows that the answer is replaced and not appended to.
    QString answer = QStringLiteral("stale");
    KLSendPostData(peerUrl(peer), {QStringLiteral("subject=a=b"), QStringLiteral("text=Grüße & mehr")}, true, answer);
    EXPECT_EQ(answer, QStringLiteral("OK"));
    const QList<QJsonObject> forms = receivedForms(peer);
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0]["content_type"].toString(), QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(forms[0]["path"].toString(), QStringLiteral("/ticket"));
    // The peer reports fields as name and value pairs in the order of arrival, so the order of the
    // list is checked as well.
    const QJsonArray fields = forms[0]["fields"].toArray();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].toArray()[0].toString(), QStringLiteral("subject"));
    EXPECT_EQ(fields[0].toArray()[1].toString(), QStringLiteral("a=b"));
    EXPECT_EQ(fields[1].toArray()[0].toString(), QStringLiteral("text"));
    EXPECT_EQ(fields[1].toArray()[1].toString(), QStringLiteral("Grüße & mehr"));
}

// An empty list is still sent: the peer sees one post without fields, and its reply comes back as
// usual.
TEST(HttpFormPost, EmptyListPostsAnEmptyBody)
{
    PythonPeer peer;
    ASSERT_TRUE(peer.Start(QStringLiteral("http_peer.py"), {QStringLiteral("--answer"), QStringLiteral("leer")}))
        << peer.Error().toStdString();
    QString answer;
    KLSendPostDataId(peerUrl(peer), {}, true, answer);
    EXPECT_EQ(answer, QStringLiteral("leer"));
    const QList<QJsonObject> forms = receivedForms(peer);
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0]["body"].toString(), QString());
    EXPECT_TRUE(forms[0]["fields"].toArray().isEmpty());
}

// The peer takes the connection but sends no reply. The caller sees an empty answer and no
// exception, and the old text does not survive.
TEST(HttpFormPost, SilentPeerGivesAnEmptyAnswerWithoutException)
{
    // The read time-out of 5 s ends the post; this test takes that long.
    PythonPeer peer;
    ASSERT_TRUE(peer.Start(QStringLiteral("http_peer.py"), {QStringLiteral("--silent")})) << peer.Error().toStdString();
    QString answer = QStringLiteral("stale");
    EXPECT_NO_THROW(KLSendPostData(peerUrl(peer), {QStringLiteral("a=1")}, false, answer));
    EXPECT_EQ(answer, QString());
    // Shows that the connection was made, so the empty answer comes from the missing reply and not
    // from a failed connect. A single connection also means there was no second try.
    EXPECT_EQ(peer.LinesStartingWith(QStringLiteral("accepted")).size(), 1);
}

// Four kinds of failure look the same to the caller: no exception and an empty answer. The peer's
// error page "Fehler" is dropped too, because its status is 500.
TEST(HttpFormPost, FailuresGiveAnEmptyAnswer)
{
    PythonPeer failing;
    ASSERT_TRUE(failing.Start(QStringLiteral("http_peer.py"), {QStringLiteral("--status"), QStringLiteral("500"),
                                                                QStringLiteral("--answer"), QStringLiteral("Fehler")}))
        << failing.Error().toStdString();
    QTcpServer closed;
    // Port 0 lets the system pick a free port. The number is read while the server still listens,
    // and closing it then leaves an address where nobody answers.
    closed.listen(QHostAddress::LocalHost, 0);
    const QString nobody = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    const struct {
        const char *name;
        QString address;
    } cases[] = {
        {"error status", peerUrl(failing)},
        {"nobody listening", nobody},
        {"not a web address", QStringLiteral("file:///etc/passwd")},
        {"no address", QString()},
    };
    QStringList debugLines;
    const TDebugOutSink saved = SetDebugOutSink([&](const QString &line) { debugLines << line; });
    auto notifier = std::make_shared<HeadlessNotifier>();
    for (const auto &c : cases) {
        // Emptied per case, so the count below means exactly one debug line for each failure.
        debugLines.clear();
        QString answer = QStringLiteral("stale");
        EXPECT_NO_THROW(KLSendPostDataId(c.address, {QStringLiteral("a=1")}, false, answer)) << c.name;
        EXPECT_EQ(answer, QString()) << c.name;
        // The failure goes to the debug output with the address and its values.
        ASSERT_EQ(debugLines.size(), 1) << c.name;
        EXPECT_TRUE(debugLines[0].contains(QStringLiteral("Fehler bei der Http-Übertragung: "))) << c.name;
        // For the case without an address the line simply ends in "?a=1".
        EXPECT_TRUE(debugLines[0].endsWith(c.address + QStringLiteral("?a=1"))) << debugLines[0].toStdString();
    }
    SetDebugOutSink(saved);
    // Of the four cases just the error status reaches this peer, and it arrives once, so a 500 is
    // not sent again.
    EXPECT_EQ(receivedForms(failing).size(), 1);
}

TEST(HttpFormPost, TraceLinesFrameThePostWhenTracing)
{
    PythonPeer peer;
    ASSERT_TRUE(peer.Start(QStringLiteral("http_peer.py"), {})) << peer.Error().toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Sends the log to a temporary folder, then resets the log and its recent lines, so the list
    // read below starts with this post.
    SetLogFileOverride(folder.filePath(QStringLiteral("trace.log")));
    ResetCommonLog();
    ClearRecentLogLines();
    DebugLogEnabled = true;
    QString answer;
    KLSendPostData(peerUrl(peer), {QStringLiteral("a=1")}, true, answer);
    // Tracing is switched off straight after the call, so the recent lines hold the post and
    // nothing from the clean-up.
    DebugLogEnabled = false;
    QStringList texts;
    // Cuts the prefix up to the first colon followed by a space. The colon in the address is
    // followed by a slash, and the three spaces of indentation come after the cut, so both
    // survive.
    for (const QString &line : RecentLogLines())
        texts << line.mid(line.indexOf(QStringLiteral(": ")) + 2);
    // The log settings are put back before the results are checked; the lines needed are already
    // copied into `texts`.
    SetLogFileOverride(QString());
    ResetCommonLog();
    ClearRecentLogLines();
    EXPECT_EQ(answer, QStringLiteral("OK"));
    const QString post = QStringLiteral("HTTP.Post(%1, aParams)").arg(peerUrl(peer));
    // The inner pair, indented by three spaces, frames the request itself and the outer pair the
    // whole function. The trace shows the word "aParams" in place of the form values.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("KLSendPostData - START"), QStringLiteral("   ") + post + QStringLiteral(" - START"),
                                  QStringLiteral("   ") + post + QStringLiteral(" - END"),
                                  QStringLiteral("KLSendPostData - END")}));
}

} // namespace
