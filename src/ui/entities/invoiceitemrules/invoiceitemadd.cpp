#include "invoiceitemadd.h"

#include "commercemoney.h"
#include "klentity.h"
#include "kl_sysutils.h"

#include <QStringList>

namespace kl {

namespace {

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
    return n <= fields.size() ? fields.at(n - 1) : QString();
}

} // namespace

TKLClipboardInvoiceItem ParseClipboardInvoiceItem(const QString &line)
{
    TKLClipboardInvoiceItem item;
    QString clean = line;
    clean.remove(u'\r');
    const QStringList fields = clean.split(u'\t');
    const TFormatSettings &fs = FormatSettings();

    const QString date = keepChars(field(fields, 1), fs.DateSeparator, false);
    const QString quantity = keepChars(field(fields, 3), fs.DecimalSeparator, true);
    const QString price = keepChars(field(fields, 4), fs.DecimalSeparator, true);
    item.text = field(fields, 2);
    const QString unit = field(fields, 5);

    bool ok = !date.isEmpty() && TryStrToDate(date, item.itemdate, fs);
    ok = ok && !item.text.isEmpty() && !quantity.isEmpty();
    double q = 1;
    if (ok)
        ok = TryStrToFloat(quantity, q, fs);
    item.quantity = q;
    if (ok && !price.isEmpty()) {
        double p = 0;
        ok = TryStrToFloat(price, p, fs);
        if (ok)
            item.price = MoneyFromValue(p);
    }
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

QList<TKLClipboardInvoiceItem> ParseClipboardInvoiceItems(const QString &text)
{
    QList<TKLClipboardInvoiceItem> items;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines)
        items << ParseClipboardInvoiceItem(line);
    return items;
}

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

} // namespace kl
