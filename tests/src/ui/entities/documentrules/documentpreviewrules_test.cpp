// The file preview's provider choice, its readers and the office conversion:
// kinds by the content type of the name (content checked for text), the texts
// of text files and mails, and LibreOffice out of process with its time-out.

#include "documentpreviewrules.h"

#include "kl_qstringprint.h"
#include "kl_waituntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace kl;
using namespace kl::test;

namespace {

// The conversion runs on the event loop.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "documentrules_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

class DocumentPreviewRules : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = dir.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    // A script that stands for LibreOffice.
    QString script(const QString &name, const QByteArray &body)
    {
        const QString path = write(name, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    void TearDown() override { KLSetOfficeConverterProgram(QString()); }

    // Runs a conversion and waits for its answer.
    std::optional<QByteArray> convert(const QString &file, int timeoutMs)
    {
        std::optional<QByteArray> answer;
        int calls = 0;
        TKLOfficePreviewJob job(file, [&](const QByteArray &pdf) {
            answer = pdf;
            ++calls;
        }, timeoutMs);
        EXPECT_TRUE(KLTestWaitUntil([&] { return answer.has_value(); }, 60000));
        EXPECT_FALSE(job.Running());
        EXPECT_EQ(calls, 1);
        return answer;
    }

    QTemporaryDir dir;
};

TEST_F(DocumentPreviewRules, ProviderFollowsTheNamesContentTypeAndRefusesBinaryText)
{
    QFile big(dir.path() + QStringLiteral("/gross.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kPreviewMaxFileBytes + 1));
    big.close();
    struct Case {
        QString name;
        QByteArray data;
        TKLPreviewKind kind;
    };
    const Case cases[] = {
        {QStringLiteral("notiz.xyz"), "Hallo Welt\n", TKLPreviewKind::None},
        {QStringLiteral("ohne"), "Hallo Welt\n", TKLPreviewKind::None},
        {QStringLiteral("notiz.txt"), "Hallo Welt\n", TKLPreviewKind::Text},
        {QStringLiteral("liste.CSV"), "a;b\n1;2\n", TKLPreviewKind::Text},
        {QStringLiteral("kaputt.txt"), QByteArray("ab\0cd", 5), TKLPreviewKind::None},
        {QStringLiteral("bild.png"), "\x89PNG", TKLPreviewKind::Image},
        {QStringLiteral("foto.JPG"), "x", TKLPreviewKind::Image},
        {QStringLiteral("rechnung.pdf"), "%PDF-1.4", TKLPreviewKind::Pdf},
        {QStringLiteral("post.eml"), "Subject: x\r\n\r\nText", TKLPreviewKind::Mail},
        {QStringLiteral("brief.docx"), "PK", TKLPreviewKind::Office},
        {QStringLiteral("tabelle.ods"), "PK", TKLPreviewKind::Office},
        {QStringLiteral("alt.doc"), "x", TKLPreviewKind::Office},
        {QStringLiteral("archiv.zip"), "PK", TKLPreviewKind::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLPreviewKindOf(write(c.name, c.data)), c.kind) << c.name.toStdString();
    EXPECT_EQ(KLPreviewKindOf(big.fileName()), TKLPreviewKind::None);
    EXPECT_EQ(KLPreviewKindOf(dir.path() + QStringLiteral("/fehlt.txt")), TKLPreviewKind::None);
    EXPECT_EQ(KLPreviewKindOf(dir.path()), TKLPreviewKind::None);
    EXPECT_EQ(KLPreviewKindOf(QString()), TKLPreviewKind::None);
}

TEST_F(DocumentPreviewRules, ReadingKeepsTheLimitAndTextsAreCleaned)
{
    const QString file = write(QStringLiteral("a.txt"), "0123456789");
    QByteArray bytes;
    EXPECT_TRUE(KLReadPreviewBytes(file, 4, false, bytes));
    EXPECT_EQ(bytes, QByteArray("0123"));
    EXPECT_FALSE(KLReadPreviewBytes(file, 4, true, bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(KLReadPreviewBytes(file, 10, true, bytes));
    EXPECT_FALSE(KLReadPreviewBytes(dir.path() + QStringLiteral("/fehlt"), 10, false, bytes));

    const struct {
        QByteArray bytes;
        QString text;
    } texts[] = {
        {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e", QStringLiteral("Grüße")},
        {"Gr\xFC\xDF" "e", QStringLiteral("Grüße")},
        {QByteArray("a\0b\x07" "c\td\r\n", 9), QStringLiteral("a b c\td\r\n")},
    };
    for (const auto &t : texts)
        EXPECT_EQ(KLPreviewPlainText(t.bytes), t.text);

    const QString mail = KLPreviewMailText("From: Anna Alt <anna@example.org>\r\nTo: bernd@example.org\r\n"
                                           "Subject: =?UTF-8?Q?Angebot_f=C3=BCr_Dach?=\r\n"
                                           "Content-Type: text/plain; charset=utf-8\r\n\r\nBitte pr\xC3\xBC" "fen.\r\n");
    EXPECT_TRUE(mail.contains(QStringLiteral("Angebot für Dach"))) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("anna@example.org"))) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("Bitte prüfen."))) << mail.toStdString();
    EXPECT_TRUE(KLPreviewMailText(QByteArray("\0\0\0", 3)).isEmpty());
}

TEST_F(DocumentPreviewRules, ConverterAnswersOnceWithThePdfOrNothing)
{
    const QString doc = write(QStringLiteral("Brief.odt"), "PK");
    // the stand-in writes the PDF where LibreOffice would: --outdir <dir> <file>
    KLSetOfficeConverterProgram(script(
        QStringLiteral("ok.sh"),
        "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
        "b=$(basename \"$1\"); printf '%%PDF-1.4 fake' > \"$out/${b%.*}.pdf\"\n"));
    EXPECT_EQ(convert(doc, 20000).value_or("-"), QByteArray("%PDF-1.4 fake"));

    KLSetOfficeConverterProgram(script(QStringLiteral("fails.sh"), "exit 3\n"));
    EXPECT_EQ(convert(doc, 20000).value_or("-"), QByteArray());

    // a converter that hangs is killed after the time-out
    const QString pidFile = dir.path() + QStringLiteral("/pid");
    KLSetOfficeConverterProgram(script(QStringLiteral("hangs.sh"),
                                       "echo $$ > " + QFile::encodeName(pidFile) + "\nexec sleep 600\n"));
    EXPECT_EQ(convert(doc, 300).value_or("-"), QByteArray());
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const QByteArray process = pid.readAll().trimmed();
    ASSERT_FALSE(process.isEmpty());
    EXPECT_TRUE(KLTestWaitUntil([&] { return !QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(process)); }));

    KLSetOfficeConverterProgram(dir.path() + QStringLiteral("/kein-programm"));
    EXPECT_EQ(convert(doc, 20000).value_or("-"), QByteArray());
}

TEST_F(DocumentPreviewRules, LibreOfficeTurnsAnRtfIntoAPdf)
{
    if (KLOfficeConverterProgram().isEmpty())
        GTEST_SKIP() << "no LibreOffice";
    const QString doc = write(QStringLiteral("Brief.rtf"), "{\\rtf1\\ansi Sehr geehrte Damen und Herren\\par}");
    const QByteArray pdf = convert(doc, 60000).value_or(QByteArray());
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(20).toStdString();
}

} // namespace
