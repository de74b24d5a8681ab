// The tables of a new database at patch level 82, in creation order.
//
// One line per item: "table NAME [errorbox]" starts a table; then its columns
// "NAME CLASS[(LENGTH)] [pk] [null] [esc] [default=VALUE]" (VALUE "none": the
// quoted none GUID; esc: a reserved word written through the identifier
// escape), "index COLUMN..." (one index per column, in order), "fk COLUMN TABLE"
// (in order) and "step" where a progress step follows the table.

namespace kl::detail {

extern const char16_t KLBaseSchemaText[];

const char16_t KLBaseSchemaText[] = uR"(
table users
  user_nr guid pk
  lastname varchar(50)
  firstname varchar(50)
  shortcut varchar(50)
  password varchar(80) null esc
  email varchar(128) null
  persnr int null
  admin int null default=0
  active int null default=1
  activeproject_nr guid null
  lastactiveproject_nr guid null
  activetodo_nr guid null
  lastactivetodo_nr guid null
  securitylevel int null default=0
  hasreporting int null default=0
  billingunit int null default=60
  priceperbillingunit money null default=0
  priceperbillingunitinternal money null default=0
  daysweek int null default=5
  hoursday float null default=8
  hoursdayplan float null default=7
  isloggedin int null default=0
  lastlogin changetime null
  lastlogout changetime null
  logincomputer varchar(80) null
  logincomputerspermitted varchar(80) null
  changepwonlogin int null default=0
  costcenter varchar(20) null
  sendemailreportsto varchar(200) null
  settings memo null
  date_created changetime null
  creator_nr guid null
  storniert changetime null
  storniertvon_nr guid null
  lastchange changetime null
  step
table projecttypes
  projecttype_nr guid pk
  typename varchar(80)
  icon int
  active int default=1
  description varchar(255) null
  date_created changetime
  creator_nr guid null
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  step
table todogroups
  todogroup_nr guid pk
  groupname varchar(80)
  color int
  storniert changetime
  lastchange changetime
  step
table todocategory errorbox
  todocategory_nr guid pk
  categoryname varchar(80)
  comment varchar(80) null
  color int
  active int default=1
  storniert changetime
  lastchange changetime
table rights
  right_nr guid pk
  rightname varchar(160)
  rightsgroup int default=0
  storniert changetime null
  lastchange changetime null
  step
table usergroups
  usergroup_nr guid pk
  groupname varchar(80)
  description varchar(255) null
  isdefault int default=0
  storniert changetime null
  lastchange changetime null
table usergrouprights
  usergroupright_nr guid pk
  right_nr guid
  usergroup_nr guid
  storniert changetime null
  lastchange changetime null
table userusergroups
  userusergroup_nr guid pk
  usergroup_nr guid
  user_nr guid
  storniert changetime null
  lastchange changetime null
  step
table workgroups
  workgroup_nr guid pk
  groupname varchar(80)
  icon int
  description varchar(255) null
  isdefault int default=0
  storniert changetime null
  lastchange changetime null
table workgroupusers
  workgroupuser_nr guid pk
  workgroup_nr guid
  user_nr guid
  storniert changetime null
  lastchange changetime null
  step
table clients
  client_nr guid pk
  info memo null
  clientreference varchar(20) null
  clientid int null
  active int default=1
  clientname varchar(100) null
  vatid varchar(18) null
  hasvat int default=1
  relationstate int default=0
  relationstatedate changetime null
  relationcomment memo null
  keywords varchar(80) null
  billingunit int default=60
  priceperbillingunit money default=0
  userdefined1 varchar(40) null
  userdefined2 varchar(40) null
  userdefined3 varchar(40) null
  userdefined4 varchar(40) null
  userdefined5 varchar(40) null
  userdefined6 varchar(40) null
  userdefined7 varchar(40) null
  userdefined8 varchar(40) null
  userdefined9 varchar(40) null
  userdefined10 varchar(40) null
  date_created changetime null
  creator_nr guid null
  storniert changetime null
  storniertvon_nr guid null
  lastchange changetime null
table contacts
  contact_nr guid pk
  client_nr guid
  contacttype int
  name varchar(50) null
  description varchar(50) null
  comment memo null
  active smallint default=1
  phone1 varchar(40)
  phone2 varchar(40)
  fax varchar(40)
  mobile varchar(40)
  email1 varchar(80)
  email2 varchar(80)
  address1 varchar(40)
  address2 varchar(40)
  zip varchar(10)
  city varchar(40)
  state varchar(40)
  country varchar(20)
  website varchar(255)
  salutation int
  title varchar(20)
  birthday changetime null
  textualaddress memo null
  imported int default=0
  date_created changetime null
  creator_nr guid
  storniert changetime null
  storniertvon_nr guid
  lastchange changetime null
  fk client_nr clients
  step
table projects
  project_nr guid pk
  client_nr guid null default=none
  user_nr guid null default=none
  subprojectorder int default=0
  projectname varchar(80)
  startdate changetime
  enddate changetime
  datestarted changetime
  datefinished changetime
  timeactivated changetime
  minutesneeded int default=0
  minutesestimated int default=0
  priority int default=3
  progress int default=0
  state int default=0
  projectnumber varchar(25) null
  comment memo null
  description varchar(255)
  color int
  shortcut int
  timeaccount int default=0
  teamproject int default=0
  roundmode int default=0
  getpricefrom int default=0
  accountmode int default=2
  flatrateprice money null default=0
  billingunit int default=60
  priceperbillingunit money default=0
  fulltimestampthreshold int default=0
  fulltimestampmode int default=0
  projecttype_nr guid null default=none
  parent_project_nr guid null
  addhistorymode int default=0
  addhistorytext memo null
  addtimestampmode int default=0
  addtimestamptext memo null
  progressmode int null
  progressquery int null default=0
  notifyonprogress int default=0
  notifyonstatechange int default=0
  notifyonquickreport int default=0
  notifyonprogressvalue int null
  notifyonprogresstext memo null
  notifyonquickreporttext memo null
  notifyonstatechangetext memo null
  notifyonprogressrecepients varchar(255) null
  notifyonquickreportrecepients varchar(255) null
  notifyonstatechangerecepients varchar(255) null
  menuitem int null default=0
  submenu int default=0
  blinking int default=0
  noidlepause int default=0
  archived changetime null
  date_created changetime null
  creator_nr guid null
  storniert changetime null
  storniertvon_nr guid null
  lastchange changetime null
  index project_nr user_nr
  fk projecttype_nr projecttypes
  fk client_nr clients
  step
table notes
  note_nr guid pk
  client_nr guid
  project_nr guid
  subject varchar(80) null
  text memo null esc
  date_created changetime null
  creator_nr guid
  storniert changetime null
  storniertvon_nr guid
  lastchange changetime
  index client_nr project_nr
  fk client_nr clients
  step
table todo
  todo_nr guid pk
  project_nr guid
  user_nr guid
  itemdate changetime
  donedate changetime
  readdate changetime
  priority int null default=3
  todotype int null default=0
  todonumber int
  progress int null default=0
  taskstate int null default=0
  taskstatecomment memo null
  text varchar(128) null esc
  comment memo null esc
  tobedonefrom changetime
  tobedonetill changetime
  color int
  minutesestimated int null default=0
  minutesneeded int null default=0
  todocategory_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  index todo_nr project_nr user_nr itemdate
  fk project_nr projects
  fk user_nr users
  step
table times
  times_nr guid pk
  project_nr guid null
  user_nr guid null
  itemdate changetime null
  fromtime changetime
  tilltime changetime
  minutesneeded int
  comment memo null
  manualentry int default=0
  state int default=0
  fulltimestampmode int default=0
  tilltimebeforerounding changetime null
  todo_nr guid default=none
  projectitem_nr guid null
  invoiceitem_nr guid null
  creator_nr guid null
  storniert changetime null
  storniertvon_nr guid
  lastchange changetime null
  lastchangeby_nr guid null
  index times_nr project_nr user_nr todo_nr
  fk project_nr projects
  fk user_nr users
  fk todo_nr todo
  step
table history
  history_nr guid pk
  project_nr guid
  user_nr guid
  itemdate changetime
  text memo null esc
  todo_nr guid null
  times_nr guid null
  system int esc default=0
  date_created changetime null
  creator_nr guid null
  storniert changetime null
  storniertvon_nr guid null
  lastchange changetime null
  index history_nr project_nr user_nr itemdate
  fk project_nr projects
  fk user_nr users
  step
table documentfolders
  documentfolder_nr guid pk
  foldername varchar(80)
  comment memo null
  parent_document_folder_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table documents
  document_nr guid pk
  originaldocument_nr guid
  title varchar(80) null
  filename varchar(255)
  filecontent blob null
  filedate changetime null
  filesize int null
  version varchar(10) null
  keywords varchar(255) null
  password varchar(80) null esc
  state int default=0
  type int null
  documentfolder_nr guid default=none
  documentnumber int null
  comment memo null
  securitylevel int default=0
  parameter varchar(255) null
  projectglobal int default=0
  showintimepanel int default=0
  checkedoutdate changetime null
  checkedoutby_nr guid null
  storniert changetime null
  lastchange changetime null
  lastchangeby_nr guid null
  creator_nr guid null
  date_created changetime null
table documentprojects
  documentproject_nr guid pk
  project_nr guid
  document_nr guid
  parent_project_nr guid
  client_nr guid
  date_created changetime null
  creator_nr guid
  storniert changetime null
  lastchange changetime
  index document_nr project_nr client_nr
  fk project_nr projects
  fk client_nr clients
  step
table projectprogress
  projectprogress_nr guid pk
  project_nr guid
  user_nr guid
  itemdate changetime
  state int
  progress int
  storniert changetime
  lastchange changetime
  index project_nr
  fk project_nr projects
  fk user_nr users
  step
table reportpresets
  ReportPreset_Nr guid pk
  user_nr guid
  report_nr guid
  filename varchar(80)
  presetname varchar(80)
  presets memo
table reports
  report_nr guid pk
  reportname varchar(80)
  description memo
  filename varchar(255)
  securitylevel int
  storniert changetime
  lastchange changetime
table reportgroups
  reportgroup_nr guid pk
  groupname varchar(80)
  description memo
  storniert changetime
  lastchange changetime
table reportreportgroups
  reportreportgroup_nr guid pk
  report_nr guid
  reportgroup_nr guid
  visible smallint default=1
  storniert changetime
  lastchange changetime
  index reportgroup_nr report_nr
table reportworkgroups
  reportworkgroup_nr guid pk
  report_nr guid
  workgroup_nr guid
  storniert changetime
  lastchange changetime
  index Workgroup_Nr report_nr
  step
table syncdefs
  syncdef_nr guid pk
  tablename varchar(50)
  fieldnames memo
  order_id int
  lastchange changetime
table syncclients
  syncclient_nr guid pk
  clientdatabase_nr guid
  serverdatabase_nr guid
  user_nr guid
  date_created changetime
  params memo
  IsActive int
  LastSyncDate changetime
  lastchange changetime
  storniert changetime
  index user_nr
table syncruns
  syncrun_nr guid pk
  syncclient_nr guid
  serverrun_id int
  serverdatabase_nr guid
  timestart changetime
  timeend changetime
  patchlevel int
  appname varchar(80)
  appversion varchar(20)
  errors int
  warnings int
  syncmode int
  outputfilename varchar(255)
  index serverdatabase_nr syncclient_nr timestart timeend
table syncitems
  syncitem_nr guid pk
  syncclient_nr guid
  tablename varchar(50)
  guid_nr guid
  server int
  result int
  lastchange changetime
  index syncclient_nr
table synclog
  synclog_nr guid pk
  syncrun_nr guid
  tablename varchar(50)
  guid_nr guid
  user_nr guid
  date_created changetime
  index user_nr
  step
table itemcategory
  itemcategory_nr guid pk
  itemcategoryname varchar(80)
  color int default=0
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table itemunits
  itemunit_nr guid pk
  itemunitname varchar(80)
  shortcut varchar(8)
  active int
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table catalogitems
  catalogitem_nr guid pk
  itemname varchar(200)
  itemnumber int
  comment memo null
  vatpercentage float
  itemcategory_nr guid
  itemunit_nr guid
  accountable int
  active int
  price_payable money
  price_accountable money
  quantity float
  storniert changetime
  lastchange changetime
  step
table clientcategory
  clientcategory_nr guid pk
  categoryname varchar(80)
  comment memo null
  active int
  storniert changetime
  lastchange changetime
table clientclientcategory
  clientclientcategory_nr guid pk
  client_nr guid
  clientcategory_nr guid
  storniert changetime
  lastchange changetime
  index clientcategory_nr
table clientselection
  clientselection_nr guid pk
  selectionname varchar(80)
  comment memo null
  selectioncount int
  selectionguids memo null
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
  step
table reminders
  reminder_nr guid pk
  tablename varchar(50)
  guid_nr guid
  user_nr guid
  date_due changetime
  state int
  comment memo null
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
  index user_nr tablename
  step
table projectitems
  projectitem_nr guid pk
  project_nr guid
  user_nr guid
  catalogitem_nr guid
  itemdate changetime
  projectitemname varchar(200)
  comment memo null
  location varchar(160) null
  accountable int
  quantity float
  price_accountable money
  price_payable money
  itemunit_nr guid
  daterange_from changetime
  daterange_till changetime
  daterange_minutesneeded int
  daterange_subprojects int
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
  index user_nr project_nr
table invoices
  invoice_nr guid pk
  invoicedate changetime
  invoicename varchar(80)
  invoicenumber varchar(40)
  invoicecomment memo null
  date_due changetime
  date_printed changetime
  date_payed changetime
  date_reminder changetime
  client_nr guid
  project_nr guid
  total money
  vat money
  hasvat int
  comment memo null
  contact_nr guid
  shipping_contact_nr guid
  paymentterms varchar(120) null
  templatename varchar(80) null
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
  index client_nr
table invoiceitems
  invoiceitem_nr guid pk
  itemdate changetime
  itemtext memo
  invoice_nr guid
  itemunit_nr guid
  projectitem_nr guid
  catalogitem_nr guid
  quantity float
  price money
  total money
  vat money
  vatpercentage float
  orderpos int
  comment memo null
  daterange_project_nr guid
  daterange_from changetime
  daterange_till changetime
  daterange_minutesneeded int
  daterange_subprojects int
  daterange_hidehours int default=0
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
  index invoice_nr
  step
table logbook
  logbook_nr guid pk
  date_error_resolved changetime
  storniert changetime
  patchlevel int
  appversion varchar(20) null
  computername varchar(20)
  username varchar(40)
  entrytype int
  errorcode int
  errorresolved int
  logtext memo null
  notificationobject int
  notificationobject_nr guid
  creator_nr guid
  date_created changetime
  step
table messaging
  messaging_nr guid pk
  user_nr guid
  date_done changetime
  date_valid_till changetime
  messagetype int
  command int
  parameter memo null
  notificationobject int
  notificationobject_nr guid
  result int
  creator_nr guid
  date_created changetime
  step
table updatelog
  updatelog_nr guid pk
  username varchar(40)
  date_start changetime
  date_end changetime
  date_finished changetime
  isrunning int
  nologin int
  active int
  updatemode int
  internetupdate int
  oldpatchlevel int
  newpatchlevel int
  oldappversion varchar(20) null
  newappversion varchar(20) null
  document_nr guid
  command int
  comment memo null
  logbook memo null
  sourcepath memo null
  destpath memo null
  result int
  storniert changetime
  date_created changetime
  step
table textphrases
  textphrase_nr guid pk
  shortcut varchar(5)
  textphrase memo null
  groupid int
  active int
  isglobal int
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
  step
table userprojects
  userproject_nr guid pk
  project_nr guid
  user_nr guid
  shortcut int
  timeactivated changetime
  minutesneeded int default=0
  progress int default=0
  favouritecounter int default=0
  menuitem int default=0
  submenu int default=0
  laststarted changetime
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
  index project_nr user_nr
  fk project_nr projects
  fk user_nr users
  step
)";

} // namespace kl::detail
