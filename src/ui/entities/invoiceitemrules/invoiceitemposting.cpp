/*
 * Writes the item lines of an invoice to the database, ties time entries to them, and carries out
 * the list edits that lead up to it: moving, deleting, duplicating and merging. The edits change
 * the model alone; a deleted or merged line stays in the list with nodedeleted set. Posting turns
 * the item lines into a TKLInvoiceItemsPosting, decides all ties and asks its question first, then
 * writes rows, ties and cancellations in one transaction. DateRangeLinks and MergedInto carry the
 * dialog's choices and the merges from the edits to the posting and are cleared once it succeeds.
 * Line keys are compared in upper case throughout.
 */
#include "invoiceitemposting.h"

#include "commercemoney.h"
#include "currencies.h"
#include "dbexec.h"
#include "guidtext.h"
#include "invoiceitemopentimes.h"
#include "invoiceitemtotals.h"
#include "itemmerge.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "sqlmacros.h"
#include "timesbilling.h"
#include "timetexts.h"

#include <QSet>

namespace kl {

namespace {

// An empty text goes to the database as a typed null, so a cleared name or comment is stored as
// null and not as an empty string.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// Puts a fixed key in place of a blank one, so these key columns get a value even when nothing is
// chosen. A key of spaces alone counts as blank.
QVariant keyOr(const QString &key, const char16_t *none)
{
    return key.trimmed().isEmpty() ? QVariant(QString::fromUtf16(none)) : QVariant(key);
}

QVariant keyOrNull(const QString &key)
{
    return IsGUIDSet(key) ? QVariant(key) : QVariant(QMetaType::fromType<QString>());
}

// Rounds to two decimals while the amount is still a scaled integer and only then divides, so the
// double sent to the database starts from whole cents.
QVariant cents(TKLCurrency value)
{
    return QVariant(double(RoundCurrency(2, value.value)) / double(CurrencyScale));
}

// A day value of 0 stands for "no date" and is stored as null, not as the calendar day that 0
// would give.
QVariant dateValue(TDateTime value)
{
    return value.days() == 0.0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toQDateTime());
}

constexpr char16_t kNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";

// Form of a key used for lookups. The hashes and sets here are filled and searched with it, so two
// spellings of one key that differ only in case meet.
QString upper(const QString &key)
{
    return key.toUpper();
}

// How one line's entries are tied, decided before anything is written. A
// period comes from the billing-period dialog (its link counted the entries
// the dialog showed, and must take exactly those) or is found by the posting
// from the line's project and period (the lines of one open-time preview may
// share entries: the posting counts them together).
struct TTie {
    // Borrowed from posting.lines. The posting also uses this pointer to find a line's tie again,
    // so the records must stay where they are until it ends.
    TInvoiceItemRec *line = nullptr;
    enum Kind { Period, HandOn } kind = Period;
    // Ties from the dialog stay out of the joint count and of the check against it; tieLine runs
    // them by another call.
    bool fromDialog = false;
    TKLDateRangeTimesLink link;   // Period: the condition (with the key of the line or its target)
    QString target;               // HandOn: the key the entries move to
};

// The entries the posting's own period ties take together, each once.
int countFoundTies(TKLADConnection &adc, const QList<TTie> &ties)
{
    // Joins the conditions with "or" in a single count, so an entry that matches two lines counts
    // once. With 10 entries for one line, 8 for another and 3 shared, the result is 15, not 18.
    // The values are appended in the order of the conditions, because the placeholders are filled
    // by position.
    QStringList conditions;
    QVariantList values;
    for (const TTie &tie : ties) {
        if (tie.kind != TTie::Period || tie.fromDialog)
            continue;
        conditions << u'(' + tie.link.condition + u')';
        values += tie.link.values;
    }
    return conditions.isEmpty() ? 0 : KLCountTimes(&adc, conditions.join(QStringLiteral(" or ")), values);
}

// The projects of each main project or client, read once for all its lines.
using TProjectKeysCache = QHash<QString, std::optional<QStringList>>;

TKLDateRangeTimesLink periodLink(const TInvoiceItemRec &line, const QString &tieTo, TProjectKeysCache &projects,
                                 TKLADConnection &adc)
{
    // Builds the filter from the line's own period and asks for open entries only. tieTo is the
    // key the entries will get: the line's own, or that of the line it was merged into.
    TKLDateRangeFilter f;
    f.client_nr = line.client_nr;
    f.project_nr = line.daterange_project_nr;
    f.todo_nr = line.daterange_todo_nr;
    f.userShown = false;
    f.from = line.daterange_from;
    f.till = line.daterange_till;
    f.onlyOpen = true;
    // The project decides the lookup when it is set, otherwise the client. Ten lines of one client
    // without a project thus resolve its projects once.
    const QString cacheKey = upper(IsGUIDSet(f.project_nr) ? f.project_nr : f.client_nr);
    if (const auto known = projects.constFind(cacheKey); known != projects.constEnd()) {
        f.projectKeys = known.value();
    } else {
        KLDateRangeResolveProjects(f, &adc);
        projects.insert(cacheKey, f.projectKeys);
    }
    return KLDateRangeTimesCondition(tieTo, f);
}

QHash<QString, QString> storedRows(TKLADConnection &adc, const QString &invoice_nr)
{
    // Maps the upper-case key to the key as the database spells it. Later statements use the
    // stored spelling, so their "where" matches even if the model holds another case.
    QHash<QString, QString> stored;
    auto q = KLDBOpenSQLParams(QStringLiteral("select invoiceitem_nr from invoiceitems "
                                              "where invoice_nr = :invoice and storniert is null"),
                               {{QStringLiteral("invoice"), invoice_nr}}, false, &adc);
    // An unreadable table must not pass for an empty one: every line would then look new and be
    // inserted a second time.
    if (!q)
        throw Exception(QStringLiteral("Rechnungsposten: die gespeicherten Posten sind nicht lesbar"));
    for (; !q->Eof(); q->Next()) {
        const QString key = q->Fields(0).AsString();
        stored.insert(upper(key), key);
    }
    return stored;
}

void cancelRow(TKLADConnection &adc, const QString &key)
{
    // Cancels by time stamp and keeps the row. The "storniert is null" condition leaves a row that
    // is cancelled already with its first time stamp.
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("update invoiceitems set storniert = ?, lastchange = ? "
                                        "where invoiceitem_nr = ? and storniert is null"),
                         {KLDBNowValue(), KLDBUtcNowValue(), key});
}

