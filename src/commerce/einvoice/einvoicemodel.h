#pragma once
// Our model of an electronic invoice after EN 16931: the business terms that
// the writers put out as XRechnung (UBL 2.1 `Invoice`) or as ZUGFeRD extended
// (CII `CrossIndustryInvoice`). Amounts are `Currency` (four decimals); every
// amount of the totals, the breakdown, the lines and the allowances holds
// whole cents, unit prices keep four decimals. The business term of each
// member is named in its comment.

#include "conversions.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace kl {

// The VAT category codes we write (UNTDID 5305).
enum class TEInvoiceTaxCategory {
    Standard,       // "S"
    ReverseCharge,  // "AE"
    Export,         // "G", export outside the EU
    ZeroRated,      // "Z"
};
QString EInvoiceTaxCategoryCode(TEInvoiceTaxCategory category);

struct TEInvoiceAddress {
    QString line;           // BT-162 / BT-163: an address line beside the street
    QString street;         // BT-35 / BT-50
    QString additional;     // BT-36 / BT-51
    QString city;           // BT-37 / BT-52
    QString zip;            // BT-38 / BT-53
    QString country;        // BT-40 / BT-55, ISO 3166-1 alpha-2
};

struct TEInvoiceParty {
    QString name;               // BT-28 / BT-45 trading name
    QString registrationName;   // BT-27 / BT-44
    QString identifier;         // BT-29 / BT-46
    QString vatId;              // BT-31 / BT-48
    QString taxNumber;          // BT-32, scheme "FC" (the seller only)
    QString electronicAddress;  // BT-34 / BT-49, scheme "EM"
    QString contactName;        // BT-41 / BT-56
    QString contactPhone;       // BT-42 / BT-57
    QString contactEmail;       // BT-43 / BT-58
    TEInvoiceAddress address;
};

struct TEInvoiceLine {
    QString id;                 // BT-126
    QString name;               // BT-153
    QString description;        // BT-154
    QString sellersItemId;      // BT-155
    double quantity = 0;        // BT-129
    QString unitCode;           // BT-130, UN/ECE Recommendation 20
    Currency netPrice = 0;      // BT-146, four decimals
    Currency allowance = 0;     // BT-136, cents; 0: no line allowance
    Currency allowanceBase = 0; // BT-137
    double allowancePercent = 0;// BT-138
    Currency lineAmount = 0;    // BT-131, cents
    TEInvoiceTaxCategory category = TEInvoiceTaxCategory::Standard; // BT-151
    double rate = 0;            // BT-152
    // The line bills a down-payment share: its amount is the stored share,
    // not quantity × price.
    bool downPaymentShare = false;
};

// A document-level allowance (BG-20) or charge (BG-21).
struct TEInvoiceAllowance {
    bool charge = false;
    Currency amount = 0;        // BT-92 / BT-99
    Currency base = 0;          // BT-93 / BT-100
    double percent = 0;         // BT-94 / BT-101
    TEInvoiceTaxCategory category = TEInvoiceTaxCategory::Standard; // BT-95 / BT-102
    double rate = 0;            // BT-96 / BT-103
    QString reason;             // BT-97 / BT-104
};

// One VAT breakdown (BG-23).
struct TEInvoiceTaxGroup {
    TEInvoiceTaxCategory category = TEInvoiceTaxCategory::Standard; // BT-118
    double rate = 0;            // BT-119
    Currency taxable = 0;       // BT-116
    Currency tax = 0;           // BT-117
    QString exemptionReason;    // BT-120
    QString exemptionCode;      // BT-121
};

// An embedded document (BG-24).
struct TEInvoiceAttachment {
    QString id;                 // BT-122
    QString description;        // BT-123
    QString filename;
    QString mimeCode;
    QByteArray content;         // BT-125
};

struct TEInvoice {
    QString number;             // BT-1
    QDate issueDate;            // BT-2
    QString typeCode;           // BT-3, UNTDID 1001: "380" or "326"
    QString currency;           // BT-5
    // BT-6: the VAT accounting currency, only when it differs from BT-5;
    // then BT-111 states the VAT total in it.
    QString taxCurrency;
    Currency taxTotalInTaxCurrency = 0; // BT-111
    QDate dueDate;              // BT-9; null: none
    QString buyerReference;     // BT-10
    QString contractReference;  // BT-12
    QString orderReference;     // BT-13
    QDate periodStart;          // BT-73; null: no period
    QDate periodEnd;            // BT-74
    QString paymentTerms;       // BT-20
    QString paymentMeansCode;   // BT-81, UNTDID 4461: "58" or "1"
    QString paymentId;          // BT-83
    QString iban;               // BT-84
    QString accountName;        // BT-85
    QString bic;                // BT-86
    TEInvoiceParty seller;
    TEInvoiceParty buyer;
    std::vector<TEInvoiceLine> lines;
    std::vector<TEInvoiceAllowance> allowances;
    std::vector<TEInvoiceTaxGroup> taxGroups;
    std::vector<TEInvoiceAttachment> attachments;
    Currency lineTotal = 0;      // BT-106
    Currency allowanceTotal = 0; // BT-107
    Currency chargeTotal = 0;    // BT-108
    Currency taxExclusive = 0;   // BT-109
    Currency taxTotal = 0;       // BT-110
    Currency taxInclusive = 0;   // BT-112
    Currency prepaid = 0;        // BT-113
    Currency rounding = 0;       // BT-114; 0: none
    Currency payable = 0;        // BT-115
};

// The rule-set identifiers (BT-24) the writers declare.
inline constexpr char kXRechnungCustomizationId[] =
    "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
inline constexpr char kXRechnungProfileId[] = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
inline constexpr char kZugferdExtendedGuideline[] = "urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended";

// The invoice as XRechnung 3.0 (UBL 2.1 Invoice), UTF-8.
QByteArray WriteEInvoiceUbl(const TEInvoice &invoice);
// The invoice as ZUGFeRD 2.3.2 extended (CII CrossIndustryInvoice), UTF-8.
QByteArray WriteEInvoiceCii(const TEInvoice &invoice);

// An amount of whole cents as "-12.34"; unit prices with four decimals.
QString EInvoiceAmountText(Currency amount);
QString EInvoicePriceText(Currency price);

} // namespace kl
