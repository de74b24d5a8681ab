// The users' photos and thumbnails in userphotos, on every test server.
#include "userphotos.h"

#include "../klentities_testkit.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace kl;
using namespace kl::test;

namespace {

const QString U1 = testKey(1);

class UserPhotosDbTest : public EntityDbTest {
protected:
    UserPhotosDbTest()
    {
        needLevelTables({QStringLiteral("userphotos")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
    }
    // A portrait photo: a light background with a dark block, so that its
    // JPEG is no plain colour.
    static QImage photo(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(230, 220, 200));
        for (int y = height / 4; y < height / 2; ++y)
            for (int x = width / 4; x < 3 * width / 4; ++x)
                image.setPixel(x, y, qRgb(40, 60, 90));
        return image;
    }
    // The stored JPEG column of the user's live row, decoded.
    QImage stored(const QString &column)
    {
        auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from userphotos where user_nr = :u and storniert is null").arg(column),
            {{QStringLiteral("u"), U1}}, false, main);
        QImage image;
        if (!q->IsEmpty())
            image.loadFromData(q->Fields(0).Value().toByteArray(), "JPEG");
        return image;
    }
    int rows(const QString &condition)
    {
        return count(QStringLiteral("select count(*) from userphotos where user_nr = :u and %1").arg(condition),
                     {{QStringLiteral("u"), U1}});
    }
    QString liveKey()
    {
        return text(QStringLiteral("select userphoto_nr from userphotos where user_nr = :u and storniert is null"),
                    {{QStringLiteral("u"), U1}});
    }
};

TEST_F(UserPhotosDbTest, APhotoIsStoredAsJpegWithItsThumbnailAndLoadedBack)
{
    ASSERT_TRUE(SaveUserPhoto(U1, photo(200, 300)));
    EXPECT_EQ(stored(QStringLiteral("photo")).size(), QSize(200, 300));
    EXPECT_EQ(stored(QStringLiteral("thumbnail")).size(), QSize(50, 75));
    EXPECT_EQ(rows(QStringLiteral("storniert is null")), 1);
    EXPECT_EQ(dateTime(QStringLiteral("select date_created from userphotos where user_nr = :u"),
                       {{QStringLiteral("u"), U1}}),
              QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
    EXPECT_EQ(dateTime(QStringLiteral("select lastchange from userphotos where user_nr = :u"),
                       {{QStringLiteral("u"), U1}}),
              QDateTime(QDate(2025, 3, 10), QTime(11, 0)))
        << "UTC";

    QImage loaded;
    ASSERT_TRUE(LoadUserPhoto(U1, loaded));
    EXPECT_EQ(loaded.size(), QSize(200, 300));
    // The dark block survives the JPEG round trip.
    EXPECT_LT(qGray(loaded.pixel(100, 100)), 100);
    EXPECT_GT(qGray(loaded.pixel(100, 250)), 180);

    // Saving again rewrites the live row under a new key.
    const QString firstKey = liveKey();
    ASSERT_TRUE(SaveUserPhoto(U1, photo(400, 300)));
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 1);
    EXPECT_NE(liveKey(), firstKey);
    EXPECT_EQ(stored(QStringLiteral("thumbnail")).size(), QSize(50, 37));

    // Deleted: nothing to load; a new photo is a new row.
    EXPECT_TRUE(DeleteUserPhoto(U1));
    EXPECT_EQ(rows(QStringLiteral("storniert is null")), 0);
    EXPECT_FALSE(LoadUserPhoto(U1, loaded));
    EXPECT_EQ(loaded.size(), QSize(200, 300)) << "the picture is left alone";
    ASSERT_TRUE(SaveUserPhoto(U1, photo(60, 60)));
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 2);
    EXPECT_EQ(rows(QStringLiteral("storniert is null")), 1);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UserPhotosDbTest, ADamagedPhotoLoadsNothingSilentlyAndAnEmptyPictureIsRefusedWithAMessage)
{
    exec(QStringLiteral("insert into userphotos (userphoto_nr, user_nr, photo) values (?, ?, ?)"),
         {testKey(2), U1, QByteArray("\xff\xd8 kein JPEG")});
    QImage picture = photo(10, 10);
    EXPECT_FALSE(LoadUserPhoto(U1, picture));
    EXPECT_EQ(picture.size(), QSize(10, 10));
    EXPECT_TRUE(notifier->messages.isEmpty());

    exec(QStringLiteral("delete from userphotos"));
    EXPECT_FALSE(SaveUserPhoto(U1, QImage()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Das Foto kann nicht als JPEG gespeichert werden."));
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 0);
}

TEST_F(UserPhotosDbTest, AbsentOrBadKeysTouchNoRow)
{
    QImage picture;
    for (const QString &key : {QString(), test::kNoneKey, QStringLiteral("1 or 1=1")}) {
        EXPECT_EQ(statementsOf([&] {
                      EXPECT_FALSE(SaveUserPhoto(key, photo(20, 20)));
                      EXPECT_FALSE(LoadUserPhoto(key, picture));
                      EXPECT_FALSE(DeleteUserPhoto(key));
                  }),
                  0);
    }
}

} // namespace
