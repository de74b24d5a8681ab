drop table _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table "SYSTEM" ( system_nr varchar(38) PRIMARY KEY, database_nr varchar(38), patchlevel  NUMBER(19) default 0, usepassword NUMBER(19) default 0, isdemodb NUMBER(19) default 0, settings CLOB, serverip VARCHAR2(40), lastchange DATE, lastbackup DATE, datainfoext IMAGE, userfields CLOB, invoice_next_number NUMBER(19) default 1, DBLanguageID NUMBER(19), logbookmode NUMBER(19) default 1, messagingactive NUMBER(19) default 0, messaginginterval NUMBER(19) default 5);

create table patchlog ( patchlog_nr varchar(38) PRIMARY KEY, date_created DATE, username VARCHAR2(20) NULL, oldpatchlevel NUMBER(19), newpatchlevel NUMBER(19), appname VARCHAR2(80) NULL, appversion VARCHAR2(20) NULL, successfull NUMBER(19), errors CLOB NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

drop table _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table users (
  user_nr varchar(38) PRIMARY KEY,
  lastname VARCHAR2(50),
  firstname VARCHAR2(50),
  shortcut VARCHAR2(50),
  "PASSWORD" VARCHAR2(80) NULL,
  email VARCHAR2(128) NULL,
  persnr NUMBER(19) NULL,
  admin NUMBER(19) NULL default 0,
  active NUMBER(19) NULL default 1,
  activeproject_nr varchar(38) NULL,
  lastactiveproject_nr varchar(38) NULL,
  activetodo_nr varchar(38) NULL,
  lastactivetodo_nr varchar(38) NULL,
  securitylevel NUMBER(19) NULL default 0,
  hasreporting NUMBER(19) NULL default 0,
  billingunit NUMBER(19) NULL default 60,
  priceperbillingunit NUMBER(19,4) NULL default 0,
  priceperbillingunitinternal NUMBER(19,4) NULL default 0,
  daysweek NUMBER(19) NULL default 5,
  hoursday NUMBER NULL default 8,
  hoursdayplan NUMBER NULL default 7,
  isloggedin NUMBER(19) NULL default 0,
  lastlogin DATE NULL,
  lastlogout DATE NULL,
  logincomputer VARCHAR2(80) NULL,
  logincomputerspermitted VARCHAR2(80) NULL,
  changepwonlogin NUMBER(19) NULL default 0,
  costcenter VARCHAR2(20) NULL,
  sendemailreportsto VARCHAR2(200) NULL,
  settings CLOB NULL,
  date_created DATE NULL,
  creator_nr varchar(38) NULL,
  storniert DATE NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange DATE NULL
);

create table projecttypes (
  projecttype_nr varchar(38) PRIMARY KEY,
  typename VARCHAR2(80),
  icon NUMBER(19),
  active NUMBER(19) default 1,
  description VARCHAR2(255) NULL,
  date_created DATE,
  creator_nr varchar(38) NULL,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE
);

create table todogroups (
  todogroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR2(80),
  color NUMBER(19),
  storniert DATE,
  lastchange DATE
);

create table todocategory (
  todocategory_nr varchar(38) PRIMARY KEY,
  categoryname VARCHAR2(80),
  comment VARCHAR2(80) NULL,
  color NUMBER(19),
  active NUMBER(19) default 1,
  storniert DATE,
  lastchange DATE
);

create table rights (
  right_nr varchar(38) PRIMARY KEY,
  rightname VARCHAR2(160),
  rightsgroup NUMBER(19) default 0,
  storniert DATE NULL,
  lastchange DATE NULL
);

create table usergroups (
  usergroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR2(80),
  description VARCHAR2(255) NULL,
  isdefault NUMBER(19) default 0,
  storniert DATE NULL,
  lastchange DATE NULL
);

create table usergrouprights (
  usergroupright_nr varchar(38) PRIMARY KEY,
  right_nr varchar(38),
  usergroup_nr varchar(38),
  storniert DATE NULL,
  lastchange DATE NULL
);

create table userusergroups (
  userusergroup_nr varchar(38) PRIMARY KEY,
  usergroup_nr varchar(38),
  user_nr varchar(38),
  storniert DATE NULL,
  lastchange DATE NULL
);

create table workgroups (
  workgroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR2(80),
  icon NUMBER(19),
  description VARCHAR2(255) NULL,
  isdefault NUMBER(19) default 0,
  storniert DATE NULL,
  lastchange DATE NULL
);

create table workgroupusers (
  workgroupuser_nr varchar(38) PRIMARY KEY,
  workgroup_nr varchar(38),
  user_nr varchar(38),
  storniert DATE NULL,
  lastchange DATE NULL
);

create table clients (
  client_nr varchar(38) PRIMARY KEY,
  info CLOB NULL,
  clientreference VARCHAR2(20) NULL,
  clientid NUMBER(19) NULL,
  active NUMBER(19) default 1,
  clientname VARCHAR2(100) NULL,
  vatid VARCHAR2(18) NULL,
  hasvat NUMBER(19) default 1,
  relationstate NUMBER(19) default 0,
  relationstatedate DATE NULL,
  relationcomment CLOB NULL,
  keywords VARCHAR2(80) NULL,
  billingunit NUMBER(19) default 60,
  priceperbillingunit NUMBER(19,4) default 0,
  userdefined1 VARCHAR2(40) NULL,
  userdefined2 VARCHAR2(40) NULL,
  userdefined3 VARCHAR2(40) NULL,
  userdefined4 VARCHAR2(40) NULL,
  userdefined5 VARCHAR2(40) NULL,
  userdefined6 VARCHAR2(40) NULL,
  userdefined7 VARCHAR2(40) NULL,
  userdefined8 VARCHAR2(40) NULL,
  userdefined9 VARCHAR2(40) NULL,
  userdefined10 VARCHAR2(40) NULL,
  date_created DATE NULL,
  creator_nr varchar(38) NULL,
  storniert DATE NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange DATE NULL
);

create table contacts (
  contact_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  contacttype NUMBER(19),
  name VARCHAR2(50) NULL,
  description VARCHAR2(50) NULL,
  comment CLOB NULL,
  active NUMBER(19) default 1,
  phone1 VARCHAR2(40),
  phone2 VARCHAR2(40),
  fax VARCHAR2(40),
  mobile VARCHAR2(40),
  email1 VARCHAR2(80),
  email2 VARCHAR2(80),
  address1 VARCHAR2(40),
  address2 VARCHAR2(40),
  zip VARCHAR2(10),
  city VARCHAR2(40),
  state VARCHAR2(40),
  country VARCHAR2(20),
  website VARCHAR2(255),
  salutation NUMBER(19),
  title VARCHAR2(20),
  birthday DATE NULL,
  textualaddress CLOB NULL,
  imported NUMBER(19) default 0,
  date_created DATE NULL,
  creator_nr varchar(38),
  storniert DATE NULL,
  storniertvon_nr varchar(38),
  lastchange DATE NULL
);

ALTER TABLE "CONTACTS" ADD FOREIGN KEY ("CLIENT_NR") REFERENCES "CLIENTS"("CLIENT_NR");

create table projects (
  project_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  user_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  subprojectorder NUMBER(19) default 0,
  projectname VARCHAR2(80),
  startdate DATE,
  enddate DATE,
  datestarted DATE,
  datefinished DATE,
  timeactivated DATE,
  minutesneeded NUMBER(19) default 0,
  minutesestimated NUMBER(19) default 0,
  priority NUMBER(19) default 3,
  progress NUMBER(19) default 0,
  state NUMBER(19) default 0,
  projectnumber VARCHAR2(25) NULL,
  comment CLOB NULL,
  description VARCHAR2(255),
  color NUMBER(19),
  shortcut NUMBER(19),
  timeaccount NUMBER(19) default 0,
  teamproject NUMBER(19) default 0,
  roundmode NUMBER(19) default 0,
  getpricefrom NUMBER(19) default 0,
  accountmode NUMBER(19) default 2,
  flatrateprice NUMBER(19,4) NULL default 0,
  billingunit NUMBER(19) default 60,
  priceperbillingunit NUMBER(19,4) default 0,
  fulltimestampthreshold NUMBER(19) default 0,
  fulltimestampmode NUMBER(19) default 0,
  projecttype_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  parent_project_nr varchar(38) NULL,
  addhistorymode NUMBER(19) default 0,
  addhistorytext CLOB NULL,
  addtimestampmode NUMBER(19) default 0,
  addtimestamptext CLOB NULL,
  progressmode NUMBER(19) NULL,
  progressquery NUMBER(19) NULL default 0,
  notifyonprogress NUMBER(19) default 0,
  notifyonstatechange NUMBER(19) default 0,
  notifyonquickreport NUMBER(19) default 0,
  notifyonprogressvalue NUMBER(19) NULL,
  notifyonprogresstext CLOB NULL,
  notifyonquickreporttext CLOB NULL,
  notifyonstatechangetext CLOB NULL,
  notifyonprogressrecepients VARCHAR2(255) NULL,
  notifyonquickreportrecepients VARCHAR2(255) NULL,
  notifyonstatechangerecepients VARCHAR2(255) NULL,
  menuitem NUMBER(19) NULL default 0,
  submenu NUMBER(19) default 0,
  blinking NUMBER(19) default 0,
  noidlepause NUMBER(19) default 0,
  archived DATE NULL,
  date_created DATE NULL,
  creator_nr varchar(38) NULL,
  storniert DATE NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange DATE NULL
);

CREATE INDEX projectsproject_nrIndex ON "PROJECTS" (project_nr);

CREATE INDEX projectsuser_nrIndex ON "PROJECTS" (user_nr);

ALTER TABLE "PROJECTS" ADD FOREIGN KEY ("PROJECTTYPE_NR") REFERENCES "PROJECTTYPES"("PROJECTTYPE_NR");

ALTER TABLE "PROJECTS" ADD FOREIGN KEY ("CLIENT_NR") REFERENCES "CLIENTS"("CLIENT_NR");

create table notes (
  note_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  project_nr varchar(38),
  subject VARCHAR2(80) NULL,
  "TEXT" CLOB NULL,
  date_created DATE NULL,
  creator_nr varchar(38),
  storniert DATE NULL,
  storniertvon_nr varchar(38),
  lastchange DATE
);

CREATE INDEX notesclient_nrIndex ON "NOTES" (client_nr);

CREATE INDEX notesproject_nrIndex ON "NOTES" (project_nr);

ALTER TABLE "NOTES" ADD FOREIGN KEY ("CLIENT_NR") REFERENCES "CLIENTS"("CLIENT_NR");

create table todo (
  todo_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate DATE,
  donedate DATE,
  readdate DATE,
  priority NUMBER(19) NULL default 3,
  todotype NUMBER(19) NULL default 0,
  todonumber NUMBER(19),
  progress NUMBER(19) NULL default 0,
  taskstate NUMBER(19) NULL default 0,
  taskstatecomment CLOB NULL,
  "TEXT" VARCHAR2(128) NULL,
  "COMMENT" CLOB NULL,
  tobedonefrom DATE,
  tobedonetill DATE,
  color NUMBER(19),
  minutesestimated NUMBER(19) NULL default 0,
  minutesneeded NUMBER(19) NULL default 0,
  todocategory_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE
);

CREATE INDEX todotodo_nrIndex ON "TODO" (todo_nr);

CREATE INDEX todoproject_nrIndex ON "TODO" (project_nr);

CREATE INDEX todouser_nrIndex ON "TODO" (user_nr);

CREATE INDEX todoitemdateIndex ON "TODO" (itemdate);

ALTER TABLE "TODO" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "TODO" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

create table times (
  times_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38) NULL,
  user_nr varchar(38) NULL,
  itemdate DATE NULL,
  fromtime DATE,
  tilltime DATE,
  minutesneeded NUMBER(19),
  comment CLOB NULL,
  manualentry NUMBER(19) default 0,
  state NUMBER(19) default 0,
  fulltimestampmode NUMBER(19) default 0,
  tilltimebeforerounding DATE NULL,
  todo_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  projectitem_nr varchar(38) NULL,
  invoiceitem_nr varchar(38) NULL,
  creator_nr varchar(38) NULL,
  storniert DATE NULL,
  storniertvon_nr varchar(38),
  lastchange DATE NULL,
  lastchangeby_nr varchar(38) NULL
);