// The writes of the posted rows: one statement for the rows stored already and
// one for the new ones, each prepared once and run for all of its rows.
struct TRowWrites {
    // Each entry holds the thirty column values shared with inserts, then the key for the "where":
    // 31 in all.
    QList<QVariantList> updates;
    // Here the thirty shared values are followed by item key, invoice key, creation date and
    // creator: 34 in all.
    QList<QVariantList> inserts;
};

void addRow(TRowWrites &writes, const TInvoiceItemRec &line, const QString *storedKey,
            const TKLInvoiceItemsPosting &posting, const QString &user)
{
    // The order of these values is the column order of both statements in runRowWrites. A new
    // column has to be added at the same place here and in both texts, or the values after it land
    // in the wrong columns. The VAT rate is written as 0 when the invoice shows no VAT.
    QVariantList values{
        textOrNull(line.itemposnumber), textOrNull(line.invoiceitemname), textOrNull(line.nodecomment),
        line.orderpos_intern, int(line.itemtype), dateValue(line.itemdate), line.catalogitemnumber,
        cents(line.pricesingle), cents(line.pricesum), cents(line.total), cents(line.vat), double(line.quantity),
        posting.showVAT ? double(line.vatpercentage) : 0.0, double(line.discountpercentage),
        cents(line.discountprice), double(line.downpaymentpercentage), cents(line.downpaymentprice),
        keyOr(line.itemunit_nr, kNoneKey), keyOr(line.projectitem_nr, KLInvoiceItemZeroKey),
        keyOr(line.catalogitem_nr, kNoneKey), keyOr(line.itemcategory_nr, kNoneKey), line.daterange_hidehours ? 1 : 0,
        keyOrNull(line.daterange_project_nr), keyOrNull(line.daterange_todo_nr), dateValue(line.daterange_from),
        dateValue(line.daterange_till), line.daterange_minutesneeded, cents(line.daterange_priceperhour),
        textOrNull(line.partialpaymentinvoicenumber), KLDBUtcNowValue()};
    // A stored row keeps its creation date, creator and invoice; the update has no place for them.
    // The key used is the stored one, not the line's.
    if (storedKey) {
        values << *storedKey;
        writes.updates << values;
        return;
    }
    values << line.invoiceitem_nr << posting.invoice_nr << dateValue(DateOf(Today())) << user;
    writes.inserts << values;
}

