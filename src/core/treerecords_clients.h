/*
 * Holds the data behind each row of the client, contact, document and billing trees, one plain
 * struct per tree. Each record begins with the link to its tree node, goes on with what the row
 * displays and how it is grouped, and ends with its columns and a field table. The structs enforce
 * no relation between members, so the code that writes a row has to keep amounts, flags, dates and
 * keys consistent. They share no base, so a record pointer must be used as the exact type it was
 * created with. Their QString members rule out clearing or copying them as raw bytes.
 */
#pragma once
// The node records of the trees of clients, contacts, calls, notes,
// documents, catalog items, price-group rates, price-table days, text phrases,
// project items, invoices, quotes and their items. They follow the plan of the
// work-time records (treerecords_worktime.h). `nodedeleted` marks an invoice or
// quote item row as deleted; `contacttype` is the index into the contact-type
// texts and `iSalutation` the index into the salutation texts (printoptions.h).

#include "klfieldtable.h"
#include "klincludes.h"

#include <QString>

#include <cstdint>

namespace kl {

// Node data of the client tree TqvKLTreeClients.
struct TClientRec {
    // Null until the record is tied to a node, so a record made outside a tree needs a test first.
    // TVirtualNode is only declared in treenodetypes.h, so the pointer can be stored and compared
    // here, but not read through.
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    // The start value 0 is a real colour in this encoding, black, and not a mark for "no colour".
    // Red 255, green 128, blue 0 is stored as 255 + 128 * 256 = 33023. Code that splits the value
    // into bytes must first rule out negative values, which name system colours.
    TKLNodeColor nodecolor = 0;
    // Gets its start value from the default constructor of TEnumSet, as the TDateTime members get
    // theirs from TDateTime. The numbers, flags and enumerations need the initialisers written
    // here, because without them a default-initialised record would hold indeterminate values.
    TFontStyles nodefontstyle;
    // The empty braces give the enumeration the value 0, whichever enumerator that is, so the row
    // kind has to be set before anything branches on it.
    TKLClientNodeType Nodetype{};
    QString groupby;
    QString groupbytext;
    QString client_nr;
    QString clientname;
    // A number kept beside the text key client_nr. Since 0 is also the start value, a row whose
    // number was not loaded looks the same as one whose number is 0.
    int32_t clientid = 0;
    int32_t relationstate = 0;
    QString relationcomment;
    TDateTime relationstatedate;
    bool Active = false;
    int32_t Securitylevel = 0;
    int32_t currency_lcid = 0;
    // Separate from nodecolor: writing this member does not recolour the row until some code
    // carries the value over.
    TKLNodeColor Color = 0;
    QString workgroup_nr;
    QString workgroupname;
    TDateTime date_created;
    QString maincontact_nr;
    QString contactname;
    QString userdef1;
    QString userdef2;
    QString userdef3;
    QString userdef4;
    QString userdef5;
    QString userdef6;
    QString userdef7;
    QString userdef8;
    QString userdef9;
    QString userdef10;

    // Declares the field table that connects query columns with members by name. A member that the
    // table does not list keeps its start value when a row is loaded, so a new column needs both
    // the member and its table entry.
    KL_FIELD_TABLE_DECL
};
using PClientRec = TClientRec *;

// Node data of the contact detail tree TqvKLTreeContactDetails: client, contact-type, contact and
// detail rows (address, phone, fax, e-mail, web, info, birthday) share it, as its node types show.
struct TContactRec {
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodetext2;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLContactNodeType Nodetype{};
    QString groupby;
    QString groupbytext;
    QString userdef1;
    QString userdef2;
    QString userdef3;
    QString userdef4;
    QString userdef5;
    QString userdef6;
    QString userdef7;
    QString userdef8;
    QString userdef9;
    QString userdef10;
    QString contact_nr;
    // Spelled with a capital N, unlike client_nr in TClientRec. C++ member names are
    // case-sensitive, so a template that names this member cannot serve both records.
    QString client_Nr;
    QString contactname;
    QString firstname;
    QString lastname;
    QString clientnameaddress;
    QString clientname;
    QString description;
    QString info;
    QString phone1;
    QString phone2;
    QString fax;
    QString mobile;
    QString email1;
    QString email2;
    QString address1;
    QString address2;
    QString zip;
    QString country;
    QString city;
    QString state;
    QString website;
    QString textualaddress;
    QString salutation;
    QString title;
    // Kept beside the text in salutation with nothing tying the two together, so code that changes
    // one has to update the other. As 0 is the start value too, it does not prove that a
    // salutation was chosen.
    int32_t iSalutation = 0;
    bool Active = false;
    TDateTime itemdate;
    // One unsigned byte, so the index can run from 0 to 255. A wider value is cut on assignment:
    // 256 becomes 0 and -1 becomes 255, which means range checks belong before the store, not
    // after it.
    quint8 contacttype = 0;
    TDateTime birthday;
    bool send_gift_christmas = false;
    bool send_card_birthday = false;
    bool send_card_christmas = false;

