/*
 * Turns clipboard text, catalog items and project items into lines of an in-memory invoice item
 * list. Clipboard text is split into lines and fields, lines that do not convert are dropped, and
 * the user is asked before the rest is pasted. New lines come from one helper that picks the
 * position, inserts the line and fills in keys and masters. The bulk adders then overwrite fields
 * of the fresh line, refetch it by index and chain the next one behind it. They end by
 * recalculating the list and marking it modified. The SQL here is limited to selects, so the new
 * lines exist in the model alone.
 */
#include "invoiceitemadd.h"

#include "commercemoney.h"
#include "guidtext.h"
#include "invoiceitemtotals.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "klentity.h"
#include "kl_sysutils.h"
#include "itemvat.h"
#include "modelsql.h"

#include <QStringList>

#include <algorithm>

namespace kl {

namespace {

// Filters instead of validating, so currency signs, blanks and thousands separators vanish: with a
// decimal comma "1.234,50 €" becomes "1234,50". A minus is kept wherever it stands, and whether
// the remainder is a number is left to the conversion afterwards.
QString keepChars(const QString &s, QChar separator, bool number)
{
    QString out;
    for (const QChar c : s) {
        if (c.isDigit() || c == separator || (number && c == u'-'))
            out += c;
    }
    return out;
}

// Field n (from 1) of the TAB-separated line, at most five fields.
QString field(const QStringList &fields, int n)
{
    // Missing trailing fields read as empty, so a line with just date, text and quantity still
    // parses, with price 0 and no unit.
    return n <= fields.size() ? fields.at(n - 1) : QString();
}

} // namespace

// Returns an item even for a bad line, possibly half filled, so callers must look at `valid`
// before using the other members.
TKLClipboardInvoiceItem ParseClipboardInvoiceItem(const QString &line)
{
    TKLClipboardInvoiceItem item;
    QString clean = line;
    // The text is split at LF alone, so a CR LF line arrives here with its CR, which would
    // otherwise stick to the last field and keep a unit such as "h" from matching.
    clean.remove(u'\r');
    const QStringList fields = clean.split(u'\t');
    const TFormatSettings &fs = FormatSettings();

    const QString date = keepChars(field(fields, 1), fs.DateSeparator, false);
    const QString quantity = keepChars(field(fields, 3), fs.DecimalSeparator, true);
    const QString price = keepChars(field(fields, 4), fs.DecimalSeparator, true);
    item.text = field(fields, 2);
    const QString unit = field(fields, 5);

    // From here `ok` only ever goes from true to false, and a failed test skips the later
    // conversions. The emptiness tests look at the filtered strings, so a date column holding
    // "abc" counts as empty.
    bool ok = !date.isEmpty() && TryStrToDate(date, item.itemdate, fs);
    ok = ok && !item.text.isEmpty() && !quantity.isEmpty();
    double q = 1;
    if (ok)
        ok = TryStrToFloat(quantity, q, fs);
    item.quantity = q;
    // An empty price is allowed and leaves 0; a price with characters left after filtering must
    // convert, or the whole line becomes invalid.
    if (ok && !price.isEmpty()) {
        double p = 0;
        ok = TryStrToFloat(price, p, fs);
        if (ok)
            item.price = MoneyFromValue(p);
    }
    // The match is exact, with case and without trimming: "Std" gives hours, while "std" or "Std."
    // falls through to the none key. An unknown unit does not make the line invalid.
    if (unit == u"h" || unit == u"Stunden" || unit == u"Std") {
        item.itemunit_nr = QString::fromUtf16(KLClipboardUnitHours);
        item.itemunitname = QStringLiteral("Stunden");
    } else if (unit == u"Stück" || unit == u"Anzahl" || unit == u"Stk") {
        item.itemunit_nr = QString::fromUtf16(KLClipboardUnitPieces);
        item.itemunitname = QStringLiteral("Stück");
    } else {
        item.itemunit_nr = KLNoneKeyText();
    }
    item.valid = ok;
    return item;
}

bool IsValidClipboardInvoiceItem(const QString &line)
{
    return ParseClipboardInvoiceItem(line).valid;
}

// Keeps one entry per line, invalid ones included. A trailing line break therefore adds an invalid
// entry, and an empty text gives a single invalid one.
QList<TKLClipboardInvoiceItem> ParseClipboardInvoiceItems(const QString &text)
{
    QList<TKLClipboardInvoiceItem> items;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines)
        items << ParseClipboardInvoiceItem(line);
    return items;
}

