#pragma once
// The task dialog: title, main instruction, content, icon, common buttons,
// custom buttons or command links, radio buttons, a verification check box,
// an expandable text, a footer, a progress bar and a timer. It is always shown
// in our own dialog form (TAdvMessageForm), which also hosts the input field
// of the input task dialog. The pure rules of the form (button choice, button
// results, lookup by position, text splitting) are plain functions below.

#include "enumset.h"
#include "kl_datetime.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kl {

enum TNonNativeDialog { nndAuto, nndAlways };

enum TTaskDialogOption {
    doHyperlinks, doCommandLinks, doCommandLinksNoIcon, doExpandedDefault, doExpandedFooter, doAllowMinimize,
    doVerifyChecked, doProgressBar, doProgressBarMarquee, doTimer, doNoDefaultRadioButton, doAllowDialogCancel,
    doSizeToContent, doHyperlinkWithoutUAC
};
KL_DECLARE_ENUM_COUNT(TTaskDialogOption, doHyperlinkWithoutUAC)
using TTaskDialogOptions = TEnumSet<TTaskDialogOption>;

enum TTaskDialogIcon { tiBlank, tiWarning, tiQuestion, tiError, tiInformation, tiNotUsed, tiShield };
enum TTaskDialogFooterIcon { tfiBlank, tfiWarning, tfiQuestion, tfiError, tfiInformation, tfiShield };
enum TTaskDialogProgressState { psNormal, psError, psPaused };
enum TTaskDialogPosition { dpScreenCenter, dpOwnerFormCenter, dpOwnerFormMonitorCenter, dpMousePostionMonitorCenter };

enum TCommonButton { cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose };
KL_DECLARE_ENUM_COUNT(TCommonButton, cbClose)
using TCommonButtons = TEnumSet<TCommonButton>;

// "No input" is itNoInput, not itNone: the wizard header's icon types
// (kl_wizardheader.h) already name an itNone in this namespace.
enum TInputType { itEdit, itMemo, itComboEdit, itComboList, itDate, itCustom, itNoInput, itTime, itPassword };
enum TTaskDialogInvalidEntryIcon { tieNone, tieInfo, tieWarning, tieError };

// ---- pure rules of the dialog form

// The result of a common button in our form: OK 1, Yes 6, No 7, Cancel 2, Retry 4, Close 3.
int EmulationButtonResult(TCommonButton button);
// The caption of a common button in our form ("OK", "&Ja", "&Nein", "Abbrechen", "&Wiederholen", "S&chließen").
QString CommonButtonCaption(TCommonButton button);
// The object name of a common button ("OK", "Ja", "Nein", "Abbruch", "Wiederholen", "Beenden").
QString CommonButtonName(TCommonButton button);

// The default and the cancel button among the common buttons for the dialog's
// DefaultButton value; -1 where there is none. With no common buttons at all
// the form makes one OK button, default and tag 1 (see the form).
struct TCommonButtonChoice {
    int defaultButton = -1;   // a TCommonButton, or -1
    int cancelButton = -1;    // a TCommonButton, or -1
};
TCommonButtonChoice ChooseCommonButtons(TCommonButtons buttons, int defaultButton);

// Which button of the form an identifier names (ClickButton, EnableButton):
// up to the number of common buttons the n-th common button in creation order
// (1 or less the first), above it the custom button n - 100 (the first one
// below 100). Kind None when there is no such button.
struct TButtonRef {
    enum Kind { None, Common, Custom } kind = None;
    int index = -1;
};
TButtonRef FindButtonByPosition(int id, int commonCount, int customCount);

// "Caption|Hint" → caption and hint; without "|" the whole text is the caption.
struct TCaptionHint {
    QString caption;
    QString hint;
    bool hasHint = false;
};
TCaptionHint SplitButtonCaption(const QString &text);

// The content as our form shows it. Without hyperlinks: the two characters
// "\n" become a carriage return, unless the text holds ":\" (a path keeps its
// characters). With hyperlinks (HTML painter): "\n" and line feeds become "<br>".
QString EmulationContentText(const QString &content, bool hyperlinks);
// The expanded text without hyperlinks: "\n" always becomes a carriage return.
QString EmulationExpandedText(const QString &text, bool hyperlinks);
// Text for the HTML painter: "\n" (two characters) and line feeds become "<br>".
QString HtmlLineBreaks(const QString &text);
// The line-break conversion of the system's own task dialog: "\\n" becomes
// "\n" (and nothing else changes); otherwise "\n" becomes a line feed.
QString TaskDialogLineBreaks(const QString &text);
// The lines of a command-link caption: one line unless multi-line and the
// caption holds a carriage return, or "\n" without ":\"; lines are trimmed.
QStringList SplitCommandLinkCaption(const QString &caption, bool multiLine);

// Whether a link is opened by the dialog itself (no handler assigned): it holds "://" or "mailto:".
bool IsOpenableLink(const QString &href);

// ---- the dialog component

class TAdvMessageForm;
class TCustomAdvTaskDialog;

class TInputMemoSettings {
public:
    bool WantReturns = false;
    int height() const { return m_height; }
    // Stores the value unless the current one is negative.
    void setHeight(int value)
    {
        if (m_height >= 0)
            m_height = value;
    }

private:
    int m_height = 60;
};

class TCustomAdvTaskDialog {
public:
    explicit TCustomAdvTaskDialog(QWidget *owner = nullptr);
    virtual ~TCustomAdvTaskDialog();
    TCustomAdvTaskDialog(const TCustomAdvTaskDialog &) = delete;
    TCustomAdvTaskDialog &operator=(const TCustomAdvTaskDialog &) = delete;

    QWidget *owner() const { return m_owner; }

