#include "kldialogsext.h"

#include "businessterms.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_desktop.h"
#include "kl_dialogicons.h"
#include "kl_formplacement.h"
#include "kl_hintwindow.h"
#include "kl_registry.h"
#include "kl_sysutils.h"
#include "klfuncs_startup.h"
#include "qvtaskdialogform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace kl {

namespace {

const QString kDriverError = QStringLiteral("-340. Driver ID is not defined.");
const QString kDriverExplanation = QStringLiteral(
    "Die Verbindung zur Datenbank konnte nicht hergestellt werden. Im Regelfall wird dies von der Firewall oder vom "
    "Virenscanner verursacht. Bitte prüfen Sie die entsprechenden Programme und nehmen ggf. den Vantrel in deren "
    "Whitelist auf.");
const QString kDontShowText = QStringLiteral("Dialog nicht wieder anzeigen");
const QString kSectionFlags = QStringLiteral("DontShowGUIDS");
const QString kSectionButtons = QStringLiteral("DontShowButtons");

QList<TqvTaskDialog *> &running()
{
    static QList<TqvTaskDialog *> list;
    return list;
}

// The owner of a dialog when the caller names none: the active window when it is visible.
// The owner of a message: the given one; else the visible main form; else the
// visible active form unless it is a side-panel form. The splash screen never
// owns a message. The current hint note is hidden first.
QWidget *resolveOwner(QWidget *owner)
{
    HideCurrentHintwindow();
    if (!owner) {
        QWidget *mainForm = KLMainForm();
        QWidget *active = QApplication::activeWindow();
        if (mainForm && mainForm->isVisible())
            owner = mainForm;
        else if (active && active->isVisible() && !IsSidePanelForm(active))
            owner = active;
    }
    if (owner
        && (owner->objectName() == QStringLiteral("FrmSplash") || KLFormClassName(owner) == QStringLiteral("TFrmSplash")))
        return nullptr;
    return owner;
}

// The suppression memory of one dialog GUID.
struct Memory {
    bool flag = false;
    int button = 7;
};

Memory readMemory(const QString &guid)
{
    Memory m;
    const auto store = CurrentRegistryStore();
    if (const auto v = store->readValue(HKEY_CURRENT_USER, AppRegistryKey(kSectionFlags), guid))
        m.flag = v->type == TRegDataType::rdInteger ? v->dword != 0 : v->text.compare(u"True", Qt::CaseInsensitive) == 0;
    if (const auto v = store->readValue(HKEY_CURRENT_USER, AppRegistryKey(kSectionButtons), guid);
        v && v->type == TRegDataType::rdInteger)
        m.button = int(v->dword);
    return m;
}

void writeMemory(const QString &guid, const int *button, bool flag)
{
    TRegistry reg(HKEY_CURRENT_USER);
    if (reg.OpenKey(QStringLiteral("\\") + AppRegistryKey(kSectionFlags), true))
        reg.WriteBool(guid, flag);
    if (button && reg.OpenKey(QStringLiteral("\\") + AppRegistryKey(kSectionButtons), true))
        reg.WriteInteger(guid, *button);
}

// Shows the dialog unless the memory of the GUID suppresses it; keeps the
// answer as the remember kind allows. The task dialog's id, or the remembered one.
int executeWithMemory(TqvTaskDialog &dialog, const QString &guid, int kind)
{
    if (guid.isEmpty())
        return dialog.Execute();
    dialog.VerificationText = kDontShowText;
    dialog.VerifyResult = false;
    const Memory m = readMemory(guid);
    if (m.flag && !CurrentDesktopHost()->isShiftDown())
        return m.button;
    const int id = dialog.Execute();
    if (id != 2 && !dialog.Canceled) {
        if (RememberKindKeeps(kind, id))
            writeMemory(guid, &id, dialog.VerifyResult);
        else
            writeMemory(guid, nullptr, false);
    }
    return id;
}

// The settings every dialog of both families shares.
void prepare(TqvTaskDialog &dialog, int kind, QWidget *owner, const QString &content, const QString &instruction,
             TTaskDialogIcon icon, const QIcon &iconObject)
{
    dialog.ApplicationIsParent = owner == nullptr;
    dialog.Tag = kind;
    dialog.Title = KLApplicationTitle();
    dialog.Options = {doAllowDialogCancel};
    dialog.Content = content;
    dialog.Instruction = instruction;
    dialog.NonNativeMinFormWidth = 400;
    dialog.NonNativeDialog = nndAlways;
    dialog.Icon = icon;
    if (!iconObject.isNull())
        dialog.CustomIcon = iconObject;
    dialog.OnDialogVerifyClick = [](TCustomAdvTaskDialog &d, bool checked) {
        static_cast<TqvTaskDialog &>(d).ApplyVerifyRule(checked);
    };
}

// A library box writes in the font of the program's forms: name and size of
// the active form, then of the main form (whose values win when both exist).
void takeProgramFont(TAdvMessageForm &form)
{
    QFont font = form.font();
    bool taken = false;
    for (const QWidget *source : {static_cast<const QWidget *>(QApplication::activeWindow()),
                                  static_cast<const QWidget *>(KLMainForm())}) {
        if (!source || source == &form)
            continue;
        const QFont from = source->font();
        font.setFamily(from.family());
        if (from.pointSizeF() > 0)
            font.setPointSizeF(from.pointSizeF());
        else
            font.setPixelSize(from.pixelSize());
        taken = true;
    }
    if (taken)
        form.SetBodyFont(font);
}

QString orDefault(const QString &value, const char16_t *fallback)
{
    return value.isEmpty() ? QString::fromUtf16(fallback) : value;
}

} // namespace