// Drops lines that fail to parse without reporting them, for example a header row or the empty
// rest after the last line break.
QList<TKLClipboardInvoiceItem> ValidClipboardInvoiceItems(const QString &text)
{
    QList<TKLClipboardInvoiceItem> valid;
    for (const TKLClipboardInvoiceItem &item : ParseClipboardInvoiceItems(text)) {
        if (item.valid)
            valid << item;
    }
    return valid;
}

bool HasValidClipboardInvoiceItem(const QString &text)
{
    return CountClipboardInvoiceItems(text) > 0;
}

// Parses the complete text again on each call, so a caller that also needs the items is better
// served by taking the valid list and its size.
int CountClipboardInvoiceItems(const QString &text)
{
    return int(ValidClipboardInvoiceItems(text).size());
}

QString KLClipboardNoItemsMessage()
{
    return QStringLiteral("Es wurden keine gültigen Rechnungsposten in der Zwischenablage gefunden.\r\n\r\nFormat:\r\n"
                          "Datum TAB Beschreibung TAB Anzahl TAB Preis");
}

QString KLClipboardPasteQuestion(int count)
{
    return QStringLiteral("Wollen Sie %1 Rechnungsposten aus der Zwischenablage einfügen?").arg(count);
}

// An index outside the list, -1 included, counts as not given and the next rule applies. With 5
// lines, `after` = 4 gives 5, an append, while `after` = 5 is ignored. With `focused` = 2 a title
// takes index 2 and any other type index 3.
int KLInvoiceItemInsertIndex(const TKLInvoiceItemListModel &model, TKLInvoiceItemType itemtype,
                             const TKLInvoiceItemWhere &where)
{
    const int count = int(model.Lines().size());
    if (where.after >= 0 && where.after < count)
        return where.after + 1;
    if (where.before >= 0 && where.before < count)
        return where.before;
    if (where.focused >= 0 && where.focused < count)
        return itemtype == kliiElementTitle ? where.focused : where.focused + 1;
    for (int i = 0; i < count; ++i) {
        if (model.Lines()[size_t(i)].rec.Nodetype == ntiiFooter)
            return i;
    }
    return count;
}

