drop table _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table "system" ( system_nr varchar(38) PRIMARY KEY, database_nr varchar(38), patchlevel  INT default 0, usepassword INT default 0, isdemodb INT default 0, settings TEXT, serverip VARCHAR(40), lastchange TIMESTAMP, lastbackup TIMESTAMP, datainfoext BYTEA, userfields TEXT, invoice_next_number INT default 1, DBLanguageID INT, logbookmode INT default 1, messagingactive INT default 0, messaginginterval INT default 5);

create table patchlog ( patchlog_nr varchar(38) PRIMARY KEY, date_created TIMESTAMP, username VARCHAR(20) NULL, oldpatchlevel INT, newpatchlevel INT, appname VARCHAR(80) NULL, appversion VARCHAR(20) NULL, successfull INT, errors TEXT NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

drop table _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table users (
  user_nr varchar(38) PRIMARY KEY,
  lastname VARCHAR(50),
  firstname VARCHAR(50),
  shortcut VARCHAR(50),
  password VARCHAR(80) NULL,
  email VARCHAR(128) NULL,
  persnr INT NULL,
  admin INT NULL default 0,
  active INT NULL default 1,
  activeproject_nr varchar(38) NULL,
  lastactiveproject_nr varchar(38) NULL,
  activetodo_nr varchar(38) NULL,
  lastactivetodo_nr varchar(38) NULL,
  securitylevel INT NULL default 0,
  hasreporting INT NULL default 0,
  billingunit INT NULL default 60,
  priceperbillingunit numeric NULL default 0,
  priceperbillingunitinternal numeric NULL default 0,
  daysweek INT NULL default 5,
  hoursday double precision NULL default 8,
  hoursdayplan double precision NULL default 7,
  isloggedin INT NULL default 0,
  lastlogin TIMESTAMP NULL,
  lastlogout TIMESTAMP NULL,
  logincomputer VARCHAR(80) NULL,
  logincomputerspermitted VARCHAR(80) NULL,
  changepwonlogin INT NULL default 0,
  costcenter VARCHAR(20) NULL,
  sendemailreportsto VARCHAR(200) NULL,
  settings TEXT NULL,
  date_created TIMESTAMP NULL,
  creator_nr varchar(38) NULL,
  storniert TIMESTAMP NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange TIMESTAMP NULL
);

create table projecttypes (
  projecttype_nr varchar(38) PRIMARY KEY,
  typename VARCHAR(80),
  icon INT,
  active INT default 1,
  description VARCHAR(255) NULL,
  date_created TIMESTAMP,
  creator_nr varchar(38) NULL,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP
);

create table todogroups (
  todogroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR(80),
  color INT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table todocategory (
  todocategory_nr varchar(38) PRIMARY KEY,
  categoryname VARCHAR(80),
  comment VARCHAR(80) NULL,
  color INT,
  active INT default 1,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table rights (
  right_nr varchar(38) PRIMARY KEY,
  rightname VARCHAR(160),
  rightsgroup INT default 0,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL
);

create table usergroups (
  usergroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR(80),
  description VARCHAR(255) NULL,
  isdefault INT default 0,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL
);

create table usergrouprights (
  usergroupright_nr varchar(38) PRIMARY KEY,
  right_nr varchar(38),
  usergroup_nr varchar(38),
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL
);

create table userusergroups (
  userusergroup_nr varchar(38) PRIMARY KEY,
  usergroup_nr varchar(38),
  user_nr varchar(38),
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL
);

create table workgroups (
  workgroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR(80),
  icon INT,
  description VARCHAR(255) NULL,
  isdefault INT default 0,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL
);

create table workgroupusers (
  workgroupuser_nr varchar(38) PRIMARY KEY,
  workgroup_nr varchar(38),
  user_nr varchar(38),
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL
);

create table clients (
  client_nr varchar(38) PRIMARY KEY,
  info TEXT NULL,
  clientreference VARCHAR(20) NULL,
  clientid INT NULL,
  active INT default 1,
  clientname VARCHAR(100) NULL,
  vatid VARCHAR(18) NULL,
  hasvat INT default 1,
  relationstate INT default 0,
  relationstatedate TIMESTAMP NULL,
  relationcomment TEXT NULL,
  keywords VARCHAR(80) NULL,
  billingunit INT default 60,
  priceperbillingunit numeric default 0,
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
  date_created TIMESTAMP NULL,
  creator_nr varchar(38) NULL,
  storniert TIMESTAMP NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange TIMESTAMP NULL
);

create table contacts (
  contact_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  contacttype INT,
  name VARCHAR(50) NULL,
  description VARCHAR(50) NULL,
  comment TEXT NULL,
  active INT default 1,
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
  salutation INT,
  title VARCHAR(20),
  birthday TIMESTAMP NULL,
  textualaddress TEXT NULL,
  imported INT default 0,
  date_created TIMESTAMP NULL,
  creator_nr varchar(38),
  storniert TIMESTAMP NULL,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP NULL
);

ALTER TABLE "contacts" ADD FOREIGN KEY ("client_nr") REFERENCES "clients"("client_nr");

create table projects (
  project_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  user_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  subprojectorder INT default 0,
  projectname VARCHAR(80),
  startdate TIMESTAMP,
  enddate TIMESTAMP,
  datestarted TIMESTAMP,
  datefinished TIMESTAMP,
  timeactivated TIMESTAMP,
  minutesneeded INT default 0,
  minutesestimated INT default 0,
  priority INT default 3,
  progress INT default 0,
  state INT default 0,
  projectnumber VARCHAR(25) NULL,
  comment TEXT NULL,
  description VARCHAR(255),
  color INT,
  shortcut INT,
  timeaccount INT default 0,
  teamproject INT default 0,
  roundmode INT default 0,
  getpricefrom INT default 0,
  accountmode INT default 2,
  flatrateprice numeric NULL default 0,
  billingunit INT default 60,
  priceperbillingunit numeric default 0,
  fulltimestampthreshold INT default 0,
  fulltimestampmode INT default 0,
  projecttype_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  parent_project_nr varchar(38) NULL,
  addhistorymode INT default 0,
  addhistorytext TEXT NULL,
  addtimestampmode INT default 0,
  addtimestamptext TEXT NULL,
  progressmode INT NULL,
  progressquery INT NULL default 0,
  notifyonprogress INT default 0,
  notifyonstatechange INT default 0,
  notifyonquickreport INT default 0,
  notifyonprogressvalue INT NULL,
  notifyonprogresstext TEXT NULL,
  notifyonquickreporttext TEXT NULL,
  notifyonstatechangetext TEXT NULL,
  notifyonprogressrecepients VARCHAR(255) NULL,
  notifyonquickreportrecepients VARCHAR(255) NULL,
  notifyonstatechangerecepients VARCHAR(255) NULL,
  menuitem INT NULL default 0,
  submenu INT default 0,
  blinking INT default 0,
  noidlepause INT default 0,
  archived TIMESTAMP NULL,
  date_created TIMESTAMP NULL,
  creator_nr varchar(38) NULL,
  storniert TIMESTAMP NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange TIMESTAMP NULL
);

CREATE INDEX projectsproject_nrIndex ON "projects" (project_nr);

CREATE INDEX projectsuser_nrIndex ON "projects" (user_nr);

ALTER TABLE "projects" ADD FOREIGN KEY ("projecttype_nr") REFERENCES "projecttypes"("projecttype_nr");

ALTER TABLE "projects" ADD FOREIGN KEY ("client_nr") REFERENCES "clients"("client_nr");

create table notes (
  note_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  project_nr varchar(38),
  subject VARCHAR(80) NULL,
  text TEXT NULL,
  date_created TIMESTAMP NULL,
  creator_nr varchar(38),
  storniert TIMESTAMP NULL,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP
);

CREATE INDEX notesclient_nrIndex ON "notes" (client_nr);

CREATE INDEX notesproject_nrIndex ON "notes" (project_nr);

ALTER TABLE "notes" ADD FOREIGN KEY ("client_nr") REFERENCES "clients"("client_nr");

create table todo (
  todo_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate TIMESTAMP,
  donedate TIMESTAMP,
  readdate TIMESTAMP,
  priority INT NULL default 3,
  todotype INT NULL default 0,
  todonumber INT,
  progress INT NULL default 0,
  taskstate INT NULL default 0,
  taskstatecomment TEXT NULL,
  text VARCHAR(128) NULL,
  comment TEXT NULL,
  tobedonefrom TIMESTAMP,
  tobedonetill TIMESTAMP,
  color INT,
  minutesestimated INT NULL default 0,
  minutesneeded INT NULL default 0,
  todocategory_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP
);

CREATE INDEX todotodo_nrIndex ON "todo" (todo_nr);

CREATE INDEX todoproject_nrIndex ON "todo" (project_nr);

CREATE INDEX todouser_nrIndex ON "todo" (user_nr);

CREATE INDEX todoitemdateIndex ON "todo" (itemdate);

ALTER TABLE "todo" ADD FOREIGN KEY ("project_nr") REFERENCES "projects"("project_nr");

ALTER TABLE "todo" ADD FOREIGN KEY ("user_nr") REFERENCES "users"("user_nr");

create table times (
  times_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38) NULL,
  user_nr varchar(38) NULL,
  itemdate TIMESTAMP NULL,
  fromtime TIMESTAMP,
  tilltime TIMESTAMP,
  minutesneeded INT,
  comment TEXT NULL,
  manualentry INT default 0,
  state INT default 0,
  fulltimestampmode INT default 0,
  tilltimebeforerounding TIMESTAMP NULL,
  todo_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  projectitem_nr varchar(38) NULL,
  invoiceitem_nr varchar(38) NULL,
  creator_nr varchar(38) NULL,
  storniert TIMESTAMP NULL,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP NULL,
  lastchangeby_nr varchar(38) NULL
);

CREATE INDEX timestimes_nrIndex ON "times" (times_nr);

CREATE INDEX timesproject_nrIndex ON "times" (project_nr);

CREATE INDEX timesuser_nrIndex ON "times" (user_nr);

CREATE INDEX timestodo_nrIndex ON "times" (todo_nr);

ALTER TABLE "times" ADD FOREIGN KEY ("project_nr") REFERENCES "projects"("project_nr");

ALTER TABLE "times" ADD FOREIGN KEY ("user_nr") REFERENCES "users"("user_nr");

ALTER TABLE "times" ADD FOREIGN KEY ("todo_nr") REFERENCES "todo"("todo_nr");

create table history (
  history_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate TIMESTAMP,
  text TEXT NULL,
  todo_nr varchar(38) NULL,
  times_nr varchar(38) NULL,
  system INT default 0,
  date_created TIMESTAMP NULL,
  creator_nr varchar(38) NULL,
  storniert TIMESTAMP NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange TIMESTAMP NULL
);

CREATE INDEX historyhistory_nrIndex ON "history" (history_nr);

CREATE INDEX historyproject_nrIndex ON "history" (project_nr);

CREATE INDEX historyuser_nrIndex ON "history" (user_nr);

CREATE INDEX historyitemdateIndex ON "history" (itemdate);

ALTER TABLE "history" ADD FOREIGN KEY ("project_nr") REFERENCES "projects"("project_nr");

ALTER TABLE "history" ADD FOREIGN KEY ("user_nr") REFERENCES "users"("user_nr");

create table documentfolders (
  documentfolder_nr varchar(38) PRIMARY KEY,
  foldername VARCHAR(80),
  comment TEXT NULL,
  parent_document_folder_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table documents (
  document_nr varchar(38) PRIMARY KEY,
  originaldocument_nr varchar(38),
  title VARCHAR(80) NULL,
  filename VARCHAR(255),
  filecontent BYTEA NULL,
  filedate TIMESTAMP NULL,
  filesize INT NULL,
  version VARCHAR(10) NULL,
  keywords VARCHAR(255) NULL,
  password VARCHAR(80) NULL,
  state INT default 0,
  type INT NULL,
  documentfolder_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  documentnumber INT NULL,
  comment TEXT NULL,
  securitylevel INT default 0,
  parameter VARCHAR(255) NULL,
  projectglobal INT default 0,
  showintimepanel INT default 0,
  checkedoutdate TIMESTAMP NULL,
  checkedoutby_nr varchar(38) NULL,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL,
  lastchangeby_nr varchar(38) NULL,
  creator_nr varchar(38) NULL,
  date_created TIMESTAMP NULL
);

create table documentprojects (
  documentproject_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  document_nr varchar(38),
  parent_project_nr varchar(38),
  client_nr varchar(38),
  date_created TIMESTAMP NULL,
  creator_nr varchar(38),
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP
);

CREATE INDEX documentprojectsdocument_nrIndex ON "documentprojects" (document_nr);

CREATE INDEX documentprojectsproject_nrIndex ON "documentprojects" (project_nr);

CREATE INDEX documentprojectsclient_nrIndex ON "documentprojects" (client_nr);

ALTER TABLE "documentprojects" ADD FOREIGN KEY ("project_nr") REFERENCES "projects"("project_nr");

ALTER TABLE "documentprojects" ADD FOREIGN KEY ("client_nr") REFERENCES "clients"("client_nr");

create table projectprogress (
  projectprogress_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate TIMESTAMP,
  state INT,
  progress INT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX projectprogressproject_nrIndex ON "projectprogress" (project_nr);

ALTER TABLE "projectprogress" ADD FOREIGN KEY ("project_nr") REFERENCES "projects"("project_nr");

ALTER TABLE "projectprogress" ADD FOREIGN KEY ("user_nr") REFERENCES "users"("user_nr");

create table reportpresets (
  ReportPreset_Nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  report_nr varchar(38),
  filename VARCHAR(80),
  presetname VARCHAR(80),
  presets TEXT
);

create table reports (
  report_nr varchar(38) PRIMARY KEY,
  reportname VARCHAR(80),
  description TEXT,
  filename VARCHAR(255),
  securitylevel INT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table reportgroups (
  reportgroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR(80),
  description TEXT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table reportreportgroups (
  reportreportgroup_nr varchar(38) PRIMARY KEY,
  report_nr varchar(38),
  reportgroup_nr varchar(38),
  visible INT default 1,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX reportreportgroupsreportgroup_nrIndex ON "reportreportgroups" (reportgroup_nr);

CREATE INDEX reportreportgroupsreport_nrIndex ON "reportreportgroups" (report_nr);

create table reportworkgroups (
  reportworkgroup_nr varchar(38) PRIMARY KEY,
  report_nr varchar(38),
  workgroup_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX reportworkgroupsWorkgroup_NrIndex ON "reportworkgroups" (Workgroup_Nr);

CREATE INDEX reportworkgroupsreport_nrIndex ON "reportworkgroups" (report_nr);

create table syncdefs (
  syncdef_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR(50),
  fieldnames TEXT,
  order_id INT,
  lastchange TIMESTAMP
);

create table syncclients (
  syncclient_nr varchar(38) PRIMARY KEY,
  clientdatabase_nr varchar(38),
  serverdatabase_nr varchar(38),
  user_nr varchar(38),
  date_created TIMESTAMP,
  params TEXT,
  IsActive INT,
  LastSyncDate TIMESTAMP,
  lastchange TIMESTAMP,
  storniert TIMESTAMP
);

CREATE INDEX syncclientsuser_nrIndex ON "syncclients" (user_nr);

create table syncruns (
  syncrun_nr varchar(38) PRIMARY KEY,
  syncclient_nr varchar(38),
  serverrun_id INT,
  serverdatabase_nr varchar(38),
  timestart TIMESTAMP,
  timeend TIMESTAMP,
  patchlevel INT,
  appname VARCHAR(80),
  appversion VARCHAR(20),
  errors INT,
  warnings INT,
  syncmode INT,
  outputfilename VARCHAR(255)
);

CREATE INDEX syncrunsserverdatabase_nrIndex ON "syncruns" (serverdatabase_nr);

CREATE INDEX syncrunssyncclient_nrIndex ON "syncruns" (syncclient_nr);

CREATE INDEX syncrunstimestartIndex ON "syncruns" (timestart);

CREATE INDEX syncrunstimeendIndex ON "syncruns" (timeend);

create table syncitems (
  syncitem_nr varchar(38) PRIMARY KEY,
  syncclient_nr varchar(38),
  tablename VARCHAR(50),
  guid_nr varchar(38),
  server INT,
  result INT,
  lastchange TIMESTAMP
);

CREATE INDEX syncitemssyncclient_nrIndex ON "syncitems" (syncclient_nr);

create table synclog (
  synclog_nr varchar(38) PRIMARY KEY,
  syncrun_nr varchar(38),
  tablename VARCHAR(50),
  guid_nr varchar(38),
  user_nr varchar(38),
  date_created TIMESTAMP
);

CREATE INDEX syncloguser_nrIndex ON "synclog" (user_nr);

create table itemcategory (
  itemcategory_nr varchar(38) PRIMARY KEY,
  itemcategoryname VARCHAR(80),
  color INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table itemunits (
  itemunit_nr varchar(38) PRIMARY KEY,
  itemunitname VARCHAR(80),
  shortcut VARCHAR(8),
  active INT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table catalogitems (
  catalogitem_nr varchar(38) PRIMARY KEY,
  itemname VARCHAR(200),
  itemnumber INT,
  comment TEXT NULL,
  vatpercentage double precision,
  itemcategory_nr varchar(38),
  itemunit_nr varchar(38),
  accountable INT,
  active INT,
  price_payable numeric,
  price_accountable numeric,
  quantity double precision,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table clientcategory (
  clientcategory_nr varchar(38) PRIMARY KEY,
  categoryname VARCHAR(80),
  comment TEXT NULL,
  active INT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table clientclientcategory (
  clientclientcategory_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  clientcategory_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX clientclientcategoryclientcategory_nrIndex ON "clientclientcategory" (clientcategory_nr);

create table clientselection (
  clientselection_nr varchar(38) PRIMARY KEY,
  selectionname VARCHAR(80),
  comment TEXT NULL,
  selectioncount INT,
  selectionguids TEXT NULL,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table reminders (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR(50),
  guid_nr varchar(38),
  user_nr varchar(38),
  date_due TIMESTAMP,
  state INT,
  comment TEXT NULL,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX remindersuser_nrIndex ON "reminders" (user_nr);

CREATE INDEX reminderstablenameIndex ON "reminders" (tablename);

create table projectitems (
  projectitem_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  catalogitem_nr varchar(38),
  itemdate TIMESTAMP,
  projectitemname VARCHAR(200),
  comment TEXT NULL,
  location VARCHAR(160) NULL,
  accountable INT,
  quantity double precision,
  price_accountable numeric,
  price_payable numeric,
  itemunit_nr varchar(38),
  daterange_from TIMESTAMP,
  daterange_till TIMESTAMP,
  daterange_minutesneeded INT,
  daterange_subprojects INT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX projectitemsuser_nrIndex ON "projectitems" (user_nr);

CREATE INDEX projectitemsproject_nrIndex ON "projectitems" (project_nr);

create table invoices (
  invoice_nr varchar(38) PRIMARY KEY,
  invoicedate TIMESTAMP,
  invoicename VARCHAR(80),
  invoicenumber VARCHAR(40),
  invoicecomment TEXT NULL,
  date_due TIMESTAMP,
  date_printed TIMESTAMP,
  date_payed TIMESTAMP,
  date_reminder TIMESTAMP,
  client_nr varchar(38),
  project_nr varchar(38),
  total numeric,
  vat numeric,
  hasvat INT,
  comment TEXT NULL,
  contact_nr varchar(38),
  shipping_contact_nr varchar(38),
  paymentterms VARCHAR(120) NULL,
  templatename VARCHAR(80) NULL,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX invoicesclient_nrIndex ON "invoices" (client_nr);

create table invoiceitems (
  invoiceitem_nr varchar(38) PRIMARY KEY,
  itemdate TIMESTAMP,
  itemtext TEXT,
  invoice_nr varchar(38),
  itemunit_nr varchar(38),
  projectitem_nr varchar(38),
  catalogitem_nr varchar(38),
  quantity double precision,
  price numeric,
  total numeric,
  vat numeric,
  vatpercentage double precision,
  orderpos INT,
  comment TEXT NULL,
  daterange_project_nr varchar(38),
  daterange_from TIMESTAMP,
  daterange_till TIMESTAMP,
  daterange_minutesneeded INT,
  daterange_subprojects INT,
  daterange_hidehours INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX invoiceitemsinvoice_nrIndex ON "invoiceitems" (invoice_nr);

create table logbook (
  logbook_nr varchar(38) PRIMARY KEY,
  date_error_resolved TIMESTAMP,
  storniert TIMESTAMP,
  patchlevel INT,
  appversion VARCHAR(20) NULL,
  computername VARCHAR(20),
  username VARCHAR(40),
  entrytype INT,
  errorcode INT,
  errorresolved INT,
  logtext TEXT NULL,
  notificationobject INT,
  notificationobject_nr varchar(38),
  creator_nr varchar(38),
  date_created TIMESTAMP
);

create table messaging (
  messaging_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  date_done TIMESTAMP,
  date_valid_till TIMESTAMP,
  messagetype INT,
  command INT,
  parameter TEXT NULL,
  notificationobject INT,
  notificationobject_nr varchar(38),
  result INT,
  creator_nr varchar(38),
  date_created TIMESTAMP
);

create table updatelog (
  updatelog_nr varchar(38) PRIMARY KEY,
  username VARCHAR(40),
  date_start TIMESTAMP,
  date_end TIMESTAMP,
  date_finished TIMESTAMP,
  isrunning INT,
  nologin INT,
  active INT,
  updatemode INT,
  internetupdate INT,
  oldpatchlevel INT,
  newpatchlevel INT,
  oldappversion VARCHAR(20) NULL,
  newappversion VARCHAR(20) NULL,
  document_nr varchar(38),
  command INT,
  comment TEXT NULL,
  logbook TEXT NULL,
  sourcepath TEXT NULL,
  destpath TEXT NULL,
  result INT,
  storniert TIMESTAMP,
  date_created TIMESTAMP
);

create table textphrases (
  textphrase_nr varchar(38) PRIMARY KEY,
  shortcut VARCHAR(5),
  textphrase TEXT NULL,
  groupid INT,
  active INT,
  isglobal INT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table userprojects (
  userproject_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  shortcut INT,
  timeactivated TIMESTAMP,
  minutesneeded INT default 0,
  progress INT default 0,
  favouritecounter INT default 0,
  menuitem INT default 0,
  submenu INT default 0,
  laststarted TIMESTAMP,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX userprojectsproject_nrIndex ON "userprojects" (project_nr);

CREATE INDEX userprojectsuser_nrIndex ON "userprojects" (user_nr);

ALTER TABLE "userprojects" ADD FOREIGN KEY ("project_nr") REFERENCES "projects"("project_nr");

ALTER TABLE "userprojects" ADD FOREIGN KEY ("user_nr") REFERENCES "users"("user_nr");

ALTER TABLE "clients" ADD PRIMARY KEY ("client_nr");

ALTER TABLE "users" ADD PRIMARY KEY ("user_nr");

ALTER TABLE "projects" ADD PRIMARY KEY ("project_nr");

ALTER TABLE "times" ADD PRIMARY KEY ("times_nr");

ALTER TABLE "todo" ADD PRIMARY KEY ("todo_nr");

ALTER TABLE "projecttypes" ADD PRIMARY KEY ("projecttype_nr");

ALTER TABLE "history" ADD PRIMARY KEY ("history_nr");

ALTER TABLE "contacts" ADD PRIMARY KEY ("contact_nr");

ALTER TABLE "userprojects" ADD PRIMARY KEY ("userproject_nr");

ALTER TABLE "system" ADD PRIMARY KEY ("system_nr");

ALTER TABLE "syncclients" ADD PRIMARY KEY ("syncclient_nr");

ALTER TABLE "reminders" ADD PRIMARY KEY ("reminder_nr");

ALTER TABLE "projectitems" ADD PRIMARY KEY ("projectitem_nr");

ALTER TABLE "documents" ADD PRIMARY KEY ("document_nr");

ALTER TABLE "itemunits" ADD PRIMARY KEY ("itemunit_nr");

ALTER TABLE "notes" ADD PRIMARY KEY ("note_nr");

ALTER TABLE "catalogitems" ADD PRIMARY KEY ("catalogitem_nr");

ALTER TABLE "documentfolders" ADD PRIMARY KEY ("documentfolder_nr");

ALTER TABLE "messaging" ADD lastchange timestamp NULL;

ALTER TABLE "contacts" ADD firstname varchar(40) NULL;

ALTER TABLE "contacts" ADD send_card_birthday int NULL DEFAULT 0;

ALTER TABLE "contacts" ADD send_card_christmas int NULL DEFAULT 0;

ALTER TABLE "userprojects" ADD minutesestimated int NULL DEFAULT 0;

ALTER TABLE "times" ADD pausedsince timestamp NULL;

ALTER TABLE "users" ADD activeprojectpausemode int NULL DEFAULT 0;

ALTER TABLE "users" ADD loginmode int NULL DEFAULT 0;

ALTER TABLE "system" ADD databasename varchar(80) NULL;

ALTER TABLE "updatelog" ADD checkupdatemode int NULL DEFAULT 0;

ALTER TABLE "projects" ADD isinterrupt int NULL DEFAULT 0;

ALTER TABLE "clients" ADD securitylevel int NULL DEFAULT 0;

ALTER TABLE "projects" ADD securitylevel int NULL DEFAULT 0;

ALTER TABLE "clients" ADD syncmode int NULL DEFAULT 0;

ALTER TABLE "projects" ADD syncmode int NULL DEFAULT 0;

ALTER TABLE "userprojects" ADD syncmode int NULL DEFAULT 0;

ALTER TABLE "times" ADD minutespause int NULL DEFAULT 0;

ALTER TABLE "times" ADD location varchar(160) NULL;

ALTER TABLE "times" ADD gps_longitude_start double precision NULL;

ALTER TABLE "times" ADD gps_latitude_start double precision NULL;

ALTER TABLE "times" ADD gps_longitude_stop double precision NULL;

ALTER TABLE "times" ADD gps_latitude_stop double precision NULL;

ALTER TABLE "history" ADD location varchar(160) NULL;

ALTER TABLE "invoiceitems" ADD itemtype int NULL DEFAULT 0;

ALTER TABLE "invoiceitems" ADD discountpercentage double precision NULL DEFAULT 0;

ALTER TABLE "invoiceitems" ADD catalogitemnumber int NULL;

ALTER TABLE "invoiceitems" ADD itemcategory_nr varchar(38) NULL;

ALTER TABLE "projectitems" ADD itemtype int NULL DEFAULT 0;

ALTER TABLE "projectitems" ADD projectitemstate int NULL DEFAULT 0;

ALTER TABLE "projectitems" ADD itemcategory_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "catalogitems" ADD creator_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "catalogitems" ADD date_created timestamp NULL;

ALTER TABLE "todo" ADD catalogitem_nr varchar(38) NULL;

ALTER TABLE "todo" ADD istemplate int NULL DEFAULT 0;

ALTER TABLE "todo" ADD dependsontodo_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "todo" ADD todogroup_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "clients" ADD clientname_ VARCHAR(100) NULL;

ALTER TABLE "clients" DROP COLUMN "clientname";

ALTER TABLE "clients" ADD clientname VARCHAR(100) NULL;

ALTER TABLE "clients" DROP COLUMN clientname_;

ALTER TABLE "clients" ADD discountpercentage double precision NULL DEFAULT 0;

ALTER TABLE "clients" ADD paymentterms varchar(50) NULL;

ALTER TABLE "notes" ADD contactname varchar(80) NULL;

ALTER TABLE "syncruns" ADD syncrangestart timestamp NULL;

ALTER TABLE "syncruns" ADD syncrangeend timestamp NULL;

ALTER TABLE "syncruns" ADD recordssenttoserver int NULL DEFAULT 0;

ALTER TABLE "syncruns" ADD recordsreceivedfromserver int NULL DEFAULT 0;

ALTER TABLE "syncclients" ADD activationcode varchar(10) NULL;

ALTER TABLE "rights" ADD description text NULL;

create table reminders_moving (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR(20),
  object_nr varchar(38),
  user_nr varchar(38),
  date_due TIMESTAMP,
  date_done TIMESTAMP,
  date_last_reminded TIMESTAMP,
  date_remind_again TIMESTAMP,
  datemode INT default 0,
  state INT,
  comment TEXT NULL,
  objecttext VARCHAR(80),
  leadtime TIMESTAMP,
  priority INT default 3,
  id INT default 0,
  Action INT default 0,
  actionparams TEXT,
  repeatparams TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

drop table reminders ;

create table reminders (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR(20),
  object_nr varchar(38),
  user_nr varchar(38),
  date_due TIMESTAMP,
  date_done TIMESTAMP,
  date_last_reminded TIMESTAMP,
  date_remind_again TIMESTAMP,
  datemode INT default 0,
  state INT,
  comment TEXT NULL,
  objecttext VARCHAR(80),
  leadtime TIMESTAMP,
  priority INT default 3,
  id INT default 0,
  Action INT default 0,
  actionparams TEXT,
  repeatparams TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX remindersuser_nrIndex ON "reminders" (user_nr);

CREATE INDEX reminderstablenameIndex ON "reminders" (tablename);

CREATE INDEX remindersobject_nrIndex ON "reminders" (object_nr);

drop table reminders_moving;

create table documentlinks (
  documentlink_nr varchar(38) PRIMARY KEY,
  document_nr varchar(38),
  object_nr varchar(38),
  tablename VARCHAR(30),
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX documentlinksdocument_nrIndex ON "documentlinks" (document_nr);

CREATE INDEX documentlinksobject_nrIndex ON "documentlinks" (object_nr);

create table workgroupprojects (
  workgroupproject_nr varchar(38) PRIMARY KEY,
  workgroup_nr varchar(38),
  project_nr varchar(38),
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX workgroupprojectsworkgroup_nrIndex ON "workgroupprojects" (workgroup_nr);

CREATE INDEX workgroupprojectsproject_nrIndex ON "workgroupprojects" (project_nr);

create table projectcatalogitems (
  projectcatalogitems_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  catalogitem_nr varchar(38),
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX projectcatalogitemsproject_nrIndex ON "projectcatalogitems" (project_nr);

ALTER TABLE "invoiceitems" ADD itemtext_ TEXT NULL;

ALTER TABLE "invoiceitems" DROP COLUMN "itemtext";

ALTER TABLE "invoiceitems" ADD itemtext TEXT NULL;

ALTER TABLE "invoiceitems" DROP COLUMN itemtext_;

ALTER TABLE "workgroups" ADD isdefault_ INT NULL;

ALTER TABLE "workgroups" DROP COLUMN "isdefault";

ALTER TABLE "workgroups" ADD isdefault INT NULL DEFAULT 0;

ALTER TABLE "workgroups" DROP COLUMN isdefault_;

ALTER TABLE "usergroups" ADD isdefault_ INT NULL;

ALTER TABLE "usergroups" DROP COLUMN "isdefault";

ALTER TABLE "usergroups" ADD isdefault INT NULL DEFAULT 0;

ALTER TABLE "usergroups" DROP COLUMN isdefault_;

CREATE INDEX timesuser_nrtilltimestorniertIndex ON "times" (user_nr,tilltime,storniert);

CREATE INDEX userprojectsuser_nrproject_nrstorniertIndex ON "userprojects" (user_nr,project_nr,storniert);

CREATE INDEX timesuser_nrminutesneededstorniertproject_nrIndex ON "times" (user_nr,minutesneeded,storniert,project_nr);

ALTER TABLE "system" ADD workgroupmode int NULL DEFAULT 0;

ALTER TABLE "system" ADD klapienabled int NULL DEFAULT 1;

ALTER TABLE "users" ADD klapienabled int NULL DEFAULT 1;

ALTER TABLE "workgroups" ADD incharge_nr varchar(38) NULL;

ALTER TABLE "workgroups" ADD secondincharge_nr varchar(38) NULL;

ALTER TABLE "workgroups" ADD secondinchargeactive int NULL DEFAULT 0;

ALTER TABLE "workgroups" ADD date_secondinchargeactive_from timestamp NULL;

ALTER TABLE "workgroups" ADD date_secondinchargeactive_till timestamp NULL;

ALTER TABLE "workgroups" ADD costcenter varchar(20) NULL;

ALTER TABLE "workgroups" ADD creator_nr varchar(38) NULL;

ALTER TABLE "workgroups" ADD date_created timestamp NULL;

ALTER TABLE "workgroups" ADD shortcut varchar(10) NULL;

ALTER TABLE "clients" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "projects" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "contacts" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "todo" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "notes" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "history" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "users" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "projectitems" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "invoices" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "catalogitems" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "workgroups" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "todocategory" ADD lastchangeby_nr varchar(38) NULL;

ALTER TABLE "workgroupusers" ADD ismainworkgroup int NULL DEFAULT 0;

ALTER TABLE "workgroupusers" ADD date_created timestamp NULL;

ALTER TABLE "users" ADD mainworkgroup_nr varchar(38) NULL;

ALTER TABLE "projects" ADD created_workgroup_nr varchar(38) NULL;

ALTER TABLE "clients" ADD created_workgroup_nr varchar(38) NULL;

ALTER TABLE "clients" ADD color int NULL;

create table projectplanunits (
  projectplanunit_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  date_start TIMESTAMP,
  date_end TIMESTAMP,
  minutesestimated INT,
  active INT,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL
);

create table projectgroups (
  projectgroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR(80),
  icon INT,
  description VARCHAR(255) NULL,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL
);

create table projectgroupprojects (
  projectgroupproject_nr varchar(38) PRIMARY KEY,
  projectgroup_nr varchar(38),
  project_nr varchar(38),
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX projectgroupprojectsprojectgroup_nrIndex ON "projectgroupprojects" (projectgroup_nr);

CREATE INDEX projectgroupprojectsproject_nrIndex ON "projectgroupprojects" (project_nr);

ALTER TABLE "projects" ADD escalationstate_comment varchar(120) NULL;

ALTER TABLE "projects" ADD escalationstate int NULL DEFAULT 0;

ALTER TABLE "invoices" ADD discountpercentage double precision NULL DEFAULT 0;

ALTER TABLE "invoices" ADD isreadonly int NULL DEFAULT 0;

ALTER TABLE "invoiceitems" ADD discountprice numeric NULL DEFAULT 0;

ALTER TABLE "invoices" ADD payment_received numeric NULL DEFAULT 0;

ALTER TABLE "invoices" ADD date_canceled timestamp NULL;

ALTER TABLE "system" ADD quote_next_number int NULL DEFAULT 1;

ALTER TABLE "projectitems" ADD date_accounted timestamp NULL;

create table quotes (
  quote_nr varchar(38) PRIMARY KEY,
  quotedate TIMESTAMP,
  quotename VARCHAR(80),
  quotenumber VARCHAR(20),
  quotecomment TEXT NULL,
  date_printed TIMESTAMP,
  date_reminder TIMESTAMP,
  date_accepted TIMESTAMP,
  date_declined TIMESTAMP,
  date_scheduled_delivery TIMESTAMP,
  date_tobedonefrom TIMESTAMP,
  date_tobedonetill TIMESTAMP,
  client_nr varchar(38),
  project_nr varchar(38),
  total numeric,
  vat numeric,
  hasvat INT,
  comment TEXT NULL,
  contact_nr varchar(38),
  shipping_contact_nr varchar(38),
  paymentterms VARCHAR(120) NULL,
  deliveryterms VARCHAR(120) NULL,
  templatename VARCHAR(80) NULL,
  state INT,
  probability INT,
  discountpercentage double precision default 0,
  isreadonly INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX QuotesIndex ON quotes (client_nr);

create table quoteitems (
  quoteitem_nr varchar(38) PRIMARY KEY,
  itemdate TIMESTAMP,
  itemtext TEXT,
  quote_nr varchar(38),
  itemunit_nr varchar(38),
  invoiceitem_nr varchar(38) NULL,
  catalogitem_nr varchar(38),
  itemcategory_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  itemtype INT default 0,
  discountpercentage double precision default 0,
  discountprice numeric default 0,
  catalogitemnumber INT,
  isproject INT default 0,
  quantity double precision,
  price numeric,
  total numeric,
  vat numeric,
  vatpercentage double precision,
  orderpos INT,
  comment TEXT NULL,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX QuoteitemsIndex ON quoteitems (quote_nr);

create table invoicereminders (
  invoicereminder_nr varchar(38) PRIMARY KEY,
  invoice_nr varchar(38),
  date_due TIMESTAMP,
  date_sent TIMESTAMP,
  reminderfee numeric default 0,
  reminderlevel INT default 1,
  templatename VARCHAR(50) NULL,
  comment TEXT NULL,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr);

ALTER TABLE "invoices" ADD quote_nr varchar(38) NULL;

ALTER TABLE "quotes" ADD textualaddress text NULL;

ALTER TABLE "quotes" ADD quotecommentbefore text NULL;

ALTER TABLE "quotes" ADD paymentterms_ VARCHAR(120) NULL;

ALTER TABLE "quotes" DROP COLUMN "paymentterms";

ALTER TABLE "quotes" ADD paymentterms VARCHAR(120) NULL;

ALTER TABLE "quotes" DROP COLUMN paymentterms_;

ALTER TABLE "invoices" ADD textualaddress text NULL;

ALTER TABLE "invoices" ADD invoicecommentbefore text NULL;

ALTER TABLE "invoices" ADD paymentterms_ VARCHAR(120) NULL;

ALTER TABLE "invoices" DROP COLUMN "paymentterms";

ALTER TABLE "invoices" ADD paymentterms VARCHAR(120) NULL;

ALTER TABLE "invoices" DROP COLUMN paymentterms_;

ALTER TABLE "clients" ADD paymentterms_ VARCHAR(120) NULL;

ALTER TABLE "clients" DROP COLUMN "paymentterms";

ALTER TABLE "clients" ADD paymentterms VARCHAR(120) NULL;

ALTER TABLE "clients" DROP COLUMN paymentterms_;

ALTER TABLE "contacts" ADD email1_ VARCHAR(80) NULL;

ALTER TABLE "contacts" DROP COLUMN "email1";

ALTER TABLE "contacts" ADD email1 VARCHAR(80) NULL;

ALTER TABLE "contacts" DROP COLUMN email1_;

ALTER TABLE "contacts" ADD email2_ VARCHAR(80) NULL;

ALTER TABLE "contacts" DROP COLUMN "email2";

ALTER TABLE "contacts" ADD email2 VARCHAR(80) NULL;

ALTER TABLE "contacts" DROP COLUMN email2_;

ALTER TABLE "contacts" ADD cti_active int NULL DEFAULT 1;

ALTER TABLE "clients" ADD cti_incoming_active int NULL DEFAULT 1;

ALTER TABLE "clients" ADD cti_outgoing_active int NULL DEFAULT 1;

ALTER TABLE "clients" ADD cti_incoming_project_nr varchar(38) NULL;

ALTER TABLE "clients" ADD cti_outgoing_project_nr varchar(38) NULL;

ALTER TABLE "clients" ADD vatid_ VARCHAR(18) NULL;

ALTER TABLE "clients" DROP COLUMN "vatid";

ALTER TABLE "clients" ADD vatid VARCHAR(18) NULL;

ALTER TABLE "clients" DROP COLUMN vatid_;

ALTER TABLE "catalogitems" ADD itemname_ VARCHAR(200) NULL;

ALTER TABLE "catalogitems" DROP COLUMN "itemname";

ALTER TABLE "catalogitems" ADD itemname VARCHAR(200) NULL;

ALTER TABLE "catalogitems" DROP COLUMN itemname_;

ALTER TABLE "users" ADD applicationversion varchar(20) NULL;

ALTER TABLE "projects" ADD cti_phonenumber varchar(80) NULL;

create table ctilog (
  ctilog_nr varchar(38) PRIMARY KEY,
  phonenumber VARCHAR(80),
  phonenumber_user VARCHAR(80),
  fromtime TIMESTAMP,
  tilltime TIMESTAMP,
  duration INT,
  client_nr varchar(38),
  contact_nr varchar(38),
  project_nr varchar(38),
  calltype INT,
  callaction INT,
  state INT,
  statecomment TEXT,
  comment TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX CtilogIndex ON ctilog (client_nr);

CREATE INDEX fromtimeIndex ON ctilog (fromtime);

CREATE INDEX tilltimeIndex ON ctilog (tilltime);

ALTER TABLE "users" ADD hascti int NULL DEFAULT 0;

ALTER TABLE "times" ADD ctilog_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table todousers (
  todouser_nr varchar(38) PRIMARY KEY,
  todo_nr varchar(38),
  user_nr varchar(38),
  notificationtype INT,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX todouserstodo_nrIndex ON "todousers" (todo_nr);

CREATE INDEX todousersuser_nrIndex ON "todousers" (user_nr);

create table notecategory (
  notecategory_nr varchar(38) PRIMARY KEY,
  categoryname VARCHAR(80),
  comment VARCHAR(80),
  color INT,
  active INT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

ALTER TABLE "notes" ADD tablename varchar(40) NULL;

CREATE INDEX notestablenameIndex ON "notes" (tablename);

ALTER TABLE "notes" ADD object_nr varchar(38) NULL;

CREATE INDEX notesobject_nrIndex ON "notes" (object_nr);

ALTER TABLE "notes" ADD notecategory_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "notes" ADD todo_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX notestodo_nrIndex ON "notes" (todo_nr);

ALTER TABLE "todo" ADD notecount int NULL DEFAULT 0;

ALTER TABLE "todo" ADD attachmentcount int NULL DEFAULT 0;

ALTER TABLE "todo" ADD orderpos int NULL DEFAULT 0;

ALTER TABLE "users" ADD title varchar(20) NULL;

ALTER TABLE "users" ADD photo bytea NULL;

ALTER TABLE "users" ADD nickname varchar(20) NULL;

ALTER TABLE "clients" ADD currency_lcid int NULL;

ALTER TABLE "catalogitems" ADD currency_lcid int NULL;

ALTER TABLE "projectitems" ADD currency_lcid int NULL;

ALTER TABLE "invoices" ADD currency_lcid int NULL;

ALTER TABLE "quotes" ADD currency_lcid int NULL;

ALTER TABLE "invoicereminders" ADD currency_lcid int NULL;

ALTER TABLE "clients" ADD maincontact_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "projects" ADD maincontact_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "contacts" ADD clientnameaddress varchar(200) NULL;

ALTER TABLE "documentprojects" ADD todo_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX documentprojectstodo_nrIndex ON "documentprojects" (todo_nr);

ALTER TABLE "quotes" ADD paymentterms_ VARCHAR(120) NULL;

ALTER TABLE "quotes" DROP COLUMN "paymentterms";

ALTER TABLE "quotes" ADD paymentterms VARCHAR(120) NULL;

ALTER TABLE "quotes" DROP COLUMN paymentterms_;

ALTER TABLE "invoices" ADD paymentterms_ VARCHAR(120) NULL;

ALTER TABLE "invoices" DROP COLUMN "paymentterms";

ALTER TABLE "invoices" ADD paymentterms VARCHAR(120) NULL;

ALTER TABLE "invoices" DROP COLUMN paymentterms_;

ALTER TABLE "clients" ADD paymentterms_ VARCHAR(120) NULL;

ALTER TABLE "clients" DROP COLUMN "paymentterms";

ALTER TABLE "clients" ADD paymentterms VARCHAR(120) NULL;

ALTER TABLE "clients" DROP COLUMN paymentterms_;

ALTER TABLE "invoices" ADD totalbeforediscount numeric NULL DEFAULT 0;

ALTER TABLE "quotes" ADD totalbeforediscount numeric NULL DEFAULT 0;

ALTER TABLE "invoices" ADD vatpercentage double precision NULL DEFAULT 0;

ALTER TABLE "quotes" ADD vatpercentage double precision NULL DEFAULT 0;

ALTER TABLE "invoices" ADD ordernumber varchar(80) NULL;

ALTER TABLE "projectitems" ADD daterange_priceperhour numeric NULL DEFAULT 0;

ALTER TABLE "invoiceitems" ADD daterange_priceperhour numeric NULL DEFAULT 0;

ALTER TABLE "projectitems" ADD vatpercentage double precision NULL;

ALTER TABLE "projects" ADD projectname_ VARCHAR(200) NULL;

ALTER TABLE "projects" DROP COLUMN "projectname";

ALTER TABLE "projects" ADD projectname VARCHAR(200) NULL;

ALTER TABLE "projects" DROP COLUMN projectname_;

ALTER TABLE "contacts" ADD send_gift_christmas int NULL DEFAULT 0;

ALTER TABLE "projects" ADD budget numeric NULL DEFAULT 0;

ALTER TABLE "todo" ADD bugtrackingid varchar(40) NULL;

ALTER TABLE "system" ADD userfields_projects text NULL;

ALTER TABLE "projects" ADD userdefined1 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined2 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined3 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined4 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined5 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined6 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined7 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined8 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined9 varchar(80) NULL;

ALTER TABLE "projects" ADD userdefined10 varchar(80) NULL;

ALTER TABLE "system" ADD userfields_invoices text NULL;

ALTER TABLE "invoices" ADD userdefined1 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined2 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined3 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined4 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined5 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined6 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined7 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined8 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined9 varchar(80) NULL;

ALTER TABLE "invoices" ADD userdefined10 varchar(80) NULL;

ALTER TABLE "system" ADD userfields_quotes text NULL;

ALTER TABLE "quotes" ADD userdefined1 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined2 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined3 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined4 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined5 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined6 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined7 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined8 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined9 varchar(80) NULL;

ALTER TABLE "quotes" ADD userdefined10 varchar(80) NULL;

ALTER TABLE "system" ADD userfields_contacts text NULL;

ALTER TABLE "contacts" ADD userdefined1 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined2 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined3 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined4 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined5 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined6 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined7 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined8 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined9 varchar(80) NULL;

ALTER TABLE "contacts" ADD userdefined10 varchar(80) NULL;

ALTER TABLE "projectitems" ADD storniertvon_nr varchar(38) NULL;

ALTER TABLE "invoices" ADD storniertvon_nr varchar(38) NULL;

ALTER TABLE "quotes" ADD storniertvon_nr varchar(38) NULL;

ALTER TABLE "invoicereminders" ADD storniertvon_nr varchar(38) NULL;

ALTER TABLE "documents" ADD storniertvon_nr varchar(38) NULL;

ALTER TABLE "ctilog" ADD storniertvon_nr varchar(38) NULL;

ALTER TABLE "usergroups" ADD storniertvon_nr varchar(38) NULL;

ALTER TABLE "workgroups" ADD storniertvon_nr varchar(38) NULL;

create table projectstates (
  projectstate_nr varchar(38) PRIMARY KEY,
  projectstatename VARCHAR(80),
  projectstate_id INT,
  comment TEXT,
  readonly INT default 0,
  active INT default 1,
  icon INT default -1,
  orderpos INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP
);

CREATE INDEX projectstatesprojectstate_idIndex ON "projectstates" (projectstate_id);

create table taskstates (
  taskstate_nr varchar(38) PRIMARY KEY,
  taskstatename VARCHAR(80),
  taskstate_id INT,
  comment TEXT,
  readonly INT default 0,
  active INT default 1,
  icon INT default -1,
  orderpos INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP
);

CREATE INDEX taskstatestaskstate_idIndex ON "taskstates" (taskstate_id);

ALTER TABLE "system" ADD globalusersettings text NULL;

ALTER TABLE "users" ADD hasoutlook int NULL DEFAULT 0;

ALTER TABLE "users" ADD usertype int NULL DEFAULT 0;

ALTER TABLE "invoices" ADD invoicereminder_nr varchar(38) NULL;

ALTER TABLE "catalogitems" ADD created_workgroup_nr varchar(38) NULL;

ALTER TABLE "contacts" ADD email1_ VARCHAR(160) NULL;

ALTER TABLE "contacts" DROP COLUMN "email1";

ALTER TABLE "contacts" ADD email1 VARCHAR(160) NULL;

ALTER TABLE "contacts" DROP COLUMN email1_;

ALTER TABLE "contacts" ADD email2_ VARCHAR(160) NULL;

ALTER TABLE "contacts" DROP COLUMN "email2";

ALTER TABLE "contacts" ADD email2 VARCHAR(160) NULL;

ALTER TABLE "contacts" DROP COLUMN email2_;

ALTER TABLE "rights" ADD rightname_ VARCHAR(160) NULL;

ALTER TABLE "rights" DROP COLUMN "rightname";

ALTER TABLE "rights" ADD rightname VARCHAR(160) NULL;

ALTER TABLE "rights" DROP COLUMN rightname_;

ALTER TABLE "quotes" ADD istemplate int NULL DEFAULT 0;

ALTER TABLE "invoices" ADD istemplate int NULL DEFAULT 0;

ALTER TABLE "projects" ADD istemplate int NULL DEFAULT 0;

ALTER TABLE "contacts" ADD cti_phone varchar(160) NULL;

ALTER TABLE "projects" ADD secondincharge_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "messaging" ADD tablename varchar(40) NULL;

CREATE INDEX messagingtablenameIndex ON "messaging" (tablename);

ALTER TABLE "messaging" ADD objecttext varchar(120) NULL;

CREATE INDEX messagingobjecttextIndex ON "messaging" (objecttext);

create table userfields (
  userfield_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR(40),
  fields TEXT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

ALTER TABLE "system" DROP COLUMN "userfields";

ALTER TABLE "system" DROP COLUMN "userfields_contacts";

ALTER TABLE "system" DROP COLUMN "userfields_projects";

ALTER TABLE "system" DROP COLUMN "userfields_invoices";

ALTER TABLE "system" DROP COLUMN "userfields_quotes";

create table pricetables (
  pricetable_nr varchar(38) PRIMARY KEY,
  pricetable_id_nr varchar(38),
  pricetablename VARCHAR(120),
  active INT default 1,
  dayfactorsactive INT default 0,
  currency_lcid INT,
  date_valid_from TIMESTAMP,
  date_valid_to TIMESTAMP,
  discountpercentage double precision default 0,
  workgroup_nr varchar(38),
  comment TEXT,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table pricegrouprates (
  pricegrouprate_nr varchar(38) PRIMARY KEY,
  pricetable_nr varchar(38),
  pricegroup_nr varchar(38),
  priceperunit numeric,
  billingunit INT default 60,
  priceperday numeric,
  fulltimestampmode INT default 0,
  fulltimestampthreshold INT default 0,
  priceperdaythreshold double precision default 0,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table pricegroups (
  pricegroup_nr varchar(38) PRIMARY KEY,
  pricegroupname VARCHAR(120),
  pricegroupid INT,
  active INT default 1,
  comment TEXT,
  workgroup_nr varchar(38),
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table pricegroupusers (
  pricegroupusers_nr varchar(38) PRIMARY KEY,
  pricegroup_nr varchar(38),
  user_nr varchar(38),
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX pricegroupuserspricegroup_nrIndex ON "pricegroupusers" (pricegroup_nr);

CREATE INDEX pricegroupusersuser_nrIndex ON "pricegroupusers" (user_nr);

create table pricetabledays (
  pricetableday_nr varchar(38) PRIMARY KEY,
  pricetable_nr varchar(38),
  weekday_start INT,
  weekday_end INT,
  date_fromtime TIMESTAMP,
  date_tilltime TIMESTAMP,
  factor double precision,
  active INT default 1,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX pricetabledayspricetable_nrIndex ON "pricetabledays" (pricetable_nr);

ALTER TABLE "projects" ADD pricetable_id_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX projectspricetable_id_nrIndex ON "projects" (pricetable_id_nr);

ALTER TABLE "users" ADD pricegroup_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userspricegroup_nrIndex ON "users" (pricegroup_nr);

ALTER TABLE "userprojects" ADD pricegroup_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userprojectspricegroup_nrIndex ON "userprojects" (pricegroup_nr);

ALTER TABLE "times" ADD pricegroup_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timespricegroup_nrIndex ON "times" (pricegroup_nr);

ALTER TABLE "clients" ADD pricetable_id_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX clientspricetable_id_nrIndex ON "clients" (pricetable_id_nr);

create table activities (
  activity_nr varchar(38) PRIMARY KEY,
  activityname VARCHAR(80),
  shortcut VARCHAR(5),
  color INT,
  active INT default 1,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

ALTER TABLE "times" ADD activity_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timesactivity_nrIndex ON "times" (activity_nr);

ALTER TABLE "projectitems" ADD userdefined1 varchar(80) NULL;

ALTER TABLE "projectitems" ADD userdefined2 varchar(80) NULL;

ALTER TABLE "projectitems" ADD userdefined3 varchar(80) NULL;

ALTER TABLE "projectitems" ADD userdefined4 varchar(80) NULL;

ALTER TABLE "projectitems" ADD userdefined5 varchar(80) NULL;

ALTER TABLE "todo" ADD userdefined1 varchar(80) NULL;

ALTER TABLE "todo" ADD userdefined2 varchar(80) NULL;

ALTER TABLE "todo" ADD userdefined3 varchar(80) NULL;

ALTER TABLE "todo" ADD userdefined4 varchar(80) NULL;

ALTER TABLE "todo" ADD userdefined5 varchar(80) NULL;

ALTER TABLE "invoices" ADD invoicetype int NULL DEFAULT 0;

ALTER TABLE "quotes" ADD quotetype int NULL DEFAULT 0;

ALTER TABLE "projectitems" ADD approvedby_nr varchar(38) NULL;

ALTER TABLE "projectitems" ADD date_approved timestamp NULL;

ALTER TABLE "projectitems" ADD daterange_priceperhour_intern numeric NULL;

create table bookingarchives (
  bookingarchive_nr varchar(38) PRIMARY KEY,
  archivename VARCHAR(80),
  comment TEXT,
  date_from TIMESTAMP,
  date_till TIMESTAMP,
  timestampcount INT,
  projectitemcount INT,
  timestampamount numeric,
  projectitemamount numeric,
  currency_lcid INT,
  workgroup_nr varchar(38),
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

ALTER TABLE "times" ADD bookingarchive_nr varchar(38) NULL;

CREATE INDEX timesbookingarchive_nrIndex ON "times" (bookingarchive_nr);

ALTER TABLE "projectitems" ADD bookingarchive_nr varchar(38) NULL;

CREATE INDEX projectitemsbookingarchive_nrIndex ON "projectitems" (bookingarchive_nr);

ALTER TABLE "times" ADD ba_totalprice_extern numeric NULL;

ALTER TABLE "times" ADD ba_totalprice_intern numeric NULL;

ALTER TABLE "times" ADD ba_currency_lcid_extern int NULL;

ALTER TABLE "times" ADD ba_priceperunit_intern numeric NULL;

ALTER TABLE "times" ADD ba_priceperunit_extern numeric NULL;

ALTER TABLE "times" ADD ba_billingunit_extern int NULL;

ALTER TABLE "times" ADD ba_billingunit_intern int NULL;

ALTER TABLE "todo" ADD textformat int NULL DEFAULT 0;

ALTER TABLE "contacts" ADD salutation_individual varchar(80) NULL;

ALTER TABLE "contacts" ADD vatid varchar(18) NULL;

ALTER TABLE "times" ADD timezonebias int NULL;

ALTER TABLE "times" ADD timezonename varchar(32) NULL;

create table applogapps (
  applogapp_nr varchar(38) PRIMARY KEY,
  processname VARCHAR(80),
  applicationname VARCHAR(80),
  active INT default 1,
  blacklisted INT default 0,
  whitelisted INT default 0,
  delay INT default 0,
  color INT,
  apploggroup_nr varchar(38),
  comment TEXT,
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table applog (
  applog_nr varchar(38) PRIMARY KEY,
  starttime TIMESTAMP,
  endtime TIMESTAMP,
  seconds INT,
  windowtitle VARCHAR(250),
  url VARCHAR(250),
  documentname VARCHAR(250),
  applogapp_nr varchar(38),
  user_nr varchar(38),
  project_nr varchar(38),
  todo_nr varchar(38),
  times_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP
);

create table apploggroups (
  apploggroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR(80),
  color INT,
  comment TEXT,
  active INT default 1,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP
);

create table applogusers (
  apploguser_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  applogapp_nr varchar(38),
  active INT default 1,
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP
);

create table userphotos (
  userphoto_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  photo BYTEA,
  thumbnail BYTEA,
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX UserphotosIndex ON userphotos (user_nr);

ALTER TABLE "users" DROP COLUMN "photo";

create table restapikeys (
  restapikey_nr varchar(38) PRIMARY KEY,
  keyname VARCHAR(80),
  comment TEXT,
  ipwhitelist TEXT,
  ipblacklist TEXT,
  date_blocked TIMESTAMP,
  date_validfrom TIMESTAMP,
  date_validtill TIMESTAMP,
  apilogactive INT,
  date_logfrom TIMESTAMP,
  date_logtill TIMESTAMP,
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table restapilog (
  restapilog_nr varchar(38) PRIMARY KEY,
  restapikey_nr varchar(38),
  user_nr varchar(38),
  remoteaddress VARCHAR(200),
  jwt TEXT,
  requesturl TEXT,
  requestpayload TEXT,
  response TEXT,
  requestheader TEXT,
  responseheader TEXT,
  requestmethod INT,
  requestlength INT,
  responselength INT,
  duration INT,
  type INT,
  errormessage VARCHAR(200),
  errorcode INT,
  date_created TIMESTAMP
);

create table usersettings (
  usersetting_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  TYPE INT,
  settings TEXT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

ALTER TABLE "users" DROP COLUMN "settings";

ALTER TABLE "users" ADD password_ VARCHAR(80) NULL;

ALTER TABLE "users" DROP COLUMN "password";

ALTER TABLE "users" ADD password VARCHAR(80) NULL;

ALTER TABLE "users" DROP COLUMN password_;

ALTER TABLE "invoices" ADD skontopercentage double precision NULL DEFAULT 0;

ALTER TABLE "invoices" ADD skontodays int NULL DEFAULT 0;

ALTER TABLE "quotes" ADD skontopercentage double precision NULL DEFAULT 0;

ALTER TABLE "quotes" ADD skontodays int NULL DEFAULT 0;

ALTER TABLE "clients" ADD iban varchar(40) NULL;

ALTER TABLE "clients" ADD bic varchar(20) NULL;

ALTER TABLE "clients" ADD leitwegid varchar(25) NULL;

ALTER TABLE "clients" ADD creditorid varchar(20) NULL;

ALTER TABLE "invoices" ADD printcolumns text NULL;

ALTER TABLE "quotes" ADD printcolumns text NULL;

ALTER TABLE "invoices" ADD invoiceoutputtype int NULL DEFAULT 0;

ALTER TABLE "clients" ADD invoiceoutputtype int NULL DEFAULT 0;

ALTER TABLE "invoices" ADD xrechnungtype int NULL DEFAULT 0;

ALTER TABLE "invoices" ADD xrechnungversion int NULL DEFAULT 1;

ALTER TABLE "invoices" ADD date_invoiceperiod_start timestamp NULL;

ALTER TABLE "invoices" ADD date_invoiceperiod_end timestamp NULL;

ALTER TABLE "invoiceitems" ADD itemposnumber varchar(20) NULL;

ALTER TABLE "quoteitems" ADD itemposnumber varchar(20) NULL;

ALTER TABLE "users" ADD activity_nr varchar(38) NULL;

ALTER TABLE "projects" ADD tasksonly int NULL DEFAULT 0;

create table emailaccounts (
  emailaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  accountname VARCHAR(200),
  hostname VARCHAR(100),
  username VARCHAR(50),
  password VARCHAR(50),
  sendername VARCHAR(100),
  email_sender VARCHAR(100),
  smtp_host VARCHAR(100),
  smtp_username VARCHAR(50),
  smtp_password VARCHAR(50),
  date_lastcheck TIMESTAMP,
  ssltype INT default 0,
  checkperiod INT,
  protocol INT default 0,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL,
  date_created TIMESTAMP
);

create table emailfolders (
  emailfolder_nr varchar(38) PRIMARY KEY,
  emailaccount_nr varchar(38),
  parentfolder_nr varchar(38),
  foldername VARCHAR(128),
  messagecount INT default 0,
  unreadcount INT default 0,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL,
  date_created TIMESTAMP
);

CREATE INDEX emailfoldersemailaccount_nrIndex ON "emailfolders" (emailaccount_nr);

create table emails (
  email_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  contact_nr varchar(38),
  client_nr varchar(38),
  project_nr varchar(38),
  todo_nr varchar(38),
  emailaccount_nr varchar(38),
  emailfolder_nr varchar(38),
  mailUID VARCHAR(80),
  subject VARCHAR(255),
  body_html TEXT,
  body_text TEXT,
  bodyformat INT default 0,
  sendername VARCHAR(250),
  email_sender VARCHAR(250),
  email_recepient VARCHAR(250),
  email_cc VARCHAR(250),
  email_bcc VARCHAR(250),
  email_reply VARCHAR(250),
  state INT default 0,
  flags INT default 0,
  emailtype INT,
  emailsize INT,
  attachmentcount INT,
  failcounter INT default 0,
  date_tobesend TIMESTAMP,
  date_sent TIMESTAMP,
  date_send_failed TIMESTAMP,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL,
  date_created TIMESTAMP
);

CREATE INDEX emailsemailaccount_nrIndex ON "emails" (emailaccount_nr);

CREATE INDEX emailsemailfolder_nrIndex ON "emails" (emailfolder_nr);

CREATE INDEX emailsuser_nrIndex ON "emails" (user_nr);

CREATE INDEX emailsclient_nrIndex ON "emails" (client_nr);

CREATE INDEX emailsproject_nrIndex ON "emails" (project_nr);

CREATE INDEX emailstodo_nrIndex ON "emails" (todo_nr);

CREATE INDEX emailsdate_sentIndex ON "emails" (date_sent);

create table emailattachments (
  emailattachment_nr varchar(38) PRIMARY KEY,
  email_nr varchar(38),
  filename VARCHAR(255),
  content TEXT,
  filesize INT,
  filedate TIMESTAMP,
  mimetype INT default 0,
  cid VARCHAR(128),
  disposition VARCHAR(20),
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL,
  date_created TIMESTAMP
);

CREATE INDEX emailattachmentsemail_nrIndex ON "emailattachments" (email_nr);

create table emaillog (
  emaillog_nr varchar(38) PRIMARY KEY,
  email_nr varchar(38),
  errormessage TEXT,
  errorcode INT,
  storniert TIMESTAMP NULL,
  lastchange TIMESTAMP NULL,
  date_created TIMESTAMP
);

CREATE INDEX emaillogemail_nrIndex ON "emaillog" (email_nr);

ALTER TABLE "users" ADD accessmode int NULL DEFAULT 1;

ALTER TABLE "projectitems" ADD discountpercentage double precision NULL DEFAULT 0;

ALTER TABLE "invoices" ADD invoicenumber_ VARCHAR(40) NULL;

ALTER TABLE "invoices" DROP COLUMN "invoicenumber";

ALTER TABLE "invoices" ADD invoicenumber VARCHAR(40) NULL;

ALTER TABLE "invoices" DROP COLUMN invoicenumber_;

ALTER TABLE "invoices" ADD referencenumber varchar(40) NULL;

ALTER TABLE "invoices" ADD date_datev_upload timestamp NULL;

ALTER TABLE "users" ADD hasworktime int NULL DEFAULT 0;

ALTER TABLE "history" DROP COLUMN "system";

CREATE INDEX timestilltimeIndex ON "times" (tilltime);

CREATE INDEX timesproject_nrtilltimeIndex ON "times" (project_nr,tilltime);

create table worktimestampslog (
  worktimestampslog_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  worktimestamp_nr varchar(38),
  changemode INT,
  stamptime TIMESTAMP,
  stamptype INT,
  stampmode INT,
  ismanualentry INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38)
);

create table employments (
  employment_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  date_start TIMESTAMP,
  date_end TIMESTAMP,
  employmenttype INT default 0,
  positionname VARCHAR(100),
  handicapped INT default 0,
  vacationdaysentitlement double precision default 0,
  vacationdaysentitlementfirstyear double precision default 0,
  initialovertimehours double precision default 0,
  department_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  holidaycalendar_nr varchar(38),
  workmodelweek_nr varchar(38),
  shortworkactive INT default 0,
  date_shortwork_start TIMESTAMP,
  date_shortwork_end TIMESTAMP,
  shortworkmodelweek_nr varchar(38),
  comment TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX employmentsuser_nrIndex ON "employments" (user_nr);

CREATE INDEX employmentsdate_startIndex ON "employments" (date_start);

create table companysites (
  companysite_nr varchar(38) PRIMARY KEY,
  sitename VARCHAR(100),
  date_opened TIMESTAMP,
  date_closed TIMESTAMP,
  holidaycalendar_nr varchar(38),
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active INT default 1,
  comment TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table departments (
  department_nr varchar(38) PRIMARY KEY,
  departmentname VARCHAR(100),
  date_opened TIMESTAMP,
  date_closed TIMESTAMP,
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active INT default 1,
  comment TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table workplaces (
  workplace_nr varchar(38) PRIMARY KEY,
  workplacename VARCHAR(100),
  date_opened TIMESTAMP,
  date_closed TIMESTAMP,
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  department_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active INT default 1,
  comment TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table worktimestamps (
  worktimestamp_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  stamptime TIMESTAMP,
  stamptype INT default 0,
  stampmode INT default 0,
  stampdevice INT default 0,
  ismanualentry INT default 0,
  isvirtual INT default 0,
  workplace_nr varchar(38),
  comment TEXT,
  worktimestamp_pair_nr varchar(38),
  worktimetotal_nr varchar(38),
  monthtotalrequest_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX worktimestampsuser_nrIndex ON "worktimestamps" (user_nr);

CREATE INDEX worktimestampsstamptimeIndex ON "worktimestamps" (stamptime);

create table worktimetotals (
  worktimetotal_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  fromtime TIMESTAMP,
  tilltime TIMESTAMP,
  actualhours double precision default 0,
  targethours double precision default 0,
  overtimehours double precision default 0,
  breakhours double precision default 0,
  shortworkhours double precision default 0,
  vacationhours double precision default 0,
  sickhours double precision default 0,
  surchargehours double precision default 0,
  hasmanualentries INT default 0,
  timestampcount INT default 0,
  absencetype_nr varchar(38),
  workmodelweek_nr varchar(38),
  comment TEXT,
  warningtags VARCHAR(80),
  date_ignore_errors TIMESTAMP,
  ignoredby_nr varchar(38),
  monthtotalrequest_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX worktimetotalsuser_nrIndex ON "worktimetotals" (user_nr);

CREATE INDEX worktimetotalsfromtimeIndex ON "worktimetotals" (fromtime);

CREATE INDEX worktimetotalstilltimeIndex ON "worktimetotals" (tilltime);

create table monthtotalrequests (
  monthtotalrequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  year INT,
  month INT,
  date_begin TIMESTAMP,
  date_end TIMESTAMP,
  actualhours double precision default 0,
  targethours double precision default 0,
  overtimehours double precision default 0,
  breakhours double precision default 0,
  shortworkhours double precision default 0,
  vacationhours double precision default 0,
  sickhours double precision default 0,
  surchargehours double precision default 0,
  hasmanualentries INT default 0,
  timestampcount INT default 0,
  warningcount INT default 0,
  errorcount INT default 0,
  approvalstate INT default 0,
  rejectioncomment TEXT,
  date_rejected TIMESTAMP,
  rejectedby_nr varchar(38),
  confirmedbyuser_nr varchar(38),
  date_confirmedbyuser TIMESTAMP,
  approvedbysupervisor_nr varchar(38),
  date_approvedbysupervisor TIMESTAMP,
  accountedby_nr varchar(38),
  date_accounted TIMESTAMP,
  overtime_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX monthtotalrequestsuser_nrIndex ON "monthtotalrequests" (user_nr);

create table overtimeaccounts (
  overtimeaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  accounttype INT default 0,
  overflowaccounttype INT default 0,
  overflowhoursborder double precision default 0,
  totalhours double precision default 0,
  date_lastbooked TIMESTAMP,
  date_closed TIMESTAMP,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX overtimeaccountsuser_nrIndex ON "overtimeaccounts" (user_nr);

create table overtimes (
  overtime_nr varchar(38) PRIMARY KEY,
  overtimeaccount_nr varchar(38),
  totalhours double precision default 0,
  transferfrom_account_nr varchar(38),
  transferto_account_nr varchar(38),
  date_begin TIMESTAMP,
  date_end TIMESTAMP,
  manualentry INT default 0,
  comment TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table overtimerequests (
  overtimerequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  department_nr varchar(38),
  supervisor_nr varchar(38),
  date_from TIMESTAMP,
  date_till TIMESTAMP,
  totalhours double precision,
  reason TEXT,
  approvementstate INT,
  revisedby_nr varchar(38),
  date_revised TIMESTAMP,
  rejectedcomment TEXT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table vacationaccounts (
  vacationaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  year INT,
  date_begin TIMESTAMP,
  date_end TIMESTAMP,
  date_closed TIMESTAMP,
  daysentitlement double precision default 0,
  dayslastyear double precision default 0,
  hoursentitlement double precision default 0,
  hourslastyear double precision default 0,
  bonusdaysspecial double precision default 0,
  bonusdaysadditional double precision default 0,
  bonusdayseducational double precision default 0,
  daystaken double precision default 0,
  hourstaken double precision default 0,
  daysleft double precision default 0,
  hoursleft double precision default 0,
  accounttype INT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX vacationaccountsuser_nrIndex ON "vacationaccounts" (user_nr);

create table vacationrequests (
  vacationrequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  department_nr varchar(38),
  supervisor_nr varchar(38),
  supervisor2_nr varchar(38),
  substitute_nr varchar(38),
  comment TEXT default NULL,
  date_begin TIMESTAMP,
  date_end TIMESTAMP,
  daystotal double precision default 0,
  daysneeded double precision default 0,
  absencetype_nr varchar(38),
  halfday_begin INT default 0,
  approvementstate INT default 0,
  approvedby_nr varchar(38),
  date_approved TIMESTAMP,
  rejectedby_nr varchar(38),
  date_rejected TIMESTAMP,
  rejectedcomment TEXT default NULL,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX vacationrequestsuser_nrIndex ON "vacationrequests" (user_nr);

create table absenceblocks (
  absenceblock_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absencetype_nr varchar(38),
  date_from TIMESTAMP,
  date_till TIMESTAMP,
  days double precision default 0,
  hours double precision default 0,
  comment TEXT,
  date_requested TIMESTAMP,
  date_approved TIMESTAMP,
  approvedby_nr varchar(38),
  substitute_nr varchar(38),
  date_substitute_from TIMESTAMP,
  date_substitute_till TIMESTAMP,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX absenceblocksuser_nrIndex ON "absenceblocks" (user_nr);

create table absencedays (
  absenceday_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absenceblock_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  absencetype_nr varchar(38),
  itemdate TIMESTAMP,
  hours double precision default 0,
  daytime INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX absencedaysuser_nrIndex ON "absencedays" (user_nr);

create table absencetypes (
  absencetype_nr varchar(38) PRIMARY KEY,
  shortcut VARCHAR(5),
  absencetypename VARCHAR(40),
  comment TEXT,
  category INT default 0,
  substituteneeded INT default 0,
  approvalneeded INT default 0,
  halfday INT default 0,
  color INT default 0,
  active INT default 1,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table holidaycalendars (
  holidaycalendar_nr varchar(38) PRIMARY KEY,
  calendarname VARCHAR(80),
  state VARCHAR(40),
  countrycode VARCHAR(2),
  active INT default 1,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table holidays (
  holiday_nr varchar(38) PRIMARY KEY,
  holidaycalendar_nr varchar(38),
  holidaytemplate_nr varchar(38),
  year INT,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

CREATE INDEX holidaysyearIndex ON "holidays" (year);

create table holidaytemplates (
  holidaytemplate_nr varchar(38) PRIMARY KEY,
  holidayname VARCHAR(40),
  date_holiday TIMESTAMP,
  halfday INT default 0,
  holidaytype INT default 0,
  countrycode VARCHAR(20),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table workmodelweeks (
  workmodelweek_nr varchar(38) PRIMARY KEY,
  weekmodelname VARCHAR(80),
  weekmodelshortcut VARCHAR(10),
  hoursweek double precision,
  hoursmonth double precision,
  hoursmode INT default 0,
  active INT default 1,
  flextimeactive INT default 1,
  coretimeactive INT default 1,
  frametimeactive INT default 1,
  shortworkactive INT default 0,
  canworkonholidays INT default 0,
  canworkonvacation INT default 0,
  breakmode INT default 0,
  roundmode INT default 0,
  vacationvalueactive INT default 0,
  vacationvalue double precision default 0,
  comment TEXT,
  workmodelday1_nr varchar(38),
  workmodelday2_nr varchar(38),
  workmodelday3_nr varchar(38),
  workmodelday4_nr varchar(38),
  workmodelday5_nr varchar(38),
  workmodelday6_nr varchar(38),
  workmodelday7_nr varchar(38),
  overtimerule_nr varchar(38),
  breaktimerule_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table workmodeldays (
  workmodelday_nr varchar(38) PRIMARY KEY,
  daymodelname VARCHAR(80),
  daymodelshortcut VARCHAR(10),
  hoursday double precision default 0,
  shortworkhoursday double precision default 0,
  active INT default 1,
  coretime_from TIMESTAMP,
  coretime_till TIMESTAMP,
  frametime_from TIMESTAMP,
  frametime_till TIMESTAMP,
  flextime_from TIMESTAMP,
  flextime_till TIMESTAMP,
  presencemandatory INT default 0,
  shiftnumber INT default 0,
  flexibreakhours double precision,
  fixedbreak1_from TIMESTAMP,
  fixedbreak1_till TIMESTAMP,
  fixedbreak1_type INT default 0,
  fixedbreak1_hours double precision default 0,
  fixedbreak2_from TIMESTAMP,
  fixedbreak2_till TIMESTAMP,
  fixedbreak2_type INT default 0,
  fixedbreak2_hours double precision default 0,
  fixedbreak3_from TIMESTAMP,
  fixedbreak3_till TIMESTAMP,
  fixedbreak3_type INT default 0,
  fixedbreak3_hours double precision default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table overtimerules (
  overtimerule_nr varchar(38) PRIMARY KEY,
  rulename VARCHAR(80),
  ruleshortcut VARCHAR(10),
  compensatedhoursday double precision default 0,
  compensatedhoursmonth double precision default 0,
  cuthours double precision default 0,
  cuthoursmode INT default 0,
  notifyhours double precision default 0,
  notifyhoursmode INT default 0,
  factor_saturday INT default 100,
  factor_sunday INT default 100,
  factor_holiday INT default 100,
  factor_extracharge50 INT default 50,
  factor_extracharge100 INT default 100,
  extracharge50_from TIMESTAMP,
  extracharge50_till TIMESTAMP,
  extracharge100_from TIMESTAMP,
  extracharge100_till TIMESTAMP,
  active INT default 1,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

create table breaktimerules (
  breaktimerule_nr varchar(38) PRIMARY KEY,
  breakrulename VARCHAR(80),
  breakruleshortcut VARCHAR(10),
  maximumworkhoursday double precision default 11,
  minimumbreakminutes INT default 0,
  minimumbreakmode INT default 2,
  minimumbreakshowhint INT default 1,
  rule1_workhours double precision default 0,
  rule1_breakminutes INT default 0,
  rule2_workhours double precision default 0,
  rule2_breakminutes INT default 0,
  rule3_workhours double precision default 0,
  rule3_breakminutes INT default 0,
  active INT default 1,
  breakrulemode INT default 2,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  storniertvon_nr varchar(38),
  lastchange TIMESTAMP,
  lastchangeby_nr varchar(38)
);

ALTER TABLE "absenceblocks" ADD halfday_begin int NULL DEFAULT 0;

ALTER TABLE "invoiceitems" ADD daterange_todo_nr varchar(38) NULL;

ALTER TABLE "users" ADD cardnumber varchar(30) NULL;

create table stampcards (
  stampcard_nr varchar(38) PRIMARY KEY,
  cardnumber VARCHAR(40),
  stampcardname VARCHAR(40),
  comment TEXT,
  active INT default 1,
  cardid INT,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table stampcardusers (
  stampcarduser_nr varchar(38) PRIMARY KEY,
  stampcard_nr varchar(38),
  user_nr varchar(38),
  active INT default 1,
  date_valid_begin TIMESTAMP,
  date_valid_end TIMESTAMP,
  date_firstused TIMESTAMP,
  date_lastused TIMESTAMP,
  usecount INT default 0,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX stampcardusersuser_nrIndex ON "stampcardusers" (user_nr);

CREATE INDEX stampcardusersstampcard_nrIndex ON "stampcardusers" (stampcard_nr);

create table cardreaders (
  cardreader_nr varchar(38) PRIMARY KEY,
  ip VARCHAR(20),
  readername VARCHAR(40),
  modelname VARCHAR(40),
  port INT default 8000,
  id INT,
  serial INT,
  activemode INT default 0,
  activemodeport INT default 8000,
  PollingInterval INT default 5,
  Timeout INT default 3000,
  firmwareversion VARCHAR(20),
  comment TEXT,
  active INT default 1,
  creator_nr varchar(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX cardreadersserialIndex ON "cardreaders" (serial);

create table cardreaderlog (
  cardreaderlog_nr varchar(38) PRIMARY KEY,
  cardreader_nr varchar(38),
  logtype INT default 0,
  errornumber INT,
  errortext VARCHAR(80),
  logmessage TEXT,
  firmwareversion VARCHAR(20),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX cardreaderlogcardreader_nrIndex ON "cardreaderlog" (cardreader_nr);

create table cardreadercommands (
  cardreadercommand_nr varchar(38) PRIMARY KEY,
  cardreader_nr varchar(38),
  commandtype INT default 0,
  commandnumber INT,
  commandparameter VARCHAR(200),
  errornumber INT,
  errortext VARCHAR(80),
  date_tobeexecuted TIMESTAMP,
  date_executed TIMESTAMP,
  date_success TIMESTAMP,
  failcounter INT default 0,
  date_created TIMESTAMP
);

CREATE INDEX cardreadercommandscardreader_nrIndex ON "cardreadercommands" (cardreader_nr);

ALTER TABLE "invoices" ADD vatmode int NULL;

ALTER TABLE "quotes" ADD vatmode int NULL;

ALTER TABLE "invoices" ADD payment_prepaid numeric NULL DEFAULT 0;

ALTER TABLE "invoices" ADD predecessor_invoice_nr varchar(38) NULL;

ALTER TABLE "invoices" ADD predecessor_invoicenumber varchar(40) NULL;

ALTER TABLE "invoices" ADD predecessor_orderpos int NULL;

ALTER TABLE "invoices" ADD additionalfields text NULL;

ALTER TABLE "invoiceitems" ADD partialpaymentinvoicenumber varchar(40) NULL;

ALTER TABLE "invoiceitems" ADD downpaymentprice numeric NULL DEFAULT 0;

ALTER TABLE "invoiceitems" ADD downpaymentpercentage double precision NULL DEFAULT 100;

ALTER TABLE "invoiceitems" ADD pricesum numeric NULL DEFAULT 0;

ALTER TABLE "invoices" ADD framecontractnumber varchar(40) NULL;

ALTER TABLE "employments" ADD supervisormode int NULL;

ALTER TABLE "employments" ADD shiftmode int NULL DEFAULT 0;

ALTER TABLE "employments" ADD evenworkmodelweek_nr varchar(38) NULL;

ALTER TABLE "employments" ADD oddworkmodelweek_nr varchar(38) NULL;

ALTER TABLE "vacationrequests" ADD approver_nr varchar(38) NULL;

ALTER TABLE "vacationrequests" ADD checkedby_nr varchar(38) NULL;

ALTER TABLE "vacationrequests" ADD date_checked timestamp NULL;

ALTER TABLE "todo" ADD incharge_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table absencedayslog (
  absencedayslog_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absenceday_nr varchar(38),
  changemode INT,
  itemdate TIMESTAMP,
  hours double precision default 0,
  daytime INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38)
);

ALTER TABLE "system" ADD projecttypemode int NULL DEFAULT 0;

create table workgroupprojecttypes (
  workgroupprojecttype_nr varchar(38) PRIMARY KEY,
  projecttype_nr varchar(38),
  workgroup_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workareas (
  workarea_nr varchar(38) PRIMARY KEY,
  workareaname VARCHAR(200),
  shortcut VARCHAR(10),
  active INT default 1,
  color INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workprocesses (
  workprocess_nr varchar(38) PRIMARY KEY,
  workprocessname VARCHAR(200),
  shortcut VARCHAR(10),
  active INT default 1,
  color INT default 0,
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workareaprocesses (
  workareaprocess_nr varchar(38) PRIMARY KEY,
  workarea_nr varchar(38),
  workprocess_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workprocessactivities (
  workprocessactivity_nr varchar(38) PRIMARY KEY,
  workprocess_nr varchar(38),
  activity_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

ALTER TABLE "overtimeaccounts" ADD overflowactive int NULL DEFAULT 0;

ALTER TABLE "workmodelweeks" ADD isfixedworkday1 int NULL DEFAULT 0;

ALTER TABLE "workmodelweeks" ADD isfixedworkday2 int NULL DEFAULT 0;

ALTER TABLE "workmodelweeks" ADD isfixedworkday3 int NULL DEFAULT 0;

ALTER TABLE "workmodelweeks" ADD isfixedworkday4 int NULL DEFAULT 0;

ALTER TABLE "workmodelweeks" ADD isfixedworkday5 int NULL DEFAULT 0;

ALTER TABLE "workmodelweeks" ADD isfixedworkday6 int NULL DEFAULT 0;

ALTER TABLE "workmodelweeks" ADD isfixedworkday7 int NULL DEFAULT 0;

ALTER TABLE "workmodeldays" ADD daymode int NULL DEFAULT 0;

ALTER TABLE "workplaces" ADD shortcut varchar(10) NULL;

ALTER TABLE "catalogitems" ADD userdefined1 varchar(80) NULL;

ALTER TABLE "catalogitems" ADD userdefined2 varchar(80) NULL;

ALTER TABLE "catalogitems" ADD userdefined3 varchar(80) NULL;

ALTER TABLE "catalogitems" ADD userdefined4 varchar(80) NULL;

ALTER TABLE "catalogitems" ADD userdefined5 varchar(80) NULL;

ALTER TABLE "projectitems" ADD workarea_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "projectitems" ADD workprocess_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "times" ADD ticketnumber varchar(20) NULL;

ALTER TABLE "times" ADD workarea_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "times" ADD workprocess_nr varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX worktimestampsuser_nrstamptimeIndex ON "worktimestamps" (user_nr,stamptime);

CREATE INDEX worktimestampsuser_nrworktimestamp_pair_nrIndex ON "worktimestamps" (user_nr,worktimestamp_pair_nr);

CREATE INDEX worktimetotalsuser_nrfromtimeIndex ON "worktimetotals" (user_nr,fromtime);

CREATE INDEX projectsparent_project_nrIndex ON "projects" (parent_project_nr);

CREATE INDEX timesproject_nrfromtimeIndex ON "times" (project_nr,fromtime);

CREATE INDEX timesinvoiceitem_nrIndex ON "times" (invoiceitem_nr);

create table mailimports (
  mailimport_nr varchar(38) PRIMARY KEY,
  mailkey VARCHAR(250),
  mailsource VARCHAR(200),
  mailfolder VARCHAR(250),
  targetkind INT default 0,
  target_nr varchar(38),
  date_created TIMESTAMP,
  creator_nr varchar(38),
  lastchange TIMESTAMP
);

CREATE INDEX mailimportsmailkeyIndex ON "mailimports" (mailkey);

CREATE INDEX mailimportstarget_nrIndex ON "mailimports" (target_nr);

CREATE INDEX userscardnumberIndex ON "users" (cardnumber);

