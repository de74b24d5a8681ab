// Decoding what is dropped onto a document list: plain files and folders,
// symbolic links and ".desktop" entries standing for their targets, ".eml"
// files and a "message/rfc822" payload as mails (the temporary file's safe
// name, its mode, its removal), the first line deciding, and the reasons for
// paths that cannot be read.

#include "documentdrop.h"
#include "documentdrop_testkit.h"

#include "internet.h"
#include "kl_testsupport.h"
#include "kl_unprivileged.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Feeds QMimeData built by droppedUris and droppedMessage to KLDecodeDocumentDrop and compares the
// kind, the files or mails and the refused texts that come back. The paths are real files, links
// and folders, since the result depends on what the disk holds and on who may read it. A message
// payload goes one step further: decoding writes a temporary file, which KLRemoveDropTemporaries
// deletes when it is given the same drop. The header test at the end needs no files and calls
// KLMailHeader directly.
class DocumentDropDecoding : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const QString &name, const QByteArray &data = "Inhalt")
    {
        const QString path = dir.filePath(name);
        // Names such as "ziel/Plan.dwg" need their folder first; mkpath also succeeds when it
        // exists already.
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, data);
        return path;
    }
    // GoogleTest builds a new fixture for each test, so names cannot clash between tests; the
    // folder goes with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(DocumentDropDecoding, FilesFoldersAndLinksStandForTheirTargets)
{
    const QString plain = file(u"Angebot.pdf"_s);
    const QString target = file(u"ziel/Plan.dwg"_s);
    const QString tool = file(u"bin/zeichnen.sh"_s);
    const QString folder = dir.filePath(u"ziel"_s);
    const QString symlink = dir.filePath(u"Plan-Verknüpfung"_s);
    ASSERT_TRUE(QFile::link(target, symlink));
    // The Exec line is split: the program becomes the path, "--blatt A3" the parameter, and the
    // placeholder %f is dropped.
    const QString desktop = file(u"Zeichnen.desktop"_s, "[Desktop Entry]\nType=Application\nName=Zeichnen\n"
                                                         "Exec=" + tool.toUtf8() + " --blatt A3 %f\n");

    const TKLDocumentDrop drop = KLDecodeDocumentDrop(*droppedUris({plain, symlink, desktop, folder}));

    EXPECT_EQ(drop.kind, TKLDocumentDropKind::Files);
    EXPECT_TRUE(drop.refused.isEmpty()) << drop.refused.join(u'|').toStdString();
    // Stops here on a wrong count: the loop below indexes want by the position in drop.files, and
    // a fifth file would read past its end.
    ASSERT_EQ(drop.files.size(), 4u);
    struct Want {
        QString path, parameter, linkFile;
        bool isFolder;
    };
    const Want want[] = {
        {plain, QString(), QString(), false},
        {target, QString(), symlink, false},
        {tool, u"--blatt A3"_s, desktop, false},
        {folder, QString(), QString(), true},
    };
    for (size_t i = 0; i < drop.files.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drop.files[i].path, want[i].path);
        EXPECT_EQ(drop.files[i].parameter, want[i].parameter);
        EXPECT_EQ(drop.files[i].linkFile, want[i].linkFile);
        EXPECT_EQ(drop.files[i].isFolder, want[i].isFolder);
    }
    EXPECT_TRUE(KLDocumentDropOffered(droppedUris({plain}).get()));
}

TEST_F(DocumentDropDecoding, MissingAndUnreadablePathsAreLeftOutWithTheirReason)
{
    const QString kept = file(u"a.txt"_s);
    const QString closed = file(u"geschlossen.txt"_s);
    const QString gone = dir.filePath(u"weg.txt"_s);
    const QString brokenLink = dir.filePath(u"kaputt"_s);
    ASSERT_TRUE(QFile::link(gone, brokenLink));
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::WriteOwner));
    // QTemporaryDir creates its folder for the owner alone; without these bits another user could
    // not reach kept either.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                      | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::ReadOther));

    // decoded as an ordinary user, for whom the closed file cannot be read
    const int failed = RunUnprivileged([&] {
        const TKLDocumentDrop drop = KLDecodeDocumentDrop(*droppedUris({kept, closed, gone, brokenLink}));
        // 1 stands for a wrong kind or file list, 2 for wrong reasons, so the number returned
        // tells which half failed.
        if (drop.kind != TKLDocumentDropKind::Files || drop.files.size() != 1 || drop.files[0].path != kept)
            return 1;
        // Reasons follow the order of the dropped lines. The broken link is reported by the path
        // it points to, not by its own, so the text for gone comes twice.
        const QStringList want{u"Datei \"%1\" kann nicht gelesen werden."_s.arg(closed),
                               u"Datei \"%1\" nicht gefunden."_s.arg(gone), u"Datei \"%1\" nicht gefunden."_s.arg(gone)};
        return drop.refused == want ? 0 : 2;
    });
    EXPECT_EQ(failed, 0);

    // the first line decides: a missing first path makes no file drop
    const TKLDocumentDrop none = KLDecodeDocumentDrop(*droppedUris({gone, kept}));
    EXPECT_EQ(none.kind, TKLDocumentDropKind::Nothing);
    // kept exists and is readable, yet it is not taken, as gone stands before it.
    EXPECT_TRUE(none.files.empty());
    EXPECT_EQ(none.refused.first(), u"Datei \"%1\" nicht gefunden."_s.arg(gone));
}

