#pragma once
// TqvKLTreeDocuments: the documents of a client, of a main project with its
// subprojects, of a task or of one row of another table (an invoice's
// attachments), or every document the user may see, flat or under groups per
// client, security level, project, task or creator and, within those or
// alone, per filing category. The task, project, invoice and client dialogs
// host it and set their masters before it reads; a preview panel beside it
// follows the focused document. What it reads, what its nodes hold and how
// they are grouped are the headless rules of documentrules.
//
// Implemented in three files:
//   documentlisttree.cpp          construction, settings, header, reading and
//                                 grouping, single documents, selection,
//                                 expansion state, status, cells, preview,
//                                 the broadcast
//   documentlisttreecommands.cpp  toolbar, menus, the toolbar's status,
//                                 commands, actions, deleting, moving,
//                                 in-place edit, keys, drops
//   documentreportprint.cpp       the printed list

#include "documentlistnodes.h"
#include "documentlistquery.h"
#include "documentlisttypes.h"

#include "klcustomtree.h"
#include "reportoptions.h"

#include <QPointer>

#include <functional>

class QSplitter;

namespace kl {

namespace report {
class TKLReportEngine;
}
struct TKLPrintOptions;
struct TKLReportOptions;

class TqvKLTreeDocuments : public TqvKLCustomTree {
    Q_OBJECT
public:
    explicit TqvKLTreeDocuments(QWidget *parent = nullptr);
    ~TqvKLTreeDocuments() override;

    QString ClassName() const override { return QStringLiteral("TqvKLTreeDocuments"); }
    TqvKLCustomTree *CreateNewTreeView(QWidget *parentcontrol) override;

    // ---- masters, filters, grouping (they take effect at the next Read)
    TKLDocumentListFilter View;
    QString MasterClient_Nr() const { return View.MasterClient_Nr; }
    QString MasterProject_Nr() const { return View.MasterProject_Nr; }
    QString MasterTodo_Nr() const { return View.MasterTodo_Nr; }
    QString MasterObject_Nr() const { return View.MasterObject_Nr; }
    QString MasterTablename() const { return View.MasterTablename; }
    QString MasterParentProject_Nr() const { return View.MasterParentProject_Nr; }
    // A changed value is stored and, with RereadOnMasterChanged, read keeping
    // the selected document.
    void SetMasterClient_Nr(const QString &value);
    void SetMasterProject_Nr(const QString &value);
    void SetMasterTodo_Nr(const QString &value);
    void SetMasterObject_Nr(const QString &value);
    // Stored only.
    void SetMasterTablename(const QString &value) { View.MasterTablename = value; }
    void SetMasterParentProject_Nr(const QString &value) { View.MasterParentProject_Nr = value; }
    QString FilterCreator_Nr() const { return View.FilterCreator_Nr; }
    void SetFilterCreator_Nr(const QString &value) { View.FilterCreator_Nr = value; }
    QString FilterText() const { return View.FilterText; }
    void SetFilterText(const QString &value) { View.FilterText = value; }
    QString FilterDocumentnumber() const { return View.FilterDocumentnumber; }
    void SetFilterDocumentnumber(const QString &value) { View.FilterDocumentnumber = value; }
    QString FilterWorkgroup_Nr() const { return View.FilterWorkgroup_Nr; }
    void SetFilterWorkgroup_Nr(const QString &value) { View.FilterWorkgroup_Nr = value; }
    QString FilterProjectsSQL() const { return View.FilterProjectsSQL; }
    void SetFilterProjectsSQL(const QString &value) { View.FilterProjectsSQL = value; }
    void SetFilterProjectGUIDS(const QStringList &value) { View.FilterProjectGUIDS = value; }
    TqvKLTreeDocumentsFilterFileType FilterFiletype() const { return View.FilterFiletype; }
    void SetFilterFiletype(TqvKLTreeDocumentsFilterFileType value) { View.FilterFiletype = value; }
    TqvKLTreeDocumentFilterDatefield FilterDatefield() const { return View.FilterDatefield; }
    void SetFilterDatefield(TqvKLTreeDocumentFilterDatefield value) { View.FilterDatefield = value; }
    // A changed kind is stored with its range; nothing is read.
    void SetFilterDate(TqvKLTreeFilterDate value);
    TqvKLTreeFilterDate FilterDate() const { return View.FilterDate; }
    TDateTime FilterDateFrom() const { return View.FilterDateFrom; }
    TDateTime FilterDateTill() const { return View.FilterDateTill; }
    void SetFilterDateFrom(TDateTime value) { View.FilterDateFrom = value; }
    void SetFilterDateTill(TDateTime value) { View.FilterDateTill = value; }
    QString FilterDateText() const;
    TqvKLTreeDocumentsGroupBy GroupBy() const { return View.GroupBy; }
    void SetGroupBy(TqvKLTreeDocumentsGroupBy value) { View.GroupBy = value; }
    bool GroupByFolder() const { return View.GroupByFolder; }
    void SetGroupByFolder(bool value) { View.GroupByFolder = value; }
    TqvKLTreeDocumentsOptionsExt OptionsExt() const { return View.OptionsExt; }
    void SetOptionsExt(const TqvKLTreeDocumentsOptionsExt &value) { View.OptionsExt = value; }
    TqvKLTreeDocumentsColumns ColumnsAvailable() const { return View.ColumnsAvailable; }
    // A changed set is stored and the header made again.
    void SetColumnsAvailable(const TqvKLTreeDocumentsColumns &value);
    bool FilterShowAllProjects() const { return View.FilterShowAllProjects; }
    void SetFilterShowAllProjects(bool value) { View.FilterShowAllProjects = value; }
    bool MasterKeySet() const override;
    bool HasFilter() override;
    std::function<void()> OnFilterDateChanged;
    std::function<void()> OnAfterRecalcGroupSum;

