#pragma once
// The company-site and department dialogs: their openers and forms. Each
// opener returns true when the dialog was closed with OK (after saving); the
// openers of a new object hand back the new key even when the user cancels.
// Both forms share one base: name, active flag, two supervisors and the
// comment; the site dialog adds its holiday calendar and the list of its
// departments, the department dialog its site and the list of its members.

#include "kl_baseforms.h"
#include "wtorgdialogrules.h"

#include <QString>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace kl {

class TKLPickUser;
class TqvKLCustomTree;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;
class TWTObjectCompanySiteDB;
class TWTObjectDepartmentDB;

// The site of the key (view or edit right; an empty key, a key that is no GUID
// or no row opens nothing).
bool ShowCompanysiteEdit(QWidget *owner, const QString &key);
// A new site (create right); its new key goes into `key`.
bool ShowCompanysiteNew(QWidget *owner, QString &key);
// The department of the key (view or edit right).
bool ShowDepartmentEdit(QWidget *owner, const QString &key);
// A new department of the site (create right; the site key may be empty).
bool ShowDepartmentNew(QWidget *owner, QString &key, const QString &companysite_nr);

// A list a dialog embeds: the tree, how the dialog gives it its master key
// (before every read) and the command number of its "new" entry (-1: none).
struct TWTOrgEmbeddedList {
    TqvKLCustomTree *tree = nullptr;
    std::function<void(const QString &masterkey)> setMaster;
    int newCommand = -1;
};
using TWTOrgEmbeddedListMaker = std::function<TWTOrgEmbeddedList(QWidget *parent)>;
// The makers the dialogs use: the departments of a site, the members of a
// department (replaceable; empty makes no list).
TWTOrgEmbeddedListMaker &WTDepartmentListMaker();
TWTOrgEmbeddedListMaker &WTDepartmentMembersMaker();

class TfrmWTOrgEditBase : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    TfrmWTOrgEditBase(QWidget *owner, TWTOrgKind kind);

    QFrame *paDetail = nullptr;
    QLabel *lbName = nullptr;
    QLineEdit *edName = nullptr;
    QCheckBox *chkbxActive = nullptr;
    QFrame *paSupervisor = nullptr;
    TKLPickUser *edSupervisor = nullptr;
    TKLPickUser *edSupervisor2 = nullptr;
    QFrame *paComment = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
    QGroupBox *gbList = nullptr;
    TWTOrgEmbeddedList embedded;

    bool NoEvents = false;
    // Shown on a line of its own after the stored comment (set by a caller).
    QString comment;

    const TWTOrgDialogKind &Kind() const { return m_kind; }
    // The last state the refresh applied.
    const TWTOrgDialogState &State() const { return m_state; }

    bool SaveObject() override;
    void RefreshModifiedState() override;
    // The embedded list is read before the dialog shows: its read lets
    // events through, and nothing should see the dialog half filled.
    void setVisible(bool visible) override;

protected:
    void DisplayData() override { ShowObject(); }
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Escape in the comment editor cancels; entering it selects its text.
    bool eventFilter(QObject *watched, QEvent *event) override;

    void ShowObject();
    // What each dialog adds.
    virtual void ShowKindFields() = 0;
    virtual void KindControlsToObject() = 0;
    virtual void RefreshKind() = 0;
    virtual TWTOrgDialogInput KindInput() const = 0;
    // The fields both records have.
    struct TFieldRefs {
        QString &key, &name, &comment, &supervisor_nr, &supervisor2_nr;
        bool &active;
    };
    virtual TFieldRefs Fields() = 0;
    // Reads the embedded list (its master is set by the before-read hook).
    virtual void ReadEmbedded() = 0;

    // A control whose change runs the state refresh.
    void Refresh();
    // Splits the supervisor row between the two pickers.
    void paSupervisorResize();

    QVBoxLayout *m_main = nullptr;   // the layout of paMain

private:
    bool m_listReadBeforeShow = false;
    TWTOrgDialogKind m_kind;
    TWTOrgDialogState m_state;
};

class TfrmCompanysiteEditWT : public TfrmWTOrgEditBase {
    Q_OBJECT
public:
    explicit TfrmCompanysiteEditWT(QWidget *owner);

    QLabel *lbHolidaycalendar = nullptr;
    TqvKLSQLComboBox *cbHolidaycalendar = nullptr;
    QString companysite_nr;

    TWTObjectCompanySiteDB &objCompanysite() const;
    // Gives the edited object the key as a new site: the empty GUID as its
    // calendar and the signed-in user as creator.
    void InitNewObject(const QString &key);
    // Whether the dialog works on a new site, and whether that is stored.
    bool IsNewSite() const;
    bool SiteStored() const { return m_stored; }
    // Before the department list creates a department from a new site:
    // true when the department may follow; a refusal is shown.
    bool BeforeNewDepartment();
    bool SaveObject() override;
    // A site read from the database counts as stored.
    bool LoadObject(const QString &key) override;

protected:
    void PrepareNewObject() override;
    void ShowKindFields() override;
    void KindControlsToObject() override;
    void RefreshKind() override;
    TWTOrgDialogInput KindInput() const override;
    TFieldRefs Fields() override;
    void ReadEmbedded() override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_stored = false;
};

class TfrmDepartmentEditWT : public TfrmWTOrgEditBase {
    Q_OBJECT
public:
    explicit TfrmDepartmentEditWT(QWidget *owner);

    QLabel *lbCompanysite = nullptr;
    TqvKLSQLComboBox *cbCompanysite = nullptr;
    TqvKLButtonImagelist *btnOpenConfigCompanys = nullptr;
    QString department_nr;

    TWTObjectDepartmentDB &objDepartment() const;
    // Gives the edited object the key as a new department of the site and
    // the signed-in user as creator.
    void InitNewObject(const QString &key, const QString &companysite_nr);
    // Opens the site of the department; re-reads the site box after OK.
    void btnOpenConfigCompanysClick();

    // The site dialog (a host or a test may answer in its place).
    std::function<bool(QWidget *owner, const QString &key)> SiteEditOpener;

protected:
    void PrepareNewObject() override;
    void ShowKindFields() override;
    void KindControlsToObject() override;
    void RefreshKind() override;
    TWTOrgDialogInput KindInput() const override;
    TFieldRefs Fields() override;
    void ReadEmbedded() override;
    void showEvent(QShowEvent *event) override;
};

} // namespace kl
