drop table [dbo]._temptable;

create table [dbo]._temptable (feld1 varchar(1));

drop table [dbo]._temptable;

create table [system] ( system_nr uniqueidentifier PRIMARY KEY, database_nr uniqueidentifier, patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NVARCHAR(MAX), serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext VARBINARY(MAX), userfields NVARCHAR(MAX), invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5);

create table patchlog ( patchlog_nr uniqueidentifier PRIMARY KEY, date_created DATETIME, username NVARCHAR(20) NULL, oldpatchlevel INTEGER, newpatchlevel INTEGER, appname NVARCHAR(80) NULL, appversion NVARCHAR(20) NULL, successfull INTEGER, errors NVARCHAR(MAX) NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

drop table [dbo]._temptable;

create table [dbo]._temptable (feld1 varchar(1));

drop table [dbo]._temptable;

create table users (
  user_nr uniqueidentifier PRIMARY KEY,
  lastname NVARCHAR(50),
  firstname NVARCHAR(50),
  shortcut NVARCHAR(50),
  [password] NVARCHAR(80) NULL,
  email NVARCHAR(128) NULL,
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
  logincomputer NVARCHAR(80) NULL,
  logincomputerspermitted NVARCHAR(80) NULL,
  changepwonlogin INTEGER NULL default 0,
  costcenter NVARCHAR(20) NULL,
  sendemailreportsto NVARCHAR(200) NULL,
  settings NVARCHAR(MAX) NULL,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier NULL,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier NULL,
  lastchange DATETIME NULL
);

create table projecttypes (
  projecttype_nr uniqueidentifier PRIMARY KEY,
  typename NVARCHAR(80),
  icon INTEGER,
  active INTEGER default 1,
  description NVARCHAR(255) NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier NULL,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

create table todogroups (
  todogroup_nr uniqueidentifier PRIMARY KEY,
  groupname NVARCHAR(80),
  color INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

create table todocategory (
  todocategory_nr uniqueidentifier PRIMARY KEY,
  categoryname NVARCHAR(80),
  comment NVARCHAR(80) NULL,
  color INTEGER,
  active INTEGER default 1,
  storniert DATETIME,
  lastchange DATETIME
);

create table rights (
  right_nr uniqueidentifier PRIMARY KEY,
  rightname NVARCHAR(160),
  rightsgroup INTEGER default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table usergroups (
  usergroup_nr uniqueidentifier PRIMARY KEY,
  groupname NVARCHAR(80),
  description NVARCHAR(255) NULL,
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
  groupname NVARCHAR(80),
  icon INTEGER,
  description NVARCHAR(255) NULL,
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
  info NVARCHAR(MAX) NULL,
  clientreference NVARCHAR(20) NULL,
  clientid INTEGER NULL,
  active INTEGER default 1,
  clientname NVARCHAR(100) NULL,
  vatid NVARCHAR(18) NULL,
  hasvat INTEGER default 1,
  relationstate INTEGER default 0,
  relationstatedate DATETIME NULL,
  relationcomment NVARCHAR(MAX) NULL,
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
  creator_nr uniqueidentifier NULL,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier NULL,
  lastchange DATETIME NULL
);

create table contacts (
  contact_nr uniqueidentifier PRIMARY KEY,
  client_nr uniqueidentifier,
  contacttype INTEGER,
  name NVARCHAR(50) NULL,
  description NVARCHAR(50) NULL,
  comment NVARCHAR(MAX) NULL,
  active INTEGER default 1,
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
  textualaddress NVARCHAR(MAX) NULL,
  imported INTEGER default 0,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME NULL
);

ALTER TABLE [contacts] ADD FOREIGN KEY ([client_nr]) REFERENCES [clients]([client_nr]);

create table projects (
  project_nr uniqueidentifier PRIMARY KEY,
  client_nr uniqueidentifier NULL default '{11111111-1111-1111-1111-111111111111}',
  user_nr uniqueidentifier NULL default '{11111111-1111-1111-1111-111111111111}',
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
  comment NVARCHAR(MAX) NULL,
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
  projecttype_nr uniqueidentifier NULL default '{11111111-1111-1111-1111-111111111111}',
  parent_project_nr uniqueidentifier NULL,
  addhistorymode INTEGER default 0,
  addhistorytext NVARCHAR(MAX) NULL,
  addtimestampmode INTEGER default 0,
  addtimestamptext NVARCHAR(MAX) NULL,
  progressmode INTEGER NULL,
  progressquery INTEGER NULL default 0,
  notifyonprogress INTEGER default 0,
  notifyonstatechange INTEGER default 0,
  notifyonquickreport INTEGER default 0,
  notifyonprogressvalue INTEGER NULL,
  notifyonprogresstext NVARCHAR(MAX) NULL,
  notifyonquickreporttext NVARCHAR(MAX) NULL,
  notifyonstatechangetext NVARCHAR(MAX) NULL,
  notifyonprogressrecepients NVARCHAR(255) NULL,
  notifyonquickreportrecepients NVARCHAR(255) NULL,
  notifyonstatechangerecepients NVARCHAR(255) NULL,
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

ALTER TABLE [projects] ADD FOREIGN KEY ([projecttype_nr]) REFERENCES [projecttypes]([projecttype_nr]);

ALTER TABLE [projects] ADD FOREIGN KEY ([client_nr]) REFERENCES [clients]([client_nr]);

create table notes (
  note_nr uniqueidentifier PRIMARY KEY,
  client_nr uniqueidentifier,
  project_nr uniqueidentifier,
  subject NVARCHAR(80) NULL,
  [text] NVARCHAR(MAX) NULL,
  date_created DATETIME NULL,
  creator_nr uniqueidentifier,
  storniert DATETIME NULL,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME
);

CREATE INDEX notesclient_nrIndex ON [notes] (client_nr);

CREATE INDEX notesproject_nrIndex ON [notes] (project_nr);

ALTER TABLE [notes] ADD FOREIGN KEY ([client_nr]) REFERENCES [clients]([client_nr]);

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
  taskstatecomment NVARCHAR(MAX) NULL,
  [text] NVARCHAR(128) NULL,
  [comment] NVARCHAR(MAX) NULL,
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

ALTER TABLE [todo] ADD FOREIGN KEY ([project_nr]) REFERENCES [projects]([project_nr]);

ALTER TABLE [todo] ADD FOREIGN KEY ([user_nr]) REFERENCES [users]([user_nr]);

create table times (
  times_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier NULL,
  user_nr uniqueidentifier NULL,
  itemdate DATETIME NULL,
  fromtime DATETIME,
  tilltime DATETIME,
  minutesneeded INTEGER,
  comment NVARCHAR(MAX) NULL,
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

ALTER TABLE [times] ADD FOREIGN KEY ([project_nr]) REFERENCES [projects]([project_nr]);

ALTER TABLE [times] ADD FOREIGN KEY ([user_nr]) REFERENCES [users]([user_nr]);

ALTER TABLE [times] ADD FOREIGN KEY ([todo_nr]) REFERENCES [todo]([todo_nr]);

create table history (
  history_nr uniqueidentifier PRIMARY KEY,
  project_nr uniqueidentifier,
  user_nr uniqueidentifier,
  itemdate DATETIME,
  [text] NVARCHAR(MAX) NULL,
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

ALTER TABLE [history] ADD FOREIGN KEY ([project_nr]) REFERENCES [projects]([project_nr]);

ALTER TABLE [history] ADD FOREIGN KEY ([user_nr]) REFERENCES [users]([user_nr]);

create table documentfolders (
  documentfolder_nr uniqueidentifier PRIMARY KEY,
  foldername NVARCHAR(80),
  comment NVARCHAR(MAX) NULL,
  parent_document_folder_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table documents (
  document_nr uniqueidentifier PRIMARY KEY,
  originaldocument_nr uniqueidentifier,
  title NVARCHAR(80) NULL,
  filename NVARCHAR(255),
  filecontent VARBINARY(MAX) NULL,
  filedate DATETIME NULL,
  filesize INTEGER NULL,
  version NVARCHAR(10) NULL,
  keywords NVARCHAR(255) NULL,
  [password] NVARCHAR(80) NULL,
  state INTEGER default 0,
  type INTEGER NULL,
  documentfolder_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  documentnumber INTEGER NULL,
  comment NVARCHAR(MAX) NULL,
  securitylevel INTEGER default 0,
  parameter NVARCHAR(255) NULL,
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

ALTER TABLE [documentprojects] ADD FOREIGN KEY ([project_nr]) REFERENCES [projects]([project_nr]);

ALTER TABLE [documentprojects] ADD FOREIGN KEY ([client_nr]) REFERENCES [clients]([client_nr]);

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

ALTER TABLE [projectprogress] ADD FOREIGN KEY ([project_nr]) REFERENCES [projects]([project_nr]);

ALTER TABLE [projectprogress] ADD FOREIGN KEY ([user_nr]) REFERENCES [users]([user_nr]);

create table reportpresets (
  ReportPreset_Nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  report_nr uniqueidentifier,
  filename NVARCHAR(80),
  presetname NVARCHAR(80),
  presets NVARCHAR(MAX)
);

create table reports (
  report_nr uniqueidentifier PRIMARY KEY,
  reportname NVARCHAR(80),
  description NVARCHAR(MAX),
  filename NVARCHAR(255),
  securitylevel INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

create table reportgroups (
  reportgroup_nr uniqueidentifier PRIMARY KEY,
  groupname NVARCHAR(80),
  description NVARCHAR(MAX),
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
  tablename NVARCHAR(50),
  fieldnames NVARCHAR(MAX),
  order_id INTEGER,
  lastchange DATETIME
);

create table syncclients (
  syncclient_nr uniqueidentifier PRIMARY KEY,
  clientdatabase_nr uniqueidentifier,
  serverdatabase_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_created DATETIME,
  params NVARCHAR(MAX),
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
  appname NVARCHAR(80),
  appversion NVARCHAR(20),
  errors INTEGER,
  warnings INTEGER,
  syncmode INTEGER,
  outputfilename NVARCHAR(255)
);

CREATE INDEX syncrunsserverdatabase_nrIndex ON [syncruns] (serverdatabase_nr);

CREATE INDEX syncrunssyncclient_nrIndex ON [syncruns] (syncclient_nr);

CREATE INDEX syncrunstimestartIndex ON [syncruns] (timestart);

CREATE INDEX syncrunstimeendIndex ON [syncruns] (timeend);

create table syncitems (
  syncitem_nr uniqueidentifier PRIMARY KEY,
  syncclient_nr uniqueidentifier,
  tablename NVARCHAR(50),
  guid_nr uniqueidentifier,
  server INTEGER,
  result INTEGER,
  lastchange DATETIME
);

CREATE INDEX syncitemssyncclient_nrIndex ON [syncitems] (syncclient_nr);

create table synclog (
  synclog_nr uniqueidentifier PRIMARY KEY,
  syncrun_nr uniqueidentifier,
  tablename NVARCHAR(50),
  guid_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_created DATETIME
);

CREATE INDEX syncloguser_nrIndex ON [synclog] (user_nr);

create table itemcategory (
  itemcategory_nr uniqueidentifier PRIMARY KEY,
  itemcategoryname NVARCHAR(80),
  color INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table itemunits (
  itemunit_nr uniqueidentifier PRIMARY KEY,
  itemunitname NVARCHAR(80),
  shortcut NVARCHAR(8),
  active INTEGER,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table catalogitems (
  catalogitem_nr uniqueidentifier PRIMARY KEY,
  itemname NVARCHAR(200),
  itemnumber INTEGER,
  comment NVARCHAR(MAX) NULL,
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
  categoryname NVARCHAR(80),
  comment NVARCHAR(MAX) NULL,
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
  selectionname NVARCHAR(80),
  comment NVARCHAR(MAX) NULL,
  selectioncount INTEGER,
  selectionguids NVARCHAR(MAX) NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table reminders (
  reminder_nr uniqueidentifier PRIMARY KEY,
  tablename NVARCHAR(50),
  guid_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_due DATETIME,
  state INTEGER,
  comment NVARCHAR(MAX) NULL,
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
  projectitemname NVARCHAR(200),
  comment NVARCHAR(MAX) NULL,
  location NVARCHAR(160) NULL,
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
  invoicename NVARCHAR(80),
  invoicenumber NVARCHAR(40),
  invoicecomment NVARCHAR(MAX) NULL,
  date_due DATETIME,
  date_printed DATETIME,
  date_payed DATETIME,
  date_reminder DATETIME,
  client_nr uniqueidentifier,
  project_nr uniqueidentifier,
  total MONEY,
  vat MONEY,
  hasvat INTEGER,
  comment NVARCHAR(MAX) NULL,
  contact_nr uniqueidentifier,
  shipping_contact_nr uniqueidentifier,
  paymentterms NVARCHAR(120) NULL,
  templatename NVARCHAR(80) NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX invoicesclient_nrIndex ON [invoices] (client_nr);

create table invoiceitems (
  invoiceitem_nr uniqueidentifier PRIMARY KEY,
  itemdate DATETIME,
  itemtext NVARCHAR(MAX),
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
  comment NVARCHAR(MAX) NULL,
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
  appversion NVARCHAR(20) NULL,
  computername NVARCHAR(20),
  username NVARCHAR(40),
  entrytype INTEGER,
  errorcode INTEGER,
  errorresolved INTEGER,
  logtext NVARCHAR(MAX) NULL,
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
  parameter NVARCHAR(MAX) NULL,
  notificationobject INTEGER,
  notificationobject_nr uniqueidentifier,
  result INTEGER,
  creator_nr uniqueidentifier,
  date_created DATETIME
);

create table updatelog (
  updatelog_nr uniqueidentifier PRIMARY KEY,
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
  document_nr uniqueidentifier,
  command INTEGER,
  comment NVARCHAR(MAX) NULL,
  logbook NVARCHAR(MAX) NULL,
  sourcepath NVARCHAR(MAX) NULL,
  destpath NVARCHAR(MAX) NULL,
  result INTEGER,
  storniert DATETIME,
  date_created DATETIME
);

create table textphrases (
  textphrase_nr uniqueidentifier PRIMARY KEY,
  shortcut NVARCHAR(5),
  textphrase NVARCHAR(MAX) NULL,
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

ALTER TABLE [userprojects] ADD FOREIGN KEY ([project_nr]) REFERENCES [projects]([project_nr]);

ALTER TABLE [userprojects] ADD FOREIGN KEY ([user_nr]) REFERENCES [users]([user_nr]);

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [clients] ADD CONSTRAINT pk_clients PRIMARY KEY ([client_nr]);

ALTER TABLE [users] ADD CONSTRAINT pk_users PRIMARY KEY ([user_nr]);

ALTER TABLE [projects] ADD CONSTRAINT pk_projects PRIMARY KEY ([project_nr]);

ALTER TABLE [times] ADD CONSTRAINT pk_times PRIMARY KEY ([times_nr]);

ALTER TABLE [todo] ADD CONSTRAINT pk_todo PRIMARY KEY ([todo_nr]);

ALTER TABLE [projecttypes] ADD CONSTRAINT pk_projecttypes PRIMARY KEY ([projecttype_nr]);

ALTER TABLE [history] ADD CONSTRAINT pk_history PRIMARY KEY ([history_nr]);

ALTER TABLE [contacts] ADD CONSTRAINT pk_contacts PRIMARY KEY ([contact_nr]);

ALTER TABLE [userprojects] ADD CONSTRAINT pk_userprojects PRIMARY KEY ([userproject_nr]);

ALTER TABLE [system] ADD CONSTRAINT pk_system PRIMARY KEY ([system_nr]);

ALTER TABLE [syncclients] ADD CONSTRAINT pk_syncclients PRIMARY KEY ([syncclient_nr]);

ALTER TABLE [reminders] ADD CONSTRAINT pk_reminders PRIMARY KEY ([reminder_nr]);

ALTER TABLE [projectitems] ADD CONSTRAINT pk_projectitems PRIMARY KEY ([projectitem_nr]);

ALTER TABLE [documents] ADD CONSTRAINT pk_documents PRIMARY KEY ([document_nr]);

ALTER TABLE [itemunits] ADD CONSTRAINT pk_itemunits PRIMARY KEY ([itemunit_nr]);

ALTER TABLE [notes] ADD CONSTRAINT pk_notes PRIMARY KEY ([note_nr]);

ALTER TABLE [catalogitems] ADD CONSTRAINT pk_catalogitems PRIMARY KEY ([catalogitem_nr]);

ALTER TABLE [documentfolders] ADD CONSTRAINT pk_documentfolders PRIMARY KEY ([documentfolder_nr]);

ALTER TABLE [messaging] ADD [lastchange] datetime NULL;

ALTER TABLE [contacts] ADD [firstname] nvarchar(40) NULL;

ALTER TABLE [contacts] ADD [send_card_birthday] integer NULL DEFAULT 0;

ALTER TABLE [contacts] ADD [send_card_christmas] integer NULL DEFAULT 0;

ALTER TABLE [userprojects] ADD [minutesestimated] integer NULL DEFAULT 0;

ALTER TABLE [times] ADD [pausedsince] datetime NULL;

ALTER TABLE [users] ADD [activeprojectpausemode] integer NULL DEFAULT 0;

ALTER TABLE [users] ADD [loginmode] integer NULL DEFAULT 0;

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [databasename] nvarchar(80) NULL;

ALTER TABLE [updatelog] ADD [checkupdatemode] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [isinterrupt] integer NULL DEFAULT 0;

ALTER TABLE [clients] ADD [securitylevel] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [securitylevel] integer NULL DEFAULT 0;

ALTER TABLE [clients] ADD [syncmode] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [syncmode] integer NULL DEFAULT 0;

ALTER TABLE [userprojects] ADD [syncmode] integer NULL DEFAULT 0;

ALTER TABLE [times] ADD [minutespause] integer NULL DEFAULT 0;

ALTER TABLE [times] ADD [location] nvarchar(160) NULL;

ALTER TABLE [times] ADD [gps_longitude_start] float NULL;

ALTER TABLE [times] ADD [gps_latitude_start] float NULL;

ALTER TABLE [times] ADD [gps_longitude_stop] float NULL;

ALTER TABLE [times] ADD [gps_latitude_stop] float NULL;

ALTER TABLE [history] ADD [location] nvarchar(160) NULL;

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

ALTER TABLE [clients] ADD [clientname_] NVARCHAR(100) NULL;

ALTER TABLE [clients] DROP COLUMN [clientname];

ALTER TABLE [clients] ADD [clientname] NVARCHAR(100) NULL;

ALTER TABLE [clients] DROP COLUMN [clientname_];

ALTER TABLE [clients] ADD [discountpercentage] float NULL DEFAULT 0;

ALTER TABLE [clients] ADD [paymentterms] nvarchar(50) NULL;

ALTER TABLE [notes] ADD [contactname] nvarchar(80) NULL;

ALTER TABLE [syncruns] ADD [syncrangestart] datetime NULL;

ALTER TABLE [syncruns] ADD [syncrangeend] datetime NULL;

ALTER TABLE [syncruns] ADD [recordssenttoserver] integer NULL DEFAULT 0;

ALTER TABLE [syncruns] ADD [recordsreceivedfromserver] integer NULL DEFAULT 0;

ALTER TABLE [syncclients] ADD [activationcode] nvarchar(10) NULL;

ALTER TABLE [rights] ADD [description] nvarchar(max) NULL;

create table reminders_moving (
  reminder_nr uniqueidentifier PRIMARY KEY,
  tablename NVARCHAR(20),
  object_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_due DATETIME,
  date_done DATETIME,
  date_last_reminded DATETIME,
  date_remind_again DATETIME,
  datemode INTEGER default 0,
  state INTEGER,
  comment NVARCHAR(MAX) NULL,
  objecttext NVARCHAR(80),
  leadtime DATETIME,
  priority INTEGER default 3,
  id INTEGER default 0,
  [Action] INTEGER default 0,
  actionparams NVARCHAR(MAX),
  repeatparams NVARCHAR(MAX),
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

drop table reminders ;

create table reminders (
  reminder_nr uniqueidentifier PRIMARY KEY,
  tablename NVARCHAR(20),
  object_nr uniqueidentifier,
  user_nr uniqueidentifier,
  date_due DATETIME,
  date_done DATETIME,
  date_last_reminded DATETIME,
  date_remind_again DATETIME,
  datemode INTEGER default 0,
  state INTEGER,
  comment NVARCHAR(MAX) NULL,
  objecttext NVARCHAR(80),
  leadtime DATETIME,
  priority INTEGER default 3,
  id INTEGER default 0,
  [Action] INTEGER default 0,
  actionparams NVARCHAR(MAX),
  repeatparams NVARCHAR(MAX),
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
  tablename NVARCHAR(30),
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

ALTER TABLE [invoiceitems] ADD [itemtext_] NVARCHAR(MAX) NULL;

ALTER TABLE [invoiceitems] DROP COLUMN [itemtext];

ALTER TABLE [invoiceitems] ADD [itemtext] NVARCHAR(MAX) NULL;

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

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [workgroupmode] integer NULL DEFAULT 0;

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [klapienabled] integer NULL DEFAULT 1;

ALTER TABLE [users] ADD [klapienabled] integer NULL DEFAULT 1;

ALTER TABLE [workgroups] ADD [incharge_nr] uniqueidentifier NULL;

ALTER TABLE [workgroups] ADD [secondincharge_nr] uniqueidentifier NULL;

ALTER TABLE [workgroups] ADD [secondinchargeactive] integer NULL DEFAULT 0;

ALTER TABLE [workgroups] ADD [date_secondinchargeactive_from] datetime NULL;

ALTER TABLE [workgroups] ADD [date_secondinchargeactive_till] datetime NULL;

ALTER TABLE [workgroups] ADD [costcenter] nvarchar(20) NULL;

ALTER TABLE [workgroups] ADD [creator_nr] uniqueidentifier NULL;

ALTER TABLE [workgroups] ADD [date_created] datetime NULL;

ALTER TABLE [workgroups] ADD [shortcut] nvarchar(10) NULL;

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
  groupname NVARCHAR(80),
  icon INTEGER,
  description NVARCHAR(255) NULL,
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

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [projects] ADD [escalationstate_comment] nvarchar(120) NULL;

ALTER TABLE [projects] ADD [escalationstate] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [discountpercentage] float NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [isreadonly] integer NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [discountprice] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [payment_received] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [date_canceled] datetime NULL;

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [quote_next_number] integer NULL DEFAULT 1;

ALTER TABLE [projectitems] ADD [date_accounted] datetime NULL;

create table quotes (
  quote_nr uniqueidentifier PRIMARY KEY,
  quotedate DATETIME,
  quotename NVARCHAR(80),
  quotenumber NVARCHAR(20),
  quotecomment NVARCHAR(MAX) NULL,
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
  comment NVARCHAR(MAX) NULL,
  contact_nr uniqueidentifier,
  shipping_contact_nr uniqueidentifier,
  paymentterms NVARCHAR(120) NULL,
  deliveryterms NVARCHAR(120) NULL,
  templatename NVARCHAR(80) NULL,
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
  itemtext NVARCHAR(MAX),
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
  comment NVARCHAR(MAX) NULL,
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
  templatename NVARCHAR(50) NULL,
  comment NVARCHAR(MAX) NULL,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  LastChangeBy_Nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr);

ALTER TABLE [invoices] ADD [quote_nr] uniqueidentifier NULL;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [quotes] ADD [textualaddress] nvarchar(max) NULL;

ALTER TABLE [quotes] ADD [quotecommentbefore] nvarchar(max) NULL;

ALTER TABLE [quotes] ADD [paymentterms_] NVARCHAR(120) NULL;

ALTER TABLE [quotes] DROP COLUMN [paymentterms];

ALTER TABLE [quotes] ADD [paymentterms] NVARCHAR(120) NULL;

ALTER TABLE [quotes] DROP COLUMN [paymentterms_];

ALTER TABLE [invoices] ADD [textualaddress] nvarchar(max) NULL;

ALTER TABLE [invoices] ADD [invoicecommentbefore] nvarchar(max) NULL;

ALTER TABLE [invoices] ADD [paymentterms_] NVARCHAR(120) NULL;

ALTER TABLE [invoices] DROP COLUMN [paymentterms];

ALTER TABLE [invoices] ADD [paymentterms] NVARCHAR(120) NULL;

ALTER TABLE [invoices] DROP COLUMN [paymentterms_];

ALTER TABLE [clients] ADD [paymentterms_] NVARCHAR(120) NULL;

ALTER TABLE [clients] DROP COLUMN [paymentterms];

ALTER TABLE [clients] ADD [paymentterms] NVARCHAR(120) NULL;

ALTER TABLE [clients] DROP COLUMN [paymentterms_];

ALTER TABLE [contacts] ADD [email1_] NVARCHAR(80) NULL;

ALTER TABLE [contacts] DROP COLUMN [email1];

ALTER TABLE [contacts] ADD [email1] NVARCHAR(80) NULL;

ALTER TABLE [contacts] DROP COLUMN [email1_];

ALTER TABLE [contacts] ADD [email2_] NVARCHAR(80) NULL;

ALTER TABLE [contacts] DROP COLUMN [email2];

ALTER TABLE [contacts] ADD [email2] NVARCHAR(80) NULL;

ALTER TABLE [contacts] DROP COLUMN [email2_];

ALTER TABLE [contacts] ADD [cti_active] integer NULL DEFAULT 1;

ALTER TABLE [clients] ADD [cti_incoming_active] integer NULL DEFAULT 1;

ALTER TABLE [clients] ADD [cti_outgoing_active] integer NULL DEFAULT 1;

ALTER TABLE [clients] ADD [cti_incoming_project_nr] uniqueidentifier NULL;

ALTER TABLE [clients] ADD [cti_outgoing_project_nr] uniqueidentifier NULL;

ALTER TABLE [clients] ADD [vatid_] NVARCHAR(18) NULL;

ALTER TABLE [clients] DROP COLUMN [vatid];

ALTER TABLE [clients] ADD [vatid] NVARCHAR(18) NULL;

ALTER TABLE [clients] DROP COLUMN [vatid_];

ALTER TABLE [catalogitems] ADD [itemname_] NVARCHAR(200) NULL;

ALTER TABLE [catalogitems] DROP COLUMN [itemname];

ALTER TABLE [catalogitems] ADD [itemname] NVARCHAR(200) NULL;

ALTER TABLE [catalogitems] DROP COLUMN [itemname_];

ALTER TABLE [users] ADD [applicationversion] nvarchar(20) NULL;

ALTER TABLE [projects] ADD [cti_phonenumber] nvarchar(80) NULL;

create table ctilog (
  ctilog_nr uniqueidentifier PRIMARY KEY,
  phonenumber NVARCHAR(80),
  phonenumber_user NVARCHAR(80),
  fromtime DATETIME,
  tilltime DATETIME,
  duration INTEGER,
  client_nr uniqueidentifier,
  contact_nr uniqueidentifier,
  project_nr uniqueidentifier,
  calltype INTEGER,
  callaction INTEGER,
  state INTEGER,
  statecomment NVARCHAR(MAX),
  comment NVARCHAR(MAX),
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

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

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
  categoryname NVARCHAR(80),
  comment NVARCHAR(80),
  color INTEGER,
  active INTEGER,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE [notes] ADD [tablename] nvarchar(40) NULL;

CREATE INDEX notestablenameIndex ON [notes] ([tablename]);

ALTER TABLE [notes] ADD [object_nr] uniqueidentifier NULL;

CREATE INDEX notesobject_nrIndex ON [notes] ([object_nr]);

ALTER TABLE [notes] ADD [notecategory_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [notes] ADD [todo_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX notestodo_nrIndex ON [notes] ([todo_nr]);

ALTER TABLE [todo] ADD [notecount] integer NULL DEFAULT 0;

ALTER TABLE [todo] ADD [attachmentcount] integer NULL DEFAULT 0;

ALTER TABLE [todo] ADD [orderpos] integer NULL DEFAULT 0;

ALTER TABLE [users] ADD [title] nvarchar(20) NULL;

ALTER TABLE [users] ADD [photo] varbinary(max) NULL;

ALTER TABLE [users] ADD [nickname] nvarchar(20) NULL;

ALTER TABLE [clients] ADD [currency_lcid] integer NULL;

ALTER TABLE [catalogitems] ADD [currency_lcid] integer NULL;

ALTER TABLE [projectitems] ADD [currency_lcid] integer NULL;

ALTER TABLE [invoices] ADD [currency_lcid] integer NULL;

ALTER TABLE [quotes] ADD [currency_lcid] integer NULL;

ALTER TABLE [invoicereminders] ADD [currency_lcid] integer NULL;

ALTER TABLE [clients] ADD [maincontact_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [projects] ADD [maincontact_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [contacts] ADD [clientnameaddress] nvarchar(200) NULL;

ALTER TABLE [documentprojects] ADD [todo_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX documentprojectstodo_nrIndex ON [documentprojects] ([todo_nr]);

ALTER TABLE [quotes] ADD [paymentterms_] NVARCHAR(120) NULL;

ALTER TABLE [quotes] DROP COLUMN [paymentterms];

ALTER TABLE [quotes] ADD [paymentterms] NVARCHAR(120) NULL;

ALTER TABLE [quotes] DROP COLUMN [paymentterms_];

ALTER TABLE [invoices] ADD [paymentterms_] NVARCHAR(120) NULL;

ALTER TABLE [invoices] DROP COLUMN [paymentterms];

ALTER TABLE [invoices] ADD [paymentterms] NVARCHAR(120) NULL;

ALTER TABLE [invoices] DROP COLUMN [paymentterms_];

ALTER TABLE [clients] ADD [paymentterms_] NVARCHAR(120) NULL;

ALTER TABLE [clients] DROP COLUMN [paymentterms];

ALTER TABLE [clients] ADD [paymentterms] NVARCHAR(120) NULL;

ALTER TABLE [clients] DROP COLUMN [paymentterms_];

ALTER TABLE [invoices] ADD [totalbeforediscount] money NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [totalbeforediscount] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [vatpercentage] float NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [vatpercentage] float NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [ordernumber] nvarchar(80) NULL;

ALTER TABLE [projectitems] ADD [daterange_priceperhour] money NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [daterange_priceperhour] money NULL DEFAULT 0;

ALTER TABLE [projectitems] ADD [vatpercentage] float NULL;

ALTER TABLE [projects] ADD [projectname_] NVARCHAR(200) NULL;

ALTER TABLE [projects] DROP COLUMN [projectname];

ALTER TABLE [projects] ADD [projectname] NVARCHAR(200) NULL;

ALTER TABLE [projects] DROP COLUMN [projectname_];

ALTER TABLE [contacts] ADD [send_gift_christmas] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [budget] money NULL DEFAULT 0;

ALTER TABLE [todo] ADD [bugtrackingid] nvarchar(40) NULL;

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [userfields_projects] nvarchar(max) NULL;

ALTER TABLE [projects] ADD [userdefined1] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined2] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined3] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined4] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined5] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined6] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined7] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined8] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined9] nvarchar(80) NULL;

ALTER TABLE [projects] ADD [userdefined10] nvarchar(80) NULL;

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [userfields_invoices] nvarchar(max) NULL;

ALTER TABLE [invoices] ADD [userdefined1] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined2] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined3] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined4] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined5] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined6] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined7] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined8] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined9] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [userdefined10] nvarchar(80) NULL;

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [userfields_quotes] nvarchar(max) NULL;

ALTER TABLE [quotes] ADD [userdefined1] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined2] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined3] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined4] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined5] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined6] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined7] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined8] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined9] nvarchar(80) NULL;

