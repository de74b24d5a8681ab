#pragma once
// What a quote, order-confirmation or payment-reminder print decides before
// anything is shown, without windows: the texts and file names of the call,
// the template it prints with, the optional columns and the order
// confirmation's own texts.

#include "kl_documentoutput.h"
#include "kl_reportmodel.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kl {

enum class TKLQuoteDocument { Quote, OrderConfirmation };

// The document folders filed PDFs go to.
inline constexpr char16_t KLQuoteDocumentFolder[] = u"{5C34EF46-B15C-4501-960C-D321DC8E72A2}";
inline constexpr char16_t KLOrderConfirmationDocumentFolder[] = u"{E10E45BD-EBD1-4322-AB74-A6393A27FFBA}";
inline constexpr char16_t KLReminderDocumentFolder[] = u"{11C66112-19C3-4469-A6CB-CFCB58AA4155}";
// The remembered answers of the filing questions (quote and reminder share one).
inline constexpr char16_t KLQuoteFilingKey[] = u"{97832A30-910E-45D4-B091-0D9E9CF37C8E}";
inline constexpr char16_t KLOrderConfirmationFilingKey[] = u"{14A4FA26-CC59-4A0D-BE83-AE5FDD71B67B}";
// The settings section of the order confirmation's report options.
inline constexpr char16_t KLOrderConfirmationOptionsName[] = u"orderconfirmations";
// The shipped templates of the quote, the order confirmation and the reminder.
inline constexpr char16_t KLQuoteShippedTemplate[] = u"KL_QUOTE";
inline constexpr char16_t KLOrderConfirmationShippedTemplate[] = u"KL_ORDERCONFIRMATION";
inline constexpr char16_t KLReminderShippedTemplate[] = u"KL_REMINDER";

// The title, file name, section and filing texts of a quote or an order
// confirmation of the quote number (empty without a set key: the file name
// is then "Angebot_" / "Auftragsbestätigung_" alone).
TKLDocumentOutputTexts KLQuoteOutputTexts(TKLQuoteDocument document, const QString &quoteNumber, bool keySet);
// The same of a reminder to the invoice number.
TKLDocumentOutputTexts KLReminderOutputTexts(const QString &invoiceNumber, bool keySet);

// Quote items store no billing range: the item queries of the built-in
// layout and the shipped template read their quantity as the range (in
// minutes) and never hide the hours, so billing-period items print.
inline constexpr char16_t KLQuoteItemRangeFields[] =
    u"0 as daterange_hidehours, i.quantity * 60 as daterange_minutesneeded";
// Adds those fields to the item query "select i.*, ..." of the data set.
void KLQuoteAddItemRangeFields(report::TKLReport &report, const QString &itemDataSet);

// The optional columns in the order they are removed when hidden.
QStringList KLQuoteOptionalColumns(TKLQuoteDocument document);

// Where a template name leads.
struct TKLDocumentTemplateChoice {
    enum Kind { BuiltIn, File, NotFound } kind = BuiltIn;
    QString file;   // File: the template file; NotFound: the path looked up
    bool operator==(const TKLDocumentTemplateChoice &) const = default;
};
// The template name of a call: the caller's; else the document's own column
// when it is set (not NULL), else the default setting.
QString KLDocumentTemplateName(const QString &callerName, bool ownIsSet, const QString &own,
                               const QString &defaultName);
// The template of a name: "einfach", "simple" (any case) and an empty name
// are the built-in layout when builtIn allows one, else NotFound; another
// name is looked up in the template folder (empty: the report folder), then
// in the program's copy; found nowhere it is NotFound with the path in the
// template folder.
TKLDocumentTemplateChoice KLDocumentChooseTemplate(const QString &name, const QString &folder, bool builtIn);

// The order confirmation's missing-template message ("Angebotsvorlage"
// \r\r"<path>"\r\r"nicht gefunden.") and its caption.
QString KLOrderConfirmationTemplateNotFoundText(const QString &path);
inline constexpr char16_t KLOrderConfirmationTemplateNotFoundCaption[] = u"Vorlage nicht gefunden";

// The order confirmation's texts: lbreporttitle the title (empty:
// "Auftragsbestätigung"), memCommentBefore and memcomment the texts before
// and after (each when present and not empty), and memDate today's date in
// place of the quote date.
void KLOrderConfirmationApplyTexts(report::TKLReport &report, const QString &title, const QString &textBefore,
                                   const QString &textAfter, const QDate &today);

// A text of the shipped templates (cm, point size), expressions allowed.
report::TKLMemo *KLShippedTemplateMemo(report::TKLBand &band, const QString &name, const QString &text, double top,
                                       double left, double width, double height = 0.5, double size = 10,
                                       report::TKLHAlign align = report::TKLHAlign::Left);

// The head of the shipped letters: the sender line above the window address
// (memAddressline: one line at 7 pt that never wraps into the address), the
// recipient (memContactAddress, growing) and the address block at the right
// (memAddressblock).
void KLShippedLetterHead(report::TKLBand &band);

// The reminder's title variable: the dunning level's text.
void KLReminderSetTitle(report::TKLReport &report, int level);

} // namespace kl
