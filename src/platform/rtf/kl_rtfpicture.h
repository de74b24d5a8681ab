#pragma once
// Pictures of RTF text: what the reader and the writer need to know of the
// encoded bytes without decoding the whole picture.

#include <QByteArray>
#include <QSize>
#include <QString>

namespace kl {

struct RtfPictureInfo {
    bool valid = false;      // a PNG or JPEG whose header can be read and shown
    bool tooLarge = false;   // beyond the allocation limit of QImageReader
    bool jpeg = false;
    QSize size;              // pixels
};

// PNG and JPEG only (by their signature).
RtfPictureInfo RtfInspectPicture(const QByteArray &data);
// The document resource name of a picture read from RTF: the same bytes
// give the same name, so one picture pasted twice is stored once (the
// reader tells different pictures of one name apart).
QString RtfPictureName(const QByteArray &data, bool jpeg);

} // namespace kl
