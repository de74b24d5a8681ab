/*
 * Turns stored day rules into records, records into cell texts, and typed cell texts back into
 * stored values. An edit runs in stages: KLPricetableDayEditText checks the text and yields a
 * step, KLPricetableDayApplyStep puts it into the record and KLPricetableDayWriteStep into the
 * database; the latter two ignore a refused step. Times are fractions of a day, and a till time
 * lives in two forms: 1.0 for 24:00 in records, 0.0 in the database and in steps. Overlap marks
 * depend on the whole list, so they need computing again after one row changes.
 */
#include "pricetabledays.h"

#include "dayrules.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "pricetablerights.h"
#include "pricetables.h"
#include "rights.h"
#include "textformat.h"

#include <cmath>

namespace kl {

namespace {

// Rounds to the nearest whole millisecond before the conversion, because a time such as 08:20
// (0.34722...) has no exact binary fraction and could otherwise land just beside the intended
// moment.
QVariant timeValue(TDateTime time)
{
    return TDateTime(std::floor(double(time) * MSecsPerDay + 0.5) / MSecsPerDay).toQDateTime();
}

// The time of day of a text; false when it is none.
bool timeOfText(const QString &text, TDateTime &time)
{
    TDateTime parsed;
    if (!TryStrToTime(text, parsed))
        return false;
    // Drops whole days, so the result is at least 0.0 and below 1.0; 24:00 cannot come out of this
    // helper and is handled apart from it.
    time = TDateTime(double(parsed) - std::floor(double(parsed)));
    return true;
}

bool isWholeDayText(const QString &text)
{
    return text == QStringLiteral("24") + FormatSettings().TimeSeparator + QStringLiteral("00");
}

TKLDayRule dayRuleOf(const TPricetableDayRec &rec)
{
    TKLDayRule rule;
    rule.pricetableday_nr = rec.Pricetableday_Nr;
    rule.weekday_start = rec.weekday_start;
    rule.weekday_end = rec.weekday_end;
    rule.date_fromtime = rec.date_fromtime;
    rule.date_tilltime = rec.date_tilltime;
    rule.factor = rec.factor;
    rule.active = rec.active;
    return rule;
}

} // namespace

TKLPriceEditStep KLPriceEditRefused(const QString &message)
{
    TKLPriceEditStep step;
    step.message = message;
    return step;
}

TKLPriceEditStep KLPriceEditWrite(const QVariant &value)
{
    TKLPriceEditStep step;
    step.action = TKLPriceEditAction::Write;
    step.value = value;
    return step;
}

// The order carries meaning: KLPricetableWeekdayFromText turns a position into a weekday number,
// so Monday has to stay first and "Feiertag" at index 7.
QStringList KLPricetableWeekdayList()
{
    QStringList list;
    for (int day = 1; day <= 7; ++day)
        list << KLPricetableWeekdayText(day);
    list << QStringLiteral("Feiertag");
    return list;
}

QString KLPricetableWeekdayText(int weekday)
{
    static const char *const names[] = {"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."};
    if (weekday < 1 || weekday > 7)
        return QStringLiteral("Feiertag");
    return QString::fromLatin1(names[weekday - 1]);
}

int KLPricetableWeekdayFromText(const QString &text)
{
    // The comparison is exact, including case and the full stop. "Mi." is found at index 2 and
    // gives 3; "Feiertag" at index 7 and an unknown text at -1 both give 0.
    const int index = int(KLPricetableWeekdayList().indexOf(text));
    return index >= 0 && index < 7 ? index + 1 : 0;
}

QString KLPricetableDayTimeText(TDateTime time)
{
    // 1.0 has a time part of zero, so formatting it as a time would show 00:00 instead of the end
    // of the day.
    if (double(time) >= 1.0)
        return QStringLiteral("24") + FormatSettings().TimeSeparator + QStringLiteral("00");
    return FormatDateTime(QStringLiteral("hh:nn"), time);
}

void KLMarkOverlappingPricetableDays(QList<TPricetableDayRec> &rows)
{
    QList<TKLDayRule> rules;
    for (const TPricetableDayRec &rec : rows)
        rules << dayRuleOf(rec);
    MarkOverlappingDayRules(rules);
    // Marks go back by position, which requires MarkOverlappingDayRules to keep the order and
    // length of the list.
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].isoverlapping = rules[i].isoverlapping;
}

