#pragma once
// The workgroup dialog: name, shortcut, cost centre, description, the persons
// in charge and the default mark of one workgroup; once it is stored, its
// members and its projects.

#include "kl_baseforms.h"
#include "kl_hook.h"

#include <QString>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kl {

// What the workgroup dialog hands the project list of its "Projekte" page
// before each read; the filters are the list's own panel.
struct TKLWorkgroupProjectsListSettings {
    QString workgroup_nr;
    // The multi-workgroup mode: the list has check boxes and honours the
    // assignment filter; otherwise it shows the workgroup's projects read-only.
    bool multiWorkgroup = false;
    bool notifyUsers = false;
    bool assignToAllUsers = false;
};

// The project list of the "Projekte" page: its widget (parented to the page,
// with its filter panel), its read with the dialog's settings (a change of a
// filter re-reads with the settings of the last read), the filter values per
// user under the dialog's section, and the dialog's count label.
struct TKLWorkgroupProjectsList {
    QWidget *widget = nullptr;
    std::function<void(const TKLWorkgroupProjectsListSettings &settings)> read;
    std::function<void(const QString &section)> readSettings;
    std::function<void(const QString &section)> writeSettings;
    std::function<void(QLabel *label)> setCountLabel;
};

// Builds the project list of the "Projekte" page under the parent. While the
// slot is empty the dialog hides that page.
using TKLWorkgroupProjectsListFactory = std::function<TKLWorkgroupProjectsList(QWidget *parent)>;
THookSlot<TKLWorkgroupProjectsListFactory> &KLWorkgroupProjectsListHook();

class TKLObjectWorkgroupDB;
class TKLPickUser;
class TKLSearchEdit;
class TqvKLTreeUsersExt;

class TFrmWorkgroupEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TFrmWorkgroupEdit(QWidget *owner);
    ~TFrmWorkgroupEdit() override;

    // Reads the stored workgroup; false when there is none of the key.
    bool LoadWorkgroup(const QString &workgroup_nr);
    // A new workgroup of the key (a new GUID when empty).
    void NewWorkgroup(const QString &workgroup_nr);
    TKLObjectWorkgroupDB &Workgroup() const;

    bool SaveObject() override;
    void RefreshModifiedState() override;
    // The page a stored workgroup opens on (ignored while it is hidden).
    void SetRequestedPage(int index) { m_requestedPage = index; }
    // Reads the member list with the dialog's filters.
    void ReadMembers(const QString &select_nr = QString());
    // Reads the project list of the projects page (when it has one).
    void ReadProjects();

    QLineEdit *edGroupname = nullptr;
    QLineEdit *edShortcut = nullptr;
    QCheckBox *chkbxIsDefault = nullptr;
    QTabWidget *pcMain = nullptr;
    QWidget *tsDetails = nullptr;
    QWidget *tsUsers = nullptr;
    QWidget *tsProjects = nullptr;
    QWidget *paIncharge = nullptr;
    TKLPickUser *cbIncharge = nullptr;
    TKLPickUser *cbSecondIncharge = nullptr;
    QCheckBox *chkbxSecondInchargeActive = nullptr;
    QLabel *lbSecondInchargePeriod = nullptr;
    QDateEdit *edSecondInChargeActiveFrom = nullptr;
    QLabel *lbSecondInchargeTill = nullptr;
    QDateEdit *edSecondInChargeActiveTill = nullptr;
    QLineEdit *edCostCenter = nullptr;
    QPlainTextEdit *memText = nullptr;

    QLabel *lbUserCount = nullptr;
    QCheckBox *chkbxNotifyUserWorkgroup = nullptr;
    QCheckBox *chkbxWorkgroupAssignProjectToUser = nullptr;
    QCheckBox *chkbxWorkgroupsOnlyActiveUsers = nullptr;
    TKLSearchEdit *edFilterUsersWorkgroup = nullptr;
    QPushButton *btnAddUser = nullptr;
    QPushButton *btnRemoveUser = nullptr;
    TqvKLTreeUsersExt *vtvWorkgroupUsers = nullptr;

    QLabel *lbProjectCount = nullptr;
    QCheckBox *chkbxNotifyUsersProjects = nullptr;
    QCheckBox *chkbxWorkgroupAssignProjectToAllUsers = nullptr;
    TKLWorkgroupProjectsList projectsList;

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;

private:
    void buildDetailsPage();
    void buildUsersPage();
    void buildProjectsPage();
    void pageChanging(int index);
    void addMembers();
    void removeMember();
    void warnAssignToAll(QCheckBox *box);
    void readWorkgroupEditSettings();
    void writeWorkgroupEditSettings() const;

    bool m_multiWorkgroup = false;
    bool m_readOnly = false;
    int m_page = 0;
    bool m_switchingBack = false;
    int m_requestedPage = -1;
    int m_rememberedPage = -1;
};

// The workgroup dialog for the key (empty: a new workgroup, whose new key is
// handed back); true when it closed with "&Speichern". Needs one of the
// workgroup rights; one dialog at a time. A stored workgroup opens on the
// page of the index when given.
bool ShowWorkgroupEdit(QWidget *owner, QString &workgroup_nr, int page = -1);

// Makes the workgroup list open this dialog.
void KLInstallWorkgroupEdit();

} // namespace kl
