#pragma once
// The persistent objects of the time-tracking tables: clients, contacts,
// users, projects, time entries, tasks, notes, reminders, invoices, quotes and
// their items, payment reminders, documents and their links, history entries,
// workgroups and their members, price tables, rights-group memberships,
// catalog items and project items. Every entity is a pair of classes on
// TKLObject: a data class (TKLObjectClient, ...) owning its record `fields`
// and the copy `fields_unmodified` as last read, and a persistence class of the
// same name plus DB (TKLObjectClientDB) that lists, inserts, reads, writes and
// cancels rows.
//
// The pairs share one implementation (klentity.h, also under the work-time
// objects); what sets an entity apart is its description in namespace
// klentity: table, list order, the form of its object SQL, the defaults of a
// new object, the values a write requires, the values a write fills in, how a
// new row is added and which rows a cancel takes along.
//
// Rows are never deleted: DeleteFromDB sets "storniert". Reading by key also
// reads a cancelled row; lists skip them. Write results: 0 done, 1 no row, 4 a
// reference or name the entity needs is missing (nothing written), 6 the key
// is not GUID text.

#include "klentity.h"
#include "klrecords_clients.h"
#include "klrecords_invoices.h"
#include "klrecords_notes.h"
#include "klrecords_projects.h"

#include <QString>