CREATE INDEX timestimes_nrIndex ON "TIMES" (times_nr);

CREATE INDEX timesproject_nrIndex ON "TIMES" (project_nr);

CREATE INDEX timesuser_nrIndex ON "TIMES" (user_nr);

CREATE INDEX timestodo_nrIndex ON "TIMES" (todo_nr);

ALTER TABLE "TIMES" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "TIMES" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

ALTER TABLE "TIMES" ADD FOREIGN KEY ("TODO_NR") REFERENCES "TODO"("TODO_NR");

create table history (
  history_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate DATE,
  "TEXT" CLOB NULL,
  todo_nr varchar(38) NULL,
  times_nr varchar(38) NULL,
  "SYSTEM" NUMBER(19) default 0,
  date_created DATE NULL,
  creator_nr varchar(38) NULL,
  storniert DATE NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange DATE NULL
);

CREATE INDEX historyhistory_nrIndex ON "HISTORY" (history_nr);

CREATE INDEX historyproject_nrIndex ON "HISTORY" (project_nr);

CREATE INDEX historyuser_nrIndex ON "HISTORY" (user_nr);

CREATE INDEX historyitemdateIndex ON "HISTORY" (itemdate);

ALTER TABLE "HISTORY" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "HISTORY" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

create table documentfolders (
  documentfolder_nr varchar(38) PRIMARY KEY,
  foldername VARCHAR2(80),
  comment CLOB NULL,
  parent_document_folder_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table documents (
  document_nr varchar(38) PRIMARY KEY,
  originaldocument_nr varchar(38),
  title VARCHAR2(80) NULL,
  filename VARCHAR2(255),
  filecontent IMAGE NULL,
  filedate DATE NULL,
  filesize NUMBER(19) NULL,
  version VARCHAR2(10) NULL,
  keywords VARCHAR2(255) NULL,
  "PASSWORD" VARCHAR2(80) NULL,
  state NUMBER(19) default 0,
  type NUMBER(19) NULL,
  documentfolder_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  documentnumber NUMBER(19) NULL,
  comment CLOB NULL,
  securitylevel NUMBER(19) default 0,
  parameter VARCHAR2(255) NULL,
  projectglobal NUMBER(19) default 0,
  showintimepanel NUMBER(19) default 0,
  checkedoutdate DATE NULL,
  checkedoutby_nr varchar(38) NULL,
  storniert DATE NULL,
  lastchange DATE NULL,
  lastchangeby_nr varchar(38) NULL,
  creator_nr varchar(38) NULL,
  date_created DATE NULL
);

create table documentprojects (
  documentproject_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  document_nr varchar(38),
  parent_project_nr varchar(38),
  client_nr varchar(38),
  date_created DATE NULL,
  creator_nr varchar(38),
  storniert DATE NULL,
  lastchange DATE
);

CREATE INDEX documentprojectsdocument_nrIndex ON "DOCUMENTPROJECTS" (document_nr);

CREATE INDEX documentprojectsproject_nrIndex ON "DOCUMENTPROJECTS" (project_nr);

CREATE INDEX documentprojectsclient_nrIndex ON "DOCUMENTPROJECTS" (client_nr);

ALTER TABLE "DOCUMENTPROJECTS" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "DOCUMENTPROJECTS" ADD FOREIGN KEY ("CLIENT_NR") REFERENCES "CLIENTS"("CLIENT_NR");

create table projectprogress (
  projectprogress_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate DATE,
  state NUMBER(19),
  progress NUMBER(19),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX projectprogressproject_nrIndex ON "PROJECTPROGRESS" (project_nr);

ALTER TABLE "PROJECTPROGRESS" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "PROJECTPROGRESS" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

create table reportpresets (
  ReportPreset_Nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  report_nr varchar(38),
  filename VARCHAR2(80),
  presetname VARCHAR2(80),
  presets CLOB
);

create table reports (
  report_nr varchar(38) PRIMARY KEY,
  reportname VARCHAR2(80),
  description CLOB,
  filename VARCHAR2(255),
  securitylevel NUMBER(19),
  storniert DATE,
  lastchange DATE
);

create table reportgroups (
  reportgroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR2(80),
  description CLOB,
  storniert DATE,
  lastchange DATE
);

create table reportreportgroups (
  reportreportgroup_nr varchar(38) PRIMARY KEY,
  report_nr varchar(38),
  reportgroup_nr varchar(38),
  visible NUMBER(19) default 1,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX reportreportgroupsreportgroup_nrIndex ON "REPORTREPORTGROUPS" (reportgroup_nr);

CREATE INDEX reportreportgroupsreport_nrIndex ON "REPORTREPORTGROUPS" (report_nr);

create table reportworkgroups (
  reportworkgroup_nr varchar(38) PRIMARY KEY,
  report_nr varchar(38),
  workgroup_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX reportworkgroupsWorkgroup_NrIndex ON "REPORTWORKGROUPS" (Workgroup_Nr);

CREATE INDEX reportworkgroupsreport_nrIndex ON "REPORTWORKGROUPS" (report_nr);

create table syncdefs (
  syncdef_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR2(50),
  fieldnames CLOB,
  order_id NUMBER(19),
  lastchange DATE
);

create table syncclients (
  syncclient_nr varchar(38) PRIMARY KEY,
  clientdatabase_nr varchar(38),
  serverdatabase_nr varchar(38),
  user_nr varchar(38),
  date_created DATE,
  params CLOB,
  IsActive NUMBER(19),
  LastSyncDate DATE,
  lastchange DATE,
  storniert DATE
);

CREATE INDEX syncclientsuser_nrIndex ON "SYNCCLIENTS" (user_nr);

create table syncruns (
  syncrun_nr varchar(38) PRIMARY KEY,
  syncclient_nr varchar(38),
  serverrun_id NUMBER(19),
  serverdatabase_nr varchar(38),
  timestart DATE,
  timeend DATE,
  patchlevel NUMBER(19),
  appname VARCHAR2(80),
  appversion VARCHAR2(20),
  errors NUMBER(19),
  warnings NUMBER(19),
  syncmode NUMBER(19),
  outputfilename VARCHAR2(255)
);

CREATE INDEX syncrunsserverdatabase_nrIndex ON "SYNCRUNS" (serverdatabase_nr);

CREATE INDEX syncrunssyncclient_nrIndex ON "SYNCRUNS" (syncclient_nr);

CREATE INDEX syncrunstimestartIndex ON "SYNCRUNS" (timestart);

CREATE INDEX syncrunstimeendIndex ON "SYNCRUNS" (timeend);

create table syncitems (
  syncitem_nr varchar(38) PRIMARY KEY,
  syncclient_nr varchar(38),
  tablename VARCHAR2(50),
  guid_nr varchar(38),
  server NUMBER(19),
  result NUMBER(19),
  lastchange DATE
);

CREATE INDEX syncitemssyncclient_nrIndex ON "SYNCITEMS" (syncclient_nr);

create table synclog (
  synclog_nr varchar(38) PRIMARY KEY,
  syncrun_nr varchar(38),
  tablename VARCHAR2(50),
  guid_nr varchar(38),
  user_nr varchar(38),
  date_created DATE
);

CREATE INDEX syncloguser_nrIndex ON "SYNCLOG" (user_nr);

create table itemcategory (
  itemcategory_nr varchar(38) PRIMARY KEY,
  itemcategoryname VARCHAR2(80),
  color NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table itemunits (
  itemunit_nr varchar(38) PRIMARY KEY,
  itemunitname VARCHAR2(80),
  shortcut VARCHAR2(8),
  active NUMBER(19),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table catalogitems (
  catalogitem_nr varchar(38) PRIMARY KEY,
  itemname VARCHAR2(200),
  itemnumber NUMBER(19),
  comment CLOB NULL,
  vatpercentage NUMBER,
  itemcategory_nr varchar(38),
  itemunit_nr varchar(38),
  accountable NUMBER(19),
  active NUMBER(19),
  price_payable NUMBER(19,4),
  price_accountable NUMBER(19,4),
  quantity NUMBER,
  storniert DATE,
  lastchange DATE
);

create table clientcategory (
  clientcategory_nr varchar(38) PRIMARY KEY,
  categoryname VARCHAR2(80),
  comment CLOB NULL,
  active NUMBER(19),
  storniert DATE,
  lastchange DATE
);

create table clientclientcategory (
  clientclientcategory_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  clientcategory_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX clientclientcategoryclientcategory_nrIndex ON "CLIENTCLIENTCATEGORY" (clientcategory_nr);

create table clientselection (
  clientselection_nr varchar(38) PRIMARY KEY,
  selectionname VARCHAR2(80),
  comment CLOB NULL,
  selectioncount NUMBER(19),
  selectionguids CLOB NULL,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table reminders (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR2(50),
  guid_nr varchar(38),
  user_nr varchar(38),
  date_due DATE,
  state NUMBER(19),
  comment CLOB NULL,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX remindersuser_nrIndex ON "REMINDERS" (user_nr);

CREATE INDEX reminderstablenameIndex ON "REMINDERS" (tablename);

create table projectitems (
  projectitem_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  catalogitem_nr varchar(38),
  itemdate DATE,
  projectitemname VARCHAR2(200),
  comment CLOB NULL,
  location VARCHAR2(160) NULL,
  accountable NUMBER(19),
  quantity NUMBER,
  price_accountable NUMBER(19,4),
  price_payable NUMBER(19,4),
  itemunit_nr varchar(38),
  daterange_from DATE,
  daterange_till DATE,
  daterange_minutesneeded NUMBER(19),
  daterange_subprojects NUMBER(19),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX projectitemsuser_nrIndex ON "PROJECTITEMS" (user_nr);

CREATE INDEX projectitemsproject_nrIndex ON "PROJECTITEMS" (project_nr);

create table invoices (
  invoice_nr varchar(38) PRIMARY KEY,
  invoicedate DATE,
  invoicename VARCHAR2(80),
  invoicenumber VARCHAR2(40),
  invoicecomment CLOB NULL,
  date_due DATE,
  date_printed DATE,
  date_payed DATE,
  date_reminder DATE,
  client_nr varchar(38),
  project_nr varchar(38),
  total NUMBER(19,4),
  vat NUMBER(19,4),
  hasvat NUMBER(19),
  comment CLOB NULL,
  contact_nr varchar(38),
  shipping_contact_nr varchar(38),
  paymentterms VARCHAR2(120) NULL,
  templatename VARCHAR2(80) NULL,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX invoicesclient_nrIndex ON "INVOICES" (client_nr);

create table invoiceitems (
  invoiceitem_nr varchar(38) PRIMARY KEY,
  itemdate DATE,
  itemtext CLOB,
  invoice_nr varchar(38),
  itemunit_nr varchar(38),
  projectitem_nr varchar(38),
  catalogitem_nr varchar(38),
  quantity NUMBER,
  price NUMBER(19,4),
  total NUMBER(19,4),
  vat NUMBER(19,4),
  vatpercentage NUMBER,
  orderpos NUMBER(19),
  comment CLOB NULL,
  daterange_project_nr varchar(38),
  daterange_from DATE,
  daterange_till DATE,
  daterange_minutesneeded NUMBER(19),
  daterange_subprojects NUMBER(19),
  daterange_hidehours NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX invoiceitemsinvoice_nrIndex ON "INVOICEITEMS" (invoice_nr);

create table logbook (
  logbook_nr varchar(38) PRIMARY KEY,
  date_error_resolved DATE,
  storniert DATE,
  patchlevel NUMBER(19),
  appversion VARCHAR2(20) NULL,
  computername VARCHAR2(20),
  username VARCHAR2(40),
  entrytype NUMBER(19),
  errorcode NUMBER(19),
  errorresolved NUMBER(19),
  logtext CLOB NULL,
  notificationobject NUMBER(19),
  notificationobject_nr varchar(38),
  creator_nr varchar(38),
  date_created DATE
);

create table messaging (
  messaging_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  date_done DATE,
  date_valid_till DATE,
  messagetype NUMBER(19),
  command NUMBER(19),
  parameter CLOB NULL,
  notificationobject NUMBER(19),
  notificationobject_nr varchar(38),
  result NUMBER(19),
  creator_nr varchar(38),
  date_created DATE
);

create table updatelog (
  updatelog_nr varchar(38) PRIMARY KEY,
  username VARCHAR2(40),
  date_start DATE,
  date_end DATE,
  date_finished DATE,
  isrunning NUMBER(19),
  nologin NUMBER(19),
  active NUMBER(19),
  updatemode NUMBER(19),
  internetupdate NUMBER(19),
  oldpatchlevel NUMBER(19),
  newpatchlevel NUMBER(19),
  oldappversion VARCHAR2(20) NULL,
  newappversion VARCHAR2(20) NULL,
  document_nr varchar(38),
  command NUMBER(19),
  comment CLOB NULL,
  logbook CLOB NULL,
  sourcepath CLOB NULL,
  destpath CLOB NULL,
  result NUMBER(19),
  storniert DATE,
  date_created DATE
);

create table textphrases (
  textphrase_nr varchar(38) PRIMARY KEY,
  shortcut VARCHAR2(5),
  textphrase CLOB NULL,
  groupid NUMBER(19),
  active NUMBER(19),
  isglobal NUMBER(19),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table userprojects (
  userproject_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  shortcut NUMBER(19),
  timeactivated DATE,
  minutesneeded NUMBER(19) default 0,
  progress NUMBER(19) default 0,
  favouritecounter NUMBER(19) default 0,
  menuitem NUMBER(19) default 0,
  submenu NUMBER(19) default 0,
  laststarted DATE,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX userprojectsproject_nrIndex ON "USERPROJECTS" (project_nr);

CREATE INDEX userprojectsuser_nrIndex ON "USERPROJECTS" (user_nr);

ALTER TABLE "USERPROJECTS" ADD FOREIGN KEY ("PROJECT_NR") REFERENCES "PROJECTS"("PROJECT_NR");

ALTER TABLE "USERPROJECTS" ADD FOREIGN KEY ("USER_NR") REFERENCES "USERS"("USER_NR");

CREATE UNIQUE INDEX clientsclient_nr_PKIndex ON "CLIENTS" ("CLIENT_NR") WITH PRIMARY;

CREATE UNIQUE INDEX usersuser_nr_PKIndex ON "USERS" ("USER_NR") WITH PRIMARY;

CREATE UNIQUE INDEX projectsproject_nr_PKIndex ON "PROJECTS" ("PROJECT_NR") WITH PRIMARY;

CREATE UNIQUE INDEX timestimes_nr_PKIndex ON "TIMES" ("TIMES_NR") WITH PRIMARY;

CREATE UNIQUE INDEX todotodo_nr_PKIndex ON "TODO" ("TODO_NR") WITH PRIMARY;

CREATE UNIQUE INDEX projecttypesprojecttype_nr_PKIndex ON "PROJECTTYPES" ("PROJECTTYPE_NR") WITH PRIMARY;

CREATE UNIQUE INDEX historyhistory_nr_PKIndex ON "HISTORY" ("HISTORY_NR") WITH PRIMARY;

CREATE UNIQUE INDEX contactscontact_nr_PKIndex ON "CONTACTS" ("CONTACT_NR") WITH PRIMARY;

CREATE UNIQUE INDEX userprojectsuserproject_nr_PKIndex ON "USERPROJECTS" ("USERPROJECT_NR") WITH PRIMARY;

CREATE UNIQUE INDEX systemsystem_nr_PKIndex ON "SYSTEM" ("SYSTEM_NR") WITH PRIMARY;

CREATE UNIQUE INDEX syncclientssyncclient_nr_PKIndex ON "SYNCCLIENTS" ("SYNCCLIENT_NR") WITH PRIMARY;

CREATE UNIQUE INDEX remindersreminder_nr_PKIndex ON "REMINDERS" ("REMINDER_NR") WITH PRIMARY;

CREATE UNIQUE INDEX projectitemsprojectitem_nr_PKIndex ON "PROJECTITEMS" ("PROJECTITEM_NR") WITH PRIMARY;

CREATE UNIQUE INDEX documentsdocument_nr_PKIndex ON "DOCUMENTS" ("DOCUMENT_NR") WITH PRIMARY;

CREATE UNIQUE INDEX itemunitsitemunit_nr_PKIndex ON "ITEMUNITS" ("ITEMUNIT_NR") WITH PRIMARY;

CREATE UNIQUE INDEX notesnote_nr_PKIndex ON "NOTES" ("NOTE_NR") WITH PRIMARY;

CREATE UNIQUE INDEX catalogitemscatalogitem_nr_PKIndex ON "CATALOGITEMS" ("CATALOGITEM_NR") WITH PRIMARY;

CREATE UNIQUE INDEX documentfoldersdocumentfolder_nr_PKIndex ON "DOCUMENTFOLDERS" ("DOCUMENTFOLDER_NR") WITH PRIMARY;

ALTER TABLE "MESSAGING" ADD "LASTCHANGE" date NULL;

ALTER TABLE "CONTACTS" ADD "FIRSTNAME" varchar2(40) NULL;

ALTER TABLE "CONTACTS" ADD "SEND_CARD_BIRTHDAY" number(19) NULL DEFAULT 0;

ALTER TABLE "CONTACTS" ADD "SEND_CARD_CHRISTMAS" number(19) NULL DEFAULT 0;

ALTER TABLE "USERPROJECTS" ADD "MINUTESESTIMATED" number(19) NULL DEFAULT 0;

ALTER TABLE "TIMES" ADD "PAUSEDSINCE" date NULL;

ALTER TABLE "USERS" ADD "ACTIVEPROJECTPAUSEMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "USERS" ADD "LOGINMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "SYSTEM" ADD "DATABASENAME" varchar2(80) NULL;

ALTER TABLE "UPDATELOG" ADD "CHECKUPDATEMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "ISINTERRUPT" number(19) NULL DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "SECURITYLEVEL" number(19) NULL DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "SECURITYLEVEL" number(19) NULL DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "SYNCMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "SYNCMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "USERPROJECTS" ADD "SYNCMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "TIMES" ADD "MINUTESPAUSE" number(19) NULL DEFAULT 0;

ALTER TABLE "TIMES" ADD "LOCATION" varchar2(160) NULL;

ALTER TABLE "TIMES" ADD "GPS_LONGITUDE_START" number NULL;

ALTER TABLE "TIMES" ADD "GPS_LATITUDE_START" number NULL;

ALTER TABLE "TIMES" ADD "GPS_LONGITUDE_STOP" number NULL;

ALTER TABLE "TIMES" ADD "GPS_LATITUDE_STOP" number NULL;

ALTER TABLE "HISTORY" ADD "LOCATION" varchar2(160) NULL;

ALTER TABLE "INVOICEITEMS" ADD "ITEMTYPE" number(19) NULL DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DISCOUNTPERCENTAGE" number NULL DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "CATALOGITEMNUMBER" number(19) NULL;

ALTER TABLE "INVOICEITEMS" ADD "ITEMCATEGORY_NR" varchar(38) NULL;

ALTER TABLE "PROJECTITEMS" ADD "ITEMTYPE" number(19) NULL DEFAULT 0;

ALTER TABLE "PROJECTITEMS" ADD "PROJECTITEMSTATE" number(19) NULL DEFAULT 0;

ALTER TABLE "PROJECTITEMS" ADD "ITEMCATEGORY_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "CATALOGITEMS" ADD "CREATOR_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "CATALOGITEMS" ADD "DATE_CREATED" date NULL;

ALTER TABLE "TODO" ADD "CATALOGITEM_NR" varchar(38) NULL;

ALTER TABLE "TODO" ADD "ISTEMPLATE" number(19) NULL DEFAULT 0;

ALTER TABLE "TODO" ADD "DEPENDSONTODO_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "TODO" ADD "TODOGROUP_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "CLIENTS" ADD "CLIENTNAME_" VARCHAR2(100) NULL;

ALTER TABLE "CLIENTS" DROP COLUMN "CLIENTNAME";

ALTER TABLE "CLIENTS" ADD "CLIENTNAME" VARCHAR2(100) NULL;

ALTER TABLE "CLIENTS" DROP COLUMN "CLIENTNAME_";

ALTER TABLE "CLIENTS" ADD "DISCOUNTPERCENTAGE" number NULL DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS" varchar2(50) NULL;

ALTER TABLE "NOTES" ADD "CONTACTNAME" varchar2(80) NULL;

ALTER TABLE "SYNCRUNS" ADD "SYNCRANGESTART" date NULL;

ALTER TABLE "SYNCRUNS" ADD "SYNCRANGEEND" date NULL;

ALTER TABLE "SYNCRUNS" ADD "RECORDSSENTTOSERVER" number(19) NULL DEFAULT 0;

ALTER TABLE "SYNCRUNS" ADD "RECORDSRECEIVEDFROMSERVER" number(19) NULL DEFAULT 0;

ALTER TABLE "SYNCCLIENTS" ADD "ACTIVATIONCODE" varchar2(10) NULL;

ALTER TABLE "RIGHTS" ADD "DESCRIPTION" clob NULL;

create table reminders_moving (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR2(20),
  object_nr varchar(38),
  user_nr varchar(38),
  date_due DATE,
  date_done DATE,
  date_last_reminded DATE,
  date_remind_again DATE,
  datemode NUMBER(19) default 0,
  state NUMBER(19),
  comment CLOB NULL,
  objecttext VARCHAR2(80),
  leadtime DATE,
  priority NUMBER(19) default 3,
  id NUMBER(19) default 0,
  "ACTION" NUMBER(19) default 0,
  actionparams CLOB,
  repeatparams CLOB,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

drop table reminders ;

create table reminders (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR2(20),
  object_nr varchar(38),
  user_nr varchar(38),
  date_due DATE,
  date_done DATE,
  date_last_reminded DATE,
  date_remind_again DATE,
  datemode NUMBER(19) default 0,
  state NUMBER(19),
  comment CLOB NULL,
  objecttext VARCHAR2(80),
  leadtime DATE,
  priority NUMBER(19) default 3,
  id NUMBER(19) default 0,
  "ACTION" NUMBER(19) default 0,
  actionparams CLOB,
  repeatparams CLOB,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX remindersuser_nrIndex ON "REMINDERS" (user_nr);

CREATE INDEX reminderstablenameIndex ON "REMINDERS" (tablename);

CREATE INDEX remindersobject_nrIndex ON "REMINDERS" (object_nr);

drop table reminders_moving;

create table documentlinks (
  documentlink_nr varchar(38) PRIMARY KEY,
  document_nr varchar(38),
  object_nr varchar(38),
  tablename VARCHAR2(30),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX documentlinksdocument_nrIndex ON "DOCUMENTLINKS" (document_nr);

CREATE INDEX documentlinksobject_nrIndex ON "DOCUMENTLINKS" (object_nr);

create table workgroupprojects (
  workgroupproject_nr varchar(38) PRIMARY KEY,
  workgroup_nr varchar(38),
  project_nr varchar(38),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX workgroupprojectsworkgroup_nrIndex ON "WORKGROUPPROJECTS" (workgroup_nr);

CREATE INDEX workgroupprojectsproject_nrIndex ON "WORKGROUPPROJECTS" (project_nr);

create table projectcatalogitems (
  projectcatalogitems_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  catalogitem_nr varchar(38),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX projectcatalogitemsproject_nrIndex ON "PROJECTCATALOGITEMS" (project_nr);

ALTER TABLE "INVOICEITEMS" ADD "ITEMTEXT_" CLOB NULL;

ALTER TABLE "INVOICEITEMS" DROP COLUMN "ITEMTEXT";

ALTER TABLE "INVOICEITEMS" ADD "ITEMTEXT" CLOB NULL;

ALTER TABLE "INVOICEITEMS" DROP COLUMN "ITEMTEXT_";

ALTER TABLE "WORKGROUPS" ADD "ISDEFAULT_" NUMBER(19) NULL;

ALTER TABLE "WORKGROUPS" DROP COLUMN "ISDEFAULT";

ALTER TABLE "WORKGROUPS" ADD "ISDEFAULT" NUMBER(19) NULL DEFAULT 0;

ALTER TABLE "WORKGROUPS" DROP COLUMN "ISDEFAULT_";

ALTER TABLE "USERGROUPS" ADD "ISDEFAULT_" NUMBER(19) NULL;

ALTER TABLE "USERGROUPS" DROP COLUMN "ISDEFAULT";

ALTER TABLE "USERGROUPS" ADD "ISDEFAULT" NUMBER(19) NULL DEFAULT 0;

ALTER TABLE "USERGROUPS" DROP COLUMN "ISDEFAULT_";

CREATE INDEX timesuser_nrtilltimestorniertIndex ON "TIMES" (user_nr,tilltime,storniert);

CREATE INDEX userprojectsuser_nrproject_nrstorniertIndex ON "USERPROJECTS" (user_nr,project_nr,storniert);

CREATE INDEX timesuser_nrminutesneededstorniertproject_nrIndex ON "TIMES" (user_nr,minutesneeded,storniert,project_nr);

ALTER TABLE "SYSTEM" ADD "WORKGROUPMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "SYSTEM" ADD "KLAPIENABLED" number(19) NULL DEFAULT 1;

ALTER TABLE "USERS" ADD "KLAPIENABLED" number(19) NULL DEFAULT 1;

ALTER TABLE "WORKGROUPS" ADD "INCHARGE_NR" varchar(38) NULL;

ALTER TABLE "WORKGROUPS" ADD "SECONDINCHARGE_NR" varchar(38) NULL;

ALTER TABLE "WORKGROUPS" ADD "SECONDINCHARGEACTIVE" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKGROUPS" ADD "DATE_SECONDINCHARGEACTIVE_FROM" date NULL;

ALTER TABLE "WORKGROUPS" ADD "DATE_SECONDINCHARGEACTIVE_TILL" date NULL;

ALTER TABLE "WORKGROUPS" ADD "COSTCENTER" varchar2(20) NULL;

ALTER TABLE "WORKGROUPS" ADD "CREATOR_NR" varchar(38) NULL;

ALTER TABLE "WORKGROUPS" ADD "DATE_CREATED" date NULL;

ALTER TABLE "WORKGROUPS" ADD "SHORTCUT" varchar2(10) NULL;

ALTER TABLE "CLIENTS" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "PROJECTS" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "CONTACTS" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "TODO" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "NOTES" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "HISTORY" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "USERS" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "PROJECTITEMS" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "INVOICES" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "CATALOGITEMS" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "WORKGROUPS" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "TODOCATEGORY" ADD "LASTCHANGEBY_NR" varchar(38) NULL;

ALTER TABLE "WORKGROUPUSERS" ADD "ISMAINWORKGROUP" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKGROUPUSERS" ADD "DATE_CREATED" date NULL;

ALTER TABLE "USERS" ADD "MAINWORKGROUP_NR" varchar(38) NULL;

ALTER TABLE "PROJECTS" ADD "CREATED_WORKGROUP_NR" varchar(38) NULL;

ALTER TABLE "CLIENTS" ADD "CREATED_WORKGROUP_NR" varchar(38) NULL;

ALTER TABLE "CLIENTS" ADD "COLOR" number(19) NULL;

create table projectplanunits (
  projectplanunit_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  date_start DATE,
  date_end DATE,
  minutesestimated NUMBER(19),
  active NUMBER(19),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE NULL,
  lastchange DATE NULL
);

create table projectgroups (
  projectgroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR2(80),
  icon NUMBER(19),
  description VARCHAR2(255) NULL,
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE NULL,
  lastchange DATE NULL
);

create table projectgroupprojects (
  projectgroupproject_nr varchar(38) PRIMARY KEY,
  projectgroup_nr varchar(38),
  project_nr varchar(38),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX projectgroupprojectsprojectgroup_nrIndex ON "PROJECTGROUPPROJECTS" (projectgroup_nr);

CREATE INDEX projectgroupprojectsproject_nrIndex ON "PROJECTGROUPPROJECTS" (project_nr);

ALTER TABLE "PROJECTS" ADD "ESCALATIONSTATE_COMMENT" varchar2(120) NULL;

ALTER TABLE "PROJECTS" ADD "ESCALATIONSTATE" number(19) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "DISCOUNTPERCENTAGE" number NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "ISREADONLY" number(19) NULL DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DISCOUNTPRICE" number(19,4) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "PAYMENT_RECEIVED" number(19,4) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "DATE_CANCELED" date NULL;

ALTER TABLE "SYSTEM" ADD "QUOTE_NEXT_NUMBER" number(19) NULL DEFAULT 1;

ALTER TABLE "PROJECTITEMS" ADD "DATE_ACCOUNTED" date NULL;

create table quotes (
  quote_nr varchar(38) PRIMARY KEY,
  quotedate DATE,
  quotename VARCHAR2(80),
  quotenumber VARCHAR2(20),
  quotecomment CLOB NULL,
  date_printed DATE,
  date_reminder DATE,
  date_accepted DATE,
  date_declined DATE,
  date_scheduled_delivery DATE,
  date_tobedonefrom DATE,
  date_tobedonetill DATE,
  client_nr varchar(38),
  project_nr varchar(38),
  total NUMBER(19,4),
  vat NUMBER(19,4),
  hasvat NUMBER(19),
  comment CLOB NULL,
  contact_nr varchar(38),
  shipping_contact_nr varchar(38),
  paymentterms VARCHAR2(120) NULL,
  deliveryterms VARCHAR2(120) NULL,
  templatename VARCHAR2(80) NULL,
  state NUMBER(19),
  probability NUMBER(19),
  discountpercentage NUMBER default 0,
  isreadonly NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX QuotesIndex ON quotes (client_nr);

create table quoteitems (
  quoteitem_nr varchar(38) PRIMARY KEY,
  itemdate DATE,
  itemtext CLOB,
  quote_nr varchar(38),
  itemunit_nr varchar(38),
  invoiceitem_nr varchar(38) NULL,
  catalogitem_nr varchar(38),
  itemcategory_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  itemtype NUMBER(19) default 0,
  discountpercentage NUMBER default 0,
  discountprice NUMBER(19,4) default 0,
  catalogitemnumber NUMBER(19),
  isproject NUMBER(19) default 0,
  quantity NUMBER,
  price NUMBER(19,4),
  total NUMBER(19,4),
  vat NUMBER(19,4),
  vatpercentage NUMBER,
  orderpos NUMBER(19),
  comment CLOB NULL,
  date_created DATE,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX QuoteitemsIndex ON quoteitems (quote_nr);

create table invoicereminders (
  invoicereminder_nr varchar(38) PRIMARY KEY,
  invoice_nr varchar(38),
  date_due DATE,
  date_sent DATE,
  reminderfee NUMBER(19,4) default 0,
  reminderlevel NUMBER(19) default 1,
  templatename VARCHAR2(50) NULL,
  comment CLOB NULL,
  date_created DATE,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr);

ALTER TABLE "INVOICES" ADD "QUOTE_NR" varchar(38) NULL;

ALTER TABLE "QUOTES" ADD "TEXTUALADDRESS" clob NULL;

ALTER TABLE "QUOTES" ADD "QUOTECOMMENTBEFORE" clob NULL;

ALTER TABLE "QUOTES" ADD "PAYMENTTERMS_" VARCHAR2(120) NULL;

ALTER TABLE "QUOTES" DROP COLUMN "PAYMENTTERMS";

ALTER TABLE "QUOTES" ADD "PAYMENTTERMS" VARCHAR2(120) NULL;

ALTER TABLE "QUOTES" DROP COLUMN "PAYMENTTERMS_";

ALTER TABLE "INVOICES" ADD "TEXTUALADDRESS" clob NULL;

ALTER TABLE "INVOICES" ADD "INVOICECOMMENTBEFORE" clob NULL;

ALTER TABLE "INVOICES" ADD "PAYMENTTERMS_" VARCHAR2(120) NULL;

ALTER TABLE "INVOICES" DROP COLUMN "PAYMENTTERMS";

ALTER TABLE "INVOICES" ADD "PAYMENTTERMS" VARCHAR2(120) NULL;

ALTER TABLE "INVOICES" DROP COLUMN "PAYMENTTERMS_";

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS_" VARCHAR2(120) NULL;

ALTER TABLE "CLIENTS" DROP COLUMN "PAYMENTTERMS";

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS" VARCHAR2(120) NULL;

ALTER TABLE "CLIENTS" DROP COLUMN "PAYMENTTERMS_";

ALTER TABLE "CONTACTS" ADD "EMAIL1_" VARCHAR2(80) NULL;

ALTER TABLE "CONTACTS" DROP COLUMN "EMAIL1";

ALTER TABLE "CONTACTS" ADD "EMAIL1" VARCHAR2(80) NULL;

ALTER TABLE "CONTACTS" DROP COLUMN "EMAIL1_";

ALTER TABLE "CONTACTS" ADD "EMAIL2_" VARCHAR2(80) NULL;

ALTER TABLE "CONTACTS" DROP COLUMN "EMAIL2";

ALTER TABLE "CONTACTS" ADD "EMAIL2" VARCHAR2(80) NULL;

ALTER TABLE "CONTACTS" DROP COLUMN "EMAIL2_";

ALTER TABLE "CONTACTS" ADD "CTI_ACTIVE" number(19) NULL DEFAULT 1;

ALTER TABLE "CLIENTS" ADD "CTI_INCOMING_ACTIVE" number(19) NULL DEFAULT 1;

ALTER TABLE "CLIENTS" ADD "CTI_OUTGOING_ACTIVE" number(19) NULL DEFAULT 1;

ALTER TABLE "CLIENTS" ADD "CTI_INCOMING_PROJECT_NR" varchar(38) NULL;

ALTER TABLE "CLIENTS" ADD "CTI_OUTGOING_PROJECT_NR" varchar(38) NULL;

ALTER TABLE "CLIENTS" ADD "VATID_" VARCHAR2(18) NULL;

ALTER TABLE "CLIENTS" DROP COLUMN "VATID";

ALTER TABLE "CLIENTS" ADD "VATID" VARCHAR2(18) NULL;

ALTER TABLE "CLIENTS" DROP COLUMN "VATID_";

ALTER TABLE "CATALOGITEMS" ADD "ITEMNAME_" VARCHAR2(200) NULL;

ALTER TABLE "CATALOGITEMS" DROP COLUMN "ITEMNAME";

ALTER TABLE "CATALOGITEMS" ADD "ITEMNAME" VARCHAR2(200) NULL;

ALTER TABLE "CATALOGITEMS" DROP COLUMN "ITEMNAME_";

ALTER TABLE "USERS" ADD "APPLICATIONVERSION" varchar2(20) NULL;

ALTER TABLE "PROJECTS" ADD "CTI_PHONENUMBER" varchar2(80) NULL;

create table ctilog (
  ctilog_nr varchar(38) PRIMARY KEY,
  phonenumber VARCHAR2(80),
  phonenumber_user VARCHAR2(80),
  fromtime DATE,
  tilltime DATE,
  duration NUMBER(19),
  client_nr varchar(38),
  contact_nr varchar(38),
  project_nr varchar(38),
  calltype NUMBER(19),
  callaction NUMBER(19),
  state NUMBER(19),
  statecomment CLOB,
  comment CLOB,
  date_created DATE,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATE,
  lastchange DATE
);

CREATE INDEX CtilogIndex ON ctilog (client_nr);

CREATE INDEX fromtimeIndex ON ctilog (fromtime);

CREATE INDEX tilltimeIndex ON ctilog (tilltime);

ALTER TABLE "USERS" ADD "HASCTI" number(19) NULL DEFAULT 0;

ALTER TABLE "TIMES" ADD "CTILOG_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table todousers (
  todouser_nr varchar(38) PRIMARY KEY,
  todo_nr varchar(38),
  user_nr varchar(38),
  notificationtype NUMBER(19),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX todouserstodo_nrIndex ON "TODOUSERS" (todo_nr);

CREATE INDEX todousersuser_nrIndex ON "TODOUSERS" (user_nr);

create table notecategory (
  notecategory_nr varchar(38) PRIMARY KEY,
  categoryname VARCHAR2(80),
  comment VARCHAR2(80),
  color NUMBER(19),
  active NUMBER(19),
  storniert DATE,
  lastchange DATE
);

ALTER TABLE "NOTES" ADD "TABLENAME" varchar2(40) NULL;

CREATE INDEX notestablenameIndex ON "NOTES" ("TABLENAME");

ALTER TABLE "NOTES" ADD "OBJECT_NR" varchar(38) NULL;

CREATE INDEX notesobject_nrIndex ON "NOTES" ("OBJECT_NR");

ALTER TABLE "NOTES" ADD "NOTECATEGORY_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "NOTES" ADD "TODO_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX notestodo_nrIndex ON "NOTES" ("TODO_NR");

ALTER TABLE "TODO" ADD "NOTECOUNT" number(19) NULL DEFAULT 0;

ALTER TABLE "TODO" ADD "ATTACHMENTCOUNT" number(19) NULL DEFAULT 0;

ALTER TABLE "TODO" ADD "ORDERPOS" number(19) NULL DEFAULT 0;

ALTER TABLE "USERS" ADD "TITLE" varchar2(20) NULL;

ALTER TABLE "USERS" ADD "PHOTO" image NULL;

ALTER TABLE "USERS" ADD "NICKNAME" varchar2(20) NULL;

ALTER TABLE "CLIENTS" ADD "CURRENCY_LCID" number(19) NULL;

ALTER TABLE "CATALOGITEMS" ADD "CURRENCY_LCID" number(19) NULL;

ALTER TABLE "PROJECTITEMS" ADD "CURRENCY_LCID" number(19) NULL;

ALTER TABLE "INVOICES" ADD "CURRENCY_LCID" number(19) NULL;

ALTER TABLE "QUOTES" ADD "CURRENCY_LCID" number(19) NULL;

ALTER TABLE "INVOICEREMINDERS" ADD "CURRENCY_LCID" number(19) NULL;

ALTER TABLE "CLIENTS" ADD "MAINCONTACT_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "PROJECTS" ADD "MAINCONTACT_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "CONTACTS" ADD "CLIENTNAMEADDRESS" varchar2(200) NULL;

ALTER TABLE "DOCUMENTPROJECTS" ADD "TODO_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX documentprojectstodo_nrIndex ON "DOCUMENTPROJECTS" ("TODO_NR");

ALTER TABLE "QUOTES" ADD "PAYMENTTERMS_" VARCHAR2(120) NULL;

ALTER TABLE "QUOTES" DROP COLUMN "PAYMENTTERMS";

ALTER TABLE "QUOTES" ADD "PAYMENTTERMS" VARCHAR2(120) NULL;

ALTER TABLE "QUOTES" DROP COLUMN "PAYMENTTERMS_";

ALTER TABLE "INVOICES" ADD "PAYMENTTERMS_" VARCHAR2(120) NULL;

ALTER TABLE "INVOICES" DROP COLUMN "PAYMENTTERMS";

ALTER TABLE "INVOICES" ADD "PAYMENTTERMS" VARCHAR2(120) NULL;

ALTER TABLE "INVOICES" DROP COLUMN "PAYMENTTERMS_";

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS_" VARCHAR2(120) NULL;

ALTER TABLE "CLIENTS" DROP COLUMN "PAYMENTTERMS";

ALTER TABLE "CLIENTS" ADD "PAYMENTTERMS" VARCHAR2(120) NULL;

ALTER TABLE "CLIENTS" DROP COLUMN "PAYMENTTERMS_";

ALTER TABLE "INVOICES" ADD "TOTALBEFOREDISCOUNT" number(19,4) NULL DEFAULT 0;

ALTER TABLE "QUOTES" ADD "TOTALBEFOREDISCOUNT" number(19,4) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "VATPERCENTAGE" number NULL DEFAULT 0;

ALTER TABLE "QUOTES" ADD "VATPERCENTAGE" number NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "ORDERNUMBER" varchar2(80) NULL;

ALTER TABLE "PROJECTITEMS" ADD "DATERANGE_PRICEPERHOUR" number(19,4) NULL DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DATERANGE_PRICEPERHOUR" number(19,4) NULL DEFAULT 0;

ALTER TABLE "PROJECTITEMS" ADD "VATPERCENTAGE" number NULL;

ALTER TABLE "PROJECTS" ADD "PROJECTNAME_" VARCHAR2(200) NULL;

ALTER TABLE "PROJECTS" DROP COLUMN "PROJECTNAME";

ALTER TABLE "PROJECTS" ADD "PROJECTNAME" VARCHAR2(200) NULL;

ALTER TABLE "PROJECTS" DROP COLUMN "PROJECTNAME_";

ALTER TABLE "CONTACTS" ADD "SEND_GIFT_CHRISTMAS" number(19) NULL DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "BUDGET" number(19,4) NULL DEFAULT 0;

ALTER TABLE "TODO" ADD "BUGTRACKINGID" varchar2(40) NULL;

ALTER TABLE "SYSTEM" ADD "USERFIELDS_PROJECTS" clob NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED1" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED2" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED3" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED4" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED5" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED6" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED7" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED8" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED9" varchar2(80) NULL;

ALTER TABLE "PROJECTS" ADD "USERDEFINED10" varchar2(80) NULL;

ALTER TABLE "SYSTEM" ADD "USERFIELDS_INVOICES" clob NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED1" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED2" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED3" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED4" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED5" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED6" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED7" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED8" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED9" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "USERDEFINED10" varchar2(80) NULL;

ALTER TABLE "SYSTEM" ADD "USERFIELDS_QUOTES" clob NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED1" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED2" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED3" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED4" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED5" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED6" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED7" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED8" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED9" varchar2(80) NULL;

ALTER TABLE "QUOTES" ADD "USERDEFINED10" varchar2(80) NULL;

ALTER TABLE "SYSTEM" ADD "USERFIELDS_CONTACTS" clob NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED1" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED2" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED3" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED4" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED5" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED6" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED7" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED8" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED9" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "USERDEFINED10" varchar2(80) NULL;

ALTER TABLE "PROJECTITEMS" ADD "STORNIERTVON_NR" varchar(38) NULL;

ALTER TABLE "INVOICES" ADD "STORNIERTVON_NR" varchar(38) NULL;

ALTER TABLE "QUOTES" ADD "STORNIERTVON_NR" varchar(38) NULL;

ALTER TABLE "INVOICEREMINDERS" ADD "STORNIERTVON_NR" varchar(38) NULL;

ALTER TABLE "DOCUMENTS" ADD "STORNIERTVON_NR" varchar(38) NULL;

ALTER TABLE "CTILOG" ADD "STORNIERTVON_NR" varchar(38) NULL;

ALTER TABLE "USERGROUPS" ADD "STORNIERTVON_NR" varchar(38) NULL;

ALTER TABLE "WORKGROUPS" ADD "STORNIERTVON_NR" varchar(38) NULL;

create table projectstates (
  projectstate_nr varchar(38) PRIMARY KEY,
  projectstatename VARCHAR2(80),
  projectstate_id NUMBER(19),
  comment CLOB,
  readonly NUMBER(19) default 0,
  active NUMBER(19) default 1,
  icon NUMBER(19) default -1,
  orderpos NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE
);

CREATE INDEX projectstatesprojectstate_idIndex ON "PROJECTSTATES" (projectstate_id);

create table taskstates (
  taskstate_nr varchar(38) PRIMARY KEY,
  taskstatename VARCHAR2(80),
  taskstate_id NUMBER(19),
  comment CLOB,
  readonly NUMBER(19) default 0,
  active NUMBER(19) default 1,
  icon NUMBER(19) default -1,
  orderpos NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE
);

CREATE INDEX taskstatestaskstate_idIndex ON "TASKSTATES" (taskstate_id);

ALTER TABLE "SYSTEM" ADD "GLOBALUSERSETTINGS" clob NULL;

ALTER TABLE "USERS" ADD "HASOUTLOOK" number(19) NULL DEFAULT 0;

ALTER TABLE "USERS" ADD "USERTYPE" number(19) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "INVOICEREMINDER_NR" varchar(38) NULL;

ALTER TABLE "CATALOGITEMS" ADD "CREATED_WORKGROUP_NR" varchar(38) NULL;

ALTER TABLE "CONTACTS" ADD "EMAIL1_" VARCHAR2(160) NULL;

ALTER TABLE "CONTACTS" DROP COLUMN "EMAIL1";

ALTER TABLE "CONTACTS" ADD "EMAIL1" VARCHAR2(160) NULL;

ALTER TABLE "CONTACTS" DROP COLUMN "EMAIL1_";

ALTER TABLE "CONTACTS" ADD "EMAIL2_" VARCHAR2(160) NULL;

ALTER TABLE "CONTACTS" DROP COLUMN "EMAIL2";

ALTER TABLE "CONTACTS" ADD "EMAIL2" VARCHAR2(160) NULL;

ALTER TABLE "CONTACTS" DROP COLUMN "EMAIL2_";

ALTER TABLE "RIGHTS" ADD "RIGHTNAME_" VARCHAR2(160) NULL;

ALTER TABLE "RIGHTS" DROP COLUMN "RIGHTNAME";

ALTER TABLE "RIGHTS" ADD "RIGHTNAME" VARCHAR2(160) NULL;

ALTER TABLE "RIGHTS" DROP COLUMN "RIGHTNAME_";

ALTER TABLE "QUOTES" ADD "ISTEMPLATE" number(19) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "ISTEMPLATE" number(19) NULL DEFAULT 0;

ALTER TABLE "PROJECTS" ADD "ISTEMPLATE" number(19) NULL DEFAULT 0;

ALTER TABLE "CONTACTS" ADD "CTI_PHONE" varchar2(160) NULL;

ALTER TABLE "PROJECTS" ADD "SECONDINCHARGE_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "MESSAGING" ADD "TABLENAME" varchar2(40) NULL;

CREATE INDEX messagingtablenameIndex ON "MESSAGING" ("TABLENAME");

ALTER TABLE "MESSAGING" ADD "OBJECTTEXT" varchar2(120) NULL;

CREATE INDEX messagingobjecttextIndex ON "MESSAGING" ("OBJECTTEXT");

create table userfields (
  userfield_nr varchar(38) PRIMARY KEY,
  tablename VARCHAR2(40),
  fields CLOB,
  storniert DATE,
  lastchange DATE
);

ALTER TABLE "SYSTEM" DROP COLUMN "USERFIELDS";

ALTER TABLE "SYSTEM" DROP COLUMN "USERFIELDS_CONTACTS";

ALTER TABLE "SYSTEM" DROP COLUMN "USERFIELDS_PROJECTS";

ALTER TABLE "SYSTEM" DROP COLUMN "USERFIELDS_INVOICES";

ALTER TABLE "SYSTEM" DROP COLUMN "USERFIELDS_QUOTES";

create table pricetables (
  pricetable_nr varchar(38) PRIMARY KEY,
  pricetable_id_nr varchar(38),
  pricetablename VARCHAR2(120),
  active NUMBER(19) default 1,
  dayfactorsactive NUMBER(19) default 0,
  currency_lcid NUMBER(19),
  date_valid_from DATE,
  date_valid_to DATE,
  discountpercentage NUMBER default 0,
  workgroup_nr varchar(38),
  comment CLOB,
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table pricegrouprates (
  pricegrouprate_nr varchar(38) PRIMARY KEY,
  pricetable_nr varchar(38),
  pricegroup_nr varchar(38),
  priceperunit NUMBER(19,4),
  billingunit NUMBER(19) default 60,
  priceperday NUMBER(19,4),
  fulltimestampmode NUMBER(19) default 0,
  fulltimestampthreshold NUMBER(19) default 0,
  priceperdaythreshold NUMBER default 0,
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table pricegroups (
  pricegroup_nr varchar(38) PRIMARY KEY,
  pricegroupname VARCHAR2(120),
  pricegroupid NUMBER(19),
  active NUMBER(19) default 1,
  comment CLOB,
  workgroup_nr varchar(38),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table pricegroupusers (
  pricegroupusers_nr varchar(38) PRIMARY KEY,
  pricegroup_nr varchar(38),
  user_nr varchar(38),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX pricegroupuserspricegroup_nrIndex ON "PRICEGROUPUSERS" (pricegroup_nr);

CREATE INDEX pricegroupusersuser_nrIndex ON "PRICEGROUPUSERS" (user_nr);

create table pricetabledays (
  pricetableday_nr varchar(38) PRIMARY KEY,
  pricetable_nr varchar(38),
  weekday_start NUMBER(19),
  weekday_end NUMBER(19),
  date_fromtime DATE,
  date_tilltime DATE,
  factor NUMBER,
  active NUMBER(19) default 1,
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX pricetabledayspricetable_nrIndex ON "PRICETABLEDAYS" (pricetable_nr);

ALTER TABLE "PROJECTS" ADD "PRICETABLE_ID_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX projectspricetable_id_nrIndex ON "PROJECTS" ("PRICETABLE_ID_NR");

ALTER TABLE "USERS" ADD "PRICEGROUP_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userspricegroup_nrIndex ON "USERS" ("PRICEGROUP_NR");

ALTER TABLE "USERPROJECTS" ADD "PRICEGROUP_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userprojectspricegroup_nrIndex ON "USERPROJECTS" ("PRICEGROUP_NR");

ALTER TABLE "TIMES" ADD "PRICEGROUP_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timespricegroup_nrIndex ON "TIMES" ("PRICEGROUP_NR");

ALTER TABLE "CLIENTS" ADD "PRICETABLE_ID_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX clientspricetable_id_nrIndex ON "CLIENTS" ("PRICETABLE_ID_NR");

create table activities (
  activity_nr varchar(38) PRIMARY KEY,
  activityname VARCHAR2(80),
  shortcut VARCHAR2(5),
  color NUMBER(19),
  active NUMBER(19) default 1,
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

ALTER TABLE "TIMES" ADD "ACTIVITY_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timesactivity_nrIndex ON "TIMES" ("ACTIVITY_NR");

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED1" varchar2(80) NULL;

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED2" varchar2(80) NULL;

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED3" varchar2(80) NULL;

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED4" varchar2(80) NULL;

ALTER TABLE "PROJECTITEMS" ADD "USERDEFINED5" varchar2(80) NULL;

ALTER TABLE "TODO" ADD "USERDEFINED1" varchar2(80) NULL;

ALTER TABLE "TODO" ADD "USERDEFINED2" varchar2(80) NULL;

ALTER TABLE "TODO" ADD "USERDEFINED3" varchar2(80) NULL;

ALTER TABLE "TODO" ADD "USERDEFINED4" varchar2(80) NULL;

ALTER TABLE "TODO" ADD "USERDEFINED5" varchar2(80) NULL;

ALTER TABLE "INVOICES" ADD "INVOICETYPE" number(19) NULL DEFAULT 0;

ALTER TABLE "QUOTES" ADD "QUOTETYPE" number(19) NULL DEFAULT 0;

ALTER TABLE "PROJECTITEMS" ADD "APPROVEDBY_NR" varchar(38) NULL;

ALTER TABLE "PROJECTITEMS" ADD "DATE_APPROVED" date NULL;

ALTER TABLE "PROJECTITEMS" ADD "DATERANGE_PRICEPERHOUR_INTERN" number(19,4) NULL;

create table bookingarchives (
  bookingarchive_nr varchar(38) PRIMARY KEY,
  archivename VARCHAR2(80),
  comment CLOB,
  date_from DATE,
  date_till DATE,
  timestampcount NUMBER(19),
  projectitemcount NUMBER(19),
  timestampamount NUMBER(19,4),
  projectitemamount NUMBER(19,4),
  currency_lcid NUMBER(19),
  workgroup_nr varchar(38),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

ALTER TABLE "TIMES" ADD "BOOKINGARCHIVE_NR" varchar(38) NULL;

CREATE INDEX timesbookingarchive_nrIndex ON "TIMES" ("BOOKINGARCHIVE_NR");

ALTER TABLE "PROJECTITEMS" ADD "BOOKINGARCHIVE_NR" varchar(38) NULL;

CREATE INDEX projectitemsbookingarchive_nrIndex ON "PROJECTITEMS" ("BOOKINGARCHIVE_NR");

ALTER TABLE "TIMES" ADD "BA_TOTALPRICE_EXTERN" number(19,4) NULL;

ALTER TABLE "TIMES" ADD "BA_TOTALPRICE_INTERN" number(19,4) NULL;

ALTER TABLE "TIMES" ADD "BA_CURRENCY_LCID_EXTERN" number(19) NULL;

ALTER TABLE "TIMES" ADD "BA_PRICEPERUNIT_INTERN" number(19,4) NULL;

ALTER TABLE "TIMES" ADD "BA_PRICEPERUNIT_EXTERN" number(19,4) NULL;

ALTER TABLE "TIMES" ADD "BA_BILLINGUNIT_EXTERN" number(19) NULL;

ALTER TABLE "TIMES" ADD "BA_BILLINGUNIT_INTERN" number(19) NULL;

ALTER TABLE "TODO" ADD "TEXTFORMAT" number(19) NULL DEFAULT 0;

ALTER TABLE "CONTACTS" ADD "SALUTATION_INDIVIDUAL" varchar2(80) NULL;

ALTER TABLE "CONTACTS" ADD "VATID" varchar2(18) NULL;

ALTER TABLE "TIMES" ADD "TIMEZONEBIAS" number(19) NULL;

ALTER TABLE "TIMES" ADD "TIMEZONENAME" varchar2(32) NULL;

create table applogapps (
  applogapp_nr varchar(38) PRIMARY KEY,
  processname VARCHAR2(80),
  applicationname VARCHAR2(80),
  active NUMBER(19) default 1,
  blacklisted NUMBER(19) default 0,
  whitelisted NUMBER(19) default 0,
  delay NUMBER(19) default 0,
  color NUMBER(19),
  apploggroup_nr varchar(38),
  comment CLOB,
  date_created DATE,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table applog (
  applog_nr varchar(38) PRIMARY KEY,
  starttime DATE,
  endtime DATE,
  seconds NUMBER(19),
  windowtitle VARCHAR2(250),
  url VARCHAR2(250),
  documentname VARCHAR2(250),
  applogapp_nr varchar(38),
  user_nr varchar(38),
  project_nr varchar(38),
  todo_nr varchar(38),
  times_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE
);

create table apploggroups (
  apploggroup_nr varchar(38) PRIMARY KEY,
  groupname VARCHAR2(80),
  color NUMBER(19),
  comment CLOB,
  active NUMBER(19) default 1,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE
);

create table applogusers (
  apploguser_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  applogapp_nr varchar(38),
  active NUMBER(19) default 1,
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE
);

create table userphotos (
  userphoto_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  photo IMAGE,
  thumbnail IMAGE,
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX UserphotosIndex ON userphotos (user_nr);

ALTER TABLE "USERS" DROP COLUMN "PHOTO";

create table restapikeys (
  restapikey_nr varchar(38) PRIMARY KEY,
  keyname VARCHAR2(80),
  comment CLOB,
  ipwhitelist CLOB,
  ipblacklist CLOB,
  date_blocked DATE,
  date_validfrom DATE,
  date_validtill DATE,
  apilogactive NUMBER(19),
  date_logfrom DATE,
  date_logtill DATE,
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

create table restapilog (
  restapilog_nr varchar(38) PRIMARY KEY,
  restapikey_nr varchar(38),
  user_nr varchar(38),
  remoteaddress VARCHAR2(200),
  jwt CLOB,
  requesturl CLOB,
  requestpayload CLOB,
  response CLOB,
  requestheader CLOB,
  responseheader CLOB,
  requestmethod NUMBER(19),
  requestlength NUMBER(19),
  responselength NUMBER(19),
  duration NUMBER(19),
  type NUMBER(19),
  errormessage VARCHAR2(200),
  errorcode NUMBER(19),
  date_created DATE
);

create table usersettings (
  usersetting_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  TYPE NUMBER(19),
  settings CLOB,
  storniert DATE,
  lastchange DATE
);

ALTER TABLE "USERS" DROP COLUMN "SETTINGS";

ALTER TABLE "USERS" ADD "PASSWORD_" VARCHAR2(80) NULL;

ALTER TABLE "USERS" DROP COLUMN "PASSWORD";

ALTER TABLE "USERS" ADD "PASSWORD" VARCHAR2(80) NULL;

ALTER TABLE "USERS" DROP COLUMN "PASSWORD_";

ALTER TABLE "INVOICES" ADD "SKONTOPERCENTAGE" number NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "SKONTODAYS" number(19) NULL DEFAULT 0;

ALTER TABLE "QUOTES" ADD "SKONTOPERCENTAGE" number NULL DEFAULT 0;

ALTER TABLE "QUOTES" ADD "SKONTODAYS" number(19) NULL DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "IBAN" varchar2(40) NULL;

ALTER TABLE "CLIENTS" ADD "BIC" varchar2(20) NULL;

ALTER TABLE "CLIENTS" ADD "LEITWEGID" varchar2(25) NULL;

ALTER TABLE "CLIENTS" ADD "CREDITORID" varchar2(20) NULL;

ALTER TABLE "INVOICES" ADD "PRINTCOLUMNS" clob NULL;

ALTER TABLE "QUOTES" ADD "PRINTCOLUMNS" clob NULL;

ALTER TABLE "INVOICES" ADD "INVOICEOUTPUTTYPE" number(19) NULL DEFAULT 0;

ALTER TABLE "CLIENTS" ADD "INVOICEOUTPUTTYPE" number(19) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "XRECHNUNGTYPE" number(19) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "XRECHNUNGVERSION" number(19) NULL DEFAULT 1;

ALTER TABLE "INVOICES" ADD "DATE_INVOICEPERIOD_START" date NULL;

ALTER TABLE "INVOICES" ADD "DATE_INVOICEPERIOD_END" date NULL;

ALTER TABLE "INVOICEITEMS" ADD "ITEMPOSNUMBER" varchar2(20) NULL;

ALTER TABLE "QUOTEITEMS" ADD "ITEMPOSNUMBER" varchar2(20) NULL;

ALTER TABLE "USERS" ADD "ACTIVITY_NR" varchar(38) NULL;

ALTER TABLE "PROJECTS" ADD "TASKSONLY" number(19) NULL DEFAULT 0;

create table emailaccounts (
  emailaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  accountname VARCHAR2(200),
  hostname VARCHAR2(100),
  "USERNAME" VARCHAR2(50),
  "PASSWORD" VARCHAR2(50),
  sendername VARCHAR2(100),
  email_sender VARCHAR2(100),
  smtp_host VARCHAR2(100),
  smtp_username VARCHAR2(50),
  smtp_password VARCHAR2(50),
  date_lastcheck DATE,
  ssltype NUMBER(19) default 0,
  checkperiod NUMBER(19),
  protocol NUMBER(19) default 0,
  storniert DATE NULL,
  lastchange DATE NULL,
  date_created DATE
);

create table emailfolders (
  emailfolder_nr varchar(38) PRIMARY KEY,
  emailaccount_nr varchar(38),
  parentfolder_nr varchar(38),
  foldername VARCHAR2(128),
  messagecount NUMBER(19) default 0,
  unreadcount NUMBER(19) default 0,
  storniert DATE NULL,
  lastchange DATE NULL,
  date_created DATE
);

CREATE INDEX emailfoldersemailaccount_nrIndex ON "EMAILFOLDERS" (emailaccount_nr);

create table emails (
  email_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  contact_nr varchar(38),
  client_nr varchar(38),
  project_nr varchar(38),
  todo_nr varchar(38),
  emailaccount_nr varchar(38),
  emailfolder_nr varchar(38),
  mailUID VARCHAR2(80),
  subject VARCHAR2(255),
  body_html CLOB,
  body_text CLOB,
  bodyformat NUMBER(19) default 0,
  sendername VARCHAR2(250),
  email_sender VARCHAR2(250),
  email_recepient VARCHAR2(250),
  email_cc VARCHAR2(250),
  email_bcc VARCHAR2(250),
  email_reply VARCHAR2(250),
  "STATE" NUMBER(19) default 0,
  "FLAGS" NUMBER(19) default 0,
  emailtype NUMBER(19),
  "EMAILSIZE" NUMBER(19),
  attachmentcount NUMBER(19),
  failcounter NUMBER(19) default 0,
  date_tobesend DATE,
  date_sent DATE,
  date_send_failed DATE,
  storniert DATE NULL,
  lastchange DATE NULL,
  date_created DATE
);

CREATE INDEX emailsemailaccount_nrIndex ON "EMAILS" (emailaccount_nr);

CREATE INDEX emailsemailfolder_nrIndex ON "EMAILS" (emailfolder_nr);

CREATE INDEX emailsuser_nrIndex ON "EMAILS" (user_nr);

CREATE INDEX emailsclient_nrIndex ON "EMAILS" (client_nr);

CREATE INDEX emailsproject_nrIndex ON "EMAILS" (project_nr);

CREATE INDEX emailstodo_nrIndex ON "EMAILS" (todo_nr);

CREATE INDEX emailsdate_sentIndex ON "EMAILS" (date_sent);

create table emailattachments (
  emailattachment_nr varchar(38) PRIMARY KEY,
  email_nr varchar(38),
  filename VARCHAR2(255),
  content CLOB,
  filesize NUMBER(19),
  filedate DATE,
  mimetype NUMBER(19) default 0,
  cid VARCHAR2(128),
  disposition VARCHAR2(20),
  storniert DATE NULL,
  lastchange DATE NULL,
  date_created DATE
);

CREATE INDEX emailattachmentsemail_nrIndex ON "EMAILATTACHMENTS" (email_nr);

create table emaillog (
  emaillog_nr varchar(38) PRIMARY KEY,
  email_nr varchar(38),
  errormessage CLOB,
  errorcode NUMBER(19),
  storniert DATE NULL,
  lastchange DATE NULL,
  date_created DATE
);

CREATE INDEX emaillogemail_nrIndex ON "EMAILLOG" (email_nr);

ALTER TABLE "USERS" ADD "ACCESSMODE" number(19) NULL DEFAULT 1;

ALTER TABLE "PROJECTITEMS" ADD "DISCOUNTPERCENTAGE" number NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "INVOICENUMBER_" VARCHAR2(40) NULL;

ALTER TABLE "INVOICES" DROP COLUMN "INVOICENUMBER";

ALTER TABLE "INVOICES" ADD "INVOICENUMBER" VARCHAR2(40) NULL;

ALTER TABLE "INVOICES" DROP COLUMN "INVOICENUMBER_";

ALTER TABLE "INVOICES" ADD "REFERENCENUMBER" varchar2(40) NULL;

ALTER TABLE "INVOICES" ADD "DATE_DATEV_UPLOAD" date NULL;

ALTER TABLE "USERS" ADD "HASWORKTIME" number(19) NULL DEFAULT 0;

ALTER TABLE "HISTORY" DROP COLUMN "SYSTEM";

CREATE INDEX timestilltimeIndex ON "TIMES" (tilltime);

CREATE INDEX timesproject_nrtilltimeIndex ON "TIMES" (project_nr,tilltime);

create table worktimestampslog (
  worktimestampslog_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  worktimestamp_nr varchar(38),
  changemode NUMBER(19),
  stamptime DATE,
  stamptype NUMBER(19),
  stampmode NUMBER(19),
  ismanualentry NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38)
);

create table employments (
  employment_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  date_start DATE,
  date_end DATE,
  employmenttype NUMBER(19) default 0,
  positionname VARCHAR2(100),
  handicapped NUMBER(19) default 0,
  vacationdaysentitlement NUMBER default 0,
  vacationdaysentitlementfirstyear NUMBER default 0,
  initialovertimehours NUMBER default 0,
  department_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  holidaycalendar_nr varchar(38),
  workmodelweek_nr varchar(38),
  shortworkactive NUMBER(19) default 0,
  date_shortwork_start DATE,
  date_shortwork_end DATE,
  shortworkmodelweek_nr varchar(38),
  comment CLOB,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX employmentsuser_nrIndex ON "EMPLOYMENTS" (user_nr);

CREATE INDEX employmentsdate_startIndex ON "EMPLOYMENTS" (date_start);

create table companysites (
  companysite_nr varchar(38) PRIMARY KEY,
  sitename VARCHAR2(100),
  date_opened DATE,
  date_closed DATE,
  holidaycalendar_nr varchar(38),
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active NUMBER(19) default 1,
  comment CLOB,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table departments (
  department_nr varchar(38) PRIMARY KEY,
  departmentname VARCHAR2(100),
  date_opened DATE,
  date_closed DATE,
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active NUMBER(19) default 1,
  comment CLOB,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table workplaces (
  workplace_nr varchar(38) PRIMARY KEY,
  workplacename VARCHAR2(100),
  date_opened DATE,
  date_closed DATE,
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  department_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active NUMBER(19) default 1,
  comment CLOB,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table worktimestamps (
  worktimestamp_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  stamptime DATE,
  stamptype NUMBER(19) default 0,
  stampmode NUMBER(19) default 0,
  stampdevice NUMBER(19) default 0,
  ismanualentry NUMBER(19) default 0,
  isvirtual NUMBER(19) default 0,
  workplace_nr varchar(38),
  comment CLOB,
  worktimestamp_pair_nr varchar(38),
  worktimetotal_nr varchar(38),
  monthtotalrequest_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX worktimestampsuser_nrIndex ON "WORKTIMESTAMPS" (user_nr);

CREATE INDEX worktimestampsstamptimeIndex ON "WORKTIMESTAMPS" (stamptime);

create table worktimetotals (
  worktimetotal_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  fromtime DATE,
  tilltime DATE,
  actualhours NUMBER default 0,
  targethours NUMBER default 0,
  overtimehours NUMBER default 0,
  breakhours NUMBER default 0,
  shortworkhours NUMBER default 0,
  vacationhours NUMBER default 0,
  sickhours NUMBER default 0,
  surchargehours NUMBER default 0,
  hasmanualentries NUMBER(19) default 0,
  timestampcount NUMBER(19) default 0,
  absencetype_nr varchar(38),
  workmodelweek_nr varchar(38),
  comment CLOB,
  warningtags VARCHAR2(80),
  date_ignore_errors DATE,
  ignoredby_nr varchar(38),
  monthtotalrequest_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX worktimetotalsuser_nrIndex ON "WORKTIMETOTALS" (user_nr);

CREATE INDEX worktimetotalsfromtimeIndex ON "WORKTIMETOTALS" (fromtime);

CREATE INDEX worktimetotalstilltimeIndex ON "WORKTIMETOTALS" (tilltime);

create table monthtotalrequests (
  monthtotalrequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  "YEAR" NUMBER(19),
  "MONTH" NUMBER(19),
  date_begin DATE,
  date_end DATE,
  actualhours NUMBER default 0,
  targethours NUMBER default 0,
  overtimehours NUMBER default 0,
  breakhours NUMBER default 0,
  shortworkhours NUMBER default 0,
  vacationhours NUMBER default 0,
  sickhours NUMBER default 0,
  surchargehours NUMBER default 0,
  hasmanualentries NUMBER(19) default 0,
  timestampcount NUMBER(19) default 0,
  warningcount NUMBER(19) default 0,
  errorcount NUMBER(19) default 0,
  approvalstate NUMBER(19) default 0,
  rejectioncomment CLOB,
  date_rejected DATE,
  rejectedby_nr varchar(38),
  confirmedbyuser_nr varchar(38),
  date_confirmedbyuser DATE,
  approvedbysupervisor_nr varchar(38),
  date_approvedbysupervisor DATE,
  accountedby_nr varchar(38),
  date_accounted DATE,
  overtime_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX monthtotalrequestsuser_nrIndex ON "MONTHTOTALREQUESTS" (user_nr);

create table overtimeaccounts (
  overtimeaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  accounttype NUMBER(19) default 0,
  overflowaccounttype NUMBER(19) default 0,
  overflowhoursborder NUMBER default 0,
  totalhours NUMBER default 0,
  date_lastbooked DATE,
  date_closed DATE,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX overtimeaccountsuser_nrIndex ON "OVERTIMEACCOUNTS" (user_nr);

create table overtimes (
  overtime_nr varchar(38) PRIMARY KEY,
  overtimeaccount_nr varchar(38),
  totalhours NUMBER default 0,
  transferfrom_account_nr varchar(38),
  transferto_account_nr varchar(38),
  date_begin DATE,
  date_end DATE,
  manualentry NUMBER(19) default 0,
  comment CLOB,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table overtimerequests (
  overtimerequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  department_nr varchar(38),
  supervisor_nr varchar(38),
  date_from DATE,
  date_till DATE,
  totalhours NUMBER,
  reason CLOB,
  approvementstate NUMBER(19),
  revisedby_nr varchar(38),
  date_revised DATE,
  rejectedcomment CLOB,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table vacationaccounts (
  vacationaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  "YEAR" NUMBER(19),
  date_begin DATE,
  date_end DATE,
  date_closed DATE,
  daysentitlement NUMBER default 0,
  dayslastyear NUMBER default 0,
  hoursentitlement NUMBER default 0,
  hourslastyear NUMBER default 0,
  bonusdaysspecial NUMBER default 0,
  bonusdaysadditional NUMBER default 0,
  bonusdayseducational NUMBER default 0,
  daystaken NUMBER default 0,
  hourstaken NUMBER default 0,
  daysleft NUMBER default 0,
  hoursleft NUMBER default 0,
  accounttype NUMBER(19),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX vacationaccountsuser_nrIndex ON "VACATIONACCOUNTS" (user_nr);

create table vacationrequests (
  vacationrequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  department_nr varchar(38),
  supervisor_nr varchar(38),
  supervisor2_nr varchar(38),
  substitute_nr varchar(38),
  comment CLOB default NULL,
  date_begin DATE,
  date_end DATE,
  daystotal NUMBER default 0,
  daysneeded NUMBER default 0,
  absencetype_nr varchar(38),
  halfday_begin NUMBER(19) default 0,
  approvementstate NUMBER(19) default 0,
  approvedby_nr varchar(38),
  date_approved DATE,
  rejectedby_nr varchar(38),
  date_rejected DATE,
  rejectedcomment CLOB default NULL,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX vacationrequestsuser_nrIndex ON "VACATIONREQUESTS" (user_nr);

create table absenceblocks (
  absenceblock_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absencetype_nr varchar(38),
  date_from DATE,
  date_till DATE,
  days NUMBER default 0,
  hours NUMBER default 0,
  comment CLOB,
  date_requested DATE,
  date_approved DATE,
  approvedby_nr varchar(38),
  substitute_nr varchar(38),
  date_substitute_from DATE,
  date_substitute_till DATE,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX absenceblocksuser_nrIndex ON "ABSENCEBLOCKS" (user_nr);

create table absencedays (
  absenceday_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absenceblock_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  absencetype_nr varchar(38),
  itemdate DATE,
  hours NUMBER default 0,
  daytime NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX absencedaysuser_nrIndex ON "ABSENCEDAYS" (user_nr);

create table absencetypes (
  absencetype_nr varchar(38) PRIMARY KEY,
  shortcut VARCHAR2(5),
  absencetypename VARCHAR2(40),
  comment CLOB,
  category NUMBER(19) default 0,
  substituteneeded NUMBER(19) default 0,
  approvalneeded NUMBER(19) default 0,
  halfday NUMBER(19) default 0,
  color NUMBER(19) default 0,
  active NUMBER(19) default 1,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table holidaycalendars (
  holidaycalendar_nr varchar(38) PRIMARY KEY,
  calendarname VARCHAR2(80),
  state VARCHAR2(40),
  countrycode VARCHAR2(2),
  active NUMBER(19) default 1,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table holidays (
  holiday_nr varchar(38) PRIMARY KEY,
  holidaycalendar_nr varchar(38),
  holidaytemplate_nr varchar(38),
  "YEAR" NUMBER(19),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

CREATE INDEX holidaysyearIndex ON "HOLIDAYS" ("YEAR");

create table holidaytemplates (
  holidaytemplate_nr varchar(38) PRIMARY KEY,
  holidayname VARCHAR2(40),
  date_holiday DATE,
  halfday NUMBER(19) default 0,
  holidaytype NUMBER(19) default 0,
  countrycode VARCHAR2(20),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table workmodelweeks (
  workmodelweek_nr varchar(38) PRIMARY KEY,
  weekmodelname VARCHAR2(80),
  weekmodelshortcut VARCHAR2(10),
  hoursweek NUMBER,
  hoursmonth NUMBER,
  hoursmode NUMBER(19) default 0,
  active NUMBER(19) default 1,
  flextimeactive NUMBER(19) default 1,
  coretimeactive NUMBER(19) default 1,
  frametimeactive NUMBER(19) default 1,
  shortworkactive NUMBER(19) default 0,
  canworkonholidays NUMBER(19) default 0,
  canworkonvacation NUMBER(19) default 0,
  breakmode NUMBER(19) default 0,
  roundmode NUMBER(19) default 0,
  vacationvalueactive NUMBER(19) default 0,
  vacationvalue NUMBER default 0,
  comment CLOB,
  workmodelday1_nr varchar(38),
  workmodelday2_nr varchar(38),
  workmodelday3_nr varchar(38),
  workmodelday4_nr varchar(38),
  workmodelday5_nr varchar(38),
  workmodelday6_nr varchar(38),
  workmodelday7_nr varchar(38),
  overtimerule_nr varchar(38),
  breaktimerule_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table workmodeldays (
  workmodelday_nr varchar(38) PRIMARY KEY,
  daymodelname VARCHAR2(80),
  daymodelshortcut VARCHAR2(10),
  hoursday NUMBER default 0,
  shortworkhoursday NUMBER default 0,
  active NUMBER(19) default 1,
  coretime_from DATE,
  coretime_till DATE,
  frametime_from DATE,
  frametime_till DATE,
  flextime_from DATE,
  flextime_till DATE,
  presencemandatory NUMBER(19) default 0,
  shiftnumber NUMBER(19) default 0,
  flexibreakhours NUMBER,
  fixedbreak1_from DATE,
  fixedbreak1_till DATE,
  fixedbreak1_type NUMBER(19) default 0,
  fixedbreak1_hours NUMBER default 0,
  fixedbreak2_from DATE,
  fixedbreak2_till DATE,
  fixedbreak2_type NUMBER(19) default 0,
  fixedbreak2_hours NUMBER default 0,
  fixedbreak3_from DATE,
  fixedbreak3_till DATE,
  fixedbreak3_type NUMBER(19) default 0,
  fixedbreak3_hours NUMBER default 0,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table overtimerules (
  overtimerule_nr varchar(38) PRIMARY KEY,
  rulename VARCHAR2(80),
  ruleshortcut VARCHAR2(10),
  compensatedhoursday NUMBER default 0,
  compensatedhoursmonth NUMBER default 0,
  cuthours NUMBER default 0,
  cuthoursmode NUMBER(19) default 0,
  notifyhours NUMBER default 0,
  notifyhoursmode NUMBER(19) default 0,
  factor_saturday NUMBER(19) default 100,
  factor_sunday NUMBER(19) default 100,
  factor_holiday NUMBER(19) default 100,
  factor_extracharge50 NUMBER(19) default 50,
  factor_extracharge100 NUMBER(19) default 100,
  extracharge50_from DATE,
  extracharge50_till DATE,
  extracharge100_from DATE,
  extracharge100_till DATE,
  active NUMBER(19) default 1,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

create table breaktimerules (
  breaktimerule_nr varchar(38) PRIMARY KEY,
  breakrulename VARCHAR2(80),
  breakruleshortcut VARCHAR2(10),
  maximumworkhoursday NUMBER default 11,
  minimumbreakminutes NUMBER(19) default 0,
  minimumbreakmode NUMBER(19) default 2,
  minimumbreakshowhint NUMBER(19) default 1,
  rule1_workhours NUMBER default 0,
  rule1_breakminutes NUMBER(19) default 0,
  rule2_workhours NUMBER default 0,
  rule2_breakminutes NUMBER(19) default 0,
  rule3_workhours NUMBER default 0,
  rule3_breakminutes NUMBER(19) default 0,
  active NUMBER(19) default 1,
  breakrulemode NUMBER(19) default 2,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  storniertvon_nr varchar(38),
  lastchange DATE,
  lastchangeby_nr varchar(38)
);

ALTER TABLE "ABSENCEBLOCKS" ADD "HALFDAY_BEGIN" number(19) NULL DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DATERANGE_TODO_NR" varchar(38) NULL;

ALTER TABLE "USERS" ADD "CARDNUMBER" varchar2(30) NULL;

create table stampcards (
  stampcard_nr varchar(38) PRIMARY KEY,
  cardnumber VARCHAR2(40),
  stampcardname VARCHAR2(40),
  comment CLOB,
  active NUMBER(19) default 1,
  cardid NUMBER(19),
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

create table stampcardusers (
  stampcarduser_nr varchar(38) PRIMARY KEY,
  stampcard_nr varchar(38),
  user_nr varchar(38),
  active NUMBER(19) default 1,
  date_valid_begin DATE,
  date_valid_end DATE,
  date_firstused DATE,
  date_lastused DATE,
  usecount NUMBER(19) default 0,
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX stampcardusersuser_nrIndex ON "STAMPCARDUSERS" (user_nr);

CREATE INDEX stampcardusersstampcard_nrIndex ON "STAMPCARDUSERS" (stampcard_nr);

create table cardreaders (
  cardreader_nr varchar(38) PRIMARY KEY,
  ip VARCHAR2(20),
  readername VARCHAR2(40),
  modelname VARCHAR2(40),
  port NUMBER(19) default 8000,
  id NUMBER(19),
  serial NUMBER(19),
  activemode NUMBER(19) default 0,
  activemodeport NUMBER(19) default 8000,
  PollingInterval NUMBER(19) default 5,
  Timeout NUMBER(19) default 3000,
  firmwareversion VARCHAR2(20),
  comment CLOB,
  active NUMBER(19) default 1,
  creator_nr varchar(38),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX cardreadersserialIndex ON "CARDREADERS" (serial);

create table cardreaderlog (
  cardreaderlog_nr varchar(38) PRIMARY KEY,
  cardreader_nr varchar(38),
  logtype NUMBER(19) default 0,
  errornumber NUMBER(19),
  errortext VARCHAR2(80),
  logmessage CLOB,
  firmwareversion VARCHAR2(20),
  date_created DATE,
  storniert DATE,
  lastchange DATE
);

CREATE INDEX cardreaderlogcardreader_nrIndex ON "CARDREADERLOG" (cardreader_nr);

create table cardreadercommands (
  cardreadercommand_nr varchar(38) PRIMARY KEY,
  cardreader_nr varchar(38),
  commandtype NUMBER(19) default 0,
  commandnumber NUMBER(19),
  commandparameter VARCHAR2(200),
  errornumber NUMBER(19),
  errortext VARCHAR2(80),
  date_tobeexecuted DATE,
  date_executed DATE,
  date_success DATE,
  failcounter NUMBER(19) default 0,
  date_created DATE
);

CREATE INDEX cardreadercommandscardreader_nrIndex ON "CARDREADERCOMMANDS" (cardreader_nr);

ALTER TABLE "INVOICES" ADD "VATMODE" number(19) NULL;

ALTER TABLE "QUOTES" ADD "VATMODE" number(19) NULL;

ALTER TABLE "INVOICES" ADD "PAYMENT_PREPAID" number(19,4) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "PREDECESSOR_INVOICE_NR" varchar(38) NULL;

ALTER TABLE "INVOICES" ADD "PREDECESSOR_INVOICENUMBER" varchar2(40) NULL;

ALTER TABLE "INVOICES" ADD "PREDECESSOR_ORDERPOS" number(19) NULL;

ALTER TABLE "INVOICES" ADD "ADDITIONALFIELDS" clob NULL;

ALTER TABLE "INVOICEITEMS" ADD "PARTIALPAYMENTINVOICENUMBER" varchar2(40) NULL;

ALTER TABLE "INVOICEITEMS" ADD "DOWNPAYMENTPRICE" number(19,4) NULL DEFAULT 0;

ALTER TABLE "INVOICEITEMS" ADD "DOWNPAYMENTPERCENTAGE" number NULL DEFAULT 100;

ALTER TABLE "INVOICEITEMS" ADD "PRICESUM" number(19,4) NULL DEFAULT 0;

ALTER TABLE "INVOICES" ADD "FRAMECONTRACTNUMBER" varchar2(40) NULL;

ALTER TABLE "EMPLOYMENTS" ADD "SUPERVISORMODE" number(19) NULL;

ALTER TABLE "EMPLOYMENTS" ADD "SHIFTMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "EMPLOYMENTS" ADD "EVENWORKMODELWEEK_NR" varchar(38) NULL;

ALTER TABLE "EMPLOYMENTS" ADD "ODDWORKMODELWEEK_NR" varchar(38) NULL;

ALTER TABLE "VACATIONREQUESTS" ADD "APPROVER_NR" varchar(38) NULL;

ALTER TABLE "VACATIONREQUESTS" ADD "CHECKEDBY_NR" varchar(38) NULL;

ALTER TABLE "VACATIONREQUESTS" ADD "DATE_CHECKED" date NULL;

ALTER TABLE "TODO" ADD "INCHARGE_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table absencedayslog (
  absencedayslog_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absenceday_nr varchar(38),
  changemode NUMBER(19),
  itemdate DATE,
  hours NUMBER default 0,
  daytime NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38)
);

ALTER TABLE "SYSTEM" ADD "PROJECTTYPEMODE" number(19) NULL DEFAULT 0;

create table workgroupprojecttypes (
  workgroupprojecttype_nr varchar(38) PRIMARY KEY,
  projecttype_nr varchar(38),
  workgroup_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table workareas (
  workarea_nr varchar(38) PRIMARY KEY,
  workareaname VARCHAR2(200),
  shortcut VARCHAR2(10),
  active NUMBER(19) default 1,
  color NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table workprocesses (
  workprocess_nr varchar(38) PRIMARY KEY,
  workprocessname VARCHAR2(200),
  shortcut VARCHAR2(10),
  active NUMBER(19) default 1,
  color NUMBER(19) default 0,
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table workareaprocesses (
  workareaprocess_nr varchar(38) PRIMARY KEY,
  workarea_nr varchar(38),
  workprocess_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

create table workprocessactivities (
  workprocessactivity_nr varchar(38) PRIMARY KEY,
  workprocess_nr varchar(38),
  activity_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  storniert DATE,
  lastchange DATE
);

ALTER TABLE "OVERTIMEACCOUNTS" ADD "OVERFLOWACTIVE" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY1" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY2" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY3" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY4" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY5" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY6" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKMODELWEEKS" ADD "ISFIXEDWORKDAY7" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKMODELDAYS" ADD "DAYMODE" number(19) NULL DEFAULT 0;

ALTER TABLE "WORKPLACES" ADD "SHORTCUT" varchar2(10) NULL;

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED1" varchar2(80) NULL;

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED2" varchar2(80) NULL;

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED3" varchar2(80) NULL;

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED4" varchar2(80) NULL;

ALTER TABLE "CATALOGITEMS" ADD "USERDEFINED5" varchar2(80) NULL;

ALTER TABLE "PROJECTITEMS" ADD "WORKAREA_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "PROJECTITEMS" ADD "WORKPROCESS_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "TIMES" ADD "TICKETNUMBER" varchar2(20) NULL;

ALTER TABLE "TIMES" ADD "WORKAREA_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE "TIMES" ADD "WORKPROCESS_NR" varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX worktimestampsuser_nrstamptimeIndex ON "WORKTIMESTAMPS" (user_nr,stamptime);

CREATE INDEX worktimestampsuser_nrworktimestamp_pair_nrIndex ON "WORKTIMESTAMPS" (user_nr,worktimestamp_pair_nr);

CREATE INDEX worktimetotalsuser_nrfromtimeIndex ON "WORKTIMETOTALS" (user_nr,fromtime);

CREATE INDEX projectsparent_project_nrIndex ON "PROJECTS" (parent_project_nr);

CREATE INDEX timesproject_nrfromtimeIndex ON "TIMES" (project_nr,fromtime);

CREATE INDEX timesinvoiceitem_nrIndex ON "TIMES" (invoiceitem_nr);

create table mailimports (
  mailimport_nr varchar(38) PRIMARY KEY,
  mailkey VARCHAR2(250),
  mailsource VARCHAR2(200),
  mailfolder VARCHAR2(250),
  targetkind NUMBER(19) default 0,
  target_nr varchar(38),
  date_created DATE,
  creator_nr varchar(38),
  lastchange DATE
);

CREATE INDEX mailimportsmailkeyIndex ON "MAILIMPORTS" (mailkey);

CREATE INDEX mailimportstarget_nrIndex ON "MAILIMPORTS" (target_nr);

CREATE INDEX userscardnumberIndex ON "USERS" (cardnumber);

