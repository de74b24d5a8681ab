/*
 * Applies the text, caption and button rules of the task dialog and runs one dialog from its
 * public fields. ExecuteAt builds a TAdvMessageForm on the stack, publishes it in m_form while it
 * runs modally, and returns the form's result. Close, ClickButton, EnableButton and the shown-text
 * setters reach the form through that pointer, so without a running form they press, close or
 * redraw nothing. The free functions at the top hold no state and depend only on their arguments.
 * The input dialog checks its control and folds two flags into Options before taking the same
 * path.
 */
#include "qvtaskdialog.h"

#include "kl_desktop.h"
#include "kl_exceptions.h"
#include "qvtaskdialogform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

namespace kl {

// ---- pure rules

int EmulationButtonResult(TCommonButton button)
{
    switch (button) {
    case cbOK: return 1;
    case cbYes: return 6;
    case cbNo: return 7;
    case cbCancel: return 2;
    case cbRetry: return 4;
    case cbClose: return 3;
    }
    return 0;
}

QString CommonButtonCaption(TCommonButton button)
{
    switch (button) {
    case cbOK: return QStringLiteral("OK");
    case cbYes: return QStringLiteral("&Ja");
    case cbNo: return QStringLiteral("&Nein");
    case cbCancel: return QStringLiteral("Abbrechen");
    case cbRetry: return QStringLiteral("&Wiederholen");
    case cbClose: return QStringLiteral("S&chließen");
    }
    return {};
}

// These differ from the captions beyond the missing "&": Cancel is "Abbruch" here but "Abbrechen"
// on the button, and Close is "Beenden" but "S&chließen". Code that looks a button up must not mix
// the two.
QString CommonButtonName(TCommonButton button)
{
    switch (button) {
    case cbOK: return QStringLiteral("OK");
    case cbYes: return QStringLiteral("Ja");
    case cbNo: return QStringLiteral("Nein");
    case cbCancel: return QStringLiteral("Abbruch");
    case cbRetry: return QStringLiteral("Wiederholen");
    case cbClose: return QStringLiteral("Beenden");
    }
    return {};
}

TCommonButtonChoice ChooseCommonButtons(TCommonButtons buttons, int defaultButton)
{
    // The first of the candidates that is present.
    auto first = [&](std::initializer_list<TCommonButton> candidates) {
        for (TCommonButton b : candidates)
            if (buttons.contains(b))
                return int(b);
        // The choice is an enum value, not a result id: Yes is 1 here, while EmulationButtonResult
        // gives 6 for it.
        return -1;
    };
    TCommonButtonChoice c;
    c.cancelButton = first({cbCancel});
    // Only value 0 widens the cancel choice beyond a real Cancel button. With Yes and No present,
    // 0 gives default Yes and cancel No, whereas 7 gives default No and cancel -1. With OK alone,
    // 0 makes it both.
    switch (defaultButton) {
    case 0:
        c.defaultButton = first({cbOK, cbYes, cbRetry});
        c.cancelButton = first({cbCancel, cbNo, cbOK});
        break;
    case 1: c.defaultButton = first({cbOK, cbYes}); break;
    case 2: c.defaultButton = first({cbCancel, cbNo}); break;
    case 6: c.defaultButton = first({cbYes, cbOK}); break;
    case 7: c.defaultButton = first({cbNo, cbOK}); break;
    case 8: c.defaultButton = first({cbClose, cbOK}); break;
    default: c.defaultButton = first({cbOK}); break;
    }
    return c;
}

// The id is a position, not a result. With 2 common and 3 custom buttons, 2 is the second common
// one, 101 the second custom one, and 7 falls through to the first custom one. With no common
// buttons, 0 finds nothing but 1 finds the first custom button.
TButtonRef FindButtonByPosition(int id, int commonCount, int customCount)
{
    TButtonRef r;
    if (id <= commonCount) {
        const int index = id <= 1 ? 0 : id - 1;
        if (index < commonCount)
            r = {TButtonRef::Common, index};
        return r;
    }
    const int index = id < 100 ? 0 : id - 100;
    if (index < customCount)
        r = {TButtonRef::Custom, index};
    return r;
}

TCaptionHint SplitButtonCaption(const QString &text)
{
    // Only the first bar separates, so later bars stay in the hint. "Text|" yields an empty hint
    // with hasHint set.
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        return {text, {}, false};
    return {text.left(bar), text.mid(bar + 1), true};
}

QString HtmlLineBreaks(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("\\n"), QStringLiteral("<br>"));
    // The pair must go before the single line feed, or a carriage return would be left in front of
    // each "<br>".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    s.replace(u'\n', QStringLiteral("<br>"));
    return s;
}

