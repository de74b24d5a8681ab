#pragma once
// Adding invoice items without widgets: the clipboard text of invoice items
// (one item a line: date TAB description TAB quantity TAB price TAB unit),
// read with the pinned regional settings, and the texts around pasting.

#include "conversions.h"
#include "kl_datetime.h"

#include <QList>
#include <QString>

namespace kl {

// The units the clipboard's unit field names.
inline constexpr char16_t KLClipboardUnitHours[] = u"{194A12FC-A93C-4F52-B550-D778ED9C02C8}";
inline constexpr char16_t KLClipboardUnitPieces[] = u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}";
// Don't-ask-again key of the paste question.
inline constexpr char16_t KLClipboardPasteQuestionKey[] = u"{208CCB48-3AFA-40A2-8D81-25A53B5799CF}";

// One line of the clipboard text.
struct TKLClipboardInvoiceItem {
    bool valid = false;       // a date, a description and a quantity that convert
    TDateTime itemdate;
    QString text;
    double quantity = 1;
    Currency price = 0;       // 0 when the field is empty
    QString itemunit_nr;      // "h", "Stunden", "Std": hours; "Stück", "Anzahl", "Stk": pieces; else the none key
    QString itemunitname;     // "Stunden", "Stück" or empty
};

// The line's fields: the date keeps only digits and the date separator, the
// quantity and the price only digits, "-" and the decimal separator. A
// quantity or price that is left but does not convert (a lone "-") makes the
// line invalid.
TKLClipboardInvoiceItem ParseClipboardInvoiceItem(const QString &line);
bool IsValidClipboardInvoiceItem(const QString &line);
// The lines of the text (CR LF, LF also accepted), each parsed.
QList<TKLClipboardInvoiceItem> ParseClipboardInvoiceItems(const QString &text);
// The valid lines in clipboard order.
QList<TKLClipboardInvoiceItem> ValidClipboardInvoiceItems(const QString &text);
bool HasValidClipboardInvoiceItem(const QString &text);
int CountClipboardInvoiceItems(const QString &text);

// "Es wurden keine gültigen Rechnungsposten in der Zwischenablage gefunden. ..."
QString KLClipboardNoItemsMessage();
// "Wollen Sie %d Rechnungsposten aus der Zwischenablage einfügen?"
QString KLClipboardPasteQuestion(int count);
inline constexpr char16_t KLClipboardPasteCaption[] = u"Einfügen aus Zwischenablage";

} // namespace kl
