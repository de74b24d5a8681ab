#pragma once
// TqvKLTreeNotes: the notes of a client, of a main project with its
// subprojects, of a project or of a task (or every note the user may see),
// flat or under groups per creator, contact, day, month, client, project or
// task and, within those, per note category. The client, project and task
// dialogs host it and set their master keys before it reads. What it reads,
// what its nodes hold and how they are grouped are the headless rules of
// noterules.
//
// Implemented in two files:
//   notelisttree.cpp          construction, settings, header, reading and
//                             grouping, single notes, selection, expansion
//                             state, status, cells
//   notelisttreecommands.cpp  toolbar, menus, the toolbar's status, commands,
//                             actions, deleting, moving, in-place edit, keys,
//                             the broadcast and the printed list

#include "notelistnodes.h"
#include "notelistquery.h"
#include "notelisttypes.h"
#include "notereport.h"

#include "klcustomtree.h"
#include "reportoptions.h"

#include <functional>

namespace kl {

namespace report {
class TKLReportEngine;
}
class TKLExportOptions;
struct TKLNoteLook;
struct TKLNoteMove;
struct TKLPrintOptions;
struct TKLReportOptions;

class TqvKLTreeNotes : public TqvKLCustomTree {
    Q_OBJECT
    // The category of the focused note, read by hosts that do not know this
    // class (the task dialog's quick note entry).
    Q_PROPERTY(QString SelectedNoteCategory_Nr READ SelectedNoteCategory_Nr)
public:
    explicit TqvKLTreeNotes(QWidget *parent = nullptr);
    ~TqvKLTreeNotes() override;

    QString ClassName() const override { return QStringLiteral("TqvKLTreeNotes"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- filters, grouping and masters (they take effect at the next Read)
    TKLNoteListFilter View;
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    QString MasterParentProject_Nr() const { return View.MasterParentProject_Nr; }
    QString MasterTodo_Nr() const { return View.MasterTodo_Nr; }
    // A changed value is stored and, with RereadOnMasterChanged, read keeping the selected note.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    void SetMasterParentProject_Nr(const QString &value);
    void SetMasterTodo_Nr(const QString &value);
    TqvKLTreeNotesGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeNotesGroupBy value) { View.GroupBy = value; }
    bool GroupByCategory() const { return View.GroupByCategory; }
    void SetGroupByCategory(bool value) { View.GroupByCategory = value; }
    QString FilterSubject() const { return View.FilterSubject; }
    void SetFilterSubject(const QString &value) { View.FilterSubject = value; }
    QString FilterText() const { return View.FilterText; }
    void SetFilterText(const QString &value) { View.FilterText = value; }
    QString FilterNoteCategory_Nr() const { return View.FilterNoteCategory_Nr; }
    void SetFilterNoteCategory_Nr(const QString &value) { View.FilterNoteCategory_Nr = value; }
    QString FilterUser_Nr() const { return View.FilterUser_Nr; }
    void SetFilterUser_Nr(const QString &value) { View.FilterUser_Nr = value; }
    // A changed kind is stored with its range; nothing is read.
    void SetFilterDate(TqvKLTreeFilterDate value);
    TqvKLTreeFilterDate FilterDate() const { return View.FilterDate; }
    QString FilterDateText() const;
    void SetFilterProjectGUIDS(const QStringList &value) { View.FilterProjectGUIDS = value; }
    TqvKLTreeNotesOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeNotesOptionsExt &value) { View.OptionsExt = value; }
    TqvKLTreeNotesColumns ColumnsAvailable() const { return View.ColumnsAvailable; }
    // A changed set is stored and the header made again.
    void SetColumnsAvailable(const TqvKLTreeNotesColumns &value);
    // The object a new note is created for; without client and all, no contact column.
    TqvKLTreeNotesObject AddForObject = klobjClient;
    bool FilterShowAllProjects = false;
    bool MasterKeySet() const override;
    bool HasFilter() override;

    // ---- what the tree hands out
    static const TNoteRec *Rec(const TVirtualNode *node);
    static TNoteRec *Rec(TVirtualNode *node);
    // The notes in the list.
    int Count() const;
    int GetSelectedNoteCount() const;
    const TNoteRec *SelectedData() const;
    QString SelectedNote_Nr() const;
    // Focuses and selects the note (unless focused already); fires OnSelectionChanged.
    void SetSelectedNote_Nr(const QString &note_nr);
    // The keys of the selected notes in tree order, joined by ";".
    QString SelectedListNote_Nr() const;
    QString SelectedClient_Nr() const override;
    QString SelectedProject_Nr() const override;
    QString SelectedUser_Nr() const override;
    QString SelectedNoteCategory_Nr() const;
    const TNoteRec *FindByNr(const QString &note_nr) const;
    PVirtualNode FindNodeByNr(const QString &note_nr) const;
    // Removes the note's node and prunes emptied groups; true when found.
    bool DeleteNodeByNr(const QString &note_nr);
    QString GroupByText() const { return KLNoteListGroupByText(View.GroupBy, View.GroupByCategory); }

