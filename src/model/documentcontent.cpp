// The stored form of a document's content.

#include "documentcontent.h"

#include "compression.h"
#include "fileutil.h"

#include <QBuffer>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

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
    if (QFile::exists(target) && !QFile::remove(target))
        throw EFCreateError(QStringLiteral("Datei \"%1\" kann nicht ersetzt werden.").arg(target));
    // Owner and group may read the file, others never (the umask may take more away).
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (fd < 0)
        throw EFCreateError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden.").arg(target));
    ::close(fd);
    QByteArray bytes = content;
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    try {
        ZDecompressStreamToFile(source, target);
    } catch (const EZDecompressionError &) {
        QFile::remove(target);
        return false;
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    return true;
}

} // namespace kl
