/*
 * Turns a QTextDocument into RTF by walking its frames twice with the same code. The first pass
 * fills the font and colour tables and adds up the picture sizes, and its text is thrown away; the
 * second writes the body behind the head, looking up the same table indices. Frames lead to blocks
 * and tables, table cells lead back to blocks, and a block is cut into pieces of text or picture
 * that are written one by one. Two pieces of shared state must match the output at each step: the
 * character formatting a reader would hold at that point, and whether a control word still needs a
 * blank behind it.
 */
#include "kl_rtf.h"
#include "kl_rtfpicture.h"

#include "kl_codepage.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace kl {

namespace {

// Twips (1/1440 inch) of a length in document pixels (96 per inch).
int twips(qreal pixels)
{
    // An inch is 96 pixels or 1440 twips, so a pixel is 15 twips: 40 pixels give 600.
    return qRound(pixels * 15);
}

// The character formatting of a run as RTF numbers it. The defaults are what \plain brings back:
// font 0 (named by \deff0 in the head), 24 half points, everything off, and colour 0 for
// automatic. writeBlock relies on this when it resets state_ right after \plain, so a changed
// default here would make switchTo leave out a control word that is needed.
struct RunProps {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = 0;
    int background = 0;
};

// The Windows-1252 byte of a character, -1 when it has none.
int cp1252Byte(char16_t c)
{
    // Here the code point and the byte are the same number. 0x80 to 0x9F is left out, because
    // Windows-1252 puts other characters there.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // Searches the remaining 32 bytes backwards through the decoding table; the euro sign U+20AC,
    // for example, is found at 0x80.
    for (int b = 0x80; b < 0xA0; ++b)
        if (Cp1252ToChar(uchar(b)).unicode() == c)
            return b;
    return -1;
}

// A link's target as it will read back: characters that are no text are not written.
QString linkTarget(const QTextCharFormat &format)
{
    // An empty result means "no link" to writeBlock, for a format without an anchor as well as for
    // a target with nothing left after cleaning.
    if (!format.isAnchor())
        return {};
    QString target = format.anchorHref();
    // Drops the same characters that text() skips, so that two targets which would be written
    // alike also compare alike in writeBlock. The tab stays, since text() writes it as \tab.
    target.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter
               || c == QChar::ParagraphSeparator;
    });
    return target.trimmed();
}

// Holds the output and the state of one conversion. The document and the progress callback are
// kept as references and must outlive the writer. run() is meant for one call: it moves the output
// away and leaves the tables filled.
class Writer {
public:
    Writer(const QTextDocument &doc, const TKLRtfProgress &progress) : doc_(doc), progress_(progress) {}
    QByteArray run();

private:
    const QTextDocument &doc_;
    const TKLRtfProgress &progress_;
    int reported_ = -1;        // the percentage told last
    int nextReport_ = 0;       // the document position of the next report
    QByteArray out_;
    QList<QByteArray> fonts_;   // names as they stand in the font table
    QList<QRgb> colors_;
    // What a reader of the output would have in force at this point. Whatever changes that, such
    // as \plain or a closing brace, must be followed here too, because switchTo writes differences
    // only.
    RunProps state_;
    bool needSpace_ = false;   // a control word was written last: text needs its blank
    bool dryRun_ = false;      // the pass that only collects fonts and colours
    qint64 pictureBytes_ = 0;

    // Adds no blank itself, since the next backslash, brace or line break also ends a control
    // word; text() adds one if a plain character follows.
    void word(QByteArrayView w)
    {
        out_ += '\\';
        out_ += w;
        needSpace_ = true;
    }
    void word(QByteArrayView w, int n)
    {
        out_ += '\\';
        out_ += w;
        out_ += QByteArray::number(n);
        needSpace_ = true;
    }
    // For braces and other output that ends a pending control word by itself, so no blank is owed
    // afterwards.
    void raw(QByteArrayView s)
    {
        out_ += s;
        needSpace_ = false;
    }
    void text(QStringView s, QByteArray &to);
    void text(QStringView s) { text(s, out_); }
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    RunProps props(const QTextCharFormat &f);
    void switchTo(const RunProps &want);
    void writeFrame(const QTextFrame *frame);
    void writeTable(const QTextTable *table);
    void writeBlock(const QTextBlock &block, bool inCell, QByteArrayView end);

