// Small modal dialogs that ask for one value.
#include "kl_inputdialogs.h"

#include "currencies.h"
#include "kl_formatsettings.h"
#include "kl_formplacement.h"
#include "kl_listcollation.h"
#include "kl_sysutils.h"
#include "klformpositions.h"

#include <QApplication>
#include <QLayout>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kl {

namespace {

// The product is formed in 64 bits so that two large ints cannot overflow it. Half of the
// denominator, carrying the sign of the product, is added before the truncating division, which
// rounds halves away from zero: 5 * 6 / 4 gives (30 + 2) / 4 = 8, and -5 * 6 / 4 gives (-30 - 2) /
// 4 = -8. The denominator must be positive; the callers pass 4 and 8.
int mulDivRounded(int value, int numerator, int denominator)
{
    const qint64 product = qint64(value) * numerator;
    const qint64 half = (product >= 0 ? denominator : -denominator) / 2;
    return int((product + half) / denominator);
}

// Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; both count.
bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Presses the button when it can be used; true when it was pressed.
bool pressIfEnabled(QPushButton *button)
{
    // A hidden button is refused like a disabled one, so a shortcut cannot trigger a button the
    // user does not see.
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    // click() emits clicked before it returns, so accept() or reject() has already run when the
    // caller goes on.
    button->click();
    return true;
}

void prepareForm(QWidget *form)
{
    // The hook is held in a local copy, so the call does not depend on the slot keeping the same
    // function while the hook runs.
    if (const TKLPrepareFormHook hook = KLPrepareInputFormHook().get())
        hook(form);
}

QLabel *promptLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QSize averageCharOf(const QWidget *widget)
{
    return GetAverageCharWidth(QFontMetrics(widget->font()));
}

} // namespace

// ---- measuring rules

QSize GetAverageCharWidth(const QFontMetrics &metrics)
{
    // The 52 letters are measured as one string and the integer division drops the fraction: a
    // total advance of 370 gives a width of 7.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

int DialogUnitsToPixelsX(int units, const QSize &averageChar)
{
    return mulDivRounded(units, averageChar.width(), 4);
}

int DialogUnitsToPixelsY(int units, const QSize &averageChar)
{
    return mulDivRounded(units, averageChar.height(), 8);
}

TKLNumberRange KLNumberInputRange(int minimum, int maximum)
{
    // Zero stands for "no limit" on both sides, and so does a negative maximum: (1, 0) gives 1 to
    // INT_MAX, while (0, 100) gives INT_MIN to 100.
    return {minimum != 0 ? minimum : INT_MIN, maximum > 0 ? maximum : INT_MAX};
}

QString KLCurrencyEntryText(Currency amount)
{
    // Rounding is done on the Currency value, before the conversion to double, so the formatter
    // gets an amount that is already in whole cents. An amount of 12345650 ten-thousandths,
    // 1234.565, becomes 1234.57 and then "1.234,57".
    const Currency cents = RoundCurrency(2, amount);
    return FormatNumber(CurrencyToDouble(cents), 2, TFormatSettings::German());
}

// The amount is written only when the whole text was read and converted. InputCurrencyDialog
// relies on this when it ignores the result on OK: a refused text leaves its earlier value in
// place.
bool KLParseCurrencyEntry(const QString &text, Currency &amount)
{
    const TFormatSettings fs = TFormatSettings::German();
    QString plain = text.trimmed();
    // Thousands separators are removed wherever they stand, without a check of the groups. A dot
    // is therefore no decimal mark here: "1.234,5" reads as 1234.5 and "12.50" as 1250.
    plain.remove(fs.ThousandSeparator);
    // Also reached by a text made up of nothing but separators and blanks.
    if (plain.isEmpty())
        return false;
    double value = 0;
    if (!TryStrToFloat(plain, value, fs) || !std::isfinite(value))
        return false;
    try {
        // The conversion may throw for a value it cannot hold. The assignment is then not reached,
        // and the exception ends here as a plain false.
        amount = RoundCurrency(2, CurrencyFromDouble(value));
    } catch (const Exception &) {
        return false;
    }
    return true;
}

QString KLSortMemoLines(const QString &text)
{
    // Empty lines and duplicates are kept. A text that ends in a line break yields one more, empty
    // line, which is sorted along with the others. The sort is stable, so lines that compare
    // equal, such as those differing only in case, keep their order.
    QStringList lines = text.split(QLatin1Char('\n'));
    // in the German order of the lists: "Ärger" with the A, not after the Z
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString &a, const QString &b) { return KLListCompare(a, b) < 0; });
    return lines.join(QLatin1Char('\n'));
}

