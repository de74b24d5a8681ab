/*
 * Decodes the single argument of an SQL call from UTF-8, changes its case through QString and
 * returns UTF-8 to SQLite. The installer takes the raw sqlite3 pointer from the Qt driver and
 * binds both template instances to it, so they exist on that connection alone.
 */
#include "sqlitecasefunctions.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace kl {

namespace {

template <bool Upper>
void changeCase(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    // The byte count is read after the text call, which may convert the value first: the integer
    // 12 becomes 2 bytes of text.
    const int size = sqlite3_value_bytes(argv[0]);
    const QString value = QString::fromUtf8(text, size);
    const QByteArray changed = (Upper ? value.toUpper() : value.toLower()).toUtf8();
    sqlite3_result_text(context, changed.constData(), int(changed.size()), SQLITE_TRANSIENT);
}

} // namespace

bool KLSQLiteInstallCaseFunctions(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    // The type name is checked first because the cast below would misread another driver's handle.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        return false;
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(connection, "upper", 1, flags, nullptr, &changeCase<true>, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(connection, "lower", 1, flags, nullptr, &changeCase<false>, nullptr, nullptr,
                                      nullptr) == SQLITE_OK;
}

} // namespace kl
