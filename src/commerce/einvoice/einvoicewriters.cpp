// The two syntaxes of the model: UBL 2.1 Invoice (XRechnung) and CII
// CrossIndustryInvoice (ZUGFeRD extended). Elements go out in the order the
// schemas of the syntaxes prescribe; optional terms without a value are left out.
#include "einvoicemodel.h"
#include "einvoicenamespaces.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace kl {

namespace {

// Turns a filled TEInvoice into UTF-8 XML in one of two syntaxes. Each of the two free functions
// at the end builds a short-lived writer that holds a reference to the invoice, walks it once from
// the root element down and returns the bytes. TWriter owns the output buffer and drops text
// elements without a value; the derived writers fix the element order and nesting. Nothing is
// calculated or checked against other amounts here: totals, tax groups and line amounts go out as
// the model holds them, only formatted. The call order is therefore the document order, and moving
// a call changes the file.
const QString kUblInvoice = QString::fromLatin1(KLEInvoiceNsUblInvoice);
const QString kCac = QString::fromLatin1(KLEInvoiceNsUblCac);
const QString kCbc = QString::fromLatin1(KLEInvoiceNsUblCbc);
const QString kRsm = QString::fromLatin1(KLEInvoiceNsCiiRsm);
const QString kRam = QString::fromLatin1(KLEInvoiceNsCiiRam);
const QString kUdt = QString::fromLatin1(KLEInvoiceNsCiiUdt);
const QString kQdt = QString::fromLatin1(KLEInvoiceNsCiiQdt);

// QString::number ignores the user's locale, so the decimal separator is a point even on a German
// system. A rate of 19 gives "19.00" and 0 gives "0.00"; the text is never empty, so a zero rate
// is still written.
QString RateText(double rate) { return QString::number(rate, 'f', 2); }
// Four fixed decimals: 1.5 becomes "1.5000".
QString QuantityText(double quantity) { return QString::number(quantity, 'f', 4); }

// BT-6 and BT-111 go out only for a VAT accounting currency other than the
// invoice's: the rules forbid a BT-6 that repeats BT-5 without BT-111, and a
// second VAT total in the same currency.
bool HasTaxCurrency(const TEInvoice &e) { return !e.taxCurrency.isEmpty() && e.taxCurrency != e.currency; }

// Formats the fixed-point value with integer arithmetic, so no floating-point error can enter. It
// cuts surplus digits and does not round; a caller that wants fewer than four decimals has to
// round first.
QString DecimalText(Currency value, int decimals)
{
    // The sign is taken off first and put back at the end. For -0.05 the whole part is 0, which
    // could not carry the minus by itself.
    const bool negative = value < 0;
    const quint64 v = negative ? quint64(-value) : quint64(value);
    QString text = QString::number(v / quint64(CurrencyScale));
    if (decimals > 0) {
        const quint64 fraction = v % quint64(CurrencyScale);
        // The fraction is padded to four digits before it is cut. 12.05 is stored as 120500: the
        // whole part is 12, the remainder 500 becomes "0500", and its first two digits give
        // "12.05". Without the padding it would read "12.50".
        text += u'.' + QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0')).left(decimals);
    }
    return negative ? u'-' + text : text;
}

// A writer with the small forms both syntaxes use.
class TWriter {
public:
    // Relies on the declaration order of the members: m_buffer needs the address of m_bytes and
    // m_xml that of m_buffer. The buffer has to be open before writeStartDocument puts out the XML
    // declaration.
    TWriter() : m_buffer(&m_bytes), m_xml(&m_buffer)
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
        m_xml.writeStartDocument();
    }
    // Call it once, as the last step: the buffer is closed afterwards and takes no more output.
    // writeEndDocument also closes elements that are still open, so a forgotten end() shows up as
    // wrong nesting and not as broken XML.
    QByteArray finish()
    {
        m_xml.writeEndDocument();
        m_buffer.close();
        return m_bytes;
    }
    QXmlStreamWriter &xml() { return m_xml; }
    // Each start() needs exactly one end(). The end carries no name and closes whatever element is
    // innermost at that moment.
    void start(const QString &ns, const QString &name) { m_xml.writeStartElement(ns, name); }
    void end() { m_xml.writeEndElement(); }
    // An element with text; empty text leaves it out.
    void text(const QString &ns, const QString &name, const QString &value)
    {
        // Callers can pass optional terms without testing them. This drops only the element
        // itself; a group around it has to be guarded by the caller, or it would stay behind
        // empty.
        if (!value.isEmpty())
            m_xml.writeTextElement(ns, name, value);
    }
    // Only an empty value suppresses the element. An empty attribute value is still written, for
    // example unitCode="".
    void attributed(const QString &ns, const QString &name, const QString &attribute, const QString &attrValue,
                    const QString &value)
    {
        if (value.isEmpty())
            return;
        m_xml.writeStartElement(ns, name);
        // Attributes must follow the start element directly; once characters are written the start
        // tag is closed.
        m_xml.writeAttribute(attribute, attrValue);
        m_xml.writeCharacters(value);
        m_xml.writeEndElement();
    }

private:
    // Keep these three in this order: they are built from top to bottom and destroyed in reverse,
    // so the stream writer goes before the buffer and the buffer before its bytes.
    QByteArray m_bytes;
    QBuffer m_buffer;
    QXmlStreamWriter m_xml;
};