KL_DEFINE_SLOT(KLInputMemoAddTextphraseHook)

KL_DEFINE_SLOT(KLInputMemoFactoryHook)

QPlainTextEdit *KLCreateInputMemo(QWidget *parent, KLTextphraseGroupID group)
{
    // A factory may decline by returning null; the plain edit then takes its place, so callers can
    // use the result without a test.
    if (const TKLInputMemoFactory make = KLInputMemoFactoryHook().get())
        if (QPlainTextEdit *memo = make(parent, group))
            return memo;
    return new QPlainTextEdit(parent);
}

KL_DEFINE_SLOT(KLPrepareInputFormHook)

// ---- the base input form

TFrmKLBaseInputDialog::TFrmKLBaseInputDialog(QWidget *owner, bool withButtonPanel) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmKLBaseInputDialog"));
    KLSetFormClassName(this, QStringLiteral("TFrmKLBaseInputDialog"));
    KLSetFormBorderStyle(this, TFormBorderStyle::bsDialog);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    resize(287, 182);

    // The outer layout stacks the body above the button panel. Entries go into the body, so they
    // end up above the panel even though the panel is built here, before any entry is added.
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    m_body = new QVBoxLayout;
    m_body->setSpacing(0);
    m_body->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_body);

    // Both buttons exist with or without the panel. Without it they belong to no layout until
    // addButtonRow or the dialog's own row places them, so such a dialog has to do one of the two
    // before it is shown.
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (withButtonPanel) {
        outer->setContentsMargins(8, 3, 8, 8);
        // The stretch takes up spare height and keeps the panel at the bottom edge.
        outer->addStretch(1);
        m_buttonPanel = new QWidget(this);
        m_buttonPanel->setObjectName(QStringLiteral("paButtons"));
        m_buttonPanel->setFixedHeight(ScaleByDpi(32, owner));
        auto *row = new QHBoxLayout(m_buttonPanel);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addStretch(1);
        for (QPushButton *button : {m_ok, m_cancel}) {
            button->setParent(m_buttonPanel);
            button->setFixedWidth(85);
            row->addWidget(button);
            row->addSpacing(5);
        }
        outer->addWidget(m_buttonPanel);
    } else {
        outer->setContentsMargins(0, 0, 0, 0);
    }
}

void TFrmKLBaseInputDialog::addPrompt(const QString &text, int left, int top, int right, int bottom)
{
    auto *label = promptLabel(text, this);
    // The margins sit on the label itself because the body has neither margins nor spacing; each
    // row brings its own distances.
    label->setContentsMargins(left, top, right, bottom);
    m_body->addWidget(label);
}

void TFrmKLBaseInputDialog::addButtonRow(int left, int top, int right, int bottom)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(left, top, right, bottom);
    row->setSpacing(3);
    row->addStretch(1);
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    m_body->addLayout(row);
}

// One entry is remembered at a time. A second call replaces the first, whose filter stays
// installed but no longer matches in eventFilter; null switches the rule off.
void TFrmKLBaseInputDialog::pressOkOnEnter(QWidget *entry)
{
    m_enterEntry = entry;
    if (entry)
        entry->installEventFilter(this);
}

bool TFrmKLBaseInputDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since only key events may be read as QKeyEvent. A
    // handled release is consumed; while OK is disabled, for instance for an unreadable amount,
    // the event takes its normal way.
    if (watched == m_enterEntry && event->type() == QEvent::KeyRelease
        && isEnterKey(static_cast<QKeyEvent *>(event)->key()) && pressIfEnabled(m_ok))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFrmKLBaseInputDialog::keyReleaseEvent(QKeyEvent *event)
{
    // Ctrl is required here because plain Enter belongs to the entries, such as a memo, where it
    // starts a new line. Entries that want plain Enter register through pressOkOnEnter.
    if (isEnterKey(event->key()) && event->modifiers().testFlag(Qt::ControlModifier) && pressIfEnabled(m_ok))
        return;
    if (event->key() == Qt::Key_Escape && pressIfEnabled(m_cancel))
        return;
    QDialog::keyReleaseEvent(event);
}

