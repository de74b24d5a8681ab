#pragma once
// The task dialog ("Aufgabe", "Aufgabenvorlage" for a template): one task or
// task template with its subject (a template picker), project, dates, users,
// state bar and the pages "Text", "Notizen", "Anhänge", "Zeiten",
// "Benutzerdefinierte Felder" and "E-Mail". The dialog only draws and wires:
// what a task loads, shows and gives back, and its save, live in
// ../taskeditrules (taskeditdata.h, taskeditsave.h); the enabling, the page
// rules and the settings in taskeditform.h and taskeditpages.h; what is left
// of the dialog's own rules in taskeditdialogrules.h.
//
// The files: taskeditdialog.cpp builds the form, taskeditdialogtext.cpp the
// text page with its toolbars and drops, taskeditdialogpages.cpp the list
// pages, taskeditdialogload.cpp shows the task and refreshes the controls,
// taskeditdialogsave.cpp the save buttons, the handlers and the openers.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "kl_hook.h"
#include "taskeditdata.h"
#include "taskeditform.h"
#include "taskeditpages.h"
#include "taskeditsave.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QIcon;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTextCursor;
class QToolBar;
class QToolButton;
class QWidget;

namespace kl {

class TKLPickDate;
class TKLPickClient;
class TKLPickProject;
class TKLPickTodoTemplate;
class TKLPickUser;
class TqvKLButtonReminder;
class TqvKLDateTimeEdit;
class TqvKLEditDuration;
class TqvKLLabelMessage;
class TqvKLMRUComboBox;
class TqvKLRichViewEdit;
class TqvKLRichViewRuler;
enum class TKLRichTextProgressStage : quint8;
enum class TKLTableEdit : quint8;
class TqvKLSQLComboBox;
class TqvKLTreeTimestamps;
class TqvKLUserdefinedFields;

// The list of the notes page and of the attachments page: the notes and
// documents lists of their own issues put their tree into `parent` (the
// page) and return a reader that reads it for the binding; the e-mail
// preview of a stored ".msg" file goes into the e-mail page's host. While a
// slot is empty its page shows an empty list. A notes list that has the
// property "SelectedNoteCategory_Nr" gives a note of the quick entry the
// category of its selected note; a documents list whose pane holds a widget
// "paPreviewAttachments" beside it has that as the attachments' preview.
using TKLTodoEditPageListFactory =
    std::function<std::function<int(const TKLTodoListBinding &binding)>(QWidget *parent)>;
THookSlot<TKLTodoEditPageListFactory> &KLTodoEditNotesListHook();
THookSlot<TKLTodoEditPageListFactory> &KLTodoEditDocumentsListHook();
// The reader a factory of these slots returns for a list tree: the task as
// the tree's master, read, and the number of its entries for the caption
// (nothing once the tree is gone).
template <class TTree>
std::function<int(const TKLTodoListBinding &binding)> KLTodoEditListReader(TTree *tree)
{
    QPointer<TTree> shown(tree);
    return [shown](const TKLTodoListBinding &binding) {
        if (!shown)
            return 0;
        shown->SetMasterTodo_Nr(binding.MasterTodo_Nr);
        shown->Read();
        return shown->Count();
    };
}
using TKLTodoEditEmailPreview = std::function<bool(QWidget *host, const QString &document_nr)>;
THookSlot<TKLTodoEditEmailPreview> &KLTodoEditEmailPreviewHook();

// The drawn button picture of the program's button list (none for an index
// outside it), and a tool button that shows it instead of its text.
inline constexpr int kTodoIconStopwatch = 26;
inline constexpr int kTodoIconCopy = 29;
inline constexpr int kTodoIconPaste = 30;
inline constexpr int kTodoIconCut = 31;
QIcon KLTodoEditButtonIcon(int index);
void KLTodoEditSetButtonIcon(QToolButton *button, int index);

class TFrmTodoEdit : public TfrmKLBase {
    Q_OBJECT
public:
    explicit TFrmTodoEdit(QWidget *owner);
    ~TFrmTodoEdit() override;

