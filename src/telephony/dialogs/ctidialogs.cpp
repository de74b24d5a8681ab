/*
 * Connects the telephony code to its windows through hook slots. The install function fills the
 * slots with lambdas that capture nothing and open, close or notify a dialog when called, passing
 * keys and results between the two sides. The restart function works apart from the slots and
 * wraps freeing and opening the line in short progress notes.
 */
#include "ctidialogs.h"

#include "contactdialog.h"
#include "guidkeys.h"
#include "kl_hintwindow.h"
#include "kldialogsext.h"
#include "klfuncscti.h"
#include "notedialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace kl {

namespace {

// The hooks carry the window as void*, so the caller must have passed a QWidget pointer; a pointer
// to some other base would be misread. Null stays null.
QWidget *ownerWidget(void *owner)
{
    return static_cast<QWidget *>(owner);
}

// A note over the window for the length of one step.
class TProgressNote {
public:
    TProgressNote(QWidget *window, const QString &text)
    {
        m_note = ShowHintwindow(QStringLiteral("\\hs") + KLApplicationTitle() + QStringLiteral("\\he") + text, 0,
                                hsHourglass, -1, window);
        // Lets the note appear before the step that follows blocks the event loop. User input is
        // held back, so a click cannot start another action in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~TProgressNote() { FreeHintwindow(m_note, false); }
    // A copy would make two destructors free the same note.
    TProgressNote(const TProgressNote &) = delete;
    TProgressNote &operator=(const TProgressNote &) = delete;

private:
    // Turns null if the note is destroyed earlier, for instance along with its window, so the
    // destructor never holds a dangling pointer.
    QPointer<TqvHintwindow> m_note;
};

} // namespace

bool KLRestartCTIShowingProgress(QWidget *window)
{
    // The inner block ends the first note before the second can appear. The freeing note is shown
    // whenever a line exists; CTIInitShowsProgress() governs just the opening note.
    if (CTILine()) {
        const TProgressNote note(window, QString::fromUtf16(KLCTIFreeingText));
        FreeCTI(window, true);
    }
    if (!CTIInitShowsProgress())
        return RestartCTI(window, false);
    const TProgressNote note(window, QString::fromUtf16(KLCTIInitializingText));
    return RestartCTI(window, true);
}

void KLInstallTelephonyDialogs()
{
    // Here and below, a slot that is already filled is left alone. A host can therefore install
    // its own function beforehand, and a second call replaces nothing.
    if (!KLShowCTIMakeCallHook().get())
        KLShowCTIMakeCallHook().set([](void *owner, const QString &clientNr, const QString &contactNr, bool autoDial,
                                       const QString &number) {
            ShowCTIMakeCallDialog(ownerWidget(owner), clientNr, contactNr, autoDial, number);
        });
    if (!KLShowCTIDialogBoxHook().get())
        KLShowCTIDialogBoxHook().set([](void *owner, const TelephonyCall &call) {
            QString contact, client;
            // The row is changed only if the dialog was accepted and a new contact came out of it.
            // KLCTIState() is read after the dialog has closed, so a call project stored there by
            // a creation step is included.
            bool made = false;
            // a contact made in the dialog goes into the call's row
            if (ShowCTIDialogBoxFor(ownerWidget(owner), CTILine(), call, contact, client, &made) && made)
                AssignCallLog(KLCTIState().callLogNr, client, contact, KLCTIState().ctiProjectNr);
        });
    if (!KLCloseCTIDialogBoxHook().get())
        KLCloseCTIDialogBoxHook().set([] { CloseCTIDialogBoxForm(); });
    if (!KLAddContactForCallHook().get())
        KLAddContactForCallHook().set([](void *owner, const QString &number, QString &clientNr, QString &contactNr) {
            return AddContactForCallDialogs(ownerWidget(owner), number, clientNr, contactNr);
        });
    if (!KLAddContactAndCallProjectHook().get())
        KLAddContactAndCallProjectHook().set([](void *owner, const QString &number, bool incoming, QString &clientNr,
                                                QString &contactNr, QString &projectNr) {
            return AddContactAndCallProjectDialogs(ownerWidget(owner), number, incoming, clientNr, contactNr,
                                                   projectNr);
        });
    if (!KLCTINewClientNoteHook().get())
        KLCTINewClientNoteHook().set([](void *owner, const QString &clientNr, const QString &contactNr) {
            TKLNotePresets presets;
            presets.client_nr = clientNr;
            presets.contact_nr = contactNr;
            QString note;
            return ShowNoteEdit(ownerWidget(owner), klobjClient, note, presets);
        });
    if (!KLCTICallStateChangedHook().get())
        KLCTICallStateChangedHook().set([](TelephonyLine *line, const TelephonyCall *call) {
            // a dialog may close itself on the event: walk a copy
            const QList<TfrmCTIMakeCall *> forms = TfrmCTIMakeCall::Running();
            // A form closed by an earlier handler may already be destroyed, leaving a stale
            // pointer in the copy. contains() compares addresses without touching the object, so
            // it must come before the call.
            for (TfrmCTIMakeCall *form : forms)
                if (TfrmCTIMakeCall::Running().contains(form))
                    form->OnCallStateItemChanged(line, call);
        });
    // Without a line a number goes to the computer's telephone handler.
    if (!KLCTIOpenTelUrlHook().get())
        KLCTIOpenTelUrlHook().set([](const QString &url) { return QDesktopServices::openUrl(QUrl(url)); });
    // The call's question in the telephony's own form, which the end of the call closes (a "no").
    if (!KLCTIAskYesNoHook().get())
        KLCTIAskYesNoHook().set([](void *owner, const QString &text, const QString &caption) {
            // The answer is compared with the first button's index: "&Ja" is 0 and gives true, any
            // other result gives false. The qvftCTI kind is what the closing hook below looks for.
            return TaskDialogButtons(text, caption, QStringLiteral("icoPhone"),
                                     {QStringLiteral("&Ja"), QStringLiteral("&Nein")}, 0, QString(), 0, false,
                                     QString(), ownerWidget(owner), tfiBlank, 0, 0, qvftCTI)
                   == 0;
        });
    if (!KLCTICloseMessageDialogsHook().get())
        KLCTICloseMessageDialogsHook().set([](int tag) {
            // Tag 1 stands for the telephony's dialogs; other tags close nothing.
            if (tag == 1)
                CloseMessageDialogs(qvftCTI);
        });
    // The contact dialog's phone buttons dial through the telephony.
    if (!KLContactMakeCallHook().get())
        KLContactMakeCallHook().set([](const QString &contactNr, const QString &number) {
            CTIMakeCall(nullptr, QString(), contactNr, false, number);
        });
}

} // namespace kl
