create table "SYSTEM" ( system_nr varchar(38) PRIMARY KEY, database_nr varchar(38), patchlevel  NUMBER(19) default 0, usepassword NUMBER(19) default 0, isdemodb NUMBER(19) default 0, settings CLOB, serverip VARCHAR2(40), lastchange DATE, lastbackup DATE, datainfoext IMAGE, userfields CLOB, invoice_next_number NUMBER(19) default 1, DBLanguageID NUMBER(19), logbookmode NUMBER(19) default 1, messagingactive NUMBER(19) default 0, messaginginterval NUMBER(19) default 5);

create table patchlog ( patchlog_nr varchar(38) PRIMARY KEY, date_created DATE, username VARCHAR2(20) NULL, oldpatchlevel NUMBER(19), newpatchlevel NUMBER(19), appname VARCHAR2(80) NULL, appversion VARCHAR2(20) NULL, successfull NUMBER(19), errors CLOB NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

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

