#pragma once
// The automatic progress question of a project, shown when the running entry
// of a project whose query is "bei Stoppen der Zeitmessung" stops.

#include "projectprogress.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kl {

class TqvWizardheader;

class TfrmCheckProjectProgress : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCheckProjectProgress(QWidget *owner);
    // Reads the project and fills the window; false when it cannot be read.
    bool ReadData(const QString &projectNr);

    const TKLProjectProgress &Progress() const { return m_progress; }
    QSpinBox *Percent() const { return udProgress; }
    QComboBox *Mode() const { return cbFortschritt; }
    QCheckBox *DisableAll() const { return chkbxProgressReminder; }
    QLabel *Target() const { return lbProzentSoll; }
    QPushButton *OkButton() const { return btnOk; }
    QPushButton *SkipButton() const { return btnCancel; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UpdateProgressColor();
    void btnOkClick();

    TKLProjectProgress m_progress;
    TqvWizardheader *dialogheader = nullptr;
    QLabel *lbProjectname = nullptr;
    QLabel *lbMinutesNeededToday = nullptr, *lbMinutesNeededTotal = nullptr, *lbMinutesEstimated = nullptr,
           *lbProzentSoll = nullptr;
    QSpinBox *udProgress = nullptr;
    QComboBox *cbFortschritt = nullptr;
    QCheckBox *chkbxProgressReminder = nullptr;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr, *btnHelp = nullptr;
};

// Asks for the project's progress; true when the user confirmed with OK, false
// for an empty or unreadable key and for "Alle Weiteren überspringen".
bool ShowCheckProjectProgress(QWidget *owner, const QString &projectNr);

} // namespace kl
