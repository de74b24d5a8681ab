drop table _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table [system] ( system_nr uniqueidentifier PRIMARY KEY, database_nr uniqueidentifier, patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings TEXT, serverip VARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext IMAGE, userfields TEXT, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5);

create table patchlog ( patchlog_nr uniqueidentifier PRIMARY KEY, date_created DATETIME, username VARCHAR(20) NULL, oldpatchlevel INTEGER, newpatchlevel INTEGER, appname VARCHAR(80) NULL, appversion VARCHAR(20) NULL, successfull INTEGER, errors TEXT NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

drop table _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table users (
  user_nr uniqueidentifier PRIMARY KEY,
  lastname VARCHAR(50),
  firstname VARCHAR(50),
  shortcut VARCHAR(50),
  [password] VARCHAR(80) NULL,
  email VARCHAR(128) NULL,
  persnr INTEGER NULL,
  admin INTEGER NULL default 0,
  active INTEGER NULL default 1,
  activeproject_nr uniqueidentifier NULL,
  lastactiveproject_nr uniqueidentifier NULL,
  activetodo_nr uniqueidentifier NULL,
  lastactivetodo_nr uniqueidentifier NULL,
  securitylevel INTEGER NULL default 0,
  hasreporting INTEGER NULL default 0,
  billingunit INTEGER NULL default 60,
  priceperbillingunit MONEY NULL default 0,
  priceperbillingunitinternal MONEY NULL default 0,
  daysweek INTEGER NULL default 5,
  hoursday FLOAT NULL default 8,
  hoursdayplan FLOAT NULL default 7,
  isloggedin INTEGER NULL default 0,
  lastlogin DATETIME NULL,
  lastlogout DATETIME NULL,
  logincomputer VARCHAR(80) NULL,
  logincomputerspermitted VARCHAR(80) NULL,
  changepwonlogin INTEGER NULL default 0,
  costcenter VARCHAR(20) NULL,
  sendemailreportsto VARCHAR(200) NULL,
  settings TEXT NULL,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier NULL,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier NULL,
  lastchange DATETIME NULL
);

create table projecttypes (
  projecttype_nr uniqueidentifier PRIMARY KEY,
  typename VARCHAR(80),
  icon INTEGER,
  active INTEGER default 1,
  description VARCHAR(255) NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier NULL,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

create table todogroups (
  todogroup_nr uniqueidentifier PRIMARY KEY,
  groupname VARCHAR(80),
  color INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

create table todocategory (
  todocategory_nr uniqueidentifier PRIMARY KEY,
  categoryname VARCHAR(80),
  comment VARCHAR(80) NULL,
  color INTEGER,
  active INTEGER default 1,
  storniert DATETIME,
  lastchange DATETIME
);

create table rights (
  right_nr uniqueidentifier PRIMARY KEY,
  rightname VARCHAR(160),
  rightsgroup INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table usergroups (
  usergroup_nr uniqueidentifier PRIMARY KEY,
  groupname VARCHAR(80),
  description VARCHAR(255) NULL,
  isdefault INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table usergrouprights (
  usergroupright_nr uniqueidentifier PRIMARY KEY,
  right_nr uniqueidentifier,
  usergroup_nr uniqueidentifier,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table userusergroups (
  userusergroup_nr uniqueidentifier PRIMARY KEY,
  usergroup_nr uniqueidentifier,
  user_nr uniqueidentifier,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table workgroups (
  workgroup_nr uniqueidentifier PRIMARY KEY,
  groupname VARCHAR(80),
  icon INTEGER,
  description VARCHAR(255) NULL,
  isdefault INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table workgroupusers (
  workgroupuser_nr uniqueidentifier PRIMARY KEY,
  workgroup_nr uniqueidentifier,
  user_nr uniqueidentifier,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table clients (
  client_nr uniqueidentifier PRIMARY KEY,
  info TEXT NULL,
  clientreference VARCHAR(20) NULL,
  clientid INTEGER NULL,
  active INTEGER default 1,
  clientname VARCHAR(100) NULL,
  vatid VARCHAR(18) NULL,
  hasvat INTEGER default 1,
  relationstate INTEGER default 0,
  relationstatedate DATETIME NULL,
  relationcomment TEXT NULL,
  keywords VARCHAR(80) NULL,
  billingunit INTEGER default 60,
  priceperbillingunit MONEY default 0,
  userdefined1 VARCHAR(40) NULL,
  userdefined2 VARCHAR(40) NULL,
  userdefined3 VARCHAR(40) NULL,
  userdefined4 VARCHAR(40) NULL,
  userdefined5 VARCHAR(40) NULL,
  userdefined6 VARCHAR(40) NULL,
  userdefined7 VARCHAR(40) NULL,
  userdefined8 VARCHAR(40) NULL,
  userdefined9 VARCHAR(40) NULL,
  userdefined10 VARCHAR(40) NULL,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier NULL,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier NULL,
  lastchange DATETIME NULL
);

create table contacts (
  contact_nr uniqueidentifier PRIMARY KEY,
  client_nr uniqueidentifier,
  contacttype INTEGER,
  name VARCHAR(50) NULL,
  description VARCHAR(50) NULL,
  comment TEXT NULL,
  active INTEGER default 1,
  phone1 VARCHAR(40),
  phone2 VARCHAR(40),
  fax VARCHAR(40),
  mobile VARCHAR(40),
  email1 VARCHAR(80),
  email2 VARCHAR(80),
  address1 VARCHAR(40),
  address2 VARCHAR(40),
  zip VARCHAR(10),
  city VARCHAR(40),
  state VARCHAR(40),
  country VARCHAR(20),
  website VARCHAR(255),
  salutation INTEGER,
  title VARCHAR(20),
  birthday DATETIME NULL,
  textualaddress TEXT NULL,
  imported INTEGER default 0,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME NULL
);

create table projects (
  project_nr uniqueidentifier PRIMARY KEY,
  client_nr uniqueidentifier NULL default '{11111111-1111-1111-1111-111111111111}',
  user_nr uniqueidentifier NULL default '{11111111-1111-1111-1111-111111111111}',
  subprojectorder INTEGER default 0,
  projectname VARCHAR(80),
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
  projectnumber VARCHAR(25) NULL,
  comment TEXT NULL,
  description VARCHAR(255),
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
  projecttype_nr uniqueidentifier NULL default '{11111111-1111-1111-1111-111111111111}',
  parent_project_nr uniqueidentifier NULL,
  addhistorymode INTEGER default 0,
  addhistorytext TEXT NULL,
  addtimestampmode INTEGER default 0,
  addtimestamptext TEXT NULL,
  progressmode INTEGER NULL,
  progressquery INTEGER NULL default 0,
  notifyonprogress INTEGER default 0,
  notifyonstatechange INTEGER default 0,
  notifyonquickreport INTEGER default 0,
  notifyonprogressvalue INTEGER NULL,
  notifyonprogresstext TEXT NULL,
  notifyonquickreporttext TEXT NULL,
  notifyonstatechangetext TEXT NULL,
  notifyonprogressrecepients VARCHAR(255) NULL,
  notifyonquickreportrecepients VARCHAR(255) NULL,
  notifyonstatechangerecepients VARCHAR(255) NULL,
  menuitem INTEGER NULL default 0,
  submenu INTEGER default 0,
  blinking INTEGER default 0,
  noidlepause INTEGER default 0,
  archived DATETIME NULL,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier NULL,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier NULL,
  lastchange DATETIME NULL
);

CREATE INDEX projectsproject_nrIndex ON [projects] (project_nr);

CREATE INDEX projectsuser_nrIndex ON [projects] (user_nr);

create table notes (
  note_nr uniqueidentifier PRIMARY KEY,
  client_nr uniqueidentifier,
  project_nr uniqueidentifier,
  subject VARCHAR(80) NULL,
  [text] TEXT NULL,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

CREATE INDEX notesclient_nrIndex ON [notes] (client_nr);

CREATE INDEX notesproject_nrIndex ON [notes] (project_nr);

create table todo (
  todo_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  user_nr uniqueidentifier,
  itemdate DATETIME,
  donedate DATETIME,
  readdate DATETIME,
  priority INTEGER NULL default 3,
  todotype INTEGER NULL default 0,
  todonumber INTEGER,
  progress INTEGER NULL default 0,
  taskstate INTEGER NULL default 0,
  taskstatecomment TEXT NULL,
  [text] VARCHAR(128) NULL,
  [comment] TEXT NULL,
  tobedonefrom DATETIME,
  tobedonetill DATETIME,
  color INTEGER,
  minutesestimated INTEGER NULL default 0,
  minutesneeded INTEGER NULL default 0,
  todocategory_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

CREATE INDEX todotodo_nrIndex ON [todo] (todo_nr);

CREATE INDEX todoproject_nrIndex ON [todo] (project_nr);

CREATE INDEX todouser_nrIndex ON [todo] (user_nr);

CREATE INDEX todoitemdateIndex ON [todo] (itemdate);

create table times (
  times_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier NULL,
  user_nr uniqueidentifier NULL,
  itemdate DATETIME NULL,
  fromtime DATETIME,
  tilltime DATETIME,
  minutesneeded INTEGER,
  comment TEXT NULL,
  manualentry INTEGER default 0,
  state INTEGER default 0,
  fulltimestampmode INTEGER default 0,
  tilltimebeforerounding DATETIME NULL,
  todo_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  projectitem_nr uniqueidentifier NULL,
  invoiceitem_nr uniqueidentifier NULL,
  creator_nr uniqueidentifier NULL,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME NULL,
  lastchangeby_nr uniqueidentifier NULL
);

CREATE INDEX timestimes_nrIndex ON [times] (times_nr);

CREATE INDEX timesproject_nrIndex ON [times] (project_nr);

CREATE INDEX timesuser_nrIndex ON [times] (user_nr);

CREATE INDEX timestodo_nrIndex ON [times] (todo_nr);

create table history (
  history_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  user_nr uniqueidentifier,
  itemdate DATETIME,
  [text] TEXT NULL,
  todo_nr uniqueidentifier NULL,
  times_nr uniqueidentifier NULL,
  [system] INTEGER default 0,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier NULL,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier NULL,
  lastchange DATETIME NULL
);

CREATE INDEX historyhistory_nrIndex ON [history] (history_nr);

CREATE INDEX historyproject_nrIndex ON [history] (project_nr);

CREATE INDEX historyuser_nrIndex ON [history] (user_nr);

CREATE INDEX historyitemdateIndex ON [history] (itemdate);

create table documentfolders (
  documentfolder_nr uniqueidentifier PRIMARY KEY,
  foldername VARCHAR(80),
  comment TEXT NULL,
  parent_document_folder_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table documents (
  document_nr uniqueidentifier PRIMARY KEY,
  originaldocument_nr uniqueidentifier,
  title VARCHAR(80) NULL,
  filename VARCHAR(255),
  filecontent IMAGE NULL,
  filedate DATETIME NULL,
  filesize INTEGER NULL,
  version VARCHAR(10) NULL,
  keywords VARCHAR(255) NULL,
  [password] VARCHAR(80) NULL,
  state INTEGER default 0,
  type INTEGER NULL,
  documentfolder_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  documentnumber INTEGER NULL,
  comment TEXT NULL,
  securitylevel INTEGER default 0,
  parameter VARCHAR(255) NULL,
  projectglobal INTEGER default 0,
  showintimepanel INTEGER default 0,
  checkedoutdate DATETIME NULL,
  checkedoutby_nr uniqueidentifier NULL,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  lastchangeby_nr uniqueidentifier NULL,
  creator_nr uniqueidentifier NULL,
  date_created DATETIME NULL
);

create table documentprojects (
  documentproject_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  document_nr uniqueidentifier,
  parent_project_nr uniqueidentifier,
  client_nr uniqueidentifier,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier,
  storniert DATETIME NULL,
  lastchange DATETIME
);

CREATE INDEX documentprojectsdocument_nrIndex ON [documentprojects] (document_nr);

CREATE INDEX documentprojectsproject_nrIndex ON [documentprojects] (project_nr);

CREATE INDEX documentprojectsclient_nrIndex ON [documentprojects] (client_nr);

create table projectprogress (
  projectprogress_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  user_nr uniqueidentifier,
  itemdate DATETIME,
  state INTEGER,
  progress INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectprogressproject_nrIndex ON [projectprogress] (project_nr);

create table reportpresets (
  ReportPreset_Nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  report_nr uniqueidentifier,
  filename VARCHAR(80),
  presetname VARCHAR(80),
  presets TEXT
);

create table reports (
  report_nr uniqueidentifier PRIMARY KEY,
  reportname VARCHAR(80),
  description TEXT,
  filename VARCHAR(255),
  securitylevel INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

create table reportgroups (
  reportgroup_nr uniqueidentifier PRIMARY KEY,
  groupname VARCHAR(80),
  description TEXT,
  storniert DATETIME,
  lastchange DATETIME
);

create table reportreportgroups (
  reportreportgroup_nr uniqueidentifier PRIMARY KEY,
  report_nr uniqueidentifier,
  reportgroup_nr uniqueidentifier,
  visible INTEGER default 1,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX reportreportgroupsreportgroup_nrIndex ON [reportreportgroups] (reportgroup_nr);

CREATE INDEX reportreportgroupsreport_nrIndex ON [reportreportgroups] (report_nr);

create table reportworkgroups (
  reportworkgroup_nr uniqueidentifier PRIMARY KEY,
  report_nr uniqueidentifier,
  workgroup_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX reportworkgroupsWorkgroup_NrIndex ON [reportworkgroups] (Workgroup_Nr);

CREATE INDEX reportworkgroupsreport_nrIndex ON [reportworkgroups] (report_nr);

create table syncdefs (
  syncdef_nr uniqueidentifier PRIMARY KEY,
  tablename VARCHAR(50),
  fieldnames TEXT,
  order_id INTEGER,
  lastchange DATETIME
);

create table syncclients (
  syncclient_nr uniqueidentifier PRIMARY KEY,
  clientdatabase_nr uniqueidentifier,
  serverdatabase_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_created DATETIME,
  params TEXT,
  IsActive INTEGER,
  LastSyncDate DATETIME,
  lastchange DATETIME,
  storniert DATETIME
);

CREATE INDEX syncclientsuser_nrIndex ON [syncclients] (user_nr);

create table syncruns (
  syncrun_nr uniqueidentifier PRIMARY KEY,
  syncclient_nr uniqueidentifier,
  serverrun_id INTEGER,
  serverdatabase_nr uniqueidentifier,
  timestart DATETIME,
  timeend DATETIME,
  patchlevel INTEGER,
  appname VARCHAR(80),
  appversion VARCHAR(20),
  errors INTEGER,
  warnings INTEGER,
  syncmode INTEGER,
  outputfilename VARCHAR(255)
);

CREATE INDEX syncrunsserverdatabase_nrIndex ON [syncruns] (serverdatabase_nr);

CREATE INDEX syncrunssyncclient_nrIndex ON [syncruns] (syncclient_nr);

CREATE INDEX syncrunstimestartIndex ON [syncruns] (timestart);

CREATE INDEX syncrunstimeendIndex ON [syncruns] (timeend);

create table syncitems (
  syncitem_nr uniqueidentifier PRIMARY KEY,
  syncclient_nr uniqueidentifier,
  tablename VARCHAR(50),
  guid_nr uniqueidentifier,
  server INTEGER,
  result INTEGER,
  lastchange DATETIME
);

CREATE INDEX syncitemssyncclient_nrIndex ON [syncitems] (syncclient_nr);

create table synclog (
  synclog_nr uniqueidentifier PRIMARY KEY,
  syncrun_nr uniqueidentifier,
  tablename VARCHAR(50),
  guid_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_created DATETIME
);

CREATE INDEX syncloguser_nrIndex ON [synclog] (user_nr);

create table itemcategory (
  itemcategory_nr uniqueidentifier PRIMARY KEY,
  itemcategoryname VARCHAR(80),
  color INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table itemunits (
  itemunit_nr uniqueidentifier PRIMARY KEY,
  itemunitname VARCHAR(80),
  shortcut VARCHAR(8),
  active INTEGER,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table catalogitems (
  catalogitem_nr uniqueidentifier PRIMARY KEY,
  itemname VARCHAR(200),
  itemnumber INTEGER,
  comment TEXT NULL,
  vatpercentage FLOAT,
  itemcategory_nr uniqueidentifier,
  itemunit_nr uniqueidentifier,
  accountable INTEGER,
  active INTEGER,
  price_payable MONEY,
  price_accountable MONEY,
  quantity FLOAT,
  storniert DATETIME,
  lastchange DATETIME
);

create table clientcategory (
  clientcategory_nr uniqueidentifier PRIMARY KEY,
  categoryname VARCHAR(80),
  comment TEXT NULL,
  active INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

create table clientclientcategory (
  clientclientcategory_nr uniqueidentifier PRIMARY KEY,
  client_nr uniqueidentifier,
  clientcategory_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX clientclientcategoryclientcategory_nrIndex ON [clientclientcategory] (clientcategory_nr);

create table clientselection (
  clientselection_nr uniqueidentifier PRIMARY KEY,
  selectionname VARCHAR(80),
  comment TEXT NULL,
  selectioncount INTEGER,
  selectionguids TEXT NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table reminders (
  reminder_nr uniqueidentifier PRIMARY KEY,
  tablename VARCHAR(50),
  guid_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_due DATETIME,
  state INTEGER,
  comment TEXT NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX remindersuser_nrIndex ON [reminders] (user_nr);

CREATE INDEX reminderstablenameIndex ON [reminders] (tablename);

create table projectitems (
  projectitem_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  user_nr uniqueidentifier,
  catalogitem_nr uniqueidentifier,
  itemdate DATETIME,
  projectitemname VARCHAR(200),
  comment TEXT NULL,
  location VARCHAR(160) NULL,
  accountable INTEGER,
  quantity FLOAT,
  price_accountable MONEY,
  price_payable MONEY,
  itemunit_nr uniqueidentifier,
  daterange_from DATETIME,
  daterange_till DATETIME,
  daterange_minutesneeded INTEGER,
  daterange_subprojects INTEGER,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectitemsuser_nrIndex ON [projectitems] (user_nr);

CREATE INDEX projectitemsproject_nrIndex ON [projectitems] (project_nr);

create table invoices (
  invoice_nr uniqueidentifier PRIMARY KEY,
  invoicedate DATETIME,
  invoicename VARCHAR(80),
  invoicenumber VARCHAR(40),
  invoicecomment TEXT NULL,
  date_due DATETIME,
  date_printed DATETIME,
  date_payed DATETIME,
  date_reminder DATETIME,
  client_nr uniqueidentifier,
  project_nr uniqueidentifier,
  total MONEY,
  vat MONEY,
  hasvat INTEGER,
  comment TEXT NULL,
  contact_nr uniqueidentifier,
  shipping_contact_nr uniqueidentifier,
  paymentterms VARCHAR(120) NULL,
  templatename VARCHAR(80) NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX invoicesclient_nrIndex ON [invoices] (client_nr);

create table invoiceitems (
  invoiceitem_nr uniqueidentifier PRIMARY KEY,
  itemdate DATETIME,
  itemtext TEXT,
  invoice_nr uniqueidentifier,
  itemunit_nr uniqueidentifier,
  projectitem_nr uniqueidentifier,
  catalogitem_nr uniqueidentifier,
  quantity FLOAT,
  price MONEY,
  total MONEY,
  vat MONEY,
  vatpercentage FLOAT,
  orderpos INTEGER,
  comment TEXT NULL,
  daterange_project_nr uniqueidentifier,
  daterange_from DATETIME,
  daterange_till DATETIME,
  daterange_minutesneeded INTEGER,
  daterange_subprojects INTEGER,
  daterange_hidehours INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX invoiceitemsinvoice_nrIndex ON [invoiceitems] (invoice_nr);

create table logbook (
  logbook_nr uniqueidentifier PRIMARY KEY,
  date_error_resolved DATETIME,
  storniert DATETIME,
  patchlevel INTEGER,
  appversion VARCHAR(20) NULL,
  computername VARCHAR(20),
  username VARCHAR(40),
  entrytype INTEGER,
  errorcode INTEGER,
  errorresolved INTEGER,
  logtext TEXT NULL,
  notificationobject INTEGER,
  notificationobject_nr uniqueidentifier,
  creator_nr uniqueidentifier,
  date_created DATETIME
);

create table messaging (
  messaging_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  date_done DATETIME,
  date_valid_till DATETIME,
  messagetype INTEGER,
  command INTEGER,
  parameter TEXT NULL,
  notificationobject INTEGER,
  notificationobject_nr uniqueidentifier,
  result INTEGER,
  creator_nr uniqueidentifier,
  date_created DATETIME
);

create table updatelog (
  updatelog_nr uniqueidentifier PRIMARY KEY,
  username VARCHAR(40),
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
  oldappversion VARCHAR(20) NULL,
  newappversion VARCHAR(20) NULL,
  document_nr uniqueidentifier,
  command INTEGER,
  comment TEXT NULL,
  logbook TEXT NULL,
  sourcepath TEXT NULL,
  destpath TEXT NULL,
  result INTEGER,
  storniert DATETIME,
  date_created DATETIME
);

create table textphrases (
  textphrase_nr uniqueidentifier PRIMARY KEY,
  shortcut VARCHAR(5),
  textphrase TEXT NULL,
  groupid INTEGER,
  active INTEGER,
  isglobal INTEGER,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table userprojects (
  userproject_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  user_nr uniqueidentifier,
  shortcut INTEGER,
  timeactivated DATETIME,
  minutesneeded INTEGER default 0,
  progress INTEGER default 0,
  favouritecounter INTEGER default 0,
  menuitem INTEGER default 0,
  submenu INTEGER default 0,
  laststarted DATETIME,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX userprojectsproject_nrIndex ON [userprojects] (project_nr);

CREATE INDEX userprojectsuser_nrIndex ON [userprojects] (user_nr);

CREATE UNIQUE INDEX systemsystem_nr_PKIndex ON [system] ([system_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX clientsclient_nr_PKIndex ON [clients] ([client_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX usersuser_nr_PKIndex ON [users] ([user_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX projectsproject_nr_PKIndex ON [projects] ([project_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX timestimes_nr_PKIndex ON [times] ([times_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX todotodo_nr_PKIndex ON [todo] ([todo_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX projecttypesprojecttype_nr_PKIndex ON [projecttypes] ([projecttype_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX historyhistory_nr_PKIndex ON [history] ([history_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX contactscontact_nr_PKIndex ON [contacts] ([contact_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX userprojectsuserproject_nr_PKIndex ON [userprojects] ([userproject_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX systemsystem_nr_PKIndex ON [system] ([system_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX syncclientssyncclient_nr_PKIndex ON [syncclients] ([syncclient_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX remindersreminder_nr_PKIndex ON [reminders] ([reminder_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX projectitemsprojectitem_nr_PKIndex ON [projectitems] ([projectitem_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX documentsdocument_nr_PKIndex ON [documents] ([document_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX itemunitsitemunit_nr_PKIndex ON [itemunits] ([itemunit_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX notesnote_nr_PKIndex ON [notes] ([note_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX catalogitemscatalogitem_nr_PKIndex ON [catalogitems] ([catalogitem_nr]) WITH PRIMARY;

CREATE UNIQUE INDEX documentfoldersdocumentfolder_nr_PKIndex ON [documentfolders] ([documentfolder_nr]) WITH PRIMARY;

ALTER TABLE [messaging] ADD [lastchange] datetime NULL;

ALTER TABLE [contacts] ADD [firstname] varchar(40) NULL;

ALTER TABLE [contacts] ADD [send_card_birthday] integer NULL DEFAULT 0;

ALTER TABLE [contacts] ADD [send_card_christmas] integer NULL DEFAULT 0;

ALTER TABLE [userprojects] ADD [minutesestimated] integer NULL DEFAULT 0;

ALTER TABLE [times] ADD [pausedsince] datetime NULL;

ALTER TABLE [users] ADD [activeprojectpausemode] integer NULL DEFAULT 0;

ALTER TABLE [users] ADD [loginmode] integer NULL DEFAULT 0;

ALTER TABLE [system] ADD [databasename] varchar(80) NULL;

ALTER TABLE [updatelog] ADD [checkupdatemode] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [isinterrupt] integer NULL DEFAULT 0;

ALTER TABLE [clients] ADD [securitylevel] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [securitylevel] integer NULL DEFAULT 0;

ALTER TABLE [clients] ADD [syncmode] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [syncmode] integer NULL DEFAULT 0;

ALTER TABLE [userprojects] ADD [syncmode] integer NULL DEFAULT 0;

ALTER TABLE [times] ADD [minutespause] integer NULL DEFAULT 0;

ALTER TABLE [times] ADD [location] varchar(160) NULL;

ALTER TABLE [times] ADD [gps_longitude_start] float NULL;

ALTER TABLE [times] ADD [gps_latitude_start] float NULL;

ALTER TABLE [times] ADD [gps_longitude_stop] float NULL;

ALTER TABLE [times] ADD [gps_latitude_stop] float NULL;

ALTER TABLE [history] ADD [location] varchar(160) NULL;

ALTER TABLE [invoiceitems] ADD [itemtype] integer NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [discountpercentage] float NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [catalogitemnumber] integer NULL;

ALTER TABLE [invoiceitems] ADD [itemcategory_nr] uniqueidentifier NULL;

ALTER TABLE [projectitems] ADD [itemtype] integer NULL DEFAULT 0;

ALTER TABLE [projectitems] ADD [projectitemstate] integer NULL DEFAULT 0;

ALTER TABLE [projectitems] ADD [itemcategory_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [catalogitems] ADD [creator_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [catalogitems] ADD [date_created] datetime NULL;

ALTER TABLE [todo] ADD [catalogitem_nr] uniqueidentifier NULL;

ALTER TABLE [todo] ADD [istemplate] integer NULL DEFAULT 0;

ALTER TABLE [todo] ADD [dependsontodo_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [todo] ADD [todogroup_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [clients] ADD [clientname_] VARCHAR(100) NULL;

ALTER TABLE [clients] DROP COLUMN [clientname];

ALTER TABLE [clients] ADD [clientname] VARCHAR(100) NULL;

ALTER TABLE [clients] DROP COLUMN [clientname_];

ALTER TABLE [clients] ADD [discountpercentage] float NULL DEFAULT 0;

ALTER TABLE [clients] ADD [paymentterms] varchar(50) NULL;

ALTER TABLE [notes] ADD [contactname] varchar(80) NULL;

ALTER TABLE [syncruns] ADD [syncrangestart] datetime NULL;

ALTER TABLE [syncruns] ADD [syncrangeend] datetime NULL;

ALTER TABLE [syncruns] ADD [recordssenttoserver] integer NULL DEFAULT 0;

ALTER TABLE [syncruns] ADD [recordsreceivedfromserver] integer NULL DEFAULT 0;

ALTER TABLE [syncclients] ADD [activationcode] varchar(10) NULL;

ALTER TABLE [rights] ADD [description] text NULL;

create table reminders_moving (
  reminder_nr uniqueidentifier PRIMARY KEY,
  tablename VARCHAR(20),
  object_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_due DATETIME,
  date_done DATETIME,
  date_last_reminded DATETIME,
  date_remind_again DATETIME,
  datemode INTEGER default 0,
  state INTEGER,
  comment TEXT NULL,
  objecttext VARCHAR(80),
  leadtime DATETIME,
  priority INTEGER default 3,
  id INTEGER default 0,
  [Action] INTEGER default 0,
  actionparams TEXT,
  repeatparams TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

drop table reminders ;

create table reminders (
  reminder_nr uniqueidentifier PRIMARY KEY,
  tablename VARCHAR(20),
  object_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_due DATETIME,
  date_done DATETIME,
  date_last_reminded DATETIME,
  date_remind_again DATETIME,
  datemode INTEGER default 0,
  state INTEGER,
  comment TEXT NULL,
  objecttext VARCHAR(80),
  leadtime DATETIME,
  priority INTEGER default 3,
  id INTEGER default 0,
  [Action] INTEGER default 0,
  actionparams TEXT,
  repeatparams TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX remindersuser_nrIndex ON [reminders] (user_nr);

CREATE INDEX reminderstablenameIndex ON [reminders] (tablename);

CREATE INDEX remindersobject_nrIndex ON [reminders] (object_nr);

drop table reminders_moving;

create table documentlinks (
  documentlink_nr uniqueidentifier PRIMARY KEY,
  document_nr uniqueidentifier,
  object_nr uniqueidentifier,
  tablename VARCHAR(30),
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX documentlinksdocument_nrIndex ON [documentlinks] (document_nr);

CREATE INDEX documentlinksobject_nrIndex ON [documentlinks] (object_nr);

create table workgroupprojects (
  workgroupproject_nr uniqueidentifier PRIMARY KEY,
  workgroup_nr uniqueidentifier,
  project_nr uniqueidentifier,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX workgroupprojectsworkgroup_nrIndex ON [workgroupprojects] (workgroup_nr);

CREATE INDEX workgroupprojectsproject_nrIndex ON [workgroupprojects] (project_nr);

create table projectcatalogitems (
  projectcatalogitems_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  catalogitem_nr uniqueidentifier,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectcatalogitemsproject_nrIndex ON [projectcatalogitems] (project_nr);

ALTER TABLE [invoiceitems] ADD [itemtext_] TEXT NULL;

ALTER TABLE [invoiceitems] DROP COLUMN [itemtext];

ALTER TABLE [invoiceitems] ADD [itemtext] TEXT NULL;

ALTER TABLE [invoiceitems] DROP COLUMN [itemtext_];

ALTER TABLE [workgroups] ADD [isdefault_] INTEGER NULL;

ALTER TABLE [workgroups] DROP COLUMN [isdefault];

ALTER TABLE [workgroups] ADD [isdefault] INTEGER NULL DEFAULT 0;

ALTER TABLE [workgroups] DROP COLUMN [isdefault_];

ALTER TABLE [usergroups] ADD [isdefault_] INTEGER NULL;

ALTER TABLE [usergroups] DROP COLUMN [isdefault];

ALTER TABLE [usergroups] ADD [isdefault] INTEGER NULL DEFAULT 0;

ALTER TABLE [usergroups] DROP COLUMN [isdefault_];

CREATE INDEX timesuser_nrtilltimestorniertIndex ON [times] (user_nr,tilltime,storniert);

CREATE INDEX userprojectsuser_nrproject_nrstorniertIndex ON [userprojects] (user_nr,project_nr,storniert);

CREATE INDEX timesuser_nrminutesneededstorniertproject_nrIndex ON [times] (user_nr,minutesneeded,storniert,project_nr);

ALTER TABLE [system] ADD [workgroupmode] integer NULL DEFAULT 0;

ALTER TABLE [system] ADD [klapienabled] integer NULL DEFAULT 1;

ALTER TABLE [users] ADD [klapienabled] integer NULL DEFAULT 1;

ALTER TABLE [workgroups] ADD [incharge_nr] uniqueidentifier NULL;

ALTER TABLE [workgroups] ADD [secondincharge_nr] uniqueidentifier NULL;

ALTER TABLE [workgroups] ADD [secondinchargeactive] integer NULL DEFAULT 0;

ALTER TABLE [workgroups] ADD [date_secondinchargeactive_from] datetime NULL;

ALTER TABLE [workgroups] ADD [date_secondinchargeactive_till] datetime NULL;

ALTER TABLE [workgroups] ADD [costcenter] varchar(20) NULL;

ALTER TABLE [workgroups] ADD [creator_nr] uniqueidentifier NULL;

ALTER TABLE [workgroups] ADD [date_created] datetime NULL;

ALTER TABLE [workgroups] ADD [shortcut] varchar(10) NULL;

ALTER TABLE [clients] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [projects] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [contacts] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [todo] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [notes] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [history] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [users] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [projectitems] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [invoices] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [catalogitems] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [workgroups] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [todocategory] ADD [lastchangeby_nr] uniqueidentifier NULL;

ALTER TABLE [workgroupusers] ADD [ismainworkgroup] integer NULL DEFAULT 0;

ALTER TABLE [workgroupusers] ADD [date_created] datetime NULL;

ALTER TABLE [users] ADD [mainworkgroup_nr] uniqueidentifier NULL;

ALTER TABLE [projects] ADD [created_workgroup_nr] uniqueidentifier NULL;

ALTER TABLE [clients] ADD [created_workgroup_nr] uniqueidentifier NULL;

ALTER TABLE [clients] ADD [color] integer NULL;

create table projectplanunits (
  projectplanunit_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_start DATETIME,
  date_end DATETIME,
  minutesestimated INTEGER,
  active INTEGER,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table projectgroups (
  projectgroup_nr uniqueidentifier PRIMARY KEY,
  groupname VARCHAR(80),
  icon INTEGER,
  description VARCHAR(255) NULL,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table projectgroupprojects (
  projectgroupproject_nr uniqueidentifier PRIMARY KEY,
  projectgroup_nr uniqueidentifier,
  project_nr uniqueidentifier,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectgroupprojectsprojectgroup_nrIndex ON [projectgroupprojects] (projectgroup_nr);

CREATE INDEX projectgroupprojectsproject_nrIndex ON [projectgroupprojects] (project_nr);

ALTER TABLE [projects] ADD [escalationstate_comment] varchar(120) NULL;

ALTER TABLE [projects] ADD [escalationstate] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [discountpercentage] float NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [isreadonly] integer NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [discountprice] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [payment_received] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [date_canceled] datetime NULL;

ALTER TABLE [system] ADD [quote_next_number] integer NULL DEFAULT 1;

ALTER TABLE [projectitems] ADD [date_accounted] datetime NULL;

create table quotes (
  quote_nr uniqueidentifier PRIMARY KEY,
  quotedate DATETIME,
  quotename VARCHAR(80),
  quotenumber VARCHAR(20),
  quotecomment TEXT NULL,
  date_printed DATETIME,
  date_reminder DATETIME,
  date_accepted DATETIME,
  date_declined DATETIME,
  date_scheduled_delivery DATETIME,
  date_tobedonefrom DATETIME,
  date_tobedonetill DATETIME,
  client_nr uniqueidentifier,
  project_nr uniqueidentifier,
  total MONEY,
  vat MONEY,
  hasvat INTEGER,
  comment TEXT NULL,
  contact_nr uniqueidentifier,
  shipping_contact_nr uniqueidentifier,
  paymentterms VARCHAR(120) NULL,
  deliveryterms VARCHAR(120) NULL,
  templatename VARCHAR(80) NULL,
  state INTEGER,
  probability INTEGER,
  discountpercentage FLOAT default 0,
  isreadonly INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  LastChangeBy_Nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX QuotesIndex ON quotes (client_nr);

create table quoteitems (
  quoteitem_nr uniqueidentifier PRIMARY KEY,
  itemdate DATETIME,
  itemtext TEXT,
  quote_nr uniqueidentifier,
  itemunit_nr uniqueidentifier,
  invoiceitem_nr uniqueidentifier NULL,
  catalogitem_nr uniqueidentifier,
  itemcategory_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  itemtype INTEGER default 0,
  discountpercentage FLOAT default 0,
  discountprice MONEY default 0,
  catalogitemnumber INTEGER,
  isproject INTEGER default 0,
  quantity FLOAT,
  price MONEY,
  total MONEY,
  vat MONEY,
  vatpercentage FLOAT,
  orderpos INTEGER,
  comment TEXT NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  LastChangeBy_Nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX QuoteitemsIndex ON quoteitems (quote_nr);

create table invoicereminders (
  invoicereminder_nr uniqueidentifier PRIMARY KEY,
  invoice_nr uniqueidentifier,
  date_due DATETIME,
  date_sent DATETIME,
  reminderfee MONEY default 0,
  reminderlevel INTEGER default 1,
  templatename VARCHAR(50) NULL,
  comment TEXT NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  LastChangeBy_Nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr);

ALTER TABLE [invoices] ADD [quote_nr] uniqueidentifier NULL;

ALTER TABLE [quotes] ADD [textualaddress] text NULL;

ALTER TABLE [quotes] ADD [quotecommentbefore] text NULL;

ALTER TABLE [quotes] ADD [paymentterms_] VARCHAR(120) NULL;

ALTER TABLE [quotes] DROP COLUMN [paymentterms];

ALTER TABLE [quotes] ADD [paymentterms] VARCHAR(120) NULL;

ALTER TABLE [quotes] DROP COLUMN [paymentterms_];

ALTER TABLE [invoices] ADD [textualaddress] text NULL;

ALTER TABLE [invoices] ADD [invoicecommentbefore] text NULL;

ALTER TABLE [invoices] ADD [paymentterms_] VARCHAR(120) NULL;

ALTER TABLE [invoices] DROP COLUMN [paymentterms];

ALTER TABLE [invoices] ADD [paymentterms] VARCHAR(120) NULL;

ALTER TABLE [invoices] DROP COLUMN [paymentterms_];

ALTER TABLE [clients] ADD [paymentterms_] VARCHAR(120) NULL;

ALTER TABLE [clients] DROP COLUMN [paymentterms];

ALTER TABLE [clients] ADD [paymentterms] VARCHAR(120) NULL;

ALTER TABLE [clients] DROP COLUMN [paymentterms_];

ALTER TABLE [contacts] ADD [email1_] VARCHAR(80) NULL;

ALTER TABLE [contacts] DROP COLUMN [email1];

ALTER TABLE [contacts] ADD [email1] VARCHAR(80) NULL;

ALTER TABLE [contacts] DROP COLUMN [email1_];

ALTER TABLE [contacts] ADD [email2_] VARCHAR(80) NULL;

ALTER TABLE [contacts] DROP COLUMN [email2];

ALTER TABLE [contacts] ADD [email2] VARCHAR(80) NULL;

ALTER TABLE [contacts] DROP COLUMN [email2_];

ALTER TABLE [contacts] ADD [cti_active] integer NULL DEFAULT 1;

ALTER TABLE [clients] ADD [cti_incoming_active] integer NULL DEFAULT 1;

ALTER TABLE [clients] ADD [cti_outgoing_active] integer NULL DEFAULT 1;

ALTER TABLE [clients] ADD [cti_incoming_project_nr] uniqueidentifier NULL;

ALTER TABLE [clients] ADD [cti_outgoing_project_nr] uniqueidentifier NULL;

ALTER TABLE [clients] ADD [vatid_] VARCHAR(18) NULL;

ALTER TABLE [clients] DROP COLUMN [vatid];

ALTER TABLE [clients] ADD [vatid] VARCHAR(18) NULL;

ALTER TABLE [clients] DROP COLUMN [vatid_];

ALTER TABLE [catalogitems] ADD [itemname_] VARCHAR(200) NULL;

ALTER TABLE [catalogitems] DROP COLUMN [itemname];

ALTER TABLE [catalogitems] ADD [itemname] VARCHAR(200) NULL;

ALTER TABLE [catalogitems] DROP COLUMN [itemname_];

ALTER TABLE [users] ADD [applicationversion] varchar(20) NULL;

ALTER TABLE [projects] ADD [cti_phonenumber] varchar(80) NULL;

create table ctilog (
  ctilog_nr uniqueidentifier PRIMARY KEY,
  phonenumber VARCHAR(80),
  phonenumber_user VARCHAR(80),
  fromtime DATETIME,
  tilltime DATETIME,
  duration INTEGER,
  client_nr uniqueidentifier,
  contact_nr uniqueidentifier,
  project_nr uniqueidentifier,
  calltype INTEGER,
  callaction INTEGER,
  state INTEGER,
  statecomment TEXT,
  comment TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  LastChangeBy_Nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX CtilogIndex ON ctilog (client_nr);

CREATE INDEX fromtimeIndex ON ctilog (fromtime);

CREATE INDEX tilltimeIndex ON ctilog (tilltime);

ALTER TABLE [users] ADD [hascti] integer NULL DEFAULT 0;

ALTER TABLE [times] ADD [ctilog_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table todousers (
  todouser_nr uniqueidentifier PRIMARY KEY,
  todo_nr uniqueidentifier,
  user_nr uniqueidentifier,
  notificationtype INTEGER,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX todouserstodo_nrIndex ON [todousers] (todo_nr);

CREATE INDEX todousersuser_nrIndex ON [todousers] (user_nr);

create table notecategory (
  notecategory_nr uniqueidentifier PRIMARY KEY,
  categoryname VARCHAR(80),
  comment VARCHAR(80),
  color INTEGER,
  active INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE [notes] ADD [tablename] varchar(40) NULL;

CREATE INDEX notestablenameIndex ON [notes] ([tablename]);

ALTER TABLE [notes] ADD [object_nr] uniqueidentifier NULL;

CREATE INDEX notesobject_nrIndex ON [notes] ([object_nr]);

ALTER TABLE [notes] ADD [notecategory_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [notes] ADD [todo_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX notestodo_nrIndex ON [notes] ([todo_nr]);

ALTER TABLE [todo] ADD [notecount] integer NULL DEFAULT 0;

ALTER TABLE [todo] ADD [attachmentcount] integer NULL DEFAULT 0;

ALTER TABLE [todo] ADD [orderpos] integer NULL DEFAULT 0;

ALTER TABLE [users] ADD [title] varchar(20) NULL;

ALTER TABLE [users] ADD [photo] image NULL;

ALTER TABLE [users] ADD [nickname] varchar(20) NULL;

ALTER TABLE [clients] ADD [currency_lcid] integer NULL;

ALTER TABLE [catalogitems] ADD [currency_lcid] integer NULL;

ALTER TABLE [projectitems] ADD [currency_lcid] integer NULL;

ALTER TABLE [invoices] ADD [currency_lcid] integer NULL;

ALTER TABLE [quotes] ADD [currency_lcid] integer NULL;

ALTER TABLE [invoicereminders] ADD [currency_lcid] integer NULL;

ALTER TABLE [clients] ADD [maincontact_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [projects] ADD [maincontact_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [contacts] ADD [clientnameaddress] varchar(200) NULL;

ALTER TABLE [documentprojects] ADD [todo_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX documentprojectstodo_nrIndex ON [documentprojects] ([todo_nr]);

ALTER TABLE [quotes] ADD [paymentterms_] VARCHAR(120) NULL;

ALTER TABLE [quotes] DROP COLUMN [paymentterms];

ALTER TABLE [quotes] ADD [paymentterms] VARCHAR(120) NULL;

ALTER TABLE [quotes] DROP COLUMN [paymentterms_];

ALTER TABLE [invoices] ADD [paymentterms_] VARCHAR(120) NULL;

ALTER TABLE [invoices] DROP COLUMN [paymentterms];

ALTER TABLE [invoices] ADD [paymentterms] VARCHAR(120) NULL;

ALTER TABLE [invoices] DROP COLUMN [paymentterms_];

ALTER TABLE [clients] ADD [paymentterms_] VARCHAR(120) NULL;

ALTER TABLE [clients] DROP COLUMN [paymentterms];

ALTER TABLE [clients] ADD [paymentterms] VARCHAR(120) NULL;

ALTER TABLE [clients] DROP COLUMN [paymentterms_];

ALTER TABLE [invoices] ADD [totalbeforediscount] money NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [totalbeforediscount] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [vatpercentage] float NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [vatpercentage] float NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [ordernumber] varchar(80) NULL;

ALTER TABLE [projectitems] ADD [daterange_priceperhour] money NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [daterange_priceperhour] money NULL DEFAULT 0;

ALTER TABLE [projectitems] ADD [vatpercentage] float NULL;

ALTER TABLE [projects] ADD [projectname_] VARCHAR(200) NULL;

ALTER TABLE [projects] DROP COLUMN [projectname];

ALTER TABLE [projects] ADD [projectname] VARCHAR(200) NULL;

ALTER TABLE [projects] DROP COLUMN [projectname_];

ALTER TABLE [contacts] ADD [send_gift_christmas] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [budget] money NULL DEFAULT 0;

ALTER TABLE [todo] ADD [bugtrackingid] varchar(40) NULL;

ALTER TABLE [system] ADD [userfields_projects] text NULL;

ALTER TABLE [projects] ADD [userdefined1] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined2] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined3] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined4] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined5] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined6] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined7] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined8] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined9] varchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined10] varchar(80) NULL;

ALTER TABLE [system] ADD [userfields_invoices] text NULL;

ALTER TABLE [invoices] ADD [userdefined1] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined2] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined3] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined4] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined5] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined6] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined7] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined8] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined9] varchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined10] varchar(80) NULL;

ALTER TABLE [system] ADD [userfields_quotes] text NULL;

ALTER TABLE [quotes] ADD [userdefined1] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined2] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined3] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined4] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined5] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined6] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined7] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined8] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined9] varchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined10] varchar(80) NULL;

ALTER TABLE [system] ADD [userfields_contacts] text NULL;

ALTER TABLE [contacts] ADD [userdefined1] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined2] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined3] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined4] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined5] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined6] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined7] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined8] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined9] varchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined10] varchar(80) NULL;

ALTER TABLE [projectitems] ADD [storniertvon_nr] uniqueidentifier NULL;

ALTER TABLE [invoices] ADD [storniertvon_nr] uniqueidentifier NULL;

ALTER TABLE [quotes] ADD [storniertvon_nr] uniqueidentifier NULL;

ALTER TABLE [invoicereminders] ADD [storniertvon_nr] uniqueidentifier NULL;

ALTER TABLE [documents] ADD [storniertvon_nr] uniqueidentifier NULL;

ALTER TABLE [ctilog] ADD [storniertvon_nr] uniqueidentifier NULL;

ALTER TABLE [usergroups] ADD [storniertvon_nr] uniqueidentifier NULL;

ALTER TABLE [workgroups] ADD [storniertvon_nr] uniqueidentifier NULL;

create table projectstates (
  projectstate_nr uniqueidentifier PRIMARY KEY,
  projectstatename VARCHAR(80),
  projectstate_id INTEGER,
  comment TEXT,
  readonly INTEGER default 0,
  active INTEGER default 1,
  icon INTEGER default -1,
  orderpos INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  LastChangeBy_Nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

CREATE INDEX projectstatesprojectstate_idIndex ON [projectstates] (projectstate_id);

create table taskstates (
  taskstate_nr uniqueidentifier PRIMARY KEY,
  taskstatename VARCHAR(80),
  taskstate_id INTEGER,
  comment TEXT,
  readonly INTEGER default 0,
  active INTEGER default 1,
  icon INTEGER default -1,
  orderpos INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  LastChangeBy_Nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

CREATE INDEX taskstatestaskstate_idIndex ON [taskstates] (taskstate_id);

ALTER TABLE [system] ADD [globalusersettings] text NULL;

ALTER TABLE [users] ADD [hasoutlook] integer NULL DEFAULT 0;

ALTER TABLE [users] ADD [usertype] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [invoicereminder_nr] uniqueidentifier NULL;

ALTER TABLE [catalogitems] ADD [created_workgroup_nr] uniqueidentifier NULL;

ALTER TABLE [contacts] ADD [email1_] VARCHAR(160) NULL;

ALTER TABLE [contacts] DROP COLUMN [email1];

ALTER TABLE [contacts] ADD [email1] VARCHAR(160) NULL;

ALTER TABLE [contacts] DROP COLUMN [email1_];

ALTER TABLE [contacts] ADD [email2_] VARCHAR(160) NULL;

ALTER TABLE [contacts] DROP COLUMN [email2];

ALTER TABLE [contacts] ADD [email2] VARCHAR(160) NULL;

ALTER TABLE [contacts] DROP COLUMN [email2_];

ALTER TABLE [rights] ADD [rightname_] VARCHAR(160) NULL;

ALTER TABLE [rights] DROP COLUMN [rightname];

ALTER TABLE [rights] ADD [rightname] VARCHAR(160) NULL;

ALTER TABLE [rights] DROP COLUMN [rightname_];

ALTER TABLE [quotes] ADD [istemplate] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [istemplate] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [istemplate] integer NULL DEFAULT 0;

ALTER TABLE [contacts] ADD [cti_phone] varchar(160) NULL;

ALTER TABLE [projects] ADD [secondincharge_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [messaging] ADD [tablename] varchar(40) NULL;

CREATE INDEX messagingtablenameIndex ON [messaging] ([tablename]);

ALTER TABLE [messaging] ADD [objecttext] varchar(120) NULL;

CREATE INDEX messagingobjecttextIndex ON [messaging] ([objecttext]);

create table userfields (
  userfield_nr uniqueidentifier PRIMARY KEY,
  tablename VARCHAR(40),
  fields TEXT,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE [system] DROP COLUMN [userfields];

ALTER TABLE [system] DROP COLUMN [userfields_contacts];

ALTER TABLE [system] DROP COLUMN [userfields_projects];

ALTER TABLE [system] DROP COLUMN [userfields_invoices];

ALTER TABLE [system] DROP COLUMN [userfields_quotes];

create table pricetables (
  pricetable_nr uniqueidentifier PRIMARY KEY,
  pricetable_id_nr uniqueidentifier,
  pricetablename VARCHAR(120),
  active INTEGER default 1,
  dayfactorsactive INTEGER default 0,
  currency_lcid INTEGER,
  date_valid_from DATETIME,
  date_valid_to DATETIME,
  discountpercentage FLOAT default 0,
  workgroup_nr uniqueidentifier,
  comment TEXT,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table pricegrouprates (
  pricegrouprate_nr uniqueidentifier PRIMARY KEY,
  pricetable_nr uniqueidentifier,
  pricegroup_nr uniqueidentifier,
  priceperunit MONEY,
  billingunit INTEGER default 60,
  priceperday MONEY,
  fulltimestampmode INTEGER default 0,
  fulltimestampthreshold INTEGER default 0,
  priceperdaythreshold FLOAT default 0,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table pricegroups (
  pricegroup_nr uniqueidentifier PRIMARY KEY,
  pricegroupname VARCHAR(120),
  pricegroupid INTEGER,
  active INTEGER default 1,
  comment TEXT,
  workgroup_nr uniqueidentifier,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table pricegroupusers (
  pricegroupusers_nr uniqueidentifier PRIMARY KEY,
  pricegroup_nr uniqueidentifier,
  user_nr uniqueidentifier,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX pricegroupuserspricegroup_nrIndex ON [pricegroupusers] (pricegroup_nr);

CREATE INDEX pricegroupusersuser_nrIndex ON [pricegroupusers] (user_nr);

create table pricetabledays (
  pricetableday_nr uniqueidentifier PRIMARY KEY,
  pricetable_nr uniqueidentifier,
  weekday_start INTEGER,
  weekday_end INTEGER,
  date_fromtime DATETIME,
  date_tilltime DATETIME,
  factor FLOAT,
  active INTEGER default 1,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX pricetabledayspricetable_nrIndex ON [pricetabledays] (pricetable_nr);

ALTER TABLE [projects] ADD [pricetable_id_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX projectspricetable_id_nrIndex ON [projects] ([pricetable_id_nr]);

ALTER TABLE [users] ADD [pricegroup_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userspricegroup_nrIndex ON [users] ([pricegroup_nr]);

ALTER TABLE [userprojects] ADD [pricegroup_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userprojectspricegroup_nrIndex ON [userprojects] ([pricegroup_nr]);

ALTER TABLE [times] ADD [pricegroup_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timespricegroup_nrIndex ON [times] ([pricegroup_nr]);

ALTER TABLE [clients] ADD [pricetable_id_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX clientspricetable_id_nrIndex ON [clients] ([pricetable_id_nr]);

create table activities (
  activity_nr uniqueidentifier PRIMARY KEY,
  activityname VARCHAR(80),
  shortcut VARCHAR(5),
  color INTEGER,
  active INTEGER default 1,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

ALTER TABLE [times] ADD [activity_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timesactivity_nrIndex ON [times] ([activity_nr]);

ALTER TABLE [projectitems] ADD [userdefined1] varchar(80) NULL;

ALTER TABLE [projectitems] ADD [userdefined2] varchar(80) NULL;

ALTER TABLE [projectitems] ADD [userdefined3] varchar(80) NULL;

ALTER TABLE [projectitems] ADD [userdefined4] varchar(80) NULL;

ALTER TABLE [projectitems] ADD [userdefined5] varchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined1] varchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined2] varchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined3] varchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined4] varchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined5] varchar(80) NULL;

ALTER TABLE [invoices] ADD [invoicetype] integer NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [quotetype] integer NULL DEFAULT 0;

ALTER TABLE [projectitems] ADD [approvedby_nr] uniqueidentifier NULL;

ALTER TABLE [projectitems] ADD [date_approved] datetime NULL;

ALTER TABLE [projectitems] ADD [daterange_priceperhour_intern] money NULL;

create table bookingarchives (
  bookingarchive_nr uniqueidentifier PRIMARY KEY,
  archivename VARCHAR(80),
  comment TEXT,
  date_from DATETIME,
  date_till DATETIME,
  timestampcount INTEGER,
  projectitemcount INTEGER,
  timestampamount MONEY,
  projectitemamount MONEY,
  currency_lcid INTEGER,
  workgroup_nr uniqueidentifier,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

ALTER TABLE [times] ADD [bookingarchive_nr] uniqueidentifier NULL;

CREATE INDEX timesbookingarchive_nrIndex ON [times] ([bookingarchive_nr]);

ALTER TABLE [projectitems] ADD [bookingarchive_nr] uniqueidentifier NULL;

CREATE INDEX projectitemsbookingarchive_nrIndex ON [projectitems] ([bookingarchive_nr]);

ALTER TABLE [times] ADD [ba_totalprice_extern] money NULL;

ALTER TABLE [times] ADD [ba_totalprice_intern] money NULL;

ALTER TABLE [times] ADD [ba_currency_lcid_extern] integer NULL;

ALTER TABLE [times] ADD [ba_priceperunit_intern] money NULL;

ALTER TABLE [times] ADD [ba_priceperunit_extern] money NULL;

ALTER TABLE [times] ADD [ba_billingunit_extern] integer NULL;

ALTER TABLE [times] ADD [ba_billingunit_intern] integer NULL;

ALTER TABLE [todo] ADD [textformat] integer NULL DEFAULT 0;

ALTER TABLE [contacts] ADD [salutation_individual] varchar(80) NULL;

ALTER TABLE [contacts] ADD [vatid] varchar(18) NULL;

ALTER TABLE [times] ADD [timezonebias] integer NULL;

ALTER TABLE [times] ADD [timezonename] varchar(32) NULL;

create table applogapps (
  applogapp_nr uniqueidentifier PRIMARY KEY,
  processname VARCHAR(80),
  applicationname VARCHAR(80),
  active INTEGER default 1,
  blacklisted INTEGER default 0,
  whitelisted INTEGER default 0,
  delay INTEGER default 0,
  color INTEGER,
  apploggroup_nr uniqueidentifier,
  comment TEXT,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table applog (
  applog_nr uniqueidentifier PRIMARY KEY,
  starttime DATETIME,
  endtime DATETIME,
  seconds INTEGER,
  windowtitle VARCHAR(250),
  url VARCHAR(250),
  documentname VARCHAR(250),
  applogapp_nr uniqueidentifier,
  user_nr uniqueidentifier,
  project_nr uniqueidentifier,
  todo_nr uniqueidentifier,
  times_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

create table apploggroups (
  apploggroup_nr uniqueidentifier PRIMARY KEY,
  groupname VARCHAR(80),
  color INTEGER,
  comment TEXT,
  active INTEGER default 1,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

create table applogusers (
  apploguser_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  applogapp_nr uniqueidentifier,
  active INTEGER default 1,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

create table userphotos (
  userphoto_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  photo IMAGE,
  thumbnail IMAGE,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX UserphotosIndex ON userphotos (user_nr);

ALTER TABLE [users] DROP COLUMN [photo];

create table restapikeys (
  restapikey_nr uniqueidentifier PRIMARY KEY,
  keyname VARCHAR(80),
  comment TEXT,
  ipwhitelist TEXT,
  ipblacklist TEXT,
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
  restapilog_nr uniqueidentifier PRIMARY KEY,
  restapikey_nr uniqueidentifier,
  user_nr uniqueidentifier,
  remoteaddress VARCHAR(200),
  jwt TEXT,
  requesturl TEXT,
  requestpayload TEXT,
  response TEXT,
  requestheader TEXT,
  responseheader TEXT,
  requestmethod INTEGER,
  requestlength INTEGER,
  responselength INTEGER,
  duration INTEGER,
  type INTEGER,
  errormessage VARCHAR(200),
  errorcode INTEGER,
  date_created DATETIME
);

create table usersettings (
  usersetting_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  TYPE INTEGER,
  settings TEXT,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE [users] DROP COLUMN [settings];

ALTER TABLE [users] ADD [password_] VARCHAR(80) NULL;

ALTER TABLE [users] DROP COLUMN [password];

ALTER TABLE [users] ADD [password] VARCHAR(80) NULL;

ALTER TABLE [users] DROP COLUMN [password_];

ALTER TABLE [invoices] ADD [skontopercentage] float NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [skontodays] integer NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [skontopercentage] float NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [skontodays] integer NULL DEFAULT 0;

ALTER TABLE [clients] ADD [iban] varchar(40) NULL;

ALTER TABLE [clients] ADD [bic] varchar(20) NULL;

ALTER TABLE [clients] ADD [leitwegid] varchar(25) NULL;

ALTER TABLE [clients] ADD [creditorid] varchar(20) NULL;

ALTER TABLE [invoices] ADD [printcolumns] text NULL;

ALTER TABLE [quotes] ADD [printcolumns] text NULL;

ALTER TABLE [invoices] ADD [invoiceoutputtype] integer NULL DEFAULT 0;

ALTER TABLE [clients] ADD [invoiceoutputtype] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [xrechnungtype] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [xrechnungversion] integer NULL DEFAULT 1;

ALTER TABLE [invoices] ADD [date_invoiceperiod_start] datetime NULL;

ALTER TABLE [invoices] ADD [date_invoiceperiod_end] datetime NULL;

ALTER TABLE [invoiceitems] ADD [itemposnumber] varchar(20) NULL;

ALTER TABLE [quoteitems] ADD [itemposnumber] varchar(20) NULL;

ALTER TABLE [users] ADD [activity_nr] uniqueidentifier NULL;

ALTER TABLE [projects] ADD [tasksonly] integer NULL DEFAULT 0;

create table emailaccounts (
  emailaccount_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  accountname VARCHAR(200),
  hostname VARCHAR(100),
  [username] VARCHAR(50),
  [password] VARCHAR(50),
  sendername VARCHAR(100),
  email_sender VARCHAR(100),
  smtp_host VARCHAR(100),
  smtp_username VARCHAR(50),
  smtp_password VARCHAR(50),
  date_lastcheck DATETIME,
  ssltype INTEGER default 0,
  checkperiod INTEGER,
  protocol INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

create table emailfolders (
  emailfolder_nr uniqueidentifier PRIMARY KEY,
  emailaccount_nr uniqueidentifier,
  parentfolder_nr uniqueidentifier,
  foldername VARCHAR(128),
  messagecount INTEGER default 0,
  unreadcount INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailfoldersemailaccount_nrIndex ON [emailfolders] (emailaccount_nr);

create table emails (
  email_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  contact_nr uniqueidentifier,
  client_nr uniqueidentifier,
  project_nr uniqueidentifier,
  todo_nr uniqueidentifier,
  emailaccount_nr uniqueidentifier,
  emailfolder_nr uniqueidentifier,
  mailUID VARCHAR(80),
  subject VARCHAR(255),
  body_html TEXT,
  body_text TEXT,
  bodyformat INTEGER default 0,
  sendername VARCHAR(250),
  email_sender VARCHAR(250),
  email_recepient VARCHAR(250),
  email_cc VARCHAR(250),
  email_bcc VARCHAR(250),
  email_reply VARCHAR(250),
  [state] INTEGER default 0,
  [flags] INTEGER default 0,
  emailtype INTEGER,
  [emailsize] INTEGER,
  attachmentcount INTEGER,
  failcounter INTEGER default 0,
  date_tobesend DATETIME,
  date_sent DATETIME,
  date_send_failed DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailsemailaccount_nrIndex ON [emails] (emailaccount_nr);

CREATE INDEX emailsemailfolder_nrIndex ON [emails] (emailfolder_nr);

CREATE INDEX emailsuser_nrIndex ON [emails] (user_nr);

CREATE INDEX emailsclient_nrIndex ON [emails] (client_nr);

CREATE INDEX emailsproject_nrIndex ON [emails] (project_nr);

CREATE INDEX emailstodo_nrIndex ON [emails] (todo_nr);

CREATE INDEX emailsdate_sentIndex ON [emails] (date_sent);

create table emailattachments (
  emailattachment_nr uniqueidentifier PRIMARY KEY,
  email_nr uniqueidentifier,
  filename VARCHAR(255),
  content TEXT,
  filesize INTEGER,
  filedate DATETIME,
  mimetype INTEGER default 0,
  cid VARCHAR(128),
  disposition VARCHAR(20),
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailattachmentsemail_nrIndex ON [emailattachments] (email_nr);

create table emaillog (
  emaillog_nr uniqueidentifier PRIMARY KEY,
  email_nr uniqueidentifier,
  errormessage TEXT,
  errorcode INTEGER,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emaillogemail_nrIndex ON [emaillog] (email_nr);

ALTER TABLE [users] ADD [accessmode] integer NULL DEFAULT 1;

ALTER TABLE [projectitems] ADD [discountpercentage] float NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [invoicenumber_] VARCHAR(40) NULL;

ALTER TABLE [invoices] DROP COLUMN [invoicenumber];

ALTER TABLE [invoices] ADD [invoicenumber] VARCHAR(40) NULL;

ALTER TABLE [invoices] DROP COLUMN [invoicenumber_];

ALTER TABLE [invoices] ADD [referencenumber] varchar(40) NULL;

ALTER TABLE [invoices] ADD [date_datev_upload] datetime NULL;

ALTER TABLE [users] ADD [hasworktime] integer NULL DEFAULT 0;

ALTER TABLE [history] DROP COLUMN [system];

CREATE INDEX timestilltimeIndex ON [times] (tilltime);

CREATE INDEX timesproject_nrtilltimeIndex ON [times] (project_nr,tilltime);

create table worktimestampslog (
  worktimestampslog_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  worktimestamp_nr uniqueidentifier,
  changemode INTEGER,
  stamptime DATETIME,
  stamptype INTEGER,
  stampmode INTEGER,
  ismanualentry INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier
);

create table employments (
  employment_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  date_start DATETIME,
  date_end DATETIME,
  employmenttype INTEGER default 0,
  positionname VARCHAR(100),
  handicapped INTEGER default 0,
  vacationdaysentitlement FLOAT default 0,
  vacationdaysentitlementfirstyear FLOAT default 0,
  initialovertimehours FLOAT default 0,
  department_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  supervisor_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  holidaycalendar_nr uniqueidentifier,
  workmodelweek_nr uniqueidentifier,
  shortworkactive INTEGER default 0,
  date_shortwork_start DATETIME,
  date_shortwork_end DATETIME,
  shortworkmodelweek_nr uniqueidentifier,
  comment TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX employmentsuser_nrIndex ON [employments] (user_nr);

CREATE INDEX employmentsdate_startIndex ON [employments] (date_start);

create table companysites (
  companysite_nr uniqueidentifier PRIMARY KEY,
  sitename VARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  holidaycalendar_nr uniqueidentifier,
  supervisor_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table departments (
  department_nr uniqueidentifier PRIMARY KEY,
  departmentname VARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  supervisor_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table workplaces (
  workplace_nr uniqueidentifier PRIMARY KEY,
  workplacename VARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  companysite_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  department_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table worktimestamps (
  worktimestamp_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  stamptime DATETIME,
  stamptype INTEGER default 0,
  stampmode INTEGER default 0,
  stampdevice INTEGER default 0,
  ismanualentry INTEGER default 0,
  isvirtual INTEGER default 0,
  workplace_nr uniqueidentifier,
  comment TEXT,
  worktimestamp_pair_nr uniqueidentifier,
  worktimetotal_nr uniqueidentifier,
  monthtotalrequest_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX worktimestampsuser_nrIndex ON [worktimestamps] (user_nr);

CREATE INDEX worktimestampsstamptimeIndex ON [worktimestamps] (stamptime);

create table worktimetotals (
  worktimetotal_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  fromtime DATETIME,
  tilltime DATETIME,
  actualhours FLOAT default 0,
  targethours FLOAT default 0,
  overtimehours FLOAT default 0,
  breakhours FLOAT default 0,
  shortworkhours FLOAT default 0,
  vacationhours FLOAT default 0,
  sickhours FLOAT default 0,
  surchargehours FLOAT default 0,
  hasmanualentries INTEGER default 0,
  timestampcount INTEGER default 0,
  absencetype_nr uniqueidentifier,
  workmodelweek_nr uniqueidentifier,
  comment TEXT,
  warningtags VARCHAR(80),
  date_ignore_errors DATETIME,
  ignoredby_nr uniqueidentifier,
  monthtotalrequest_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX worktimetotalsuser_nrIndex ON [worktimetotals] (user_nr);

CREATE INDEX worktimetotalsfromtimeIndex ON [worktimetotals] (fromtime);

CREATE INDEX worktimetotalstilltimeIndex ON [worktimetotals] (tilltime);

create table monthtotalrequests (
  monthtotalrequest_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  [year] INTEGER,
  [month] INTEGER,
  date_begin DATETIME,
  date_end DATETIME,
  actualhours FLOAT default 0,
  targethours FLOAT default 0,
  overtimehours FLOAT default 0,
  breakhours FLOAT default 0,
  shortworkhours FLOAT default 0,
  vacationhours FLOAT default 0,
  sickhours FLOAT default 0,
  surchargehours FLOAT default 0,
  hasmanualentries INTEGER default 0,
  timestampcount INTEGER default 0,
  warningcount INTEGER default 0,
  errorcount INTEGER default 0,
  approvalstate INTEGER default 0,
  rejectioncomment TEXT,
  date_rejected DATETIME,
  rejectedby_nr uniqueidentifier,
  confirmedbyuser_nr uniqueidentifier,
  date_confirmedbyuser DATETIME,
  approvedbysupervisor_nr uniqueidentifier,
  date_approvedbysupervisor DATETIME,
  accountedby_nr uniqueidentifier,
  date_accounted DATETIME,
  overtime_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX monthtotalrequestsuser_nrIndex ON [monthtotalrequests] (user_nr);

create table overtimeaccounts (
  overtimeaccount_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  accounttype INTEGER default 0,
  overflowaccounttype INTEGER default 0,
  overflowhoursborder FLOAT default 0,
  totalhours FLOAT default 0,
  date_lastbooked DATETIME,
  date_closed DATETIME,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX overtimeaccountsuser_nrIndex ON [overtimeaccounts] (user_nr);

create table overtimes (
  overtime_nr uniqueidentifier PRIMARY KEY,
  overtimeaccount_nr uniqueidentifier,
  totalhours FLOAT default 0,
  transferfrom_account_nr uniqueidentifier,
  transferto_account_nr uniqueidentifier,
  date_begin DATETIME,
  date_end DATETIME,
  manualentry INTEGER default 0,
  comment TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table overtimerequests (
  overtimerequest_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  department_nr uniqueidentifier,
  supervisor_nr uniqueidentifier,
  date_from DATETIME,
  date_till DATETIME,
  totalhours FLOAT,
  reason TEXT,
  approvementstate INTEGER,
  revisedby_nr uniqueidentifier,
  date_revised DATETIME,
  rejectedcomment TEXT,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table vacationaccounts (
  vacationaccount_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  [year] INTEGER,
  date_begin DATETIME,
  date_end DATETIME,
  date_closed DATETIME,
  daysentitlement FLOAT default 0,
  dayslastyear FLOAT default 0,
  hoursentitlement FLOAT default 0,
  hourslastyear FLOAT default 0,
  bonusdaysspecial FLOAT default 0,
  bonusdaysadditional FLOAT default 0,
  bonusdayseducational FLOAT default 0,
  daystaken FLOAT default 0,
  hourstaken FLOAT default 0,
  daysleft FLOAT default 0,
  hoursleft FLOAT default 0,
  accounttype INTEGER,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX vacationaccountsuser_nrIndex ON [vacationaccounts] (user_nr);

create table vacationrequests (
  vacationrequest_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  department_nr uniqueidentifier,
  supervisor_nr uniqueidentifier,
  supervisor2_nr uniqueidentifier,
  substitute_nr uniqueidentifier,
  comment TEXT default NULL,
  date_begin DATETIME,
  date_end DATETIME,
  daystotal FLOAT default 0,
  daysneeded FLOAT default 0,
  absencetype_nr uniqueidentifier,
  halfday_begin INTEGER default 0,
  approvementstate INTEGER default 0,
  approvedby_nr uniqueidentifier,
  date_approved DATETIME,
  rejectedby_nr uniqueidentifier,
  date_rejected DATETIME,
  rejectedcomment TEXT default NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX vacationrequestsuser_nrIndex ON [vacationrequests] (user_nr);

create table absenceblocks (
  absenceblock_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  absencetype_nr uniqueidentifier,
  date_from DATETIME,
  date_till DATETIME,
  days FLOAT default 0,
  hours FLOAT default 0,
  comment TEXT,
  date_requested DATETIME,
  date_approved DATETIME,
  approvedby_nr uniqueidentifier,
  substitute_nr uniqueidentifier,
  date_substitute_from DATETIME,
  date_substitute_till DATETIME,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX absenceblocksuser_nrIndex ON [absenceblocks] (user_nr);

create table absencedays (
  absenceday_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  absenceblock_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  absencetype_nr uniqueidentifier,
  itemdate DATETIME,
  hours FLOAT default 0,
  daytime INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX absencedaysuser_nrIndex ON [absencedays] (user_nr);

create table absencetypes (
  absencetype_nr uniqueidentifier PRIMARY KEY,
  shortcut VARCHAR(5),
  absencetypename VARCHAR(40),
  comment TEXT,
  category INTEGER default 0,
  substituteneeded INTEGER default 0,
  approvalneeded INTEGER default 0,
  halfday INTEGER default 0,
  color INTEGER default 0,
  active INTEGER default 1,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table holidaycalendars (
  holidaycalendar_nr uniqueidentifier PRIMARY KEY,
  calendarname VARCHAR(80),
  state VARCHAR(40),
  countrycode VARCHAR(2),
  active INTEGER default 1,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table holidays (
  holiday_nr uniqueidentifier PRIMARY KEY,
  holidaycalendar_nr uniqueidentifier,
  holidaytemplate_nr uniqueidentifier,
  [year] INTEGER,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

CREATE INDEX holidaysyearIndex ON [holidays] ([year]);

create table holidaytemplates (
  holidaytemplate_nr uniqueidentifier PRIMARY KEY,
  holidayname VARCHAR(40),
  date_holiday DATETIME,
  halfday INTEGER default 0,
  holidaytype INTEGER default 0,
  countrycode VARCHAR(20),
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table workmodelweeks (
  workmodelweek_nr uniqueidentifier PRIMARY KEY,
  weekmodelname VARCHAR(80),
  weekmodelshortcut VARCHAR(10),
  hoursweek FLOAT,
  hoursmonth FLOAT,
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
  vacationvalue FLOAT default 0,
  comment TEXT,
  workmodelday1_nr uniqueidentifier,
  workmodelday2_nr uniqueidentifier,
  workmodelday3_nr uniqueidentifier,
  workmodelday4_nr uniqueidentifier,
  workmodelday5_nr uniqueidentifier,
  workmodelday6_nr uniqueidentifier,
  workmodelday7_nr uniqueidentifier,
  overtimerule_nr uniqueidentifier,
  breaktimerule_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table workmodeldays (
  workmodelday_nr uniqueidentifier PRIMARY KEY,
  daymodelname VARCHAR(80),
  daymodelshortcut VARCHAR(10),
  hoursday FLOAT default 0,
  shortworkhoursday FLOAT default 0,
  active INTEGER default 1,
  coretime_from DATETIME,
  coretime_till DATETIME,
  frametime_from DATETIME,
  frametime_till DATETIME,
  flextime_from DATETIME,
  flextime_till DATETIME,
  presencemandatory INTEGER default 0,
  shiftnumber INTEGER default 0,
  flexibreakhours FLOAT,
  fixedbreak1_from DATETIME,
  fixedbreak1_till DATETIME,
  fixedbreak1_type INTEGER default 0,
  fixedbreak1_hours FLOAT default 0,
  fixedbreak2_from DATETIME,
  fixedbreak2_till DATETIME,
  fixedbreak2_type INTEGER default 0,
  fixedbreak2_hours FLOAT default 0,
  fixedbreak3_from DATETIME,
  fixedbreak3_till DATETIME,
  fixedbreak3_type INTEGER default 0,
  fixedbreak3_hours FLOAT default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table overtimerules (
  overtimerule_nr uniqueidentifier PRIMARY KEY,
  rulename VARCHAR(80),
  ruleshortcut VARCHAR(10),
  compensatedhoursday FLOAT default 0,
  compensatedhoursmonth FLOAT default 0,
  cuthours FLOAT default 0,
  cuthoursmode INTEGER default 0,
  notifyhours FLOAT default 0,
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
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table breaktimerules (
  breaktimerule_nr uniqueidentifier PRIMARY KEY,
  breakrulename VARCHAR(80),
  breakruleshortcut VARCHAR(10),
  maximumworkhoursday FLOAT default 11,
  minimumbreakminutes INTEGER default 0,
  minimumbreakmode INTEGER default 2,
  minimumbreakshowhint INTEGER default 1,
  rule1_workhours FLOAT default 0,
  rule1_breakminutes INTEGER default 0,
  rule2_workhours FLOAT default 0,
  rule2_breakminutes INTEGER default 0,
  rule3_workhours FLOAT default 0,
  rule3_breakminutes INTEGER default 0,
  active INTEGER default 1,
  breakrulemode INTEGER default 2,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

ALTER TABLE [absenceblocks] ADD [halfday_begin] integer NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [daterange_todo_nr] uniqueidentifier NULL;

ALTER TABLE [users] ADD [cardnumber] varchar(30) NULL;

create table stampcards (
  stampcard_nr uniqueidentifier PRIMARY KEY,
  cardnumber VARCHAR(40),
  stampcardname VARCHAR(40),
  comment TEXT,
  active INTEGER default 1,
  cardid INTEGER,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

create table stampcardusers (
  stampcarduser_nr uniqueidentifier PRIMARY KEY,
  stampcard_nr uniqueidentifier,
  user_nr uniqueidentifier,
  active INTEGER default 1,
  date_valid_begin DATETIME,
  date_valid_end DATETIME,
  date_firstused DATETIME,
  date_lastused DATETIME,
  usecount INTEGER default 0,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX stampcardusersuser_nrIndex ON [stampcardusers] (user_nr);

CREATE INDEX stampcardusersstampcard_nrIndex ON [stampcardusers] (stampcard_nr);

create table cardreaders (
  cardreader_nr uniqueidentifier PRIMARY KEY,
  ip VARCHAR(20),
  readername VARCHAR(40),
  modelname VARCHAR(40),
  port INTEGER default 8000,
  id INTEGER,
  serial INTEGER,
  activemode INTEGER default 0,
  activemodeport INTEGER default 8000,
  PollingInterval INTEGER default 5,
  Timeout INTEGER default 3000,
  firmwareversion VARCHAR(20),
  comment TEXT,
  active INTEGER default 1,
  creator_nr uniqueidentifier,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX cardreadersserialIndex ON [cardreaders] (serial);

create table cardreaderlog (
  cardreaderlog_nr uniqueidentifier PRIMARY KEY,
  cardreader_nr uniqueidentifier,
  logtype INTEGER default 0,
  errornumber INTEGER,
  errortext VARCHAR(80),
  logmessage TEXT,
  firmwareversion VARCHAR(20),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX cardreaderlogcardreader_nrIndex ON [cardreaderlog] (cardreader_nr);

create table cardreadercommands (
  cardreadercommand_nr uniqueidentifier PRIMARY KEY,
  cardreader_nr uniqueidentifier,
  commandtype INTEGER default 0,
  commandnumber INTEGER,
  commandparameter VARCHAR(200),
  errornumber INTEGER,
  errortext VARCHAR(80),
  date_tobeexecuted DATETIME,
  date_executed DATETIME,
  date_success DATETIME,
  failcounter INTEGER default 0,
  date_created DATETIME
);

CREATE INDEX cardreadercommandscardreader_nrIndex ON [cardreadercommands] (cardreader_nr);

ALTER TABLE [invoices] ADD [vatmode] integer NULL;

ALTER TABLE [quotes] ADD [vatmode] integer NULL;

ALTER TABLE [invoices] ADD [payment_prepaid] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [predecessor_invoice_nr] uniqueidentifier NULL;

ALTER TABLE [invoices] ADD [predecessor_invoicenumber] varchar(40) NULL;

ALTER TABLE [invoices] ADD [predecessor_orderpos] integer NULL;

ALTER TABLE [invoices] ADD [additionalfields] text NULL;

ALTER TABLE [invoiceitems] ADD [partialpaymentinvoicenumber] varchar(40) NULL;

ALTER TABLE [invoiceitems] ADD [downpaymentprice] money NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [downpaymentpercentage] float NULL DEFAULT 100;

ALTER TABLE [invoiceitems] ADD [pricesum] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [framecontractnumber] varchar(40) NULL;

ALTER TABLE [employments] ADD [supervisormode] integer NULL;

ALTER TABLE [employments] ADD [shiftmode] integer NULL DEFAULT 0;

ALTER TABLE [employments] ADD [evenworkmodelweek_nr] uniqueidentifier NULL;

ALTER TABLE [employments] ADD [oddworkmodelweek_nr] uniqueidentifier NULL;

ALTER TABLE [vacationrequests] ADD [approver_nr] uniqueidentifier NULL;

ALTER TABLE [vacationrequests] ADD [checkedby_nr] uniqueidentifier NULL;

ALTER TABLE [vacationrequests] ADD [date_checked] datetime NULL;

ALTER TABLE [todo] ADD [incharge_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table absencedayslog (
  absencedayslog_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  absenceday_nr uniqueidentifier,
  changemode INTEGER,
  itemdate DATETIME,
  hours FLOAT default 0,
  daytime INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier
);

ALTER TABLE [system] ADD [projecttypemode] integer NULL DEFAULT 0;

create table workgroupprojecttypes (
  workgroupprojecttype_nr uniqueidentifier PRIMARY KEY,
  projecttype_nr uniqueidentifier,
  workgroup_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table workareas (
  workarea_nr uniqueidentifier PRIMARY KEY,
  workareaname VARCHAR(200),
  shortcut VARCHAR(10),
  active INTEGER default 1,
  color INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table workprocesses (
  workprocess_nr uniqueidentifier PRIMARY KEY,
  workprocessname VARCHAR(200),
  shortcut VARCHAR(10),
  active INTEGER default 1,
  color INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table workareaprocesses (
  workareaprocess_nr uniqueidentifier PRIMARY KEY,
  workarea_nr uniqueidentifier,
  workprocess_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table workprocessactivities (
  workprocessactivity_nr uniqueidentifier PRIMARY KEY,
  workprocess_nr uniqueidentifier,
  activity_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE [overtimeaccounts] ADD [overflowactive] integer NULL DEFAULT 0;

ALTER TABLE [workmodelweeks] ADD [isfixedworkday1] integer NULL DEFAULT 0;

ALTER TABLE [workmodelweeks] ADD [isfixedworkday2] integer NULL DEFAULT 0;

ALTER TABLE [workmodelweeks] ADD [isfixedworkday3] integer NULL DEFAULT 0;

ALTER TABLE [workmodelweeks] ADD [isfixedworkday4] integer NULL DEFAULT 0;

ALTER TABLE [workmodelweeks] ADD [isfixedworkday5] integer NULL DEFAULT 0;

ALTER TABLE [workmodelweeks] ADD [isfixedworkday6] integer NULL DEFAULT 0;

ALTER TABLE [workmodelweeks] ADD [isfixedworkday7] integer NULL DEFAULT 0;

ALTER TABLE [workmodeldays] ADD [daymode] integer NULL DEFAULT 0;

ALTER TABLE [workplaces] ADD [shortcut] varchar(10) NULL;

ALTER TABLE [catalogitems] ADD [userdefined1] varchar(80) NULL;

ALTER TABLE [catalogitems] ADD [userdefined2] varchar(80) NULL;

ALTER TABLE [catalogitems] ADD [userdefined3] varchar(80) NULL;

ALTER TABLE [catalogitems] ADD [userdefined4] varchar(80) NULL;

ALTER TABLE [catalogitems] ADD [userdefined5] varchar(80) NULL;

ALTER TABLE [projectitems] ADD [workarea_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [projectitems] ADD [workprocess_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [times] ADD [ticketnumber] varchar(20) NULL;

ALTER TABLE [times] ADD [workarea_nr] uniqueidentifier NULL;

ALTER TABLE [times] ADD [workprocess_nr] uniqueidentifier NULL;

CREATE INDEX worktimestampsuser_nrstamptimeIndex ON [worktimestamps] (user_nr,stamptime);

CREATE INDEX worktimestampsuser_nrworktimestamp_pair_nrIndex ON [worktimestamps] (user_nr,worktimestamp_pair_nr);

CREATE INDEX worktimetotalsuser_nrfromtimeIndex ON [worktimetotals] (user_nr,fromtime);

CREATE INDEX projectsparent_project_nrIndex ON [projects] (parent_project_nr);

CREATE INDEX timesproject_nrfromtimeIndex ON [times] (project_nr,fromtime);

CREATE INDEX timesinvoiceitem_nrIndex ON [times] (invoiceitem_nr);

create table mailimports (
  mailimport_nr uniqueidentifier PRIMARY KEY,
  mailkey VARCHAR(250),
  mailsource VARCHAR(200),
  mailfolder VARCHAR(250),
  targetkind INTEGER default 0,
  target_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  lastchange DATETIME
);

CREATE INDEX mailimportsmailkeyIndex ON [mailimports] (mailkey);

CREATE INDEX mailimportstarget_nrIndex ON [mailimports] (target_nr);

CREATE INDEX userscardnumberIndex ON [users] (cardnumber);

