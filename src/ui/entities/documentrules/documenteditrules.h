#pragma once
// The document dialog ("Dokument") without widgets: the rights and settings
// it decides on, the values a caller presets, the links completed from the
// task and the project, a new document's first values, the storage types it
// offers, the target in the central or project-structure store, the warning
// labels, the state of the controls after a change, the checks before a new
// document is saved, and the save itself: the row and its link in one
// transaction, a file copied into a store removed again when that fails.
// The dialog in ../documents copies its controls into the document and shows
// what these answer.

#include "klentities.h"
#include "klincludes.h"
#include "klrecords_notes.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace kl {

class TKLADConnection;
struct TSysConfiguration;

namespace documentrights {
inline constexpr char16_t Create[] = u"{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}";        // Dokumente anlegen
inline constexpr char16_t Edit[] = u"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}";          // Dokumente bearbeiten
inline constexpr char16_t FolderCreate[] = u"{E049C6BA-4688-419F-842E-6D0B0D7EF5BD}";  // Dokumentenordner anlegen
inline constexpr char16_t FolderDelete[] = u"{65797719-8B27-440C-9DFC-4FDE7D1AFF3B}";  // Dokumentenordner löschen
inline constexpr char16_t ClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";   // Kunden anzeigen
inline constexpr char16_t TasksView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";     // Aufgaben ansehen
} // namespace documentrights

// The form's name: the section of its user settings.
inline constexpr char16_t kDocumentEditForm[] = u"frmDocumentEdit";
// The extensions an invoice may carry as attachments.
inline constexpr char16_t kInvoiceAttachmentMasks[] = u"*.pdf;*.txt;*.csv;*.png;*.jpg;*.xls;*.xlsx;*.doc;*.docx";
// The file filter of the invoice attachments.
QString KLDocumentInvoiceFileFilter();

// The signed-in user's rights and the modules the dialog decides on.
struct TKLDocumentEditFacts {
    bool canCreate = false;
    bool canEdit = false;
    bool canCreateFolder = false;
    bool canDeleteFolder = false;
    bool canViewClients = false;
    bool clientsModule = false;
    bool tasksVisible = false;   // the tasks module and "Aufgaben ansehen"
    bool singleUser = false;
};
TKLDocumentEditFacts KLDocumentEditFacts();

// What a caller hands to the dialog beside the file and the links; passed
// through the document dialog's hook as a list in this order.
struct TKLDocumentEditPresets {
    TKLDocumentType type = dtDatabase;   // the default storage type
    bool fixedType = false;              // the type may not be changed
    QString parameter;                   // call parameters
    QString folder_nr;                   // "Ablagekategorie"; empty: "Allgemein"
    QString title;                       // empty: the file's name
    bool allowFileLink = true;           // "Verknüpfung" is allowed
};
QVariantList KLDocumentEditPresetList(const TKLDocumentEditPresets &presets);
// The presets in the list; missing or unusable entries keep their defaults.
TKLDocumentEditPresets KLDocumentEditPresetsOf(const QVariantList &list);

// The links a dialog opens with: the project read from the task when none is
// given, then the client from the project; unset keys become the none key.
// Reads on adc (none: the main connection).
void KLDocumentEditCompleteLinks(QString &client_nr, QString &project_nr, QString &todo_nr,
                                 TKLADConnection *adc = nullptr);

// The statement of the folder picker ("Ablagekategorie"): the live folders by
// name with their key and an icon column, one line per clause.
QStringList KLDocumentFolderPickerSQL();

// What a stored document hangs off: its live project link (client, project,
// task; linked false without one) and its live table link (tableLinked false
// without one).
struct TKLDocumentStoredLinks {
    bool linked = false;
    QString client_nr, project_nr, todo_nr;
    bool tableLinked = false;
    QString tableName, objectNr;
};
// Reads on adc (none: the main connection); throws when a read fails.
TKLDocumentStoredLinks KLDocumentStoredLinks(const QString &document_nr, TKLADConnection *adc = nullptr);

// A project link by its key: the document and the links it names (found
// false without the row). Reads on adc (none: the main connection); throws
// when the read fails.
struct TKLDocumentProjectLink {
    bool found = false;
    QString document_nr, client_nr, project_nr, todo_nr;
};
TKLDocumentProjectLink KLDocumentProjectLinkOf(const QString &documentproject_nr, TKLADConnection *adc = nullptr);

