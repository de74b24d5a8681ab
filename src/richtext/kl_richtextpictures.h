#pragma once
// Pictures of a rich-text document and turning rich text into simpler text:
// the shrink question and the shrunk JPEG, inserting a picture file at a
// cursor, converting and deleting every picture, and the formatting reset.
// Pictures are resources of the document: the image format's name is the
// resource's name and the resource holds the picture file's bytes (PNG or JPEG).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;

namespace kl {

// JPEG quality of every JPEG made by shrinking or pasting.
inline constexpr int KLRichTextJpegQuality = 80;
// Pictures wider or higher than this are offered for shrinking.
inline constexpr int KLRichTextMaxImageSize = 500;

// True when the picture exceeds the limit in width or height (limit 0 or less: never).
bool KLPictureWantsShrinking(QSize size, int maxImageSize);
// Width and height times percentage / 100, each cut to a whole number.
QSize KLShrunkPictureSize(QSize size, int percentage);
// Asks "Verkleinern auf" / "Prozent" (1 to 100, starting at percentage) and
// checks the answer: below 10 or above 100 shows "Faktor muss zwischen 10% und
// 100% liegen" ("Eingabeprüfung"). True with the accepted percentage.
bool KLAskShrinkPercentage(void *owner, int &percentage);
// The picture as PNG file bytes.
QByteArray KLEncodePng(const QImage &image);
// The picture as JPEG of the given quality (-1: the encoder's default).
QByteArray KLEncodeJpeg(const QImage &image, int quality = KLRichTextJpegQuality);
// The shrink of a picture: asks the percentage; below 100 the picture is
// resized smoothly; it becomes a JPEG of quality 80 in jpeg. True when the
// picture was changed (cancel and out-of-range answers: false, nothing changed).
bool KLResizePicture(void *owner, const QImage &picture, int percentage, QImage &shrunk, QByteArray &jpeg);

// A picture of the document: its resource name and encoded bytes.
struct TKLDocumentPicture {
    QString name;
    QByteArray data;
    QImage image;
};
// Adds the encoded picture as a resource and inserts it at the cursor; the
// resource name keeps the given item name (a file name without folder).
void KLInsertPicture(QTextCursor &cursor, const QByteArray &data, const QString &itemName);
// The picture at the position (the character after it), or an empty one.
TKLDocumentPicture KLPictureAt(const QTextDocument &doc, int position);
// Replaces the picture at the position with the encoded picture, same name.
bool KLReplacePictureAt(QTextDocument &doc, int position, const QByteArray &data);
// Loads the file as a picture (within the image reader's allocation limit);
// when it exceeds the limit in width or height, the shrink runs starting at
// 100 (cancel inserts it as it is). On any failure "Fehler beim Einfügen der
// Datei "<file>"", two CR and the reason are shown and nothing is inserted.
bool KLInsertImageFile(void *owner, QTextCursor &cursor, const QString &fileName, int maxImageSize);

// Number of pictures in the document.
int KLPictureCount(const QTextDocument &doc);
// Every picture becomes a JPEG of the encoder's default quality.
void KLConvertAllImagesToJpeg(QTextDocument &doc);
// Removes every picture and the background picture.
void KLDeleteAllImages(QTextDocument &doc);
// Resets the whole document to the base text and paragraph format. With
// keepLinks, link text stays a link (in the link look); otherwise every link
// becomes plain text. With removeMarkers, list paragraphs leave their lists.
void KLRemoveFormatting(QTextDocument &doc, bool removeMarkers, bool keepLinks);

} // namespace kl

namespace kl {

// Inserts the HTML file (UTF-8) at the cursor. Pictures are taken only from
// files in the HTML file's folder (or below it); they become pictures of the
// document. Raises when the file cannot be read.
void KLImportHtml(QTextCursor &cursor, const QString &fileName);

} // namespace kl
