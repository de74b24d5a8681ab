/*
 * Puts a payment code on a loaded invoice report: the Swiss bill with receipt, payment part and QR
 * code, or the smaller GiroCode box. Both entry points read the invoice through readInvoice, build
 * the payload text, store it in a report variable and add a summary band whose code object names
 * that variable in brackets. The Swiss path checks settings, invoice and payload before it touches
 * the report, then buildSwissSection lays the objects out in cm. A page that has a summary already
 * gets no new one. Since true is returned in that case too, the optional section pointer tells the
 * caller whether a band was added.
 */
#include "kl_paymentcodesection.h"

#include "currencies.h"
#include "guidkeys.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "kl_sysutils.h"
#include "paymentcodes.h"
#include "sysconfiguration.h"
#include "tokens.h"
#include "countrycodes.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace kl {

using namespace report;

namespace {

// What the bill and the GiroCode read of an invoice.
struct TInvoiceForCode {
    // The texts are stored trimmed, except comment, which keeps its blanks and line breaks as
    // entered.
    QString invoiceNumber;
    QString referenceNumber;
    QString comment;
    int currencyLcid = 0;
    Currency amount = 0;        // total + VAT
    QString clientName;         // the invoice address's client name when set
    QString address1, address2, zip, city, country;
};

// Fills invoice and returns true only when a row was found; a text that is no key, a failed query
// and an empty result all give false and leave invoice as it was. With withoutCancelled a
// cancelled invoice counts as not found: the GiroCode asks for that, the Swiss bill does not.
bool readInvoice(const QString &invoiceKey, bool withoutCancelled, TInvoiceForCode &invoice)
{
    if (!KLIsGuidKeyText(invoiceKey))
        return false;
    // Left joins, so an invoice without a client or an address contact still gives its row, with
    // those fields empty.
    QString sql = QStringLiteral(
        "select i.invoicenumber, i.referencenumber, i.invoicecomment, i.currency_lcid, i.total, i.vat, c.clientname, "
        "k.clientnameaddress as invoice_clientname, k.address1 as invoice_address1, k.address2 as invoice_address2, "
        "k.zip as invoice_zip, k.city as invoice_city, k.country as invoice_country "
        "from invoices i left join clients c on c.client_nr = i.client_nr "
        "left join contacts k on k.contact_nr = i.contact_nr where i.invoice_nr = :inr");
    if (withoutCancelled)
        sql += QStringLiteral(" and i.storniert is null");
    auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("inr"), invoiceKey}}, false);
    if (!q || q->IsEmpty())
        return false;
    // Trimming here matters for the name below: a client name of blanks only counts as empty and
    // falls back to the client's own name.
    const auto field = [&q](const char *name) { return q->FieldByName(QLatin1String(name)).AsString().trimmed(); };
    invoice.invoiceNumber = field("invoicenumber");
    invoice.referenceNumber = field("referencenumber");
    invoice.comment = q->FieldByName(QStringLiteral("invoicecomment")).AsString();
    invoice.currencyLcid = q->FieldByName(QStringLiteral("currency_lcid")).AsInteger();
    // Gross amount, added as Currency so that no floating point enters: 100.00 total and 8.10 VAT
    // give 108.10.
    invoice.amount =
        q->FieldByName(QStringLiteral("total")).AsCurrency() + q->FieldByName(QStringLiteral("vat")).AsCurrency();
    const QString addressName = field("invoice_clientname");
    invoice.clientName = addressName.isEmpty() ? field("clientname") : addressName;
    invoice.address1 = field("invoice_address1");
    invoice.address2 = field("invoice_address2");
    invoice.zip = field("invoice_zip");
    invoice.city = field("invoice_city");
    invoice.country = field("invoice_country");
    return true;
}

const QString kSettingsCaption = QStringLiteral("Fehlerhafte Eingabe in der Konfiguration");
const QString kMissingCaption = QStringLiteral("Fehlende Eingabe in der Konfiguration");

// Non-empty lines joined by line breaks; postcode and town share one line.
QString blockText(const QStringList &lines)
{
    // Dropping the empty lines closes the gaps an unused second address line would leave: "Muster
    // AG", "", "3000 Bern" become two lines, not three.
    QStringList shown;
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            shown << line.trimmed();
    return shown.join(u'\n');
}