TEST_F(DocumentDropDecoding, EmlFilesAreMailsWithTheirSubjects)
{
    const QString a = file(u"a.eml"_s, "From: x@example.org\r\nSubject: Angebot\r\n Teil 2\r\n\r\nText\r\n");
    // White space between two neighbouring encoded words is not part of the text, hence
    // "Rückfragezum" without a blank; the underscore in the second word does stand for one. This
    // mail ends its lines with a bare LF, the first one with CRLF and a folded subject.
    const QString b = file(u"b.eml"_s, "Subject: =?UTF-8?B?UsO8Y2tmcmFnZQ==?= =?ISO-8859-1?Q?zum_Ma=DF?=\n\nText\n");
    const TKLDocumentDrop drop = KLDecodeDocumentDrop(*droppedUris({a, b}));
    EXPECT_EQ(drop.kind, TKLDocumentDropKind::Mails);
    ASSERT_EQ(drop.mails.size(), 2u);
    EXPECT_EQ(drop.mails[0].file, a);
    EXPECT_EQ(drop.mails[0].subject, u"Angebot Teil 2"_s);
    EXPECT_FALSE(drop.mails[0].temporary);
    EXPECT_EQ(drop.mails[1].subject, u"Rückfragezum Maß"_s);
}

TEST_F(DocumentDropDecoding, MessagePayloadBecomesAPrivateTemporaryFileOfASafeName)
{
    struct Case {
        QByteArray subject;
        QString namePart;  // empty: only safe
    };
    // The second subject is cut after 40 characters, that is after "vierzig", and then gets its
    // closing underscore; an empty one leaves two underscores side by side. The explicit length 7
    // keeps the null byte and what follows it, where the constructor would otherwise stop after
    // "a".
    const Case cases[] = {
        {"Angebot Dach", u"email_Angebot Dach_"_s},
        {"Sehr langer Betreff mit mehr als vierzig Zeichen am Stück",
         u"email_Sehr langer Betreff mit mehr als vierzig_"_s},
        {"", u"email__"_s},
        {"../../etc/passwd", QString()},
        {QByteArray("a\0b/c\\d", 7), QString()},
        {"..", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.namePart.toStdString());
        const QByteArray mail = "From: a@example.org\r\nSubject: " + c.subject + "\r\n\r\nHallo\r\n";
        const TKLDocumentDrop drop = KLDecodeDocumentDrop(*droppedMessage(mail));
        ASSERT_EQ(drop.kind, TKLDocumentDropKind::Mails);
        ASSERT_EQ(drop.mails.size(), 1u);
        const TKLDroppedMail &m = drop.mails[0];
        EXPECT_TRUE(m.temporary);
        const QFileInfo info(m.file);
        const QString part = KLMailFileNamePart(m.subject);
        if (!c.namePart.isEmpty())
            EXPECT_EQ(part, c.namePart);
        EXPECT_TRUE(part.startsWith(u"email_"_s));
        for (const QString bad : {u"/"_s, u"\\"_s, u".."_s, QString(QChar(0))})
            EXPECT_FALSE(part.contains(bad)) << part.toStdString();
        EXPECT_TRUE(info.fileName().startsWith(part)) << info.fileName().toStdString();
        EXPECT_TRUE(info.fileName().endsWith(u".eml"_s));
        // Canonical paths are compared, so a temporary folder reached through a symbolic link
        // still counts as the same one.
        EXPECT_EQ(QFileInfo(info.absolutePath()).canonicalFilePath(),
                  QFileInfo(QFileInfo(MakeTempFileName(u".x"_s, true)).absolutePath()).canonicalFilePath());
        EXPECT_EQ(readFile(m.file), mail);
        EXPECT_EQ(info.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
        // Content and mode have to be checked before this call, which deletes the file.
        KLRemoveDropTemporaries(drop);
        EXPECT_FALSE(QFileInfo::exists(m.file));
    }
    EXPECT_TRUE(KLDocumentDropOffered(droppedMessage("Subject: x\r\n\r\n").get()));
    EXPECT_FALSE(KLDocumentDropOffered(std::make_unique<QMimeData>().get()));
}

} // namespace
} // namespace kl::test

TEST(MailHeaders, AnyHeaderDecodedFoldedAndFirstOfSeveral)
{
    // The fold after the encoded name ends as one blank before the address. Of the two X-Priority
    // lines the first counts, giving 2. Names match whatever their case, and a header that is not
    // there, such as date, gives an empty string.
    const QByteArray message = "From: =?ISO-8859-1?Q?J=FCrgen?=\r\n <j@example.org>\r\nSubject: Hallo\r\n"
                               "X-Priority: 2\r\nX-Priority: 5\r\n\r\nSubject: im Text\r\n";
    struct Row {
        QByteArray name;
        QString value;
    };
    for (const Row &row : {Row{"from", QStringLiteral("Jürgen <j@example.org>")}, Row{"SUBJECT", QStringLiteral("Hallo")},
                           Row{"x-priority", QStringLiteral("2")}, Row{"date", QString()}}) {
        SCOPED_TRACE(row.name.constData());
        EXPECT_EQ(kl::KLMailHeader(message, row.name), row.value);
    }
}
