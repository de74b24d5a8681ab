/*
 * Carries the rates of a price table from the database to the grid and the printed list, and typed
 * cell texts back again. An edit runs in stages: the typed text becomes a step that is either
 * refused with a message or holds a checked value, and that step can then be applied to the record
 * in memory and written to the database. Both later stages ignore a step that is not a Write and
 * must be given the column the step was made for. Deletion only stamps storniert, which the
 * reading queries filter on.
 */
#include "pricegrouprates.h"

#include "conversions.h"
#include "currencies.h"
#include "dbexec.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "pricetablerights.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "textformat.h"

#include <cmath>

namespace kl {

namespace {

// A price column: a number of 0 or more, kept as Currency.
TKLPriceEditStep priceStep(const QString &text)
{
    // Text that is no number and a negative number are refused with different messages; 0 is a
    // valid price.
    double value = 0;
    if (!TryStrToFloat(text, value))
        return KLPriceEditRefused(kPricetableDayNoNumber.arg(text));
    if (value < 0)
        return KLPriceEditRefused(kPricegroupRateNegativePrice);
    // The step carries the Currency in its integer form, not the typed number. Applying the step
    // stores that integer as it is, while the database write converts it back with
    // CurrencyToDouble.
    return KLPriceEditWrite(qlonglong(CurrencyFromDouble(value)));
}

// A whole-number column: the number message unless the text is one.
bool wholeNumber(const QString &text, int &value, TKLPriceEditStep &step)
{
    // Blanks around the number are accepted. On success step stays untouched, so callers may
    // return it only after a false result.
    if (TryStrToInt(text.trimmed(), value))
        return true;
    step = KLPriceEditRefused(kPricetableDayNoNumber.arg(text));
    return false;
}

} // namespace

QStringList KLPricegroupRateRoundModeList()
{
    QStringList list;
    // The position in the list is the mode's number, which the reverse lookup relies on. Leaving
    // out or reordering an entry would store wrong modes.
    for (int mode = 0; mode <= 8; ++mode)
        list << KLGetFulltimestampmodeText(quint8(mode));
    return list;
}

int KLPricegroupRateRoundModeFromText(const QString &text)
{
    // The comparison is exact and case-sensitive. "Volle 5 Minuten" is the third entry and gives
    // 2; an unknown text gives -1, which the edit check turns into a refusal.
    return int(KLPricegroupRateRoundModeList().indexOf(text));
}

QList<TPricegroupRateRec> KLReadPricegroupRates(const QString &pricetable_nr, TKLADConnection *adc,
                                                TKLPricetableFilterStatus filter)
{
    QList<TPricegroupRateRec> rows;
    // A key that is no GUID text gives an empty list without a query.
    if (!KLIsGuidKeyText(pricetable_nr))
        return rows;
    // Needed for the database type alone, since the SQL expression for the name depends on it. The
    // query itself is given adc as it came.
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const QString creator = KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                              QStringLiteral("u.title"), QStringLiteral("u.nickname"), false,
                                              connection ? connection->GetDatabasetype() : kldbtUnknown);
    // The inner joins drop a rate whose price group or price table row does not exist, while the
    // left join keeps rates whose table has no known creator. The creator is taken from the price
    // table, not from the rate. Both placeholders are filled by one arg call, so a percent sign
    // inside the name expression is not taken for a placeholder. klfspgAll adds no condition on
    // active.
    auto q = KLDBOpenSQLForward(
        QStringLiteral("select pgr.pricegrouprate_nr, pgr.pricetable_nr, pgr.pricegroup_nr, pgr.priceperunit, "
                       "pgr.billingunit, pgr.priceperday, pgr.fulltimestampmode, pgr.fulltimestampthreshold, "
                       "pgr.priceperdaythreshold, pgr.date_created, pg.comment, pg.active, pg.pricegroupname, "
                       "pt.pricetablename, pt.currency_lcid, %1 as creatorname from pricegrouprates pgr "
                       "join pricegroups pg on pg.pricegroup_nr = pgr.pricegroup_nr "
                       "join pricetables pt on pt.pricetable_nr = pgr.pricetable_nr "
                       "left join users u on u.user_nr = pt.creator_nr "
                       "where pgr.storniert is null and pg.storniert is null and pgr.pricetable_nr = :ptnr%2 "
                       "order by pg.pricegroupname")
            .arg(creator, filter == klfspgActiveOnly     ? QStringLiteral(" and pg.active <> 0")
                          : filter == klfspgInactiveOnly ? QStringLiteral(" and pg.active = 0")
                                                         : QString()),
        {{QStringLiteral("ptnr"), pricetable_nr}}, true, adc);
    for (; !q->Eof(); q->Next()) {
        const auto field = [&q](const char *name) -> TKLField & {
            return q->FieldByName(QString::fromLatin1(name));
        };
        TPricegroupRateRec rec;
        rec.Nodetype = ntpgrPricegroupRate;
        rec.pricegrouprate_nr = field("pricegrouprate_nr").AsString();
        rec.Pricetable_Nr = field("pricetable_nr").AsString();
        rec.Pricegroup_Nr = field("pricegroup_nr").AsString();
        rec.pricegroupname = field("pricegroupname").AsString();
        rec.pricetablename = field("pricetablename").AsString();
        rec.priceperunit.value = field("priceperunit").AsCurrency();
        rec.priceperday.value = field("priceperday").AsCurrency();
        rec.billingunit = field("billingunit").AsInteger();
        rec.currency_lcid = field("currency_lcid").AsInteger();
        rec.priceperdaythreshold = float(field("priceperdaythreshold").AsFloat());
        // Negative stored values become mode 0 before the cast; there is no upper limit here.
        rec.fulltimestampmode = TKLRoundMinutesMode(std::max(0, field("fulltimestampmode").AsInteger()));
        rec.fulltimestampthreshold = field("fulltimestampthreshold").AsInteger();
        rec.active = field("active").AsInteger() != 0;
        rec.nodecomment = field("comment").AsString();
        rec.date_created = field("date_created").AsDateTime();
        // Leading dots and blanks are stripped before the placeholder is compared: ". [unbekannt]"
        // becomes "[unbekannt]" and is then shown as "System". A name that is empty after
        // stripping ends the same way.
        QString name = field("creatorname").AsString().trimmed();
        while (name.startsWith(u'.') || name.startsWith(u' '))
            name.remove(0, 1);
        rec.creatorname = name.isEmpty() || name == QStringLiteral("[unbekannt]") ? QStringLiteral("System") : name;
        rows << rec;
    }
    return rows;
}

