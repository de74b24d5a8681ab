/*
 * Builds and drives the dialog for one vacation account. The account object's fields are the
 * working copy: ShowAccount writes them into the controls, and edits flow back through Refresh and
 * RefreshModifiedState, which copies the permitted controls into the object, derives a new dialog
 * state through Input and applies it to the widgets. m_noEvents and IsDisplayingData keep the two
 * directions from running into each other. Saving also recalculates the stored account and, when
 * that succeeds, loads it again, so new balances come from the record and not from arithmetic in
 * the dialog.
 */
#include "wtvacationaccountedit.h"
#include "kl_hook.h"

#include "wtentrywidgets.h"
#include "wtpairrecords.h"
#include "wtstampsui.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_notifier.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "wtemployments.h"
#include "wtemploymentcheck.h"
#include "wtobjects.h"
#include "wtvacationaccounts.h"
#include "wtworkmodels.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>


namespace kl {

KL_DEFINE_SLOT(WTVacationAbsenceListHook)

namespace {

// A days or hours value: two decimals on the German settings, no arrows;
// `readOnly` for the computed ones.
QDoubleSpinBox *valueEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The decimals apply to the value too, not just to its display: after setValue(7.126) the
    // field returns 7.13.
    edit->setDecimals(2);
    // Qt's default range ends at 0 and 99.99 and setValue clamps to it, so 240 hours or a negative
    // balance would be shown wrongly without this.
    edit->setRange(-99999, 99999);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignRight);
    // Read-only blocks typing but not setValue, which ShowAccount and AddBonusDays use to fill
    // such fields.
    edit->setReadOnly(readOnly);
    edit->setFixedWidth(80);
    return edit;
}

// The fields of a balance row.
struct TBalanceFields {
    // Plain pointers that carry the widgets from balanceRow to the constructor; the row frame owns
    // them as their Qt parent.
    QDoubleSpinBox *left = nullptr, *entitlement = nullptr, *lastyear = nullptr, *taken = nullptr;
    TqvKLButtonImagelist *recalc = nullptr;
};

// A row "Resturlaub = entitlement + carried over - taken [recalculate]",
// captions above the fields, named by the prefix ("Days", "Hours").
QFrame *balanceRow(QWidget *parent, const QString &prefix, const QString &entitlementCaption, TBalanceFields &f)
{
    auto *row = new QFrame(parent);
    row->setObjectName(QStringLiteral("pa") + prefix);
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    const auto edit = [&](const char *name, bool readOnly) {
        // The prefix makes the names unique per row, such as edDaysLeft and edHoursLeft. The
        // temporary byte array lives until the call returns, long enough for valueEdit to copy the
        // name.
        return valueEdit(row, (QStringLiteral("ed") + prefix + QLatin1String(name)).toLatin1().constData(), readOnly);
    };
    f.left = edit("Left", true);
    f.entitlement = edit("Entitlement", false);
    f.lastyear = edit("LastYear", false);
    f.taken = edit("Taken", true);
    const struct {
        QString caption;
        QWidget *field;
        const char *op;
    } parts[] = {{QStringLiteral("Resturlaub"), f.left, "="},
                 {entitlementCaption, f.entitlement, "+"},
                 {QStringLiteral("Vorjahr/Rest"), f.lastyear, "-"},
                 {QStringLiteral("Genommen"), f.taken, nullptr}};
    // Each field is followed by the operator to its right, so the fields land in columns 0, 2, 4
    // and 6 and the operators in 1, 3 and 5. The last part has no operator, which leaves column 7
    // for the button and 8 for the stretch.
    int column = 0;
    for (const auto &p : parts) {
        grid->addWidget(WTDialogLabel(row, p.caption, p.field), 0, column);
        grid->addWidget(p.field, 1, column);
        ++column;
        if (p.op) {
            grid->addWidget(WTDialogLabel(row, QString::fromLatin1(p.op), nullptr), 1, column, Qt::AlignCenter);
            ++column;
        }
    }
    f.recalc = WTImageButton(row, (QStringLiteral("btnRecalc") + prefix).toLatin1().constData(), 186,
                             QStringLiteral("Urlaubskonto neu berechnen"));
    grid->addWidget(f.recalc, 1, column);
    grid->setColumnStretch(column + 1, 1);
    return row;
}

