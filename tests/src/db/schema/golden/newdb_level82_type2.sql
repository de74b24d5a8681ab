create table `system` ( system_nr varchar(38) PRIMARY KEY, database_nr varchar(38), patchlevel  INT(10) default 0, usepassword INT(10) default 0, isdemodb INT(10) default 0, settings LONGTEXT CHARSET utf8, serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext LONGBLOB, userfields LONGTEXT CHARSET utf8, invoice_next_number INT(10) default 1, DBLanguageID INT(10), logbookmode INT(10) default 1, messagingactive INT(10) default 0, messaginginterval INT(10) default 5);

create table patchlog ( patchlog_nr varchar(38) PRIMARY KEY, date_created DATETIME, username NVARCHAR(20) NULL, oldpatchlevel INT(10), newpatchlevel INT(10), appname NVARCHAR(80) NULL, appversion NVARCHAR(20) NULL, successfull INT(10), errors LONGTEXT CHARSET utf8 NULL );

CREATE INDEX PatchlogIndex ON patchlog (date_created);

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