    KL_FIELD_TABLE_DECL
};
using PContactRec = TContactRec *;

// Node data of the contact list tree TqvKLTreeContactList.
struct TContactListRec {
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodetext2;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLContactListNodeType Nodetype{};
    int32_t totalcount = 0;
    QString groupby;
    QString groupbytext;
    QString userdef1;
    QString userdef2;
    QString userdef3;
    QString userdef4;
    QString userdef5;
    QString userdef6;
    QString userdef7;
    QString userdef8;
    QString userdef9;
    QString userdef10;
    QString clientname;
    // The text number, the integer clientid and the key client_Nr are three separate identifiers,
    // so a lookup has to use the one its target expects. A text such as "0042" cannot be rebuilt
    // from the integer 42.
    QString clientnumber;
    int32_t clientid = 0;
    QString contact_nr;
    QString client_Nr;
    QString contactname;
    QString firstname;
    QString lastname;
    QString clientnameaddress;
    QString description;
    QString comment;
    // Stands beside phone1 and phone2 as a member of its own, as email and address do beside their
    // numbered forms. Writing a numbered member leaves the unnumbered one as it was.
    QString phone;
    QString phone1;
    QString phone2;
    QString fax;
    QString mobile;
    QString email;
    QString email1;
    QString email2;
    QString address;
    QString address1;
    QString address2;
    QString zip;
    QString country;
    QString city;
    QString state;
    QString website;
    QString textualaddress;
    QString salutation;
    QString title;
    int32_t iSalutation = 0;
    bool Active = false;
    TDateTime itemdate;
    quint8 contacttype = 0;
    TDateTime birthday;
    bool send_gift_christmas = false;
    bool send_card_birthday = false;
    bool send_card_christmas = false;
    TKLNodeColor Color = 0;
    QString creatorname;
    QString creator_nr;
    TDateTime date_created;

    KL_FIELD_TABLE_DECL
};
using PContactListRec = TContactListRec *;

// Node data of the call-log tree TqvKLTreeCTILog.
struct TCTILogRec {
    PVirtualNode node = nullptr;
    TKLCTILogNodeType nodetype{};
    QString groupby;
    QString groupbytext;
    int32_t nodeImageIndex = 0;
    QString nodecomment;
    TKLNodeColor nodecolor = 0;
    int32_t totalcount = 0;
    QString phonenumber;
    QString phonenumber_user;
    QString Project_Nr;
    QString client_Nr;
    QString contact_Nr;
    QString creator_Nr;
    QString comment;
    QString ctilog_nr;
    QString Projectname;
    QString projectnamewithoutclientname;
    QString clientname;
    QString contactname;
    QString Username;
    TDateTime fromtime;
    TDateTime tilltime;
    // Stored, not computed from fromtime and tilltime: changing either time leaves the old
    // duration in place until it is written again.
    int32_t duration = 0;
    int32_t calltype = 0;
    int32_t state = 0;
    QString statecomment;

    KL_FIELD_TABLE_DECL
};
using PCTILogRec = TCTILogRec *;

// Node data of the notes tree TqvKLTreeNotes.
struct TNoteRec {
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLNoteNodeType Nodetype{};
    QString groupby;
    QString groupbycategory;
    QString groupbytext;
    QString note_nr;
    QString subject;
    QString categoryname;
    QString notecategory_nr;
    TKLNodeColor categorycolor = 0;
    QString text;
    TDateTime date_created;
    QString creatorname;
    QString creator_nr;
    QString contactname;
    QString client_nr;
    QString project_nr;
    QString parent_project_nr;
    QString todo_nr;
    QString clientname;
    QString mainprojectname;
    QString projectname;
    QString todosubject;
    // The colours of client, project and category are held apart from nodecolor, so loading them
    // does not colour the row by itself.
    TKLNodeColor client_color = 0;
    TKLNodeColor project_color = 0;
    QString objectname;

