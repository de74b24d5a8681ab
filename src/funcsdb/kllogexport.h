#pragma once
// The text layout shared by the exports of the logbooks: a head, one entry
// per row newest first, the days divided by a rule, a tail.

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

class TKLADQuery;

// The lines of the export: rule, title, rule, an empty line; the entry text of
// every row of the open query (its `date_created` decides the day), with an
// empty line, the rule and an empty line between rows of different days; an
// empty line and the rule at the end.
QStringList KLDayDividedLogLines(TKLADQuery &query, const QString &title, const QString &rule,
                                 const std::function<QString(TKLADQuery &row)> &entry);

} // namespace kl
