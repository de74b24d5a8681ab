#include "kl_reporttext.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kl::report {

namespace {

// Report pixels are 96 per inch; points are 72 per inch.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// The text with its formats: the tags <b>, <i>, <u> and <font color="..."> of
// an html text become format ranges; every other tag stays text.
struct TFormattedText {
    QString text;
    QList<QTextLayout::FormatRange> formats;
};

TFormattedText formatted(const QString &text, bool html)
{
    TFormattedText out;
    if (!html) {
        out.text = text;
        return out;
    }
    static const QRegularExpression tag(
        QStringLiteral(R"(<(/?)(b|i|u|font)(\s+color\s*=\s*["']?([#\w]+)["']?)?\s*>)"),
        QRegularExpression::CaseInsensitiveOption);
    struct Open {
        QString name;
        int start;
        QColor color;
    };
    QList<Open> open;
    int from = 0;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out.text += text.mid(from, m.capturedStart() - from);
        from = int(m.capturedEnd());
        const QString name = m.captured(2).toLower();
        if (m.captured(1).isEmpty()) {
            open.append({name, int(out.text.size()), QColor(m.captured(4))});
            continue;
        }
        for (int i = int(open.size()) - 1; i >= 0; --i) {
            if (open[i].name != name)
                continue;
            QTextLayout::FormatRange range;
            range.start = open[i].start;
            range.length = int(out.text.size()) - open[i].start;
            if (name == QLatin1String("b"))
                range.format.setFontWeight(QFont::Bold);
            else if (name == QLatin1String("i"))
                range.format.setFontItalic(true);
            else if (name == QLatin1String("u"))
                range.format.setFontUnderline(true);
            else if (open[i].color.isValid())
                range.format.setForeground(open[i].color);
            if (range.length > 0)
                out.formats.append(range);
            open.removeAt(i);
            break;
        }
    }
    out.text += text.mid(from);
    return out;
}

// Lays the text out in lines; without wrap each paragraph is one line.
// Returns the height of the lines and their widest width.
// With keepGlyphs the layouts keep their shaped glyphs after the layout
// (for their glyph runs, which would otherwise shape the text again).
QSizeF layoutLines(std::vector<std::unique_ptr<QTextLayout>> &layouts, const TFormattedText &ft, const QFont &font,
                   double width, bool wordWrap, bool keepGlyphs = false)
{
    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    double y = 0, widest = 0;
    int offset = 0;
    const QStringList paragraphs = QString(ft.text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                       .replace(u'\r', u'\n')
                                       .split(u'\n');
    for (const QString &paragraph : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->setCacheEnabled(keepGlyphs);
        QList<QTextLayout::FormatRange> own;
        for (const QTextLayout::FormatRange &r : ft.formats) {
            const int start = std::max(r.start, offset);
            const int end = std::min(r.start + r.length, offset + int(paragraph.size()));
            if (end > start)
                own.append({start - offset, end - start, r.format});
        }
        layout->setFormats(own);
        layout->beginLayout();
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            // Unwrapped, a paragraph is one line however long.
            line.setLineWidth(wordWrap ? std::max(1.0, width) : 1.0e6);
            line.setPosition(QPointF(0, y));
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
        offset += int(paragraph.size()) + 1;
    }
    return QSizeF(widest, y);
}

// A report font as a hash key: what decides its Qt font.
struct TFontKey {
    QString name;
    qint64 size = 0;   // hundredths of a point
    int marks = 0;     // bold, italic, underline, strike-out
    bool operator==(const TFontKey &) const = default;
};
size_t qHash(const TFontKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.name, k.size, k.marks);
}
TFontKey fontKey(const TKLReportFont &font)
{
    return {font.name, qint64(std::llround(font.size * 100)),
            (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) | (font.strikeOut ? 8 : 0)};
}

