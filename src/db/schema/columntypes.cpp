#include "columntypes.h"

#include "dbparams.h"
#include "klfuncs_log.h"
#include "patchprimitives.h"

namespace kl {

namespace {

// The current values; empty until the first KLDBSetColumnTypes call.
TKLColumnTypes &currentTypes()
{
    static TKLColumnTypes types;
    return types;
}

// One column of the type table per server type (the last for unknown codes).
TKLColumnTypes typesForKnownCode(int type)
{
    TKLColumnTypes t;
    switch (type) {
    case kldbtMSAccess:
        t = {"uniqueidentifier", "DATETIME", "DATETIME", "INTEGER", "INTEGER", "FLOAT", "MONEY", "VARCHAR", "TEXT", "IMAGE"};
        break;
    case kldbtMSSQL:
        t = {"uniqueidentifier", "DATETIME", "DATETIME2(3)", "INTEGER", "INTEGER", "FLOAT", "MONEY", "NVARCHAR",
             "NVARCHAR(MAX)", "VARBINARY(MAX)"};
        break;
    case kldbtMySQL:
        t = {"varchar(38)", "DATETIME", "DATETIME(6)", "INT(10)", "INT(10)", "DOUBLE", "DOUBLE", "NVARCHAR",
             "LONGTEXT CHARSET utf8", "LONGBLOB"};
        break;
    case kldbtSQLite:
        t = {"UNIQUEIDENTIFIER", "DATETIME", "DATETIME", "INTEGER", "SMALLINT", "REAL", "MONEY", "NVARCHAR", "NTEXT",
             "LONGBLOB"};
        break;
    case kldbtOracle:
        t = {"varchar(38)", "DATE", "DATE", "NUMBER(19)", "NUMBER(19)", "NUMBER", "NUMBER(19,4)", "VARCHAR2", "CLOB",
             "IMAGE"};
        break;
    case kldbtFirebird:
        t = {"VARCHAR(38)", "TIMESTAMP", "TIMESTAMP", "INTEGER", "INTEGER", "FLOAT", "FLOAT", "VARCHAR", "BLOB", "BLOB"};
        break;
    case kldbtPostgreSQL:
        t = {"varchar(38)", "TIMESTAMP", "TIMESTAMP", "INT", "INT", "double precision", "numeric", "VARCHAR", "TEXT",
             "BYTEA"};
        break;
    default:
        t = {"varchar(38)", "DATETIME", "DATETIME", "INTEGER", "INTEGER", "DECIMAL(19,4)", "DECIMAL(19,4)", "VARCHAR",
             "LONGTEXT", "IMAGE"};
        break;
    }
    return t;
}

} // namespace

QString TKLColumnTypes::typeName(TKLColumnClass cls, int length) const
{
    switch (cls) {
    case TKLColumnClass::Guid:
        return guid;
    case TKLColumnClass::Changetime:
        return changetime;
    case TKLColumnClass::Datetime:
        return datetime;
    case TKLColumnClass::Int:
        return intType;
    case TKLColumnClass::Smallint:
        return smallint;
    case TKLColumnClass::Float:
        return floatType;
    case TKLColumnClass::Money:
        return money;
    case TKLColumnClass::Varchar:
        return length > 0 ? varchar + QStringLiteral("(%1)").arg(length) : varchar;
    case TKLColumnClass::Memo:
        return memo;
    case TKLColumnClass::Blob:
        return blob;
    }
    return QString();
}

TKLColumnTypes KLDBColumnTypesFor(quint8 serverType)
{
    // 255 stands for the main connection's server type.
    const int type = serverType == kldbtUnknown ? KLDBMainDatabasetype.load() : int(serverType);
    return typesForKnownCode(type);
}

void KLDBSetColumnTypes(quint8 serverType)
{
    currentTypes() = KLDBColumnTypesFor(serverType);
    PatchDBSetIntTypeName(currentTypes().intType);
}

const TKLColumnTypes &KLDBColumnTypes()
{
    return currentTypes();
}

void KLDBCreateTableSystemBuildSQL(quint8 serverType, const QString &prefix, QString &sql)
{
    WriteLog(QStringLiteral("KLDBCreateTableSystemBuildSQL: adt = %1.").arg(int(serverType)));
    KLDBSetColumnTypes(serverType);
    const TKLColumnTypes &t = currentTypes();
    sql = QStringLiteral("create table {id ") + prefix + QStringLiteral("system} ") + QStringLiteral("( system_nr ")
          + t.guid + QStringLiteral(" PRIMARY KEY, ") + QStringLiteral("database_nr ") + t.guid + QStringLiteral(", ")
          + QStringLiteral("patchlevel  ") + t.intType + QStringLiteral(" default 0, ") + QStringLiteral("usepassword ")
          + t.intType + QStringLiteral(" default 0, ") + QStringLiteral("isdemodb ") + t.intType
          + QStringLiteral(" default 0, ") + QStringLiteral("settings ") + t.memo + QStringLiteral(", ")
          + QStringLiteral("serverip ") + t.varchar + QStringLiteral("(40)") + QStringLiteral(", ")
          + QStringLiteral("lastchange ") + t.changetime + QStringLiteral(", ") + QStringLiteral("lastbackup ")
          + t.changetime + QStringLiteral(", ") + QStringLiteral("datainfoext ") + t.blob + QStringLiteral(", ")
          + QStringLiteral("userfields ") + t.memo + QStringLiteral(", ") + QStringLiteral("invoice_next_number ")
          + t.intType + QStringLiteral(" default 1, ") + QStringLiteral("DBLanguageID ") + t.intType
          + QStringLiteral(", ") + QStringLiteral("logbookmode ") + t.intType + QStringLiteral(" default 1, ")
          + QStringLiteral("messagingactive ") + t.intType + QStringLiteral(" default 0, ")
          + QStringLiteral("messaginginterval ") + t.intType + QStringLiteral(" default 5)");
}

QString KLDBCreateTableSystemBuildSQL(quint8 serverType, const QString &prefix)
{
    QString sql;
    KLDBCreateTableSystemBuildSQL(serverType, prefix, sql);
    return sql;
}

} // namespace kl