    // ---- the message line
    TqvKLLabelMessage *lbMessageReadOnly = nullptr;
    QLabel *lbTemplate = nullptr;              // "Vorlage"
    // ---- left column
    QWidget *paTop = nullptr;
    TKLPickTodoTemplate *edSubject = nullptr;
    QWidget *paClient = nullptr;
    TKLPickClient *cbClient = nullptr;
    QLabel *lbProject = nullptr;
    QWidget *paProject = nullptr;
    TKLPickProject *cbProject = nullptr;
    QWidget *paCreated = nullptr;
    TKLPickUser *cbSender = nullptr;
    TKLPickDate *edDateCreated = nullptr;
    TqvKLDateTimeEdit *edTimeCreated = nullptr;
    QWidget *PaDue = nullptr;
    TKLPickDate *edToBeDoneFrom = nullptr;
    TqvKLDateTimeEdit *edToBeDoneFromTime = nullptr;
    TqvKLButtonReminder *btnReminderStart = nullptr;
    TKLPickDate *edToBeDoneTill = nullptr;
    TqvKLDateTimeEdit *edToBeDoneTillTime = nullptr;
    TqvKLButtonReminder *btnReminderDue = nullptr;
    QWidget *paDateDone = nullptr;
    TKLPickDate *edDoneDate = nullptr;
    TqvKLDateTimeEdit *edDoneTime = nullptr;
    QPushButton *btnReopen = nullptr;          // "&Wiedereröffnen"
    QWidget *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;             // "&Bearbeiter"
    QWidget *paUserInCharge = nullptr;
    TKLPickUser *cbUserInCharge = nullptr;     // "&Verantwortlicher"
    // ---- right column
    QWidget *paTodoNumber = nullptr;
    QLineEdit *edTodoNumber = nullptr;
    QToolButton *btnShowBarcode = nullptr;
    QWidget *paTodogroup = nullptr;
    TqvKLSQLComboBox *cbTodogroup = nullptr;
    QToolButton *btnNewTodogroup = nullptr;
    QComboBox *cbPriority = nullptr;
    TqvKLSQLComboBox *cbCategory = nullptr;
    QToolButton *btnEditCategory = nullptr;
    QWidget *paMinutesEstimated = nullptr;
    TqvKLEditDuration *edMinutesEstimated = nullptr;
    QWidget *paMinutesNeeded = nullptr;
    TqvKLEditDuration *edMinutesNeeded = nullptr;
    QToolButton *btnTimestampsView = nullptr;
    // ---- state bar
    QWidget *paStatusPanel = nullptr;
    QComboBox *cbTaskstate = nullptr;
    QSpinBox *edProgress = nullptr;
    QWidget *paComment = nullptr;
    TqvKLMRUComboBox *cbTaskStateComment = nullptr;
    QCheckBox *chkbxAddNoteOnStateChange = nullptr;
    // ---- pages
    QTabWidget *pc = nullptr;
    QWidget *paTextformat = nullptr;
    QComboBox *cbTextformat = nullptr;
    QWidget *tsText = nullptr, *tsNotes = nullptr, *tsDocuments = nullptr, *tsTimes = nullptr, *tsUserdefined = nullptr,
            *tsEmail = nullptr;
    // text page
    TqvKLLabelMessage *lbMessageTextVeryBig = nullptr;
    QToolBar *tbFormatting = nullptr;
    QToolBar *tbFont = nullptr;
    QToolBar *tbMain = nullptr;
    QComboBox *cbFontName = nullptr;
    QComboBox *cbFontSize = nullptr;
    QAction *actInsertPicture = nullptr;
    QAction *actSpellCheck = nullptr;
    QToolButton *btnRemoveFormating = nullptr; // "Formatierung entfernen"
    QToolButton *btnBorders = nullptr;         // the grid of the table at the caret
    QToolButton *btnInsertTable = nullptr;     // its drop-down: the table-size chooser
    QToolButton *btnTableEdit = nullptr;       // rows and columns of the table at the caret
    QAction *actInsertSymbol = nullptr;
    QToolButton *btnSpecialCharacters = nullptr;
    TqvKLRichViewRuler *rvRuler = nullptr;     // "Lineal anzeigen"
    TqvKLRichViewEdit *edRichViewText = nullptr;
    QWidget *paTextbaustein = nullptr;
    QCheckBox *chkbxTextbaustein = nullptr;    // "Als Textbaustein aufnehmen"
    // notes page
    QToolBar *tbNotes = nullptr;
    QLineEdit *edQuickNoteEntry = nullptr;
    QWidget *vtvNotes = nullptr;
    // attachments page
    QToolBar *tbDocuments = nullptr;
    QSplitter *splitterAttachments = nullptr;
    QWidget *vtvDocuments = nullptr;
    QWidget *paPreviewAttachments = nullptr;
    // times page
    TqvKLTreeTimestamps *vtvTimes = nullptr;
    // user-defined fields and e-mail
    TqvKLUserdefinedFields *Userdefs = nullptr;
    QWidget *paPreviewEmail = nullptr;
    // ---- buttons
    QPushButton *btnHelp = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOk = nullptr;              // "&Speichern"
    QPushButton *btnSaveAndNew = nullptr;      // "Speichern && &Neu"
    QPushButton *btnImport = nullptr;          // "Import Html" (hidden)
    QProgressBar *pbEditor = nullptr;
    QToolButton *btnSendToOutlook = nullptr;
    QToolButton *btnSave = nullptr;
    QToolButton *btnPrint = nullptr;
    QToolButton *btnStartTodo = nullptr;
    // popup of the client and project labels, and of the page control
    QAction *miClientfilter = nullptr;         // "Kundenfilter für Projekt"
    QAction *miShowToolbar = nullptr;          // "Werkzeugleiste anzeigen"
    QAction *miShowRuler = nullptr;            // "Lineal anzeigen"

