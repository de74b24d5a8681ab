#pragma once
// Our RTF reader and writer over a QTextDocument. The rich-text field stores
// its text with it and the report layer reads comments with it.
//
// What a document holds after a read, and what the writer expects:
// - characters: font family, point size, bold, italic, underline, strike-out,
//   foreground and background colour; links as anchors (anchor href);
// - paragraphs: alignment, left/right/first-line indent, space before/after;
//   tab as '\t', line break as QChar::LineSeparator;
// - pictures: image characters (QTextImageFormat) whose name is an image
//   resource of the document; the resource is the encoded file (QByteArray,
//   PNG or JPEG) or a QImage/QPixmap. The writer keeps JPEG bytes as JPEG and
//   writes everything else as PNG. Width and height of the format are the
//   shown size in pixels (96 per inch).
// - simple tables (one level, no merged cells), with or without their grid
//   (a border of 1 or 0: cells with borders, cells without).
//
// Reading and writing large texts can report how far they are: the callback
// gets the percentage done, rising, now and then while they run and 100 at
// the end.

#include <QByteArray>
#include <QString>

#include <functional>

class QTextCursor;
class QTextDocument;

namespace kl {

// Deepest group nesting a read accepts; deeper input counts as damaged.
inline constexpr int KLRtfMaxGroupDepth = 256;

// True when the bytes start (after white space) with "{\rtf".
bool KLRtfIsRtf(const QByteArray &data);

// Replaces the document's content by the RTF. Returns true for a complete
// read. Damaged input (unbalanced braces, truncated data, an unknown code
// page, nesting deeper than KLRtfMaxGroupDepth) stops the read: the document
// keeps what was read so far, the result is false and *warning says why in a
// sentence for the user. A picture that cannot be shown is left out with a
// warning but does not stop the read.
using TKLRtfProgress = std::function<void(int percent)>;
bool KLRtfRead(const QByteArray &rtf, QTextDocument &doc, QString *warning = nullptr,
               const TKLRtfProgress &progress = {});
// The same for RTF kept in a text column: characters above 127 that stand
// in the text itself are taken as they are.
bool KLRtfRead(const QString &rtf, QTextDocument &doc, QString *warning = nullptr, const TKLRtfProgress &progress = {});
// Inserts the RTF at the cursor (same rules as KLRtfRead).
bool KLRtfInsert(const QByteArray &rtf, QTextCursor &cursor, QString *warning = nullptr,
                 const TKLRtfProgress &progress = {});

// The document as RTF: ASCII only (Windows-1252 characters as \'xx, all
// others as \uN?), links as HYPERLINK fields, pictures as PNG or JPEG in hex.
// Writing what a write read back gives the same bytes.
QByteArray KLRtfWrite(const QTextDocument &doc, const TKLRtfProgress &progress = {});
// The same as text for a text column.
QString KLRtfWriteString(const QTextDocument &doc, const TKLRtfProgress &progress = {});

} // namespace kl
