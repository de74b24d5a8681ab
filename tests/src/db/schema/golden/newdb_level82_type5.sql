create table "SYSTEM" ( system_nr VARCHAR(38) PRIMARY KEY, database_nr VARCHAR(38), patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings BLOB, serverip VARCHAR(40), lastchange TIMESTAMP, lastbackup TIMESTAMP, datainfoext BLOB, userfields BLOB, invoice_next_number INTEGER default 1, DBLanguageID INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER default 5);

create table patchlog ( patchlog_nr VARCHAR(38) PRIMARY KEY, date_created TIMESTAMP, username VARCHAR(20), oldpatchlevel INTEGER, newpatchlevel INTEGER, appname VARCHAR(80), appversion VARCHAR(20), successfull INTEGER, errors BLOB );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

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

