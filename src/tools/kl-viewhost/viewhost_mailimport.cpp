// The dialogs of the mail import in kl-viewhost.

#include "viewhost_mailimport.h"

#include "mailfolderpicker.h"
#include "mailimportdialog.h"
#include "mailsourcesdialog.h"

#include "kl_notifier.h"
#include "kluserparams.h"
#include "projecttotals.h"

namespace kl::viewhost {

namespace {

QList<TKLMailSourceSettings> viewhostMailSources(const TViewhostContext &context)
{
    QList<TKLMailSourceSettings> sources = KLReadMailSources();
    if (!context.file.isEmpty()) {
        // The --file folder first: the import reads it when no folder is stored.
        TKLMailSourceSettings maildir;
        maildir.kind = TKLMailSourceKind::Maildir;
        maildir.name = QStringLiteral("Maildir");
        maildir.location = context.file;
        sources.prepend(maildir);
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

QWidget *OpenMailImportDialog(const TViewhostContext &context, QWidget *owner)
{
    const QList<TKLMailSourceSettings> sources = viewhostMailSources(context);
    if (sources.isEmpty()) {
        ShowMessageOwner(owner, KLNoMailSourceText(), QStringLiteral("E-Mail-Import"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    // Every received day: the fixture's mails carry the days of their checkout.
    const TKLOutlookImportType type = context.page == 1 ? klolitDocument : klolitTodo;
    KLWriteUserParam(QStringLiteral("frmToDoImportOutlookEmails%1").arg(int(type)), QStringLiteral("cbFilterDateRange"),
                     int(klfdDateAll));
    auto *form = new TfrmToDoImportOutlookEmails(owner, type, sources);
    form->Preset(context.key, QString(), klolamProject);
    // Without progress windows: the first window shown is the dialog itself.
    form->ProgressFactory = [](const QString &) { return std::unique_ptr<TKLProgressWindow>(); };
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    return form;
}

QWidget *OpenMailSourcesDialog(const TViewhostContext &, QWidget *owner)
{
    auto *form = new TfrmConfigMailSources(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    return form;
}

} // namespace kl::viewhost
