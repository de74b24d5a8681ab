/*
 * Builds the SQL, cell texts, edit decisions and command states behind the stamp-card list as free
 * functions that keep nothing between calls. An in-place edit is split into stages:
 * WTStampcardCellEditable admits the cell, WTStampcardEditText judges the text,
 * WTStampcardWriteStep stores the result and WTStampcardApplyStep carries it into the record in
 * memory. The step record links these stages, and both of the last two ignore a step that is not a
 * Write. The writing functions test the key's form and the user's right before they touch the
 * database. Cancelling changes two tables and therefore runs in a transaction.
 */
#include "wtstampcardrules.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "sqlbuilders.h"
#include "treerecords_worktime.h"
#include "wtabsencetyperules.h"
#include "wtrights.h"

namespace kl {

namespace {

QString blankWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Reduces a difference to -1, 0 or 1 without losing fractions: 0.25 gives 1, where a cast to int
// would give 0 and make two different moments compare as equal.
int sign(double value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

// ---- SQL

QString WTStampcardSortOrder(int sortcolumn, Qt::SortOrder order)
{
    // The numbers are positions in TqvWTTreeStampcardsColumn, so 2 is the name and 5 the creation
    // date. The ID (0) and the comment (3) have no case and sort by card number. The column comes
    // from fixed literals because a column name cannot be passed as a bound value.
    QString column;
    switch (sortcolumn) {
    case 2: column = QStringLiteral("sc.stampcardname"); break;
    case 4: column = QStringLiteral("sc.active"); break;
    case 5: column = QStringLiteral("sc.date_created"); break;
    default: column = QStringLiteral("sc.Cardnumber"); break;
    }
    return column + (order == Qt::DescendingOrder ? QStringLiteral(" desc ") : QStringLiteral(" asc "));
}

TWTStampcardListSQL WTStampcardListSQL(const QString &filter, TqvWTTreeStampcardsFilterStatus status,
                                       const QString &key, int sortcolumn, Qt::SortOrder order)
{
    TWTStampcardListSQL r;
    // An empty key means "no restriction to one card" and passes. A malformed key leaves valid at
    // false and sql empty, so the caller has to look at valid before running the query.
    if (!key.isEmpty() && !KLIsGuidKeyText(key))
        return r;
    // Cancelled cards keep their row and are recognised by a filled storniert, hence the null
    // test. The :emptyguid placeholder stays in the text without an entry in params.
    r.sql = QStringLiteral(
        "select sc.*  from stampcards sc  where sc.storniert is null and sc.stampcard_nr <> :emptyguid ");
    if (!filter.isEmpty()) {
        // The name "filter" given to the condition has to match the name appended to params below,
        // otherwise the pattern is not bound.
        r.sql = KLDBAddWhereCondition(r.sql,
                                      KLDBLikeCondition(QStringLiteral("sc.stampcardname"), QStringLiteral("filter")));
        r.params.append({QStringLiteral("filter"), KLDBLikeContainsPattern(filter)});
    }
    if (status == klfsscActiveOnly)
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("sc.active <> 0 "));
    else if (status == klfsscInactiveOnly)
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("sc.active = 0 "));
    if (!key.isEmpty()) {
        r.sql = KLDBAddWhereCondition(r.sql, QStringLiteral("sc.stampcard_nr = :cardkey "));
        r.params.append({QStringLiteral("cardkey"), key});
    }
    // The sort order comes last because the conditions above are added to a statement that has no
    // ORDER BY yet.
    r.sql = KLDBSetOrderBy(r.sql, WTStampcardSortOrder(sortcolumn, order));
    r.valid = true;
    return r;
}

// ---- texts and order

QStringList WTStampcardCells(const TStampcardRec &rec)
{
    // The position in this list is the column number, so the order has to follow
    // TqvWTTreeStampcardsColumn and the count has to stay at kWTStampcardColumnCount.
    return {QString::number(rec.cardid),
            blankWhenEmpty(rec.cardnumber),
            blankWhenEmpty(rec.stampcardname),
            blankWhenEmpty(rec.nodecomment),
            rec.active ? QStringLiteral("J") : QStringLiteral("N"),
            rec.date_created.days() == 0 ? QStringLiteral(" ") : DateToStr(rec.date_created)};
}

int WTStampcardCompare(const TStampcardRec &a, const TStampcardRec &b, int sortcolumn)
{
    switch (sortcolumn) {
    // Compared instead of subtracted, because the difference of two large IDs of opposite sign
    // could overflow.
    case klscCardId: return a.cardid < b.cardid ? -1 : (a.cardid > b.cardid ? 1 : 0);
    case klscCardnumber: return CompareTextLocale(a.cardnumber, b.cardnumber);
    case klscCardname: return CompareTextLocale(a.stampcardname, b.stampcardname);
    case klscComment: return CompareTextLocale(a.nodecomment, b.nodecomment);
    // false counts as 0 and true as 1, so an inactive card against an active one gives 0 - 1 = -1
    // and comes first.
    case klscActive: return int(a.active) - int(b.active);
    case klscDateCreated: return sign(a.date_created.days() - b.date_created.days());
    // An unknown column makes the two cards equal, which leaves their order to the sorting
    // routine.
    default: return 0;
    }
}

QString WTStampcardDeleteQuestion(const QString &cardnumber)
{
    return QStringLiteral("Wollen Sie die Stempelkarte\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(cardnumber);
}

QString WTStampcardNumberTakenText(const QString &cardnumber)
{
    return QStringLiteral("Die Kartennummer \"%1\" ist bereits vergeben.").arg(cardnumber);
}

int WTStampcardFilterImage(TqvWTTreeStampcardsFilterStatus status)
{
    switch (status) {
    case klfsscActiveOnly: return 110;
    case klfsscInactiveOnly: return 124;
    default: return 35;
    }
}

// ---- editing in place

bool WTStampcardCellEditable(const TStampcardRec *rec, int column, bool readOnly, bool rightEdit)
{
    // The null test stands first because rec->Nodetype is read later in the same expression. The
    // two column bounds are exclusive and leave 1 to 4, card number to "Aktiv".
    return rec && !readOnly && rightEdit && rec->Nodetype == ntscStampcard && column > klscCardId &&
           column < klscDateCreated;
}

TWTStampcardEditStep WTStampcardEditText(const TStampcardRec &rec, int column, const QString &text)
{
    // The step starts as Unchanged, so a text equal to the stored one and a column without an
    // editor both fall through with nothing to store.
    TWTStampcardEditStep step;
    const QString t = WTTrimTrailingLineBreaks(text);
    // Shared rule of the three text columns. An empty blankMessage switches the mandatory check
    // off, which is how the comment may be cleared. Trimming serves the blank test alone: " 12" is
    // stored with its leading blank.
    const auto textStep = [&](const QString &current, const QString &blankMessage) {
        if (!blankMessage.isEmpty() && t.trimmed().isEmpty()) {
            step.action = TWTStampcardEditAction::Refused;
            step.message = blankMessage;
        } else if (t != current) {
            step.action = TWTStampcardEditAction::Write;
            step.value = t;
        }
    };
    switch (column) {
    case klscCardnumber: textStep(rec.cardnumber, kWTStampcardNumberMissing); break;
    case klscCardname: textStep(rec.stampcardname, kWTStampcardNameMissing); break;
    case klscComment: textStep(rec.nodecomment, QString()); break;
    case klscActive:
        step.action = TWTStampcardEditAction::Write;
        // "J" and "j" give 1; "N", an empty text or anything else gives 0. No comparison with
        // rec.active is made, so this column yields a Write even when the value stays the same.
        step.value = t.compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        break;
    default: break;
    }
    return step;
}

QString WTStampcardUpdateSQL(int column)
{
    // The field name is inserted into the statement text, so it is taken from this fixed list and
    // not from input. The two question marks are filled by position: first the value, then the
    // card's key, the order WTStampcardWriteStep passes them in.
    QString field;
    switch (column) {
    case klscCardnumber: field = QStringLiteral("cardnumber"); break;
    case klscCardname: field = QStringLiteral("stampcardname"); break;
    case klscComment: field = QStringLiteral("comment"); break;
    case klscActive: field = QStringLiteral("active"); break;
    default: return QString();
    }
    return QStringLiteral("update stampcards set %1 = ?,LastChange = :utcnow where stampcard_nr = ? ").arg(field);
}

void WTStampcardApplyStep(TStampcardRec &rec, int column, const TWTStampcardEditStep &step)
{
    // Refused and Unchanged steps carry no value; without this return they would overwrite the
    // field with an empty text or false.
    if (step.action != TWTStampcardEditAction::Write)
        return;
    switch (column) {
    case klscCardnumber: rec.cardnumber = step.value.toString(); break;
    case klscCardname: rec.stampcardname = step.value.toString(); break;
    case klscComment: rec.nodecomment = step.value.toString(); break;
    case klscActive: rec.active = step.value.toInt() == 1; break;
    default: break;
    }
}

bool WTStampcardNumberTaken(const QString &cardnumber, const QString &except_nr, TKLADConnection *adc)
{
    if (cardnumber.isEmpty())
        return false;
    // Cancelled cards are left out, so the number of a cancelled card can be given to another one.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select stampcard_nr from stampcards where cardnumber = :cardno "
                                                    "and storniert is null"),
                                     {{QStringLiteral("cardno"), cardnumber}}, true, adc);
    // The card being edited may be among the hits and must not collide with itself. Its key is
    // compared trimmed and without regard to case, since the same GUID can be spelled in different
    // ways.
    for (q->First(); !q->Eof(); q->Next())
        if (q->Fields(0).AsString().trimmed().compare(except_nr, Qt::CaseInsensitive) != 0)
            return true;
    return false;
}

