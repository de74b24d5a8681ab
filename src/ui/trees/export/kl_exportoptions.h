#pragma once
// An export job: which list, where to, the switches, and its column set (one
// TKLExportField per exportable column of the view). The export options
// dialog edits these fields and saves them per user; the export reads them.

#include "conversions.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace kl {

class TKLExportDataset;

enum TKLEXFilenameNotation { fnStandard, fnDaterange, fnProjectname };

// The data type of an export column (the dialog lists them in this order).
enum TKLEXFieldtype : quint8 {
    klftAuto,
    klftString,
    klftInteger,
    klftFloat,
    klftCurrency,
    klftDate,
    klftDatetime,
    klftTime,
    klftHoursDecimal,
    klftBoolean,
    klftPercentage,
    klftHours,
};
inline constexpr int KLEXFieldtypeCount = 12;
// The dialog's caption of a column type ("Automatisch" .. "Stunden"); empty above the last.
QString KLEXFieldtypeText(int fieldType);

// Which entity list is exported.
enum TKLEXExportObject {
    kleoClients,
    kleoProjects,
    kleoTodos,
    kleoTimes,
    kleoProjectitems,
    kleoHistory,
    kleoInvoices,
    kleoQuotes,
    kleoInvoiceReminders,
    kleoUsers,
    kleoContacts,
    kleoReporttotals,
    kleoWorktimetotals,
    kleoWorktimestamps,
    kleoWorktimeSummary,
    kleoVacationrequests,
    kleoNotes,
};

enum TKLEXExportType { kletExcel, kletCSV, kletXML };

// One export column.
class TKLExportField {
public:
    QString FieldName;            // dataset column, upper-cased; the key in the column set
    QString DisplayName;          // caption in the header row
    TKLEXFieldtype FieldType = klftAuto;
    bool Visible = true;
    int FontStyle = 0;            // 0 normal, 1 bold, 2 italic, 3 underlined, 4 struck through
    quint32 FontColor = 0;        // kept with the configuration
    quint32 ColorBackground = 0;  // kept with the configuration
    bool SumUpInFooter = false;
    // With SumUpInFooter: the footer sums only the rows whose cell in the
    // exported column SumSkipColumn (a field name) does not read SumSkipValue
    // (case ignored), a SUMIF in place of the SUM. Empty: every row counts,
    // as it does when that column is not exported.
    QString SumSkipColumn;
    QString SumSkipValue;
    QString CustomFormat;         // kept with the configuration
    int ColumnWidth = 0;          // characters; 0 or less keeps the sheet's width
    int ColumnPos = 0;            // 0-based place in the export order
    bool HideZeroes = true;       // numeric zeroes (and "0:00") become empty cells
    bool HeaderIsWeekDay = false; // the caption belongs to the view
    // An amount column: the rows' column holding the currency (locale id) of
    // its amounts; empty: they are in the installation's currency. Each
    // amount then shows its row's currency, and a sheet whose rows are in
    // several currencies gets no footer sum of the column but the text
    // "Untersch.Währungen", and the column "Währung" unless a column that
    // ShowsCurrency is exported.
    QString CurrencyField;
    // The column names the rows' currency (such as the currency's symbol).
    bool ShowsCurrency = false;
};

// The folder an export goes to by default, with a trailing separator: the
// desktop folder when it exists, else the documents folder when it exists;
// empty when neither does (the export then asks for the file).
QString KLExportDesktopFolder();

class TKLExportOptions {
public:
    using TColumns = std::map<QString, std::unique_ptr<TKLExportField>>;

    // The desktop folder as target, header, footer and row colours on.
    TKLExportOptions();
    ~TKLExportOptions();
    TKLExportOptions(const TKLExportOptions &) = delete;
    TKLExportOptions &operator=(const TKLExportOptions &) = delete;

    QString exportfilename;       // file name, extension optional
    QString exportpath;           // target folder, with a trailing separator
    QString exporttitle;          // page header title; none when empty
    bool showheader = true;
    bool showfooter = true;
    bool showalternaterowcolors = true;
    bool exportguids = false;     // also the key columns ending in "_NR"
    QString templatefilename;
    TKLEXFilenameNotation filenamenotation = fnStandard;
    TKLEXExportObject exportobject = kleoClients;
    TKLEXExportType exporttype = kletExcel;
    QStringList slSelectedGuids;
    TColumns Columns;             // keyed by the upper-cased field name
    QString sqlselect;            // exported when the caller gives no rows
    QString SettingsGUID;         // key of the saved export settings

    // A new column at the next position; replaces a column of the same name.
    TKLExportField &AddColumn(const QString &FieldName, const QString &DisplayName, bool Visible, bool SumUp,
                              int Width, TKLEXFieldtype FieldType, bool HeaderIsWeekDay = false);
    // The first column holding the position; none when no column does.
    TKLExportField *GetColumnByOrder(int columnpos) const;
    // The column of that name (case ignored); none when missing.
    TKLExportField *ColumnByName(const QString &name) const;

    // Billing values of a time-entry row, through the suite's price routines;
    // 0 when the row lacks a column they need.
    Currency CalcPriceExtern(const TKLExportDataset &adsSQL) const;
    int CalcMinutesNeeded(const TKLExportDataset &adsSQL) const;
    Currency CalcPricePerBillingUnit(const TKLExportDataset &adsSQL) const;
    Currency CalcBillingUnit(const TKLExportDataset &adsSQL) const;
};

} // namespace kl
