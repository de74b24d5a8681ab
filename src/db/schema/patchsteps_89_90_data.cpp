// The tables that patch steps 89 and 90 create, in creation order: the
// application-usage log, user photos, REST API keys and log, per-user settings
// (level 89) and the e-mail store (level 90).

#include "schemacatalog.h"

namespace kl::detail {

const QList<TKLSchemaTable> &KLDBPatchlevel89Tables();
const QList<TKLSchemaTable> &KLDBPatchlevel90Tables();

namespace {

using C = TKLColumnClass;
enum : unsigned { kNull = 1, kEsc = 2 };

TKLSchemaColumn key(const char16_t *name)
{
    TKLSchemaColumn c;
    c.name = QString::fromUtf16(name);
    c.cls = C::Guid;
    c.primaryKey = true;
    return c;
}

TKLSchemaColumn col(const char16_t *name, C cls, int length = 0, const char16_t *def = nullptr, unsigned flags = 0)
{
    TKLSchemaColumn c;
    c.name = QString::fromUtf16(name);
    c.cls = cls;
    c.length = length;
    c.nullClause = (flags & kNull) != 0;
    c.escaped = (flags & kEsc) != 0;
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

} // namespace

const QList<TKLSchemaTable> &KLDBPatchlevel89Tables()
{
    static const QList<TKLSchemaTable> tables = {
        table(u"applogapps",
              {key(u"applogapp_nr"), col(u"processname", C::Varchar, 80), col(u"applicationname", C::Varchar, 80),
               col(u"active", C::Int, 0, u"1"), col(u"blacklisted", C::Int, 0, u"0"),
               col(u"whitelisted", C::Int, 0, u"0"), col(u"delay", C::Int, 0, u"0"), col(u"color", C::Int),
               col(u"apploggroup_nr", C::Guid), col(u"comment", C::Memo), col(u"date_created", C::Changetime),
               col(u"storniert", C::Changetime), col(u"storniertvon_nr", C::Guid), col(u"lastchange", C::Changetime),
               col(u"lastchangeby_nr", C::Guid)}),
        table(u"applog",
              {key(u"applog_nr"), col(u"starttime", C::Changetime), col(u"endtime", C::Changetime),
               col(u"seconds", C::Int), col(u"windowtitle", C::Varchar, 250), col(u"url", C::Varchar, 250),
               col(u"documentname", C::Varchar, 250), col(u"applogapp_nr", C::Guid), col(u"user_nr", C::Guid),
               col(u"project_nr", C::Guid), col(u"todo_nr", C::Guid), col(u"times_nr", C::Guid),
               col(u"storniert", C::Changetime), col(u"storniertvon_nr", C::Guid), col(u"lastchange", C::Changetime)}),
        table(u"apploggroups",
              {key(u"apploggroup_nr"), col(u"groupname", C::Varchar, 80), col(u"color", C::Int),
               col(u"comment", C::Memo), col(u"active", C::Int, 0, u"1"), col(u"storniert", C::Changetime),
               col(u"storniertvon_nr", C::Guid), col(u"lastchange", C::Changetime)}),
        table(u"applogusers",
              {key(u"apploguser_nr"), col(u"user_nr", C::Guid), col(u"applogapp_nr", C::Guid),
               col(u"active", C::Int, 0, u"1"), col(u"storniert", C::Changetime), col(u"storniertvon_nr", C::Guid),
               col(u"lastchange", C::Changetime)}),
        table(u"userphotos",
              {key(u"userphoto_nr"), col(u"user_nr", C::Guid), col(u"photo", C::Blob), col(u"thumbnail", C::Blob),
               col(u"date_created", C::Changetime), col(u"storniert", C::Changetime),
               col(u"lastchange", C::Changetime)}),
        table(u"restapikeys",
              {key(u"restapikey_nr"), col(u"keyname", C::Varchar, 80), col(u"comment", C::Memo),
               col(u"ipwhitelist", C::Memo), col(u"ipblacklist", C::Memo), col(u"date_blocked", C::Changetime),
               col(u"date_validfrom", C::Changetime), col(u"date_validtill", C::Changetime),
               col(u"apilogactive", C::Int), col(u"date_logfrom", C::Changetime), col(u"date_logtill", C::Changetime),
               col(u"date_created", C::Changetime), col(u"storniert", C::Changetime),
               col(u"lastchange", C::Changetime)}),
        table(u"restapilog",
              {key(u"restapilog_nr"), col(u"restapikey_nr", C::Guid), col(u"user_nr", C::Guid),
               col(u"remoteaddress", C::Varchar, 200), col(u"jwt", C::Memo), col(u"requesturl", C::Memo),
               col(u"requestpayload", C::Memo), col(u"response", C::Memo), col(u"requestheader", C::Memo),
               col(u"responseheader", C::Memo), col(u"requestmethod", C::Int), col(u"requestlength", C::Int),
               col(u"responselength", C::Int), col(u"duration", C::Int), col(u"type", C::Int),
               col(u"errormessage", C::Varchar, 200), col(u"errorcode", C::Int), col(u"date_created", C::Changetime)}),
        table(u"usersettings",
              {key(u"usersetting_nr"), col(u"user_nr", C::Guid), col(u"TYPE", C::Int), col(u"settings", C::Memo),
               col(u"storniert", C::Changetime), col(u"lastchange", C::Changetime)}),
    };
    return tables;
}

const QList<TKLSchemaTable> &KLDBPatchlevel90Tables()
{
    static const QList<TKLSchemaTable> tables = {
        table(u"emailaccounts",
              {key(u"emailaccount_nr"), col(u"user_nr", C::Guid), col(u"accountname", C::Varchar, 200),
               col(u"hostname", C::Varchar, 100), col(u"username", C::Varchar, 50, nullptr, kEsc),
               col(u"password", C::Varchar, 50, nullptr, kEsc), col(u"sendername", C::Varchar, 100),
               col(u"email_sender", C::Varchar, 100), col(u"smtp_host", C::Varchar, 100),
               col(u"smtp_username", C::Varchar, 50), col(u"smtp_password", C::Varchar, 50),
               col(u"date_lastcheck", C::Changetime), col(u"ssltype", C::Int, 0, u"0"), col(u"checkperiod", C::Int),
               col(u"protocol", C::Int, 0, u"0"), col(u"storniert", C::Changetime, 0, nullptr, kNull),
               col(u"lastchange", C::Changetime, 0, nullptr, kNull), col(u"date_created", C::Changetime)}),
        table(u"emailfolders",
              {key(u"emailfolder_nr"), col(u"emailaccount_nr", C::Guid), col(u"parentfolder_nr", C::Guid),
               col(u"foldername", C::Varchar, 128), col(u"messagecount", C::Int, 0, u"0"),
               col(u"unreadcount", C::Int, 0, u"0"), col(u"storniert", C::Changetime, 0, nullptr, kNull),
               col(u"lastchange", C::Changetime, 0, nullptr, kNull), col(u"date_created", C::Changetime)},
              {QStringLiteral("emailaccount_nr")}),
        table(u"emails",
              {key(u"email_nr"), col(u"user_nr", C::Guid), col(u"contact_nr", C::Guid), col(u"client_nr", C::Guid),
               col(u"project_nr", C::Guid), col(u"todo_nr", C::Guid), col(u"emailaccount_nr", C::Guid),
               col(u"emailfolder_nr", C::Guid), col(u"mailUID", C::Varchar, 80), col(u"subject", C::Varchar, 255),
               col(u"body_html", C::Memo), col(u"body_text", C::Memo), col(u"bodyformat", C::Int, 0, u"0"),
               col(u"sendername", C::Varchar, 250), col(u"email_sender", C::Varchar, 250),
               col(u"email_recepient", C::Varchar, 250), col(u"email_cc", C::Varchar, 250),
               col(u"email_bcc", C::Varchar, 250), col(u"email_reply", C::Varchar, 250),
               col(u"state", C::Int, 0, u"0", kEsc), col(u"flags", C::Int, 0, u"0", kEsc), col(u"emailtype", C::Int),
               col(u"emailsize", C::Int, 0, nullptr, kEsc), col(u"attachmentcount", C::Int),
               col(u"failcounter", C::Int, 0, u"0"), col(u"date_tobesend", C::Changetime),
               col(u"date_sent", C::Changetime), col(u"date_send_failed", C::Changetime),
               col(u"storniert", C::Changetime, 0, nullptr, kNull),
               col(u"lastchange", C::Changetime, 0, nullptr, kNull), col(u"date_created", C::Changetime)},
              {QStringLiteral("emailaccount_nr"), QStringLiteral("emailfolder_nr"), QStringLiteral("user_nr"),
               QStringLiteral("client_nr"), QStringLiteral("project_nr"), QStringLiteral("todo_nr"),
               QStringLiteral("date_sent")}),
        table(u"emailattachments",
              {key(u"emailattachment_nr"), col(u"email_nr", C::Guid), col(u"filename", C::Varchar, 255),
               col(u"content", C::Memo), col(u"filesize", C::Int), col(u"filedate", C::Changetime),
               col(u"mimetype", C::Int, 0, u"0"), col(u"cid", C::Varchar, 128), col(u"disposition", C::Varchar, 20),
               col(u"storniert", C::Changetime, 0, nullptr, kNull),
               col(u"lastchange", C::Changetime, 0, nullptr, kNull), col(u"date_created", C::Changetime)},
              {QStringLiteral("email_nr")}),
        table(u"emaillog",
              {key(u"emaillog_nr"), col(u"email_nr", C::Guid), col(u"errormessage", C::Memo), col(u"errorcode", C::Int),
               col(u"storniert", C::Changetime, 0, nullptr, kNull),
               col(u"lastchange", C::Changetime, 0, nullptr, kNull), col(u"date_created", C::Changetime)},
              {QStringLiteral("email_nr")}),
    };
    return tables;
}

} // namespace kl::detail