// A bonus row "<caption> [field] Tage [Hinzufügen]".
QFrame *bonusRow(QWidget *parent, const char *name, const QString &caption, const QString &hint, QDoubleSpinBox *field,
                 QPushButton *&add)
{
    auto *row = new QFrame(parent);
    row->setObjectName(QLatin1String(name));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 0);
    QLabel *l = WTDialogLabel(row, caption, field);
    l->setMinimumWidth(110);
    l->setToolTip(hint);
    // The field was created on the page; it moves into the row so that hiding the row hides the
    // field with it.
    field->setParent(row);
    field->setToolTip(hint);
    h->addWidget(l);
    h->addWidget(field);
    h->addWidget(WTDialogLabel(row, QStringLiteral("Tage"), nullptr));
    add = new QPushButton(QStringLiteral("Hinzufügen"), row);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press this one if it
    // were left on.
    add->setAutoDefault(false);
    h->addWidget(add);
    h->addStretch(1);
    return row;
}

} // namespace

// ---- openers

bool ShowVacationaccountEdit(QWidget *owner, const QString &key)
{
    return WTShowStoredRecord<TfrmWTVacationaccountEdit>(owner, kWTRightViewVacationaccount, key);
}

bool ShowVacationaccountNew(QWidget *owner, QString &key, const QString &user_nr, int year, int accounttype,
                            double entitlement, double daysleft, double dayslastyear)
{
    return WTShowNewRecord<TfrmWTVacationaccountEdit>(owner, kWTRightCreateVacationaccount,
                                                      [&](TfrmWTVacationaccountEdit &form) {
                                                          // The caller's key is written while the form is
                                                          // being filled, before anything is saved, so a
                                                          // filled key alone does not tell that the account
                                                          // exists.
                                                          key = NewGuidString();
                                                          form.InitNewObject(key, user_nr, year, accounttype,
                                                                             entitlement, daysleft, dayslastyear);
                                                      });
}

// ---- the form

