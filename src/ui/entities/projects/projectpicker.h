#pragma once
// The project picker dialog: one project chosen from a project list with a
// search text, client, user, project-type, state and team filters and the
// visibility bar; with its display options also the dialog for restoring a
// deleted project and for choosing a main project to filter by. Its rules are
// the headless ones of projectpickerrules.h; the frame (header, search field,
// buttons, keys, position) is that of the other picker dialogs.
//
// KLRegisterProjectPicker() puts the opener into the picker registry's slot
// ShowProjectPicker (desktop start-up); the desktop interaction's project
// pick reaches the dialog through that slot.

#include "kl_pickerdialogs.h"
#include "projectpickerrules.h"

class QCheckBox;
class QComboBox;

namespace kl {

class TKLPickUser;
class TqvKLTreeProjects;

class TFrmQVKLPickerProject : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerProject(QWidget *owner);
    // Writes the project-type, state and team filters (once they were shown).
    ~TFrmQVKLPickerProject() override;

    // Header, keys, filter text, options and search text of the opener; the
    // list is set up for the options.
    void Preset(const TKLProjectPickerArgs &args);
    // The choice after OK: the client as passed in, the user filter as left,
    // the chosen project.
    void TakeResult(TKLProjectPickerArgs &args) const;

    // The list read again with the dialog's filters (unless NoEvents).
    void ReadList();
    // What FirstRead decided for the filters shown.
    const TKLProjectPickerControls &Controls() const { return m_controls; }

    TqvKLTreeProjects *vtvProjects = nullptr;
    TKLPickClient *cbFilterClient = nullptr;
    QLabel *lbFilterClient = nullptr;
    TKLPickUser *cbFilterUser = nullptr;
    QLabel *lbFilterUser = nullptr;
    QWidget *paFilter = nullptr;
    TqvKLSQLComboBox *cbFilterProjektTyp = nullptr;
    QComboBox *cbFilterStatus = nullptr;
    QCheckBox *chkTeam = nullptr;
    TqvKLToolbarVisibility *tbVisibility = nullptr;

    QString myproject_nr;
    QString myuser_nr;
    QString myclient_nr;
    QString myfiltersql;
    TKLPickerProjectDisplayOptions myDisplayOptions;

    // The installation and the user's rights as FirstRead sees them (default:
    // the signed-in user's).
    std::function<TKLProjectPickerFacts()> FactsProvider;

protected:
    TqvKLCustomTree *Tree() const override;
    int CountedRows() const override;
    QString CountText(int count) const override;
    QString HelpPage() const override;
    bool ChoiceMade() const override;
    void BeforeRead() override;
    void FirstRead() override;
    void SelectionChanged() override;
    void NewClicked() override;

private:
    TKLProjectPickerFacts CurrentFacts() const;
    // The state filter: the entries of the state cache in order.
    void FillStateFilter();
    int StateFilterValue() const;
    void SelectStateFilterValue(int state);
    // A change of a filter from the user: read again, the search text selected.
    void FilterChanged();
    void AfterSelection();

    TKLProjectPickerControls m_controls;
    bool m_filtersShown = false;
};

// The opener the slot holds: the owner (the active form when none is given,
// none for the time panel), the dialog preset, read and run modally; on OK
// the client, user and project written back.
bool KLShowProjectPickerDialog(TKLProjectPickerArgs &args);

// Fills the slot ShowProjectPicker with KLShowProjectPickerDialog.
void KLRegisterProjectPicker();

} // namespace kl
