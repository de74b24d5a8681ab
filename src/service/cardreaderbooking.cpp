// The booking road: one poll over all terminals that reads their stored
// records and books them as work-time stamps, shows time accounts on request
// and records cards that no employee holds.
//
// A record is acknowledged on the terminal only after what it produced (the
// stamp with its automatic go, pairing and day total, its `cardreaderlog` row,
// or the card) committed in one transaction of its own, or after a deliberate
// refusal was logged and committed. On a database error the transaction is
// rolled back and the record stays on the terminal, which delivers it again
// next poll; the redelivery check then keeps a record whose acknowledgement
// was lost from being booked a second time. One terminal's trouble never ends
// the poll for the others.
#include "cardreader.h"

#include "cardreaderconsts_p.h"
#include "cardreaderrecord.h"
#include "datefunc.h"
#include "dbexec.h"
#include "dfcom.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_faultpoint.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "sqldialect.h"
#include "sqlmacros.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtcloseddays.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtovertimeaccounts.h"
#include "wtrulelists.h"
#include "wtstampbooking.h"
#include "wtvacationaccounts.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace kl {

namespace {

// A layout longer than the record itself cannot be right; the count is only a guard.
constexpr int kMaxLayoutFields = kKLRecordSize;
// Column widths of the tables the road writes into.
constexpr int kCardnumberWidth = 40;
constexpr int kErrortextWidth = 80;
constexpr int kFirmwareWidth = 20;

QString noneKey()
{
    return QString::fromUtf16(kWTEmptyKey);
}

QString messageOf(const std::exception &e)
{
    if (const auto *ke = dynamic_cast<const Exception *>(&e))
        return ke->message();
    return QString::fromUtf8(e.what());
}

// The time cut to its whole second (the terminal sends seconds; stamps are stored so).
TDateTime wholeSecond(TDateTime t)
{
    const qint64 ms = qint64(std::llround(t.days() * double(MSecsPerDay)));
    return TDateTime(double(ms - ((ms % 1000) + 1000) % 1000) / double(MSecsPerDay));
}

// Whole seconds from `from` to `to`.
qint64 secondsBetween(TDateTime from, TDateTime to)
{
    return qint64(std::llround((to.days() - from.days()) * 86400.0));
}

// Raised when the database failed during a record: the record must be rolled
// back and left on the terminal.
class EBookingDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// The key of a terminal whose serial number has no row: the terminal is
// recorded now, else the row under its address with another serial number;
// empty when there is none.
QString addedOrAddressKey(TKLCardreader &m, TKLADConnection *connection, int id, int serialnumber, const QString &ip,
                          int port)
{
    QString cardreader_nr = m.AddCardreaderToDatabase(id, ip, port, serialnumber, QString());
    if (cardreader_nr.isEmpty() && !ip.trimmed().isEmpty()) {
        // Recorded under its address with another serial number.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select cardreader_nr from cardreaders where storniert is null and ip = :cr_ip"),
            {{QStringLiteral("cr_ip"), ip.trimmed()}}, false, connection);
        q->First();
        if (!q->Eof())
            cardreader_nr = q->Fields(0).AsString();
    }
    return cardreader_nr;
}

// The key of the terminal's row: found by its serial number, else the
// terminal is recorded now, else a row under its address with another serial
// number; the empty key when there is none.
QString cardreaderKeyOf(TKLCardreader &m, TKLADConnection *connection, int id, int serialnumber, const QString &ip,
                        int port)
{
    QString cardreader_nr;
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select cardreader_nr from cardreaders where storniert is null and serial = :cr_serial"),
            {{QStringLiteral("cr_serial"), serialnumber}}, false, connection);
        q->First();
        if (!q->Eof())
            cardreader_nr = q->Fields(0).AsString();
    }
    if (cardreader_nr.isEmpty())
        cardreader_nr = addedOrAddressKey(m, connection, id, serialnumber, ip, port);
    return cardreader_nr.isEmpty() ? noneKey() : cardreader_nr;
}

// The terminals' keys by serial number for one poll: every row read at once
// when the poll's first log row needs a key (the desktop may change them
// between polls), and the keys of terminals recorded since.
struct TReaderKeys {
    bool read = false;
    std::map<int, QString> bySerial;

    // Forgotten when a record is rolled back: a row may have been added by it.
    void forget()
    {
        read = false;
        bySerial.clear();
    }

    QString keyOf(TKLCardreader &m, TKLADConnection *connection, int id, int serialnumber, const QString &ip, int port)
    {
        if (!read) {
            const auto q = KLDBOpenSQL(
                QStringLiteral("select serial, cardreader_nr from cardreaders where storniert is null"), false,
                connection);
            for (q->First(); !q->Eof(); q->Next())
                bySerial.emplace(q->Fields(0).AsInteger(), q->Fields(1).AsString());
            read = true;
        }
        if (const auto it = bySerial.find(serialnumber); it != bySerial.end())
            return it->second;
        const QString cardreader_nr = addedOrAddressKey(m, connection, id, serialnumber, ip, port);
        if (cardreader_nr.isEmpty())
            return noneKey();
        bySerial[serialnumber] = cardreader_nr;
        return cardreader_nr;
    }
};

// The terminal a `cardreaderlog` row belongs to.
struct TLogTerminal {
    int id = 0;
    int serial = 0;
    QString ip;
    int port = 0;
    QString firmware;

    static TLogTerminal of(const TKLCardReaderConfig &rc)
    {
        return {rc.id, rc.Serialnumber, rc.IP, rc.port, rc.firmwareversion};
    }
};

// One `cardreaderlog` row. With `keys` the terminal's key comes from the
// poll's keys, else it is looked up.
bool addCardreaderLog(TKLCardreader &m, TReaderKeys *keys, const TLogTerminal &terminal, int logtype,
                      const QString &logmessage, int errornumber, const QString &errortext)
{
    TKLADConnection *connection = m.Connection();
    if (!connection)
        return false;
    try {
        const QString cardreader_nr =
            keys ? keys->keyOf(m, connection, terminal.id, terminal.serial, terminal.ip, terminal.port)
                 : cardreaderKeyOf(m, connection, terminal.id, terminal.serial, terminal.ip, terminal.port);
        KLDBExecSQLParamsAdc(connection,
                             QStringLiteral("insert into cardreaderlog (cardreaderlog_nr, cardreader_nr, logtype, "
                                            "logmessage, errornumber, errortext, firmwareversion, date_created) "
                                            "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {NewGuidString(), cardreader_nr, logtype, logmessage, errornumber,
                              errortext.left(kErrortextWidth), terminal.firmware.left(kFirmwareWidth),
                              KLDBNowValue()});
        return true;
    } catch (const std::exception &e) {
        m.IncErrorCount();
        m.LogAlways(QStringLiteral("ERROR (AddToCardreaderLog): %1").arg(messageOf(e)));
        return false;
    }
}