TfrmWTVacationaccountEdit::TfrmWTVacationaccountEdit(QWidget *owner)
    : TfrmKLBaseDBObject(owner, QStringLiteral("frmWTVacationaccountEdit"))
{
    // objVacationaccount() casts to exactly this class without a check, so the type set here and
    // that cast must change together.
    SetObject(std::make_unique<TWTObjectVacationaccountDB>(KLDBMainConnection()));
    setWindowTitle(QStringLiteral("Urlaubskonto"));
    SetHelpTopic(QStringLiteral("vacationaccount_edit.htm"));
    dialogheader->SetTitel(QStringLiteral("Urlaubskonto"));
    btnSaveAndNew->hide();
    btnSave->show();

    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(10, 10, 10, 6);

    // the employee
    auto *top = new QHBoxLayout;
    edUser = new TKLPickUser(paMain);
    edUser->setObjectName(QStringLiteral("edUser"));
    edUser->setEmptyUserText(QString());
    edUser->setShowSYSTEMOnEmptyUser(false);
    edUser->OnChange = [this](QObject *) { Refresh(); };
    btnOpenUser = new QPushButton(QStringLiteral("Mitarbeiter öffnen"), paMain);
    btnOpenUser->setObjectName(QStringLiteral("btnOpenUser"));
    btnOpenUser->setAutoDefault(false);
    // Stays hidden until a refresh finds openUserVisible in the dialog state.
    btnOpenUser->hide();
    top->addWidget(WTDialogLabel(paMain, QStringLiteral("Mitarbeiter"), edUser));
    top->addWidget(edUser, 1);
    top->addWidget(btnOpenUser);
    main->addLayout(top);

    pcMain = new QTabWidget(paMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    main->addWidget(pcMain, 1);

    // page "Konto"
    paDetail = new QFrame(pcMain);
    paDetail->setObjectName(QStringLiteral("paDetail"));
    auto *detail = new QVBoxLayout(paDetail);
    detail->setContentsMargins(8, 8, 8, 8);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    edDateBegin = new TKLPickDate(paDetail);
    edDateBegin->setObjectName(QStringLiteral("edDateBegin"));
    edDateEnd = new TKLPickDate(paDetail);
    edDateEnd->setObjectName(QStringLiteral("edDateEnd"));
    edDateClosed = new TKLPickDate(paDetail);
    edDateClosed->setObjectName(QStringLiteral("edDateClosed"));
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Anfang"), edDateBegin), 0, 0);
    grid->addWidget(edDateBegin, 0, 1);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Ende"), edDateEnd), 0, 2);
    grid->addWidget(edDateEnd, 0, 3);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Geschlossen am"), edDateClosed), 0, 4);
    grid->addWidget(edDateClosed, 0, 5);
    cbAccounttype = new QComboBox(paDetail);
    cbAccounttype->setObjectName(QStringLiteral("cbAccounttype"));
    // The item order is data: the index is stored as the account type and set from it, so
    // "Stunden" must sit at wtvaHours and "Tage" at wtvaDays.
    cbAccounttype->addItems({QStringLiteral("Stunden"), QStringLiteral("Tage")});
    edYear = new QSpinBox(paDetail);
    edYear->setObjectName(QStringLiteral("edYear"));
    edYear->setRange(1900, 2999);
    edYear->setGroupSeparatorShown(false);
    btnYearChange = new QPushButton(QStringLiteral("&Jahreswechsel"), paDetail);
    btnYearChange->setObjectName(QStringLiteral("btnYearChange"));
    btnYearChange->setAutoDefault(false);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Art des Kontos"), cbAccounttype), 1, 0);
    grid->addWidget(cbAccounttype, 1, 1);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Jahr"), edYear), 1, 2);
    grid->addWidget(edYear, 1, 3);
    grid->addWidget(btnYearChange, 1, 4, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(6, 1);
    detail->addLayout(grid);

    // Both rows exist for the life of the form and both are filled; a refresh shows one of them.
    // Changing the unit therefore needs no rebuilding, and the hidden row keeps its values.
    TBalanceFields days, hours;
    paDays = balanceRow(paDetail, QStringLiteral("Days"), QStringLiteral("Jahresurlaub"), days);
    paHours = balanceRow(paDetail, QStringLiteral("Hours"), QStringLiteral("Jahresanspruch"), hours);
    edDaysLeft = days.left;
    edDaysEntitlement = days.entitlement;
    edDaysLastYear = days.lastyear;
    edDaysTaken = days.taken;
    btnRecalcDays = days.recalc;
    edHoursLeft = hours.left;
    edHoursEntitlement = hours.entitlement;
    edHoursLastYear = hours.lastyear;
    edHoursTaken = hours.taken;
    btnRecalcHours = hours.recalc;
    detail->addWidget(paDays);
    detail->addWidget(paHours);

    // Only the special days can be typed. The two read-only fields have no change handler below
    // and get new amounts through AddBonusDays.
    edBonusSpecial = valueEdit(paDetail, "edBonusSpecial", false);
    edBonusAdditional = valueEdit(paDetail, "edBonusAdditional", true);
    edBonusEducational = valueEdit(paDetail, "edBonusEducational", true);
    paBonusSpecial = bonusRow(paDetail, "paBonusSpecial", QStringLiteral("Sonderurlaub"),
                              QStringLiteral("Zweckgebunden für Hochzeit, Geburt, Todesfall"), edBonusSpecial,
                              btnAddSpecial);
    paBonusAdditional = bonusRow(paDetail, "paBonusAdditional", QStringLiteral("Zusatzurlaub"),
                                 QStringLiteral("Für Schwerbehinderte"), edBonusAdditional, btnAddAdditional);
    paBonusEducational = bonusRow(paDetail, "paBonusEducational", QStringLiteral("Bildungsurlaub"),
                                  QStringLiteral("Für Fortbildungen"), edBonusEducational, btnAddEducational);
    detail->addWidget(paBonusSpecial);
    detail->addWidget(paBonusAdditional);
    detail->addWidget(paBonusEducational);
    // the additional and educational days are kept but not offered
    paBonusAdditional->hide();
    paBonusEducational->hide();
    detail->addStretch(1);
    pcMain->addTab(paDetail, QStringLiteral("Konto"));

    // pages "Urlaubstage": the hosted absence lists, hidden in the layout
    const TWTVacationAbsenceListHook &hook = WTVacationAbsenceListHook();
    const auto makeList = [&](bool lastYear) -> QWidget * {
        TWTVacationAbsenceListSetup setup;
        setup.treeGuid = lastYear ? kWTVacationAbsenceListGuidLastYear : kWTVacationAbsenceListGuidThisYear;
        setup.objectname = QStringLiteral("Urlaub");
        setup.readOnly = lastYear;
        setup.lastYear = lastYear;
        // An unset hook and a null result both lead to the placeholder, so each page gets a
        // widget. The hook is asked once, here, so it has to be installed before the form is
        // constructed.
        QWidget *list = hook.create ? hook.create(pcMain, setup) : nullptr;
        if (!list) {
            list = new QLabel(QStringLiteral("Urlaubstage"), pcMain);
            static_cast<QLabel *>(list)->setAlignment(Qt::AlignCenter);
        }
        list->setObjectName(lastYear ? QStringLiteral("listLastYear") : QStringLiteral("listThisYear"));
        return list;
    };
    listThisYear = makeList(false);
    listLastYear = makeList(true);
    // The page indexes are fixed: 0 is the account, 1 this year, 2 last year. RefreshModifiedState
    // sets the tab texts by these numbers.
    pcMain->addTab(listThisYear, QStringLiteral("Urlaubstage"));
    pcMain->addTab(listLastYear, QStringLiteral("Urlaubstage"));
    // Hiding a tab keeps its index, whereas removing it would shift the pages behind it.
    pcMain->setTabVisible(1, false);
    pcMain->setTabVisible(2, false);

    // The handlers are connected after the controls have been set up, because addItems selects the
    // first entry and setRange lifts the year from 0 to 1900, and both emit change signals.
    const auto refresh = [this] { Refresh(); };
    for (TKLPickDate *d : {edDateBegin, edDateEnd, edDateClosed})
        d->OnChange = [this](TKLPickDate *) { Refresh(); };
    // valueChanged fires with each keystroke under Qt's default keyboard tracking, and also on
    // setValue from code, so Refresh must honour m_noEvents.
    for (QDoubleSpinBox *e : {edDaysEntitlement, edDaysLastYear, edHoursEntitlement, edHoursLastYear, edBonusSpecial})
        connect(e, &QDoubleSpinBox::valueChanged, this, refresh);
    connect(edYear, &QSpinBox::valueChanged, this, [this] {
        if (m_noEvents)
            return;
        // Comes first because it copies the typed year into the object, from which
        // ReadAbsenceLists takes the year to filter by.
        Refresh();
        ReadAbsenceLists(true);
    });
    connect(cbAccounttype, &QComboBox::currentIndexChanged, this, [this] { AccounttypeChanged(); });
    connect(btnRecalcDays, &QPushButton::clicked, this, [this] { Recalculate(); });
    connect(btnRecalcHours, &QPushButton::clicked, this, [this] { Recalculate(); });
    connect(btnAddSpecial, &QPushButton::clicked, this,
            [this] { AddBonusDays(edBonusSpecial, QStringLiteral("Sonderurlaub")); });
    connect(btnAddAdditional, &QPushButton::clicked, this,
            [this] { AddBonusDays(edBonusAdditional, QStringLiteral("Zusatzurlaub")); });
    connect(btnAddEducational, &QPushButton::clicked, this,
            [this] { AddBonusDays(edBonusEducational, QStringLiteral("Bildungsurlaub")); });
    connect(btnYearChange, &QPushButton::clicked, this, [this] { ChangeYear(); });
    connect(btnOpenUser, &QPushButton::clicked, this, [this] { OpenUser(); });

    resize(620, 420);
    setMinimumSize(560, 380);
}

TWTObjectVacationaccountDB &TfrmWTVacationaccountEdit::objVacationaccount() const
{
    // Needs an object to be set; the cast and the dereference are unchecked, hence the Object()
    // tests at the start of methods such as ShowAccount and Input's callers.
    return *static_cast<TWTObjectVacationaccountDB *>(Object());
}

double TfrmWTVacationaccountEdit::HoursPerVacationDay(const QString &user_nr)
{
    // A missing employment list, an unset or malformed key, no employment or one without a week
    // model all end at the default below. The lookup uses the current moment, not the account's
    // year, so an account made in December for the next year takes the hours of the present
    // employment.
    if (gEmployments && KLIsGuidKeyText(user_nr) && IsGUIDSet(user_nr))
        if (const TWTEmployment *e = gEmployments->FindEmploymentByUserNr(user_nr, Now()); e && e->workmodelweek)
            return e->workmodelweek->VacationdayHours();
    return kWTDefaultVacationdayHours;
}

void TfrmWTVacationaccountEdit::InitNewObject(const QString &key, const QString &user_nr, int year, int accounttype,
                                              double entitlement, double daysleft, double dayslastyear)
{
    objVacationaccount().Clear();
    objVacationaccount().fields = WTNewVacationAccount(key, user_nr, year, accounttype, entitlement, daysleft,
                                                       dayslastyear, HoursPerVacationDay(user_nr), KLCurrentUserNr());
    // Must precede DisplayData: the refresh at its end reads the mode through Input(), where it
    // decides whether the employee can be picked.
    m_newMode = true;
    DisplayData();
}

bool TfrmWTVacationaccountEdit::LoadObject(const QString &key)
{
    const bool ok = TfrmKLBaseDBObject::LoadObject(key);
    // A failed load leaves the mode alone, so a new account still on display is not taken for a
    // stored one.
    if (ok)
        m_newMode = false;
    return ok;
}

void TfrmWTVacationaccountEdit::DisplayData()
{
    ShowAccount();
}

void TfrmWTVacationaccountEdit::ShowAccount()
{
    if (!Object())
        return;
    const TWTVacationAccountData &f = objVacationaccount().fields;
    // The old value is kept and put back at the end, so a caller that has already silenced events
    // finds them silenced afterwards.
    const bool wasNoEvents = m_noEvents;
    // Without this, edYear->setValue would start a refresh halfway through, and ControlsToObject
    // would copy the entitlement still shown for the previous account into the fields being
    // displayed.
    m_noEvents = true;
    IsDisplayingData = true;
    edUser->setUser_nr(IsGUIDSet(f.user_nr) ? f.user_nr : QString());
    edYear->setValue(f.year);
    edDateBegin->setDate(DateOf(f.date_begin));
    edDateEnd->setDate(DateOf(f.date_end));
    edDateClosed->setDate(DateOf(f.date_closed));
    // An unknown type clears the selection instead of showing a wrong unit; ControlsToObject skips
    // an index of -1, so the stored type survives.
    cbAccounttype->setCurrentIndex(f.accounttype == wtvaHours || f.accounttype == wtvaDays ? f.accounttype : -1);
    edDaysLeft->setValue(f.daysleft);
    edDaysEntitlement->setValue(f.daysentitlement);
    edDaysLastYear->setValue(f.dayslastyear);
    edDaysTaken->setValue(f.daystaken);
    edHoursLeft->setValue(f.hoursleft);
    edHoursEntitlement->setValue(f.hoursentitlement);
    edHoursLastYear->setValue(f.hourslastyear);
    edHoursTaken->setValue(f.hourstaken);
    edBonusSpecial->setValue(f.bonusdaysspecial);
    edBonusAdditional->setValue(f.bonusdaysadditional);
    edBonusEducational->setValue(f.bonusdayseducational);
    if (auto *header = dynamic_cast<TqvKLWizardHeader *>(dialogheader))
        header->AssignValues(f.datecreated.days(), f.creator_nr, f.lastchange.days(), f.lastchangeby_nr);
    // Looked up here and cached, since Input() runs on every keystroke. For an account of 2024 the
    // question is whether 2025 exists.
    m_nextYearExists = HasVacationAccount(f.user_nr, f.year + 1);
    // Both flags are released before the closing calls: RefreshModifiedState returns at once while
    // m_noEvents is set, and the captions and enabled states would stay those of the previous
    // account.
    IsDisplayingData = false;
    m_noEvents = wasNoEvents;
    ReadAbsenceLists(false);
    // Needed although ReadAbsenceLists also refreshes, because that method returns early when no
    // read hook is set.
    RefreshModifiedState();
}

void TfrmWTVacationaccountEdit::ReadAbsenceLists(bool thisYearOnly)
{
    const TWTVacationAbsenceListHook &hook = WTVacationAbsenceListHook();
    if (!hook.read || !Object())
        return;
    const TWTVacationAccountData &f = objVacationaccount().fields;
    TWTVacationAbsenceListMaster master;
    master.user_nr = f.user_nr;
    master.year = f.year;
    master.absencetype_nrs = kWTVacationAbsencetypeKeys;
    hook.read(listThisYear, master);
    if (!thisYearOnly) {
        // Only the year differs for the second list: an account of 2024 reads the absences of 2023
        // here.
        master.year = f.year - 1;
        hook.read(listLastYear, master);
    }
    RefreshModifiedState();
}

TWTVacationAccountDialogInput TfrmWTVacationaccountEdit::Input() const
{
    // Reads the object and the session, not the edit fields, so typed values count only after
    // ControlsToObject has run. RefreshModifiedState keeps that order.
    const TWTVacationAccountData &f = objVacationaccount().fields;
    TWTVacationAccountDialogInput in;
    in.year = f.year;
    // Anything but the two known types becomes -1, matching the empty selection ShowAccount makes
    // for it.
    in.accounttype = f.accounttype == wtvaHours || f.accounttype == wtvaDays ? f.accounttype : -1;
    in.modified = Object()->HasChanged();
    in.rightEdit = WTHasRight(kWTRightEditVacationaccount);
    in.rightEditUsers = WTHasRight(kWTRightEditUsers);
    in.admin = KLCurrentUser().isAdmin;
    in.hasUser = KLIsGuidKeyText(f.user_nr) && IsGUIDSet(f.user_nr);
    in.newMode = m_newMode;
    // A day number of 0 or less counts as an open account.
    in.closed = f.date_closed.days() > 0;
    // the picker is usable exactly where the employee may change
    in.pickerEnabled = in.newMode && !in.closed;
    in.dialogEnabled = isEnabled();
    in.nextYearExists = m_nextYearExists;
    in.today = Now();
    return in;
}

bool TfrmWTVacationaccountEdit::ControlsToObject()
{
    if (!Object())
        return false;
    // only what the user can change goes into the object: a disabled control
    // shows the stored value (dates as whole days) and must not alter it
    const TWTVacationAccountDialogState s = WTVacationAccountDialogState(Input());
    // The state above was judged on the object as it stood before this copy. The copied values can
    // change it, for instance when a closing date is entered, so RefreshModifiedState works it out
    // again afterwards.
    TWTVacationAccountData &f = objVacationaccount().fields;
    // Nothing is copied from a disabled page, but the object may still hold earlier changes, so
    // the answer comes from the object.
    if (!s.detailEnabled)
        return Object()->HasChanged();
    if (s.fixedEnabled) {
        const QString user = edUser->user_nr();
        // When neither side names an employee the stored text stays as it is, so one form of
        // "unset" is not swapped for another and reported as a change.
        if (IsGUIDSet(user) || IsGUIDSet(f.user_nr))
            f.user_nr = IsGUIDSet(user) ? user : QString();
        f.year = edYear->value();
        f.date_begin = edDateBegin->Date();
        f.date_end = edDateEnd->Date();
    }
    // Compared by day, because the picker holds no time. A stored closing of 31 December 14:30
    // equals the shown 31 December and keeps its time; an unconditional copy would cut it to
    // midnight and could mark the account as modified.
    if (s.closingDateEnabled && DateOf(f.date_closed) != edDateClosed->Date())
        f.date_closed = edDateClosed->Date();
    if (cbAccounttype->currentIndex() >= 0)
        f.accounttype = cbAccounttype->currentIndex();
    // Copied for both units, whichever row is visible; the hidden row still holds what ShowAccount
    // put there.
    f.daysentitlement = edDaysEntitlement->value();
    f.dayslastyear = edDaysLastYear->value();
    f.hoursentitlement = edHoursEntitlement->value();
    f.hourslastyear = edHoursLastYear->value();
    if (s.specialDaysEnabled)
        f.bonusdaysspecial = edBonusSpecial->value();
    return Object()->HasChanged();
}

void TfrmWTVacationaccountEdit::Refresh()
{
    if (!m_noEvents)
        RefreshModifiedState();
}

void TfrmWTVacationaccountEdit::RefreshModifiedState()
{
    if (!Object() || m_noEvents)
        return;
    // While the data is being displayed the controls are only partly filled, so they must not be
    // copied back.
    if (!IsDisplayingData)
        ControlsToObject();
    // Kept as a member because ChangeYear, AccounttypeChanged and showEvent decide by the last
    // applied state.
    m_state = WTVacationAccountDialogState(Input());
    const TWTVacationAccountDialogState &s = m_state;
    setWindowTitle(s.caption);
    // isVisibleTo tells whether the header would show along with the form, so the title is also
    // set before the form is first shown, when isVisible() would be false.
    if (dialogheader->isVisibleTo(this))
        dialogheader->SetTitel(s.caption);
    pcMain->setTabText(1, s.pageThisYear);
    pcMain->setTabText(2, s.pageLastYear);
    paDetail->setEnabled(s.detailEnabled);
    btnOpenUser->setVisible(s.openUserVisible);
    SetWTRequiredColour(edUser, !s.userWarning);
    SetWTRequiredColour(cbAccounttype, !s.typeWarning);
    // The element type is spelled out because pointers to different widget classes give the list
    // no common type to deduce. The computed left and taken fields are greyed together with the
    // fixed ones.
    for (QWidget *w : std::initializer_list<QWidget *>{edUser, edYear, edDateBegin, edDateEnd, edDaysLeft, edDaysTaken,
                                                       edHoursLeft, edHoursTaken})
        w->setEnabled(s.fixedEnabled);
    // In Qt a child of a disabled widget stays disabled, so the unit box and the recalculation
    // buttons in effect follow paDetail.
    cbAccounttype->setEnabled(true);
    paHours->setVisible(s.hoursRow);
    paDays->setVisible(!s.hoursRow);
    edBonusSpecial->setEnabled(s.specialDaysEnabled);
    edDateClosed->setEnabled(s.closingDateEnabled);
    btnYearChange->setVisible(s.yearChange.visible);
    btnYearChange->setEnabled(s.yearChange.enabled);
    btnRecalcDays->setEnabled(true);
    btnRecalcHours->setEnabled(true);
    WTShowSaveButtons(*this, s.saveEnabled, s.cancelCaption);
}

bool TfrmWTVacationaccountEdit::SaveObject()
{
    // the right of the moment: a new account needs the create right, a change the edit right
    if (!Object() || !WTHasRight(m_newMode ? kWTRightCreateVacationaccount : kWTRightEditVacationaccount))
        return false;
    // Override cursors stack, so each one set needs its restore; a new early return between here
    // and the restore would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = TfrmKLBaseDBObject::SaveObject();
    if (ok) {
        // A copy, since the reload below replaces the fields it is taken from.
        const QString key = objVacationaccount().fields.vacationaccount_nr;
        // the lists hear of the account once its taken and left are recalculated
        const bool recalculated = RecalcVacationAccount(key);
        WTItemChanged(klitVacationaccount, klicsUpdateAndKeepSelection, key);
        // The reload happens only after a successful recalculation; otherwise the saved values
        // stay on display, and the method still reports success because the save itself went
        // through. Calling the base version leaves m_newMode untouched.
        if (recalculated && TfrmKLBaseDBObject::LoadObject(key))
            ShowAccount();
    }
    QApplication::restoreOverrideCursor();
    // Runs after a failed save too, so the buttons and captions match the object in either case.
    RefreshModifiedState();
    return ok;
}

void TfrmWTVacationaccountEdit::PrepareNewObject()
{
    // Both values are taken before InitNewObject clears the object and refills the controls. With
    // 30 days entered, the next account gets the same employee, the current year, an entitlement
    // of 30, 30 days left and a carry-over of 0.
    const QString user = objVacationaccount().fields.user_nr;
    const double entitlement = edDaysEntitlement->value();
    InitNewObject(NewGuidString(), user, YearOf(Now()), wtvaDays, entitlement, entitlement, 0);
    ShowAccount();
}

void TfrmWTVacationaccountEdit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    // The focus set below goes to a field on this page, so the page must be in front first.
    pcMain->setCurrentIndex(0);
    CenterForm();
    activateWindow();
    // the entitlement is what one comes to change (the employee is fixed)
    (m_state.hoursRow ? edHoursEntitlement : edDaysEntitlement)->setFocus();
}

// ---- actions

void TfrmWTVacationaccountEdit::Recalculate()
{
    if (!Object())
        return;
    // Agreeing also saves pending edits, since the recalculation is a step of SaveObject. Without
    // the right that method asks for, nothing is saved or recalculated.
    if (!AskYesNoQuestion(this,
                          QStringLiteral("Wollen Sie die Guthabensumme des Kontos jetzt aus den Einzelbuchungen neu "
                                         "berechnen?"),
                          QStringLiteral("Summe neu berechnen"), TMsgDlgType::mtConfirmation, QString(), mrYes,
                          kWTVacationRecalcDontAskKey))
        return;
    // saving recalculates the account and shows it again
    SaveObject();
}

void TfrmWTVacationaccountEdit::AddBonusDays(QDoubleSpinBox *field, const QString &name)
{
    TNumberQuery query;
    query.caption = WTVacationBonusDaysCaption(name);
    query.prompt = QStringLiteral("Tage");
    query.maximum = kWTVacationBonusDaysMax;
    // The dialog works in whole days and proposes 1; if AskNumber returns false, field and object
    // stay untouched.
    int days = 1;
    if (!AskNumber(query, days))
        return;
    const double value = WTVacationBonusDaysAdd(field->value(), days);
    // the field may be closed to typing; the addition still counts
    TWTVacationAccountData &f = objVacationaccount().fields;
    // Written straight to the object because ControlsToObject never reads the additional and
    // educational fields, and reads the special one only while it is enabled.
    if (field == edBonusSpecial)
        f.bonusdaysspecial = value;
    else if (field == edBonusAdditional)
        f.bonusdaysadditional = value;
    else if (field == edBonusEducational)
        f.bonusdayseducational = value;
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    // The field has to follow before the refresh: while special days are enabled, ControlsToObject
    // copies the field back, and an old value there would undo the addition. Events are off so
    // that a single refresh does the work.
    field->setValue(value);
    m_noEvents = wasNoEvents;
    RefreshModifiedState();
}

void TfrmWTVacationaccountEdit::ChangeYear()
{
    if (!Object())
        return;
    // Brings m_state up to date with the controls, since the checks below rely on it.
    RefreshModifiedState();
    if (!m_state.detailEnabled || !m_state.yearChange.enabled)
        return;
    const TWTVacationAccountData &f = objVacationaccount().fields;
    // Copied because loading the next account replaces the fields, while f is only a reference
    // into them.
    const QString key = f.vacationaccount_nr;
    const TSysConfiguration *config = KLSysConfiguration();
    // Asks for the following year, so an account of 2024 leads to one of 2025. The result is the
    // key of that next account; an empty one ends the action with the present account still on
    // display.
    const QString next = AskCloseVacationYear(this, f.user_nr, f.year + 1,
                                              config ? int(config->WTVacationAccounttype) : 0, 0, 0, 0);
    if (next.isEmpty())
        return;
    // Reports the account just left, under its old key, before the dialog moves on to the next
    // one.
    WTItemChanged(klitVacationaccount, klicsUpdateAndKeepSelection, key);
    // The override is used here, so the dialog leaves new mode once the next account is loaded.
    if (LoadObject(next))
        ShowAccount();
}

void TfrmWTVacationaccountEdit::OpenUser()
{
    const QString user = objVacationaccount().fields.user_nr;
    // showUserEdit is a hook that may be unset; then, or without an employee, nothing opens.
    if (IsGUIDSet(user) && WTStampsUi().showUserEdit)
        WTStampsUi().showUserEdit(this, user);
    RefreshModifiedState();
}

void TfrmWTVacationaccountEdit::AccounttypeChanged()
{
    // ShowAccount sets the unit box as well. Without the m_noEvents test, merely displaying an
    // account of the other unit would save it.
    if (m_noEvents || !Object())
        return;
    // a new unit: the account is saved and recalculated at once (and shown again)
    if (m_state.detailEnabled)
        SaveObject();
    // SaveObject returns before its own refresh when the right is missing, and is not called at
    // all for a disabled page, so the state is refreshed here in any case.
    RefreshModifiedState();
}

} // namespace kl
