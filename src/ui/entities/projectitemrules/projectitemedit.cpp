/*
 * Turns the text typed into a cell of the project item list into update statements and carries
 * them out. KLProjectItemsCanEditCell and KLProjectItemsCellEditor decide whether a cell opens and
 * with which editor. KLProjectItemsStoreCellText then takes the text, has KLProjectItemsEditText
 * build a step (a changed copy of the record plus its statements), and runs those statements in
 * one transaction. The caller's record takes over the copy only after the commit, so list and
 * database stay in agreement when a write is refused or fails. Database access for the category
 * lookup, the recheck and the updates goes through a services object, which keeps the step
 * building separate from the connection.
 */
#include "projectitemedit.h"

#include "conversions.h"
#include "projectitembulk.h"

#include "configuration.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "projectitemtypes.h"
#include "rights.h"
#include "sharedtexts.h"
#include "textformat.h"

#include <cmath>

namespace kl {

namespace {

// Every write stamps the change and touches a live item only.
const QString kStamp = QStringLiteral(", LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr "
                                      "where projectitem_nr = ? and storniert is null");

// The key is appended last because its "?" stands in the where clause, behind those of the
// assignments. For "quantity = ?" with {1.5} the bound values become {1.5, key}. The assignments
// must therefore contain exactly as many "?" as there are values, in the same order.
TKLProjectItemStatement setColumns(const QString &assignments, QVariantList values, const QString &key)
{
    values << key;
    return {QStringLiteral("update projectitems set ") + assignments + kStamp, values};
}

// Rounds to four decimals before converting, so 12.34567 becomes 12.3457. The record and the bound
// value are both taken from this result and cannot differ.
Currency moneyOf(double value) { return CurrencyFromDouble(RoundToDecimals(4, value)); }

// Matters only for the quantity editor, where hours use the configured number of decimals instead
// of two.
bool isHoursUnit(const TProjectItemRec &rec)
{
    return KLSameKey(rec.itemunit_nr, QString::fromUtf16(KLItemUnitHours));
}

// The gate for both opening and storing a cell. A column added here also needs a case in
// KLProjectItemsEditText, otherwise its text yields a step without statements and nothing is
// stored.
bool isEditedColumn(int column)
{
    switch (column) {
    case vtcpiProjectItemname:
    case vtcpiItemCategory:
    case vtcpiItemdate:
    case vtcpiLocation:
    case vtcpiPricePayable:
    case vtcpiPriceAccountable:
    case vtcpiQuantity:
    case vtcpiVatPercentage:
    case vtcpiUserdefined1:
    case vtcpiUserdefined2:
    case vtcpiUserdefined3:
    case vtcpiUserdefined4:
    case vtcpiUserdefined5:
    case vtcpiComment: return true;
    default: return false;
    }
}

// The number of a text that passed IsNumericText; the old value when it does not convert.
double numberOr(const QString &text, double old)
{
    // Callers check the text first, so the fallback covers only a text that passes that check and
    // still does not convert; the update then writes the old value again.
    double value = 0;
    return TryStrToFloat(text.trimmed(), value) ? value : old;
}

// The billing-period item becomes a plain item of its hours.
void convertBillingPeriod(TKLProjectItemEditStep &step, const TKLProjectItemsEditFacts &facts)
{
    TProjectItemRec &r = step.after;
    const QString key = r.ProjectItem_Nr;
    // The hours must be computed before the minutes are set to 0 below. With two digits, 90
    // minutes give 1.5 and 100 minutes give 1.67; dividing by 60.0 keeps the fraction that an
    // integer division would drop.
    r.quantity = float(RoundToDecimals(facts.timesDecimalDigits, r.daterange_minutesneeded / 60.0));
    // The catalog key alone marks a billing period, so replacing it is what makes the item a plain
    // one for KLProjectItemIsBillingPeriodItem.
    r.catalogitem_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
    r.catalogitemnumber = 0;
    r.daterange_minutesneeded = 0;
    step.statements.push_back(setColumns(QStringLiteral("quantity = ?"), {double(r.quantity)}, key));
    step.statements.push_back(setColumns(QStringLiteral("catalogitem_nr = ?, daterange_minutesneeded = ?"),
                                         {r.catalogitem_nr, 0}, key));
}

// Carries a message and no statements; the store passes the message to its caller and leaves the
// record as it was.
TKLProjectItemEditStep invalid(const QString &message)
{
    TKLProjectItemEditStep step;
    step.action = TKLProjectItemEditAction::Invalid;
    step.message = message;
    return step;
}

// The prices: a billing-period item keeps its price per hour too.
TKLProjectItemEditStep priceStep(const TProjectItemRec &rec, int column, const QString &text,
                                 const TKLProjectItemsEditFacts &facts)
{
    // Checked before the step is built, so a rejected text also never triggers the conversion of a
    // billing period.
    if (!IsNumericText(text))
        return invalid(KLProjectItemsNotANumberText(text));
    TKLProjectItemEditStep step;
    step.action = TKLProjectItemEditAction::Write;
    step.after = rec;
    TProjectItemRec &r = step.after;
    const bool payable = column == vtcpiPricePayable;
    // Asks the unchanged rec, not r, because the conversion below replaces the catalog key in r.
    // With decimal times the step grows to four statements: quantity, catalog key with minutes,
    // price per hour, price.
    if (KLProjectItemIsBillingPeriodItem(rec)) {
        if (facts.timesDecimal)
            convertBillingPeriod(step, facts);
        // The references point into step.after, so assigning through them changes the copy and not
        // the caller's record. The sales side is called extern in the record, while its column
        // daterange_priceperhour has no suffix.
        TKLCurrency &perHour = payable ? r.daterange_priceperhour_intern : r.daterange_priceperhour_extern;
        perHour.value = moneyOf(numberOr(text, CurrencyToDouble(perHour.value)));
        step.statements.push_back(setColumns(payable ? QStringLiteral("daterange_priceperhour_intern = ?")
                                                     : QStringLiteral("daterange_priceperhour = ?"),
                                             {CurrencyToDouble(perHour.value)}, rec.ProjectItem_Nr));
    }
    TKLCurrency &price = payable ? r.PricePayable : r.PriceAccountable;
    price.value = moneyOf(numberOr(text, CurrencyToDouble(price.value)));
    step.statements.push_back(setColumns(payable ? QStringLiteral("Price_Payable = ?")
                                                 : QStringLiteral("Price_Accountable = ?"),
                                         {CurrencyToDouble(price.value)}, rec.ProjectItem_Nr));
    return step;
}

// Handles three cases: a plain item stores the number, a billing period with decimal times stores
// the number and becomes a plain item, and a billing period otherwise stores a duration in
// minutes.
TKLProjectItemEditStep quantityStep(const TProjectItemRec &rec, const QString &text,
                                    const TKLProjectItemsEditFacts &facts)
{
    const bool period = KLProjectItemIsBillingPeriodItem(rec);
    // Only a duration skips the number check, since its text is parsed as hours and minutes
    // instead.
    const bool asDuration = period && !facts.timesDecimal;
    if (!asDuration && !IsNumericText(text))
        return invalid(KLProjectItemsNotANumberText(text));
    TKLProjectItemEditStep step;
    step.after = rec;
    TProjectItemRec &r = step.after;
    const QString &key = rec.ProjectItem_Nr;
    if (asDuration) {
        // An emptied duration is no change: the step goes back without statements, and the store
        // ends before it opens a transaction.
        if (text.trimmed().isEmpty())
            return step;
        int hours = 0;
        int minutes = 0;
        ParseDurationText(text, hours, minutes, 0);
        // One hour and 30 minutes are stored as 90. The item remains a billing period here, with
        // its quantity and catalog key unchanged.
        r.daterange_minutesneeded = hours * 60 + minutes;
        step.statements.push_back(
            setColumns(QStringLiteral("daterange_minutesneeded = ?"), {r.daterange_minutesneeded}, key));
    } else {
        r.quantity = float(numberOr(text, rec.quantity));
        step.statements.push_back(setColumns(QStringLiteral("quantity = ?"), {double(r.quantity)}, key));
        // Here the typed number is the new quantity, so convertBillingPeriod is not used: it would
        // derive the quantity from the old minutes. The minutes are cleared with the catalog key,
        // as they belong to the billing period that ends.
        if (period) {
            r.catalogitem_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
            r.catalogitemnumber = 0;
            r.daterange_minutesneeded = 0;
            step.statements.push_back(setColumns(QStringLiteral("catalogitem_nr = ?, daterange_minutesneeded = ?"),
                                                 {r.catalogitem_nr, 0}, key));
        }
    }
    // Set at the end so that the early return for an empty duration does not announce a write.
    step.action = TKLProjectItemEditAction::Write;
    return step;
}

// A column of free text.
TKLProjectItemEditStep textStep(const TProjectItemRec &rec, const QString &column, const QString &text,
                                QString TProjectItemRec::*field)
{
    // The column and the member pointer must name the same value, because the record is refreshed
    // from step.after and not read again from the database.
    TKLProjectItemEditStep step;
    step.action = TKLProjectItemEditAction::Write;
    step.after = rec;
    step.after.*field = text;
    // The column name becomes part of the SQL text and so has to be a fixed name from the code;
    // the user's text is only ever bound as a value.
    step.statements.push_back(setColumns(column + QStringLiteral(" = ?"), {text}, rec.ProjectItem_Nr));
    return step;
}

// Each number other than 1 to 4 ends at the fifth field, so callers must pass 1 to 5.
QString TProjectItemRec::*userfieldOf(int n)
{
    switch (n) {
    case 1: return &TProjectItemRec::userdef1;
    case 2: return &TProjectItemRec::userdef2;
    case 3: return &TProjectItemRec::userdef3;
    case 4: return &TProjectItemRec::userdef4;
    default: return &TProjectItemRec::userdef5;
    }
}

// What the stored row says at the moment of writing, as opposed to the record in the list, which
// may be older.
struct TItemNow {
    bool live = false;
    bool archived = false;
    QString user_nr;
};

// Reads over the connection it is given, so that during a store the check belongs to the same
// transaction as the updates.
TItemNow itemNow(const QString &projectitem_nr, TKLADConnection *adc)
{
    TItemNow now;
    auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr, bookingarchive_nr from projectitems "
                                              "where projectitem_nr = :item and storniert is null"),
                               {{QStringLiteral("item"), projectitem_nr}}, true, adc);
    // A cancelled row is filtered out by the statement and looks the same as a missing one: live
    // stays false and the user empty.
    if (q->Eof())
        return now;
    now.live = true;
    now.user_nr = q->Fields(0).AsString();
    now.archived = IsGUIDSet(q->Fields(1).AsString());
    return now;
}

} // namespace