    KL_FIELD_TABLE_DECL
};
using PNoteRec = TNoteRec *;

// Node data of the document tree TqvKLTreeDocuments; folder and document rows share it.
struct TDocumentRec {
    PVirtualNode node = nullptr;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLDocumentNodeType Nodetype{};
    QString groupby;
    QString groupbytext;
    int32_t totalcount = 0;
    QString documentfolder_nr;
    QString documentfoldername;
    QString creator_nr;
    QString creatorname;
    QString LastChangeBy_Nr;
    TDateTime LastChange;
    QString document_nr;
    QString client_Nr;
    QString project_nr;
    QString todo_nr;
    QString title;
    QString filename;
    TDateTime filedate;
    TDateTime date_created;
    // Needs 64 bits, because a 32-bit signed count ends at 2147483647 bytes. A 3 GiB file has
    // 3221225472 bytes and would not fit.
    int64_t filesize = 0;
    QString version;
    QString keywords;
    QString password;
    TKLDocumentState documentstate{};
    TKLDocumentType documenttype{};
    int32_t documentnumber = 0;
    TDateTime CheckedOutDate;
    QString CheckedOutBy_Nr;
    QString CheckedOutBy;
    QString Description;
    QString Parameter;
    int32_t Securitylevel = 0;
    bool ProjectGlobal = false;
    bool ShowInTimepanel = false;
    QString documentproject_nr;
    QString documentlink_nr;
    // A stored answer and not a live check. The file can appear or vanish after the flag was set,
    // so code that opens it still has to handle a failed open.
    bool FileExists = false;
    // Says in a flag what Nodetype also distinguishes, as folder and document rows share this
    // record. Code that creates a row has to set both so that they agree.
    bool IsFolder = false;
    QString foldername;
    QString clientname;
    QString projectname;
    QString mainprojectname;
    QString fullprojectname;
    QString todosubject;

    KL_FIELD_TABLE_DECL
};
using PDocumentRec = TDocumentRec *;

// Node data of the catalog tree TqvKLTreeCatalogItems.
struct TCatalogItemRec {
    PVirtualNode node = nullptr;
    QString guid_nr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLCatalogItemNodeType Nodetype{};
    QString groupby;
    QString groupbycategory;
    QString groupbytext;
    int32_t totalcount = 0;
    QString CatalogItem_Nr;
    QString itemunit_nr;
    QString itemcategory_nr;
    TKLCurrency PricePayable;
    TKLCurrency PriceAccountable;
    bool accountable = false;
    bool active = false;
    QString itemunit;
    QString itemcategoryname;
    // A float keeps about seven significant digits. A quantity of 0.1 is held only approximately
    // and 16777217 is rounded to 16777216, so compare with a tolerance and not with ==.
    float quantity = 0;
    float vatpercentage = 0;
    int32_t itemnumber = 0;
    TKLNodeColor categorycolor = 0;
    int32_t currency_lcid = 0;

    KL_FIELD_TABLE_DECL
};
using PCatalogItemRec = TCatalogItemRec *;

// Node data of the price-group rate tree TqvKLTreePricegroupRates.
struct TPricegroupRateRec {
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLPricegroupRateNodeType Nodetype{};
    int32_t totalcount = 0;
    QString Pricetable_Nr;
    QString pricegrouprate_nr;
    QString Pricegroup_Nr;
    QString pricegroupname;
    QString pricetablename;
    TKLCurrency priceperunit;
    TKLCurrency priceperday;
    // Starts at 0, so code that divides by it has to rule out an unloaded row first. With a unit
    // of 15, 45 minutes make 45 / 15 = 3 units; with 0 the integer division is undefined
    // behaviour.
    int32_t billingunit = 0;
    int32_t currency_lcid = 0;
    float priceperdaythreshold = 0;
    TKLRoundMinutesMode fulltimestampmode{};
    int32_t fulltimestampthreshold = 0;
    TDateTime date_created;
    QString creatorname;
    QString creator_nr;
    bool active = false;

