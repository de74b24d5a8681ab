// The client import dialogs of kl-viewhost.

#include "viewhost_clientimport.h"

#include "clientimportcontactsdialog.h"
#include "clientimportcsvdialog.h"
#include "kl_notifier.h"
#include "kl_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace kl::viewhost {

namespace {

// A private copy of the file or of the folder's .vcf files; empty when it fails.
QString copyContactSource(const QString &path, QTemporaryDir &folder)
{
    const QFileInfo info(path);
    // An invalid QTemporaryDir means that the folder could not be created; there is then no place
    // to copy to.
    if (!folder.isValid() || !info.exists())
        return QString();
    const auto copyOne = [](const QString &from, const QString &to) {
        // QFile::copy never overwrites, so an existing target also counts as a failure.
        if (!QFile::copy(from, to))
            return false;
        // A copy takes over the permissions of its source. Without this step a read-only card
        // would give a read-only copy, and customer numbers could not be written back to it.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return true;
    };
    if (info.isFile()) {
        const QString to = folder.filePath(info.fileName());
        return copyOne(path, to) ? to : QString();
    }
    // A path with a trailing slash has an empty file name: "/x/cards/" gives "", so the copy is
    // named "kontakte", while "/x/cards" gives "cards".
    const QString to = folder.filePath(info.fileName().isEmpty() ? QStringLiteral("kontakte") : info.fileName());
    if (!QDir().mkpath(to))
        return QString();
    const QDir dir(path);
    // Only files directly in the folder are taken, not those in subfolders. One failed copy fails
    // the whole source, but a folder without cards yields an empty copy and counts as success.
    for (const QString &name : dir.entryList({QStringLiteral("*.vcf"), QStringLiteral("*.VCF")}, QDir::Files))
        if (!copyOne(dir.filePath(name), to + u'/' + name))
            return QString();
    return to;
}

} // namespace

QWidget *OpenClientImportCsvDialog(const TViewhostContext &context, QWidget *owner)
{
    // The mapping the dialog stores lasts for the run only, as every setting of the host.
    const std::shared_ptr<RegistryStore> saved = CurrentRegistryStore();
    // The store is swapped before the form is constructed, so its constructor already works on the
    // empty one.
    SetRegistryStore(std::make_shared<MemoryRegistryStore>());
    auto *form = new TfrmImportCSV(owner);
    // The captured pointer keeps the earlier store alive until the form is destroyed, and only
    // then is it put back. The form outlives this function, so a scope guard here would restore it
    // too early.
    QObject::connect(form, &QObject::destroyed, [saved] { SetRegistryStore(saved); });
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    if (!context.file.isEmpty()) {
        form->SetFileName(context.file);
        const TKLClientImportMapping &m = form->Mapping();
        // A negative column means that the field is not mapped. The default mapping below applies
        // only if no field has a column after the file was set, so an existing mapping is not
        // overwritten.
        const bool unmapped = std::all_of(m.column.begin(), m.column.end(), [](int c) { return c < 0; });
        if (unmapped) {
            form->MapField(klcifClientName, 0);
            // Files with few columns get fewer fields: one column maps only the name, two add the
            // city, three or more also the phone.
            if (form->File().columns.size() > 1)
                form->MapField(klcifCity, 1);
            if (form->File().columns.size() > 2)
                form->MapField(klcifPhone, 2);
        }
    }
    return form;
}

QWidget *OpenClientImportContactsDialog(const TViewhostContext &context, QWidget *owner)
{
    std::unique_ptr<IContactSource> source;
    std::shared_ptr<QTemporaryDir> folder;
    if (!context.file.isEmpty()) {
        // Shared, so that the connection made below can hold it; on an early return the last
        // reference goes and the folder is removed.
        folder = std::make_shared<QTemporaryDir>();
        const QString copy = copyContactSource(context.file, *folder);
        if (copy.isEmpty()) {
            ShowMessageOwner(owner, KLContactSourceUnreachableText(context.file), QStringLiteral("Outlookimport"),
                             TMsgDlgType::mtError);
            return nullptr;
        }
        source = std::make_unique<TKLVCardContactSource>(copy);
    } else {
        source = KLConfiguredContactSource();
    }
    // Only the configured source can be null here, as make_unique never returns null; the message
    // therefore names the configured path.
    if (!source) {
        ShowMessageOwner(owner, KLContactSourceUnreachableText(KLContactSourcePath()), QStringLiteral("Outlookimport"),
                         TMsgDlgType::mtError);
        return nullptr;
    }
    auto *form = new TfrmClientsImportOutlook(owner);
    form->SetSource(std::move(source));
    // The copy lives as long as the dialog.
    QObject::connect(form, &QObject::destroyed, [folder] {});
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    return form;
}

} // namespace kl::viewhost
