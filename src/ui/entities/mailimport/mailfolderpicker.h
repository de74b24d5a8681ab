#pragma once
// The mail folder picker "Auswahl": the folders of every configured mail
// source, the source names bold at the top, sub-folders to any depth. OK only
// while a folder is selected; the stored folder is preselected when it still
// exists. The folders are read once the form shows (a timer), so the form is
// visible while a server is asked.

#include "kl_baseforms.h"
#include "mailfolders.h"

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace kl {

class TFrmQVKLPickerMailFolder : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    TFrmQVKLPickerMailFolder(QWidget *owner, QList<TKLMailSourceSettings> sources);

    // The folder to preselect on entry; the chosen one after OK.
    TKLMailFolderRef SelectedFolder;

    QTreeWidget *tv = nullptr;
    QLabel *lbCount = nullptr;
    QTimer *ShowTimer = nullptr;

    // Reads the folders now (the timer's first tick does it otherwise).
    void LoadFolders();

protected:
    void showEvent(QShowEvent *event) override;
    void Displaystatus() override;

private:
    void addNodes(QTreeWidgetItem *parent, const QList<TKLMailFolderNode> &nodes, QTreeWidgetItem *&preselected);
    void selectionChanged();

    QList<TKLMailSourceSettings> m_sources;
    bool m_loaded = false;
};

// The picker over the configured sources: false when none is configured (the
// message names the setting) or on Cancel (folder unchanged); on OK the
// chosen folder is written back.
bool ShowMailFolderPicker(QWidget *owner, TKLMailFolderRef &folder, const QString &title = {},
                          const QString &text = {});

} // namespace kl
