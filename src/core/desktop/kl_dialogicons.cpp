#include "kl_dialogicons.h"

#include "klfuncs_log.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

// The resources of a static library are registered before their first use.
static void initCoreDesktopResources() { Q_INIT_RESOURCE(kl_coredesktop); }

namespace kl {

// The exact spelling first, then any other case.
QString KLNamedPicturePath(const QString &name)
{
    static const bool registered = (initCoreDesktopResources(), true);
    Q_UNUSED(registered);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QString exact = QStringLiteral(":/") + name;
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = QDir(QStringLiteral(":/")).entryList(QDir::Files);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral(":/") + entry;
    return {};
}

bool KLLoadNamedPicture(const QString &name, QImage &image)
{
    const QString path = KLNamedPicturePath(name);
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    QImage loaded;
    if (!reader.read(&loaded) || loaded.isNull())
        return false;
    image = loaded;
    return true;
}

TKLNamedAnimation KLLoadNamedAnimation(const QString &name)
{
    TKLNamedAnimation animation;
    const QString path = KLNamedPicturePath(name);
    if (path.isEmpty())
        return animation;
    QImageReader reader(path);
    const int count = reader.imageCount();
    for (int i = 0; i < count; ++i) {
        QImage frame;
        if (!reader.read(&frame))
            return {};
        animation.frames << frame;
        animation.delays << reader.nextImageDelay();
    }
    animation.loopCount = reader.loopCount();
    return animation;
}

bool DialogResourceExists(const QString &name)
{
    return !KLNamedPicturePath(name).isEmpty();
}

QPixmap LoadDialogBitmap(const QString &name)
{
    QImage picture;
    if (!KLLoadNamedPicture(name, picture)) {
        // A question must still be asked when its picture is missing: the
        // dialog then shows its standard icon.
        WriteLog(QStringLiteral("LoadDialogBitmap: no picture \"%1\", the dialog shows its standard icon").arg(name));
        return {};
    }
    return QPixmap::fromImage(picture);
}

QIcon LoadDialogIcon(const QString &name)
{
    return QIcon(LoadDialogBitmap(name));
}

} // namespace kl