// ---- UBL

class TUblWriter : public TWriter {
public:
    // Keeps a reference and no copy, so the invoice must outlive the writer.
    explicit TUblWriter(const TEInvoice &e) : m_e(e) {}

    // Writes the whole UBL document in schema order. It is meant for one call per object, since it
    // ends with finish().
    QByteArray write()
    {
        // Declared before the first start element, the namespaces land on the root. Undeclared
        // ones would get generated prefixes where they are used. The invoice namespace is the
        // default one, so the root has no prefix while its children carry cac or cbc.
        xml().writeDefaultNamespace(kUblInvoice);
        xml().writeNamespace(kCac, QStringLiteral("cac"));
        xml().writeNamespace(kCbc, QStringLiteral("cbc"));
        start(kUblInvoice, QStringLiteral("Invoice"));
        cbc(QStringLiteral("CustomizationID"), QLatin1String(kXRechnungCustomizationId));
        cbc(QStringLiteral("ProfileID"), QLatin1String(kXRechnungProfileId));
        cbc(QStringLiteral("ID"), m_e.number);
        cbc(QStringLiteral("IssueDate"), date(m_e.issueDate));
        // A null due date becomes empty text, and cbc() then leaves the element out.
        cbc(QStringLiteral("DueDate"), date(m_e.dueDate));
        cbc(QStringLiteral("InvoiceTypeCode"), m_e.typeCode);
        cbc(QStringLiteral("DocumentCurrencyCode"), m_e.currency);
        if (HasTaxCurrency(m_e))
            cbc(QStringLiteral("TaxCurrencyCode"), m_e.taxCurrency);
        cbc(QStringLiteral("BuyerReference"), m_e.buyerReference);
        // One valid date is enough to open the period; the missing one is left out inside it.
        if (m_e.periodStart.isValid() || m_e.periodEnd.isValid()) {
            start(kCac, QStringLiteral("InvoicePeriod"));
            cbc(QStringLiteral("StartDate"), date(m_e.periodStart));
            cbc(QStringLiteral("EndDate"), date(m_e.periodEnd));
            end();
        }
        idGroup(QStringLiteral("OrderReference"), m_e.orderReference);
        idGroup(QStringLiteral("ContractDocumentReference"), m_e.contractReference);
        for (const TEInvoiceAttachment &a : m_e.attachments) {
            start(kCac, QStringLiteral("AdditionalDocumentReference"));
            cbc(QStringLiteral("ID"), a.id);
            cbc(QStringLiteral("DocumentDescription"), a.description);
            start(kCac, QStringLiteral("Attachment"));
            // Written by hand because attributed() takes a single attribute and this element needs
            // two. It also means that the element appears even when the content is empty.
            xml().writeStartElement(kCbc, QStringLiteral("EmbeddedDocumentBinaryObject"));
            xml().writeAttribute(QStringLiteral("mimeCode"), a.mimeCode);
            xml().writeAttribute(QStringLiteral("filename"), a.filename);
            // Base64 consists of ASCII characters only, so the Latin-1 conversion loses nothing.
            // The encoded text is held in memory as a whole, at about four characters for every
            // three bytes.
            xml().writeCharacters(QString::fromLatin1(a.content.toBase64()));
            end();
            end();
            end();
        }
        party(QStringLiteral("AccountingSupplierParty"), m_e.seller);
        party(QStringLiteral("AccountingCustomerParty"), m_e.buyer);
        // The group is written for every invoice; only the account inside it depends on the IBAN.
        start(kCac, QStringLiteral("PaymentMeans"));
        cbc(QStringLiteral("PaymentMeansCode"), m_e.paymentMeansCode);
        cbc(QStringLiteral("PaymentID"), m_e.paymentId);
        // Account name and BIC hang on the IBAN: without one neither is written, even if the model
        // holds them.
        if (!m_e.iban.isEmpty()) {
            start(kCac, QStringLiteral("PayeeFinancialAccount"));
            cbc(QStringLiteral("ID"), m_e.iban);
            cbc(QStringLiteral("Name"), m_e.accountName);
            idGroup(QStringLiteral("FinancialInstitutionBranch"), m_e.bic);
            end();
        }
        end();
        if (!m_e.paymentTerms.isEmpty()) {
            start(kCac, QStringLiteral("PaymentTerms"));
            cbc(QStringLiteral("Note"), m_e.paymentTerms);
            end();
        }
        // Passing the address of the allowance marks it as one of document level, which makes
        // allowanceCharge() add the tax category.
        for (const TEInvoiceAllowance &a : m_e.allowances)
            allowanceCharge(a.charge, a.reason, a.percent, a.amount, a.base, &a);
        // The total comes first, followed by one subtotal for each tax group. The subtotals are
        // not added up here, so the model must already hold a taxTotal that agrees with them.
        start(kCac, QStringLiteral("TaxTotal"));
        amount(QStringLiteral("TaxAmount"), m_e.taxTotal);
        for (const TEInvoiceTaxGroup &g : m_e.taxGroups) {
            start(kCac, QStringLiteral("TaxSubtotal"));
            amount(QStringLiteral("TaxableAmount"), g.taxable);
            amount(QStringLiteral("TaxAmount"), g.tax);
            start(kCac, QStringLiteral("TaxCategory"));
            cbc(QStringLiteral("ID"), EInvoiceTaxCategoryCode(g.category));
            cbc(QStringLiteral("Percent"), RateText(g.rate));
            // UBL wants the reason code before the reason text, both after the percentage. Groups
            // without an exemption leave both empty and get neither.
            cbc(QStringLiteral("TaxExemptionReasonCode"), g.exemptionCode);
            cbc(QStringLiteral("TaxExemptionReason"), g.exemptionReason);
            taxScheme();
            end();
            end();
        }
        end();
        // BT-111: the VAT total in the VAT accounting currency, without subtotals
        if (HasTaxCurrency(m_e)) {
            start(kCac, QStringLiteral("TaxTotal"));
            attributed(kCbc, QStringLiteral("TaxAmount"), QStringLiteral("currencyID"), m_e.taxCurrency,
                       EInvoiceAmountText(m_e.taxTotalInTaxCurrency));
            end();
        }
        start(kCac, QStringLiteral("LegalMonetaryTotal"));
        // The order is that of the UBL schema, with both tax totals ahead of the allowance and
        // charge totals. Amounts of zero are written as "0.00", because their text is not empty.
        amount(QStringLiteral("LineExtensionAmount"), m_e.lineTotal);
        amount(QStringLiteral("TaxExclusiveAmount"), m_e.taxExclusive);
        amount(QStringLiteral("TaxInclusiveAmount"), m_e.taxInclusive);
        amount(QStringLiteral("AllowanceTotalAmount"), m_e.allowanceTotal);
        amount(QStringLiteral("ChargeTotalAmount"), m_e.chargeTotal);
        amount(QStringLiteral("PrepaidAmount"), m_e.prepaid);
        // Needs its own test, since a zero amount would otherwise go out as "0.00" and not be
        // omitted.
        if (m_e.rounding != 0)
            amount(QStringLiteral("PayableRoundingAmount"), m_e.rounding);
        amount(QStringLiteral("PayableAmount"), m_e.payable);
        end();
        for (const TEInvoiceLine &l : m_e.lines)
            line(l);
        end();
        return finish();
    }

private:
    void cbc(const QString &name, const QString &value) { text(kCbc, name, value); }
    // The currency is always that of the invoice; the VAT total in the accounting currency
    // therefore calls attributed() directly. The text is never empty, so a caller that wants to
    // omit a zero has to test for it.
    void amount(const QString &name, Currency value)
    {
        attributed(kCbc, name, QStringLiteral("currencyID"), m_e.currency, EInvoiceAmountText(value));
    }
    // Tests the id before opening the group, because cbc() alone would leave an empty wrapper
    // element.
    void idGroup(const QString &name, const QString &id)
    {
        if (id.isEmpty())
            return;
        start(kCac, name);
        cbc(QStringLiteral("ID"), id);
        end();
    }
    // The ISO form is yyyy-MM-dd. An invalid date gives empty text, which is what lets cbc() drop
    // the element.
    static QString date(const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
    void taxScheme() { idGroup(QStringLiteral("TaxScheme"), QStringLiteral("VAT")); }
    void taxCategory(const QString &element, TEInvoiceTaxCategory category, double rate)
    {
        start(kCac, element);
        cbc(QStringLiteral("ID"), EInvoiceTaxCategoryCode(category));
        cbc(QStringLiteral("Percent"), RateText(rate));
        taxScheme();
        end();
    }
    // Serves both levels. At document level the allowance is passed and its tax category written;
    // a line passes nullptr, since its category already stands in the item.
    void allowanceCharge(bool charge, const QString &reason, double percent, Currency value, Currency base,
                         const TEInvoiceAllowance *document)
    {
        start(kCac, QStringLiteral("AllowanceCharge"));
        cbc(QStringLiteral("ChargeIndicator"), charge ? QStringLiteral("true") : QStringLiteral("false"));
        cbc(QStringLiteral("AllowanceChargeReason"), reason);
        // Zero means "not stated" for percentage and base. The factor is the percentage itself: 10
        // % of 200.00 gives "10.00", amount "20.00" and base "200.00".
        if (percent != 0)
            cbc(QStringLiteral("MultiplierFactorNumeric"), RateText(percent));
        amount(QStringLiteral("Amount"), value);
        if (base != 0)
            amount(QStringLiteral("BaseAmount"), base);
        if (document)
            taxCategory(QStringLiteral("TaxCategory"), document->category, document->rate);
        end();
    }
    // Used for seller and buyer alike; groups that apply to only one of them disappear through
    // their empty values. Address, country and legal entity groups are opened in every case.
    void party(const QString &role, const TEInvoiceParty &p)
    {
        start(kCac, role);
        start(kCac, QStringLiteral("Party"));
        attributed(kCbc, QStringLiteral("EndpointID"), QStringLiteral("schemeID"), QStringLiteral("EM"),
                   p.electronicAddress);
        idGroup(QStringLiteral("PartyIdentification"), p.identifier);
        if (!p.name.isEmpty()) {
            start(kCac, QStringLiteral("PartyName"));
            cbc(QStringLiteral("Name"), p.name);
            end();
        }
        start(kCac, QStringLiteral("PostalAddress"));
        cbc(QStringLiteral("StreetName"), p.address.street);
        cbc(QStringLiteral("AdditionalStreetName"), p.address.additional);
        cbc(QStringLiteral("CityName"), p.address.city);
        cbc(QStringLiteral("PostalZone"), p.address.zip);
        if (!p.address.line.isEmpty()) {
            start(kCac, QStringLiteral("AddressLine"));
            cbc(QStringLiteral("Line"), p.address.line);
            end();
        }
        start(kCac, QStringLiteral("Country"));
        cbc(QStringLiteral("IdentificationCode"), p.address.country);
        end();
        end();
        // The two tax identifiers share one element name, so the scheme id alone tells them apart:
        // "VAT" for the VAT id and "FC" for the tax number.
        if (!p.vatId.isEmpty()) {
            start(kCac, QStringLiteral("PartyTaxScheme"));
            cbc(QStringLiteral("CompanyID"), p.vatId);
            taxScheme();
            end();
        }
        if (!p.taxNumber.isEmpty()) {
            start(kCac, QStringLiteral("PartyTaxScheme"));
            cbc(QStringLiteral("CompanyID"), p.taxNumber);
            idGroup(QStringLiteral("TaxScheme"), QStringLiteral("FC"));
            end();
        }
        start(kCac, QStringLiteral("PartyLegalEntity"));
        cbc(QStringLiteral("RegistrationName"), p.registrationName);
        end();
        // Any one of the three values opens the group; the empty ones are skipped inside it.
        if (!p.contactName.isEmpty() || !p.contactPhone.isEmpty() || !p.contactEmail.isEmpty()) {
            start(kCac, QStringLiteral("Contact"));
            cbc(QStringLiteral("Name"), p.contactName);
            cbc(QStringLiteral("Telephone"), p.contactPhone);
            cbc(QStringLiteral("ElectronicMail"), p.contactEmail);
            end();
        }
        end();
        end();
    }
    void line(const TEInvoiceLine &l)
    {
        start(kCac, QStringLiteral("InvoiceLine"));
        cbc(QStringLiteral("ID"), l.id);
        attributed(kCbc, QStringLiteral("InvoicedQuantity"), QStringLiteral("unitCode"), l.unitCode,
                   QuantityText(l.quantity));
        // Goes out as stored and is not recomputed from quantity and price, which would be wrong
        // for a line that bills a down-payment share.
        amount(QStringLiteral("LineExtensionAmount"), l.lineAmount);
        if (l.allowance != 0)
            allowanceCharge(false, QStringLiteral("Rabatt"), l.allowancePercent, l.allowance, l.allowanceBase, nullptr);
        start(kCac, QStringLiteral("Item"));
        // In UBL the description precedes the name; the CII product has them the other way round.
        cbc(QStringLiteral("Description"), l.description);
        cbc(QStringLiteral("Name"), l.name);
        idGroup(QStringLiteral("SellersItemIdentification"), l.sellersItemId);
        taxCategory(QStringLiteral("ClassifiedTaxCategory"), l.category, l.rate);
        end();
        start(kCac, QStringLiteral("Price"));
        // Bypasses amount() because that rounds to cents, while a unit price keeps its four
        // decimals, such as "0.1234".
        attributed(kCbc, QStringLiteral("PriceAmount"), QStringLiteral("currencyID"), m_e.currency,
                   EInvoicePriceText(l.netPrice));
        end();
        end();
    }

    const TEInvoice &m_e;
};

// ---- CII

class TCiiWriter : public TWriter {
public:
    explicit TCiiWriter(const TEInvoice &e) : m_e(e) {}