ALTER TABLE [quotes] ADD [userdefined10] nvarchar(80) NULL;

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [userfields_contacts] nvarchar(max) NULL;

ALTER TABLE [contacts] ADD [userdefined1] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined2] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined3] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined4] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined5] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined6] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined7] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined8] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined9] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [userdefined10] nvarchar(80) NULL;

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
  projectstatename NVARCHAR(80),
  projectstate_id INTEGER,
  comment NVARCHAR(MAX),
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
  taskstatename NVARCHAR(80),
  taskstate_id INTEGER,
  comment NVARCHAR(MAX),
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

ALTER TABLE [system] REBUILD;

ALTER TABLE [system] ADD [globalusersettings] nvarchar(max) NULL;

ALTER TABLE [users] ADD [hasoutlook] integer NULL DEFAULT 0;

ALTER TABLE [users] ADD [usertype] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [invoicereminder_nr] uniqueidentifier NULL;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [catalogitems] ADD [created_workgroup_nr] uniqueidentifier NULL;

ALTER TABLE [contacts] ADD [email1_] NVARCHAR(160) NULL;

ALTER TABLE [contacts] DROP COLUMN [email1];

ALTER TABLE [contacts] ADD [email1] NVARCHAR(160) NULL;

ALTER TABLE [contacts] DROP COLUMN [email1_];

