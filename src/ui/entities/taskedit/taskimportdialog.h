#pragma once
// The task import dialog "Aufgabenimport": the tasks of a calendar file
// (chosen in the dialog) listed with a text, state and creation-date filter,
// ticked and imported into the task table under a chosen project; a second
// import of a task updates its row. The filters, the list, the writes and
// the messages are the headless ones of taskimport.h; the dialog holds the
// controls, the per-user settings (section "frmToDoImportOutlook") and the
// progress window.
//
// ShowTodoImportOutlook is the opener of the task lists' import action.

#include "kl_baseforms.h"
#include "taskimport.h"

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;

namespace kl {

class TKLPickDate;
class TKLPickProject;
class TKLProgressWindow;
class TKLSearchEdit;
class TqvKLDateRangeCombo;
class TqvListView;

class TfrmToDoImportOutlook : public TfrmKLBaseDialog {
public:
    explicit TfrmToDoImportOutlook(QWidget *owner);
    ~TfrmToDoImportOutlook() override;

    // A project set before the dialog shows wins over the stored one.
    void PresetProject(const QString &projectNr);
    // The calendar file the list is read from; a new file reads the list.
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName);

    // Reads the list from the file with the filters (the timer after the
    // show, every filter change, a new file).
    void ReadList();
    // The filters as the controls hold them.
    TKLTaskImportFilter Filter() const;
    // The tasks listed, in list order, and the ticked ones.
    const QList<TKLTask> &ListedTasks() const { return m_tasks; }
    QList<TKLTask> TickedTasks() const;
    // The "&Importieren" button: question, import with progress, result.
    void btnOkClick();
    // Rows imported (new or changed) since the dialog opened.
    int ImportedRows() const { return m_imported; }

    // The progress window of an import (tests put a headless one here).
    std::function<std::unique_ptr<TKLProgressWindow>(const QString &caption)> ProgressFactory;

    QLineEdit *edFileName = nullptr;
    QToolButton *btnFileName = nullptr;
    QGroupBox *gbSearch = nullptr;
    TKLSearchEdit *edFilterText = nullptr;
    QComboBox *cbFilterAufgabenStatus = nullptr;
    TqvKLDateRangeCombo *cbFilterDateRange = nullptr;
    QLabel *lbFilterDatumVon = nullptr;
    TKLPickDate *edFilterDatumVon = nullptr;
    QLabel *lbFilterDatumBis = nullptr;
    TKLPickDate *edFilterDatumBis = nullptr;
    QGroupBox *gbTasks = nullptr;
    QToolButton *btnSelectAll = nullptr;
    QToolButton *btnSelectNone = nullptr;
    TqvListView *lvFields = nullptr;
    QMenu *pmList = nullptr;
    QGroupBox *gbProject = nullptr;
    TKLPickProject *cbProject = nullptr;
    QTimer *StartupTimer = nullptr;

protected:
    void ReadSettings() override;
    void WriteSettings() override;
    void Displaystatus() override;
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void chooseFile();
    void updateButtons();
    void setTicks(bool on);

    QString m_fileName;
    QString m_presetProject;
    QList<TKLTask> m_tasks;
    int m_imported = 0;
    bool m_settingsRead = false;
    bool m_noEvents = false;
};

// The opener: only for a user with the calendar import switched on
// (users.HasOutlook) and when a task source is there (a file always is);
// shows the dialog modally. True when at least one row was imported, so the
// calling list reads its tasks again.
bool ShowTodoImportOutlook(QWidget *owner, const QString &projectNr = QString());

} // namespace kl
