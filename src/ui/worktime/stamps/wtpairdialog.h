#pragma once
// The pair edit dialog: one come/go pair of an employee (day, come and go
// time, workplace, comment). The rules and the save live in
// wtpairdialogrules.h; the dialog copies its controls in and out.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "wtentrywidgets.h"
#include "wtpairdialogrules.h"

#include <QString>

class QLabel;
class QPushButton;


namespace kl {


// Opens the dialog for the pair of the come stamp (and the go stamp, when
// set); false at once without the create right or without a come key. True
// when the dialog was closed by a save.
bool ShowWorktimestampEditPair(QWidget *owner, const QString &user_nr, const QString &come_nr,
                               const QString &go_nr, TDateTime date);

class TfrmWorktimestampEditPair : public TfrmWTStampEntry {
    Q_OBJECT
public:
    explicit TfrmWorktimestampEditPair(QWidget *owner);

    // Reads the pair and fills the controls.
    bool LoadPair(const QString &user_nr, const QString &come_nr, const QString &go_nr, TDateTime date);
    // The state of the controls as the rules see it.
    TWTEditPairEntry Entry() const;
    // Runs the state refresh (after every change of a control).
    void RefreshModifiedState() override;
    // The checks and the write; true when written.
    bool SaveObject() override;
    // OK and save-and-new.


protected:
    void DisplayData() override {}
    void PrepareNewObject() override;
    bool ControlsToObject() override { return true; }

private:
    void LoadDayTotal(bool force) { ReadDayState(force); }

    TWTEditPairLoaded m_loaded;
};

} // namespace kl
