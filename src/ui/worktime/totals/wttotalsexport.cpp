/*
 * Fills the caller's export options for the day totals: the shared head goes in first, then a
 * fixed table is walked from top to bottom, so the table's order is the order in which the columns
 * are added. The employee column is the one entry that can drop out, which leaves 15 of the 16
 * columns.
 */
#include "wttotalsexport.h"

#include "kl_exportoptions.h"
#include "wtpairprint.h"

namespace kl {

void WTTotalsExportOptions(TKLExportOptions &options, const QString &treeGUID, bool withUsername)
{
    WTExportOptionsHead(options, treeGUID, QStringLiteral("Tagesumme"), kleoWorktimetotals, QStringLiteral("Tagesummen"));
    struct TColumn {
        const char16_t *field;
        const char16_t *caption;
        TKLEXFieldtype type;
        int width;
        bool sum;
    };
    // A new column needs its line at the place where it is to appear; the five values follow the
    // struct's order, not that of AddColumn.
    static const TColumn columns[] = {
        {u"ITEMDATE", u"Datum", klftDate, 10, false},
        {u"FROMTIME", u"Beginn", klftTime, 10, false},
        {u"TILLTIME", u"Ende", klftTime, 10, false},
        {u"BREAKHOURS", u"Pause", klftFloat, 5, true},
        {u"ACTUALHOURS", u"Ist-Zeit", klftFloat, 5, true},
        {u"TARGETHOURS", u"Soll-Zeit", klftFloat, 5, true},
        {u"OVERTIMEHOURS", u"Tag +/-", klftFloat, 5, true},
        {u"SURCHARGEHOURS", u"Zuschlag", klftFloat, 5, true},
        {u"SHORTWORKHOURS", u"Kurzarbeit", klftFloat, 5, true},
        {u"VACATIONHOURS", u"Urlaub", klftFloat, 5, true},
        {u"SICKHOURS", u"Krank", klftFloat, 5, true},
        {u"ABSENCETYPENAME", u"Abwesenheit", klftString, 20, true},
        {u"COMMENT", u"Kommentar", klftString, 20, false},
        {u"USERNAME", u"Mitarbeiter", klftString, 15, false},
        {u"warningstext", u"Hinweise", klftString, 20, true},
        {u"WORKMODELNAME", u"Arbeitszeitmodell", klftString, 20, true},
    };
    for (const TColumn &c : columns) {
        const QString field = QString::fromUtf16(c.field);
        // The match is by field name, so the entry may move within the table.
        if (field == u"USERNAME" && !withUsername)
            continue;
        options.AddColumn(field, QString::fromUtf16(c.caption), true, c.sum, c.width, c.type);
    }
}

} // namespace kl