// What AddCardToDatabase made of a card.
enum class TCardRegistration { Added, Known, EmployeesCard, Failed };

// Records a card that no employee holds in `stampcards`, with a terminal log
// row; a card already recorded, or one that an employee holds, is left alone.
TCardRegistration registerCard(TKLCardreader &m, TReaderKeys *keys, const QString &cardnumber,
                               const TLogTerminal &terminal)
{
    // Longer numbers are cut to the column, so that such a card is still
    // recorded (and found again) instead of failing for ever.
    const QString card = cardnumber.trimmed().left(kCardnumberWidth);
    TKLADConnection *connection = m.Connection();
    if (card.isEmpty() || !connection)
        return TCardRegistration::Failed;
    try {
        switch (KLRegisterStampcard(*connection, card)) {
        case TKLCardRegistration::EmployeesCard: return TCardRegistration::EmployeesCard;
        case TKLCardRegistration::Known: return TCardRegistration::Known;
        case TKLCardRegistration::Added: break;
        }
    } catch (const std::exception &e) {
        m.IncErrorCount();
        m.LogAlways(QStringLiteral("ERROR (AddCardToDatabase): %1").arg(messageOf(e)));
        return TCardRegistration::Failed;
    }
    addCardreaderLog(m, keys, terminal, 0, QStringLiteral("New card: %1").arg(card), 0, QString());
    return TCardRegistration::Added;
}

// What one poll keeps for all its terminals: whether the work-time lists were
// brought up to date (once per poll, before its first record is booked), the
// terminals' keys, and the lines it logged (identical ones are counted).
struct TPollState {
    explicit TPollState(TKLCardreader &m) : manager(m) {}
    ~TPollState() { manager.FlushLogRepeats(); }
    TPollState(const TPollState &) = delete;
    TPollState &operator=(const TPollState &) = delete;

    TKLCardreader &manager;
    bool listsCurrent = false;
    TReaderKeys readerKeys;
    // The texts of the employee's read by their shape (see employeeRefusal),
    // the same for every record of a day, and whether they hold the day facts.
    std::map<std::tuple<bool, bool, qint64>, std::pair<QString, bool>> employeeReads;
};

// What one terminal's part of the poll keeps: the one buffer and the one
// record object for all its records, the layouts asked so far, and what the
// record being handled wants done once its transaction committed.
struct TTerminalPoll {
    TKLCardreader &manager;
    TKLCardReaderConfig &rc;
    TPollState &state;
    QByteArray buffer;
    TKLCardReaderTimestamp ts;
    std::map<int, std::optional<QList<TKLRecordField>>> layouts;
    TReaderKeys &readerKeys;
    int recordCounter = 0;
    int newCards = 0;        // cards recorded in this poll
    int cardsLeftOut = 0;    // cards without an employee not looked at, once newCards reached the bound
    bool boundReached = false;   // records left on the terminal for the next poll
    quint64 errorsAtStart = 0;                          // of the record being handled
    std::vector<std::function<void()>> afterCommit;     // display texts and counters

    TTerminalPoll(TKLCardreader &m, TKLCardReaderConfig &config, TPollState &poll)
        : manager(m), rc(config), state(poll), readerKeys(poll.readerKeys)
    {
    }

    int channel() const { return rc.connectionnumber; }

    // A swallowed database error since the record's handling began turns into
    // an exception here, so nothing after it is taken for a refusal.
    void checkDatabase() const
    {
        const TKLADConnection *adc = manager.Connection();
        if (!adc)
            throw EBookingDatabaseError(QStringLiteral("Keine Datenbankverbindung"));
        if (adc->ErrorCount() != errorsAtStart)
            throw EBookingDatabaseError(QStringLiteral("Datenbankfehler"));
    }

    void showMessage(const QString &text, int beepType, int seconds)
    {
        afterCommit.push_back([this, text, beepType, seconds] {
            manager.SendMessageToDisplay(channel(), kCardreaderDeviceAddress, text, beepType, seconds);
        });
    }

    void showError(const QString &text)
    {
        afterCommit.push_back(
            [this, text] { manager.SendErrorToDisplay(channel(), kCardreaderDeviceAddress, text); });
    }
};