ALTER TABLE [contacts] ADD [email2_] NVARCHAR(160) NULL;

ALTER TABLE [contacts] DROP COLUMN [email2];

ALTER TABLE [contacts] ADD [email2] NVARCHAR(160) NULL;

ALTER TABLE [contacts] DROP COLUMN [email2_];

ALTER TABLE [rights] ADD [rightname_] NVARCHAR(160) NULL;

ALTER TABLE [rights] DROP COLUMN [rightname];

ALTER TABLE [rights] ADD [rightname] NVARCHAR(160) NULL;

ALTER TABLE [rights] DROP COLUMN [rightname_];

ALTER TABLE [quotes] ADD [istemplate] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [istemplate] integer NULL DEFAULT 0;

ALTER TABLE [projects] ADD [istemplate] integer NULL DEFAULT 0;

ALTER TABLE [contacts] ADD [cti_phone] nvarchar(160) NULL;

ALTER TABLE [projects] ADD [secondincharge_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [messaging] ADD [tablename] nvarchar(40) NULL;

CREATE INDEX messagingtablenameIndex ON [messaging] ([tablename]);

ALTER TABLE [messaging] ADD [objecttext] nvarchar(120) NULL;

CREATE INDEX messagingobjecttextIndex ON [messaging] ([objecttext]);

create table userfields (
  userfield_nr uniqueidentifier PRIMARY KEY,
  tablename NVARCHAR(40),
  fields NVARCHAR(MAX),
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
  pricetablename NVARCHAR(120),
  active INTEGER default 1,
  dayfactorsactive INTEGER default 0,
  currency_lcid INTEGER,
  date_valid_from DATETIME,
  date_valid_to DATETIME,
  discountpercentage FLOAT default 0,
  workgroup_nr uniqueidentifier,
  comment NVARCHAR(MAX),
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
  pricegroupname NVARCHAR(120),
  pricegroupid INTEGER,
  active INTEGER default 1,
  comment NVARCHAR(MAX),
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
  activityname NVARCHAR(80),
  shortcut NVARCHAR(5),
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

ALTER TABLE [projectitems] ADD [userdefined1] nvarchar(80) NULL;

ALTER TABLE [projectitems] ADD [userdefined2] nvarchar(80) NULL;

ALTER TABLE [projectitems] ADD [userdefined3] nvarchar(80) NULL;

ALTER TABLE [projectitems] ADD [userdefined4] nvarchar(80) NULL;

ALTER TABLE [projectitems] ADD [userdefined5] nvarchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined1] nvarchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined2] nvarchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined3] nvarchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined4] nvarchar(80) NULL;

