create table "system" ( system_nr UNIQUEIDENTIFIER PRIMARY KEY, database_nr UNIQUEIDENTIFIER, patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NTEXT, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, userfields NTEXT, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5);

create table patchlog ( patchlog_nr UNIQUEIDENTIFIER PRIMARY KEY, date_created DATETIME, username NVARCHAR(20) NULL, oldpatchlevel INTEGER, newpatchlevel INTEGER, appname NVARCHAR(80) NULL, appversion NVARCHAR(20) NULL, successfull SMALLINT, errors NTEXT NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

create table users (
  user_nr UNIQUEIDENTIFIER PRIMARY KEY,
  lastname NVARCHAR(50),
  firstname NVARCHAR(50),
  shortcut NVARCHAR(50),
  "password" NVARCHAR(80) NULL,
  email NVARCHAR(128) NULL,
  persnr INTEGER NULL,
  admin INTEGER NULL default 0,
  active INTEGER NULL default 1,
  activeproject_nr UNIQUEIDENTIFIER NULL,
  lastactiveproject_nr UNIQUEIDENTIFIER NULL,
  activetodo_nr UNIQUEIDENTIFIER NULL,
  lastactivetodo_nr UNIQUEIDENTIFIER NULL,
  securitylevel INTEGER NULL default 0,
  hasreporting INTEGER NULL default 0,
  billingunit INTEGER NULL default 60,
  priceperbillingunit MONEY NULL default 0,
  priceperbillingunitinternal MONEY NULL default 0,
  daysweek INTEGER NULL default 5,
  hoursday REAL NULL default 8,
  hoursdayplan REAL NULL default 7,
  isloggedin INTEGER NULL default 0,
  lastlogin DATETIME NULL,
  lastlogout DATETIME NULL,
  logincomputer NVARCHAR(80) NULL,
  logincomputerspermitted NVARCHAR(80) NULL,
  changepwonlogin INTEGER NULL default 0,
  costcenter NVARCHAR(20) NULL,
  sendemailreportsto NVARCHAR(200) NULL,
  settings NTEXT NULL,
  date_created DATETIME NULL,
  creator_nr UNIQUEIDENTIFIER NULL,
  storniert DATETIME NULL,
  storniertvon_nr UNIQUEIDENTIFIER NULL,
  lastchange DATETIME NULL
);

create table projecttypes (
  projecttype_nr UNIQUEIDENTIFIER PRIMARY KEY,
  typename NVARCHAR(80),
  icon INTEGER,
  active INTEGER default 1,
  description NVARCHAR(255) NULL,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER NULL,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

create table todogroups (
  todogroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  groupname NVARCHAR(80),
  color INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

create table todocategory (
  todocategory_nr UNIQUEIDENTIFIER PRIMARY KEY,
  categoryname NVARCHAR(80),
  comment NVARCHAR(80) NULL,
  color INTEGER,
  active INTEGER default 1,
  storniert DATETIME,
  lastchange DATETIME
);

create table rights (
  right_nr UNIQUEIDENTIFIER PRIMARY KEY,
  rightname NVARCHAR(160),
  rightsgroup INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table usergroups (
  usergroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  groupname NVARCHAR(80),
  description NVARCHAR(255) NULL,
  isdefault INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table usergrouprights (
  usergroupright_nr UNIQUEIDENTIFIER PRIMARY KEY,
  right_nr UNIQUEIDENTIFIER,
  usergroup_nr UNIQUEIDENTIFIER,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table userusergroups (
  userusergroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  usergroup_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table workgroups (
  workgroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  groupname NVARCHAR(80),
  icon INTEGER,
  description NVARCHAR(255) NULL,
  isdefault INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table workgroupusers (
  workgroupuser_nr UNIQUEIDENTIFIER PRIMARY KEY,
  workgroup_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table clients (
  client_nr UNIQUEIDENTIFIER PRIMARY KEY,
  info NTEXT NULL,
  clientreference NVARCHAR(20) NULL,
  clientid INTEGER NULL,
  active INTEGER default 1,
  clientname NVARCHAR(100) NULL,
  vatid NVARCHAR(18) NULL,
  hasvat INTEGER default 1,
  relationstate INTEGER default 0,
  relationstatedate DATETIME NULL,
  relationcomment NTEXT NULL,
  keywords NVARCHAR(80) NULL,
  billingunit INTEGER default 60,
  priceperbillingunit MONEY default 0,
  userdefined1 NVARCHAR(40) NULL,
  userdefined2 NVARCHAR(40) NULL,
  userdefined3 NVARCHAR(40) NULL,
  userdefined4 NVARCHAR(40) NULL,
  userdefined5 NVARCHAR(40) NULL,
  userdefined6 NVARCHAR(40) NULL,
  userdefined7 NVARCHAR(40) NULL,
  userdefined8 NVARCHAR(40) NULL,
  userdefined9 NVARCHAR(40) NULL,
  userdefined10 NVARCHAR(40) NULL,
  date_created DATETIME NULL,
  creator_nr UNIQUEIDENTIFIER NULL,
  storniert DATETIME NULL,
  storniertvon_nr UNIQUEIDENTIFIER NULL,
  lastchange DATETIME NULL
);

create table contacts (
  contact_nr UNIQUEIDENTIFIER PRIMARY KEY,
  client_nr UNIQUEIDENTIFIER,
  contacttype INTEGER,
  name NVARCHAR(50) NULL,
  description NVARCHAR(50) NULL,
  comment NTEXT NULL,
  active SMALLINT default 1,
  phone1 NVARCHAR(40),
  phone2 NVARCHAR(40),
  fax NVARCHAR(40),
  mobile NVARCHAR(40),
  email1 NVARCHAR(80),
  email2 NVARCHAR(80),
  address1 NVARCHAR(40),
  address2 NVARCHAR(40),
  zip NVARCHAR(10),
  city NVARCHAR(40),
  state NVARCHAR(40),
  country NVARCHAR(20),
  website NVARCHAR(255),
  salutation INTEGER,
  title NVARCHAR(20),
  birthday DATETIME NULL,
  textualaddress NTEXT NULL,
  imported INTEGER default 0,
  date_created DATETIME NULL,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME NULL,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME NULL
);

create table projects (
  project_nr UNIQUEIDENTIFIER PRIMARY KEY,
  client_nr UNIQUEIDENTIFIER NULL default '{11111111-1111-1111-1111-111111111111}',
  user_nr UNIQUEIDENTIFIER NULL default '{11111111-1111-1111-1111-111111111111}',
  subprojectorder INTEGER default 0,
  projectname NVARCHAR(80),
  startdate DATETIME,
  enddate DATETIME,
  datestarted DATETIME,
  datefinished DATETIME,
  timeactivated DATETIME,
  minutesneeded INTEGER default 0,
  minutesestimated INTEGER default 0,
  priority INTEGER default 3,
  progress INTEGER default 0,
  state INTEGER default 0,
  projectnumber NVARCHAR(25) NULL,
  comment NTEXT NULL,
  description NVARCHAR(255),
  color INTEGER,
  shortcut INTEGER,
  timeaccount INTEGER default 0,
  teamproject INTEGER default 0,
  roundmode INTEGER default 0,
  getpricefrom INTEGER default 0,
  accountmode INTEGER default 2,
  flatrateprice MONEY NULL default 0,
  billingunit INTEGER default 60,
  priceperbillingunit MONEY default 0,
  fulltimestampthreshold INTEGER default 0,
  fulltimestampmode INTEGER default 0,
  projecttype_nr UNIQUEIDENTIFIER NULL default '{11111111-1111-1111-1111-111111111111}',
  parent_project_nr UNIQUEIDENTIFIER NULL,
  addhistorymode INTEGER default 0,
  addhistorytext NTEXT NULL,
  addtimestampmode INTEGER default 0,
  addtimestamptext NTEXT NULL,
  progressmode INTEGER NULL,
  progressquery INTEGER NULL default 0,
  notifyonprogress INTEGER default 0,
  notifyonstatechange INTEGER default 0,
  notifyonquickreport INTEGER default 0,
  notifyonprogressvalue INTEGER NULL,
  notifyonprogresstext NTEXT NULL,
  notifyonquickreporttext NTEXT NULL,
  notifyonstatechangetext NTEXT NULL,
  notifyonprogressrecepients NVARCHAR(255) NULL,
  notifyonquickreportrecepients NVARCHAR(255) NULL,
  notifyonstatechangerecepients NVARCHAR(255) NULL,
  menuitem INTEGER NULL default 0,
  submenu INTEGER default 0,
  blinking INTEGER default 0,
  noidlepause INTEGER default 0,
  archived DATETIME NULL,
  date_created DATETIME NULL,
  creator_nr UNIQUEIDENTIFIER NULL,
  storniert DATETIME NULL,
  storniertvon_nr UNIQUEIDENTIFIER NULL,
  lastchange DATETIME NULL
);

CREATE INDEX projectsproject_nrIndex ON "projects" (project_nr);

CREATE INDEX projectsuser_nrIndex ON "projects" (user_nr);

create table notes (
  note_nr UNIQUEIDENTIFIER PRIMARY KEY,
  client_nr UNIQUEIDENTIFIER,
  project_nr UNIQUEIDENTIFIER,
  subject NVARCHAR(80) NULL,
  "text" NTEXT NULL,
  date_created DATETIME NULL,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME NULL,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

CREATE INDEX notesclient_nrIndex ON "notes" (client_nr);

CREATE INDEX notesproject_nrIndex ON "notes" (project_nr);

create table todo (
  todo_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  itemdate DATETIME,
  donedate DATETIME,
  readdate DATETIME,
  priority INTEGER NULL default 3,
  todotype INTEGER NULL default 0,
  todonumber INTEGER,
  progress INTEGER NULL default 0,
  taskstate INTEGER NULL default 0,
  taskstatecomment NTEXT NULL,
  "text" NVARCHAR(128) NULL,
  "comment" NTEXT NULL,
  tobedonefrom DATETIME,
  tobedonetill DATETIME,
  color INTEGER,
  minutesestimated INTEGER NULL default 0,
  minutesneeded INTEGER NULL default 0,
  todocategory_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

CREATE INDEX todotodo_nrIndex ON "todo" (todo_nr);

CREATE INDEX todoproject_nrIndex ON "todo" (project_nr);

CREATE INDEX todouser_nrIndex ON "todo" (user_nr);

CREATE INDEX todoitemdateIndex ON "todo" (itemdate);

create table times (
  times_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER NULL,
  user_nr UNIQUEIDENTIFIER NULL,
  itemdate DATETIME NULL,
  fromtime DATETIME,
  tilltime DATETIME,
  minutesneeded INTEGER,
  comment NTEXT NULL,
  manualentry INTEGER default 0,
  state INTEGER default 0,
  fulltimestampmode INTEGER default 0,
  tilltimebeforerounding DATETIME NULL,
  todo_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  projectitem_nr UNIQUEIDENTIFIER NULL,
  invoiceitem_nr UNIQUEIDENTIFIER NULL,
  creator_nr UNIQUEIDENTIFIER NULL,
  storniert DATETIME NULL,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME NULL,
  lastchangeby_nr UNIQUEIDENTIFIER NULL
);

CREATE INDEX timestimes_nrIndex ON "times" (times_nr);

CREATE INDEX timesproject_nrIndex ON "times" (project_nr);

CREATE INDEX timesuser_nrIndex ON "times" (user_nr);

CREATE INDEX timestodo_nrIndex ON "times" (todo_nr);

create table history (
  history_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  itemdate DATETIME,
  "text" NTEXT NULL,
  todo_nr UNIQUEIDENTIFIER NULL,
  times_nr UNIQUEIDENTIFIER NULL,
  "system" INTEGER default 0,
  date_created DATETIME NULL,
  creator_nr UNIQUEIDENTIFIER NULL,
  storniert DATETIME NULL,
  storniertvon_nr UNIQUEIDENTIFIER NULL,
  lastchange DATETIME NULL
);

CREATE INDEX historyhistory_nrIndex ON "history" (history_nr);

CREATE INDEX historyproject_nrIndex ON "history" (project_nr);

CREATE INDEX historyuser_nrIndex ON "history" (user_nr);

CREATE INDEX historyitemdateIndex ON "history" (itemdate);

create table documentfolders (
  documentfolder_nr UNIQUEIDENTIFIER PRIMARY KEY,
  foldername NVARCHAR(80),
  comment NTEXT NULL,
  parent_document_folder_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table documents (
  document_nr UNIQUEIDENTIFIER PRIMARY KEY,
  originaldocument_nr UNIQUEIDENTIFIER,
  title NVARCHAR(80) NULL,
  filename NVARCHAR(255),
  filecontent LONGBLOB NULL,
  filedate DATETIME NULL,
  filesize INTEGER NULL,
  version NVARCHAR(10) NULL,
  keywords NVARCHAR(255) NULL,
  "password" NVARCHAR(80) NULL,
  state INTEGER default 0,
  type INTEGER NULL,
  documentfolder_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  documentnumber INTEGER NULL,
  comment NTEXT NULL,
  securitylevel INTEGER default 0,
  parameter NVARCHAR(255) NULL,
  projectglobal INTEGER default 0,
  showintimepanel INTEGER default 0,
  checkedoutdate DATETIME NULL,
  checkedoutby_nr UNIQUEIDENTIFIER NULL,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  lastchangeby_nr UNIQUEIDENTIFIER NULL,
  creator_nr UNIQUEIDENTIFIER NULL,
  date_created DATETIME NULL
);

create table documentprojects (
  documentproject_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER,
  document_nr UNIQUEIDENTIFIER,
  parent_project_nr UNIQUEIDENTIFIER,
  client_nr UNIQUEIDENTIFIER,
  date_created DATETIME NULL,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME NULL,
  lastchange DATETIME
);

CREATE INDEX documentprojectsdocument_nrIndex ON "documentprojects" (document_nr);

CREATE INDEX documentprojectsproject_nrIndex ON "documentprojects" (project_nr);

CREATE INDEX documentprojectsclient_nrIndex ON "documentprojects" (client_nr);

create table projectprogress (
  projectprogress_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  itemdate DATETIME,
  state INTEGER,
  progress INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectprogressproject_nrIndex ON "projectprogress" (project_nr);

create table reportpresets (
  ReportPreset_Nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  report_nr UNIQUEIDENTIFIER,
  filename NVARCHAR(80),
  presetname NVARCHAR(80),
  presets NTEXT
);

create table reports (
  report_nr UNIQUEIDENTIFIER PRIMARY KEY,
  reportname NVARCHAR(80),
  description NTEXT,
  filename NVARCHAR(255),
  securitylevel INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

create table reportgroups (
  reportgroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  groupname NVARCHAR(80),
  description NTEXT,
  storniert DATETIME,
  lastchange DATETIME
);

create table reportreportgroups (
  reportreportgroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  report_nr UNIQUEIDENTIFIER,
  reportgroup_nr UNIQUEIDENTIFIER,
  visible SMALLINT default 1,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX reportreportgroupsreportgroup_nrIndex ON "reportreportgroups" (reportgroup_nr);

CREATE INDEX reportreportgroupsreport_nrIndex ON "reportreportgroups" (report_nr);

create table reportworkgroups (
  reportworkgroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  report_nr UNIQUEIDENTIFIER,
  workgroup_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX reportworkgroupsWorkgroup_NrIndex ON "reportworkgroups" (Workgroup_Nr);

CREATE INDEX reportworkgroupsreport_nrIndex ON "reportworkgroups" (report_nr);

create table syncdefs (
  syncdef_nr UNIQUEIDENTIFIER PRIMARY KEY,
  tablename NVARCHAR(50),
  fieldnames NTEXT,
  order_id INTEGER,
  lastchange DATETIME
);

create table syncclients (
  syncclient_nr UNIQUEIDENTIFIER PRIMARY KEY,
  clientdatabase_nr UNIQUEIDENTIFIER,
  serverdatabase_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  params NTEXT,
  IsActive INTEGER,
  LastSyncDate DATETIME,
  lastchange DATETIME,
  storniert DATETIME
);

CREATE INDEX syncclientsuser_nrIndex ON "syncclients" (user_nr);

create table syncruns (
  syncrun_nr UNIQUEIDENTIFIER PRIMARY KEY,
  syncclient_nr UNIQUEIDENTIFIER,
  serverrun_id INTEGER,
  serverdatabase_nr UNIQUEIDENTIFIER,
  timestart DATETIME,
  timeend DATETIME,
  patchlevel INTEGER,
  appname NVARCHAR(80),
  appversion NVARCHAR(20),
  errors INTEGER,
  warnings INTEGER,
  syncmode INTEGER,
  outputfilename NVARCHAR(255)
);

CREATE INDEX syncrunsserverdatabase_nrIndex ON "syncruns" (serverdatabase_nr);

CREATE INDEX syncrunssyncclient_nrIndex ON "syncruns" (syncclient_nr);

CREATE INDEX syncrunstimestartIndex ON "syncruns" (timestart);

CREATE INDEX syncrunstimeendIndex ON "syncruns" (timeend);

create table syncitems (
  syncitem_nr UNIQUEIDENTIFIER PRIMARY KEY,
  syncclient_nr UNIQUEIDENTIFIER,
  tablename NVARCHAR(50),
  guid_nr UNIQUEIDENTIFIER,
  server INTEGER,
  result INTEGER,
  lastchange DATETIME
);

CREATE INDEX syncitemssyncclient_nrIndex ON "syncitems" (syncclient_nr);

create table synclog (
  synclog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  syncrun_nr UNIQUEIDENTIFIER,
  tablename NVARCHAR(50),
  guid_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  date_created DATETIME
);

CREATE INDEX syncloguser_nrIndex ON "synclog" (user_nr);

create table itemcategory (
  itemcategory_nr UNIQUEIDENTIFIER PRIMARY KEY,
  itemcategoryname NVARCHAR(80),
  color INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table itemunits (
  itemunit_nr UNIQUEIDENTIFIER PRIMARY KEY,
  itemunitname NVARCHAR(80),
  shortcut NVARCHAR(8),
  active INTEGER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table catalogitems (
  catalogitem_nr UNIQUEIDENTIFIER PRIMARY KEY,
  itemname NVARCHAR(200),
  itemnumber INTEGER,
  comment NTEXT NULL,
  vatpercentage REAL,
  itemcategory_nr UNIQUEIDENTIFIER,
  itemunit_nr UNIQUEIDENTIFIER,
  accountable INTEGER,
  active INTEGER,
  price_payable MONEY,
  price_accountable MONEY,
  quantity REAL,
  storniert DATETIME,
  lastchange DATETIME
);

create table clientcategory (
  clientcategory_nr UNIQUEIDENTIFIER PRIMARY KEY,
  categoryname NVARCHAR(80),
  comment NTEXT NULL,
  active INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

create table clientclientcategory (
  clientclientcategory_nr UNIQUEIDENTIFIER PRIMARY KEY,
  client_nr UNIQUEIDENTIFIER,
  clientcategory_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX clientclientcategoryclientcategory_nrIndex ON "clientclientcategory" (clientcategory_nr);

create table clientselection (
  clientselection_nr UNIQUEIDENTIFIER PRIMARY KEY,
  selectionname NVARCHAR(80),
  comment NTEXT NULL,
  selectioncount INTEGER,
  selectionguids NTEXT NULL,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table reminders (
  reminder_nr UNIQUEIDENTIFIER PRIMARY KEY,
  tablename NVARCHAR(50),
  guid_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  date_due DATETIME,
  state INTEGER,
  comment NTEXT NULL,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX remindersuser_nrIndex ON "reminders" (user_nr);

CREATE INDEX reminderstablenameIndex ON "reminders" (tablename);

create table projectitems (
  projectitem_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  catalogitem_nr UNIQUEIDENTIFIER,
  itemdate DATETIME,
  projectitemname NVARCHAR(200),
  comment NTEXT NULL,
  location NVARCHAR(160) NULL,
  accountable INTEGER,
  quantity REAL,
  price_accountable MONEY,
  price_payable MONEY,
  itemunit_nr UNIQUEIDENTIFIER,
  daterange_from DATETIME,
  daterange_till DATETIME,
  daterange_minutesneeded INTEGER,
  daterange_subprojects INTEGER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectitemsuser_nrIndex ON "projectitems" (user_nr);

CREATE INDEX projectitemsproject_nrIndex ON "projectitems" (project_nr);

create table invoices (
  invoice_nr UNIQUEIDENTIFIER PRIMARY KEY,
  invoicedate DATETIME,
  invoicename NVARCHAR(80),
  invoicenumber NVARCHAR(40),
  invoicecomment NTEXT NULL,
  date_due DATETIME,
  date_printed DATETIME,
  date_payed DATETIME,
  date_reminder DATETIME,
  client_nr UNIQUEIDENTIFIER,
  project_nr UNIQUEIDENTIFIER,
  total MONEY,
  vat MONEY,
  hasvat INTEGER,
  comment NTEXT NULL,
  contact_nr UNIQUEIDENTIFIER,
  shipping_contact_nr UNIQUEIDENTIFIER,
  paymentterms NVARCHAR(120) NULL,
  templatename NVARCHAR(80) NULL,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX invoicesclient_nrIndex ON "invoices" (client_nr);

create table invoiceitems (
  invoiceitem_nr UNIQUEIDENTIFIER PRIMARY KEY,
  itemdate DATETIME,
  itemtext NTEXT,
  invoice_nr UNIQUEIDENTIFIER,
  itemunit_nr UNIQUEIDENTIFIER,
  projectitem_nr UNIQUEIDENTIFIER,
  catalogitem_nr UNIQUEIDENTIFIER,
  quantity REAL,
  price MONEY,
  total MONEY,
  vat MONEY,
  vatpercentage REAL,
  orderpos INTEGER,
  comment NTEXT NULL,
  daterange_project_nr UNIQUEIDENTIFIER,
  daterange_from DATETIME,
  daterange_till DATETIME,
  daterange_minutesneeded INTEGER,
  daterange_subprojects INTEGER,
  daterange_hidehours INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX invoiceitemsinvoice_nrIndex ON "invoiceitems" (invoice_nr);

create table logbook (
  logbook_nr UNIQUEIDENTIFIER PRIMARY KEY,
  date_error_resolved DATETIME,
  storniert DATETIME,
  patchlevel INTEGER,
  appversion NVARCHAR(20) NULL,
  computername NVARCHAR(20),
  username NVARCHAR(40),
  entrytype INTEGER,
  errorcode INTEGER,
  errorresolved INTEGER,
  logtext NTEXT NULL,
  notificationobject INTEGER,
  notificationobject_nr UNIQUEIDENTIFIER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME
);

create table messaging (
  messaging_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  date_done DATETIME,
  date_valid_till DATETIME,
  messagetype INTEGER,
  command INTEGER,
  parameter NTEXT NULL,
  notificationobject INTEGER,
  notificationobject_nr UNIQUEIDENTIFIER,
  result INTEGER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME
);

create table updatelog (
  updatelog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  username NVARCHAR(40),
  date_start DATETIME,
  date_end DATETIME,
  date_finished DATETIME,
  isrunning INTEGER,
  nologin INTEGER,
  active INTEGER,
  updatemode INTEGER,
  internetupdate INTEGER,
  oldpatchlevel INTEGER,
  newpatchlevel INTEGER,
  oldappversion NVARCHAR(20) NULL,
  newappversion NVARCHAR(20) NULL,
  document_nr UNIQUEIDENTIFIER,
  command INTEGER,
  comment NTEXT NULL,
  logbook NTEXT NULL,
  sourcepath NTEXT NULL,
  destpath NTEXT NULL,
  result INTEGER,
  storniert DATETIME,
  date_created DATETIME
);

create table textphrases (
  textphrase_nr UNIQUEIDENTIFIER PRIMARY KEY,
  shortcut NVARCHAR(5),
  textphrase NTEXT NULL,
  groupid INTEGER,
  active INTEGER,
  isglobal INTEGER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table userprojects (
  userproject_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  shortcut INTEGER,
  timeactivated DATETIME,
  minutesneeded INTEGER default 0,
  progress INTEGER default 0,
  favouritecounter INTEGER default 0,
  menuitem INTEGER default 0,
  submenu INTEGER default 0,
  laststarted DATETIME,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX userprojectsproject_nrIndex ON "userprojects" (project_nr);

CREATE INDEX userprojectsuser_nrIndex ON "userprojects" (user_nr);