// The layout of a record type as the terminal describes it, asked once per
// terminal and poll; none when the terminal does not describe the type fully.
const QList<TKLRecordField> *layoutOf(TTerminalPoll &poll, int recordType)
{
    auto it = poll.layouts.find(recordType);
    if (it == poll.layouts.end()) {
        TDFComLibrary &dfc = DFCom();
        std::optional<QList<TKLRecordField>> layout;
        QByteArray name;
        int count = 0;
        if (dfc.DFCDatBDatensatz(poll.channel(), recordType, name, count) > 0 && count >= 0
            && count <= kMaxLayoutFields) {
            QList<TKLRecordField> fields;
            bool complete = true;
            for (int i = 0; i < count && complete; ++i) {
                TKLRecordField field;
                complete = dfc.DFCDatBFeld(poll.channel(), recordType, i, field.name, field.type, field.length) > 0;
                if (complete)
                    fields << field;
            }
            // Without a field's length the fields after it cannot be found.
            if (complete)
                layout = std::move(fields);
        }
        it = poll.layouts.emplace(recordType, std::move(layout)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// The configured terminal with that serial number; none when no terminal has it.
const TKLCardReaderConfig *configuredTerminalOf(const TKLCardreader &m, int serial)
{
    if (serial <= 0)
        return nullptr;
    for (const auto &[id, config] : m.ReaderConfigs())
        if (config->Serialnumber == serial)
            return config.get();
    return nullptr;
}

// The terminal a record is logged with: the configured terminal whose serial
// number the record names, else the terminal it was read from.
TLogTerminal logTerminalOf(const TTerminalPoll &poll)
{
    bool ok = false;
    const int serial = poll.ts.df_serial.trimmed().toInt(&ok);
    const TKLCardReaderConfig *named = ok ? configuredTerminalOf(poll.manager, serial) : nullptr;
    return TLogTerminal::of(named ? *named : poll.rc);
}

struct TRecordTexts {
    QString name;       // the user name, "< UNBEKANNT >" when the record has none
    QString user_nr;
    QString card;
    QString timeText;
    QString typeText;
    QString modeText;
};

TRecordTexts textsOf(const TKLCardReaderTimestamp &ts)
{
    TRecordTexts t;
    t.name = StripControlCharacters(ts.username).trimmed();
    if (t.name.isEmpty())
        t.name = QStringLiteral("< UNBEKANNT >");
    t.user_nr = StripControlCharacters(ts.user_nr).trimmed();
    t.card = StripControlCharacters(ts.cardnumber).trimmed();
    t.timeText = FormatDateTimeText(true, false, ts.stamptime);
    t.typeText = GetStamptypeText(ts.stamptype);
    t.modeText = GetStampmodeText(ts.stampmode);
    return t;
}

// What the employee's read learns of the stamp's day besides, on the servers
// where it can carry it (see employeeRefusal): whether the day is open and
// its absence type, so that the booking's writes and the day total do not ask
// again.
struct TDayFacts {
    bool read = false;
    bool open = false;
    QString absencetype_nr;
};

// The columns of the day facts for the employee's read (the user bound as
// ":cuser", ":muser" and ":auser"); empty when the day lies outside the calendar.
QString dayFactColumns(TDateTime day)
{
    try {
        return QStringLiteral(", (select count(*) from (%1) kl_closed) as closedspans, (select "
                              "min(absencetype_nr) from absencedays where %2) as absencetype")
            .arg(WTClosedDaySpansSql(KLDBDateToSQL(day), KLDBDateToSQL(day.days() + 1), QStringLiteral("cuser"),
                                     QStringLiteral("muser")),
                 WTAbsenceDayFilter(QStringLiteral("auser"), day));
    } catch (const EConvertError &) {
        return QString();
    }
}

// The text of the employee's read: with the card's other holders counted
// when the record has a card, with the day facts of `day` when it is not 0
// (and lies in the calendar, which `withDay` then tells); a locking read with
// `lockRow`.
QString employeeReadSql(int databasetype, bool lockRow, bool withCard, TDateTime day, bool &withDay)
{
    // The other active holders of the card, counted beside the row (the
    // lock takes the employee's row only).
    const QString holders =
        withCard ? QStringLiteral("(select count(*) from users o where o.storniert is null and o.cardnumber = :card "
                                  "and (o.active is null or o.active <> 0) and o.user_nr <> :ukey_other)")
                 : QStringLiteral("0");
    QString columns = QStringLiteral("active, storniert, %1 as holders").arg(holders);
    const QString dayColumns = day.days() != 0 ? dayFactColumns(day) : QString();
    withDay = !dayColumns.isEmpty();
    columns += dayColumns;
    const QString where = QStringLiteral("user_nr = :ukey");
    QString sql = lockRow ? KLDBSqlDialect(databasetype).lockingSelect(columns, QStringLiteral("users"), where)
                          : QString();
    if (sql.isEmpty())
        sql = QStringLiteral("select %1 from users where %2").arg(columns, where);
    return sql;
}

// Why the employee the record names cannot be booked; empty when it can: the
// key must name an existing, active, uncancelled employee, and a card number
// must not belong to another active employee. Both in one read of the
// employee's row, which it also holds until the record's transaction ends, so
// that the duplicate check and the insert of a stamp are one step on every
// server: a second booker of the same record (another service on the same
// terminals or database) waits here until the first has committed, and its
// check then sees the first one's stamp. On SQLite the transaction's write
// lock, taken at its begin, does the same. It must be the transaction's first
// read: a MariaDB transaction sees the data as of its first read. Without
// `lockRow` the row is only read (an account shown writes nothing).
//
// With `day` the same read tells whether the stamp's day is open and its
// absence type. Neither is what the lock serialises (another booker of the
// employee changes neither), so they may be read with it; what that booker
// does change, the day's stamps and its total, is read after it. On MariaDB
// a locking read would lock the rows of its other tables too, so there they
// are left to the booking's own reads.
QString employeeRefusal(TTerminalPoll &poll, const TRecordTexts &t, bool lockRow, TDayFacts *day = nullptr)
{
    if (!KLIsGuidKeyText(t.user_nr) || IsGUIDEmpty(t.user_nr))
        return QStringLiteral("unbekannter Mitarbeiter");
    poll.checkDatabase();
    TKLADConnection *adc = poll.manager.Connection();
    const int databasetype = adc->GetDatabasetype();
    const bool withCard = !t.card.isEmpty();
    const TDateTime factsDay = day && databasetype != kldbtMySQL && DateOf(poll.ts.stamptime).days() != 0
                                   ? DateOf(wholeSecond(poll.ts.stamptime))
                                   : TDateTime(0);
    // The text is the same for every record of the day: built once per poll.
    auto [read, added] = poll.state.employeeReads.try_emplace({lockRow, withCard, DayNumberOf(factsDay)});
    if (added)
        read->second.first = employeeReadSql(databasetype, lockRow, withCard, factsDay, read->second.second);
    const bool withDay = read->second.second;
    TKLBoundValues values{{QStringLiteral("ukey"), t.user_nr}};
    if (withCard) {
        values.append({QStringLiteral("card"), t.card});
        values.append({QStringLiteral("ukey_other"), t.user_nr});
    }
    if (withDay) {
        values.append({QStringLiteral("cuser"), t.user_nr});
        values.append({QStringLiteral("muser"), t.user_nr});
        values.append({QStringLiteral("auser"), t.user_nr});
    }
    const auto q = KLDBOpenSQLParams(read->second.first, values, false, adc);
    q->First();   // Firebird locks a row when it is fetched
    poll.checkDatabase();
    if (q->Eof() || !q->Fields(1).IsNull())
        return QStringLiteral("unbekannter Mitarbeiter");
    if (withDay) {
        day->read = true;
        day->open = q->Fields(3).AsInteger() == 0;
        day->absencetype_nr = q->Fields(4).IsNull() ? QString() : q->Fields(4).AsString();
    }
    const TKLField &active = q->Fields(0);
    if (!active.Value().isNull() && active.AsInteger() == 0)
        return QStringLiteral("Mitarbeiter nicht aktiv");
    if (q->Fields(2).AsInteger() > 0)
        return QStringLiteral("Karte eines anderen Mitarbeiters");
    return QString();
}

// What the booking asks of the employee's stamps, answered from one read of
// the stamp's day: the attendance state and the duplicate check as of the
// stamp's own time, and whether the record was booked before.
struct TStampFacts {
    bool redelivery = false;
    quint8 state = wtpsUnknown;
    bool duplicate = false;
};

// Whether the stamp of this record is already booked: the terminal delivered
// it again because its acknowledgement was lost. A come may have been booked
// one second late behind an automatic go, and a come that only ended a pause
// left nothing but the go of the pause. Cancelled stamps count too: a come
// that a later double touch cancelled was booked all the same.
bool isRedelivery(const TKLCardReaderTimestamp &ts, const TWTDayStamps &stamps)
{
    const TDateTime at = wholeSecond(ts.stamptime);
    bool inAtT = false;             // the come itself
    bool inOneLater = false;        // a come booked behind an automatic go
    bool outAtT = false;            // any go at the stamp's time
    bool sameOutAtT = false;        // a go of the record's own mode
    bool pauseOutAtT = false;       // the go that ended a pause
    for (const TWTDayStamp &s : stamps) {
        const qint64 ms = qint64(std::llround((s.stamptime.days() - at.days()) * double(MSecsPerDay)));
        if (s.stampdevice != wtsdTerminal || ms < 0 || ms >= 2000)
            continue;
        const qint64 offset = secondsBetween(at, s.stamptime);
        if (s.stamptype == wtstIn) {
            inAtT = inAtT || offset == 0;
            inOneLater = inOneLater || offset == 1;
        } else if (s.stamptype == wtstOut && offset == 0) {
            outAtT = true;
            sameOutAtT = sameOutAtT || s.stampmode == ts.stampmode;
            pauseOutAtT = pauseOutAtT || s.stampmode == wtsmPause;
        }
    }
    if (ts.stamptype == wtstOut)
        return sameOutAtT;
    return inAtT || (inOneLater && outAtT) || (ts.stampmode == wtsmPause && pauseOutAtT);
}

// `known` receives the stamps read, for the booking to hand on.
TStampFacts stampFacts(TTerminalPoll &poll, const QString &user_nr, TWTKnownDayStamps &known)
{
    const TKLCardReaderTimestamp &ts = poll.ts;
    TStampFacts facts;
    const TDateTime at = wholeSecond(ts.stamptime);
    // The redelivery window reaches two seconds past the stamp, into the
    // next day just before midnight.
    const int days = DateOf(AddSecondsToTime(2, at)) > DateOf(at) ? 2 : 1;
    if (DateOf(ts.stamptime).days() == 0 ||
        !ReadKnownDayStamps(user_nr, at, days, known, poll.manager.Connection())) {
        // A time without a date: the questions answer as they do for it.
        poll.checkDatabase();
        facts.state = GetLastTimestampState(user_nr, ts.stamptime);
        facts.duplicate = ts.stamptype == wtstIn && FindDuplicateTimestamp(user_nr, wtstIn, ts.stamptime);
        poll.checkDatabase();
        return facts;
    }
    poll.checkDatabase();
    facts.redelivery = isRedelivery(ts, known.stamps);
    facts.state = LastTimestampStateOf(known.stamps, ts.stamptime);
    facts.duplicate = ts.stamptype == wtstIn && HasDuplicateTimestamp(known.stamps, wtstIn, ts.stamptime);
    return facts;
}

// The terminal log row of a stamp record ("Cardread: ...").
void writeCardread(TTerminalPoll &poll, const TRecordTexts &t, int logtype, int errornumber,
                   const QString &errortext)
{
    addCardreaderLog(poll.manager, &poll.readerKeys, logTerminalOf(poll), logtype,
                     QStringLiteral("Cardread: %1 - %2 [%3] %4").arg(t.card, t.name, t.user_nr, t.timeText),
                     errornumber, errortext);
    poll.checkDatabase();
}

void bookStamp(TTerminalPoll &poll, const TRecordTexts &t)
{
    TKLCardreader &m = poll.manager;
    TKLCardReaderTimestamp &ts = poll.ts;
    const QString &user = t.user_nr;

    // First: it locks the employee's row.
    TDayFacts day;
    QString refusal = employeeRefusal(poll, t, true, &day);
    if (ts.stampmode > wtsmDienstgang)
        refusal = QStringLiteral("unbekannte Stempelart %1").arg(int(ts.stampmode));
    if (!refusal.isEmpty()) {
        m.Log(QStringLiteral("CheckReader: Zeitstempel verworfen (%1) - %2 %3 %4 %5")
                  .arg(refusal, t.name, t.timeText, t.typeText, t.modeText));
        writeCardread(poll, t, 1, 1, QStringLiteral("Stempelung unkorrekt: ") + refusal);
        poll.showError(QStringLiteral("Stempelung unkorrekt"));
        return;
    }
    // The day's stamps are read once here and handed on to the pairing and
    // the day total.
    TWTKnownDayStamps known;
    const TStampFacts facts = stampFacts(poll, user, known);
    if (day.read) {
        const TDateTime at = wholeSecond(ts.stamptime);
        if (day.open)
            known.NoteOpen(user, at);
        known.NoteAbsence(user, at, day.absencetype_nr);
    }
    if (facts.redelivery) {
        m.Log(QStringLiteral("CheckReader: Datensatz bereits gebucht - %1 %2 %3 %4")
                  .arg(t.name, t.timeText, t.typeText, t.modeText));
        return;
    }
    writeCardread(poll, t, 0, 0, QString());

    const quint8 state = facts.state;
    const bool comes = ts.stamptype == wtstIn;

    // Before any automatic go: a second come in the same minute must not
    // close the first one and open another.
    if (facts.duplicate) {
        m.Log(QStringLiteral("CheckReader: Zeitstempel verworfen - %1 %2 %3 %4")
                  .arg(t.name, t.timeText, t.typeText, t.modeText));
        poll.showError(QStringLiteral("Zeitstempel verworfen"));
        return;
    }

    if (comes && state == wtpsPresent) {
        const QString go = CreateWorktimestamp(user, wtstOut, QString(), ts.stamptime, wtsmWorktime, wtsdTerminal,
                                               QString(), false, false, false, true, QString(), &known);
        poll.checkDatabase();
        if (!go.isEmpty())
            m.Log(QStringLiteral("CheckReader: Ausgestempelt - %1 %2 %3 %4")
                      .arg(t.name, t.timeText, GetStamptypeText(wtstOut), GetStampmodeText(wtsmWorktime)));
        ts.stamptime = AddSecondsToTime(1, ts.stamptime);
    } else if (comes && state == wtpsBreak) {
        const QString go = CreateWorktimestamp(user, wtstOut, QString(), ts.stamptime, wtsmPause, wtsdTerminal,
                                               QString(), false, false, false, true, QString(), &known);
        poll.checkDatabase();
        if (!go.isEmpty())
            m.Log(QStringLiteral("CheckReader: Kommt aus Pause - %1 %2 %3 %4")
                      .arg(t.name, t.timeText, GetStamptypeText(wtstOut), GetStampmodeText(wtsmPause)));
        ts.stamptime = AddSecondsToTime(1, ts.stamptime);
        if (ts.stampmode == wtsmPause)
            return;   // the come only ended the pause
    }

    if (!comes && (state == wtpsUnknown || state == wtpsAway)) {
        m.Log(QStringLiteral("CheckReader: Zeitstempel verworfen (Mitarbeiter nicht anwesend) - %1 %2 %3 %4")
                  .arg(t.name, t.timeText, t.typeText, t.modeText));
        poll.showError(QStringLiteral("Mitarbeiter nicht anwesend"));
        return;
    }

    const quint8 check = CheckEmploymentForStamp(user, false, ts.stamptime);
    poll.checkDatabase();
    if (check != wtecOk) {
        const QString message = GetEmploymentCheckText(check, KLGetUsername(user), ts.stamptime);
        poll.checkDatabase();
        if (!message.isEmpty())
            poll.showError(message);
    }

    QString workplace = m.DefaultWorkplace_nr().trimmed();
    if (workplace.isEmpty() || IsGUIDEmpty(workplace))
        workplace = noneKey();
    const QString key = CreateWorktimestamp(user, TWTStampType(ts.stamptype), workplace, ts.stamptime,
                                            TWTStampMode(ts.stampmode), wtsdTerminal, QString(), false, false, false,
                                            true, QString(), &known);
    poll.checkDatabase();
    const QString timeText = FormatDateTimeText(true, false, ts.stamptime);
    if (!key.isEmpty()) {
        m.Log(QStringLiteral("CheckReader: Zeitstempel erstellt - %1 %2 %3 %4 %5")
                  .arg(t.name, timeText, t.typeText, t.modeText, workplace));
    } else {
        m.Log(QStringLiteral("CheckReader: Zeitstempel verworfen - %1 %2 %3 %4")
                  .arg(t.name, timeText, t.typeText, t.modeText));
        poll.showError(QStringLiteral("Stempelung unkorrekt"));
    }
}

void showAccount(TTerminalPoll &poll, const TRecordTexts &t)
{
    TKLCardreader &m = poll.manager;
    m.Log(QStringLiteral("CheckReader: Datensatz %1 gelesen - %2 %3 %4")
              .arg(poll.recordCounter)
              .arg(t.name)
              .arg(int(poll.ts.command))
              .arg(QStringLiteral("ACCOUNTINFO")));
    // An account is shown only to the employee the card belongs to.
    const QString refusal = employeeRefusal(poll, t, false);
    if (!refusal.isEmpty()) {
        m.Log(QStringLiteral("CheckReader: Zeitkonto nicht gezeigt (%1) - %2 [%3]").arg(refusal, t.name, t.user_nr));
        return;
    }
    quint8 state = GetLastTimestampState(t.user_nr, 0);
    if (state == wtpsUnknown)
        state = wtpsAway;
    const float overtime = GetOvertimeAccountHours(t.user_nr, wtotOvertime);
    const QString text = QStringLiteral("Zeitkonto: %1\r\n%2\r\nÜberstunden: %3\r\nUrlaub: %4")
                             .arg(KLGetUsername(t.user_nr), GetPresenceStateText(state, false),
                                  FormatFloat(QStringLiteral("0.00"), double(overtime)),
                                  GetVacationLeftText(t.user_nr, YearOfDate(Today()), false));
    poll.checkDatabase();
    m.Log(QStringLiteral("CheckReader: %1").arg(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" | "))));
    poll.showMessage(text, 1, 3);
    const QString card = t.card;
    poll.afterCommit.push_back([&m, card] { m.IncStampcardsRead(card); });
}

// A stamp of an employee whose date bytes form no date and time cannot be
// booked: it is kept in the terminal log with those bytes, counted as an
// error, shown as refused and acknowledged (the terminal would otherwise
// deliver it for ever). The employee's card is not a new card.
void refuseInvalidStampTime(TTerminalPoll &poll, const TRecordTexts &t)
{
    TKLCardreader &m = poll.manager;
    const QByteArray &raw = poll.ts.stamptimeBytes;
    const QString bytes = raw.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(raw.toHex(' ').toUpper());
    m.LogAlways(QStringLiteral("ERROR (CheckReader): IP=%1 - Datensatz %2 mit ungültiger Stempelzeit (%3) - %4 [%5] "
                               "Karte %6")
                    .arg(poll.rc.IP)
                    .arg(poll.recordCounter)
                    .arg(bytes, t.name, t.user_nr, t.card));
    addCardreaderLog(m, &poll.readerKeys, logTerminalOf(poll), 1,
                     QStringLiteral("Cardread: %1 - %2 [%3] ungültige Stempelzeit (%4)").arg(t.card, t.name, t.user_nr,
                                                                                         bytes),
                     1, QStringLiteral("Stempelung unkorrekt: ungültige Stempelzeit"));
    poll.checkDatabase();
    poll.afterCommit.push_back([&m] { m.IncErrorCount(); });
    poll.showError(QStringLiteral("Stempelung unkorrekt"));
}

// A card without an employee key: recorded as a new card unless it is known
// already or belongs to an employee.
void handleCardWithoutEmployee(TTerminalPoll &poll, const QString &card)
{
    TKLCardreader &m = poll.manager;
    // A terminal that sends card after card fills no table: past the bound
    // the cards of this poll are only counted (one log line at the end).
    if (poll.newCards >= m.MaxNewCardsPerPoll()) {
        ++poll.cardsLeftOut;
        return;
    }
    const TCardRegistration registration = registerCard(m, &poll.readerKeys, card, logTerminalOf(poll));
    poll.checkDatabase();
    if (registration == TCardRegistration::EmployeesCard) {
        m.Log(QStringLiteral("CheckReader: Karte %1 gehört einem Mitarbeiter - keine neue Karte").arg(card));
        return;
    }
    m.Log(QStringLiteral("Unbekannte Karte: %1").arg(card));
    if (registration == TCardRegistration::Added) {
        ++poll.newCards;
        m.Log(QStringLiteral("Karte wurde zum Bestand hinzugefügt: %1").arg(card));
        poll.afterCommit.push_back([&m, card] { m.IncStampcardsNew(card); });
        poll.showMessage(QStringLiteral("Neue Karte: %1").arg(card), 1, 1);
    }
}

void handleStampRecord(TTerminalPoll &poll, const TRecordTexts &t)
{
    TKLCardreader &m = poll.manager;
    m.Log(QStringLiteral("CheckReader: Datensatz %1 gelesen - %2 %3 %4 %5")
              .arg(poll.recordCounter)
              .arg(t.name, t.timeText, t.typeText, t.modeText));
    const QString card = t.card;
    poll.afterCommit.push_back([&m, card] { m.IncStampcardsRead(card); });

    if (!poll.ts.user_nr.trimmed().isEmpty()) {
        if (poll.ts.stamptime.days() == 0)
            refuseInvalidStampTime(poll, t);
        else
            bookStamp(poll, t);
    } else if (!card.isEmpty()) {
        handleCardWithoutEmployee(poll, card);
    }
}

// A record that cannot be read, left unacknowledged, would come back for ever
// and hold up every later record of its terminal: it is kept in the log and
// the terminal log with its bytes, counted as an error and acknowledged.
void keepUnreadableRecord(TTerminalPoll &poll, const QString &call, const QString &what, const QString &rowMessage,
                          int errornumber, const QString &errortext)
{
    TKLCardreader &m = poll.manager;
    m.IncErrorCount();
    m.LogAlways(QStringLiteral("ERROR (%1): IP=%2 - %3").arg(call, poll.rc.IP, what));
    addCardreaderLog(m, &poll.readerKeys, TLogTerminal::of(poll.rc), 1, rowMessage, errornumber, errortext);
    poll.checkDatabase();
}

// A record of a type the layout does not describe.
void handleUndescribedRecord(TTerminalPoll &poll, int recordType)
{
    const QString hex = RecordToHex(poll.buffer);
    keepUnreadableRecord(poll, QStringLiteral("DFCDatBDatensatz"),
                         QStringLiteral("Datensatz %1 vom Typ %2 ist nicht beschrieben: %3")
                             .arg(poll.recordCounter)
                             .arg(recordType)
                             .arg(hex),
                         QStringLiteral("Unbekannter Datensatztyp %1: %2").arg(recordType).arg(hex), recordType,
                         QStringLiteral("Datensatztyp nicht beschrieben"));
}

// As much of a record too long for the buffer as its log lines show.
constexpr int kOversizedBytesShown = 32;

// A record longer than the buffer: it is not read into it whole, so it
// cannot be decoded.
void handleOversizedRecord(TTerminalPoll &poll, int length)
{
    const QString hex = RecordToHex(poll.buffer.left(kOversizedBytesShown));
    keepUnreadableRecord(poll, QStringLiteral("DFCReadRecord"),
                         QStringLiteral("Datensatz %1 ist %2 Bytes lang (höchstens %3), Anfang: %4")
                             .arg(poll.recordCounter)
                             .arg(length)
                             .arg(kKLRecordSize)
                             .arg(hex),
                         QStringLiteral("Datensatz mit %1 Bytes: %2").arg(length).arg(hex), dfceArgument,
                         QStringLiteral("Datensatz zu lang"));
}

void handleRecord(TTerminalPoll &poll)
{
    const int recordType = quint8(poll.buffer.at(0));
    const QList<TKLRecordField> *layout = layoutOf(poll, recordType);
    if (!layout) {
        handleUndescribedRecord(poll, recordType);
        return;
    }
    QStringList problems;
    if (!DecodeCardReaderRecord(poll.buffer, *layout, poll.ts, &problems))
        poll.manager.LogAlways(QStringLiteral("CheckReader: Datensatz %1 fehlerhaft - %2 [%3]")
                                   .arg(poll.recordCounter)
                                   .arg(StripControlCharacters(problems.join(QStringLiteral("; "))),
                                        RecordToHex(poll.buffer)));
    const TRecordTexts texts = textsOf(poll.ts);
    switch (poll.ts.command) {
    case klcrcmdAccountInfo: showAccount(poll, texts); break;
    case klcrcmdTimestamp: handleStampRecord(poll, texts); break;
    default: break;   // nothing to do; acknowledged all the same
    }
}

// Handles the record in a transaction of its own. True when it committed and
// may be acknowledged; false after a database error (rolled back, logged and
// counted), when the record must stay on the terminal.
bool bookInTransaction(TTerminalPoll &poll, const std::function<void(TTerminalPoll &)> &handle)
{
    TKLCardreader &m = poll.manager;
    TKLADConnection *adc = m.Connection();
    poll.afterCommit.clear();
    QString failure;
    if (!adc) {
        failure = QStringLiteral("Keine Datenbankverbindung");
    } else {
        poll.errorsAtStart = adc->ErrorCount();
        KLFaultPoint("record-transaction");
        try {
            // For a write: on SQLite another booker waits before it reads anything.
            TKLTransaction txn(*adc, TKLTransactionBegin::Write);
            // The record's inserts go to the server together with its next
            // write or its commit, where the server takes them so.
            struct TCombinedWrites {
                TKLADConnection &adc;
                explicit TCombinedWrites(TKLADConnection &c) : adc(c) { adc.SetCombineWrites(true); }
                ~TCombinedWrites() { adc.SetCombineWrites(false); }
                TCombinedWrites(const TCombinedWrites &) = delete;
                TCombinedWrites &operator=(const TCombinedWrites &) = delete;
            } combined(*adc);
            handle(poll);
            poll.checkDatabase();
            txn.commit();
        } catch (const std::exception &e) {
            failure = messageOf(e);
        }
        if (failure.isEmpty() && adc->ErrorCount() != poll.errorsAtStart)
            failure = QStringLiteral("Datenbankfehler");
    }
    if (failure.isEmpty())
        return true;
    poll.afterCommit.clear();
    poll.readerKeys.forget();
    m.IncErrorCount();
    m.LogAlways(QStringLiteral("ERROR (CheckReader): IP=%1 - Datensatz %2 nicht gebucht, er bleibt im Kartenleser: %3")
                    .arg(poll.rc.IP)
                    .arg(poll.recordCounter)
                    .arg(failure));
    return false;
}

// A library call that failed without an error code of its own is still an error.
void countTerminalError(TKLCardreader &m, TKLCardReaderConfig &rc, int error, const QString &call,
                        const QString &what)
{
    if (error > 0)
        return;   // IncErrorCountOnError counted and logged it
    m.IncErrorCount();
    m.LogAlways(QStringLiteral("ERROR (%1): IP=%2 - %3").arg(call, rc.IP, what));
}

void closeChannel(TKLCardreader &m, TKLCardReaderConfig &rc)
{
    DFCom().DFCComClose(rc.connectionnumber);
    m.SetReaderConnected(rc, false);
}

enum class TTerminalEnd { Done, LastRecord, Abort, Failed };

// The employment check must see the desktop's changes, and must never refuse
// a stamp because the lists could not be read: they are brought up to date
// once per poll, before its first record is booked. False (logged, counted)
// when that failed; the next terminal of the poll tries again.
bool ensureListsCurrent(TTerminalPoll &poll)
{
    if (poll.state.listsCurrent)
        return true;
    TKLCardreader &m = poll.manager;
    TKLADConnection *connection = m.Connection();
    if (!connection) {
        m.IncErrorCount();
        m.LogAlways(QStringLiteral("ERROR (CheckReader): IP=%1 - Keine Datenbankverbindung").arg(poll.rc.IP));
        return false;
    }
    try {
        const quint64 errors = connection->ErrorCount();
        ReloadEmploymentsWhenChanged(connection);
        if (connection->ErrorCount() != errors)
            throw Exception(QStringLiteral("Datenbankfehler"));
    } catch (const std::exception &e) {
        m.IncErrorCount();
        m.LogAlways(QStringLiteral("ERROR (ReloadEmployments): IP=%1 - %2").arg(poll.rc.IP, messageOf(e)));
        return false;
    }
    poll.state.listsCurrent = true;
    return true;
}

// The lines that close one terminal's part of a poll that left records on it
// on purpose (the bound of records) or cards unrecorded (the bound of new cards).
void logTerminalBounds(const TTerminalPoll &poll)
{
    TKLCardreader &m = poll.manager;
    if (poll.boundReached)
        m.LogAlways(QStringLiteral("CheckReader: IP=%1 - %2 Datensätze gelesen (höchstens %3 je Abruf), die übrigen "
                                   "folgen im nächsten Abruf")
                        .arg(poll.rc.IP)
                        .arg(poll.recordCounter)
                        .arg(m.MaxRecordsPerPoll()));
    if (poll.cardsLeftOut > 0)
        m.LogAlways(QStringLiteral("CheckReader: IP=%1 - %2 weitere Karten ohne Mitarbeiter nicht aufgenommen "
                                   "(höchstens %3 neue Karten je Abruf)")
                        .arg(poll.rc.IP)
                        .arg(poll.cardsLeftOut)
                        .arg(m.MaxNewCardsPerPoll()));
}

// Reads the terminal's records until its last one is acknowledged, the poll's
// bound of records for one terminal is reached, the terminal fails, the
// database fails or the manager is aborted.
TTerminalEnd readRecords(TTerminalPoll &poll)
{
    TKLCardreader &m = poll.manager;
    TKLCardReaderConfig &rc = poll.rc;
    TDFComLibrary &dfc = DFCom();
    const int channel = rc.connectionnumber;

    int error = 0;
    if (dfc.DFCLoadDatensatzbeschreibung(channel, kCardreaderDeviceAddress, error) == 0) {
        m.IncErrorCountOnError(error, &rc, QStringLiteral("DFCLoadDatensatzbeschreibung"));
        countTerminalError(m, rc, error, QStringLiteral("DFCLoadDatensatzbeschreibung"),
                           QStringLiteral("Datensatzbeschreibung nicht geladen"));
        closeChannel(m, rc);
        return TTerminalEnd::Done;
    }
    error = 0;
    const int count = dfc.DFCComCollectData(channel, kCardreaderDeviceAddress, error);
    m.IncErrorCountOnError(error, &rc, QStringLiteral("DFCComCollectData"));
    if (error > 0) {
        closeChannel(m, rc);
        return TTerminalEnd::Done;
    }
    if (count <= 0)
        return TTerminalEnd::Done;
    if (!ensureListsCurrent(poll))
        return TTerminalEnd::Failed;

    const int bound = m.MaxRecordsPerPoll();
    int r = 1;
    while (r > 0) {
        if (m.Abort())
            return TTerminalEnd::Abort;
        if (poll.recordCounter >= bound) {
            poll.boundReached = true;
            return TTerminalEnd::Done;   // the rest next poll, after the other terminals
        }
        poll.buffer.fill('\0', kKLRecordSize);
        int length = kKLRecordSize;
        error = 0;
        r = dfc.DFCReadRecord(channel, kCardreaderDeviceAddress, poll.buffer, length, error);
        // A record too long for the buffer comes with its length and first
        // bytes: it is handled (and acknowledged), not taken for a failure.
        const bool oversized = r < 0 && error == dfceArgument && length > kKLRecordSize;
        if (!oversized)
            m.IncErrorCountOnError(error, &rc, QStringLiteral("DFCReadRecord"));
        if (!oversized && (r < 0 || (r == 0 && error > 0))) {
            countTerminalError(m, rc, error, QStringLiteral("DFCReadRecord"), QStringLiteral("Lesefehler"));
            closeChannel(m, rc);
            return TTerminalEnd::Done;
        }
        if (r == 0)
            return TTerminalEnd::Done;
        if (poll.buffer.size() != kKLRecordSize)
            poll.buffer.resize(kKLRecordSize, '\0');
        KLFaultPoint("record-read");

        ++poll.recordCounter;
        m.ChangeReader(rc, [](TKLCardReaderConfig &c) {
            c.date_lastread = Now();
            ++c.recordsread;
        });
        const bool booked = oversized ? bookInTransaction(poll, [length](TTerminalPoll &p) {
            handleOversizedRecord(p, length);
        })
                                      : bookInTransaction(poll, handleRecord);
        if (!booked)
            return TTerminalEnd::Done;   // left on the terminal for the next poll
        for (const auto &step : poll.afterCommit)
            step();
        poll.afterCommit.clear();
        KLFaultPoint("record-committed");

        error = 0;
        r = dfc.DFCQuitRecord(channel, kCardreaderDeviceAddress, error);
        KLFaultPoint("record-acknowledged");
        m.IncErrorCountOnError(error, &rc, QStringLiteral("DFCQuitRecord"));
        if (r <= 0) {
            countTerminalError(m, rc, error, QStringLiteral("DFCQuitRecord"),
                               QStringLiteral("Datensatz nicht quittiert"));
            closeChannel(m, rc);
            return TTerminalEnd::Done;
        }
        if (r == 2)
            return TTerminalEnd::LastRecord;
    }
    return TTerminalEnd::Done;
}

// One terminal whose channel is open: the callback set for the time of the
// reading, the records read and booked; the repeated lines of the reading
// counted for the poll.
TTerminalEnd readTerminal(TKLCardreader &m, TKLCardReaderConfig &rc, TPollState &state)
{
    TDFComLibrary &dfc = DFCom();
    const int channel = rc.connectionnumber;
    dfc.DFCSetCallBack(channel, &TKLCardreader::DFCRecordCallback);
    struct TReadingScope {
        TDFComLibrary &dfc;
        TKLCardreader &m;
        int channel;
        ~TReadingScope()
        {
            m.CountLogRepeats(false);
            dfc.DFCSetCallBack(channel, {});
        }
    } scope{dfc, m, channel};
    m.CountLogRepeats(true);

    TTerminalPoll poll(m, rc, state);
    const TTerminalEnd end = readRecords(poll);
    logTerminalBounds(poll);
    return end;
}

} // namespace

