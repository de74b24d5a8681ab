#pragma once
// The data sets a report reads: bound data sets filled by code, and query
// data sets that read the database. A report query must be one SELECT (or
// WITH ... SELECT); it runs read-only and anything else is refused with an
// error naming the data set.

#include "kl_variant.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kl {
class TKLADConnection;
}

namespace kl::report {

class TKLReportDataSet {
public:
    explicit TKLReportDataSet(const QString &name) : m_name(name) {}
    virtual ~TKLReportDataSet() = default;
    QString Name() const { return m_name; }

    virtual QStringList FieldNames() const = 0;
    virtual int RecordCount() const = 0;
    // The row cursor (0-based); Eof after the last row.
    void First() { m_row = 0; }
    void Next() { ++m_row; }
    bool Eof() const { return m_row >= RecordCount(); }
    int RecNo() const { return m_row; }
    void SetRecNo(int row) { m_row = row; }
    // The field of the current row (field names without regard to case);
    // false when there is no such field. Past the last row: empty values.
    virtual bool Value(const QString &field, TVariant &value) const = 0;
    bool HasField(const QString &field) const;

private:
    QString m_name;
    int m_row = 0;
};

// Rows held in memory, filled by code; every value the code sets is text
// unless it gives a typed value.
class TKLBoundDataSet : public TKLReportDataSet {
public:
    TKLBoundDataSet(const QString &name, const QStringList &fields);
    QStringList FieldNames() const override { return m_fields; }
    int RecordCount() const override { return int(m_rows.size()); }
    bool Value(const QString &field, TVariant &value) const override;
    // A row of values in field order (missing trailing values are empty).
    void AppendRow(const QList<TVariant> &values);
    void Clear() { m_rows.clear(); }

private:
    int fieldIndex(const QString &field) const;
    QStringList m_fields;
    QList<QList<TVariant>> m_rows;
};

// True when the statement is one SELECT or WITH ... SELECT (comments and a
// trailing semicolon allowed, nothing after it).
bool KLReportQueryIsSelect(const QString &sql);

// A query read completely when opened.
class TKLQueryDataSet : public TKLReportDataSet {
public:
    TKLQueryDataSet(const QString &name, const QString &sql);
    // Values for the statement's :parameters (bound, never pasted into the text).
    // A text in the date form templates read ("{d yyyy-mm-dd}") binds as
    // that day.
    void SetParameter(const QString &name, const TVariant &value);
    // The values a list's statement binds by name (whole numbers, flags,
    // floating-point numbers and date-times keep their kind, the rest is text).
    void SetParameters(const QList<QPair<QString, QVariant>> &values);
    // Expands the program's macros, refuses anything but a SELECT, runs it
    // read-only on the connection (the main one when none) and reads every
    // row. False with *error naming the data set.
    bool Open(TKLADConnection *connection, QString *error);
    QStringList FieldNames() const override { return m_fields; }
    int RecordCount() const override { return int(m_rows.size()); }
    bool Value(const QString &field, TVariant &value) const override;

private:
    QString m_sql;
    QMap<QString, TVariant> m_parameters;
    QStringList m_fields;
    QList<QList<TVariant>> m_rows;
};

} // namespace kl::report
