#pragma once
// The questions, notices, warnings, errors and confirmations of the desktop:
// one task dialog per call, titled with the application title, always in our
// own dialog form, with an optional memory per dialog GUID ("Dialog nicht
// wieder anzeigen", kept in the registry sections "DontShowGUIDS" and
// "DontShowButtons") and an optional countdown that answers by itself.
//
// Two families: the message dialogs with German custom buttons, whose results
// are button positions (TaskDialogExecute and its wrappers), and the library
// message boxes with standard buttons, whose results are standard ids
// (MessageDialogExecute and its wrappers).

#include "kl_datetime.h"
#include "qvtaskdialog.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace kl {

enum TqvTaskDialogFormType { qvftStandard, qvftCTI };

// ---- pure rules

// Whether the memory of a remember kind keeps the answer (a task-dialog id):
// 0 and 3 any; 1 OK, Yes, first custom button; 2 Cancel, No, second custom
// button; 4, 5, 6 only the first, second, third custom button; others none.
bool RememberKindKeeps(int kind, int answerId);
// The buttons disabled while "Dialog nicht wieder anzeigen" is ticked, as ids
// for the position lookup: custom buttons 100 + i, standard buttons by
// position 1, 2, 3. Kinds 1 and 4 the second and third, 2 and 5 the first and
// third, 6 the first and second (so the kept third stays available).
QList<int> RememberKindDisabledButtons(int kind, bool customButtons);
// The remaining time of a countdown as the title shows it ("nn:ss").
QString CountdownText(TDateTime remaining);
// "<title> (nn:ss)".
QString CountdownTitle(const QString &originalTitle, TDateTime remaining);
// The moment a countdown of the given seconds ends; EConvertError for an hour or more.
TDateTime CountdownEnd(TDateTime now, int seconds);
// The id handed to ClickButton when a countdown expires. A negative value
// stands for its absolute value; No (7) and Cancel (2) press that button where
// the dialog has it (meanings: the standard id of each button in order, custom
// buttons answering 100 + i, standard ones found by position); any other
// value presses the first button.
int CountdownClickId(int timeoutButton, const QList<int> &meanings, bool customButtons);
// The custom captions TaskDialogCommonButtons makes of a set of standard
// buttons: Yes "&Ja", No "&Nein", OK "&Ok", Retry "&Wiederholen", Cancel
// "&Abbrechen", Close "Beenden", in this order; meanings gets their standard ids.
QStringList CommonButtonsAsCaptions(TCommonButtons buttons, QList<int> *meanings = nullptr);
// The standard id of a chosen position of those captions (6, 7, 1, 2, 4, 8;
// any other combination the position itself; -1 stays -1).
int CommonButtonsAnswer(TCommonButtons buttons, int position);
// The content with the database-driver explanation appended once (after two
// carriage returns) when it names the driver error "-340. Driver ID is not defined.".
QString AppendDriverExplanation(const QString &content);
// The result position of a task-dialog id: 2 (cancel) and a dialog closed from
// outside give -1, custom ids 100 + i give i.
int TaskDialogResultPosition(int id, bool canceled);
// The program's registry key of a section: "Software\<program file name>\<section>".
QString AppRegistryKey(const QString &section);
// The application title: the program title, else the application name.
QString KLApplicationTitle();

// ---- the dialog

class TqvTaskDialog : public TAdvTaskDialog {
public:
    explicit TqvTaskDialog(QWidget *owner = nullptr);
    ~TqvTaskDialog() override;

    bool TimeOutActive = false;
    TDateTime TimeOut = 0;
    int TimeOutButton = 0;
    QString TimeOutTitleOriginal;
    QString TimeOutMessagetext;
    TqvTaskDialogFormType FormType = qvftStandard;
    bool Canceled = false;
    // The standard id each button stands for (countdown target lookup).
    QList<int> ButtonMeanings;
    bool CustomButtonMode = true;

    // Starts the countdown (the dialog's title must be set); EConvertError for an hour or more.
    void StartCountdown(int seconds, int timeoutButton);
    // One countdown step: the title with the remaining time; at "00:00" the button is pressed.
    void CountdownStep();
    // Disables / enables the buttons the remember kind (Tag) excludes.
    void ApplyVerifyRule(bool checked);

    // The dialogs now running (CloseMessageDialogs).
    static const QList<TqvTaskDialog *> &Running();
};

// ---- the message dialogs (custom German buttons)

// The 0-based position of the chosen button, -1 when cancelled. An icon
// object, when given, replaces the standard icon. Raises before showing for a
// countdown of an hour or more.
int TaskDialogExecute(const QString &content, const QString &instruction, TTaskDialogIcon icon,
                      const QStringList &buttons, int defaultPos, const QString &guid, int rememberKind,
                      bool commandLinks, const QString &footer, const QIcon &iconObject, QWidget *owner,
                      TTaskDialogFooterIcon footerIcon, int countdownSecs, int timeoutButton,
                      TqvTaskDialogFormType formType);
// The same with a named icon (the standard icon for a name that is no picture).
int TaskDialogButtons(const QString &content, const QString &instruction, const QString &iconName,
                      const QStringList &buttons, int defaultPos, const QString &guid, int rememberKind,
                      bool commandLinks, const QString &footer, QWidget *owner, TTaskDialogFooterIcon footerIcon,
                      int countdownSecs, int timeoutButton, TqvTaskDialogFormType formType);
