// The dialogs of the mail import in kl-viewhost.

#include "viewhost_mailimport.h"

#include "mailfolderpicker.h"

namespace kl::viewhost {

namespace {

QList<TKLMailSourceSettings> viewhostMailSources(const TViewhostContext &context)
{
    QList<TKLMailSourceSettings> sources = KLReadMailSources();
    if (!context.file.isEmpty()) {
        TKLMailSourceSettings maildir;
        maildir.kind = TKLMailSourceKind::Maildir;
        maildir.name = QStringLiteral("Maildir");
        maildir.location = context.file;
        sources.append(maildir);
    }
    return sources;
}

} // namespace

QWidget *OpenMailFolderPickerDialog(const TViewhostContext &context, QWidget *owner)
{
    auto *form = new TFrmQVKLPickerMailFolder(owner, viewhostMailSources(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    return form;
}

} // namespace kl::viewhost
