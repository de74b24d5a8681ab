#include "kl_dialogicons.h"

#include <QDir>
#include <QFileInfo>

// The resources of a static library are registered before their first use.
static void initCoreDesktopResources() { Q_INIT_RESOURCE(kl_coredesktop); }

namespace kl {

namespace {

// The resource path of the name, the exact spelling first; empty when there is none.
QString resourcePath(const QString &name)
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

} // namespace

bool DialogResourceExists(const QString &name)
{
    return !resourcePath(name).isEmpty();
}

QPixmap LoadDialogBitmap(const QString &name)
{
    const QString path = resourcePath(name);
    QPixmap picture;
    if (path.isEmpty() || !picture.load(path))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    return picture;
}

QIcon LoadDialogIcon(const QString &name)
{
    return QIcon(LoadDialogBitmap(name));
}

} // namespace kl
