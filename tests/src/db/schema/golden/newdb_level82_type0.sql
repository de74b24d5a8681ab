create table [system] ( system_nr uniqueidentifier PRIMARY KEY, database_nr uniqueidentifier, patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings TEXT, serverip VARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext IMAGE, userfields TEXT, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5);

create table patchlog ( patchlog_nr uniqueidentifier PRIMARY KEY, date_created DATETIME, username VARCHAR(20) NULL, oldpatchlevel INTEGER, newpatchlevel INTEGER, appname VARCHAR(80) NULL, appversion VARCHAR(20) NULL, successfull INTEGER, errors TEXT NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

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