// Collects rights, user and time format once, so the functions that receive these facts decide
// without asking for them again. Without a configuration the time format keeps the defaults of the
// struct.
TKLProjectItemsEditFacts KLCurrentProjectItemsEditFacts(bool readOnly)
{
    TKLProjectItemsEditFacts facts;
    facts.readOnly = readOnly;
    facts.editRight = KLHasRight(QString::fromUtf16(projectitemrights::ItemEdit));
    facts.othersEditRight = KLHasRight(QString::fromUtf16(projectitemrights::OthersEdit));
    facts.currentUser_nr = KLCurrentUserNr();
    if (const TConfiguration *config = KLConfiguration()) {
        facts.timesDecimal = config->TimesDecimal;
        facts.timesDecimalDigits = config->TimesDecimalDigits;
    }
    return facts;
}

// Price, quantity and editor choice all depend on this test, and it looks at nothing but the
// catalog key. Minutes left in a record do not make it a billing period.
bool KLProjectItemIsBillingPeriodItem(const TProjectItemRec &rec)
{
    return KLSameKey(rec.catalogitem_nr, QString::fromUtf16(KLCatalogItemBillingPeriod));
}

// Adds to the overload taking user and right that the node must be an item with a key, which keeps
// other nodes of the list out.
bool KLProjectItemMayChange(const TProjectItemRec &rec, const TKLProjectItemsEditFacts &facts)
{
    return rec.Nodetype == ntpiProjectItem && IsGUIDSet(rec.ProjectItem_Nr)
           && KLProjectItemMayChange(rec, facts.currentUser_nr, facts.othersEditRight);
}

