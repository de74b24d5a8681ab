#include "kl_reportrichtext.h"

#include "kl_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <cctype>
#include <vector>

namespace kl::report {

namespace {

// ---- loading

// Older rich texts of this system were kept in RichView's own format; its
// text form starts with the first item's header "-8 1 ".
bool looksLikeRvf(const QByteArray &head)
{
    return head.startsWith("-8 1 ");
}

// Clears the document and tells whether the data, whose start after blanks is
// head, can be read as RTF; empty data is an empty document.
bool refuseUnlessRtf(QTextDocument &document, const QByteArray &head, QString *error, bool *empty)
{
    document.clear();
    *empty = head.isEmpty();
    if (*empty || KLRtfIsRtf(head))
        return true;
    if (error) {
        *error = looksLikeRvf(head)
                     ? QStringLiteral("Der Rich-Text liegt im RichView-Format (RVF) vor. Dieses Format kann nicht "
                                      "gelesen werden; bitte den Text als RTF speichern.")
                     : QStringLiteral("Der Rich-Text ist kein RTF-Text und kann nicht gelesen werden.");
    }
    return false;
}

// The first bytes after leading blanks.
QByteArray headAfterBlanks(const QByteArray &data)
{
    qsizetype start = 0;
    while (start < data.size() && std::isspace(static_cast<unsigned char>(data[start])))
        ++start;
    return data.mid(start, 16);
}

QByteArray headAfterBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start, 16).toUtf8();
}

// ---- replacing

// What becomes of one delimited expression: its text, or nothing to leave the
// span as it stands.
using TSpanEvaluator = std::function<std::optional<QString>(const QString &expression)>;

// Both delimiters, or none when the setting disables the replacement. The
// setting splits strictly at commas (blanks belong to the delimiters); an
// empty delimiter is never found, so it disables the replacement as well.
bool splitDelimiters(const QString &delimiters, QString &opening, QString &closing)
{
    const QStringList parts = delimiters.split(QLatin1Char(','));
    if (parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return false;
    opening = parts[0];
    closing = parts[1];
    return true;
}

// A value inserted into a paragraph stays in it: its line ends become line
// breaks, so the search goes on in the same paragraph after the inserted text.
QString paragraphText(QString value)
{
    value.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    value.replace(QLatin1Char('\r'), QChar::LineSeparator);
    value.replace(QLatin1Char('\n'), QChar::LineSeparator);
    value.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    return value;
}

int replaceInBlock(QTextDocument &document, int blockNumber, const QString &opening, const QString &closing,
                   const TSpanEvaluator &evaluate)
{
    int replaced = 0;
    int from = 0;
    for (;;) {
        const QTextBlock block = document.findBlockByNumber(blockNumber);
        const QString text = block.text();
        const qsizetype open = text.indexOf(opening, from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(closing, open + opening.size());
        if (close < 0)
            break;   // the rest of the paragraph stays as it is
        const qsizetype end = close + closing.size();
        // A picture ends a run of text: an expression never spans one.
        const qsizetype picture = text.indexOf(QChar::ObjectReplacementCharacter, open);
        if (picture >= 0 && picture < end) {
            from = picture + 1;
            continue;
        }
        const std::optional<QString> value =
            evaluate(text.mid(open + opening.size(), close - open - opening.size()));
        if (!value) {
            from = end;
            continue;
        }
        const QString inserted = paragraphText(*value);
        QTextCursor cursor(&document);
        cursor.setPosition(block.position() + int(open) + 1);
        const QTextCharFormat format = cursor.charFormat();   // the opening delimiter's
        cursor.setPosition(block.position() + int(open));
        cursor.setPosition(block.position() + int(end), QTextCursor::KeepAnchor);
        cursor.insertText(inserted, format);
        ++replaced;
        from = open + inserted.size();
    }
    return replaced;
}

// Every paragraph of the document, those of table cells included (they are
// blocks of the document like the others).
int replaceSpans(QTextDocument &document, const QString &delimiters, const TSpanEvaluator &evaluate)
{
    QString opening;
    QString closing;
    if (!splitDelimiters(delimiters, opening, closing))
        return 0;
    int replaced = 0;
    for (int n = 0; n < document.blockCount(); ++n)
        replaced += replaceInBlock(document, n, opening, closing, evaluate);
    return replaced;
}

// ---- splitting

// A 96-dpi device for the layout, so that point sizes come out in report
// pixels whatever the screen is.
QPaintDevice *reportLayoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(96.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// The heights where the document may be broken: the edges of its lines,
// except where a line of another table cell lies across them. Sorted.
std::vector<double> breakPositions(QTextDocument &document, double documentHeight)
{
    struct TSpan {
        double top;
        double bottom;
    };
    std::vector<TSpan> lines;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *textLayout = block.layout();
        if (!textLayout)
            continue;
        const double blockTop = layout->blockBoundingRect(block).top();
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            lines.push_back({blockTop + line.y(), blockTop + line.y() + line.height()});
        }
    }
    std::sort(lines.begin(), lines.end(), [](const TSpan &a, const TSpan &b) { return a.top < b.top; });

    constexpr double kTouch = 1e-6;
    std::vector<double> positions{0.0};
    double coveredTop = 0;
    double coveredBottom = -1;
    auto closeCovered = [&] {
        if (coveredBottom < 0)
            return;
        positions.push_back(coveredTop);
        positions.push_back(coveredBottom);
    };
    for (const TSpan &line : lines) {
        if (coveredBottom >= 0 && line.top < coveredBottom - kTouch) {
            coveredBottom = std::max(coveredBottom, line.bottom);
            continue;
        }
        closeCovered();
        coveredTop = line.top;
        coveredBottom = line.bottom;
    }
    closeCovered();
    positions.push_back(documentHeight);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    while (!positions.empty() && positions.back() > documentHeight)
        positions.pop_back();
    return positions;
}

} // namespace

