/*
 * Turns an open query into export lines in a single pass and keeps the query's row order, so a day
 * forms one block only when the rows arrive sorted by date.
 */
#include "kllogexport.h"

#include "kladquery.h"

#include "kl_datetime.h"

namespace kl {

QStringList KLDayDividedLogLines(TKLADQuery &query, const QString &title, const QString &rule,
                                 const std::function<QString(TKLADQuery &row)> &entry)
{
    QStringList lines{rule, title, rule, QString()};
    qint64 lastDay = 0;
    bool first = true;
    for (query.First(); !query.Eof(); query.Next()) {
        const qint64 day = DayNumberOf(query.FieldByName(QStringLiteral("date_created")).AsDateTime());
        // The first row has no day before it, so it gets no divider.
        if (!first && day != lastDay)
            lines << QString() << rule << QString();
        first = false;
        lastDay = day;
        lines << entry(query);
    }
    lines << QString() << rule;
    return lines;
}

} // namespace kl
