// The tables that patch steps 93 and 94 create, in creation order: the tables
// of the card-reader service (level 93), and the absence-day change log, the
// project types of work groups, work areas and work processes (level 94).

#include "schemacatalog.h"

namespace kl::detail {

const QList<TKLSchemaTable> &KLDBPatchlevel93Tables();
const QList<TKLSchemaTable> &KLDBPatchlevel94Tables();

namespace {

using C = TKLColumnClass;

TKLSchemaColumn key(const char16_t *name)
{
    TKLSchemaColumn c;
    c.name = QString::fromUtf16(name);
    c.cls = C::Guid;
    c.primaryKey = true;
    return c;
}

TKLSchemaColumn col(const char16_t *name, C cls, int length = 0, const char16_t *def = nullptr)
{
    TKLSchemaColumn c;
    c.name = QString::fromUtf16(name);
    c.cls = cls;
    c.length = length;
    if (def)
        c.defaultText = QString::fromUtf16(def);
    return c;
}

TKLSchemaTable table(const char16_t *name, QList<TKLSchemaColumn> columns, QStringList indexes = {})
{
    TKLSchemaTable t;
    t.name = QString::fromUtf16(name);
    t.columns = std::move(columns);
    t.indexes = std::move(indexes);
    return t;
}

// The audit columns most of these tables end with.
QList<TKLSchemaColumn> withAudit(QList<TKLSchemaColumn> columns)
{
    columns << col(u"date_created", C::Changetime) << col(u"creator_nr", C::Guid) << col(u"storniert", C::Changetime)
            << col(u"lastchange", C::Changetime);
    return columns;
}

} // namespace

const QList<TKLSchemaTable> &KLDBPatchlevel93Tables()
{
    static const QList<TKLSchemaTable> tables = {
        table(u"stampcards",
              {key(u"stampcard_nr"), col(u"cardnumber", C::Varchar, 40), col(u"stampcardname", C::Varchar, 40),
               col(u"comment", C::Memo), col(u"active", C::Int, 0, u"1"), col(u"cardid", C::Int),
               col(u"creator_nr", C::Guid), col(u"date_created", C::Changetime), col(u"storniert", C::Changetime),
               col(u"lastchange", C::Changetime)}),
        table(u"stampcardusers",
              {key(u"stampcarduser_nr"), col(u"stampcard_nr", C::Guid), col(u"user_nr", C::Guid),
               col(u"active", C::Int, 0, u"1"), col(u"date_valid_begin", C::Changetime),
               col(u"date_valid_end", C::Changetime), col(u"date_firstused", C::Changetime),
               col(u"date_lastused", C::Changetime), col(u"usecount", C::Int, 0, u"0"), col(u"creator_nr", C::Guid),
               col(u"date_created", C::Changetime), col(u"storniert", C::Changetime),
               col(u"lastchange", C::Changetime)},
              {QStringLiteral("user_nr"), QStringLiteral("stampcard_nr")}),
        table(u"cardreaders",
              {key(u"cardreader_nr"), col(u"ip", C::Varchar, 20), col(u"readername", C::Varchar, 40),
               col(u"modelname", C::Varchar, 40), col(u"port", C::Int, 0, u"8000"), col(u"id", C::Int),
               col(u"serial", C::Int), col(u"activemode", C::Int, 0, u"0"), col(u"activemodeport", C::Int, 0, u"8000"),
               col(u"PollingInterval", C::Int, 0, u"5"), col(u"Timeout", C::Int, 0, u"3000"),
               col(u"firmwareversion", C::Varchar, 20), col(u"comment", C::Memo), col(u"active", C::Int, 0, u"1"),
               col(u"creator_nr", C::Guid), col(u"date_created", C::Changetime), col(u"storniert", C::Changetime),
               col(u"lastchange", C::Changetime)},
              {QStringLiteral("serial")}),
        table(u"cardreaderlog",
              {key(u"cardreaderlog_nr"), col(u"cardreader_nr", C::Guid), col(u"logtype", C::Int, 0, u"0"),
               col(u"errornumber", C::Int), col(u"errortext", C::Varchar, 80), col(u"logmessage", C::Memo),
               col(u"firmwareversion", C::Varchar, 20), col(u"date_created", C::Changetime),
               col(u"storniert", C::Changetime), col(u"lastchange", C::Changetime)},
              {QStringLiteral("cardreader_nr")}),
        table(u"cardreadercommands",
              {key(u"cardreadercommand_nr"), col(u"cardreader_nr", C::Guid), col(u"commandtype", C::Int, 0, u"0"),
               col(u"commandnumber", C::Int), col(u"commandparameter", C::Varchar, 200), col(u"errornumber", C::Int),
               col(u"errortext", C::Varchar, 80), col(u"date_tobeexecuted", C::Changetime),
               col(u"date_executed", C::Changetime), col(u"date_success", C::Changetime),
               col(u"failcounter", C::Int, 0, u"0"), col(u"date_created", C::Changetime)},
              {QStringLiteral("cardreader_nr")}),
    };
    return tables;
}

const QList<TKLSchemaTable> &KLDBPatchlevel94Tables()
{
    static const QList<TKLSchemaTable> tables = {
        table(u"absencedayslog",
              {key(u"absencedayslog_nr"), col(u"user_nr", C::Guid), col(u"absenceday_nr", C::Guid),
               col(u"changemode", C::Int), col(u"itemdate", C::Changetime), col(u"hours", C::Float, 0, u"0"),
               col(u"daytime", C::Int, 0, u"0"), col(u"date_created", C::Changetime), col(u"creator_nr", C::Guid)}),
        table(u"workgroupprojecttypes",
              withAudit({key(u"workgroupprojecttype_nr"), col(u"projecttype_nr", C::Guid),
                         col(u"workgroup_nr", C::Guid)})),
        table(u"workareas",
              withAudit({key(u"workarea_nr"), col(u"workareaname", C::Varchar, 200), col(u"shortcut", C::Varchar, 10),
                         col(u"active", C::Int, 0, u"1"), col(u"color", C::Int, 0, u"0")})),
        table(u"workprocesses",
              withAudit({key(u"workprocess_nr"), col(u"workprocessname", C::Varchar, 200),
                         col(u"shortcut", C::Varchar, 10), col(u"active", C::Int, 0, u"1"),
                         col(u"color", C::Int, 0, u"0")})),
        table(u"workareaprocesses",
              withAudit({key(u"workareaprocess_nr"), col(u"workarea_nr", C::Guid), col(u"workprocess_nr", C::Guid)})),
        table(u"workprocessactivities",
              withAudit({key(u"workprocessactivity_nr"), col(u"workprocess_nr", C::Guid),
                         col(u"activity_nr", C::Guid)})),
    };
    return tables;
}

} // namespace kl::detail
