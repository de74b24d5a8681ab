/*
 * Posts a quote's items to table quoteitems and cancels single items without deleting their rows.
 * PostQuoteItems first reads the keys of the live rows, then walks the model once and uses that
 * map to choose between cancel, update and insert, so the map has to be filled before the loop and
 * kept current inside it. The small helpers at the top turn empty texts, keys and dates into the
 * values the table expects. The storable checks only read the model and are meant to run before
 * posting.
 */
#include "quoteitemposting.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"

#include <QHash>

namespace kl {

namespace {

// The null variant still carries the string type, so the parameter is bound as a NULL text and not
// as an untyped value.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant keyOrNone(const QString &key)
{
    // A key of blanks only counts as empty, but any other key is passed on untrimmed.
    return key.trimmed().isEmpty() ? QVariant(QString::fromUtf16(KLQuoteItemNoneKey)) : QVariant(key);
}

QVariant cents(Currency value)
{
    // Rounds while the amount is still a scaled integer and divides afterwards, so the double
    // holds whole currency units with at most two decimals: 12.346 is bound as 12.35.
    return QVariant(double(RoundCurrency(2, value)) / double(CurrencyScale));
}

QVariant dateValue(TDateTime value)
{
    // Day 0 is the unset date and becomes a typed NULL.
    return value.days() == 0.0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toQDateTime());
}

} // namespace

TKLQuoteItemsPostResult PostQuoteItems(TKLADConnection &adc, const TKLQuoteItemModel &model, const QString &quote_nr)
{
    TKLQuoteItemsPostResult result;
    const QString quote = quote_nr.isEmpty() ? model.MasterQuote_Nr : quote_nr;
    // Checked before the transaction opens, so a bad key raises without having touched the
    // database.
    if (!KLIsGuidKeyText(quote))
        throw Exception(QStringLiteral("Angebotsposten: kein gültiger Angebotsschlüssel"));

    TKLTransaction txn(adc);
    // the stored live rows, by key in upper case (the stored spelling kept)
    QHash<QString, QString> stored;
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select quoteitem_nr from quoteitems "
                                                  "where quote_nr = :quote and storniert is null"),
                                   {{QStringLiteral("quote"), quote}}, false, &adc);
        if (!q)
            throw Exception(QStringLiteral("Angebotsposten: die gespeicherten Posten sind nicht lesbar"));
        for (; !q->Eof(); q->Next()) {
            // Upper case makes the lookup independent of spelling, while the value keeps the
            // stored spelling for the where clause of the update.
            const QString key = q->Fields(0).AsString();
            stored.insert(key.toUpper(), key);
        }
    }
    // Both stamps are taken once, so all rows of one posting carry the same time: local style time
    // for storniert, UTC for lastchange.
    const QVariant now = KLDBNowValue();
    const QVariant utcNow = KLDBUtcNowValue();
    const QString user = model.Env().user_nr.isEmpty() ? KLCurrentUserNr() : model.Env().user_nr;
    const bool showVAT = model.ShowVAT();

    for (const TQuoteItemValues &item : model.Items()) {
        if (item.quoteitem_nr.isEmpty())
            continue;
        const auto found = stored.constFind(item.quoteitem_nr.toUpper());
        // Handled before the key check below; a deleted item that was never stored causes no
        // statement and is not counted.
        if (item.deleted) {
            // only a row stored under exactly this key is cancelled
            if (found != stored.constEnd() && found.value() == item.quoteitem_nr) {
                KLDBExecSQLParamsAdc(&adc,
                                     QStringLiteral("update quoteitems set storniert = ?, lastchange = ? "
                                                    "where quoteitem_nr = ? and storniert is null"),
                                     {now, utcNow, item.quoteitem_nr});
                ++result.cancelled;
            }
            continue;
        }
        if (!KLIsGuidKeyText(item.quoteitem_nr))
            continue;
        // These 19 values fill the first 19 placeholders of both statements below. A new column
        // must be added here and at the same position in both column lists, since binding goes by
        // order alone.
        const QVariantList values{
            textOrNull(item.itemposnumber), textOrNull(item.itemtext), textOrNull(item.comment),
            item.orderpos_intern, int(item.itemtype), dateValue(item.itemdate), item.catalogitemnumber,
            cents(item.price), cents(item.total), cents(item.vat), item.quantity,
            showVAT ? item.vatpercentage : 0.0, item.discountpercentage, cents(item.discountprice),
            keyOrNone(item.itemunit_nr), keyOrNone(item.catalogitem_nr), keyOrNone(item.itemcategory_nr),
            utcNow, user};
        if (found != stored.constEnd()) {
            QVariantList v = values;
            v << found.value();
            KLDBExecSQLParamsAdc(
                &adc,
                QStringLiteral("update quoteitems set itemposnumber = ?, itemtext = ?, comment = ?, orderpos = ?, "
                               "itemtype = ?, itemdate = ?, catalogitemnumber = ?, price = ?, total = ?, vat = ?, "
                               "quantity = ?, vatpercentage = ?, discountpercentage = ?, discountprice = ?, "
                               "itemunit_nr = ?, catalogitem_nr = ?, itemcategory_nr = ?, lastchange = ?, "
                               "lastchangeby_nr = ? where quoteitem_nr = ?"),
                v);
        } else {
            QVariantList v = values;
            // Four more values follow the shared 19 and make the 23 placeholders of the insert;
            // isproject is the literal 0.
            v << item.quoteitem_nr << quote << dateValue(Today()) << user;
            KLDBExecSQLParamsAdc(
                &adc,
                QStringLiteral("insert into quoteitems (itemposnumber, itemtext, comment, orderpos, itemtype, "
                               "itemdate, catalogitemnumber, price, total, vat, quantity, vatpercentage, "
                               "discountpercentage, discountprice, itemunit_nr, catalogitem_nr, itemcategory_nr, "
                               "lastchange, lastchangeby_nr, quoteitem_nr, quote_nr, date_created, creator_nr, "
                               "isproject) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, 0)"),
                v);
            // Remembering the new key turns a second item with the same key into an update of this
            // row instead of a second insert.
            stored.insert(item.quoteitem_nr.toUpper(), item.quoteitem_nr);
        }
        ++result.written;
    }
    // Reached only when no statement has raised; an exception leaves the function without the
    // commit.
    txn.commit();
    return result;
}