TKLCardRegistration KLRegisterStampcard(TKLADConnection &connection, const QString &card)
{
    // For a write: on SQLite the transaction's write lock serialises the registrations.
    TKLTransaction txn(connection, TKLTransactionBegin::Write);
    const TKLSqlDialect &dialect = KLDBSqlDialect(connection.GetDatabasetype());
    const TKLBoundValues cardValue{{QStringLiteral("card"), card}};
    const auto registration = [&] {
        // Elsewhere the system row is their lock: a second registration waits
        // here for the first one's commit, and its reads below then see that
        // one's row.
        const QString lock = dialect.lockingSelect(QStringLiteral("system_nr"), QStringLiteral("{id system}"),
                                                   QStringLiteral("system_nr is not null"));
        if (!lock.isEmpty()) {
            const auto q = KLDBOpenSQL(lock, false, &connection);
            for (q->First(); !q->Eof(); q->Next()) {
            }   // Firebird locks a row when it is fetched
        }
        {
            const auto q = KLDBOpenSQLParams(
                QStringLiteral("select count(*) from users where storniert is null and cardnumber = :card"),
                cardValue, false, &connection);
            q->First();
            if (!q->Eof() && q->Fields(0).AsInteger() > 0)
                return TKLCardRegistration::EmployeesCard;
        }
        {
            // A locking read where there is one: a MariaDB transaction's plain
            // reads see the data as of its first read, which may lie before
            // the lock above.
            const QString columns = QStringLiteral("stampcard_nr");
            const QString where = QStringLiteral("storniert is null and cardnumber = :card");
            QString sql = dialect.lockingSelect(columns, QStringLiteral("stampcards"), where);
            if (sql.isEmpty())
                sql = QStringLiteral("select %1 from stampcards where %2").arg(columns, where);
            const auto q = KLDBOpenSQLParams(sql, cardValue, false, &connection);
            q->First();
            if (!q->Eof())
                return TKLCardRegistration::Known;
        }
        KLDBExecSQLParamsAdc(&connection,
                             QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, date_created, active) "
                                            "values (?, ?, ?, ?)"),
                             {NewGuidString(), card, KLDBNowValue(), 1});
        return TKLCardRegistration::Added;
    }();
    txn.commit();
    return registration;
}

