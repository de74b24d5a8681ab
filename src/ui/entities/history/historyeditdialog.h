#pragma once
// The history entry dialog ("Historie"): one dated activity of a project
// with optional time of day, user, place of work and rich text. Opened for a
// stored entry or a new one (also at the start and stop of a project). The
// dialog only draws and wires: the presets, whether it is editable, the
// state of the controls and the save live in ../historyrules/historyeditrules.h.

#include "historyeditrules.h"

#include "kl_baseforms.h"

#include <QString>

class QCheckBox;
class QWidget;

namespace kl {

class TKLPickDate;
class TKLPickProject;
class TKLPickUser;
class TqvKLDateTimeEdit;
class TqvKLMRUComboBox;
class TqvKLRichViewEdit;

class TFrmHistoryEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TFrmHistoryEdit(QWidget *owner, TKLAutoCommentPos pos = acpNone);
    ~TFrmHistoryEdit() override;

    TKLAutoCommentPos AutoCommentPos = acpNone;

    TKLPickDate *edDate = nullptr;              // "&Datum"
    TqvKLDateTimeEdit *edTime = nullptr;        // "Uhrzeit"
    QCheckBox *chkbxNoTime = nullptr;           // "Keine &Uhrzeit erfassen"
    TKLPickProject *cbProject = nullptr;        // "&Projekt"
    QWidget *paUser = nullptr;
    TKLPickUser *cbUser = nullptr;              // "Mitarbeiter"
    TqvKLMRUComboBox *cbLocation = nullptr;     // "Erbringungso&rt"
    TqvKLRichViewEdit *edRichViewText = nullptr; // "&Text"
    QCheckBox *chkbxAddTextphrase = nullptr;    // "Als Textbaustein aufnehmen"

    TKLObjectHistoryDB &History() { return *static_cast<TKLObjectHistoryDB *>(Object()); }
    const TKLHistoryEditState &State() const { return m_state; }
    bool Editable() const { return m_editable; }

    // The opener's steps: a stored entry (false when it cannot be read), or a
    // new one under the key with the presets.
    bool LoadHistory(const QString &history_nr);
    void NewHistory(const QString &history_nr, const TKLHistoryEditPresets &presets);
    // The project picker is enabled only when the opener lets the project change.
    void SetProjectSelectable(bool selectable);
    // Limits the projects offered to the client (empty: all).
    void SetClient_Nr(const QString &client_nr);

    bool SaveObject() override;
    void RefreshModifiedState() override;

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void applyEditable();

    TKLHistoryEditFacts m_facts;
    TKLHistoryEditState m_state;
    bool m_isNew = false;
    bool m_editable = true;
    bool m_projectSelectable = true;
    bool m_noEvents = true;
    bool m_shown = false;
    bool m_noTimeRead = false;
};

// The dialog behind ShowHistoryEdit (historyentrydialog.h): modal; true
// when it was closed with "&Speichern", the saved text in `text`. An empty
// key opens a new entry of the project, user, date-time (0: now) and text
// and returns its new key. False without a window when the history module
// is off, the user holds none of the history rights or the entry cannot be
// read, and at the stop of a project over a history dialog already open.
bool ShowHistoryEditDialog(void *owner, QString &history_nr, const QString &project_nr, const QString &user_nr,
                           TDateTime itemdate, QString &text, const QString &times_nr, bool projectSelectable,
                           TKLAutoCommentPos pos, const QString &client_nr);

// Makes the dialog the one ShowHistoryEdit opens (the history lists, the
// project tree, the start and stop of a project). The desktop start-up and
// the view host call it once.
void KLInstallHistoryEditDialog();

} // namespace kl
