drop table "_TEMPTABLE";

create table "_TEMPTABLE" (feld1 varchar(1));

drop table "_TEMPTABLE";

create table "SYSTEM" ( system_nr VARCHAR(38) PRIMARY KEY, database_nr VARCHAR(38), patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings BLOB, serverip VARCHAR(40), lastchange TIMESTAMP, lastbackup TIMESTAMP, datainfoext BLOB, userfields BLOB, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5);

create table patchlog ( patchlog_nr VARCHAR(38) PRIMARY KEY, date_created TIMESTAMP, username VARCHAR(20), oldpatchlevel INTEGER, newpatchlevel INTEGER, appname VARCHAR(80), appversion VARCHAR(20), successfull INTEGER, errors BLOB );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

drop table "_TEMPTABLE";

create table "_TEMPTABLE" (feld1 varchar(1));

drop table "_TEMPTABLE";

create table users (
  user_nr VARCHAR(38) PRIMARY KEY,
  lastname VARCHAR(50),
  firstname VARCHAR(50),
  shortcut VARCHAR(50),
  "PASSWORD" VARCHAR(80),
  email VARCHAR(128),
  persnr INTEGER,
  "ADMIN" INTEGER default 0,
  active INTEGER default 1,
  activeproject_nr VARCHAR(38),
  lastactiveproject_nr VARCHAR(38),
  activetodo_nr VARCHAR(38),
  lastactivetodo_nr VARCHAR(38),
  securitylevel INTEGER default 0,
  hasreporting INTEGER default 0,
  billingunit INTEGER default 60,
  priceperbillingunit FLOAT default 0,
  priceperbillingunitinternal FLOAT default 0,
  daysweek INTEGER default 5,
  hoursday FLOAT default 8,
  hoursdayplan FLOAT default 7,
  isloggedin INTEGER default 0,
  lastlogin TIMESTAMP,
  lastlogout TIMESTAMP,
  logincomputer VARCHAR(80),
  logincomputerspermitted VARCHAR(80),
  changepwonlogin INTEGER default 0,
  costcenter VARCHAR(20),
  sendemailreportsto VARCHAR(200),
  settings BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

create table projecttypes (
  projecttype_nr VARCHAR(38) PRIMARY KEY,
  typename VARCHAR(80),
  icon INTEGER,
  active INTEGER default 1,
  description VARCHAR(255),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

create table todogroups (
  todogroup_nr VARCHAR(38) PRIMARY KEY,
  groupname VARCHAR(80),
  color INTEGER,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table todocategory (
  todocategory_nr VARCHAR(38) PRIMARY KEY,
  categoryname VARCHAR(80),
  comment VARCHAR(80),
  color INTEGER,
  active INTEGER default 1,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table rights (
  right_nr VARCHAR(38) PRIMARY KEY,
  rightname VARCHAR(160),
  rightsgroup INTEGER default 0,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table usergroups (
  usergroup_nr VARCHAR(38) PRIMARY KEY,
  groupname VARCHAR(80),
  description VARCHAR(255),
  isdefault INTEGER default 0,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table usergrouprights (
  usergroupright_nr VARCHAR(38) PRIMARY KEY,
  right_nr VARCHAR(38),
  usergroup_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table userusergroups (
  userusergroup_nr VARCHAR(38) PRIMARY KEY,
  usergroup_nr VARCHAR(38),
  user_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workgroups (
  workgroup_nr VARCHAR(38) PRIMARY KEY,
  groupname VARCHAR(80),
  icon INTEGER,
  description VARCHAR(255),
  isdefault INTEGER default 0,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workgroupusers (
  workgroupuser_nr VARCHAR(38) PRIMARY KEY,
  workgroup_nr VARCHAR(38),
  user_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table clients (
  client_nr VARCHAR(38) PRIMARY KEY,
  info BLOB,
  clientreference VARCHAR(20),
  clientid INTEGER,
  active INTEGER default 1,
  clientname VARCHAR(100),
  vatid VARCHAR(18),
  hasvat INTEGER default 1,
  relationstate INTEGER default 0,
  relationstatedate TIMESTAMP,
  relationcomment BLOB,
  keywords VARCHAR(80),
  billingunit INTEGER default 60,
  priceperbillingunit FLOAT default 0,
  userdefined1 VARCHAR(40),
  userdefined2 VARCHAR(40),
  userdefined3 VARCHAR(40),
  userdefined4 VARCHAR(40),
  userdefined5 VARCHAR(40),
  userdefined6 VARCHAR(40),
  userdefined7 VARCHAR(40),
  userdefined8 VARCHAR(40),
  userdefined9 VARCHAR(40),
  userdefined10 VARCHAR(40),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

create table contacts (
  contact_nr VARCHAR(38) PRIMARY KEY,
  client_nr VARCHAR(38),
  contacttype INTEGER,
  name VARCHAR(50),
  description VARCHAR(50),
  comment BLOB,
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
  birthday TIMESTAMP,
  textualaddress BLOB,
  imported INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

ALTER TABLE "CONTACTS" ADD FOREIGN KEY ("CLIENT_NR") REFERENCES "CLIENTS"("CLIENT_NR");

create table projects (
  project_nr VARCHAR(38) PRIMARY KEY,
  client_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  user_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  subprojectorder INTEGER default 0,
  projectname VARCHAR(80),
  startdate TIMESTAMP,
  enddate TIMESTAMP,
  datestarted TIMESTAMP,
  datefinished TIMESTAMP,
  timeactivated TIMESTAMP,
  minutesneeded INTEGER default 0,
  minutesestimated INTEGER default 0,
  priority INTEGER default 3,
  progress INTEGER default 0,
  state INTEGER default 0,
  projectnumber VARCHAR(25),
  comment BLOB,
  description VARCHAR(255),
  color INTEGER,
  shortcut INTEGER,
  timeaccount INTEGER default 0,
  teamproject INTEGER default 0,
  roundmode INTEGER default 0,
  getpricefrom INTEGER default 0,
  accountmode INTEGER default 2,
  flatrateprice FLOAT default 0,
  billingunit INTEGER default 60,
  priceperbillingunit FLOAT default 0,
  fulltimestampthreshold INTEGER default 0,
  fulltimestampmode INTEGER default 0,
  projecttype_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  parent_project_nr VARCHAR(38),
  addhistorymode INTEGER default 0,
  addhistorytext BLOB,
  addtimestampmode INTEGER default 0,
  addtimestamptext BLOB,
  progressmode INTEGER,
  progressquery INTEGER default 0,
  notifyonprogress INTEGER default 0,
  notifyonstatechange INTEGER default 0,
  notifyonquickreport INTEGER default 0,
  notifyonprogressvalue INTEGER,
  notifyonprogresstext BLOB,
  notifyonquickreporttext BLOB,
  notifyonstatechangetext BLOB,
  notifyonprogressrecepients VARCHAR(255),
  notifyonquickreportrecepients VARCHAR(255),
  notifyonstatechangerecepients VARCHAR(255),
  menuitem INTEGER default 0,
  submenu INTEGER default 0,
  blinking INTEGER default 0,
  noidlepause INTEGER default 0,
  archived TIMESTAMP,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

CREATE INDEX projectsproject_nrIndex ON "PROJECTS" (project_nr);

CREATE INDEX projectsuser_nrIndex ON "PROJECTS" (user_nr);

ALTER TABLE "PROJECTS" ADD FOREIGN KEY ("PROJECTTYPE_NR") REFERENCES "PROJECTTYPES"("PROJECTTYPE_NR");

ALTER TABLE "PROJECTS" ADD FOREIGN KEY ("CLIENT_NR") REFERENCES "CLIENTS"("CLIENT_NR");

create table notes (
  note_nr VARCHAR(38) PRIMARY KEY,
  client_nr VARCHAR(38),
  project_nr VARCHAR(38),
  subject VARCHAR(80),
  "TEXT" BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

CREATE INDEX notesclient_nrIndex ON "NOTES" (client_nr);

CREATE INDEX notesproject_nrIndex ON "NOTES" (project_nr);

ALTER TABLE "NOTES" ADD FOREIGN KEY ("CLIENT_NR") REFERENCES "CLIENTS"("CLIENT_NR");

create table todo (
  todo_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  user_nr VARCHAR(38),
  itemdate TIMESTAMP,
  donedate TIMESTAMP,
  readdate TIMESTAMP,
  priority INTEGER default 3,
  todotype INTEGER default 0,
  todonumber INTEGER,
  progress INTEGER default 0,
  taskstate INTEGER default 0,
  taskstatecomment BLOB,
  "TEXT" VARCHAR(128),
  "COMMENT" BLOB,
  tobedonefrom TIMESTAMP,
  tobedonetill TIMESTAMP,
  color INTEGER,
  minutesestimated INTEGER default 0,
  minutesneeded INTEGER default 0,
  todocategory_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

CREATE INDEX todotodo_nrIndex ON "TODO" (todo_nr);

CREATE INDEX todoproject_nrIndex ON "TODO" (project_nr);

CREATE INDEX todouser_nrIndex ON "TODO" (user_nr);

CREATE INDEX todoitemdateIndex ON "TODO" (itemdate);

ALTER TABLE "TODO" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "TODO" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

create table times (
  times_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  user_nr VARCHAR(38),
  itemdate TIMESTAMP,
  fromtime TIMESTAMP,
  tilltime TIMESTAMP,
  minutesneeded INTEGER,
  comment BLOB,
  manualentry INTEGER default 0,
  state INTEGER default 0,
  fulltimestampmode INTEGER default 0,
  tilltimebeforerounding TIMESTAMP,
  todo_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  projectitem_nr VARCHAR(38),
  invoiceitem_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX timestimes_nrIndex ON "TIMES" (times_nr);

CREATE INDEX timesproject_nrIndex ON "TIMES" (project_nr);

CREATE INDEX timesuser_nrIndex ON "TIMES" (user_nr);

CREATE INDEX timestodo_nrIndex ON "TIMES" (todo_nr);

ALTER TABLE "TIMES" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "TIMES" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

ALTER TABLE "TIMES" ADD FOREIGN KEY ("TODO_NR") REFERENCES "TODO"("TODO_NR");

create table history (
  history_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  user_nr VARCHAR(38),
  itemdate TIMESTAMP,
  "TEXT" BLOB,
  todo_nr VARCHAR(38),
  times_nr VARCHAR(38),
  "SYSTEM" INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

CREATE INDEX historyhistory_nrIndex ON "HISTORY" (history_nr);

CREATE INDEX historyproject_nrIndex ON "HISTORY" (project_nr);

CREATE INDEX historyuser_nrIndex ON "HISTORY" (user_nr);

CREATE INDEX historyitemdateIndex ON "HISTORY" (itemdate);

ALTER TABLE "HISTORY" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "HISTORY" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

create table documentfolders (
  documentfolder_nr VARCHAR(38) PRIMARY KEY,
  foldername VARCHAR(80),
  comment BLOB,
  parent_document_folder_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table documents (
  document_nr VARCHAR(38) PRIMARY KEY,
  originaldocument_nr VARCHAR(38),
  title VARCHAR(80),
  filename VARCHAR(255),
  filecontent BLOB,
  filedate TIMESTAMP,
  filesize INTEGER,
  version VARCHAR(10),
  keywords VARCHAR(255),
  "PASSWORD" VARCHAR(80),
  state INTEGER default 0,
  type INTEGER,
  documentfolder_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  documentnumber INTEGER,
  comment BLOB,
  securitylevel INTEGER default 0,
  "PARAMETER" VARCHAR(255),
  projectglobal INTEGER default 0,
  showintimepanel INTEGER default 0,
  checkedoutdate TIMESTAMP,
  checkedoutby_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP
);

create table documentprojects (
  documentproject_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  document_nr VARCHAR(38),
  parent_project_nr VARCHAR(38),
  client_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX documentprojectsdocume_d3fe42e7 ON "DOCUMENTPROJECTS" (document_nr);

CREATE INDEX documentprojectsproject_nrIndex ON "DOCUMENTPROJECTS" (project_nr);

CREATE INDEX documentprojectsclient_nrIndex ON "DOCUMENTPROJECTS" (client_nr);

ALTER TABLE "DOCUMENTPROJECTS" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "DOCUMENTPROJECTS" ADD FOREIGN KEY ("CLIENT_NR") REFERENCES "CLIENTS"("CLIENT_NR");

create table projectprogress (
  projectprogress_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  user_nr VARCHAR(38),
  itemdate TIMESTAMP,
  state INTEGER,
  progress INTEGER,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX projectprogressproject_nrIndex ON "PROJECTPROGRESS" (project_nr);

ALTER TABLE "PROJECTPROGRESS" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "PROJECTPROGRESS" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

create table reportpresets (
  ReportPreset_Nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  report_nr VARCHAR(38),
  filename VARCHAR(80),
  presetname VARCHAR(80),
  presets BLOB
);

create table reports (
  report_nr VARCHAR(38) PRIMARY KEY,
  reportname VARCHAR(80),
  description BLOB,
  filename VARCHAR(255),
  securitylevel INTEGER,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table reportgroups (
  reportgroup_nr VARCHAR(38) PRIMARY KEY,
  groupname VARCHAR(80),
  description BLOB,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table reportreportgroups (
  reportreportgroup_nr VARCHAR(38) PRIMARY KEY,
  report_nr VARCHAR(38),
  reportgroup_nr VARCHAR(38),
  visible INTEGER default 1,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX reportreportgroupsrepo_172bf7d1 ON "REPORTREPORTGROUPS" (reportgroup_nr);

CREATE INDEX reportreportgroupsrepo_d1e9edb8 ON "REPORTREPORTGROUPS" (report_nr);

create table reportworkgroups (
  reportworkgroup_nr VARCHAR(38) PRIMARY KEY,
  report_nr VARCHAR(38),
  workgroup_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX reportworkgroupsWorkgr_c7532e3e ON "REPORTWORKGROUPS" (Workgroup_Nr);

CREATE INDEX reportworkgroupsreport_nrIndex ON "REPORTWORKGROUPS" (report_nr);

create table syncdefs (
  syncdef_nr VARCHAR(38) PRIMARY KEY,
  tablename VARCHAR(50),
  fieldnames BLOB,
  order_id INTEGER,
  lastchange TIMESTAMP
);

create table syncclients (
  syncclient_nr VARCHAR(38) PRIMARY KEY,
  clientdatabase_nr VARCHAR(38),
  serverdatabase_nr VARCHAR(38),
  user_nr VARCHAR(38),
  date_created TIMESTAMP,
  params BLOB,
  IsActive INTEGER,
  LastSyncDate TIMESTAMP,
  lastchange TIMESTAMP,
  storniert TIMESTAMP
);

CREATE INDEX syncclientsuser_nrIndex ON "SYNCCLIENTS" (user_nr);

create table syncruns (
  syncrun_nr VARCHAR(38) PRIMARY KEY,
  syncclient_nr VARCHAR(38),
  serverrun_id INTEGER,
  serverdatabase_nr VARCHAR(38),
  timestart TIMESTAMP,
  timeend TIMESTAMP,
  patchlevel INTEGER,
  appname VARCHAR(80),
  appversion VARCHAR(20),
  errors INTEGER,
  warnings INTEGER,
  syncmode INTEGER,
  outputfilename VARCHAR(255)
);

CREATE INDEX syncrunsserverdatabase_nrIndex ON "SYNCRUNS" (serverdatabase_nr);

CREATE INDEX syncrunssyncclient_nrIndex ON "SYNCRUNS" (syncclient_nr);

CREATE INDEX syncrunstimestartIndex ON "SYNCRUNS" (timestart);

CREATE INDEX syncrunstimeendIndex ON "SYNCRUNS" (timeend);

create table syncitems (
  syncitem_nr VARCHAR(38) PRIMARY KEY,
  syncclient_nr VARCHAR(38),
  tablename VARCHAR(50),
  guid_nr VARCHAR(38),
  server INTEGER,
  result INTEGER,
  lastchange TIMESTAMP
);

CREATE INDEX syncitemssyncclient_nrIndex ON "SYNCITEMS" (syncclient_nr);

create table synclog (
  synclog_nr VARCHAR(38) PRIMARY KEY,
  syncrun_nr VARCHAR(38),
  tablename VARCHAR(50),
  guid_nr VARCHAR(38),
  user_nr VARCHAR(38),
  date_created TIMESTAMP
);

CREATE INDEX syncloguser_nrIndex ON "SYNCLOG" (user_nr);

create table itemcategory (
  itemcategory_nr VARCHAR(38) PRIMARY KEY,
  itemcategoryname VARCHAR(80),
  color INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table itemunits (
  itemunit_nr VARCHAR(38) PRIMARY KEY,
  itemunitname VARCHAR(80),
  shortcut VARCHAR(8),
  active INTEGER,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table catalogitems (
  catalogitem_nr VARCHAR(38) PRIMARY KEY,
  itemname VARCHAR(200),
  itemnumber INTEGER,
  comment BLOB,
  vatpercentage FLOAT,
  itemcategory_nr VARCHAR(38),
  itemunit_nr VARCHAR(38),
  accountable INTEGER,
  active INTEGER,
  price_payable FLOAT,
  price_accountable FLOAT,
  quantity FLOAT,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table clientcategory (
  clientcategory_nr VARCHAR(38) PRIMARY KEY,
  categoryname VARCHAR(80),
  comment BLOB,
  active INTEGER,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table clientclientcategory (
  clientclientcategory_nr VARCHAR(38) PRIMARY KEY,
  client_nr VARCHAR(38),
  clientcategory_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX clientclientcategorycl_777c2ada ON "CLIENTCLIENTCATEGORY" (clientcategory_nr);

create table clientselection (
  clientselection_nr VARCHAR(38) PRIMARY KEY,
  selectionname VARCHAR(80),
  comment BLOB,
  selectioncount INTEGER,
  selectionguids BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table reminders (
  reminder_nr VARCHAR(38) PRIMARY KEY,
  tablename VARCHAR(50),
  guid_nr VARCHAR(38),
  user_nr VARCHAR(38),
  date_due TIMESTAMP,
  state INTEGER,
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX remindersuser_nrIndex ON "REMINDERS" (user_nr);

CREATE INDEX reminderstablenameIndex ON "REMINDERS" (tablename);

create table projectitems (
  projectitem_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  user_nr VARCHAR(38),
  catalogitem_nr VARCHAR(38),
  itemdate TIMESTAMP,
  projectitemname VARCHAR(200),
  comment BLOB,
  location VARCHAR(160),
  accountable INTEGER,
  quantity FLOAT,
  price_accountable FLOAT,
  price_payable FLOAT,
  itemunit_nr VARCHAR(38),
  daterange_from TIMESTAMP,
  daterange_till TIMESTAMP,
  daterange_minutesneeded INTEGER,
  daterange_subprojects INTEGER,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX projectitemsuser_nrIndex ON "PROJECTITEMS" (user_nr);

CREATE INDEX projectitemsproject_nrIndex ON "PROJECTITEMS" (project_nr);

create table invoices (
  invoice_nr VARCHAR(38) PRIMARY KEY,
  invoicedate TIMESTAMP,
  invoicename VARCHAR(80),
  invoicenumber VARCHAR(40),
  invoicecomment BLOB,
  date_due TIMESTAMP,
  date_printed TIMESTAMP,
  date_payed TIMESTAMP,
  date_reminder TIMESTAMP,
  client_nr VARCHAR(38),
  project_nr VARCHAR(38),
  total FLOAT,
  vat FLOAT,
  hasvat INTEGER,
  comment BLOB,
  contact_nr VARCHAR(38),
  shipping_contact_nr VARCHAR(38),
  paymentterms VARCHAR(120),
  templatename VARCHAR(80),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX invoicesclient_nrIndex ON "INVOICES" (client_nr);

create table invoiceitems (
  invoiceitem_nr VARCHAR(38) PRIMARY KEY,
  itemdate TIMESTAMP,
  itemtext BLOB,
  invoice_nr VARCHAR(38),
  itemunit_nr VARCHAR(38),
  projectitem_nr VARCHAR(38),
  catalogitem_nr VARCHAR(38),
  quantity FLOAT,
  price FLOAT,
  total FLOAT,
  vat FLOAT,
  vatpercentage FLOAT,
  orderpos INTEGER,
  comment BLOB,
  daterange_project_nr VARCHAR(38),
  daterange_from TIMESTAMP,
  daterange_till TIMESTAMP,
  daterange_minutesneeded INTEGER,
  daterange_subprojects INTEGER,
  daterange_hidehours INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX invoiceitemsinvoice_nrIndex ON "INVOICEITEMS" (invoice_nr);

create table logbook (
  logbook_nr VARCHAR(38) PRIMARY KEY,
  date_error_resolved TIMESTAMP,
  storniert TIMESTAMP,
  patchlevel INTEGER,
  appversion VARCHAR(20),
  computername VARCHAR(20),
  username VARCHAR(40),
  entrytype INTEGER,
  errorcode INTEGER,
  errorresolved INTEGER,
  logtext BLOB,
  notificationobject INTEGER,
  notificationobject_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP
);

create table messaging (
  messaging_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  date_done TIMESTAMP,
  date_valid_till TIMESTAMP,
  messagetype INTEGER,
  command INTEGER,
  "PARAMETER" BLOB,
  notificationobject INTEGER,
  notificationobject_nr VARCHAR(38),
  result INTEGER,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP
);

create table updatelog (
  updatelog_nr VARCHAR(38) PRIMARY KEY,
  username VARCHAR(40),
  date_start TIMESTAMP,
  date_end TIMESTAMP,
  date_finished TIMESTAMP,
  isrunning INTEGER,
  nologin INTEGER,
  active INTEGER,
  updatemode INTEGER,
  internetupdate INTEGER,
  oldpatchlevel INTEGER,
  newpatchlevel INTEGER,
  oldappversion VARCHAR(20),
  newappversion VARCHAR(20),
  document_nr VARCHAR(38),
  command INTEGER,
  comment BLOB,
  logbook BLOB,
  sourcepath BLOB,
  destpath BLOB,
  result INTEGER,
  storniert TIMESTAMP,
  date_created TIMESTAMP
);

create table textphrases (
  textphrase_nr VARCHAR(38) PRIMARY KEY,
  shortcut VARCHAR(5),
  textphrase BLOB,
  groupid INTEGER,
  active INTEGER,
  isglobal INTEGER,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table userprojects (
  userproject_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  user_nr VARCHAR(38),
  shortcut INTEGER,
  timeactivated TIMESTAMP,
  minutesneeded INTEGER default 0,
  progress INTEGER default 0,
  favouritecounter INTEGER default 0,
  menuitem INTEGER default 0,
  submenu INTEGER default 0,
  laststarted TIMESTAMP,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX userprojectsproject_nrIndex ON "USERPROJECTS" (project_nr);

CREATE INDEX userprojectsuser_nrIndex ON "USERPROJECTS" (user_nr);

ALTER TABLE "USERPROJECTS" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "USERPROJECTS" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

ALTER TABLE "CLIENTS" ADD PRIMARY KEY ("CLIENT_NR");

ALTER TABLE "USERS" ADD PRIMARY KEY ("USER_NR");

ALTER TABLE "PROJECTS" ADD PRIMARY KEY ("PROJECT_NR");

ALTER TABLE "TIMES" ADD PRIMARY KEY ("TIMES_NR");

ALTER TABLE "TODO" ADD PRIMARY KEY ("TODO_NR");

ALTER TABLE "PROJECTTYPES" ADD PRIMARY KEY ("PROJECTTYPE_NR");

ALTER TABLE "HISTORY" ADD PRIMARY KEY ("HISTORY_NR");

ALTER TABLE "CONTACTS" ADD PRIMARY KEY ("CONTACT_NR");

ALTER TABLE "USERPROJECTS" ADD PRIMARY KEY ("USERPROJECT_NR");

ALTER TABLE "SYSTEM" ADD PRIMARY KEY ("SYSTEM_NR");

ALTER TABLE "SYNCCLIENTS" ADD PRIMARY KEY ("SYNCCLIENT_NR");

ALTER TABLE "REMINDERS" ADD PRIMARY KEY ("REMINDER_NR");

ALTER TABLE "PROJECTITEMS" ADD PRIMARY KEY ("PROJECTITEM_NR");

ALTER TABLE "DOCUMENTS" ADD PRIMARY KEY ("DOCUMENT_NR");

ALTER TABLE "ITEMUNITS" ADD PRIMARY KEY ("ITEMUNIT_NR");

ALTER TABLE "NOTES" ADD PRIMARY KEY ("NOTE_NR");

ALTER TABLE "CATALOGITEMS" ADD PRIMARY KEY ("CATALOGITEM_NR");

ALTER TABLE "DOCUMENTFOLDERS" ADD PRIMARY KEY ("DOCUMENTFOLDER_NR");

ALTER TABLE "MESSAGING" ADD "LASTCHANGE" timestamp;

ALTER TABLE "CONTACTS" ADD "FIRSTNAME" varchar(40);

ALTER TABLE "CONTACTS" ADD "SEND_CARD_BIRTHDAY" integer DEFAULT 0;

ALTER TABLE "CONTACTS" ADD "SEND_CARD_CHRISTMAS" integer DEFAULT 0;

ALTER TABLE "USERPROJECTS" ADD "MINUTESESTIMATED" integer DEFAULT 0;

ALTER TABLE "TIMES" ADD "PAUSEDSINCE" timestamp;

ALTER TABLE "USERS" ADD "ACTIVEPROJECTPAUSEMODE" integer DEFAULT 0;

ALTER TABLE "USERS" ADD "LOGINMODE" integer DEFAULT 0;

ALTER TABLE "SYSTEM" ADD "DATABASENAME" varchar(80);

ALTER TABLE "UPDATELOG" ADD "CHECKUPDATEMODE" integer DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "ISINTERRUPT" integer DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "SECURITYLEVEL" integer DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "SECURITYLEVEL" integer DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "SYNCMODE" integer DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "SYNCMODE" integer DEFAULT 0;

ALTER TABLE "USERPROJECTS" ADD "SYNCMODE" integer DEFAULT 0;

ALTER TABLE "TIMES" ADD "MINUTESPAUSE" integer DEFAULT 0;

ALTER TABLE "TIMES" ADD "LOCATION" varchar(160);

ALTER TABLE "TIMES" ADD "GPS_LONGITUDE_START" float;

ALTER TABLE "TIMES" ADD "GPS_LATITUDE_START" float;

ALTER TABLE "TIMES" ADD "GPS_LONGITUDE_STOP" float;

ALTER TABLE "TIMES" ADD "GPS_LATITUDE_STOP" float;

ALTER TABLE "HISTORY" ADD "LOCATION" varchar(160);

ALTER TABLE "INVOICEITEMS" ADD "ITEMTYPE" integer DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DISCOUNTPERCENTAGE" float DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "CATALOGITEMNUMBER" integer;

ALTER TABLE "INVOICEITEMS" ADD "ITEMCATEGORY_NR" varchar(38);

ALTER TABLE "PROJECTITEMS" ADD "ITEMTYPE" integer DEFAULT 0;

ALTER TABLE "PROJECTITEMS" ADD "PROJECTITEMSTATE" integer DEFAULT 0;

ALTER TABLE "PROJECTITEMS" ADD "ITEMCATEGORY_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "CATALOGITEMS" ADD "CREATOR_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "CATALOGITEMS" ADD "DATE_CREATED" timestamp;

ALTER TABLE "TODO" ADD "CATALOGITEM_NR" varchar(38);

ALTER TABLE "TODO" ADD "ISTEMPLATE" integer DEFAULT 0;

ALTER TABLE "TODO" ADD "DEPENDSONTODO_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "TODO" ADD "TODOGROUP_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "CLIENTS" ADD "CLIENTNAME_" VARCHAR(100);

ALTER TABLE "CLIENTS" DROP "CLIENTNAME";

ALTER TABLE "CLIENTS" ADD "CLIENTNAME" VARCHAR(100);

ALTER TABLE "CLIENTS" DROP "CLIENTNAME_";

ALTER TABLE "CLIENTS" ADD "DISCOUNTPERCENTAGE" float DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS" varchar(50);

ALTER TABLE "NOTES" ADD "CONTACTNAME" varchar(80);

ALTER TABLE "SYNCRUNS" ADD "SYNCRANGESTART" timestamp;

ALTER TABLE "SYNCRUNS" ADD "SYNCRANGEEND" timestamp;

ALTER TABLE "SYNCRUNS" ADD "RECORDSSENTTOSERVER" integer DEFAULT 0;

ALTER TABLE "SYNCRUNS" ADD "RECORDSRECEIVEDFROMSERVER" integer DEFAULT 0;

ALTER TABLE "SYNCCLIENTS" ADD "ACTIVATIONCODE" varchar(10);

ALTER TABLE "RIGHTS" ADD "DESCRIPTION" blob;

create table reminders_moving (
  reminder_nr VARCHAR(38) PRIMARY KEY,
  tablename VARCHAR(20),
  object_nr VARCHAR(38),
  user_nr VARCHAR(38),
  date_due TIMESTAMP,
  date_done TIMESTAMP,
  date_last_reminded TIMESTAMP,
  date_remind_again TIMESTAMP,
  datemode INTEGER default 0,
  state INTEGER,
  comment BLOB,
  objecttext VARCHAR(80),
  leadtime TIMESTAMP,
  priority INTEGER default 3,
  id INTEGER default 0,
  "ACTION" INTEGER default 0,
  actionparams BLOB,
  repeatparams BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

drop table reminders ;

create table reminders (
  reminder_nr VARCHAR(38) PRIMARY KEY,
  tablename VARCHAR(20),
  object_nr VARCHAR(38),
  user_nr VARCHAR(38),
  date_due TIMESTAMP,
  date_done TIMESTAMP,
  date_last_reminded TIMESTAMP,
  date_remind_again TIMESTAMP,
  datemode INTEGER default 0,
  state INTEGER,
  comment BLOB,
  objecttext VARCHAR(80),
  leadtime TIMESTAMP,
  priority INTEGER default 3,
  id INTEGER default 0,
  "ACTION" INTEGER default 0,
  actionparams BLOB,
  repeatparams BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX remindersuser_nrIndex ON "REMINDERS" (user_nr);

CREATE INDEX reminderstablenameIndex ON "REMINDERS" (tablename);

CREATE INDEX remindersobject_nrIndex ON "REMINDERS" (object_nr);

drop table reminders_moving;

create table documentlinks (
  documentlink_nr VARCHAR(38) PRIMARY KEY,
  document_nr VARCHAR(38),
  object_nr VARCHAR(38),
  tablename VARCHAR(30),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX documentlinksdocument_nrIndex ON "DOCUMENTLINKS" (document_nr);

CREATE INDEX documentlinksobject_nrIndex ON "DOCUMENTLINKS" (object_nr);

create table workgroupprojects (
  workgroupproject_nr VARCHAR(38) PRIMARY KEY,
  workgroup_nr VARCHAR(38),
  project_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX workgroupprojectsworkg_8f7dc4af ON "WORKGROUPPROJECTS" (workgroup_nr);

CREATE INDEX workgroupprojectsproje_3c5601ad ON "WORKGROUPPROJECTS" (project_nr);

create table projectcatalogitems (
  projectcatalogitems_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  catalogitem_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX projectcatalogitemspro_8647d58f ON "PROJECTCATALOGITEMS" (project_nr);

ALTER TABLE "INVOICEITEMS" ADD "ITEMTEXT_" BLOB;

ALTER TABLE "INVOICEITEMS" DROP "ITEMTEXT";

ALTER TABLE "INVOICEITEMS" ADD "ITEMTEXT" BLOB;

ALTER TABLE "INVOICEITEMS" DROP "ITEMTEXT_";

ALTER TABLE "WORKGROUPS" ADD "ISDEFAULT_" INTEGER;

ALTER TABLE "WORKGROUPS" DROP "ISDEFAULT";

ALTER TABLE "WORKGROUPS" ADD "ISDEFAULT" INTEGER DEFAULT 0;

ALTER TABLE "WORKGROUPS" DROP "ISDEFAULT_";

ALTER TABLE "USERGROUPS" ADD "ISDEFAULT_" INTEGER;

ALTER TABLE "USERGROUPS" DROP "ISDEFAULT";

ALTER TABLE "USERGROUPS" ADD "ISDEFAULT" INTEGER DEFAULT 0;

ALTER TABLE "USERGROUPS" DROP "ISDEFAULT_";

CREATE INDEX timesuser_nrtilltimest_a55557e6 ON "TIMES" (user_nr,tilltime,storniert);

CREATE INDEX userprojectsuser_nrpro_c93055c8 ON "USERPROJECTS" (user_nr,project_nr,storniert);

CREATE INDEX timesuser_nrminutesnee_fb47ea8c ON "TIMES" (user_nr,minutesneeded,storniert,project_nr);

ALTER TABLE "SYSTEM" ADD "WORKGROUPMODE" integer DEFAULT 0;

ALTER TABLE "SYSTEM" ADD "KLAPIENABLED" integer DEFAULT 1;

ALTER TABLE "USERS" ADD "KLAPIENABLED" integer DEFAULT 1;

ALTER TABLE "WORKGROUPS" ADD "INCHARGE_NR" varchar(38);

ALTER TABLE "WORKGROUPS" ADD "SECONDINCHARGE_NR" varchar(38);

ALTER TABLE "WORKGROUPS" ADD "SECONDINCHARGEACTIVE" integer DEFAULT 0;

ALTER TABLE "WORKGROUPS" ADD "DATE_SECONDINCHARGEACTIVE_FROM" timestamp;

ALTER TABLE "WORKGROUPS" ADD "DATE_SECONDINCHARGEACTIVE_TILL" timestamp;

ALTER TABLE "WORKGROUPS" ADD "COSTCENTER" varchar(20);

ALTER TABLE "WORKGROUPS" ADD "CREATOR_NR" varchar(38);

ALTER TABLE "WORKGROUPS" ADD "DATE_CREATED" timestamp;

ALTER TABLE "WORKGROUPS" ADD "SHORTCUT" varchar(10);

ALTER TABLE "CLIENTS" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "PROJECTS" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "CONTACTS" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "TODO" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "NOTES" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "HISTORY" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "USERS" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "PROJECTITEMS" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "INVOICES" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "CATALOGITEMS" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "WORKGROUPS" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "TODOCATEGORY" ADD "LASTCHANGEBY_NR" varchar(38);

ALTER TABLE "WORKGROUPUSERS" ADD "ISMAINWORKGROUP" integer DEFAULT 0;

ALTER TABLE "WORKGROUPUSERS" ADD "DATE_CREATED" timestamp;

ALTER TABLE "USERS" ADD "MAINWORKGROUP_NR" varchar(38);

ALTER TABLE "PROJECTS" ADD "CREATED_WORKGROUP_NR" varchar(38);

ALTER TABLE "CLIENTS" ADD "CREATED_WORKGROUP_NR" varchar(38);

ALTER TABLE "CLIENTS" ADD "COLOR" integer;

create table projectplanunits (
  projectplanunit_nr VARCHAR(38) PRIMARY KEY,
  project_nr VARCHAR(38),
  user_nr VARCHAR(38),
  date_start TIMESTAMP,
  date_end TIMESTAMP,
  minutesestimated INTEGER,
  active INTEGER,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table projectgroups (
  projectgroup_nr VARCHAR(38) PRIMARY KEY,
  groupname VARCHAR(80),
  icon INTEGER,
  description VARCHAR(255),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table projectgroupprojects (
  projectgroupproject_nr VARCHAR(38) PRIMARY KEY,
  projectgroup_nr VARCHAR(38),
  project_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX projectgroupprojectspr_7ff9828a ON "PROJECTGROUPPROJECTS" (projectgroup_nr);

CREATE INDEX projectgroupprojectspr_4f232e68 ON "PROJECTGROUPPROJECTS" (project_nr);

ALTER TABLE "PROJECTS" ADD "ESCALATIONSTATE_COMMENT" varchar(120);

ALTER TABLE "PROJECTS" ADD "ESCALATIONSTATE" integer DEFAULT 0;

ALTER TABLE "INVOICES" ADD "DISCOUNTPERCENTAGE" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "ISREADONLY" integer DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DISCOUNTPRICE" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "PAYMENT_RECEIVED" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "DATE_CANCELED" timestamp;

ALTER TABLE "SYSTEM" ADD "QUOTE_NEXT_NUMBER" integer DEFAULT 1;

ALTER TABLE "PROJECTITEMS" ADD "DATE_ACCOUNTED" timestamp;

create table quotes (
  quote_nr VARCHAR(38) PRIMARY KEY,
  quotedate TIMESTAMP,
  quotename VARCHAR(80),
  quotenumber VARCHAR(20),
  quotecomment BLOB,
  date_printed TIMESTAMP,
  date_reminder TIMESTAMP,
  date_accepted TIMESTAMP,
  date_declined TIMESTAMP,
  date_scheduled_delivery TIMESTAMP,
  date_tobedonefrom TIMESTAMP,
  date_tobedonetill TIMESTAMP,
  client_nr VARCHAR(38),
  project_nr VARCHAR(38),
  total FLOAT,
  vat FLOAT,
  hasvat INTEGER,
  comment BLOB,
  contact_nr VARCHAR(38),
  shipping_contact_nr VARCHAR(38),
  paymentterms VARCHAR(120),
  deliveryterms VARCHAR(120),
  templatename VARCHAR(80),
  state INTEGER,
  probability INTEGER,
  discountpercentage FLOAT default 0,
  isreadonly INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  LastChangeBy_Nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX QuotesIndex ON quotes (client_nr);

create table quoteitems (
  quoteitem_nr VARCHAR(38) PRIMARY KEY,
  itemdate TIMESTAMP,
  itemtext BLOB,
  quote_nr VARCHAR(38),
  itemunit_nr VARCHAR(38),
  invoiceitem_nr VARCHAR(38),
  catalogitem_nr VARCHAR(38),
  itemcategory_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  itemtype INTEGER default 0,
  discountpercentage FLOAT default 0,
  discountprice FLOAT default 0,
  catalogitemnumber INTEGER,
  isproject INTEGER default 0,
  quantity FLOAT,
  price FLOAT,
  total FLOAT,
  vat FLOAT,
  vatpercentage FLOAT,
  orderpos INTEGER,
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  LastChangeBy_Nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX QuoteitemsIndex ON quoteitems (quote_nr);

create table invoicereminders (
  invoicereminder_nr VARCHAR(38) PRIMARY KEY,
  invoice_nr VARCHAR(38),
  date_due TIMESTAMP,
  date_sent TIMESTAMP,
  reminderfee FLOAT default 0,
  reminderlevel INTEGER default 1,
  templatename VARCHAR(50),
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  LastChangeBy_Nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr);

ALTER TABLE "INVOICES" ADD "QUOTE_NR" varchar(38);

ALTER TABLE "QUOTES" ADD "TEXTUALADDRESS" blob;

ALTER TABLE "QUOTES" ADD "QUOTECOMMENTBEFORE" blob;

ALTER TABLE "QUOTES" ADD "PAYMENTTERMS_" VARCHAR(120);

ALTER TABLE "QUOTES" DROP "PAYMENTTERMS";

ALTER TABLE "QUOTES" ADD "PAYMENTTERMS" VARCHAR(120);

ALTER TABLE "QUOTES" DROP "PAYMENTTERMS_";

ALTER TABLE "INVOICES" ADD "TEXTUALADDRESS" blob;

ALTER TABLE "INVOICES" ADD "INVOICECOMMENTBEFORE" blob;

ALTER TABLE "INVOICES" ADD "PAYMENTTERMS_" VARCHAR(120);

ALTER TABLE "INVOICES" DROP "PAYMENTTERMS";

ALTER TABLE "INVOICES" ADD "PAYMENTTERMS" VARCHAR(120);

ALTER TABLE "INVOICES" DROP "PAYMENTTERMS_";

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS_" VARCHAR(120);

ALTER TABLE "CLIENTS" DROP "PAYMENTTERMS";

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS" VARCHAR(120);

ALTER TABLE "CLIENTS" DROP "PAYMENTTERMS_";

ALTER TABLE "CONTACTS" ADD "EMAIL1_" VARCHAR(80);

ALTER TABLE "CONTACTS" DROP "EMAIL1";

ALTER TABLE "CONTACTS" ADD "EMAIL1" VARCHAR(80);

ALTER TABLE "CONTACTS" DROP "EMAIL1_";

ALTER TABLE "CONTACTS" ADD "EMAIL2_" VARCHAR(80);

ALTER TABLE "CONTACTS" DROP "EMAIL2";

ALTER TABLE "CONTACTS" ADD "EMAIL2" VARCHAR(80);

ALTER TABLE "CONTACTS" DROP "EMAIL2_";

ALTER TABLE "CONTACTS" ADD "CTI_ACTIVE" integer DEFAULT 1;

ALTER TABLE "CLIENTS" ADD "CTI_INCOMING_ACTIVE" integer DEFAULT 1;

ALTER TABLE "CLIENTS" ADD "CTI_OUTGOING_ACTIVE" integer DEFAULT 1;

ALTER TABLE "CLIENTS" ADD "CTI_INCOMING_PROJECT_NR" varchar(38);

ALTER TABLE "CLIENTS" ADD "CTI_OUTGOING_PROJECT_NR" varchar(38);

ALTER TABLE "CLIENTS" ADD "VATID_" VARCHAR(18);

ALTER TABLE "CLIENTS" DROP "VATID";

ALTER TABLE "CLIENTS" ADD "VATID" VARCHAR(18);

ALTER TABLE "CLIENTS" DROP "VATID_";

ALTER TABLE "CATALOGITEMS" ADD "ITEMNAME_" VARCHAR(200);

ALTER TABLE "CATALOGITEMS" DROP "ITEMNAME";

ALTER TABLE "CATALOGITEMS" ADD "ITEMNAME" VARCHAR(200);

ALTER TABLE "CATALOGITEMS" DROP "ITEMNAME_";

ALTER TABLE "USERS" ADD "APPLICATIONVERSION" varchar(20);

ALTER TABLE "PROJECTS" ADD "CTI_PHONENUMBER" varchar(80);

create table ctilog (
  ctilog_nr VARCHAR(38) PRIMARY KEY,
  phonenumber VARCHAR(80),
  phonenumber_user VARCHAR(80),
  fromtime TIMESTAMP,
  tilltime TIMESTAMP,
  duration INTEGER,
  client_nr VARCHAR(38),
  contact_nr VARCHAR(38),
  project_nr VARCHAR(38),
  calltype INTEGER,
  callaction INTEGER,
  state INTEGER,
  statecomment BLOB,
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  LastChangeBy_Nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX CtilogIndex ON ctilog (client_nr);

CREATE INDEX fromtimeIndex ON ctilog (fromtime);

CREATE INDEX tilltimeIndex ON ctilog (tilltime);

ALTER TABLE "USERS" ADD "HASCTI" integer DEFAULT 0;

ALTER TABLE "TIMES" ADD "CTILOG_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table todousers (
  todouser_nr VARCHAR(38) PRIMARY KEY,
  todo_nr VARCHAR(38),
  user_nr VARCHAR(38),
  notificationtype INTEGER,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX todouserstodo_nrIndex ON "TODOUSERS" (todo_nr);

CREATE INDEX todousersuser_nrIndex ON "TODOUSERS" (user_nr);

create table notecategory (
  notecategory_nr VARCHAR(38) PRIMARY KEY,
  categoryname VARCHAR(80),
  comment VARCHAR(80),
  color INTEGER,
  active INTEGER,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

ALTER TABLE "NOTES" ADD "TABLENAME" varchar(40);

CREATE INDEX notestablenameIndex ON "NOTES" ("TABLENAME");

ALTER TABLE "NOTES" ADD "OBJECT_NR" varchar(38);

CREATE INDEX notesobject_nrIndex ON "NOTES" ("OBJECT_NR");

ALTER TABLE "NOTES" ADD "NOTECATEGORY_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "NOTES" ADD "TODO_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX notestodo_nrIndex ON "NOTES" ("TODO_NR");

ALTER TABLE "TODO" ADD "NOTECOUNT" integer DEFAULT 0;

ALTER TABLE "TODO" ADD "ATTACHMENTCOUNT" integer DEFAULT 0;

ALTER TABLE "TODO" ADD "ORDERPOS" integer DEFAULT 0;

ALTER TABLE "USERS" ADD "TITLE" varchar(20);

ALTER TABLE "USERS" ADD "PHOTO" blob;

ALTER TABLE "USERS" ADD "NICKNAME" varchar(20);

ALTER TABLE "CLIENTS" ADD "CURRENCY_LCID" integer;

ALTER TABLE "CATALOGITEMS" ADD "CURRENCY_LCID" integer;

ALTER TABLE "PROJECTITEMS" ADD "CURRENCY_LCID" integer;

ALTER TABLE "INVOICES" ADD "CURRENCY_LCID" integer;

ALTER TABLE "QUOTES" ADD "CURRENCY_LCID" integer;

ALTER TABLE "INVOICEREMINDERS" ADD "CURRENCY_LCID" integer;

ALTER TABLE "CLIENTS" ADD "MAINCONTACT_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "PROJECTS" ADD "MAINCONTACT_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "CONTACTS" ADD "CLIENTNAMEADDRESS" varchar(200);

ALTER TABLE "DOCUMENTPROJECTS" ADD "TODO_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX documentprojectstodo_nrIndex ON "DOCUMENTPROJECTS" ("TODO_NR");

ALTER TABLE "QUOTES" ADD "PAYMENTTERMS_" VARCHAR(120);

ALTER TABLE "QUOTES" DROP "PAYMENTTERMS";

ALTER TABLE "QUOTES" ADD "PAYMENTTERMS" VARCHAR(120);

ALTER TABLE "QUOTES" DROP "PAYMENTTERMS_";

ALTER TABLE "INVOICES" ADD "PAYMENTTERMS_" VARCHAR(120);

ALTER TABLE "INVOICES" DROP "PAYMENTTERMS";

ALTER TABLE "INVOICES" ADD "PAYMENTTERMS" VARCHAR(120);

ALTER TABLE "INVOICES" DROP "PAYMENTTERMS_";

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS_" VARCHAR(120);

ALTER TABLE "CLIENTS" DROP "PAYMENTTERMS";

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS" VARCHAR(120);

ALTER TABLE "CLIENTS" DROP "PAYMENTTERMS_";

ALTER TABLE "INVOICES" ADD "TOTALBEFOREDISCOUNT" float DEFAULT 0;

ALTER TABLE "QUOTES" ADD "TOTALBEFOREDISCOUNT" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "VATPERCENTAGE" float DEFAULT 0;

ALTER TABLE "QUOTES" ADD "VATPERCENTAGE" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "ORDERNUMBER" varchar(80);

ALTER TABLE "PROJECTITEMS" ADD "DATERANGE_PRICEPERHOUR" float DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DATERANGE_PRICEPERHOUR" float DEFAULT 0;

ALTER TABLE "PROJECTITEMS" ADD "VATPERCENTAGE" float;

ALTER TABLE "PROJECTS" ADD "PROJECTNAME_" VARCHAR(200);

ALTER TABLE "PROJECTS" DROP "PROJECTNAME";

ALTER TABLE "PROJECTS" ADD "PROJECTNAME" VARCHAR(200);

ALTER TABLE "PROJECTS" DROP "PROJECTNAME_";

ALTER TABLE "CONTACTS" ADD "SEND_GIFT_CHRISTMAS" integer DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "BUDGET" float DEFAULT 0;

ALTER TABLE "TODO" ADD "BUGTRACKINGID" varchar(40);

ALTER TABLE "SYSTEM" ADD "USERFIELDS_PROJECTS" blob;

ALTER TABLE "PROJECTS" ADD "USERDEFINED1" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED2" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED3" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED4" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED5" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED6" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED7" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED8" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED9" varchar(80);

ALTER TABLE "PROJECTS" ADD "USERDEFINED10" varchar(80);

ALTER TABLE "SYSTEM" ADD "USERFIELDS_INVOICES" blob;

ALTER TABLE "INVOICES" ADD "USERDEFINED1" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED2" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED3" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED4" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED5" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED6" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED7" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED8" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED9" varchar(80);

ALTER TABLE "INVOICES" ADD "USERDEFINED10" varchar(80);

ALTER TABLE "SYSTEM" ADD "USERFIELDS_QUOTES" blob;

ALTER TABLE "QUOTES" ADD "USERDEFINED1" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED2" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED3" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED4" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED5" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED6" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED7" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED8" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED9" varchar(80);

ALTER TABLE "QUOTES" ADD "USERDEFINED10" varchar(80);

ALTER TABLE "SYSTEM" ADD "USERFIELDS_CONTACTS" blob;

ALTER TABLE "CONTACTS" ADD "USERDEFINED1" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED2" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED3" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED4" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED5" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED6" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED7" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED8" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED9" varchar(80);

ALTER TABLE "CONTACTS" ADD "USERDEFINED10" varchar(80);

ALTER TABLE "PROJECTITEMS" ADD "STORNIERTVON_NR" varchar(38);

ALTER TABLE "INVOICES" ADD "STORNIERTVON_NR" varchar(38);

ALTER TABLE "QUOTES" ADD "STORNIERTVON_NR" varchar(38);

ALTER TABLE "INVOICEREMINDERS" ADD "STORNIERTVON_NR" varchar(38);

ALTER TABLE "DOCUMENTS" ADD "STORNIERTVON_NR" varchar(38);

ALTER TABLE "CTILOG" ADD "STORNIERTVON_NR" varchar(38);

ALTER TABLE "USERGROUPS" ADD "STORNIERTVON_NR" varchar(38);

ALTER TABLE "WORKGROUPS" ADD "STORNIERTVON_NR" varchar(38);

create table projectstates (
  projectstate_nr VARCHAR(38) PRIMARY KEY,
  projectstatename VARCHAR(80),
  projectstate_id INTEGER,
  comment BLOB,
  readonly INTEGER default 0,
  active INTEGER default 1,
  icon INTEGER default -1,
  orderpos INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  LastChangeBy_Nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

CREATE INDEX projectstatesprojectst_33647004 ON "PROJECTSTATES" (projectstate_id);

create table taskstates (
  taskstate_nr VARCHAR(38) PRIMARY KEY,
  taskstatename VARCHAR(80),
  taskstate_id INTEGER,
  comment BLOB,
  readonly INTEGER default 0,
  active INTEGER default 1,
  icon INTEGER default -1,
  orderpos INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  LastChangeBy_Nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

CREATE INDEX taskstatestaskstate_idIndex ON "TASKSTATES" (taskstate_id);

ALTER TABLE "SYSTEM" ADD "GLOBALUSERSETTINGS" blob;

ALTER TABLE "USERS" ADD "HASOUTLOOK" integer DEFAULT 0;

ALTER TABLE "USERS" ADD "USERTYPE" integer DEFAULT 0;

ALTER TABLE "INVOICES" ADD "INVOICEREMINDER_NR" varchar(38);

ALTER TABLE "CATALOGITEMS" ADD "CREATED_WORKGROUP_NR" varchar(38);

ALTER TABLE "CONTACTS" ADD "EMAIL1_" VARCHAR(160);

ALTER TABLE "CONTACTS" DROP "EMAIL1";

ALTER TABLE "CONTACTS" ADD "EMAIL1" VARCHAR(160);

ALTER TABLE "CONTACTS" DROP "EMAIL1_";

ALTER TABLE "CONTACTS" ADD "EMAIL2_" VARCHAR(160);

ALTER TABLE "CONTACTS" DROP "EMAIL2";

ALTER TABLE "CONTACTS" ADD "EMAIL2" VARCHAR(160);

ALTER TABLE "CONTACTS" DROP "EMAIL2_";

ALTER TABLE "RIGHTS" ADD "RIGHTNAME_" VARCHAR(160);

ALTER TABLE "RIGHTS" DROP "RIGHTNAME";

ALTER TABLE "RIGHTS" ADD "RIGHTNAME" VARCHAR(160);

ALTER TABLE "RIGHTS" DROP "RIGHTNAME_";

ALTER TABLE "QUOTES" ADD "ISTEMPLATE" integer DEFAULT 0;

ALTER TABLE "INVOICES" ADD "ISTEMPLATE" integer DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "ISTEMPLATE" integer DEFAULT 0;

ALTER TABLE "CONTACTS" ADD "CTI_PHONE" varchar(160);

ALTER TABLE "PROJECTS" ADD "SECONDINCHARGE_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "MESSAGING" ADD "TABLENAME" varchar(40);

CREATE INDEX messagingtablenameIndex ON "MESSAGING" ("TABLENAME");

ALTER TABLE "MESSAGING" ADD "OBJECTTEXT" varchar(120);

CREATE INDEX messagingobjecttextIndex ON "MESSAGING" ("OBJECTTEXT");

create table userfields (
  userfield_nr VARCHAR(38) PRIMARY KEY,
  tablename VARCHAR(40),
  fields BLOB,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

ALTER TABLE "SYSTEM" DROP "USERFIELDS";

ALTER TABLE "SYSTEM" DROP "USERFIELDS_CONTACTS";

ALTER TABLE "SYSTEM" DROP "USERFIELDS_PROJECTS";

ALTER TABLE "SYSTEM" DROP "USERFIELDS_INVOICES";

ALTER TABLE "SYSTEM" DROP "USERFIELDS_QUOTES";

create table pricetables (
  pricetable_nr VARCHAR(38) PRIMARY KEY,
  pricetable_id_nr VARCHAR(38),
  pricetablename VARCHAR(120),
  active INTEGER default 1,
  dayfactorsactive INTEGER default 0,
  currency_lcid INTEGER,
  date_valid_from TIMESTAMP,
  date_valid_to TIMESTAMP,
  discountpercentage FLOAT default 0,
  workgroup_nr VARCHAR(38),
  comment BLOB,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table pricegrouprates (
  pricegrouprate_nr VARCHAR(38) PRIMARY KEY,
  pricetable_nr VARCHAR(38),
  pricegroup_nr VARCHAR(38),
  priceperunit FLOAT,
  billingunit INTEGER default 60,
  priceperday FLOAT,
  fulltimestampmode INTEGER default 0,
  fulltimestampthreshold INTEGER default 0,
  priceperdaythreshold FLOAT default 0,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table pricegroups (
  pricegroup_nr VARCHAR(38) PRIMARY KEY,
  pricegroupname VARCHAR(120),
  pricegroupid INTEGER,
  active INTEGER default 1,
  comment BLOB,
  workgroup_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table pricegroupusers (
  pricegroupusers_nr VARCHAR(38) PRIMARY KEY,
  pricegroup_nr VARCHAR(38),
  user_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX pricegroupuserspricegr_c8dbe831 ON "PRICEGROUPUSERS" (pricegroup_nr);

CREATE INDEX pricegroupusersuser_nrIndex ON "PRICEGROUPUSERS" (user_nr);

create table pricetabledays (
  pricetableday_nr VARCHAR(38) PRIMARY KEY,
  pricetable_nr VARCHAR(38),
  weekday_start INTEGER,
  weekday_end INTEGER,
  date_fromtime TIMESTAMP,
  date_tilltime TIMESTAMP,
  factor FLOAT,
  active INTEGER default 1,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX pricetabledayspricetab_78dbc403 ON "PRICETABLEDAYS" (pricetable_nr);

ALTER TABLE "PROJECTS" ADD "PRICETABLE_ID_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX projectspricetable_id_nrIndex ON "PROJECTS" ("PRICETABLE_ID_NR");

ALTER TABLE "USERS" ADD "PRICEGROUP_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userspricegroup_nrIndex ON "USERS" ("PRICEGROUP_NR");

ALTER TABLE "USERPROJECTS" ADD "PRICEGROUP_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userprojectspricegroup_nrIndex ON "USERPROJECTS" ("PRICEGROUP_NR");

ALTER TABLE "TIMES" ADD "PRICEGROUP_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timespricegroup_nrIndex ON "TIMES" ("PRICEGROUP_NR");

ALTER TABLE "CLIENTS" ADD "PRICETABLE_ID_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX clientspricetable_id_nrIndex ON "CLIENTS" ("PRICETABLE_ID_NR");

create table activities (
  activity_nr VARCHAR(38) PRIMARY KEY,
  activityname VARCHAR(80),
  shortcut VARCHAR(5),
  color INTEGER,
  active INTEGER default 1,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

ALTER TABLE "TIMES" ADD "ACTIVITY_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timesactivity_nrIndex ON "TIMES" ("ACTIVITY_NR");

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED1" varchar(80);

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED2" varchar(80);

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED3" varchar(80);

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED4" varchar(80);

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED5" varchar(80);

ALTER TABLE "TODO" ADD "USERDEFINED1" varchar(80);

ALTER TABLE "TODO" ADD "USERDEFINED2" varchar(80);

ALTER TABLE "TODO" ADD "USERDEFINED3" varchar(80);

ALTER TABLE "TODO" ADD "USERDEFINED4" varchar(80);

ALTER TABLE "TODO" ADD "USERDEFINED5" varchar(80);

ALTER TABLE "INVOICES" ADD "INVOICETYPE" integer DEFAULT 0;

ALTER TABLE "QUOTES" ADD "QUOTETYPE" integer DEFAULT 0;

ALTER TABLE "PROJECTITEMS" ADD "APPROVEDBY_NR" varchar(38);

ALTER TABLE "PROJECTITEMS" ADD "DATE_APPROVED" timestamp;

ALTER TABLE "PROJECTITEMS" ADD "DATERANGE_PRICEPERHOUR_INTERN" float;

create table bookingarchives (
  bookingarchive_nr VARCHAR(38) PRIMARY KEY,
  archivename VARCHAR(80),
  comment BLOB,
  date_from TIMESTAMP,
  date_till TIMESTAMP,
  timestampcount INTEGER,
  projectitemcount INTEGER,
  timestampamount FLOAT,
  projectitemamount FLOAT,
  currency_lcid INTEGER,
  workgroup_nr VARCHAR(38),
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

ALTER TABLE "TIMES" ADD "BOOKINGARCHIVE_NR" varchar(38);

CREATE INDEX timesbookingarchive_nrIndex ON "TIMES" ("BOOKINGARCHIVE_NR");

ALTER TABLE "PROJECTITEMS" ADD "BOOKINGARCHIVE_NR" varchar(38);

CREATE INDEX projectitemsbookingarc_94f9fb62 ON "PROJECTITEMS" ("BOOKINGARCHIVE_NR");

ALTER TABLE "TIMES" ADD "BA_TOTALPRICE_EXTERN" float;

ALTER TABLE "TIMES" ADD "BA_TOTALPRICE_INTERN" float;

ALTER TABLE "TIMES" ADD "BA_CURRENCY_LCID_EXTERN" integer;

ALTER TABLE "TIMES" ADD "BA_PRICEPERUNIT_INTERN" float;

ALTER TABLE "TIMES" ADD "BA_PRICEPERUNIT_EXTERN" float;

ALTER TABLE "TIMES" ADD "BA_BILLINGUNIT_EXTERN" integer;

ALTER TABLE "TIMES" ADD "BA_BILLINGUNIT_INTERN" integer;

ALTER TABLE "TODO" ADD "TEXTFORMAT" integer DEFAULT 0;

ALTER TABLE "CONTACTS" ADD "SALUTATION_INDIVIDUAL" varchar(80);

ALTER TABLE "CONTACTS" ADD "VATID" varchar(18);

ALTER TABLE "TIMES" ADD "TIMEZONEBIAS" integer;

ALTER TABLE "TIMES" ADD "TIMEZONENAME" varchar(32);

create table applogapps (
  applogapp_nr VARCHAR(38) PRIMARY KEY,
  processname VARCHAR(80),
  applicationname VARCHAR(80),
  active INTEGER default 1,
  blacklisted INTEGER default 0,
  whitelisted INTEGER default 0,
  delay INTEGER default 0,
  color INTEGER,
  apploggroup_nr VARCHAR(38),
  comment BLOB,
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table applog (
  applog_nr VARCHAR(38) PRIMARY KEY,
  starttime TIMESTAMP,
  endtime TIMESTAMP,
  seconds INTEGER,
  windowtitle VARCHAR(250),
  url VARCHAR(250),
  documentname VARCHAR(250),
  applogapp_nr VARCHAR(38),
  user_nr VARCHAR(38),
  project_nr VARCHAR(38),
  todo_nr VARCHAR(38),
  times_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

create table apploggroups (
  apploggroup_nr VARCHAR(38) PRIMARY KEY,
  groupname VARCHAR(80),
  color INTEGER,
  comment BLOB,
  active INTEGER default 1,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

create table applogusers (
  apploguser_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  applogapp_nr VARCHAR(38),
  active INTEGER default 1,
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP
);

create table userphotos (
  userphoto_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  photo BLOB,
  thumbnail BLOB,
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX UserphotosIndex ON userphotos (user_nr);

ALTER TABLE "USERS" DROP "PHOTO";

create table restapikeys (
  restapikey_nr VARCHAR(38) PRIMARY KEY,
  keyname VARCHAR(80),
  comment BLOB,
  ipwhitelist BLOB,
  ipblacklist BLOB,
  date_blocked TIMESTAMP,
  date_validfrom TIMESTAMP,
  date_validtill TIMESTAMP,
  apilogactive INTEGER,
  date_logfrom TIMESTAMP,
  date_logtill TIMESTAMP,
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table restapilog (
  restapilog_nr VARCHAR(38) PRIMARY KEY,
  restapikey_nr VARCHAR(38),
  user_nr VARCHAR(38),
  remoteaddress VARCHAR(200),
  jwt BLOB,
  requesturl BLOB,
  requestpayload BLOB,
  response BLOB,
  requestheader BLOB,
  responseheader BLOB,
  requestmethod INTEGER,
  requestlength INTEGER,
  responselength INTEGER,
  duration INTEGER,
  type INTEGER,
  errormessage VARCHAR(200),
  errorcode INTEGER,
  date_created TIMESTAMP
);

create table usersettings (
  usersetting_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  TYPE INTEGER,
  settings BLOB,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

ALTER TABLE "USERS" DROP "SETTINGS";

ALTER TABLE "USERS" ADD "PASSWORD_" VARCHAR(80);

ALTER TABLE "USERS" DROP "PASSWORD";

ALTER TABLE "USERS" ADD "PASSWORD" VARCHAR(80);

ALTER TABLE "USERS" DROP "PASSWORD_";

ALTER TABLE "INVOICES" ADD "SKONTOPERCENTAGE" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "SKONTODAYS" integer DEFAULT 0;

ALTER TABLE "QUOTES" ADD "SKONTOPERCENTAGE" float DEFAULT 0;

ALTER TABLE "QUOTES" ADD "SKONTODAYS" integer DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "IBAN" varchar(40);

ALTER TABLE "CLIENTS" ADD "BIC" varchar(20);

ALTER TABLE "CLIENTS" ADD "LEITWEGID" varchar(25);

ALTER TABLE "CLIENTS" ADD "CREDITORID" varchar(20);

ALTER TABLE "INVOICES" ADD "PRINTCOLUMNS" blob;

ALTER TABLE "QUOTES" ADD "PRINTCOLUMNS" blob;

ALTER TABLE "INVOICES" ADD "INVOICEOUTPUTTYPE" integer DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "INVOICEOUTPUTTYPE" integer DEFAULT 0;

ALTER TABLE "INVOICES" ADD "XRECHNUNGTYPE" integer DEFAULT 0;

ALTER TABLE "INVOICES" ADD "XRECHNUNGVERSION" integer DEFAULT 1;

ALTER TABLE "INVOICES" ADD "DATE_INVOICEPERIOD_START" timestamp;

ALTER TABLE "INVOICES" ADD "DATE_INVOICEPERIOD_END" timestamp;

ALTER TABLE "INVOICEITEMS" ADD "ITEMPOSNUMBER" varchar(20);

ALTER TABLE "QUOTEITEMS" ADD "ITEMPOSNUMBER" varchar(20);

ALTER TABLE "USERS" ADD "ACTIVITY_NR" varchar(38);

ALTER TABLE "PROJECTS" ADD "TASKSONLY" integer DEFAULT 0;

create table emailaccounts (
  emailaccount_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  accountname VARCHAR(200),
  hostname VARCHAR(100),
  "USERNAME" VARCHAR(50),
  "PASSWORD" VARCHAR(50),
  sendername VARCHAR(100),
  email_sender VARCHAR(100),
  smtp_host VARCHAR(100),
  smtp_username VARCHAR(50),
  smtp_password VARCHAR(50),
  date_lastcheck TIMESTAMP,
  ssltype INTEGER default 0,
  checkperiod INTEGER,
  protocol INTEGER default 0,
  storniert TIMESTAMP,
  lastchange TIMESTAMP,
  date_created TIMESTAMP
);

create table emailfolders (
  emailfolder_nr VARCHAR(38) PRIMARY KEY,
  emailaccount_nr VARCHAR(38),
  parentfolder_nr VARCHAR(38),
  foldername VARCHAR(128),
  messagecount INTEGER default 0,
  unreadcount INTEGER default 0,
  storniert TIMESTAMP,
  lastchange TIMESTAMP,
  date_created TIMESTAMP
);

CREATE INDEX emailfoldersemailaccou_594da441 ON "EMAILFOLDERS" (emailaccount_nr);

create table emails (
  email_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  contact_nr VARCHAR(38),
  client_nr VARCHAR(38),
  project_nr VARCHAR(38),
  todo_nr VARCHAR(38),
  emailaccount_nr VARCHAR(38),
  emailfolder_nr VARCHAR(38),
  mailUID VARCHAR(80),
  subject VARCHAR(255),
  body_html BLOB,
  body_text BLOB,
  bodyformat INTEGER default 0,
  sendername VARCHAR(250),
  email_sender VARCHAR(250),
  email_recepient VARCHAR(250),
  email_cc VARCHAR(250),
  email_bcc VARCHAR(250),
  email_reply VARCHAR(250),
  "STATE" INTEGER default 0,
  "FLAGS" INTEGER default 0,
  emailtype INTEGER,
  "EMAILSIZE" INTEGER,
  attachmentcount INTEGER,
  failcounter INTEGER default 0,
  date_tobesend TIMESTAMP,
  date_sent TIMESTAMP,
  date_send_failed TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP,
  date_created TIMESTAMP
);

CREATE INDEX emailsemailaccount_nrIndex ON "EMAILS" (emailaccount_nr);

CREATE INDEX emailsemailfolder_nrIndex ON "EMAILS" (emailfolder_nr);

CREATE INDEX emailsuser_nrIndex ON "EMAILS" (user_nr);

CREATE INDEX emailsclient_nrIndex ON "EMAILS" (client_nr);

CREATE INDEX emailsproject_nrIndex ON "EMAILS" (project_nr);

CREATE INDEX emailstodo_nrIndex ON "EMAILS" (todo_nr);

CREATE INDEX emailsdate_sentIndex ON "EMAILS" (date_sent);

create table emailattachments (
  emailattachment_nr VARCHAR(38) PRIMARY KEY,
  email_nr VARCHAR(38),
  filename VARCHAR(255),
  content BLOB,
  filesize INTEGER,
  filedate TIMESTAMP,
  mimetype INTEGER default 0,
  cid VARCHAR(128),
  disposition VARCHAR(20),
  storniert TIMESTAMP,
  lastchange TIMESTAMP,
  date_created TIMESTAMP
);

CREATE INDEX emailattachmentsemail_nrIndex ON "EMAILATTACHMENTS" (email_nr);

create table emaillog (
  emaillog_nr VARCHAR(38) PRIMARY KEY,
  email_nr VARCHAR(38),
  errormessage BLOB,
  errorcode INTEGER,
  storniert TIMESTAMP,
  lastchange TIMESTAMP,
  date_created TIMESTAMP
);

CREATE INDEX emaillogemail_nrIndex ON "EMAILLOG" (email_nr);

ALTER TABLE "USERS" ADD "ACCESSMODE" integer DEFAULT 1;

ALTER TABLE "PROJECTITEMS" ADD "DISCOUNTPERCENTAGE" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "INVOICENUMBER_" VARCHAR(40);

ALTER TABLE "INVOICES" DROP "INVOICENUMBER";

ALTER TABLE "INVOICES" ADD "INVOICENUMBER" VARCHAR(40);

ALTER TABLE "INVOICES" DROP "INVOICENUMBER_";

ALTER TABLE "INVOICES" ADD "REFERENCENUMBER" varchar(40);

ALTER TABLE "INVOICES" ADD "DATE_DATEV_UPLOAD" timestamp;

ALTER TABLE "USERS" ADD "HASWORKTIME" integer DEFAULT 0;

ALTER TABLE "HISTORY" DROP "SYSTEM";

CREATE INDEX timestilltimeIndex ON "TIMES" (tilltime);

CREATE INDEX timesproject_nrtilltimeIndex ON "TIMES" (project_nr,tilltime);

create table worktimestampslog (
  worktimestampslog_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  worktimestamp_nr VARCHAR(38),
  changemode INTEGER,
  stamptime TIMESTAMP,
  stamptype INTEGER,
  stampmode INTEGER,
  ismanualentry INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38)
);

create table employments (
  employment_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  date_start TIMESTAMP,
  date_end TIMESTAMP,
  employmenttype INTEGER default 0,
  positionname VARCHAR(100),
  handicapped INTEGER default 0,
  vacationdaysentitlement FLOAT default 0,
  vacationdaysentitlement1styear FLOAT default 0,
  initialovertimehours FLOAT default 0,
  department_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  holidaycalendar_nr VARCHAR(38),
  workmodelweek_nr VARCHAR(38),
  shortworkactive INTEGER default 0,
  date_shortwork_start TIMESTAMP,
  date_shortwork_end TIMESTAMP,
  shortworkmodelweek_nr VARCHAR(38),
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX employmentsuser_nrIndex ON "EMPLOYMENTS" (user_nr);

CREATE INDEX employmentsdate_startIndex ON "EMPLOYMENTS" (date_start);

create table companysites (
  companysite_nr VARCHAR(38) PRIMARY KEY,
  sitename VARCHAR(100),
  date_opened TIMESTAMP,
  date_closed TIMESTAMP,
  holidaycalendar_nr VARCHAR(38),
  supervisor_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table departments (
  department_nr VARCHAR(38) PRIMARY KEY,
  departmentname VARCHAR(100),
  date_opened TIMESTAMP,
  date_closed TIMESTAMP,
  supervisor_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table workplaces (
  workplace_nr VARCHAR(38) PRIMARY KEY,
  workplacename VARCHAR(100),
  date_opened TIMESTAMP,
  date_closed TIMESTAMP,
  companysite_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  department_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  active INTEGER default 1,
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table worktimestamps (
  worktimestamp_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  stamptime TIMESTAMP,
  stamptype INTEGER default 0,
  stampmode INTEGER default 0,
  stampdevice INTEGER default 0,
  ismanualentry INTEGER default 0,
  isvirtual INTEGER default 0,
  workplace_nr VARCHAR(38),
  comment BLOB,
  worktimestamp_pair_nr VARCHAR(38),
  worktimetotal_nr VARCHAR(38),
  monthtotalrequest_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX worktimestampsuser_nrIndex ON "WORKTIMESTAMPS" (user_nr);

CREATE INDEX worktimestampsstamptimeIndex ON "WORKTIMESTAMPS" (stamptime);

create table worktimetotals (
  worktimetotal_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  fromtime TIMESTAMP,
  tilltime TIMESTAMP,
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
  absencetype_nr VARCHAR(38),
  workmodelweek_nr VARCHAR(38),
  comment BLOB,
  warningtags VARCHAR(80),
  date_ignore_errors TIMESTAMP,
  ignoredby_nr VARCHAR(38),
  monthtotalrequest_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX worktimetotalsuser_nrIndex ON "WORKTIMETOTALS" (user_nr);

CREATE INDEX worktimetotalsfromtimeIndex ON "WORKTIMETOTALS" (fromtime);

CREATE INDEX worktimetotalstilltimeIndex ON "WORKTIMETOTALS" (tilltime);

create table monthtotalrequests (
  monthtotalrequest_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  "YEAR" INTEGER,
  "MONTH" INTEGER,
  date_begin TIMESTAMP,
  date_end TIMESTAMP,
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
  rejectioncomment BLOB,
  date_rejected TIMESTAMP,
  rejectedby_nr VARCHAR(38),
  confirmedbyuser_nr VARCHAR(38),
  date_confirmedbyuser TIMESTAMP,
  approvedbysupervisor_nr VARCHAR(38),
  date_approvedbysupervisor TIMESTAMP,
  accountedby_nr VARCHAR(38),
  date_accounted TIMESTAMP,
  overtime_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX monthtotalrequestsuser_nrIndex ON "MONTHTOTALREQUESTS" (user_nr);

create table overtimeaccounts (
  overtimeaccount_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  accounttype INTEGER default 0,
  overflowaccounttype INTEGER default 0,
  overflowhoursborder FLOAT default 0,
  totalhours FLOAT default 0,
  date_lastbooked TIMESTAMP,
  date_closed TIMESTAMP,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX overtimeaccountsuser_nrIndex ON "OVERTIMEACCOUNTS" (user_nr);

create table overtimes (
  overtime_nr VARCHAR(38) PRIMARY KEY,
  overtimeaccount_nr VARCHAR(38),
  totalhours FLOAT default 0,
  transferfrom_account_nr VARCHAR(38),
  transferto_account_nr VARCHAR(38),
  date_begin TIMESTAMP,
  date_end TIMESTAMP,
  manualentry INTEGER default 0,
  comment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table overtimerequests (
  overtimerequest_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  department_nr VARCHAR(38),
  supervisor_nr VARCHAR(38),
  date_from TIMESTAMP,
  date_till TIMESTAMP,
  totalhours FLOAT,
  reason BLOB,
  approvementstate INTEGER,
  revisedby_nr VARCHAR(38),
  date_revised TIMESTAMP,
  rejectedcomment BLOB,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table vacationaccounts (
  vacationaccount_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  "YEAR" INTEGER,
  date_begin TIMESTAMP,
  date_end TIMESTAMP,
  date_closed TIMESTAMP,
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
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX vacationaccountsuser_nrIndex ON "VACATIONACCOUNTS" (user_nr);

create table vacationrequests (
  vacationrequest_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  department_nr VARCHAR(38),
  supervisor_nr VARCHAR(38),
  supervisor2_nr VARCHAR(38),
  substitute_nr VARCHAR(38),
  comment BLOB default NULL,
  date_begin TIMESTAMP,
  date_end TIMESTAMP,
  daystotal FLOAT default 0,
  daysneeded FLOAT default 0,
  absencetype_nr VARCHAR(38),
  halfday_begin INTEGER default 0,
  approvementstate INTEGER default 0,
  approvedby_nr VARCHAR(38),
  date_approved TIMESTAMP,
  rejectedby_nr VARCHAR(38),
  date_rejected TIMESTAMP,
  rejectedcomment BLOB default NULL,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX vacationrequestsuser_nrIndex ON "VACATIONREQUESTS" (user_nr);

create table absenceblocks (
  absenceblock_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  absencetype_nr VARCHAR(38),
  date_from TIMESTAMP,
  date_till TIMESTAMP,
  days FLOAT default 0,
  hours FLOAT default 0,
  comment BLOB,
  date_requested TIMESTAMP,
  date_approved TIMESTAMP,
  approvedby_nr VARCHAR(38),
  substitute_nr VARCHAR(38),
  date_substitute_from TIMESTAMP,
  date_substitute_till TIMESTAMP,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX absenceblocksuser_nrIndex ON "ABSENCEBLOCKS" (user_nr);

create table absencedays (
  absenceday_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  absenceblock_nr VARCHAR(38) default '{11111111-1111-1111-1111-111111111111}',
  absencetype_nr VARCHAR(38),
  itemdate TIMESTAMP,
  hours FLOAT default 0,
  daytime INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX absencedaysuser_nrIndex ON "ABSENCEDAYS" (user_nr);

create table absencetypes (
  absencetype_nr VARCHAR(38) PRIMARY KEY,
  shortcut VARCHAR(5),
  absencetypename VARCHAR(40),
  comment BLOB,
  category INTEGER default 0,
  substituteneeded INTEGER default 0,
  approvalneeded INTEGER default 0,
  halfday INTEGER default 0,
  color INTEGER default 0,
  active INTEGER default 1,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table holidaycalendars (
  holidaycalendar_nr VARCHAR(38) PRIMARY KEY,
  calendarname VARCHAR(80),
  state VARCHAR(40),
  countrycode VARCHAR(2),
  active INTEGER default 1,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table holidays (
  holiday_nr VARCHAR(38) PRIMARY KEY,
  holidaycalendar_nr VARCHAR(38),
  holidaytemplate_nr VARCHAR(38),
  "YEAR" INTEGER,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

CREATE INDEX holidaysyearIndex ON "HOLIDAYS" ("YEAR");

create table holidaytemplates (
  holidaytemplate_nr VARCHAR(38) PRIMARY KEY,
  holidayname VARCHAR(40),
  date_holiday TIMESTAMP,
  halfday INTEGER default 0,
  holidaytype INTEGER default 0,
  countrycode VARCHAR(20),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table workmodelweeks (
  workmodelweek_nr VARCHAR(38) PRIMARY KEY,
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
  comment BLOB,
  workmodelday1_nr VARCHAR(38),
  workmodelday2_nr VARCHAR(38),
  workmodelday3_nr VARCHAR(38),
  workmodelday4_nr VARCHAR(38),
  workmodelday5_nr VARCHAR(38),
  workmodelday6_nr VARCHAR(38),
  workmodelday7_nr VARCHAR(38),
  overtimerule_nr VARCHAR(38),
  breaktimerule_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table workmodeldays (
  workmodelday_nr VARCHAR(38) PRIMARY KEY,
  daymodelname VARCHAR(80),
  daymodelshortcut VARCHAR(10),
  hoursday FLOAT default 0,
  shortworkhoursday FLOAT default 0,
  active INTEGER default 1,
  coretime_from TIMESTAMP,
  coretime_till TIMESTAMP,
  frametime_from TIMESTAMP,
  frametime_till TIMESTAMP,
  flextime_from TIMESTAMP,
  flextime_till TIMESTAMP,
  presencemandatory INTEGER default 0,
  shiftnumber INTEGER default 0,
  flexibreakhours FLOAT,
  fixedbreak1_from TIMESTAMP,
  fixedbreak1_till TIMESTAMP,
  fixedbreak1_type INTEGER default 0,
  fixedbreak1_hours FLOAT default 0,
  fixedbreak2_from TIMESTAMP,
  fixedbreak2_till TIMESTAMP,
  fixedbreak2_type INTEGER default 0,
  fixedbreak2_hours FLOAT default 0,
  fixedbreak3_from TIMESTAMP,
  fixedbreak3_till TIMESTAMP,
  fixedbreak3_type INTEGER default 0,
  fixedbreak3_hours FLOAT default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table overtimerules (
  overtimerule_nr VARCHAR(38) PRIMARY KEY,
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
  extracharge50_from TIMESTAMP,
  extracharge50_till TIMESTAMP,
  extracharge100_from TIMESTAMP,
  extracharge100_till TIMESTAMP,
  active INTEGER default 1,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

create table breaktimerules (
  breaktimerule_nr VARCHAR(38) PRIMARY KEY,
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
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  storniertvon_nr VARCHAR(38),
  lastchange TIMESTAMP,
  lastchangeby_nr VARCHAR(38)
);

ALTER TABLE "ABSENCEBLOCKS" ADD "HALFDAY_BEGIN" integer DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DATERANGE_TODO_NR" varchar(38);

ALTER TABLE "USERS" ADD "CARDNUMBER" varchar(30);

create table stampcards (
  stampcard_nr VARCHAR(38) PRIMARY KEY,
  cardnumber VARCHAR(40),
  stampcardname VARCHAR(40),
  comment BLOB,
  active INTEGER default 1,
  cardid INTEGER,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table stampcardusers (
  stampcarduser_nr VARCHAR(38) PRIMARY KEY,
  stampcard_nr VARCHAR(38),
  user_nr VARCHAR(38),
  active INTEGER default 1,
  date_valid_begin TIMESTAMP,
  date_valid_end TIMESTAMP,
  date_firstused TIMESTAMP,
  date_lastused TIMESTAMP,
  usecount INTEGER default 0,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX stampcardusersuser_nrIndex ON "STAMPCARDUSERS" (user_nr);

CREATE INDEX stampcardusersstampcard_nrIndex ON "STAMPCARDUSERS" (stampcard_nr);

create table cardreaders (
  cardreader_nr VARCHAR(38) PRIMARY KEY,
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
  comment BLOB,
  active INTEGER default 1,
  creator_nr VARCHAR(38),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX cardreadersserialIndex ON "CARDREADERS" (serial);

create table cardreaderlog (
  cardreaderlog_nr VARCHAR(38) PRIMARY KEY,
  cardreader_nr VARCHAR(38),
  logtype INTEGER default 0,
  errornumber INTEGER,
  errortext VARCHAR(80),
  logmessage BLOB,
  firmwareversion VARCHAR(20),
  date_created TIMESTAMP,
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

CREATE INDEX cardreaderlogcardreader_nrIndex ON "CARDREADERLOG" (cardreader_nr);

create table cardreadercommands (
  cardreadercommand_nr VARCHAR(38) PRIMARY KEY,
  cardreader_nr VARCHAR(38),
  commandtype INTEGER default 0,
  commandnumber INTEGER,
  commandparameter VARCHAR(200),
  errornumber INTEGER,
  errortext VARCHAR(80),
  date_tobeexecuted TIMESTAMP,
  date_executed TIMESTAMP,
  date_success TIMESTAMP,
  failcounter INTEGER default 0,
  date_created TIMESTAMP
);

CREATE INDEX cardreadercommandscard_f596e3a3 ON "CARDREADERCOMMANDS" (cardreader_nr);

ALTER TABLE "INVOICES" ADD "VATMODE" integer;

ALTER TABLE "QUOTES" ADD "VATMODE" integer;

ALTER TABLE "INVOICES" ADD "PAYMENT_PREPAID" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "PREDECESSOR_INVOICE_NR" varchar(38);

ALTER TABLE "INVOICES" ADD "PREDECESSOR_INVOICENUMBER" varchar(40);

ALTER TABLE "INVOICES" ADD "PREDECESSOR_ORDERPOS" integer;

ALTER TABLE "INVOICES" ADD "ADDITIONALFIELDS" blob;

ALTER TABLE "INVOICEITEMS" ADD "PARTIALPAYMENTINVOICENUMBER" varchar(40);

ALTER TABLE "INVOICEITEMS" ADD "DOWNPAYMENTPRICE" float DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DOWNPAYMENTPERCENTAGE" float DEFAULT 100;

ALTER TABLE "INVOICEITEMS" ADD "PRICESUM" float DEFAULT 0;

ALTER TABLE "INVOICES" ADD "FRAMECONTRACTNUMBER" varchar(40);

ALTER TABLE "EMPLOYMENTS" ADD "SUPERVISORMODE" integer;

ALTER TABLE "EMPLOYMENTS" ADD "SHIFTMODE" integer DEFAULT 0;

ALTER TABLE "EMPLOYMENTS" ADD "EVENWORKMODELWEEK_NR" varchar(38);

ALTER TABLE "EMPLOYMENTS" ADD "ODDWORKMODELWEEK_NR" varchar(38);

ALTER TABLE "VACATIONREQUESTS" ADD "APPROVER_NR" varchar(38);

ALTER TABLE "VACATIONREQUESTS" ADD "CHECKEDBY_NR" varchar(38);

ALTER TABLE "VACATIONREQUESTS" ADD "DATE_CHECKED" timestamp;

ALTER TABLE "TODO" ADD "INCHARGE_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table absencedayslog (
  absencedayslog_nr VARCHAR(38) PRIMARY KEY,
  user_nr VARCHAR(38),
  absenceday_nr VARCHAR(38),
  changemode INTEGER,
  itemdate TIMESTAMP,
  hours FLOAT default 0,
  daytime INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38)
);

ALTER TABLE "SYSTEM" ADD "PROJECTTYPEMODE" integer DEFAULT 0;

create table workgroupprojecttypes (
  workgroupprojecttype_nr VARCHAR(38) PRIMARY KEY,
  projecttype_nr VARCHAR(38),
  workgroup_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workareas (
  workarea_nr VARCHAR(38) PRIMARY KEY,
  workareaname VARCHAR(200),
  shortcut VARCHAR(10),
  active INTEGER default 1,
  color INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workprocesses (
  workprocess_nr VARCHAR(38) PRIMARY KEY,
  workprocessname VARCHAR(200),
  shortcut VARCHAR(10),
  active INTEGER default 1,
  color INTEGER default 0,
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workareaprocesses (
  workareaprocess_nr VARCHAR(38) PRIMARY KEY,
  workarea_nr VARCHAR(38),
  workprocess_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

create table workprocessactivities (
  workprocessactivity_nr VARCHAR(38) PRIMARY KEY,
  workprocess_nr VARCHAR(38),
  activity_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  storniert TIMESTAMP,
  lastchange TIMESTAMP
);

ALTER TABLE "OVERTIMEACCOUNTS" ADD "OVERFLOWACTIVE" integer DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY1" integer DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY2" integer DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY3" integer DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY4" integer DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY5" integer DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY6" integer DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY7" integer DEFAULT 0;

ALTER TABLE "WORKMODELDAYS" ADD "DAYMODE" integer DEFAULT 0;

ALTER TABLE "WORKPLACES" ADD "SHORTCUT" varchar(10);

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED1" varchar(80);

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED2" varchar(80);

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED3" varchar(80);

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED4" varchar(80);

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED5" varchar(80);

ALTER TABLE "PROJECTITEMS" ADD "WORKAREA_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "PROJECTITEMS" ADD "WORKPROCESS_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "TIMES" ADD "TICKETNUMBER" varchar(20);

ALTER TABLE "TIMES" ADD "WORKAREA_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "TIMES" ADD "WORKPROCESS_NR" varchar(38) DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX worktimestampsuser_nrs_d541a13b ON "WORKTIMESTAMPS" (user_nr,stamptime);

CREATE INDEX worktimestampsuser_nrw_92901bae ON "WORKTIMESTAMPS" (user_nr,worktimestamp_pair_nr);

CREATE INDEX worktimetotalsuser_nrf_9a8fe05c ON "WORKTIMETOTALS" (user_nr,fromtime);

CREATE INDEX projectsparent_project_nrIndex ON "PROJECTS" (parent_project_nr);

CREATE INDEX timesproject_nrfromtimeIndex ON "TIMES" (project_nr,fromtime);

CREATE INDEX timesinvoiceitem_nrIndex ON "TIMES" (invoiceitem_nr);

create table mailimports (
  mailimport_nr VARCHAR(38) PRIMARY KEY,
  mailkey VARCHAR(250),
  mailsource VARCHAR(200),
  mailfolder VARCHAR(250),
  targetkind INTEGER default 0,
  target_nr VARCHAR(38),
  date_created TIMESTAMP,
  creator_nr VARCHAR(38),
  lastchange TIMESTAMP
);

CREATE INDEX mailimportsmailkeyIndex ON "MAILIMPORTS" (mailkey);

CREATE INDEX mailimportstarget_nrIndex ON "MAILIMPORTS" (target_nr);

CREATE INDEX userscardnumberIndex ON "USERS" (cardnumber);