QString zipCity(const QString &zip, const QString &city)
{
    // The trim removes the joining blank when one part is missing: an empty zip with "Bern" gives
    // "Bern". With both empty the result is empty too, and blockText drops the line.
    return QString(zip + u' ' + city).trimmed();
}

// The code of a stored country: a code in any letter case or a country's
// name; an address without a country is domestic (`domestic`). Anything else
// goes to the bill as typed, which refuses it with a message naming the
// party, so a German client is never billed as Swiss.
QString codeCountry(const QString &country, const QString &domestic)
{
    return country.trimmed().isEmpty() ? domestic : KLCountryCodeOf(country);
}

// The cm of the section are counted from 0.4 cm below the summary's top.
constexpr double kOffset = 0.4;

// Reference, additional information and debtor move down with a creditor
// block that grows over them; currency, amount and the lines below stay where
// the bill has them.
TKLShiftMode stackShift(double topCm)
{
    // topCm must already contain kOffset. The limit is then 7.2 cm, and the comparison is strict:
    // the debtor label of the payment part at 3.1 + 0.4 = 3.5 may move, while its currency label
    // at 6.8 + 0.4 sits exactly on the limit and stays. Writing that top in another way could tip
    // it to the wrong side by a rounding error.
    return topCm < 6.8 + kOffset ? TKLShiftMode::WhenOverlapped : TKLShiftMode::Never;
}

// The texts of the section: labels bold with auto width, values plain.
TKLMemo *addLabel(TKLBand &band, const QString &name, const QString &text, double fontSize, double leftCm,
                  double topCm, double widthCm, double heightCm, TKLHAlign hAlign = TKLHAlign::Left)
{
    // Expressions stay on for labels because two of them, the AV labels, are iif expressions.
    TKLMemo *memo = ReportAddNamedMemo(band, name, text, topCm, leftCm, heightCm, widthCm, TKLBandAlign::None, hAlign,
                                       fontSize, true, true);
    memo->font.bold = true;
    // With auto width a label is to stay on one line, whatever width the caller passed.
    memo->wordWrap = false;
    memo->shift = stackShift(topCm);
    return memo;
}

// grows lets the height follow the text, which in turn pushes down the objects that stackShift
// allows to move. expressions is switched off for the address blocks: their text comes from stored
// data, and a square bracket in a name would otherwise be read as the start of an expression.
TKLMemo *addValue(TKLBand &band, const QString &name, const QString &text, double fontSize, double leftCm,
                  double topCm, double widthCm, double heightCm, bool grows = false, bool autoWidth = false,
                  bool expressions = true)
{
    TKLMemo *memo = ReportAddNamedMemo(band, name, text, topCm, leftCm, heightCm, widthCm, TKLBandAlign::None,
                                       TKLHAlign::Left, fontSize, autoWidth, expressions);
    if (grows)
        memo->stretch = TKLStretchMode::ActualHeight;
    memo->shift = stackShift(topCm);
    return memo;
}

// Draws only the top frame line of an object placed in cm. A height of 0 makes it a horizontal
// line, a width of 0 a vertical one.
TKLLine *addDottedLine(TKLBand &band, const QString &name, double leftCm, double topCm, double widthCm,
                       double heightCm)
{
    auto *line = band.add<TKLLine>();
    line->name = name;
    line->left = leftCm * KLReportCm;
    line->top = topCm * KLReportCm;
    line->width = widthCm * KLReportCm;
    line->height = heightCm * KLReportCm;
    line->frame.lines = kflTop;
    line->frame.width = 1;
    line->frame.style = TKLLineStyle::Dot;
    line->frame.color = Qt::black;
    return line;
}

// The page the bill goes on (created when needed).
TKLPage *billPage(TKLReport &report, bool onNewPage)
{
    // Without a page of its own the bill goes on Page1; the result is null when the report has
    // none, so the caller has to check it.
    if (!onNewPage)
        return ReportFindPage1(report);
    // Searched by its own name first, then as Page2, so a template can bring its page along and a
    // second call does not add another one. A page found this way keeps its margins and font.
    if (TKLPage *page = report.FindPage(QString::fromUtf16(KLSwissQRBillPage)))
        return page;
    if (TKLPage *page = report.FindPage(QStringLiteral("Page2")))
        return page;
    TKLPage *page = report.addPage(QString::fromUtf16(KLSwissQRBillPage));
    // The section's coordinates run over the full 21.0 cm of the sheet, so a margin would push its
    // right side off the paper.
    page->leftMarginMm = page->topMarginMm = page->rightMarginMm = page->bottomMarginMm = 0;
    page->font.size = 8;
    return page;
}

