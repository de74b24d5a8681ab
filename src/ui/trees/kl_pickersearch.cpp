// The typed search of the entity pickers, headless.
#include "kl_pickersearch.h"

#include "dbparams.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "sqlbuilders.h"

#include <algorithm>

namespace kl {

void TKLPickerSearch::addCondition(const QString &condition)
{
    sql = KLDBAddWhereCondition(sql, condition);
}

// The column and parameter names become SQL text, so they must come from code; only the key is
// bound.
void TKLPickerSearch::addKeyCondition(const QString &column, const QString &param, const QString &key)
{
    // On failure the condition is left out, and running that SQL would find rows the key should
    // exclude. The cleared valid flag makes KLPickerRunSearch stop first.
    if (!KLBindKey(values, param, key, u"Auswahlfeld")) {
        valid = false;
        return;
    }
    addCondition(column + QStringLiteral(" = :") + param);
}

bool KLPickerIsNumberSearch(const QString &text)
{
    return KLPickerSearchNumber(text) >= 0;
}

int KLPickerSearchNumber(const QString &text)
{
    // Tested before trimming: "#12 " gives 12, but " #12" is no number search.
    if (!text.startsWith(u'#'))
        return -1;
    QString digits = text.trimmed();
    digits.remove(u'#');
    bool ok = false;
    const int number = digits.toInt(&ok);
    // "#" alone and numbers too large for int fail the conversion; "#-5" converts but is turned
    // away as negative.
    return ok && number >= 0 ? number : -1;
}

int KLPickerTextAsNumber(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // Negative input passes through here, so "-5" gives -5, while "12a" gives -1.
    return ok ? number : -1;
}

QString KLPickerRemoveSquareBrackets(const QString &text)
{
    QString result = text;
    result.remove(u'[');
    result.remove(u']');
    return result;
}

bool KLPickerServerCanHoldText(const QString &text)
{
    return KLDBServerCanHoldText(text, KLDBGetDatabasetype());
}

QList<TKLPickerRow> KLPickerRunSearch(const TKLPickerSearch &search, int maxRows)
{
    QList<TKLPickerRow> rows;
    if (!search.valid || search.sql.trimmed().isEmpty())
        return rows;
    // One text the server cannot hold ends the whole search; values of other types are not tested.
    for (const auto &value : search.values)
        if (value.second.typeId() == QMetaType::QString && !KLPickerServerCanHoldText(value.second.toString()))
            return rows;
    const std::unique_ptr<TKLADQuery> query = KLDBOpenSQLParams(search.sql, search.values);
    // The limit is checked before each row is read, and a negative maxRows also means no limit.
    while (!query->Eof() && (maxRows <= 0 || rows.size() < maxRows)) {
        TKLPickerRow row;
        for (int i = 0; i < query->FieldCount(); ++i)
            row << query->Fields(i).AsString();
        rows << row;
        query->Next();
    }
    return rows;
}

QStringList KLPickerSearchKeys(const TKLPickerSearch &search)
{
    QStringList keys;
    // Runs without a row limit and keeps duplicate keys, in the order of the rows.
    for (const TKLPickerRow &row : KLPickerRunSearch(search))
        keys << row.value(0);
    return keys;
}

} // namespace kl