// Accepts a null record and answers false for it. The answer rests on the record as loaded; the
// store asks the database again before writing.
bool KLProjectItemsCanEditCell(const TProjectItemRec *rec, int column, const TKLProjectItemsEditFacts &facts)
{
    return rec && !facts.readOnly && facts.editRight && isEditedColumn(column) && KLProjectItemMayChange(*rec, facts);
}

// The start value has to be in the form the store later reads back: a number where quantityStep
// expects a number, minutes where it expects a duration.
TKLProjectItemEditor KLProjectItemsCellEditor(const TProjectItemRec &rec, int column,
                                              const TKLProjectItemsEditFacts &facts)
{
    TKLProjectItemEditor editor;
    const auto number = [&editor](int decimals, double value) {
        editor.kind = TKLProjectItemEditorKind::Number;
        editor.decimals = decimals;
        editor.value = value;
    };
    switch (column) {
    case vtcpiItemCategory:
        editor.kind = TKLProjectItemEditorKind::Category;
        // The editor offers live categories only, matching the lookup by name in the services,
        // which also ignores cancelled ones.
        editor.sql = QStringLiteral("select itemcategory_nr,itemcategoryname from itemcategory "
                                    "where storniert is null order by itemcategoryname");
        editor.keyField = QStringLiteral("itemcategory_nr");
        editor.displayField = QStringLiteral("itemcategoryname");
        break;
    case vtcpiItemdate: editor.kind = TKLProjectItemEditorKind::Date; break;
    case vtcpiPricePayable: number(4, CurrencyToDouble(rec.PricePayable.value)); break;
    case vtcpiPriceAccountable: number(4, CurrencyToDouble(rec.PriceAccountable.value)); break;
    case vtcpiQuantity:
        // For 90 minutes of a billing period the editor starts with 1.5 when times are decimal,
        // else with a duration of 90 minutes. A plain item shows its quantity.
        if (!KLProjectItemIsBillingPeriodItem(rec))
            number(isHoursUnit(rec) ? facts.timesDecimalDigits : 2, rec.quantity);
        else if (facts.timesDecimal)
            number(facts.timesDecimalDigits, rec.daterange_minutesneeded / 60.0);
        else {
            editor.kind = TKLProjectItemEditorKind::Duration;
            editor.minutes = rec.daterange_minutesneeded;
        }
        break;
    case vtcpiVatPercentage: number(2, rec.vatpercentage); break;
    // Columns such as name, location and comment set nothing here and keep the editor's default
    // kind.
    default: break;
    }
    return editor;
}