QFont makeQFont(const TKLReportFont &font)
{
    QFont f(font.name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Liberation Sans")
                                                                                 : font.name);
    f.setPixelSize(std::max(1, int(std::lround(font.size * kPixelsPerPoint))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

struct TCacheKey {
    TFontKey font;
    QString text;
    qint64 width;
    bool wrap;
    bool html;
    bool operator==(const TCacheKey &) const = default;
};
size_t qHash(const TCacheKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text, k.width, k.wrap, k.html);
}

// A report has a handful of fonts and prints them thousands of times: each
// Qt font is made once (a font's making and its key cost more than the
// measuring of a short text).
std::mutex g_fontLock;
QHash<TFontKey, QFont> g_fonts;

} // namespace

QFont KLReportQFont(const TKLReportFont &font)
{
    const TFontKey key = fontKey(font);
    std::lock_guard<std::mutex> guard(g_fontLock);
    const auto found = g_fonts.constFind(key);
    if (found != g_fonts.constEnd())
        return *found;
    if (g_fonts.size() > 1000)
        g_fonts.clear();
    return *g_fonts.insert(key, makeQFont(font));
}

namespace {

bool isOneLine(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r');
}

} // namespace

// A plain text of one line, laid out once: its glyphs and its size. Most
// texts of a list are such lines, and they repeat (times, durations, names):
// measuring and drawing take them from here rather than shaping them again
// for every cell.
struct TKLTextLine {
    QString text;
    TFontKey font;
    QList<QGlyphRun> runs;
    QSizeF size;   // the natural width and the line's height
};

namespace {

using TOneLine = TKLTextLine;

struct TLineKey {
    TFontKey font;
    QString text;
    bool operator==(const TLineKey &) const = default;
};
size_t qHash(const TLineKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.text);
}

std::shared_ptr<const TOneLine> oneLine(const TKLReportFont &font, const QString &text)
{
    static std::mutex lock;
    static QHash<TLineKey, std::shared_ptr<const TOneLine>> lines;
    TLineKey key{fontKey(font), text};
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = lines.constFind(key);
        if (found != lines.constEnd())
            return *found;
    }
    auto line = std::make_shared<TOneLine>();
    line->text = text;
    line->font = key.font;
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    line->size = layoutLines(layouts, formatted(text, false), KLReportQFont(font), 0, false, true);
    if (!layouts.empty())
        line->runs = layouts.front()->glyphRuns();
    std::lock_guard<std::mutex> guard(lock);
    if (lines.size() > 50000)
        lines.clear();
    lines.insert(std::move(key), line);
    return line;
}

} // namespace

QSizeF KLReportTextSize(const QString &text, const TKLReportFont &font, double width, bool wordWrap, bool html,
                        double gapX, double gapY)
{
    return KLReportTextSize(text, font, width, wordWrap, html, gapX, gapY, nullptr);
}

QSizeF KLReportTextSize(const QString &text, const TKLReportFont &font, double width, bool wordWrap, bool html,
                        double gapX, double gapY, std::shared_ptr<const TKLTextLine> *lineOut)
{
    const double inner = width - 2 * gapX;
    if (lineOut)
        lineOut->reset();
    if (!html && isOneLine(text)) {
        std::shared_ptr<const TOneLine> line = oneLine(font, text);
        const QSizeF size = line->size;
        if (!wordWrap || size.width() <= inner) {
            if (lineOut)
                *lineOut = std::move(line);
            return QSizeF(size.width() + 2 * gapX, size.height() + 2 * gapY);
        }
    }
    static std::mutex lock;
    static QHash<TCacheKey, QSizeF> cache;
    const TCacheKey key{fontKey(font), text, wordWrap ? qint64(std::lround(inner * 100)) : -1, wordWrap, html};
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = cache.constFind(key);
        if (found != cache.constEnd())
            return QSizeF(found->width() + 2 * gapX, found->height() + 2 * gapY);
    }
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    const QSizeF size = layoutLines(layouts, formatted(text, html), KLReportQFont(font), inner, wordWrap);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (cache.size() > 100000)
            cache.clear();
        cache.insert(key, size);
    }
    return QSizeF(size.width() + 2 * gapX, size.height() + 2 * gapY);
}