void TFrmKLBaseInputDialog::showEvent(QShowEvent *event)
{
    // A show event can come more than once in the life of a window. The flag limits preparing and
    // placing to the first one, so a form the user has moved is not pulled back to its owner. The
    // hook runs before the placing, so any change it makes to the size is taken into account.
    if (!m_placed) {
        m_placed = true;
        prepareForm(this);
        PlaceFormOnOwner(static_cast<QWidget *>(this));
    }
    QDialog::showEvent(event);
}

TFrmKLBaseInputDialog *CreateInputDialog(QWidget *owner, bool withButtonPanel)
{
    return new TFrmKLBaseInputDialog(owner, withButtonPanel);
}

// Callers must not touch the dialog or its children after this call, because they are deleted by
// then. That is why the dialogs below copy their entry into a local variable in a handler of
// accepted, which runs while the widgets still exist, and pass it to the caller after OK.
bool KLExecAndFreeDialog(QDialog *dialog)
{
    // exec() runs its own event loop, in which the owner may be destroyed and take the dialog with
    // it. The guard is null in that case, the delete does nothing, and exec() reports a rejection.
    QPointer<QDialog> guard(dialog);
    const int result = dialog->exec();
    delete guard.data();
    return result == QDialog::Accepted;
}

// The font of the form must be settled before the call, since the units depend on it. With an
// average character of 7 x 16 pixels, 180 x 63 units become 180 * 7 / 4 = 315 by 63 * 16 / 8 = 126
// pixels.
void KLResizeInDialogUnits(QWidget *form, int widthUnits, int heightUnits)
{
    const QSize avg = averageCharOf(form);
    form->resize(DialogUnitsToPixelsX(widthUnits, avg), DialogUnitsToPixelsY(heightUnits, avg));
}

// The width can only grow, the height may also shrink: a form of 287 x 182 with a hint of 250 x
// 140 becomes 287 x 140. The content has to be complete before the call, because the hint is taken
// from it.
void KLAutoSizeInputDialog(QWidget *dialog)
{
    const QSize hint = dialog->sizeHint();
    dialog->resize(std::max(dialog->width(), hint.width()), hint.height());
}

QLabel *KLInputInfoLabel(const QString &text, QWidget *parent)
{
    auto *label = promptLabel(text, parent);
    label->setObjectName(QStringLiteral("lbInfo"));
    return label;
}

namespace desktop {

namespace {

// The entry gets the focus and its text is selected.
void focusEntry(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
}

} // namespace

bool InputTextDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &text, bool password,
                     const QString &textHint, int maxLength)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, true);
    dialog->setWindowTitle(caption);
    dialog->resize(320, 100);
    dialog->addPrompt(prompt, 3, 3, 3, 3);
    auto *edit = new QLineEdit(text, dialog);
    edit->setObjectName(QStringLiteral("EditText"));
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    edit->setPlaceholderText(textHint);
    // Zero or less keeps Qt's own limit. A limit shorter than the text already set cuts that text,
    // so OK then returns the shortened value.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setContentsMargins(3, 3, 3, 3);
    dialog->body()->addWidget(edit);
    // a prompt of several lines gets the height it needs at that width
    if (QLayout *layout = dialog->layout(); layout && layout->hasHeightForWidth())
        dialog->resize(320, std::max(100, layout->totalHeightForWidth(320)));
    focusEntry(edit);
    QPointer<QLineEdit> entry(edit);
    QString entered;
    // The text is read here because the edit is gone once KLExecAndFreeDialog returns.
    QObject::connect(dialog, &QDialog::accepted, edit, [&entered, entry] { entered = entry->text(); });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    text = entered;
    return true;
}

