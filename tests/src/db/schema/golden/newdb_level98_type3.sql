drop table IF EXISTS _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table "system" ( system_nr UNIQUEIDENTIFIER PRIMARY KEY, database_nr UNIQUEIDENTIFIER, patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NTEXT, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, userfields NTEXT, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5);

create table patchlog ( patchlog_nr UNIQUEIDENTIFIER PRIMARY KEY, date_created DATETIME, username NVARCHAR(20) NULL, oldpatchlevel INTEGER, newpatchlevel INTEGER, appname NVARCHAR(80) NULL, appversion NVARCHAR(20) NULL, successfull SMALLINT, errors NTEXT NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

drop table IF EXISTS _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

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

ALTER TABLE messaging ADD lastchange datetime NULL;

ALTER TABLE contacts ADD firstname nvarchar(40) NULL;

ALTER TABLE contacts ADD send_card_birthday integer NULL DEFAULT 0;

ALTER TABLE contacts ADD send_card_christmas integer NULL DEFAULT 0;

ALTER TABLE userprojects ADD minutesestimated integer NULL DEFAULT 0;

ALTER TABLE times ADD pausedsince datetime NULL;

ALTER TABLE users ADD activeprojectpausemode integer NULL DEFAULT 0;

ALTER TABLE users ADD loginmode integer NULL DEFAULT 0;

ALTER TABLE system ADD databasename nvarchar(80) NULL;

ALTER TABLE updatelog ADD checkupdatemode integer NULL DEFAULT 0;

ALTER TABLE projects ADD isinterrupt integer NULL DEFAULT 0;

ALTER TABLE clients ADD securitylevel integer NULL DEFAULT 0;

ALTER TABLE projects ADD securitylevel integer NULL DEFAULT 0;

ALTER TABLE clients ADD syncmode integer NULL DEFAULT 0;

ALTER TABLE projects ADD syncmode integer NULL DEFAULT 0;

ALTER TABLE userprojects ADD syncmode integer NULL DEFAULT 0;

ALTER TABLE times ADD minutespause integer NULL DEFAULT 0;

ALTER TABLE times ADD location nvarchar(160) NULL;

ALTER TABLE times ADD gps_longitude_start real NULL;

ALTER TABLE times ADD gps_latitude_start real NULL;

ALTER TABLE times ADD gps_longitude_stop real NULL;

ALTER TABLE times ADD gps_latitude_stop real NULL;

ALTER TABLE history ADD location nvarchar(160) NULL;

ALTER TABLE invoiceitems ADD itemtype integer NULL DEFAULT 0;

ALTER TABLE invoiceitems ADD discountpercentage real NULL DEFAULT 0;

ALTER TABLE invoiceitems ADD catalogitemnumber integer NULL;

ALTER TABLE invoiceitems ADD itemcategory_nr uniqueidentifier NULL;

ALTER TABLE projectitems ADD itemtype integer NULL DEFAULT 0;

ALTER TABLE projectitems ADD projectitemstate integer NULL DEFAULT 0;

ALTER TABLE projectitems ADD itemcategory_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE catalogitems ADD creator_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE catalogitems ADD date_created datetime NULL;

ALTER TABLE todo ADD catalogitem_nr uniqueidentifier NULL;

ALTER TABLE todo ADD istemplate integer NULL DEFAULT 0;

ALTER TABLE todo ADD dependsontodo_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE todo ADD todogroup_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE clients ADD discountpercentage real NULL DEFAULT 0;

ALTER TABLE clients ADD paymentterms nvarchar(50) NULL;

ALTER TABLE notes ADD contactname nvarchar(80) NULL;

ALTER TABLE syncruns ADD syncrangestart datetime NULL;

ALTER TABLE syncruns ADD syncrangeend datetime NULL;

ALTER TABLE syncruns ADD recordssenttoserver integer NULL DEFAULT 0;

ALTER TABLE syncruns ADD recordsreceivedfromserver integer NULL DEFAULT 0;

ALTER TABLE syncclients ADD activationcode nvarchar(10) NULL;

ALTER TABLE rights ADD description ntext NULL;

create table reminders_moving (
  reminder_nr UNIQUEIDENTIFIER PRIMARY KEY,
  tablename NVARCHAR(20),
  object_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  date_due DATETIME,
  date_done DATETIME,
  date_last_reminded DATETIME,
  date_remind_again DATETIME,
  datemode INTEGER default 0,
  state INTEGER,
  comment NTEXT NULL,
  objecttext NVARCHAR(80),
  leadtime DATETIME,
  priority INTEGER default 3,
  id INTEGER default 0,
  "Action" INTEGER default 0,
  actionparams NTEXT,
  repeatparams NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

drop table reminders ;

create table reminders (
  reminder_nr UNIQUEIDENTIFIER PRIMARY KEY,
  tablename NVARCHAR(20),
  object_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  date_due DATETIME,
  date_done DATETIME,
  date_last_reminded DATETIME,
  date_remind_again DATETIME,
  datemode INTEGER default 0,
  state INTEGER,
  comment NTEXT NULL,
  objecttext NVARCHAR(80),
  leadtime DATETIME,
  priority INTEGER default 3,
  id INTEGER default 0,
  "Action" INTEGER default 0,
  actionparams NTEXT,
  repeatparams NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX remindersuser_nrIndex ON "reminders" (user_nr);

CREATE INDEX reminderstablenameIndex ON "reminders" (tablename);

CREATE INDEX remindersobject_nrIndex ON "reminders" (object_nr);

drop table reminders_moving;

create table documentlinks (
  documentlink_nr UNIQUEIDENTIFIER PRIMARY KEY,
  document_nr UNIQUEIDENTIFIER,
  object_nr UNIQUEIDENTIFIER,
  tablename NVARCHAR(30),
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX documentlinksdocument_nrIndex ON "documentlinks" (document_nr);

CREATE INDEX documentlinksobject_nrIndex ON "documentlinks" (object_nr);

create table workgroupprojects (
  workgroupproject_nr UNIQUEIDENTIFIER PRIMARY KEY,
  workgroup_nr UNIQUEIDENTIFIER,
  project_nr UNIQUEIDENTIFIER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX workgroupprojectsworkgroup_nrIndex ON "workgroupprojects" (workgroup_nr);

CREATE INDEX workgroupprojectsproject_nrIndex ON "workgroupprojects" (project_nr);

create table projectcatalogitems (
  projectcatalogitems_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER,
  catalogitem_nr UNIQUEIDENTIFIER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectcatalogitemsproject_nrIndex ON "projectcatalogitems" (project_nr);

CREATE INDEX timesuser_nrtilltimestorniertIndex ON "times" (user_nr,tilltime,storniert);

CREATE INDEX userprojectsuser_nrproject_nrstorniertIndex ON "userprojects" (user_nr,project_nr,storniert);

CREATE INDEX timesuser_nrminutesneededstorniertproject_nrIndex ON "times" (user_nr,minutesneeded,storniert,project_nr);

ALTER TABLE system ADD workgroupmode integer NULL DEFAULT 0;

ALTER TABLE system ADD klapienabled integer NULL DEFAULT 1;

ALTER TABLE users ADD klapienabled integer NULL DEFAULT 1;

ALTER TABLE workgroups ADD incharge_nr uniqueidentifier NULL;

ALTER TABLE workgroups ADD secondincharge_nr uniqueidentifier NULL;

ALTER TABLE workgroups ADD secondinchargeactive integer NULL DEFAULT 0;

ALTER TABLE workgroups ADD date_secondinchargeactive_from datetime NULL;

ALTER TABLE workgroups ADD date_secondinchargeactive_till datetime NULL;

ALTER TABLE workgroups ADD costcenter nvarchar(20) NULL;

ALTER TABLE workgroups ADD creator_nr uniqueidentifier NULL;

ALTER TABLE workgroups ADD date_created datetime NULL;

ALTER TABLE workgroups ADD shortcut nvarchar(10) NULL;

ALTER TABLE clients ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE projects ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE contacts ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE todo ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE notes ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE history ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE users ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE projectitems ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE invoices ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE catalogitems ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE workgroups ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE todocategory ADD lastchangeby_nr uniqueidentifier NULL;

ALTER TABLE workgroupusers ADD ismainworkgroup integer NULL DEFAULT 0;

ALTER TABLE workgroupusers ADD date_created datetime NULL;

ALTER TABLE users ADD mainworkgroup_nr uniqueidentifier NULL;

ALTER TABLE projects ADD created_workgroup_nr uniqueidentifier NULL;

ALTER TABLE clients ADD created_workgroup_nr uniqueidentifier NULL;

ALTER TABLE clients ADD color integer NULL;

create table projectplanunits (
  projectplanunit_nr UNIQUEIDENTIFIER PRIMARY KEY,
  project_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  date_start DATETIME,
  date_end DATETIME,
  minutesestimated INTEGER,
  active INTEGER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table projectgroups (
  projectgroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  groupname NVARCHAR(80),
  icon INTEGER,
  description NVARCHAR(255) NULL,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table projectgroupprojects (
  projectgroupproject_nr UNIQUEIDENTIFIER PRIMARY KEY,
  projectgroup_nr UNIQUEIDENTIFIER,
  project_nr UNIQUEIDENTIFIER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectgroupprojectsprojectgroup_nrIndex ON "projectgroupprojects" (projectgroup_nr);

CREATE INDEX projectgroupprojectsproject_nrIndex ON "projectgroupprojects" (project_nr);

ALTER TABLE projects ADD escalationstate_comment nvarchar(120) NULL;

ALTER TABLE projects ADD escalationstate integer NULL DEFAULT 0;

ALTER TABLE invoices ADD discountpercentage real NULL DEFAULT 0;

ALTER TABLE invoices ADD isreadonly integer NULL DEFAULT 0;

ALTER TABLE invoiceitems ADD discountprice money NULL DEFAULT 0;

ALTER TABLE invoices ADD payment_received money NULL DEFAULT 0;

ALTER TABLE invoices ADD date_canceled datetime NULL;

ALTER TABLE system ADD quote_next_number integer NULL DEFAULT 1;

ALTER TABLE projectitems ADD date_accounted datetime NULL;

create table quotes (
  quote_nr UNIQUEIDENTIFIER PRIMARY KEY,
  quotedate DATETIME,
  quotename NVARCHAR(80),
  quotenumber NVARCHAR(20),
  quotecomment NTEXT NULL,
  date_printed DATETIME,
  date_reminder DATETIME,
  date_accepted DATETIME,
  date_declined DATETIME,
  date_scheduled_delivery DATETIME,
  date_tobedonefrom DATETIME,
  date_tobedonetill DATETIME,
  client_nr UNIQUEIDENTIFIER,
  project_nr UNIQUEIDENTIFIER,
  total MONEY,
  vat MONEY,
  hasvat INTEGER,
  comment NTEXT NULL,
  contact_nr UNIQUEIDENTIFIER,
  shipping_contact_nr UNIQUEIDENTIFIER,
  paymentterms NVARCHAR(120) NULL,
  deliveryterms NVARCHAR(120) NULL,
  templatename NVARCHAR(80) NULL,
  state INTEGER,
  probability INTEGER,
  discountpercentage REAL default 0,
  isreadonly INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  LastChangeBy_Nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX QuotesIndex ON quotes (client_nr);

create table quoteitems (
  quoteitem_nr UNIQUEIDENTIFIER PRIMARY KEY,
  itemdate DATETIME,
  itemtext NTEXT,
  quote_nr UNIQUEIDENTIFIER,
  itemunit_nr UNIQUEIDENTIFIER,
  invoiceitem_nr UNIQUEIDENTIFIER NULL,
  catalogitem_nr UNIQUEIDENTIFIER,
  itemcategory_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  itemtype INTEGER default 0,
  discountpercentage REAL default 0,
  discountprice MONEY default 0,
  catalogitemnumber INTEGER,
  isproject INTEGER default 0,
  quantity REAL,
  price MONEY,
  total MONEY,
  vat MONEY,
  vatpercentage REAL,
  orderpos INTEGER,
  comment NTEXT NULL,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  LastChangeBy_Nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX QuoteitemsIndex ON quoteitems (quote_nr);

create table invoicereminders (
  invoicereminder_nr UNIQUEIDENTIFIER PRIMARY KEY,
  invoice_nr UNIQUEIDENTIFIER,
  date_due DATETIME,
  date_sent DATETIME,
  reminderfee MONEY default 0,
  reminderlevel INTEGER default 1,
  templatename NVARCHAR(50) NULL,
  comment NTEXT NULL,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  LastChangeBy_Nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr);

ALTER TABLE invoices ADD quote_nr uniqueidentifier NULL;

ALTER TABLE quotes ADD textualaddress ntext NULL;

ALTER TABLE quotes ADD quotecommentbefore ntext NULL;

DROP TABLE IF EXISTS "kl_rebuild_quotes";

CREATE TABLE "kl_rebuild_quotes" (quote_nr UNIQUEIDENTIFIER PRIMARY KEY, quotedate DATETIME, quotename NVARCHAR(80), quotenumber NVARCHAR(20), quotecomment NTEXT NULL, date_printed DATETIME, date_reminder DATETIME, date_accepted DATETIME, date_declined DATETIME, date_scheduled_delivery DATETIME, date_tobedonefrom DATETIME, date_tobedonetill DATETIME, client_nr UNIQUEIDENTIFIER, project_nr UNIQUEIDENTIFIER, total MONEY, vat MONEY, hasvat INTEGER, comment NTEXT NULL, contact_nr UNIQUEIDENTIFIER, shipping_contact_nr UNIQUEIDENTIFIER, paymentterms NVARCHAR(120) NULL, deliveryterms NVARCHAR(120) NULL, templatename NVARCHAR(80) NULL, state INTEGER, probability INTEGER, discountpercentage REAL default 0, isreadonly INTEGER default 0, date_created DATETIME, creator_nr UNIQUEIDENTIFIER, LastChangeBy_Nr UNIQUEIDENTIFIER, storniert DATETIME, lastchange DATETIME, textualaddress ntext NULL, quotecommentbefore ntext NULL);

DROP TABLE "quotes";

ALTER TABLE "kl_rebuild_quotes" RENAME TO "quotes";

CREATE INDEX quotesindex ON quotes (client_nr);

ALTER TABLE invoices ADD textualaddress ntext NULL;

ALTER TABLE invoices ADD invoicecommentbefore ntext NULL;

DROP TABLE IF EXISTS "kl_rebuild_invoices";

CREATE TABLE "kl_rebuild_invoices" (invoice_nr UNIQUEIDENTIFIER PRIMARY KEY, invoicedate DATETIME, invoicename NVARCHAR(80), invoicenumber NVARCHAR(40), invoicecomment NTEXT NULL, date_due DATETIME, date_printed DATETIME, date_payed DATETIME, date_reminder DATETIME, client_nr UNIQUEIDENTIFIER, project_nr UNIQUEIDENTIFIER, total MONEY, vat MONEY, hasvat INTEGER, comment NTEXT NULL, contact_nr UNIQUEIDENTIFIER, shipping_contact_nr UNIQUEIDENTIFIER, paymentterms NVARCHAR(120) NULL, templatename NVARCHAR(80) NULL, date_created DATETIME, creator_nr UNIQUEIDENTIFIER, storniert DATETIME, lastchange DATETIME, lastchangeby_nr uniqueidentifier NULL, discountpercentage real NULL DEFAULT 0, isreadonly integer NULL DEFAULT 0, payment_received money NULL DEFAULT 0, date_canceled datetime NULL, quote_nr uniqueidentifier NULL, textualaddress ntext NULL, invoicecommentbefore ntext NULL);

DROP TABLE "invoices";

ALTER TABLE "kl_rebuild_invoices" RENAME TO "invoices";

CREATE INDEX invoicesclient_nrindex ON invoices (client_nr);

DROP TABLE IF EXISTS "kl_rebuild_contacts";

CREATE TABLE "kl_rebuild_contacts" (contact_nr UNIQUEIDENTIFIER PRIMARY KEY, client_nr UNIQUEIDENTIFIER, contacttype INTEGER, name NVARCHAR(50) NULL, description NVARCHAR(50) NULL, comment NTEXT NULL, active SMALLINT default 1, phone1 NVARCHAR(40), phone2 NVARCHAR(40), fax NVARCHAR(40), mobile NVARCHAR(40), email1 NVARCHAR(80) NULL, email2 NVARCHAR(80), address1 NVARCHAR(40), address2 NVARCHAR(40), zip NVARCHAR(10), city NVARCHAR(40), state NVARCHAR(40), country NVARCHAR(20), website NVARCHAR(255), salutation INTEGER, title NVARCHAR(20), birthday DATETIME NULL, textualaddress NTEXT NULL, imported INTEGER default 0, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER, lastchange DATETIME NULL, firstname nvarchar(40) NULL, send_card_birthday integer NULL DEFAULT 0, send_card_christmas integer NULL DEFAULT 0, lastchangeby_nr uniqueidentifier NULL);

DROP TABLE "contacts";

ALTER TABLE "kl_rebuild_contacts" RENAME TO "contacts";

DROP TABLE IF EXISTS "kl_rebuild_contacts";

CREATE TABLE "kl_rebuild_contacts" (contact_nr UNIQUEIDENTIFIER PRIMARY KEY, client_nr UNIQUEIDENTIFIER, contacttype INTEGER, name NVARCHAR(50) NULL, description NVARCHAR(50) NULL, comment NTEXT NULL, active SMALLINT default 1, phone1 NVARCHAR(40), phone2 NVARCHAR(40), fax NVARCHAR(40), mobile NVARCHAR(40), email1 NVARCHAR(80) NULL, email2 NVARCHAR(80) NULL, address1 NVARCHAR(40), address2 NVARCHAR(40), zip NVARCHAR(10), city NVARCHAR(40), state NVARCHAR(40), country NVARCHAR(20), website NVARCHAR(255), salutation INTEGER, title NVARCHAR(20), birthday DATETIME NULL, textualaddress NTEXT NULL, imported INTEGER default 0, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER, lastchange DATETIME NULL, firstname nvarchar(40) NULL, send_card_birthday integer NULL DEFAULT 0, send_card_christmas integer NULL DEFAULT 0, lastchangeby_nr uniqueidentifier NULL);

DROP TABLE "contacts";

ALTER TABLE "kl_rebuild_contacts" RENAME TO "contacts";

ALTER TABLE contacts ADD cti_active integer NULL DEFAULT 1;

ALTER TABLE clients ADD cti_incoming_active integer NULL DEFAULT 1;

ALTER TABLE clients ADD cti_outgoing_active integer NULL DEFAULT 1;

ALTER TABLE clients ADD cti_incoming_project_nr uniqueidentifier NULL;

ALTER TABLE clients ADD cti_outgoing_project_nr uniqueidentifier NULL;

DROP TABLE IF EXISTS "kl_rebuild_clients";

CREATE TABLE "kl_rebuild_clients" (client_nr UNIQUEIDENTIFIER PRIMARY KEY, info NTEXT NULL, clientreference NVARCHAR(20) NULL, clientid INTEGER NULL, active INTEGER default 1, clientname NVARCHAR(100) NULL, vatid NVARCHAR(18) NULL, hasvat INTEGER default 1, relationstate INTEGER default 0, relationstatedate DATETIME NULL, relationcomment NTEXT NULL, keywords NVARCHAR(80) NULL, billingunit INTEGER default 60, priceperbillingunit MONEY default 0, userdefined1 NVARCHAR(40) NULL, userdefined2 NVARCHAR(40) NULL, userdefined3 NVARCHAR(40) NULL, userdefined4 NVARCHAR(40) NULL, userdefined5 NVARCHAR(40) NULL, userdefined6 NVARCHAR(40) NULL, userdefined7 NVARCHAR(40) NULL, userdefined8 NVARCHAR(40) NULL, userdefined9 NVARCHAR(40) NULL, userdefined10 NVARCHAR(40) NULL, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER NULL, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER NULL, lastchange DATETIME NULL, securitylevel integer NULL DEFAULT 0, syncmode integer NULL DEFAULT 0, discountpercentage real NULL DEFAULT 0, paymentterms nvarchar(50) NULL, lastchangeby_nr uniqueidentifier NULL, created_workgroup_nr uniqueidentifier NULL, color integer NULL, cti_incoming_active integer NULL DEFAULT 1, cti_outgoing_active integer NULL DEFAULT 1, cti_incoming_project_nr uniqueidentifier NULL, cti_outgoing_project_nr uniqueidentifier NULL);

DROP TABLE "clients";

ALTER TABLE "kl_rebuild_clients" RENAME TO "clients";

DROP TABLE IF EXISTS "kl_rebuild_catalogitems";

CREATE TABLE "kl_rebuild_catalogitems" (catalogitem_nr UNIQUEIDENTIFIER PRIMARY KEY, itemname NVARCHAR(200) NULL, itemnumber INTEGER, comment NTEXT NULL, vatpercentage REAL, itemcategory_nr UNIQUEIDENTIFIER, itemunit_nr UNIQUEIDENTIFIER, accountable INTEGER, active INTEGER, price_payable MONEY, price_accountable MONEY, quantity REAL, storniert DATETIME, lastchange DATETIME, creator_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}', date_created datetime NULL, lastchangeby_nr uniqueidentifier NULL);

DROP TABLE "catalogitems";

ALTER TABLE "kl_rebuild_catalogitems" RENAME TO "catalogitems";

ALTER TABLE users ADD applicationversion nvarchar(20) NULL;

ALTER TABLE projects ADD cti_phonenumber nvarchar(80) NULL;

create table ctilog (
  ctilog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  phonenumber NVARCHAR(80),
  phonenumber_user NVARCHAR(80),
  fromtime DATETIME,
  tilltime DATETIME,
  duration INTEGER,
  client_nr UNIQUEIDENTIFIER,
  contact_nr UNIQUEIDENTIFIER,
  project_nr UNIQUEIDENTIFIER,
  calltype INTEGER,
  callaction INTEGER,
  state INTEGER,
  statecomment NTEXT,
  comment NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  LastChangeBy_Nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX CtilogIndex ON ctilog (client_nr);

CREATE INDEX fromtimeIndex ON ctilog (fromtime);

CREATE INDEX tilltimeIndex ON ctilog (tilltime);

ALTER TABLE users ADD hascti integer NULL DEFAULT 0;

ALTER TABLE times ADD ctilog_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table todousers (
  todouser_nr UNIQUEIDENTIFIER PRIMARY KEY,
  todo_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  notificationtype INTEGER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX todouserstodo_nrIndex ON "todousers" (todo_nr);

CREATE INDEX todousersuser_nrIndex ON "todousers" (user_nr);

create table notecategory (
  notecategory_nr UNIQUEIDENTIFIER PRIMARY KEY,
  categoryname NVARCHAR(80),
  comment NVARCHAR(80),
  color INTEGER,
  active INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE notes ADD tablename nvarchar(40) NULL;

CREATE INDEX notestablenameIndex ON notes (tablename);

ALTER TABLE notes ADD object_nr uniqueidentifier NULL;

CREATE INDEX notesobject_nrIndex ON notes (object_nr);

ALTER TABLE notes ADD notecategory_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE notes ADD todo_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX notestodo_nrIndex ON notes (todo_nr);

ALTER TABLE todo ADD notecount integer NULL DEFAULT 0;

ALTER TABLE todo ADD attachmentcount integer NULL DEFAULT 0;

ALTER TABLE todo ADD orderpos integer NULL DEFAULT 0;

ALTER TABLE users ADD title nvarchar(20) NULL;

ALTER TABLE users ADD photo longblob NULL;

ALTER TABLE users ADD nickname nvarchar(20) NULL;

ALTER TABLE clients ADD currency_lcid integer NULL;

ALTER TABLE catalogitems ADD currency_lcid integer NULL;

ALTER TABLE projectitems ADD currency_lcid integer NULL;

ALTER TABLE invoices ADD currency_lcid integer NULL;

ALTER TABLE quotes ADD currency_lcid integer NULL;

ALTER TABLE invoicereminders ADD currency_lcid integer NULL;

ALTER TABLE clients ADD maincontact_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE projects ADD maincontact_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE contacts ADD clientnameaddress nvarchar(200) NULL;

ALTER TABLE documentprojects ADD todo_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX documentprojectstodo_nrIndex ON documentprojects (todo_nr);

DROP TABLE IF EXISTS "kl_rebuild_quotes";

CREATE TABLE "kl_rebuild_quotes" (quote_nr UNIQUEIDENTIFIER PRIMARY KEY, quotedate DATETIME, quotename NVARCHAR(80), quotenumber NVARCHAR(20), quotecomment NTEXT NULL, date_printed DATETIME, date_reminder DATETIME, date_accepted DATETIME, date_declined DATETIME, date_scheduled_delivery DATETIME, date_tobedonefrom DATETIME, date_tobedonetill DATETIME, client_nr UNIQUEIDENTIFIER, project_nr UNIQUEIDENTIFIER, total MONEY, vat MONEY, hasvat INTEGER, comment NTEXT NULL, contact_nr UNIQUEIDENTIFIER, shipping_contact_nr UNIQUEIDENTIFIER, paymentterms NVARCHAR(120) NULL, deliveryterms NVARCHAR(120) NULL, templatename NVARCHAR(80) NULL, state INTEGER, probability INTEGER, discountpercentage REAL default 0, isreadonly INTEGER default 0, date_created DATETIME, creator_nr UNIQUEIDENTIFIER, LastChangeBy_Nr UNIQUEIDENTIFIER, storniert DATETIME, lastchange DATETIME, textualaddress ntext NULL, quotecommentbefore ntext NULL, currency_lcid integer NULL);

DROP TABLE "quotes";

ALTER TABLE "kl_rebuild_quotes" RENAME TO "quotes";

CREATE INDEX quotesindex ON quotes (client_nr);

DROP TABLE IF EXISTS "kl_rebuild_invoices";

CREATE TABLE "kl_rebuild_invoices" (invoice_nr UNIQUEIDENTIFIER PRIMARY KEY, invoicedate DATETIME, invoicename NVARCHAR(80), invoicenumber NVARCHAR(40), invoicecomment NTEXT NULL, date_due DATETIME, date_printed DATETIME, date_payed DATETIME, date_reminder DATETIME, client_nr UNIQUEIDENTIFIER, project_nr UNIQUEIDENTIFIER, total MONEY, vat MONEY, hasvat INTEGER, comment NTEXT NULL, contact_nr UNIQUEIDENTIFIER, shipping_contact_nr UNIQUEIDENTIFIER, paymentterms NVARCHAR(120) NULL, templatename NVARCHAR(80) NULL, date_created DATETIME, creator_nr UNIQUEIDENTIFIER, storniert DATETIME, lastchange DATETIME, lastchangeby_nr uniqueidentifier NULL, discountpercentage real NULL DEFAULT 0, isreadonly integer NULL DEFAULT 0, payment_received money NULL DEFAULT 0, date_canceled datetime NULL, quote_nr uniqueidentifier NULL, textualaddress ntext NULL, invoicecommentbefore ntext NULL, currency_lcid integer NULL);

DROP TABLE "invoices";

ALTER TABLE "kl_rebuild_invoices" RENAME TO "invoices";

CREATE INDEX invoicesclient_nrindex ON invoices (client_nr);

DROP TABLE IF EXISTS "kl_rebuild_clients";

CREATE TABLE "kl_rebuild_clients" (client_nr UNIQUEIDENTIFIER PRIMARY KEY, info NTEXT NULL, clientreference NVARCHAR(20) NULL, clientid INTEGER NULL, active INTEGER default 1, clientname NVARCHAR(100) NULL, vatid NVARCHAR(18) NULL, hasvat INTEGER default 1, relationstate INTEGER default 0, relationstatedate DATETIME NULL, relationcomment NTEXT NULL, keywords NVARCHAR(80) NULL, billingunit INTEGER default 60, priceperbillingunit MONEY default 0, userdefined1 NVARCHAR(40) NULL, userdefined2 NVARCHAR(40) NULL, userdefined3 NVARCHAR(40) NULL, userdefined4 NVARCHAR(40) NULL, userdefined5 NVARCHAR(40) NULL, userdefined6 NVARCHAR(40) NULL, userdefined7 NVARCHAR(40) NULL, userdefined8 NVARCHAR(40) NULL, userdefined9 NVARCHAR(40) NULL, userdefined10 NVARCHAR(40) NULL, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER NULL, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER NULL, lastchange DATETIME NULL, securitylevel integer NULL DEFAULT 0, syncmode integer NULL DEFAULT 0, discountpercentage real NULL DEFAULT 0, paymentterms NVARCHAR(120) NULL, lastchangeby_nr uniqueidentifier NULL, created_workgroup_nr uniqueidentifier NULL, color integer NULL, cti_incoming_active integer NULL DEFAULT 1, cti_outgoing_active integer NULL DEFAULT 1, cti_incoming_project_nr uniqueidentifier NULL, cti_outgoing_project_nr uniqueidentifier NULL, currency_lcid integer NULL, maincontact_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}');

DROP TABLE "clients";

ALTER TABLE "kl_rebuild_clients" RENAME TO "clients";

ALTER TABLE invoices ADD totalbeforediscount money NULL DEFAULT 0;

ALTER TABLE quotes ADD totalbeforediscount money NULL DEFAULT 0;

ALTER TABLE invoices ADD vatpercentage real NULL DEFAULT 0;

ALTER TABLE quotes ADD vatpercentage real NULL DEFAULT 0;

ALTER TABLE invoices ADD ordernumber nvarchar(80) NULL;

ALTER TABLE projectitems ADD daterange_priceperhour money NULL DEFAULT 0;

ALTER TABLE invoiceitems ADD daterange_priceperhour money NULL DEFAULT 0;

ALTER TABLE projectitems ADD vatpercentage real NULL;

DROP TABLE IF EXISTS "kl_rebuild_projects";

CREATE TABLE "kl_rebuild_projects" (project_nr UNIQUEIDENTIFIER PRIMARY KEY, client_nr UNIQUEIDENTIFIER NULL default '{11111111-1111-1111-1111-111111111111}', user_nr UNIQUEIDENTIFIER NULL default '{11111111-1111-1111-1111-111111111111}', subprojectorder INTEGER default 0, projectname NVARCHAR(200) NULL, startdate DATETIME, enddate DATETIME, datestarted DATETIME, datefinished DATETIME, timeactivated DATETIME, minutesneeded INTEGER default 0, minutesestimated INTEGER default 0, priority INTEGER default 3, progress INTEGER default 0, state INTEGER default 0, projectnumber NVARCHAR(25) NULL, comment NTEXT NULL, description NVARCHAR(255), color INTEGER, shortcut INTEGER, timeaccount INTEGER default 0, teamproject INTEGER default 0, roundmode INTEGER default 0, getpricefrom INTEGER default 0, accountmode INTEGER default 2, flatrateprice MONEY NULL default 0, billingunit INTEGER default 60, priceperbillingunit MONEY default 0, fulltimestampthreshold INTEGER default 0, fulltimestampmode INTEGER default 0, projecttype_nr UNIQUEIDENTIFIER NULL default '{11111111-1111-1111-1111-111111111111}', parent_project_nr UNIQUEIDENTIFIER NULL, addhistorymode INTEGER default 0, addhistorytext NTEXT NULL, addtimestampmode INTEGER default 0, addtimestamptext NTEXT NULL, progressmode INTEGER NULL, progressquery INTEGER NULL default 0, notifyonprogress INTEGER default 0, notifyonstatechange INTEGER default 0, notifyonquickreport INTEGER default 0, notifyonprogressvalue INTEGER NULL, notifyonprogresstext NTEXT NULL, notifyonquickreporttext NTEXT NULL, notifyonstatechangetext NTEXT NULL, notifyonprogressrecepients NVARCHAR(255) NULL, notifyonquickreportrecepients NVARCHAR(255) NULL, notifyonstatechangerecepients NVARCHAR(255) NULL, menuitem INTEGER NULL default 0, submenu INTEGER default 0, blinking INTEGER default 0, noidlepause INTEGER default 0, archived DATETIME NULL, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER NULL, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER NULL, lastchange DATETIME NULL, isinterrupt integer NULL DEFAULT 0, securitylevel integer NULL DEFAULT 0, syncmode integer NULL DEFAULT 0, lastchangeby_nr uniqueidentifier NULL, created_workgroup_nr uniqueidentifier NULL, escalationstate_comment nvarchar(120) NULL, escalationstate integer NULL DEFAULT 0, cti_phonenumber nvarchar(80) NULL, maincontact_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}');

DROP TABLE "projects";

ALTER TABLE "kl_rebuild_projects" RENAME TO "projects";

CREATE INDEX projectsproject_nrindex ON projects (project_nr);

CREATE INDEX projectsuser_nrindex ON projects (user_nr);

ALTER TABLE contacts ADD send_gift_christmas integer NULL DEFAULT 0;

ALTER TABLE projects ADD budget money NULL DEFAULT 0;

ALTER TABLE todo ADD bugtrackingid nvarchar(40) NULL;

ALTER TABLE system ADD userfields_projects ntext NULL;

ALTER TABLE projects ADD userdefined1 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined2 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined3 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined4 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined5 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined6 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined7 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined8 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined9 nvarchar(80) NULL;

ALTER TABLE projects ADD userdefined10 nvarchar(80) NULL;

ALTER TABLE system ADD userfields_invoices ntext NULL;

ALTER TABLE invoices ADD userdefined1 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined2 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined3 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined4 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined5 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined6 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined7 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined8 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined9 nvarchar(80) NULL;

ALTER TABLE invoices ADD userdefined10 nvarchar(80) NULL;

ALTER TABLE system ADD userfields_quotes ntext NULL;

ALTER TABLE quotes ADD userdefined1 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined2 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined3 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined4 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined5 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined6 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined7 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined8 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined9 nvarchar(80) NULL;

ALTER TABLE quotes ADD userdefined10 nvarchar(80) NULL;

ALTER TABLE system ADD userfields_contacts ntext NULL;

ALTER TABLE contacts ADD userdefined1 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined2 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined3 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined4 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined5 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined6 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined7 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined8 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined9 nvarchar(80) NULL;

ALTER TABLE contacts ADD userdefined10 nvarchar(80) NULL;

ALTER TABLE projectitems ADD storniertvon_nr uniqueidentifier NULL;

ALTER TABLE invoices ADD storniertvon_nr uniqueidentifier NULL;

ALTER TABLE quotes ADD storniertvon_nr uniqueidentifier NULL;

ALTER TABLE invoicereminders ADD storniertvon_nr uniqueidentifier NULL;

ALTER TABLE documents ADD storniertvon_nr uniqueidentifier NULL;

ALTER TABLE ctilog ADD storniertvon_nr uniqueidentifier NULL;

ALTER TABLE usergroups ADD storniertvon_nr uniqueidentifier NULL;

ALTER TABLE workgroups ADD storniertvon_nr uniqueidentifier NULL;

create table projectstates (
  projectstate_nr UNIQUEIDENTIFIER PRIMARY KEY,
  projectstatename NVARCHAR(80),
  projectstate_id INTEGER,
  comment NTEXT,
  readonly INTEGER default 0,
  active INTEGER default 1,
  icon INTEGER default -1,
  orderpos INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  LastChangeBy_Nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

CREATE INDEX projectstatesprojectstate_idIndex ON "projectstates" (projectstate_id);

create table taskstates (
  taskstate_nr UNIQUEIDENTIFIER PRIMARY KEY,
  taskstatename NVARCHAR(80),
  taskstate_id INTEGER,
  comment NTEXT,
  readonly INTEGER default 0,
  active INTEGER default 1,
  icon INTEGER default -1,
  orderpos INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  LastChangeBy_Nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

CREATE INDEX taskstatestaskstate_idIndex ON "taskstates" (taskstate_id);

ALTER TABLE system ADD globalusersettings ntext NULL;

ALTER TABLE users ADD hasoutlook integer NULL DEFAULT 0;

ALTER TABLE users ADD usertype integer NULL DEFAULT 0;

ALTER TABLE invoices ADD invoicereminder_nr uniqueidentifier NULL;

ALTER TABLE catalogitems ADD created_workgroup_nr uniqueidentifier NULL;

DROP TABLE IF EXISTS "kl_rebuild_contacts";

CREATE TABLE "kl_rebuild_contacts" (contact_nr UNIQUEIDENTIFIER PRIMARY KEY, client_nr UNIQUEIDENTIFIER, contacttype INTEGER, name NVARCHAR(50) NULL, description NVARCHAR(50) NULL, comment NTEXT NULL, active SMALLINT default 1, phone1 NVARCHAR(40), phone2 NVARCHAR(40), fax NVARCHAR(40), mobile NVARCHAR(40), email1 NVARCHAR(160) NULL, email2 NVARCHAR(80) NULL, address1 NVARCHAR(40), address2 NVARCHAR(40), zip NVARCHAR(10), city NVARCHAR(40), state NVARCHAR(40), country NVARCHAR(20), website NVARCHAR(255), salutation INTEGER, title NVARCHAR(20), birthday DATETIME NULL, textualaddress NTEXT NULL, imported INTEGER default 0, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER, lastchange DATETIME NULL, firstname nvarchar(40) NULL, send_card_birthday integer NULL DEFAULT 0, send_card_christmas integer NULL DEFAULT 0, lastchangeby_nr uniqueidentifier NULL, cti_active integer NULL DEFAULT 1, clientnameaddress nvarchar(200) NULL, send_gift_christmas integer NULL DEFAULT 0, userdefined1 nvarchar(80) NULL, userdefined2 nvarchar(80) NULL, userdefined3 nvarchar(80) NULL, userdefined4 nvarchar(80) NULL, userdefined5 nvarchar(80) NULL, userdefined6 nvarchar(80) NULL, userdefined7 nvarchar(80) NULL, userdefined8 nvarchar(80) NULL, userdefined9 nvarchar(80) NULL, userdefined10 nvarchar(80) NULL);

DROP TABLE "contacts";

ALTER TABLE "kl_rebuild_contacts" RENAME TO "contacts";

DROP TABLE IF EXISTS "kl_rebuild_contacts";

CREATE TABLE "kl_rebuild_contacts" (contact_nr UNIQUEIDENTIFIER PRIMARY KEY, client_nr UNIQUEIDENTIFIER, contacttype INTEGER, name NVARCHAR(50) NULL, description NVARCHAR(50) NULL, comment NTEXT NULL, active SMALLINT default 1, phone1 NVARCHAR(40), phone2 NVARCHAR(40), fax NVARCHAR(40), mobile NVARCHAR(40), email1 NVARCHAR(160) NULL, email2 NVARCHAR(160) NULL, address1 NVARCHAR(40), address2 NVARCHAR(40), zip NVARCHAR(10), city NVARCHAR(40), state NVARCHAR(40), country NVARCHAR(20), website NVARCHAR(255), salutation INTEGER, title NVARCHAR(20), birthday DATETIME NULL, textualaddress NTEXT NULL, imported INTEGER default 0, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER, lastchange DATETIME NULL, firstname nvarchar(40) NULL, send_card_birthday integer NULL DEFAULT 0, send_card_christmas integer NULL DEFAULT 0, lastchangeby_nr uniqueidentifier NULL, cti_active integer NULL DEFAULT 1, clientnameaddress nvarchar(200) NULL, send_gift_christmas integer NULL DEFAULT 0, userdefined1 nvarchar(80) NULL, userdefined2 nvarchar(80) NULL, userdefined3 nvarchar(80) NULL, userdefined4 nvarchar(80) NULL, userdefined5 nvarchar(80) NULL, userdefined6 nvarchar(80) NULL, userdefined7 nvarchar(80) NULL, userdefined8 nvarchar(80) NULL, userdefined9 nvarchar(80) NULL, userdefined10 nvarchar(80) NULL);

DROP TABLE "contacts";

ALTER TABLE "kl_rebuild_contacts" RENAME TO "contacts";

DROP TABLE IF EXISTS "kl_rebuild_rights";

CREATE TABLE "kl_rebuild_rights" (right_nr UNIQUEIDENTIFIER PRIMARY KEY, rightname NVARCHAR(160) NULL, rightsgroup INTEGER default 0, storniert DATETIME NULL, lastchange DATETIME NULL, description ntext NULL);

DROP TABLE "rights";

ALTER TABLE "kl_rebuild_rights" RENAME TO "rights";

ALTER TABLE quotes ADD istemplate integer NULL DEFAULT 0;

ALTER TABLE invoices ADD istemplate integer NULL DEFAULT 0;

ALTER TABLE projects ADD istemplate integer NULL DEFAULT 0;

ALTER TABLE contacts ADD cti_phone nvarchar(160) NULL;

ALTER TABLE projects ADD secondincharge_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE messaging ADD tablename nvarchar(40) NULL;

CREATE INDEX messagingtablenameIndex ON messaging (tablename);

ALTER TABLE messaging ADD objecttext nvarchar(120) NULL;

CREATE INDEX messagingobjecttextIndex ON messaging (objecttext);

create table userfields (
  userfield_nr UNIQUEIDENTIFIER PRIMARY KEY,
  tablename NVARCHAR(40),
  fields NTEXT,
  storniert DATETIME,
  lastchange DATETIME
);

DROP TABLE IF EXISTS "kl_rebuild_system";

CREATE TABLE "kl_rebuild_system" (system_nr UNIQUEIDENTIFIER PRIMARY KEY, database_nr UNIQUEIDENTIFIER, patchlevel INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NTEXT, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5, databasename nvarchar(80) NULL, workgroupmode integer NULL DEFAULT 0, klapienabled integer NULL DEFAULT 1, quote_next_number integer NULL DEFAULT 1, userfields_projects ntext NULL, userfields_invoices ntext NULL, userfields_quotes ntext NULL, userfields_contacts ntext NULL, globalusersettings ntext NULL);

DROP TABLE "system";

ALTER TABLE "kl_rebuild_system" RENAME TO "system";

DROP TABLE IF EXISTS "kl_rebuild_system";

CREATE TABLE "kl_rebuild_system" (system_nr UNIQUEIDENTIFIER PRIMARY KEY, database_nr UNIQUEIDENTIFIER, patchlevel INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NTEXT, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5, databasename nvarchar(80) NULL, workgroupmode integer NULL DEFAULT 0, klapienabled integer NULL DEFAULT 1, quote_next_number integer NULL DEFAULT 1, userfields_projects ntext NULL, userfields_invoices ntext NULL, userfields_quotes ntext NULL, globalusersettings ntext NULL);

DROP TABLE "system";

ALTER TABLE "kl_rebuild_system" RENAME TO "system";

DROP TABLE IF EXISTS "kl_rebuild_system";

CREATE TABLE "kl_rebuild_system" (system_nr UNIQUEIDENTIFIER PRIMARY KEY, database_nr UNIQUEIDENTIFIER, patchlevel INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NTEXT, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5, databasename nvarchar(80) NULL, workgroupmode integer NULL DEFAULT 0, klapienabled integer NULL DEFAULT 1, quote_next_number integer NULL DEFAULT 1, userfields_invoices ntext NULL, userfields_quotes ntext NULL, globalusersettings ntext NULL);

DROP TABLE "system";

ALTER TABLE "kl_rebuild_system" RENAME TO "system";

DROP TABLE IF EXISTS "kl_rebuild_system";

CREATE TABLE "kl_rebuild_system" (system_nr UNIQUEIDENTIFIER PRIMARY KEY, database_nr UNIQUEIDENTIFIER, patchlevel INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NTEXT, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5, databasename nvarchar(80) NULL, workgroupmode integer NULL DEFAULT 0, klapienabled integer NULL DEFAULT 1, quote_next_number integer NULL DEFAULT 1, userfields_quotes ntext NULL, globalusersettings ntext NULL);

DROP TABLE "system";

ALTER TABLE "kl_rebuild_system" RENAME TO "system";

DROP TABLE IF EXISTS "kl_rebuild_system";

CREATE TABLE "kl_rebuild_system" (system_nr UNIQUEIDENTIFIER PRIMARY KEY, database_nr UNIQUEIDENTIFIER, patchlevel INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NTEXT, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5, databasename nvarchar(80) NULL, workgroupmode integer NULL DEFAULT 0, klapienabled integer NULL DEFAULT 1, quote_next_number integer NULL DEFAULT 1, globalusersettings ntext NULL);

DROP TABLE "system";

ALTER TABLE "kl_rebuild_system" RENAME TO "system";

create table pricetables (
  pricetable_nr UNIQUEIDENTIFIER PRIMARY KEY,
  pricetable_id_nr UNIQUEIDENTIFIER,
  pricetablename NVARCHAR(120),
  active INTEGER default 1,
  dayfactorsactive INTEGER default 0,
  currency_lcid INTEGER,
  date_valid_from DATETIME,
  date_valid_to DATETIME,
  discountpercentage REAL default 0,
  workgroup_nr UNIQUEIDENTIFIER,
  comment NTEXT,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table pricegrouprates (
  pricegrouprate_nr UNIQUEIDENTIFIER PRIMARY KEY,
  pricetable_nr UNIQUEIDENTIFIER,
  pricegroup_nr UNIQUEIDENTIFIER,
  priceperunit MONEY,
  billingunit INTEGER default 60,
  priceperday MONEY,
  fulltimestampmode INTEGER default 0,
  fulltimestampthreshold INTEGER default 0,
  priceperdaythreshold REAL default 0,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table pricegroups (
  pricegroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  pricegroupname NVARCHAR(120),
  pricegroupid INTEGER,
  active INTEGER default 1,
  comment NTEXT,
  workgroup_nr UNIQUEIDENTIFIER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table pricegroupusers (
  pricegroupusers_nr UNIQUEIDENTIFIER PRIMARY KEY,
  pricegroup_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX pricegroupuserspricegroup_nrIndex ON "pricegroupusers" (pricegroup_nr);

CREATE INDEX pricegroupusersuser_nrIndex ON "pricegroupusers" (user_nr);

create table pricetabledays (
  pricetableday_nr UNIQUEIDENTIFIER PRIMARY KEY,
  pricetable_nr UNIQUEIDENTIFIER,
  weekday_start INTEGER,
  weekday_end INTEGER,
  date_fromtime DATETIME,
  date_tilltime DATETIME,
  factor REAL,
  active INTEGER default 1,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX pricetabledayspricetable_nrIndex ON "pricetabledays" (pricetable_nr);

ALTER TABLE projects ADD pricetable_id_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX projectspricetable_id_nrIndex ON projects (pricetable_id_nr);

ALTER TABLE users ADD pricegroup_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userspricegroup_nrIndex ON users (pricegroup_nr);

ALTER TABLE userprojects ADD pricegroup_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userprojectspricegroup_nrIndex ON userprojects (pricegroup_nr);

ALTER TABLE times ADD pricegroup_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timespricegroup_nrIndex ON times (pricegroup_nr);

ALTER TABLE clients ADD pricetable_id_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX clientspricetable_id_nrIndex ON clients (pricetable_id_nr);

create table activities (
  activity_nr UNIQUEIDENTIFIER PRIMARY KEY,
  activityname NVARCHAR(80),
  shortcut NVARCHAR(5),
  color INTEGER,
  active INTEGER default 1,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

ALTER TABLE times ADD activity_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timesactivity_nrIndex ON times (activity_nr);

ALTER TABLE projectitems ADD userdefined1 nvarchar(80) NULL;

ALTER TABLE projectitems ADD userdefined2 nvarchar(80) NULL;

ALTER TABLE projectitems ADD userdefined3 nvarchar(80) NULL;

ALTER TABLE projectitems ADD userdefined4 nvarchar(80) NULL;

ALTER TABLE projectitems ADD userdefined5 nvarchar(80) NULL;

ALTER TABLE todo ADD userdefined1 nvarchar(80) NULL;

ALTER TABLE todo ADD userdefined2 nvarchar(80) NULL;

ALTER TABLE todo ADD userdefined3 nvarchar(80) NULL;

ALTER TABLE todo ADD userdefined4 nvarchar(80) NULL;

ALTER TABLE todo ADD userdefined5 nvarchar(80) NULL;

ALTER TABLE invoices ADD invoicetype integer NULL DEFAULT 0;

ALTER TABLE quotes ADD quotetype integer NULL DEFAULT 0;

ALTER TABLE projectitems ADD approvedby_nr uniqueidentifier NULL;

ALTER TABLE projectitems ADD date_approved datetime NULL;

ALTER TABLE projectitems ADD daterange_priceperhour_intern money NULL;

create table bookingarchives (
  bookingarchive_nr UNIQUEIDENTIFIER PRIMARY KEY,
  archivename NVARCHAR(80),
  comment NTEXT,
  date_from DATETIME,
  date_till DATETIME,
  timestampcount INTEGER,
  projectitemcount INTEGER,
  timestampamount MONEY,
  projectitemamount MONEY,
  currency_lcid INTEGER,
  workgroup_nr UNIQUEIDENTIFIER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

ALTER TABLE times ADD bookingarchive_nr uniqueidentifier NULL;

CREATE INDEX timesbookingarchive_nrIndex ON times (bookingarchive_nr);

ALTER TABLE projectitems ADD bookingarchive_nr uniqueidentifier NULL;

CREATE INDEX projectitemsbookingarchive_nrIndex ON projectitems (bookingarchive_nr);

ALTER TABLE times ADD ba_totalprice_extern money NULL;

ALTER TABLE times ADD ba_totalprice_intern money NULL;

ALTER TABLE times ADD ba_currency_lcid_extern integer NULL;

ALTER TABLE times ADD ba_priceperunit_intern money NULL;

ALTER TABLE times ADD ba_priceperunit_extern money NULL;

ALTER TABLE times ADD ba_billingunit_extern integer NULL;

ALTER TABLE times ADD ba_billingunit_intern integer NULL;

ALTER TABLE todo ADD textformat integer NULL DEFAULT 0;

ALTER TABLE contacts ADD salutation_individual nvarchar(80) NULL;

ALTER TABLE contacts ADD vatid nvarchar(18) NULL;

ALTER TABLE times ADD timezonebias integer NULL;

ALTER TABLE times ADD timezonename nvarchar(32) NULL;

create table applogapps (
  applogapp_nr UNIQUEIDENTIFIER PRIMARY KEY,
  processname NVARCHAR(80),
  applicationname NVARCHAR(80),
  active INTEGER default 1,
  blacklisted INTEGER default 0,
  whitelisted INTEGER default 0,
  delay INTEGER default 0,
  color INTEGER,
  apploggroup_nr UNIQUEIDENTIFIER,
  comment NTEXT,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table applog (
  applog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  starttime DATETIME,
  endtime DATETIME,
  seconds INTEGER,
  windowtitle NVARCHAR(250),
  url NVARCHAR(250),
  documentname NVARCHAR(250),
  applogapp_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  project_nr UNIQUEIDENTIFIER,
  todo_nr UNIQUEIDENTIFIER,
  times_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

create table apploggroups (
  apploggroup_nr UNIQUEIDENTIFIER PRIMARY KEY,
  groupname NVARCHAR(80),
  color INTEGER,
  comment NTEXT,
  active INTEGER default 1,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

create table applogusers (
  apploguser_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  applogapp_nr UNIQUEIDENTIFIER,
  active INTEGER default 1,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

create table userphotos (
  userphoto_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  photo LONGBLOB,
  thumbnail LONGBLOB,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX UserphotosIndex ON userphotos (user_nr);

DROP TABLE IF EXISTS "kl_rebuild_users";

CREATE TABLE "kl_rebuild_users" (user_nr UNIQUEIDENTIFIER PRIMARY KEY, lastname NVARCHAR(50), firstname NVARCHAR(50), shortcut NVARCHAR(50), "password" NVARCHAR(80) NULL, email NVARCHAR(128) NULL, persnr INTEGER NULL, admin INTEGER NULL default 0, active INTEGER NULL default 1, activeproject_nr UNIQUEIDENTIFIER NULL, lastactiveproject_nr UNIQUEIDENTIFIER NULL, activetodo_nr UNIQUEIDENTIFIER NULL, lastactivetodo_nr UNIQUEIDENTIFIER NULL, securitylevel INTEGER NULL default 0, hasreporting INTEGER NULL default 0, billingunit INTEGER NULL default 60, priceperbillingunit MONEY NULL default 0, priceperbillingunitinternal MONEY NULL default 0, daysweek INTEGER NULL default 5, hoursday REAL NULL default 8, hoursdayplan REAL NULL default 7, isloggedin INTEGER NULL default 0, lastlogin DATETIME NULL, lastlogout DATETIME NULL, logincomputer NVARCHAR(80) NULL, logincomputerspermitted NVARCHAR(80) NULL, changepwonlogin INTEGER NULL default 0, costcenter NVARCHAR(20) NULL, sendemailreportsto NVARCHAR(200) NULL, settings NTEXT NULL, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER NULL, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER NULL, lastchange DATETIME NULL, activeprojectpausemode integer NULL DEFAULT 0, loginmode integer NULL DEFAULT 0, klapienabled integer NULL DEFAULT 1, lastchangeby_nr uniqueidentifier NULL, mainworkgroup_nr uniqueidentifier NULL, applicationversion nvarchar(20) NULL, hascti integer NULL DEFAULT 0, title nvarchar(20) NULL, nickname nvarchar(20) NULL, hasoutlook integer NULL DEFAULT 0, usertype integer NULL DEFAULT 0, pricegroup_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}');

DROP TABLE "users";

ALTER TABLE "kl_rebuild_users" RENAME TO "users";

CREATE INDEX userspricegroup_nrindex ON users (pricegroup_nr);

create table restapikeys (
  restapikey_nr UNIQUEIDENTIFIER PRIMARY KEY,
  keyname NVARCHAR(80),
  comment NTEXT,
  ipwhitelist NTEXT,
  ipblacklist NTEXT,
  date_blocked DATETIME,
  date_validfrom DATETIME,
  date_validtill DATETIME,
  apilogactive INTEGER,
  date_logfrom DATETIME,
  date_logtill DATETIME,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

create table restapilog (
  restapilog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  restapikey_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  remoteaddress NVARCHAR(200),
  jwt NTEXT,
  requesturl NTEXT,
  requestpayload NTEXT,
  response NTEXT,
  requestheader NTEXT,
  responseheader NTEXT,
  requestmethod INTEGER,
  requestlength INTEGER,
  responselength INTEGER,
  duration INTEGER,
  type INTEGER,
  errormessage NVARCHAR(200),
  errorcode INTEGER,
  date_created DATETIME
);

create table usersettings (
  usersetting_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  TYPE INTEGER,
  settings NTEXT,
  storniert DATETIME,
  lastchange DATETIME
);

DROP TABLE IF EXISTS "kl_rebuild_users";

CREATE TABLE "kl_rebuild_users" (user_nr UNIQUEIDENTIFIER PRIMARY KEY, lastname NVARCHAR(50), firstname NVARCHAR(50), shortcut NVARCHAR(50), "password" NVARCHAR(80) NULL, email NVARCHAR(128) NULL, persnr INTEGER NULL, admin INTEGER NULL default 0, active INTEGER NULL default 1, activeproject_nr UNIQUEIDENTIFIER NULL, lastactiveproject_nr UNIQUEIDENTIFIER NULL, activetodo_nr UNIQUEIDENTIFIER NULL, lastactivetodo_nr UNIQUEIDENTIFIER NULL, securitylevel INTEGER NULL default 0, hasreporting INTEGER NULL default 0, billingunit INTEGER NULL default 60, priceperbillingunit MONEY NULL default 0, priceperbillingunitinternal MONEY NULL default 0, daysweek INTEGER NULL default 5, hoursday REAL NULL default 8, hoursdayplan REAL NULL default 7, isloggedin INTEGER NULL default 0, lastlogin DATETIME NULL, lastlogout DATETIME NULL, logincomputer NVARCHAR(80) NULL, logincomputerspermitted NVARCHAR(80) NULL, changepwonlogin INTEGER NULL default 0, costcenter NVARCHAR(20) NULL, sendemailreportsto NVARCHAR(200) NULL, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER NULL, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER NULL, lastchange DATETIME NULL, activeprojectpausemode integer NULL DEFAULT 0, loginmode integer NULL DEFAULT 0, klapienabled integer NULL DEFAULT 1, lastchangeby_nr uniqueidentifier NULL, mainworkgroup_nr uniqueidentifier NULL, applicationversion nvarchar(20) NULL, hascti integer NULL DEFAULT 0, title nvarchar(20) NULL, nickname nvarchar(20) NULL, hasoutlook integer NULL DEFAULT 0, usertype integer NULL DEFAULT 0, pricegroup_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}');

DROP TABLE "users";

ALTER TABLE "kl_rebuild_users" RENAME TO "users";

CREATE INDEX userspricegroup_nrindex ON users (pricegroup_nr);

DROP TABLE IF EXISTS "kl_rebuild_users";

CREATE TABLE "kl_rebuild_users" (user_nr UNIQUEIDENTIFIER PRIMARY KEY, lastname NVARCHAR(50), firstname NVARCHAR(50), shortcut NVARCHAR(50), "password" NVARCHAR(80) NULL, email NVARCHAR(128) NULL, persnr INTEGER NULL, admin INTEGER NULL default 0, active INTEGER NULL default 1, activeproject_nr UNIQUEIDENTIFIER NULL, lastactiveproject_nr UNIQUEIDENTIFIER NULL, activetodo_nr UNIQUEIDENTIFIER NULL, lastactivetodo_nr UNIQUEIDENTIFIER NULL, securitylevel INTEGER NULL default 0, hasreporting INTEGER NULL default 0, billingunit INTEGER NULL default 60, priceperbillingunit MONEY NULL default 0, priceperbillingunitinternal MONEY NULL default 0, daysweek INTEGER NULL default 5, hoursday REAL NULL default 8, hoursdayplan REAL NULL default 7, isloggedin INTEGER NULL default 0, lastlogin DATETIME NULL, lastlogout DATETIME NULL, logincomputer NVARCHAR(80) NULL, logincomputerspermitted NVARCHAR(80) NULL, changepwonlogin INTEGER NULL default 0, costcenter NVARCHAR(20) NULL, sendemailreportsto NVARCHAR(200) NULL, date_created DATETIME NULL, creator_nr UNIQUEIDENTIFIER NULL, storniert DATETIME NULL, storniertvon_nr UNIQUEIDENTIFIER NULL, lastchange DATETIME NULL, activeprojectpausemode integer NULL DEFAULT 0, loginmode integer NULL DEFAULT 0, klapienabled integer NULL DEFAULT 1, lastchangeby_nr uniqueidentifier NULL, mainworkgroup_nr uniqueidentifier NULL, applicationversion nvarchar(20) NULL, hascti integer NULL DEFAULT 0, title nvarchar(20) NULL, nickname nvarchar(20) NULL, hasoutlook integer NULL DEFAULT 0, usertype integer NULL DEFAULT 0, pricegroup_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}');

DROP TABLE "users";

ALTER TABLE "kl_rebuild_users" RENAME TO "users";

CREATE INDEX userspricegroup_nrindex ON users (pricegroup_nr);

ALTER TABLE invoices ADD skontopercentage real NULL DEFAULT 0;

ALTER TABLE invoices ADD skontodays integer NULL DEFAULT 0;

ALTER TABLE quotes ADD skontopercentage real NULL DEFAULT 0;

ALTER TABLE quotes ADD skontodays integer NULL DEFAULT 0;

ALTER TABLE clients ADD iban nvarchar(40) NULL;

ALTER TABLE clients ADD bic nvarchar(20) NULL;

ALTER TABLE clients ADD leitwegid nvarchar(25) NULL;

ALTER TABLE clients ADD creditorid nvarchar(20) NULL;

ALTER TABLE invoices ADD printcolumns ntext NULL;

ALTER TABLE quotes ADD printcolumns ntext NULL;

ALTER TABLE invoices ADD invoiceoutputtype integer NULL DEFAULT 0;

ALTER TABLE clients ADD invoiceoutputtype integer NULL DEFAULT 0;

ALTER TABLE invoices ADD xrechnungtype integer NULL DEFAULT 0;

ALTER TABLE invoices ADD xrechnungversion integer NULL DEFAULT 1;

ALTER TABLE invoices ADD date_invoiceperiod_start datetime NULL;

ALTER TABLE invoices ADD date_invoiceperiod_end datetime NULL;

ALTER TABLE invoiceitems ADD itemposnumber nvarchar(20) NULL;

ALTER TABLE quoteitems ADD itemposnumber nvarchar(20) NULL;

ALTER TABLE users ADD activity_nr uniqueidentifier NULL;

ALTER TABLE projects ADD tasksonly integer NULL DEFAULT 0;

create table emailaccounts (
  emailaccount_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  accountname NVARCHAR(200),
  hostname NVARCHAR(100),
  "username" NVARCHAR(50),
  "password" NVARCHAR(50),
  sendername NVARCHAR(100),
  email_sender NVARCHAR(100),
  smtp_host NVARCHAR(100),
  smtp_username NVARCHAR(50),
  smtp_password NVARCHAR(50),
  date_lastcheck DATETIME,
  ssltype INTEGER default 0,
  checkperiod INTEGER,
  protocol INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

create table emailfolders (
  emailfolder_nr UNIQUEIDENTIFIER PRIMARY KEY,
  emailaccount_nr UNIQUEIDENTIFIER,
  parentfolder_nr UNIQUEIDENTIFIER,
  foldername NVARCHAR(128),
  messagecount INTEGER default 0,
  unreadcount INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailfoldersemailaccount_nrIndex ON "emailfolders" (emailaccount_nr);

create table emails (
  email_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  contact_nr UNIQUEIDENTIFIER,
  client_nr UNIQUEIDENTIFIER,
  project_nr UNIQUEIDENTIFIER,
  todo_nr UNIQUEIDENTIFIER,
  emailaccount_nr UNIQUEIDENTIFIER,
  emailfolder_nr UNIQUEIDENTIFIER,
  mailUID NVARCHAR(80),
  subject NVARCHAR(255),
  body_html NTEXT,
  body_text NTEXT,
  bodyformat INTEGER default 0,
  sendername NVARCHAR(250),
  email_sender NVARCHAR(250),
  email_recepient NVARCHAR(250),
  email_cc NVARCHAR(250),
  email_bcc NVARCHAR(250),
  email_reply NVARCHAR(250),
  "state" INTEGER default 0,
  "flags" INTEGER default 0,
  emailtype INTEGER,
  "emailsize" INTEGER,
  attachmentcount INTEGER,
  failcounter INTEGER default 0,
  date_tobesend DATETIME,
  date_sent DATETIME,
  date_send_failed DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailsemailaccount_nrIndex ON "emails" (emailaccount_nr);

CREATE INDEX emailsemailfolder_nrIndex ON "emails" (emailfolder_nr);

CREATE INDEX emailsuser_nrIndex ON "emails" (user_nr);

CREATE INDEX emailsclient_nrIndex ON "emails" (client_nr);

CREATE INDEX emailsproject_nrIndex ON "emails" (project_nr);

CREATE INDEX emailstodo_nrIndex ON "emails" (todo_nr);

CREATE INDEX emailsdate_sentIndex ON "emails" (date_sent);

create table emailattachments (
  emailattachment_nr UNIQUEIDENTIFIER PRIMARY KEY,
  email_nr UNIQUEIDENTIFIER,
  filename NVARCHAR(255),
  content NTEXT,
  filesize INTEGER,
  filedate DATETIME,
  mimetype INTEGER default 0,
  cid NVARCHAR(128),
  disposition NVARCHAR(20),
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailattachmentsemail_nrIndex ON "emailattachments" (email_nr);

create table emaillog (
  emaillog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  email_nr UNIQUEIDENTIFIER,
  errormessage NTEXT,
  errorcode INTEGER,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emaillogemail_nrIndex ON "emaillog" (email_nr);

ALTER TABLE users ADD accessmode integer NULL DEFAULT 1;

ALTER TABLE projectitems ADD discountpercentage real NULL DEFAULT 0;

ALTER TABLE invoices ADD referencenumber nvarchar(40) NULL;

ALTER TABLE invoices ADD date_datev_upload datetime NULL;

ALTER TABLE users ADD hasworktime integer NULL DEFAULT 0;

CREATE INDEX timestilltimeIndex ON "times" (tilltime);

CREATE INDEX timesproject_nrtilltimeIndex ON "times" (project_nr,tilltime);

create table worktimestampslog (
  worktimestampslog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  worktimestamp_nr UNIQUEIDENTIFIER,
  changemode INTEGER,
  stamptime DATETIME,
  stamptype INTEGER,
  stampmode INTEGER,
  ismanualentry INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER
);

create table employments (
  employment_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  date_start DATETIME,
  date_end DATETIME,
  employmenttype INTEGER default 0,
  positionname NVARCHAR(100),
  handicapped INTEGER default 0,
  vacationdaysentitlement REAL default 0,
  vacationdaysentitlementfirstyear REAL default 0,
  initialovertimehours REAL default 0,
  department_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  supervisor_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  holidaycalendar_nr UNIQUEIDENTIFIER,
  workmodelweek_nr UNIQUEIDENTIFIER,
  shortworkactive INTEGER default 0,
  date_shortwork_start DATETIME,
  date_shortwork_end DATETIME,
  shortworkmodelweek_nr UNIQUEIDENTIFIER,
  comment NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX employmentsuser_nrIndex ON "employments" (user_nr);

CREATE INDEX employmentsdate_startIndex ON "employments" (date_start);

create table companysites (
  companysite_nr UNIQUEIDENTIFIER PRIMARY KEY,
  sitename NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  holidaycalendar_nr UNIQUEIDENTIFIER,
  supervisor_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table departments (
  department_nr UNIQUEIDENTIFIER PRIMARY KEY,
  departmentname NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  supervisor_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table workplaces (
  workplace_nr UNIQUEIDENTIFIER PRIMARY KEY,
  workplacename NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  companysite_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  department_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table worktimestamps (
  worktimestamp_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  stamptime DATETIME,
  stamptype INTEGER default 0,
  stampmode INTEGER default 0,
  stampdevice INTEGER default 0,
  ismanualentry INTEGER default 0,
  isvirtual INTEGER default 0,
  workplace_nr UNIQUEIDENTIFIER,
  comment NTEXT,
  worktimestamp_pair_nr UNIQUEIDENTIFIER,
  worktimetotal_nr UNIQUEIDENTIFIER,
  monthtotalrequest_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX worktimestampsuser_nrIndex ON "worktimestamps" (user_nr);

CREATE INDEX worktimestampsstamptimeIndex ON "worktimestamps" (stamptime);

create table worktimetotals (
  worktimetotal_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  fromtime DATETIME,
  tilltime DATETIME,
  actualhours REAL default 0,
  targethours REAL default 0,
  overtimehours REAL default 0,
  breakhours REAL default 0,
  shortworkhours REAL default 0,
  vacationhours REAL default 0,
  sickhours REAL default 0,
  surchargehours REAL default 0,
  hasmanualentries INTEGER default 0,
  timestampcount INTEGER default 0,
  absencetype_nr UNIQUEIDENTIFIER,
  workmodelweek_nr UNIQUEIDENTIFIER,
  comment NTEXT,
  warningtags NVARCHAR(80),
  date_ignore_errors DATETIME,
  ignoredby_nr UNIQUEIDENTIFIER,
  monthtotalrequest_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX worktimetotalsuser_nrIndex ON "worktimetotals" (user_nr);

CREATE INDEX worktimetotalsfromtimeIndex ON "worktimetotals" (fromtime);

CREATE INDEX worktimetotalstilltimeIndex ON "worktimetotals" (tilltime);

create table monthtotalrequests (
  monthtotalrequest_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  "year" INTEGER,
  "month" INTEGER,
  date_begin DATETIME,
  date_end DATETIME,
  actualhours REAL default 0,
  targethours REAL default 0,
  overtimehours REAL default 0,
  breakhours REAL default 0,
  shortworkhours REAL default 0,
  vacationhours REAL default 0,
  sickhours REAL default 0,
  surchargehours REAL default 0,
  hasmanualentries INTEGER default 0,
  timestampcount INTEGER default 0,
  warningcount INTEGER default 0,
  errorcount INTEGER default 0,
  approvalstate INTEGER default 0,
  rejectioncomment NTEXT,
  date_rejected DATETIME,
  rejectedby_nr UNIQUEIDENTIFIER,
  confirmedbyuser_nr UNIQUEIDENTIFIER,
  date_confirmedbyuser DATETIME,
  approvedbysupervisor_nr UNIQUEIDENTIFIER,
  date_approvedbysupervisor DATETIME,
  accountedby_nr UNIQUEIDENTIFIER,
  date_accounted DATETIME,
  overtime_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX monthtotalrequestsuser_nrIndex ON "monthtotalrequests" (user_nr);

create table overtimeaccounts (
  overtimeaccount_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  accounttype INTEGER default 0,
  overflowaccounttype INTEGER default 0,
  overflowhoursborder REAL default 0,
  totalhours REAL default 0,
  date_lastbooked DATETIME,
  date_closed DATETIME,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX overtimeaccountsuser_nrIndex ON "overtimeaccounts" (user_nr);

create table overtimes (
  overtime_nr UNIQUEIDENTIFIER PRIMARY KEY,
  overtimeaccount_nr UNIQUEIDENTIFIER,
  totalhours REAL default 0,
  transferfrom_account_nr UNIQUEIDENTIFIER,
  transferto_account_nr UNIQUEIDENTIFIER,
  date_begin DATETIME,
  date_end DATETIME,
  manualentry INTEGER default 0,
  comment NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table overtimerequests (
  overtimerequest_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  department_nr UNIQUEIDENTIFIER,
  supervisor_nr UNIQUEIDENTIFIER,
  date_from DATETIME,
  date_till DATETIME,
  totalhours REAL,
  reason NTEXT,
  approvementstate INTEGER,
  revisedby_nr UNIQUEIDENTIFIER,
  date_revised DATETIME,
  rejectedcomment NTEXT,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table vacationaccounts (
  vacationaccount_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  "year" INTEGER,
  date_begin DATETIME,
  date_end DATETIME,
  date_closed DATETIME,
  daysentitlement REAL default 0,
  dayslastyear REAL default 0,
  hoursentitlement REAL default 0,
  hourslastyear REAL default 0,
  bonusdaysspecial REAL default 0,
  bonusdaysadditional REAL default 0,
  bonusdayseducational REAL default 0,
  daystaken REAL default 0,
  hourstaken REAL default 0,
  daysleft REAL default 0,
  hoursleft REAL default 0,
  accounttype INTEGER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX vacationaccountsuser_nrIndex ON "vacationaccounts" (user_nr);

create table vacationrequests (
  vacationrequest_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  department_nr UNIQUEIDENTIFIER,
  supervisor_nr UNIQUEIDENTIFIER,
  supervisor2_nr UNIQUEIDENTIFIER,
  substitute_nr UNIQUEIDENTIFIER,
  comment NTEXT default NULL,
  date_begin DATETIME,
  date_end DATETIME,
  daystotal REAL default 0,
  daysneeded REAL default 0,
  absencetype_nr UNIQUEIDENTIFIER,
  halfday_begin INTEGER default 0,
  approvementstate INTEGER default 0,
  approvedby_nr UNIQUEIDENTIFIER,
  date_approved DATETIME,
  rejectedby_nr UNIQUEIDENTIFIER,
  date_rejected DATETIME,
  rejectedcomment NTEXT default NULL,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX vacationrequestsuser_nrIndex ON "vacationrequests" (user_nr);

create table absenceblocks (
  absenceblock_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  absencetype_nr UNIQUEIDENTIFIER,
  date_from DATETIME,
  date_till DATETIME,
  days REAL default 0,
  hours REAL default 0,
  comment NTEXT,
  date_requested DATETIME,
  date_approved DATETIME,
  approvedby_nr UNIQUEIDENTIFIER,
  substitute_nr UNIQUEIDENTIFIER,
  date_substitute_from DATETIME,
  date_substitute_till DATETIME,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX absenceblocksuser_nrIndex ON "absenceblocks" (user_nr);

create table absencedays (
  absenceday_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  absenceblock_nr UNIQUEIDENTIFIER default '{11111111-1111-1111-1111-111111111111}',
  absencetype_nr UNIQUEIDENTIFIER,
  itemdate DATETIME,
  hours REAL default 0,
  daytime INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX absencedaysuser_nrIndex ON "absencedays" (user_nr);

create table absencetypes (
  absencetype_nr UNIQUEIDENTIFIER PRIMARY KEY,
  shortcut NVARCHAR(5),
  absencetypename NVARCHAR(40),
  comment NTEXT,
  category INTEGER default 0,
  substituteneeded INTEGER default 0,
  approvalneeded INTEGER default 0,
  halfday INTEGER default 0,
  color INTEGER default 0,
  active INTEGER default 1,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table holidaycalendars (
  holidaycalendar_nr UNIQUEIDENTIFIER PRIMARY KEY,
  calendarname NVARCHAR(80),
  state NVARCHAR(40),
  countrycode NVARCHAR(2),
  active INTEGER default 1,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table holidays (
  holiday_nr UNIQUEIDENTIFIER PRIMARY KEY,
  holidaycalendar_nr UNIQUEIDENTIFIER,
  holidaytemplate_nr UNIQUEIDENTIFIER,
  "year" INTEGER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

CREATE INDEX holidaysyearIndex ON "holidays" ("year");

create table holidaytemplates (
  holidaytemplate_nr UNIQUEIDENTIFIER PRIMARY KEY,
  holidayname NVARCHAR(40),
  date_holiday DATETIME,
  halfday INTEGER default 0,
  holidaytype INTEGER default 0,
  countrycode NVARCHAR(20),
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table workmodelweeks (
  workmodelweek_nr UNIQUEIDENTIFIER PRIMARY KEY,
  weekmodelname NVARCHAR(80),
  weekmodelshortcut NVARCHAR(10),
  hoursweek REAL,
  hoursmonth REAL,
  hoursmode INTEGER default 0,
  active INTEGER default 1,
  flextimeactive INTEGER default 1,
  coretimeactive INTEGER default 1,
  frametimeactive INTEGER default 1,
  shortworkactive INTEGER default 0,
  canworkonholidays INTEGER default 0,
  canworkonvacation INTEGER default 0,
  breakmode INTEGER default 0,
  roundmode INTEGER default 0,
  vacationvalueactive INTEGER default 0,
  vacationvalue REAL default 0,
  comment NTEXT,
  workmodelday1_nr UNIQUEIDENTIFIER,
  workmodelday2_nr UNIQUEIDENTIFIER,
  workmodelday3_nr UNIQUEIDENTIFIER,
  workmodelday4_nr UNIQUEIDENTIFIER,
  workmodelday5_nr UNIQUEIDENTIFIER,
  workmodelday6_nr UNIQUEIDENTIFIER,
  workmodelday7_nr UNIQUEIDENTIFIER,
  overtimerule_nr UNIQUEIDENTIFIER,
  breaktimerule_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table workmodeldays (
  workmodelday_nr UNIQUEIDENTIFIER PRIMARY KEY,
  daymodelname NVARCHAR(80),
  daymodelshortcut NVARCHAR(10),
  hoursday REAL default 0,
  shortworkhoursday REAL default 0,
  active INTEGER default 1,
  coretime_from DATETIME,
  coretime_till DATETIME,
  frametime_from DATETIME,
  frametime_till DATETIME,
  flextime_from DATETIME,
  flextime_till DATETIME,
  presencemandatory INTEGER default 0,
  shiftnumber INTEGER default 0,
  flexibreakhours REAL,
  fixedbreak1_from DATETIME,
  fixedbreak1_till DATETIME,
  fixedbreak1_type INTEGER default 0,
  fixedbreak1_hours REAL default 0,
  fixedbreak2_from DATETIME,
  fixedbreak2_till DATETIME,
  fixedbreak2_type INTEGER default 0,
  fixedbreak2_hours REAL default 0,
  fixedbreak3_from DATETIME,
  fixedbreak3_till DATETIME,
  fixedbreak3_type INTEGER default 0,
  fixedbreak3_hours REAL default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table overtimerules (
  overtimerule_nr UNIQUEIDENTIFIER PRIMARY KEY,
  rulename NVARCHAR(80),
  ruleshortcut NVARCHAR(10),
  compensatedhoursday REAL default 0,
  compensatedhoursmonth REAL default 0,
  cuthours REAL default 0,
  cuthoursmode INTEGER default 0,
  notifyhours REAL default 0,
  notifyhoursmode INTEGER default 0,
  factor_saturday INTEGER default 100,
  factor_sunday INTEGER default 100,
  factor_holiday INTEGER default 100,
  factor_extracharge50 INTEGER default 50,
  factor_extracharge100 INTEGER default 100,
  extracharge50_from DATETIME,
  extracharge50_till DATETIME,
  extracharge100_from DATETIME,
  extracharge100_till DATETIME,
  active INTEGER default 1,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

create table breaktimerules (
  breaktimerule_nr UNIQUEIDENTIFIER PRIMARY KEY,
  breakrulename NVARCHAR(80),
  breakruleshortcut NVARCHAR(10),
  maximumworkhoursday REAL default 11,
  minimumbreakminutes INTEGER default 0,
  minimumbreakmode INTEGER default 2,
  minimumbreakshowhint INTEGER default 1,
  rule1_workhours REAL default 0,
  rule1_breakminutes INTEGER default 0,
  rule2_workhours REAL default 0,
  rule2_breakminutes INTEGER default 0,
  rule3_workhours REAL default 0,
  rule3_breakminutes INTEGER default 0,
  active INTEGER default 1,
  breakrulemode INTEGER default 2,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  storniertvon_nr UNIQUEIDENTIFIER,
  lastchange DATETIME,
  lastchangeby_nr UNIQUEIDENTIFIER
);

ALTER TABLE absenceblocks ADD halfday_begin integer NULL DEFAULT 0;

ALTER TABLE invoiceitems ADD daterange_todo_nr uniqueidentifier NULL;

ALTER TABLE users ADD cardnumber nvarchar(30) NULL;

create table stampcards (
  stampcard_nr UNIQUEIDENTIFIER PRIMARY KEY,
  cardnumber NVARCHAR(40),
  stampcardname NVARCHAR(40),
  comment NTEXT,
  active INTEGER default 1,
  cardid INTEGER,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

create table stampcardusers (
  stampcarduser_nr UNIQUEIDENTIFIER PRIMARY KEY,
  stampcard_nr UNIQUEIDENTIFIER,
  user_nr UNIQUEIDENTIFIER,
  active INTEGER default 1,
  date_valid_begin DATETIME,
  date_valid_end DATETIME,
  date_firstused DATETIME,
  date_lastused DATETIME,
  usecount INTEGER default 0,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX stampcardusersuser_nrIndex ON "stampcardusers" (user_nr);

CREATE INDEX stampcardusersstampcard_nrIndex ON "stampcardusers" (stampcard_nr);

create table cardreaders (
  cardreader_nr UNIQUEIDENTIFIER PRIMARY KEY,
  ip NVARCHAR(20),
  readername NVARCHAR(40),
  modelname NVARCHAR(40),
  port INTEGER default 8000,
  id INTEGER,
  serial INTEGER,
  activemode INTEGER default 0,
  activemodeport INTEGER default 8000,
  PollingInterval INTEGER default 5,
  Timeout INTEGER default 3000,
  firmwareversion NVARCHAR(20),
  comment NTEXT,
  active INTEGER default 1,
  creator_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX cardreadersserialIndex ON "cardreaders" (serial);

create table cardreaderlog (
  cardreaderlog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  cardreader_nr UNIQUEIDENTIFIER,
  logtype INTEGER default 0,
  errornumber INTEGER,
  errortext NVARCHAR(80),
  logmessage NTEXT,
  firmwareversion NVARCHAR(20),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX cardreaderlogcardreader_nrIndex ON "cardreaderlog" (cardreader_nr);

create table cardreadercommands (
  cardreadercommand_nr UNIQUEIDENTIFIER PRIMARY KEY,
  cardreader_nr UNIQUEIDENTIFIER,
  commandtype INTEGER default 0,
  commandnumber INTEGER,
  commandparameter NVARCHAR(200),
  errornumber INTEGER,
  errortext NVARCHAR(80),
  date_tobeexecuted DATETIME,
  date_executed DATETIME,
  date_success DATETIME,
  failcounter INTEGER default 0,
  date_created DATETIME
);

CREATE INDEX cardreadercommandscardreader_nrIndex ON "cardreadercommands" (cardreader_nr);

ALTER TABLE invoices ADD vatmode integer NULL;

ALTER TABLE quotes ADD vatmode integer NULL;

ALTER TABLE invoices ADD payment_prepaid money NULL DEFAULT 0;

ALTER TABLE invoices ADD predecessor_invoice_nr uniqueidentifier NULL;

ALTER TABLE invoices ADD predecessor_invoicenumber nvarchar(40) NULL;

ALTER TABLE invoices ADD predecessor_orderpos integer NULL;

ALTER TABLE invoices ADD additionalfields ntext NULL;

ALTER TABLE invoiceitems ADD partialpaymentinvoicenumber nvarchar(40) NULL;

ALTER TABLE invoiceitems ADD downpaymentprice money NULL DEFAULT 0;

ALTER TABLE invoiceitems ADD downpaymentpercentage real NULL DEFAULT 100;

ALTER TABLE invoiceitems ADD pricesum money NULL DEFAULT 0;

ALTER TABLE invoices ADD framecontractnumber nvarchar(40) NULL;

ALTER TABLE employments ADD supervisormode integer NULL;

ALTER TABLE employments ADD shiftmode integer NULL DEFAULT 0;

ALTER TABLE employments ADD evenworkmodelweek_nr uniqueidentifier NULL;

ALTER TABLE employments ADD oddworkmodelweek_nr uniqueidentifier NULL;

ALTER TABLE vacationrequests ADD approver_nr uniqueidentifier NULL;

ALTER TABLE vacationrequests ADD checkedby_nr uniqueidentifier NULL;

ALTER TABLE vacationrequests ADD date_checked datetime NULL;

ALTER TABLE todo ADD incharge_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table absencedayslog (
  absencedayslog_nr UNIQUEIDENTIFIER PRIMARY KEY,
  user_nr UNIQUEIDENTIFIER,
  absenceday_nr UNIQUEIDENTIFIER,
  changemode INTEGER,
  itemdate DATETIME,
  hours REAL default 0,
  daytime INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER
);

ALTER TABLE system ADD projecttypemode integer NULL DEFAULT 0;

create table workgroupprojecttypes (
  workgroupprojecttype_nr UNIQUEIDENTIFIER PRIMARY KEY,
  projecttype_nr UNIQUEIDENTIFIER,
  workgroup_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table workareas (
  workarea_nr UNIQUEIDENTIFIER PRIMARY KEY,
  workareaname NVARCHAR(200),
  shortcut NVARCHAR(10),
  active INTEGER default 1,
  color INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table workprocesses (
  workprocess_nr UNIQUEIDENTIFIER PRIMARY KEY,
  workprocessname NVARCHAR(200),
  shortcut NVARCHAR(10),
  active INTEGER default 1,
  color INTEGER default 0,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table workareaprocesses (
  workareaprocess_nr UNIQUEIDENTIFIER PRIMARY KEY,
  workarea_nr UNIQUEIDENTIFIER,
  workprocess_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

create table workprocessactivities (
  workprocessactivity_nr UNIQUEIDENTIFIER PRIMARY KEY,
  workprocess_nr UNIQUEIDENTIFIER,
  activity_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE overtimeaccounts ADD overflowactive integer NULL DEFAULT 0;

ALTER TABLE workmodelweeks ADD isfixedworkday1 integer NULL DEFAULT 0;

ALTER TABLE workmodelweeks ADD isfixedworkday2 integer NULL DEFAULT 0;

ALTER TABLE workmodelweeks ADD isfixedworkday3 integer NULL DEFAULT 0;

ALTER TABLE workmodelweeks ADD isfixedworkday4 integer NULL DEFAULT 0;

ALTER TABLE workmodelweeks ADD isfixedworkday5 integer NULL DEFAULT 0;

ALTER TABLE workmodelweeks ADD isfixedworkday6 integer NULL DEFAULT 0;

ALTER TABLE workmodelweeks ADD isfixedworkday7 integer NULL DEFAULT 0;

ALTER TABLE workmodeldays ADD daymode integer NULL DEFAULT 0;

ALTER TABLE workplaces ADD shortcut nvarchar(10) NULL;

ALTER TABLE catalogitems ADD userdefined1 nvarchar(80) NULL;

ALTER TABLE catalogitems ADD userdefined2 nvarchar(80) NULL;

ALTER TABLE catalogitems ADD userdefined3 nvarchar(80) NULL;

ALTER TABLE catalogitems ADD userdefined4 nvarchar(80) NULL;

ALTER TABLE catalogitems ADD userdefined5 nvarchar(80) NULL;

ALTER TABLE projectitems ADD workarea_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE projectitems ADD workprocess_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE times ADD ticketnumber nvarchar(20) NULL;

ALTER TABLE times ADD workarea_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE times ADD workprocess_nr uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX worktimestampsuser_nrstamptimeIndex ON "worktimestamps" (user_nr,stamptime);

CREATE INDEX worktimestampsuser_nrworktimestamp_pair_nrIndex ON "worktimestamps" (user_nr,worktimestamp_pair_nr);

CREATE INDEX worktimetotalsuser_nrfromtimeIndex ON "worktimetotals" (user_nr,fromtime);

CREATE INDEX projectsparent_project_nrIndex ON "projects" (parent_project_nr);

CREATE INDEX timesproject_nrfromtimeIndex ON "times" (project_nr,fromtime);

CREATE INDEX timesinvoiceitem_nrIndex ON "times" (invoiceitem_nr);

create table mailimports (
  mailimport_nr UNIQUEIDENTIFIER PRIMARY KEY,
  mailkey NVARCHAR(250),
  mailsource NVARCHAR(200),
  mailfolder NVARCHAR(250),
  targetkind INTEGER default 0,
  target_nr UNIQUEIDENTIFIER,
  date_created DATETIME,
  creator_nr UNIQUEIDENTIFIER,
  lastchange DATETIME
);

CREATE INDEX mailimportsmailkeyIndex ON "mailimports" (mailkey);

CREATE INDEX mailimportstarget_nrIndex ON "mailimports" (target_nr);

CREATE INDEX userscardnumberIndex ON "users" (cardnumber);

