// The catalogue of the base schema: parsed once from its data text, and the
// builder of CREATE TABLE statements from it.

#include "schemacatalog.h"

#include "dbparams.h"
#include "kl_exceptions.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include <QHash>

namespace kl {

namespace detail {
// A zero-terminated UTF-16 text: KLDBBaseSchemaTables passes it to QString::fromUtf16 without a
// length, so the terminator alone marks its end.
extern const char16_t KLBaseSchemaText[];
}

namespace {

// Splits a class word such as "varchar(80)" into class and length. On false the outputs may be
// half set (length can already hold a number), so the caller must use them only after true.
bool parseClass(const QString &text, TKLColumnClass &cls, int &length)
{
    static const QHash<QString, TKLColumnClass> classes = {
        {QStringLiteral("guid"), TKLColumnClass::Guid},       {QStringLiteral("changetime"), TKLColumnClass::Changetime},
        {QStringLiteral("datetime"), TKLColumnClass::Datetime}, {QStringLiteral("int"), TKLColumnClass::Int},
        {QStringLiteral("smallint"), TKLColumnClass::Smallint}, {QStringLiteral("float"), TKLColumnClass::Float},
        {QStringLiteral("money"), TKLColumnClass::Money},     {QStringLiteral("varchar"), TKLColumnClass::Varchar},
        {QStringLiteral("memo"), TKLColumnClass::Memo},       {QStringLiteral("blob"), TKLColumnClass::Blob},
    };
    QString name = text;
    length = 0;
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0) {
        if (!text.endsWith(u')'))
            return false;
        bool ok = false;
        // For "varchar(80)" the size is 11 and open is 7, so mid(8, 2) yields "80". Empty brackets
        // give an empty text, which toInt refuses.
        length = text.mid(open + 1, text.size() - open - 2).toInt(&ok);
        if (!ok || length <= 0)
            return false;
        name = text.left(open);
    }
    const auto it = classes.constFind(name);
    if (it == classes.constEnd())
        return false;
    cls = *it;
    // A length belongs to varchar and to no other class: "varchar" alone and "int(4)" are both
    // refused here.
    return (cls == TKLColumnClass::Varchar) == (length > 0);
}

} // namespace

// Works line by line with the last table of the list as the current one: a "table" line appends
// it, and the lines up to the next "table" line fill it. Blank lines are skipped but still
// counted, so the number in an error matches the text.
QList<TKLSchemaTable> KLDBParseSchemaCatalog(const QString &text)
{
    QList<TKLSchemaTable> tables;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList words = lines[n].split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        // Throws and so never returns. The checks below rely on that: after a size check followed
        // by fail(), words[1] or words[2] is known to exist.
        auto fail = [&]() {
            throw EInvalidArgument(QStringLiteral("Schema catalogue, line %1: %2").arg(n + 1).arg(lines[n]));
        };
        // The keywords are tested before the column case, so a column named table, step, index or
        // fk cannot be described in this format.
        const QString &head = words[0];
        if (head == u"table") {
            if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != u"errorbox"))
                fail();
            TKLSchemaTable table;
            table.name = words[1];
            table.errorBox = words.size() == 3;
            tables.append(table);
            continue;
        }
        if (tables.isEmpty())
            fail();
        TKLSchemaTable &table = tables.last();
        if (head == u"step") {
            table.progressStepAfter = true;
        } else if (head == u"index") {
            if (words.size() < 2)
                fail();
            // Several index lines add up: "index a b" followed by "index c" gives the indexes a,
            // b, c in that order.
            table.indexes += words.mid(1);
        } else if (head == u"fk") {
            if (words.size() != 3)
                fail();
            table.foreignKeys.append({words[1], words[2]});
        } else {
            if (words.size() < 2)
                fail();
            TKLSchemaColumn column;
            column.name = head;
            if (!parseClass(words[1], column.cls, column.length))
                fail();
            // The option words may come in any order. "default=" has eight characters, so mid(8)
            // is the value: "default=0" stores 0. A value cannot contain a blank, because the line
            // was already split at blanks.
            for (int i = 2; i < words.size(); ++i) {
                const QString &w = words[i];
                if (w == u"pk")
                    column.primaryKey = true;
                else if (w == u"null")
                    column.nullClause = true;
                else if (w == u"esc")
                    column.escaped = true;
                else if (w.startsWith(u"default="))
                    column.defaultText = w.mid(8) == u"none" ? QString::fromUtf16(KLDBNoneGuidDefault) : w.mid(8);
                else
                    fail();
            }
            // The key is the first column and the only one.
            if (column.primaryKey != table.columns.isEmpty())
                fail();
            table.columns.append(column);
        }
    }
    return tables;
}

const TKLSchemaColumn *TKLSchemaTable::column(const QString &columnName) const
{
    for (const TKLSchemaColumn &c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The text is parsed at the first call and the list then lives until the program ends, so
// references and pointers into it stay usable. If parsing throws, the static remains uninitialised
// and the next call parses again.
const QList<TKLSchemaTable> &KLDBBaseSchemaTables()
{
    static const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QString::fromUtf16(detail::KLBaseSchemaText));
    return tables;
}

const TKLSchemaTable *KLDBFindBaseSchemaTable(const QString &name)
{
    for (const TKLSchemaTable &t : KLDBBaseSchemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Counts the tables marked by a "step" line, not the tables themselves: three tables followed by
// one "step" make one step.
int KLDBBaseSchemaTableProgressSteps()
{
    int steps = 0;
    for (const TKLSchemaTable &t : KLDBBaseSchemaTables())
        steps += t.progressStepAfter ? 1 : 0;
    return steps;
}

QString KLDBColumnDefinitionSQL(const TKLSchemaColumn &column, const TKLColumnTypes &types, int serverType)
{
    QString sql = column.escaped ? KLDBQuoteIdentifierForType(column.name, serverType)
                                 : KLDBSqlDialect(serverType).columnName(column.name);
    sql += u' ';
    sql += types.typeName(column.cls, column.length);
    if (column.primaryKey)
        sql += QStringLiteral(" PRIMARY KEY");
    // Firebird knows no bare NULL clause (a syntax error there); its columns take nulls without one.
    if (column.nullClause && serverType != kldbtFirebird)
        sql += QStringLiteral(" NULL");
    // The default goes into the statement as it stands, so a text value must bring its own quotes,
    // as KLDBNoneGuidDefault does.
    if (!column.defaultText.isEmpty())
        sql += QStringLiteral(" default ") + column.defaultText;
    return sql;
}

// Yields the CREATE TABLE alone. The table's indexes and foreign keys are not part of the text; a
// caller that wants them has to run them afterwards.
QString KLDBCreateTableBuildSQL(const TKLSchemaTable &table, const TKLColumnTypes &types, int serverType)
{
    // `system` is a reserved word on some servers: always through the escape.
    const QString name = table.name == u"system" ? QStringLiteral("{id system}") : table.name;
    QString sql = QStringLiteral("create table ") + name + QStringLiteral(" (");
    for (int i = 0; i < table.columns.size(); ++i) {
        sql += i == 0 ? QStringLiteral("\n  ") : QStringLiteral(",\n  ");
        sql += KLDBColumnDefinitionSQL(table.columns[i], types, serverType);
    }
    sql += QStringLiteral("\n)");
    return sql;
}

QString KLDBCreateTableBuildSQL(const TKLSchemaTable &table, int serverType)
{
    return KLDBCreateTableBuildSQL(table, KLDBColumnTypes(), serverType);
}

} // namespace kl
