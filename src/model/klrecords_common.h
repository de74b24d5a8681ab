#pragma once
// What the records of the business tables share. Each record holds one row;
// its field names are the column names except where the field table names the
// column. The object classes bind the records as their data record, and the
// generic persistence code moves them to and from rows, JSON and HTTP
// parameters through their field tables, so the declaration order of a record
// is the order of every column list and of its JSON pairs.
//
// Keys and references are GUID texts in braces; the none key stands for "no
// reference", while a freshly cleared record holds the empty text. Date-times
// are day-based (0 = not set), currency amounts are ten-thousandths in 64 bits.
// The 32-bit and 80-bit floats of the stored layout are both held as double:
// the columns are database floats either way. Fields named `_lastread` and
// `_lastwrite` are local stamps that never reach a row.

#include "klfieldtable.h"

#include <QString>

// The six creation, change and cancellation stamps most records carry, in this
// order. The creation and cancellation stamps live in columns of other names.
#define KL_RECORD_STAMP_MEMBERS                                                                                      \
    TDateTime datecreated;                                                                                          \
    QString creator_nr;                                                                                             \
    TDateTime lastchange;                                                                                           \
    QString lastchangeby_nr;                                                                                        \
    TDateTime canceled;                                                                                             \
    QString canceledby_nr;

#define KL_RECORD_STAMP_FIELDS                                                                                       \
    KL_FIELD(datecreated, KLAttr().Column("date_created")), KL_FIELD(creator_nr), KL_FIELD(lastchange),             \
        KL_FIELD(lastchangeby_nr), KL_FIELD(canceled, KLAttr().Column("storniert")),                                \
        KL_FIELD(canceledby_nr, KLAttr().Column("storniertvon_nr"))

// The user-defined text fields userdefined1 to userdefined5, and 6 to 10 after them.
#define KL_RECORD_USERDEFINED5_MEMBERS                                                                               \
    QString userdefined1;                                                                                           \
    QString userdefined2;                                                                                           \
    QString userdefined3;                                                                                           \
    QString userdefined4;                                                                                           \
    QString userdefined5;

#define KL_RECORD_USERDEFINED10_MEMBERS                                                                              \
    KL_RECORD_USERDEFINED5_MEMBERS                                                                                  \
    QString userdefined6;                                                                                           \
    QString userdefined7;                                                                                           \
    QString userdefined8;                                                                                           \
    QString userdefined9;                                                                                           \
    QString userdefined10;

#define KL_RECORD_USERDEFINED5_FIELDS                                                                                \
    KL_FIELD(userdefined1), KL_FIELD(userdefined2), KL_FIELD(userdefined3), KL_FIELD(userdefined4),                 \
        KL_FIELD(userdefined5)

#define KL_RECORD_USERDEFINED10_FIELDS                                                                               \
    KL_RECORD_USERDEFINED5_FIELDS, KL_FIELD(userdefined6), KL_FIELD(userdefined7), KL_FIELD(userdefined8),          \
        KL_FIELD(userdefined9), KL_FIELD(userdefined10)
