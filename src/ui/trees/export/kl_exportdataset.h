#pragma once
// The rows an export reads: a view's open query, or rows held in memory. The
// export walks them once from the first record and reads each column by its
// position, with the conversions of the query's fields.

#include "conversions.h"
#include "kl_datetime.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace kl {

class TKLADQuery;

class TKLExportDataset {
public:
    virtual ~TKLExportDataset() = default;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    // The position of the column of that name (case ignored); -1 when missing.
    virtual int FindField(const QString &name) const = 0;
    // The column's Qt type (QMetaType id).
    virtual int FieldDataType(int index) const = 0;
    virtual int RecordCount() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;

    // Values of the current record; NULL reads as empty, 0 or the date 0.
    virtual bool IsNull(int index) const = 0;
    virtual QString AsString(int index) const = 0;
    virtual int AsInteger(int index) const = 0;
    virtual double AsFloat(int index) const = 0;
    virtual Currency AsCurrency(int index) const = 0;
    virtual TDateTime AsDateTime(int index) const = 0;

    // The column of that name; kl::Exception naming the field when missing.
    int FieldIndex(const QString &name) const;
};

// An open query, read through its fields' own conversions.
class TKLExportQueryDataset : public TKLExportDataset {
public:
    explicit TKLExportQueryDataset(TKLADQuery &query) : m_query(query) {}
    int FieldCount() const override;
    QString FieldName(int index) const override;
    int FindField(const QString &name) const override;
    int FieldDataType(int index) const override;
    int RecordCount() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    bool IsNull(int index) const override;
    QString AsString(int index) const override;
    int AsInteger(int index) const override;
    double AsFloat(int index) const override;
    Currency AsCurrency(int index) const override;
    TDateTime AsDateTime(int index) const override;

private:
    TKLADQuery &m_query;
};

// Rows held in memory: named columns of a Qt type and one value list per row.
// Texts are formed with the pinned regional settings, as a query's fields do.
class TKLExportRows : public TKLExportDataset {
public:
    void AddField(const QString &name, int metaType);
    // A row with one value per column (missing values are NULL).
    void AddRow(const QVariantList &values);
    // The value of a row's column; NULL outside the rows or columns.
    // (A reference, without copying the value: a print reads every cell.)
    const QVariant &At(int row, int column) const;
    // Replaces a row's value (a short row grows with NULLs); nothing outside the rows.
    void SetAt(int row, int column, const QVariant &value);
    // Makes the column the active order of the rows: sorted by its values,
    // texts without regard to case, empty values first, rows of equal values
    // in the order they were added. An unknown column raises naming it.
    void SetActiveIndex(const QString &field);
    // The same over several columns, the first deciding first; a name with a
    // trailing " DESC" sorts that column the other way round.
    void SetActiveIndex(const QStringList &fields);

    int FieldCount() const override { return int(m_names.size()); }
    QString FieldName(int index) const override { return m_names.at(index); }
    int FindField(const QString &name) const override;
    int FieldDataType(int index) const override { return m_types.at(index); }
    int RecordCount() const override { return int(m_rows.size()); }
    void First() override { m_current = 0; }
    void Next() override { ++m_current; }
    bool Eof() const override { return m_current >= m_rows.size(); }
    bool IsNull(int index) const override;
    QString AsString(int index) const override;
    int AsInteger(int index) const override;
    double AsFloat(int index) const override;
    Currency AsCurrency(int index) const override;
    TDateTime AsDateTime(int index) const override;

private:
    QVariant value(int index) const;

    QList<QString> m_names;
    QHash<QString, int> m_indexOf;   // case-folded name -> first column of that name
    QList<int> m_types;
    QList<QVariantList> m_rows;
    qsizetype m_current = 0;
};

// The rows of an open query in memory, from its current row to the end: its
// columns in their order (names in lower case; date columns as date-times
// whatever the server hands out, a date of 0 as NULL), then the columns
// `extra` adds, filled with 0 (whole numbers), false (flags) or NULL. A
// value that cannot be converted stays NULL. `each` runs after a row is
// added (its position).
std::shared_ptr<TKLExportRows> KLExportRowsOfQuery(TKLADQuery &query,
                                                   const std::function<void(TKLExportRows &rows)> &extra = {},
                                                   const std::function<void(TKLExportRows &rows, int row)> &each = {});

} // namespace kl