QByteArray pngBytes(const QImage &image)
{
    // The buffer writes straight into bytes and has to be open before the image is saved to it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The Swiss cross of the code: a white cross on black inside a white border.
QByteArray swissCrossPicture()
{
    // The measures are symmetric in pixels: a border of 12 on both sides of 142 makes 166, and so
    // do 69 + 28 + 69 across an arm and 36 + 94 + 36 along it. A change of one number needs its
    // partner changed as well, or the cross leaves the centre.
    QImage image(166, 166, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded; the scissors picture does
        // the same.
        QPainter p(&image);
        p.fillRect(QRect(12, 12, 142, 142), Qt::black);
        p.fillRect(QRect(69, 36, 28, 94), Qt::white);
        p.fillRect(QRect(36, 69, 94, 28), Qt::white);
    }
    return pngBytes(image);
}

// Fills the band with the receipt left of 6.2 cm and the payment part right of it. The two address
// blocks arrive as finished text; reference, currency, amount and additional information are read
// from report variables when the report prints, so ReportAddSwissQRBill has to set those under
// exactly the names used in the brackets here.
void buildSwissSection(TKLBand &band, TKLQRInvoiceType type, const QString &creditorBlock,
                       const QString &debtorBlock)
{
    // Decides the layout: without a reference the receipt closes up and the payment part shows the
    // additional information in that place.
    const bool withReference = type != klQRRT_NON;
    const QString creditorName = QStringLiteral("memESZahlbarAn");
    // receipt
    addLabel(band, QStringLiteral("lbTitelEmpfangsschein"), QStringLiteral("Empfangsschein"), 11, 0.5, 0.5 + kOffset,
             5.2, 0.7);
    addLabel(band, QStringLiteral("lbESZahlbarAn"), QStringLiteral("Konto / Zahlbar an"), 6, 0.5, 1.4 + kOffset, 5.2,
             0.3);
    // Starts at 0.5 cm and grows with the account and address lines; the texts below are placed
    // for a short block and give way through their shift mode.
    addValue(band, creditorName, creditorBlock, 8, 0.5, 1.7 + kOffset, 5.2, 0.5, true, false, false);
    if (withReference) {
        addLabel(band, QStringLiteral("lbESReferenz"), QStringLiteral("Referenz"), 6, 0.5, 2.6 + kOffset, 5.2, 0.3);
        addValue(band, QStringLiteral("memESReferenz"), QStringLiteral("[referenz]"), 8, 0.5, 2.9 + kOffset, 5.2,
                 0.5)
            ->wordWrap = false;
    }
    // Without a reference the debtor takes the place of the reference label: the top is 2.6 + 0.4
    // = 3.0 cm instead of 3.8 + 0.4 = 4.2 cm.
    const double esDebtorTop = (withReference ? 3.8 : 2.6) + kOffset;
    addLabel(band, QStringLiteral("lbESZahlbarDurch"), QStringLiteral("Zahlbar durch"), 6, 0.5, esDebtorTop, 5.2, 0.3);
    addValue(band, QStringLiteral("memESZahlbarDurch"), debtorBlock, 8, 0.5, esDebtorTop + 0.3, 5.2, 3.0, false, false,
             false);
    addLabel(band, QStringLiteral("lbESWährung"), QStringLiteral("Währung"), 6, 0.5, 6.9 + kOffset, 1.4, 0.3);
    addValue(band, QStringLiteral("memESWährung"), QStringLiteral("[währung]"), 8, 0.5, 7.3 + kOffset, 1.4, 0.5);
    addLabel(band, QStringLiteral("lbESBetrag"), QStringLiteral("Betrag"), 6, 1.9, 6.9 + kOffset, 1.4, 0.3);
    addValue(band, QStringLiteral("memESBetrag"), QStringLiteral("[betrag_formatiert]"), 8, 1.9, 7.3 + kOffset, 3.4,
             0.5);
    // Auto width is taken back for this label because right alignment needs the fixed box: it ends
    // at 4.1 + 1.6 = 5.7 cm, the same right edge as the receipt's other texts at 0.5 + 5.2.
    addLabel(band, QStringLiteral("lbESAnnahmestelle"), QStringLiteral("Annahmestelle"), 6, 4.1, 8.1 + kOffset, 1.6,
             0.3, TKLHAlign::Right)
        ->autoWidth = false;

    // payment part
    addLabel(band, QStringLiteral("lbTitelZahlteil"), QStringLiteral("Zahlteil"), 11, 6.7, 0.5 + kOffset, 5.6, 0.7);
    addLabel(band, QStringLiteral("lbZTZahlbarAn"), QStringLiteral("Konto / Zahlbar an"), 8, 11.8, 0.5 + kOffset, 8.7,
             0.4);
    addValue(band, QStringLiteral("memZTZahlbarAn"), creditorBlock, 10, 11.8, 0.9 + kOffset, 8.7, 0.5, true, false,
             false);
    if (withReference) {
        addLabel(band, QStringLiteral("lbZTReferenz"), QStringLiteral("Referenz"), 8, 11.8, 1.8 + kOffset, 8.7, 0.4);
        addValue(band, QStringLiteral("memZTReferenz"), QStringLiteral("[referenz]"), 10, 11.8, 2.2 + kOffset, 8.7,
                 0.5)
            ->wordWrap = false;
    } else {
        // Uses the same tops as the reference above, so the debtor below needs no second position.
        // Unlike a reference this text may wrap and grow.
        addLabel(band, QStringLiteral("lbZTZusätzlich"), QStringLiteral("Zusätzliche Informationen"), 8, 11.8,
                 1.8 + kOffset, 8.7, 0.4);
        addValue(band, QStringLiteral("memZTZusätzlich"), QStringLiteral("[zusaetzliche_info]"), 10, 11.8,
                 2.2 + kOffset, 8.7, 0.5, true);
    }
    addLabel(band, QStringLiteral("lbZTZahlbarDurch"), QStringLiteral("Zahlbar durch"), 8, 11.8, 3.1 + kOffset, 8.7,
             0.4);
    addValue(band, QStringLiteral("memZTZahlbarDurch"), debtorBlock, 10, 11.8, 3.5 + kOffset, 8.7, 2.0, false, false,
             false);
    addLabel(band, QStringLiteral("lbZTWährung"), QStringLiteral("Währung"), 8, 6.7, 6.8 + kOffset, 1.4, 0.4);
    addValue(band, QStringLiteral("memZTWährung"), QStringLiteral("[währung]"), 10, 6.7, 7.3 + kOffset, 1.4, 0.5,
             false, true);
    addLabel(band, QStringLiteral("lbZTBetrag"), QStringLiteral("Betrag"), 8, 8.3, 6.8 + kOffset, 2.9, 0.4);
    addValue(band, QStringLiteral("memZTBetrag"), QStringLiteral("[betrag_formatiert]"), 10, 8.3, 7.3 + kOffset, 2.9,
             0.5, false, true);
    // The label tests the same variable as the value beside it, so an empty variable leaves no
    // lone "Name AV1:" on the bill.
    addLabel(band, QStringLiteral("lbZTWeiteresAV1"), QStringLiteral("[iif(<additional_av1> = '', '', 'Name AV1:')]"),
             8, 6.7, 9.0 + kOffset, 1.6, 0.4);
    addValue(band, QStringLiteral("memZTWeiteresAV1"), QStringLiteral("[additional_av1]"), 8, 8.3, 9.0 + kOffset, 8.0,
             0.4);
    addLabel(band, QStringLiteral("lbZTWeiteresAV2"), QStringLiteral("[iif(<additional_av2> = '', '', 'Name AV2:')]"),
             8, 6.7, 9.4 + kOffset, 1.6, 0.4);
    addValue(band, QStringLiteral("memZTWeiteresAV2"), QStringLiteral("[additional_av2]"), 8, 8.3, 9.4 + kOffset, 8.0,
             0.4);

    // separators: the cutting lines, the scissors and their hint
    addDottedLine(band, QStringLiteral("TrennlinieSwissInvoiceVertical"), 6.2, kOffset, 0, 10.5);
    addDottedLine(band, QStringLiteral("Trennlinie2SwissInvoiceHorizontal"), 0, kOffset, 21.0, 0);
    auto *scissors = band.add<TKLPicture>();
    scissors->name = QStringLiteral("imgScissors");
    scissors->data = KLScissorsPicture();
    scissors->left = 1.5 * KLReportCm;
    scissors->width = 1.0 * KLReportCm;
    scissors->height = 0.35 * KLReportCm;
    // Centres the scissors on the horizontal cutting line: 0.4 - 0.35 / 2 = 0.225 cm. The height
    // must be set before this line reads it.
    scissors->top = kOffset * KLReportCm - scissors->height / 2;
    scissors->stretched = true;
    // Fills the 0.4 cm above the cutting line, which is what the offset leaves free; the left edge
    // (21.0 - 4.2) / 2 = 8.4 cm centres it on the sheet.
    TKLMemo *hint = ReportAddNamedMemo(band, QStringLiteral("lbTrennlinie"), QStringLiteral("Vor der Einzahlung abzutrennen"),
                                       kOffset - 0.4, (21.0 - 4.2) / 2, 0.4, 4.2, TKLBandAlign::None, TKLHAlign::Center,
                                       8, false, false);
    hint->wordWrap = false;

    // the code: 46 x 46 mm, its text is the payload variable
    auto *code = band.add<TKLQRCode>();
    // The GiroCode's code object bears this name too; ReportAddGiroCode also finds a template's
    // own code by it.
    code->name = QString::fromUtf16(KLPaymentQRCodeName);
    code->text = QStringLiteral("[%1]").arg(QString::fromUtf16(KLSwissQRPayloadVariable));
    code->left = 6.7 * KLReportCm;
    code->top = (1.7 + kOffset) * KLReportCm;
    code->width = code->height = 4.6 * KLReportCm;
    code->pixelSize = 1;
    code->showText = false;
    // the Swiss cross in the middle of the code: 7 x 7 mm; the code's error
    // correction (level M) carries what it covers
    auto *cross = band.add<TKLPicture>();
    cross->name = QStringLiteral("imgSwissCross");
    cross->data = swissCrossPicture();
    cross->width = cross->height = 0.7 * KLReportCm;
    // Derived from the code's position, so the code has to be placed first: 6.7 + (4.6 - 0.7) / 2
    // = 8.65 cm from the left. Moving or resizing the code takes the cross along.
    cross->left = code->left + (code->width - cross->width) / 2;
    cross->top = code->top + (code->height - cross->height) / 2;
}

} // namespace