    // ---- the task
    TKLTaskEditSession &Session() { return *m_session; }
    const TKLTaskEditSession &Session() const { return *m_session; }
    // The opener's steps (new task with an empty key: the new key is written
    // back); false when the task cannot be read. The client restricts the
    // project picker.
    bool OpenTask(QString &todo_nr, const TKLTodoEditPresets &presets);
    // The dialog is shown modally (a new task, a template, the flag, the user setting).
    bool WantsModal() const { return m_wantsModal; }
    bool ReadOnly() const { return m_readOnly; }
    // The page the dialog opens on instead of the one stored (when usable).
    void SetRequestedPage(int page) { m_requestedPage = page; }
    bool NoEvents() const { return m_noEvents; }
    // The e-mail document of the task (empty: none).
    QString EmailDocument_nr() const { return m_emailDocument_nr; }

    // ---- showing and refreshing
    void DisplayTask();
    // The controls as values (what ValuesToTask takes).
    TKLTodoEditValues ControlsToValues() const;
    // The controls into the task; true when the task has changed.
    bool ControlsToTask();
    void SetEditState();
    void UpdateControls();
    void CheckTextSize();
    // The facts of a refresh (the task as the controls hold it).
    TKLTodoFormFacts FormFacts() const;
    // The answer of the last refresh.
    const TKLTodoFormControls &Controls() const { return m_controls; }

    // ---- the save
    // The save of the save buttons (and the keys); `sender` is the button.
    // Nothing while the button is disabled. True when the task was written.
    bool btnOkClick(QObject *sender);
    // What the last save did.
    TKLTodoEditClickResult LastClick;
    // Tests only: runs after the save's checks, just before the write.
    std::function<void()> BeforeWriteForTests;

    // ---- handlers (public: the tests run them)
    void cbTaskstateChange();
    void edProgressChange();
    void edToBeDoneTillExit();
    void cbTextformatChange();
    void btnReopenClick();
    void edSubjectSelectionChanged();
    void cbProjectSelectionChanged();
    void cbClientSelectionChanged();
    void miClientfilterClick();
    void btnNewTodogroupClick();
    void btnPrintClick();
    void btnTimestampsViewClick();
    void btnShowBarcodeClick();
    void btnInsertFileLinkClick();
    void btnRemoveFormatingClick();
    // The table toolbar steps at the caret; the table buttons follow the caret.
    void insertTable(int rows, int columns);
    void editTable(TKLTableEdit edit);
    void setTableGrid(bool on);
    void insertSymbolClick();
    void insertCharacter(char16_t character);
    void updateTableButtons();
    // An edit of the text at the caret on a writable editor; a true answer
    // keeps the caret where the edit left it and counts as a change.
    void editAtCaret(const std::function<bool(QTextCursor &cursor)> &edit);
    // "Import Html": an HTML file chosen into the editor at the caret.
    void btnImportClick();
    // The editor's load or save: the bar beside "&Speichern" with its text
    // and percentage while a large one runs.
    void edRichViewTextProgress(TKLRichTextProgressStage stage, int percent, const QString &text);
    void edQuickNoteEntryAdd();
    // The category of the note selected in the notes list (empty: none).
    QString selectedNoteCategory() const;
    // The drop of files on the editor: one link and a line break per file.
    void InsertDroppedFiles(const QStringList &paths);
    // A command of a page list; false when it was cancelled because the task
    // was never saved (the question then asked, and saved on Yes).
    bool ListCommandAllowed(TKLTodoPageList list, int command);
    // "Neue Notiz" of the notes page: the note dialog for the task.
    void NewNoteClick();
    // Activating a page: the list pages read their lists.
    void pcActiveChange(int index);
    // The rows of the list pages as their captions count them.
    int NotesRowCount() const { return m_notesRows; }