bool WTStampcardWriteStep(const QString &stampcard_nr, int column, const TWTStampcardEditStep &step,
                          TKLADConnection *adc)
{
    // An empty statement marks a column that is not stored. The right is asked for last, after the
    // cheaper tests of step, column and key have passed.
    const QString sql = WTStampcardUpdateSQL(column);
    if (step.action != TWTStampcardEditAction::Write || sql.isEmpty() || !KLIsGuidKeyText(stampcard_nr) ||
        !WTHasRight(kWTRightEditStampcard))
        return false;
    return KLDBExecSQLValues(sql, {step.value, stampcard_nr}, true, nullptr, adc);
}

// ---- new and cancel

int WTStampcardNextCardId(TKLADConnection *adc)
{
    // With live IDs 3 and 7 the result is 8. Once card 7 is cancelled it no longer counts and the
    // next ID is 4, so an ID is not unique across live and cancelled cards.
    const TVariant highest = KLDBOpenSQLValue(
        QStringLiteral("select max(cardid) from stampcards where storniert is null"), TVariant::fromInteger(0), true,
        adc);
    // The lower bound of 0 keeps the first ID at 1 even if the stored maximum is negative.
    return std::max(0, highest.toInt()) + 1;
}

bool WTStampcardInsertNew(const QString &stampcard_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(stampcard_nr) || !WTHasRight(kWTRightCreateStampcard))
        return false;
    // The values follow the order of the question marks: key, ID, name. The card number is left
    // unset and is filled in later through WTStampcardEditText, which refuses a blank one.
    return KLDBExecSQLValues(QStringLiteral("insert into stampcards (stampcard_nr, cardid, stampcardname, active, "
                                            "lastchange) values (?, ?, ?, 1, :utcnow)"),
                             {stampcard_nr, WTStampcardNextCardId(adc), kWTStampcardNewName}, true, nullptr, adc);
}