namespace {

// What tells the height of a one-line text of a font without laying it out:
// every such line is as high as the font (ascent and descent of the font
// itself, whatever its letters), as long as no letter comes from another
// font; its width is at most the letters' advances, their kerning and the
// overhang of the last letter, which a tenth more and the slack cover with
// room to spare.
constexpr char16_t kQuickFirst = 0x20;
constexpr char16_t kQuickLast = 0x17F;   // Basic Latin, Latin-1 and Latin Extended-A

struct TQuickFont {
    bool usable = false;
    double lineHeight = 0;
    double slack = 0;
    std::array<float, kQuickLast - kQuickFirst + 1> advances{};   // < 0: not drawn from the font itself
};

std::shared_ptr<const TQuickFont> makeQuickFont(const TKLReportFont &font)
{
    auto quick = std::make_shared<TQuickFont>();
    const QFont qfont = KLReportQFont(font);
    const QRawFont raw = QRawFont::fromFont(qfont);
    const QFontMetricsF metrics(qfont);
    for (char16_t c = kQuickFirst; c <= kQuickLast; ++c) {
        // Controls and the soft hyphen are laid out apart from their advance.
        const bool plain = (c < 0x7F || c >= 0xA0) && c != 0xAD;
        quick->advances[c - kQuickFirst] =
            plain && raw.supportsCharacter(QChar(c)) ? float(metrics.horizontalAdvance(QChar(c))) : -1.0f;
    }
    if (!raw.isValid() || !raw.supportsCharacter(QChar(u'0')))
        return quick;
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    quick->lineHeight = layoutLines(layouts, formatted(QStringLiteral("0"), false), qfont, 0, false).height();
    // The overhang of a last letter (italics) stays within a quarter of the
    // size; pairs kern mostly closer, seldom wider by a pixel or two.
    quick->slack = 2 + 0.5 * qfont.pixelSize();
    quick->usable = true;
    return quick;
}

std::shared_ptr<const TQuickFont> quickFont(const TKLReportFont &font)
{
    static std::mutex lock;
    static QHash<TFontKey, std::shared_ptr<const TQuickFont>> fonts;
    // A column asks for its font row after row.
    static TFontKey lastKey;
    static std::shared_ptr<const TQuickFont> last;
    const TFontKey key = fontKey(font);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (last && key == lastKey)
            return last;
        const auto found = fonts.constFind(key);
        if (found != fonts.constEnd()) {
            lastKey = key;
            last = *found;
            return last;
        }
    }
    std::shared_ptr<const TQuickFont> quick = makeQuickFont(font);
    std::lock_guard<std::mutex> guard(lock);
    if (fonts.size() > 1000)
        fonts.clear();
    fonts.insert(key, quick);
    lastKey = key;
    last = quick;
    return quick;
}

// The height of the text's one line when that is certain without laying it
// out (innerWidth < 0: not wrapped); nothing else.
std::optional<double> quickLineHeight(const QString &text, const TKLReportFont &font, double innerWidth)
{
    for (const QChar c : text)
        if (c.unicode() < kQuickFirst || c.unicode() > kQuickLast)
            return std::nullopt;
    const std::shared_ptr<const TQuickFont> quick = quickFont(font);
    if (!quick->usable)
        return std::nullopt;
    double advances = 0;
    for (const QChar c : text) {
        const float advance = quick->advances[c.unicode() - kQuickFirst];
        if (advance < 0)
            return std::nullopt;
        advances += advance;
    }
    if (innerWidth >= 0 && advances * 1.1 + quick->slack > innerWidth)
        return std::nullopt;
    return quick->lineHeight;
}

} // namespace

double KLReportTextHeight(const QString &text, const TKLReportFont &font, double width, bool wordWrap, bool html,
                          double gapX, double gapY, std::shared_ptr<const TKLTextLine> *line)
{
    if (!html) {
        if (const std::optional<double> height = quickLineHeight(text, font, wordWrap ? width - 2 * gapX : -1)) {
            // The drawing lays the line out when it draws it.
            if (line)
                line->reset();
            return *height + 2 * gapY;
        }
    }
    return KLReportTextSize(text, font, width, wordWrap, html, gapX, gapY, line).height();
}

namespace {

// Where a text goes in its item: the inner rectangle and the aligned place
// of a block of the size.
struct TTextPlace {
    const TKLPreparedItem &item;
    QRectF inner;

    explicit TTextPlace(const TKLPreparedItem &i) : item(i), inner(i.rect.adjusted(i.gapX, i.gapY, -i.gapX, -i.gapY)) {}

