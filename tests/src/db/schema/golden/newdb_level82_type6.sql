create table "system" ( system_nr varchar(38) PRIMARY KEY, database_nr varchar(38), patchlevel  INT default 0, usepassword INT default 0, isdemodb INT default 0, settings TEXT, serverip VARCHAR(40), lastchange TIMESTAMP, lastbackup TIMESTAMP, datainfoext BYTEA, userfields TEXT, invoice_next_number INT default 1, DBLanguageID INT, logbookmode INT default 1, messagingactive INT default 0, messaginginterval INT default 5);

create table patchlog ( patchlog_nr varchar(38) PRIMARY KEY, date_created TIMESTAMP, username VARCHAR(20) NULL, oldpatchlevel INT, newpatchlevel INT, appname VARCHAR(80) NULL, appversion VARCHAR(20) NULL, successfull INT, errors TEXT NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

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

