/*
 * Lays the texts of a prepared report out as a grid in two passes. The first collects the
 * non-empty texts outside page headers and footers and derives one shared column list from their
 * left edges. The second walks them by page and top, opens a row whenever the line changes and
 * puts each text into its nearest column. The resulting rows can then be turned into tab-separated
 * text.
 */
#include "kl_reportgrid.h"

#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kl::report {

namespace {

constexpr double kSameLine = 2.0;
constexpr double kSameColumn = 4.0;

struct TPlacedText {
    int page = 0;
    double top = 0;
    double left = 0;
    QString text;
};

bool pageBand(const TKLReport &model, const QString &bandName)
{
    // A text with no band name, or with one the model does not know, counts as ordinary content
    // and is kept.
    const TKLBand *band = bandName.isEmpty() ? nullptr : model.FindBand(bandName);
    return band && (band->type() == TKLBandType::PageHeader || band->type() == TKLBandType::PageFooter);
}

QString plainOf(const TKLPreparedItem &item)
{
    QString text = item.html ? QTextDocumentFragment::fromHtml(item.text).toPlainText() : item.text;
    text.replace(QChar::LineSeparator, u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return text.trimmed();
}

} // namespace

QList<QStringList> KLPreparedTextGrid(const TKLReport &model, const TKLPreparedReport &prepared)
{
    std::vector<TPlacedText> texts;
    for (int p = 0; p < prepared.pages.size(); ++p)
        for (const TKLPreparedItem &item : prepared.pages[p].items) {
            if (item.kind != TKLPreparedKind::Text || pageBand(model, item.bandName))
                continue;
            const QString text = plainOf(item);
            if (!text.isEmpty())
                texts.push_back({p, item.rect.top(), item.rect.left(), text});
        }
    // the columns: the left edges, near ones taken as one
    std::vector<double> lefts;
    for (const TPlacedText &t : texts)
        lefts.push_back(t.left);
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> columns;
    // Measured from the column's first edge, so close edges cannot chain: 10, 14 and 16 give
    // columns 10 and 16.
    for (double left : lefts)
        if (columns.empty() || left - columns.back() > kSameColumn)
            columns.push_back(left);
    // Takes the nearest column, the left one on a tie; with columns 10 and 16, a text at 14 goes
    // to 16.
    const auto columnOf = [&columns](double left) {
        int best = 0;
        for (int c = 0; c < int(columns.size()); ++c)
            if (std::abs(columns[size_t(c)] - left) < std::abs(columns[size_t(best)] - left))
                best = c;
        return best;
    };
    // Exact tops are compared here, since a tolerance would not give the sort a consistent order;
    // equal tops keep their item order.
    std::stable_sort(texts.begin(), texts.end(), [](const TPlacedText &a, const TPlacedText &b) {
        return a.page != b.page ? a.page < b.page : a.top < b.top;
    });
    QList<QStringList> rows;
    int rowPage = -1;
    double rowTop = 0;
    for (const TPlacedText &t : texts) {
        // rowTop stays at the row's first text: tops 100, 101.5 and 103 make two rows, as 103 is 3
        // away from 100.
        if (rows.isEmpty() || t.page != rowPage || t.top - rowTop > kSameLine) {
            rows.append(QStringList(int(columns.size()), QString()));
            rowPage = t.page;
            rowTop = t.top;
        }
        QString &cell = rows.last()[columnOf(t.left)];
        cell = cell.isEmpty() ? t.text : cell + u' ' + t.text;
    }
    return rows;
}

QString KLPreparedTextGridText(const QList<QStringList> &rows)
{
    QString out;
    // The row is a copy, so trimming leaves the caller's grid alone; empty cells between texts
    // stay and hold the columns in place.
    for (QStringList row : rows) {
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        out += row.join(u'\t') + u'\n';
    }
    return out;
}

} // namespace kl::report
