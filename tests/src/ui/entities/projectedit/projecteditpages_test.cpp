// The document preview of the project dialog's documents page and the
// registry of the lists later views put on the dialog's pages, offscreen and
// without a database.

#include "kl_desktop.h"
#include "projecteditpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

QPushButton *openButton(TKLDocumentPreview &preview)
{
    return preview.findChild<QPushButton *>(QStringLiteral("btnPreviewOpen"));
}

TEST(ProjectEditDocumentPreview, AStoredExtensionWithAPathGivesAFileWithoutExtensionInTheTemporaryFolder)
{
    TKLDocumentPreview preview;
    ASSERT_TRUE(preview.ShowStoredDocument(QByteArray("%PDF-1.4 nichts"), QStringLiteral("../x")));
    const QFileInfo file(preview.TemporaryFileName());
    EXPECT_EQ(file.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("klpreview-")));
    EXPECT_TRUE(file.suffix().isEmpty()) << file.fileName().toStdString();
    // the document is readable by its owner only
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(preview.ShownFile(), file.absoluteFilePath());
    // the next document replaces the temporary file, which goes
    const QString first = file.absoluteFilePath();
    ASSERT_TRUE(preview.ShowStoredDocument(QByteArray("zwei"), QStringLiteral(".txt")));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(QFileInfo(preview.TemporaryFileName()).suffix(), QStringLiteral("txt"));
}

TEST(ProjectEditDocumentPreview, PicturesShowInTheLabelOtherFilesOpenWithTheDesktop)
{
    auto desktop = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scoped(desktop);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("plan.jpeg"));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "JPEG"));
    const QString pdf = dir.filePath(QStringLiteral("angebot.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
    }
    TKLDocumentPreview preview;
    preview.ShowDocumentPreview(picture);
    EXPECT_TRUE(preview.ShowsPicture());
    EXPECT_TRUE(openButton(preview)->isHidden());
    preview.ShowDocumentPreview(pdf);
    EXPECT_FALSE(preview.ShowsPicture());
    ASSERT_FALSE(openButton(preview)->isHidden());
    openButton(preview)->click();
    EXPECT_EQ(desktop->lastOpenedUrl(), QUrl::fromLocalFile(pdf).toString());
    // a file that is not there shows nothing
    preview.ShowDocumentPreview(dir.filePath(QStringLiteral("fehlt.png")));
    EXPECT_TRUE(preview.ShownFile().isEmpty());
    EXPECT_TRUE(openButton(preview)->isHidden());
    EXPECT_FALSE(preview.ShowsPicture());
}

TEST(ProjectEditPageRegistry, RegisteredListsAndTheOverviewMakeTheirPagesAvailable)
{
    TKLProjectEditPageRegistry registry;
    EXPECT_EQ(registry.Registered(), TKLProjectEditPageSet());
    registry.RegisterList(TKLProjectEditPage::Historie, {[](QWidget *p) { return new QLabel(p); }, {}, {}, {}});
    // a list without a factory counts as none
    registry.RegisterList(TKLProjectEditPage::Angebote, {});
    registry.RegisterOverview({[](QWidget *p) { return new QLabel(p); }, {}});
    const TKLProjectEditPageSet set = registry.Registered();
    EXPECT_TRUE(set.contains(TKLProjectEditPage::Historie));
    EXPECT_TRUE(set.contains(TKLProjectEditPage::Uebersicht));
    EXPECT_FALSE(set.contains(TKLProjectEditPage::Angebote));
    EXPECT_EQ(registry.List(TKLProjectEditPage::Angebote), nullptr);
    registry.UnregisterList(TKLProjectEditPage::Historie);
    registry.UnregisterOverview();
    EXPECT_EQ(registry.Registered(), TKLProjectEditPageSet());
}

} // namespace
} // namespace kl::test
