#include "kl_exporttarget.h"

#include "kl_exceptions.h"
#include "kl_notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <sys/stat.h>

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
    // An export holds personal data: a new one is for its owner only (0600),
    // one that replaces a file keeps that file's mode, whatever the umask.
    // The mode is set on the open file, before a byte is in it; should that
    // fail, the temporary file keeps its own mode, which is 0600 or less.
    struct stat old {};
    const bool replaces = ::stat(QFile::encodeName(m_fileName).constData(), &old) == 0 && S_ISREG(old.st_mode);
    (void)::fchmod(file.handle(), replaces ? (old.st_mode & 0777) : (S_IRUSR | S_IWUSR));
    file.close();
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