    // A run of text or one picture of a paragraph.
    struct Piece {
        QTextCharFormat format;
        QString text;
        QString href;
        QByteArray picture;   // PNG or JPEG; empty for text
        bool jpeg = false;
        QSize natural;
        int goalWidth = 0;    // twips
        int goalHeight = 0;
    };
    QList<Piece> piecesOf(const QTextBlock &block, QString marker);
    bool preparePicture(const QTextImageFormat &format, Piece &piece) const;
    void writePicture(const Piece &piece);
};

// Escapes text so that the result is pure ASCII. needSpace_ is read and changed even when the
// target is not out_, so callers that write elsewhere save it before and restore it after.
void Writer::text(QStringView s, QByteArray &to)
{
    static const char hex[] = "0123456789abcdef";
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == u'\t') {
            to += "\\tab";
            needSpace_ = true;
        } else if (c == QChar::LineSeparator) {
            to += "\\line";
            needSpace_ = true;
        } else if (c < 0x20 || c == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator) {
            // no text
        } else if (c < 0x80) {
            if (c == u'\\' || c == u'{' || c == u'}') {
                // The escaping backslash also ends a control word before it, so no blank is needed
                // here.
                to += '\\';
            } else if (needSpace_) {
                // Without this blank the character would become part of the control word: \b
                // before "old" would read as \bold, and \fs24 before "5" as \fs245. The reader
                // swallows exactly one blank, so a text that starts with a blank gets two.
                to += ' ';
            }
            to += char(c);
            needSpace_ = false;
        } else if (const int b = cp1252Byte(c); b >= 0) {
            // Two hex digits of the byte in the code page named in the head: U+00E9 becomes \'e9.
            to += "\\'";
            to += hex[b >> 4];
            to += hex[b & 15];
            needSpace_ = false;
        } else {
            to += "\\u";
            to += QByteArray::number(c > 32767 ? int(c) - 65536 : int(c));
            to += '?';
            needSpace_ = false;
        }
    }
}

// Returns the position of a family in the font table and appends it when new. Entries are compared
// in their escaped form, and "Foo;" and "Foo" give the same entry. New names must turn up in the
// first pass, because the table is written before the second one starts.
int Writer::fontIndex(const QString &family)
{
    // Names that are written alike are one font; a name is one line of text
    // without the ";" that ends it.
    QString clean;
    for (const QChar c : family)
        if (c.unicode() >= 0x20 && c != u';' && c != QChar::LineSeparator)
            clean += c;
    QByteArray name;
    const bool space = needSpace_;
    // The name goes into a string of its own, where a pending blank from out_ would end up in
    // front of it and make the same family look like two. The flag is put back because out_ itself
    // has not changed.
    needSpace_ = false;
    text(clean.trimmed(), name);
    needSpace_ = space;
    qsizetype i = fonts_.indexOf(name);
    if (i < 0) {
        fonts_.append(name);
        i = fonts_.size() - 1;
    }
    return int(i);
}

int Writer::colorIndex(const QColor &color)
{
    // The alpha part is set to opaque, so transparency plays no part in the comparison and doesn't
    // reach the output.
    const QRgb rgb = color.rgb() | 0xff000000u;
    qsizetype i = colors_.indexOf(rgb);
    if (i < 0) {
        colors_.append(rgb);
        i = colors_.size() - 1;
    }
    return int(i) + 1;   // entry 0 is "automatic"
}

// What a format shows, with the document's default font for what it leaves open.
RunProps Writer::props(const QTextCharFormat &f)
{
    const QFont base = doc_.defaultFont();
    RunProps r;
    QString family;
    // The list of families goes before the single name, and only its first entry is used, as an
    // RTF run names one font.
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        family = families.first();
    else if (f.hasProperty(QTextFormat::FontFamily))
        family = f.stringProperty(QTextFormat::FontFamily);
    if (family.isEmpty())
        family = base.family();
    r.font = fontIndex(family);
    // A font sized in pixels has no positive point size. 96 pixels are 72 points, hence the factor
    // 0.75: 16 pixels are 12 points and become 24 half points.
    qreal points = base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75;
    if (f.hasProperty(QTextFormat::FontPointSize))
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize))
        points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    // The lower limit keeps a zero or tiny size from becoming \fs0.
    r.halfPoints = qMax(1, qRound(points * 2));
    // RTF knows only bold or not, so weights from DemiBold up count as bold and lighter ones
    // don't.
    r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : base.bold();
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    r.underline = f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)
                      ? f.fontUnderline()
                      : base.underline();
    r.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();
    // A brush without a style paints nothing; the index then stays 0, the automatic colour, and no
    // entry is added to the table.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.foreground = colorIndex(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        r.background = colorIndex(f.background().color());
    return r;
}