    KL_FIELD_TABLE_DECL
};
using PPricegroupRateRec = TPricegroupRateRec *;

// Node data of the price-table day tree TqvKLTreePricetableDays: weekday and time windows with
// their price factor.
struct TPricetableDayRec {
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLPricetableDayNodeType Nodetype{};
    int32_t totalcount = 0;
    QString Pricetable_Nr;
    QString Pricetableday_Nr;
    int32_t weekday_start = 0;
    int32_t weekday_end = 0;
    TDateTime date_fromtime;
    TDateTime date_tilltime;
    // The start value 0 is not the neutral factor. A price of 80 multiplied by it gives 0, while a
    // factor of 1 would leave it at 80, so the factor must be loaded or set before it is applied.
    float factor = 0;
    bool active = false;
    // An overlap depends on other rows as well as this one. The stored flag does not follow their
    // changes, so editing one window can make the flags of its neighbours stale.
    bool isoverlapping = false;
    TDateTime date_created;
    QString creatorname;
    QString creator_nr;

    KL_FIELD_TABLE_DECL
};
using PPricetableDayRec = TPricetableDayRec *;

// Node data of the text-phrase tree TqvKLTreeTextphrases.
struct TTextphraseRec {
    PVirtualNode node = nullptr;
    TKLTextphraseNodeType nodetype{};
    QString groupby;
    int32_t nodeImageIndex = 0;
    QString Groupname;
    KLTextphraseGroupID groupid{};
    QString textphrase_nr;
    QString shortcut;
    QString text;
    bool IsGlobal = false;
    bool Active = false;

    KL_FIELD_TABLE_DECL
};
using PTextphraseRec = TTextphraseRec *;

// Node data of the project-item tree TqvKLTreeProjectItems and of the project-item selection
// dialog; the daterange_ fields describe an item that sums the time entries of a date range.
struct TProjectItemRec {
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLProjectItemNodeType Nodetype{};
    QString groupby;
    QString groupbycategory;
    QString groupbytext;
    int32_t totalcount = 0;
    QString ProjectItem_Nr;
    TDateTime itemdate;
    QString client_nr;
    QString project_nr;
    QString parent_project_nr;
    QString clientname;
    QString projectname;
    QString mainprojectname;
    QString projectnumber;
    QString mainprojectnumber;
    int32_t clientid = 0;
    QString projectitemname;
    int32_t catalogitemnumber = 0;
    float quantity = 0;
    TKLCurrency PricePayable;
    TKLCurrency PriceAccountable;
    bool accountable = false;
    QString itemunitname;
    QString username;
    QString user_nr;
    QString catalogitem_nr;
    QString itemunit_nr;
    QString itemcategory_nr;
    QString itemcategoryname;
    TqvKLProjectItemsState projectitemstate{};
    TKLNodeColor categorycolor = 0;
    QString location;
    QString creator_nr;
    QString included_timestamps;
    // The flag and date_accounted are independent members. Code that sets or takes back the
    // accounted state has to write both, or the row contradicts itself.
    bool accounted = false;
    TDateTime date_accounted;
    QString invoice_nr;
    int32_t currency_lcid = 0;
    bool IsSameCurrency = false;
    float vatpercentage = 0;
    // Whole minutes. Turning them into hours with integer division loses the rest: 90 / 60 gives
    // 1, so a rate of 80 per hour would yield 80 where 1.5 hours come to 120.
    int32_t daterange_minutesneeded = 0;
    TDateTime daterange_from;
    TDateTime daterange_till;
    QString daterange_project_nr;
    TKLTimeStampState daterange_timestampstate{};
    TKLCurrency daterange_priceperbillingunit_extern;
    TKLCurrency daterange_priceperhour_extern;
    TKLCurrency daterange_priceperhour_intern;
    // The capital letters differ from daterange_billingunit_extern in TInvoiceItemRec, so moving
    // date-range values between the two records takes an explicit assignment for this member.
    int32_t daterange_BillingUnit_Extern = 0;
    QString userdef1;
    QString userdef2;
    QString userdef3;
    QString userdef4;
    QString userdef5;
    TKLNodeColor client_color = 0;
    TKLNodeColor project_color = 0;
    QString bookingarchive_nr;