int TKLCardreader::DFCRecordCallback()
{
    return 1;
}

int TKLCardreader::CheckReader()
{
    TDFComLibrary &dfc = DFCom();
    int result = 0;
    if (!gEmployments && adc)
        prepareBookingLists();   // polled before the manager was switched on
    // Whether the poll visits the terminal now: every active one, whatever
    // its link or mode (a restart holds it out for 20 s).
    const auto due = [](const TKLCardReaderConfig &rc) {
        if (!rc.active)
            return false;
        return rc.date_restarted.days() <= 0 || Now() >= AddSecondsToTime(20, rc.date_restarted);
    };

    // Lost channels are reopened together before the terminals are visited,
    // so that unreachable terminals cost one time-out per poll, not one each;
    // an active-mode terminal's channel is reopened like any other.
    std::map<int, int> reopened;   // id -> result of the open
    {
        std::vector<TDFComOpenRequest> requests;
        std::vector<int> ids;
        for (const auto &[id, config] : FReaderConfigs) {
            const TKLCardReaderConfig &rc = *config;
            if (!due(rc) || dfc.DFCGetComPort(rc.connectionnumber) != -1)
                continue;
            TDFComOpenRequest request;
            request.channel = rc.connectionnumber;
            request.address = kCardreaderDeviceAddress;
            request.mode = 3;
            request.host = rc.IP;
            request.port = rc.port;
            request.timeoutMs = rc.Timeout;
            requests.push_back(request);
            ids.push_back(id);
        }
        if (!requests.empty() && !Abort()) {
            const std::vector<int> results = dfc.DFCComOpenIVMany(requests);
            for (size_t i = 0; i < ids.size(); ++i)
                reopened[ids[i]] = i < results.size() ? results[i] : 0;
        }
    }

    TPollState state(*this);
    for (const auto &[id, config] : FReaderConfigs) {
        if (Abort())
            break;
        TKLCardReaderConfig &rc = *config;
        if (!due(rc))
            continue;
        const int channel = rc.connectionnumber;

        if (const auto it = reopened.find(id); it != reopened.end()) {
            if (it->second != 1) {
                if (rc.isconnected)
                    SetReaderConnected(rc, false);
                continue;   // tried again next poll, without a log line
            }
            ChangeReader(rc, [](TKLCardReaderConfig &c) {
                c.isconnected = true;
                c.date_connected = Now();
                c.date_restarted = 0;
            });
            LogAlways(kCardreaderLogSeparator);
            LogAlways(QStringLiteral("Recovered connection to %1").arg(rc.IP));
            LogAlways(kCardreaderLogSeparator);
        } else if (dfc.DFCGetComPort(channel) == -1) {
            continue;   // lost while the terminals before it were read: next poll
        } else if (!rc.isconnected) {
            SetReaderConnected(rc, true);
        }

        const TTerminalEnd end = readTerminal(*this, rc, state);
        if (end == TTerminalEnd::Abort)
            break;
        if (end == TTerminalEnd::LastRecord)
            result = rc.recordsread;
    }
    return result;
}