void runRowWrites(TKLADConnection &adc, const TRowWrites &writes)
{
    // An empty list is skipped, so a posting with only new lines runs just the insert. The
    // parameters are positional, in the order set up by addRow.
    if (!writes.updates.isEmpty())
        KLDBExecSQLRepeatedParams(
            QStringLiteral("update invoiceitems set itemposnumber = ?, itemtext = ?, comment = ?, orderpos = ?, "
                           "itemtype = ?, itemdate = ?, catalogitemnumber = ?, price = ?, pricesum = ?, total = ?, "
                           "vat = ?, quantity = ?, vatpercentage = ?, discountpercentage = ?, discountprice = ?, "
                           "downpaymentpercentage = ?, downpaymentprice = ?, itemunit_nr = ?, projectitem_nr = ?, "
                           "catalogitem_nr = ?, itemcategory_nr = ?, daterange_hidehours = ?, "
                           "daterange_project_nr = ?, daterange_todo_nr = ?, daterange_from = ?, daterange_till = ?, "
                           "daterange_minutesneeded = ?, daterange_priceperhour = ?, "
                           "partialpaymentinvoicenumber = ?, lastchange = ? where invoiceitem_nr = ?"),
            writes.updates, &adc);
    if (!writes.inserts.isEmpty())
        KLDBExecSQLRepeatedParams(
            QStringLiteral("insert into invoiceitems (itemposnumber, itemtext, comment, orderpos, itemtype, itemdate, "
                           "catalogitemnumber, price, pricesum, total, vat, quantity, vatpercentage, "
                           "discountpercentage, discountprice, downpaymentpercentage, downpaymentprice, itemunit_nr, "
                           "projectitem_nr, catalogitem_nr, itemcategory_nr, daterange_hidehours, "
                           "daterange_project_nr, daterange_todo_nr, daterange_from, daterange_till, "
                           "daterange_minutesneeded, daterange_priceperhour, partialpaymentinvoicenumber, lastchange, "
                           "invoiceitem_nr, invoice_nr, date_created, creator_nr) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            writes.inserts, &adc);
}

} // namespace

QString KLInvoicePostingNoLinkMessage()
{
    return QStringLiteral("Hinweis.\r\n\r\nEs konnte kein Kunden oder Projektbezug in der Zeitstempelsummierung "
                          "gefunden werden.\r\nDie Zeitstempel werden daher nicht als verrechnet markiert.");
}

bool IsInvoiceBillingLine(const TInvoiceItemRec &line)
{
    // Either sign is enough: the billing-period catalog key, or needed minutes above 0. A line
    // with another catalog item and 90 minutes therefore counts as a billing line too.
    return line.catalogitem_nr.compare(QStringView(KLCatalogItemBillingPeriodKey), Qt::CaseInsensitive) == 0
           || line.daterange_minutesneeded > 0;
}

bool IsInvoiceProjectItemLine(const TInvoiceItemRec &line)
{
    // The zero key is what addRow stores for a line without project item, so it has to be ruled
    // out besides text that is no key at all.
    return line.projectitem_nr.compare(QStringView(KLInvoiceItemZeroKey), Qt::CaseInsensitive) != 0
           && KLIsGuidKeyText(line.projectitem_nr);
}

void ReleaseInvoiceItemTimes(TKLADConnection &adc, const QString &invoiceitem_nr)
{
    // The state goes first, because this statement finds the entries by the line's key, which the
    // next one clears. Only entries in the accounted state fall back to normal; others keep the
    // state they have.
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("update times set state = ? where invoiceitem_nr = ? and state = ? "
                                        "and storniert is null"),
                         {int(kltssAccountNormal), invoiceitem_nr, int(kltssIsAccounted)});
    // Frees all uncancelled entries of the line, whatever their state, so that later periods can
    // find them again.
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("update times set invoiceitem_nr = null, LastChange = ? "
                                        "where invoiceitem_nr = ? and storniert is null"),
                         {KLDBUtcNowValue(), invoiceitem_nr});
}