// Returns the scissors as PNG bytes. The 240 x 84 pixels have the same proportions as the 1.0 x
// 0.35 cm object on the bill, so stretching does not distort them.
QByteArray KLScissorsPicture()
{
    // drawn at 4 pixels per point of a 60 x 21 sketch: two rings and the blades
    QImage image(240, 84, QImage::Format_ARGB32);
    // A transparent ground lets the dotted cutting line show through around the scissors.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(4, 4);
        QPen pen(Qt::black, 2.2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3, 1.5, 11, 7));
        p.drawEllipse(QRectF(3, 12.5, 11, 7));
        p.setBrush(Qt::black);
        // a blade from its pivot out to its tip, as four corners mirrored at the middle line
        const auto blade = [&p](double mirror) {
            // Mirrors at the middle line y = 10.5 of the 21 high sketch: 7.5 becomes 21 - 7.5 =
            // 13.5. The rings are placed by the same rule, 1.5 to 8.5 and 12.5 to 19.5, so each
            // blade starts at one ring and crosses to the other side.
            const auto y = [mirror](double v) { return mirror < 0 ? 21 - v : v; };
            QPainterPath path;
            path.moveTo(13.5, y(7.5));
            path.lineTo(58, y(15.5));
            path.lineTo(56, y(17));
            path.lineTo(13, y(9.5));
            path.closeSubpath();
            p.drawPath(path);
        };
        // The pen of 2.2 was for the rings only; left on, it would thicken the filled blades and
        // the pivot.
        p.setPen(Qt::NoPen);
        blade(1);
        blade(-1);
        p.drawEllipse(QPointF(27, 10.5), 1.6, 1.6);
    }
    return pngBytes(image);
}