bool WTStampcardCancel(const QString &stampcard_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(stampcard_nr) || !WTHasRight(kWTRightDeleteStampcard))
        return false;
    // The connection is resolved once and used for the transaction and the statements inside it; a
    // statement on another connection would not belong to the transaction.
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    return KLDBRunInTransaction(
        *connection,
        [&] {
            try {
                const auto q = KLDBOpenSQLParams(
                    QStringLiteral("select cardnumber from stampcards where stampcard_nr = :cardkey and "
                                   "storniert is null"),
                    {{QStringLiteral("cardkey"), stampcard_nr}}, false, connection);
                // No row means that the card does not exist or is cancelled already. Returning
                // false here leaves the users table untouched.
                if (q->IsEmpty())
                    return false;
                // The number is read before the update because it is the link to the users table,
                // where no stampcard_nr is used.
                const QString cardnumber = q->Fields(0).AsString();
                int rows = 0;
                // The condition on storniert is repeated in the update: if another user cancels
                // the card after the select above, no row is hit and the function stops with
                // false.
                KLDBExecSQLCore(QStringLiteral("update stampcards set storniert = :now , lastchange = :utcnow "
                                               "where stampcard_nr = ? and storniert is null"),
                                rows, connection, {stampcard_nr});
                if (rows < 1)
                    return false;
                // the card-reader service matches the numbers the users carry
                if (!cardnumber.isEmpty())
                    KLDBExecSQLCore(QStringLiteral("update users set cardnumber = null, lastchange = :utcnow "
                                                   "where cardnumber = ?"),
                                    rows, connection, {cardnumber});
                return true;
            } catch (const EDBEngineError &e) {
                // The exception is turned into false inside the callback, so the transaction
                // helper learns of the failure by the return value.
                KLDBShowDatabaseError(e);
                return false;
            }
        },
        true);
}