// ---- pure rules

bool RememberKindKeeps(int kind, int answerId)
{
    switch (kind) {
    case 0:
    case 3: return true;
    case 1: return answerId == 1 || answerId == 6 || answerId == 100;
    case 2: return answerId == 2 || answerId == 7 || answerId == 101;
    case 4: return answerId == 100;
    case 5: return answerId == 101;
    case 6: return answerId == 102;
    default: return false;
    }
}

QList<int> RememberKindDisabledButtons(int kind, bool customButtons)
{
    const int base = customButtons ? 100 : 1;
    switch (kind) {
    case 1:
    case 4: return {base + 1, base + 2};
    case 2:
    case 5: return {base, base + 2};
    case 6: return {base, base + 1};
    default: return {};
    }
}

QString CountdownText(TDateTime remaining)
{
    return FormatDateTime(QStringLiteral("nn:ss"), remaining);
}

QString CountdownTitle(const QString &originalTitle, TDateTime remaining)
{
    return originalTitle + QStringLiteral(" (") + CountdownText(remaining) + u')';
}

TDateTime CountdownEnd(TDateTime now, int seconds)
{
    return TDateTime(now.days() + EncodeTime(0, seconds / 60, seconds % 60).days());
}

int CountdownClickId(int timeoutButton, const QList<int> &meanings, bool customButtons)
{
    const int id = timeoutButton < 0 ? -timeoutButton : timeoutButton;
    if (id == 2 || id == 7) {
        const qsizetype index = meanings.indexOf(id);
        if (index >= 0)
            return customButtons ? 100 + int(index) : int(index) + 1;
    }
    return 1;
}

QStringList CommonButtonsAsCaptions(TCommonButtons buttons, QList<int> *meanings)
{
    struct Row {
        TCommonButton button;
        const char16_t *caption;
        int id;
    };
    static const Row rows[] = {{cbYes, u"&Ja", 6},          {cbNo, u"&Nein", 7},        {cbOK, u"&Ok", 1},
                               {cbRetry, u"&Wiederholen", 4}, {cbCancel, u"&Abbrechen", 2}, {cbClose, u"Beenden", 8}};
    QStringList captions;
    for (const Row &r : rows)
        if (buttons.contains(r.button)) {
            captions.append(QString::fromUtf16(r.caption));
            if (meanings)
                meanings->append(r.id);
        }
    return captions;
}

int CommonButtonsAnswer(TCommonButtons buttons, int position)
{
    const bool yes = buttons.contains(cbYes), no = buttons.contains(cbNo), ok = buttons.contains(cbOK),
               cancel = buttons.contains(cbCancel);
    if (position == 0 && yes)
        return 6;
    if (position == 1 && yes && no)
        return 7;
    if (position == 0 && ok && cancel)
        return 1;
    if ((position == 1 && ok && cancel) || (position == 2 && yes && no && cancel))
        return 2;
    if (position == 2 && yes && no && buttons.contains(cbRetry))
        return 4;
    if (position == 2 && yes && no && buttons.contains(cbClose))
        return 8;
    return position;
}

