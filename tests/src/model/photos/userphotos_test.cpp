// The size of a user photo's thumbnail, the size a loaded picture is brought
// to, and reading and writing photo files.
#include "userphotos.h"

#include "kl_notifier.h"
#include "kl_testsupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

// The height is the photo's height times 50 divided by its width, with the fraction dropped: 300 *
// 50 / 400 is 37.5 and gives 37. For 100000 x 1 that would be 0, so a floor of one pixel applies.
TEST(UserPhotosTest, TheThumbnailIsFiftyPixelsWideAndKeepsTheProportionCutToWholePixels)
{
    const struct {
        QSize photo;
        QSize thumbnail;
    } cases[] = {
        {{200, 300}, {50, 75}},
        {{400, 300}, {50, 37}},   // 37.5 is cut
        {{50, 50}, {50, 50}},
        {{20, 10}, {50, 25}},     // a small photo grows
        {{100000, 1}, {50, 1}},   // never thinner than one pixel
        {{0, 300}, {}},
        {{200, 0}, {}},
    };
    // The empty braces in the two zero cases are a default QSize, which Qt sets to -1 x -1. A
    // photo with a zero side must therefore give an invalid size, and 0 x 0 would fail the
    // comparison.
    for (const auto &c : cases)
        EXPECT_EQ(KLUserPhotoThumbnailSize(c.photo), c.thumbnail) << c.photo.width() << "x" << c.photo.height();
}

// Same rule as for the thumbnail with 400 in place of 50: 333 * 400 / 1000 is 133.2 and gives 133.
// Small pictures are scaled up too, so the width of a valid result does not depend on the input.
TEST(UserPhotosTest, ALoadedPictureBecomesFourHundredPixelsWideCutToWholePixels)
{
    const struct {
        QSize picture;
        QSize photo;
    } cases[] = {
        {{1600, 1200}, {400, 300}},
        {{1000, 333}, {400, 133}},   // 133.2 is cut
        {{200, 100}, {400, 200}},    // a small picture grows
        {{400, 600}, {400, 600}},
        {{100000, 1}, {400, 1}},     // never thinner than one pixel
        {{0, 300}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLUserPhotoSize(c.picture), c.photo) << c.picture.width() << "x" << c.picture.height();
}

TEST(UserPhotosTest, APictureFileThatCannotBeReadShowsTheReadersErrorAndKeepsThePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture at all");
    file.close();
    auto notifier = std::make_shared<test::RecordingNotifier>();
    // From here to the end of the test, messages land in the recorder, so it has to be in place
    // before the first read.
    ScopedNotifier scoped(notifier);
    QImage picture(10, 20, QImage::Format_RGB32);
    // Size and colour are set beforehand so that a failed read which cleared or replaced the
    // picture would show up below.
    picture.fill(Qt::red);
    EXPECT_FALSE(KLReadUserPhotoFile(broken, picture));
    EXPECT_EQ(picture.size(), QSize(10, 20));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtError);
    EXPECT_FALSE(notifier->messages.first().text.isEmpty());

    // a readable file: drawn onto an opaque white bitmap
    QImage transparent(30, 20, QImage::Format_ARGB32);
    // Every pixel is fully transparent, so the white found after reading can come only from the
    // background the file is drawn onto.
    transparent.fill(Qt::transparent);
    const QString png = dir.filePath(QStringLiteral("clear.png"));
    ASSERT_TRUE(transparent.save(png));
    ASSERT_TRUE(KLReadUserPhotoFile(png, picture));
    EXPECT_EQ(picture.size(), QSize(30, 20));
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::white));
    // The recorder is not cleared between the two reads. A count still at one means the successful
    // read reported nothing.
    EXPECT_EQ(notifier->messages.size(), 1);
}

TEST(UserPhotosTest, APhotoIsWrittenAsJpegForItsOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    // The conversion works in place on the image passed in, and the pixel size has to survive it.
    ASSERT_TRUE(KLConvertPhotoToJpeg(photo));
    EXPECT_EQ(photo.size(), QSize(40, 30));
    const QString name = dir.filePath(QStringLiteral("photo.jpg"));
    // an existing file open to everybody is narrowed too
    QFile existing(name);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Read access for others is granted on purpose. Without it the check after saving could pass
    // merely because the file was never open to anyone else.
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    auto notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    ASSERT_TRUE(KLSaveUserPhotoFile(photo, name));
    EXPECT_EQ(QFile::permissions(name) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QImage back;
    ASSERT_TRUE(back.load(name, "JPEG"));
    EXPECT_EQ(back.size(), QSize(40, 30));
    // no suffix: JPEG as well
    const QString bare = dir.filePath(QStringLiteral("photo"));
    ASSERT_TRUE(KLSaveUserPhotoFile(photo, bare));
    EXPECT_TRUE(back.load(bare, "JPEG"));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // a folder that does not exist: the message, false
    EXPECT_FALSE(KLSaveUserPhotoFile(photo, dir.filePath(QStringLiteral("missing/photo.jpg"))));
    // Both earlier saves were silent, so this one message belongs to the failed save into the
    // missing folder.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Foto speichern"));
}