// Returns false without a configuration or after an error message has been shown. True means the
// print can go on, not that a bill was added: *section stays null for an amount below 0.01, for a
// missing page and for a page with a summary of its own.
bool ReportAddSwissQRBill(TKLReport &report, const QString &invoiceKey, TKLBand **section)
{
    // Cleared first so that none of the early returns leaves an old pointer with the caller.
    if (section)
        *section = nullptr;
    const TSysConfiguration *config = KLSysConfiguration();
    if (!config)
        return false;
    // Blanks are removed before the checks because the account may be entered in groups of four;
    // the messages below quote it as entered.
    const QString qriban = RemoveBlanks(config->company_qriban);
    if (qriban.isEmpty()) {
        ShowErrorBox(QStringLiteral("Sie müssen eine QR-IBAN für Ihre Firma in der Konfiguration auf dem Reiter "
                                 "System->Rechnung eingeben."),
                  kMissingCaption);
        return false;
    }
    const TKLQRInvoiceType type = config->invoice_qrinvoice_type;
    const QString iban = RemoveBlanks(config->company_iban);
    // The account must fit the reference type, or banks refuse the code.
    if (type == klQRIT_QRR && !IsSwissQRIBAN(qriban)) {
        ShowErrorBox(QStringLiteral("Die QR-IBAN \"%1\" (company_qriban) ist keine QR-IBAN: Ihre Institutsnummer, die "
                                 "Stellen 5 bis 9, liegt nicht zwischen 30000 und 31999. Eine QR-Referenz verlangt "
                                 "eine QR-IBAN.")
                      .arg(config->company_qriban),
                  kSettingsCaption);
        return false;
    }
    // The counterpart for the other reference types: they are paid to the ordinary IBAN, which
    // must be there and must not be a QR-IBAN.
    if (type != klQRIT_QRR && (iban.isEmpty() || IsSwissQRIBAN(iban))) {
        ShowErrorBox(iban.isEmpty()
                      ? QStringLiteral("Sie müssen eine IBAN für Ihre Firma (company_iban) in der Konfiguration "
                                       "eingeben: QR-Rechnungen ohne QR-Referenz werden auf die gewöhnliche IBAN "
                                       "bezahlt.")
                      : QStringLiteral("Die IBAN \"%1\" (company_iban) ist eine QR-IBAN; QR-Rechnungen ohne "
                                       "QR-Referenz verlangen die gewöhnliche IBAN.")
                            .arg(config->company_iban),
                  kSettingsCaption);
        return false;
    }

    TInvoiceForCode invoice;
    if (!readInvoice(invoiceKey, false, invoice)) {
        ShowErrorBox(QStringLiteral("Die Rechnung wurde nicht gefunden."), QStringLiteral("QR-Rechnung"));
        return false;
    }
    const QString currency = GetCurrencyIntlSymbol(invoice.currencyLcid);
    const bool francs = currency == u"CHF";
    // Rounded once, here, so that the printed amount, the variables and the payload agree; amounts
    // in other currencies stay as they are. An invoice of 108.13 francs is billed as 108.15.
    const Currency amount = francs ? RoundTo5Cents(invoice.amount) : invoice.amount;
    // An invoice without a reference number is identified by its invoice number.
    const QString reference = invoice.referenceNumber.isEmpty() ? invoice.invoiceNumber : invoice.referenceNumber;

    // The text is the grouped form for the print, the code the form without blanks for the
    // payload. Both stay empty for the type without a reference.
    QString referenceText, referenceCode, codeType;
    // The reference builders can refuse a number or a setting by an exception; it ends as a
    // message here instead of leaving the print.
    try {
        if (type == klQRIT_QRR) {
            referenceText = BuildESRReferenceNumber(config->company_besr, reference, true, true);
            referenceCode = RemoveBlanks(referenceText);
            codeType = QStringLiteral("QRR");
        } else if (type == klQRRT_SCOR) {
            referenceText = FormatRFReference(reference);
            referenceCode = BuildRFReference(reference);
            codeType = QStringLiteral("SCOR");
        } else {
            codeType = QStringLiteral("NON");
        }
    } catch (const Exception &e) {
        ShowErrorBox(e.message(), QStringLiteral("QR-Rechnung"));
        return false;
    }
    // Without a reference the invoice number travels as additional information, as nothing else in
    // the payment would name the invoice.
    const QString info = type == klQRRT_NON    ? invoice.invoiceNumber
                         : type == klQRRT_SCOR ? invoice.comment
                                               : QString();
    const QString amountText = FormatQRAmount(amount, francs);

    // Follows the same split by type as the account checks above, so the account used here is the
    // one that was checked.
    const QString account = type == klQRIT_QRR ? qriban : iban;
    // the account's country (CH or LI) is the company's when its settings name none
    const TSwissQRAddress creditor = KLSwissQRAddress(
        config->company_name, config->company_address1, config->company_address2, config->company_zip,
        config->company_city, codeCountry(config->company_country, RemoveBlanks(account).left(2).toUpper()));
    // A client without a country is taken to live in the creditor's country. With an account
    // starting with CH and no country in either address, both become CH.
    const TSwissQRAddress debtor = KLSwissQRAddress(invoice.clientName, invoice.address1, invoice.address2,
                                                    invoice.zip, invoice.city, codeCountry(invoice.country, creditor.country));
    // A credit note asks for no payment: the invoice prints without a bill.
    const bool toPay = amount >= CurrencyScale / 100;
    // Stays empty when there is nothing to pay. The threshold above is a hundredth of the currency
    // unit, so zero and negative amounts are left out.
    QString payload;
    try {
        if (toPay)
            payload = GetSwissQRCodeText(currency, account, creditor, debtor, info, amount, codeType, referenceCode);
    } catch (const EPaymentCodeError &e) {
        ShowErrorBox(e.message(), QStringLiteral("QR-Rechnung"));
        return false;
    }
    // The first change to the report: each failure above returns with the report untouched. The
    // variables are set for credit notes as well, because a template may print them without the
    // bill.
    report.SetVariable(QStringLiteral("clientname"), invoice.clientName);
    const std::pair<const char *, QString> company[] = {
        {"company_name", config->company_name},       {"company_address1", config->company_address1},
        {"company_address2", config->company_address2}, {"company_country", config->company_country},
        {"company_city", config->company_city},       {"company_zip", config->company_zip},
        {"company_vatid", config->company_vatid},     {"company_phone", config->company_phone},
        {"company_email", config->company_email},     {"company_qriban", qriban},
        {"company_besr", RemoveBlanks(config->company_besr)}, {"company_iban", iban},
    };
    for (const auto &[name, value] : company)
        report.SetVariable(QLatin1String(name), value);
    report.SetVariable(QStringLiteral("referenz"), referenceText);
    report.SetVariable(QStringLiteral("referenzqr"), referenceCode);
    report.SetVariable(QStringLiteral("zusaetzliche_info"), info);
    report.SetVariable(QStringLiteral("währung"), currency);
    // Plain number with a decimal point and two places whatever the system's locale: 1234.5
    // becomes "1234.50".
    report.SetVariable(QStringLiteral("betrag"), QString::number(CurrencyToDouble(amount), 'f', 2));
    report.SetVariable(QStringLiteral("betrag_formatiert"), amountText);
    report.SetVariable(QStringLiteral("betrag_qrcode"), RemoveBlanks(amountText));
    report.SetVariable(QStringLiteral("additional_av1"), QString());
    report.SetVariable(QStringLiteral("additional_av2"), QString());

    if (!toPay)
        return true;
    report.SetVariable(QString::fromUtf16(KLSwissQRPayloadVariable), payload);

    TKLPage *page = billPage(report, config->invoice_qrinvoice_printonnewpage);
    // A summary that came with the template is kept and the bill left out. The payload variable is
    // set before this check, so such a summary can still use it.
    if (!page || ReportFindSummary(*page))
        return true;
    // The bill is printed at the bottom of the page, the place the footer would take on the last
    // page.
    if (TKLBand *footer = ReportFindPageFooter(*page))
        footer->printOnLastPage = false;
    TKLBand *band = ReportGetOrCreateSummary(*page, 10.9);
    band->name = QString::fromUtf16(KLSwissQRBillSummary);
    band->printAtBottom = true;
    // The first line is the same account as in the payload, grouped for reading. The country is
    // printed as configured; only the payload gets the code.
    const QString creditorBlock =
        blockText({type == klQRIT_QRR ? FormatQRIBAN(qriban) : FormatIBAN(iban), config->company_name,
                   config->company_address1, config->company_address2,
                   zipCity(config->company_zip, config->company_city), config->company_country});
    const QString debtorBlock = blockText({invoice.clientName, invoice.address1, invoice.address2,
                                           zipCity(invoice.zip, invoice.city), invoice.country});
    buildSwissSection(*band, type, creditorBlock, debtorBlock);
    if (section)
        *section = band;
    return true;
}

