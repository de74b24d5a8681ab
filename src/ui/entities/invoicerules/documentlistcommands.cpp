/*
 * Runs the statements of a delete for one document key as a unit, and builds the date filter menu
 * from a fixed table whose order defines the command numbers.
 */
#include "documentlistcommands.h"

#include "dbexec.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "kltransaction.h"
#include "modelsql.h"

namespace kl {

bool KLDocumentRunKeyStatements(const QString &key, const QStringList &statements, const QString &failureLogText,
                                TKLADConnection *adc)
{
    return KLModelWriteShowingError(adc, failureLogText, [&](TKLADConnection &connection) {
        // The statements run in list order, so the caller must put those for dependent rows first.
        // The row count is not looked at: a statement that touches no row does not stop the rest.
        for (const QString &statement : statements) {
            int rows = 0;
            KLDBExecSQLCore(statement, rows, &connection, {key});
        }
        return true;
    });
}

TKLTreeMenu KLDocumentDateFilterMenu(int firstCommand, TqvKLTreeFilterDate current, bool userdefined,
                                     const std::function<bool(int command)> &enabled)
{
    static const struct {
        const char16_t *caption;
        TqvKLTreeFilterDate value;
        bool separatorBefore;
    } kEntries[] = {
        {u"Alle anzeigen", klfdDateAll, false},      {u"Heute", klfdDateToday, true},
        {u"Gestern", klfdDateYesterday, false},      {u"Diese Woche", klfdDateThisWeek, false},
        {u"Letzte Woche", klfdDateLastWeek, false},  {u"Dieser Monat", klfdDateThisMonth, false},
        {u"Letzter Monat", klfdDateLastMonth, false}, {u"Dieses Quartal", klfdDateThisQuarter, true},
        {u"Letztes Quartal", klfdDateLastQuarter, false}, {u"Dieses Jahr", klfdDateThisYear, true},
        {u"Letztes Jahr", klfdDateLastYear, false},  {u"Freie Eingabe", klfdDateUserdefined, true},
    };
    TKLTreeMenu m;
    int command = firstCommand;
    for (const auto &e : kEntries) {
        // The number is taken before an entry can be skipped, which ties it to the table position:
        // with firstCommand 100, "Heute" is 101 and "Freie Eingabe" 111. Inserting an entry in the
        // middle shifts the commands after it.
        const int c = command++;
        // Skipped ahead of the separator, so the menu does not end with a separator.
        if (e.value == klfdDateUserdefined && !userdefined)
            continue;
        if (e.separatorBefore)
            m.push_back(KLTreeMenuSeparator());
        // Without an `enabled` function the entries are all enabled.
        TKLTreeMenuItem item = KLTreeMenuEntry(QString::fromUtf16(e.caption), c, -1, QString(), !enabled || enabled(c));
        item.radioGroup = 3;
        item.checked = item.bold = current == e.value;
        m.push_back(item);
    }
    return m;
}

} // namespace kl
