// The dialog "task-import" of kl-viewhost.

#include "viewhost_taskimport.h"

#include "kl_notifier.h"
#include "taskimportdialog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace kl::viewhost {

QWidget *OpenTaskImportDialog(const TViewhostContext &context, QWidget *owner)
{
    QString copy;
    // Shared so that the lambda on the form's destroyed signal can hold it too: when the last
    // holder goes, the folder is removed with the copy in it. On the early return below that is
    // this local pointer.
    std::shared_ptr<QTemporaryDir> folder;
    if (!context.file.isEmpty()) {
        folder = std::make_shared<QTemporaryDir>();
        copy = folder->filePath(QFileInfo(context.file).fileName());
        if (!folder->isValid() || !QFile::copy(context.file, copy)) {
            ShowMessageOwner(owner, QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(context.file),
                             QStringLiteral("Aufgabenimport"), TMsgDlgType::mtError);
            return nullptr;
        }
        // QFile::copy takes over the permissions of the source, so a read-only calendar file would
        // give a copy that the dialog cannot write its keys into.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    }
    auto *form = new TfrmToDoImportOutlook(owner);
    form->PresetProject(context.key);
    if (!copy.isEmpty())
        form->SetFileName(copy);
    // The copy lives as long as the dialog.
    QObject::connect(form, &QObject::destroyed, [folder] {});
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);
    form->show();
    return form;
}

} // namespace kl::viewhost