namespace kl {

// What an invoice made from another one (a copy, a template) does not take
// over: order and reference numbers, read-only, the print, payment, reminder,
// DATEV upload and cancellation dates, the payments, the invoice period and
// the place in a chain of partial invoices.
void KLResetInvoiceProcessing(TKLInvoiceData &r);
// The same for a quote: read-only, the reminder, print, acceptance, refusal,
// delivery and work dates; the state becomes "In Bearbeitung" (4).
void KLResetQuoteProcessing(TKLQuoteData &r);

// How AddToDB stores a new row.
enum class TKLAddMode {
    Write,         // WriteToDB(false)
    StampedWrite,  // the change stamps first, then WriteToDB(false)
    Direct,        // a few columns inserted directly in autocommit (client, user)
};

namespace klentity {

// The defaults of the descriptions below; a description hides what it changes.
template <typename Rec>
struct Base : klentitykit::Description<Rec> {
    static constexpr TKLAddMode addMode = TKLAddMode::Write;
    // WriteToDB gives an empty creator_nr the signed-in user (the none key when
    // nobody is signed in) and a zero datecreated the current time.
    static constexpr bool creatorOnWrite = true;
    // WriteToDB gives a cancelled row without canceledby_nr the none key.
    static constexpr bool cancelOnWrite = false;
    // The table whose rows of the entity's key (same key column) DeleteFromDB
    // cancels after the entity's row; none: no such table.
    static constexpr const char *itemsTable = nullptr;
    // DeleteFromDB also cancels the reminders of the key.
    static constexpr bool cancelsReminders = false;
    // False when a reference or name the row needs is missing (WriteToDB gives 4).
    static bool HasRequiredValues(const Rec &) { return true; }
    // The entity's own values filled in by WriteToDB after the shared stamps;
    // lookups run on adc (none: a connection of their own).
    static void SetWriteDefaults(Rec &, TKLADConnection *) {}
};

struct Client : Base<TKLClientData> {
    static constexpr const char *objectname = "client";
    static constexpr const char *table = "clients";
    static constexpr const char *orderColumn = "clientname";
    static constexpr bool objectSqlTrailingBlank = true;
    static constexpr bool creatorDefaults = true;
    static constexpr TKLAddMode addMode = TKLAddMode::Direct;
    static constexpr bool cancelOnWrite = true;
    static constexpr bool cancelsReminders = true;
    static void SetDefaults(Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
    // The columns AddToDB inserts (the new client number drawn on adc).
    static void FillDirectRow(TKLADQuery &q, Record &r, TKLADConnection *adc);
};

struct Contact : Base<TKLContactData> {
    static constexpr const char *objectname = "contact";
    static constexpr const char *table = "contacts";
    static constexpr const char *orderColumn = "name";
    static constexpr bool objectSqlAllColumns = true;
    static constexpr bool objectSqlTrailingBlank = true;
    static constexpr bool creatorDefaults = true;
    static constexpr TKLAddMode addMode = TKLAddMode::StampedWrite;
    static constexpr bool cancelOnWrite = true;
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct User : Base<TKLUserData> {
    static constexpr const char *objectname = "user";
    static constexpr const char *table = "users";
    static constexpr const char *orderColumn = "lastname,firstname";
    static constexpr bool creatorDefaults = true;
    static constexpr bool keepUnmodifiedOnClear = true;
    static constexpr TKLAddMode addMode = TKLAddMode::Direct;
    static constexpr bool cancelOnWrite = true;
    static constexpr const char *itemsTable = "userprojects";
    static void SetDefaults(Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
    static void FillDirectRow(TKLADQuery &q, Record &r, TKLADConnection *adc);
};

// Projects, tasks and time entries: their save rules live in their
// persistence classes; the descriptions carry what the shared parts need.
struct Project : Base<TKLProjectData> {
    static constexpr const char *objectname = "project";
    static constexpr const char *table = "projects";
    static constexpr const char *orderColumn = "projectname";
    static constexpr bool creatorDefaults = true;
    static constexpr bool creatorOnWrite = false;
    static void SetDefaults(Record &r);
    static void AfterRead(Record &r);
};

struct Task : Base<TKLTaskData> {
    static constexpr const char *objectname = "task";
    static constexpr const char *table = "todo";
    static constexpr const char *orderColumn = "date_created";
    static constexpr bool creatorDefaults = true;
    static constexpr bool creatorOnWrite = false;
    static constexpr bool cancelsReminders = true;
    static void SetDefaults(Record &r);
};

struct Timestamp : Base<TKLTimestampData> {
    static constexpr const char *objectname = "timestamp";
    static constexpr const char *table = "times";
    static constexpr const char *orderColumn = "itemdate";
    static constexpr bool keepUnmodifiedOnClear = true;
    static constexpr bool creatorOnWrite = false;
};

struct Note : Base<TKLNoteData> {
    static constexpr const char *objectname = "note";
    static constexpr const char *table = "notes";
    static constexpr const char *orderColumn = "date_created";
    static constexpr bool creatorDefaults = true;
    static constexpr bool cancelsReminders = true;
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct Reminder : Base<TKLReminderData> {
    static constexpr const char *objectname = "reminder";
    static constexpr const char *table = "reminders";
    static constexpr const char *orderColumn = "date_created";
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
    // On PostgreSQL the column Action is named through the identifier escape.
    static QString AdjustSQL(const QString &sql, TKLADConnection *adc);
};

struct Invoice : Base<TKLInvoiceData> {
    static constexpr const char *objectname = "invoice";
    static constexpr const char *table = "invoices";
    static constexpr const char *orderColumn = "invoicedate";
    static constexpr bool objectSqlTrailingBlank = true;
    static constexpr const char *itemsTable = "invoiceitems";
    static constexpr bool cancelsReminders = true;
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct Quote : Base<TKLQuoteData> {
    static constexpr const char *objectname = "quote";
    static constexpr const char *table = "quotes";
    static constexpr const char *orderColumn = "quotedate";
    static constexpr bool objectSqlTrailingBlank = true;
    static constexpr bool creatorDefaults = true;
    static constexpr const char *itemsTable = "quoteitems";
    static constexpr bool cancelsReminders = true;
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct InvoiceReminder : Base<TKLInvoiceReminderData> {
    static constexpr const char *objectname = "invoicereminder";
    static constexpr const char *table = "invoicereminders";
    static constexpr const char *orderColumn = "date_sent";
    static constexpr bool objectSqlTrailingBlank = true;
    static constexpr bool creatorDefaults = true;
    static constexpr bool cancelsReminders = true;
    static bool HasRequiredValues(const Record &r);
};

struct ProjectItem : Base<TKLProjectItemData> {
    static constexpr const char *objectname = "projectitem";
    static constexpr const char *table = "projectitems";
    static constexpr const char *orderColumn = "date_created";
    static constexpr bool objectSqlTrailingBlank = true;
    static constexpr bool creatorDefaults = true;
    static constexpr bool cancelOnWrite = true;
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct Document : Base<TKLDocumentData> {
    static constexpr const char *objectname = "document";
    static constexpr const char *table = "documents";
    static constexpr const char *orderColumn = "date_created";
    static constexpr const char *itemsTable = "documentprojects";
    static constexpr bool cancelsReminders = true;
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct History : Base<TKLHistoryData> {
    static constexpr const char *objectname = "history";
    static constexpr const char *table = "history";
    static constexpr const char *orderColumn = "itemdate";
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
    static void AfterRead(Record &r);
};

struct Workgroup : Base<TKLWorkgroupData> {
    static constexpr const char *objectname = "workgroup";
    static constexpr const char *table = "workgroups";
    static constexpr const char *orderColumn = "groupname";
    static constexpr bool creatorOnWrite = false;
    static bool HasRequiredValues(const Record &r);
};

struct WorkgroupUser : Base<TKLWorkgroupUserData> {
    static constexpr const char *objectname = "workgroupuser";
    static constexpr const char *table = "workgroupusers";
    static constexpr const char *orderColumn = "workgroupuser_nr";
    static bool HasRequiredValues(const Record &r);
};

struct Pricetable : Base<TKLPricetableData> {
    static constexpr const char *objectname = "pricetable";
    static constexpr const char *table = "pricetables";
    static constexpr const char *orderColumn = "pricetablename";
    static bool HasRequiredValues(const Record &r);
};

struct UserUsergroup : Base<TKLUserusergroupData> {
    static constexpr const char *objectname = "userusergroup";
    static constexpr const char *table = "userusergroups";
    static constexpr const char *orderColumn = "usergroup_nr";
    static bool HasRequiredValues(const Record &r);
};

struct Invoiceitem : Base<TKLInvoiceItemData> {
    static constexpr const char *objectname = "invoiceitem";
    static constexpr const char *table = "invoiceitems";
    static constexpr bool creatorDefaults = true;
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct Quoteitem : Base<TKLQuoteItemData> {
    static constexpr const char *objectname = "quoteitem";
    static constexpr const char *table = "quoteitems";
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct DocumentProject : Base<TKLDocumentProjectData> {
    static constexpr const char *objectname = "documentproject";
    static constexpr const char *table = "documentprojects";
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

struct Catalogitem : Base<TKLCatalogitemData> {
    static constexpr const char *objectname = "catalogitem";
    static constexpr const char *table = "catalogitems";
    static constexpr bool creatorDefaults = true;
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r, TKLADConnection *adc);
};

// The e-invoice data: no table of its own, kept as JSON in the invoice.
struct ERechnung : klentitykit::Description<TKLERechnungData> {
    static constexpr const char *objectname = "erechnung";
    static constexpr const char *table = "";
};

} // namespace klentity

// The persistence class of an entity, derived from its data class.
template <typename Data>
class TKLObjectDB : public TKLEntityDBBase<Data> {
public:
    using Entity = typename Data::EntityInfo;
    using Record = typename Data::Record;
    using TKLEntityDBBase<Data>::TKLEntityDBBase;

    // A missing key gets a new GUID; the row is stored as the entity adds
    // rows. The key, or empty when nothing was stored.
    QString AddToDB() override;
    // 6 for a key that is not GUID text, 4 when a reference or name the
    // entity needs is missing (nothing written); else the stamps and the
    // entity's values are filled in and the row is inserted or updated: 0.
    int WriteToDB(bool UpdateLastChange = true) override;
    // Cancels the row of the key and the rows that hang off it on adc. True
    // only when every table of the chain had a live row of the key.
    static bool DeleteFromDB(const QString &AUUid, TKLADConnection *adc);

protected:
    // Values of the object beyond its record that the write takes along
    // (the invoice's e-invoice data); called after the entity's write defaults.
    virtual void SetObjectWriteValues() {}
    // AddToDB by WriteToDB(false): the key, or empty when it did not give 0.
    QString AddByWrite();
    // Cancels the entity's own row only.
    static bool DeleteRowFromDB(const QString &AUUid, TKLADConnection *adc);

private:
    QString addDirect();
};

// WriteToDB with the change stamp for an edit dialog's save: a write that does
// not give KLObjResultOk leaves `lastchange` and `lastchangeby_nr` as they were, so a new
// record stays new. The write's result.
template <typename Object>
int KLWriteKeepingStampOnFailure(Object &object)
{
    const auto lastchange = object.fields.lastchange;
    const auto lastchangeby = object.fields.lastchangeby_nr;
    const int result = object.WriteToDB(true);
    if (result != KLObjResultOk) {
        object.fields.lastchange = lastchange;
        object.fields.lastchangeby_nr = lastchangeby;
    }
    return result;
}

// The data and persistence classes of the entities without members of their own.
#define KL_OBJECT_PAIR(Name, EntityInfo)                                                                             \
    extern template class TKLEntityData<klentity::EntityInfo>;                                                     \
    class Name : public TKLEntityData<klentity::EntityInfo> {                                                      \
    public:                                                                                                         \
        using TKLEntityData::TKLEntityData;                                                                         \
    };                                                                                                              \
    extern template class TKLEntityDBBase<Name>;                                                                    \
    extern template class TKLObjectDB<Name>;

#define KL_OBJECT_DB(Name)                                                                                           \
    class Name##DB : public TKLObjectDB<Name> {                                                                     \
    public:                                                                                                         \
        using TKLObjectDB::TKLObjectDB;                                                                             \
    };

KL_OBJECT_PAIR(TKLObjectClient, Client)
KL_OBJECT_PAIR(TKLObjectContact, Contact)
KL_OBJECT_DB(TKLObjectContact)
KL_OBJECT_PAIR(TKLObjectUser, User)
KL_OBJECT_DB(TKLObjectUser)
KL_OBJECT_PAIR(TKLObjectTask, Task)
KL_OBJECT_PAIR(TKLObjectTimestamp, Timestamp)
KL_OBJECT_PAIR(TKLObjectNote, Note)
KL_OBJECT_DB(TKLObjectNote)
KL_OBJECT_PAIR(TKLObjectReminder, Reminder)
KL_OBJECT_DB(TKLObjectReminder)
KL_OBJECT_PAIR(TKLObjectQuote, Quote)
KL_OBJECT_DB(TKLObjectQuote)
KL_OBJECT_PAIR(TKLObjectInvoiceReminder, InvoiceReminder)
KL_OBJECT_DB(TKLObjectInvoiceReminder)
KL_OBJECT_PAIR(TKLObjectProjectItem, ProjectItem)
KL_OBJECT_PAIR(TKLObjectDocument, Document)
KL_OBJECT_DB(TKLObjectDocument)
KL_OBJECT_PAIR(TKLObjectHistory, History)
KL_OBJECT_DB(TKLObjectHistory)
KL_OBJECT_PAIR(TKLObjectWorkgroup, Workgroup)
KL_OBJECT_DB(TKLObjectWorkgroup)
KL_OBJECT_PAIR(TKLObjectWorkgroupUser, WorkgroupUser)
KL_OBJECT_DB(TKLObjectWorkgroupUser)
KL_OBJECT_PAIR(TKLObjectUserUsergroup, UserUsergroup)
KL_OBJECT_DB(TKLObjectUserUsergroup)
KL_OBJECT_PAIR(TKLObjectInvoiceitem, Invoiceitem)
KL_OBJECT_DB(TKLObjectInvoiceitem)
KL_OBJECT_PAIR(TKLObjectQuoteitem, Quoteitem)
KL_OBJECT_DB(TKLObjectQuoteitem)
KL_OBJECT_PAIR(TKLObjectDocumentProject, DocumentProject)
KL_OBJECT_DB(TKLObjectDocumentProject)
KL_OBJECT_PAIR(TKLObjectCatalogitem, Catalogitem)
KL_OBJECT_DB(TKLObjectCatalogitem)

#undef KL_OBJECT_PAIR
#undef KL_OBJECT_DB

// The e-invoice data of an invoice: a plain data object of its record (no
// persistence class; the invoice stores it).
extern template class TKLEntityData<klentity::ERechnung>;
class TKLObjectERechnung : public TKLEntityData<klentity::ERechnung> {
public:
    using TKLEntityData::TKLEntityData;
};

// ---- the entities with members or operations of their own

class TKLObjectClientDB : public TKLObjectDB<TKLObjectClient> {
public:
    using TKLObjectDB::TKLObjectDB;
    // Cancels the client's row only, on the object's connection.
    bool DeleteFromDBDirect(const QString &AUUid) override;
};

extern template class TKLEntityData<klentity::Project>;
class TKLObjectProject : public TKLEntityData<klentity::Project> {
public:
    using TKLEntityData::TKLEntityData;
    void Clear() override;
    // A new team subproject saved with it set gets no users of its main project.
    bool DontAddUsersFromMainProject = false;
};
extern template class TKLEntityDBBase<TKLObjectProject>;
extern template class TKLObjectDB<TKLObjectProject>;

// Billing unit and price of a new project from its client where the project
// leaves them open (a price of 0; a unit of 0 or the default 60 minutes): the
// client's unit when it has one, the client's price for a price of 0. Nothing
// for a project without client (or a client key that is no GUID text).
void KLProjectTakeClientBilling(TKLProjectData &r, TKLADConnection *adc);

// A project's save keeps in step what hangs on it. Each save runs on the
// object's connection (the main connection when it has none) in one
// transaction: a failed statement shows the "Datenbankfehler" box, raises and
// leaves nothing of the save.
class TKLObjectProjectDB : public TKLObjectDB<TKLObjectProject> {
public:
    using TKLObjectDB::TKLObjectDB;
    // A missing key gets a new GUID; 6 for a key, 4 for a parent, client or
    // person in charge that is not GUID text (nothing written). Fills the
    // defaults (a new project takes the client's billing where it leaves it
    // open) and writes the row; then: a new project with project assignments
    // gets its person in charge assigned and joins the signed-in user's
    // workgroup; the team flag follows a main project across its tree (a
    // project leaving it keeps only the signed-in user and the person in
    // charge); a subproject turns its main project's time account off and,
    // new and a team project, takes the main project's users; a changed state
    // or progress is logged; a team project tells a new person in charge (16)
    // and both persons in charge of a new state (17). Changes are those
    // against fields_unmodified (as last read). 0.
    int WriteToDB(bool UpdateLastChange = true) override;
    // WriteToDB with DontAddUsersFromMainProject set for the call.
    int WriteToDBDontAddUsers(bool UpdateLastChange = true);
    // WriteToDB (with dontAddUsers WriteToDBDontAddUsers) that leaves the
    // column minutesneeded of a saved project as the database holds it: the
    // bookings of time entries keep it up to date on their own connections
    // while an editor holds the project. A new project's row is written whole.
    int WriteToDBKeepMinutes(bool dontAddUsers = false, bool UpdateLastChange = true);
    // With a time account and created now, WriteToDB(false); the key also
    // when the write did not give 0.
    QString AddToDB() override;
    // Cancels the project (false when it has no live row or the key is not
    // GUID text); then deletes its assignments and the running time entries of
    // it and its subprojects, in autocommit on a connection of its own, and
    // cancels its time entries, tasks and reminders on adc. The result of the
    // reminders' cancel.
    static bool DeleteFromDB(const QString &AUUid, TKLADConnection *adc);

private:
    bool m_keepStoredMinutes = false;   // set for the call of WriteToDBKeepMinutes
};

// A task's save numbers it, empties what a template does not keep, moves it
// with its links and time entries to a new project and tells assignee and
// creator about a new assignee or state. Cancelling takes the task's reminders along.
class TKLObjectTaskDB : public TKLObjectDB<TKLObjectTask> {
public:
    using TKLObjectDB::TKLObjectDB;
    // 6 for a key, 4 for an assignee, project or creator that is not GUID
    // text (nothing written). A new number for a task without one (templates
    // do not count); a task whose project changed moves first (with its links
    // and entries, on the main connection); then the row and the messages in
    // one transaction: a new assignee gets 7 and the creator 13; a new state of
    // a task whose assignee is not its creator goes to creator and assignee
    // (6: 11, 5: 12 to the creator only, else 10); a new task for someone else
    // gets 7. With the user setting TodoAddNoteOnStateChange a new assignee is
    // also noted on the task. 0.
    int WriteToDB(bool UpdateLastChange = true) override;
    QString AddToDB() override;
};

// A time entry's save computes its minutes and books them, by relative
// updates, on its project, task and user assignment; its cancel takes them
// off again.
class TKLObjectTimestampDB : public TKLObjectDB<TKLObjectTimestamp> {
public:
    using TKLObjectDB::TKLObjectDB;
    // Only an entry with a user, a project and a date (taken from FromTime)
    // is written: the key, else empty.
    QString AddToDB() override;
    // 6 for a key, 4 for a project or user (or a task) that is not GUID text.
    // minutesneeded := FromTime to TillTime less the pause (0 without both).
    // Row and minutes in one transaction on the object's connection (the main
    // connection when it has none): an entry moved to another project or task
    // takes its stored minutes off the stored project, task and user and books
    // the new ones; else a change of the minutes books the difference.
    // fields_unmodified then holds what was written, so a second write books
    // nothing twice.
    int WriteToDB(bool UpdateLastChange = true) override;
    // Reads the entry and cancels it, each in autocommit on a connection of
    // its own (adc is not used); a cancelled entry's minutes come off its
    // project, task and user on the main connection. False when the key is
    // not GUID text, there is no row or it was cancelled already.
    static bool DeleteFromDB(const QString &AUUid, TKLADConnection *adc);
};

extern template class TKLEntityData<klentity::Invoice>;
class TKLObjectInvoice : public TKLEntityData<klentity::Invoice> {
public:
    using TKLEntityData::TKLEntityData;
    // The e-invoice data: filled from `additionalfields` after each read,
    // stored into it by each write.
    TKLObjectERechnung objErechnung;
};
extern template class TKLEntityDBBase<TKLObjectInvoice>;
extern template class TKLObjectDB<TKLObjectInvoice>;

class TKLObjectInvoiceDB : public TKLObjectDB<TKLObjectInvoice> {
public:
    using TKLObjectDB::TKLObjectDB;
    // Reads the row, then the e-invoice data from its `additionalfields`
    // (whether or not a row was found); text that is not a JSON object gives
    // empty e-invoice data.
    int ReadFromDB(const QString &AUuid) override;

protected:
    void SetObjectWriteValues() override;
};

class TKLObjectProjectItemDB : public TKLObjectDB<TKLObjectProjectItem> {
public:
    using TKLObjectDB::TKLObjectDB;
    // Fills the item from the catalog item (name, comment, quantity, prices,
    // accountable, unit and category; the built-in flat-rate item takes the
    // project's flat-rate price). 0 for an empty key, else 1.
    int GetFromCatalogItem(const QString &catalogitem_nr);
};

extern template class TKLEntityData<klentity::Pricetable>;
class TKLObjectPricetable : public TKLEntityData<klentity::Pricetable> {
public:
    // A new price table is active; Clear leaves it empty.
    TKLObjectPricetable();
    explicit TKLObjectPricetable(TKLADConnection *connection);
    explicit TKLObjectPricetable(const QString &uuid, TKLObjectList *parent = nullptr);
};
extern template class TKLEntityDBBase<TKLObjectPricetable>;
extern template class TKLObjectDB<TKLObjectPricetable>;
class TKLObjectPricetableDB : public TKLObjectDB<TKLObjectPricetable> {
public:
    using TKLObjectDB::TKLObjectDB;
};

// The built-in catalog item of a project's flat rate.
inline constexpr QStringView kKLFlatRateCatalogitemNr = u"{E54D1902-77EE-4194-A794-3EA2795810EC}";
// The all-zero GUID some callers leave in a project reference.
inline constexpr QStringView kKLZeroGuid = u"{00000000-0000-0000-0000-000000000000}";

} // namespace kl