namespace {

// The reference points into the model's container, so a further insert can invalidate it. Callers
// that go on adding lines should keep the index, not the reference.
TKLInvoiceItemLine &insertLine(TKLInvoiceItemListModel &model, int index)
{
    auto &lines = model.Lines();
    index = std::clamp(index, 0, int(lines.size()));
    return *lines.insert(lines.begin() + index, TKLInvoiceItemLine());
}

// Counts titles and free texts as well, since they carry the same node type as priced items; the
// footer and deleted lines stay out.
int itemCount(const TKLInvoiceItemListModel &model)
{
    int n = 0;
    for (const TKLInvoiceItemLine &line : model.Lines()) {
        if (line.rec.Nodetype == ntiiInvoiceItem && !line.rec.nodedeleted)
            ++n;
    }
    return n;
}

// Maintains the child line alone; the item's own `nodecomment` has to be set by the caller. An
// empty text removes all children, any other text reuses the first child or creates it, so
// repeated calls do not pile up comment lines.
void setComment(TKLInvoiceItemLine &line, const QString &text)
{
    if (text.isEmpty()) {
        line.children.clear();
        return;
    }
    if (line.children.empty())
        line.children.emplace_back();
    TInvoiceItemRec &c = line.children.front().rec;
    c.Nodetype = ntiiInvoiceItemComment;
    c.nodecomment = text;
    c.invoiceitemname = text;
}

// A new item line by the position rule with key (empty: a new one), the
// masters' keys, its position among the items, text and comment.
TKLInvoiceItemLine &newItemLine(TKLInvoiceItemListModel &model, const TKLInvoiceItemWhere &where,
                                TKLInvoiceItemType itemtype, const QString &key, const QString &comment,
                                const QString &text, int &index)
{
    // The position must be worked out before the insert, as the indices in `where` refer to the
    // list without the new line.
    index = KLInvoiceItemInsertIndex(model, itemtype, where);
    TKLInvoiceItemLine &line = insertLine(model, index);
    TInvoiceItemRec &r = line.rec;
    r.nodedeleted = false;
    r.Nodetype = ntiiInvoiceItem;
    r.itemtype = itemtype;
    r.invoiceitem_nr = key.isEmpty() ? NewGuidString() : key;
    r.guid_nr = r.invoiceitem_nr;
    r.invoice_nr = model.MasterInvoice_Nr;
    r.client_nr = model.MasterClient_Nr;
    r.project_nr = model.MasterProject_Nr;
    // The new line is already in the list with its node type set, so it counts itself: added to 3
    // live items it gets 4, wherever it was inserted. Setting the node type after this line would
    // give 3.
    r.orderpos_intern = itemCount(model);
    r.invoiceitemname = text;
    r.nodetext = text;
    r.nodecomment = comment;
    r.downpaymentpercentage = 100;
    return line;
}

} // namespace

// The returned index is taken before the recalculation and used by the bulk adders to fetch the
// line afterwards, so RecalcGroupSum must not reorder the root lines.
int AddEmptyNodeItem(TKLInvoiceItemListModel &model, const TKLInvoiceItemWhere &where, const QString &key,
                     const QString &text, const QString &comment, double vatpercentage, double quantity,
                     Currency price, TDateTime itemdate)
{
    int index = -1;
    TKLInvoiceItemLine &line = newItemLine(model, where, kliiElementInvoiceitem, key, comment, text, index);
    TInvoiceItemRec &r = line.rec;
    r.pricesingle.value = price;
    r.pricesum.value = MoneyTimes(price, quantity);
    // Only the day part is tested: 0 or 0.5 (a time without a day) becomes today, whereas a real
    // date is stored as passed, with any time of day it has.
    r.itemdate = double(DateOf(itemdate)) == 0 ? DateOf(Today()) : itemdate;
    r.quantity = float(quantity);
    r.vatpercentage = float(KLResolveVat(vatpercentage, model.Env().defaultVAT));
    r.itemunitname = QStringLiteral(" ");
    r.itemunit_nr = r.catalogitem_nr = r.itemcategory_nr = QString::fromUtf16(KLInvoiceItemNoneKey);
    r.projectitem_nr.clear();
    r.catalogitemnumber = 0;
    r.itemcategoryname = QStringLiteral(" ");
    setComment(line, comment);
    model.RecalcGroupSum(true);
    return index;
}

// Sets no price, quantity, date, unit or VAT rate, so these keep the values of a freshly
// constructed record.
int AddElementNodeItem(TKLInvoiceItemListModel &model, const TKLInvoiceItemWhere &where, TKLInvoiceItemType itemtype,
                       const QString &key, const QString &comment, const QString &text)
{
    int index = -1;
    TKLInvoiceItemLine &line = newItemLine(model, where, itemtype, key, comment, text, index);
    model.RecalcGroupSum(true);
    return index;
}