namespace {

// The ties of the posting and the entries the marking question counts; false
// when the posting stops (the result tells whether it was refused).
bool collectTies(TKLADConnection &adc, TKLInvoiceItemsPosting &posting, QHash<QString, QString> &stored,
                 QList<TTie> &ties, int &toCount, int &found, TKLInvoiceItemsPostResult &result)
{
    // Runs through the lines without writing, so it can serve both the preparation and the
    // posting. For each billing line it settles whether entries move from a stored row, come from
    // the dialog's link or are looked up by period. Stopping with result.refused set means the
    // data does not allow the posting; stopping without it means that reading or counting failed.
    try {
        stored = storedRows(adc, posting.invoice_nr);
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
    TProjectKeysCache projects;
    toCount = 0;
    for (TInvoiceItemRec *line : posting.lines) {
        if (!line || !KLIsGuidKeyText(line->invoiceitem_nr))
            continue;
        const QString key = upper(line->invoiceitem_nr);
        const auto target = posting.mergedInto.constFind(key);
        // A deleted line still matters here if it was merged into another: its entries must reach
        // that target. A target that is no valid key counts as a plain deletion.
        const bool mergedAway = line->nodedeleted && target != posting.mergedInto.constEnd()
                                && KLIsGuidKeyText(target.value());
        // Nothing is tied for a plainly deleted line; PostInvoiceItemLines releases its entries
        // when it cancels the row.
        if (line->nodedeleted && !mergedAway)
            continue;
        // a project item's line bills the item: its entries stay with the item alone
        if (!IsInvoiceBillingLine(*line) || IsInvoiceProjectItemLine(*line))
            continue;
        TTie tie;
        tie.line = line;
        // Comes before the daterange_saved test on purpose. The stored row may already own
        // entries, and those have to move on to the target even though the line itself needs no
        // new tie.
        if (mergedAway && stored.contains(key)) {
            tie.kind = TTie::HandOn;
            tie.target = target.value();
            ties << tie;
            continue;
        }
        // The entries were tied by an earlier successful posting, so looking them up again would
        // find no work for this line.
        if (line->daterange_saved)
            continue;
        // A line merged away before it was ever stored has no row of its own, so its period is
        // tied directly to the target.
        const QString tieTo = mergedAway ? target.value() : line->invoiceitem_nr;
        // A dialog link is taken only for a line that still stands, since a merged line's entries
        // need the target's key. It adds nothing to toCount, so the marking question does not
        // cover it.
        if (const auto dialog = posting.links.constFind(key); !mergedAway && dialog != posting.links.constEnd()
                                                                && dialog->isSet()) {
            tie.link = dialog.value();
            tie.fromDialog = true;
            ties << tie;
            continue;
        }
        // Without client and project the period would have nothing to narrow it down to. The whole
        // posting stops here, before a row is written.
        if (!IsGUIDSet(line->client_nr) && !IsGUIDSet(line->daterange_project_nr)) {
            ShowMessageOwner(nullptr, KLInvoicePostingNoLinkMessage(),
                             QString::fromUtf16(KLInvoicePostingNoLinkCaption), TMsgDlgType::mtInformation);
            result.refused = true;
            return false;
        }
        try {
            tie.link = periodLink(*line, tieTo, projects, adc);
        } catch (const std::exception &e) {
            ShowErrorBox(QString::fromUtf8(e.what()));
            return false;
        }
        if (!tie.link.isSet()) {
            result.refused = true;
            return false;
        }
        // A negative count means failure and ends the posting. Zero is fine: the tie is kept and
        // simply adds nothing to the question.
        const int count = KLCountDateRangeTimes(tie.link, &adc);
        if (count < 0)
            return false;
        toCount += count;
        ties << tie;
    }
    // toCount was added up line by line for the question, while found counts shared entries once.
    // Only found can be compared with the number of entries actually taken.
    try {
        found = countFoundTies(adc, ties);
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool askMarkBilled(int toCount)
{
    // With nothing to mark there is no question and the answer is no.
    return toCount > 0
           && AskYesNo(nullptr, KLDateRangeMarkQuestion(toCount), QString::fromUtf16(KLInvoicePostingMarkCaption),
                       QString::fromUtf16(KLDateRangeMarkQuestionKey));
}

} // namespace

bool PrepareInvoiceItemPosting(TKLADConnection &adc, TKLInvoiceItemsPosting &posting)
{
    if (!KLIsGuidKeyText(posting.invoice_nr))
        return false;
    // Only the answer outlives this call. PostInvoiceItemLines collects the ties anew, so entries
    // added or taken in between are seen there.
    TKLInvoiceItemsPostResult result;
    QHash<QString, QString> stored;
    QList<TTie> ties;
    int toCount = 0;
    int found = 0;
    if (!collectTies(adc, posting, stored, ties, toCount, found, result))
        return false;
    // Stored even when it is false, so the posting can tell "answered no" from "not asked yet" and
    // does not ask twice.
    posting.markBilledAnswer = askMarkBilled(toCount);
    return true;
}

TKLInvoiceItemsPostResult PostInvoiceItemLines(TKLADConnection &adc, TKLInvoiceItemsPosting &posting)
{
    TKLInvoiceItemsPostResult result;
    if (!KLIsGuidKeyText(posting.invoice_nr)) {
        result.refused = true;
        return result;
    }
    // An explicit user in the posting wins; otherwise the current user becomes the creator of new
    // rows.
    const QString user = posting.user_nr.isEmpty() ? KLCurrentUserNr() : posting.user_nr;

    // ---- the questions, before anything is written
    QHash<QString, QString> stored;
    QList<TTie> ties;
    int toCount = 0;
    int found = 0;   // the entries the posting's own period ties are to take, together
    if (!collectTies(adc, posting, stored, ties, toCount, found, result))
        return result;
    // Tests whether an answer exists, not whether it is yes: a prepared "no" also skips the
    // question.
    const bool markBilled = posting.markBilledAnswer ? *posting.markBilledAnswer : askMarkBilled(toCount);
    for (TTie &tie : ties) {
        if (tie.kind == TTie::Period && !posting.links.contains(upper(tie.line->invoiceitem_nr)))
            tie.link.markBilled = markBilled;
    }

    // ---- rows and ties in one transaction
    QSet<TInvoiceItemRec *> tiedLines;
    // Compared with found before the commit, so it must grow only through ties that countFoundTies
    // included.
    int taken = 0;   // by the posting's own period ties
    // Runs one period tie inside the open transaction. A dialog link that cannot be run throws,
    // which skips the commit for the rows as well.
    const auto tieLine = [&](const TTie &tie) {
        if (tie.fromDialog) {
            // The call is given a throwaway record instead of the line's own, because the line may
            // be marked as saved only after the commit.
            TInvoiceItemRec scratch;
            if (!KLRunDateRangeTimesLink(tie.link, scratch, &adc))
                throw Exception(QStringLiteral("Rechnungsposten: die Zeitstempel sind nicht verbucht"));
        } else {
            taken += KLLinkDateRangeTimes(tie.link, &adc);
        }
    };
    try {
        TKLTransaction txn(adc, TKLTransactionBegin::Write);
        // Holds pointers into ties, so that list must not be changed from here on.
        QHash<TInvoiceItemRec *, const TTie *> tieOf;
        for (const TTie &tie : ties)
            tieOf.insert(tie.line, &tie);
        // The rows first, all of them; the ties and cancellations then in the
        // lines' order (an entry tied to a live row stays with it).
        TRowWrites writes;
        QList<TInvoiceItemRec *> live;
        // Remembers which deleted lines have a row to cancel. A line created and deleted between
        // two postings is missing here and needs no cancellation.
        QHash<TInvoiceItemRec *, QString> storedOfDeleted;   // as stored when the line's turn comes
        for (TInvoiceItemRec *line : posting.lines) {
            if (!line || !KLIsGuidKeyText(line->invoiceitem_nr))
                continue;
            const QString key = upper(line->invoiceitem_nr);
            const auto found = stored.constFind(key);
            if (line->nodedeleted) {
                if (found != stored.constEnd())
                    storedOfDeleted.insert(line, found.value());
                continue;
            }
            // The pointer leads into stored, and addRow copies the key at once. The insert into
            // stored has to come after this call, since it may move the hash's contents.
            addRow(writes, *line, found != stored.constEnd() ? &found.value() : nullptr, posting, user);
            if (found == stored.constEnd())
                stored.insert(key, line->invoiceitem_nr);
            live << line;
        }
        // The rows are written before any tie, so the key given to an entry belongs to a row that
        // exists by then.
        runRowWrites(adc, writes);
        result.written = int(live.size());
        for (TInvoiceItemRec *line : posting.lines) {
            if (!line || !KLIsGuidKeyText(line->invoiceitem_nr))
                continue;
            const TTie *tie = tieOf.value(line, nullptr);
            if (line->nodedeleted) {
                const auto found = storedOfDeleted.constFind(line);
                // The hand-on must precede the release below. Once moved, the entries no longer
                // carry the old key, so ReleaseInvoiceItemTimes passes them by; the other way
                // round they would be set free and lost to the target.
                if (tie && tie->kind == TTie::HandOn) {
                    KLDBExecSQLParamsAdc(&adc,
                                         QStringLiteral("update times set invoiceitem_nr = ?, LastChange = ? "
                                                        "where invoiceitem_nr = ? and storniert is null"),
                                         {tie->target, KLDBUtcNowValue(), stored.value(upper(line->invoiceitem_nr))});
                } else if (tie) {
                    tieLine(*tie);
                }
                // Applies to merged and plainly deleted lines alike. Cancelling the row and
                // freeing what is still tied to it belong together, or entries would stay bound to
                // a cancelled line.
                if (found != storedOfDeleted.constEnd()) {
                    cancelRow(adc, found.value());
                    ReleaseInvoiceItemTimes(adc, found.value());
                    ++result.cancelled;
                }
                continue;
            }
            if (!tie)
                continue;
            tieLine(*tie);
            tiedLines.insert(line);
        }
        // entries that were free when counted and are taken meanwhile
        if (taken != found)
            throw ETimesTaken();
        txn.commit();
    } catch (const ETimesTaken &e) {
        // Both handlers reset the counts, because they were raised before the commit that did not
        // come about. result.ok is set only further down, past the commit.
        ShowMessageOwner(nullptr, e.message(), QString::fromUtf16(KLTimesTakenCaption), TMsgDlgType::mtWarning);
        result.written = 0;
        result.cancelled = 0;
        return result;
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        result.written = 0;
        result.cancelled = 0;
        return result;
    }
    // Set only after the commit: a failed posting leaves the flag as it was, and the next attempt
    // ties these lines again. Merged-away lines are not in this set.
    for (TInvoiceItemRec *line : tiedLines)
        line->daterange_saved = true;
    result.tied = int(tiedLines.size());
    result.ok = true;
    return result;
}

bool DeleteInvoiceItemInDB(TKLADConnection &adc, const QString &invoiceitem_nr, bool billingLine)
{
    if (!KLIsGuidKeyText(invoiceitem_nr))
        return false;
    // Cancels a single row at once, without a posting. If the update fails, the return comes
    // before the commit and before any entry is released.
    try {
        TKLTransaction txn(adc);
        if (!KLDBExecSQLValues(QStringLiteral("update invoiceitems set storniert = ?, lastchange = ? "
                                              "where invoiceitem_nr = ? and storniert is null"),
                               {KLDBNowValue(), KLDBUtcNowValue(), invoiceitem_nr}, true, nullptr, &adc))
            return false;
        // The caller decides this, as only the key is known here and not the line itself.
        if (billingLine)
            ReleaseInvoiceItemTimes(adc, invoiceitem_nr);
        txn.commit();
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

namespace {

bool isItem(const TKLInvoiceItemLine &line)
{
    // Keeps preview and other node types out of posting, deleting, duplicating and merging.
    return line.rec.Nodetype == ntiiInvoiceItem;
}

bool movable(const TKLInvoiceItemLine &line)
{
    // Wider than isItem: the preview block cannot be selected for a move, but a selected item may
    // change places with it.
    return line.rec.Nodetype == ntiiInvoiceItem || line.rec.Nodetype == ntiiTimestampGrandTotal;
}

QSet<QString> keySet(const QStringList &keys)
{
    QSet<QString> out;
    for (const QString &k : keys)
        out.insert(upper(k));
    return out;
}

// Lines without a key are left out, so an empty entry among the selected keys picks nothing.
bool selectedItem(const TKLInvoiceItemLine &line, const QSet<QString> &selected)
{
    return isItem(line) && !line.rec.invoiceitem_nr.isEmpty() && selected.contains(upper(line.rec.invoiceitem_nr));
}

bool isBillingPeriodItem(const TInvoiceItemRec &r)
{
    // Looks at the catalog key alone. IsInvoiceBillingLine is broader and also accepts any line
    // with needed minutes; merging uses this narrower test.
    return r.catalogitem_nr.compare(QStringView(KLCatalogItemBillingPeriodKey), Qt::CaseInsensitive) == 0;
}

bool afterMove(TKLInvoiceItemListModel &model, bool moved)
{
    // A move that changed nothing must not mark the invoice as modified.
    if (!moved)
        return false;
    model.RecalcGroupSum(true);
    model.SetModified(true);
    return true;
}

} // namespace

TKLInvoiceItemsPostResult PostInvoiceItems(TKLInvoiceItemListModel &model, TKLADConnection &adc,
                                           const QString &invoice_nr, bool skipOpenTimesQuestion)
{
    const TKLInvoiceItemPos openTimes = model.FindByNodeType(ntiiTimestampGrandTotal);
    // Only a preview block at root level counts. With skipOpenTimesQuestion it stays in the list,
    // yet is not posted, since InvoiceItemsPostingOf takes item lines only.
    if (openTimes.valid() && openTimes.child < 0 && !skipOpenTimesQuestion) {
        NewFromOpenTimestamps(model, KLInvoiceOpenTimesPostingMessage());
        // Searched again because the take-over may have changed the list. If the user cancelled,
        // the block is still there and is dropped now; the posting goes on either way.
        const TKLInvoiceItemPos left = model.FindByNodeType(ntiiTimestampGrandTotal);
        if (left.valid() && left.child < 0)
            model.Lines().erase(model.Lines().begin() + left.root);
        model.RecalcGroupSum(false);
    }
    // Built after the block is settled: it holds pointers into the model's lines, which an
    // insertion or removal could invalidate.
    TKLInvoiceItemsPosting p = InvoiceItemsPostingOf(model, invoice_nr);
    const TKLInvoiceItemsPostResult result = PostInvoiceItemLines(adc, p);
    // After a failed posting the links, merges and modified flag stay, so the same posting can be
    // tried again.
    if (result.ok)
        InvoiceItemsPosted(model);
    return result;
}

TKLInvoiceItemsPosting InvoiceItemsPostingOf(TKLInvoiceItemListModel &model, const QString &invoice_nr)
{
    TKLInvoiceItemsPosting p;
    p.invoice_nr = invoice_nr.isEmpty() ? model.MasterInvoice_Nr : invoice_nr;
    p.user_nr = model.Env().user_nr;
    p.showVAT = model.ShowVAT();
    p.links = model.DateRangeLinks;
    p.mergedInto = model.MergedInto;
    // Deleted lines are passed on as well, because the posting has to cancel their rows and hand
    // on or release their entries. The pointers hold only as long as the model's lines are not
    // inserted, removed or reordered.
    for (TKLInvoiceItemLine &line : model.Lines()) {
        if (isItem(line))
            p.lines << &line.rec;
    }
    return p;
}

void InvoiceItemsPosted(TKLInvoiceItemListModel &model)
{
    // Both belong to the posting just done. A link left here would be picked up again by the next
    // posting for a line not yet marked as saved.
    model.DateRangeLinks.clear();
    model.MergedInto.clear();
    model.SetModified(false);
}

bool RemoveDeletedFromDB(TKLInvoiceItemListModel &model, TKLADConnection &adc)
{
    if (!KLIsGuidKeyText(model.MasterInvoice_Nr))
        return false;
    // Also needed after the commit, where it decides which lines leave the list.
    QHash<QString, QString> stored;
    try {
        stored = storedRows(adc, model.MasterInvoice_Nr);
        TKLTransaction txn(adc);
        for (const TKLInvoiceItemLine &line : model.Lines()) {
            // A deleted line without a stored row is passed over both here and in the removal
            // below, so it stays in the list with its flag.
            const auto found = stored.constFind(upper(line.rec.invoiceitem_nr));
            if (!isItem(line) || !line.rec.nodedeleted || found == stored.constEnd())
                continue;
            cancelRow(adc, found.value());
            ReleaseInvoiceItemTimes(adc, found.value());
        }
        txn.commit();
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
    // The list is changed only after the commit. On an error the deleted lines are still there and
    // the call can be repeated.
    auto &lines = model.Lines();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const TKLInvoiceItemLine &line) {
                                   return isItem(line) && line.rec.nodedeleted
                                          && stored.contains(upper(line.rec.invoiceitem_nr));
                               }),
                lines.end());
    model.RecalcGroupSum(false);
    return true;
}

bool MoveSelectedUp(TKLInvoiceItemListModel &model, const QStringList &selectedKeys)
{
    const QSet<QString> selected = keySet(selectedKeys);
    auto &lines = model.Lines();
    bool moved = false;
    // Runs from the top so that a selected group moves by one place and keeps its order: A, B*, C*
    // becomes B*, A, C* and then B*, C*, A. A selected line does not pass another selected one, so
    // a group already at the top stays put.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (selectedItem(lines[i], selected) && movable(lines[i - 1]) && !selectedItem(lines[i - 1], selected)) {
            std::swap(lines[i - 1], lines[i]);
            moved = true;
        }
    }
    return afterMove(model, moved);
}

bool MoveSelectedDown(TKLInvoiceItemListModel &model, const QStringList &selectedKeys)
{
    const QSet<QString> selected = keySet(selectedKeys);
    auto &lines = model.Lines();
    bool moved = false;
    // Runs from the bottom for the same reason: A*, B*, C becomes A*, C, B* and then C, A*, B*.
    // The loop shape also copes with an empty list, where counting down an unsigned index needs
    // care.
    for (size_t i = lines.size(); i-- > 1;) {
        const size_t at = i - 1;
        if (selectedItem(lines[at], selected) && movable(lines[at + 1]) && !selectedItem(lines[at + 1], selected)) {
            std::swap(lines[at], lines[at + 1]);
            moved = true;
        }
    }
    return afterMove(model, moved);
}

QString InvoiceItemsDeleteQuestion(const TKLInvoiceItemListModel &model, const QStringList &selectedKeys)
{
    const QSet<QString> selected = keySet(selectedKeys);
    QList<const TInvoiceItemRec *> live;
    for (const TKLInvoiceItemLine &line : model.Lines()) {
        if (selectedItem(line, selected) && !line.rec.nodedeleted)
            live << &line.rec;
    }
    // The empty text tells DeleteSelected that the selection holds nothing left to delete.
    if (live.isEmpty())
        return QString();
    if (live.size() > 1)
        return QStringLiteral("Wollen Sie die %1 Rechnungsposten wirklich löschen?").arg(live.size());
    const TInvoiceItemRec &r = *live.first();
    // A line without a name is shown by its displayed position instead, such as "Posten 3".
    const QString text = r.invoiceitemname.isEmpty()
                             ? QStringLiteral("Posten") + QStringLiteral(" %1").arg(r.orderpos_display)
                             : r.invoiceitemname;
    return QStringLiteral("Wollen Sie den Rechnungsposten\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(text);
}

int DeleteSelected(TKLInvoiceItemListModel &model, const QStringList &selectedKeys, bool ask)
{
    const QString question = InvoiceItemsDeleteQuestion(model, selectedKeys);
    // Returns -1 both for nothing to delete and for a declined question; in either case the model
    // is untouched.
    if (question.isEmpty())
        return -1;
    if (ask
        && !AskYesNoQuestion(nullptr, question, QStringLiteral("Rechungsposten löschen"), TMsgDlgType::mtConfirmation,
                             QStringLiteral("icoDelete"), mrYes, QStringLiteral("{A49608F2-2173-45B2-A2FB-9EA81A42471A}")))
        return -1;
    const QSet<QString> selected = keySet(selectedKeys);
    int last = -1;
    auto &lines = model.Lines();
    // Lines are flagged and not removed, so that the posting or RemoveDeletedFromDB can still find
    // their keys and cancel the rows.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (selectedItem(lines[i], selected) && !lines[i].rec.nodedeleted) {
            lines[i].rec.nodedeleted = true;
            lines[i].rec.orderpos_intern = 9999;
            last = int(i);
        }
    }
    model.SetModified(true);
    model.RecalcGroupSum(true);
    // Gives the line to select next. In a list of 5 with indexes 1 and 3 deleted the result is 4;
    // with index 4 deleted there is no next line and it stays 4.
    return last + 1 < int(lines.size()) ? last + 1 : last;
}

