/*
 * Puts pictures into a document, reads, replaces, re-encodes and removes them, and imports HTML
 * with its pictures. A picture is one object character whose image format names a resource, and
 * the resource holds the encoded bytes. Inserted and imported pictures get a name of their own
 * first, then the resource, then the format that refers to it. Operations on all pictures take
 * their positions from one helper. HTML is first built in a temporary document that limits where
 * pictures may be loaded from, and is then copied to the cursor.
 */
#include "kl_richtextpictures.h"

#include "kl_richlinks.h"

#include "kl_notifier.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QUrl>

#include <atomic>

namespace kl {

bool KLPictureWantsShrinking(QSize size, int maxImageSize)
{
    // One side over the limit is enough, and the limit itself is still allowed: with 800, a
    // picture of 800 x 600 stays and one of 801 x 600 wants shrinking. A limit below 1 switches
    // the check off.
    return maxImageSize >= 1 && (size.width() > maxImageSize || size.height() > maxImageSize);
}

QSize KLShrunkPictureSize(QSize size, int percentage)
{
    // The product is formed in 64 bits so that a large side cannot overflow; the division cuts off
    // fractions, so 333 x 99 at 50 % becomes 166 x 49.
    return {int(qint64(size.width()) * percentage / 100), int(qint64(size.height()) * percentage / 100)};
}

// The percentage goes in as the suggested value and is changed only when the answer is accepted.
bool KLAskShrinkPercentage(void *owner, int &percentage)
{
    Q_UNUSED(owner);
    TNumberQuery query;
    query.caption = QStringLiteral("Verkleinern auf");
    query.prompt = QStringLiteral("Prozent");
    query.minimum = 1;
    query.maximum = 100;
    int value = percentage;
    if (!AskNumber(query, value))
        return false;
    // The query lets 1 to 100 through, the rule here starts at 10. An answer of 5 shows the
    // message and then counts like a cancelled query; it is not asked again.
    if (value < 10 || value > 100) {
        ShowMessageOwner(owner, QStringLiteral("Faktor muss zwischen 10% und 100% liegen"),
                         QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtInformation);
        return false;
    }
    percentage = value;
    return true;
}

// Keeps transparency and loses no detail; a null image gives an empty array.
QByteArray KLEncodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray KLEncodeJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    // JPEG has no alpha: transparent parts become white, not black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    if (image.hasAlphaChannel()) {
        // This format holds colours not yet multiplied by alpha, as the blending below expects; a
        // premultiplied one would be weighted twice.
        QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            QRgb *dst = reinterpret_cast<QRgb *>(opaque.scanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                const int a = qAlpha(src[x]);
                // Each channel is mixed with white by its alpha: black at alpha 128 gives (0 * 128
                // + 255 * 127) / 255 = 127, and alpha 0 gives 255, pure white.
                dst[x] = qRgb((qRed(src[x]) * a + 255 * (255 - a)) / 255, (qGreen(src[x]) * a + 255 * (255 - a)) / 255,
                              (qBlue(src[x]) * a + 255 * (255 - a)) / 255);
            }
        }
    } else {
        opaque = image.convertToFormat(QImage::Format_RGB32);
    }
    if (!writer.write(opaque))
        return QByteArray();
    return bytes;
}

// Asks for the percentage, scales and encodes. False means that the user gave no valid percentage,
// and both results are then untouched; a failed encoding throws, so callers need a handler.
bool KLResizePicture(void *owner, const QImage &picture, int percentage, QImage &shrunk, QByteArray &jpeg)
{
    if (!KLAskShrinkPercentage(owner, percentage))
        return false;
    QImage image = picture;
    // At 100 % the size stays, but the picture is still encoded as JPEG.
    if (percentage < 100)
        image = picture.scaled(KLShrunkPictureSize(picture.size(), percentage), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    jpeg = KLEncodeJpeg(image);
    if (jpeg.isEmpty())
        throw std::runtime_error("Das Bild konnte nicht als JPEG gespeichert werden.");
    // Decoded from the new bytes, so the caller sees the picture with its compression losses, just
    // as it will be stored.
    shrunk = QImage::fromData(jpeg, "JPEG");
    return true;
}

namespace {

QString newResourceName(const QString &itemName)
{
    // One counter serves the whole process, so two files called "foto.png" get names such as
    // "klpicture1/foto.png" and "klpicture2/foto.png". With equal names the second resource would
    // replace the first. The counter is atomic, so threads cannot draw the same number.
    static std::atomic<int> counter{0};
    return QStringLiteral("klpicture%1/%2").arg(++counter).arg(itemName.isEmpty() ? QStringLiteral("bild") : itemName);
}

// Every picture character of the document, last first (so deleting keeps the
// positions of those still to come).
QList<int> picturePositions(const QTextDocument &doc)
{
    QList<int> positions;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Neighbouring pictures with an equal format share one fragment, so each of its
            // characters is counted by itself.
            if (f.isValid() && f.charFormat().isImageFormat())
                for (int i = 0; i < f.length(); ++i)
                    positions.prepend(f.position() + i);
        }
    return positions;
}

} // namespace