bool InputNumberDialog(QWidget *owner, const QString &caption, const QString &prompt, int &value, int minimum,
                       int maximum, const QString &displayFormat, const QString &info)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    KLResizeInDialogUnits(dialog, 180, 63);
    dialog->addPrompt(prompt, 12, 8, 12, 0);
    const TKLNumberRange range = KLNumberInputRange(minimum, maximum);
    QAbstractSpinBox *spin = nullptr;
    // The two spin box classes share no common way to read the value, so each branch stores its
    // own reader; the code after it works with the base class alone.
    std::function<int()> read;
    if (!displayFormat.isEmpty()) {
        auto *box = new QDoubleSpinBox(dialog);
        box->setLocale(QLocale(QLocale::German, QLocale::Germany));
        box->setDecimals(2);
        box->setRange(range.minimum, range.maximum);
        box->setValue(value);
        // Truncation goes towards zero: 2,75 gives 2 and -2,75 gives -2.
        read = [box] { return int(std::trunc(box->value())); };
        spin = box;
    } else {
        auto *box = new QSpinBox(dialog);
        // The range has to come before the value. A fresh spin box covers 0 to 99 and would clamp
        // a value of 250 to 99. A value outside the requested range is shown as the nearest limit,
        // and that limit is what OK returns.
        box->setRange(range.minimum, range.maximum);
        box->setValue(value);
        read = [box] { return box->value(); };
        spin = box;
    }
    spin->setObjectName(QStringLiteral("edNumber"));
    spin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *spinRow = new QHBoxLayout;
    spinRow->setContentsMargins(12, 3, 12, 3);
    spinRow->addWidget(spin);
    dialog->body()->addLayout(spinRow);
    if (!info.isEmpty()) {
        QLabel *label = KLInputInfoLabel(info, dialog);
        label->setContentsMargins(12, 0, 12, 3);
        dialog->body()->addWidget(label);
    }
    dialog->addButtonRow(12, 10, 12, 8);
    dialog->pressOkOnEnter(spin);
    spin->setFocus();
    spin->selectAll();
    int entered = value;
    QObject::connect(dialog, &QDialog::accepted, spin, [&entered, spin, read] {
        // Takes over text that was typed but not yet turned into a value; without it, read() could
        // still deliver the previous number.
        spin->interpretText();
        entered = read();
    });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    value = entered;
    return true;
}

bool InputCurrencyDialog(QWidget *owner, const QString &caption, const QString &prompt, Currency &amount,
                         int currencyLocale)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    KLResizeInDialogUnits(dialog, 180, 63);
    dialog->addPrompt(prompt, 12, 8, 12, 0);
    auto *edit = new QLineEdit(KLCurrencyEntryText(amount), dialog);
    edit->setObjectName(QStringLiteral("edCurrency"));
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The pattern only keeps out wrong characters while typing. It lets through texts that are no
    // amount, such as an empty entry or dots alone, so the check on the OK button is still needed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]*)?")), edit));
    auto *symbol = new QLabel(GetCurrencySymbol(currencyLocale), dialog);
    symbol->setObjectName(QStringLiteral("lbCurrency"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 3, 12, 3);
    row->setSpacing(6);
    row->addWidget(edit, 1);
    row->addWidget(symbol);
    dialog->body()->addLayout(row);
    // Formatted again whenever the entry is left: two decimals, rounded.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // "1234,5" turns into "1.234,50" here. A text that cannot be read stays as typed, so the
        // user can correct it.
        Currency typed = 0;
        if (KLParseCurrencyEntry(edit->text(), typed))
            edit->setText(KLCurrencyEntryText(typed));
    });
    // OK only for an amount.
    auto check = [edit, dialog] {
        Currency typed = 0;
        // Disabling the button also blocks Enter and Ctrl+Enter, since both go through
        // pressIfEnabled.
        dialog->okButton()->setEnabled(KLParseCurrencyEntry(edit->text(), typed));
    };
    QObject::connect(edit, &QLineEdit::textChanged, edit, check);
    // The first text was set before the signal was connected, so the state of the button has to be
    // worked out once by hand.
    check();
    dialog->addButtonRow(12, 10, 12, 8);
    dialog->pressOkOnEnter(edit);
    focusEntry(edit);
    // Starts with the caller's amount, which remains if the entry cannot be read on OK.
    Currency entered = amount;
    QObject::connect(dialog, &QDialog::accepted, edit, [&entered, edit] {
        KLParseCurrencyEntry(edit->text(), entered);
    });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    amount = entered;
    return true;
}