// Writes control words only for what differs from state_, then takes over the new state. Two
// neighbouring runs that differ in bold alone cost one \b or \b0.
void Writer::switchTo(const RunProps &want)
{
    if (want.font != state_.font)
        word("f", want.font);
    if (want.halfPoints != state_.halfPoints)
        word("fs", want.halfPoints);
    if (want.bold != state_.bold)
        word(want.bold ? "b" : "b0");
    if (want.italic != state_.italic)
        word(want.italic ? "i" : "i0");
    if (want.underline != state_.underline)
        word(want.underline ? "ul" : "ulnone");
    if (want.strike != state_.strike)
        word(want.strike ? "strike" : "strike0");
    if (want.foreground != state_.foreground)
        word("cf", want.foreground);
    if (want.background != state_.background)
        word("highlight", want.background);
    state_ = want;
}

// The bytes of a picture as they go out, false when there is nothing to show.
bool Writer::preparePicture(const QTextImageFormat &format, Piece &piece) const
{
    const QVariant resource = doc_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QByteArray data;
    if (resource.typeId() == QMetaType::QByteArray)
        data = resource.toByteArray();
    // Bytes that pass this inspection go out unchanged, so a JPEG is not compressed a second time.
    // Resources held as images, and bytes in other formats, are encoded as PNG below. For a
    // resource that is not a byte array, data is still empty here.
    RtfPictureInfo info = RtfInspectPicture(data);
    if (!info.valid) {
        QImage image;
        if (resource.typeId() == QMetaType::QImage)
            image = resource.value<QImage>();
        else if (resource.typeId() == QMetaType::QPixmap)
            image = resource.value<QPixmap>().toImage();
        else if (!data.isEmpty())
            image = QImage::fromData(data);
        if (image.isNull())
            return false;
        data.clear();
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image))
            return false;
        buffer.close();
        // Inspected again because size and type below must describe the new bytes and not the ones
        // that were refused.
        info = RtfInspectPicture(data);
        if (!info.valid)
            return false;
    }
    qreal width = format.width();
    qreal height = format.height();
    const QSize natural = info.size;
    // With no size in the format the picture's own pixels count; with one side given, the other
    // follows the proportions. A 200 x 100 picture with only a width of 100 gets a height of 50,
    // so the goals are 1500 and 750 twips.
    if (width <= 0 && height <= 0) {
        width = natural.width();
        height = natural.height();
    } else if (width <= 0) {
        width = height * natural.width() / natural.height();
    } else if (height <= 0) {
        height = width * natural.height() / natural.width();
    }
    piece.picture = data;
    piece.jpeg = info.jpeg;
    piece.natural = natural;
    piece.goalWidth = twips(width);
    piece.goalHeight = twips(height);
    return true;
}

void Writer::writePicture(const Piece &piece)
{
    // The first pass needs only the byte count, from which run() estimates the size of the output.
    if (dryRun_) {
        pictureBytes_ += piece.picture.size();
        return;
    }
    raw("{");
    word("pict");
    word(piece.jpeg ? "jpegblip" : "pngblip");
    word("picw", piece.natural.width());
    word("pich", piece.natural.height());
    word("picwgoal", piece.goalWidth);
    word("pichgoal", piece.goalHeight);
    // The line break separates the number of \pichgoal from the hex digits, which would otherwise
    // read on as part of that number.
    out_ += "\r\n";
    // Hex in lines of 128 digits, written in place.
    static const char hex[] = "0123456789abcdef";
    const qsizetype n = piece.picture.size();
    // Two digits for each byte and a line break for each started group of 64 bytes: 100 bytes take
    // 200 + 4. The loop below must write exactly this many, as it fills the resized array through
    // a bare pointer.
    const qsizetype needed = out_.size() + 2 * n + 2 * ((n + 63) / 64);
    if (out_.capacity() < needed)
        out_.reserve(qMax(needed, 2 * out_.capacity()));
    qsizetype at = out_.size();
    out_.resize(needed);
    // Taken after the resize, which may move the data.
    char *o = out_.data() + at;
    const auto *src = reinterpret_cast<const uchar *>(piece.picture.constData());
    for (qsizetype i = 0; i < n; ++i) {
        *o++ = hex[src[i] >> 4];
        *o++ = hex[src[i] & 15];
        // The second condition ends a short last group. When the count is a multiple of 64 both
        // hold for the last byte, and still only one break is written.
        if ((i & 63) == 63 || i + 1 == n) {
            *o++ = '\r';
            *o++ = '\n';
        }
    }
    raw("}");
}