bool KLReportRichTextLoad(QTextDocument &document, const QByteArray &data, QString *error)
{
    bool empty = false;
    if (!refuseUnlessRtf(document, headAfterBlanks(data), error, &empty))
        return false;
    return empty || KLRtfRead(data, document, error);
}

bool KLReportRichTextLoadText(QTextDocument &document, const QString &text, QString *error)
{
    bool empty = false;
    if (!refuseUnlessRtf(document, headAfterBlanks(text), error, &empty))
        return false;
    return empty || KLRtfRead(text, document, error);
}

int KLReportRichTextReplace(QTextDocument &document, const QString &delimiters, const TKLRichTextEvaluator &evaluate)
{
    return replaceSpans(document, delimiters,
                        [&](const QString &expression) -> std::optional<QString> { return evaluate(expression); });
}

int KLReportRichTextReplaceNames(QTextDocument &document, const QString &delimiters,
                                 const TKLRichTextNameLookup &lookup)
{
    static const QRegularExpression bareVariable(QStringLiteral(R"re(^\s*([\p{L}_][\p{L}\p{N}_]*)\s*$)re"));
    static const QRegularExpression bracketedVariable(QStringLiteral(R"re(^\s*<([^<>"]*[^<>"\s][^<>"]*)>\s*$)re"));
    static const QRegularExpression field(
        QStringLiteral(R"re(^\s*<\s*([\p{L}_][\p{L}\p{N}_]*)\s*\.\s*"([^"]+)"\s*>\s*$)re"));
    return replaceSpans(document, delimiters, [&](const QString &expression) -> std::optional<QString> {
        QString dataSet;
        QString name;
        QRegularExpressionMatch match = field.match(expression);
        if (match.hasMatch()) {
            dataSet = match.captured(1);
            name = match.captured(2);
        } else if ((match = bareVariable.match(expression)).hasMatch()
                   || (match = bracketedVariable.match(expression)).hasMatch()) {
            name = match.captured(1).trimmed();
        } else {
            return std::nullopt;
        }
        QString value;
        if (!lookup(dataSet, name, &value))
            return std::nullopt;
        return value;
    });
}

QList<TKLRichTextPart> KLReportRichTextParts(QTextDocument &document, double width, double firstSpace,
                                             double pageSpace)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    if (layout->paintDevice() != reportLayoutDevice()) {
        layout->setPaintDevice(reportLayoutDevice());
        document.markContentsDirty(0, document.characterCount());   // lay out again at 96 dpi
    }
    document.setDocumentMargin(0);
    document.setTextWidth(width);
    const double height = layout->documentSize().height();

    QList<TKLRichTextPart> parts;
    if (height <= firstSpace) {
        parts.append({0, height});
        return parts;
    }
    const std::vector<double> positions = breakPositions(document, height);
    double top = 0;
    double space = firstSpace;
    while (top < height) {
        const bool first = parts.isEmpty();
        if (!first && pageSpace <= 0) {
            parts.append({top, height - top});
            break;
        }
        double next = height;
        if (height - top > space) {
            // the lowest break that still fits
            auto it = std::upper_bound(positions.begin(), positions.end(), top + space);
            next = (it != positions.begin()) ? *std::prev(it) : top;
            if (next <= top)
                next = first ? top : top + space;   // nothing fits: next page, or cut a too tall line
        }
        parts.append({top, std::max(0.0, next - top)});
        top = next;
        space = pageSpace;
    }
    return parts;
}

} // namespace kl::report