QString KLProjectItemsNotANumberText(const QString &text)
{
    return KLFormatText(TKLText::klXIstKeineGueltigeZahl, {text});
}

QString KLProjectItemsNotADateText(const QString &text)
{
    return KLFormatText(TKLText::klXIstKeinGueltigesDatum, {text});
}

// The services backed by the database, built once at the first call and shared afterwards. The
// functions hold no state of their own; connection and facts arrive with each call.
const TKLProjectItemsEditServices &KLProjectItemsEditServices()
{
    static const TKLProjectItemsEditServices services{
        [](const QString &name, TKLItemCategory &category) {
            // Matches by name because the cell hands over its text, not a key. It runs while the
            // step is being built, before the store opens its transaction.
            auto q = KLDBOpenSQLParams(QStringLiteral("select itemcategory_nr, itemcategoryname, color from itemcategory "
                                                      "where itemcategoryname = :name and storniert is null"),
                                       {{QStringLiteral("name"), name}});
            if (q->Eof())
                return false;
            category.itemcategory_nr = q->Fields(0).AsString();
            category.itemcategoryname = q->Fields(1).AsString();
            category.color = TKLNodeColor(q->Fields(2).AsInteger());
            return true;
        },
        [](const QString &projectitem_nr, const TKLProjectItemsEditFacts &facts, TKLADConnection *adc) {
            // Repeats the check of archive and owner against the stored row, since another user
            // may have archived, cancelled or reassigned the item after the list was loaded.
            const TItemNow now = itemNow(projectitem_nr, adc);
            return now.live && !now.archived
                   && (facts.othersEditRight || KLSameSetKey(now.user_nr, facts.currentUser_nr));
        },
        [](const TKLProjectItemStatement &statement, TKLADConnection *adc) {
            return KLDBExecSQLParamsAdc(adc, statement.sql, statement.values);
        }};
    return services;
}

