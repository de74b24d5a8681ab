/*
 * Puts windows and list widgets around the shared client routines. An import goes from the file
 * chooser to the progress window, whose callbacks the shared importer calls for each file. The
 * category list is filled from plain items and turned back into such items for saving.
 */
#include "kl_clientrecordsdesktop.h"

#include "clientrecords.h"
#include "kl_controlstate.h"
#include "kl_progress.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>

namespace kl {

int KLImportVCardFiles(QWidget *owner)
{
    QStringList files;
    if (!SelectFiles(QStringLiteral("vCard(s) importieren"),
                     QStringLiteral("vCard-Datei (*.vcf)|*.vcf|Alle Dateien (*.*)|*.*"), KLVCardStartFolder(), files,
                     owner)
        || files.isEmpty())
        return 0;
    return KLImportVCardFilesWithProgress(owner, files);
}

int KLImportVCardFilesWithProgress(QWidget *owner, const QStringList &fileNames)
{
    TQVKLProgress progress(owner);
    progress.SetCaption(QStringLiteral("Kundenimport aus vCard"));
    progress.SetMax(fileNames.size());
    progress.Show();
    TKLImportProgress steps;
    // The callbacks hold references to locals, so they must not be used after this function
    // returns.
    steps.showFile = [&](int index, const QString &fileName) {
        progress.SetText(QStringLiteral("Importiere vCard ..."));
        progress.SetText2(QStringLiteral("Datei: ") + fileName);
        progress.SetPosition(index);
        // The import runs on the interface thread; without this the window would not repaint or
        // notice a click on cancel.
        QCoreApplication::processEvents();
    };
    steps.cancelled = [&] { return progress.Canceled(); };
    const int imported = KLImportVCardFileList(fileNames, steps);
    progress.Close();
    return imported;
}

void KLFillClientCategoryList(QListWidget *list, const QString &clientNr, bool onlyChecked)
{
    list->clear();
    for (const TKLClientCategoryItem &category : KLClientCategoryItems(clientNr, onlyChecked)) {
        auto *item = new QListWidgetItem(category.name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(category.checked ? Qt::Checked : Qt::Unchecked);
        // The key travels unseen with the row, and saving identifies the category by it rather
        // than by its name.
        item->setData(Qt::UserRole, category.key);
    }
}

bool KLSaveClientCategories(QListWidget *list, const QString &clientNr)
{
    QList<TKLClientCategoryItem> items;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        items.append({item->data(Qt::UserRole).toString(), item->text(), item->checkState() == Qt::Checked});
    }
    // Calls the overload for plain items, not this function again.
    return KLSaveClientCategories(items, clientNr);
}

} // namespace kl
