// The tables the patch steps of levels 83 to 88 create, in the line format of
// the schema catalogue (KLDBParseSchemaCatalog). Indexes listed here are one
// column each and named by PatchDBCreateIndex; tables whose indexes carry fixed
// names (quotes, quoteitems, invoicereminders, ctilog) list none here.

#include "patchstepkit.h"

namespace kl::detail {

namespace {

// Levels 83 to 87, up to the state tables.
const char16_t kLevels83To87Text[] = uR"(
table reminders
  reminder_nr guid pk
  tablename varchar(20)
  object_nr guid
  user_nr guid
  date_due changetime
  date_done changetime
  date_last_reminded changetime
  date_remind_again changetime
  datemode int default=0
  state int
  comment memo null
  objecttext varchar(80)
  leadtime changetime
  priority int default=3
  id int default=0
  Action int esc default=0
  actionparams memo
  repeatparams memo
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
  index user_nr tablename object_nr
table documentlinks
  documentlink_nr guid pk
  document_nr guid
  object_nr guid
  tablename varchar(30)
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
  index document_nr object_nr
table workgroupprojects
  workgroupproject_nr guid pk
  workgroup_nr guid
  project_nr guid
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
  index workgroup_nr project_nr
table projectcatalogitems
  projectcatalogitems_nr guid pk
  project_nr guid
  catalogitem_nr guid
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
  index project_nr
table projectplanunits
  projectplanunit_nr guid pk
  project_nr guid
  user_nr guid
  date_start changetime
  date_end changetime
  minutesestimated int
  active int
  creator_nr guid
  date_created changetime
  storniert changetime null
  lastchange changetime null
table projectgroups
  projectgroup_nr guid pk
  groupname varchar(80)
  icon int
  description varchar(255) null
  creator_nr guid
  date_created changetime
  storniert changetime null
  lastchange changetime null
table projectgroupprojects
  projectgroupproject_nr guid pk
  projectgroup_nr guid
  project_nr guid
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
  index projectgroup_nr project_nr
table quotes
  quote_nr guid pk
  quotedate changetime
  quotename varchar(80)
  quotenumber varchar(20)
  quotecomment memo null
  date_printed changetime
  date_reminder changetime
  date_accepted changetime
  date_declined changetime
  date_scheduled_delivery changetime
  date_tobedonefrom changetime
  date_tobedonetill changetime
  client_nr guid
  project_nr guid
  total money
  vat money
  hasvat int
  comment memo null
  contact_nr guid
  shipping_contact_nr guid
  paymentterms varchar(120) null
  deliveryterms varchar(120) null
  templatename varchar(80) null
  state int
  probability int
  discountpercentage float default=0
  isreadonly int default=0
  date_created changetime
  creator_nr guid
  LastChangeBy_Nr guid
  storniert changetime
  lastchange changetime
table quoteitems
  quoteitem_nr guid pk
  itemdate changetime
  itemtext memo
  quote_nr guid
  itemunit_nr guid
  invoiceitem_nr guid null
  catalogitem_nr guid
  itemcategory_nr guid default=none
  itemtype int default=0
  discountpercentage float default=0
  discountprice money default=0
  catalogitemnumber int
  isproject int default=0
  quantity float
  price money
  total money
  vat money
  vatpercentage float
  orderpos int
  comment memo null
  date_created changetime
  creator_nr guid
  LastChangeBy_Nr guid
  storniert changetime
  lastchange changetime
table invoicereminders
  invoicereminder_nr guid pk
  invoice_nr guid
  date_due changetime
  date_sent changetime
  reminderfee money default=0
  reminderlevel int default=1
  templatename varchar(50) null
  comment memo null
  date_created changetime
  creator_nr guid
  LastChangeBy_Nr guid
  storniert changetime
  lastchange changetime
table ctilog
  ctilog_nr guid pk
  phonenumber varchar(80)
  phonenumber_user varchar(80)
  fromtime changetime
  tilltime changetime
  duration int
  client_nr guid
  contact_nr guid
  project_nr guid
  calltype int
  callaction int
  state int
  statecomment memo
  comment memo
  date_created changetime
  creator_nr guid
  LastChangeBy_Nr guid
  storniert changetime
  lastchange changetime
table todousers
  todouser_nr guid pk
  todo_nr guid
  user_nr guid
  notificationtype int
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
  index todo_nr user_nr
table notecategory
  notecategory_nr guid pk
  categoryname varchar(80)
  comment varchar(80)
  color int
  active int
  storniert changetime
  lastchange changetime
)";

// projectstates and taskstates (level 87) differ only in the name part %1.
const char16_t kStateTableText[] = uR"(
table %1s
  %1_nr guid pk
  %1name varchar(80)
  %1_id int
  comment memo
  readonly int default=0
  active int default=1
  icon int default=-1
  orderpos int default=0
  date_created changetime
  creator_nr guid
  LastChangeBy_Nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  index %1_id
)";

