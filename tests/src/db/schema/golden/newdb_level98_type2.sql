drop table _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table `system` ( system_nr varchar(38) PRIMARY KEY, database_nr varchar(38), patchlevel  INT(10) default 0, usepassword INT(10) default 0, isdemodb INT(10) default 0, settings LONGTEXT CHARSET utf8, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, userfields LONGTEXT CHARSET utf8, invoice_next_number INT(10) default 1, DBLanguageID INT(10), logbookmode INT(10) default 1, messagingactive INT(10) default 0, messaginginterval INT(10) default 5);

create table patchlog ( patchlog_nr varchar(38) PRIMARY KEY, date_created DATETIME, username NVARCHAR(20) NULL, oldpatchlevel INT(10), newpatchlevel INT(10), appname NVARCHAR(80) NULL, appversion NVARCHAR(20) NULL, successfull INT(10), errors LONGTEXT CHARSET utf8 NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

drop table _temptable;

create table _temptable (feld1 varchar(1));

drop table _temptable;

create table users (
  user_nr varchar(38) PRIMARY KEY,
  lastname NVARCHAR(50),
  firstname NVARCHAR(50),
  shortcut NVARCHAR(50),
  `password` NVARCHAR(80) NULL,
  email NVARCHAR(128) NULL,
  persnr INT(10) NULL,
  admin INT(10) NULL default 0,
  active INT(10) NULL default 1,
  activeproject_nr varchar(38) NULL,
  lastactiveproject_nr varchar(38) NULL,
  activetodo_nr varchar(38) NULL,
  lastactivetodo_nr varchar(38) NULL,
  securitylevel INT(10) NULL default 0,
  hasreporting INT(10) NULL default 0,
  billingunit INT(10) NULL default 60,
  priceperbillingunit DOUBLE NULL default 0,
  priceperbillingunitinternal DOUBLE NULL default 0,
  daysweek INT(10) NULL default 5,
  hoursday DOUBLE NULL default 8,
  hoursdayplan DOUBLE NULL default 7,
  isloggedin INT(10) NULL default 0,
  lastlogin DATETIME NULL,
  lastlogout DATETIME NULL,
  logincomputer NVARCHAR(80) NULL,
  logincomputerspermitted NVARCHAR(80) NULL,
  changepwonlogin INT(10) NULL default 0,
  costcenter NVARCHAR(20) NULL,
  sendemailreportsto NVARCHAR(200) NULL,
  settings LONGTEXT CHARSET utf8 NULL,
  date_created DATETIME NULL,
  creator_nr varchar(38) NULL,
  storniert DATETIME NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange DATETIME NULL
);

create table projecttypes (
  projecttype_nr varchar(38) PRIMARY KEY,
  typename NVARCHAR(80),
  icon INT(10),
  active INT(10) default 1,
  description NVARCHAR(255) NULL,
  date_created DATETIME,
  creator_nr varchar(38) NULL,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME
);

create table todogroups (
  todogroup_nr varchar(38) PRIMARY KEY,
  groupname NVARCHAR(80),
  color INT(10),
  storniert DATETIME,
  lastchange DATETIME
);

create table todocategory (
  todocategory_nr varchar(38) PRIMARY KEY,
  categoryname NVARCHAR(80),
  comment NVARCHAR(80) NULL,
  color INT(10),
  active INT(10) default 1,
  storniert DATETIME,
  lastchange DATETIME
);

create table rights (
  right_nr varchar(38) PRIMARY KEY,
  rightname NVARCHAR(160),
  rightsgroup INT(10) default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table usergroups (
  usergroup_nr varchar(38) PRIMARY KEY,
  groupname NVARCHAR(80),
  description NVARCHAR(255) NULL,
  isdefault INT(10) default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table usergrouprights (
  usergroupright_nr varchar(38) PRIMARY KEY,
  right_nr varchar(38),
  usergroup_nr varchar(38),
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table userusergroups (
  userusergroup_nr varchar(38) PRIMARY KEY,
  usergroup_nr varchar(38),
  user_nr varchar(38),
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table workgroups (
  workgroup_nr varchar(38) PRIMARY KEY,
  groupname NVARCHAR(80),
  icon INT(10),
  description NVARCHAR(255) NULL,
  isdefault INT(10) default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table workgroupusers (
  workgroupuser_nr varchar(38) PRIMARY KEY,
  workgroup_nr varchar(38),
  user_nr varchar(38),
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table clients (
  client_nr varchar(38) PRIMARY KEY,
  info LONGTEXT CHARSET utf8 NULL,
  clientreference NVARCHAR(20) NULL,
  clientid INT(10) NULL,
  active INT(10) default 1,
  clientname NVARCHAR(100) NULL,
  vatid NVARCHAR(18) NULL,
  hasvat INT(10) default 1,
  relationstate INT(10) default 0,
  relationstatedate DATETIME NULL,
  relationcomment LONGTEXT CHARSET utf8 NULL,
  keywords NVARCHAR(80) NULL,
  billingunit INT(10) default 60,
  priceperbillingunit DOUBLE default 0,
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
  creator_nr varchar(38) NULL,
  storniert DATETIME NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange DATETIME NULL
);

create table contacts (
  contact_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  contacttype INT(10),
  name NVARCHAR(50) NULL,
  description NVARCHAR(50) NULL,
  comment LONGTEXT CHARSET utf8 NULL,
  active INT(10) default 1,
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
  salutation INT(10),
  title NVARCHAR(20),
  birthday DATETIME NULL,
  textualaddress LONGTEXT CHARSET utf8 NULL,
  imported INT(10) default 0,
  date_created DATETIME NULL,
  creator_nr varchar(38),
  storniert DATETIME NULL,
  storniertvon_nr varchar(38),
  lastchange DATETIME NULL
);

ALTER TABLE `contacts` ADD FOREIGN KEY (`client_nr`) REFERENCES `clients`(`client_nr`);

create table projects (
  project_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  user_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  subprojectorder INT(10) default 0,
  projectname NVARCHAR(80),
  startdate DATETIME,
  enddate DATETIME,
  datestarted DATETIME,
  datefinished DATETIME,
  timeactivated DATETIME,
  minutesneeded INT(10) default 0,
  minutesestimated INT(10) default 0,
  priority INT(10) default 3,
  progress INT(10) default 0,
  state INT(10) default 0,
  projectnumber NVARCHAR(25) NULL,
  comment LONGTEXT CHARSET utf8 NULL,
  description NVARCHAR(255),
  color INT(10),
  shortcut INT(10),
  timeaccount INT(10) default 0,
  teamproject INT(10) default 0,
  roundmode INT(10) default 0,
  getpricefrom INT(10) default 0,
  accountmode INT(10) default 2,
  flatrateprice DOUBLE NULL default 0,
  billingunit INT(10) default 60,
  priceperbillingunit DOUBLE default 0,
  fulltimestampthreshold INT(10) default 0,
  fulltimestampmode INT(10) default 0,
  projecttype_nr varchar(38) NULL default '{11111111-1111-1111-1111-111111111111}',
  parent_project_nr varchar(38) NULL,
  addhistorymode INT(10) default 0,
  addhistorytext LONGTEXT CHARSET utf8 NULL,
  addtimestampmode INT(10) default 0,
  addtimestamptext LONGTEXT CHARSET utf8 NULL,
  progressmode INT(10) NULL,
  progressquery INT(10) NULL default 0,
  notifyonprogress INT(10) default 0,
  notifyonstatechange INT(10) default 0,
  notifyonquickreport INT(10) default 0,
  notifyonprogressvalue INT(10) NULL,
  notifyonprogresstext LONGTEXT CHARSET utf8 NULL,
  notifyonquickreporttext LONGTEXT CHARSET utf8 NULL,
  notifyonstatechangetext LONGTEXT CHARSET utf8 NULL,
  notifyonprogressrecepients NVARCHAR(255) NULL,
  notifyonquickreportrecepients NVARCHAR(255) NULL,
  notifyonstatechangerecepients NVARCHAR(255) NULL,
  menuitem INT(10) NULL default 0,
  submenu INT(10) default 0,
  blinking INT(10) default 0,
  noidlepause INT(10) default 0,
  archived DATETIME NULL,
  date_created DATETIME NULL,
  creator_nr varchar(38) NULL,
  storniert DATETIME NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange DATETIME NULL
);

CREATE INDEX projectsproject_nrIndex ON `projects` (project_nr);

CREATE INDEX projectsuser_nrIndex ON `projects` (user_nr);

ALTER TABLE `projects` ADD FOREIGN KEY (`projecttype_nr`) REFERENCES `projecttypes`(`projecttype_nr`);

ALTER TABLE `projects` ADD FOREIGN KEY (`client_nr`) REFERENCES `clients`(`client_nr`);

create table notes (
  note_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  project_nr varchar(38),
  subject NVARCHAR(80) NULL,
  `text` LONGTEXT CHARSET utf8 NULL,
  date_created DATETIME NULL,
  creator_nr varchar(38),
  storniert DATETIME NULL,
  storniertvon_nr varchar(38),
  lastchange DATETIME
);

CREATE INDEX notesclient_nrIndex ON `notes` (client_nr);

CREATE INDEX notesproject_nrIndex ON `notes` (project_nr);

ALTER TABLE `notes` ADD FOREIGN KEY (`client_nr`) REFERENCES `clients`(`client_nr`);

create table todo (
  todo_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate DATETIME,
  donedate DATETIME,
  readdate DATETIME,
  priority INT(10) NULL default 3,
  todotype INT(10) NULL default 0,
  todonumber INT(10),
  progress INT(10) NULL default 0,
  taskstate INT(10) NULL default 0,
  taskstatecomment LONGTEXT CHARSET utf8 NULL,
  `text` NVARCHAR(128) NULL,
  `comment` LONGTEXT CHARSET utf8 NULL,
  tobedonefrom DATETIME,
  tobedonetill DATETIME,
  color INT(10),
  minutesestimated INT(10) NULL default 0,
  minutesneeded INT(10) NULL default 0,
  todocategory_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME
);

CREATE INDEX todotodo_nrIndex ON `todo` (todo_nr);

CREATE INDEX todoproject_nrIndex ON `todo` (project_nr);

CREATE INDEX todouser_nrIndex ON `todo` (user_nr);

CREATE INDEX todoitemdateIndex ON `todo` (itemdate);

ALTER TABLE `todo` ADD FOREIGN KEY (`project_nr`) REFERENCES `projects`(`project_nr`);

ALTER TABLE `todo` ADD FOREIGN KEY (`user_nr`) REFERENCES `users`(`user_nr`);

create table times (
  times_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38) NULL,
  user_nr varchar(38) NULL,
  itemdate DATETIME NULL,
  fromtime DATETIME,
  tilltime DATETIME,
  minutesneeded INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  manualentry INT(10) default 0,
  state INT(10) default 0,
  fulltimestampmode INT(10) default 0,
  tilltimebeforerounding DATETIME NULL,
  todo_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  projectitem_nr varchar(38) NULL,
  invoiceitem_nr varchar(38) NULL,
  creator_nr varchar(38) NULL,
  storniert DATETIME NULL,
  storniertvon_nr varchar(38),
  lastchange DATETIME NULL,
  lastchangeby_nr varchar(38) NULL
);

CREATE INDEX timestimes_nrIndex ON `times` (times_nr);

CREATE INDEX timesproject_nrIndex ON `times` (project_nr);

CREATE INDEX timesuser_nrIndex ON `times` (user_nr);

CREATE INDEX timestodo_nrIndex ON `times` (todo_nr);

ALTER TABLE `times` ADD FOREIGN KEY (`project_nr`) REFERENCES `projects`(`project_nr`);

ALTER TABLE `times` ADD FOREIGN KEY (`user_nr`) REFERENCES `users`(`user_nr`);

ALTER TABLE `times` ADD FOREIGN KEY (`todo_nr`) REFERENCES `todo`(`todo_nr`);

create table history (
  history_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate DATETIME,
  `text` LONGTEXT CHARSET utf8 NULL,
  todo_nr varchar(38) NULL,
  times_nr varchar(38) NULL,
  `system` INT(10) default 0,
  date_created DATETIME NULL,
  creator_nr varchar(38) NULL,
  storniert DATETIME NULL,
  storniertvon_nr varchar(38) NULL,
  lastchange DATETIME NULL
);

CREATE INDEX historyhistory_nrIndex ON `history` (history_nr);

CREATE INDEX historyproject_nrIndex ON `history` (project_nr);

CREATE INDEX historyuser_nrIndex ON `history` (user_nr);

CREATE INDEX historyitemdateIndex ON `history` (itemdate);

ALTER TABLE `history` ADD FOREIGN KEY (`project_nr`) REFERENCES `projects`(`project_nr`);

ALTER TABLE `history` ADD FOREIGN KEY (`user_nr`) REFERENCES `users`(`user_nr`);

create table documentfolders (
  documentfolder_nr varchar(38) PRIMARY KEY,
  foldername NVARCHAR(80),
  comment LONGTEXT CHARSET utf8 NULL,
  parent_document_folder_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table documents (
  document_nr varchar(38) PRIMARY KEY,
  originaldocument_nr varchar(38),
  title NVARCHAR(80) NULL,
  filename NVARCHAR(255),
  filecontent LONGBLOB NULL,
  filedate DATETIME NULL,
  filesize INT(10) NULL,
  version NVARCHAR(10) NULL,
  keywords NVARCHAR(255) NULL,
  `password` NVARCHAR(80) NULL,
  state INT(10) default 0,
  type INT(10) NULL,
  documentfolder_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  documentnumber INT(10) NULL,
  comment LONGTEXT CHARSET utf8 NULL,
  securitylevel INT(10) default 0,
  parameter NVARCHAR(255) NULL,
  projectglobal INT(10) default 0,
  showintimepanel INT(10) default 0,
  checkedoutdate DATETIME NULL,
  checkedoutby_nr varchar(38) NULL,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  lastchangeby_nr varchar(38) NULL,
  creator_nr varchar(38) NULL,
  date_created DATETIME NULL
);

create table documentprojects (
  documentproject_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  document_nr varchar(38),
  parent_project_nr varchar(38),
  client_nr varchar(38),
  date_created DATETIME NULL,
  creator_nr varchar(38),
  storniert DATETIME NULL,
  lastchange DATETIME
);

CREATE INDEX documentprojectsdocument_nrIndex ON `documentprojects` (document_nr);

CREATE INDEX documentprojectsproject_nrIndex ON `documentprojects` (project_nr);

CREATE INDEX documentprojectsclient_nrIndex ON `documentprojects` (client_nr);

ALTER TABLE `documentprojects` ADD FOREIGN KEY (`project_nr`) REFERENCES `projects`(`project_nr`);

ALTER TABLE `documentprojects` ADD FOREIGN KEY (`client_nr`) REFERENCES `clients`(`client_nr`);

create table projectprogress (
  projectprogress_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  itemdate DATETIME,
  state INT(10),
  progress INT(10),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectprogressproject_nrIndex ON `projectprogress` (project_nr);

ALTER TABLE `projectprogress` ADD FOREIGN KEY (`project_nr`) REFERENCES `projects`(`project_nr`);

ALTER TABLE `projectprogress` ADD FOREIGN KEY (`user_nr`) REFERENCES `users`(`user_nr`);

create table reportpresets (
  ReportPreset_Nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  report_nr varchar(38),
  filename NVARCHAR(80),
  presetname NVARCHAR(80),
  presets LONGTEXT CHARSET utf8
);

create table reports (
  report_nr varchar(38) PRIMARY KEY,
  reportname NVARCHAR(80),
  description LONGTEXT CHARSET utf8,
  filename NVARCHAR(255),
  securitylevel INT(10),
  storniert DATETIME,
  lastchange DATETIME
);

create table reportgroups (
  reportgroup_nr varchar(38) PRIMARY KEY,
  groupname NVARCHAR(80),
  description LONGTEXT CHARSET utf8,
  storniert DATETIME,
  lastchange DATETIME
);

create table reportreportgroups (
  reportreportgroup_nr varchar(38) PRIMARY KEY,
  report_nr varchar(38),
  reportgroup_nr varchar(38),
  visible INT(10) default 1,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX reportreportgroupsreportgroup_nrIndex ON `reportreportgroups` (reportgroup_nr);

CREATE INDEX reportreportgroupsreport_nrIndex ON `reportreportgroups` (report_nr);

create table reportworkgroups (
  reportworkgroup_nr varchar(38) PRIMARY KEY,
  report_nr varchar(38),
  workgroup_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX reportworkgroupsWorkgroup_NrIndex ON `reportworkgroups` (Workgroup_Nr);

CREATE INDEX reportworkgroupsreport_nrIndex ON `reportworkgroups` (report_nr);

create table syncdefs (
  syncdef_nr varchar(38) PRIMARY KEY,
  tablename NVARCHAR(50),
  fieldnames LONGTEXT CHARSET utf8,
  order_id INT(10),
  lastchange DATETIME
);

create table syncclients (
  syncclient_nr varchar(38) PRIMARY KEY,
  clientdatabase_nr varchar(38),
  serverdatabase_nr varchar(38),
  user_nr varchar(38),
  date_created DATETIME,
  params LONGTEXT CHARSET utf8,
  IsActive INT(10),
  LastSyncDate DATETIME,
  lastchange DATETIME,
  storniert DATETIME
);

CREATE INDEX syncclientsuser_nrIndex ON `syncclients` (user_nr);

create table syncruns (
  syncrun_nr varchar(38) PRIMARY KEY,
  syncclient_nr varchar(38),
  serverrun_id INT(10),
  serverdatabase_nr varchar(38),
  timestart DATETIME,
  timeend DATETIME,
  patchlevel INT(10),
  appname NVARCHAR(80),
  appversion NVARCHAR(20),
  errors INT(10),
  warnings INT(10),
  syncmode INT(10),
  outputfilename NVARCHAR(255)
);

CREATE INDEX syncrunsserverdatabase_nrIndex ON `syncruns` (serverdatabase_nr);

CREATE INDEX syncrunssyncclient_nrIndex ON `syncruns` (syncclient_nr);

CREATE INDEX syncrunstimestartIndex ON `syncruns` (timestart);

CREATE INDEX syncrunstimeendIndex ON `syncruns` (timeend);

create table syncitems (
  syncitem_nr varchar(38) PRIMARY KEY,
  syncclient_nr varchar(38),
  tablename NVARCHAR(50),
  guid_nr varchar(38),
  server INT(10),
  result INT(10),
  lastchange DATETIME
);

CREATE INDEX syncitemssyncclient_nrIndex ON `syncitems` (syncclient_nr);

create table synclog (
  synclog_nr varchar(38) PRIMARY KEY,
  syncrun_nr varchar(38),
  tablename NVARCHAR(50),
  guid_nr varchar(38),
  user_nr varchar(38),
  date_created DATETIME
);

CREATE INDEX syncloguser_nrIndex ON `synclog` (user_nr);

create table itemcategory (
  itemcategory_nr varchar(38) PRIMARY KEY,
  itemcategoryname NVARCHAR(80),
  color INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table itemunits (
  itemunit_nr varchar(38) PRIMARY KEY,
  itemunitname NVARCHAR(80),
  shortcut NVARCHAR(8),
  active INT(10),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table catalogitems (
  catalogitem_nr varchar(38) PRIMARY KEY,
  itemname NVARCHAR(200),
  itemnumber INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  vatpercentage DOUBLE,
  itemcategory_nr varchar(38),
  itemunit_nr varchar(38),
  accountable INT(10),
  active INT(10),
  price_payable DOUBLE,
  price_accountable DOUBLE,
  quantity DOUBLE,
  storniert DATETIME,
  lastchange DATETIME
);

create table clientcategory (
  clientcategory_nr varchar(38) PRIMARY KEY,
  categoryname NVARCHAR(80),
  comment LONGTEXT CHARSET utf8 NULL,
  active INT(10),
  storniert DATETIME,
  lastchange DATETIME
);

create table clientclientcategory (
  clientclientcategory_nr varchar(38) PRIMARY KEY,
  client_nr varchar(38),
  clientcategory_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX clientclientcategoryclientcategory_nrIndex ON `clientclientcategory` (clientcategory_nr);

create table clientselection (
  clientselection_nr varchar(38) PRIMARY KEY,
  selectionname NVARCHAR(80),
  comment LONGTEXT CHARSET utf8 NULL,
  selectioncount INT(10),
  selectionguids LONGTEXT CHARSET utf8 NULL,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table reminders (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename NVARCHAR(50),
  guid_nr varchar(38),
  user_nr varchar(38),
  date_due DATETIME,
  state INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX remindersuser_nrIndex ON `reminders` (user_nr);

CREATE INDEX reminderstablenameIndex ON `reminders` (tablename);

create table projectitems (
  projectitem_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  catalogitem_nr varchar(38),
  itemdate DATETIME,
  projectitemname NVARCHAR(200),
  comment LONGTEXT CHARSET utf8 NULL,
  location NVARCHAR(160) NULL,
  accountable INT(10),
  quantity DOUBLE,
  price_accountable DOUBLE,
  price_payable DOUBLE,
  itemunit_nr varchar(38),
  daterange_from DATETIME,
  daterange_till DATETIME,
  daterange_minutesneeded INT(10),
  daterange_subprojects INT(10),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectitemsuser_nrIndex ON `projectitems` (user_nr);

CREATE INDEX projectitemsproject_nrIndex ON `projectitems` (project_nr);

create table invoices (
  invoice_nr varchar(38) PRIMARY KEY,
  invoicedate DATETIME,
  invoicename NVARCHAR(80),
  invoicenumber NVARCHAR(40),
  invoicecomment LONGTEXT CHARSET utf8 NULL,
  date_due DATETIME,
  date_printed DATETIME,
  date_payed DATETIME,
  date_reminder DATETIME,
  client_nr varchar(38),
  project_nr varchar(38),
  total DOUBLE,
  vat DOUBLE,
  hasvat INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  contact_nr varchar(38),
  shipping_contact_nr varchar(38),
  paymentterms NVARCHAR(120) NULL,
  templatename NVARCHAR(80) NULL,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX invoicesclient_nrIndex ON `invoices` (client_nr);

create table invoiceitems (
  invoiceitem_nr varchar(38) PRIMARY KEY,
  itemdate DATETIME,
  itemtext LONGTEXT CHARSET utf8,
  invoice_nr varchar(38),
  itemunit_nr varchar(38),
  projectitem_nr varchar(38),
  catalogitem_nr varchar(38),
  quantity DOUBLE,
  price DOUBLE,
  total DOUBLE,
  vat DOUBLE,
  vatpercentage DOUBLE,
  orderpos INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  daterange_project_nr varchar(38),
  daterange_from DATETIME,
  daterange_till DATETIME,
  daterange_minutesneeded INT(10),
  daterange_subprojects INT(10),
  daterange_hidehours INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX invoiceitemsinvoice_nrIndex ON `invoiceitems` (invoice_nr);

create table logbook (
  logbook_nr varchar(38) PRIMARY KEY,
  date_error_resolved DATETIME,
  storniert DATETIME,
  patchlevel INT(10),
  appversion NVARCHAR(20) NULL,
  computername NVARCHAR(20),
  username NVARCHAR(40),
  entrytype INT(10),
  errorcode INT(10),
  errorresolved INT(10),
  logtext LONGTEXT CHARSET utf8 NULL,
  notificationobject INT(10),
  notificationobject_nr varchar(38),
  creator_nr varchar(38),
  date_created DATETIME
);

create table messaging (
  messaging_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  date_done DATETIME,
  date_valid_till DATETIME,
  messagetype INT(10),
  command INT(10),
  parameter LONGTEXT CHARSET utf8 NULL,
  notificationobject INT(10),
  notificationobject_nr varchar(38),
  result INT(10),
  creator_nr varchar(38),
  date_created DATETIME
);

create table updatelog (
  updatelog_nr varchar(38) PRIMARY KEY,
  username NVARCHAR(40),
  date_start DATETIME,
  date_end DATETIME,
  date_finished DATETIME,
  isrunning INT(10),
  nologin INT(10),
  active INT(10),
  updatemode INT(10),
  internetupdate INT(10),
  oldpatchlevel INT(10),
  newpatchlevel INT(10),
  oldappversion NVARCHAR(20) NULL,
  newappversion NVARCHAR(20) NULL,
  document_nr varchar(38),
  command INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  logbook LONGTEXT CHARSET utf8 NULL,
  sourcepath LONGTEXT CHARSET utf8 NULL,
  destpath LONGTEXT CHARSET utf8 NULL,
  result INT(10),
  storniert DATETIME,
  date_created DATETIME
);

create table textphrases (
  textphrase_nr varchar(38) PRIMARY KEY,
  shortcut NVARCHAR(5),
  textphrase LONGTEXT CHARSET utf8 NULL,
  groupid INT(10),
  active INT(10),
  isglobal INT(10),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table userprojects (
  userproject_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  shortcut INT(10),
  timeactivated DATETIME,
  minutesneeded INT(10) default 0,
  progress INT(10) default 0,
  favouritecounter INT(10) default 0,
  menuitem INT(10) default 0,
  submenu INT(10) default 0,
  laststarted DATETIME,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX userprojectsproject_nrIndex ON `userprojects` (project_nr);

CREATE INDEX userprojectsuser_nrIndex ON `userprojects` (user_nr);

ALTER TABLE `userprojects` ADD FOREIGN KEY (`project_nr`) REFERENCES `projects`(`project_nr`);

ALTER TABLE `userprojects` ADD FOREIGN KEY (`user_nr`) REFERENCES `users`(`user_nr`);

ALTER TABLE `clients` ADD PRIMARY KEY (`client_nr`);

ALTER TABLE `users` ADD PRIMARY KEY (`user_nr`);

ALTER TABLE `projects` ADD PRIMARY KEY (`project_nr`);

ALTER TABLE `times` ADD PRIMARY KEY (`times_nr`);

ALTER TABLE `todo` ADD PRIMARY KEY (`todo_nr`);

ALTER TABLE `projecttypes` ADD PRIMARY KEY (`projecttype_nr`);

ALTER TABLE `history` ADD PRIMARY KEY (`history_nr`);

ALTER TABLE `contacts` ADD PRIMARY KEY (`contact_nr`);

ALTER TABLE `userprojects` ADD PRIMARY KEY (`userproject_nr`);

ALTER TABLE `system` ADD PRIMARY KEY (`system_nr`);

ALTER TABLE `syncclients` ADD PRIMARY KEY (`syncclient_nr`);

ALTER TABLE `reminders` ADD PRIMARY KEY (`reminder_nr`);

ALTER TABLE `projectitems` ADD PRIMARY KEY (`projectitem_nr`);

ALTER TABLE `documents` ADD PRIMARY KEY (`document_nr`);

ALTER TABLE `itemunits` ADD PRIMARY KEY (`itemunit_nr`);

ALTER TABLE `notes` ADD PRIMARY KEY (`note_nr`);

ALTER TABLE `catalogitems` ADD PRIMARY KEY (`catalogitem_nr`);

ALTER TABLE `documentfolders` ADD PRIMARY KEY (`documentfolder_nr`);

ALTER TABLE `messaging` ADD `lastchange` datetime NULL;

ALTER TABLE `contacts` ADD `firstname` nvarchar(40) NULL;

ALTER TABLE `contacts` ADD `send_card_birthday` int(10) NULL DEFAULT 0;

ALTER TABLE `contacts` ADD `send_card_christmas` int(10) NULL DEFAULT 0;

ALTER TABLE `userprojects` ADD `minutesestimated` int(10) NULL DEFAULT 0;

ALTER TABLE `times` ADD `pausedsince` datetime NULL;

ALTER TABLE `users` ADD `activeprojectpausemode` int(10) NULL DEFAULT 0;

ALTER TABLE `users` ADD `loginmode` int(10) NULL DEFAULT 0;

ALTER TABLE `system` ADD `databasename` nvarchar(80) NULL;

ALTER TABLE `updatelog` ADD `checkupdatemode` int(10) NULL DEFAULT 0;

ALTER TABLE `projects` ADD `isinterrupt` int(10) NULL DEFAULT 0;

ALTER TABLE `clients` ADD `securitylevel` int(10) NULL DEFAULT 0;

ALTER TABLE `projects` ADD `securitylevel` int(10) NULL DEFAULT 0;

ALTER TABLE `clients` ADD `syncmode` int(10) NULL DEFAULT 0;

ALTER TABLE `projects` ADD `syncmode` int(10) NULL DEFAULT 0;

ALTER TABLE `userprojects` ADD `syncmode` int(10) NULL DEFAULT 0;

ALTER TABLE `times` ADD `minutespause` int(10) NULL DEFAULT 0;

ALTER TABLE `times` ADD `location` nvarchar(160) NULL;

ALTER TABLE `times` ADD `gps_longitude_start` double NULL;

ALTER TABLE `times` ADD `gps_latitude_start` double NULL;

ALTER TABLE `times` ADD `gps_longitude_stop` double NULL;

ALTER TABLE `times` ADD `gps_latitude_stop` double NULL;

ALTER TABLE `history` ADD `location` nvarchar(160) NULL;

ALTER TABLE `invoiceitems` ADD `itemtype` int(10) NULL DEFAULT 0;

ALTER TABLE `invoiceitems` ADD `discountpercentage` double NULL DEFAULT 0;

ALTER TABLE `invoiceitems` ADD `catalogitemnumber` int(10) NULL;

ALTER TABLE `invoiceitems` ADD `itemcategory_nr` varchar(38) NULL;

ALTER TABLE `projectitems` ADD `itemtype` int(10) NULL DEFAULT 0;

ALTER TABLE `projectitems` ADD `projectitemstate` int(10) NULL DEFAULT 0;

ALTER TABLE `projectitems` ADD `itemcategory_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `catalogitems` ADD `creator_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `catalogitems` ADD `date_created` datetime NULL;

ALTER TABLE `todo` ADD `catalogitem_nr` varchar(38) NULL;

ALTER TABLE `todo` ADD `istemplate` int(10) NULL DEFAULT 0;

ALTER TABLE `todo` ADD `dependsontodo_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `todo` ADD `todogroup_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `clients` ADD `clientname_` NVARCHAR(100) NULL;

ALTER TABLE `clients` DROP COLUMN `clientname`;

ALTER TABLE `clients` ADD `clientname` NVARCHAR(100) NULL;

ALTER TABLE `clients` DROP COLUMN `clientname_`;

ALTER TABLE `clients` ADD `discountpercentage` double NULL DEFAULT 0;

ALTER TABLE `clients` ADD `paymentterms` nvarchar(50) NULL;

ALTER TABLE `notes` ADD `contactname` nvarchar(80) NULL;

ALTER TABLE `syncruns` ADD `syncrangestart` datetime NULL;

ALTER TABLE `syncruns` ADD `syncrangeend` datetime NULL;

ALTER TABLE `syncruns` ADD `recordssenttoserver` int(10) NULL DEFAULT 0;

ALTER TABLE `syncruns` ADD `recordsreceivedfromserver` int(10) NULL DEFAULT 0;

ALTER TABLE `syncclients` ADD `activationcode` nvarchar(10) NULL;

ALTER TABLE `rights` ADD `description` longtext charset utf8 NULL;

create table reminders_moving (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename NVARCHAR(20),
  object_nr varchar(38),
  user_nr varchar(38),
  date_due DATETIME,
  date_done DATETIME,
  date_last_reminded DATETIME,
  date_remind_again DATETIME,
  datemode INT(10) default 0,
  state INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  objecttext NVARCHAR(80),
  leadtime DATETIME,
  priority INT(10) default 3,
  id INT(10) default 0,
  `Action` INT(10) default 0,
  actionparams LONGTEXT CHARSET utf8,
  repeatparams LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

drop table reminders ;

create table reminders (
  reminder_nr varchar(38) PRIMARY KEY,
  tablename NVARCHAR(20),
  object_nr varchar(38),
  user_nr varchar(38),
  date_due DATETIME,
  date_done DATETIME,
  date_last_reminded DATETIME,
  date_remind_again DATETIME,
  datemode INT(10) default 0,
  state INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  objecttext NVARCHAR(80),
  leadtime DATETIME,
  priority INT(10) default 3,
  id INT(10) default 0,
  `Action` INT(10) default 0,
  actionparams LONGTEXT CHARSET utf8,
  repeatparams LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX remindersuser_nrIndex ON `reminders` (user_nr);

CREATE INDEX reminderstablenameIndex ON `reminders` (tablename);

CREATE INDEX remindersobject_nrIndex ON `reminders` (object_nr);

drop table reminders_moving;

create table documentlinks (
  documentlink_nr varchar(38) PRIMARY KEY,
  document_nr varchar(38),
  object_nr varchar(38),
  tablename NVARCHAR(30),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX documentlinksdocument_nrIndex ON `documentlinks` (document_nr);

CREATE INDEX documentlinksobject_nrIndex ON `documentlinks` (object_nr);

create table workgroupprojects (
  workgroupproject_nr varchar(38) PRIMARY KEY,
  workgroup_nr varchar(38),
  project_nr varchar(38),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX workgroupprojectsworkgroup_nrIndex ON `workgroupprojects` (workgroup_nr);

CREATE INDEX workgroupprojectsproject_nrIndex ON `workgroupprojects` (project_nr);

create table projectcatalogitems (
  projectcatalogitems_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  catalogitem_nr varchar(38),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectcatalogitemsproject_nrIndex ON `projectcatalogitems` (project_nr);

ALTER TABLE `invoiceitems` ADD `itemtext_` LONGTEXT CHARSET utf8 NULL;

ALTER TABLE `invoiceitems` DROP COLUMN `itemtext`;

ALTER TABLE `invoiceitems` ADD `itemtext` LONGTEXT CHARSET utf8 NULL;

ALTER TABLE `invoiceitems` DROP COLUMN `itemtext_`;

ALTER TABLE `workgroups` ADD `isdefault_` INT(10) NULL;

ALTER TABLE `workgroups` DROP COLUMN `isdefault`;

ALTER TABLE `workgroups` ADD `isdefault` INT(10) NULL DEFAULT 0;

ALTER TABLE `workgroups` DROP COLUMN `isdefault_`;

ALTER TABLE `usergroups` ADD `isdefault_` INT(10) NULL;

ALTER TABLE `usergroups` DROP COLUMN `isdefault`;

ALTER TABLE `usergroups` ADD `isdefault` INT(10) NULL DEFAULT 0;

ALTER TABLE `usergroups` DROP COLUMN `isdefault_`;

CREATE INDEX timesuser_nrtilltimestorniertIndex ON `times` (user_nr,tilltime,storniert);

CREATE INDEX userprojectsuser_nrproject_nrstorniertIndex ON `userprojects` (user_nr,project_nr,storniert);

CREATE INDEX timesuser_nrminutesneededstorniertproject_nrIndex ON `times` (user_nr,minutesneeded,storniert,project_nr);

ALTER TABLE `system` ADD `workgroupmode` int(10) NULL DEFAULT 0;

ALTER TABLE `system` ADD `klapienabled` int(10) NULL DEFAULT 1;

ALTER TABLE `users` ADD `klapienabled` int(10) NULL DEFAULT 1;

ALTER TABLE `workgroups` ADD `incharge_nr` varchar(38) NULL;

ALTER TABLE `workgroups` ADD `secondincharge_nr` varchar(38) NULL;

ALTER TABLE `workgroups` ADD `secondinchargeactive` int(10) NULL DEFAULT 0;

ALTER TABLE `workgroups` ADD `date_secondinchargeactive_from` datetime NULL;

ALTER TABLE `workgroups` ADD `date_secondinchargeactive_till` datetime NULL;

ALTER TABLE `workgroups` ADD `costcenter` nvarchar(20) NULL;

ALTER TABLE `workgroups` ADD `creator_nr` varchar(38) NULL;

ALTER TABLE `workgroups` ADD `date_created` datetime NULL;

ALTER TABLE `workgroups` ADD `shortcut` nvarchar(10) NULL;

ALTER TABLE `clients` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `projects` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `contacts` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `todo` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `notes` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `history` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `users` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `projectitems` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `invoices` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `catalogitems` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `workgroups` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `todocategory` ADD `lastchangeby_nr` varchar(38) NULL;

ALTER TABLE `workgroupusers` ADD `ismainworkgroup` int(10) NULL DEFAULT 0;

ALTER TABLE `workgroupusers` ADD `date_created` datetime NULL;

ALTER TABLE `users` ADD `mainworkgroup_nr` varchar(38) NULL;

ALTER TABLE `projects` ADD `created_workgroup_nr` varchar(38) NULL;

ALTER TABLE `clients` ADD `created_workgroup_nr` varchar(38) NULL;

ALTER TABLE `clients` ADD `color` int(10) NULL;

create table projectplanunits (
  projectplanunit_nr varchar(38) PRIMARY KEY,
  project_nr varchar(38),
  user_nr varchar(38),
  date_start DATETIME,
  date_end DATETIME,
  minutesestimated INT(10),
  active INT(10),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table projectgroups (
  projectgroup_nr varchar(38) PRIMARY KEY,
  groupname NVARCHAR(80),
  icon INT(10),
  description NVARCHAR(255) NULL,
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL
);

create table projectgroupprojects (
  projectgroupproject_nr varchar(38) PRIMARY KEY,
  projectgroup_nr varchar(38),
  project_nr varchar(38),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX projectgroupprojectsprojectgroup_nrIndex ON `projectgroupprojects` (projectgroup_nr);

CREATE INDEX projectgroupprojectsproject_nrIndex ON `projectgroupprojects` (project_nr);

ALTER TABLE `projects` ADD `escalationstate_comment` nvarchar(120) NULL;

ALTER TABLE `projects` ADD `escalationstate` int(10) NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `discountpercentage` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `isreadonly` int(10) NULL DEFAULT 0;

ALTER TABLE `invoiceitems` ADD `discountprice` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `payment_received` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `date_canceled` datetime NULL;

ALTER TABLE `system` ADD `quote_next_number` int(10) NULL DEFAULT 1;

ALTER TABLE `projectitems` ADD `date_accounted` datetime NULL;

create table quotes (
  quote_nr varchar(38) PRIMARY KEY,
  quotedate DATETIME,
  quotename NVARCHAR(80),
  quotenumber NVARCHAR(20),
  quotecomment LONGTEXT CHARSET utf8 NULL,
  date_printed DATETIME,
  date_reminder DATETIME,
  date_accepted DATETIME,
  date_declined DATETIME,
  date_scheduled_delivery DATETIME,
  date_tobedonefrom DATETIME,
  date_tobedonetill DATETIME,
  client_nr varchar(38),
  project_nr varchar(38),
  total DOUBLE,
  vat DOUBLE,
  hasvat INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  contact_nr varchar(38),
  shipping_contact_nr varchar(38),
  paymentterms NVARCHAR(120) NULL,
  deliveryterms NVARCHAR(120) NULL,
  templatename NVARCHAR(80) NULL,
  state INT(10),
  probability INT(10),
  discountpercentage DOUBLE default 0,
  isreadonly INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX QuotesIndex ON quotes (client_nr);

create table quoteitems (
  quoteitem_nr varchar(38) PRIMARY KEY,
  itemdate DATETIME,
  itemtext LONGTEXT CHARSET utf8,
  quote_nr varchar(38),
  itemunit_nr varchar(38),
  invoiceitem_nr varchar(38) NULL,
  catalogitem_nr varchar(38),
  itemcategory_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  itemtype INT(10) default 0,
  discountpercentage DOUBLE default 0,
  discountprice DOUBLE default 0,
  catalogitemnumber INT(10),
  isproject INT(10) default 0,
  quantity DOUBLE,
  price DOUBLE,
  total DOUBLE,
  vat DOUBLE,
  vatpercentage DOUBLE,
  orderpos INT(10),
  comment LONGTEXT CHARSET utf8 NULL,
  date_created DATETIME,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX QuoteitemsIndex ON quoteitems (quote_nr);

create table invoicereminders (
  invoicereminder_nr varchar(38) PRIMARY KEY,
  invoice_nr varchar(38),
  date_due DATETIME,
  date_sent DATETIME,
  reminderfee DOUBLE default 0,
  reminderlevel INT(10) default 1,
  templatename NVARCHAR(50) NULL,
  comment LONGTEXT CHARSET utf8 NULL,
  date_created DATETIME,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX InvoiceRemindersIndex ON invoicereminders (invoice_nr);

ALTER TABLE `invoices` ADD `quote_nr` varchar(38) NULL;

ALTER TABLE `quotes` ADD `textualaddress` longtext charset utf8 NULL;

ALTER TABLE `quotes` ADD `quotecommentbefore` longtext charset utf8 NULL;

ALTER TABLE `quotes` ADD `paymentterms_` NVARCHAR(120) NULL;

ALTER TABLE `quotes` DROP COLUMN `paymentterms`;

ALTER TABLE `quotes` ADD `paymentterms` NVARCHAR(120) NULL;

ALTER TABLE `quotes` DROP COLUMN `paymentterms_`;

ALTER TABLE `invoices` ADD `textualaddress` longtext charset utf8 NULL;

ALTER TABLE `invoices` ADD `invoicecommentbefore` longtext charset utf8 NULL;

ALTER TABLE `invoices` ADD `paymentterms_` NVARCHAR(120) NULL;

ALTER TABLE `invoices` DROP COLUMN `paymentterms`;

ALTER TABLE `invoices` ADD `paymentterms` NVARCHAR(120) NULL;

ALTER TABLE `invoices` DROP COLUMN `paymentterms_`;

ALTER TABLE `clients` ADD `paymentterms_` NVARCHAR(120) NULL;

ALTER TABLE `clients` DROP COLUMN `paymentterms`;

ALTER TABLE `clients` ADD `paymentterms` NVARCHAR(120) NULL;

ALTER TABLE `clients` DROP COLUMN `paymentterms_`;

ALTER TABLE `contacts` ADD `email1_` NVARCHAR(80) NULL;

ALTER TABLE `contacts` DROP COLUMN `email1`;

ALTER TABLE `contacts` ADD `email1` NVARCHAR(80) NULL;

ALTER TABLE `contacts` DROP COLUMN `email1_`;

ALTER TABLE `contacts` ADD `email2_` NVARCHAR(80) NULL;

ALTER TABLE `contacts` DROP COLUMN `email2`;

ALTER TABLE `contacts` ADD `email2` NVARCHAR(80) NULL;

ALTER TABLE `contacts` DROP COLUMN `email2_`;

ALTER TABLE `contacts` ADD `cti_active` int(10) NULL DEFAULT 1;

ALTER TABLE `clients` ADD `cti_incoming_active` int(10) NULL DEFAULT 1;

ALTER TABLE `clients` ADD `cti_outgoing_active` int(10) NULL DEFAULT 1;

ALTER TABLE `clients` ADD `cti_incoming_project_nr` varchar(38) NULL;

ALTER TABLE `clients` ADD `cti_outgoing_project_nr` varchar(38) NULL;

ALTER TABLE `clients` ADD `vatid_` NVARCHAR(18) NULL;

ALTER TABLE `clients` DROP COLUMN `vatid`;

ALTER TABLE `clients` ADD `vatid` NVARCHAR(18) NULL;

ALTER TABLE `clients` DROP COLUMN `vatid_`;

ALTER TABLE `catalogitems` ADD `itemname_` NVARCHAR(200) NULL;

ALTER TABLE `catalogitems` DROP COLUMN `itemname`;

ALTER TABLE `catalogitems` ADD `itemname` NVARCHAR(200) NULL;

ALTER TABLE `catalogitems` DROP COLUMN `itemname_`;

ALTER TABLE `users` ADD `applicationversion` nvarchar(20) NULL;

ALTER TABLE `projects` ADD `cti_phonenumber` nvarchar(80) NULL;

create table ctilog (
  ctilog_nr varchar(38) PRIMARY KEY,
  phonenumber NVARCHAR(80),
  phonenumber_user NVARCHAR(80),
  fromtime DATETIME,
  tilltime DATETIME,
  duration INT(10),
  client_nr varchar(38),
  contact_nr varchar(38),
  project_nr varchar(38),
  calltype INT(10),
  callaction INT(10),
  state INT(10),
  statecomment LONGTEXT CHARSET utf8,
  comment LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX CtilogIndex ON ctilog (client_nr);

CREATE INDEX fromtimeIndex ON ctilog (fromtime);

CREATE INDEX tilltimeIndex ON ctilog (tilltime);

ALTER TABLE `users` ADD `hascti` int(10) NULL DEFAULT 0;

ALTER TABLE `times` ADD `ctilog_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table todousers (
  todouser_nr varchar(38) PRIMARY KEY,
  todo_nr varchar(38),
  user_nr varchar(38),
  notificationtype INT(10),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX todouserstodo_nrIndex ON `todousers` (todo_nr);

CREATE INDEX todousersuser_nrIndex ON `todousers` (user_nr);

create table notecategory (
  notecategory_nr varchar(38) PRIMARY KEY,
  categoryname NVARCHAR(80),
  comment NVARCHAR(80),
  color INT(10),
  active INT(10),
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE `notes` ADD `tablename` nvarchar(40) NULL;

CREATE INDEX notestablenameIndex ON `notes` (`tablename`);

ALTER TABLE `notes` ADD `object_nr` varchar(38) NULL;

CREATE INDEX notesobject_nrIndex ON `notes` (`object_nr`);

ALTER TABLE `notes` ADD `notecategory_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `notes` ADD `todo_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX notestodo_nrIndex ON `notes` (`todo_nr`);

ALTER TABLE `todo` ADD `notecount` int(10) NULL DEFAULT 0;

ALTER TABLE `todo` ADD `attachmentcount` int(10) NULL DEFAULT 0;

ALTER TABLE `todo` ADD `orderpos` int(10) NULL DEFAULT 0;

ALTER TABLE `users` ADD `title` nvarchar(20) NULL;

ALTER TABLE `users` ADD `photo` longblob NULL;

ALTER TABLE `users` ADD `nickname` nvarchar(20) NULL;

ALTER TABLE `clients` ADD `currency_lcid` int(10) NULL;

ALTER TABLE `catalogitems` ADD `currency_lcid` int(10) NULL;

ALTER TABLE `projectitems` ADD `currency_lcid` int(10) NULL;

ALTER TABLE `invoices` ADD `currency_lcid` int(10) NULL;

ALTER TABLE `quotes` ADD `currency_lcid` int(10) NULL;

ALTER TABLE `invoicereminders` ADD `currency_lcid` int(10) NULL;

ALTER TABLE `clients` ADD `maincontact_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `projects` ADD `maincontact_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `contacts` ADD `clientnameaddress` nvarchar(200) NULL;

ALTER TABLE `documentprojects` ADD `todo_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX documentprojectstodo_nrIndex ON `documentprojects` (`todo_nr`);

ALTER TABLE `quotes` ADD `paymentterms_` NVARCHAR(120) NULL;

ALTER TABLE `quotes` DROP COLUMN `paymentterms`;

ALTER TABLE `quotes` ADD `paymentterms` NVARCHAR(120) NULL;

ALTER TABLE `quotes` DROP COLUMN `paymentterms_`;

ALTER TABLE `invoices` ADD `paymentterms_` NVARCHAR(120) NULL;

ALTER TABLE `invoices` DROP COLUMN `paymentterms`;

ALTER TABLE `invoices` ADD `paymentterms` NVARCHAR(120) NULL;

ALTER TABLE `invoices` DROP COLUMN `paymentterms_`;

ALTER TABLE `clients` ADD `paymentterms_` NVARCHAR(120) NULL;

ALTER TABLE `clients` DROP COLUMN `paymentterms`;

ALTER TABLE `clients` ADD `paymentterms` NVARCHAR(120) NULL;

ALTER TABLE `clients` DROP COLUMN `paymentterms_`;

ALTER TABLE `invoices` ADD `totalbeforediscount` double NULL DEFAULT 0;

ALTER TABLE `quotes` ADD `totalbeforediscount` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `vatpercentage` double NULL DEFAULT 0;

ALTER TABLE `quotes` ADD `vatpercentage` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `ordernumber` nvarchar(80) NULL;

ALTER TABLE `projectitems` ADD `daterange_priceperhour` double NULL DEFAULT 0;

ALTER TABLE `invoiceitems` ADD `daterange_priceperhour` double NULL DEFAULT 0;

ALTER TABLE `projectitems` ADD `vatpercentage` double NULL;

ALTER TABLE `projects` ADD `projectname_` NVARCHAR(200) NULL;

ALTER TABLE `projects` DROP COLUMN `projectname`;

ALTER TABLE `projects` ADD `projectname` NVARCHAR(200) NULL;

ALTER TABLE `projects` DROP COLUMN `projectname_`;

ALTER TABLE `contacts` ADD `send_gift_christmas` int(10) NULL DEFAULT 0;

ALTER TABLE `projects` ADD `budget` double NULL DEFAULT 0;

ALTER TABLE `todo` ADD `bugtrackingid` nvarchar(40) NULL;

ALTER TABLE `system` ADD `userfields_projects` longtext charset utf8 NULL;

ALTER TABLE `projects` ADD `userdefined1` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined2` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined3` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined4` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined5` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined6` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined7` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined8` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined9` nvarchar(80) NULL;

ALTER TABLE `projects` ADD `userdefined10` nvarchar(80) NULL;

ALTER TABLE `system` ADD `userfields_invoices` longtext charset utf8 NULL;

ALTER TABLE `invoices` ADD `userdefined1` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined2` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined3` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined4` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined5` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined6` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined7` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined8` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined9` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `userdefined10` nvarchar(80) NULL;

ALTER TABLE `system` ADD `userfields_quotes` longtext charset utf8 NULL;

ALTER TABLE `quotes` ADD `userdefined1` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined2` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined3` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined4` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined5` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined6` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined7` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined8` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined9` nvarchar(80) NULL;

ALTER TABLE `quotes` ADD `userdefined10` nvarchar(80) NULL;

ALTER TABLE `system` ADD `userfields_contacts` longtext charset utf8 NULL;

ALTER TABLE `contacts` ADD `userdefined1` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined2` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined3` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined4` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined5` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined6` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined7` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined8` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined9` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `userdefined10` nvarchar(80) NULL;

ALTER TABLE `projectitems` ADD `storniertvon_nr` varchar(38) NULL;

ALTER TABLE `invoices` ADD `storniertvon_nr` varchar(38) NULL;

ALTER TABLE `quotes` ADD `storniertvon_nr` varchar(38) NULL;

ALTER TABLE `invoicereminders` ADD `storniertvon_nr` varchar(38) NULL;

ALTER TABLE `documents` ADD `storniertvon_nr` varchar(38) NULL;

ALTER TABLE `ctilog` ADD `storniertvon_nr` varchar(38) NULL;

ALTER TABLE `usergroups` ADD `storniertvon_nr` varchar(38) NULL;

ALTER TABLE `workgroups` ADD `storniertvon_nr` varchar(38) NULL;

create table projectstates (
  projectstate_nr varchar(38) PRIMARY KEY,
  projectstatename NVARCHAR(80),
  projectstate_id INT(10),
  comment LONGTEXT CHARSET utf8,
  readonly INT(10) default 0,
  active INT(10) default 1,
  icon INT(10) default -1,
  orderpos INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME
);

CREATE INDEX projectstatesprojectstate_idIndex ON `projectstates` (projectstate_id);

create table taskstates (
  taskstate_nr varchar(38) PRIMARY KEY,
  taskstatename NVARCHAR(80),
  taskstate_id INT(10),
  comment LONGTEXT CHARSET utf8,
  readonly INT(10) default 0,
  active INT(10) default 1,
  icon INT(10) default -1,
  orderpos INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  LastChangeBy_Nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME
);

CREATE INDEX taskstatestaskstate_idIndex ON `taskstates` (taskstate_id);

ALTER TABLE `system` ADD `globalusersettings` longtext charset utf8 NULL;

ALTER TABLE `users` ADD `hasoutlook` int(10) NULL DEFAULT 0;

ALTER TABLE `users` ADD `usertype` int(10) NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `invoicereminder_nr` varchar(38) NULL;

ALTER TABLE `catalogitems` ADD `created_workgroup_nr` varchar(38) NULL;

ALTER TABLE `contacts` ADD `email1_` NVARCHAR(160) NULL;

ALTER TABLE `contacts` DROP COLUMN `email1`;

ALTER TABLE `contacts` ADD `email1` NVARCHAR(160) NULL;

ALTER TABLE `contacts` DROP COLUMN `email1_`;

ALTER TABLE `contacts` ADD `email2_` NVARCHAR(160) NULL;

ALTER TABLE `contacts` DROP COLUMN `email2`;

ALTER TABLE `contacts` ADD `email2` NVARCHAR(160) NULL;

ALTER TABLE `contacts` DROP COLUMN `email2_`;

ALTER TABLE `rights` ADD `rightname_` NVARCHAR(160) NULL;

ALTER TABLE `rights` DROP COLUMN `rightname`;

ALTER TABLE `rights` ADD `rightname` NVARCHAR(160) NULL;

ALTER TABLE `rights` DROP COLUMN `rightname_`;

ALTER TABLE `quotes` ADD `istemplate` int(10) NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `istemplate` int(10) NULL DEFAULT 0;

ALTER TABLE `projects` ADD `istemplate` int(10) NULL DEFAULT 0;

ALTER TABLE `contacts` ADD `cti_phone` nvarchar(160) NULL;

ALTER TABLE `projects` ADD `secondincharge_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `messaging` ADD `tablename` nvarchar(40) NULL;

CREATE INDEX messagingtablenameIndex ON `messaging` (`tablename`);

ALTER TABLE `messaging` ADD `objecttext` nvarchar(120) NULL;

CREATE INDEX messagingobjecttextIndex ON `messaging` (`objecttext`);

create table userfields (
  userfield_nr varchar(38) PRIMARY KEY,
  tablename NVARCHAR(40),
  fields LONGTEXT CHARSET utf8,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE `system` DROP COLUMN `userfields`;

ALTER TABLE `system` DROP COLUMN `userfields_contacts`;

ALTER TABLE `system` DROP COLUMN `userfields_projects`;

ALTER TABLE `system` DROP COLUMN `userfields_invoices`;

ALTER TABLE `system` DROP COLUMN `userfields_quotes`;

create table pricetables (
  pricetable_nr varchar(38) PRIMARY KEY,
  pricetable_id_nr varchar(38),
  pricetablename NVARCHAR(120),
  active INT(10) default 1,
  dayfactorsactive INT(10) default 0,
  currency_lcid INT(10),
  date_valid_from DATETIME,
  date_valid_to DATETIME,
  discountpercentage DOUBLE default 0,
  workgroup_nr varchar(38),
  comment LONGTEXT CHARSET utf8,
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table pricegrouprates (
  pricegrouprate_nr varchar(38) PRIMARY KEY,
  pricetable_nr varchar(38),
  pricegroup_nr varchar(38),
  priceperunit DOUBLE,
  billingunit INT(10) default 60,
  priceperday DOUBLE,
  fulltimestampmode INT(10) default 0,
  fulltimestampthreshold INT(10) default 0,
  priceperdaythreshold DOUBLE default 0,
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table pricegroups (
  pricegroup_nr varchar(38) PRIMARY KEY,
  pricegroupname NVARCHAR(120),
  pricegroupid INT(10),
  active INT(10) default 1,
  comment LONGTEXT CHARSET utf8,
  workgroup_nr varchar(38),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table pricegroupusers (
  pricegroupusers_nr varchar(38) PRIMARY KEY,
  pricegroup_nr varchar(38),
  user_nr varchar(38),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX pricegroupuserspricegroup_nrIndex ON `pricegroupusers` (pricegroup_nr);

CREATE INDEX pricegroupusersuser_nrIndex ON `pricegroupusers` (user_nr);

create table pricetabledays (
  pricetableday_nr varchar(38) PRIMARY KEY,
  pricetable_nr varchar(38),
  weekday_start INT(10),
  weekday_end INT(10),
  date_fromtime DATETIME,
  date_tilltime DATETIME,
  factor DOUBLE,
  active INT(10) default 1,
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX pricetabledayspricetable_nrIndex ON `pricetabledays` (pricetable_nr);

ALTER TABLE `projects` ADD `pricetable_id_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX projectspricetable_id_nrIndex ON `projects` (`pricetable_id_nr`);

ALTER TABLE `users` ADD `pricegroup_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userspricegroup_nrIndex ON `users` (`pricegroup_nr`);

ALTER TABLE `userprojects` ADD `pricegroup_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX userprojectspricegroup_nrIndex ON `userprojects` (`pricegroup_nr`);

ALTER TABLE `times` ADD `pricegroup_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timespricegroup_nrIndex ON `times` (`pricegroup_nr`);

ALTER TABLE `clients` ADD `pricetable_id_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX clientspricetable_id_nrIndex ON `clients` (`pricetable_id_nr`);

create table activities (
  activity_nr varchar(38) PRIMARY KEY,
  activityname NVARCHAR(80),
  shortcut NVARCHAR(5),
  color INT(10),
  active INT(10) default 1,
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

ALTER TABLE `times` ADD `activity_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX timesactivity_nrIndex ON `times` (`activity_nr`);

ALTER TABLE `projectitems` ADD `userdefined1` nvarchar(80) NULL;

ALTER TABLE `projectitems` ADD `userdefined2` nvarchar(80) NULL;

ALTER TABLE `projectitems` ADD `userdefined3` nvarchar(80) NULL;

ALTER TABLE `projectitems` ADD `userdefined4` nvarchar(80) NULL;

ALTER TABLE `projectitems` ADD `userdefined5` nvarchar(80) NULL;

ALTER TABLE `todo` ADD `userdefined1` nvarchar(80) NULL;

ALTER TABLE `todo` ADD `userdefined2` nvarchar(80) NULL;

ALTER TABLE `todo` ADD `userdefined3` nvarchar(80) NULL;

ALTER TABLE `todo` ADD `userdefined4` nvarchar(80) NULL;

ALTER TABLE `todo` ADD `userdefined5` nvarchar(80) NULL;

ALTER TABLE `invoices` ADD `invoicetype` int(10) NULL DEFAULT 0;

ALTER TABLE `quotes` ADD `quotetype` int(10) NULL DEFAULT 0;

ALTER TABLE `projectitems` ADD `approvedby_nr` varchar(38) NULL;

ALTER TABLE `projectitems` ADD `date_approved` datetime NULL;

ALTER TABLE `projectitems` ADD `daterange_priceperhour_intern` double NULL;

create table bookingarchives (
  bookingarchive_nr varchar(38) PRIMARY KEY,
  archivename NVARCHAR(80),
  comment LONGTEXT CHARSET utf8,
  date_from DATETIME,
  date_till DATETIME,
  timestampcount INT(10),
  projectitemcount INT(10),
  timestampamount DOUBLE,
  projectitemamount DOUBLE,
  currency_lcid INT(10),
  workgroup_nr varchar(38),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

ALTER TABLE `times` ADD `bookingarchive_nr` varchar(38) NULL;

CREATE INDEX timesbookingarchive_nrIndex ON `times` (`bookingarchive_nr`);

ALTER TABLE `projectitems` ADD `bookingarchive_nr` varchar(38) NULL;

CREATE INDEX projectitemsbookingarchive_nrIndex ON `projectitems` (`bookingarchive_nr`);

ALTER TABLE `times` ADD `ba_totalprice_extern` double NULL;

ALTER TABLE `times` ADD `ba_totalprice_intern` double NULL;

ALTER TABLE `times` ADD `ba_currency_lcid_extern` int(10) NULL;

ALTER TABLE `times` ADD `ba_priceperunit_intern` double NULL;

ALTER TABLE `times` ADD `ba_priceperunit_extern` double NULL;

ALTER TABLE `times` ADD `ba_billingunit_extern` int(10) NULL;

ALTER TABLE `times` ADD `ba_billingunit_intern` int(10) NULL;

ALTER TABLE `todo` ADD `textformat` int(10) NULL DEFAULT 0;

ALTER TABLE `contacts` ADD `salutation_individual` nvarchar(80) NULL;

ALTER TABLE `contacts` ADD `vatid` nvarchar(18) NULL;

ALTER TABLE `times` ADD `timezonebias` int(10) NULL;

ALTER TABLE `times` ADD `timezonename` nvarchar(32) NULL;

create table applogapps (
  applogapp_nr varchar(38) PRIMARY KEY,
  processname NVARCHAR(80),
  applicationname NVARCHAR(80),
  active INT(10) default 1,
  blacklisted INT(10) default 0,
  whitelisted INT(10) default 0,
  delay INT(10) default 0,
  color INT(10),
  apploggroup_nr varchar(38),
  comment LONGTEXT CHARSET utf8,
  date_created DATETIME,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table applog (
  applog_nr varchar(38) PRIMARY KEY,
  starttime DATETIME,
  endtime DATETIME,
  seconds INT(10),
  windowtitle NVARCHAR(250),
  url NVARCHAR(250),
  documentname NVARCHAR(250),
  applogapp_nr varchar(38),
  user_nr varchar(38),
  project_nr varchar(38),
  todo_nr varchar(38),
  times_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME
);

create table apploggroups (
  apploggroup_nr varchar(38) PRIMARY KEY,
  groupname NVARCHAR(80),
  color INT(10),
  comment LONGTEXT CHARSET utf8,
  active INT(10) default 1,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME
);

create table applogusers (
  apploguser_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  applogapp_nr varchar(38),
  active INT(10) default 1,
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME
);

create table userphotos (
  userphoto_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  photo LONGBLOB,
  thumbnail LONGBLOB,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX UserphotosIndex ON userphotos (user_nr);

ALTER TABLE `users` DROP COLUMN `photo`;

create table restapikeys (
  restapikey_nr varchar(38) PRIMARY KEY,
  keyname NVARCHAR(80),
  comment LONGTEXT CHARSET utf8,
  ipwhitelist LONGTEXT CHARSET utf8,
  ipblacklist LONGTEXT CHARSET utf8,
  date_blocked DATETIME,
  date_validfrom DATETIME,
  date_validtill DATETIME,
  apilogactive INT(10),
  date_logfrom DATETIME,
  date_logtill DATETIME,
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

create table restapilog (
  restapilog_nr varchar(38) PRIMARY KEY,
  restapikey_nr varchar(38),
  user_nr varchar(38),
  remoteaddress NVARCHAR(200),
  jwt LONGTEXT CHARSET utf8,
  requesturl LONGTEXT CHARSET utf8,
  requestpayload LONGTEXT CHARSET utf8,
  response LONGTEXT CHARSET utf8,
  requestheader LONGTEXT CHARSET utf8,
  responseheader LONGTEXT CHARSET utf8,
  requestmethod INT(10),
  requestlength INT(10),
  responselength INT(10),
  duration INT(10),
  type INT(10),
  errormessage NVARCHAR(200),
  errorcode INT(10),
  date_created DATETIME
);

create table usersettings (
  usersetting_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  TYPE INT(10),
  settings LONGTEXT CHARSET utf8,
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE `users` DROP COLUMN `settings`;

ALTER TABLE `users` ADD `password_` NVARCHAR(80) NULL;

ALTER TABLE `users` DROP COLUMN `password`;

ALTER TABLE `users` ADD `password` NVARCHAR(80) NULL;

ALTER TABLE `users` DROP COLUMN `password_`;

ALTER TABLE projects CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci;

ALTER TABLE invoices CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci;

ALTER TABLE quotes CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci;

ALTER TABLE `invoices` ADD `userdefined6_` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined6`;

ALTER TABLE `invoices` ADD `userdefined6` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined6_`;

ALTER TABLE `quotes` ADD `userdefined6_` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined6`;

ALTER TABLE `quotes` ADD `userdefined6` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined6_`;

ALTER TABLE `projects` ADD `userdefined6_` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined6`;

ALTER TABLE `projects` ADD `userdefined6` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined6_`;

ALTER TABLE `invoices` ADD `userdefined7_` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined7`;

ALTER TABLE `invoices` ADD `userdefined7` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined7_`;

ALTER TABLE `quotes` ADD `userdefined7_` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined7`;

ALTER TABLE `quotes` ADD `userdefined7` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined7_`;

ALTER TABLE `projects` ADD `userdefined7_` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined7`;

ALTER TABLE `projects` ADD `userdefined7` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined7_`;

ALTER TABLE `invoices` ADD `userdefined8_` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined8`;

ALTER TABLE `invoices` ADD `userdefined8` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined8_`;

ALTER TABLE `quotes` ADD `userdefined8_` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined8`;

ALTER TABLE `quotes` ADD `userdefined8` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined8_`;

ALTER TABLE `projects` ADD `userdefined8_` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined8`;

ALTER TABLE `projects` ADD `userdefined8` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined8_`;

ALTER TABLE `invoices` ADD `userdefined9_` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined9`;

ALTER TABLE `invoices` ADD `userdefined9` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined9_`;

ALTER TABLE `quotes` ADD `userdefined9_` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined9`;

ALTER TABLE `quotes` ADD `userdefined9` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined9_`;

ALTER TABLE `projects` ADD `userdefined9_` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined9`;

ALTER TABLE `projects` ADD `userdefined9` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined9_`;

ALTER TABLE `invoices` ADD `userdefined10_` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined10`;

ALTER TABLE `invoices` ADD `userdefined10` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `userdefined10_`;

ALTER TABLE `quotes` ADD `userdefined10_` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined10`;

ALTER TABLE `quotes` ADD `userdefined10` NVARCHAR(40) NULL;

ALTER TABLE `quotes` DROP COLUMN `userdefined10_`;

ALTER TABLE `projects` ADD `userdefined10_` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined10`;

ALTER TABLE `projects` ADD `userdefined10` NVARCHAR(40) NULL;

ALTER TABLE `projects` DROP COLUMN `userdefined10_`;

ALTER TABLE `invoices` ADD `skontopercentage` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `skontodays` int(10) NULL DEFAULT 0;

ALTER TABLE `quotes` ADD `skontopercentage` double NULL DEFAULT 0;

ALTER TABLE `quotes` ADD `skontodays` int(10) NULL DEFAULT 0;

ALTER TABLE `clients` ADD `iban` nvarchar(40) NULL;

ALTER TABLE `clients` ADD `bic` nvarchar(20) NULL;

ALTER TABLE `clients` ADD `leitwegid` nvarchar(25) NULL;

ALTER TABLE `clients` ADD `creditorid` nvarchar(20) NULL;

ALTER TABLE `invoices` ADD `printcolumns` longtext charset utf8 NULL;

ALTER TABLE `quotes` ADD `printcolumns` longtext charset utf8 NULL;

ALTER TABLE `invoices` ADD `invoiceoutputtype` int(10) NULL DEFAULT 0;

ALTER TABLE `clients` ADD `invoiceoutputtype` int(10) NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `xrechnungtype` int(10) NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `xrechnungversion` int(10) NULL DEFAULT 1;

ALTER TABLE `invoices` ADD `date_invoiceperiod_start` datetime NULL;

ALTER TABLE `invoices` ADD `date_invoiceperiod_end` datetime NULL;

ALTER TABLE `invoiceitems` ADD `itemposnumber` nvarchar(20) NULL;

ALTER TABLE `quoteitems` ADD `itemposnumber` nvarchar(20) NULL;

ALTER TABLE `users` ADD `activity_nr` varchar(38) NULL;

ALTER TABLE `projects` ADD `tasksonly` int(10) NULL DEFAULT 0;

create table emailaccounts (
  emailaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  accountname NVARCHAR(200),
  hostname NVARCHAR(100),
  `username` NVARCHAR(50),
  `password` NVARCHAR(50),
  sendername NVARCHAR(100),
  email_sender NVARCHAR(100),
  smtp_host NVARCHAR(100),
  smtp_username NVARCHAR(50),
  smtp_password NVARCHAR(50),
  date_lastcheck DATETIME,
  ssltype INT(10) default 0,
  checkperiod INT(10),
  protocol INT(10) default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

create table emailfolders (
  emailfolder_nr varchar(38) PRIMARY KEY,
  emailaccount_nr varchar(38),
  parentfolder_nr varchar(38),
  foldername NVARCHAR(128),
  messagecount INT(10) default 0,
  unreadcount INT(10) default 0,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailfoldersemailaccount_nrIndex ON `emailfolders` (emailaccount_nr);

create table emails (
  email_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  contact_nr varchar(38),
  client_nr varchar(38),
  project_nr varchar(38),
  todo_nr varchar(38),
  emailaccount_nr varchar(38),
  emailfolder_nr varchar(38),
  mailUID NVARCHAR(80),
  subject NVARCHAR(255),
  body_html LONGTEXT CHARSET utf8,
  body_text LONGTEXT CHARSET utf8,
  bodyformat INT(10) default 0,
  sendername NVARCHAR(250),
  email_sender NVARCHAR(250),
  email_recepient NVARCHAR(250),
  email_cc NVARCHAR(250),
  email_bcc NVARCHAR(250),
  email_reply NVARCHAR(250),
  `state` INT(10) default 0,
  `flags` INT(10) default 0,
  emailtype INT(10),
  `emailsize` INT(10),
  attachmentcount INT(10),
  failcounter INT(10) default 0,
  date_tobesend DATETIME,
  date_sent DATETIME,
  date_send_failed DATETIME,
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailsemailaccount_nrIndex ON `emails` (emailaccount_nr);

CREATE INDEX emailsemailfolder_nrIndex ON `emails` (emailfolder_nr);

CREATE INDEX emailsuser_nrIndex ON `emails` (user_nr);

CREATE INDEX emailsclient_nrIndex ON `emails` (client_nr);

CREATE INDEX emailsproject_nrIndex ON `emails` (project_nr);

CREATE INDEX emailstodo_nrIndex ON `emails` (todo_nr);

CREATE INDEX emailsdate_sentIndex ON `emails` (date_sent);

create table emailattachments (
  emailattachment_nr varchar(38) PRIMARY KEY,
  email_nr varchar(38),
  filename NVARCHAR(255),
  content LONGTEXT CHARSET utf8,
  filesize INT(10),
  filedate DATETIME,
  mimetype INT(10) default 0,
  cid NVARCHAR(128),
  disposition NVARCHAR(20),
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emailattachmentsemail_nrIndex ON `emailattachments` (email_nr);

create table emaillog (
  emaillog_nr varchar(38) PRIMARY KEY,
  email_nr varchar(38),
  errormessage LONGTEXT CHARSET utf8,
  errorcode INT(10),
  storniert DATETIME NULL,
  lastchange DATETIME NULL,
  date_created DATETIME
);

CREATE INDEX emaillogemail_nrIndex ON `emaillog` (email_nr);

ALTER TABLE `users` ADD `accessmode` int(10) NULL DEFAULT 1;

ALTER TABLE `projectitems` ADD `discountpercentage` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `invoicenumber_` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `invoicenumber`;

ALTER TABLE `invoices` ADD `invoicenumber` NVARCHAR(40) NULL;

ALTER TABLE `invoices` DROP COLUMN `invoicenumber_`;

ALTER TABLE `invoices` ADD `referencenumber` nvarchar(40) NULL;

ALTER TABLE `invoices` ADD `date_datev_upload` datetime NULL;

ALTER TABLE `users` ADD `hasworktime` int(10) NULL DEFAULT 0;

ALTER TABLE `history` DROP COLUMN `system`;

CREATE INDEX timestilltimeIndex ON `times` (tilltime);

CREATE INDEX timesproject_nrtilltimeIndex ON `times` (project_nr,tilltime);

create table worktimestampslog (
  worktimestampslog_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  worktimestamp_nr varchar(38),
  changemode INT(10),
  stamptime DATETIME,
  stamptype INT(10),
  stampmode INT(10),
  ismanualentry INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38)
);

create table employments (
  employment_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  date_start DATETIME,
  date_end DATETIME,
  employmenttype INT(10) default 0,
  positionname NVARCHAR(100),
  handicapped INT(10) default 0,
  vacationdaysentitlement DOUBLE default 0,
  vacationdaysentitlementfirstyear DOUBLE default 0,
  initialovertimehours DOUBLE default 0,
  department_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  holidaycalendar_nr varchar(38),
  workmodelweek_nr varchar(38),
  shortworkactive INT(10) default 0,
  date_shortwork_start DATETIME,
  date_shortwork_end DATETIME,
  shortworkmodelweek_nr varchar(38),
  comment LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX employmentsuser_nrIndex ON `employments` (user_nr);

CREATE INDEX employmentsdate_startIndex ON `employments` (date_start);

create table companysites (
  companysite_nr varchar(38) PRIMARY KEY,
  sitename NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  holidaycalendar_nr varchar(38),
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active INT(10) default 1,
  comment LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table departments (
  department_nr varchar(38) PRIMARY KEY,
  departmentname NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  supervisor_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  supervisor2_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active INT(10) default 1,
  comment LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table workplaces (
  workplace_nr varchar(38) PRIMARY KEY,
  workplacename NVARCHAR(100),
  date_opened DATETIME,
  date_closed DATETIME,
  companysite_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  department_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  active INT(10) default 1,
  comment LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table worktimestamps (
  worktimestamp_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  stamptime DATETIME(6),
  stamptype INT(10) default 0,
  stampmode INT(10) default 0,
  stampdevice INT(10) default 0,
  ismanualentry INT(10) default 0,
  isvirtual INT(10) default 0,
  workplace_nr varchar(38),
  comment LONGTEXT CHARSET utf8,
  worktimestamp_pair_nr varchar(38),
  worktimetotal_nr varchar(38),
  monthtotalrequest_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX worktimestampsuser_nrIndex ON `worktimestamps` (user_nr);

CREATE INDEX worktimestampsstamptimeIndex ON `worktimestamps` (stamptime);

create table worktimetotals (
  worktimetotal_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  fromtime DATETIME,
  tilltime DATETIME,
  actualhours DOUBLE default 0,
  targethours DOUBLE default 0,
  overtimehours DOUBLE default 0,
  breakhours DOUBLE default 0,
  shortworkhours DOUBLE default 0,
  vacationhours DOUBLE default 0,
  sickhours DOUBLE default 0,
  surchargehours DOUBLE default 0,
  hasmanualentries INT(10) default 0,
  timestampcount INT(10) default 0,
  absencetype_nr varchar(38),
  workmodelweek_nr varchar(38),
  comment LONGTEXT CHARSET utf8,
  warningtags NVARCHAR(80),
  date_ignore_errors DATETIME,
  ignoredby_nr varchar(38),
  monthtotalrequest_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  overtime_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX worktimetotalsuser_nrIndex ON `worktimetotals` (user_nr);

CREATE INDEX worktimetotalsfromtimeIndex ON `worktimetotals` (fromtime);

CREATE INDEX worktimetotalstilltimeIndex ON `worktimetotals` (tilltime);

create table monthtotalrequests (
  monthtotalrequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  `year` INT(10),
  `month` INT(10),
  date_begin DATETIME,
  date_end DATETIME,
  actualhours DOUBLE default 0,
  targethours DOUBLE default 0,
  overtimehours DOUBLE default 0,
  breakhours DOUBLE default 0,
  shortworkhours DOUBLE default 0,
  vacationhours DOUBLE default 0,
  sickhours DOUBLE default 0,
  surchargehours DOUBLE default 0,
  hasmanualentries INT(10) default 0,
  timestampcount INT(10) default 0,
  warningcount INT(10) default 0,
  errorcount INT(10) default 0,
  approvalstate INT(10) default 0,
  rejectioncomment LONGTEXT CHARSET utf8,
  date_rejected DATETIME,
  rejectedby_nr varchar(38),
  confirmedbyuser_nr varchar(38),
  date_confirmedbyuser DATETIME,
  approvedbysupervisor_nr varchar(38),
  date_approvedbysupervisor DATETIME,
  accountedby_nr varchar(38),
  date_accounted DATETIME,
  overtime_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX monthtotalrequestsuser_nrIndex ON `monthtotalrequests` (user_nr);

create table overtimeaccounts (
  overtimeaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  accounttype INT(10) default 0,
  overflowaccounttype INT(10) default 0,
  overflowhoursborder DOUBLE default 0,
  totalhours DOUBLE default 0,
  date_lastbooked DATETIME,
  date_closed DATETIME,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX overtimeaccountsuser_nrIndex ON `overtimeaccounts` (user_nr);

create table overtimes (
  overtime_nr varchar(38) PRIMARY KEY,
  overtimeaccount_nr varchar(38),
  totalhours DOUBLE default 0,
  transferfrom_account_nr varchar(38),
  transferto_account_nr varchar(38),
  date_begin DATETIME,
  date_end DATETIME,
  manualentry INT(10) default 0,
  comment LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table overtimerequests (
  overtimerequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  department_nr varchar(38),
  supervisor_nr varchar(38),
  date_from DATETIME,
  date_till DATETIME,
  totalhours DOUBLE,
  reason LONGTEXT CHARSET utf8,
  approvementstate INT(10),
  revisedby_nr varchar(38),
  date_revised DATETIME,
  rejectedcomment LONGTEXT CHARSET utf8,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table vacationaccounts (
  vacationaccount_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  `year` INT(10),
  date_begin DATETIME,
  date_end DATETIME,
  date_closed DATETIME,
  daysentitlement DOUBLE default 0,
  dayslastyear DOUBLE default 0,
  hoursentitlement DOUBLE default 0,
  hourslastyear DOUBLE default 0,
  bonusdaysspecial DOUBLE default 0,
  bonusdaysadditional DOUBLE default 0,
  bonusdayseducational DOUBLE default 0,
  daystaken DOUBLE default 0,
  hourstaken DOUBLE default 0,
  daysleft DOUBLE default 0,
  hoursleft DOUBLE default 0,
  accounttype INT(10),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX vacationaccountsuser_nrIndex ON `vacationaccounts` (user_nr);

create table vacationrequests (
  vacationrequest_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  department_nr varchar(38),
  supervisor_nr varchar(38),
  supervisor2_nr varchar(38),
  substitute_nr varchar(38),
  comment LONGTEXT CHARSET utf8 default NULL,
  date_begin DATETIME,
  date_end DATETIME,
  daystotal DOUBLE default 0,
  daysneeded DOUBLE default 0,
  absencetype_nr varchar(38),
  halfday_begin INT(10) default 0,
  approvementstate INT(10) default 0,
  approvedby_nr varchar(38),
  date_approved DATETIME,
  rejectedby_nr varchar(38),
  date_rejected DATETIME,
  rejectedcomment LONGTEXT CHARSET utf8 default NULL,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX vacationrequestsuser_nrIndex ON `vacationrequests` (user_nr);

create table absenceblocks (
  absenceblock_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absencetype_nr varchar(38),
  date_from DATETIME,
  date_till DATETIME,
  days DOUBLE default 0,
  hours DOUBLE default 0,
  comment LONGTEXT CHARSET utf8,
  date_requested DATETIME,
  date_approved DATETIME,
  approvedby_nr varchar(38),
  substitute_nr varchar(38),
  date_substitute_from DATETIME,
  date_substitute_till DATETIME,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX absenceblocksuser_nrIndex ON `absenceblocks` (user_nr);

create table absencedays (
  absenceday_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absenceblock_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}',
  absencetype_nr varchar(38),
  itemdate DATETIME,
  hours DOUBLE default 0,
  daytime INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX absencedaysuser_nrIndex ON `absencedays` (user_nr);

create table absencetypes (
  absencetype_nr varchar(38) PRIMARY KEY,
  shortcut NVARCHAR(5),
  absencetypename NVARCHAR(40),
  comment LONGTEXT CHARSET utf8,
  category INT(10) default 0,
  substituteneeded INT(10) default 0,
  approvalneeded INT(10) default 0,
  halfday INT(10) default 0,
  color INT(10) default 0,
  active INT(10) default 1,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table holidaycalendars (
  holidaycalendar_nr varchar(38) PRIMARY KEY,
  calendarname NVARCHAR(80),
  state NVARCHAR(40),
  countrycode NVARCHAR(2),
  active INT(10) default 1,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table holidays (
  holiday_nr varchar(38) PRIMARY KEY,
  holidaycalendar_nr varchar(38),
  holidaytemplate_nr varchar(38),
  `year` INT(10),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

CREATE INDEX holidaysyearIndex ON `holidays` (`year`);

create table holidaytemplates (
  holidaytemplate_nr varchar(38) PRIMARY KEY,
  holidayname NVARCHAR(40),
  date_holiday DATETIME,
  halfday INT(10) default 0,
  holidaytype INT(10) default 0,
  countrycode NVARCHAR(20),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table workmodelweeks (
  workmodelweek_nr varchar(38) PRIMARY KEY,
  weekmodelname NVARCHAR(80),
  weekmodelshortcut NVARCHAR(10),
  hoursweek DOUBLE,
  hoursmonth DOUBLE,
  hoursmode INT(10) default 0,
  active INT(10) default 1,
  flextimeactive INT(10) default 1,
  coretimeactive INT(10) default 1,
  frametimeactive INT(10) default 1,
  shortworkactive INT(10) default 0,
  canworkonholidays INT(10) default 0,
  canworkonvacation INT(10) default 0,
  breakmode INT(10) default 0,
  roundmode INT(10) default 0,
  vacationvalueactive INT(10) default 0,
  vacationvalue DOUBLE default 0,
  comment LONGTEXT CHARSET utf8,
  workmodelday1_nr varchar(38),
  workmodelday2_nr varchar(38),
  workmodelday3_nr varchar(38),
  workmodelday4_nr varchar(38),
  workmodelday5_nr varchar(38),
  workmodelday6_nr varchar(38),
  workmodelday7_nr varchar(38),
  overtimerule_nr varchar(38),
  breaktimerule_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table workmodeldays (
  workmodelday_nr varchar(38) PRIMARY KEY,
  daymodelname NVARCHAR(80),
  daymodelshortcut NVARCHAR(10),
  hoursday DOUBLE default 0,
  shortworkhoursday DOUBLE default 0,
  active INT(10) default 1,
  coretime_from DATETIME,
  coretime_till DATETIME,
  frametime_from DATETIME,
  frametime_till DATETIME,
  flextime_from DATETIME,
  flextime_till DATETIME,
  presencemandatory INT(10) default 0,
  shiftnumber INT(10) default 0,
  flexibreakhours DOUBLE,
  fixedbreak1_from DATETIME,
  fixedbreak1_till DATETIME,
  fixedbreak1_type INT(10) default 0,
  fixedbreak1_hours DOUBLE default 0,
  fixedbreak2_from DATETIME,
  fixedbreak2_till DATETIME,
  fixedbreak2_type INT(10) default 0,
  fixedbreak2_hours DOUBLE default 0,
  fixedbreak3_from DATETIME,
  fixedbreak3_till DATETIME,
  fixedbreak3_type INT(10) default 0,
  fixedbreak3_hours DOUBLE default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table overtimerules (
  overtimerule_nr varchar(38) PRIMARY KEY,
  rulename NVARCHAR(80),
  ruleshortcut NVARCHAR(10),
  compensatedhoursday DOUBLE default 0,
  compensatedhoursmonth DOUBLE default 0,
  cuthours DOUBLE default 0,
  cuthoursmode INT(10) default 0,
  notifyhours DOUBLE default 0,
  notifyhoursmode INT(10) default 0,
  factor_saturday INT(10) default 100,
  factor_sunday INT(10) default 100,
  factor_holiday INT(10) default 100,
  factor_extracharge50 INT(10) default 50,
  factor_extracharge100 INT(10) default 100,
  extracharge50_from DATETIME,
  extracharge50_till DATETIME,
  extracharge100_from DATETIME,
  extracharge100_till DATETIME,
  active INT(10) default 1,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

create table breaktimerules (
  breaktimerule_nr varchar(38) PRIMARY KEY,
  breakrulename NVARCHAR(80),
  breakruleshortcut NVARCHAR(10),
  maximumworkhoursday DOUBLE default 11,
  minimumbreakminutes INT(10) default 0,
  minimumbreakmode INT(10) default 2,
  minimumbreakshowhint INT(10) default 1,
  rule1_workhours DOUBLE default 0,
  rule1_breakminutes INT(10) default 0,
  rule2_workhours DOUBLE default 0,
  rule2_breakminutes INT(10) default 0,
  rule3_workhours DOUBLE default 0,
  rule3_breakminutes INT(10) default 0,
  active INT(10) default 1,
  breakrulemode INT(10) default 2,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  storniertvon_nr varchar(38),
  lastchange DATETIME,
  lastchangeby_nr varchar(38)
);

ALTER TABLE `absenceblocks` ADD `halfday_begin` int(10) NULL DEFAULT 0;

ALTER TABLE `invoiceitems` ADD `daterange_todo_nr` varchar(38) NULL;

ALTER TABLE `users` ADD `cardnumber` nvarchar(30) NULL;

create table stampcards (
  stampcard_nr varchar(38) PRIMARY KEY,
  cardnumber NVARCHAR(40),
  stampcardname NVARCHAR(40),
  comment LONGTEXT CHARSET utf8,
  active INT(10) default 1,
  cardid INT(10),
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

create table stampcardusers (
  stampcarduser_nr varchar(38) PRIMARY KEY,
  stampcard_nr varchar(38),
  user_nr varchar(38),
  active INT(10) default 1,
  date_valid_begin DATETIME,
  date_valid_end DATETIME,
  date_firstused DATETIME,
  date_lastused DATETIME,
  usecount INT(10) default 0,
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX stampcardusersuser_nrIndex ON `stampcardusers` (user_nr);

CREATE INDEX stampcardusersstampcard_nrIndex ON `stampcardusers` (stampcard_nr);

create table cardreaders (
  cardreader_nr varchar(38) PRIMARY KEY,
  ip NVARCHAR(20),
  readername NVARCHAR(40),
  modelname NVARCHAR(40),
  port INT(10) default 8000,
  id INT(10),
  serial INT(10),
  activemode INT(10) default 0,
  activemodeport INT(10) default 8000,
  PollingInterval INT(10) default 5,
  Timeout INT(10) default 3000,
  firmwareversion NVARCHAR(20),
  comment LONGTEXT CHARSET utf8,
  active INT(10) default 1,
  creator_nr varchar(38),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX cardreadersserialIndex ON `cardreaders` (serial);

create table cardreaderlog (
  cardreaderlog_nr varchar(38) PRIMARY KEY,
  cardreader_nr varchar(38),
  logtype INT(10) default 0,
  errornumber INT(10),
  errortext NVARCHAR(80),
  logmessage LONGTEXT CHARSET utf8,
  firmwareversion NVARCHAR(20),
  date_created DATETIME,
  storniert DATETIME,
  lastchange DATETIME
);

CREATE INDEX cardreaderlogcardreader_nrIndex ON `cardreaderlog` (cardreader_nr);

create table cardreadercommands (
  cardreadercommand_nr varchar(38) PRIMARY KEY,
  cardreader_nr varchar(38),
  commandtype INT(10) default 0,
  commandnumber INT(10),
  commandparameter NVARCHAR(200),
  errornumber INT(10),
  errortext NVARCHAR(80),
  date_tobeexecuted DATETIME,
  date_executed DATETIME,
  date_success DATETIME,
  failcounter INT(10) default 0,
  date_created DATETIME
);

CREATE INDEX cardreadercommandscardreader_nrIndex ON `cardreadercommands` (cardreader_nr);

ALTER TABLE `invoices` ADD `vatmode` int(10) NULL;

ALTER TABLE `quotes` ADD `vatmode` int(10) NULL;

ALTER TABLE `invoices` ADD `payment_prepaid` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `predecessor_invoice_nr` varchar(38) NULL;

ALTER TABLE `invoices` ADD `predecessor_invoicenumber` nvarchar(40) NULL;

ALTER TABLE `invoices` ADD `predecessor_orderpos` int(10) NULL;

ALTER TABLE `invoices` ADD `additionalfields` longtext charset utf8 NULL;

ALTER TABLE `invoiceitems` ADD `partialpaymentinvoicenumber` nvarchar(40) NULL;

ALTER TABLE `invoiceitems` ADD `downpaymentprice` double NULL DEFAULT 0;

ALTER TABLE `invoiceitems` ADD `downpaymentpercentage` double NULL DEFAULT 100;

ALTER TABLE `invoiceitems` ADD `pricesum` double NULL DEFAULT 0;

ALTER TABLE `invoices` ADD `framecontractnumber` nvarchar(40) NULL;

ALTER TABLE `employments` ADD `supervisormode` int(10) NULL;

ALTER TABLE `employments` ADD `shiftmode` int(10) NULL DEFAULT 0;

ALTER TABLE `employments` ADD `evenworkmodelweek_nr` varchar(38) NULL;

ALTER TABLE `employments` ADD `oddworkmodelweek_nr` varchar(38) NULL;

ALTER TABLE `vacationrequests` ADD `approver_nr` varchar(38) NULL;

ALTER TABLE `vacationrequests` ADD `checkedby_nr` varchar(38) NULL;

ALTER TABLE `vacationrequests` ADD `date_checked` datetime NULL;

ALTER TABLE `todo` ADD `incharge_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

create table absencedayslog (
  absencedayslog_nr varchar(38) PRIMARY KEY,
  user_nr varchar(38),
  absenceday_nr varchar(38),
  changemode INT(10),
  itemdate DATETIME,
  hours DOUBLE default 0,
  daytime INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38)
);

ALTER TABLE `system` ADD `projecttypemode` int(10) NULL DEFAULT 0;

create table workgroupprojecttypes (
  workgroupprojecttype_nr varchar(38) PRIMARY KEY,
  projecttype_nr varchar(38),
  workgroup_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table workareas (
  workarea_nr varchar(38) PRIMARY KEY,
  workareaname NVARCHAR(200),
  shortcut NVARCHAR(10),
  active INT(10) default 1,
  color INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table workprocesses (
  workprocess_nr varchar(38) PRIMARY KEY,
  workprocessname NVARCHAR(200),
  shortcut NVARCHAR(10),
  active INT(10) default 1,
  color INT(10) default 0,
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table workareaprocesses (
  workareaprocess_nr varchar(38) PRIMARY KEY,
  workarea_nr varchar(38),
  workprocess_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

create table workprocessactivities (
  workprocessactivity_nr varchar(38) PRIMARY KEY,
  workprocess_nr varchar(38),
  activity_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  storniert DATETIME,
  lastchange DATETIME
);

ALTER TABLE `overtimeaccounts` ADD `overflowactive` int(10) NULL DEFAULT 0;

ALTER TABLE `workmodelweeks` ADD `isfixedworkday1` int(10) NULL DEFAULT 0;

ALTER TABLE `workmodelweeks` ADD `isfixedworkday2` int(10) NULL DEFAULT 0;

ALTER TABLE `workmodelweeks` ADD `isfixedworkday3` int(10) NULL DEFAULT 0;

ALTER TABLE `workmodelweeks` ADD `isfixedworkday4` int(10) NULL DEFAULT 0;

ALTER TABLE `workmodelweeks` ADD `isfixedworkday5` int(10) NULL DEFAULT 0;

ALTER TABLE `workmodelweeks` ADD `isfixedworkday6` int(10) NULL DEFAULT 0;

ALTER TABLE `workmodelweeks` ADD `isfixedworkday7` int(10) NULL DEFAULT 0;

ALTER TABLE `workmodeldays` ADD `daymode` int(10) NULL DEFAULT 0;

ALTER TABLE `workplaces` ADD `shortcut` nvarchar(10) NULL;

ALTER TABLE `catalogitems` ADD `userdefined1` nvarchar(80) NULL;

ALTER TABLE `catalogitems` ADD `userdefined2` nvarchar(80) NULL;

ALTER TABLE `catalogitems` ADD `userdefined3` nvarchar(80) NULL;

ALTER TABLE `catalogitems` ADD `userdefined4` nvarchar(80) NULL;

ALTER TABLE `catalogitems` ADD `userdefined5` nvarchar(80) NULL;

ALTER TABLE `projectitems` ADD `workarea_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `projectitems` ADD `workprocess_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `times` ADD `ticketnumber` nvarchar(20) NULL;

ALTER TABLE `times` ADD `workarea_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

ALTER TABLE `times` ADD `workprocess_nr` varchar(38) NULL DEFAULT '{11111111-1111-1111-1111-111111111111}';

CREATE INDEX worktimestampsuser_nrstamptimeIndex ON `worktimestamps` (user_nr,stamptime);

CREATE INDEX worktimestampsuser_nrworktimestamp_pair_nrIndex ON `worktimestamps` (user_nr,worktimestamp_pair_nr);

CREATE INDEX worktimetotalsuser_nrfromtimeIndex ON `worktimetotals` (user_nr,fromtime);

CREATE INDEX projectsparent_project_nrIndex ON `projects` (parent_project_nr);

CREATE INDEX timesproject_nrfromtimeIndex ON `times` (project_nr,fromtime);

CREATE INDEX timesinvoiceitem_nrIndex ON `times` (invoiceitem_nr);

create table mailimports (
  mailimport_nr varchar(38) PRIMARY KEY,
  mailkey NVARCHAR(250),
  mailsource NVARCHAR(200),
  mailfolder NVARCHAR(250),
  targetkind INT(10) default 0,
  target_nr varchar(38),
  date_created DATETIME,
  creator_nr varchar(38),
  lastchange DATETIME
);

CREATE INDEX mailimportsmailkeyIndex ON `mailimports` (mailkey);

CREATE INDEX mailimportstarget_nrIndex ON `mailimports` (target_nr);

CREATE INDEX userscardnumberIndex ON `users` (cardnumber);

