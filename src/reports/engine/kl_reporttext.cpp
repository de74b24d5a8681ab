#include "kl_reporttext.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <cmath>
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
QSizeF layoutLines(std::vector<std::unique_ptr<QTextLayout>> &layouts, const TFormattedText &ft, const QFont &font,
                   double width, bool wordWrap)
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

struct TCacheKey {
    QString font;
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

} // namespace

QFont KLReportQFont(const TKLReportFont &font)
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

QSizeF KLReportTextSize(const QString &text, const TKLReportFont &font, double width, bool wordWrap, bool html,
                        double gapX, double gapY)
{
    static std::mutex lock;
    static QHash<TCacheKey, QSizeF> cache;
    const QFont qfont = KLReportQFont(font);
    const double inner = width - 2 * gapX;
    const TCacheKey key{qfont.key(), text, wordWrap ? qint64(std::lround(inner * 100)) : -1, wordWrap, html};
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = cache.constFind(key);
        if (found != cache.constEnd())
            return QSizeF(found->width() + 2 * gapX, found->height() + 2 * gapY);
    }
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    const QSizeF size = layoutLines(layouts, formatted(text, html), qfont, inner, wordWrap);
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
    const QFont qfont = KLReportQFont(item.font);
    const QRectF inner = item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    const QSizeF size = layoutLines(layouts, formatted(item.text, item.html), qfont, inner.width(), item.wordWrap);
    double top = inner.top();
    if (item.vAlign == TKLVAlign::Center)
        top += (inner.height() - size.height()) / 2;
    else if (item.vAlign == TKLVAlign::Bottom)
        top += inner.height() - size.height();
    painter.save();
    painter.setPen(item.font.color);
    painter.setClipRect(item.rect, Qt::IntersectClip);
    for (const auto &layout : layouts)
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            double x = inner.left();
            if (item.hAlign == TKLHAlign::Right)
                x += inner.width() - line.naturalTextWidth();
            else if (item.hAlign == TKLHAlign::Center)
                x += (inner.width() - line.naturalTextWidth()) / 2;
            line.draw(&painter, QPointF(x - line.x(), top));
        }
    painter.restore();
}

} // namespace kl::report
