#include "invoiceitemposting.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "sqlmacros.h"

#include <QSet>

namespace kl {

namespace {

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant keyOr(const QString &key, const char16_t *none)
{
    return key.trimmed().isEmpty() ? QVariant(QString::fromUtf16(none)) : QVariant(key);
}

QVariant keyOrNull(const QString &key)
{
    return IsGUIDSet(key) ? QVariant(key) : QVariant(QMetaType::fromType<QString>());
}

QVariant cents(TKLCurrency value)
{
    return QVariant(double(RoundCurrency(2, value.value)) / double(CurrencyScale));
}

QVariant dateValue(TDateTime value)
{
    return value.days() == 0.0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toQDateTime());
}

constexpr char16_t kNoneKey[] = u"{11111111-1111-1111-1111-111111111111}";

QString upper(const QString &key)
{
    return key.toUpper();
}

// How one line's entries are tied, decided before anything is written.
struct TTie {
    TInvoiceItemRec *line = nullptr;
    enum Kind { Period, ProjectItem, HandOn } kind = Period;
    TKLDateRangeTimesLink link;   // Period: the condition (with the key of the line or its target)
    QString target;               // HandOn: the key the entries move to
};

TKLDateRangeTimesLink periodLink(const TInvoiceItemRec &line, const QString &tieTo)
{
    TKLDateRangeFilter f;
    f.client_nr = line.client_nr;
    f.project_nr = line.daterange_project_nr;
    f.todo_nr = line.daterange_todo_nr;
    f.userShown = false;
    f.from = line.daterange_from;
    f.till = line.daterange_till;
    f.onlyOpen = true;
    return KLDateRangeTimesCondition(tieTo, f);
}

QHash<QString, QString> storedRows(TKLADConnection &adc, const QString &invoice_nr)
{
    QHash<QString, QString> stored;
    auto q = KLDBOpenSQLParams(QStringLiteral("select invoiceitem_nr from invoiceitems "
                                              "where invoice_nr = :invoice and storniert is null"),
                               {{QStringLiteral("invoice"), invoice_nr}}, false, &adc);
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
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("update invoiceitems set storniert = ?, lastchange = ? "
                                        "where invoiceitem_nr = ? and storniert is null"),
                         {KLDBNowValue(), KLDBUtcNowValue(), key});
}

