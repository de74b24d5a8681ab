#pragma once
// The employee picker: the modal dialog through which the desktop chooses one
// or several employees (members of a workgroup or rights group, employees of
// a project or an employment, recipients of reports). It hosts a read-only
// employee list with a search field, a workgroup filter, a project filter and
// the visibility toolbar, and hands back the chosen key, or the chosen keys
// joined by ";" with the focused employee first.

#include "userpickerrules.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace kl {

class TKLPickProject;
class TKLSearchEdit;
class TKLWorkgroupPickerCombobox;
class TqvKLToolbarVisibility;
class TqvKLTreeUsers;
class TqvWizardheader;

// The arguments of ShowUserPicker besides the owner and the key; empty texts
// leave the picker's defaults.
struct TKLUserPickerOptions {
    QString FilterSQL;        // extra condition of the list, e.g. "u.active = 1"
    QString SearchText;       // preset of the search field
    QString Project_nr;       // shows the project filter with that project
    QString Title;            // replaces the header's title
    QString HeaderText;       // replaces the header's text
    QString Workgroup_nr;     // preset of the workgroup filter
    bool MultiSelect = false;
    bool AllowNew = false;    // the caller allows "Neu"
    QString TreeGUID;         // accepted, not used
    QString NotInProject_nr;  // only employees not assigned to that project
};

class TFrmQVKLPickerUser : public QDialog {
public:
    explicit TFrmQVKLPickerUser(QWidget *owner);
    // Keeps the placement and the workgroup filter.
    ~TFrmQVKLPickerUser() override;

    TqvWizardheader *dialogheader = nullptr;
    QLabel *lbSearch = nullptr;
    TKLSearchEdit *edSearch = nullptr;
    QLabel *lbProject = nullptr;
    TKLPickProject *cbProject = nullptr;
    QWidget *paWorkgroup = nullptr;
    TKLWorkgroupPickerCombobox *cbWorkgroup = nullptr;
    TqvKLToolbarVisibility *tbVisibility = nullptr;
    TqvKLTreeUsers *vtvUsers = nullptr;
    QLabel *lbCount = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnHelp = nullptr;

    QString MyUser_nr;        // pre-selected, then follows the selection
    QString myproject_nr;
    bool MyAllowNew = false;
    bool NoEvents = false;    // the filters' changes read nothing

    // Steps 2 to 6 of the entry procedure: header, filters, key, search text,
    // multi-selection, "Neu".
    void Preset(const QString &user_nr, const TKLUserPickerOptions &options);
    // What showing does, once: "Neu", placement, workgroup panel, project
    // filter, the first read with MyUser_nr selected.
    void FormShow();
    // The list read again (not while NoEvents).
    void Reread();
    // The filters go to the list before each read.
    void vtvUsersBeforeRead();
    // Count line, search field and OK.
    void UpdateState();
    // Whether the workgroup filter applies (its panel shows).
    bool WorkgroupPanelVisible() const;
    void btnOkClick();
    void btnNewClick();
    // What OK hands back: the list's selected key(s).
    QString Result() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectionChanged();
    void applyWorkgroupPanel();
    bool m_shown = false;
};

// The picker open at the moment (one at a time), or nullptr.
TFrmQVKLPickerUser *KLActiveUserPicker();

// Chooses one employee (several with MultiSelect). True on OK: User_nr then
// holds the chosen key, or the chosen keys joined by ";" with the focused
// employee first; on cancel User_nr keeps its value. Without an owner the
// active form owns the picker.
bool ShowUserPicker(QWidget *Owner, QString &User_nr, const TKLUserPickerOptions &options);
// ShowUserPicker with multi-selection.
bool ShowUserPickerEx(QWidget *Owner, QString &User_nr, TKLUserPickerOptions options);

// Fills the user-picker slots of the pickers, the notifier and the desktop interaction.
void KLRegisterUserPicker();

} // namespace kl
