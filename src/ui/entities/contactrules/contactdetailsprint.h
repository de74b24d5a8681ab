#pragma once
// The printed list of a client's contact details without widgets: the six
// columns, the texts of each row's cells, the groups by the first letter of
// the client name (only without a master client) and by client, each client's
// remark after its own rows, the report options preset, and the file name.

#include "contactdetailsquery.h"
#include "reportoptions.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

struct TKLContactDetailsPrintColumn {
    QString caption;
    double widthCm = 0;
    QString style;        // "colheaderleft", "colheader" or "colheaderright"
    bool html = false;    // the cell's text carries <b> tags
};
// Adressart, Kontakt, Adresse, Telefonnummer, Faxnummer, E-Mail.
QList<TKLContactDetailsPrintColumn> KLContactDetailsPrintColumns();

struct TKLContactDetailsPrintRow {
    QStringList cells;
    QString letter;       // the first letter of the client name
    QString client_nr;
    QString remark;       // the client's remark
};

struct TKLContactDetailsPrintModel {
    QList<TKLContactDetailsPrintColumn> columns;
    std::vector<TKLContactDetailsPrintRow> rows;
    bool letterGroups = false;   // without a master client
};

// The cells of a row.
QStringList KLContactDetailsPrintCells(const TKLContactDetailsRow &row);
// The model of the rows as the print statement orders them (client name first).
TKLContactDetailsPrintModel KLContactDetailsPrintModelOf(const std::vector<TKLContactDetailsRow> &rows,
                                                         bool masterClientSet);

// The options the print starts from: title "Kontakte / Adressen", with
// header, landscape, the system's print template.
TKLReportOptions KLContactDetailsReportOptions(const QString &printTemplate);
// The file name: the client's name without trailing "_".
QString KLContactDetailsPrintFileName(const QString &clientname);

} // namespace kl