// The grid text of a cell, which the printed list uses too, so a change here shows in both. Prices
// are formatted with the currency of the price table the rate belongs to. A column number outside
// the enum gives an empty text.
QString KLPricegroupRateCellText(const TPricegroupRateRec &rec, int column)
{
    switch (column) {
    case pgrcPricegroupname: return rec.pricegroupname;
    case pgrcActive: return rec.active ? QStringLiteral("J") : QStringLiteral("N");
    case pgrcPricePerUnit: return FormatCurrencyLCID(rec.currency_lcid, 2, true, rec.priceperunit.value);
    case pgrcBillingUnit: return QStringLiteral("%1 min").arg(rec.billingunit);
    case pgrcFulltimestampmode: return KLGetFulltimestampmodeText(quint8(rec.fulltimestampmode));
    case pgrcFulltimestampthreshold: return QStringLiteral("%1 min").arg(rec.fulltimestampthreshold);
    case pgrcPricePerDay: return FormatCurrencyLCID(rec.currency_lcid, 2, true, rec.priceperday.value);
    case pgrcPricePerDayThreshold:
        // 0 means that the price per day is switched off, so "Aus" stands in place of a number of
        // hours.
        return rec.priceperdaythreshold == 0 ? QStringLiteral("Aus")
                                             : FormatFixed(rec.priceperdaythreshold, 2) + QStringLiteral(" h");
    // A date value of 0 stands for no date and leaves the cell empty.
    case pgrcDateCreated: return double(rec.date_created) == 0 ? QString() : DateToStr(rec.date_created);
    case pgrcCreatorname: return rec.creatorname;
    case pgrcComment: return rec.nodecomment;
    default: return QString();
    }
}

