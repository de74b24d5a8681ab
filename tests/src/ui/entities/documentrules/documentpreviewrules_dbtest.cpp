// The file a stored document is previewed from, on every test server: data
// safe content as a remembered file of the private temporary folder with a
// plain extension only, a link at its path, and nothing for a missing row or
// an unusable key.

#include "documentpreviewrules.h"

#include "../../../model/documents_testkit.h"
#include "documentstore.h"
#include "internet.h"
#include "kl_qstringprint.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class DocumentPreviewSourceDbTest : public DocumentDbTest {};

TEST_F(DocumentPreviewSourceDbTest, ContentGoesToAPrivateTemporaryFileAndALinkStaysWhereItLies)
{
    const QString picture = sourceFile(QStringLiteral("quelle/bild.png"), "PNGDATA");
    const QString key = AddDocumentFromFile(picture, QString(), kClient, QString(), QString(), QString(), QString(),
                                            dtDatabase);
    ASSERT_FALSE(key.isEmpty()) << notifier->texts().join(u'\n').toStdString();

    struct Case {
        QString stored;
        QString suffix;   // of the temporary file
    };
    const Case cases[] = {
        {QStringLiteral("bild.png"), QStringLiteral("png")},
        {QStringLiteral("../x"), QString()},
        {QStringLiteral("a.exe "), QString()},
        {QStringLiteral("lang.abcdefghi"), QString()},
        {QStringLiteral("b.Jpeg"), QStringLiteral("Jpeg")},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("update documents set filename = ? where document_nr = ?"), {c.stored, key});
        const TKLPreviewSource source = KLPreviewSourceOfDocument(key, main);
        ASSERT_TRUE(source.found) << c.stored.toStdString();
        EXPECT_TRUE(source.temporary);
        EXPECT_EQ(source.hint, c.stored);
        EXPECT_EQ(QFileInfo(source.fileName).absolutePath() + u'/', GetTempDir()) << source.fileName.toStdString();
        EXPECT_EQ(QFileInfo(source.fileName).suffix(), c.suffix) << c.stored.toStdString();
        EXPECT_EQ(readFile(source.fileName), QByteArray("PNGDATA"));
        EXPECT_TRUE(RememberedTempFiles().contains(source.fileName));
        QFile::remove(source.fileName);
    }

    const QString linked = sourceFile(QStringLiteral("quelle/liste.csv"), "a;b");
    const TKLPreviewSource link = KLPreviewSourceOfDocument(
        AddDocumentFromFile(linked, QString(), kClient, QString(), QString(), QString(), QString(), dtLink), main);
    EXPECT_TRUE(link.found);
    EXPECT_FALSE(link.temporary);
    EXPECT_EQ(link.fileName, QDir::cleanPath(linked));

    for (const QString &bad : {testKey(77), QStringLiteral("abc"), QStringLiteral("' or ''='"), QString()})
        EXPECT_FALSE(KLPreviewSourceOfDocument(bad, main).found) << bad.toStdString();
}

} // namespace