void writeRow(TKLADConnection &adc, const TInvoiceItemRec &line, const QString *storedKey,
              const TKLInvoiceItemsPosting &posting, const QString &user)
{
    const QVariantList values{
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
    if (storedKey) {
        QVariantList v = values;
        v << *storedKey;
        KLDBExecSQLParamsAdc(
            &adc,
            QStringLiteral("update invoiceitems set itemposnumber = ?, itemtext = ?, comment = ?, orderpos = ?, "
                           "itemtype = ?, itemdate = ?, catalogitemnumber = ?, price = ?, pricesum = ?, total = ?, "
                           "vat = ?, quantity = ?, vatpercentage = ?, discountpercentage = ?, discountprice = ?, "
                           "downpaymentpercentage = ?, downpaymentprice = ?, itemunit_nr = ?, projectitem_nr = ?, "
                           "catalogitem_nr = ?, itemcategory_nr = ?, daterange_hidehours = ?, "
                           "daterange_project_nr = ?, daterange_todo_nr = ?, daterange_from = ?, daterange_till = ?, "
                           "daterange_minutesneeded = ?, daterange_priceperhour = ?, "
                           "partialpaymentinvoicenumber = ?, lastchange = ? where invoiceitem_nr = ?"),
            v);
        return;
    }
    QVariantList v = values;
    v << line.invoiceitem_nr << posting.invoice_nr << dateValue(DateOf(Today())) << user;
    KLDBExecSQLParamsAdc(
        &adc,
        QStringLiteral("insert into invoiceitems (itemposnumber, itemtext, comment, orderpos, itemtype, itemdate, "
                       "catalogitemnumber, price, pricesum, total, vat, quantity, vatpercentage, discountpercentage, "
                       "discountprice, downpaymentpercentage, downpaymentprice, itemunit_nr, projectitem_nr, "
                       "catalogitem_nr, itemcategory_nr, daterange_hidehours, daterange_project_nr, "
                       "daterange_todo_nr, daterange_from, daterange_till, daterange_minutesneeded, "
                       "daterange_priceperhour, partialpaymentinvoicenumber, lastchange, invoiceitem_nr, invoice_nr, "
                       "date_created, creator_nr) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        v);
}

} // namespace

QString KLInvoicePostingNoLinkMessage()
{
    return QStringLiteral("Hinweis.\r\n\r\nEs konnte kein Kunden oder Projektbezug in der Zeitstempelsummierung "
                          "gefunden werden.\r\nDie Zeitstempel werden daher nicht als verrechnet markiert.");
}

bool IsInvoiceBillingLine(const TInvoiceItemRec &line)
{
    return line.catalogitem_nr.compare(QStringView(KLCatalogItemBillingPeriodKey), Qt::CaseInsensitive) == 0
           || line.daterange_minutesneeded > 0;
}

bool IsInvoiceProjectItemBillingLine(const TInvoiceItemRec &line)
{
    return line.catalogitem_nr.compare(QStringView(KLCatalogItemBillingPeriodKey), Qt::CaseInsensitive) == 0
           && line.projectitem_nr.compare(QStringView(KLInvoiceItemZeroKey), Qt::CaseInsensitive) != 0
           && KLIsGuidKeyText(line.projectitem_nr);
}

void ReleaseInvoiceItemTimes(TKLADConnection &adc, const QString &invoiceitem_nr)
{
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("update times set state = ? where invoiceitem_nr = ? and state = ? "
                                        "and storniert is null"),
                         {int(kltssAccountNormal), invoiceitem_nr, int(kltssIsAccounted)});
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("update times set invoiceitem_nr = null, LastChange = ? "
                                        "where invoiceitem_nr = ? and storniert is null"),
                         {KLDBUtcNowValue(), invoiceitem_nr});
}