int DuplicateItem(TKLInvoiceItemListModel &model, const QString &invoiceitem_nr, const QString &newText)
{
    auto &lines = model.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!isItem(lines[i]) || upper(lines[i].rec.invoiceitem_nr) != upper(invoiceitem_nr))
            continue;
        // A full copy is taken before the insertion, which may move the lines in memory.
        TKLInvoiceItemLine copy = lines[i];
        TInvoiceItemRec &r = copy.rec;
        // The new key makes the posting insert a row of its own; with the old one it would
        // overwrite the original's row.
        r.invoiceitem_nr = NewGuidString();
        r.guid_nr = r.invoiceitem_nr;
        r.nodedeleted = false;
        r.orderpos_intern = 9999;
        r.invoiceitemname = newText;
        r.nodetext = newText;
        // Without this the copy would still count as a line of the project item, and collectTies
        // would pass over its times.
        r.projectitem_nr.clear();
        r.itemposnumber.clear();
        r.total = TKLCurrency();
        // The copy owns no entries yet. If the flag were carried over, the posting would take its
        // period as tied already.
        r.daterange_saved = false;
        lines.insert(lines.begin() + long(i) + 1, std::move(copy));
        model.RecalcGroupSum(true);
        model.SetModified(true);
        // Returns the copy's index and leaves the loop, whose index no longer fits the lengthened
        // list. An unknown key ends in -1.
        return int(i) + 1;
    }
    return -1;
}

