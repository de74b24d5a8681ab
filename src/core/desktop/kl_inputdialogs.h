#pragma once
// Small modal dialogs that ask the user for one value: a line of text, a whole
// number, an amount of money, a longer text; and a read-only text viewer. Each
// shows the caller's value, replaces it only on OK and answers true exactly
// then. Cancel, Esc and the close box change nothing.

#include "conversions.h"
#include "kl_hook.h"
#include "kl_notifier.h"
#include "klincludes.h"

#include <QDialog>
#include <QFontMetrics>
#include <QSize>
#include <QString>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class QPlainTextEdit;

namespace kl {

// ---- measuring rules (no widgets)

// The average character size of a font: the width of 'A'..'Z' and 'a'..'z'
// divided by 52 (whole pixels), and the line height.
QSize GetAverageCharWidth(const QFontMetrics &metrics);
// Horizontal dialog units are quarters, vertical ones eighths of the average
// character size; rounded half away from zero.
int DialogUnitsToPixelsX(int units, const QSize &averageChar);
int DialogUnitsToPixelsY(int units, const QSize &averageChar);

// The range of the number dialog: a minimum other than 0 and a maximum above 0
// are applied; otherwise the side is open.
struct TKLNumberRange {
    int minimum;
    int maximum;
};
TKLNumberRange KLNumberInputRange(int minimum, int maximum);

// The amount as the money entry shows it: two decimals, rounded half away from
// zero, thousands separated ("1.234,57", "0,00").
QString KLCurrencyEntryText(Currency amount);
// The entry read back (German separators, thousands dots optional) and rounded
// to cents; false for a text that is no amount.
bool KLParseCurrencyEntry(const QString &text, Currency &amount);

// The memo's lines in the German order of the lists, without regard to case
// (the "Sortieren" button).
QString KLSortMemoLines(const QString &text);

// Stores a memo's text as a new text phrase of the group. While none is
// installed text phrases are off: the memo dialog offers no
// "Als Textbaustein hinzufügen".
using TKLAddTextphraseHook = std::function<void(KLTextphraseGroupID group, const QString &text)>;
THookSlot<TKLAddTextphraseHook> &KLInputMemoAddTextphraseHook();

// Makes the memo of the memo dialogs (the memo input dialog, the e-mail
// report dialog's text) for a phrase group: the phrase memo once the desktop
// start-up installs it, a plain edit while the slot is empty.
using TKLInputMemoFactory = std::function<QPlainTextEdit *(QWidget *parent, KLTextphraseGroupID group)>;
THookSlot<TKLInputMemoFactory> &KLInputMemoFactoryHook();
QPlainTextEdit *KLCreateInputMemo(QWidget *parent, KLTextphraseGroupID group);

// Runs on every input form before it shows (form style, business terms).
using TKLPrepareFormHook = std::function<void(QWidget *form)>;
THookSlot<TKLPrepareFormHook> &KLPrepareInputFormHook();

// ---- the base input form

// The empty base of the input dialogs: dialog border, client 287 x 182, window
// colour; with a button panel "paButtons" (bottom, 32 pixels) and padding
// 8, 3, 8, 8. Ctrl+Enter presses OK and Esc Cancel, each only when enabled.
class TFrmKLBaseInputDialog : public QDialog {
public:
    TFrmKLBaseInputDialog(QWidget *owner, bool withButtonPanel);

    QVBoxLayout *body() const { return m_body; }
    // "&Ok" (default) and "Abbrechen" (cancel), named "btnOk" and "btnCancel".
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The panel "paButtons" (none without the flag).
    QWidget *buttonPanel() const { return m_buttonPanel; }
    // Enter on the widget presses OK (date, time, money and number entries).
    void pressOkOnEnter(QWidget *entry);
    // A prompt label above the entries with the margins of the prompt rule.
    void addPrompt(const QString &text, int left, int top, int right, int bottom);
    // Buttons right-aligned in a row below the last entry (dialogs without panel).
    void addButtonRow(int left, int top, int right, int bottom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
    QWidget *m_buttonPanel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QWidget *m_enterEntry = nullptr;
    bool m_placed = false;
};

// The base form, owned by and centred on the owner (or the application's).
TFrmKLBaseInputDialog *CreateInputDialog(QWidget *owner, bool withButtonPanel);
// Shows the dialog modally and frees it; true for OK.
bool KLExecAndFreeDialog(QDialog *dialog);
// Client size in dialog units of the form's font.
void KLResizeInDialogUnits(QWidget *form, int widthUnits, int heightUnits);
// Auto-size of the input dialogs: the height follows the content, the width
// stays at least the design width.
void KLAutoSizeInputDialog(QWidget *dialog);
// The info line of an input dialog ("lbInfo"), word-wrapped.
QLabel *KLInputInfoLabel(const QString &text, QWidget *parent);

// ---- the dialogs

// The desktop's own dialogs; the routines of the same name in kl (the
// notifier's entries) reach them through the desktop notifier.
namespace desktop {

// One edit ('*' for a password, the hint shown while empty); client 320 x 100.
bool InputTextDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &text,
                     bool password = false, const QString &textHint = QString(), int maxLength = 0);
// A spin edit; see KLNumberInputRange. With a display format the edit works on
// decimals and the value is truncated to a whole number on OK.
bool InputNumberDialog(QWidget *owner, const QString &caption, const QString &prompt, int &value, int minimum,
                       int maximum, const QString &displayFormat = QString(), const QString &info = QString());
// The amount with two decimals and the currency of the locale beside it; on OK
// rounded half away from zero to cents.
bool InputCurrencyDialog(QWidget *owner, const QString &caption, const QString &prompt, Currency &amount,
                         int currencyLocale = 0);
// A plain memo with an optional "Sortieren" button and, while text phrases are
// on (hook installed, group not kltpGeneral), "Als Textbaustein hinzufügen".
// With a position key the size and place are kept in the user's settings.
// Read-only disables OK. The two size arguments are not used.
bool InputMemoDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &text,
                     const QString &formPositionKey = QString(), KLTextphraseGroupID group = kltpGeneral,
                     bool sortButton = false, int unusedWidth = 0, int unusedHeight = 0, bool readOnly = false);
// A read-only text and OK; sizeable, client 550 x 500.
void ShowTextDialog(QWidget *owner, const QString &caption, const QString &prompt, const QString &text);

// Plain forms: width in horizontal dialog units, OK "OK" and "Abbrechen".
bool InputTextForm(QWidget *owner, const QString &caption, const QString &prompt, QString &text, bool password,
                   int widthUnits);
bool InputTextFormNoOwner(const QString &caption, const QString &prompt, QString &text, bool password,
                          int widthUnits);
bool InputMemoForm(QWidget *owner, const QString &caption, const QString &prompt, QString &text, int widthUnits,
                   int memoHeightUnits);

} // namespace desktop

// ---- what the desktop notifier calls

bool DesktopInputText(const TTextQuery &query, QString &value);
bool DesktopInputNumber(const TNumberQuery &query, int &value);
// The amount in ten-thousandths; on OK rounded to whole cents.
bool DesktopInputCurrency(const TCurrencyQuery &query, qint64 &amount);

} // namespace kl
