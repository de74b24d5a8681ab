// Scanning: a folder of images as the source, the SANE "test" device reached
// through a dll.conf of the test's own (SANE_CONFIG_DIR), the kept source
// and its choice, the JPEG file handed on and the error without a device.

#include "scannerbackend.h"

#include "kl_scopedcurrentuser.h"
#include "kl_testsupport.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

class Scanning : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        notes = std::make_shared<RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notes);
    }
    // The folder with the named pages, each a small image of its own colour.
    QString pages(const QStringList &names)
    {
        const QString folder = dir.filePath(u"scans"_s);
        QDir().mkpath(folder);
        int hue = 0;
        for (const QString &name : names) {
            if (!name.endsWith(u".png"_s)) {
                writeFile(folder + u'/' + name, "no picture");
                continue;
            }
            QImage page(40, 30, QImage::Format_RGB32);
            page.fill(QColor::fromHsv(hue += 60, 255, 255));
            EXPECT_TRUE(page.save(folder + u'/' + name));
        }
        return folder;
    }
    // Every page file handed on: its name, its image and whether others may read it.
    struct Handed {
        QString file;
        QImage image;
        QFileDevice::Permissions permissions;
    };
    std::vector<Handed> scan(ScannerBackend &backend, bool chooseAgain, bool *started = nullptr)
    {
        std::vector<Handed> out;
        const bool ok = KLScanPages(backend, chooseAgain, nullptr, [&](const QString &file) {
            out.push_back({file, QImage(file), QFile::permissions(file)});
            QFile::remove(file);
        });
        if (started)
            *started = ok;
        return out;
    }

    QTemporaryDir dir;
    std::shared_ptr<RecordingNotifier> notes;
    std::unique_ptr<ScopedNotifier> scoped;
    ScopedCurrentUser user{u"{5CA11E25-0000-4000-8000-000000000001}"_s};
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
};

TEST_F(Scanning, FolderPagesBecomeJpegFilesOfTheScannerName)
{
    auto backend = KLCreateFolderScanner(pages({u"b.png"_s, u"a.png"_s, u"notes.txt"_s}));
    bool started = false;
    const auto handed = scan(*backend, false, &started);
    EXPECT_TRUE(started);
    // the text file is no page; the pages come by name
    ASSERT_EQ(handed.size(), 2u);
    for (const Handed &h : handed) {
        EXPECT_TRUE(h.file.endsWith(u"_klscanner.jpg"_s)) << h.file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(h.file));
        EXPECT_EQ(h.image.size(), QSize(40, 30));
        EXPECT_FALSE(h.permissions & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    }
    // JPEG: the colour survives roughly; "a.png" (hue 120) came first
    EXPECT_NEAR(QColor(handed[0].image.pixel(20, 15)).hue(), 120, 8);
    EXPECT_NEAR(QColor(handed[1].image.pixel(20, 15)).hue(), 60, 8);
    // the one source was chosen and kept by its name
    EXPECT_EQ(KLReadUserParam(u"TWAIN"_s, u"SelectedSource"_s, QString()).toString(), u"Ordner scans"_s);
}

TEST_F(Scanning, KeptSourceIsTakenWithoutAskingUnlessChosenAgain)
{
    auto backend = KLCreateFolderScanner(pages({u"a.png"_s}));
    KLWriteUserParam(u"TWAIN"_s, u"SelectedSource"_s, u"Ordner scans"_s);
    EXPECT_EQ(scan(*backend, false).size(), 1u);
    EXPECT_TRUE(notes->messages.isEmpty());

    // Shift held: the choice opens; cancelled, nothing is scanned
    notes->answers = {mrCancel};
    bool started = true;
    EXPECT_TRUE(scan(*backend, true, &started).empty());
    EXPECT_FALSE(started);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, u"Scanner wählen"_s);
    EXPECT_EQ(notes->messages[0].buttonCaptions, QStringList{u"Ordner scans"_s});
}

TEST_F(Scanning, MissingFolderShowsTheNoScannerError)
{
    auto backend = KLCreateFolderScanner(dir.filePath(u"nowhere"_s));
    bool started = true;
    EXPECT_TRUE(scan(*backend, false, &started).empty());
    EXPECT_FALSE(started);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].text, u"Es wurde kein TWAIN-Kompatibler Scanner gefunden."_s);
    EXPECT_EQ(notes->messages[0].type, TMsgDlgType::mtError);
}

// SANE with only the "test" backend configured: its two devices are listed,
// the chosen one scans a colour page in three passes.
class SaneScanning : public Scanning {
protected:
    void SetUp() override
    {
        Scanning::SetUp();
        writeFile(dir.filePath(u"dll.conf"_s), configured);
        // colour in three passes (one frame per channel), 80 x 100 mm at 50 dpi
        writeFile(dir.filePath(u"test.conf"_s), "number_of_devices 2\nmode Color\ndepth 8\nthree-pass true\n"
                                                "three-pass-order RGB\nresolution 50.0\n"
                                                "test-picture \"Color pattern\"\ngeometry_min 0.0\n"
                                                "geometry_max 200.0\ngeometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\n"
                                                "br_x 80.0\nbr_y 100.0\nresolution_min 1.0\n"
                                                "resolution_max 1200.0\nresolution_quant 1.0\n");
        saved = qgetenv("SANE_CONFIG_DIR");
        qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (saved.isEmpty())
            qunsetenv("SANE_CONFIG_DIR");
        else
            qputenv("SANE_CONFIG_DIR", saved);
    }
    QByteArray configured = "test\n";
    QByteArray saved;
};

TEST_F(SaneScanning, TestDeviceScansOnePage)
{
    auto backend = KLCreateSaneScanner();
    QString error;
    ASSERT_TRUE(backend->Load(error)) << error.toStdString();
    QStringList names;
    for (const TKLScannerSource &s : backend->Sources())
        names << s.name;
    EXPECT_TRUE(names.contains(u"test:0"_s)) << names.join(u',').toStdString();

    KLWriteUserParam(u"TWAIN"_s, u"SelectedSource"_s, u"test:0"_s);
    bool started = false;
    const auto handed = scan(*backend, false, &started);
    EXPECT_TRUE(started);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(handed[0].file.endsWith(u"_klscanner.jpg"_s));
    EXPECT_EQ(handed[0].image.size(), QSize(157, 196));
    // the colour pattern: the three frames make more than grey
    const QImage &page = handed[0].image;
    int coloured = 0;
    for (int y = 0; y < page.height(); y += 7)
        for (int x = 0; x < page.width(); x += 7)
            if (QColor(page.pixel(x, y)).saturation() > 128)
                ++coloured;
    EXPECT_GT(coloured, 50);
    EXPECT_TRUE(notes->texts().isEmpty()) << notes->texts().join(u'|').toStdString();
    backend->Unload();
    EXPECT_FALSE(backend->IsLoaded());
}

class SaneWithoutBackends : public SaneScanning {
protected:
    void SetUp() override
    {
        configured = "# nothing\n";
        SaneScanning::SetUp();
    }
};

TEST_F(SaneWithoutBackends, NoDeviceShowsTheNoScannerError)
{
    auto backend = KLCreateSaneScanner();
    bool started = true;
    EXPECT_TRUE(scan(*backend, false, &started).empty());
    EXPECT_FALSE(started);
    EXPECT_EQ(notes->texts(), QStringList{u"Es wurde kein TWAIN-Kompatibler Scanner gefunden."_s});
}

} // namespace
} // namespace kl::test