bool QuoteItemsTextsStorable(const TKLQuoteItemModel &model, TKLADConnection &adc)
{
    const int type = adc.GetDatabasetype();
    for (const TQuoteItemValues &item : model.Items()) {
        // Posting writes no texts for a deleted item, so its characters do not matter.
        if (item.deleted)
            continue;
        // These are the three free texts that PostQuoteItems binds; a further text column has to
        // be added here too.
        for (const QString *text : {&item.itemtext, &item.comment, &item.itemposnumber}) {
            if (!KLDBServerCanHoldText(*text, type))
                return false;
        }
    }
    return true;
}

bool QuoteItemsTextsStorableOrTell(const TKLQuoteItemModel &model, TKLADConnection &adc)
{
    if (QuoteItemsTextsStorable(model, adc))
        return true;
    ShowMessageOwner(nullptr, QStringLiteral("Der Text enthält Zeichen, die die Datenbank nicht speichern kann."),
                     QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
    return false;
}

bool DeleteQuoteItemInDB(TKLADConnection &adc, const QString &quoteitem_nr)
{
    // A malformed key returns false without a statement.
    if (!KLIsGuidKeyText(quoteitem_nr))
        return false;
    // The condition on storniert keeps the first cancellation time when the item is cancelled
    // again.
    return KLDBExecSQLValues(QStringLiteral("update quoteitems set storniert = ?, lastchange = ? "
                                            "where quoteitem_nr = ? and storniert is null"),
                             {KLDBNowValue(), KLDBUtcNowValue(), quoteitem_nr}, true, nullptr, &adc);
}

} // namespace kl