bool InputMemoDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &text,
                     const QString &formPositionKey, KLTextphraseGroupID group, bool sortButton, int unusedWidth,
                     int unusedHeight, bool readOnly)
{
    Q_UNUSED(unusedWidth)
    Q_UNUSED(unusedHeight)
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    // CustomizeWindowHint drops the default title bar buttons and no close button is asked for,
    // which leaves the dialog to its own buttons and keys. Changing the flags hides a visible
    // window, so it is done before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    KLSetFormBorderStyle(dialog, TFormBorderStyle::bsSizeable);
    dialog->setSizeGripEnabled(true);
    dialog->setMinimumSize(ScaleByDpi(200, owner), ScaleByDpi(100, owner));
    dialog->resize(ScaleByDpi(303, owner), ScaleByDpi(221, owner));
    if (!prompt.isEmpty())
        dialog->addPrompt(prompt, 12, 8, 12, 0);
    QPlainTextEdit *memo = KLCreateInputMemo(dialog, group);
    // Set after creation because the memo may come from the installed factory, which receives only
    // the parent and the group.
    memo->setPlainText(text);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setReadOnly(readOnly);
    auto *memoRow = new QHBoxLayout;
    memoRow->setContentsMargins(12, 3, 12, 0);
    memoRow->addWidget(memo);
    // The stretch factor gives the memo the height gained when the user enlarges the window.
    dialog->body()->addLayout(memoRow, 1);

    // The hook is fetched once, so the check box and the later storing go by the same function
    // even if the slot changes while the dialog is open.
    const TKLAddTextphraseHook addPhrase = KLInputMemoAddTextphraseHook().get();
    const bool phrasesOn = addPhrase && group != kltpGeneral;
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 10, 12, 8);
    row->setSpacing(3);
    if (sortButton) {
        auto *sort = new QPushButton(QStringLiteral("Sortieren"), dialog);
        sort->setObjectName(QStringLiteral("btnSort"));
        // The whole text is replaced, which also clears the undo history of the memo; the user
        // gets the old order back only by cancelling.
        QObject::connect(sort, &QPushButton::clicked, memo,
                         [memo] { memo->setPlainText(KLSortMemoLines(memo->toPlainText())); });
        row->addWidget(sort);
    }
    auto *asPhrase = new QCheckBox(QStringLiteral("Als Textbaustein hinzufügen"), dialog);
    asPhrase->setObjectName(QStringLiteral("cbAddTextphrase"));
    // The box is created in either case and merely hidden when phrases are off, so the handler of
    // accepted can read it without a null test.
    asPhrase->setVisible(phrasesOn);
    row->addWidget(asPhrase, 1);
    // A hidden box takes no room in the row, so a stretch has to push OK and Cancel to the right
    // in its place.
    if (!phrasesOn)
        row->addStretch(1);
    row->addWidget(dialog->okButton());
    row->addWidget(dialog->cancelButton());
    dialog->body()->addLayout(row);
    // With OK disabled, Ctrl+Enter is blocked as well, so a read-only memo ends with false and the
    // caller's text is untouched.
    dialog->okButton()->setEnabled(!readOnly);
    dialog->okButton()->setDefault(false);
    memo->setFocus();

    std::unique_ptr<TKLWidgetForm> placement;
    if (!formPositionKey.isEmpty()) {
        placement = std::make_unique<TKLWidgetForm>(dialog);
        KLRestoreFormPosition(placement.get(), formPositionKey, false, true);
        // The finished signal comes for OK and for Cancel, so the position is kept either way. It
        // is emitted while the dialog still exists; after KLExecAndFreeDialog there would be no
        // window left to measure.
        QObject::connect(dialog, &QDialog::finished, dialog,
                         [&placement, formPositionKey] { KLSaveFormPosition(placement.get(), formPositionKey, true); });
    }
    QString entered;
    bool storePhrase = false;
    // Both the text and the state of the check box are taken over here, before their widgets are
    // deleted.
    QObject::connect(dialog, &QDialog::accepted, memo, [&, memo, asPhrase] {
        entered = memo->toPlainText();
        storePhrase = phrasesOn && asPhrase->isChecked();
    });
    const bool ok = KLExecAndFreeDialog(dialog);
    if (!ok)
        return false;
    // Reached only after OK and with the dialog already gone, so whatever the hook does cannot
    // disturb the open form. The phrase is stored even if the text was not edited.
    if (storePhrase)
        addPhrase(group, entered);
    text = entered;
    return true;
}