QString EmulationContentText(const QString &content, bool hyperlinks)
{
    if (hyperlinks)
        return HtmlLineBreaks(content);
    // One ":\" anywhere keeps the whole text as it is, including any "\n" meant as a break outside
    // the path.
    if (content.contains(QStringLiteral("\\n")) && !content.contains(QStringLiteral(":\\")))
        return QString(content).replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    return content;
}

QString EmulationExpandedText(const QString &text, bool hyperlinks)
{
    if (hyperlinks)
        return HtmlLineBreaks(text);
    return QString(text).replace(QStringLiteral("\\n"), QStringLiteral("\r"));
}

QString TaskDialogLineBreaks(const QString &text)
{
    // One doubled backslash before an "n" switches the whole text to unescaping, so a plain "\n"
    // elsewhere in it then stays as two characters.
    if (text.contains(QStringLiteral("\\\\n")))
        return QString(text).replace(QStringLiteral("\\\\n"), QStringLiteral("\\n"));
    return QString(text).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QStringList SplitCommandLinkCaption(const QString &caption, bool multiLine)
{
    const bool hasPath = caption.contains(QStringLiteral(":\\"));
    // A path blocks only the split at "\n"; a real carriage return still splits such a caption.
    const bool splitAtEscape = caption.contains(QStringLiteral("\\n")) && !hasPath;
    const bool hasCr = caption.contains(u'\r');
    if (!multiLine || (!splitAtEscape && !hasCr))
        return {caption};
    QString s = caption;
    if (splitAtEscape)
        s.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    QStringList lines = s.split(u'\r');
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

bool IsOpenableLink(const QString &href)
{
    return href.contains(QStringLiteral("://")) || href.contains(QStringLiteral("mailto:"));
}

// ---- the component

TCustomAdvTaskDialog::TCustomAdvTaskDialog(QWidget *owner) : m_owner(owner) {}

TCustomAdvTaskDialog::~TCustomAdvTaskDialog() = default;

int TCustomAdvTaskDialog::Execute()
{
    AutoCloseCounter = 0;
    return ExecuteAt(-1, -1);
}

int TCustomAdvTaskDialog::ExecuteAt(int x, int y)
{
    // The check box starts from doVerifyChecked (the form sets the result from it).
    VerifyResult = false;
    AutoCloseCounter = 0;
    // Every dialog is shown in our own form.
    QWidget *formOwner = (!ApplicationIsParent && m_owner) ? m_owner->window() : nullptr;
    TAdvMessageForm form(*this, formOwner);
    form.BuildTaskDialog();
    // Each negative coordinate keeps the form's own value, so (50, -1) moves it only horizontally.
    if (x >= 0 || y >= 0)
        form.move(x >= 0 ? x : form.x(), y >= 0 ? y : form.y());
    m_form = &form;
    // Declared after the form, this is destroyed first, so m_form is null before the form goes
    // away, also when exec throws.
    struct Forget {
        TCustomAdvTaskDialog *d;
        ~Forget() { d->m_form = nullptr; }
    } forget{this};
    return form.exec();
}

// CustomIcon, Tag, the event handlers, and the auto-close and input type settings survive, so a
// reused dialog carries them over.
void TCustomAdvTaskDialog::Clear()
{
    CommonButtons.clear();
    RadioButtons.clear();
    CustomButtons.clear();
    Icon = tiBlank;
    FooterIcon = tfiBlank;
    Instruction.clear();
    Title.clear();
    Content.clear();
    Footer.clear();
    VerificationText.clear();
    ExpandControlText.clear();
    CollapsControlText.clear();
    ExpandedText.clear();
    InputText.clear();
    DefaultRadioButton = 200;
    DefaultButton = 0;
    Options.clear();
    VerifyResult = false;
}

void TCustomAdvTaskDialog::Close()
{
    // 2 is the result a Cancel button gives.
    if (m_form)
        m_form->tryClose(2);
}

void TCustomAdvTaskDialog::ClickButton(int buttonId)
{
    if (!m_form)
        return;
    if (QAbstractButton *b = m_form->buttonById(buttonId)) {
        // Qt ignores click() on a disabled button, so one switched off by EnableButton is enabled
        // first and stays enabled. If the form itself is disabled, the click has no effect.
        b->setEnabled(m_form->isEnabled());
        b->click();
    }
}

void TCustomAdvTaskDialog::EnableButton(int buttonId, bool enabled)
{
    if (!m_form)
        return;
    if (QAbstractButton *b = m_form->buttonById(buttonId))
        b->setEnabled(enabled);
}

// The field is a reference to one of the dialog's own texts. Assigning that text directly stores
// it too, but does not refresh a running form.
void TCustomAdvTaskDialog::setShownText(QString &field, const QString &text)
{
    if (text == field)
        return;
    field = text;
    if (m_form)
        m_form->UpdateDialog();
}

void TCustomAdvTaskDialog::setContent(const QString &text) { setShownText(Content, text); }
void TCustomAdvTaskDialog::setInstruction(const QString &text) { setShownText(Instruction, text); }
void TCustomAdvTaskDialog::setFooter(const QString &text) { setShownText(Footer, text); }
void TCustomAdvTaskDialog::setExpandedText(const QString &text) { setShownText(ExpandedText, text); }

void TCustomAdvTaskDialog::setShownTitle(const QString &title)
{
    // Title itself stays unchanged, so the original can still be read from it.
    if (m_form)
        m_form->setWindowTitle(title);
}

QPushButton *TCustomAdvTaskDialog::CreateButton(QWidget *owner)
{
    return new QPushButton(owner);
}

QRadioButton *TCustomAdvTaskDialog::CreateRadioButton(QWidget *owner)
{
    return new QRadioButton(owner);
}

void TCustomAdvTaskDialog::SetButtonCaption(QAbstractButton *button, const QString &text)
{
    const TCaptionHint ch = SplitButtonCaption(text);
    button->setText(ch.caption);
    if (ch.hasHint)
        button->setToolTip(ch.hint);
}

void TCustomAdvTaskDialog::DoAutoClose()
{
    if (OnAutoClose)
        OnAutoClose(*this);
}

void TCustomAdvTaskDialog::HandleHyperlink(const QString &href)
{
    // An assigned handler takes over completely, and nothing is opened here. Without one, a link
    // that IsOpenableLink rejects is silently ignored.
    if (OnDialogHyperlinkClick) {
        OnDialogHyperlinkClick(*this, href);
        return;
    }
    if (IsOpenableLink(href))
        CurrentDesktopHost()->openUrl(href);
}

// ---- the input task dialog

TAdvInputTaskDialog::TAdvInputTaskDialog(QWidget *owner) : TCustomAdvTaskDialog(owner)
{
    m_isInputDialog = true;
    InputType = itEdit;
    Options = {doHyperlinks};
}

int TAdvInputTaskDialog::Execute()
{
    AutoCloseCounter = 0;
    // InputControl is a QPointer, so a control destroyed since it was assigned counts as missing
    // too.
    if (InputType == itCustom && !InputControl)
        throw Exception(QStringLiteral("No custom input control assigned"));
    if (ExpandedDefault)
        Options.include(doExpandedDefault);
    else
        Options.exclude(doExpandedDefault);
    // This must be read before ExecuteAt, which resets VerifyResult to false. The flag overrides
    // any doVerifyChecked the caller put in Options, and a direct call of ExecuteAt skips this
    // step.
    if (VerifyResult)
        Options.include(doVerifyChecked);
    else
        Options.exclude(doVerifyChecked);
    return ExecuteAt(-1, -1);
}

} // namespace kl
