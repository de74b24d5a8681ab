// The stored form of a document's content.

#include "documentcontent.h"

#include "compression.h"
#include "fileutil.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

namespace kl {

QByteArray KLDocumentContentOfFile(const QString &path)
{
    QBuffer content;
    content.open(QIODevice::ReadWrite);
    ZCompressFileToStream(path, content, TZCompressionLevel::zcFastest);
    return content.data();
}

bool KLInflateDocumentContent(const QByteArray &content, const QString &target)
{
    // Inflated beside the target first, so that damaged content leaves an
    // existing target as it was.
    QTemporaryFile part(QFileInfo(target).absolutePath() + QStringLiteral("/.kl-XXXXXX"));
    if (!part.open())
        throw EFCreateError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                                .arg(target, part.errorString()));
    part.close();
    QByteArray bytes = content;
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    try {
        ZDecompressStreamToFile(source, part.fileName());
    } catch (const EZDecompressionError &) {
        return false;
    }
    // Owner and group may read the file, others never (the umask may take more away).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(part.fileName()).constData(), 0660 & ~mask & ~mode_t(0007));
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw EFCreateError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden.").arg(target));
    part.setAutoRemove(false);
    return true;
}

} // namespace kl