QString AppendDriverExplanation(const QString &content)
{
    if (!content.contains(kDriverError))
        return content;
    return content + QStringLiteral("\r\r") + kDriverExplanation;
}

int TaskDialogResultPosition(int id, bool canceled)
{
    if (canceled || id == 2)
        return -1;
    return id >= 100 ? id - 100 : id;
}

QString AppRegistryKey(const QString &section)
{
    return QStringLiteral("Software\\") + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
           + u'\\' + section;
}

QString KLApplicationTitle()
{
    return KLProgramTitle.isEmpty() ? QCoreApplication::applicationName() : KLProgramTitle;
}

// ---- the dialog

TqvTaskDialog::TqvTaskDialog(QWidget *owner) : TAdvTaskDialog(owner)
{
    running().append(this);
}

TqvTaskDialog::~TqvTaskDialog()
{
    running().removeAll(this);
}

const QList<TqvTaskDialog *> &TqvTaskDialog::Running()
{
    return running();
}

void TqvTaskDialog::StartCountdown(int seconds, int timeoutButton)
{
    TimeOut = CountdownEnd(Now(), seconds);
    TimeOutActive = true;
    TimeOutTitleOriginal = Title;
    TimeOutMessagetext = Content;
    TimeOutButton = timeoutButton;
    Options.include(doTimer);
    OnDialogTimer = [](TCustomAdvTaskDialog &d) { static_cast<TqvTaskDialog &>(d).CountdownStep(); };
}

void TqvTaskDialog::CountdownStep()
{
    if (!TimeOutActive)
        return;
    const TDateTime remaining(TimeOut.days() - Now().days());
    setShownTitle(CountdownTitle(TimeOutTitleOriginal, remaining));
    if (CountdownText(remaining) == QStringLiteral("00:00")) {
        TimeOutActive = false;
        const int id = CountdownClickId(TimeOutButton, ButtonMeanings, CustomButtonMode);
        EnableButton(id, true);
        ClickButton(id);
    }
}

void TqvTaskDialog::ApplyVerifyRule(bool checked)
{
    if (Tag != 1 && Tag != 2 && Tag != 4 && Tag != 5 && Tag != 6)
        return;
    for (int id : RememberKindDisabledButtons(Tag, CustomButtonMode)) {
        // Only buttons the dialog has; the lookup would fall back to the first one.
        const bool exists = CustomButtonMode ? id - 100 < CustomButtons.size() : id <= CommonButtons.count();
        if (exists)
            EnableButton(id, !checked);
    }
}

// ---- the message dialogs

namespace {

// The message dialog; meanings names the standard id of each custom button
// where the buttons stand for standard ones (the countdown finds No and Cancel).
int executeCustomButtons(const QString &content, const QString &instruction, TTaskDialogIcon icon,
                         const QStringList &buttons, int defaultPos, const QString &guid, int rememberKind,
                         bool commandLinks, const QString &footer, const QIcon &iconObject, QWidget *owner,
                         TTaskDialogFooterIcon footerIcon, int countdownSecs, int timeoutButton,
                         TqvTaskDialogFormType formType, const QList<int> &meanings)
{
    const QString text = AppendDriverExplanation(KLTranslateBusinessTerms(content));
    QPointer<QWidget> focused = QApplication::focusWidget();
    // The message comes in front of the program's stay-on-top windows.
    const TKLTopMostsNormalized topMosts;
    owner = resolveOwner(owner);
    TqvTaskDialog dialog(owner);
    dialog.FormType = formType;
    prepare(dialog, rememberKind, owner, text, KLTranslateBusinessTerms(instruction), icon, iconObject);
    dialog.DialogPosition =
        owner && owner->isVisible() && !IsSidePanelForm(owner) ? dpOwnerFormCenter : dpOwnerFormMonitorCenter;
    if (commandLinks)
        dialog.Options.include(doCommandLinks);
    for (const QString &caption : buttons)
        dialog.CustomButtons.append(KLTranslateBusinessTerms(caption));
    dialog.DefaultButton = 100 + defaultPos;
    if (!footer.isEmpty()) {
        dialog.Footer = footer;
        dialog.FooterIcon = footerIcon;
    }
    dialog.CustomButtonMode = true;
    dialog.ButtonMeanings = meanings;
    if (countdownSecs > 0)
        dialog.StartCountdown(countdownSecs, timeoutButton);
    const int id = executeWithMemory(dialog, guid, rememberKind);
    if (focused)
        focused->setFocus();
    return TaskDialogResultPosition(id, dialog.Canceled);
}

} // namespace

