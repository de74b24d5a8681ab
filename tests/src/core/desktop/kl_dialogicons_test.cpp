// The named pictures of the dialogs and notes: every name they use is a Qt
// resource holding a picture of its size, found without regard to case; any
// other name raises.
#include "kl_desktopnotifier.h"
#include "kl_dialogicons.h"
#include "kl_hintwindow.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct NamedPicture {
    const char *name;
    int size;
};

// The names the message dialogs and the task dialog ask for, with the size
// their layout is made for.
const NamedPicture kDialogPictures[] = {
    {"icoQuestion", 32}, {"icoInfo", 32},    {"icoWarning", 32},  {"icoError", 32},    {"icoSave", 32},
    {"icoShield", 32},   {"TD_SHIELD", 32},  {"TD_ARW", 16},      {"TD_ARWHOT", 16},   {"TD_ARWDOWN", 16},
    {"TD_ARWDIS", 16},   {"TD_EXP", 19},     {"TD_EXPHOT", 19},   {"TD_EXPDOWN", 19},  {"TD_COLP", 19},
    {"TD_COLPHOT", 19},  {"TD_COLPDOWN", 19},
};

// The resource itself, read as a file of the resource system.
QImage resourceImage(const QString &name)
{
    return QImage(QStringLiteral(":/") + name);
}

} // namespace

TEST(NamedPictures, EveryDialogNameIsAResourcePictureOfItsSize)
{
    for (const NamedPicture &entry : kDialogPictures) {
        const QString name = QString::fromLatin1(entry.name);
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(DialogResourceExists(name));
        const QImage image = resourceImage(name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(entry.size, entry.size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(LoadDialogBitmap(name).size(), image.size());
    }
}

TEST(NamedPictures, EveryNotificationTypeNamesAResource)
{
    for (const TMsgDlgType type : {TMsgDlgType::mtWarning, TMsgDlgType::mtError, TMsgDlgType::mtInformation,
                                   TMsgDlgType::mtConfirmation}) {
        TNotification message;
        message.type = type;
        const QString name = NotificationIconName(message);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(DialogResourceExists(name));
        EXPECT_FALSE(resourceImage(name).isNull());
    }
}

TEST(NamedPictures, EveryHintStyleIsAResourceScaledToTheNote)
{
    for (const THintStyle style : {hsInformation, hsAbout, hsWarning, hsQuestion, hsLightBulb, hsHourglass, hsClock}) {
        const QString name = KLHintIconName(style);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(name.startsWith(QStringLiteral("HINT_ICON_")));
        EXPECT_TRUE(DialogResourceExists(name));
        const QImage image = resourceImage(name);
        ASSERT_FALSE(image.isNull());
        // Drawn for twice the note's 16 pixels, so that 120 and 144 DPI stay sharp.
        EXPECT_EQ(image.size(), QSize(32, 32));
        for (const int size : {16, 20, 24})
            EXPECT_EQ(KLHintIcon(style, size).size(), QSize(size, size));
    }
    EXPECT_TRUE(KLHintIconName(hsNone).isEmpty());
    EXPECT_TRUE(KLHintIcon(hsNone).isNull());
}

TEST(NamedPictures, NamesAreFoundWithoutRegardToCaseAndUnknownOnesRaise)
{
    EXPECT_EQ(LoadDialogBitmap(QStringLiteral("ICOQUESTION")).toImage(),
              LoadDialogBitmap(QStringLiteral("icoQuestion")).toImage());
    EXPECT_EQ(LoadDialogBitmap(QStringLiteral("td_arw")).size(), QSize(16, 16));
    EXPECT_FALSE(LoadDialogIcon(QStringLiteral("hint_icon_clock")).isNull());

    for (const QString &bad : {QStringLiteral("icoGibtEsNicht"), QString(), QStringLiteral("images/icoInfo.png"),
                               QStringLiteral("icoInfo.png")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(DialogResourceExists(bad));
        try {
            LoadDialogBitmap(bad);
            ADD_FAILURE() << "no exception";
        } catch (const EResNotFound &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Resource %1 not found").arg(bad));
        }
        EXPECT_THROW(LoadDialogIcon(bad), EResNotFound);
    }
}
