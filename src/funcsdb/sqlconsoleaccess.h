#pragma once
// Who may use the SQL console: reading needs the right "Daten exportieren",
// writing and the XML import additionally "Daten importieren".

#include <QString>

namespace kl {

inline constexpr char16_t KLRightImportData[] = u"{A02E7A1D-7590-4A87-9337-46B4EB130E87}";
inline constexpr char16_t KLRightExportData[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";

struct TKLSQLConsoleAccess {
    bool open = false;        // the console may open
    bool readOnly = true;     // it opens read-only
    bool importXml = false;   // the XML import is offered
    QString refusal;          // why it may not open (names the right)
};

// The access for a user with or without the two rights who asks for the
// console read-only or writable: without export no console; without import
// only read-only and no XML import.
TKLSQLConsoleAccess KLSQLConsoleAccess(bool mayExport, bool mayImport, bool readOnlyAsked);
// The same for the current user's rights.
TKLSQLConsoleAccess KLSQLConsoleAccessForCurrentUser(bool readOnlyAsked);
// Whether a menu entry that opens the console is enabled for the current user.
bool KLSQLConsoleMenuEnabled();

} // namespace kl