TKLInvoiceItemsPostResult PostInvoiceItemLines(TKLADConnection &adc, TKLInvoiceItemsPosting &posting)
{
    TKLInvoiceItemsPostResult result;
    if (!KLIsGuidKeyText(posting.invoice_nr)) {
        result.refused = true;
        return result;
    }
    const QString user = posting.user_nr.isEmpty() ? KLCurrentUserNr() : posting.user_nr;

    // ---- the questions, before anything is written
    QHash<QString, QString> stored;
    try {
        stored = storedRows(adc, posting.invoice_nr);
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return result;
    }
    QList<TTie> ties;
    int toCount = 0;
    for (TInvoiceItemRec *line : posting.lines) {
        if (!line || !KLIsGuidKeyText(line->invoiceitem_nr))
            continue;
        const QString key = upper(line->invoiceitem_nr);
        const auto target = posting.mergedInto.constFind(key);
        const bool mergedAway = line->nodedeleted && target != posting.mergedInto.constEnd()
                                && KLIsGuidKeyText(target.value());
        if (line->nodedeleted && !mergedAway)
            continue;
        if (!IsInvoiceBillingLine(*line) && !IsInvoiceProjectItemBillingLine(*line))
            continue;
        TTie tie;
        tie.line = line;
        if (mergedAway && stored.contains(key)) {
            tie.kind = TTie::HandOn;
            tie.target = target.value();
            ties << tie;
            continue;
        }
        if (line->daterange_saved)
            continue;
        const QString tieTo = mergedAway ? target.value() : line->invoiceitem_nr;
        if (const auto dialog = posting.links.constFind(key); !mergedAway && dialog != posting.links.constEnd()
                                                                && dialog->isSet()) {
            tie.link = dialog.value();
            ties << tie;
            continue;
        }
        if (IsInvoiceProjectItemBillingLine(*line) && !stored.contains(key)) {
            tie.kind = TTie::ProjectItem;
            tie.target = tieTo;
            ties << tie;
            continue;
        }
        if (!IsGUIDSet(line->client_nr) && !IsGUIDSet(line->daterange_project_nr)) {
            ShowMessageOwner(nullptr, KLInvoicePostingNoLinkMessage(),
                             QString::fromUtf16(KLInvoicePostingNoLinkCaption), TMsgDlgType::mtInformation);
            result.refused = true;
            return result;
        }
        tie.link = periodLink(*line, tieTo);
        if (!tie.link.isSet()) {
            result.refused = true;
            return result;
        }
        const int count = KLCountDateRangeTimes(tie.link, &adc);
        if (count < 0)
            return result;
        toCount += count;
        ties << tie;
    }
    bool markBilled = false;
    if (toCount > 0)
        markBilled = AskYesNo(nullptr, KLDateRangeMarkQuestion(toCount), QString::fromUtf16(KLInvoicePostingMarkCaption),
                              QString::fromUtf16(KLDateRangeMarkQuestionKey));
    for (TTie &tie : ties) {
        if (tie.kind == TTie::Period && !posting.links.contains(upper(tie.line->invoiceitem_nr)))
            tie.link.markBilled = markBilled;
    }

    // ---- rows and ties in one transaction
    QSet<TInvoiceItemRec *> tiedLines;
    try {
        TKLTransaction txn(adc, TKLTransactionBegin::Write);
        QHash<TInvoiceItemRec *, const TTie *> tieOf;
        for (const TTie &tie : ties)
            tieOf.insert(tie.line, &tie);
        for (TInvoiceItemRec *line : posting.lines) {
            if (!line || !KLIsGuidKeyText(line->invoiceitem_nr))
                continue;
            const QString key = upper(line->invoiceitem_nr);
            const auto found = stored.constFind(key);
            const TTie *tie = tieOf.value(line, nullptr);
            if (line->nodedeleted) {
                if (tie && tie->kind == TTie::HandOn) {
                    KLDBExecSQLParamsAdc(&adc,
                                         QStringLiteral("update times set invoiceitem_nr = ?, LastChange = ? "
                                                        "where invoiceitem_nr = ? and storniert is null"),
                                         {tie->target, KLDBUtcNowValue(), found.value()});
                } else if (tie) {
                    TInvoiceItemRec scratch;
                    if (!KLRunDateRangeTimesLink(tie->link, scratch, &adc))
                        throw Exception(QStringLiteral("Rechnungsposten: die Zeitstempel sind nicht verbucht"));
                }
                if (found != stored.constEnd()) {
                    cancelRow(adc, found.value());
                    ReleaseInvoiceItemTimes(adc, found.value());
                    ++result.cancelled;
                }
                continue;
            }
            writeRow(adc, *line, found != stored.constEnd() ? &found.value() : nullptr, posting, user);
            if (found == stored.constEnd())
                stored.insert(key, line->invoiceitem_nr);
            ++result.written;
            if (!tie)
                continue;
            if (tie->kind == TTie::ProjectItem) {
                KLDBExecSQLParamsAdc(&adc,
                                     QStringLiteral("update times set invoiceitem_nr = ?, LastChange = ? "
                                                    "where projectitem_nr = ? and storniert is null"),
                                     {line->invoiceitem_nr, KLDBUtcNowValue(), line->projectitem_nr});
            } else {
                TInvoiceItemRec scratch;
                if (!KLRunDateRangeTimesLink(tie->link, scratch, &adc))
                    throw Exception(QStringLiteral("Rechnungsposten: die Zeitstempel sind nicht verbucht"));
            }
            tiedLines.insert(line);
        }
        txn.commit();
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        result.written = 0;
        result.cancelled = 0;
        return result;
    }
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
    try {
        TKLTransaction txn(adc);
        if (!KLDBExecSQLValues(QStringLiteral("update invoiceitems set storniert = ?, lastchange = ? "
                                              "where invoiceitem_nr = ? and storniert is null"),
                               {KLDBNowValue(), KLDBUtcNowValue(), invoiceitem_nr}, true, nullptr, &adc))
            return false;
        if (billingLine)
            ReleaseInvoiceItemTimes(adc, invoiceitem_nr);
        txn.commit();
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace kl