// The runs and pictures of a block that write something; links start and end
// only where something is written, so a read gives the same links again.
QList<Writer::Piece> Writer::piecesOf(const QTextBlock &block, QString marker)
{
    QList<Piece> pieces;
    // Tries the text on a scratch array first and adds no piece if nothing comes out, for example
    // for a fragment of control characters. Otherwise such a fragment could open an empty link or
    // split one in two.
    auto addText = [&](const QTextCharFormat &format, const QString &text) {
        QByteArray probe;
        const bool space = needSpace_;
        this->text(text, probe);
        needSpace_ = space;
        if (probe.isEmpty())
            return;
        Piece piece;
        piece.format = format;
        piece.text = text;
        piece.href = linkTarget(format);
        pieces.append(piece);
    };
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            Piece piece;
            // The marker is still held when a picture is left out, so it goes to the next piece
            // that is written.
            if (!preparePicture(image, piece))
                continue;
            if (!marker.isEmpty()) {
                // A picture has no text to carry the marker, so the marker becomes a piece of its
                // own with the block's character format.
                addText(block.charFormat(), marker);
                marker.clear();
            }
            piece.href = linkTarget(format);
            // Equal pictures side by side form one fragment with one replacement character for
            // each, and each of them must go out.
            for (const QChar c : fragment.text())
                if (c == QChar::ObjectReplacementCharacter)
                    pieces.append(piece);
            continue;
        }
        // The marker joins the first text fragment and takes on its format and link. It ends in a
        // tab, so this piece is never empty while a marker is left.
        addText(format, marker + fragment.text());
        marker.clear();
    }
    // Reached with a marker when no fragment wrote anything, as for an empty list item.
    if (!marker.isEmpty())
        addText(block.charFormat(), marker);
    return pieces;
}

