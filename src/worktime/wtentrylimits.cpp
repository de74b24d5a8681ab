/*
 * Checks dates against two configured look-back limits, looks names up in the master-data tables
 * and queues card-reader commands as table rows. The date and name functions are thin: they hand a
 * settings kind, or a table with its columns, to one shared helper, so a rule changed there
 * changes for all of them. Queueing runs in a fixed order: parameter length, terminal, pending
 * command, insert. Nothing is kept between calls, and a database error in the name check or in the
 * reads before the insert ends as a plain false.
 */
#include "wtentrylimits.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "sysconfiguration.h"

namespace kl {

namespace {

// One of the two limits of the system settings.
struct TRangeLimit {
    // These defaults stay when readLimit finds no settings object, so rangeMessage then prints 0
    // days.
    bool active = false;
    quint32 days = 0;
};

enum class TLimitKind { ManualEntry, TimeEdit };

// Whether the settings exist; the limit they set for the kind.
bool readLimit(TLimitKind kind, TRangeLimit &limit)
{
    const TSysConfiguration *cfg = KLSysConfiguration();
    if (!cfg)
        return false;
    if (kind == TLimitKind::ManualEntry)
        limit = {cfg->WTManualEntryRangeActive, cfg->WTManualEntryRangeDays};
    else
        limit = {cfg->WTEditTimesRangeActive, cfg->WTEditTimesRangeDays};
    return true;
}

bool dateAllowed(TLimitKind kind, TDateTime value)
{
    // The date and the settings are tested before the administrator: a date of 0 or missing
    // settings refuse an administrator as well.
    TRangeLimit limit;
    if (value.days() <= 0 || !readLimit(kind, limit))
        return false;
    if (KLCurrentUserIsAdmin() || !limit.active)
        return true;
    // There is a lower bound and no upper one, so future dates pass. With today at day 46000 and 3
    // days configured, the bound is 45997.0: midnight of that day is allowed, 45996.99 is refused.
    return value.days() >= DateOf(Today()).days() - double(limit.days);
}

QString rangeMessage(TLimitKind kind, TDateTime value)
{
    if (dateAllowed(kind, value))
        return QString();
    // The limit is read a second time because dateAllowed hands back just its verdict, and the
    // text needs the number of days.
    TRangeLimit limit;
    readLimit(kind, limit);
    return QStringLiteral("%1 können nur %2 Tage rückwirkend vorgenommen werden.")
        .arg(kind == TLimitKind::ManualEntry ? QStringLiteral("Nachträge") : QStringLiteral("Änderungen"))
        .arg(limit.days);
}

// The first uncancelled row with the name whose key differs from own_nr; true
// when that row's key is set.
bool nameTaken(const QString &table, const QString &keycolumn, const QString &namecolumn, const QString &name,
               const QString &own_nr)
{
    // The name travels as a bound value, so quotes in it cannot break the statement. Table and
    // column names are put into the text itself and must therefore stay literals, as in the
    // callers below.
    TKLBoundValues values{{QStringLiteral("aname"), name}};
    QString sql = QStringLiteral("select %1 from %2 where storniert is null and %3 = :aname")
                      .arg(keycolumn, table, namecolumn);
    // When a row is edited, its own key is left out; otherwise saving it with an unchanged name
    // would find the row itself and report the name as taken.
    if (!own_nr.isEmpty()) {
        if (!KLBindKey(values, QStringLiteral("okey"), own_nr, u"Namensprüfung"))
            return false;
        sql += QStringLiteral(" and %1 <> :okey").arg(keycolumn);
    }
    try {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values);
        q->First();
        return !q->Eof() && IsGUIDSet(q->Fields(0).AsString());
    } catch (const EDBEngineError &) {
        return false;   // shown by the read
    }
}

constexpr QStringView kQueueContext = u"Kartenleser-Befehl";

// The terminal a command goes to: the given one while it is uncancelled and
// active, else the first such terminal by id; empty when there is none.
QString commandTerminal(TKLADConnection *adc, const QString &cardreader_nr)
{
    // A given key narrows the same select, so a terminal that is cancelled or inactive gives an
    // empty result and is not replaced by another one. A key that cannot be bound ends the same
    // way.
    TKLBoundValues values;
    QString sql = QStringLiteral("select cardreader_nr from cardreaders where storniert is null and active = 1");
    if (!cardreader_nr.isEmpty()) {
        if (!KLBindKey(values, QStringLiteral("rkey"), cardreader_nr, kQueueContext, TKLKeyUse::MustBeSet))
            return QString();
        sql += QStringLiteral(" and cardreader_nr = :rkey");
    }
    sql += QStringLiteral(" order by id");
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values, true, adc);
    q->First();
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

bool commandPending(TKLADConnection *adc, int commandnumber)
{
    // The number alone decides; terminal, type and parameter are not compared. A command 9 set for
    // tomorrow therefore holds back another command 9 meant for today until its row has a
    // date_executed.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select count(*) from cardreadercommands where commandnumber = :cnum and date_executed is null"),
        {{QStringLiteral("cnum"), commandnumber}}, true, adc);
    q->First();
    return !q->Eof() && q->Fields(0).AsInteger() > 0;
}

} // namespace