// An index outside the list is ignored without a message. The text goes to both the item's record
// and its child line, which have to stay in step.
void SetItemComment(TKLInvoiceItemListModel &model, int root, const QString &text)
{
    if (root < 0 || root >= int(model.Lines().size()))
        return;
    TKLInvoiceItemLine &line = model.Lines()[size_t(root)];
    line.rec.nodecomment = text;
    setComment(line, text);
    model.RecalcGroupSum(true);
}

// Returns false when no line is valid or the user declines; in both cases the model and `key` are
// left untouched.
bool AddInvoiceItemsFromClipboard(TKLInvoiceItemListModel &model, const TKLInvoiceItemWhere &where,
                                  const QString &clipboardText, QString &key)
{
    const QList<TKLClipboardInvoiceItem> items = ValidClipboardInvoiceItems(clipboardText);
    if (items.isEmpty()) {
        ShowMessageOwner(nullptr, KLClipboardNoItemsMessage(), QString(), TMsgDlgType::mtError);
        return false;
    }
    if (!AskYesNo(nullptr, KLClipboardPasteQuestion(int(items.size())), QString::fromUtf16(KLClipboardPasteCaption),
                  QString::fromUtf16(KLClipboardPasteQuestionKey)))
        return false;
    // The caller's position applies to the first item alone; each later one goes after its
    // predecessor. Pasting A, B, C with `before` = 2 yields indices 2, 3, 4, whereas reusing
    // `before` would leave them in the order C, B, A.
    TKLInvoiceItemWhere next = where;
    for (const TKLClipboardInvoiceItem &item : items) {
        const int index = AddEmptyNodeItem(model, next, QString(), item.text, QString(), -1, item.quantity,
                                           item.price, item.itemdate);
        TInvoiceItemRec &r = model.Lines()[size_t(index)].rec;
        // AddEmptyNodeItem has just set the none unit, so the parsed unit has to be written after
        // it.
        r.itemunit_nr = item.itemunit_nr;
        r.itemunitname = item.itemunitname;
        key = r.invoiceitem_nr;
        next = TKLInvoiceItemWhere();
        next.after = index;
    }
    model.RecalcGroupSum(true);
    model.SetModified(true);
    return true;
}

namespace {

// The rows of a statement for each key (";"-separated, GUID keys only), in order.
void forEachRow(TKLADConnection &adc, const QString &keys, const QString &sql,
                const std::function<void(TKLADQuery &q)> &fn)
{
    // Parts that are no GUID are skipped silently and do not stop the rest. A key listed twice is
    // handled twice.
    for (const QString &part : keys.split(u';', Qt::SkipEmptyParts)) {
        const QString key = part.trimmed();
        if (!KLIsGuidKeyText(key))
            continue;
        // The statement must name its placeholder `add_key`. `fn` sees the first row of the result
        // and is not called when the query gives none, so one key leads to at most one line.
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("add_key"), key}}, true, &adc);
        if (q && !q->Eof())
            fn(*q);
    }
}

// A line read in: its comment line, its key given back, the next line after it.
void lineAdded(TKLInvoiceItemLine &line, int index, QString &key, TKLInvoiceItemWhere &next)
{
    // Takes the comment from the record, so `nodecomment` must be filled before this call or the
    // line ends up without a comment line.
    setComment(line, line.rec.nodecomment);
    key = line.rec.invoiceitem_nr;
    next = TKLInvoiceItemWhere();
    next.after = index;
}

// The recalculation is needed although AddEmptyNodeItem already did one, because the adders change
// the record after that. Without any added line the model is neither recalculated nor marked
// modified.
bool addingDone(TKLInvoiceItemListModel &model, bool added)
{
    if (added) {
        model.RecalcGroupSum(true);
        model.SetModified(true);
    }
    return added;
}

} // namespace