bool TKLCardreader::BookTerminalRecords(TKLCardReaderConfig &rc)
{
    if (DFCom().DFCGetComPort(rc.connectionnumber) == -1)
        return false;
    if (!gEmployments && adc)
        prepareBookingLists();
    TPollState state(*this);
    const TTerminalEnd end = readTerminal(*this, rc, state);
    return end == TTerminalEnd::Done || end == TTerminalEnd::LastRecord;
}

bool TKLCardreader::AddToCardreaderLog(int id, int serialnumber, const QString &ip, int port, int logtype,
                                       const QString &logmessage, int errornumber, const QString &errortext,
                                       const QString &firmwareversion)
{
    return addCardreaderLog(*this, nullptr, {id, serialnumber, ip, port, firmwareversion}, logtype, logmessage,
                            errornumber, errortext);
}

bool TKLCardreader::AddCardToDatabase(const QString &cardnumber, int cardreaderserialnumber)
{
    // The row of the configured terminal with that serial number, if there is one.
    const TKLCardReaderConfig *configured = configuredTerminalOf(*this, cardreaderserialnumber);
    const TLogTerminal terminal = configured ? TLogTerminal::of(*configured)
                                             : TLogTerminal{0, cardreaderserialnumber, QString(), 0, QString()};
    return registerCard(*this, nullptr, cardnumber, terminal) == TCardRegistration::Added;
}

void TKLCardreader::prepareBookingLists()
{
    if (!gEmployments)
        FOwnsRuleLists = true;
    WTRuleListsCreate();
    ResetEmploymentsChangeCheck();
    TKLADConnection *connection = adc.get();
    try {
        ReloadWTRuleCaches(true, true, connection);
        ReloadOrganisationCaches(connection);
        ReloadAbsencetypeCache(connection);
    } catch (const std::exception &e) {
        // The poll reloads the employments and absence types before it books.
        IncErrorCount();
        LogAlways(QStringLiteral("ERROR (ReloadWTRuleCaches): %1").arg(messageOf(e)));
    }
}

void TKLCardreader::releaseBookingLists()
{
    if (FOwnsRuleLists) {
        WTRuleListsFree();
        FOwnsRuleLists = false;
    }
}

} // namespace kl