QList<TPricetableDayRec> KLReadPricetableDays(const QString &pricetable_nr, TKLADConnection *adc,
                                              TKLPricetableFilterStatus filter)
{
    QList<TPricetableDayRec> rows;
    // An unusable key gives an empty list without a query; the caller cannot tell it from a table
    // without rules.
    if (!KLIsGuidKeyText(pricetable_nr))
        return rows;
    const QString state = filter == klfspgActiveOnly     ? QStringLiteral(" and active <> 0")
                          : filter == klfspgInactiveOnly ? QStringLiteral(" and active = 0")
                                                         : QString();
    auto q = KLDBOpenSQLForward(QStringLiteral("select pricetableday_nr, pricetable_nr, weekday_start, weekday_end, "
                                               "date_fromtime, date_tilltime, factor, active, date_created from "
                                               "pricetabledays where storniert is null and pricetable_nr = :ptnr%1 "
                                               "order by weekday_start, date_fromtime")
                                    .arg(state),
                                {{QStringLiteral("ptnr"), pricetable_nr}}, true, adc);
    for (; !q->Eof(); q->Next()) {
        TPricetableDayRec rec;
        rec.Nodetype = ntptdDay;
        rec.Pricetableday_Nr = q->FieldByName(QStringLiteral("pricetableday_nr")).AsString();
        rec.Pricetable_Nr = q->FieldByName(QStringLiteral("pricetable_nr")).AsString();
        rec.weekday_start = q->FieldByName(QStringLiteral("weekday_start")).AsInteger();
        rec.weekday_end = q->FieldByName(QStringLiteral("weekday_end")).AsInteger();
        const double from = q->FieldByName(QStringLiteral("date_fromtime")).AsDateTime();
        const double till = q->FieldByName(QStringLiteral("date_tilltime")).AsDateTime();
        // Only the time of day counts, so a stored date part is cut off: 2.25 becomes 0.25, which
        // is 06:00. For the till time the cut must come before the conversion that turns midnight
        // into 1.0.
        rec.date_fromtime = TDateTime(from - std::floor(from));
        rec.date_tilltime = DayRuleTillTimeFromStored(TDateTime(till - std::floor(till)));
        rec.factor = float(q->FieldByName(QStringLiteral("factor")).AsFloat());
        rec.active = q->FieldByName(QStringLiteral("active")).AsInteger() != 0;
        rec.date_created = q->FieldByName(QStringLiteral("date_created")).AsDateTime();
        rows << rec;
    }
    // The comparison sees just the rows read above: with a filter, a rule it leaves out cannot
    // mark one that is shown.
    KLMarkOverlappingPricetableDays(rows);
    return rows;
}

QString KLPricetableDayCellText(const TPricetableDayRec &rec, int column)
{
    switch (column) {
    case ptdcWeekdayStart: return KLPricetableWeekdayText(rec.weekday_start);
    case ptdcWeekdayEnd: return KLPricetableWeekdayText(rec.weekday_end);
    case ptdcFromTime: return KLPricetableDayTimeText(rec.date_fromtime);
    case ptdcTillTime: return KLPricetableDayTimeText(rec.date_tilltime);
    case ptdcFactor: return FormatFixed(rec.factor, 2);
    case ptdcActive: return rec.active ? QStringLiteral("J") : QStringLiteral("N");
    case ptdcDateCreated: return double(rec.date_created) == 0 ? QString() : DateToStr(rec.date_created);
    default: return QString();
    }
}

TKLPricetableDayLook KLPricetableDayLookOf(const TPricetableDayRec &rec)
{
    // Overlap is tested first, so an inactive row with the mark is still red. Grey as a holiday
    // needs both weekdays 0; an active row with only one of them 0 looks normal.
    if (rec.isoverlapping)
        return TKLPricetableDayLook::Red;
    if ((rec.weekday_start == 0 && rec.weekday_end == 0) || !rec.active)
        return TKLPricetableDayLook::Grey;
    return TKLPricetableDayLook::Normal;
}