int TaskDialogExecute(const QString &content, const QString &instruction, TTaskDialogIcon icon,
                      const QStringList &buttons, int defaultPos, const QString &guid, int rememberKind,
                      bool commandLinks, const QString &footer, const QIcon &iconObject, QWidget *owner,
                      TTaskDialogFooterIcon footerIcon, int countdownSecs, int timeoutButton,
                      TqvTaskDialogFormType formType)
{
    return executeCustomButtons(content, instruction, icon, buttons, defaultPos, guid, rememberKind, commandLinks,
                                footer, iconObject, owner, footerIcon, countdownSecs, timeoutButton, formType, {});
}

int TaskDialogButtons(const QString &content, const QString &instruction, const QString &iconName,
                      const QStringList &buttons, int defaultPos, const QString &guid, int rememberKind,
                      bool commandLinks, const QString &footer, QWidget *owner, TTaskDialogFooterIcon footerIcon,
                      int countdownSecs, int timeoutButton, TqvTaskDialogFormType formType)
{
    return TaskDialogExecute(content, instruction, tiQuestion, buttons, defaultPos, guid, rememberKind, commandLinks,
                             footer, LoadDialogIcon(iconName), owner, footerIcon, countdownSecs, timeoutButton,
                             formType);
}

int TaskDialogCommonButtons(const QString &content, const QString &instruction, TTaskDialogIcon icon,
                            TCommonButtons buttons, const QString &guid, int rememberKind, const QIcon &iconObject,
                            QWidget *owner, int countdownSecs, int timeoutButton, int defaultPos)
{
    QList<int> meanings;
    const QStringList captions = CommonButtonsAsCaptions(buttons, &meanings);
    const int position = executeCustomButtons(content, instruction, icon, captions, defaultPos, guid, rememberKind,
                                              false, {}, iconObject, owner, tfiBlank, countdownSecs, timeoutButton,
                                              qvftStandard, meanings);
    if (position < 0)
        return -1;
    return CommonButtonsAnswer(buttons, position);
}

int TaskDialogMessage(const QString &content, const QString &instruction, const QString &iconName,
                      TCommonButtons buttons, const QString &guid, int rememberKind, QWidget *owner,
                      int countdownSecs, int timeoutButton, int defaultPos)
{
    return TaskDialogCommonButtons(content, instruction, tiQuestion, buttons, guid, rememberKind,
                                   LoadDialogIcon(iconName), owner, countdownSecs, timeoutButton, defaultPos);
}

bool AskYesNo(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int kind,
              const QString &iconName, int secs, int defaultPos)
{
    return TaskDialogMessage(text, orDefault(caption, u"Frage"), orDefault(iconName, u"icoQuestion"),
                             {cbYes, cbNo}, guid, kind, owner, secs, 6, defaultPos == 1 ? 1 : 0)
           == 6;
}

bool AskYesNoQuestion(const QString &text, const QString &caption, const QString &guid, int kind,
                      const QString &iconName, QWidget *owner, int secs, int defaultPos)
{
    return AskYesNo(owner, text, caption, guid, kind, iconName, secs, defaultPos);
}

bool AskYesNoNoOwner(const QString &text, const QString &caption, const QString &guid, int kind, int secs,
                     int defaultPos)
{
    return AskYesNo(nullptr, text, caption, guid, kind, QStringLiteral("icoQuestion"), secs, defaultPos);
}

int AskYesNoCancel(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int kind,
                   const QString &iconName)
{
    return TaskDialogMessage(text, orDefault(caption, u"Frage"), orDefault(iconName, u"icoQuestion"),
                             {cbYes, cbNo, cbCancel}, guid, kind, owner, 0, 0, 0);
}

void ShowInfoMessage(const QString &text, const QString &caption, const QString &guid, const QString &iconName,
                     QWidget *owner)
{
    ShowInfoMessageTimed(text, caption, guid, iconName, owner, 0);
}

void ShowInfoMessageOwner(QWidget *owner, const QString &text, const QString &caption, const QString &guid,
                          const QString &iconName)
{
    ShowInfoMessageTimed(text, caption, guid, iconName, owner, 0);
}

void ShowInfoMessageTimed(const QString &text, const QString &caption, const QString &guid,
                          const QString &iconName, QWidget *owner, int secs)
{
    TaskDialogMessage(text, orDefault(caption, u"Hinweis"), orDefault(iconName, u"icoInfo"), {cbOK}, guid, 0, owner,
                      secs, 1, 0);
}