    // ---- reading
    TKLNoteListFilter StatementFilter() const;
    TKLNoteListStatement Statement(const QString &note_nr = QString()) const;
    QString BuildSQL() override { return Statement().sql; }
    QString GetSQLSortOrder() const;
    // The session the statement reads for (default: the signed-in user's).
    std::function<TKLNoteListSession()> SessionProvider;
    bool Read(const QString &note_nr = QString()) override;
    // Reads the note again and adds, moves or removes its node.
    PVirtualNode AddNoteEntry(const QString &note_nr, bool ReSort, bool SelectItem, bool ClearSel);
    std::function<void()> OnFilterDateChanged;
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void CreateHeader() override;
    void pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd) override;
    // The cell text as the tree shows it.
    QString CellText(const TVirtualNode *node, int column) const;

    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    // The tree's part of the status, then the toolbar's (DisplayToolbarStatus).
    void DisplayStatus() override;

    // ---- toolbar, menus, commands (notelisttreecommands.cpp)
    void Initialize(int settingsid = 0) override;
    void DisplayToolbarStatus();
    TqvKLTreeNotesPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    bool CheckEnabled(TqvKLTreeNotesPopupmenuCommand command, const QString &guid_nr = QString()) const;
    bool CheckVisible(TqvKLTreeNotesPopupmenuCommand command, const QString &guid_nr = QString()) const;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    void ExecutePopupmenuCommand(TqvKLTreeNotesPopupmenuCommand command, const QString &guid_nr,
                                 QString &result, const QString &data = QString());
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool DeleteByNr(const QString &note_nr, bool ask);
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteSelected(bool ask);
    bool MoveSelectedNodesToAnotherNoteCategory(const QString &notecategory_nr);
    bool MoveSelectedNodesToAnotherProject(const QString &project_nr);
    bool SetMaincontactOfSelected(const QString &contactname);
    bool SetCategoryOfSelected(const QString &notecategory_nr);
    bool Print(const QString &guid_nr, bool Preview) override;
    // The Excel export of the listed notes (the selected ones when two or
    // more are selected); the written file in fileName.
    bool ExportList(QString &fileName);
    // The export options dialog (empty: the program's).
    std::function<bool(TKLExportOptions &options)> ExportOptionsOpener;
    // The listed notes as the print and the export take them.
    std::vector<TKLNotePrintRow> listedRows(bool cutToFieldWidths) const;
    // The facts the command rules decide on.
    TKLNoteLook Look() const;
    // Runs the move for every selected note and puts the moved notes back
    // under their new groups (one by one up to ten, else the list read again).
    bool ExecuteForSelectedNotes(const TKLNoteMove &move);
    bool MoveSelectedNodesToAnotherDay(TDateTime date_created);
    // The printed list into the engine's report; false with *error.
    bool BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options, QString *error);
    // The dialogs the commands open (empty: the program's).
    std::function<bool(QWidget *owner, TqvKLTreeNotesObject kind, QString &note_nr, const TKLNotePresets &presets)>
        NoteEditOpener;
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    PVirtualNode AddRecordNode(PVirtualNode parent, TNoteRec rec);
    TKLNoteListNaming Naming() const;
    // The subject column edited in place: only a note's, as KLNotesMayEditSubject allows.
    void InstallSubjectEditing();
    // The note dialog for the key with the list's task, client and the project given.
    bool openNoteEdit(QString &note_nr, const QString &project_nr);

    TqvKLTreeNotesPopupmenuCommands FAvailableToolbarCommands;
};

// Registers the notes list on the "Notizen" and "Kontingente" pages of the
// client dialog and on the "Notizen" page of the project dialog.
void KLInstallNoteListPages();
// The notes list a host places: the tree with its toolbars in one widget;
// Bind sets the client, project or task the list is for.
QWidget *KLCreateNoteListPane(QWidget *parent);
TqvKLTreeNotes *KLNoteListTreeOf(QWidget *pane);

} // namespace kl