bool KLPricetableDayCellEditable(const TPricetableDayRec &rec, int column, bool readOnly)
{
    // One weekday of 0 is enough to lock the row, unlike the grey look, which needs both. Once
    // "Feiertag" is applied to a weekday cell, the record's cells no longer open in place.
    return !readOnly && rec.weekday_start > 0 && rec.weekday_end > 0 && column >= 0 && column < ptdcDateCreated;
}

TKLPriceEditStep KLPricetableDayEditText(const TPricetableDayRec &rec, int column, const QString &typed)
{
    const QString text = TrimTrailingLineBreaks(typed);
    switch (column) {
    case ptdcWeekdayStart:
    case ptdcWeekdayEnd:
        return KLPriceEditWrite(KLPricetableWeekdayFromText(text));
    case ptdcFromTime: {
        TDateTime from;
        if (!timeOfText(text, from))
            return KLPriceEditRefused(kPricetableDayNoTime.arg(text));
        // Equal times pass. With a till time of 12:00 (0.5), 13:00 (about 0.54) is refused and
        // 12:00 accepted; a till time of 24:00 accepts any time of day.
        if (double(rec.date_tilltime) < double(from) && double(rec.date_tilltime) < 1.0)
            return KLPriceEditRefused(kPricetableDayFromAfterTill);
        return KLPriceEditWrite(double(from));
    }
    case ptdcTillTime: {
        TDateTime till;
        const bool wholeDay = isWholeDayText(text);
        if (!wholeDay && !timeOfText(text, till))
            return KLPriceEditRefused(kPricetableDayNoTime.arg(text));
        if (wholeDay)
            till = TDateTime(1.0);
        // Compares in the record's form, where 24:00 is 1.0, and converts afterwards. A typed
        // 00:00 counts as 0.0 here, so it passes only with a from time of 00:00 and then reads
        // back as 24:00.
        if (double(rec.date_fromtime) > double(till))
            return KLPriceEditRefused(kPricetableDayFromAfterTill);
        return KLPriceEditWrite(double(DayRuleTillTimeToStored(till)));
    }
    case ptdcFactor: {
        double factor = 0;
        if (!TryStrToFloat(text, factor))
            return KLPriceEditRefused(kPricetableDayNoNumber.arg(text));
        if (factor <= 0)
            return KLPriceEditRefused(kPricetableDayNegativeFactor);
        // Example: 1.23456 becomes 12345.6, is rounded to 12346 and stored as 1.2346.
        return KLPriceEditWrite(std::round(factor * 10000.0) / 10000.0);
    }
    case ptdcActive:
        // Any text other than J or j means inactive; this column refuses nothing.
        return KLPriceEditWrite(text.compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    default:
        return KLPriceEditRefused(QString());
    }
}

// Changes only the record in memory. The overlap marks stay as they were until
// KLMarkOverlappingPricetableDays runs over the list again.
void KLPricetableDayApplyStep(TPricetableDayRec &rec, int column, const TKLPriceEditStep &step)
{
    if (step.action != TKLPriceEditAction::Write)
        return;
    switch (column) {
    case ptdcWeekdayStart: rec.weekday_start = step.value.toInt(); break;
    case ptdcWeekdayEnd: rec.weekday_end = step.value.toInt(); break;
    case ptdcFromTime: rec.date_fromtime = step.value.toDouble(); break;
    // The step holds the stored form, so 0.0 has to become 1.0 again; otherwise the next check of
    // a from time would compare against the start of the day.
    case ptdcTillTime: rec.date_tilltime = DayRuleTillTimeFromStored(step.value.toDouble()); break;
    case ptdcFactor: rec.factor = float(step.value.toDouble()); break;
    case ptdcActive: rec.active = step.value.toInt() != 0; break;
    default: break;
    }
}

bool KLPricetableDayWriteStep(const QString &pricetableday_nr, int column, const TKLPriceEditStep &step,
                              TKLADConnection *adc)
{
    if (step.action != TKLPriceEditAction::Write || !KLIsGuidKeyText(pricetableday_nr) ||
        !KLPricetableHasRight(pricetablerights::Edit))
        return false;
    // A column name cannot be bound as a parameter, so it is chosen from fixed names, and an
    // unknown column ends without a statement.
    QString target;
    QVariant value = step.value;
    switch (column) {
    case ptdcWeekdayStart: target = QStringLiteral("weekday_start"); break;
    case ptdcWeekdayEnd: target = QStringLiteral("weekday_end"); break;
    case ptdcFromTime: target = QStringLiteral("date_fromtime"); value = timeValue(step.value.toDouble()); break;
    case ptdcTillTime: target = QStringLiteral("date_tilltime"); value = timeValue(step.value.toDouble()); break;
    case ptdcFactor: target = QStringLiteral("factor"); break;
    case ptdcActive: target = QStringLiteral("active"); break;
    default: return false;
    }
    // The list fills the two ? marks in their order, value first and key second.
    return KLDBExecSQLValues(QStringLiteral("update pricetabledays set %1 = ?, lastchange = :utcnow, "
                                            "lastchangeby_nr = :kluser_nr where pricetableday_nr = ?")
                                 .arg(target),
                             {value, pricetableday_nr}, true, nullptr, adc);
}

bool KLPricetableDayInsertNew(const QString &pricetableday_nr, const QString &pricetable_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(pricetableday_nr) || !KLIsGuidKeyText(pricetable_nr) ||
        !KLPricetableHasRight(pricetablerights::Create))
        return false;
    // Serves as both from and till time: a stored till time of 00:00 is read as 24:00, so the new
    // rule covers whole days.
    const QVariant midnight = timeValue(0.0);
    return KLDBExecSQLValues(
        QStringLiteral("insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, weekday_end, "
                       "date_fromtime, date_tilltime, factor, active, lastchange, date_created, creator_nr) "
                       "values (?, ?, 1, 5, ?, ?, 1, 1, :utcnow, :now, :kluser_nr)"),
        {pricetableday_nr, pricetable_nr, midnight, midnight}, true, nullptr, adc);
}