    // ---- the preview panel beside the tree (not owned)
    QWidget *PreviewControl() const { return m_previewControl; }
    void SetPreviewControl(QWidget *panel);
    bool ShowPreview() const { return m_showPreview; }
    // Stores; an attached panel is shown or hidden and given the focused document.
    void SetShowPreview(bool value);
    // Gives the panel the focused document (empty: none); unset, a file
    // preview panel is given it.
    std::function<void(QWidget *panel, const QString &document_nr)> PreviewDocumentSetter;
    // Does nothing: the preview follows the focus.
    void ShowSelectedDocumentInPreviewControl(const QString &document_nr) { Q_UNUSED(document_nr); }

    // ---- what the tree hands out
    static const TDocumentRec *Rec(const TVirtualNode *node);
    static TDocumentRec *Rec(TVirtualNode *node);
    // The nodes that carry a document key.
    int Count() const;
    int SelectedDocumentsCount() const;
    const TDocumentRec *SelectedData() const;
    // The focused node's document key when it is a document, else empty.
    QString SelectedDocument_Nr() const;
    // Focuses and selects the document (unless focused already), refreshes the
    // status, feeds the preview and fires OnSelectionChanged.
    void SetSelectedDocument_Nr(const QString &document_nr);
    // The keys of the selected documents in tree order, joined by ";".
    QString SelectedListDocument_Nr() const;
    QString SelectedClient_Nr() const override;
    QString SelectedProject_Nr() const override;
    QString SelectedTodo_Nr() const;
    QString SelectedDocumentFolder_Nr() const;
    QString SelectedCreator_Nr() const override;
    QString SelectedUser_Nr() const override { return SelectedCreator_Nr(); }
    const TDocumentRec *FindByNr(const QString &document_nr) const;
    PVirtualNode FindNodeByNr(const QString &document_nr) const;
    // Removes the document's node (focusing the next); true when found.
    bool DeleteNodeByNr(const QString &document_nr);
    // Removes every document node of the project, then recounts; true when any.
    bool DeleteNodeByProjectNr(const QString &project_nr);
    QString GroupByText() const { return KLDocumentListGroupByText(View.GroupBy, View.GroupByFolder); }
    // Sets every group's and category's count of the documents below it.
    void RecalcGroupSums();

    // ---- reading
    TKLDocumentListFilter StatementFilter() const;
    TKLDocumentListStatement Statement(const QString &document_nr = QString()) const;
    QString BuildSQL() override { return Statement().sql; }
    QString GetSQLSortOrder() const;
    // The session the statement reads for (default: the signed-in user's).
    std::function<TKLDocumentListSession()> SessionProvider;
    // The test of linked folders (default: a time-limited test of the path).
    TKLDirectoryTest DirectoryTest;
    bool Read(const QString &document_nr = QString()) override;
    // Reads the document again and adds, moves or removes its node.
    PVirtualNode AddDocumentEntry(const QString &document_nr, bool ReSort, bool SelectItem, bool ClearSel);
    void SaveExpansionState(QStringList &list) override;
    void RestoreExpansionState(const QStringList &list) override;
    void CreateHeader() override;
    // The cell text as the tree shows it.
    QString CellText(const TVirtualNode *node, int column) const;
    // Rows of several lines: the option set and the comment column shown;
    // the height of a node's row then (KLDocumentListRowHeight), and the
    // view told to measure its rows anew.
    bool MultiLineActive() const;
    int RowHeight(const TVirtualNode *node) const;
    void ApplyRowHeights();