void ShowTextDialog(QWidget *owner, const QString &caption, const QString &prompt, const QString &text)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    KLSetFormBorderStyle(dialog, TFormBorderStyle::bsSizeable);
    dialog->setSizeGripEnabled(true);
    dialog->setMinimumSize(200, 100);
    dialog->resize(550, 500);
    if (!prompt.isEmpty())
        dialog->addPrompt(prompt, 12, 8, 12, 0);
    auto *memo = new QPlainTextEdit(text, dialog);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    auto *memoRow = new QHBoxLayout;
    memoRow->setContentsMargins(12, 3, 12, 0);
    memoRow->addWidget(memo);
    dialog->body()->addLayout(memoRow, 1);
    dialog->addButtonRow(12, 10, 12, 8);
    // Hidden after addButtonRow has placed it; an explicitly hidden widget stays hidden when its
    // dialog is shown. The Esc branch of keyReleaseEvent then finds no visible button and leaves
    // the key to QDialog.
    dialog->cancelButton()->hide();
    dialog->okButton()->setFocus();
    KLExecAndFreeDialog(dialog);
}

namespace {

// The plain text and memo forms: a word-wrapped prompt, the entry, "OK" and
// "Abbrechen" 90 x 32 at the right; Ctrl+Enter or Alt+Enter presses OK.
class PlainInputForm : public QDialog {
public:
    PlainInputForm(QWidget *owner, const QString &caption) : QDialog(owner)
    {
        setWindowTitle(caption);
        KLSetFormBorderStyle(this, TFormBorderStyle::bsDialog);
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }

    // Both stay null until layoutPlainForm creates the buttons; pressIfEnabled accepts null, so a
    // key press before that does no harm.
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Acts on the key press, unlike the base dialog, which waits for the release. The form
        // sees the press only when the focused entry has not used it up.
        if (isEnterKey(event->key()) && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && pressIfEnabled(ok))
            return;
        QDialog::keyPressEvent(event);
    }
};

// Lays out prompt, entry and buttons; the entry is `entryHeight` pixels high.
void layoutPlainForm(PlainInputForm &form, const QString &prompt, QWidget *entry, int clientWidth, int entryHeight,
                     bool buttonsTabStop)
{
    // The form has no layout object: positions are computed once from top to bottom. With a line
    // height of 16, a one-line prompt and an entry 24 high, the entry starts at 8 + 16 + 4 = 28,
    // the buttons at 28 + 24 + 8 = 60, and the form is 60 + 32 + 8 = 100 high.
    const QFontMetrics metrics(form.font());
    auto *label = promptLabel(prompt, &form);
    label->setObjectName(QStringLiteral("lbPrompt"));
    // Lines are counted by '\r': a prompt with two of them gets three line heights.
    const int promptHeight = metrics.height() * int(prompt.count(QLatin1Char('\r')) + 1);
    label->setGeometry(8, 8, clientWidth - 16, promptHeight);
    entry->setGeometry(8, 8 + promptHeight + 4, clientWidth - 16, entryHeight);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the first row
    // below it before the gap of 8.
    const int buttonTop = entry->geometry().bottom() + 1 + 8;
    form.ok = new QPushButton(QStringLiteral("OK"), &form);
    form.ok->setObjectName(QStringLiteral("btnOk"));
    // OK ends at clientWidth - 108, which leaves 4 pixels before Cancel and 14 between Cancel and
    // the right edge.
    form.ok->setGeometry(clientWidth - 198, buttonTop, 90, 32);
    form.cancel = new QPushButton(QStringLiteral("Abbrechen"), &form);
    form.cancel->setObjectName(QStringLiteral("btnCancel"));
    form.cancel->setGeometry(clientWidth - 104, buttonTop, 90, 32);
    // Cancel takes no focus in either case; the flag decides only whether OK can be reached by
    // Tab.
    if (!buttonsTabStop) {
        form.ok->setFocusPolicy(Qt::NoFocus);
        form.cancel->setFocusPolicy(Qt::NoFocus);
    } else {
        form.cancel->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(form.ok, &QPushButton::clicked, &form, &QDialog::accept);
    QObject::connect(form.cancel, &QPushButton::clicked, &form, &QDialog::reject);
    form.setFixedSize(clientWidth, buttonTop + 32 + 8);
    // Runs once all child widgets exist, so the hook sees the complete form. Placing comes last
    // because centring needs the final size.
    prepareForm(&form);
    PlaceFormOnOwner(static_cast<QWidget *>(&form));
}

bool runTextForm(QWidget *owner, const QString &caption, const QString &prompt, QString &text, bool password,
                 int widthUnits)
{
    // The form lives on the stack, so the edit is still there after exec() and can be read
    // directly, without a handler of accepted.
    PlainInputForm form(owner, caption);
    auto *edit = new QLineEdit(text, &form);
    edit->setObjectName(QStringLiteral("EditText"));
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    // Measured with the font the form has now; the hook that prepares the form runs later, inside
    // layoutPlainForm.
    const int width = DialogUnitsToPixelsX(widthUnits, averageCharOf(&form));
    layoutPlainForm(form, prompt, edit, width, edit->sizeHint().height(), false);
    form.ok->setDefault(true);
    if (!text.isEmpty())
        edit->selectAll();
    edit->setFocus();
    if (form.exec() != QDialog::Accepted)
        return false;
    text = edit->text();
    return true;
}

} // namespace