// Writes nothing and leaves rec untouched; the outcome lies entirely in the returned step. Columns
// it does not know give an empty step.
TKLProjectItemEditStep KLProjectItemsEditText(const TProjectItemRec &rec, int column, const QString &input,
                                              const TKLProjectItemsEditFacts &facts,
                                              const TKLProjectItemsEditServices &services)
{
    const QString text = TrimTrailingLineBreaks(input);
    const QString &key = rec.ProjectItem_Nr;
    switch (column) {
    case vtcpiProjectItemname:
        return textStep(rec, QStringLiteral("projectitemname"), text, &TProjectItemRec::projectitemname);
    case vtcpiItemCategory: {
        TKLProjectItemEditStep step;
        TKLItemCategory category;
        // An unknown category name is dropped without a message: the step has no statements and
        // the cell keeps its category.
        if (!services.findCategory || !services.findCategory(text, category))
            return step;
        step.action = TKLProjectItemEditAction::Write;
        step.after = rec;
        // Key, name and color change together, as the list shows the latter two while the database
        // stores only the key.
        step.after.itemcategory_nr = category.itemcategory_nr;
        step.after.itemcategoryname = category.itemcategoryname;
        step.after.categorycolor = category.color;
        step.statements.push_back(setColumns(QStringLiteral("itemcategory_nr = ?"), {category.itemcategory_nr}, key));
        return step;
    }
    case vtcpiItemdate: {
        if (!IsDateTimeText(text))
            return invalid(KLProjectItemsNotADateText(text));
        TKLProjectItemEditStep step;
        step.action = TKLProjectItemEditAction::Write;
        step.after = rec;
        TDateTime date;
        // A text that passes the check but does not convert leaves the old date in the copy, and
        // that date is written again.
        if (TryStrToDate(text.trimmed(), date))
            step.after.itemdate = date;
        step.statements.push_back(
            setColumns(QStringLiteral("itemdate = ?"), {step.after.itemdate.toQDateTime()}, key));
        return step;
    }
    case vtcpiLocation: return textStep(rec, QStringLiteral("location"), text, &TProjectItemRec::location);
    case vtcpiPricePayable:
    case vtcpiPriceAccountable: return priceStep(rec, column, text, facts);
    case vtcpiQuantity: return quantityStep(rec, text, facts);
    case vtcpiVatPercentage: {
        if (!IsNumericText(text))
            return invalid(KLProjectItemsNotANumberText(text));
        TKLProjectItemEditStep step;
        step.action = TKLProjectItemEditAction::Write;
        step.after = rec;
        step.after.vatpercentage = float(numberOr(text, rec.vatpercentage));
        step.statements.push_back(
            setColumns(QStringLiteral("vatpercentage = ?"), {double(step.after.vatpercentage)}, key));
        return step;
    }
    case vtcpiUserdefined1:
    case vtcpiUserdefined2:
    case vtcpiUserdefined3:
    case vtcpiUserdefined4:
    case vtcpiUserdefined5: {
        // Relies on the five column constants being consecutive: for vtcpiUserdefined3 the
        // difference is 2 and n is 3, which gives the column userdefined3.
        const int n = column - vtcpiUserdefined1 + 1;
        return textStep(rec, QStringLiteral("userdefined%1").arg(n), text, userfieldOf(n));
    }
    // the comment the cell shows is the item's comment, so an edited one is kept
    case vtcpiComment: return textStep(rec, QStringLiteral("comment"), text, &TProjectItemRec::nodecomment);
    default: return {};
    }
}

