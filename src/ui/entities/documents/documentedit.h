#pragma once
// The document dialog ("Dokument"): adds a file or folder to the document
// management (into the data safe, as a link where it lies, or copied into the
// central or the project-structure store) or edits a stored document's data,
// attached to a client, project or task or to one row of another table. The
// dialog only draws and wires: presets, checks, the state of the controls and
// the save live in ../documentrules/documenteditrules.h.

#include "documenteditrules.h"
#include "kl_baseforms.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

namespace kl {

class TKLFileNameEdit;
class TKLPickClient;
class TKLPickProject;
class TKLPickTodo;
class TqvKLButtonSecuritylevel;
class TqvKLMRUComboBox;
class TqvKLSQLComboBox;

class TfrmDocumentEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmDocumentEdit(QWidget *owner);
    ~TfrmDocumentEdit() override;

    QLineEdit *edTitel = nullptr;                 // "&Titel"
    QLineEdit *edDocumentNumber = nullptr;        // "Dok.Nr."
    QComboBox *cbDocumenttype = nullptr;          // "Dateit&yp"
    QLabel *lbFilename = nullptr;                 // "&Dateiname" or "Ordner"
    TKLFileNameEdit *edFilename = nullptr;
    QLabel *lbMessageFileExtNotAllowed = nullptr;
    QLabel *lbMessageFileTooLarge = nullptr;
    QWidget *paFilelink = nullptr;
    QLineEdit *edFilenameFilelink = nullptr;      // "Zielort"
    TqvKLSQLComboBox *cbDocumentFolder = nullptr; // "Ablagekategorie"
    QToolButton *btnAddFolder = nullptr;
    QToolButton *btnDeleteFolder = nullptr;
    QWidget *paParameter = nullptr;
    TqvKLMRUComboBox *cbParameter = nullptr;      // "&Aufrufparameter"
    TqvKLMRUComboBox *cbKeywords = nullptr;       // "Suchbegriffe"
    QLabel *lbSecuritylevel = nullptr;
    TqvKLButtonSecuritylevel *cbSecuritylevel = nullptr;
    QGroupBox *gbOptions = nullptr;               // "Optionen"
    QCheckBox *chkProjectGlobal = nullptr;        // "Allgemeine Projektdatei"
    QCheckBox *chkShowInTimepanel = nullptr;      // "Aufrufbar aus Zeitleiste"
    QPlainTextEdit *memBeschreibung = nullptr;    // "&Beschreibung"
    QGroupBox *gbLinks = nullptr;                 // "Zuordnung"
    QWidget *paClient = nullptr;
    TKLPickClient *cbClient = nullptr;            // "&Kunde"
    QWidget *paProject = nullptr;
    TKLPickProject *cbProject = nullptr;          // "&Projekt"
    QWidget *paTodo = nullptr;
    TKLPickTodo *cbTodo = nullptr;                // "&Aufgabe", read-only
    QPushButton *btnOpen = nullptr;               // "&Öffnen"

    TKLObjectDocumentDB &Document() { return *static_cast<TKLObjectDocumentDB *>(Object()); }
    const TKLDocumentEditState &State() const { return m_state; }
    // The links the dialog was opened with and, once saved, the saved ones.
    QString KeptClient() const { return m_client; }
    QString KeptProject() const { return m_project; }
    QString KeptTodo() const { return m_todo; }

    // The opener's steps: a new document under the key for the file (links
    // completed by the caller), or a stored one with its links read.
    void NewDocument(const QString &document_nr, const QString &fileName, const TKLDocumentEditPresets &presets,
                     bool folderMode, const QString &client_nr, const QString &project_nr, const QString &todo_nr,
                     const QString &tableName, const QString &objectNr);
    bool LoadDocument(const QString &document_nr, const QString &client_nr, const QString &project_nr,
                      const QString &todo_nr);

    bool SaveObject() override;
    void RefreshModifiedState() override;
    // OK, save and save-and-new: the checks, the save, then stay, close with
    // save-and-new's result or close with OK.
    void SaveClick(QObject *sender);
    // "&Öffnen": a new document's file through the desktop, a stored one by key.
    void btnOpenClick();

protected:
    void DisplayData() override;
    void PrepareNewObject() override {}
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void fillTypes();
    TKLDocumentType chosenType() const;
    QString targetPath() const;
    void showWarnings(const TKLDocumentEditWarnings &w);
    bool isNew() const;

    TKLDocumentEditFacts m_facts;
    TKLDocumentEditState m_state;
    TKLDocumentEditPresets m_presets;
    bool m_folderMode = false;
    QString m_sourceFile;   // a new document's file as chosen
    QString m_client, m_project, m_todo;
    QString m_tableName, m_objectNr;
    QTimer *m_displayTimer = nullptr;
    bool m_noEvents = true;
};

// Adds a document for the file: without "Dokumente anlegen" 2 and no dialog;
// the project is taken from the task and the client from the project when
// missing, a new key is handed back in `document_nr`, and afterwards the
// project and client hold the dialog's. 1 saved, 4 save-and-new, 2 cancelled.
int ShowDocumentEditDialog(void *owner, const QString &fileName, QString &document_nr, QString &client_nr,
                           QString &project_nr, QString &todo_nr, const TKLDocumentEditPresets &presets,
                           bool folderMode, const QString &tableName, const QString &objectNr);
// Edits the document (a new one, as a link, for an empty key): false without
// "Dokumente bearbeiten", when its security level is above the user's or it
// cannot be read; true when the dialog closed with OK.
bool EditDocument(void *owner, const QString &document_nr, const QString &client_nr, const QString &project_nr,
                  const QString &todo_nr);
// EditDocument for the document of a documentprojects row (the key itself
// when the row names none).
bool ShowDocumentEditByLink(void *owner, const QString &documentproject_nr);

// Makes the dialog the document store's document dialog unless one is set.
// The desktop start-up and the view host call it once.
void KLInstallDocumentEditDialog();

} // namespace kl