// The unit, category and catalog item keys must already be in the record; the names and the colour
// held there are overwritten.
void KLInvoiceItemReadNames(TInvoiceItemRec &rec, TKLADConnection *adc)
{
    const auto bound = [](const QString &key) { return TKLBoundValues{{QStringLiteral("ii_key"), key}}; };
    rec.itemunitname = KLModelFirstValue(
        adc, QStringLiteral("select itemunitname from itemunits where itemunit_nr = :ii_key "), bound(rec.itemunit_nr));
    rec.itemcategoryname = KLModelFirstValue(
        adc, QStringLiteral("select itemcategoryname from itemcategory where itemcategory_nr = :ii_key "),
        bound(rec.itemcategory_nr));
    rec.itemcategorycolor = TKLNodeColor(KLModelFirstNumber(
        adc, QStringLiteral("select color from itemcategory where itemcategory_nr = :ii_key "), bound(rec.itemcategory_nr),
        0));
    rec.catalogitemname = KLModelFirstValue(
        adc, QStringLiteral("select itemname from catalogitems where catalogitem_nr = :ii_key "),
        bound(rec.catalogitem_nr));
}

bool AddInvoiceItemsFromCatalog(TKLInvoiceItemListModel &model, TKLADConnection &adc, const TKLInvoiceItemWhere &where,
                                const QString &catalogitem_nrs, QString &key)
{
    TKLInvoiceItemWhere next = where;
    bool added = false;
    // The joins are inner ones, so a catalog item whose unit or category key matches no row adds
    // no line. Fields are read by position, from 0 for the name to 11 for the category key; a
    // column inserted in the select shifts the indices below.
    forEachRow(adc, catalogitem_nrs,
               QStringLiteral("select ci.itemname, ci.vatpercentage, ci.quantity, ci.price_accountable, ci.itemnumber, "
                              "ci.catalogitem_nr, ci.comment, ci.itemunit_nr, iu.itemunitname as itemunitname, "
                              "ic.itemcategoryname, ic.color as itemcategorycolor, ic.itemcategory_nr from "
                              "catalogitems ci, itemcategory ic, itemunits iu where ci.catalogitem_nr = :add_key and "
                              "(ci.itemunit_nr = iu.itemunit_nr) and (ci.itemcategory_nr = ic.itemcategory_nr)"),
               [&](TKLADQuery &q) {
                   // Price and quantity are passed in here, not assigned later, so
                   // AddEmptyNodeItem works out the sum from them.
                   const int index = AddEmptyNodeItem(
                       model, next, QString(), q.Fields(0).AsString(), QString(),
                       KLCatalogTemplateVat(q.Fields(5).AsString(), q.Fields(1).AsFloat(), model.Env().defaultVAT),
                       q.Fields(2).AsFloat(), q.Fields(3).AsCurrency(), Today());
                   TKLInvoiceItemLine &line = model.Lines()[size_t(index)];
                   TInvoiceItemRec &r = line.rec;
                   r.catalogitemnumber = q.Fields(4).AsInteger();
                   r.catalogitem_nr = q.Fields(5).AsString();
                   r.nodecomment = q.Fields(6).AsString();
                   r.itemunit_nr = q.Fields(7).AsString();
                   r.itemunitname = q.Fields(8).AsString();
                   r.itemcategoryname = q.Fields(9).AsString();
                   r.itemcategorycolor = TKLNodeColor(q.Fields(10).AsInteger());
                   r.itemcategory_nr = q.Fields(11).AsString();
                   lineAdded(line, index, key, next);
                   added = true;
               });
    return addingDone(model, added);
}