bool KLPricegroupRateBold(const TPricegroupRateRec &rec)
{
    // GUID texts may differ in the case of their hex digits, so the comparison ignores it.
    return rec.Pricegroup_Nr.compare(QString::fromUtf16(KLStandardPricegroupNr), Qt::CaseInsensitive) == 0;
}

bool KLPricegroupRateGrey(const TPricegroupRateRec &rec)
{
    return !rec.active;
}

bool KLPricegroupRateCellEditable(const TPricegroupRateRec &rec, int column, bool readOnly)
{
    // Relies on the enum order: columns 2 (pgrcPricePerUnit) to 7 (pgrcPricePerDayThreshold) are
    // editable, while 0, 1 and 8 to 10 are not. A column inserted between those two becomes
    // editable too. A record without a key has no row to update. The edit right is not asked here
    // but when the step is written.
    return !readOnly && !rec.pricegrouprate_nr.isEmpty() && column >= pgrcPricePerUnit &&
           column <= pgrcPricePerDayThreshold;
}

// Checks a typed text without changing the record or the database. The kind of value in the step
// depends on the column: a Currency integer for the two prices, an int for unit, rounding mode and
// tolerance, a double for the per-day threshold.
TKLPriceEditStep KLPricegroupRateEditText(const TPricegroupRateRec &, int column, const QString &typed)
{
    const QString text = TrimTrailingLineBreaks(typed);
    TKLPriceEditStep step;
    int whole = 0;
    switch (column) {
    case pgrcPricePerUnit:
    case pgrcPricePerDay:
        return priceStep(text);
    case pgrcBillingUnit:
        if (!wholeNumber(text, whole, step))
            return step;
        // 0 passes the whole-number check but is refused here with its own message, as is a
        // negative unit.
        return whole > 0 ? KLPriceEditWrite(whole) : KLPriceEditRefused(kPricegroupRateBillingUnit);
    case pgrcFulltimestampmode: {
        const int mode = KLPricegroupRateRoundModeFromText(text);
        // a text that is none of the nine modes is no number of a mode either
        return mode >= 0 ? KLPriceEditWrite(mode) : KLPriceEditRefused(kPricetableDayNoNumber.arg(text));
    }
    case pgrcFulltimestampthreshold:
        if (!wholeNumber(text, whole, step))
            return step;
        // Both ends count: 0 and 60 are stored, while -1 and 61 are refused.
        return whole >= 0 && whole <= 60 ? KLPriceEditWrite(whole) : KLPriceEditRefused(kPricegroupRateTolerance);
    case pgrcPricePerDayThreshold: {
        double value = 0;
        if (!TryStrToFloat(text, value))
            return KLPriceEditRefused(kPricetableDayNoNumber.arg(text));
        return value >= 0 ? KLPriceEditWrite(value) : KLPriceEditRefused(kPricegroupRateThreshold);
    }
    default:
        // Columns that cannot be edited are refused with an empty message.
        return KLPriceEditRefused(QString());
    }
}

void KLPricegroupRateApplyStep(TPricegroupRateRec &rec, int column, const TKLPriceEditStep &step)
{
    // A refused step leaves the record as it was, so the old cell text stays.
    if (step.action != TKLPriceEditAction::Write)
        return;
    switch (column) {
    // The value is already a Currency integer and is taken over without conversion; reading it as
    // a double amount would change its scale.
    case pgrcPricePerUnit: rec.priceperunit.value = step.value.toLongLong(); break;
    case pgrcPricePerDay: rec.priceperday.value = step.value.toLongLong(); break;
    case pgrcBillingUnit: rec.billingunit = step.value.toInt(); break;
    case pgrcFulltimestampmode: rec.fulltimestampmode = TKLRoundMinutesMode(step.value.toInt()); break;
    case pgrcFulltimestampthreshold: rec.fulltimestampthreshold = step.value.toInt(); break;
    case pgrcPricePerDayThreshold: rec.priceperdaythreshold = float(step.value.toDouble()); break;
    default: break;
    }
}