    KL_FIELD_TABLE_DECL
};
using PProjectItemRec = TProjectItemRec *;

// Node data of the invoice tree TqvKLTreeInvoices.
struct TInvoiceRec {
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLInvoiceNodeType Nodetype{};
    QString groupby;
    QString groupbytext;
    QString groupbyPredecessor;
    QString groupbyTemplate;
    int32_t totalcount = 0;
    int32_t duecount = 0;
    QString invoice_nr;
    TDateTime invoicedate;
    QString invoicenumber;
    QString invoicename;
    QString invoicecomment;
    QString comment;
    float discountpercentage = 0;
    float skontopercentage = 0;
    int32_t skontodays = 0;
    // The amounts from here to payment_prepaid are stored side by side and no method recomputes
    // them. After a change to an item, a discount or a payment, the writer has to refresh every
    // amount that depends on it.
    TKLCurrency total;
    TKLCurrency vat;
    TKLCurrency discount;
    TKLCurrency skonto;
    TKLCurrency payment_received;
    TKLCurrency grandtotal;
    TKLCurrency payment_remaining;
    bool istemplate = false;
    TKLCurrency payment_prepaid;
    TKLInvoiceRoundMode vatmode{};
    TKLInvoicetype invoicetype{};
    QString invoicetypename;
    QString predecessor_invoice_nr;
    QString predecessor_invoicenumber;
    int32_t predecessor_orderpos = 0;
    TDateTime date_printed;
    TDateTime date_payed;
    TDateTime date_canceled;
    TDateTime date_reminder;
    TDateTime date_due;
    TDateTime date_created;
    TDateTime date_datev_upload;
    QString printcolumns;
    TKLInvoiceOutputType invoiceoutputtype{};
    QString invoiceoutputtypename;
    QString templatename;
    QString invoicereminder_nr;
    int32_t currency_lcid = 0;
    bool issamecurrency = false;
    QString userdef1;
    QString userdef2;
    QString userdef3;
    QString userdef4;
    QString userdef5;
    QString userdef6;
    QString userdef7;
    QString userdef8;
    QString userdef9;
    QString userdef10;
    QString contactemail;
    QString clientname;
    QString client_nr;
    QString project_nr;
    QString parent_project_nr;
    QString projectname;
    QString projectnumber;
    // The stored total before discount (0: not stored), which the amount due
    // and the paid state start from.
    TKLCurrency totalbeforediscount;

    KL_FIELD_TABLE_DECL
};
using PInvoiceRec = TInvoiceRec *;

// Node data of the invoice-item tree TqvKLTreeInvoiceItems, also kept by key in the item lists of
// the quote-item tree.
struct TInvoiceItemRec {
    PVirtualNode node = nullptr;
    QString guid_nr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLInvoiceItemNodeType Nodetype{};
    // Only marks the row; the record and its amounts stay readable. Loops that add up, count or
    // print items have to test the flag themselves, or deleted rows still take part.
    bool nodedeleted = false;
    QString groupby;
    QString groupbytext;
    int32_t totalcount = 0;
    QString invoice_nr;
    QString invoiceitem_nr;
    QString invoiceitemname;
    TDateTime itemdate;
    QString itemposnumber;
    // Positions for sorting have to come from an integer member, because itemposnumber is text and
    // "10" sorts before "2" there. This position and orderpos_display are separate, so renumbering
    // one does not move the other.
    int32_t orderpos_intern = 0;
    int32_t orderpos_display = 0;
    TKLInvoiceItemType itemtype{};
    TKLCurrency total;
    TKLCurrency vat;
    TKLCurrency pricesingle;
    TKLCurrency pricesum;
    float quantity = 0;
    float vatpercentage = 0;
    float discountpercentage = 0;
    TKLCurrency discountprice;
    float downpaymentpercentage = 0;
    TKLCurrency downpaymentprice;
    QString itemunitname;
    QString itemunit_nr;
    QString projectitem_nr;
    QString catalogitem_nr;
    QString catalogitemname;
    int32_t catalogitemnumber = 0;
    QString itemcategory_nr;
    QString itemcategoryname;
    TKLNodeColor itemcategorycolor = 0;
    QString client_nr;
    QString project_nr;
    QString bookingarchive_nr;
    QString partialpaymentinvoicenumber;
    bool daterange_saved = false;
    int32_t daterange_minutesneeded = 0;
    TDateTime daterange_from;
    TDateTime daterange_till;
    QString daterange_project_nr;
    QString daterange_todo_nr;
    bool daterange_hidehours = false;
    TKLTimeStampState daterange_timestampstate{};
    TKLCurrency daterange_priceperhour;
    TKLCurrency daterange_priceperbillingunit_extern;
    int32_t daterange_billingunit_extern = 0;

