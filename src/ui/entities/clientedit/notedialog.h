#pragma once
// The note dialog ("Notiz"): one dated rich-text note with subject,
// category and conversation partner, attached to a client, a project or a
// task. The dialog only draws and wires: presets, owner rules, the state of
// the controls and the save live in ../clienteditrules/notedialogrules.h.

#include "kl_baseforms.h"
#include "notedialogrules.h"

#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace kl {

class TKLContactPickerCombobox;
class TKLImageList;
class TKLPickClient;
class TKLPickDate;
class TKLPickProject;
class TKLPickTodo;
class TqvKLDateTimeEdit;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;

class TfrmNoteEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmNoteEdit(QWidget *owner, TqvKLTreeNotesObject kind = klobjAll);
    ~TfrmNoteEdit() override;

    TqvKLTreeNotesObject addforObject = klobjAll;

    QWidget *paClient = nullptr;
    TKLPickClient *cbClient = nullptr;          // "&Kunde", read-only here
    QWidget *paProject = nullptr;
    TKLPickProject *cbProject = nullptr;        // "&Projekt"
    QWidget *paTodo = nullptr;
    TKLPickTodo *cbTodo = nullptr;              // "&Aufgabe"
    QLineEdit *edSubject = nullptr;             // "&Betreff"
    TKLPickDate *edDate = nullptr;              // "&Datum"
    TqvKLDateTimeEdit *edTime = nullptr;        // "&Zeit"
    TqvKLRichViewEdit *edRichViewText = nullptr;
    TqvKLSQLComboBox *cbNoteCategory = nullptr; // "K&ategorie"
    QToolButton *btnEditCategory = nullptr;
    TKLContactPickerCombobox *cbContactname = nullptr;   // "&Gesprächspartner", any text
    QToolButton *btnAddContact = nullptr;       // "Neuen Kontakt anlegen"
    QCheckBox *chkbxTextphrase = nullptr;       // "Als Textbaustein aufnehmen"
    QCheckBox *chkbxReminder = nullptr;         // "&Erinnerung anlegen"
    QPushButton *btnPrint = nullptr;            // "Drucken"

    TKLObjectNoteDB &Note() { return *static_cast<TKLObjectNoteDB *>(Object()); }
    const TKLNoteEditState &State() const { return m_state; }
    const TKLNoteRows &Rows() const { return m_rows; }

    // The opener's steps: a stored note (false when it cannot be read) or a
    // new one under the key with the presets.
    bool LoadNote(const QString &note_nr);
    void NewNote(const QString &note_nr, const TKLNotePresets &presets);

    bool SaveObject() override;
    void RefreshModifiedState() override;
    // "Drucken": saves (as the save-only button does), then prints.
    void btnPrintClick();
    // "Neuen Kontakt anlegen": the contact dialog for a new contact of the client.
    void btnAddContactClick();

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void fillContactList(const QString &client, const QString &text);
    void applyRows();
    // The category combo's entries get the colour squares of their categories.
    void showCategoryColours();

    TKLNoteEditFacts m_facts;
    TKLNoteEditState m_state;
    TKLNoteRows m_rows;
    QString m_contactClient;
    bool m_noEvents = true;
    bool m_shown = false;
    std::unique_ptr<TKLImageList> m_categoryImages;
};

// Opens the note dialog modally. An empty key asks for a new note from the
// presets: a fresh key is written into `note_nr` before the dialog shows.
// True when it was closed by "&Speichern". False without a message without
// "Notizen anzeigen", and when the key cannot be read.
bool ShowNoteEdit(QWidget *owner, TqvKLTreeNotesObject kind, QString &note_nr, const TKLNotePresets &presets = {});

// Makes the dialog the note dialog of the task list (its "new note" and the
// notes of a task open it for the task) and of the client list ("Neue Notiz"
// for the focused client), each unless one is set already. The desktop
// start-up and the view host call it once.
void KLInstallNoteEditDialog();

} // namespace kl
