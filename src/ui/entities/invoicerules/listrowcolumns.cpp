/*
 * Builds a map from lower-case field name to position once, in the constructor, and serves row
 * reads by position from then on. The typed readers go through field(), and field() through at().
 * The field itself is fetched from the query on each call, so the object must not outlive the
 * query it refers to.
 */
#include "listrowcolumns.h"

#include "kladquery.h"

namespace kl {

TKLListRowColumns::TKLListRowColumns(TKLADQuery &query) : m_query(query)
{
    for (int i = 0; i < query.FieldCount(); ++i) {
        const QString name = query.Fields(i).FieldName().toLower();
        if (!m_index.contains(name)) // the first of two equal names counts
            m_index.insert(name, i);
    }
}

int TKLListRowColumns::at(const char *name) const
{
    const auto known = m_byLiteral.constFind(name);
    if (known != m_byLiteral.cend())
        return known.value();
    const int i = m_index.value(QString::fromLatin1(name), -1);
    // A missing column is stored too, as -1, so its name is not converted again on the next row.
    // The key is the pointer, not the characters.
    m_byLiteral.insert(name, i);
    return i;
}

const TKLField *TKLListRowColumns::field(const char *name) const
{
    const int i = at(name);
    return i >= 0 ? &m_query.Fields(i) : nullptr;
}

QString TKLListRowColumns::text(const char *name) const
{
    const TKLField *f = field(name);
    return f ? f->AsString() : QString();
}

int TKLListRowColumns::number(const char *name) const
{
    const TKLField *f = field(name);
    return f ? f->AsInteger() : 0;
}

Currency TKLListRowColumns::money(const char *name) const
{
    const TKLField *f = field(name);
    return f ? f->AsCurrency() : Currency(0);
}

double TKLListRowColumns::real(const char *name) const
{
    const TKLField *f = field(name);
    return f ? f->AsFloat() : 0.0;
}

TDateTime TKLListRowColumns::moment(const char *name) const
{
    const TKLField *f = field(name);
    return f ? f->AsDateTime() : TDateTime(0);
}

} // namespace kl
