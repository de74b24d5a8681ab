#pragma once
// A part of the project dialog's fields (a page or a box, such as the billing
// page or the persons in charge) that the dialog fills from the project,
// copies back into the record and refreshes after every edit. The dialog owns
// the project; a section only sees what TKLProjectEditView hands it.

#include "klrecords_projects.h"

#include <QWidget>

namespace kl {

struct TKLProjectEditFieldStates;

// What a section needs besides the record: the dialog's state while it shows
// one project.
struct TKLProjectEditView {
    const TKLProjectData *fields = nullptr;             // the project as the controls hold it
    const TKLProjectData *fields_unmodified = nullptr;  // the project as last read
    bool IsNew = false;
    bool IsReadOnly = false;
    bool IsMainproject = false;
    bool IsMainProjectWithSubprojects = false;
    int SubProjectCount = 0;
    bool IsSingleUser = false;
    // The main project's rate (a subproject's read-only copy of it).
    int GetPriceFromMP = 0;                             // TKLGetPriceFromMode of the main project
    TKLCurrency PricePerBillingUnitMP;
    int BillingUnitMP = 0;
    int FulltimestampModeMP = 0;
    int FulltimestampThresholdMP = 0;
    // The current user's own rate ("Von Mitarbeiter").
    TKLCurrency PricePerBillingUnitUser;
    int BillingUnitUser = 0;
    // The locale of the project's currency (-1: the system currency).
    int currency_lcid = -1;
    // The price list the project inherits from its main project when it has
    // none of its own (empty: none) and its name.
    QString ParentPricelist_id_nr;
    QString ParentPricelistName;
};

class TKLProjectEditSection : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    ~TKLProjectEditSection() override = default;

    // Fills the controls from the project (the dialog holds its change events
    // back meanwhile).
    virtual void DisplayProject(const TKLProjectEditView &view) = 0;
    // Copies the controls into the record.
    virtual void ControlsToProject(TKLProjectData &rec) const = 0;
    // Applies the computed visibility and enabling.
    virtual void RefreshControls(const TKLProjectEditFieldStates &states) = 0;

Q_SIGNALS:
    // Any edit; the dialog answers with its refresh.
    void Changed();
};

} // namespace kl