// ---- command rules

bool WTStampcardCheckEnabled(const TWTStampcardCommandState &s, int command)
{
    // A disabled tree switches every command off, the filter commands included.
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmcscNew: return s.rightCreate && !s.disabledNew && !s.readOnly;
    // Edit and delete act on a selected card, hence hasKey; new and import need none.
    case pmcscEdit: return (s.rightCreate || s.rightEdit) && !s.disabledEdit && s.hasKey && !s.readOnly;
    case pmcscDelete: return s.rightDelete && !s.disabledDelete && s.hasKey && !s.readOnly;
    // Printing depends on the list itself: it has to have been read and to hold at least one card.
    // It stays possible in read-only mode.
    case pmcscPrint: return s.sqlRead && s.count > 0;
    case pmcscImportCSV: return s.rightCreate && !s.readOnly;
    case pmcscFilterStatusOpenPopupmenu:
    case pmcscFilterStatusShowAll:
    case pmcscFilterStatusActiveOnly:
    case pmcscFilterStatusInactiveOnly: return true;
    default: return false;
    }
}

bool WTStampcardCheckVisible(const TWTStampcardCommandState &s, int command)
{
    // A button hidden by configuration wins over the rights and switches below. Unlike
    // WTStampcardCheckEnabled, this function does not look at the selection or the card count, so
    // buttons do not come and go while the user moves through the list.
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmcscNew:
    case pmcscImportCSV: return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmcscEdit: return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcscDelete: return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmcscPrint: return !s.disabledPrint;
    case pmcscFilterStatusOpenPopupmenu:
    case pmcscFilterStatusShowAll:
    case pmcscFilterStatusActiveOnly:
    case pmcscFilterStatusInactiveOnly: return true;
    default: return false;
    }
}

std::set<int> WTStampcardAvailableCommands(const TWTStampcardCommandState &s)
{
    // Edit and the filter commands are not part of this set; whether they show is answered by
    // WTStampcardCheckVisible.
    std::set<int> set;
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew) {
            set.insert(pmcscNew);
            set.insert(pmcscImportCSV);
        }
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmcscDelete);
    }
    if (!s.disabledPrint)
        set.insert(pmcscPrint);
    return set;
}

} // namespace kl
