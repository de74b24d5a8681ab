#pragma once
// The whole-day entry: a come, a go, an optional break, workplace and comment
// for one employee and day, written as manual stamps in one step. The rules
// and the save live in wtaddfullrules.h; the dialog copies its controls in
// and out.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "wtentrywidgets.h"
#include "wtaddfullrules.h"
#include "kl_qvbutton.h"

#include <QString>

class QLabel;
class QPushButton;


namespace kl {


// Opens the entry for the employee and day (times, workplace and comment as
// presets); false at once without the create right. True when any save
// succeeded (also when the dialog was cancelled after a save-and-new), with
// the day total of the last save in worktimetotal_nr.
bool ShowWorktimestampAddFull(QWidget *owner, QString &worktimetotal_nr, const QString &user_nr, TDateTime date,
                              TDateTime fromtime = 0, TDateTime tilltime = 0, const QString &workplace_nr = {},
                              const QString &comment = {});

class TfrmWorktimestampAddFull : public TfrmWTStampEntry {
    Q_OBJECT
public:
    explicit TfrmWorktimestampAddFull(QWidget *owner);

    void LoadEntry(const QString &user_nr, const QString &workplace_nr, TDateTime date, TDateTime fromtime,
                   TDateTime tilltime, TDateTime breakfrom, TDateTime breaktill, const QString &comment);
    TWTAddFullEntry Entry() const;
    void RefreshModifiedState() override;
    bool SaveObject() override;
    // The standard-time drop-down (1 fill, 3 edit the work time, 4 edit the break).
    void FillTimeCommand(int tag);

    // The day total of the last save; any save makes the opener answer true.
    QString worktimetotal_nr;
    bool saved = false;

    TqvKLDateTimeEdit *edBreakFrom = nullptr;
    TqvKLDateTimeEdit *edBreakTill = nullptr;
    QLabel *lbBreak = nullptr;
    TqvButton *btnFillTime = nullptr;

protected:
    void DisplayData() override {}
    void PrepareNewObject() override;
    bool ControlsToObject() override { return true; }

private:
    void ReadWorktimetotalState(bool force) { ReadDayState(force); }

};

} // namespace kl
