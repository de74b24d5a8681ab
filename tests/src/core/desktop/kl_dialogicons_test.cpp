// The named pictures of the program: every name the dialogs, notes and kit
// use is a Qt resource holding a picture of its size, found without regard to
// case; any other name gives a null picture with a log line (LoadDialogBitmap)
// or loads nothing (KLLoadNamedPicture). Every picture name the sources use is
// bundled.
#include "fileutil.h"
#include "kl_desktopnotifier.h"
#include "kl_dialogicons.h"
#include "kl_hintwindow.h"
#include "kl_testlocations.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <vector>

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct NamedPicture {
    const char *name;
    int size;
    int height = size;   // when not square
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

// The kit's pictures: header-band icons, dialog-button glyphs, the label
// backgrounds "PNGTHEME1" to "PNGTHEME25" (30 x 26, three slices of 10
// columns) and the first frame of the busy animation.
std::vector<NamedPicture> kitPictures()
{
    std::vector<NamedPicture> pictures = {
        {"PNGINFO", 32},        {"PNGWARNING", 32},     {"PNGHINT", 32},
        {"PNGINFO_S", 16},      {"PNGWARNING_S", 16},   {"PNGHINT_S", 16},
        {"CSBTNOK", 16},        {"CSBTNCANCEL", 16},    {"CSBTNCLOSE", 16},        {"CSBTNSAVE", 16},
        {"CSBTNNEW", 16},       {"CSBTNDELETE", 16},    {"CSBTNHELP", 16},         {"CSBTNEDIT", 16},
        {"CSBTNLEFT", 16},      {"CSBTNRIGHT", 16},     {"CSBTNUP", 16},           {"CSBTNDOWN", 16},
        {"CSBTNDOUBLELEFT", 16}, {"CSBTNDOUBLERIGHT", 16}, {"CSBTNPRINT", 16},     {"CSBTNSEARCH", 16},
        {"CSBTNSAVEANDCLOSE", 16}, {"CSBTNPRINTPREVIEW", 16}, {"CSBTNWIZARD", 16}, {"CSBTNREFRESH", 16},
        {"gifProgressCircleSticksSmall", 24},
    };
    static const std::vector<QByteArray> themes = [] {
        std::vector<QByteArray> names;
        for (int n = 1; n <= 25; ++n)
            names.push_back("PNGTHEME" + QByteArray::number(n));
        return names;
    }();
    for (const QByteArray &name : themes)
        pictures.push_back({name.constData(), 30, 26});
    return pictures;
}

TEST(NamedPictures, EveryKitNameResolvesToAPictureOfItsSize)
{
    for (const NamedPicture &entry : kitPictures()) {
        const QString name = QString::fromLatin1(entry.name);
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(KLNamedPicturePath(name).isEmpty());
        QImage image;
        ASSERT_TRUE(KLLoadNamedPicture(name, image));
        EXPECT_EQ(image.size(), QSize(entry.size, entry.height));
        EXPECT_TRUE(image.hasAlphaChannel());
        // Drawn, not empty: a stroke of pixels is mostly opaque, the corners are clear.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) >= 128;
        EXPECT_GE(drawn, 2 * image.width());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(LoadDialogBitmap(name.toLower()).size(), image.size());
    }
}

// The busy animation loops for ever through frames of one size, each shown a
// while, no two following frames alike.
TEST(NamedPictures, TheBusyAnimationLoops)
{
    const TKLNamedAnimation animation = KLLoadNamedAnimation(QStringLiteral("GIFPROGRESSCIRCLESTICKSSMALL"));
    ASSERT_GE(animation.frames.size(), 8);
    EXPECT_EQ(animation.loopCount, -1);
    ASSERT_EQ(animation.delays.size(), animation.frames.size());
    for (qsizetype i = 0; i < animation.frames.size(); ++i) {
        EXPECT_EQ(animation.frames[i].size(), QSize(24, 24)) << i;
        EXPECT_GT(animation.delays[i], 0) << i;
        EXPECT_NE(animation.frames[i], animation.frames[(i + 1) % animation.frames.size()]) << i;
    }
    EXPECT_TRUE(KLLoadNamedAnimation(QStringLiteral("gifGibtEsNicht")).frames.isEmpty());
    // A still picture is an animation of one frame.
    EXPECT_EQ(KLLoadNamedAnimation(QStringLiteral("icoInfo")).frames.size(), 1);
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

TEST(NamedPictures, NamesAreFoundWithoutRegardToCaseAndUnknownOnesGiveNoPictureAndALogLine)
{
    EXPECT_EQ(LoadDialogBitmap(QStringLiteral("ICOQUESTION")).toImage(),
              LoadDialogBitmap(QStringLiteral("icoQuestion")).toImage());
    EXPECT_EQ(LoadDialogBitmap(QStringLiteral("td_arw")).size(), QSize(16, 16));
    EXPECT_FALSE(LoadDialogIcon(QStringLiteral("hint_icon_clock")).isNull());

    for (const QString &bad : {QStringLiteral("icoGibtEsNicht"), QString(), QStringLiteral("images/icoInfo.png"),
                               QStringLiteral("icoInfo.png")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(DialogResourceExists(bad));
        ClearRecentLogLines();
        QPixmap picture;
        EXPECT_NO_THROW(picture = LoadDialogBitmap(bad));
        EXPECT_TRUE(picture.isNull());
        const QStringList lines = RecentLogLines();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.front().endsWith(
            QStringLiteral("LoadDialogBitmap: no picture \"%1\", the dialog shows its standard icon").arg(bad)))
            << lines.front().toStdString();
        EXPECT_TRUE(LoadDialogIcon(bad).isNull());
        EXPECT_TRUE(KLNamedPicturePath(bad).isEmpty());
    }
}

namespace {

// The picture names written in the sources: the string literals of the
// pictures' families (message icons "ico...", the task dialog's "TD_...", the
// notes' "HINT_ICON_...", the buttons' "CSBTN...", the header bands' and label
// backgrounds' "PNG...", the animations' "gif...") and every literal handed
// straight to a lookup of a named picture.
QSet<QString> pictureNamesInTheSources()
{
    static const QRegularExpression family(QStringLiteral(
        R"re("((?:ico|TD_|HINT_ICON_|CSBTN|PNG|gif)[A-Z][A-Za-z0-9_]*)")re"));
    static const QRegularExpression lookup(QStringLiteral(
        R"re((?:KLLoadNamedPicture|KLNamedPicturePath|LoadDialogBitmap|LoadDialogIcon|KLLoadNamedAnimation|DialogResourceExists)\((?:QStringLiteral\(|u)?"([^"]+)")re"));
    QSet<QString> names;
    for (const char *root : {"/../src", "/../BIBLIOTHEK"}) {
        QDirIterator files(kl::test::testsSourcePath(root), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpression *pattern : {&family, &lookup})
                for (const QRegularExpressionMatch &m : pattern->globalMatch(text))
                    names.insert(m.captured(1));
        }
    }
    return names;
}

} // namespace

TEST(NamedPictures, EveryPictureNameTheSourcesUseIsBundledAndLoads)
{
    const QSet<QString> names = pictureNamesInTheSources();
    // The walk itself found the sources: names of every family are among them.
    for (const char *known : {"icoDelete", "icoUserInfo", "TD_ARW", "HINT_ICON_CLOCK", "CSBTNOK", "PNGTHEME25",
                              "gifProgressCircleSticksSmall", "clock_arrow_left.png"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(known))) << known;
    QStringList missing;
    for (const QString &name : names) {
        QImage image;
        if (!KLLoadNamedPicture(name, image) || image.width() < 16 || image.height() < 16)
            missing << name;
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// The pictures the callers of the message dialogs name are drawn for the
// dialogs' 32 pixels, on a clear ground.
TEST(NamedPictures, TheCallersMessagePicturesAreDrawnAtTheDialogsSize)
{
    for (const char *name : {"icoDelete", "icoOK", "icoDBPatch", "icoUserInfo", "icoHint", "icoUserAdd", "icoUpdate",
                             "icoSync", "icoPrinter", "icoEmail", "icoDeactivate", "icoCopy", "icoClock"}) {
        SCOPED_TRACE(name);
        const QImage image = resourceImage(QString::fromLatin1(name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(32, 32));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) >= 128;
        EXPECT_GE(drawn, 200);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
}

// The lookup without exceptions: an unknown name loads nothing and leaves the
// image as it was; the names just past the kit's lists are unknown too.
TEST(NamedPictures, UnknownNamesLoadNothingAndKeepTheImage)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QImage before = image;
    for (const QString &bad : {QStringLiteral("PNGTHEME0"), QStringLiteral("PNGTHEME26"), QStringLiteral("CSBTNFOO"),
                               QString(), QStringLiteral(":/icoInfo"), QStringLiteral("PNGINFO.png")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(KLLoadNamedPicture(bad, image));
        EXPECT_EQ(image, before);
        EXPECT_TRUE(LoadDialogBitmap(bad).isNull());
    }
    EXPECT_TRUE(KLLoadNamedPicture(QStringLiteral("pngtheme7"), image));
    EXPECT_EQ(image.size(), QSize(30, 26));
}