ALTER TABLE [todo] ADD [userdefined5] nvarchar(80) NULL;

ALTER TABLE [invoices] ADD [invoicetype] integer NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [quotetype] integer NULL DEFAULT 0;

ALTER TABLE [projectitems] ADD [approvedby_nr] uniqueidentifier NULL;

ALTER TABLE [projectitems] ADD [date_approved] datetime NULL;

ALTER TABLE [projectitems] ADD [daterange_priceperhour_intern] money NULL;

create table bookingarchives (
  bookingarchive_nr uniqueidentifier PRIMARY KEY,
  archivename NVARCHAR(80),
  comment NVARCHAR(MAX),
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

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [projects] ADD [comment_] NVARCHAR(MAX) NULL;

ALTER TABLE [projects] DROP COLUMN [comment];

ALTER TABLE [projects] ADD [comment] NVARCHAR(MAX) NULL;

ALTER TABLE [projects] DROP COLUMN [comment_];

ALTER TABLE [todo] ADD [textformat] integer NULL DEFAULT 0;

ALTER TABLE [contacts] ADD [salutation_individual] nvarchar(80) NULL;

ALTER TABLE [contacts] ADD [vatid] nvarchar(18) NULL;

ALTER TABLE [times] ADD [timezonebias] integer NULL;

ALTER TABLE [times] ADD [timezonename] nvarchar(32) NULL;

create table applogapps (
  applogapp_nr uniqueidentifier PRIMARY KEY,
  processname NVARCHAR(80),
  applicationname NVARCHAR(80),
  active INTEGER default 1,
  blacklisted INTEGER default 0,
  whitelisted INTEGER default 0,
  delay INTEGER default 0,
  color INTEGER,
  apploggroup_nr uniqueidentifier,
  comment NVARCHAR(MAX),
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
  windowtitle NVARCHAR(250),
  url NVARCHAR(250),
  documentname NVARCHAR(250),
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
  groupname NVARCHAR(80),
  color INTEGER,
  comment NVARCHAR(MAX),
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
  photo VARBINARY(MAX),
  thumbnail VARBINARY(MAX),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX UserphotosIndex ON userphotos (user_nr);

ALTER TABLE [users] DROP COLUMN [photo];

create table restapikeys (
  restapikey_nr uniqueidentifier PRIMARY KEY,
  keyname NVARCHAR(80),
  comment NVARCHAR(MAX),
  ipwhitelist NVARCHAR(MAX),
  ipblacklist NVARCHAR(MAX),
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
  remoteaddress NVARCHAR(200),
  jwt NVARCHAR(MAX),
  requesturl NVARCHAR(MAX),
  requestpayload NVARCHAR(MAX),
  response NVARCHAR(MAX),
  requestheader NVARCHAR(MAX),
  responseheader NVARCHAR(MAX),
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
  usersetting_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  TYPE INTEGER,
  settings NVARCHAR(MAX),
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE [users] DROP COLUMN [settings];

ALTER TABLE [users] ADD [password_] NVARCHAR(80) NULL;

ALTER TABLE [users] DROP COLUMN [password];

ALTER TABLE [users] ADD [password] NVARCHAR(80) NULL;

ALTER TABLE [users] DROP COLUMN [password_];

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [invoices] ADD [skontopercentage] float NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [skontodays] integer NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [skontopercentage] float NULL DEFAULT 0;

ALTER TABLE [quotes] ADD [skontodays] integer NULL DEFAULT 0;

ALTER TABLE [clients] ADD [iban] nvarchar(40) NULL;

ALTER TABLE [clients] ADD [bic] nvarchar(20) NULL;

ALTER TABLE [clients] ADD [leitwegid] nvarchar(25) NULL;

ALTER TABLE [clients] ADD [creditorid] nvarchar(20) NULL;

ALTER TABLE [invoices] ADD [printcolumns] nvarchar(max) NULL;

ALTER TABLE [quotes] ADD [printcolumns] nvarchar(max) NULL;

ALTER TABLE [invoices] ADD [invoiceoutputtype] integer NULL DEFAULT 0;

ALTER TABLE [clients] ADD [invoiceoutputtype] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [xrechnungtype] integer NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [xrechnungversion] integer NULL DEFAULT 1;

ALTER TABLE [invoices] ADD [date_invoiceperiod_start] datetime NULL;

ALTER TABLE [invoices] ADD [date_invoiceperiod_end] datetime NULL;

ALTER TABLE [invoiceitems] ADD [itemposnumber] nvarchar(20) NULL;

ALTER TABLE [quoteitems] ADD [itemposnumber] nvarchar(20) NULL;

ALTER TABLE [users] ADD [activity_nr] uniqueidentifier NULL;

ALTER TABLE [projects] ADD [tasksonly] integer NULL DEFAULT 0;

create table emailaccounts (
  emailaccount_nr uniqueidentifier PRIMARY KEY,
  user_nr uniqueidentifier,
  accountname NVARCHAR(200),
  hostname NVARCHAR(100),
  [username] NVARCHAR(50),
  [password] NVARCHAR(50),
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
  emailfolder_nr uniqueidentifier PRIMARY KEY,
  emailaccount_nr uniqueidentifier,
  parentfolder_nr uniqueidentifier,
  foldername NVARCHAR(128),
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
  mailUID NVARCHAR(80),
  subject NVARCHAR(255),
  body_html NVARCHAR(MAX),
  body_text NVARCHAR(MAX),
  bodyformat INTEGER default 0,
  sendername NVARCHAR(250),
  email_sender NVARCHAR(250),
  email_recepient NVARCHAR(250),
  email_cc NVARCHAR(250),
  email_bcc NVARCHAR(250),
  email_reply NVARCHAR(250),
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
  filename NVARCHAR(255),
  content NVARCHAR(MAX),
  filesize INTEGER,
  filedate DATETIME,
  mimetype INTEGER default 0,
  cid NVARCHAR(128),
  disposition NVARCHAR(20),
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailattachmentsemail_nrIndex ON [emailattachments] (email_nr);

create table emaillog (
  emaillog_nr uniqueidentifier PRIMARY KEY,
  email_nr uniqueidentifier,
  errormessage NVARCHAR(MAX),
  errorcode INTEGER,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emaillogemail_nrIndex ON [emaillog] (email_nr);

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [users] ADD [accessmode] integer NULL DEFAULT 1;

ALTER TABLE [projectitems] ADD [discountpercentage] float NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [invoicenumber_] NVARCHAR(40) NULL;

ALTER TABLE [invoices] DROP COLUMN [invoicenumber];

ALTER TABLE [invoices] ADD [invoicenumber] NVARCHAR(40) NULL;

ALTER TABLE [invoices] DROP COLUMN [invoicenumber_];

ALTER TABLE [invoices] ADD [referencenumber] nvarchar(40) NULL;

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
  positionname NVARCHAR(100),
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
  comment NVARCHAR(MAX),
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
  sitename NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  holidaycalendar_nr uniqueidentifier,
  supervisor_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment NVARCHAR(MAX),
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table departments (
  department_nr uniqueidentifier PRIMARY KEY,
  departmentname NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  supervisor_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment NVARCHAR(MAX),
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table workplaces (
  workplace_nr uniqueidentifier PRIMARY KEY,
  workplacename NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  companysite_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  department_nr uniqueidentifier default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment NVARCHAR(MAX),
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
  stamptime DATETIME2(3),
  stamptype INTEGER default 0,
  stampmode INTEGER default 0,
  stampdevice INTEGER default 0,
  ismanualentry INTEGER default 0,
  isvirtual INTEGER default 0,
  workplace_nr uniqueidentifier,
  comment NVARCHAR(MAX),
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
  comment NVARCHAR(MAX),
  warningtags NVARCHAR(80),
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
  rejectioncomment NVARCHAR(MAX),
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
  comment NVARCHAR(MAX),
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
  reason NVARCHAR(MAX),
  approvementstate INTEGER,
  revisedby_nr uniqueidentifier,
  date_revised DATETIME,
  rejectedcomment NVARCHAR(MAX),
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
  comment NVARCHAR(MAX) default NULL,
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
  rejectedcomment NVARCHAR(MAX) default NULL,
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
  comment NVARCHAR(MAX),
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
  shortcut NVARCHAR(5),
  absencetypename NVARCHAR(40),
  comment NVARCHAR(MAX),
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
  calendarname NVARCHAR(80),
  state NVARCHAR(40),
  countrycode NVARCHAR(2),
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
  holidayname NVARCHAR(40),
  date_holiday DATETIME,
  halfday INTEGER default 0,
  holidaytype INTEGER default 0,
  countrycode NVARCHAR(20),
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  storniertvon_nr uniqueidentifier,
  lastchange DATETIME,
  lastchangeby_nr uniqueidentifier
);

create table workmodelweeks (
  workmodelweek_nr uniqueidentifier PRIMARY KEY,
  weekmodelname NVARCHAR(80),
  weekmodelshortcut NVARCHAR(10),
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
  comment NVARCHAR(MAX),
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
  daymodelname NVARCHAR(80),
  daymodelshortcut NVARCHAR(10),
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
  rulename NVARCHAR(80),
  ruleshortcut NVARCHAR(10),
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
  breakrulename NVARCHAR(80),
  breakruleshortcut NVARCHAR(10),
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

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [absenceblocks] ADD [halfday_begin] integer NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [daterange_todo_nr] uniqueidentifier NULL;

ALTER TABLE [users] ADD [cardnumber] nvarchar(30) NULL;

create table stampcards (
  stampcard_nr uniqueidentifier PRIMARY KEY,
  cardnumber NVARCHAR(40),
  stampcardname NVARCHAR(40),
  comment NVARCHAR(MAX),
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
  comment NVARCHAR(MAX),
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
  errortext NVARCHAR(80),
  logmessage NVARCHAR(MAX),
  firmwareversion NVARCHAR(20),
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
  commandparameter NVARCHAR(200),
  errornumber INTEGER,
  errortext NVARCHAR(80),
  date_tobeexecuted DATETIME,
  date_executed DATETIME,
  date_success DATETIME,
  failcounter INTEGER default 0,
  date_created DATETIME
);

CREATE INDEX cardreadercommandscardreader_nrIndex ON [cardreadercommands] (cardreader_nr);

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

ALTER TABLE [invoices] ADD [vatmode] integer NULL;

ALTER TABLE [quotes] ADD [vatmode] integer NULL;

ALTER TABLE [invoices] ADD [payment_prepaid] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [predecessor_invoice_nr] uniqueidentifier NULL;

ALTER TABLE [invoices] ADD [predecessor_invoicenumber] nvarchar(40) NULL;

ALTER TABLE [invoices] ADD [predecessor_orderpos] integer NULL;

ALTER TABLE [invoices] ADD [additionalfields] nvarchar(max) NULL;

ALTER TABLE [invoiceitems] ADD [partialpaymentinvoicenumber] nvarchar(40) NULL;

ALTER TABLE [invoiceitems] ADD [downpaymentprice] money NULL DEFAULT 0;

ALTER TABLE [invoiceitems] ADD [downpaymentpercentage] float NULL DEFAULT 100;

ALTER TABLE [invoiceitems] ADD [pricesum] money NULL DEFAULT 0;

ALTER TABLE [invoices] ADD [framecontractnumber] nvarchar(40) NULL;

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

ALTER TABLE [system] REBUILD;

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
  workareaname NVARCHAR(200),
  shortcut NVARCHAR(10),
  active INTEGER default 1,
  color INTEGER default 0,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  storniert DATETIME,
  lastchange DATETIME
);

create table workprocesses (
  workprocess_nr uniqueidentifier PRIMARY KEY,
  workprocessname NVARCHAR(200),
  shortcut NVARCHAR(10),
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

ALTER TABLE [workplaces] ADD [shortcut] nvarchar(10) NULL;

ALTER TABLE [catalogitems] ADD [userdefined1] nvarchar(80) NULL;

ALTER TABLE [catalogitems] ADD [userdefined2] nvarchar(80) NULL;

ALTER TABLE [catalogitems] ADD [userdefined3] nvarchar(80) NULL;

ALTER TABLE [catalogitems] ADD [userdefined4] nvarchar(80) NULL;

ALTER TABLE [catalogitems] ADD [userdefined5] nvarchar(80) NULL;

ALTER TABLE [projectitems] ADD [workarea_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [projectitems] ADD [workprocess_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [times] ADD [ticketnumber] nvarchar(20) NULL;

ALTER TABLE [times] ADD [workarea_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [times] ADD [workprocess_nr] uniqueidentifier NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE [times] ADD [comment_] NVARCHAR(MAX) NULL;

ALTER TABLE [times] DROP COLUMN [comment];

ALTER TABLE [times] ADD [comment] NVARCHAR(MAX) NULL;

ALTER TABLE [times] DROP COLUMN [comment_];

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

CREATE INDEX worktimestampsuser_nrstamptimeIndex ON [worktimestamps] (user_nr,stamptime);

CREATE INDEX worktimestampsuser_nrworktimestamp_pair_nrIndex ON [worktimestamps] (user_nr,worktimestamp_pair_nr);

CREATE INDEX worktimetotalsuser_nrfromtimeIndex ON [worktimetotals] (user_nr,fromtime);

CREATE INDEX projectsparent_project_nrIndex ON [projects] (parent_project_nr);

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

CREATE INDEX timesproject_nrfromtimeIndex ON [times] (project_nr,fromtime);

CREATE INDEX timesinvoiceitem_nrIndex ON [times] (invoiceitem_nr);

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

create table mailimports (
  mailimport_nr uniqueidentifier PRIMARY KEY,
  mailkey NVARCHAR(250),
  mailsource NVARCHAR(200),
  mailfolder NVARCHAR(250),
  targetkind INTEGER default 0,
  target_nr uniqueidentifier,
  date_created DATETIME,
  creator_nr uniqueidentifier,
  lastchange DATETIME
);

CREATE INDEX mailimportsmailkeyIndex ON [mailimports] (mailkey);

CREATE INDEX mailimportstarget_nrIndex ON [mailimports] (target_nr);

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

CREATE INDEX userscardnumberIndex ON [users] (cardnumber);

alter table [system] drop column _tempcol;

alter table [system] add _tempcol int;

alter table [system] drop column _tempcol;