    bool ReadUserparams(int configid) override;
    bool WriteUserparams(const QString &settingsname, int configid) override;
    // The tree's part of the status, then the toolbar's (DisplayToolbarStatus).
    void DisplayStatus() override;
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                     const QString &Data, const TKLItemChangedReceiver *SelfControl) override;

    // ---- toolbar, menus, commands, drops (documentlisttreecommands.cpp)
    void Initialize(int settingsid = 0) override;
    void DisplayToolbarStatus();
    TqvKLTreeDocumentsPopupmenuCommands AvailableToolbarCommands() const { return FAvailableToolbarCommands; }
    bool CheckEnabled(TqvKLTreeDocumentsPopupmenuCommand command, const QString &guid_nr = QString()) const;
    bool CheckVisible(TqvKLTreeDocumentsPopupmenuCommand command, const QString &guid_nr = QString()) const;
    void CreateToolbar() override;
    void PopupmenuPopup(QObject *Sender) override;
    void PopupmenuClick(QObject *Sender) override;
    void ToolbuttonClick(QObject *Sender) override;
    void ClearMenu(QMenu *menu) override;
    // An empty key: the focused document. out_nr gets the command's key.
    void ExecutePopupmenuCommand(TqvKLTreeDocumentsPopupmenuCommand command, const QString &guid_nr,
                                 QString &out_nr);
    bool ExecuteActionNew(QString &guid_nr) override;
    bool ExecuteActionEdit(const QString &guid_nr) override;
    bool ExecuteActionDelete(const QString &guid_nr) override;
    bool ExecuteActionPrint(const QString &guid_nr, const QString &data) override;
    bool DeleteByNr(const QString &document_nr, bool ask);
    bool DeleteByNrInDB(const QString &guid_nr) override;
    bool DeleteSelected(bool ask);
    bool NewFolder();
    bool ScanImageToDB();
    bool NewFromClipboard();
    bool NewTextfile();
    // Documents dropped on a project tree: to the client, or to the project.
    bool MoveSelectedNodesToAnotherClientOrProject(const QString &client_nr, const QString &project_nr);
    // (Re)creates the drop target of files, links and mails.
    void InitializeOLEDragAndDrop();

    // ---- the printed list (documentreportprint.cpp)
    bool Print(const QString &guid_nr, bool Preview) override;
    // The printed list into the engine's report; false with *error.
    bool BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options, QString *error);
    // The dialogs the print opens (empty: the program's).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> ReportOptionsOpener;
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>
        PrintDialogOpener;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    PVirtualNode AddRecordNode(PVirtualNode parent, TDocumentRec rec);
    TKLDocumentListNaming Naming() const;
    // The focused document to the preview panel while it is shown.
    void PassDocumentToPreview();

    TqvKLTreeDocumentsPopupmenuCommands FAvailableToolbarCommands;
    QPointer<QWidget> m_previewControl;
    bool m_showPreview = false;
};

// Registers the document list on the client dialog's page "Dokumente", on
// the project dialog's page "Dokumente" and on the task dialog's page
// "Anhänge".
void KLInstallDocumentListPages();
// The document list a host places: the tree with its toolbars in one widget
// (with a preview panel beside it when asked); Bind sets the client, project
// or task the list is for.
QWidget *KLCreateDocumentListPane(QWidget *parent, bool withPreview = false);
TqvKLTreeDocuments *KLDocumentListTreeOf(QWidget *pane);
// Puts the preview panel right of the list in the splitter that holds the
// list (or its pane), gives it its share whenever it is switched on, and makes
// it the list's preview panel, shown with the list's preview switch and fed
// the focused document.
void KLAttachDocumentPreview(TqvKLTreeDocuments *tree, QSplitter *split, QWidget *preview);

} // namespace kl