void ShowWarningOk(const QString &text, const QString &caption, const QString &guid, int secs)
{
    ShowWarningOkOwner(nullptr, text, caption, guid, secs);
}

void ShowWarningOkOwner(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int secs)
{
    TaskDialogMessage(text, orDefault(caption, u"Warnung"), QStringLiteral("icoWarning"), {cbOK}, guid, 0, owner,
                      secs, 1, 0);
}

bool AskWarningYesNo(const QString &text, const QString &caption, const QString &guid, int kind, QWidget *owner,
                     int secs)
{
    return TaskDialogMessage(text, orDefault(caption, u"Warnung"), QStringLiteral("icoWarning"),
                             {cbYes, cbNo, cbCancel}, guid, kind, owner, secs, 0, 0)
           == 6;
}

int ShowWarningMessage(const QString &text, const QString &caption, const QString &guid, int kind)
{
    return TaskDialogMessage(text, orDefault(caption, u"Warnung"), QStringLiteral("icoWarning"),
                             {cbYes, cbNo, cbCancel}, guid, kind, nullptr, 0, 0, 0);
}

int AskConfirmation(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int kind,
                    const QString &iconName, int secs)
{
    return TaskDialogMessage(text, orDefault(caption, u"Bestätigung"), iconName, {cbYes, cbNo, cbCancel}, guid, kind,
                             owner, secs, 6, 0);
}

int AskConfirmationIcon(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int kind,
                        const QIcon &iconObject, int secs)
{
    return TaskDialogCommonButtons(text, orDefault(caption, u"Bestätigung"), tiQuestion, {cbYes, cbNo, cbCancel},
                                   guid, kind, iconObject, owner, secs, 6, 0);
}

bool AskErrorYesNo(const QString &text, const QString &caption, const QString &guid, int kind)
{
    return TaskDialogMessage(text, orDefault(caption, u"Fehler"), QStringLiteral("icoError"),
                             {cbYes, cbNo, cbCancel}, guid, kind, nullptr, 0, 0, 0)
           == 6;
}

void ShowErrorMessage(const QString &text, const QString &caption, const QString &guid, QWidget *owner, int secs)
{
    TaskDialogMessage(text, orDefault(caption, u"Fehler"), QStringLiteral("icoError"), {cbOK}, guid, 0, owner, secs,
                      0, 0);
}

void ShowErrorMessageOwner(QWidget *owner, const QString &text, const QString &caption, const QString &guid,
                           int secs)
{
    ShowErrorMessage(text, caption, guid, owner, secs);
}

int AskSaveChanges(const QString &text, const QString &caption, const QString &guid, int kind, QWidget *owner)
{
    return TaskDialogButtons(
        orDefault(text, u"Sie haben Änderungen vorgenommen, wollen Sie diese Änderungen speichern?"),
        orDefault(caption, u"Änderungen speichern"), QStringLiteral("icoSave"),
        {QStringLiteral("&Speichern"), QStringLiteral("Zurück"), QStringLiteral("&Nicht speichern")}, 0, guid, kind,
        true, QStringLiteral("Wenn Sie \"Nicht speichern\" wählen, werden Ihre Änderungen verworfen."), owner,
        tfiWarning, 0, 0, qvftStandard);
}

int AskSaveChangesOnClose(const QString &text, const QString &caption, const QString &guid, int kind,
                          QWidget *owner)
{
    return TaskDialogButtons(orDefault(text, u"Sie haben Ihre Änderungen noch nicht gespeichert.\r\n\r\nWollen Sie "
                                             u"die Änderungen vor dem Beenden noch speichern?"),
                             orDefault(caption, u"Änderungen speichern"), QStringLiteral("icoSave"),
                             {QStringLiteral("&Speichern und schließen"), QStringLiteral("Zurück"),
                              QStringLiteral("Änderungen &verwerfen und schließen")},
                             0, guid, kind, true, {}, owner, tfiBlank, 0, 0, qvftStandard);
}

void CloseMessageDialogs(TqvTaskDialogFormType formType)
{
    const QList<TqvTaskDialog *> dialogs = running();
    for (TqvTaskDialog *d : dialogs)
        if (d->FormType == formType && d->DialogForm()) {
            d->DefaultButton = -1;
            d->Canceled = true;
            d->Close();
        }
}

