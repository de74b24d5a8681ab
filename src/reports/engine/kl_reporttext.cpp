#include "kl_reporttext.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <mutex>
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

void KLReportDrawText(QPainter &painter, const TKLPreparedItem &item)
{
    if (item.text.isEmpty())
        return;
    const QRectF inner = item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
    const auto topOf = [&item, &inner](double height) {
        if (item.vAlign == TKLVAlign::Center)
            return inner.top() + (inner.height() - height) / 2;
        if (item.vAlign == TKLVAlign::Bottom)
            return inner.top() + inner.height() - height;
        return inner.top();
    };
    const auto leftOf = [&item, &inner](double width) {
        if (item.hAlign == TKLHAlign::Right)
            return inner.left() + inner.width() - width;
        if (item.hAlign == TKLHAlign::Center)
            return inner.left() + (inner.width() - width) / 2;
        return inner.left();
    };
    // Only a text larger than its rectangle is clipped: a clip costs a saved
    // and restored painter state, which a PDF repeats for every text.
    const auto beginClip = [&painter, &item, &inner](double top, const QSizeF &size) {
        const bool clip = size.width() > inner.width() + 0.01 || top < item.rect.top() - 0.01
                          || top + size.height() > item.rect.bottom() + 0.01;
        if (clip) {
            painter.save();
            painter.setClipRect(item.rect, Qt::IntersectClip);
        }
        return clip;
    };

    // One plain line: its glyphs as laid out once (the runs carry no
    // underline or strike-out: such fonts go the long way).
    if (!item.html && isOneLine(item.text) && !item.font.underline && !item.font.strikeOut) {
        const bool measured = item.line && item.line->text == item.text && item.line->font == fontKey(item.font);
        const std::shared_ptr<const TOneLine> line = measured ? item.line : oneLine(item.font, item.text);
        if (!item.wordWrap || line->size.width() <= inner.width()) {
            const QPointF at(leftOf(line->size.width()), topOf(line->size.height()));
            const bool clip = beginClip(at.y(), line->size);
            painter.setPen(item.font.color);
            for (const QGlyphRun &run : line->runs)
                painter.drawGlyphRun(at, run);
            if (clip)
                painter.restore();
            return;
        }
    }

    std::vector<std::unique_ptr<QTextLayout>> layouts;
    const QSizeF size = layoutLines(layouts, formatted(item.text, item.html), KLReportQFont(item.font), inner.width(),
                                    item.wordWrap);
    const double top = topOf(size.height());
    const bool clip = beginClip(top, size);
    painter.setPen(item.font.color);
    for (const auto &layout : layouts)
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            line.draw(&painter, QPointF(leftOf(line.naturalTextWidth()) - line.x(), top));
        }
    if (clip)
        painter.restore();
}

} // namespace kl::report
