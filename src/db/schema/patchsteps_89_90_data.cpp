// The tables that patch steps 89 and 90 create, in creation order, in the line
// format of the schema catalogue (KLDBParseSchemaCatalog): the application-usage
// log, user photos, REST API keys and log, per-user settings (level 89) and the
// e-mail store (level 90).

#include "patchstepkit.h"

namespace kl::detail {

namespace {

const char16_t kLevel89Text[] = uR"(
table applogapps
  applogapp_nr guid pk
  processname varchar(80)
  applicationname varchar(80)
  active int default=1
  blacklisted int default=0
  whitelisted int default=0
  delay int default=0
  color int
  apploggroup_nr guid
  comment memo
  date_created changetime
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table applog
  applog_nr guid pk
  starttime changetime
  endtime changetime
  seconds int
  windowtitle varchar(250)
  url varchar(250)
  documentname varchar(250)
  applogapp_nr guid
  user_nr guid
  project_nr guid
  todo_nr guid
  times_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
table apploggroups
  apploggroup_nr guid pk
  groupname varchar(80)
  color int
  comment memo
  active int default=1
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
table applogusers
  apploguser_nr guid pk
  user_nr guid
  applogapp_nr guid
  active int default=1
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
table userphotos
  userphoto_nr guid pk
  user_nr guid
  photo blob
  thumbnail blob
  date_created changetime
  storniert changetime
  lastchange changetime
table restapikeys
  restapikey_nr guid pk
  keyname varchar(80)
  comment memo
  ipwhitelist memo
  ipblacklist memo
  date_blocked changetime
  date_validfrom changetime
  date_validtill changetime
  apilogactive int
  date_logfrom changetime
  date_logtill changetime
  date_created changetime
  storniert changetime
  lastchange changetime
table restapilog
  restapilog_nr guid pk
  restapikey_nr guid
  user_nr guid
  remoteaddress varchar(200)
  jwt memo
  requesturl memo
  requestpayload memo
  response memo
  requestheader memo
  responseheader memo
  requestmethod int
  requestlength int
  responselength int
  duration int
  type int
  errormessage varchar(200)
  errorcode int
  date_created changetime
table usersettings
  usersetting_nr guid pk
  user_nr guid
  TYPE int
  settings memo
  storniert changetime
  lastchange changetime
)";

const char16_t kLevel90Text[] = uR"(
table emailaccounts
  emailaccount_nr guid pk
  user_nr guid
  accountname varchar(200)
  hostname varchar(100)
  username varchar(50) esc
  password varchar(50) esc
  sendername varchar(100)
  email_sender varchar(100)
  smtp_host varchar(100)
  smtp_username varchar(50)
  smtp_password varchar(50)
  date_lastcheck changetime
  ssltype int default=0
  checkperiod int
  protocol int default=0
  storniert changetime null
  lastchange changetime null
  date_created changetime
table emailfolders
  emailfolder_nr guid pk
  emailaccount_nr guid
  parentfolder_nr guid
  foldername varchar(128)
  messagecount int default=0
  unreadcount int default=0
  storniert changetime null
  lastchange changetime null
  date_created changetime
  index emailaccount_nr
table emails
  email_nr guid pk
  user_nr guid
  contact_nr guid
  client_nr guid
  project_nr guid
  todo_nr guid
  emailaccount_nr guid
  emailfolder_nr guid
  mailUID varchar(80)
  subject varchar(255)
  body_html memo
  body_text memo
  bodyformat int default=0
  sendername varchar(250)
  email_sender varchar(250)
  email_recepient varchar(250)
  email_cc varchar(250)
  email_bcc varchar(250)
  email_reply varchar(250)
  state int esc default=0
  flags int esc default=0
  emailtype int
  emailsize int esc
  attachmentcount int
  failcounter int default=0
  date_tobesend changetime
  date_sent changetime
  date_send_failed changetime
  storniert changetime null
  lastchange changetime null
  date_created changetime
  index emailaccount_nr emailfolder_nr user_nr client_nr project_nr todo_nr date_sent
table emailattachments
  emailattachment_nr guid pk
  email_nr guid
  filename varchar(255)
  content memo
  filesize int
  filedate changetime
  mimetype int default=0
  cid varchar(128)
  disposition varchar(20)
  storniert changetime null
  lastchange changetime null
  date_created changetime
  index email_nr
table emaillog
  emaillog_nr guid pk
  email_nr guid
  errormessage memo
  errorcode int
  storniert changetime null
  lastchange changetime null
  date_created changetime
  index email_nr
)";

} // namespace

const QList<TKLSchemaTable> &KLDBPatchlevel89Tables()
{
    static const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QString::fromUtf16(kLevel89Text));
    return tables;
}

const QList<TKLSchemaTable> &KLDBPatchlevel90Tables()
{
    static const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QString::fromUtf16(kLevel90Text));
    return tables;
}

} // namespace kl::detail
