// The tables the patch steps of levels 83 to 88 create, as catalogue entries
// for the CREATE TABLE builder. Indexes listed here are one column each and
// named by PatchDBCreateIndex; tables whose indexes carry fixed names
// (quotes, quoteitems, invoicereminders, ctilog) list none here.

#include "schemacatalog.h"

namespace kl::detail {

const QList<TKLSchemaTable> &KLPatch83To88Tables();

namespace {

using C = TKLColumnClass;

TKLSchemaColumn col(const char *name, C cls, const char *defaultText = "", bool nullClause = false, int length = 0)
{
    TKLSchemaColumn c;
    c.name = QString::fromLatin1(name);
    c.cls = cls;
    c.length = length;
    c.nullClause = nullClause;
    const QString d = QString::fromLatin1(defaultText);
    c.defaultText = d == u"none" ? QString::fromUtf16(KLDBNoneGuidDefault) : d;
    return c;
}
TKLSchemaColumn key(const char *name)
{
    TKLSchemaColumn c = col(name, C::Guid);
    c.primaryKey = true;
    return c;
}
TKLSchemaColumn guid(const char *name, const char *d = "") { return col(name, C::Guid, d); }
TKLSchemaColumn ct(const char *name, bool nullClause = false) { return col(name, C::Changetime, "", nullClause); }
TKLSchemaColumn integer(const char *name, const char *d = "") { return col(name, C::Int, d); }
TKLSchemaColumn flt(const char *name, const char *d = "") { return col(name, C::Float, d); }
TKLSchemaColumn money(const char *name, const char *d = "") { return col(name, C::Money, d); }
TKLSchemaColumn memo(const char *name, bool nullClause = false) { return col(name, C::Memo, "", nullClause); }
TKLSchemaColumn vc(const char *name, int length, bool nullClause = false)
{
    return col(name, C::Varchar, "", nullClause, length);
}

TKLSchemaTable table(const char *name, QList<TKLSchemaColumn> columns, QStringList indexes = {})
{
    TKLSchemaTable t;
    t.name = QString::fromLatin1(name);
    t.columns = std::move(columns);
    t.indexes = std::move(indexes);
    return t;
}

// projectstates and taskstates differ only in the name part.
TKLSchemaTable stateTable(const char *tableName, const QString &part)
{
    const QByteArray nr = (part + QStringLiteral("_nr")).toLatin1();
    const QByteArray nm = (part + QStringLiteral("name")).toLatin1();
    const QByteArray id = (part + QStringLiteral("_id")).toLatin1();
    return table(tableName,
                 {key(nr.constData()), vc(nm.constData(), 80), integer(id.constData()), memo("comment"),
                  integer("readonly", "0"), integer("active", "1"), integer("icon", "-1"), integer("orderpos", "0"),
                  ct("date_created"), guid("creator_nr"), guid("LastChangeBy_Nr"), ct("storniert"),
                  guid("storniertvon_nr"), ct("lastchange")},
                 {part + QStringLiteral("_id")});
}

QList<TKLSchemaTable> build()
{
    QList<TKLSchemaTable> t;
    // ---- level 83
    {
        TKLSchemaColumn action = integer("Action", "0");
        action.escaped = true;
        t << table("reminders",
                   {key("reminder_nr"), vc("tablename", 20), guid("object_nr"), guid("user_nr"), ct("date_due"),
                    ct("date_done"), ct("date_last_reminded"), ct("date_remind_again"), integer("datemode", "0"),
                    integer("state"), memo("comment", true), vc("objecttext", 80), ct("leadtime"),
                    integer("priority", "3"), integer("id", "0"), action, memo("actionparams"), memo("repeatparams"),
                    ct("date_created"), guid("creator_nr"), ct("storniert"), ct("lastchange")},
                   {QStringLiteral("user_nr"), QStringLiteral("tablename"), QStringLiteral("object_nr")});
    }
    t << table("documentlinks",
               {key("documentlink_nr"), guid("document_nr"), guid("object_nr"), vc("tablename", 30), guid("creator_nr"),
                ct("date_created"), ct("storniert"), ct("lastchange")},
               {QStringLiteral("document_nr"), QStringLiteral("object_nr")});
    t << table("workgroupprojects",
               {key("workgroupproject_nr"), guid("workgroup_nr"), guid("project_nr"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), ct("lastchange")},
               {QStringLiteral("workgroup_nr"), QStringLiteral("project_nr")});
    t << table("projectcatalogitems",
               {key("projectcatalogitems_nr"), guid("project_nr"), guid("catalogitem_nr"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), ct("lastchange")},
               {QStringLiteral("project_nr")});
    // ---- level 84
    t << table("projectplanunits",
               {key("projectplanunit_nr"), guid("project_nr"), guid("user_nr"), ct("date_start"), ct("date_end"),
                integer("minutesestimated"), integer("active"), guid("creator_nr"), ct("date_created"),
                ct("storniert", true), ct("lastchange", true)});
    t << table("projectgroups",
               {key("projectgroup_nr"), vc("groupname", 80), integer("icon"), vc("description", 255, true),
                guid("creator_nr"), ct("date_created"), ct("storniert", true), ct("lastchange", true)});
    t << table("projectgroupprojects",
               {key("projectgroupproject_nr"), guid("projectgroup_nr"), guid("project_nr"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), ct("lastchange")},
               {QStringLiteral("projectgroup_nr"), QStringLiteral("project_nr")});
    // ---- level 85
    t << table("quotes",
               {key("quote_nr"),
                ct("quotedate"),
                vc("quotename", 80),
                vc("quotenumber", 20),
                memo("quotecomment", true),
                ct("date_printed"),
                ct("date_reminder"),
                ct("date_accepted"),
                ct("date_declined"),
                ct("date_scheduled_delivery"),
                ct("date_tobedonefrom"),
                ct("date_tobedonetill"),
                guid("client_nr"),
                guid("project_nr"),
                money("total"),
                money("vat"),
                integer("hasvat"),
                memo("comment", true),
                guid("contact_nr"),
                guid("shipping_contact_nr"),
                vc("paymentterms", 120, true),
                vc("deliveryterms", 120, true),
                vc("templatename", 80, true),
                integer("state"),
                integer("probability"),
                flt("discountpercentage", "0"),
                integer("isreadonly", "0"),
                ct("date_created"),
                guid("creator_nr"),
                guid("LastChangeBy_Nr"),
                ct("storniert"),
                ct("lastchange")});
    {
        TKLSchemaColumn invoiceitem = guid("invoiceitem_nr");
        invoiceitem.nullClause = true;
        t << table("quoteitems",
                   {key("quoteitem_nr"),
                    ct("itemdate"),
                    memo("itemtext"),
                    guid("quote_nr"),
                    guid("itemunit_nr"),
                    invoiceitem,
                    guid("catalogitem_nr"),
                    guid("itemcategory_nr", "none"),
                    integer("itemtype", "0"),
                    flt("discountpercentage", "0"),
                    money("discountprice", "0"),
                    integer("catalogitemnumber"),
                    integer("isproject", "0"),
                    flt("quantity"),
                    money("price"),
                    money("total"),
                    money("vat"),
                    flt("vatpercentage"),
                    integer("orderpos"),
                    memo("comment", true),
                    ct("date_created"),
                    guid("creator_nr"),
                    guid("LastChangeBy_Nr"),
                    ct("storniert"),
                    ct("lastchange")});
    }
    t << table("invoicereminders",
               {key("invoicereminder_nr"), guid("invoice_nr"), ct("date_due"), ct("date_sent"),
                money("reminderfee", "0"), integer("reminderlevel", "1"), vc("templatename", 50, true),
                memo("comment", true), ct("date_created"), guid("creator_nr"), guid("LastChangeBy_Nr"), ct("storniert"),
                ct("lastchange")});
    // ---- level 86
    t << table("ctilog",
               {key("ctilog_nr"), vc("phonenumber", 80), vc("phonenumber_user", 80), ct("fromtime"), ct("tilltime"),
                integer("duration"), guid("client_nr"), guid("contact_nr"), guid("project_nr"), integer("calltype"),
                integer("callaction"), integer("state"), memo("statecomment"), memo("comment"), ct("date_created"),
                guid("creator_nr"), guid("LastChangeBy_Nr"), ct("storniert"), ct("lastchange")});
    // ---- level 87
    t << table("todousers",
               {key("todouser_nr"), guid("todo_nr"), guid("user_nr"), integer("notificationtype"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), ct("lastchange")},
               {QStringLiteral("todo_nr"), QStringLiteral("user_nr")});
    t << table("notecategory",
               {key("notecategory_nr"), vc("categoryname", 80), vc("comment", 80), integer("color"), integer("active"),
                ct("storniert"), ct("lastchange")});
    t << stateTable("projectstates", QStringLiteral("projectstate"));
    t << stateTable("taskstates", QStringLiteral("taskstate"));
    // ---- level 88
    t << table("userfields",
               {key("userfield_nr"), vc("tablename", 40), memo("fields"), ct("storniert"), ct("lastchange")});
    t << table("pricetables",
               {key("pricetable_nr"), guid("pricetable_id_nr"), vc("pricetablename", 120), integer("active", "1"),
                integer("dayfactorsactive", "0"), integer("currency_lcid"), ct("date_valid_from"), ct("date_valid_to"),
                flt("discountpercentage", "0"), guid("workgroup_nr"), memo("comment"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), guid("storniertvon_nr"), ct("lastchange"),
                guid("lastchangeby_nr")});
    t << table("pricegrouprates",
               {key("pricegrouprate_nr"), guid("pricetable_nr"), guid("pricegroup_nr"), money("priceperunit"),
                integer("billingunit", "60"), money("priceperday"), integer("fulltimestampmode", "0"),
                integer("fulltimestampthreshold", "0"), flt("priceperdaythreshold", "0"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), guid("storniertvon_nr"), ct("lastchange"),
                guid("lastchangeby_nr")});
    t << table("pricegroups",
               {key("pricegroup_nr"), vc("pricegroupname", 120), integer("pricegroupid"), integer("active", "1"),
                memo("comment"), guid("workgroup_nr"), guid("creator_nr"), ct("date_created"), ct("storniert"),
                guid("storniertvon_nr"), ct("lastchange"), guid("lastchangeby_nr")});
    t << table("pricegroupusers",
               {key("pricegroupusers_nr"), guid("pricegroup_nr"), guid("user_nr"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), ct("lastchange")},
               {QStringLiteral("pricegroup_nr"), QStringLiteral("user_nr")});
    t << table("pricetabledays",
               {key("pricetableday_nr"), guid("pricetable_nr"), integer("weekday_start"), integer("weekday_end"),
                ct("date_fromtime"), ct("date_tilltime"), flt("factor"), integer("active", "1"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), guid("storniertvon_nr"), ct("lastchange"),
                guid("lastchangeby_nr")},
               {QStringLiteral("pricetable_nr")});
    t << table("activities",
               {key("activity_nr"), vc("activityname", 80), vc("shortcut", 5), integer("color"), integer("active", "1"),
                guid("creator_nr"), ct("date_created"), ct("storniert"), guid("storniertvon_nr"), ct("lastchange"),
                guid("lastchangeby_nr")});
    t << table("bookingarchives",
               {key("bookingarchive_nr"), vc("archivename", 80), memo("comment"), ct("date_from"), ct("date_till"),
                integer("timestampcount"), integer("projectitemcount"), money("timestampamount"),
                money("projectitemamount"), integer("currency_lcid"), guid("workgroup_nr"), guid("creator_nr"),
                ct("date_created"), ct("storniert"), guid("storniertvon_nr"), ct("lastchange"),
                guid("lastchangeby_nr")});
    return t;
}

} // namespace

const QList<TKLSchemaTable> &KLPatch83To88Tables()
{
    static const QList<TKLSchemaTable> tables = build();
    return tables;
}

} // namespace kl::detail