// Writes one paragraph with all its properties, independent of the one before. The end is "par",
// or "cell" for the last paragraph of a table cell.
void Writer::writeBlock(const QTextBlock &block, bool inCell, QByteArrayView end)
{
    // the progress by the document's position, while the text is written
    if (progress_ && !dryRun_ && block.position() >= nextReport_) {
        const int total = std::max(1, doc_.characterCount());
        // Multiplied in 64 bits, as position times 100 can overflow an int in a long document. The
        // limit of 99 leaves 100 to run(), once everything is written.
        const int percent = std::clamp(int(qint64(block.position()) * 100 / total), 0, 99);
        if (percent > reported_) {
            reported_ = percent;
            progress_(percent);
        }
        // Spaces the checks by about one percent of the document, but at least 4096 characters:
        // with 1,000,000 characters the next one after position 500,000 comes at 510,000 or later.
        nextReport_ = block.position() + std::max(4096, total / 100);
    }
    const QTextBlockFormat bf = block.blockFormat();
    // Resets the paragraph properties, which is why only values other than zero are written below.
    // \intbl must come after it, because \pard clears that as well.
    word("pard");
    if (inCell)
        word("intbl");
    const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        word("qc");
    else if (align & Qt::AlignJustify)
        word("qj");
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        word("qr");
    // Block and list indents are counted in steps of the document's indent width. A list of indent
    // 1 with a width of 40 pixels and no margin gives \li600.
    qreal left = bf.leftMargin() + bf.indent() * doc_.indentWidth();
    QString marker;
    if (const QTextList *list = block.textList()) {
        // Lists go out as their markers in the text.
        const QTextListFormat::Style style = list->format().style();
        marker = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                         || style == QTextListFormat::ListSquare
                     ? QStringLiteral("\u2022")
                     : list->itemText(block);
        marker += u'\t';
        left += list->format().indent() * doc_.indentWidth();
    }
    if (const int li = twips(left))
        word("li", li);
    if (const int ri = twips(bf.rightMargin()))
        word("ri", ri);
    if (const int fi = twips(bf.textIndent()))
        word("fi", fi);
    if (const int sb = twips(bf.topMargin()))
        word("sb", sb);
    if (const int sa = twips(bf.bottomMargin()))
        word("sa", sa);
    // Tab stops and a page break before the paragraph (reports written as RTF).
    for (const QTextOption::Tab &tab : bf.tabPositions()) {
        // The kind of a tab stop must stand before its \tx. The other kinds go out as plain left
        // stops.
        if (tab.type == QTextOption::RightTab)
            word("tqr");
        else if (tab.type == QTextOption::CenterTab)
            word("tqc");
        word("tx", twips(tab.position));
    }
    if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        word("pagebb");
    word("plain");
    // Must stay next to \plain: the two together make the reader and the writer start the
    // paragraph from the same formatting.
    state_ = RunProps{};
    const QList<Piece> pieces = piecesOf(block, marker);
    if (pieces.isEmpty()) {
        // An empty paragraph keeps its height.
        switchTo(props(block.charFormat()));
    } else {
        QString href;
        RunProps outside;
        for (const Piece &piece : pieces) {
            // A field is opened or closed only when the target changes, so a link with a bold word
            // in the middle stays one link.
            if (piece.href != href) {
                if (!href.isEmpty()) {
                    raw("}}}");
                    state_ = outside;
                }
                href = piece.href;
                if (!href.isEmpty()) {
                    // The closing braces make a reader fall back to the formatting from before the
                    // field. state_ is set back to this copy then, or switchTo would leave out
                    // changes that were lost with the group.
                    outside = state_;
                    raw("{");
                    word("field");
                    raw("{");
                    word("*");
                    word("fldinst");
                    QString instruction = href;
                    // Escaping for the quoted field argument, on top of the RTF escaping in
                    // text(). A backslash in the target is doubled here and each half again there,
                    // so it stands as four in the output.
                    instruction.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
                    text(QString(QLatin1String("HYPERLINK \"") + instruction + u'"'));
                    raw("}{");
                    word("fldrslt");
                    // Three groups are now open: the field, its result and this inner one. They
                    // match the three braces that close a link.
                    raw("{");
                }
            }
            if (!piece.picture.isEmpty()) {
                writePicture(piece);
            } else {
                switchTo(props(piece.format));
                text(piece.text);
            }
        }
        if (!href.isEmpty()) {
            raw("}}}");
            state_ = outside;
        }
    }
    word(end);
    // The line break ends the control word and is not text to a reader, so no blank is owed.
    out_ += "\r\n";
    needSpace_ = false;
}

// The blocks of a cell, nested frames and tables flattened.
void collectBlocks(const QTextFrame::iterator &begin, QList<QTextBlock> &blocks)
{
    for (QTextFrame::iterator it = begin; !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const QTextTable *table = qobject_cast<const QTextTable *>(child)) {
                for (int r = 0; r < table->rows(); ++r)
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        // A merged cell is returned for every position it covers; taking it only
                        // at its top left corner keeps its text from appearing more than once.
                        if (cell.row() == r && cell.column() == c)
                            collectBlocks(cell.begin(), blocks);
                    }
            } else {
                collectBlocks(child->begin(), blocks);
            }
        } else if (it.currentBlock().isValid()) {
            blocks.append(it.currentBlock());
        }
    }
}