    KL_FIELD_TABLE_DECL
};
using PInvoiceItemRec = TInvoiceItemRec *;

// Node data of the quote tree TqvKLTreeQuotes.
struct TQuoteRec {
    PVirtualNode node = nullptr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLQuoteNodeType Nodetype{};
    QString groupby;
    QString groupbyTemplate;
    QString groupbytext;
    int32_t totalcount = 0;
    int32_t duecount = 0;
    QString quote_nr;
    TDateTime quotedate;
    QString quotenumber;
    QString quotename;
    QString quotecomment;
    TKLCurrency total;
    TKLCurrency vat;
    TKLCurrency discount;
    TKLCurrency skonto;
    TDateTime date_printed;
    TDateTime date_scheduled_delivery;
    TDateTime date_reminder;
    // Accepting and declining have a date each, and the record does not exclude that both are set.
    // Code that records one outcome has to deal with the other date as well.
    TDateTime date_accepted;
    TDateTime date_declined;
    TDateTime date_tobedonefrom;
    TDateTime date_tobedonetill;
    TDateTime date_created;
    bool istemplate = false;
    QString printcolumns;
    TKLInvoiceRoundMode vatmode{};
    int32_t state = 0;
    int32_t probability = 0;
    float discountpercentage = 0;
    float skontopercentage = 0;
    int32_t skontodays = 0;
    bool isreadonly = false;
    int32_t currency_lcid = 0;
    bool issamecurrency = false;
    QString userdef1;
    QString userdef2;
    QString userdef3;
    QString userdef4;
    QString userdef5;
    QString userdef6;
    QString userdef7;
    QString userdef8;
    QString userdef9;
    QString userdef10;
    QString clientname;
    QString client_nr;
    QString project_nr;
    QString parent_project_nr;
    QString projectname;
    QString projectnumber;

    KL_FIELD_TABLE_DECL
};
using PQuoteRec = TQuoteRec *;

// Node data of the quote-item tree TqvKLTreeQuoteItems.
struct TQuoteItemRec {
    PVirtualNode node = nullptr;
    QString guid_nr;
    QString nodetext;
    QString nodecomment;
    int32_t nodeimageindex = 0;
    TKLNodeColor nodecolor = 0;
    TFontStyles nodefontstyle;
    TKLQuoteItemNodeType Nodetype{};
    bool nodedeleted = false;
    QString groupby;
    QString groupbytext;
    int32_t totalcount = 0;
    QString quote_nr;
    QString quoteitem_nr;
    QString quoteitemname;
    TDateTime itemdate;
    QString itemposnumber;
    int32_t orderpos_intern = 0;
    int32_t orderpos_display = 0;
    TKLInvoiceItemType itemtype{};
    TKLCurrency total;
    TKLCurrency vat;
    // The invoice item has pricesingle and pricesum where this record has a single price. Copying
    // by equal names between the two records would therefore leave the price out, so it needs a
    // mapping of its own.
    TKLCurrency price;
    float quantity = 0;
    float vatpercentage = 0;
    float discountpercentage = 0;
    TKLCurrency discountprice;
    bool isproject = false;
    QString itemunitname;
    QString itemunit_nr;
    QString catalogitem_nr;
    QString catalogitemname;
    int32_t catalogitemnumber = 0;
    QString itemcategory_nr;
    QString itemcategoryname;
    TKLNodeColor itemcategorycolor = 0;
    QString client_nr;
    QString project_nr;

    KL_FIELD_TABLE_DECL
};
using PQuoteItemRec = TQuoteItemRec *;

} // namespace kl