    double top(double height) const
    {
        if (item.vAlign == TKLVAlign::Center)
            return inner.top() + (inner.height() - height) / 2;
        if (item.vAlign == TKLVAlign::Bottom)
            return inner.top() + inner.height() - height;
        return inner.top();
    }
    double left(double width) const
    {
        if (item.hAlign == TKLHAlign::Right)
            return inner.left() + inner.width() - width;
        if (item.hAlign == TKLHAlign::Center)
            return inner.left() + (inner.width() - width) / 2;
        return inner.left();
    }
    // Only a text larger than its rectangle needs the clip.
    bool needsClip(double topOfText, const QSizeF &size) const
    {
        return size.width() > inner.width() + 0.01 || topOfText < item.rect.top() - 0.01
               || topOfText + size.height() > item.rect.bottom() + 0.01;
    }
};

// The one line an item shows, when it is a plain one-line text drawn from
// its glyphs (the runs carry no underline or strike-out: such fonts, html,
// several lines and wrapped texts go the long way); nullptr else.
std::shared_ptr<const TOneLine> plainLine(const TKLPreparedItem &item, const TTextPlace &place)
{
    if (item.html || !isOneLine(item.text) || item.font.underline || item.font.strikeOut)
        return nullptr;
    const bool measured = item.line && item.line->text == item.text && item.line->font == fontKey(item.font);
    std::shared_ptr<const TOneLine> line = measured ? item.line : oneLine(item.font, item.text);
    if (item.wordWrap && line->size.width() > place.inner.width())
        return nullptr;
    return line;
}

// Draws the text the long way: laid out into its lines (wrapped, html).
void drawLaidOut(QPainter &painter, const TKLPreparedItem &item, const TTextPlace &place)
{
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    const QSizeF size = layoutLines(layouts, formatted(item.text, item.html), KLReportQFont(item.font),
                                    place.inner.width(), item.wordWrap);
    const double top = place.top(size.height());
    const bool clip = place.needsClip(top, size);
    if (clip) {
        painter.save();
        painter.setClipRect(item.rect, Qt::IntersectClip);
    }
    painter.setPen(item.font.color);
    for (const auto &layout : layouts)
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            line.draw(&painter, QPointF(place.left(line.naturalTextWidth()) - line.x(), top));
        }
    if (clip)
        painter.restore();
}

// The glyphs of one font and colour gathered from several texts, drawn at once.
struct TGlyphBatch {
    QRawFont font;
    QColor color;
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

} // namespace

void KLReportDrawText(QPainter &painter, const TKLPreparedItem &item)
{
    const TKLPreparedItem *one = &item;
    KLReportDrawTexts(painter, &one, 1);
}

void KLReportDrawTexts(QPainter &painter, const TKLPreparedItem *const *items, qsizetype count)
{
    std::vector<TGlyphBatch> batches;
    for (qsizetype n = 0; n < count; ++n) {
        const TKLPreparedItem &item = *items[n];
        if (item.text.isEmpty())
            continue;
        const TTextPlace place(item);
        const std::shared_ptr<const TOneLine> line = plainLine(item, place);
        if (!line) {
            drawLaidOut(painter, item, place);
            continue;
        }
        const QPointF at(place.left(line->size.width()), place.top(line->size.height()));
        if (place.needsClip(at.y(), line->size)) {
            painter.save();
            painter.setClipRect(item.rect, Qt::IntersectClip);
            painter.setPen(item.font.color);
            for (const QGlyphRun &run : line->runs)
                painter.drawGlyphRun(at, run);
            painter.restore();
            continue;
        }
        // A text that fits joins the glyphs of its font and colour: a row of
        // a list becomes one text of the device, not one per cell.
        for (const QGlyphRun &run : line->runs) {
            if (run.flags() != QGlyphRun::GlyphRunFlags()) {
                painter.setPen(item.font.color);
                painter.drawGlyphRun(at, run);
                continue;
            }
            const QRawFont font = run.rawFont();
            auto batch = std::find_if(batches.begin(), batches.end(), [&](const TGlyphBatch &b) {
                return b.color == item.font.color && b.font == font;
            });
            if (batch == batches.end())
                batch = batches.insert(batches.end(), TGlyphBatch{font, item.font.color, {}, {}});
            batch->glyphs += run.glyphIndexes();
            for (const QPointF &p : run.positions())
                batch->positions.append(at + p);
        }
    }
    for (const TGlyphBatch &batch : batches) {
        QGlyphRun run;
        run.setRawFont(batch.font);
        run.setGlyphIndexes(batch.glyphs);
        run.setPositions(batch.positions);
        painter.setPen(batch.color);
        painter.drawGlyphRun(QPointF(), run);
    }
}

} // namespace kl::report