void KLInsertPicture(QTextCursor &cursor, const QByteArray &data, const QString &itemName)
{
    const QString name = newResourceName(itemName);
    const QImage image = QImage::fromData(data);
    // The encoded bytes are stored, not the decoded image, so the file's own compression is kept;
    // the decoded image only supplies width and height.
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), data);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(image.width());
    format.setHeight(image.height());
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    cursor.insertImage(format);
}

TKLDocumentPicture KLPictureAt(const QTextDocument &doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position);
    // A cursor's character format is that of the character before it, so the one at the position
    // has to be selected. At the end of the document nothing gets selected, and the result is
    // empty.
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat f = c.charFormat();
    if (!f.isImageFormat() || c.selectedText() != QString(QChar::ObjectReplacementCharacter))
        return {};
    TKLDocumentPicture picture;
    picture.name = f.toImageFormat().name();
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(picture.name));
    // A resource may hold encoded bytes, as the insertion here stores them, or a decoded image. In
    // the second case data stays empty; with any other type only the name is filled.
    if (resource.typeId() == QMetaType::QByteArray) {
        picture.data = resource.toByteArray();
        picture.image = QImage::fromData(picture.data);
    } else if (resource.typeId() == QMetaType::QImage) {
        picture.image = resource.value<QImage>();
    }
    return picture;
}

bool KLReplacePictureAt(QTextDocument &doc, int position, const QByteArray &data)
{
    const TKLDocumentPicture old = KLPictureAt(doc, position);
    if (old.name.isEmpty())
        return false;
    const QImage image = QImage::fromData(data);
    // The new bytes go under the old name. Other characters that refer to this name show them too,
    // but keep their own width and height, since only the format at this position is changed.
    doc.addResource(QTextDocument::ImageResource, QUrl(old.name), data);
    QTextCursor c(&doc);
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    QTextImageFormat format = c.charFormat().toImageFormat();
    format.setWidth(image.width());
    format.setHeight(image.height());
    c.setCharFormat(format);
    // The name stays the same and the size may too, so the layout is told explicitly to draw this
    // character anew.
    doc.markContentsDirty(position, 1);
    return true;
}

// Everything that can fail comes before the insertion, so after an error message the document is
// unchanged. Exceptions from reading and shrinking end here and become false.
bool KLInsertImageFile(void *owner, QTextCursor &cursor, const QString &fileName, int maxImageSize)
{
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        // A file larger than any picture the reader would decode is not read at all.
        const int limitMB = QImageReader::allocationLimit();
        // A limit of 0 means no limit in Qt, hence the first test. The 64-bit factor keeps limits
        // from 2048 MB on from overflowing.
        if (limitMB > 0 && file.size() > qint64(limitMB) * 1024 * 1024)
            throw std::runtime_error("Die Datei ist zu groß für ein Bild.");
        const QByteArray data = file.readAll();
        QBuffer buffer(const_cast<QByteArray *>(&data));
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The reader sees only bytes and no file name, so the format comes from the content: a PNG
        // named ".jpg" is still recognised as PNG.
        const QByteArray format = reader.format();
        const QImage image = reader.read();
        if (image.isNull())
            throw std::runtime_error(reader.errorString().toStdString());
        QByteArray bytes = data;
        // PNG and JPEG are stored byte for byte. A BMP, for example, is cleared here and encoded
        // as PNG further down, unless shrinking has supplied a JPEG by then.
        if (format != "png" && format != "jpeg" && format != "jpg")
            bytes.clear();   // other formats are kept as PNG
        if (KLPictureWantsShrinking(image.size(), maxImageSize)) {
            QImage shrunk;
            QByteArray jpeg;
            // If the user declines, the picture is inserted in its full size; 100 is only the
            // suggested value.
            if (KLResizePicture(owner, image, 100, shrunk, jpeg))
                bytes = jpeg;
        }
        if (bytes.isEmpty())
            bytes = KLEncodePng(image);
        KLInsertPicture(cursor, bytes, QFileInfo(fileName).fileName());
        return true;
    } catch (const std::exception &e) {
        ShowMessageOwner(owner,
                         QStringLiteral("Fehler beim Einfügen der Datei \"%1\"").arg(fileName) +
                             QStringLiteral("\r\r") + QString::fromUtf8(e.what()),
                         QString(), TMsgDlgType::mtError);
        return false;
    }
}

int KLPictureCount(const QTextDocument &doc)
{
    return int(picturePositions(doc).size());
}

void KLConvertAllImagesToJpeg(QTextDocument &doc)
{
    // Replacing a picture keeps its one character, so the positions collected at the start stay
    // valid. Pictures that cannot be decoded are left as they are, and the quality -1 leaves the
    // choice to Qt. Transparent parts turn white.
    for (int position : picturePositions(doc)) {
        const TKLDocumentPicture picture = KLPictureAt(doc, position);
        if (picture.image.isNull())
            continue;
        KLReplacePictureAt(doc, position, KLEncodeJpeg(picture.image, -1));
    }
}

