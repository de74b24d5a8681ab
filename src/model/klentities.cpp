/*
 * Fills, checks and saves the records of the program's entities. The functions in klentity are the
 * rules of one entity each, and the template TKLObjectDB calls them at fixed points. WriteToDB
 * tests the key and the required values, sets the stamps, lets SetWriteDefaults and
 * SetObjectWriteValues complete the record and then writes the row. AddToDB takes that same path,
 * except for entities in direct mode, whose new row is filled by FillDirectRow and posted at once.
 * References that point nowhere are mostly stored as the none key instead of an empty text.
 */
#include "klentities.h"

#include "contactcti.h"
#include "datefunc.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "lookups.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"

namespace kl {

namespace {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The number drawn as the highest existing one plus 1 by `sql` (one value) on
// adc, or a connection of its own; 1 when there is none.
int nextNumber(const QString &sql, TKLADConnection *adc)
{
    // max() over an empty table still returns one row, and that row holds NULL, so the NULL test
    // is what gives the first record its 1. With 41 as the highest number the query itself already
    // returns 42.
    std::unique_ptr<TKLADQuery> q = detail::KLObjectOpenQuery(sql, adc, {});
    if (!q->Active() || q->IsEmpty() || q->Fields(0).IsNull())
        return 1;
    return q->Fields(0).AsInteger();
}

// An empty reference or the all-zero GUID becomes the none key.
void noneWhenEmptyOrZero(QString &key)
{
    if (key.isEmpty() || key == kKLZeroGuid)
        key = KLNoneKeyText();
}

double defaultVat()
{
    // Missing settings are no error here: the rate is then 0.
    const TSysConfiguration *config = KLSysConfiguration();
    return config ? config->invoice_default_vat : 0.0;
}

void setDate(TKLADQuery &q, const QString &column, TDateTime value)
{
    q.FieldByName(column).SetAsDateTime(value);
}

void setText(TKLADQuery &q, const QString &column, const QString &value)
{
    KLDBSetFieldString(&q.FieldByName(column), value);
}

void setInt(TKLADQuery &q, const QString &column, int value)
{
    q.FieldByName(column).SetAsInteger(value);
}

} // namespace

// ---- what a new invoice or quote does not take over

void KLResetInvoiceProcessing(TKLInvoiceData &r)
{
    // Invoice::SetWriteDefaults runs this for templates too. The invoice date, due date,
    // cancellation stamp and predecessor_invoice_nr are left alone, so callers handle those
    // themselves. The predecessor's number and the order position are cleared, which is why
    // CopyInvoice remembers the number beforehand and sets both for a partial invoice only after
    // this call.
    r.ordernumber.clear();
    r.isreadonly = false;
    r.date_printed = 0;
    r.date_payed = 0;
    r.date_reminder = 0;
    r.date_datev_upload = 0;
    r.date_canceled = 0;
    r.payment_received = {};
    r.payment_prepaid = {};
    r.referencenumber.clear();
    r.date_invoiceperiod_start = 0;
    r.date_invoiceperiod_end = 0;
    r.predecessor_invoicenumber.clear();
    r.predecessor_orderpos = 0;
}

void KLResetQuoteProcessing(TKLQuoteData &r)
{
    // The same state a new quote gets from Quote::SetDefaults. Number, date and cancellation of
    // the quote are left to the caller.
    r.state = 4;
    r.isreadonly = false;
    r.date_reminder = 0;
    r.date_printed = 0;
    r.date_accepted = 0;
    r.date_declined = 0;
    r.date_scheduled_delivery = 0;
    r.date_tobedonefrom = 0;
    r.date_tobedonetill = 0;
}

// ---- entity rules

namespace klentity {

void Client::SetDefaults(Record &r)
{
    r.active = true;
    r.relationstate = 0;
    r.billingunit = 60;
    r.cti_incoming_active = true;
    r.cti_outgoing_active = true;
    r.hasvat = true;
}

namespace {
// The next client number: the highest of the live clients plus 1.
int nextClientid(TKLADConnection *adc)
{
    // Cancelled clients do not count, unlike cancelled documents in Document::SetWriteDefaults:
    // with live clients up to 7 and a cancelled client 9, the next number is 8.
    return nextNumber(QStringLiteral("select max(Clientid)+1 as Clientid from clients where storniert is null"), adc);
}
} // namespace

void Client::SetWriteDefaults(Record &r, TKLADConnection *adc)
{
    // A number of 1 or more is kept, so saving an existing client again does not renumber it.
    if (r.clientid < 1)
        r.clientid = nextClientid(adc);
    // Filled only while empty: a later save by a user of another workgroup leaves the creating
    // workgroup as it was.
    if (r.created_workgroup_nr.isEmpty()) {
        const QString workgroup = KLCurrentUser().mainWorkgroupNr;
        r.created_workgroup_nr = workgroup.isEmpty() ? KLNoneKeyText() : workgroup;
    }
    KLNoneWhenEmpty(r.pricetable_id_nr);
    KLNoneWhenEmpty(r.maincontact_nr);
}

void Client::FillDirectRow(TKLADQuery &q, Record &r, TKLADConnection *adc)
{
    // The direct way in runs neither HasRequiredValues nor SetWriteDefaults, so the number has to
    // be drawn here as well. It is put into the record too, where the caller can read it after the
    // add. Of the record, only the key, the name and this number reach the row; the active and CTI
    // columns are set to 1 whatever the record says.
    if (r.clientid < 1)
        r.clientid = nextClientid(adc);
    setText(q, QStringLiteral("client_nr"), r.client_nr);
    setText(q, QStringLiteral("clientname"), r.clientname);
    // lastchange is kept in UTC, the creation date in local time; WriteToDB makes the same
    // distinction when it fills datecreated.
    setDate(q, QStringLiteral("lastchange"), NowUtc());
    setInt(q, QStringLiteral("active"), 1);
    setInt(q, QStringLiteral("Clientid"), r.clientid);
    setDate(q, QStringLiteral("date_created"), Now());
    setInt(q, QStringLiteral("cti_incoming_active"), 1);
    setInt(q, QStringLiteral("cti_outgoing_active"), 1);
}

void Contact::SetDefaults(Record &r)
{
    r.active = true;
    r.CTI_Active = true;
    r.phone1.clear();
    r.phone2.clear();
    r.mobile.clear();
    r.cti_phone.clear();
}

bool Contact::HasRequiredValues(const Record &r)
{
    return KLIsGuidKeyText(r.client_nr);
}

void Contact::SetWriteDefaults(Record &r, TKLADConnection *)
{
    // Rebuilt from the three numbers at every write, so a value set directly in cti_phone does not
    // survive a save. Change the phone fields instead.
    r.cti_phone = BuildContactCTIPhones(r.phone1, r.phone2, r.mobile);
}

void User::SetDefaults(Record &r)
{
    r.loginmode = 0;
    r.active = true;
    r.isadmin = false;
    r.billingunit = 60;
    r.daysweek = 5;
    r.hoursday = 8.0;
    r.hoursdayplan = 7.0;
    r.securitylevel = 2;
}

void User::SetWriteDefaults(Record &r, TKLADConnection *)
{
    KLNoneWhenEmpty(r.pricegroup_nr);
    // A negative access mode is replaced only in a single-user installation; otherwise it is
    // written as it stands.
    if (r.accessmode < 0 && KLIsSingleUser())
        r.accessmode = 1;
    // Users without login (mode 1) keep no login name.
    if (r.loginmode == 1)
        r.loginname.clear();
}

void User::FillDirectRow(TKLADQuery &q, Record &r, TKLADConnection *)
{
    // The login name goes into the column "shortcut". The new row is active and has no admin
    // right, whatever the record holds, and fields without a line here, such as the working hours,
    // are not passed on.
    setText(q, QStringLiteral("user_nr"), r.user_nr);
    setText(q, QStringLiteral("firstname"), r.firstname);
    setText(q, QStringLiteral("lastname"), r.lastname);
    setText(q, QStringLiteral("shortcut"), r.loginname);
    setInt(q, QStringLiteral("persnr"), r.persnr);
    setInt(q, QStringLiteral("admin"), 0);
    setInt(q, QStringLiteral("loginmode"), r.loginmode);
    setDate(q, QStringLiteral("lastchange"), NowUtc());
    setInt(q, QStringLiteral("active"), 1);
    setDate(q, QStringLiteral("date_created"), Now());
}

void Project::SetDefaults(Record &r)
{
    r.accountmode = 2;
    r.teamproject = true;
    r.billingunit = 60;
    r.subprojectorder = 0;
    r.submenu = true;
    r.state = 0;
    r.hastimeaccount = true;
    r.priority = 3;
    r.fulltimestampthreshold = 1;
    r.cti_phonenumber.clear();
    r.incharge_nr = KLNoneKeyText();
    r.secondincharge_nr = KLNoneKeyText();
}

void Project::AfterRead(Record &r)
{
    // A stored threshold of 0 or less is read as 1, the value a new project starts with, so code
    // working on a project that was read can rely on at least 1.
    if (r.fulltimestampthreshold <= 0)
        r.fulltimestampthreshold = 1;
}

void Task::SetDefaults(Record &r)
{
    r.priority = 3;
}

bool Note::HasRequiredValues(const Record &r)
{
    // Tested before SetWriteDefaults runs, so a note that knows nothing but its task passes here
    // and gets its project and client there.
    return KLIsGuidKeyText(r.client_nr) || KLIsGuidKeyText(r.project_nr) || KLIsGuidKeyText(r.todo_nr);
}

void Note::SetWriteDefaults(Record &r, TKLADConnection *adc)
{
    // A note of a task belongs to the task's project and that project's client.
    if (IsGUIDSet(r.todo_nr) && !IsGUIDSet(r.client_nr)) {
        // Both keys are taken from the task, so a project the caller had set is replaced when the
        // client was absent.
        r.client_nr = KLTodoGetClient_Nr(r.todo_nr, adc);
        r.project_nr = KLTodoGetProject_Nr(r.todo_nr, adc);
    }
    // Serves a note that was given only a project, and also one whose task led to a project but to
    // no client.
    if (IsGUIDSet(r.project_nr) && !IsGUIDSet(r.client_nr))
        r.client_nr = KLGetClientNrFromProject(r.project_nr, adc);
    // The none keys come after the lookups above, which may still fill the project. client_nr gets
    // no none key here.
    KLNoneWhenEmpty(r.project_nr);
    KLNoneWhenEmpty(r.todo_nr);
    KLNoneWhenEmpty(r.notecategory_nr);
}

void Reminder::SetDefaults(Record &r)
{
    r.priority = 3;
    r.Action = 1;
}

bool Reminder::HasRequiredValues(const Record &r)
{
    // A reminder can belong to a row of various tables, so it names both the table and the row.
    // DeleteFromDB later finds the reminders of a row through object_nr.
    return !r.tablename.isEmpty() && !r.object_nr.isEmpty();
}

void Reminder::SetWriteDefaults(Record &r, TKLADConnection *)
{
    KLNoneWhenEmpty(r.user_nr);
}

QString Reminder::AdjustSQL(const QString &sql, TKLADConnection *adc)
{
    // Without a connection the database type is unknown and the statement stays as it is.
    if (!adc || adc->GetDatabasetype() != kldbtPostgreSQL)
        return sql;
    // The search is for the exact text with a comma on both sides and no blanks:
    // "priority,Action,user_nr" becomes "priority,{id Action},user_nr". A column list that has
    // Action first or last, or a blank after the comma, is not changed, so keep the column between
    // two others.
    QString adjusted = sql;
    return adjusted.replace(QStringLiteral(",Action,"), QStringLiteral(",{id Action},"));
}

void Invoice::SetDefaults(Record &r)
{
    // Without settings the output type keeps the value the record already has.
    if (const TSysConfiguration *config = KLSysConfiguration())
        r.invoiceoutputtype = int(config->invoice_outputtype);
}

bool Invoice::HasRequiredValues(const Record &r)
{
    return KLIsGuidKeyText(r.client_nr) || KLIsGuidKeyText(r.project_nr);
}

void Invoice::SetWriteDefaults(Record &r, TKLADConnection *)
{
    // This runs at every write, not just the first. Whatever a caller has put into the fields
    // below is dropped each time a template is saved, while an ordinary invoice only gets its
    // project key adjusted.
    noneWhenEmptyOrZero(r.project_nr);
    if (!r.istemplate)
        return;
    // A template carries no number, dates, payments or cancellation of its own.
    r.invoicedate = 0;
    r.invoicenumber.clear();
    r.date_due = 0;
    KLResetInvoiceProcessing(r);
    r.canceled = 0;
    r.predecessor_invoice_nr.clear();
    r.canceledby_nr = KLNoneKeyText();
}

void Quote::SetDefaults(Record &r)
{
    r.state = 4;
}

bool Quote::HasRequiredValues(const Record &r)
{
    return KLIsGuidKeyText(r.client_nr) || KLIsGuidKeyText(r.project_nr);
}

void Quote::SetWriteDefaults(Record &r, TKLADConnection *)
{
    noneWhenEmptyOrZero(r.project_nr);
    if (!r.istemplate)
        return;
    // As with invoices, every save of a template does this. The reset also puts the state back to
    // 4 and lifts the read-only mark, so a template is not stored as accepted, declined or
    // finished.
    r.quotedate = 0;
    r.quotenumber.clear();
    KLResetQuoteProcessing(r);
    r.canceled = 0;
    r.canceledby_nr = KLNoneKeyText();
}

bool InvoiceReminder::HasRequiredValues(const Record &r)
{
    return KLIsGuidKeyText(r.invoice_nr);
}

void ProjectItem::SetDefaults(Record &r)
{
    r.catalogitem_nr = KLNoneKeyText();
    r.itemunit_nr = KLNoneKeyText();
    r.accountable = true;
    // The rate is copied as a number, so an item created now keeps it when the system's default
    // rate is changed later.
    r.vatpercentage = defaultVat();
    r.currency_lcid = 0;
}

bool ProjectItem::HasRequiredValues(const Record &r)
{
    return KLIsGuidKeyText(r.project_nr);
}

void ProjectItem::SetWriteDefaults(Record &r, TKLADConnection *)
{
    KLNoneWhenEmpty(r.user_nr);
    KLNoneWhenEmpty(r.itemunit_nr);
    KLNoneWhenEmpty(r.itemcategory_nr);
    KLNoneWhenEmpty(r.catalogitem_nr);
}

bool Document::HasRequiredValues(const Record &r)
{
    return !isBlank(r.title);
}

void Document::SetWriteDefaults(Record &r, TKLADConnection *adc)
{
    KLNoneWhenEmpty(r.documentfolder_nr);
    // Cancelled documents keep their numbers: they count too.
    if (r.documentnumber == 0)
        r.documentnumber =
            nextNumber(QStringLiteral("select (max(documentnumber)+1) as docnumber from documents"), adc);
}

bool History::HasRequiredValues(const Record &r)
{
    return KLIsGuidKeyText(r.user_nr) && KLIsGuidKeyText(r.project_nr);
}

void History::SetWriteDefaults(Record &r, TKLADConnection *)
{
    // Cut on writing and again in AfterRead, so a row that was stored with seconds gives the same
    // time after reading as one written here.
    r.itemdate = TruncToMinute(r.itemdate);
}

void History::AfterRead(Record &r)
{
    r.itemdate = TruncToMinute(r.itemdate);
}

bool Workgroup::HasRequiredValues(const Record &r)
{
    return !isBlank(r.groupname);
}

bool WorkgroupUser::HasRequiredValues(const Record &r)
{
    // Only blank keys are refused here; the GUID form of the two keys is not tested.
    return !isBlank(r.user_nr) && !isBlank(r.workgroup_nr);
}

bool Pricetable::HasRequiredValues(const Record &r)
{
    return KLIsGuidKeyText(r.pricetable_id_nr) && !isBlank(r.pricetablename);
}

bool UserUsergroup::HasRequiredValues(const Record &r)
{
    return !isBlank(r.user_nr) && !isBlank(r.usergroup_nr);
}

void Invoiceitem::SetDefaults(Record &r)
{
    r.itemdate = Today();
}

bool Invoiceitem::HasRequiredValues(const Record &r)
{
    return !isBlank(r.invoice_nr);
}

void Invoiceitem::SetWriteDefaults(Record &r, TKLADConnection *)
{
    KLNoneWhenEmpty(r.itemunit_nr);
    KLNoneWhenEmpty(r.projectitem_nr);
    KLNoneWhenEmpty(r.catalogitem_nr);
}

void Quoteitem::SetDefaults(Record &r)
{
    r.itemdate = Today();
}

bool Quoteitem::HasRequiredValues(const Record &r)
{
    return !isBlank(r.quote_nr);
}

void Quoteitem::SetWriteDefaults(Record &r, TKLADConnection *)
{
    KLNoneWhenEmpty(r.itemunit_nr);
    KLNoneWhenEmpty(r.catalogitem_nr);
}

bool DocumentProject::HasRequiredValues(const Record &r)
{
    // The document is required, and of project and client at least one. A document with only a
    // client passes; project and client without a document do not.
    return !(isBlank(r.project_nr) && isBlank(r.client_nr)) && !isBlank(r.document_nr);
}

void DocumentProject::SetWriteDefaults(Record &r, TKLADConnection *)
{
    KLNoneWhenEmpty(r.project_nr);
    KLNoneWhenEmpty(r.client_nr);
}

void Catalogitem::SetDefaults(Record &r)
{
    r.active = true;
    r.accountable = true;
    r.itemunit_nr = KLNoneKeyText();
    r.itemcategory_nr = KLNoneKeyText();
    r.vatpercentage = defaultVat();
    r.currency_lcid = 0;
}

bool Catalogitem::HasRequiredValues(const Record &r)
{
    return !isBlank(r.itemname);
}

void Catalogitem::SetWriteDefaults(Record &r, TKLADConnection *)
{
    KLNoneWhenEmpty(r.itemunit_nr);
    KLNoneWhenEmpty(r.itemcategory_nr);
}

} // namespace klentity

// ---- persistence class

template <typename Data>
QString TKLObjectDB<Data>::AddToDB()
{
    // The mode is fixed per entity at compile time: direct, written with a change stamp, or simply
    // written. Each way gives the new key, or an empty text when the row was refused.
    if constexpr (Entity::addMode == TKLAddMode::Direct) {
        return addDirect();
    } else {
        if constexpr (Entity::addMode == TKLAddMode::StampedWrite) {
            // AddByWrite calls WriteToDB with UpdateLastChange false, so the time and user of the
            // change are set here beforehand.
            this->EnsureNewRowKey();
            this->fields.lastchange = NowUtc();
            this->fields.lastchangeby_nr = KLStampUser();
        }
        return AddByWrite();
    }
}

template <typename Data>
QString TKLObjectDB<Data>::AddByWrite()
{
    // The key has to exist before the write, because WriteToDB refuses a record without a GUID
    // key. Which check failed is lost here: any result but KLObjResultOk becomes an empty key.
    this->EnsureNewRowKey();
    return this->WriteToDB(false) == KLObjResultOk ? this->ReadUUID() : QString();
}

template <typename Data>
QString TKLObjectDB<Data>::addDirect()
{
    // The template is instantiated for entities that have no FillDirectRow as well; the
    // compile-time branch keeps the call out of those.
    if constexpr (Entity::addMode == TKLAddMode::Direct) {
        this->EnsureKey();
        const QString key = this->ReadUUID();
        if (!KLIsGuidKeyText(key))
            return QString();
        // A connection of its own: the row is committed when it is posted.
        const QString sql =
            KLDBAddWhereCondition(this->GetObjectSQL(), KLObjectKeyCondition(this->ReadPrimaryKey()));
        std::unique_ptr<TKLADQuery> q = detail::KLObjectOpenQuery(sql, nullptr, KLObjectKeyValues(key));
        q->Append();
        // The object's own connection is passed neither to the query nor here, so a client number
        // is also looked up on a separate connection. An open transaction of the object does not
        // cover this insert.
        Entity::FillDirectRow(*q, this->fields, nullptr);
        q->Post();
        return key;
    } else {
        return QString();
    }
}

template <typename Data>
int TKLObjectDB<Data>::WriteToDB(bool UpdateLastChange)
{
    // Both refusals come before anything is changed, so a rejected record is still exactly as the
    // caller left it. The required values are also judged before the defaults are filled in;
    // SetWriteDefaults cannot supply one that is missing.
    if (!KLIsGuidKeyText(this->ReadUUID()))
        return KLObjResultInvalidKey;
    Record &r = this->fields;
    if (!Entity::HasRequiredValues(r))
        return KLObjResultMissingValue;
    this->StampLastChange(UpdateLastChange);
    if constexpr (Entity::creatorOnWrite) {
        if constexpr (requires { r.creator_nr; }) {
            // Creator and creation time are filled only while empty, so saving an existing row
            // keeps them. This is why the copies in itemcopies.cpp clear both: the copy then gets
            // the signed-in user and the current time. The requires tests skip records that lack
            // the field.
            if (r.creator_nr.isEmpty())
                r.creator_nr = KLStampUser();
        }
        if constexpr (requires { r.datecreated; }) {
            if (r.datecreated == 0)
                r.datecreated = Now();
        }
    }
    if constexpr (Entity::cancelOnWrite) {
        // A cancelled record that does not say who cancelled it gets the none key, not an empty
        // reference.
        if (r.canceled != 0 && r.canceledby_nr.isEmpty())
            r.canceledby_nr = KLNoneKeyText();
    }
    Entity::SetWriteDefaults(r, this->adc);
    // Comes last before the write, so that data an object keeps outside its fields ends up in
    // them; TKLObjectInvoiceDB puts its e-invoice data into additionalfields this way.
    SetObjectWriteValues();
    return this->WriteRow();
}

template <typename Data>
bool TKLObjectDB<Data>::DeleteFromDB(const QString &AUUid, TKLADConnection *adc)
{
    const QString keyColumn = RttiGetPrimaryKeyName(Record::FieldTable());
    // The steps are the row itself, then its items, then its reminders, as far as the entity has
    // them. The key AUUid is used for each step, matched against that step's own column.
    const TKLSoftDeleteStep row{QLatin1String(Entity::table), keyColumn};
    const TKLSoftDeleteStep reminders{QStringLiteral("reminders"), QStringLiteral("object_nr")};
    if constexpr (Entity::itemsTable != nullptr) {
        // The items table must name its parent column like the parent's primary key: for an
        // invoice the key column invoice_nr is also the column looked for in invoiceitems.
        const TKLSoftDeleteStep items{QLatin1String(Entity::itemsTable), keyColumn};
        if constexpr (Entity::cancelsReminders)
            return KLSoftDeleteChain(AUUid, {row, items, reminders}, adc);
        return KLSoftDeleteChain(AUUid, {row, items}, adc);
    } else if constexpr (Entity::cancelsReminders) {
        return KLSoftDeleteChain(AUUid, {row, reminders}, adc);
    } else {
        return KLSoftDeleteChain(AUUid, {row}, adc);
    }
}

template <typename Data>
bool TKLObjectDB<Data>::DeleteRowFromDB(const QString &AUUid, TKLADConnection *adc)
{
    // Touches the one row only; items and reminders stay as they are, unlike with DeleteFromDB.
    return SoftDeleteByKey(AUUid, QLatin1String(Entity::table), RttiGetPrimaryKeyName(Record::FieldTable()), adc);
}

// ---- the entities with members or operations of their own

bool TKLObjectClientDB::DeleteFromDBDirect(const QString &AUUid)
{
    // Like DeleteRowFromDB, but on the connection of this object; reminders of the client are not
    // touched.
    return SoftDeleteByKey(AUUid, QStringLiteral("clients"), QStringLiteral("client_nr"), adc);
}

void TKLObjectProject::Clear()
{
    // The flag is a member beside the fields, so it is reset separately; otherwise a reused object
    // would carry it over to the next project.
    TKLEntityData::Clear();
    DontAddUsersFromMainProject = false;
}

int TKLObjectProjectDB::WriteToDBDontAddUsers(bool UpdateLastChange)
{
    // WriteToDB has no parameter for this, so the wish travels in the member while the write runs.
    DontAddUsersFromMainProject = true;
    const int result = WriteToDB(UpdateLastChange);
    DontAddUsersFromMainProject = false;
    return result;
}

// The saves of projects, tasks and time entries are in klentitysaves.cpp.

int TKLObjectInvoiceDB::ReadFromDB(const QString &AUuid)
{
    const int result = TKLObjectDB::ReadFromDB(AUuid);
    // Text that is not a JSON object leaves the e-invoice data empty; the
    // next write stores it as valid JSON.
    objErechnung.Clear();
    try {
        if (objErechnung.FromJSONString(fields.additionalfields) != KLObjResultOk)
            objErechnung.Clear();
    } catch (const std::exception &) {
        objErechnung.Clear();
    }
    // This is the result of reading the row alone: e-invoice data that cannot be parsed does not
    // make the read fail.
    return result;
}

void TKLObjectInvoiceDB::SetObjectWriteValues()
{
    // Overwrites the text at every write. Changes belong in objErechnung; those made directly in
    // additionalfields are lost.
    fields.additionalfields = objErechnung.ToJSONString();
}

int TKLObjectProjectItemDB::GetFromCatalogItem(const QString &catalogitem_nr)
{
    // 0 is returned only for an empty or malformed key. The method fills the object in memory and
    // does not save it.
    if (catalogitem_nr.isEmpty() || !KLIsGuidKeyText(catalogitem_nr))
        return 0;
    std::unique_ptr<TKLADQuery> q = detail::KLObjectOpenQuery(
        QStringLiteral("select itemname,comment,quantity,price_payable,catalogitem_nr,price_accountable,accountable,"
                       "itemunit_nr,itemcategory_nr from catalogitems where ")
            + KLObjectKeyCondition(QStringLiteral("catalogitem_nr")),
        adc, KLObjectKeyValues(catalogitem_nr));
    if (q->Active() && !q->IsEmpty()) {
        q->First();
        // The item's fields of the same names take the catalog's values.
        KLFillRecordFromRow(q.get(), fields);
        // The name is the one value whose field is called differently in the project item, so the
        // fill by column name misses it. The VAT rate is not among the selected columns and is not
        // taken over here.
        fields.projectitemname = q->FieldByName(QStringLiteral("itemname")).AsString();
    }
    // Set even when no catalog row was found; the other fields then keep their values and the
    // result is still 1.
    fields.catalogitem_nr = catalogitem_nr;
    // The flat-rate item takes its price from the project, not from the catalog, so project_nr
    // must be set before this call. A project that is not found gives a price of 0. The comparison
    // ignores case because GUID texts may come in either.
    if (KLIsGuidKeyText(fields.project_nr) && catalogitem_nr.compare(kKLFlatRateCatalogitemNr, Qt::CaseInsensitive) == 0) {
        std::unique_ptr<TKLADQuery> p = detail::KLObjectOpenQuery(
            QStringLiteral("select FlatRatePrice from projects where ")
                + KLObjectKeyCondition(QStringLiteral("project_nr")),
            adc, KLObjectKeyValues(fields.project_nr));
        fields.price_accountable.value =
            p->Active() && !p->IsEmpty() ? qint64(p->Fields(0).AsCurrency()) : 0;
    }
    return 1;
}

TKLObjectPricetable::TKLObjectPricetable()
{
    // Each of the three constructors sets this, so a new price table is active however the object
    // is created.
    fields.active = true;
}

TKLObjectPricetable::TKLObjectPricetable(TKLADConnection *connection) : TKLEntityData(connection)
{
    fields.active = true;
}

TKLObjectPricetable::TKLObjectPricetable(const QString &uuid, TKLObjectList *parent) : TKLEntityData(uuid, parent)
{
    fields.active = true;
}

// ---- instantiations

#define KL_INSTANTIATE_PAIR(Name, EntityInfo) KL_ENTITY_INSTANTIATE_PAIR(Name, klentity::EntityInfo, TKLObjectDB)

// The template members are defined in this source file, so other sources can link only against
// what is instantiated here. A new entity needs its own line in this list.
KL_INSTANTIATE_PAIR(TKLObjectClient, Client)
KL_INSTANTIATE_PAIR(TKLObjectContact, Contact)
KL_INSTANTIATE_PAIR(TKLObjectUser, User)
KL_INSTANTIATE_PAIR(TKLObjectProject, Project)
KL_INSTANTIATE_PAIR(TKLObjectTask, Task)
KL_INSTANTIATE_PAIR(TKLObjectTimestamp, Timestamp)
KL_INSTANTIATE_PAIR(TKLObjectNote, Note)
KL_INSTANTIATE_PAIR(TKLObjectReminder, Reminder)
KL_INSTANTIATE_PAIR(TKLObjectInvoice, Invoice)
KL_INSTANTIATE_PAIR(TKLObjectQuote, Quote)
KL_INSTANTIATE_PAIR(TKLObjectInvoiceReminder, InvoiceReminder)
KL_INSTANTIATE_PAIR(TKLObjectProjectItem, ProjectItem)
KL_INSTANTIATE_PAIR(TKLObjectDocument, Document)
KL_INSTANTIATE_PAIR(TKLObjectHistory, History)
KL_INSTANTIATE_PAIR(TKLObjectWorkgroup, Workgroup)
KL_INSTANTIATE_PAIR(TKLObjectWorkgroupUser, WorkgroupUser)
KL_INSTANTIATE_PAIR(TKLObjectPricetable, Pricetable)
KL_INSTANTIATE_PAIR(TKLObjectUserUsergroup, UserUsergroup)
KL_INSTANTIATE_PAIR(TKLObjectInvoiceitem, Invoiceitem)
KL_INSTANTIATE_PAIR(TKLObjectQuoteitem, Quoteitem)
KL_INSTANTIATE_PAIR(TKLObjectDocumentProject, DocumentProject)
KL_INSTANTIATE_PAIR(TKLObjectCatalogitem, Catalogitem)
template class TKLEntityData<klentity::ERechnung>;

#undef KL_INSTANTIATE_PAIR

} // namespace kl