    void ReadSettings();
    void WriteSettings();
    // The keys of the whole form, whichever control has the focus: Ctrl+Enter
    // "&Speichern", Shift+Enter "Speichern && &Neu", Ctrl+S the save icon, F1
    // the help. True when the key was one of them.
    bool HandleFormKey(QKeyEvent *event);

Q_SIGNALS:
    // "Aufgabenkategorien verwalten": the main window opens the category
    // management; the button stays hidden while nobody listens.
    void CategoryManagementRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Closing by a button (OK, cancel) writes the settings too.
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildLeftColumn(QWidget *parent);
    QWidget *buildRightColumn(QWidget *parent);
    QWidget *buildStatusPanel(QWidget *parent);
    QWidget *buildButtons(QWidget *parent);
    void buildPages();
    void buildTextPage(QWidget *page);
    void buildEditorToolbars(QWidget *page);
    void buildNotesPage(QWidget *page);
    void buildDocumentsPage(QWidget *page);
    void buildTimesPage(QWidget *page);
    void buildEmailPage(QWidget *page);
    void connectChanges();
    void fillStateBox();
    void applyShowRules();
    void applyControls();
    void applyPages();
    void readListsAtDisplay();
    void readList(TKLTodoPageList list);
    void setListCaption(TKLTodoPageList list, int rows);
    void changed();
    void restrictUserPicker();
    // The link at the caret, then a line break.
    void insertLinkLine(const QString &link);
    void restrictProjectPicker();
    void cancelClick();

    std::unique_ptr<TKLTaskEditSession> m_session;
    TKLTodoEditRights m_rights;
    TKLTodoEditEnvironment m_env;
    TKLTodoEditSettings m_settings;
    TKLTodoFormControls m_controls;
    TKLTodoPageStates m_pageStates;
    TKLTodoEditState m_editState;
    std::function<int(const TKLTodoListBinding &)> m_readNotes;
    std::function<int(const TKLTodoListBinding &)> m_readDocuments;
    QString m_emailDocument_nr;
    QString m_presetClient_nr;
    bool m_noEvents = true;
    bool m_isDisplayingData = false;
    bool m_readOnly = false;
    bool m_wantsModal = true;
    bool m_shown = false;
    bool m_textphraseCheckEnabled = false;
    int m_requestedPage = -1;
    int m_notesRows = 0;
    int m_documentsRows = 0;
    int m_timesRows = 0;
    bool m_timesRead = false;
    // while the dialog is being shown its lists wait until it is up
    bool m_listsWaitForShow = false;
    // the next DisplayTask renews the snapshot from the controls (a task just read)
    bool m_snapshotOnDisplay = false;
};

// Opens the task dialog. An empty key asks for a new task whose key is
// written back; the presets (project, "Bearbeiter", category, priority,
// template flag, package, due date) are those of a new task, the client
// restricts the project picker. Shown modally for a new task, a template,
// the modal flag or the user setting UseModalDialogs; true only when a modal
// dialog was closed by "&Speichern" or the start button. False when the task
// cannot be read (nothing shown), without the right to see tasks, and for a
// dialog shown without waiting.
bool ShowTodoEdit(QWidget *owner, QString &todo_nr, const QString &project_nr, const QString &user_nr,
                  const QString &client_nr, const QString &todocategory_nr, int priority, bool istemplate,
                  const QString &todogroup_nr, bool modal, bool treatAsUnsaved, TDateTime datedue);

// Makes the dialog the task dialog of the program: the model's
// ShowTodoEditByNr (no presets, priority 3, modal; bit 1 of the flags treats
// the task as never saved) and the task list's new and edit actions, unless
// another one is set already.
void KLInstallTodoEditDialog();

} // namespace kl
