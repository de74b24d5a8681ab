/*
 * Gives SQL and C++ code the same case folding. The registered callback folds ASCII bytes directly
 * and sends other text through the two public QString functions, which callers can also use on
 * their own. Registration belongs to one open connection, so each new connection needs its own
 * call.
 */
#include "sqliteunicode.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace kl {

namespace {

// A byte test is enough, since UTF-8 sets the top bit in every byte of a non-ASCII character: "ö"
// is C3 B6.
bool isAscii(const unsigned char *text, int size)
{
    for (int i = 0; i < size; ++i)
        if (text[i] >= 0x80)
            return false;
    return true;
}

// UPPER(x) and LOWER(x): NULL stays NULL, anything else is taken as text.
// Pure ASCII (most texts) is folded in place, as SQLite does; the rest goes
// through Qt's Unicode case tables.
template <bool Upper>
void foldCase(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = sqlite3_value_text(argv[0]);
    const int size = sqlite3_value_bytes(argv[0]);
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    if (isAscii(text, size)) {
        // Folding works on a copy, because the buffer behind the argument belongs to SQLite.
        QByteArray folded(reinterpret_cast<const char *>(text), size);
        for (char &c : folded) {
            if (Upper && c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            else if (!Upper && c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString value = QString::fromUtf8(reinterpret_cast<const char *>(text), size);
    // The result's own size is passed on below, as folding can change the length: "ß" becomes "SS"
    // in upper case.
    const QByteArray folded = (Upper ? KLSQLiteUpper(value) : KLSQLiteLower(value)).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the local array is destroyed.
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

QString KLSQLiteUpper(const QString &text)
{
    return text.toUpper();
}

QString KLSQLiteLower(const QString &text)
{
    return text.toLower();
}

bool KLRegisterSQLiteUnicodeCase(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    // The variant stores the pointer itself, so its data is a pointer to a pointer.
    auto *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        return false;
    // deterministic (one text, one result) and harmless, so usable anywhere a
    // built-in may stand
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // SQLite matches function names without regard to case, so this also answers upper(). True
    // needs both registrations to succeed.
    return sqlite3_create_function_v2(connection, "UPPER", 1, flags, nullptr, &foldCase<true>, nullptr, nullptr,
                                      nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(connection, "LOWER", 1, flags, nullptr, &foldCase<false>, nullptr, nullptr,
                                      nullptr) == SQLITE_OK;
}

} // namespace kl