    // Texts
    QString Title, Instruction, Content, ExpandedText, ExpandControlText, CollapsControlText, Footer,
        VerificationText;
    TTaskDialogIcon Icon = tiBlank;
    TTaskDialogFooterIcon FooterIcon = tfiBlank;
    QIcon CustomIcon;
    TCommonButtons CommonButtons;
    QStringList CustomButtons;
    QStringList RadioButtons;
    int DefaultButton = 0;
    int DefaultRadioButton = 200;
    TTaskDialogOptions Options;
    TTaskDialogPosition DialogPosition = dpScreenCenter;
    bool ApplicationIsParent = false;
    bool AlwaysOnTop = false;
    TNonNativeDialog NonNativeDialog = nndAuto;
    int NonNativeMinFormWidth = 350;
    int ProgressBarMin = 0, ProgressBarMax = 100;
    bool AutoClose = false;
    int AutoCloseTimeOut = 0;     // milliseconds
    int AutoCloseCounter = 0;     // milliseconds elapsed
    int HelpContext = 0;
    QColor FooterColor{240, 240, 240};
    QColor FooterLineColor{223, 223, 223};
    QColor FooterTextColor;       // invalid: the window text colour
    QColor InstructionTextColor;  // invalid: the default colour, drawn 0, 83, 196
    QColor CommandLinksTextColor{0, 83, 196};
    QColor CommandLinksBorderColor{108, 225, 255};
    QColor CommandLinksBorderColorHot{108, 225, 255};
    bool MultiLineButtons = true;
    int DefaultButtonHeight = 0, DefaultButtonWidth = 0;
    int Tag = 0;
    QString version() const { return QStringLiteral("2.2.3.2"); }

    // Results
    int RadioButtonResult = 0;
    bool VerifyResult = false;

    // Input (used by the input task dialog; inert while InputType is itNoInput)
    TInputType InputType = itNoInput;
    QString InputText;
    QStringList InputItems;
    int InputItemIndex = -2;
    TDateTime InputDateTime = 0;
    int InputDropDownCount = 8;
    int InputMaxLength = 0;
    QPointer<QWidget> InputControl;
    QPointer<QWidget> FocusControl;
    QString DateTimeFormat;
    TInputMemoSettings InputMemoSettings;

    // Events
    std::function<void(TCustomAdvTaskDialog &)> OnDialogCreated;
    std::function<void(TCustomAdvTaskDialog &)> OnDialogTimer;
    std::function<void(TCustomAdvTaskDialog &)> OnAutoClose;
    std::function<void(TCustomAdvTaskDialog &, int buttonId)> OnDialogButtonClick;
    std::function<void(TCustomAdvTaskDialog &, int buttonId)> OnDialogRadioClick;
    std::function<void(TCustomAdvTaskDialog &, const QString &href)> OnDialogHyperlinkClick;
    std::function<void(TCustomAdvTaskDialog &, bool checked)> OnDialogVerifyClick;
    std::function<void(TCustomAdvTaskDialog &, int &pos, TTaskDialogProgressState &state)> OnDialogProgress;
    std::function<void(TCustomAdvTaskDialog &, bool &canClose)> OnDialogClose;
    std::function<void(TCustomAdvTaskDialog &, const QString &text)> OnDialogInputSetText;
    std::function<void(TAdvMessageForm &, QString &text)> OnDialogInputGetText;

    // Shows the dialog modally and returns the identifier of the pressed button.
    virtual int Execute();
    // Shows the form at (x, y) when both are not negative.
    virtual int ExecuteAt(int x, int y);
    void Clear();
    // Closes the form while it is shown.
    void Close();
    // Presses / enables the button the identifier names by position.
    void ClickButton(int buttonId);
    void EnableButton(int buttonId, bool enabled);
    // No shield on our form's buttons.
    void ElevateButton(int, bool) {}

    TAdvMessageForm *DialogForm() const { return m_form; }
    // Sets a text and updates a shown form at once.
    void setContent(const QString &text);
    void setInstruction(const QString &text);
    void setFooter(const QString &text);
    void setExpandedText(const QString &text);
    // The window title while shown (the countdown writes it).
    void setShownTitle(const QString &title);

    // Button factory of the form: subclasses may substitute their own classes.
    virtual QPushButton *CreateButton(QWidget *owner);
    virtual QRadioButton *CreateRadioButton(QWidget *owner);
    virtual void SetButtonCaption(QAbstractButton *button, const QString &text);
    virtual void DoAutoClose();

    // The link rule: opened with the desktop's handler when no handler is assigned.
    void HandleHyperlink(const QString &href);

protected:
    friend class TAdvMessageForm;
    void setShownText(QString &field, const QString &text);
    QWidget *m_owner = nullptr;
    TAdvMessageForm *m_form = nullptr;
    bool m_isInputDialog = false;
};

class TAdvTaskDialog : public TCustomAdvTaskDialog {
public:
    using TCustomAdvTaskDialog::TCustomAdvTaskDialog;
};

// The task dialog with one input field below the content.
class TAdvInputTaskDialog : public TCustomAdvTaskDialog {
public:
    explicit TAdvInputTaskDialog(QWidget *owner = nullptr);

    bool ExpandedDefault = false;
    QString InvalidEntryTitle, InvalidEntryText;
    TTaskDialogInvalidEntryIcon InvalidEntryIcon = tieNone;
    int ValidateData = 0;
    // newValue (in and out), data, the closing result, isValid (in and out).
    std::function<void(TAdvInputTaskDialog &, QString &newValue, int data, int modalResult, bool &isValid)>
        OnValidateInputText;

    // "No custom input control assigned" for itCustom without a control.
    int Execute() override;
};

} // namespace kl
