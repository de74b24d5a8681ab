// The project items list written to a file.

#include "projectitemexport.h"

#include "kl_exportoptions.h"
#include "kl_funcsexport.h"

namespace kl {

// Reduces the list's environment to the four flags that decide about columns, so the export
// functions do not depend on the rest.
TKLProjectItemsExportEnv KLProjectItemsExportEnvOf(const TKLProjectItemsEnv &env)
{
    TKLProjectItemsExportEnv e;
    e.pricesVisible = env.pricesVisible;
    e.singleUser = env.singleUser;
    e.anonymousNames = env.anonymousNames;
    e.clientsModule = env.clientModule;
    return e;
}

// Fills the options in place. Columns that a flag rules out are not added at all, while those
// passed with visible = false are added but start hidden.
void KLProjectItemsExcelOptions(TKLExportOptions &options, const QString &treeGuid,
                                const TKLProjectItemsExportEnv &env)
{
    options.SettingsGUID = treeGuid;
    options.exporttitle = QStringLiteral("Leistungen");
    options.exportfilename = QStringLiteral("Leistungen");
    options.exportobject = kleoProjectitems;
    options.exporttype = kletExcel;
    // Takes its arguments in another order than AddColumn: type, width, sum, visible here;
    // visible, sum, width, type there. In the QUANTITY call, 5 is the width and true asks for a
    // sum.
    const auto col = [&options](const char *field, const QString &caption, TKLEXFieldtype type, int width, bool sum,
                                bool visible = true) {
        // The reference is used only until the lambda returns, so columns added later cannot
        // affect it.
        TKLExportField &column = options.AddColumn(QString::fromLatin1(field), caption, visible, sum, width, type);
        // an item's amounts are in its own currency
        if (type == klftCurrency)
            column.CurrencyField = QStringLiteral("currency_lcid");
    };
    col("CATALOGITEMNUMBER", QStringLiteral("Nr."), klftInteger, 5, false);
    col("PROJECTITEMNAME", QStringLiteral("Leistung"), klftString, 30, false);
    col("ITEMDATE", QStringLiteral("Erbracht"), klftDate, 10, false);
    col("COMMENT", QStringLiteral("Kommentar"), klftString, 20, false);
    col("QUANTITY", QStringLiteral("Menge"), klftInteger, 5, true);
    col("ITEMUNITNAME", QStringLiteral("Einheit"), klftString, 5, false);
    // These five are the only currency columns, so without the right to see prices no column
    // refers to currency_lcid.
    if (env.pricesVisible) {
        col("PRICE_PAYABLE", QStringLiteral("Einkaufspreis"), klftCurrency, 6, false);
        col("PRICE_ACCOUNTABLE", QStringLiteral("Verkaufspreis"), klftCurrency, 6, false);
        col("TOTAL_PAYABLE", QStringLiteral("Gesamt(EK)"), klftCurrency, 7, true);
        col("TOTAL_ACCOUNTABLE", QStringLiteral("Gesamt(VK)"), klftCurrency, 7, true);
        col("TOTAL_PROFIT", QStringLiteral("Gewinn"), klftCurrency, 7, true);
    }
    col("ITEMCATEGORYNAME", QStringLiteral("Kategorie"), klftString, 10, false);
    col("DATERANGE_FROM", QStringLiteral("Von"), klftDatetime, 10, false);
    col("DATERANGE_TILL", QStringLiteral("Bis"), klftDatetime, 10, false);
    col("DATERANGE_MINUTESNEEDED", QStringLiteral("Stunden"), klftHoursDecimal, 7, true);
    col("LOCATION", QStringLiteral("Ort"), klftString, 10, false);
    col("PROJECTITEMSTATE", QStringLiteral("Status"), klftInteger, 5, false);
    col("ACCOUNTABLE", QStringLiteral("Verrechenbar"), klftBoolean, 5, false);
    col("DATE_ACCOUNTED", QStringLiteral("Abrechnungsdatum"), klftDate, 10, false);
    // Either flag alone is enough to leave out the employee column.
    if (!env.singleUser && !env.anonymousNames)
        col("USERNAME", QStringLiteral("Mitarbeiter"), klftString, 15, false);
    if (env.clientsModule)
        col("CLIENTNAME", QStringLiteral("Kunde"), klftString, 20, false);
    col("MAINPROJECTNAME", QStringLiteral("Hauptprojekt"), klftString, 20, false);
    col("PROJECTNAME", QStringLiteral("Projekt"), klftString, 20, false);
    // The last false is visible, the one before it is sum: the number columns are present but
    // hidden at first.
    if (env.clientsModule)
        col("CLIENTNUMBER", QStringLiteral("Kundennummer"), klftString, 10, false, false);
    col("MAINPROJECTNUMBER", QStringLiteral("Hauptprojektnummer"), klftString, 20, false, false);
    col("PROJECTNUMBER", QStringLiteral("Projektnummer"), klftString, 20, false, false);
    // Adds USERDEFINED1 to USERDEFINED5. AddColumn is called directly here, so its own order
    // holds: hidden, no sum, width 20, string.
    for (int n = 1; n <= 5; ++n)
        options.AddColumn(QStringLiteral("USERDEFINED%1").arg(n), QStringLiteral("Benutzerdefiniert%1").arg(n), false,
                          false, 20, klftString);
    col("VATPERCENTAGE", QStringLiteral("Mwst.%"), klftFloat, 5, false);
}

// Returns false for a list not yet read, for no rows, for a declined options step and for the
// modes without an export here; otherwise the result is that of the export function called.
// fileName is passed on by reference, and the caller keeps ownership of rows.
bool KLProjectItemsExportToFile(void *owner, TKLExportmode mode, bool listRead, TKLExportDataset *rows,
                                QString &fileName, bool ExportGUIDS, const QString &treeGuid,
                                const TKLProjectItemsExportEnv &env,
                                const TKLProjectItemsExportOptionsOpener &optionsOpener)
{
    // The null test must stand before RecordCount, which is called through the pointer.
    if (!listRead || !rows || rows->RecordCount() == 0)
        return false;
    switch (mode) {
    // Needs no column setup: treeGuid, env and optionsOpener play no part in this mode, and the
    // separator is a semicolon.
    case exCSV:
        // the same rows as the workbook, all of their columns
        return ExportRowsToCSV(owner, *rows, QStringLiteral("projectitems"), fileName, QStringLiteral(";"), true,
                               ExportGUIDS, false);
    case exExcel: {
        TKLExportOptions options;
        KLProjectItemsExcelOptions(options, treeGuid, env);
        // Set before the opener runs, so the opener receives complete options. An empty opener
        // skips that step and the export runs with these defaults; an opener returning false ends
        // it before anything is exported.
        options.exportguids = ExportGUIDS;
        if (optionsOpener && !optionsOpener(options))
            return false;
        return ExportRowsWithOptions(owner, QStringLiteral("projectitems"), options, fileName, false, *rows);
    }
    // Both modes leave the switch and reach the final return false, so the caller sees the same
    // result as for an empty list.
    case exXML:
    case exClipboard: break;
    }
    return false;
}

} // namespace kl