// A new document under the key: file and title, created now by the signed-in
// user, the storage type (fixed: the preset's; else the user setting
// "documenttype" with the preset as default; a folder always "Verknüpfung"),
// security level 0, the folder, the parameters, the next document number and
// the two options from the user settings.
void KLDocumentEditInitNew(TKLDocumentData &r, const QString &document_nr, const QString &fileName,
                           const TKLDocumentEditPresets &presets, bool folderMode, TKLADConnection *adc = nullptr);

// Whether the file lies in the temporary folder (an imported mail).
bool KLDocumentInTempFolder(const QString &fileName);
// The storage types offered: the five the dialog knows, or for a file in the
// temporary folder those that do not link it where it lies.
std::vector<TKLDocumentType> KLDocumentEditTypes(const QString &fileName);
// The type's bit in the administrator's set of allowed types.
int KLDocumentTypeBit(TKLDocumentType type);
// The types that keep the file in the row (size-limited).
bool KLDocumentTypeInRow(TKLDocumentType type);

// The path the file takes in the central or project-structure store; empty
// for the other types and without a root.
QString KLDocumentEditTargetPath(TKLDocumentType type, const QString &fileName, const QString &client_nr,
                                 const QString &project_nr, const QString &todo_nr, const TSysConfiguration &config);

// The warning labels of a new document whose file exists (empty: none).
struct TKLDocumentEditWarnings {
    QString extension;   // extension not allowed
    QString size;        // too large for the data safe
    bool any() const { return !extension.isEmpty() || !size.isEmpty(); }
};
TKLDocumentEditWarnings KLDocumentEditWarnings(const QString &fileName, TKLDocumentType type,
                                               const QString &tableName, const TSysConfiguration &config);

// ---- the state of the controls after a change

struct TKLDocumentEditInput {
    TKLDocumentEditFacts facts;
    bool isNew = true;
    bool changed = false;
    QString title;
    QString folder_nr;
    QString fileName;
    TKLDocumentType type = dtDatabase;
    QString client_nr, project_nr, todo_nr;
    QString tableName, objectNr;
    bool clientPanel = true, projectPanel = true, taskPanel = true;   // shown
    bool warning = false;   // a warning label shows
};
struct TKLDocumentEditState {
    bool modifiedMark = false;
    bool newFolderEnabled = false;
    bool deleteFolderEnabled = false;
    bool parameterVisible = false;   // ".exe", ".bat" or ".vbs"
    bool linksVisible = true;        // group "Zuordnung"
    bool optionsVisible = true;      // group "Optionen"
    bool isFolder = false;           // no extension: "Ordner", no browse button
    bool targetVisible = false;
    bool linkMissing = false;        // the first link picker in the warning colour
    bool projectGlobalEnabled = false;
    bool fileEnabled = false;
    bool saveEnabled = false;        // OK, save and save-and-new
    QString cancelCaption;
};
TKLDocumentEditState KLDocumentEditControls(const TKLDocumentEditInput &in);

// ---- saving

// A refusal: the text, its caption, and whether it is an error box.
struct TKLDocumentEditRefusal {
    enum class Focus { None, Type, File, Links };
    QString text;
    QString caption;
    bool error = false;
    Focus focus = Focus::None;
    bool refused() const { return !text.isEmpty(); }
};
// The checks of a new document before it is saved, in their order, the
// first failure only.
TKLDocumentEditRefusal KLDocumentEditCheckNew(TKLDocumentType type, const QString &fileName, bool allowFileLink,
                                              const QString &tableName, const TSysConfiguration &config);
// The check of every save: a client, project or task, or a table link.
TKLDocumentEditRefusal KLDocumentEditCheckLinks(const QString &client_nr, const QString &project_nr,
                                                const QString &todo_nr, const QString &tableName,
                                                const QString &objectNr);

struct TKLDocumentEditSaveInput {
    bool isNew = true;
    bool linksChanged = true;
    QString sourceFile;   // the file as chosen (new documents)
    QString client_nr, project_nr, todo_nr;
    QString tableName, objectNr;
};
// Saves the document: a new data-safe document takes the file's name, date,
// size and content; a new store document copies the file into its store
// (asking before a file there is overwritten; messages for a missing root and
// a failed copy); then the row and, when the links changed, its link are
// written in one transaction. A failed write removes a copy this save made
// and shows "Das Dokument konnte nicht gespeichert werden.".
// On success the snapshot is taken and the lists hear of the document (new or
// updated). False when refused or failed; the document keeps its values.
bool KLDocumentEditSave(TKLObjectDocumentDB &document, const TKLDocumentEditSaveInput &in,
                        TKLADConnection *adc = nullptr);

} // namespace kl