// Changes rec only when the result is Stored; after any other result the record still holds its
// previous values.
TKLProjectItemEditOutcome KLProjectItemsStoreCellText(TProjectItemRec &rec, int column, const QString &text,
                                                      const TKLProjectItemsEditFacts &facts, TKLADConnection *adc,
                                                      const TKLProjectItemsEditServices &services)
{
    TKLProjectItemEditOutcome outcome;
    if (rec.Nodetype != ntpiProjectItem || !isEditedColumn(column))
        return outcome;
    if (!KLProjectItemsCanEditCell(&rec, column, facts)) {
        outcome.result = TKLProjectItemEditResult::NotAllowed;
        return outcome;
    }
    TKLProjectItemEditStep step = KLProjectItemsEditText(rec, column, text, facts, services);
    if (step.action == TKLProjectItemEditAction::Invalid) {
        outcome.result = TKLProjectItemEditResult::Invalid;
        outcome.message = step.message;
        return outcome;
    }
    // Steps without a change end here, such as an emptied duration or an unknown category. The key
    // is checked as well, because it is the only thing that narrows the updates to one item.
    if (step.action != TKLProjectItemEditAction::Write || step.statements.empty()
        || !KLKeyUsable(rec.ProjectItem_Nr, u"Projektleistung bearbeiten", TKLKeyUse::MustBeSet))
        return outcome;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection) {
        outcome.result = TKLProjectItemEditResult::Failed;
        return outcome;
    }
    // Failed is the starting assumption, so a statement that returns false needs no handling of
    // its own.
    outcome.result = TKLProjectItemEditResult::Failed;
    {
        // Declared outside the try block, so it outlives the transaction and is released only
        // after the commit or the abandoned write.
        ScopedHeldNotices held;
        try {
            TKLTransaction txn(*connection, TKLTransactionBegin::Write);
            // the item as the database holds it now: archived since, or cancelled, it stays
            if (!services.itemChangeable(rec.ProjectItem_Nr, facts, connection)) {
                outcome.result = TKLProjectItemEditResult::NotAllowed;
            } else {
                bool written = true;
                // Stops at the first failure and skips the commit, so a conversion cannot end with
                // the new quantity but the old catalog key.
                for (const TKLProjectItemStatement &statement : step.statements)
                    if (!(written = services.execute(statement, connection)))
                        break;
                if (written) {
                    txn.commit();
                    outcome.result = TKLProjectItemEditResult::Stored;
                }
            }
        } catch (const std::exception &e) {
            // The transaction object has already been destroyed by the unwinding when this runs,
            // so it is not held open while the error is shown.
            KLDBShowDatabaseError(e);
            outcome.result = TKLProjectItemEditResult::Failed;
        }
    }
    if (outcome.result == TKLProjectItemEditResult::Stored)
        rec = step.after;
    return outcome;
}

} // namespace kl