bool KLPricetableDayCancel(const QString &pricetableday_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(pricetableday_nr) || !KLPricetableHasRight(pricetablerights::Delete))
        return false;
    // The row stays in the table and drops out of KLReadPricetableDays, which skips rows with
    // storniert set. The last condition keeps the first deletion time when the call is repeated.
    return KLDBExecSQLValues(QStringLiteral("update pricetabledays set storniert = :now, lastchange = :utcnow "
                                            "where pricetableday_nr = ? and storniert is null"),
                             {pricetableday_nr}, true, nullptr, adc);
}

QString KLPricetableDayDeleteQuestion(const QString &description)
{
    return QStringLiteral("Wollen Sie den Tagesfaktor\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(description);
}

QList<TKLPricetableDayPrintRow> KLPricetableDayPrintRows(const QList<TPricetableDayRec> &rows)
{
    QList<TKLPricetableDayPrintRow> printed;
    // The fields are filled by position, and here active comes before the factor, the reverse of
    // the column order in TKLPricetableDayColumn.
    for (const TPricetableDayRec &rec : rows)
        printed << TKLPricetableDayPrintRow{KLPricetableDayCellText(rec, ptdcWeekdayStart),
                                            KLPricetableDayCellText(rec, ptdcWeekdayEnd),
                                            KLPricetableDayCellText(rec, ptdcFromTime),
                                            KLPricetableDayCellText(rec, ptdcTillTime),
                                            KLPricetableDayCellText(rec, ptdcActive),
                                            KLPricetableDayCellText(rec, ptdcFactor)};
    return printed;
}

QString KLPricetableDayPrintSubtitle(const QString &pricetable_id_nr)
{
    QString name;
    // Looks the table up by its identity, not by the pricetable_nr the rules are read with; the
    // result of the call is not used, only the text in name.
    GetPricetableName(pricetable_id_nr, true, name, Today());
    return name;
}

} // namespace kl