void KLDeleteAllImages(QTextDocument &doc)
{
    // A background picture hangs on the root frame's format and has no character in the text, so
    // the loop below would not find it. This change lies outside the edit block.
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    if (root.hasProperty(QTextFormat::BackgroundImageUrl)) {
        root.clearProperty(QTextFormat::BackgroundImageUrl);
        doc.rootFrame()->setFrameFormat(root);
    }
    QTextCursor c(&doc);
    c.beginEditBlock();
    // Works from the last picture to the first: removing the one at 20 leaves one at 5 where it
    // was.
    for (int position : picturePositions(doc)) {
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    c.endEditBlock();
}

void KLRemoveFormatting(QTextDocument &doc, bool removeMarkers, bool keepLinks)
{
    QTextCursor c(&doc);
    // The cursors made below belong to the same document, so their changes fall into this block
    // too and are undone in one step.
    c.beginEditBlock();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (removeMarkers && b.textList())
            b.textList()->remove(b);
        QTextCursor bc(b);
        bc.setBlockFormat(QTextBlockFormat());
        bc.setBlockCharFormat(QTextCharFormat());
        // Collected first, because changing formats can split or join fragments and would upset a
        // running iterator.
        QList<QTextFragment> fragments;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            fragments.append(it.fragment());
        for (const QTextFragment &f : fragments) {
            const QTextCharFormat old = f.charFormat();
            if (old.isImageFormat())
                continue;   // pictures are no text: their own operation removes them
            QTextCharFormat plain;
            // A kept link is rebuilt from its target, so it loses its old font or size like other
            // text. Without keepLinks the anchor goes and the link's text stays.
            if (keepLinks && old.isAnchor() && !old.anchorHref().isEmpty())
                plain = KLLinkCharFormat(old.anchorHref());
            QTextCursor fc(&doc);
            fc.setPosition(f.position());
            fc.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            fc.setCharFormat(plain);
        }
    }
    c.endEditBlock();
}

} // namespace kl

namespace kl {

namespace {

// A document that loads pictures only from files inside one folder; every
// other resource (other folders, the network) stays empty.
class TFolderBoundDocument : public QTextDocument {
public:
    // The canonical path has links and ".." resolved, so it can be compared with the canonical
    // path of a picture.
    explicit TFolderBoundDocument(const QString &folder) : m_folder(QDir(folder).canonicalPath()) {}

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        // The slash at the end makes the name resolve inside the folder; without it the folder's
        // last part would be replaced.
        const QUrl url = name.isRelative() ? QUrl::fromLocalFile(m_folder + u'/').resolved(name) : name;
        if (!url.isLocalFile())
            return QVariant();
        const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
        // The path is empty for a missing file. The slash keeps neighbours out: with the folder
        // /a/b, "../bc/x.png" leads to /a/bc/x.png, which begins with "/a/b" but not with "/a/b/".
        if (path.isEmpty() || !path.startsWith(m_folder + u'/'))
            return QVariant();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QVariant();
        const QByteArray data = file.readAll();
        // Remembers the raw bytes under the name asked for, which is how the import gets at them
        // after the resource call.
        m_loaded.insert(name.toString(), data);
        return data;
    }

public:
    QHash<QString, QByteArray> m_loaded;

private:
    QString m_folder;
};

} // namespace

// Throws when the file cannot be read, so the caller must catch. The text is decoded as UTF-8.
void KLImportHtml(QTextCursor &cursor, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
    const QString html = QString::fromUtf8(file.readAll());
    TFolderBoundDocument source(QFileInfo(fileName).absolutePath());
    source.setHtml(html);
    // Pictures become resources of the target under names of their own.
    QTextCursor walk(&source);
    QList<QPair<int, QString>> images;
    for (QTextBlock b = source.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.prepend({it.fragment().position(), it.fragment().charFormat().toImageFormat().name()});
    for (const auto &[position, name] : images) {
        walk.setPosition(position);
        walk.setPosition(position + 1, QTextCursor::KeepAnchor);
        source.resource(QTextDocument::ImageResource, QUrl(name));   // loads it when allowed
        const QByteArray data = source.m_loaded.value(name);
        // A picture that was refused, missing or cannot be decoded loses its character, so no
        // reference to it reaches the target document.
        if (data.isEmpty() || QImage::fromData(data).isNull()) {
            walk.removeSelectedText();
            continue;
        }
        const QString newName = newResourceName(QFileInfo(name).fileName());
        cursor.document()->addResource(QTextDocument::ImageResource, QUrl(newName), data);
        QTextImageFormat format = walk.charFormat().toImageFormat();
        format.setName(newName);
        // A width given in the HTML is kept; otherwise both width and height come from the picture
        // itself.
        if (!format.hasProperty(QTextFormat::ImageWidth)) {
            const QImage image = QImage::fromData(data);
            format.setWidth(image.width());
            format.setHeight(image.height());
        }
        walk.setCharFormat(format);
    }
    QTextCursor all(&source);
    // Copied only now, when each remaining picture already names a resource of the target
    // document.
    all.select(QTextCursor::Document);
    cursor.insertFragment(all.selection());
}

} // namespace kl
