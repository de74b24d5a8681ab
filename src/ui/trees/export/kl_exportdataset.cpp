/*
 * Gives the export one reading interface over two sources. The query dataset passes each call to a
 * TKLADQuery it refers to but does not own, so walking the dataset moves that query. The in-memory
 * rows keep their own columns, value lists and current record; a list may be shorter than the
 * column set, and its missing end reads as NULL. KLExportRowsOfQuery links the two by draining a
 * query into such rows, which callbacks can widen and change on the way.
 */
#include "kl_exportdataset.h"

#include "kl_exceptions.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klfieldtext.h"

#include <QDateTime>

#include <algorithm>
#include <vector>

namespace kl {

int TKLExportDataset::FieldIndex(const QString &name) const
{
    const int index = FindField(name);
    if (index < 0)
        throw Exception(QStringLiteral("Das Feld \"%1\" fehlt in den Daten des Exports.").arg(name));
    return index;
}

// ---- the view's query

int TKLExportQueryDataset::FieldCount() const
{
    return m_query.FieldCount();
}

QString TKLExportQueryDataset::FieldName(int index) const
{
    return m_query.Fields(index).FieldName();
}

int TKLExportQueryDataset::FindField(const QString &name) const
{
    const TKLField *field = m_query.FindField(name);
    return field ? field->Index() : -1;
}

int TKLExportQueryDataset::FieldDataType(int index) const
{
    return m_query.Fields(index).DataType();
}

int TKLExportQueryDataset::RecordCount() const
{
    return m_query.RecordCount();
}

void TKLExportQueryDataset::First()
{
    m_query.First();
}

void TKLExportQueryDataset::Next()
{
    m_query.Next();
}

bool TKLExportQueryDataset::Eof() const
{
    return m_query.Eof();
}

bool TKLExportQueryDataset::IsNull(int index) const
{
    return m_query.Fields(index).IsNull();
}

QString TKLExportQueryDataset::AsString(int index) const
{
    return m_query.Fields(index).AsString();
}

int TKLExportQueryDataset::AsInteger(int index) const
{
    return m_query.Fields(index).AsInteger();
}

double TKLExportQueryDataset::AsFloat(int index) const
{
    return m_query.Fields(index).AsFloat();
}

Currency TKLExportQueryDataset::AsCurrency(int index) const
{
    return m_query.Fields(index).AsCurrency();
}

TDateTime TKLExportQueryDataset::AsDateTime(int index) const
{
    return m_query.Fields(index).AsDateTime();
}

// ---- rows in memory

void TKLExportRows::AddField(const QString &name, int metaType)
{
    // With "Nr" and "NR" added at 0 and 1 both columns are kept, but FindField gives 0 for either
    // spelling; the second can be reached by position alone.
    const QString key = name.toCaseFolded();
    if (!m_indexOf.contains(key))
        m_indexOf.insert(key, int(m_names.size()));
    m_names.append(name);
    m_types.append(metaType);
}

void TKLExportRows::AddRow(const QVariantList &values)
{
    m_rows.append(values);
}

void TKLExportRows::SetAt(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_names.size())
        return;
    QVariantList &values = m_rows[row];
    // To set column 4 of a row with 2 values, three NULLs are appended first, so that the index
    // below exists.
    while (values.size() <= column)
        values.append(QVariant());
    values[column] = value;
}

const QVariant &TKLExportRows::At(int row, int column) const
{
    // A returned reference needs an object that outlives the call, so all misses share this one. A
    // reference to a real cell holds only until the rows are changed.
    static const QVariant none;
    if (row < 0 || row >= m_rows.size() || column < 0)
        return none;
    const QVariantList &values = m_rows.at(row);
    return column < values.size() ? values.at(column) : none;
}

void TKLExportRows::SetActiveIndex(const QString &field)
{
    SetActiveIndex(QStringList{field});
}

// Sorts m_rows itself rather than an index over it: row numbers taken earlier may name other rows
// afterwards, and rows added later stay at the end until the next call. The names are resolved
// before sorting, so an unknown one raises with the order untouched.
void TKLExportRows::SetActiveIndex(const QStringList &fields)
{
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> keys;
    for (QString field : fields) {
        const bool descending = field.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
        if (descending)
            field.chop(5);
        keys.push_back({FieldIndex(field.trimmed()), descending});
    }
    // -1, 0 or 1; empty values first
    const auto compare = [](const QVariant &va, const QVariant &vb) {
        // NULL against a value gives 0 - 1 = -1, a value against NULL gives 1, two NULLs give 0.
        if (va.isNull() || vb.isNull())
            return int(!va.isNull()) - int(!vb.isNull());
        // One text is enough to compare both as text, so the number 10 sorts before the text "9".
        if (va.metaType().id() == QMetaType::QString || vb.metaType().id() == QMetaType::QString)
            return va.toString().compare(vb.toString(), Qt::CaseInsensitive);
        // Values that have no order between them count as equal and leave the decision to the next
        // key.
        const QPartialOrdering o = QVariant::compare(va, vb);
        return o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
    };
    const auto at = [](const QVariantList &row, int column) { return column < row.size() ? row.at(column) : QVariant(); };
    // Ties on every key keep the order from before this call, so an earlier sort still shows among
    // them. DESC flips the whole comparison, which puts empty values last.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        for (const Key &k : keys) {
            const int c = compare(at(a, k.column), at(b, k.column));
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
    m_current = 0;
}

