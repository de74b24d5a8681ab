#pragma once
// The columns of a list's result by name, for the row readers of the invoice
// and the quote list: positions looked up once per query in any case, and
// once per call site after that (by the address of the name's literal; a row
// reads some thirty columns, so a name turned into a text on every row would
// cost more than the row's fetch).

#include "conversions.h"
#include "kl_datetime.h"

#include <QHash>
#include <QString>

namespace kl {

class TKLADQuery;
class TKLField;

class TKLListRowColumns {
public:
    explicit TKLListRowColumns(TKLADQuery &query);
    // The column's position (the first of two equal names), -1 when absent;
    // `name` is a string literal in lower case.
    int at(const char *name) const;
    // The column of the query's current row, nullptr when absent.
    const TKLField *field(const char *name) const;
    // Its value in the current row; an absent column reads as empty, 0 or 0.0.
    QString text(const char *name) const;
    int number(const char *name) const;
    Currency money(const char *name) const;
    double real(const char *name) const;
    TDateTime moment(const char *name) const;

private:
    TKLADQuery &m_query;
    QHash<QString, int> m_index;
    mutable QHash<const char *, int> m_byLiteral;
};

} // namespace kl
