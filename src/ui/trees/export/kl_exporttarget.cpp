#include "kl_exporttarget.h"

#include "kl_exceptions.h"
#include "kl_notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace kl {

TKLExportTarget::TKLExportTarget(const QString &fileName) : m_fileName(fileName) {}

TKLExportTarget::~TKLExportTarget()
{
    if (!m_committed && !m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool TKLExportTarget::Locked() const
{
    const QFileInfo info(m_fileName);
    return info.exists() && !info.isFile();
}

QString TKLExportTarget::CreateTemporary()
{
    const QFileInfo info(m_fileName);
    QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.tmp").arg(info.fileName())));
    file.setAutoRemove(false);
    if (!file.open())
        throw Exception(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2")
                            .arg(m_fileName, file.errorString()));
    m_temporary = file.fileName();
    file.close();
    // The new file gets the rights of the one it replaces, or those of a new file.
    const QFileInfo old(m_fileName);
    QFile::setPermissions(m_temporary, old.isFile() ? old.permissions()
                                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return m_temporary;
}

bool TKLExportTarget::Commit()
{
    if (m_temporary.isEmpty() || Locked())
        return false;
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_fileName).constData()) != 0)
        return false;
    m_committed = true;
    return true;
}

QString ChangeExportFileExt(const QString &fileName, const QString &extension)
{
    const qsizetype slash = qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A leading dot starts a hidden name, not an extension.
    if (dot > slash + 1)
        return fileName.left(dot) + extension;
    return fileName + extension;
}

QString JoinExportPath(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty())
        return fileName;
    QString base = folder;
    while (base.size() > 1 && (base.endsWith(u'/') || base.endsWith(u'\\')))
        base.chop(1);
    return base + u'/' + fileName;
}

void ShowExportFileLocked(const QString &fileName, bool silent)
{
    if (silent)
        return;
    ShowErrorBox(QStringLiteral("Die Datei\r\r%1\r\rist derzeit gesperrt und kann nicht bearbeitet werden.").arg(fileName),
                 QStringLiteral("Datei gesperrt"));
}

} // namespace kl
