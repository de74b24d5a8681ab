/*
 * Recognises PNG and JPEG bytes by their signature, asks the image header for the pixel size
 * without decoding the picture, and builds a resource name from a hash and the byte count.
 */
#include "kl_rtfpicture.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QImageReader>

namespace kl {

RtfPictureInfo RtfInspectPicture(const QByteArray &data)
{
    RtfPictureInfo info;
    const bool png = data.startsWith("\x89PNG\r\n\x1a\n");
    info.jpeg = data.startsWith("\xff\xd8\xff");
    if (!png && !info.jpeg)
        return info;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, png ? "png" : "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return info;
    // Four bytes per pixel are reckoned: 10000 x 10000 pixels need about 381 MB, so a limit of 256
    // refuses them; 0 means no limit.
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb > 0 && qint64(size.width()) * size.height() * 4 > qint64(limitMb) * 1024 * 1024) {
        info.tooLarge = true;
        return info;
    }
    info.size = size;
    info.valid = true;
    return info;
}

QString RtfPictureName(const QByteArray &data, bool jpeg)
{
    const size_t hash = qHash(data, 0);
    return QStringLiteral("rtfpicture:%1-%2").arg(quint64(hash), 16, 16, QLatin1Char('0')).arg(data.size())
           + (jpeg ? QLatin1String(".jpg") : QLatin1String(".png"));
}

} // namespace kl
