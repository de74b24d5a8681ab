#pragma once
// One record as a terminal delivers it, and its decoding by the terminal's own
// record layout. A record is a buffer of kKLRecordSize bytes: byte 0 is the
// record type, the fields follow from byte 1 in the order of the layout.
//
// Field types: 1 a number written as text (field length bytes), 2 a date-time
// in seven binary bytes (century, year in the century, month, day, hour,
// minute, second), 3 and 4 text (field length bytes, up to the first NUL).
// Texts are Windows-1252.

#include "kl_datetime.h"
#include "wtincludes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

inline constexpr int kKLRecordSize = 1024;
// A decoded text or number keeps at most this many bytes (the rest is cut, with a problem reported).
inline constexpr int kKLRecordValueSize = 80;

// Only these two commands mean something; any other value is acknowledged and ignored.
enum TWTCardreaderCommand : quint8 { klcrcmdTimestamp = 0, klcrcmdAccountInfo = 1 };

// The decoded fields of one record. One object serves all records of a
// terminal during one poll: a field the record's layout does not hold keeps
// the previous record's value.
class TKLCardReaderTimestamp {
public:
    QString df_name;
    QString df_serial = QStringLiteral("-1");
    QString cardnumber;
    QString user_nr;
    QString username;
    TDateTime stamptime = 0;
    // The bytes the stamp time was decoded from (for a record whose time is
    // no valid date and time); empty until a stamptime field was read.
    QByteArray stamptimeBytes;
    quint8 stamptype = 0;   // TWTStampType: 0 in, 1 out
    quint8 stampmode = 0;   // TWTStampMode: 0 work time, 1 pause, 2 business errand
    quint8 command = 0;     // TWTCardreaderCommand
};

// One field of a record layout as the terminal describes it.
struct TKLRecordField {
    QByteArray name;
    int type = 0;
    int length = 0;
};

// The value of one field at `pos` (a text; for type 2 the date-time as the
// day-based number in text form, see DecodeRecordDateTime), advancing `pos`
// past the field. A field that cannot be decoded (unknown type, reaching past
// the record, longer than the value buffer, no NUL before the record ends) gives
// `defaultValue` or the part that can be read, and its problem in `problem`;
// `pos` then advances as far as the layout says, but never past the record.
// A text that fills its field needs no NUL: the field's length ends it.
// A date-time that forms no valid date is 0 without a problem (see
// DecodeRecordDateTime), so the record is still handled as one without time.
QString DecodeRecordField(const QByteArray &record, int fieldType, int fieldLength, const QString &defaultValue,
                          int &pos, QString *problem = nullptr);

// The seven date-time bytes at `pos`: 0 when all are 0 or they form no valid
// date and time (month 13, 31 February, hour 24, ...).
TDateTime DecodeRecordDateTime(const QByteArray &record, int pos);

// Decodes every field of `layout` whose name is one of the nine known names
// into `ts`; fields of other names are stepped over by their length, so the
// fields after them are still read from the right place. stamptype is taken
// only when it is 0 or 1; stampmode and command only when they fit a byte
// (a value not taken leaves the previous one and is a problem).
// Problems (field by field, with the field's name) go to `problems`; the
// result is false when there was any.
bool DecodeCardReaderRecord(const QByteArray &record, const QList<TKLRecordField> &layout,
                            TKLCardReaderTimestamp &ts, QStringList *problems = nullptr);

// The record's bytes as hexadecimal pairs separated by blanks, trailing zero
// bytes left out (for the log line of a record that cannot be decoded).
QString RecordToHex(const QByteArray &record);

// The text with every control character (below 0x20, 0x7F, C1 controls)
// removed: terminal texts (names, card numbers) reach log lines only this way.
QString StripControlCharacters(const QString &text);

} // namespace kl