bool MergeSelected(TKLInvoiceItemListModel &model, const QStringList &selectedKeys)
{
    const QSet<QString> selected = keySet(selectedKeys);
    auto &lines = model.Lines();
    QList<TKLMergeLine> merge;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TInvoiceItemRec &r = lines[i].rec;
        if (!selectedItem(lines[i], selected) || r.nodedeleted)
            continue;
        TKLMergeLine m;
        // The plan names lines by this index, so the list must not be inserted into or reordered
        // until the plan is applied.
        m.index = int(i);
        m.billingPeriod = isBillingPeriodItem(r);
        m.itemunit_nr = r.itemunit_nr;
        m.itemunitname = r.itemunitname;
        m.vatpercentage = r.vatpercentage;
        m.discountpercentage = r.discountpercentage;
        m.price = r.pricesingle.value;
        m.discountprice = r.discountprice.value;
        m.quantity = r.quantity;
        m.itemdate = r.itemdate;
        m.comment = r.nodecomment;
        m.total = r.total.value;
        m.minutes = r.daterange_minutesneeded;
        merge << m;
    }
    TKLMergePlan plan = PlanItemMerge(merge, {QStringLiteral("Rechnungsposten"), model.currency_lcid, true});
    const QString caption = QStringLiteral("Rechnungsposten zusammenfassen");
    if (!plan.warning.isEmpty()) {
        ShowMessageOwner(nullptr, plan.warning, caption, TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
        return false;
    }
    if (!plan.possible)
        return false;
    // Billing periods get a question with time and sum in place of the plan's own. The target is
    // not among otherIndexes, hence the + 1: two others make "3 gewählten Rechnungsposten".
    if (plan.periods)
        plan.question = QStringLiteral("Wollen Sie wirklich die %1 gewählten Rechnungsposten zu einem Posten mit Zeit "
                                       "%2 und Summe %3 zusammenfassen?")
                            .arg(plan.otherIndexes.size() + 1)
                            .arg(KLMinutesToTimeString(plan.minutes),
                                 FormatCurrencyLCID(model.currency_lcid, 2, true, plan.timeAmount));
    if (!AskYesNo(nullptr, plan.question, caption, QStringLiteral("{E718D8FC-C081-4242-9238-C69C4D87AF4F}")))
        return false;
    TInvoiceItemRec &target = lines[size_t(plan.targetIndex)].rec;
    for (const int i : plan.otherIndexes) {
        TInvoiceItemRec &r = lines[size_t(i)].rec;
        r.nodedeleted = true;
        // Tells the posting where the merged line's entries belong. With nodedeleted alone it
        // would release them as for a plain deletion.
        model.MergedInto.insert(upper(r.invoiceitem_nr), target.invoiceitem_nr);
    }
    // lines merged into a line that is merged away themselves follow it
    for (auto it = model.MergedInto.begin(); it != model.MergedInto.end(); ++it) {
        for (const int i : plan.otherIndexes) {
            if (upper(it.value()) == upper(lines[size_t(i)].rec.invoiceitem_nr))
                it.value() = target.invoiceitem_nr;
        }
    }
    target.nodecomment = plan.comment;
    target.itemdate = plan.itemdate;
    if (plan.periods) {
        target.daterange_minutesneeded = plan.minutes;
        target.total.value = plan.timeAmount;
        // The merged sum leads and the hourly price follows from it: if 90 minutes count as 1.5
        // hours and the sum is 150.00, the price is 100.00. When the hours come out as 0, the
        // price is 0 and the division is avoided.
        const double hours = KLInvoiceItemBillingHours(plan.minutes, model.Env().timesDecimalDigits);
        const Currency perHour = hours > 0 ? MoneyFromValue(MoneyToValue(plan.timeAmount) / hours) : 0;
        target.daterange_priceperhour.value = perHour;
        target.pricesingle.value = perHour;
        target.quantity = float(hours);
    } else {
        // Ordinary items take quantity, price and discount straight from the plan; their minutes
        // and hourly price are left alone.
        target.quantity = float(plan.quantity);
        target.pricesingle.value = plan.price;
        target.discountprice.value = plan.discountprice;
    }
    model.RecalcGroupSum(false);
    model.SetModified(true);
    return true;
}

} // namespace kl
