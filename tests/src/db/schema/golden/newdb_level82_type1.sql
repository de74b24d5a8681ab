create table [system] ( system_nr uniqueidentifier PRIMARY KEY, database_nr uniqueidentifier, patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings NVARCHAR(MAX), serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext VARBINARY(MAX), userfields NVARCHAR(MAX), invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5);

create table patchlog ( patchlog_nr uniqueidentifier PRIMARY KEY, date_created DATETIME, username NVARCHAR(20) NULL, oldpatchlevel INTEGER, newpatchlevel INTEGER, appname NVARCHAR(80) NULL, appversion NVARCHAR(20) NULL, successfull INTEGER, errors NVARCHAR(MAX) NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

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

