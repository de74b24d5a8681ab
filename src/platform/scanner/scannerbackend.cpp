/*
 * Turns scanned pages into temporary JPEG files and remembers which device the user picked.
 * KLScanPages drives a backend through unload, load, listing, choice and acquire, and each page it
 * hands back passes through KLSaveScannedPage before the caller gets a path. The backend comes
 * from KLCreateScanner, where an installed factory goes before the environment folder and SANE
 * comes last. The folder backend defined here keeps the same contract as a device, so the scan
 * steps need no special case for it. The chosen device name outlives a scan in the user settings.
 */
#include "scannerbackend.h"

#include "internet.h"
#include "kl_notifier.h"
#include "kluserparams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace kl {

ScannerBackend::~ScannerBackend() = default;

namespace {

const QString kSection = QStringLiteral("TWAIN");
const QString kSelectedSource = QStringLiteral("SelectedSource");

class FolderScanner final : public ScannerBackend {
public:
    explicit FolderScanner(QString folder) : m_folder(std::move(folder)) {}

    bool Load(QString &error) override
    {
        m_loaded = QFileInfo(m_folder).isDir();
        if (!m_loaded)
            error = QStringLiteral("Ordner \"%1\" nicht gefunden").arg(m_folder);
        return m_loaded;
    }
    void Unload() override { m_loaded = false; }
    bool IsLoaded() const override { return m_loaded; }
    QList<TKLScannerSource> Sources() override
    {
        if (!m_loaded)
            return {};
        return {{sourceName(), sourceName()}};
    }
    bool Acquire(const QString &name, const std::function<void(const QImage &)> &onPage, QString &error) override
    {
        if (!m_loaded || name != sourceName()) {
            error = QStringLiteral("Gerät \"%1\" nicht gefunden").arg(name);
            return false;
        }
        const QDir dir(m_folder);
        // The folder is read at acquire time, so files added since Load are included. Files that
        // are not readable images are passed over, and a folder without images gives true with no
        // page.
        for (const QString &entry : dir.entryList(QDir::Files, QDir::Name)) {
            QImageReader reader(dir.filePath(entry));
            QImage page;
            if (reader.canRead() && reader.read(&page))
                onPage(page);
        }
        return true;
    }

private:
    QString sourceName() const { return QStringLiteral("Ordner ") + QFileInfo(m_folder).fileName(); }

    QString m_folder;
    bool m_loaded = false;
};

} // namespace

KL_DEFINE_SLOT(KLScannerFactoryHook)

std::unique_ptr<ScannerBackend> KLCreateFolderScanner(const QString &folder)
{
    return std::make_unique<FolderScanner>(folder);
}

std::unique_ptr<ScannerBackend> KLCreateScanner()
{
    if (const TKLScannerFactory factory = KLScannerFactoryHook().get())
        return factory();
    const QString folder = qEnvironmentVariable("KL_SCANNER_FOLDER");
    if (!folder.isEmpty())
        return KLCreateFolderScanner(folder);
    return KLCreateSaneScanner();
}

TKLScannerFactory KLSetScannerFactory(TKLScannerFactory f)
{
    return KLScannerFactoryHook().set(std::move(f));
}

QString KLNoScannerText() { return QStringLiteral("Es wurde kein TWAIN-Kompatibler Scanner gefunden."); }

QString KLSaveScannedPage(const QImage &page)
{
    if (page.isNull())
        return {};
    const QString path = MakeTempFileName(QStringLiteral("_klscanner.jpg"), true);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // Set while the file is still empty, so the picture is written only after access has been
    // narrowed to the owner.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(80);
    if (!writer.write(page)) {
        file.close();
        QFile::remove(path);
        return {};
    }
    return path;
}

bool KLChooseScannerSource(ScannerBackend &backend, bool chooseAgain, void *owner, QString &sourceName)
{
    const QList<TKLScannerSource> sources = backend.Sources();
    if (sources.isEmpty())
        return false;
    const QString kept = KLReadUserParam(kSection, kSelectedSource, QString()).toString();
    // The kept name counts only while the backend still lists it; otherwise the user is asked
    // again.
    if (!chooseAgain && !kept.isEmpty())
        for (const TKLScannerSource &s : sources)
            if (s.name == kept) {
                sourceName = kept;
                return true;
            }
    TNotification choice;
    choice.caption = QStringLiteral("Scanner wählen");
    choice.text = QStringLiteral("Von welchem Gerät soll eingescannt werden?");
    choice.type = TMsgDlgType::mtConfirmation;
    choice.owner = owner;
    choice.buttons.clear();
    for (int i = 0; i < sources.size(); ++i) {
        choice.buttonCaptions << (sources[i].caption.isEmpty() ? sources[i].name : sources[i].caption);
        // Each button code is 100 plus the source's index. With three sources the codes run from
        // 100 to 102, and an answer of 101 selects index 1.
        choice.buttons << 100 + i;
    }
    choice.buttons << mrCancel;
    // The first device is the default unless the kept one is found in the list below.
    choice.defaultResult = 100;
    for (int i = 0; i < sources.size(); ++i)
        if (sources[i].name == kept)
            choice.defaultResult = 100 + i;
    const int answer = Notify(choice) - 100;
    // Cancel and other results outside the source codes end here, leaving sourceName and the
    // stored choice untouched.
    if (answer < 0 || answer >= sources.size())
        return false;
    sourceName = sources[answer].name;
    KLWriteUserParam(kSection, kSelectedSource, sourceName);
    return true;
}

bool KLScanPages(ScannerBackend &backend, bool chooseAgain, void *owner,
                 const std::function<void(const QString &file)> &onPageFile)
{
    // A failed load and an empty device list show the same general text; the reason Load gave is
    // not displayed.
    const auto noScanner = [owner] {
        ShowMessageOwner(owner, KLNoScannerText(), QString(), TMsgDlgType::mtError);
        return false;
    };
    // the device list is fresh only after the library was loaded again
    backend.Unload();
    QString error;
    if (!backend.Load(error))
        return noScanner();
    if (backend.Sources().isEmpty())
        return noScanner();
    QString source;
    if (!KLChooseScannerSource(backend, chooseAgain, owner, source))
        return false;
    // The callback runs inside Acquire, so with several pages the caller receives each file before
    // the next page is read.
    const bool started = backend.Acquire(
        source,
        [&](const QImage &page) {
            const QString file = KLSaveScannedPage(page);
            if (!file.isEmpty() && QFileInfo::exists(file))
                onPageFile(file);
        },
        error);
    if (!started)
        ShowMessageOwner(owner, error, QStringLiteral("Scanner"), TMsgDlgType::mtError);
    return started;
}

} // namespace kl