// Writes each row as a definition with the right edge of each cell, followed by the contents.
// Nested tables have already been flattened to paragraphs by collectBlocks, so one level of rows
// is enough.
void Writer::writeTable(const QTextTable *table)
{
    const QTextTableFormat tf = table->format();
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    const int columns = table->columns();
    QList<int> edges;
    int edge = 0;
    for (int c = 0; c < columns; ++c) {
        // The share of a column without a fixed or percentage width. Three such columns get 3000
        // each and the edges 3000, 6000 and 9000; a fixed width of 100 pixels would be 1500.
        int width = 9000 / qMax(1, columns);
        if (c < widths.size()) {
            const QTextLength &w = widths[c];
            if (w.type() == QTextLength::FixedLength)
                width = twips(w.rawValue());
            else if (w.type() == QTextLength::PercentageLength)
                width = qRound(9000 * w.rawValue() / 100);
        }
        // RTF wants the running right edge, not the width. At least 1 is added so that the edges
        // keep rising even for a column of width zero.
        edge += qMax(1, width);
        edges.append(edge);
    }
    for (int r = 0; r < table->rows(); ++r) {
        word("trowd");
        word("trgaph", 108);
        for (int c = 0; c < columns; ++c) {
            // Border words describe the cell whose \cellx comes next, so they must stand before
            // it. Any border width above zero gives the same thin line.
            if (tf.border() > 0) {
                for (const char *side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                    word(side);
                    word("brdrs");
                    word("brdrw", 10);
                }
            }
            word("cellx", edges[c]);
        }
        out_ += "\r\n";
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // The position still gets an empty cell, because a row needs as many \cell as \cellx;
            // without it the following cells would move to the left.
            if (cell.row() != r || cell.column() != c) {
                // covered by a merged cell
                word("pard");
                word("intbl");
                word("plain");
                word("cell");
                out_ += "\r\n";
                continue;
            }
            QList<QTextBlock> blocks;
            collectBlocks(cell.begin(), blocks);
            for (qsizetype b = 0; b < blocks.size(); ++b)
                writeBlock(blocks[b], true, b + 1 < blocks.size() ? "par" : "cell");
            // The row needs its \cell here too, since no block was there to write it.
            if (blocks.isEmpty()) {
                word("pard");
                word("intbl");
                word("plain");
                word("cell");
                out_ += "\r\n";
            }
        }
        word("row");
        out_ += "\r\n";
        needSpace_ = false;
    }
}

// Walks a frame in document order and goes down into child frames, whose own formatting is not
// written. Both passes start here with the root frame, so they meet fonts and colours in the same
// order.
void Writer::writeFrame(const QTextFrame *frame)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const QTextTable *table = qobject_cast<const QTextTable *>(child))
                writeTable(table);
            else
                writeFrame(child);
        } else if (it.currentBlock().isValid()) {
            writeBlock(it.currentBlock(), false, "par");
        }
    }
}

QByteArray Writer::run()
{
    // A first pass finds the fonts and colours for the tables at the head,
    // without the pictures' data; the second writes behind the head.
    dryRun_ = true;
    writeFrame(doc_.rootFrame());
    // Hex doubles the picture bytes, and two characters of line break for each 64 bytes add a
    // thirty-second. The text size comes from the first pass, and 1024 is room for the head; a low
    // estimate costs only a reallocation.
    const qsizetype estimate = out_.size() + pictureBytes_ * 2 + pictureBytes_ / 32 + 1024;
    dryRun_ = false;
    // Only the text of the first pass is dropped. fonts_ and colors_ stay, as the head is made
    // from them and the second pass looks its indices up there.
    out_.clear();
    out_.reserve(estimate);
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i)
        out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + fonts_[i] + ";}";
    // The lone ";" is the empty entry 0, the automatic colour, which is why colorIndex counts from
    // 1.
    out_ += "}\r\n{\\colortbl ;";
    for (const QRgb rgb : colors_)
        out_ += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue"
                + QByteArray::number(qBlue(rgb)) + ';';
    out_ += "}\r\n";
    // The first pass may have left the flag set, while the head ends in a line break.
    needSpace_ = false;
    writeFrame(doc_.rootFrame());
    out_ += '}';
    if (progress_)
        progress_(100);
    return std::move(out_);
}

} // namespace

QByteArray KLRtfWrite(const QTextDocument &doc, const TKLRtfProgress &progress)
{
    return Writer(doc, progress).run();
}

QString KLRtfWriteString(const QTextDocument &doc, const TKLRtfProgress &progress)
{
    // Nothing is lost here, because the writer puts out ASCII only: other characters are escaped
    // and pictures are hex digits.
    return QString::fromLatin1(KLRtfWrite(doc, progress));
}

} // namespace kl
