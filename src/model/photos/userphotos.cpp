// The users' photos and their thumbnails, kept as JPEG in userphotos.

#include "userphotos.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "modelsql.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace kl {

namespace {

// Target widths in pixels; the heights follow from the proportions of the picture.
constexpr int kThumbnailWidth = 50;
constexpr int kUserPhotoWidth = 400;

// The image as JPEG bytes; raises when it cannot be encoded.
QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The null test comes first, so a missing picture raises the same message as a failed
    // encoding.
    if (image.isNull() || !image.save(&buffer, "JPEG"))
        throw Exception(QStringLiteral("Das Foto kann nicht als JPEG gespeichert werden."));
    return bytes;
}

// The size of the width with the height in proportion, cut to whole pixels
// and at least 1; empty for an empty size.
QSize userPhotoSizeOfWidth(const QSize &size, int width)
{
    // Also keeps the division below from dividing by zero.
    if (size.width() <= 0 || size.height() <= 0)
        return QSize();
    // Multiplied before dividing, in 64 bits, so that neither precision nor range is lost. 1200 x
    // 800 at width 50 gives 50 * 800 / 1200 = 33. A strip of 10000 x 100 would give 0, which the
    // next line raises to 1.
    const qint64 height = qint64(width) * size.height() / size.width();
    return QSize(width, int(std::max<qint64>(1, height)));
}

} // namespace

QSize KLUserPhotoThumbnailSize(const QSize &photoSize)
{
    return userPhotoSizeOfWidth(photoSize, kThumbnailWidth);
}

QSize KLUserPhotoSize(const QSize &pictureSize)
{
    return userPhotoSizeOfWidth(pictureSize, kUserPhotoWidth);
}

bool KLReadUserPhotoFile(const QString &fileName, QImage &picture)
{
    QImageReader reader(fileName);
    // Applies the orientation stored in the file, so a photo taken upright is not shown lying on
    // its side. This can swap width and height, which is why the bitmap below takes its size from
    // the image read.
    reader.setAutoTransform(true);
    const QImage read = reader.read();
    if (read.isNull()) {
        TNotification n;
        n.caption = QStringLiteral("Foto laden");
        n.text = reader.errorString();
        n.type = TMsgDlgType::mtError;
        Notify(n);
        return false;
    }
    // RGB32 has no transparency. Drawing onto a white ground turns transparent areas white;
    // without the fill they would show the uninitialised memory of the new image.
    QImage bitmap(read.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, read);
    // Painting has to end before the bitmap is handed on, as the painter still works on it. The
    // caller's picture is set only here, so a failed read leaves it as it was.
    painter.end();
    picture = bitmap;
    return true;
}

// Encodes the picture and decodes it again, so that the caller holds what a JPEG of this quality
// really looks like, losses included. The picture is replaced only when both directions worked.
bool KLConvertPhotoToJpeg(QImage &picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage converted;
    if (picture.isNull() || !picture.save(&buffer, "JPEG", quality) || !converted.loadFromData(bytes, "JPEG"))
        return false;
    picture = converted;
    return true;
}

bool KLSaveUserPhotoFile(const QImage &picture, const QString &fileName)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(fileName);
    // The suffix picks the format regardless of case: "a.PNG" is written as png. A missing suffix
    // or one that Qt cannot write falls back to JPEG, while the file name stays as given.
    const QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    const QByteArray format = QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray("jpeg");
    const bool jpeg = format == "jpeg" || format == "jpg";
    // The null test stands before open, because opening truncates: without a picture an existing
    // file keeps its content.
    bool ok = !picture.isNull() && file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly);
    // an existing file keeps its permissions on open: narrow them before writing
    ok = ok && file.setPermissions(ownerOnly);
    // Only JPEG gets the photo quality; -1 leaves the other formats at Qt's default.
    ok = ok && picture.save(&file, format.constData(), jpeg ? kUserPhotoJpegQuality : -1);
    if (ok)
        return true;
    TNotification n;
    n.caption = QStringLiteral("Foto speichern");
    // The file has no error of its own when the picture was null or could not be encoded; the text
    // then ends after the file name.
    n.text = QStringLiteral("Das Foto kann nicht in \"%1\" gespeichert werden.").arg(fileName) +
             (file.error() == QFileDevice::NoError ? QString() : QStringLiteral("\r\n\r\n") + file.errorString());
    n.type = TMsgDlgType::mtError;
    Notify(n);
    return false;
}