bool KLPricegroupRateWriteStep(const QString &pricegrouprate_nr, int column, const TKLPriceEditStep &step,
                               TKLADConnection *adc)
{
    // The right is asked last, after the cheap checks, and directly before the statement, so a
    // right withdrawn while the editor was open stops the write.
    if (step.action != TKLPriceEditAction::Write || !KLIsGuidKeyText(pricegrouprate_nr) ||
        !KLPricetableHasRight(pricetablerights::Edit))
        return false;
    QString target;
    QVariant value = step.value;
    switch (column) {
    // Only the two price columns replace the value: the step holds the Currency integer, but the
    // database column takes the amount as a double. The other columns bind the step's value
    // unchanged.
    case pgrcPricePerUnit: target = QStringLiteral("priceperunit"); value = CurrencyToDouble(step.value.toLongLong()); break;
    case pgrcPricePerDay: target = QStringLiteral("priceperday"); value = CurrencyToDouble(step.value.toLongLong()); break;
    case pgrcBillingUnit: target = QStringLiteral("billingunit"); break;
    case pgrcFulltimestampmode: target = QStringLiteral("fulltimestampmode"); break;
    case pgrcFulltimestampthreshold: target = QStringLiteral("fulltimestampthreshold"); break;
    case pgrcPricePerDayThreshold: target = QStringLiteral("priceperdaythreshold"); break;
    default: return false;
    }
    // The column name cannot be bound, so it is put into the text; it comes from the six literals
    // above, not from input. The two question marks take the value and then the key, in that
    // order.
    return KLDBExecSQLValues(QStringLiteral("update pricegrouprates set %1 = ?, lastchange = :utcnow, "
                                            "lastchangeby_nr = :kluser_nr where pricegrouprate_nr = ?")
                                 .arg(target),
                             {value, pricegrouprate_nr}, true, nullptr, adc);
}

QList<QPair<QString, QString>> KLPricegroupsWithoutRate(const QString &pricetable_nr, TKLADConnection *adc)
{
    QList<QPair<QString, QString>> groups;
    if (!KLIsGuidKeyText(pricetable_nr))
        return groups;
    // A group whose rate was deleted is offered again, because the subquery counts live rates
    // alone. The check for null in the subquery matters: a single null in a "not in" list keeps
    // the comparison from becoming true, and the result would be empty.
    auto q = KLDBOpenSQLForward(
        QStringLiteral("select pricegroup_nr, pricegroupname from pricegroups where storniert is null and active = 1 "
                       "and pricegroup_nr not in (select pgr.pricegroup_nr from pricegrouprates pgr where "
                       "pgr.pricetable_nr = :ptnr and pgr.storniert is null and pgr.pricegroup_nr is not null) "
                       "order by pricegroupname"),
        {{QStringLiteral("ptnr"), pricetable_nr}}, true, adc);
    for (; !q->Eof(); q->Next())
        groups << qMakePair(q->FieldByName(QStringLiteral("pricegroup_nr")).AsString(),
                            q->FieldByName(QStringLiteral("pricegroupname")).AsString());
    return groups;
}

bool KLPricegroupRateInsertNew(const QString &pricegrouprate_nr, const QString &pricetable_nr,
                               const QString &pricegroup_nr, TKLADConnection *adc)
{
    // The group is checked twice because the none GUID is well-formed text, yet names no group;
    // IsGUIDSet rules it out.
    if (!KLIsGuidKeyText(pricegrouprate_nr) || !KLIsGuidKeyText(pricetable_nr) || !IsGUIDSet(pricegroup_nr) ||
        !KLIsGuidKeyText(pricegroup_nr) || !KLPricetableHasRight(pricetablerights::Create))
        return false;
    // The caller supplies the new key, so it knows the row without reading it back. The rounding
    // mode and its tolerance are not among the columns and take the defaults of the database. The
    // false after the values differs from the other writes here: errors are not shown, and the
    // caller learns of them from the result.
    return KLDBExecSQLValues(
        QStringLiteral("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, "
                       "billingunit, priceperday, priceperdaythreshold, lastchange, date_created, creator_nr) "
                       "values (?, ?, ?, 0, 60, 0, 0, :utcnow, :now, :kluser_nr)"),
        {pricegrouprate_nr, pricetable_nr, pricegroup_nr}, false, nullptr, adc);
}