bool IsManualEntryDateAllowed(TDateTime value)
{
    return dateAllowed(TLimitKind::ManualEntry, value);
}

bool IsTimeEditDateAllowed(TDateTime value)
{
    return dateAllowed(TLimitKind::TimeEdit, value);
}

QString GetManualEntryRangeMessage(TDateTime value)
{
    return rangeMessage(TLimitKind::ManualEntry, value);
}

QString GetTimeEditRangeMessage(TDateTime value)
{
    return rangeMessage(TLimitKind::TimeEdit, value);
}

bool WorkmodeldayNameExists(const QString &name, const QString &own_nr)
{
    // The name tests differ in table, key column and name column; the handling of the own key and
    // of read errors is nameTaken's.
    return nameTaken(QStringLiteral("workmodeldays"), QStringLiteral("workmodelday_nr"),
                     QStringLiteral("daymodelname"), name, own_nr);
}

bool WorkmodelweekNameExists(const QString &name, const QString &own_nr)
{
    return nameTaken(QStringLiteral("workmodelweeks"), QStringLiteral("workmodelweek_nr"),
                     QStringLiteral("weekmodelname"), name, own_nr);
}

bool WorkplaceNameExists(const QString &name, const QString &own_nr)
{
    return nameTaken(QStringLiteral("workplaces"), QStringLiteral("workplace_nr"), QStringLiteral("workplacename"),
                     name, own_nr);
}

bool CompanysiteNameExists(const QString &name, const QString &own_nr)
{
    return nameTaken(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), QStringLiteral("sitename"),
                     name, own_nr);
}

bool DepartmentNameExists(const QString &name, const QString &own_nr)
{
    return nameTaken(QStringLiteral("departments"), QStringLiteral("department_nr"),
                     QStringLiteral("departmentname"), name, own_nr);
}

bool BreaktimeruleNameExists(const QString &name, const QString &own_nr)
{
    return nameTaken(QStringLiteral("breaktimerules"), QStringLiteral("breaktimerule_nr"),
                     QStringLiteral("breakrulename"), name, own_nr);
}

bool OvertimeruleNameExists(const QString &name, const QString &own_nr)
{
    return nameTaken(QStringLiteral("overtimerules"), QStringLiteral("overtimerule_nr"), QStringLiteral("rulename"),
                     name, own_nr);
}

bool QueueCardreaderCommand(TKLADConnection *adc, const QString &cardreader_nr, int commandnumber,
                            TDateTime date_tobeexecuted, const QString &commandparameter, int commandtype)
{
    // Tested before any database access. The size counts UTF-16 units: 200 pass, 201 are refused.
    if (commandparameter.size() > kCardreaderCommandParameterWidth) {
        ShowErrorBox(QStringLiteral("Der Parameter des Kartenleser-Befehls %1 ist %2 Zeichen lang; erlaubt sind "
                                    "höchstens %3 Zeichen. Der Befehl wurde nicht gespeichert.")
                         .arg(commandnumber)
                         .arg(commandparameter.size())
                         .arg(kCardreaderCommandParameterWidth),
                     QStringLiteral("Befehl nicht gespeichert"));
        return false;
    }
    QString terminal;
    try {
        terminal = commandTerminal(adc, cardreader_nr);
        if (terminal.isEmpty()) {
            // A missing terminal goes to the log without a message box; the caller sees the same
            // false as for a pending command.
            WriteLog(QStringLiteral("Kartenleser-Befehl %1 nicht gespeichert: kein aktives Terminal").arg(commandnumber));
            return false;
        }
        if (commandPending(adc, commandnumber))
            return false;
    } catch (const EDBEngineError &) {
        return false;   // shown by the read
    }
    // A QVariant built from a type alone is a null of that type, so the column gets NULL while the
    // parameter still carries its date-time type. The empty command parameter below is handled the
    // same way.
    const QVariant when =
        date_tobeexecuted.days() == 0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(date_tobeexecuted.toQDateTime());
    // The six values follow the order of the first six columns; date_created is filled by :now in
    // the text. A column added here needs its place in both lists.
    return KLDBExecSQLValues(QStringLiteral("insert into cardreadercommands (cardreadercommand_nr, cardreader_nr, "
                                            "commandtype, commandnumber, commandparameter, date_tobeexecuted, "
                                            "date_created) values (?, ?, ?, ?, ?, ?, :now)"),
                             {NewGuidString(), terminal, commandtype, commandnumber,
                              commandparameter.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(commandparameter),
                              when},
                             true,
                             nullptr, adc);
}

bool QueueCardreaderUserListUpload(TKLADConnection *adc, TDateTime date_tobeexecuted)
{
    // The empty key leaves the choice of the terminal to commandTerminal. False also comes back
    // when a command 9 is still waiting, so it does not by itself mean an error.
    return QueueCardreaderCommand(adc, QString(), kCardreaderCommandUploadUsers, date_tobeexecuted, QString(), 0);
}

} // namespace kl