// Standard buttons as German custom buttons; the answer as a standard id.
int TaskDialogCommonButtons(const QString &content, const QString &instruction, TTaskDialogIcon icon,
                            TCommonButtons buttons, const QString &guid, int rememberKind, const QIcon &iconObject,
                            QWidget *owner, int countdownSecs, int timeoutButton, int defaultPos);
int TaskDialogMessage(const QString &content, const QString &instruction, const QString &iconName,
                      TCommonButtons buttons, const QString &guid, int rememberKind, QWidget *owner,
                      int countdownSecs, int timeoutButton, int defaultPos);

bool AskYesNo(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int kind,
              const QString &iconName = {}, int secs = 0, int defaultPos = 0);
bool AskYesNoQuestion(const QString &text, const QString &caption, const QString &guid, int kind,
                      const QString &iconName = {}, QWidget *owner = nullptr, int secs = 0, int defaultPos = 0);
bool AskYesNoNoOwner(const QString &text, const QString &caption, const QString &guid, int kind, int secs = 0,
                     int defaultPos = 0);
int AskYesNoCancel(QWidget *owner, const QString &text, const QString &caption = {}, const QString &guid = {},
                   int kind = 0, const QString &iconName = {});
void ShowInfoMessage(const QString &text, const QString &caption, const QString &guid, const QString &iconName = {},
                     QWidget *owner = nullptr);
void ShowInfoMessageOwner(QWidget *owner, const QString &text, const QString &caption = {},
                          const QString &guid = {}, const QString &iconName = {});
void ShowInfoMessageTimed(const QString &text, const QString &caption, const QString &guid,
                          const QString &iconName, QWidget *owner, int secs);
void ShowWarningOk(const QString &text, const QString &caption, const QString &guid, int secs = 0);
void ShowWarningOkOwner(QWidget *owner, const QString &text, const QString &caption = {}, const QString &guid = {},
                        int secs = 0);
bool AskWarningYesNo(const QString &text, const QString &caption, const QString &guid, int kind,
                     QWidget *owner = nullptr, int secs = 0);
int ShowWarningMessage(const QString &text, const QString &caption, const QString &guid, int kind);
int AskConfirmation(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int kind,
                    const QString &iconName, int secs = 0);
int AskConfirmationIcon(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int kind,
                        const QIcon &iconObject, int secs = 0);
bool AskErrorYesNo(const QString &text, const QString &caption, const QString &guid, int kind);
void ShowErrorMessage(const QString &text, const QString &caption, const QString &guid, QWidget *owner = nullptr,
                      int secs = 0);
void ShowErrorMessageOwner(QWidget *owner, const QString &text, const QString &caption = {},
                           const QString &guid = {}, int secs = 0);
// Three command links "&Speichern", "Zurück", "&Nicht speichern"; the position, -1 on Escape.
int AskSaveChanges(const QString &text = {}, const QString &caption = {}, const QString &guid = {}, int kind = 0,
                   QWidget *owner = nullptr);
int AskSaveChangesOnClose(const QString &text = {}, const QString &caption = {}, const QString &guid = {},
                          int kind = 0, QWidget *owner = nullptr);
// Closes the running dialogs of the kind; their calls return -1.
void CloseMessageDialogs(TqvTaskDialogFormType formType);

// ---- the library message boxes (standard buttons)

// The standard id of the chosen button (1, 2, 4, 6, 7, 3), 2 for Escape; the
// remembered id when the memory suppresses the dialog.
int MessageDialogExecute(const QString &content, const QString &instruction, TTaskDialogIcon icon,
                         TCommonButtons buttons, const QString &guid, int rememberKind, const QIcon &iconObject,
                         QWidget *owner, int countdownSecs, int timeoutButton, int defaultId);
int MessageDialogRes(const QString &content, const QString &instruction, const QString &iconName,
                     TCommonButtons buttons, const QString &guid, int rememberKind, QWidget *owner,
                     int countdownSecs, int timeoutButton, int defaultId);
bool AskYesNoDialog(QWidget *owner, const QString &text, const QString &caption = {}, const QString &guid = {},
                    int kind = 0, const QString &iconName = {}, int secs = 0, int defaultId = 0);
void ShowInfoDialog(const QString &text, const QString &caption = {}, const QString &guid = {},
                    const QString &iconName = {}, QWidget *owner = nullptr);
void ShowInfoDialogFor(QWidget *owner, const QString &text, const QString &caption = {}, const QString &guid = {},
                       const QString &iconName = {});
void ShowInfoDialogTimed(const QString &text, const QString &caption, const QString &guid, const QString &iconName,
                         QWidget *owner, int secs);
int AskConfirmationDialog(const QString &text, const QString &caption = {}, const QString &guid = {}, int kind = 0,
                          const QIcon &iconObject = {}, int secs = 0);
void ShowErrorDialog(const QString &text, const QString &caption = {}, const QString &guid = {},
                     QWidget *owner = nullptr, int secs = 0);
void ShowErrorDialogFor(QWidget *owner, const QString &text, const QString &caption = {}, const QString &guid = {},
                        int secs = 0);

} // namespace kl