bool LoadUserPhoto(const QString &userNr, QImage &picture)
{
    if (!KLKeyUsable(userNr, u"LoadUserPhoto", TKLKeyUse::MustBeSet))
        return false;
    // Must be a named object: an unnamed temporary would give the wait cursor back at the end of
    // this line.
    const KLModelWaitCursor wait;
    try {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select photo from userphotos where user_nr = :usr and storniert is null"),
            {{QStringLiteral("usr"), userNr}}, false);
        if (q->IsEmpty() || q->Fields(0).IsNull())
            return false;
        // Decoded into a local image first, so the caller's picture stays unchanged if the stored
        // bytes are no readable JPEG. No photo and a failed read both give false without a
        // message.
        QImage photo;
        if (!photo.loadFromData(q->Fields(0).Value().toByteArray(), "JPEG"))
            return false;
        picture = photo;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool SaveUserPhoto(const QString &userNr, const QImage &picture)
{
    if (!KLKeyUsable(userNr, u"SaveUserPhoto", TKLKeyUse::MustBeSet))
        return false;
    try {
        // Both encodings come before the first statement, so a picture that cannot be encoded
        // writes nothing. A null picture already raises here and never reaches the scaling.
        const QByteArray photo = jpegOf(picture);
        // The thumbnail from a plain colour copy, smoothly scaled.
        const QByteArray thumbnail =
            jpegOf(picture.convertToFormat(QImage::Format_RGB32)
                       .scaled(KLUserPhotoThumbnailSize(picture.size()), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation));
        TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
        // Looks for the user's live row to choose between insert and update; a photo cancelled
        // earlier does not count, so saving after DeleteUserPhoto inserts a new row.
        const QString liveRow = KLModelFirstValue(
            adc, QStringLiteral("select userphoto_nr from userphotos where user_nr = :usr and storniert is null"),
            {{QStringLiteral("usr"), userNr}});
        // One list serves both statements, so their first four "?" must keep this order. The
        // update also gives the row the new key; its old key is therefore appended as the fifth
        // value for the where clause.
        const QVariantList values{NewGuidString(), userNr, photo, thumbnail};
        if (liveRow.isEmpty())
            KLDBExecSQLParamsAdc(adc,
                                 QStringLiteral("insert into userphotos (userphoto_nr,user_nr,photo,thumbnail,"
                                                "date_created,lastchange) values (?,?,?,?,:today,:utcnow)"),
                                 values);
        else
            KLDBExecSQLParamsAdc(adc,
                                 QStringLiteral("update userphotos set userphoto_nr = ?,user_nr = ?,photo = ?,"
                                                "thumbnail = ?,date_created = :today,lastchange = :utcnow where "
                                                "userphoto_nr = ?"),
                                 QVariantList(values) << liveRow);
        return true;
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
}

bool DeleteUserPhoto(const QString &userNr)
{
    if (!KLKeyUsable(userNr, u"DeleteUserPhoto", TKLKeyUse::MustBeSet))
        return false;
    // The row is only cancelled and keeps its image data; LoadUserPhoto and SaveUserPhoto pass
    // over it because they ask for an unset storniert.
    return KLDBExecSQLValues(QStringLiteral("update userphotos set storniert = :now, lastchange = :utcnow where "
                                            "user_nr = ? and storniert is null"),
                             {userNr}, true);
}

} // namespace kl
