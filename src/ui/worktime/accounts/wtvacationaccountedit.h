#pragma once
// The vacation-account dialog: one employee's account of one year, kept in
// hours or days. The user sets the unit, the period, the annual entitlement
// and the carry-over, and (administrators) the special days; taken and left
// come from the vacation functions and are shown read-only. From here the
// account is recalculated, given bonus days, and its year closed with the
// next one opened. Opened from the vacation-account list (which alone makes
// new accounts through it), the employment dialog, the team absence plan and
// the vacation-request list.

#include "kl_baseforms.h"
#include "wtvacationaccountrules.h"

#include <QString>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kl {

class TKLPickDate;
class TKLPickUser;
class TWTObjectVacationaccountDB;

// The account of the key (view right; no key, a key that is no GUID or no row
// opens nothing); true unless the dialog ended with Cancel.
bool ShowVacationaccountEdit(QWidget *owner, const QString &key);
// A new account of the employee (create right), its new key into `key`,
// filled with the year, type, entitlement, days left and carry-over given;
// true unless the dialog ended with Cancel.
bool ShowVacationaccountNew(QWidget *owner, QString &key, const QString &user_nr, int year, int accounttype,
                            double entitlement, double daysleft, double dayslastyear);

// ---- the two hosted absence lists (pages "Urlaubstage <year>" and
// ---- "Urlaubstage <year - 1>", hidden in the layout)
//
// Each page hosts an absence list made by WTVacationAbsenceListHook().create
// once, with the page's fixed settings. The list shows the vacation days of
// the account's employee in one year: object name "Urlaub", year view mode
// (klablvmYear), only the columns date and absence name (klalcDate,
// klalcAbsencename), grouped by absence type (klgbalAbsencetype), its own
// toolbar, not initialised on load, the tree GUID of the page; last year's
// list is read-only. Before every read (each time the dialog shows its data,
// and for this year's list when the year changes) `read` gets the list and
// what it must be given:
//   MasterUser_nr        = master.user_nr (the account's employee)
//   FilterYear           = master.year (the account's year; last year's page: year - 1)
//   FilterAbsencetype_Nr = master.absencetype_nrs (the thirteen built-in vacation
//                          types, kWTVacationAbsencetypeKeys, joined by ";")
//   FilterDate           = klfdDateUserdefined
// and reads it; the dialog refreshes its state afterwards. With the hook
// unset a page holds a plain placeholder and nothing is read.
struct TWTVacationAbsenceListSetup {
    QString treeGuid;        // this year {EBD075F9-...}, last year {8EA81FAC-...}
    QString objectname;      // "Urlaub"
    bool readOnly = false;   // last year's list
    bool lastYear = false;
};
struct TWTVacationAbsenceListMaster {
    QString user_nr;
    int year = 0;
    QString absencetype_nrs;
};
struct TWTVacationAbsenceListHook {
    std::function<QWidget *(QWidget *parent, const TWTVacationAbsenceListSetup &setup)> create;
    std::function<void(QWidget *list, const TWTVacationAbsenceListMaster &master)> read;
};
TWTVacationAbsenceListHook &WTVacationAbsenceListHook();

inline const QString kWTVacationAbsenceListGuidThisYear = QStringLiteral("{EBD075F9-1EF3-4FF9-BDBA-E9DC16B19B9E}");
inline const QString kWTVacationAbsenceListGuidLastYear = QStringLiteral("{8EA81FAC-E1BB-405F-BF89-5959B9B9CC21}");
// The do-not-ask-again key of the recalculation question.
inline const QString kWTVacationRecalcDontAskKey = QStringLiteral("{B6884296-4508-4780-81FF-AEAC89EECD27}");

class TfrmWTVacationaccountEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmWTVacationaccountEdit(QWidget *owner);

    // top
    TKLPickUser *edUser = nullptr;
    QPushButton *btnOpenUser = nullptr;
    QTabWidget *pcMain = nullptr;
    // page "Konto"
    QFrame *paDetail = nullptr;
    TKLPickDate *edDateBegin = nullptr;
    TKLPickDate *edDateEnd = nullptr;
    TKLPickDate *edDateClosed = nullptr;
    QComboBox *cbAccounttype = nullptr;
    QSpinBox *edYear = nullptr;
    QPushButton *btnYearChange = nullptr;
    QFrame *paDays = nullptr;
    QDoubleSpinBox *edDaysLeft = nullptr;
    QDoubleSpinBox *edDaysEntitlement = nullptr;
    QDoubleSpinBox *edDaysLastYear = nullptr;
    QDoubleSpinBox *edDaysTaken = nullptr;
    TqvKLButtonImagelist *btnRecalcDays = nullptr;
    QFrame *paHours = nullptr;
    QDoubleSpinBox *edHoursLeft = nullptr;
    QDoubleSpinBox *edHoursEntitlement = nullptr;
    QDoubleSpinBox *edHoursLastYear = nullptr;
    QDoubleSpinBox *edHoursTaken = nullptr;
    TqvKLButtonImagelist *btnRecalcHours = nullptr;
    QFrame *paBonusSpecial = nullptr;
    QFrame *paBonusAdditional = nullptr;
    QFrame *paBonusEducational = nullptr;
    QDoubleSpinBox *edBonusSpecial = nullptr;
    QDoubleSpinBox *edBonusAdditional = nullptr;
    QDoubleSpinBox *edBonusEducational = nullptr;
    QPushButton *btnAddSpecial = nullptr;
    QPushButton *btnAddAdditional = nullptr;
    QPushButton *btnAddEducational = nullptr;
    // pages "Urlaubstage": the hosted lists (or their placeholders)
    QWidget *listThisYear = nullptr;
    QWidget *listLastYear = nullptr;

    TWTObjectVacationaccountDB &objVacationaccount() const;
    // A new account (new mode) with the values of ShowVacationaccountNew.
    void InitNewObject(const QString &key, const QString &user_nr, int year, int accounttype, double entitlement,
                       double daysleft, double dayslastyear);
    bool NewMode() const { return m_newMode; }
    bool NextYearExists() const { return m_nextYearExists; }
    // The last state the refresh applied.
    const TWTVacationAccountDialogState &State() const { return m_state; }

    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;

    // The buttons' actions.
    void Recalculate();
    // Adds the entered days to the bonus field (special, additional, educational).
    void AddBonusDays(QDoubleSpinBox *field, const QString &name);
    void ChangeYear();
    void OpenUser();
    void AccounttypeChanged();

    // The hours of a vacation day for a new account of the employee: those of
    // the week model of the employment valid today, else 8.
    static double HoursPerVacationDay(const QString &user_nr);

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;

private:
    // What the state refresh looks at, from the object and the session.
    TWTVacationAccountDialogInput Input() const;
    void Refresh();
    void ReadAbsenceLists(bool thisYearOnly);
    void ShowAccount();

    bool m_newMode = false;
    bool m_nextYearExists = false;
    bool m_noEvents = false;
    TWTVacationAccountDialogState m_state;
};

} // namespace kl