// ---- the library message boxes

int MessageDialogExecute(const QString &content, const QString &instruction, TTaskDialogIcon icon,
                         TCommonButtons buttons, const QString &guid, int rememberKind, const QIcon &iconObject,
                         QWidget *owner, int countdownSecs, int timeoutButton, int defaultId)
{
    QString text = AppendDriverExplanation(content);
    QPointer<QWidget> focused = QApplication::focusWidget();
    owner = resolveOwner(owner);
    TqvTaskDialog dialog(owner);
    if (!text.isEmpty())
        text += u'\n';
    if (!instruction.isEmpty())
        text += u'\n';
    prepare(dialog, rememberKind, owner, text, instruction, icon, iconObject);
    dialog.DialogPosition = owner && owner->isVisible() ? dpOwnerFormCenter : dpMousePostionMonitorCenter;
    dialog.AlwaysOnTop = owner && ((owner->windowFlags() & Qt::WindowStaysOnTopHint) || !owner->parentWidget());
    dialog.CommonButtons = buttons;
    dialog.DefaultButton = defaultId;
    dialog.OnDialogCreated = [](TCustomAdvTaskDialog &d) {
        if (TAdvMessageForm *form = d.DialogForm()) {
            takeProgramFont(*form);
            // On a visible owner, else in the middle of the work area.
            PlaceFormOnOwner(form);
        }
    };
    dialog.CustomButtonMode = false;
    for (TCommonButton b : {cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose})
        if (buttons.contains(b))
            dialog.ButtonMeanings.append(EmulationButtonResult(b));
    if (countdownSecs > 0)
        dialog.StartCountdown(countdownSecs, timeoutButton);
    const int id = executeWithMemory(dialog, guid, rememberKind);
    if (focused)
        focused->setFocus();
    return dialog.Canceled ? -1 : id;
}

int MessageDialogRes(const QString &content, const QString &instruction, const QString &iconName,
                     TCommonButtons buttons, const QString &guid, int rememberKind, QWidget *owner,
                     int countdownSecs, int timeoutButton, int defaultId)
{
    return MessageDialogExecute(content, instruction, tiQuestion, buttons, guid, rememberKind,
                                LoadDialogIcon(iconName), owner, countdownSecs, timeoutButton, defaultId);
}

bool AskYesNoDialog(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int kind,
                    const QString &iconName, int secs, int defaultId)
{
    return MessageDialogRes(text, orDefault(caption, u"Frage"), orDefault(iconName, u"icoQuestion"), {cbYes, cbNo},
                            guid, kind, owner, secs, 6, defaultId)
           == 6;
}

void ShowInfoDialog(const QString &text, const QString &caption, const QString &guid, const QString &iconName,
                    QWidget *owner)
{
    ShowInfoDialogTimed(text, caption, guid, iconName, owner, 0);
}

void ShowInfoDialogFor(QWidget *owner, const QString &text, const QString &caption, const QString &guid,
                       const QString &iconName)
{
    ShowInfoDialogTimed(text, caption, guid, iconName, owner, 0);
}

void ShowInfoDialogTimed(const QString &text, const QString &caption, const QString &guid, const QString &iconName,
                         QWidget *owner, int secs)
{
    MessageDialogRes(text, orDefault(caption, u"Hinweis"), orDefault(iconName, u"icoInfo"), {cbOK}, guid, 0, owner,
                     secs, 1, 0);
}

int AskConfirmationDialog(const QString &text, const QString &caption, const QString &guid, int kind,
                          const QIcon &iconObject, int secs)
{
    const QIcon icon = iconObject.isNull() ? LoadDialogIcon(QStringLiteral("icoQuestion")) : iconObject;
    return MessageDialogExecute(text, orDefault(caption, u"Bestätigung"), tiQuestion, {cbYes, cbNo, cbCancel}, guid,
                                kind, icon, nullptr, secs, 6, 0);
}

void ShowErrorDialog(const QString &text, const QString &caption, const QString &guid, QWidget *owner, int secs)
{
    MessageDialogRes(text, orDefault(caption, u"Fehler"), QStringLiteral("icoError"), {cbOK}, guid, 0, owner, secs, 0,
                     0);
}

void ShowErrorDialogFor(QWidget *owner, const QString &text, const QString &caption, const QString &guid, int secs)
{
    ShowErrorDialog(text, caption, guid, owner, secs);
}

} // namespace kl