bool KLPricegroupRateCancel(const QString &pricegrouprate_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(pricegrouprate_nr) || !KLPricetableHasRight(pricetablerights::Delete))
        return false;
    // The row stays in the table and merely drops out of the queries that ask for storniert is
    // null. The same condition in the update keeps the first deletion time when the function is
    // called twice for one rate.
    return KLDBExecSQLValues(QStringLiteral("update pricegrouprates set storniert = :now, lastchange = :utcnow "
                                            "where pricegrouprate_nr = ? and storniert is null"),
                             {pricegrouprate_nr}, true, nullptr, adc);
}

QString KLPricegroupRateDeleteQuestion(const QString &pricegroupname)
{
    return QStringLiteral("Wollen Sie den Abrechnungssatz\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(pricegroupname);
}

// ---- the printed list

QList<TKLPricegroupRatePrintColumn> KLPricegroupRatePrintColumns(const QList<int> &shownColumns)
{
    using A = TKLPricegroupRatePrintColumn;
    // Built once, on the first call. The order here has no effect on the print, since the lookup
    // goes by column number; a column missing from this list would be left out without a message.
    static const QList<TKLPricegroupRatePrintColumn> all{
        {pgrcPricegroupname, QStringLiteral("pricegroupname"), QStringLiteral("Bezeichnung"), 5, A::Left},
        {pgrcBillingUnit, QStringLiteral("billingunit"), QStringLiteral("Einheit"), 2, A::Right},
        {pgrcPricePerDay, QStringLiteral("priceperday"), QStringLiteral("Tagessatz"), 2.5, A::Right},
        {pgrcPricePerUnit, QStringLiteral("priceperunit"), QStringLiteral("Preis pro Einheit"), 2, A::Right},
        {pgrcPricePerDayThreshold, QStringLiteral("priceperdaythreshold"), QStringLiteral("Tagessatz ab"), 2.5, A::Right},
        {pgrcFulltimestampmode, QStringLiteral("fulltimestampmode"), QStringLiteral("Runden bei Erfassen"), 2.5, A::Right},
        {pgrcFulltimestampthreshold, QStringLiteral("fulltimestampthreshold"), QStringLiteral("Runden ab"), 2, A::Right},
        {pgrcActive, QStringLiteral("active"), QStringLiteral("Aktiv"), 2, A::Centre},
        {pgrcDateCreated, QStringLiteral("date_created"), QStringLiteral("Erstellt am"), 2.1, A::Left},
        {pgrcCreatorname, QStringLiteral("creatorname"), QStringLiteral("Erstellt von"), 3, A::Left},
        {pgrcComment, QStringLiteral("comment"), QStringLiteral("Kommentar"), 3, A::Left}};
    QList<TKLPricegroupRatePrintColumn> printed;
    // The shown columns form the outer loop, so their order decides: for pgrcComment,
    // pgrcPricegroupname the comment is printed first. A column given twice is printed twice.
    for (int column : shownColumns)
        for (const TKLPricegroupRatePrintColumn &c : all)
            if (c.column == column)
                printed << c;
    return printed;
}

QList<QStringList> KLPricegroupRatePrintRows(const QList<TPricegroupRateRec> &rates,
                                             const QList<TKLPricegroupRatePrintColumn> &columns)
{
    QList<QStringList> rows;
    for (const TPricegroupRateRec &rec : rates) {
        QStringList cells;
        // Cells follow the order of columns, so the caller must pass the same list it uses for
        // captions and widths; otherwise texts end up under the wrong heading.
        for (const TKLPricegroupRatePrintColumn &c : columns)
            cells << KLPricegroupRateCellText(rec, c.column);
        rows << cells;
    }
    return rows;
}

} // namespace kl
