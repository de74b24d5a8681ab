#pragma once
// The mail import dialog "E-Mail-Import": the mails of one folder of a
// configured mail source (Maildir, mbox, ".eml" folder, IMAP) in a check
// list with the filters of the list (text, read state, flag, received days,
// the automatic choices), imported as tasks or as documents of a client,
// project or task. The reading, the filters and the import are the headless
// ones of maillistfilter.h and mailimportrun.h; the dialog holds the
// controls, the per-user settings (section "frmToDoImportOutlookEmails" and
// the import type's digit) and the progress windows.
//
// ShowImportOutlookEmailsDialog is what the document list's and the task
// list's import commands open (KLInstallMailImportDialog).

#include "kl_baseforms.h"
#include "klincludes.h"
#include "mailfolders.h"
#include "maillistfilter.h"
#include "mailimportrun.h"

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTimer;
class QToolButton;

namespace kl {

class TKLPickDate;
class TKLPickProject;
class TKLPickTodo;
class TKLProgressWindow;
class TKLSearchEdit;
class TqvKLDateRangeCombo;
class TqvListView;

class TfrmToDoImportOutlookEmails : public TfrmKLBaseDialog {
public:
    TfrmToDoImportOutlookEmails(QWidget *owner, TKLOutlookImportType importType,
                                QList<TKLMailSourceSettings> sources);
    ~TfrmToDoImportOutlookEmails() override;

    // Set before the dialog shows: the opener's project and task (win over the
    // stored ones) and its assignment mode (replaced by the stored one).
    void Preset(const QString &project_nr, const QString &todo_nr, TKLOutlookAssignMode assignMode);
    // The folder the list is read from; a new folder reads the list.
    TKLMailFolderRef Folder() const { return m_folder; }
    void SetFolder(const TKLMailFolderRef &folder);

    // Reads the list (the timer after the show, the reread timer after a
    // filter change, a new folder).
    void ReadEmails();
    TKLMailListFilter Filter() const;
    TKLOutlookAssignMode AssignMode() const;
    TKLMailImportTarget Target() const;
    const QList<TKLMailInfo> &ListedMails() const { return m_mails; }
    QList<TKLMailInfo> TickedMails() const;
    // "&Importieren": question, import with progress, result.
    void btnOkClick();
    int ImportedMails() const { return m_imported; }

    std::function<std::unique_ptr<TKLProgressWindow>(const QString &caption)> ProgressFactory;

    QLineEdit *cbOutlookFolder = nullptr;
    QToolButton *btnOutlookFolder = nullptr;
    QGroupBox *gbMain = nullptr;
    QToolButton *btnSelectAll = nullptr;
    QToolButton *btnSelectNone = nullptr;
    TqvListView *lvEmails = nullptr;
    QMenu *pmListview = nullptr;
    TKLSearchEdit *edFilterText = nullptr;
    QComboBox *cbFilterEmailStatus = nullptr;
    QComboBox *cbFilterEmailFlagged = nullptr;
    TqvKLDateRangeCombo *cbFilterDateRange = nullptr;
    TKLPickDate *edFilterDatumVon = nullptr;
    TKLPickDate *edFilterDatumBis = nullptr;
    QLabel *lbFilterContact = nullptr;
    QComboBox *cbFilterAutomatic = nullptr;
    QGroupBox *gbProject = nullptr;
    TKLPickProject *cbProject = nullptr;
    QGroupBox *gbTodo = nullptr;
    TKLPickTodo *cbTodo = nullptr;
    QGroupBox *gbDocumentType = nullptr;
    QRadioButton *rbImportTypeDatabase = nullptr;
    QRadioButton *rbImportTypeLink = nullptr;
    QRadioButton *rbImportTypeProjectHierarchy = nullptr;
    QLabel *lbMessageInvalidServerpath = nullptr;
    QLabel *lbMessageInvalidServerpathHierarchie = nullptr;
    QGroupBox *gbAssignMode = nullptr;
    QRadioButton *rbAssignModeAutomaticClient = nullptr;
    QRadioButton *rbAssignModeProject = nullptr;
    QRadioButton *rbAssignModeAutomaticProject = nullptr;
    QRadioButton *rbAssignModeNone = nullptr;
    QTimer *StartupTimer = nullptr;
    QTimer *TimerReread = nullptr;

protected:
    void ReadSettings() override;
    void WriteSettings() override;
    void Displaystatus() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void chooseFolder();
    void UpdateControls();
    void setTicks(bool on);
    QString section() const;

    TKLOutlookImportType m_importType;
    QList<TKLMailSourceSettings> m_sources;
    TKLMailFolderRef m_folder;
    QString m_presetProject, m_presetTodo;
    QList<TKLMailInfo> m_mails;
    int m_imported = 0;
    bool m_settingsRead = false;
    bool m_noEvents = true;
    bool m_escape = false;
};

// The opener: without a configured mail source a message naming the setting
// and false; else the dialog, modal. True when a mail was imported.
bool ShowImportOutlookEmailsDialog(QWidget *owner, const QString &project_nr, const QString &todo_nr,
                                   TKLOutlookAssignMode assignMode, TKLOutlookImportType importType);

// Puts the dialog behind the document list's "E-Mails von Outlook holen" and
// the task list's "E-Mails importieren", and the sources' settings dialog
// behind the e-mail settings' "E-Mail-Quellen ...".
void KLInstallMailImportDialog();

} // namespace kl