bool AddInvoiceItemsFromProjectItems(TKLInvoiceItemListModel &model, TKLADConnection &adc,
                                     const TKLInvoiceItemWhere &where, const QString &projectitem_nrs, QString &key)
{
    TKLInvoiceItemWhere next = where;
    bool added = false;
    // Inner joins again, here with the catalog item too: a project item needs a matching unit,
    // category and catalog row to be added. The callback reads columns 0 to 18 by position, the
    // VAT rate being the last.
    forEachRow(
        adc, projectitem_nrs,
        QStringLiteral("select pi.projectitemname, pi.itemdate, pi.comment, pi.price_accountable, pi.quantity, "
                       "iu.itemunitname as itemunitname, pi.itemunit_nr, pi.projectitem_nr, pi.catalogitem_nr, "
                       "ci.itemnumber, pi.project_nr, pi.daterange_from, pi.daterange_till, "
                       "pi.daterange_minutesneeded, pi.daterange_priceperhour, ic.itemcategory_nr, "
                       "ic.itemcategoryname, ic.color as itemcategorycolor, pi.vatpercentage from projectitems pi, "
                       "itemunits iu, "
                       "itemcategory ic, catalogitems ci where (pi.projectitem_nr = :add_key) and "
                       "(pi.itemunit_nr = iu.itemunit_nr) and (pi.itemcategory_nr = ic.itemcategory_nr) and "
                       "(pi.catalogitem_nr = ci.catalogitem_nr)"),
        [&](TKLADQuery &q) {
            // the item's own rate ("Standard" the default rate)
            const int index = AddEmptyNodeItem(model, next, QString(), q.Fields(0).AsString(), QString(),
                                               q.Fields(18).IsNull() ? -1 : q.Fields(18).AsFloat(), 1, 0,
                                               q.Fields(1).AsDateTime());
            // The line was created with quantity 1 and price 0 as fillers; the real values follow
            // below, and the closing recalculation works with those.
            TKLInvoiceItemLine &line = model.Lines()[size_t(index)];
            TInvoiceItemRec &r = line.rec;
            r.nodecomment = q.Fields(2).AsString();
            r.pricesingle.value = q.Fields(3).AsCurrency();
            r.quantity = float(q.Fields(4).AsFloat());
            r.itemunitname = q.Fields(5).AsString();
            r.itemunit_nr = q.Fields(6).AsString();
            r.projectitem_nr = q.Fields(7).AsString();
            r.catalogitem_nr = q.Fields(8).AsString();
            r.catalogitemnumber = q.Fields(9).AsInteger();
            // The project item's own project goes into the period's field, while `project_nr`
            // keeps the list's master project.
            r.daterange_project_nr = q.Fields(10).AsString();
            r.daterange_from = q.Fields(11).AsDateTime();
            r.daterange_till = q.Fields(12).AsDateTime();
            r.daterange_minutesneeded = q.Fields(13).AsInteger();
            r.daterange_priceperhour.value = q.Fields(14).AsCurrency();
            r.itemcategory_nr = q.Fields(15).AsString();
            r.itemcategoryname = q.Fields(16).AsString();
            r.itemcategorycolor = TKLNodeColor(q.Fields(17).AsInteger());
            // For an ordinary item the price is per unit: 2.5 at 40.10 gives 100.25.
            r.total.value = RoundCurrency(2, MoneyTimes(r.pricesingle.value, r.quantity));
            // Here the stored price is the amount of the whole period, so it replaces the product
            // above. The total must be taken before `pricesingle` is overwritten: if 90 minutes
            // count as 1.5 hours, a price of 150.00 becomes the total and the single price 100.00.
            if (r.catalogitem_nr.compare(QStringView(KLInvoiceItemBillingPeriodItem), Qt::CaseInsensitive) == 0) {
                r.total = r.pricesingle;
                const double hours = KLInvoiceItemBillingHours(r.daterange_minutesneeded, model.Env().timesDecimalDigits);
                // Without minutes, or with hours that come out at 0, the single price is 0 and the
                // division is avoided; the total keeps the stored amount. It is not derived back
                // from the rounded price, as 100.00 over 3 hours gives 33.33, which times 3 is
                // just 99.99.
                r.pricesingle.value = r.daterange_minutesneeded < 1 || hours <= 0
                                          ? 0
                                          : RoundCurrency(2, MoneyFromValue(MoneyToValue(r.total.value) / hours));
            }
            lineAdded(line, index, key, next);
            added = true;
        });
    return addingDone(model, added);
}

} // namespace kl
