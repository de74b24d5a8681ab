/*
 * Spells out by hand what each business record must look like and supplies a JSON check that works
 * for any of the listed types. The function recordCases() builds one RecordCase per record on
 * first use: the RECORD macro fills the first five members from the class, and the field rows
 * follow as written. A test can then walk the list without knowing a record type, since the field
 * table and both checks are reached through plain pointers. The rows are expectations, so nothing
 * here derives them from the tables they are meant to be compared with.
 */
#pragma once
// The business records as their lists give them: for each record its table
// (none for the e-invoice data) and its fields in order with kind, flags and
// column, and the typed checks of its accessors and of its JSON form. Shared by
// the table tests and the schema test.
#include "klrecords_clients.h"
#include "klrecords_invoices.h"
#include "klrecords_notes.h"
#include "klrecords_projects.h"

#include "klrecordcodec.h"
#include "recordtable_testkit.h"

#include <gtest/gtest.h>

#include <vector>

namespace kl::test {

// The float kinds of the stored layout are both held as double.
constexpr TKLFieldKind X = F;  // extended float
// X and SF are two names for the same value F, so a comparison of kinds cannot tell them apart.
// They only keep the distinction readable in the rows: discountpercentage is X in TKLClientData
// and SF in TKLPricetableData, yet both rows expect the same kind. Swapping one for the other
// changes no test result.
constexpr TKLFieldKind SF = F; // single float

// Every field set to a value of its own, written as JSON and read into a fresh
// record, reads back as it was.
template <typename Rec>
void checkJsonRoundTrip()
{
    // One table serves the filling, the writing, the reading and the comparison, so all four agree
    // on the fields and their order. TKLFieldTable is the same type for every record, which means
    // the compiler does not tie a table to its record: the table and both objects below must come
    // from the same Rec, or the accessors would work on the wrong layout.
    const TKLFieldTable &table = Rec::FieldTable();
    // The empty braces ask for value-initialisation. For a record without a constructor of its
    // own, members that have no initialiser then start at zero instead of an indeterminate value,
    // so a field that set failed to write would still compare in a repeatable way.
    Rec full{};
    // The position goes into the sample value so that neighbours of the same kind can differ. In
    // TKLWorkgroupUserData, user_nr is at index 1 and workgroup_nr at index 2; with one fixed text
    // for both, a codec that mixed them up would still pass. The loop counts with an index rather
    // than over the elements for this reason.
    for (size_t i = 0; i < table.size(); ++i)
        table[i].set(&full, sampleFieldValue(table[i], int(i)));
    // No mode is passed here or in the read below, so both sides use the default. Change them
    // together: a text encoded in one mode and decoded in another does not come back as it was.
    // The modes 0, 1 and 2 are run one by one on the test record in klrecordcodec_test.cpp.
    const QString json = RttiFieldsToJSON(table, &full);
    // The read needs a second, untouched record. The reader keeps the old value of any field whose
    // pair is absent, so reading back into full would hide a field that the writer left out: its
    // value would still be there from the loop above.
    Rec back{};
    // Zero means the text was read. On another result, such as 5 for text that is no JSON, the
    // record stays as it was and the comparison would only repeat the failure for field after
    // field. ASSERT_EQ returns from this function alone, which is why the function has to return
    // void; the caller carries on after the call unless it asks for a fatal failure.
    ASSERT_EQ(RttiFieldsFromJSON(json, table, &back), 0);
    // Compares through get on both sides, field by field, and names the field in the message
    // because one line serves all records. As the same accessor reads both objects, this judges
    // the way through JSON; the accessors themselves are the subject of checkAccessors.
    for (const TKLFieldDesc &f : table)
        EXPECT_EQ(f.get(&back), f.get(&full)) << f.name.toStdString();
}

// An aggregate filled by position, so the order of the members is part of its contract with
// RECORD. The compiler catches only some mistakes: record and tableName share one type, and so do
// checkAccessors and checkJson, so exchanging either pair here without changing the macro would
// still compile and silently swap their meaning. Members added in front of fields need a value in
// the macro too.
struct RecordCase {
    const char *record;
    // Null in one entry, TKLERechnungData, so test it before building a string from it;
    // constructing a std::string from a null pointer is undefined behaviour. Compare it by
    // content, since == on two of these pointers compares addresses.
    const char *tableName; // null: the record has no table
    // Points to the record's own table and does not own it. The address is taken from the
    // reference that FieldTable() returns, so that object has to live as long as the list, which
    // lasts until the program ends. This is the actual side of a comparison, and fields below is
    // the expected one.
    const TKLFieldTable *table;
    // The template instance for this record as a plain function pointer, which hides the type from
    // the caller. It takes nothing and returns nothing, so its findings reach the outside only as
    // test assertions; call it from within a running test.
    void (*checkAccessors)();
    // Set for TKLERechnungData as well, because the way through JSON needs the field table but no
    // database table. The function keeps both of its records local, so it can be called repeatedly
    // and leaves nothing behind for another check.
    void (*checkJson)();
    // The expected fields in table order. A row gives the name, the kind, the flags and, where it
    // differs, the column: datecreated has the column date_created, and canceled has storniert.
    // Keep the two names apart, since one can occur on both sides. In TKLTaskData the field
    // subject has the column text, while the field text has the column comment, so looking up
    // "text" without saying which name is meant finds the wrong row.
    std::vector<RecordEntry> fields;
};

// Expands to five initialisers in the order of the first members of RecordCase, without braces, so
// that the field rows can follow in the same entry. The rows cannot be a macro argument: the
// preprocessor splits arguments at commas inside braces, as only parentheses protect them. Writing
// the class once keeps name, table and both checks on the same record. RECORD(TKLNoteData,
// "notes") gives the text "TKLNoteData", the text "notes", the address of its table and the two
// instances for TKLNoteData. The second argument is passed on as it stands, which lets nullptr
// through.
#define RECORD(Rec, tableName) #Rec, tableName, &Rec::FieldTable(), &checkAccessors<Rec>, &checkJsonRoundTrip<Rec>

// Being inline, the function may be included by several test sources, and they all share the one
// list inside it. Building it on the first call instead of at namespace scope avoids relying on
// the order in which static objects of different sources are set up, because the FieldTable()
// calls happen only then.
inline const std::vector<RecordCase> &recordCases()
{
    // Write new rows from the record itself, not from a neighbour, as the closing fields differ.
    // TKLTimestampData has no datecreated and spells LastChangeBy_Nr with capitals,
    // TKLReminderData has no canceledby_nr, and _lastwrite appears in TKLClientData alone. In the
    // entries with a table, K marks the first field and no other; TKLERechnungData uses N
    // throughout. Case and spelling, such as NotifyOnProgressRecepients, are part of the expected
    // name.
    static const std::vector<RecordCase> all = {
    {RECORD(TKLClientData, "clients"),
     {
      {"client_nr", S, K}, {"clientname", S, L}, {"vatid", S, N}, {"info", S, N}, {"clientreference", S, L},
      {"clientid", I, L}, {"active", B, L}, {"relationstate", I, N}, {"relationcomment", S, N},
      {"relationstatedate", D, N}, {"priceperbillingunit", C, N}, {"billingunit", I, N}, {"hasvat", B, N},
      {"keywords", S, N}, {"securitylevel", I, N}, {"paymentterms", S, N}, {"iban", S, N}, {"bic", S, N},
      {"leitwegid", S, N}, {"creditorid", S, N}, {"discountpercentage", X, L}, {"color", I, N},
      {"currency_lcid", I, N}, {"maincontact_nr", S, N}, {"userdefined1", S, N}, {"userdefined2", S, N},
      {"userdefined3", S, N}, {"userdefined4", S, N}, {"userdefined5", S, N}, {"userdefined6", S, N},
      {"userdefined7", S, N}, {"userdefined8", S, N}, {"userdefined9", S, N}, {"userdefined10", S, N},
      {"created_workgroup_nr", S, N}, {"pricetable_id_nr", S, N}, {"cti_incoming_active", B, N},
      {"cti_outgoing_active", B, N}, {"cti_incoming_project_nr", S, N}, {"cti_outgoing_project_nr", S, N},
      {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N}, {"lastchangeby_nr", S, N},
      {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"}, {"_lastread", D, N},
      {"_lastwrite", D, N}
     }},
    {RECORD(TKLContactData, "contacts"),
     {
      {"contact_nr", S, K}, {"client_nr", S, L}, {"name", S, L}, {"firstname", S, L}, {"description", S, L},
      {"contacttype", I, L}, {"phone1", S, N}, {"phone2", S, N}, {"fax", S, N}, {"mobile", S, N}, {"email1", S, N},
      {"email2", S, N}, {"address1", S, N}, {"address2", S, N}, {"zip", S, N}, {"city", S, N}, {"country", S, N},
      {"state", S, N}, {"website", S, N}, {"salutation", I, N}, {"title", S, N}, {"active", B, N}, {"imported", B, N},
      {"comment", S, N}, {"textualaddress", S, N}, {"clientnameaddress", S, N}, {"userdefined1", S, N},
      {"userdefined2", S, N}, {"userdefined3", S, N}, {"userdefined4", S, N}, {"userdefined5", S, N},
      {"userdefined6", S, N}, {"userdefined7", S, N}, {"userdefined8", S, N}, {"userdefined9", S, N},
      {"userdefined10", S, N}, {"birthday", D, N}, {"CTI_Active", B, N}, {"send_card_birthday", B, N},
      {"send_gift_christmas", B, N}, {"send_card_christmas", B, N}, {"cti_phone", S, N},
      {"salutation_individual", S, N}, {"vatid", S, N}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N},
      {"lastchange", D, N}, {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"},
      {"canceledby_nr", S, N, "storniertvon_nr"}
     }},
    {RECORD(TKLUserData, "users"),
     {
      {"user_nr", S, K}, {"loginname", S, L, "shortcut"}, {"firstname", S, L}, {"lastname", S, L}, {"persnr", I, L},
      {"nickname", S, N}, {"title", S, N}, {"email", S, N}, {"costcenter", S, N}, {"changepwonlogin", B, N},
      {"active", B, N}, {"isadmin", B, L, "admin"}, {"isloggedin", B, N}, {"securitylevel", I, N},
      {"priceperbillingunitinternal", C, N}, {"priceperbillingunit", C, N}, {"billingunit", I, N},
      {"lastlogin", D, N}, {"lastlogout", D, N}, {"logincomputer", S, N}, {"cardnumber", S, N},
      {"lastactiveproject_nr", S, N}, {"lastactivetodo_nr", S, N}, {"loginmode", I, N}, {"accessmode", I, N},
      {"sendemailreportsto", S, N}, {"password", S, N}, {"applicationversion", S, N}, {"hascti", B, N},
      {"hasoutlook", B, N}, {"hasreporting", B, N}, {"hoursday", X, N}, {"hoursdayplan", X, N}, {"daysweek", I, N},
      {"klapienabled", B, N}, {"mainworkgroup_nr", S, N}, {"pricegroup_nr", S, N}, {"activity_nr", S, N},
      {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N}, {"lastchangeby_nr", S, N},
      {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"}, {"_lastread", D, N}
     }},
    {RECORD(TKLProjectData, "projects"),
     {
      {"project_nr", S, K}, {"parent_project_nr", S, L}, {"client_nr", S, L}, {"projectname", S, L},
      {"projecttype_nr", S, L}, {"projectnumber", S, L}, {"description", S, N, "comment"},
      {"incharge_nr", S, L, "user_nr"}, {"datebegin", D, L, "startdate"}, {"dateend", D, L, "enddate"},
      {"datestarted", D, N}, {"datefinished", D, N}, {"state", I, L}, {"priority", I, N}, {"progress", I, L},
      {"minutesneeded", I, L}, {"minutesestimated", I, L}, {"progressmode", I, N}, {"progressquery", I, N},
      {"hastimeaccount", B, L, "timeaccount"}, {"teamproject", B, N}, {"isinterrupt", B, N}, {"accountmode", I, L},
      {"roundmode", I, N}, {"fulltimestampmode", I, N}, {"fulltimestampthreshold", I, N}, {"getpricefrom", I, N},
      {"priceperbillingunit", C, N}, {"flatrateprice", C, N}, {"billingunit", I, N}, {"subprojectorder", I, L},
      {"submenu", B, L}, {"secondincharge_nr", S, N}, {"userdefined1", S, N}, {"userdefined2", S, N},
      {"userdefined3", S, N}, {"userdefined4", S, N}, {"userdefined5", S, N}, {"userdefined6", S, N},
      {"userdefined7", S, N}, {"userdefined8", S, N}, {"userdefined9", S, N}, {"userdefined10", S, N},
      {"maincontact_nr", S, N}, {"addhistorymode", I, N}, {"addtimestampmode", I, N}, {"addhistorytext", S, N},
      {"addtimestamptext", S, N}, {"escalationstate", I, N}, {"escalationstate_comment", S, N}, {"tasksonly", B, N},
      {"blinking", B, N}, {"noidlepause", B, N}, {"color", I, N}, {"NotifyOnProgress", B, N},
      {"NotifyOnStateChange", B, N}, {"NotifyOnQuickReport", B, N}, {"NotifyOnProgressValue", I, N},
      {"NotifyOnProgressRecepients", S, N}, {"NotifyOnStateChangeRecepients", S, N},
      {"NotifyOnQuickReportRecepients", S, N}, {"NotifyOnProgressText", S, N}, {"NotifyOnQuickReportText", S, N},
      {"NotifyOnStateChangeText", S, N}, {"securitylevel", I, N}, {"archived", D, N}, {"cti_phonenumber", S, N},
      {"created_workgroup_nr", S, N}, {"pricetable_id_nr", S, N}, {"datecreated", D, N, "date_created"},
      {"creator_nr", S, N}, {"lastchange", D, N}, {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"},
      {"canceledby_nr", S, N, "storniertvon_nr"}, {"_lastread", D, N}
     }},
    {RECORD(TKLTimestampData, "times"),
     {
      {"times_nr", S, K}, {"itemdate", D, L}, {"FromTime", D, L}, {"TillTime", D, L}, {"minutesneeded", I, L},
      {"minutespause", I, L}, {"state", I, L}, {"manualentry", B, L}, {"comment", S, L}, {"project_nr", S, L},
      {"user_nr", S, L}, {"todo_nr", S, L}, {"TillTimeBeforeRounding", D, N}, {"fulltimestampmode", I, N},
      {"projectitem_nr", S, N}, {"invoiceitem_nr", S, N}, {"pausedsince", D, N}, {"timezonebias", I, N},
      {"timezonename", S, N}, {"location", S, N}, {"GPS_longitude_start", X, N}, {"GPS_latitude_start", X, N},
      {"GPS_longitude_stop", X, N}, {"GPS_latitude_stop", X, N}, {"ctilog_nr", S, N}, {"bookingarchive_nr", S, N},
      {"ba_priceperunit_extern", C, N}, {"ba_priceperunit_intern", C, N}, {"ba_totalprice_extern", C, N},
      {"ba_totalprice_intern", C, N}, {"ba_billingunit_extern", I, N}, {"ba_currency_lcid_extern", I, N},
      {"pricegroup_nr", S, N}, {"activity_nr", S, N}, {"workarea_nr", S, N}, {"workprocess_nr", S, N},
      {"ticketnumber", S, N}, {"creator_nr", S, N}, {"lastchange", D, N}, {"LastChangeBy_Nr", S, N},
      {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"}, {"_lastread", D, N}
     }},
    {RECORD(TKLTaskData, "todo"),
     {
      {"todo_nr", S, K}, {"project_nr", S, L}, {"user_nr", S, L}, {"priority", I, L}, {"subject", S, L, "text"},
      {"todonumber", I, L}, {"progress", I, L}, {"taskstate", I, L}, {"text", S, N, "comment"},
      {"datestart", D, N, "ToBeDoneFrom"}, {"datedue", D, N, "ToBeDoneTill"}, {"datedone", D, N, "DoneDate"},
      {"dateread", D, N, "ReadDate"}, {"MinutesEstimated", I, N}, {"MinutesNeeded", I, N}, {"istemplate", B, N},
      {"todocategory_nr", S, N}, {"todogroup_nr", S, N}, {"taskstatecomment", S, N}, {"dependsontodo_nr", S, N},
      {"catalogitem_nr", S, N}, {"textformat", I, N}, {"notecount", I, N}, {"attachmentcount", I, N},
      {"userdefined1", S, N}, {"userdefined2", S, N}, {"userdefined3", S, N}, {"userdefined4", S, N},
      {"userdefined5", S, N}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"incharge_nr", S, N},
      {"lastchange", D, N}, {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"},
      {"canceledby_nr", S, N, "storniertvon_nr"}, {"_lastread", D, N}
     }},
    {RECORD(TKLNoteData, "notes"),
     {
      {"note_nr", S, K}, {"client_nr", S, L}, {"project_nr", S, L}, {"subject", S, L}, {"contactname", S, L},
      {"Text", S, N}, {"todo_nr", S, L}, {"notecategory_nr", S, L}, {"datecreated", D, N, "date_created"},
      {"creator_nr", S, N}, {"lastchange", D, N}, {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"},
      {"canceledby_nr", S, N, "storniertvon_nr"}, {"_lastread", D, N}
     }},
    {RECORD(TKLReminderData, "reminders"),
     {
      {"reminder_nr", S, K}, {"tablename", S, L}, {"user_nr", S, L}, {"object_nr", S, L}, {"objecttext", S, L},
      {"state", I, L}, {"priority", I, L}, {"datemode", I, L}, {"Action", I, L}, {"comment", S, N},
      {"date_due", D, N}, {"leadtime", D, N}, {"date_last_reminded", D, N}, {"date_done", D, N},
      {"date_remind_again", D, N}, {"actionparams", S, N}, {"repeatparams", S, N}, {"id", I, N},
      {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N},
      {"canceled", D, N, "storniert"}, {"_lastread", D, N}
     }},
    {RECORD(TKLHistoryData, "history"),
     {
      {"history_nr", S, K}, {"project_nr", S, L}, {"user_nr", S, L}, {"text", S, L}, {"itemdate", D, L},
      {"location", S, N}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N},
      {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"},
      {"_lastread", D, N}
     }},
    {RECORD(TKLWorkgroupData, "workgroups"),
     {
      {"workgroup_nr", S, K}, {"groupname", S, L}, {"description", S, L}, {"isDefault", B, N}, {"icon", I, N},
      {"costcenter", S, N}, {"shortcut", S, N}, {"incharge_nr", S, N}, {"secondincharge_nr", S, N},
      {"secondinchargeactive", B, N}, {"date_secondinchargeactive_from", D, N},
      {"date_secondinchargeactive_till", D, N}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N},
      {"lastchange", D, N}, {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"},
      {"canceledby_nr", S, N, "storniertvon_nr"}
     }},
    {RECORD(TKLWorkgroupUserData, "workgroupusers"),
     {
      {"workgroupuser_nr", S, K}, {"user_nr", S, L}, {"workgroup_nr", S, L}, {"IsMainWorkgroup", B, N},
      {"lastchange", D, N}, {"canceled", D, N, "storniert"}
     }},
    {RECORD(TKLPricetableData, "pricetables"),
     {
      {"pricetable_nr", S, K}, {"pricetable_id_nr", S, L}, {"pricetablename", S, L}, {"active", B, L},
      {"dayfactorsactive", B, N}, {"comment", S, N}, {"currency_lcid", I, N}, {"discountpercentage", SF, N},
      {"date_valid_from", D, N}, {"date_valid_to", D, N}, {"workgroup_nr", S, N},
      {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N}, {"lastchangeby_nr", S, N},
      {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"}
     }},
    {RECORD(TKLUserusergroupData, "userusergroups"),
     {
      {"userusergroup_nr", S, K}, {"user_nr", S, L}, {"usergroup_nr", S, L}, {"lastchange", D, N},
      {"canceled", D, N, "storniert"}
     }},
    {RECORD(TKLDocumentData, "documents"),
     {
      {"document_nr", S, K}, {"title", S, L}, {"filename", S, L}, {"filedate", D, L}, {"filesize", I, L},
      {"documentnumber", I, L}, {"documentfolder_nr", S, L}, {"state", I, L}, {"securitylevel", I, L},
      {"documenttype", I, L, "type"}, {"filecontent", BL, N}, {"comment", S, N}, {"version", S, N},
      {"keywords", S, N}, {"parameter", S, N}, {"password", S, N}, {"checkedoutby_nr", S, N},
      {"checkedoutdate", D, N}, {"projectglobal", B, N}, {"ShowInTimepanel", B, N},
      {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N}, {"lastchangeby_nr", S, N},
      {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"}, {"_lastread", D, N}
     }},
    {RECORD(TKLDocumentProjectData, "documentprojects"),
     {
      {"documentproject_nr", S, K}, {"document_nr", S, L}, {"project_nr", S, L}, {"parent_project_nr", S, L},
      {"client_nr", S, L}, {"todo_nr", S, L}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N},
      {"lastchange", D, N}, {"canceled", D, N, "storniert"}
     }},
    {RECORD(TKLCatalogitemData, "catalogitems"),
     {
      {"catalogitem_nr", S, K}, {"itemname", S, L}, {"itemnumber", I, L}, {"itemunit_nr", S, L},
      {"itemcategory_nr", S, L}, {"vatpercentage", X, L}, {"quantity", X, L}, {"price_payable", C, L},
      {"price_accountable", C, L}, {"comment", S, L}, {"currency_lcid", I, N}, {"accountable", B, N},
      {"active", B, N}, {"userdefined1", S, N}, {"userdefined2", S, N}, {"userdefined3", S, N},
      {"userdefined4", S, N}, {"userdefined5", S, N}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N},
      {"lastchange", D, N}, {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"}
     }},
    {RECORD(TKLProjectItemData, "projectitems"),
     {
      {"projectitem_nr", S, K}, {"projectitemname", S, L}, {"itemdate", D, L}, {"project_nr", S, L},
      {"user_nr", S, L}, {"catalogitem_nr", S, L}, {"itemunit_nr", S, L}, {"itemcategory_nr", S, L},
      {"accountable", B, L}, {"quantity", X, L}, {"price_accountable", C, L}, {"price_payable", C, L},
      {"location", S, N}, {"comment", S, N}, {"date_accounted", D, N}, {"daterange_from", D, N},
      {"daterange_till", D, N}, {"daterange_minutesneeded", I, N}, {"daterange_subprojects", B, N},
      {"vatpercentage", X, N}, {"currency_lcid", I, N}, {"daterange_priceperhour", C, N},
      {"daterange_priceperhour_intern", C, N}, {"bookingarchive_nr", S, N}, {"userdefined1", S, N},
      {"userdefined2", S, N}, {"userdefined3", S, N}, {"userdefined4", S, N}, {"userdefined5", S, N},
      {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N}, {"lastchangeby_nr", S, N},
      {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"}
     }},
    {RECORD(TKLInvoiceData, "invoices"),
     {
      {"invoice_nr", S, K}, {"invoicename", S, L}, {"invoicedate", D, L}, {"invoicenumber", S, L},
      {"ordernumber", S, L}, {"client_nr", S, L}, {"project_nr", S, L}, {"contact_nr", S, L},
      {"shipping_contact_nr", S, L}, {"total", C, L}, {"vat", C, L}, {"comment", S, L}, {"totalbeforediscount", C, L},
      {"userdefined1", S, N}, {"userdefined2", S, N}, {"userdefined3", S, N}, {"userdefined4", S, N},
      {"userdefined5", S, N}, {"userdefined6", S, N}, {"userdefined7", S, N}, {"userdefined8", S, N},
      {"userdefined9", S, N}, {"userdefined10", S, N}, {"invoicereminder_nr", S, N}, {"invoicetype", I, N},
      {"paymentterms", S, N}, {"templatename", S, N}, {"invoicecomment", S, N}, {"isreadonly", B, N},
      {"discountpercentage", X, N}, {"vatpercentage", X, N}, {"currency_lcid", I, N}, {"payment_received", C, N},
      {"payment_prepaid", C, N}, {"predecessor_invoice_nr", S, N}, {"predecessor_invoicenumber", S, N},
      {"predecessor_orderpos", I, N}, {"hasvat", B, N}, {"skontopercentage", X, N}, {"skontodays", I, N},
      {"printcolumns", S, N}, {"invoiceoutputtype", I, N}, {"xrechnungtype", I, N}, {"xrechnungversion", I, N},
      {"referencenumber", S, N}, {"framecontractnumber", S, N}, {"date_invoiceperiod_start", D, N},
      {"date_invoiceperiod_end", D, N}, {"istemplate", B, N}, {"invoicecommentbefore", S, N},
      {"textualaddress", S, N}, {"vatmode", I, N}, {"date_due", D, L}, {"date_printed", D, L}, {"date_payed", D, L},
      {"date_reminder", D, L}, {"date_canceled", D, L}, {"date_datev_upload", D, L}, {"additionalfields", S, N},
      {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N}, {"lastchangeby_nr", S, N},
      {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"}, {"_lastread", D, N}
     }},
    {RECORD(TKLInvoiceItemData, "invoiceitems"),
     {
      {"invoiceitem_nr", S, K}, {"itemtext", S, L}, {"itemdate", D, L}, {"invoice_nr", S, L}, {"itemunit_nr", S, L},
      {"projectitem_nr", S, L}, {"catalogitem_nr", S, L}, {"quantity", X, L}, {"price", C, L}, {"pricesum", C, L},
      {"total", C, L}, {"vat", C, L}, {"vatpercentage", X, L}, {"orderpos", I, L}, {"itemposnumber", S, L},
      {"itemtype", I, L}, {"discountpercentage", X, L}, {"discountprice", C, L}, {"catalogitemnumber", I, L},
      {"itemcategory_nr", S, L}, {"comment", S, L}, {"daterange_project_nr", S, N}, {"daterange_todo_nr", S, N},
      {"daterange_minutesneeded", I, N}, {"daterange_subprojects", B, N}, {"daterange_hidehours", B, N},
      {"daterange_from", D, N}, {"daterange_till", D, N}, {"daterange_priceperhour", C, N},
      {"downpaymentpercentage", SF, N}, {"downpaymentprice", C, N}, {"partialpaymentinvoicenumber", S, N},
      {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N},
      {"canceled", D, N, "storniert"}
     }},
    {RECORD(TKLERechnungData, nullptr),
     {
      {"invoice_number_BT1", S, N}, {"invoice_issue_date_BT2", D, N}, {"invoice_typecode_BT3", I, N},
      {"invoice_date_BT7", D, N}, {"invoice_due_date_BT9", D, N}, {"invoice_currencycode_BT5", S, N},
      {"tax_currencycode_BT6", S, N}, {"project_number_BT11", S, N}, {"project_name_BT11_0", S, N},
      {"contract_number_BT12", S, N}, {"order_number_BT13", S, N}, {"assignment_number_BT14", S, N},
      {"receipt_document_reference_BT15", S, N}, {"delivery_receipt_number_BT16", S, N},
      {"buyer_accounting_reference_BT19", S, N}, {"lot_number_BT17", S, N}, {"object_id_BT18", S, N},
      {"invoice_period_start_date_BT73", D, N}, {"invoice_period_end_date_BT74", D, N},
      {"buyer_reference_BT10", S, N}, {"buyer_trading_name_BT45", S, N}, {"global_id_BT46", S, N},
      {"buyer_legal_registration_id_BT47", S, N}, {"buyer_electronic_address_BT49", S, N},
      {"buyer_contact_point_BT56", S, N}, {"buyer_phone_number_BT57", S, N}, {"buyer_contact_email_BT58", S, N},
      {"seller_registration_name_BT27", S, N}, {"seller_trading_name_BT28", S, N},
      {"identifier_sellerBuyer_BT29", S, N}, {"seller_company_id_BT30", S, N}, {"seller_VAT_company_id_BT31", S, N},
      {"seller_id_BT32", S, N}, {"seller_electronic_address_BT34", S, N}, {"payment_account_id_BT84", S, N},
      {"payment_account_name_BT85", S, N}, {"bic_BT86", S, N}, {"tax_exclusive_amount_BT109", C, N},
      {"tax_inclusive_amount_BT112", C, N}, {"allowance_total_amount", C, N}, {"charge_total_amount", C, N},
      {"prepaid_amount_BT113", C, N}, {"payable_rounding_amount_BT114", C, N}, {"payable_amount_BT115", C, N},
      {"vat_redemption_reason_text_BT120", S, N}, {"_lastread", D, N}
     }},
    {RECORD(TKLQuoteData, "quotes"),
     {
      {"quote_nr", S, K}, {"quotename", S, L}, {"quotedate", D, L}, {"quotenumber", S, L}, {"client_nr", S, L},
      {"project_nr", S, L}, {"contact_nr", S, L}, {"shipping_contact_nr", S, L}, {"total", C, L}, {"vat", C, L},
      {"comment", S, L}, {"totalbeforediscount", C, L}, {"userdefined1", S, N}, {"userdefined2", S, N},
      {"userdefined3", S, N}, {"userdefined4", S, N}, {"userdefined5", S, N}, {"userdefined6", S, N},
      {"userdefined7", S, N}, {"userdefined8", S, N}, {"userdefined9", S, N}, {"userdefined10", S, N},
      {"paymentterms", S, N}, {"deliveryterms", S, N}, {"templatename", S, N}, {"quotecomment", S, N},
      {"quotecommentbefore", S, N}, {"textualaddress", S, N}, {"state", I, N}, {"probability", I, N},
      {"discountpercentage", X, N}, {"vatpercentage", X, N}, {"currency_lcid", I, N}, {"isreadonly", B, N},
      {"skontopercentage", X, N}, {"skontodays", I, N}, {"istemplate", B, N}, {"printcolumns", S, N},
      {"hasvat", B, N}, {"vatmode", I, N}, {"date_reminder", D, L}, {"date_printed", D, L}, {"date_accepted", D, L},
      {"date_declined", D, L}, {"date_scheduled_delivery", D, L}, {"date_tobedonefrom", D, L},
      {"date_tobedonetill", D, L}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N},
      {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"},
      {"_lastread", D, N}
     }},
    {RECORD(TKLQuoteItemData, "quoteitems"),
     {
      {"quoteitem_nr", S, K}, {"itemtext", S, L}, {"itemdate", D, L}, {"quote_nr", S, L}, {"itemunit_nr", S, L},
      {"catalogitem_nr", S, L}, {"quantity", X, L}, {"price", C, L}, {"total", C, L}, {"vat", C, L},
      {"vatpercentage", X, L}, {"orderpos", I, L}, {"itemtype", I, L}, {"discountpercentage", X, L},
      {"discountprice", C, L}, {"catalogitemnumber", I, L}, {"itemcategory_nr", S, L}, {"isproject", B, L},
      {"comment", S, L}, {"itemposnumber", S, N}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N},
      {"lastchange", D, N}, {"canceled", D, N, "storniert"}
     }},
    {RECORD(TKLInvoiceReminderData, "invoicereminders"),
     {
      {"invoicereminder_nr", S, K}, {"invoice_nr", S, L}, {"reminderfee", C, L}, {"comment", S, N},
      {"templatename", S, N}, {"reminderlevel", I, N}, {"currency_lcid", I, N}, {"date_due", D, L},
      {"date_sent", D, L}, {"datecreated", D, N, "date_created"}, {"creator_nr", S, N}, {"lastchange", D, N},
      {"lastchangeby_nr", S, N}, {"canceled", D, N, "storniert"}, {"canceledby_nr", S, N, "storniertvon_nr"},
      {"_lastread", D, N}
     }},
    };
    // Hands out the shared list by const reference. It is not changed after it is built, so
    // pointers and references to its entries, and the texts in them, stay valid across calls and
    // tests.
    return all;
}

#undef RECORD

} // namespace kl::test
