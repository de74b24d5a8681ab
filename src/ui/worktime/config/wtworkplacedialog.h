#pragma once
// The workplace dialog: name, shortcut, active flag, company site, department
// and comment of one workplace, and its openers. True when closed with OK
// (after saving); the opener of a new workplace hands back the new key even
// when cancelled. The rules it applies are in wtworkplacerules.h.

#include "kl_baseforms.h"
#include "wtworkplacerules.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kl {

class TKLPickDate;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;
class TWTObjectWorkplaceDB;

// The workplace of the key (view right; an empty key, a key that is no GUID or
// no row opens nothing).
bool ShowWorkplaceEdit(QWidget *owner, const QString &key);
// A new workplace of the site and department (create right; either key may be
// empty); its new key goes into `key`.
bool ShowWorkplaceNew(QWidget *owner, QString &key, const QString &companysite_nr, const QString &department_nr);

class TfrmWorkplaceEditWT : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmWorkplaceEditWT(QWidget *owner);

    QFrame *paTop = nullptr;
    QLineEdit *edName = nullptr;
    QLineEdit *edShortcut = nullptr;
    QCheckBox *chkbxActive = nullptr;
    QFrame *paEdit = nullptr;   // the dates: hidden, written back as read
    TKLPickDate *edDateOpened = nullptr;
    TKLPickDate *edDateClosed = nullptr;
    TqvKLSQLComboBox *cbCompanysite = nullptr;
    TqvKLSQLComboBox *cbDepartment = nullptr;
    QLabel *lbComment = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;

    QString workplace_nr;
    bool NoEvents = false;

    TWTObjectWorkplaceDB &objWorkplace() const;
    // The last state the refresh applied.
    const TWTWorkplaceDialogState &State() const { return m_state; }

    // The new workplace of the key in the site and department (empty keys:
    // none) with the signed-in user as creator. Always true.
    bool InitNewObject(const QString &key, const QString &companysite_nr, const QString &department_nr);

    bool SaveObject() override;
    void RefreshModifiedState() override;

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void Changed();
    TWTWorkplaceDialogState m_state;
};

} // namespace kl
