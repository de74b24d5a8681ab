// The tables that patch steps 93 and 94 create, in creation order, in the line
// format of the schema catalogue (KLDBParseSchemaCatalog): the tables of the
// card-reader service (level 93), and the absence-day change log, the project
// types of work groups, work areas and work processes (level 94).

#include "patchstepkit.h"

namespace kl::detail {

namespace {

// Everything between the raw-string delimiters is catalogue text, so a C++ comment put inside
// would reach the parser as data. A column line reads name, type, then options such as pk or
// default=1; an index line names its columns in order, so stampcardusers gets one index over
// user_nr and stampcard_nr together. Keys of other tables are plain guid columns here.
// cardreadercommands is the one table of this level without storniert and lastchange.
const char16_t kLevel93Text[] = uR"(
table stampcards
  stampcard_nr guid pk
  cardnumber varchar(40)
  stampcardname varchar(40)
  comment memo
  active int default=1
  cardid int
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
table stampcardusers
  stampcarduser_nr guid pk
  stampcard_nr guid
  user_nr guid
  active int default=1
  date_valid_begin changetime
  date_valid_end changetime
  date_firstused changetime
  date_lastused changetime
  usecount int default=0
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
  index user_nr stampcard_nr
table cardreaders
  cardreader_nr guid pk
  ip varchar(20)
  readername varchar(40)
  modelname varchar(40)
  port int default=8000
  id int
  serial int
  activemode int default=0
  activemodeport int default=8000
  PollingInterval int default=5
  Timeout int default=3000
  firmwareversion varchar(20)
  comment memo
  active int default=1
  creator_nr guid
  date_created changetime
  storniert changetime
  lastchange changetime
  index serial
table cardreaderlog
  cardreaderlog_nr guid pk
  cardreader_nr guid
  logtype int default=0
  errornumber int
  errortext varchar(80)
  logmessage memo
  firmwareversion varchar(20)
  date_created changetime
  storniert changetime
  lastchange changetime
  index cardreader_nr
table cardreadercommands
  cardreadercommand_nr guid pk
  cardreader_nr guid
  commandtype int default=0
  commandnumber int
  commandparameter varchar(200)
  errornumber int
  errortext varchar(80)
  date_tobeexecuted changetime
  date_executed changetime
  date_success changetime
  failcounter int default=0
  date_created changetime
  index cardreader_nr
)";

// No table of this level carries an index line. workareaprocesses pairs a work area with a work
// process, and workprocessactivities pairs a work process with an activity; each pair has its own
// guid as primary key, so the text itself does not rule out storing the same pair twice.
// absencedayslog has neither storniert nor lastchange, unlike the five tables after it.
const char16_t kLevel94Text[] = uR"(
table absencedayslog
  absencedayslog_nr guid pk
  user_nr guid
  absenceday_nr guid
  changemode int
  itemdate changetime
  hours float default=0
  daytime int default=0
  date_created changetime
  creator_nr guid
table workgroupprojecttypes
  workgroupprojecttype_nr guid pk
  projecttype_nr guid
  workgroup_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table workareas
  workarea_nr guid pk
  workareaname varchar(200)
  shortcut varchar(10)
  active int default=1
  color int default=0
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table workprocesses
  workprocess_nr guid pk
  workprocessname varchar(200)
  shortcut varchar(10)
  active int default=1
  color int default=0
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table workareaprocesses
  workareaprocess_nr guid pk
  workarea_nr guid
  workprocess_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table workprocessactivities
  workprocessactivity_nr guid pk
  workprocess_nr guid
  activity_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
)";

} // namespace

// Hands out a reference to one list that lives until the program ends, so callers may keep the
// reference but cannot change the tables.
const QList<TKLSchemaTable> &KLDBPatchlevel93Tables()
{
    // The text is parsed on the first call only, and C++ guards that initialisation against
    // concurrent callers. fromUtf16 gets no length and reads up to the terminating zero.
    static const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QString::fromUtf16(kLevel93Text));
    return tables;
}

const QList<TKLSchemaTable> &KLDBPatchlevel94Tables()
{
    // Parsed separately from level 93, so asking for one level never parses the other.
    static const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QString::fromUtf16(kLevel94Text));
    return tables;
}

} // namespace kl::detail
