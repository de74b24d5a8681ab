#pragma once
// Rows held in memory as a report's data set: the rows a list built for its
// print (or export) read by a report under a data-set name, in their active
// order, without copying them.

#include "kl_exportdataset.h"
#include "kl_reportdata.h"

#include <QHash>

#include <memory>
#include <vector>

namespace kl {

class TKLReportRowsDataSet : public report::TKLReportDataSet {
public:
    TKLReportRowsDataSet(const QString &name, std::shared_ptr<const TKLExportRows> rows);
    QStringList FieldNames() const override;
    int RecordCount() const override;
    // Texts, whole numbers, floats, flags and date-times keep their kind; a
    // NULL value reads empty.
    bool Value(const QString &field, TVariant &value) const override;
    const TKLExportRows &Rows() const { return *m_rows; }

private:
    // The column of a field name, found by name once per spelling: a report
    // asks for the same fields in the same spellings for every row, from
    // many expressions (cells, sums, group conditions).
    int columnOf(const QString &field) const;

    std::shared_ptr<const TKLExportRows> m_rows;
    mutable QHash<QString, int> m_columns;
    // The fields asked for lately, by the text itself: a report asks by the
    // same few names of its expressions row after row (the copy keeps the
    // text, so that no other one takes its place).
    struct TRecentField {
        QString name;
        int column = -1;
    };
    mutable std::vector<TRecentField> m_recent;
};

// The rows as the data set "sqlquery" (or another name) of a report.
std::shared_ptr<report::TKLReportDataSet> KLReportDataSetOfRows(std::shared_ptr<const TKLExportRows> rows,
                                                                const QString &name = QStringLiteral("sqlquery"));

} // namespace kl
