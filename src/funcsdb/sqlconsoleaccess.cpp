/*
 * Decides how far the SQL console opens: a pure function maps two rights and the caller's wish to
 * an access record, and a wrapper supplies the current user's rights.
 */
#include "sqlconsoleaccess.h"

#include "rights.h"

namespace kl {

TKLSQLConsoleAccess KLSQLConsoleAccess(bool mayExport, bool mayImport, bool readOnlyAsked)
{
    TKLSQLConsoleAccess access;
    if (!mayExport) {
        access.refusal = QStringLiteral("Für die SQL-Konsole fehlt Ihnen das Recht \"Daten exportieren\".");
        return access;
    }
    access.open = true;
    access.readOnly = readOnlyAsked || !mayImport;
    access.importXml = !access.readOnly;
    return access;
}

TKLSQLConsoleAccess KLSQLConsoleAccessForCurrentUser(bool readOnlyAsked)
{
    const bool mayExport = KLHasRight(QString::fromUtf16(KLRightExportData));
    // The import right is looked up once export is granted; the refusal does not depend on it.
    const bool mayImport = mayExport && KLHasRight(QString::fromUtf16(KLRightImportData));
    return KLSQLConsoleAccess(mayExport, mayImport, readOnlyAsked);
}

bool KLSQLConsoleMenuEnabled()
{
    return KLHasRight(QString::fromUtf16(KLRightExportData));
}

} // namespace kl