    // Writes the same model as CII, where the schema order differs a good deal: the lines come
    // before the parties, and payment, taxes and totals share one settlement group. Like its UBL
    // counterpart it ends with finish() and serves one call.
    QByteArray write()
    {
        // All namespaces are declared on the root with a prefix; there is no default namespace, so
        // the root itself is written with rsm.
        xml().writeNamespace(kRsm, QStringLiteral("rsm"));
        xml().writeNamespace(kRam, QStringLiteral("ram"));
        xml().writeNamespace(kUdt, QStringLiteral("udt"));
        xml().writeNamespace(kQdt, QStringLiteral("qdt"));
        start(kRsm, QStringLiteral("CrossIndustryInvoice"));
        start(kRsm, QStringLiteral("ExchangedDocumentContext"));
        start(kRam, QStringLiteral("GuidelineSpecifiedDocumentContextParameter"));
        ram(QStringLiteral("ID"), QLatin1String(kZugferdExtendedGuideline));
        end();
        end();
        start(kRsm, QStringLiteral("ExchangedDocument"));
        ram(QStringLiteral("ID"), m_e.number);
        ram(QStringLiteral("TypeCode"), m_e.typeCode);
        dateTime(QStringLiteral("IssueDateTime"), m_e.issueDate);
        end();
        start(kRsm, QStringLiteral("SupplyChainTradeTransaction"));
        for (const TEInvoiceLine &l : m_e.lines)
            line(l);
        // The agreement group holds reference, parties, order, contract and attachments, and
        // closes after the last attachment.
        start(kRam, QStringLiteral("ApplicableHeaderTradeAgreement"));
        ram(QStringLiteral("BuyerReference"), m_e.buyerReference);
        party(QStringLiteral("SellerTradeParty"), m_e.seller);
        party(QStringLiteral("BuyerTradeParty"), m_e.buyer);
        reference(QStringLiteral("BuyerOrderReferencedDocument"), m_e.orderReference);
        reference(QStringLiteral("ContractReferencedDocument"), m_e.contractReference);
        for (const TEInvoiceAttachment &a : m_e.attachments) {
            start(kRam, QStringLiteral("AdditionalReferencedDocument"));
            ram(QStringLiteral("IssuerAssignedID"), a.id);
            ram(QStringLiteral("TypeCode"), QStringLiteral("916"));
            ram(QStringLiteral("Name"), a.description);
            xml().writeStartElement(kRam, QStringLiteral("AttachmentBinaryObject"));
            xml().writeAttribute(QStringLiteral("mimeCode"), a.mimeCode);
            xml().writeAttribute(QStringLiteral("filename"), a.filename);
            xml().writeCharacters(QString::fromLatin1(a.content.toBase64()));
            end();
            end();
        }
        end();
        // The schema expects the delivery group between agreement and settlement even when there
        // is nothing to say in it. writeEmptyElement closes itself, so no end() belongs to it; one
        // more would close the transaction too early.
        xml().writeEmptyElement(kRam, QStringLiteral("ApplicableHeaderTradeDelivery"));
        start(kRam, QStringLiteral("ApplicableHeaderTradeSettlement"));
        ram(QStringLiteral("PaymentReference"), m_e.paymentId);
        // CII puts the tax currency before the invoice currency, the reverse of UBL.
        if (HasTaxCurrency(m_e))
            ram(QStringLiteral("TaxCurrencyCode"), m_e.taxCurrency);
        ram(QStringLiteral("InvoiceCurrencyCode"), m_e.currency);
        start(kRam, QStringLiteral("SpecifiedTradeSettlementPaymentMeans"));
        ram(QStringLiteral("TypeCode"), m_e.paymentMeansCode);
        if (!m_e.iban.isEmpty()) {
            start(kRam, QStringLiteral("PayeePartyCreditorFinancialAccount"));
            ram(QStringLiteral("IBANID"), m_e.iban);
            ram(QStringLiteral("AccountName"), m_e.accountName);
            end();
            start(kRam, QStringLiteral("PayeeSpecifiedCreditorFinancialInstitution"));
            ram(QStringLiteral("BICID"), m_e.bic);
            end();
        }
        end();
        for (const TEInvoiceTaxGroup &g : m_e.taxGroups) {
            start(kRam, QStringLiteral("ApplicableTradeTax"));
            // The order mixes amounts and codes: tax before basis, the reason text before the
            // category, and the reason code after it.
            amount(QStringLiteral("CalculatedAmount"), g.tax);
            ram(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
            ram(QStringLiteral("ExemptionReason"), g.exemptionReason);
            amount(QStringLiteral("BasisAmount"), g.taxable);
            ram(QStringLiteral("CategoryCode"), EInvoiceTaxCategoryCode(g.category));
            ram(QStringLiteral("ExemptionReasonCode"), g.exemptionCode);
            ram(QStringLiteral("RateApplicablePercent"), RateText(g.rate));
            end();
        }
        period(m_e.periodStart, m_e.periodEnd);
        for (const TEInvoiceAllowance &a : m_e.allowances)
            allowanceCharge(a.charge, a.reason, a.percent, a.amount, a.base, &a);
        // CII has no due date at the top of the document; it sits in the payment terms, so the
        // group opens for either the text or the date.
        if (!m_e.paymentTerms.isEmpty() || m_e.dueDate.isValid()) {
            start(kRam, QStringLiteral("SpecifiedTradePaymentTerms"));
            ram(QStringLiteral("Description"), m_e.paymentTerms);
            if (m_e.dueDate.isValid())
                dateTime(QStringLiteral("DueDateDateTime"), m_e.dueDate);
            end();
        }
        start(kRam, QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation"));
        amount(QStringLiteral("LineTotalAmount"), m_e.lineTotal);
        // Charges come before allowances here, unlike in UBL. These amounts carry no currency
        // attribute and are read in the invoice currency written above.
        amount(QStringLiteral("ChargeTotalAmount"), m_e.chargeTotal);
        amount(QStringLiteral("AllowanceTotalAmount"), m_e.allowanceTotal);
        amount(QStringLiteral("TaxBasisTotalAmount"), m_e.taxExclusive);
        // BT-110 in the invoice currency; BT-111 only in another VAT accounting currency
        attributed(kRam, QStringLiteral("TaxTotalAmount"), QStringLiteral("currencyID"), m_e.currency,
                   EInvoiceAmountText(m_e.taxTotal));
        if (HasTaxCurrency(m_e))
            attributed(kRam, QStringLiteral("TaxTotalAmount"), QStringLiteral("currencyID"), m_e.taxCurrency,
                       EInvoiceAmountText(m_e.taxTotalInTaxCurrency));
        if (m_e.rounding != 0)
            amount(QStringLiteral("RoundingAmount"), m_e.rounding);
        amount(QStringLiteral("GrandTotalAmount"), m_e.taxInclusive);
        amount(QStringLiteral("TotalPrepaidAmount"), m_e.prepaid);
        amount(QStringLiteral("DuePayableAmount"), m_e.payable);
        // Closes, in turn, the summation, the settlement, the transaction and the root.
        end();
        end();
        end();
        end();
        return finish();
    }

private:
    void ram(const QString &name, const QString &value) { text(kRam, name, value); }
    // Only for amounts in whole cents; a unit price has to go through EInvoicePriceText.
    void amount(const QString &name, Currency value) { ram(name, EInvoiceAmountText(value)); }
    void dateTime(const QString &name, const QDate &d)
    {
        if (!d.isValid())
            return;
        start(kRam, name);
        // The format code and the pattern belong together and must change together: 9 March 2025
        // is written as "20250309". An invalid date returns earlier, before the outer element is
        // opened.
        attributed(kUdt, QStringLiteral("DateTimeString"), QStringLiteral("format"), QStringLiteral("102"),
                   d.toString(QStringLiteral("yyyyMMdd")));
        end();
    }
    void period(const QDate &from, const QDate &till)
    {
        // With one date missing the period still opens, and dateTime() skips the missing side.
        if (!from.isValid() && !till.isValid())
            return;
        start(kRam, QStringLiteral("BillingSpecifiedPeriod"));
        dateTime(QStringLiteral("StartDateTime"), from);
        dateTime(QStringLiteral("EndDateTime"), till);
        end();
    }
    void reference(const QString &name, const QString &id)
    {
        if (id.isEmpty())
            return;
        start(kRam, name);
        ram(QStringLiteral("IssuerAssignedID"), id);
        end();
    }
    // The element name is a parameter because lines and document allowances use the same content
    // under different names.
    void tradeTax(const QString &element, TEInvoiceTaxCategory category, double rate)
    {
        start(kRam, element);
        ram(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
        ram(QStringLiteral("CategoryCode"), EInvoiceTaxCategoryCode(category));
        ram(QStringLiteral("RateApplicablePercent"), RateText(rate));
        end();
    }
    void allowanceCharge(bool charge, const QString &reason, double percent, Currency value, Currency base,
                         const TEInvoiceAllowance *document)
    {
        start(kRam, QStringLiteral("SpecifiedTradeAllowanceCharge"));
        // The indicator is a nested element in the udt namespace here, not plain text as in UBL.
        start(kRam, QStringLiteral("ChargeIndicator"));
        text(kUdt, QStringLiteral("Indicator"), charge ? QStringLiteral("true") : QStringLiteral("false"));
        end();
        // CII states percentage and base before the actual amount and the reason after it. As in
        // the UBL form, zero leaves percentage or base out, and a line passes nullptr to go
        // without a tax category.
        if (percent != 0)
            ram(QStringLiteral("CalculationPercent"), RateText(percent));
        if (base != 0)
            amount(QStringLiteral("BasisAmount"), base);
        amount(QStringLiteral("ActualAmount"), value);
        ram(QStringLiteral("Reason"), reason);
        if (document)
            tradeTax(QStringLiteral("CategoryTradeTax"), document->category, document->rate);
        end();
    }
    void party(const QString &role, const TEInvoiceParty &p)
    {
        start(kRam, role);
        ram(QStringLiteral("ID"), p.identifier);
        // The name element carries the registration name, BT-27 for the seller and BT-44 for the
        // buyer.
        ram(QStringLiteral("Name"), p.registrationName);
        if (!p.contactName.isEmpty() || !p.contactPhone.isEmpty() || !p.contactEmail.isEmpty()) {
            start(kRam, QStringLiteral("DefinedTradeContact"));
            ram(QStringLiteral("PersonName"), p.contactName);
            // Phone and e-mail each sit in a wrapper of their own, so each is tested before its
            // wrapper opens.
            if (!p.contactPhone.isEmpty()) {
                start(kRam, QStringLiteral("TelephoneUniversalCommunication"));
                ram(QStringLiteral("CompleteNumber"), p.contactPhone);
                end();
            }
            if (!p.contactEmail.isEmpty()) {
                start(kRam, QStringLiteral("EmailURIUniversalCommunication"));
                ram(QStringLiteral("URIID"), p.contactEmail);
                end();
            }
            end();
        }
        start(kRam, QStringLiteral("PostalTradeAddress"));
        // The postcode comes first and the city after the three address lines; the free address
        // line takes the third place.
        ram(QStringLiteral("PostcodeCode"), p.address.zip);
        ram(QStringLiteral("LineOne"), p.address.street);
        ram(QStringLiteral("LineTwo"), p.address.additional);
        ram(QStringLiteral("LineThree"), p.address.line);
        ram(QStringLiteral("CityName"), p.address.city);
        ram(QStringLiteral("CountryID"), p.address.country);
        end();
        if (!p.electronicAddress.isEmpty()) {
            start(kRam, QStringLiteral("URIUniversalCommunication"));
            attributed(kRam, QStringLiteral("URIID"), QStringLiteral("schemeID"), QStringLiteral("EM"),
                       p.electronicAddress);
            end();
        }
        if (!p.vatId.isEmpty()) {
            start(kRam, QStringLiteral("SpecifiedTaxRegistration"));
            // The scheme attribute separates the two registrations: "VA" marks the VAT id and "FC"
            // the tax number.
            attributed(kRam, QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("VA"), p.vatId);
            end();
        }
        if (!p.taxNumber.isEmpty()) {
            start(kRam, QStringLiteral("SpecifiedTaxRegistration"));
            attributed(kRam, QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("FC"), p.taxNumber);
            end();
        }
        end();
    }
    // Writes a line in four parts, in fixed order: product, price, quantity and settlement. Tax,
    // allowance and line total all belong to the settlement part.
    void line(const TEInvoiceLine &l)
    {
        start(kRam, QStringLiteral("IncludedSupplyChainTradeLineItem"));
        start(kRam, QStringLiteral("AssociatedDocumentLineDocument"));
        ram(QStringLiteral("LineID"), l.id);
        end();
        start(kRam, QStringLiteral("SpecifiedTradeProduct"));
        ram(QStringLiteral("SellerAssignedID"), l.sellersItemId);
        ram(QStringLiteral("Name"), l.name);
        ram(QStringLiteral("Description"), l.description);
        end();
        start(kRam, QStringLiteral("SpecifiedLineTradeAgreement"));
        start(kRam, QStringLiteral("NetPriceProductTradePrice"));
        // The price has four decimals and no currency attribute.
        ram(QStringLiteral("ChargeAmount"), EInvoicePriceText(l.netPrice));
        end();
        end();
        start(kRam, QStringLiteral("SpecifiedLineTradeDelivery"));
        attributed(kRam, QStringLiteral("BilledQuantity"), QStringLiteral("unitCode"), l.unitCode,
                   QuantityText(l.quantity));
        end();
        start(kRam, QStringLiteral("SpecifiedLineTradeSettlement"));
        tradeTax(QStringLiteral("ApplicableTradeTax"), l.category, l.rate);
        // A zero allowance means that the line has none, so no group is written.
        if (l.allowance != 0)
            allowanceCharge(false, QStringLiteral("Rabatt"), l.allowancePercent, l.allowance, l.allowanceBase, nullptr);
        start(kRam, QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation"));
        amount(QStringLiteral("LineTotalAmount"), l.lineAmount);
        end();
        end();
        end();
    }

    const TEInvoice &m_e;
};

} // namespace

// Rounding must come first because DecimalText only cuts: 12.346 becomes "12.35", where cutting
// alone would give "12.34". It also turns a tiny negative such as -0.004 into zero, so that
// "-0.00" cannot appear.
QString EInvoiceAmountText(Currency amount) { return DecimalText(RoundCurrency(2, amount), 2); }
// Currency holds four decimals, so nothing is cut and no rounding is needed.
QString EInvoicePriceText(Currency price) { return DecimalText(price, 4); }

// The temporary writer lives until the end of the expression, which covers the reference it keeps.
// A new one is needed for each document, because finish() closes its buffer.
QByteArray WriteEInvoiceUbl(const TEInvoice &invoice) { return TUblWriter(invoice).write(); }
QByteArray WriteEInvoiceCii(const TEInvoice &invoice) { return TCiiWriter(invoice).write(); }

} // namespace kl
