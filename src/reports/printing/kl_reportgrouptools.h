#pragma once
// Report tools around templates and report groups: the upgrades of older
// template formats (which our template format never needs), the field aliases
// of a data set, the template list of a combo box, the reports of a report
// group in a menu and the barcode label.

#include "kl_reportmodel.h"
#include "kl_toolbuttons.h"

#include <QList>
#include <QString>

class QComboBox;
class QMenu;
class QWidget;

namespace kl::report {

// Templates of older page-tag versions: our templates carry every column
// already, so nothing is rewritten and nothing asked; false.
bool ReportUpgradeInvoiceTemplate(QWidget *owner, TKLReport &report, const QString &fileName, bool ask);
// Templates reading through another component set: our templates have one
// query kind only, so nothing is converted and nothing asked; false.
bool ReportConvertV2ToV5(QWidget *owner, TKLReport &report, QString &fileName, bool ask);
// Our templates hold no components of another database access layer.
bool ReportHasADODatabase(const TKLReport &report);
bool ReportHasADOQuery(const TKLReport &report);

// The alias list of a data set with one "field=alias" line per field: the
// saved alias where one existed, else the field name itself.
QStringList ReportRefreshFieldAliases(const QStringList &fields, const QStringList &aliases);

// Fills the combo box with the template names of the folder (empty: the
// report folder) and selects the given name, else the first entry; true.
bool FillReportTemplateCombo(const QString &folder, QComboBox *combo, const QString &nameToSelect,
                             bool withSimpleEntry, const QString &excludeMask, const QString &masks);

// One report of a report group as a menu shows it.
struct TKLGroupReport {
    QString reportNr;
    QString caption;    // the report name without extension
    QString fileName;   // as stored
};
// The visible reports of the group up to the current user's security level
// whose files exist in the report folder, by report name; none while the
// reporting module is off.
QList<TKLGroupReport> KLReportGroupReports(const QString &groupName);
// Replaces the report entries of the menu (every entry whose tag is not 0) by
// the group's reports: tag -1, key in Guid_Nr, file name as hint and String1,
// the handler on click.
void FillReportGroupMenu(QMenu *menu, const QString &groupName, TKLNotifyEvent onClick);

// The barcode label: an A5 page with the optional title and the QR code of
// the data below it.
void BuildBarcodeLabelReport(TKLReport &report, const QString &barcodeData, const QString &title);
// Builds the label and shows it in the modal preview; false with *error when
// it cannot be prepared.
bool PrintBarcodeLabel(QWidget *owner, const QString &barcodeData, const QString &title,
                       QString *error = nullptr);

} // namespace kl::report
