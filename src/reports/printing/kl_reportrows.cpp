/*
 * Serves rows already held in memory to a report, one value at a time. Value takes the record at
 * RecNo, resolves the field name through columnOf and turns the QVariant found there into a
 * TVariant of matching kind. The lookup tries two caches, a short list compared by address and a
 * hash compared by text, before it searches the rows themselves. Both store column numbers, so
 * they hold only while the columns keep their places.
 */
#include "kl_reportrows.h"

#include <QDateTime>

namespace kl {

// A null pointer becomes an empty row set, so the other methods can dereference m_rows unchecked.
TKLReportRowsDataSet::TKLReportRowsDataSet(const QString &name, std::shared_ptr<const TKLExportRows> rows)
    : TKLReportDataSet(name), m_rows(rows ? std::move(rows) : std::make_shared<const TKLExportRows>())
{
}

QStringList TKLReportRowsDataSet::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_rows->FieldCount(); ++i)
        names << m_rows->FieldName(i);
    return names;
}

int TKLReportRowsDataSet::RecordCount() const
{
    return m_rows->RecordCount();
}

int TKLReportRowsDataSet::columnOf(const QString &field) const
{
    for (const TRecentField &recent : m_recent)
        if (recent.name.constData() == field.constData() && recent.name.size() == field.size())
            return recent.column;
    // A name enters m_recent on its second lookup at the earliest; at 16 entries the oldest makes
    // room.
    if (const auto known = m_columns.constFind(field); known != m_columns.cend()) {
        if (m_recent.size() >= 16)
            m_recent.erase(m_recent.begin());
        m_recent.push_back({field, *known});
        return *known;
    }
    // A report spells its fields a handful of ways; texts made anew for
    // every row must not fill the memory.
    if (m_columns.size() >= 1024)
        m_columns.clear();
    const int column = m_rows->FindField(field);
    m_columns.insert(field, column);
    return column;
}

bool TKLReportRowsDataSet::Value(const QString &field, TVariant &value) const
{
    const int column = columnOf(field);
    if (column < 0)
        return false;
    const QVariant &v = m_rows->At(RecNo(), column);
    // A NULL counts as found, with an empty value; false is kept for a field the rows do not have.
    if (!v.isValid() || v.isNull()) {
        value = TVariant();
        return true;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool: value = TVariant::fromBoolean(v.toBool()); break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar: value = TVariant::fromInteger(v.toInt()); break;
    // An unsigned 32-bit number can reach 4294967295, beyond a signed int, so it takes the 64-bit
    // way.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: value = TVariant::fromInt64(v.toLongLong()); break;
    case QMetaType::Float:
    case QMetaType::Double: value = TVariant::fromDouble(v.toDouble()); break;
    case QMetaType::QDateTime: value = TVariant::fromDateTime(TDateTime::fromQDateTime(v.toDateTime())); break;
    case QMetaType::QDate: value = TVariant::fromDateTime(TDateTime::fromQDate(v.toDate())); break;
    default: value = TVariant::fromUnicodeString(v.toString()); break;
    }
    return true;
}

std::shared_ptr<report::TKLReportDataSet> KLReportDataSetOfRows(std::shared_ptr<const TKLExportRows> rows,
                                                                const QString &name)
{
    return std::make_shared<TKLReportRowsDataSet>(name, std::move(rows));
}

} // namespace kl