// Returns false only when the payload is refused, after a message. A missing configuration and an
// invoice that is unknown or cancelled just leave the payload empty, and the invoice prints
// without a code.
bool ReportAddGiroCode(TKLReport &report, const QString &invoiceKey, TKLBand **section)
{
    if (section)
        *section = nullptr;
    const TSysConfiguration *config = KLSysConfiguration();
    QString payload;
    TInvoiceForCode invoice;
    if (config && readInvoice(invoiceKey, true, invoice)) {
        try {
            // The amount goes in as stored, total plus VAT, without the 5 cent rounding of the
            // Swiss bill.
            payload = GetInvoiceEPCQRCodeText(GetCurrencyIntlSymbol(invoice.currencyLcid), config->company_bic,
                                              config->company_name, config->company_iban, invoice.invoiceNumber,
                                              invoice.comment, invoice.amount);
        } catch (const EPaymentCodeError &e) {
            ShowErrorBox(e.message(), QStringLiteral("GiroCode"));
            return false;
        }
    }
    TKLPage *page = ReportFindPage1(report);
    if (!page)
        return true;
    // A template's own code takes the payload.
    if (TKLReportObject *existing = report.FindObject(QString::fromUtf16(KLPaymentQRCodeName));
        existing && existing->type() == TKLObjectType::QRCode) {
        // The type test above is what makes this cast valid: another object may bear the same
        // name. *section stays null on this path, as no band is added.
        static_cast<TKLQRCode *>(existing)->text = QStringLiteral("[%1]").arg(QString::fromUtf16(KLGiroCodePayloadVariable));
        report.SetVariable(QString::fromUtf16(KLGiroCodePayloadVariable), payload);
        // An empty payload would leave a meaningless code on the print, so the template's object
        // is hidden; setting the value both ways shows it again when a payload exists.
        existing->visible = !payload.isEmpty();
        return true;
    }
    if (payload.isEmpty() || ReportFindSummary(*page))
        return true;
    report.SetVariable(QString::fromUtf16(KLGiroCodePayloadVariable), payload);
    if (TKLBand *footer = ReportFindPageFooter(*page))
        footer->printOnLastPage = false;
    // Unlike the Swiss bill this band follows the items directly and may stretch, so it is not
    // tied to the page's bottom.
    TKLBand *band = ReportGetOrCreateSummary(*page, 5.6);
    band->name = QString::fromUtf16(KLGiroCodeSummary);
    band->printAtBottom = false;
    band->stretch = true;
    // In cm, like the measures below. With 19 cm printable the box starts at (19 - 14.7) / 2 =
    // 2.15 cm and the code at (19 - 2) / 2 = 8.5 cm.
    const double width = page->PrintableSize().width() / KLReportCm;
    TKLShape *box = ReportAddShape(*band, TKLLineStyle::Solid, (width - 14.7) / 2, 0.3, 14.7, 3.8);
    box->name = QStringLiteral("box");
    box->align = TKLBandAlign::Center;
    box->frame.color = Qt::black;
    TKLMemo *label = ReportAddNamedMemo(*band, QStringLiteral("lbGiroCodeComment"), QStringLiteral("Zahlungscode:"),
                                        0.1 + kOffset, (width - 14) / 2, 1.1, 14, TKLBandAlign::Center,
                                        TKLHAlign::Center, 9, false, false);
    label->wordWrap = false;
    auto *code = band->add<TKLQRCode>();
    code->name = QString::fromUtf16(KLPaymentQRCodeName);
    code->text = QStringLiteral("[%1]").arg(QString::fromUtf16(KLGiroCodePayloadVariable));
    code->width = code->height = 2.0 * KLReportCm;
    code->left = (width - 2.0) / 2 * KLReportCm;
    // Keeps the code inside the box: it runs from 1.6 to 3.6 cm, the box from 0.3 to 4.1 cm.
    code->top = (1.2 + kOffset) * KLReportCm;
    code->align = TKLBandAlign::Center;
    code->pixelSize = 0.5;
    code->hAlign = TKLHAlign::Center;
    if (section)
        *section = band;
    return true;
}

} // namespace kl