// Level 88.
const char16_t kLevel88Text[] = uR"(
table userfields
  userfield_nr guid pk
  tablename varchar(40)
  fields memo
  storniert changetime
  lastchange changetime
table pricetables
  pricetable_nr guid pk
  pricetable_id_nr guid
  pricetablename varchar(120)
  active int default=1
  dayfactorsactive int default=0
  currency_lcid int
  date_valid_from changetime
  date_valid_to changetime
  discountpercentage float default=0
  workgroup_nr guid
  comment memo
  creator_nr guid
  date_created changetime
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table pricegrouprates
  pricegrouprate_nr guid pk
  pricetable_nr guid
  pricegroup_nr guid
  priceperunit money
  billingunit int default=60
  priceperday money
  fulltimestampmode int default=0
  fulltimestampthreshold int default=0
  priceperdaythreshold float default=0
  creator_nr guid
  date_created changetime
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table pricegroups
  pricegroup_nr guid pk
  pricegroupname varchar(120)
  pricegroupid int
  active int default=1
  comment memo
  workgroup_nr guid
  creator_nr guid
  date_created changetime
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table pricegroupusers
  pricegroupusers_nr guid pk
  pricegroup_nr guid
  user_nr guid
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
  index pricegroup_nr user_nr
table pricetabledays
  pricetableday_nr guid pk
  pricetable_nr guid
  weekday_start int
  weekday_end int
  date_fromtime changetime
  date_tilltime changetime
  factor float
  active int default=1
  creator_nr guid
  date_created changetime
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  index pricetable_nr
table activities
  activity_nr guid pk
  activityname varchar(80)
  shortcut varchar(5)
  color int
  active int default=1
  creator_nr guid
  date_created changetime
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table bookingarchives
  bookingarchive_nr guid pk
  archivename varchar(80)
  comment memo
  date_from changetime
  date_till changetime
  timestampcount int
  projectitemcount int
  timestampamount money
  projectitemamount money
  currency_lcid int
  workgroup_nr guid
  creator_nr guid
  date_created changetime
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
)";

} // namespace

// Joins the catalogue texts into one and parses them in a single pass. The state template goes in
// twice, so projectstates and taskstates have one description and a column added there reaches
// both tables. The caller gets a const reference to one shared list, not a copy of its own. The
// function takes no level number and the list covers levels 83 to 88 together, so picking the
// tables of one level is left to the caller.
const QList<TKLSchemaTable> &KLPatch83To88Tables()
{
    // A function-local static is initialised on the first call only, and C++ makes concurrent
    // first callers wait until that is done, so the parse runs once however often the tables are
    // asked for. Should the parse throw, the static counts as not initialised: the exception
    // reaches the caller and the next call tries again. The lambda is called on the spot, which
    // keeps the temporary strings local and lets the list be const from the start.
    static const QList<TKLSchemaTable> tables = [] {
        // Unlike the other two texts this one still holds place markers, so it is kept in a
        // variable and filled twice. QString::arg returns a new string and leaves stateTable as it
        // was, which is why the second call still finds its %1 markers. fromUtf16 is given no
        // length here and reads up to the terminating NUL of the literal, so a catalogue text must
        // not contain a NUL of its own.
        const QString stateTable = QString::fromUtf16(kStateTableText);
        // One arg call replaces each %1 in the template: with projectstate, "table %1s" becomes
        // "table projectstates", "%1_nr" becomes projectstate_nr and "%1name" becomes
        // projectstatename. A marker must not be followed directly by a digit, because arg would
        // read %12 as marker 12. The member call binds before +, so only the template is filled
        // and the other texts pass through unchanged. Each text begins and ends with a line break,
        // so the last line of one cannot run into the first table line of the next; the joins
        // leave blank lines.
        return KLDBParseSchemaCatalog(QString::fromUtf16(kLevels83To87Text) + stateTable.arg(u"projectstate") +
                                      stateTable.arg(u"taskstate") + QString::fromUtf16(kLevel88Text));
    }();
    // The list lives until the program shuts down, so references to its entries stay valid after
    // the call and may be kept during a patch step.
    return tables;
}

} // namespace kl::detail
