// The dialogs of the desktop foundations with sample texts.
#include "viewhost_dialogs.h"

#include "kl_desktop.h"
#include "kl_desktopalert.h"
#include "kl_dialogicons.h"
#include "kl_hintwindow.h"
#include "kl_inputdialogs.h"
#include "kl_notifier.h"
#include "qvtaskdialog.h"

#include <QTextStream>
#include <QWidget>

namespace kl::viewhost {

namespace {

// What the person chose, on standard output.
void tell(const QString &line)
{
    // The stream lives for this one call, and its destructor writes the buffered line out. An
    // answer is therefore on standard output by the time tell returns, before the next dialog can
    // open.
    QTextStream out(stdout);
    out << line << '\n';
}

// The value is told only after OK; on cancel it is dropped, whatever the dialog left in it.
void tellInput(bool ok, const QString &value)
{
    tell(ok ? QStringLiteral("OK: ") + value : QStringLiteral("Abgebrochen"));
}

// A sample task dialog: instruction, content, icon, custom buttons and footer,
// optionally with command links and a check box; the answer is told.
struct TaskDialogSample {
    // The openers fill this struct by position, so the order of the fields is part of its use: a
    // field put in between shifts the values of every sample after it.
    QString instruction;
    QString content;
    QString icon;
    QStringList buttons;
    QString footer;
    TTaskDialogFooterIcon footerIcon = tfiBlank;
    bool commandLinks = false;
    QString verification;
};

void showTaskDialog(QWidget *owner, const TaskDialogSample &sample)
{
    // The dialog lives on the stack and is gone when this function returns, which is why its
    // callers have no window to hand back.
    TAdvTaskDialog dialog(owner);
    dialog.Title = QStringLiteral("Vantrel");
    dialog.Instruction = sample.instruction;
    dialog.Content = sample.content;
    dialog.CustomIcon = LoadDialogIcon(sample.icon);
    dialog.CustomButtons = sample.buttons;
    dialog.Footer = sample.footer;
    dialog.FooterIcon = sample.footerIcon;
    // The options are replaced only for command links; otherwise the dialog keeps its own
    // defaults.
    if (sample.commandLinks)
        dialog.Options = {doCommandLinks};
    dialog.VerificationText = sample.verification;
    // Execute returns once the dialog is answered, and its number is told as it is, without being
    // turned into a button text.
    tell(QStringLiteral("Antwort: %1").arg(dialog.Execute()));
}

} // namespace

QWidget *OpenTaskDialog(const TViewhostContext &, QWidget *owner)
{
    // The values follow the fields of TaskDialogSample: false leaves the two answers as ordinary
    // buttons, and the last text labels the check box.
    showTaskDialog(owner, {QStringLiteral("Änderungen übernehmen?"),
                           QStringLiteral("Die geänderten Stundensätze gelten ab dem 01.03.2026.\\nÄltere Buchungen "
                                          "bleiben unverändert."),
                           QStringLiteral("icoQuestion"),
                           {QStringLiteral("&Ja"), QStringLiteral("&Nein")},
                           QStringLiteral("Mehr dazu im Handbuch."),
                           tfiInformation,
                           false,
                           QStringLiteral("Dialog nicht wieder anzeigen")});
    return nullptr;
}

QWidget *OpenCommandLinksDialog(const TViewhostContext &, QWidget *owner)
{
    // Here true turns the three custom buttons into command links, and the empty last text leaves
    // the sample without a check box label.
    showTaskDialog(owner, {QStringLiteral("Rechnung buchen"),
                           QStringLiteral("Die Rechnung 2026-0042 ist noch ein Entwurf."),
                           QStringLiteral("icoSave"),
                           {QStringLiteral("&Buchen\\nDie Rechnung erhält ihre Nummer"),
                            QStringLiteral("&Entwurf behalten"), QStringLiteral("Ab&brechen")},
                           QStringLiteral("Eine gebuchte Rechnung kann nur noch storniert werden."),
                           tfiWarning,
                           true,
                           QString()});
    return nullptr;
}

QWidget *OpenInputTaskDialog(const TViewhostContext &, QWidget *owner)
{
    TAdvInputTaskDialog dialog(owner);
    dialog.Title = QStringLiteral("Vantrel");
    dialog.Instruction = QStringLiteral("Neue Ansicht");
    dialog.Content = QStringLiteral("Unter welchem Namen soll die Ansicht gespeichert werden?");
    dialog.InputType = itEdit;
    dialog.InputText = QStringLiteral("Offene Projekte");
    dialog.CommonButtons = {cbOK, cbCancel};
    const int answer = dialog.Execute();
    // Number and text are told whichever button was pressed, so a cancelled input shows up too,
    // unlike with tellInput. The typed text is inserted last, so a "%1" inside it is not replaced.
    tell(QStringLiteral("Antwort: %1, Eingabe: %2").arg(answer).arg(dialog.InputText));
    return nullptr;
}

QWidget *OpenMessageBox(const TViewhostContext &, QWidget *owner)
{
    TNotification message;
    message.caption = QStringLiteral("Hinweis");
    message.text = QStringLiteral("Die Daten wurden gespeichert.");
    message.type = TMsgDlgType::mtInformation;
    message.owner = owner;
    // Notify gives its answer back directly, so the message is over when the line is told.
    tell(QStringLiteral("Antwort: %1").arg(Notify(message)));
    return nullptr;
}

QWidget *OpenQuestion(const TViewhostContext &, QWidget *owner)
{
    // The result is a plain yes or no: whatever the dialog does not report as yes is told as
    // "Nein".
    const bool yes = AskYesNoQuestion(owner, QStringLiteral("Wollen Sie die Ansichtseinstellung wirklich löschen?"),
                                      QStringLiteral("Frage"), TMsgDlgType::mtConfirmation, QString(), mrNo);
    tell(yes ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    return nullptr;
}

QWidget *OpenInputText(const TViewhostContext &, QWidget *owner)
{
    QString text = QStringLiteral("Offene Projekte");
    // tellInput takes the text by reference, so it reads what the dialog left in it, even if the
    // compiler evaluates the second argument before the dialog call.
    tellInput(desktop::InputTextDialog(owner, QStringLiteral("Ansicht speichern"), QStringLiteral("Name:"), text),
              text);
    return nullptr;
}

QWidget *OpenInputPassword(const TViewhostContext &, QWidget *owner)
{
    QString text;
    const bool ok =
        desktop::InputTextDialog(owner, QStringLiteral("Anmeldung"), QStringLiteral("Passwort von KLADMIN:"), text, true);
    // Only the outcome is told; the typed password never goes to standard output.
    tell(ok ? QStringLiteral("OK") : QStringLiteral("Abgebrochen"));
    return nullptr;
}

QWidget *OpenInputNumber(const TViewhostContext &, QWidget *owner)
{
    // Starts at 30, inside the limits 0 and 240 passed below, and is overwritten by the dialog.
    int value = 30;
    const bool ok = desktop::InputNumberDialog(owner, QStringLiteral("Pause"), QStringLiteral("Minuten:"), value, 0, 240);
    tellInput(ok, QString::number(value));
    return nullptr;
}

QWidget *OpenInputCurrency(const TViewhostContext &, QWidget *owner)
{
    Currency amount = 123450;
    const bool ok = desktop::InputCurrencyDialog(owner, QStringLiteral("Betrag"), QStringLiteral("Preis:"), amount);
    // The amount is told as a bare number without currency formatting: a value still at 123450
    // after OK reads "OK: 123450".
    tellInput(ok, QString::number(amount));
    return nullptr;
}

QWidget *OpenInputMemo(const TViewhostContext &, QWidget *owner)
{
    QString text = QStringLiteral("Müller\nAbel\nZimmermann");
    const bool ok = desktop::InputMemoDialog(owner, QStringLiteral("Notiz"), QStringLiteral("Text:"), text, QString(),
                                             kltpGeneral, true);
    // The line breaks are told as they are. With the sample unchanged, "OK: Müller" is followed by
    // the other two names on lines of their own.
    tellInput(ok, text);
    return nullptr;
}

QWidget *OpenTextDialog(const TViewhostContext &, QWidget *owner)
{
    // A text to read has no answer, so nothing is told here.
    desktop::ShowTextDialog(owner, QStringLiteral("Protokoll"), QStringLiteral("Ergebnis der Prüfung:"),
                            QStringLiteral("3 Mitarbeiter gelesen.\n0 Fehler."));
    return nullptr;
}

QWidget *OpenHintWindow(const TViewhostContext &, QWidget *owner)
{
    // The window is returned to the caller instead of being waited for, so no answer is told.
    return ShowHintwindowAt(40, 40, QStringLiteral("\\hsArbeitszeit\\heMontag\\t8:00\\nDienstag\\t7:30"), 0, hsClock,
                            -1, owner);
}

// The owner is not used: the alert call takes only the alert itself, and its window is returned.
QWidget *OpenDesktopAlert(const TViewhostContext &, QWidget *)
{
    TKLDesktopAlert alert;
    alert.message = QStringLiteral("Erinnerung: Projekt läuft seit 2 Stunden");
    return KLShowDesktopAlertWindow(alert);
}

} // namespace kl::viewhost