bool InputTextForm(QWidget *owner, const QString &caption, const QString &prompt, QString &text, bool password,
                   int widthUnits)
{
    // Without an owner the active form serves as the reference.
    return runTextForm(owner ? owner : QApplication::activeWindow(), caption, prompt, text, password, widthUnits);
}

bool InputTextFormNoOwner(const QString &caption, const QString &prompt, QString &text, bool password,
                          int widthUnits)
{
    // The null owner makes InputTextForm fall back to the active window; if there is none either,
    // the form opens without a parent.
    return InputTextForm(nullptr, caption, prompt, text, password, widthUnits);
}

bool InputMemoForm(QWidget *owner, const QString &caption, const QString &prompt, QString &text, int widthUnits,
                   int memoHeightUnits)
{
    PlainInputForm form(owner ? owner : QApplication::activeWindow(), caption);
    auto *memo = new QPlainTextEdit(text, &form);
    memo->setObjectName(QStringLiteral("Memo"));
    // Tab leaves the memo instead of inserting a tab character. It belongs together with the last
    // argument of layoutPlainForm below, which lets OK take the focus.
    memo->setTabChangesFocus(true);
    const QSize avg = averageCharOf(&form);
    layoutPlainForm(form, prompt, memo, DialogUnitsToPixelsX(widthUnits, avg),
                    DialogUnitsToPixelsY(memoHeightUnits, avg), true);
    if (!text.isEmpty())
        memo->selectAll();
    memo->setFocus();
    if (form.exec() != QDialog::Accepted)
        return false;
    text = memo->toPlainText();
    return true;
}

} // namespace desktop

// ---- what the desktop notifier calls

bool DesktopInputText(const TTextQuery &query, QString &value)
{
    // The cast is not checked at run time, so the owner in the query must be null or really point
    // to a QWidget.
    return desktop::InputTextDialog(static_cast<QWidget *>(query.owner), query.caption, query.label, value,
                                    query.password, QString(), query.maxLength);
}

bool DesktopInputNumber(const TNumberQuery &query, int &value)
{
    // The dialog opens without an owner, and as no display format is passed, the spin box for
    // whole numbers is used.
    return desktop::InputNumberDialog(nullptr, query.caption, query.prompt, value, query.minimum, query.maximum,
                                      QString(), query.info);
}

bool DesktopInputCurrency(const TCurrencyQuery &query, qint64 &amount)
{
    // The amount is handed on by reference without conversion, so both sides count in
    // ten-thousandths: 12,34 is 123400.
    return desktop::InputCurrencyDialog(static_cast<QWidget *>(query.owner), query.caption, query.label, amount,
                                        query.currencyLocale);
}

} // namespace kl
