#pragma once
// The statements of the project dialog's own pick lists: the main workgroups
// and the project types (in workgroup mode with project types per workgroup
// only those assigned to the chosen workgroup). The dialog's SQL combo boxes
// open them as they stand; the values are bound.

#include "kladquery.h"

#include <QString>
#include <QStringList>

namespace kl {

struct TKLProjectEditListSQL {
    QStringList lines;          // the statement, one line each (the combo box joins them with line breaks)
    TKLBoundValues params;      // its bound values
    QString displayField;       // the column the list shows
    QString keyField;           // the column of the key
    QString text() const { return lines.join(u'\n'); }
};

// The live workgroups by name ("Hauptarbeitsgruppe").
TKLProjectEditListSQL KLProjectEditWorkgroupListSQL();
// The active project types by name; with `perWorkgroup` and a workgroup key
// (GUID text) only the types of table workgroupprojecttypes for it.
TKLProjectEditListSQL KLProjectEditProjecttypeSQL(const QString &workgroup_nr, bool perWorkgroup);

} // namespace kl