int TKLExportRows::FindField(const QString &name) const
{
    return m_indexOf.value(name.toCaseFolded(), -1);
}

QVariant TKLExportRows::value(int index) const
{
    if (m_current >= m_rows.size())
        return QVariant();
    const QVariantList &row = m_rows.at(m_current);
    return index < row.size() ? row.at(index) : QVariant();
}

bool TKLExportRows::IsNull(int index) const
{
    const QVariant v = value(index);
    return !v.isValid() || v.isNull();
}

QString TKLExportRows::AsString(int index) const
{
    return KLFieldValueText(value(index));
}

int TKLExportRows::AsInteger(int index) const
{
    const QVariant v = value(index);
    if (IsNull(index))
        return 0;
    bool ok = false;
    // Doubles are rounded, 2.5 to 3, without setting ok; that is why the check below leaves them
    // out.
    const int result = v.metaType().id() == QMetaType::Double ? int(qRound64(v.toDouble())) : v.toInt(&ok);
    if (v.metaType().id() != QMetaType::Double && !ok)
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(v.toString().left(100)));
    return result;
}

double TKLExportRows::AsFloat(int index) const
{
    if (IsNull(index))
        return 0;
    const QVariant v = value(index);
    if (v.metaType().id() == QMetaType::QString)
        return StrToFloat(v.toString());
    return v.toDouble();
}

Currency TKLExportRows::AsCurrency(int index) const
{
    return CurrencyFromDouble(AsFloat(index));
}

TDateTime TKLExportRows::AsDateTime(int index) const
{
    if (IsNull(index))
        return TDateTime(0);
    const QVariant v = value(index);
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return TDateTime::fromQDateTime(v.toDateTime());
    case QMetaType::QDate:
        return TDateTime::fromQDate(v.toDate());
    default:
        return TDateTime(v.toDouble());
    }
}

std::shared_ptr<TKLExportRows> KLExportRowsOfQuery(TKLADQuery &query,
                                                   const std::function<void(TKLExportRows &rows)> &extra,
                                                   const std::function<void(TKLExportRows &rows, int row)> &each)
{
    auto rows = std::make_shared<TKLExportRows>();
    const int queryFields = query.FieldCount();
    QList<bool> dates;
    for (int i = 0; i < queryFields; ++i) {
        TKLField &f = query.Fields(i);
        dates << f.IsDateTimeField();
        rows->AddField(f.FieldName().toLower(), dates.last() ? int(QMetaType::QDateTime) : f.DataType());
    }
    // The extra columns must exist before width and fill are computed, or the rows would be built
    // without their defaults.
    if (extra)
        extra(*rows);
    const int width = rows->FieldCount();
    QVariantList fill;
    for (int i = queryFields; i < width; ++i) {
        const int type = rows->FieldDataType(i);
        fill << (type == QMetaType::Int ? QVariant(0) : type == QMetaType::Bool ? QVariant(false) : QVariant());
    }
    // Starts where the query stands, without First(), and leaves it at its end. The counter
    // matches the position in rows as long as `extra` adds columns only.
    for (int row = 0; !query.Eof(); query.Next(), ++row) {
        QVariantList values;
        values.reserve(width);
        for (int i = 0; i < queryFields; ++i) {
            TKLField &f = query.Fields(i);
            // Stays invalid, which reads as NULL, for a NULL field, a date of 0 or below and a
            // conversion that throws. The try covers a single cell, so the rest of the row is
            // still copied.
            QVariant v;
            try {
                if (f.IsNull()) {
                } else if (dates[i]) {
                    const TDateTime d = f.AsDateTime();
                    if (double(d) > 0)
                        v = d.toQDateTime();
                } else {
                    v = f.Value();
                }
            } catch (const std::exception &) {
                // a value that cannot be copied stays empty
            }
            // Appended in every case, since a skipped value would shift the row's later columns to
            // the left.
            values << v;
        }
        values << fill;
        // The row is in place before `each` runs, so the callback can use At and SetAt on it.
        rows->AddRow(values);
        if (each)
            each(*rows, row);
    }
    return rows;
}

} // namespace kl
