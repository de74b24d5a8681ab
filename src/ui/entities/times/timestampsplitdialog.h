#pragma once
// The split dialog ("Zeitstempel splitten"): the stored entry, the split by
// time of day, duration or percentage, the pause distribution and both parts
// live. The parts and their validity come from RecalcSplit, the write from
// KLWriteTimestampSplit (timestampsplitrules.h); the dialog only shows them.

#include "kl_baseforms.h"
#include "timestampsplitrules.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace kl {

class TqvKLDateTimeEdit;
class TqvKLEditDuration;

class TfrmTimestampSplit : public TfrmKLBaseDialog {
    Q_OBJECT
public:
    TfrmTimestampSplit(QWidget *owner, const TKLSplitEntry &entry);

    // The controls, named as the form names them.
    QGroupBox *gbOriginal = nullptr;
    QLineEdit *edDateFrom = nullptr;
    QLineEdit *edTimeFrom = nullptr;
    QLineEdit *edTimeTill = nullptr;
    QLineEdit *edMinutesPause = nullptr;
    QLineEdit *edTotal = nullptr;
    QLineEdit *cbAccountState = nullptr;
    QGroupBox *rgMode = nullptr;
    QRadioButton *rbModeTime = nullptr;
    QRadioButton *rbModeDuration = nullptr;
    QRadioButton *rbModePercentage = nullptr;
    QGroupBox *gbModeTime = nullptr;
    TqvKLDateTimeEdit *edSplitTime = nullptr;
    QGroupBox *gbModeDuration = nullptr;
    TqvKLEditDuration *edSplitHours = nullptr;
    QRadioButton *rbDurationModeStart = nullptr;
    QRadioButton *rbDurationModeEnd = nullptr;
    QGroupBox *gbModePercentage = nullptr;
    QSpinBox *edSplitPercentage = nullptr;
    QSlider *tbPercentage = nullptr;
    QGroupBox *gbSplitPause = nullptr;
    QRadioButton *rbPauseFirst = nullptr;
    QRadioButton *rbPauseSecond = nullptr;
    QRadioButton *rbPauseBoth = nullptr;
    QGroupBox *gbResult = nullptr;
    QLineEdit *edDateFrom1 = nullptr, *edTimeFrom1 = nullptr, *edTimeTill1 = nullptr, *edMinutesPause1 = nullptr,
              *edTotal1 = nullptr;
    QLineEdit *edDateFrom2 = nullptr, *edTimeFrom2 = nullptr, *edTimeTill2 = nullptr, *edMinutesPause2 = nullptr,
              *edTotal2 = nullptr;
    QCheckBox *chkbxAccount1 = nullptr;
    QCheckBox *chkbxAccount2 = nullptr;
    QTimer *TimerRefreshActiveTimestamp = nullptr;

    // The split input as the controls hold it.
    TKLSplitInput Input() const;
    const TKLSplitResult &Result() const { return m_result; }
    // The key of part 2 once written.
    QString NewTimesNr() const { return anew_times_nr; }
    // The text of the last failed write (the dialog stayed open).
    QString LastError() const { return m_lastError; }

    // Computes both parts and shows them.
    void RecalcSplit();
    // OK: writes both parts; closes on success, stays open with the error.
    void btnOkClick();
    // Closing stores mode, duration, percentage and pause distribution.
    void done(int result) override;

protected:
    void Displaystatus() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void readUserParams();
    void writeUserParams();
    void timerTick();
    void fitHeight();

    TKLSplitEntry m_entry;
    TKLSplitResult m_result;
    QString atimes_nr;
    QString anew_times_nr;
    QString m_lastError;
    bool NoEvents = false;
    bool isActivetimestamp = false;
};

// Splits the entry in the dialog; false with its message when the user may
// not split it (no edit right, another user's entry without the right for
// those, a booking archive) or the entry cannot be read. True when closed
// with OK; newTimesNr is then the key of part 2.
bool ShowTimestampSplit(QWidget *owner, const QString &timesNr, QString &newTimesNr);

// Fills the desktop's slots of the split and the edit dialog, so that the
// split and the comment of the running entry open them (desktop programs at
// start).
void KLRegisterTimeEntryDialogs();

} // namespace kl
