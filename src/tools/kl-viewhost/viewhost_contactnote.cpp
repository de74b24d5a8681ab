// The dialogs "contact" and "note" of kl-viewhost.
#include "viewhost_contactnote.h"

#include "viewhost_treeform.h"

#include "contactdialog.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "notedialog.h"

namespace kl::viewhost {

namespace {

// The form is deleted before the message comes up, so no half-filled dialog stays behind as a
// child of the owner. The null result tells the caller that no window is open.
QWidget *refuse(QWidget *owner, QWidget *form, const QString &text, const QString &caption)
{
    delete form;
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtInformation);
    return nullptr;
}

QWidget *showModal(QWidget *form)
{
    // The form frees itself when it is closed, so the returned pointer is valid only until then.
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The modality has to be set before show(); Qt does not apply a change to a window that is
    // already visible. As show() does not wait, the caller gets the form while it is open.
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    return form;
}

} // namespace

QWidget *OpenContactDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TfrmContactEdit(owner);
    if (context.key.isEmpty()) {
        form->NewContact(NewGuidString(), QString(), QString());
    } else if (KeyInTable("contacts", "contact_nr", context.key)) {
        // A contact that exists but does not load gets its own message, apart from the one for an
        // unknown key.
        if (!form->LoadContact(context.key))
            return refuse(owner, form, QStringLiteral("Der Kontakt lässt sich nicht lesen."), QStringLiteral("Kontakt"));
    } else if (KeyInTable("clients", "client_nr", context.key)) {
        form->NewContact(NewGuidString(), context.key, QString());
        form->client_nr = context.key;
    } else {
        return refuse(owner, form, QStringLiteral("Kein Kontakt und kein Kunde zu diesem Schlüssel."),
                      QStringLiteral("Kontakt"));
    }
    return showModal(form);
}

QWidget *OpenNoteDialog(const TViewhostContext &context, QWidget *owner)
{
    // Settled before the form is built, because the constructor already takes the kind of object.
    const bool ofClient = !context.key.isEmpty() && KeyInTable("clients", "client_nr", context.key);
    auto *form = new TfrmNoteEdit(owner, ofClient ? klobjClient : klobjAll);
    if (context.key.isEmpty() || ofClient) {
        TKLNotePresets presets;
        if (ofClient)
            presets.client_nr = context.key;
        form->NewNote(NewGuidString(), presets);
    } else if (!KeyInTable("notes", "note_nr", context.key) || !form->LoadNote(context.key)) {
        return refuse(owner, form, QStringLiteral("Keine Notiz und kein Kunde zu diesem Schlüssel."),
                      QStringLiteral("Notiz"));
    }
    return showModal(form);
}

} // namespace kl::viewhost
