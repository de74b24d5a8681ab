/*
 * Runs the dialog for one employment: DisplayData carries the record into the controls,
 * ControlsToObject carries them back, and RefreshModifiedState lets WTEmploymentDialogState decide
 * what is enabled, visible and marked. Control signals lead to RefreshModifiedState unless
 * m_noEvents is set, which holds while controls are filled by code. SaveObject hands the record to
 * WTSaveEmployment and follows its outcome. m_newMode and m_justCopied tell a new record, a fresh
 * copy and a stored one apart and must change together with the record. The dialogs opened from
 * here hang on function members that may be empty, so they are tested before a call.
 */
#include "wtemploymentedit.h"

#include "wtemploymentlistrules.h"
#include "wtovertimeaccountdialog.h"
#include "wtovertimeshared.h"
#include "wtvacationaccountedit.h"

#include "wtconfigwindow.h"
#include "wtconfigwindowrules.h"
#include "wtentrywidgets.h"
#include "wtstampsui.h"
#include "wtweekmodeldialog.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_dateinputdialogs.h"
#include "kl_label.h"
#include "kl_notifier.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_spinedit.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "wtobjects.h"
#include "wtovertimeaccounts.h"
#include "wtpairrecords.h"
#include "wtvacationaccounts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

namespace {

// One width for the captions of separate layouts, so that the fields of the grid and of the value
// rows line up.
constexpr int kLabelWidth = 130;

// Also the base statement of ReadDepartments, which adds a condition for the chosen site to it.
const QString kDepartmentSql = QStringLiteral("select departmentname, department_nr from departments where storniert "
                                              "is null and active = 1 order by departmentname");
const QString kWeekModelSql = QStringLiteral("select weekmodelname, workmodelweek_nr from workmodelweeks where "
                                             "storniert is null and active = 1 order by weekmodelname");

// The lookups of the employment offer "< kein >".
TqvKLSQLComboBox *sqlCombo(QWidget *parent, const char *name, const QString &sql, const QString &display,
                           const QString &key)
{
    return WTLookupCombo(parent, name, sql, display, key, QStringLiteral("< kein >"));
}

TqvSpinEdit *daysField(QWidget *parent, const char *name, double minimum, double maximum)
{
    // The range is set before a caller sets a value, because a Qt spin box cuts a value down to
    // its current range.
    auto *edit = new TqvSpinEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(minimum, maximum);
    edit->setDecimals(2);
    edit->setFixedWidth(90);
    return edit;
}

// A row "<label> [field] <unit> [extra]".
QFrame *valueRow(QWidget *parent, const char *name, const QString &caption, QWidget *field, const QString &unit,
                 QWidget *extra = nullptr)
{
    QFrame *row = WTDialogPanel(parent, name);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The field was created under another parent and moves into the row. Hiding or disabling the
    // row then takes caption, field, unit and extra button along, which the first-year and
    // overtime rows rely on.
    field->setParent(row);
    h->addWidget(WTDialogLabel(row, caption, field, kLabelWidth));
    h->addWidget(field);
    h->addWidget(new QLabel(unit, row));
    if (extra) {
        extra->setParent(row);
        h->addWidget(extra);
    }
    h->addStretch(1);
    return row;
}

// The caption of a group or label in light red while its value is missing.
void markCaption(QWidget *w, bool missing)
{
    // The normal colour is taken from the application, since the widget's own palette may still
    // hold the red of an earlier call.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, missing ? QColor(255, 96, 96) : QApplication::palette().color(QPalette::WindowText));
    w->setPalette(p);
}

// A chosen key into the record: "nothing" (empty or the none key) leaves a
// field that holds nothing as it was, so a stored NULL does not count as changed.
void assignKey(QString &field, const QString &chosen)
{
    // Three cases: a chosen key is stored; nothing chosen over a stored key writes the none key;
    // nothing chosen over an empty field changes nothing.
    if (IsGUIDSet(chosen))
        field = chosen;
    else if (IsGUIDSet(field))
        field = KLNoneKeyText();
}

void selectKey(TqvKLSQLComboBox *combo, const QString &key)
{
    // An empty key is turned into the none key, so the combo goes to its "none" entry instead of
    // depending on how it treats an empty text.
    combo->SetGUID_Nr(IsGUIDSet(key) ? key : KLNoneKeyText());
}

} // namespace

// ---- openers

bool ShowEmploymentEdit(QWidget *owner, const QString &employment_nr)
{
    // The right to view is enough to open the dialog; whether anything can be edited is decided
    // later by the dialog state.
    return WTShowStoredRecord<TfrmWTEmploymentEdit>(owner, kWTRightViewEmployment, employment_nr);
}

bool ShowEmploymentNew(QWidget *owner, QString &key, const QString &user_nr, TDateTime start, TDateTime end)
{
    // The key is made here and handed back through the caller's variable, so the caller knows the
    // record it asked for. A value passed in is overwritten.
    return WTShowNewRecord<TfrmWTEmploymentEdit>(owner, kWTRightCreateEmployment, [&](TfrmWTEmploymentEdit &form) {
        key = NewGuidString();
        form.InitNewObject(key, user_nr, start, end);
    });
}

// ---- the form

TfrmWTEmploymentEdit::TfrmWTEmploymentEdit(QWidget *owner)
    : TfrmKLBaseDBObject(owner, kWTEmploymentEditSection)
{
    // The object has to be an employment: objEmployment casts the base pointer to this class
    // without a check.
    SetObject(std::make_unique<TWTObjectEmploymentDB>(KLDBMainConnection()));
    setWindowTitle(QStringLiteral("Beschäftigung"));
    SetHelpTopic(QStringLiteral("employment_edit.htm"));
    dialogheader->hide();
    btnSave->show();
    btnSaveAndNew->hide();
    // The controls must exist before they are connected. Start values set while building also
    // cause no refresh this way.
    BuildControls();
    ConnectEvents();
    // The following members are the dialog's ways out to other windows. They can be exchanged
    // after construction, for instance to run the form without opening real dialogs.
    CopyStartInput = [](QWidget *parent, TDateTime &start) {
        return desktop::InputDateDialog(parent, QStringLiteral("Beginn der neuen Beschäftigung"),
                                        QStringLiteral("Beginn"), start);
    };
    ConfigOpener = [](QWidget *parent, int page) { return ShowWTConfig(parent, page); };
    WeekModelOpener = [](QWidget *parent, const QString &key) { return ShowWorkmodelWeekEdit(parent, key); };
    VacationAccountOpener = [](QWidget *parent, const QString &key) { return ShowVacationaccountEdit(parent, key); };
    OvertimeAccountOpener = [](QWidget *parent, const QString &key) { return ShowOvertimeaccountEdit(parent, key); };
    TextphraseAdder = [this](const QString &rtf) { edComment->AddTextphrase(rtf); };
    setMinimumSize(600, 400);
    resize(640, 520);
}

TWTObjectEmploymentDB &TfrmWTEmploymentEdit::objEmployment() const
{
    // Valid only while obj is set. The reference points into the object held by the form, so
    // writes through it change the record at once.
    return static_cast<TWTObjectEmploymentDB &>(*obj);
}

// Builds the whole form in code. row is the running line of the grid: the last widget of a line
// raises it, so a new line inserted in between moves those below by itself.
void TfrmWTEmploymentEdit::BuildControls()
{
    auto *main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 8, 8, 4);
    main->setSpacing(4);

    paUser = WTDialogPanel(paMain, "paUser");
    auto *userRow = new QHBoxLayout(paUser);
    userRow->setContentsMargins(0, 0, 0, 0);
    edUser = new TKLPickUser(paUser);
    edUser->setObjectName(QStringLiteral("edUser"));
    // An unset employee is shown as an empty field, neither with a placeholder text nor as SYSTEM.
    edUser->setEmptyUserText(QString());
    edUser->setShowSYSTEMOnEmptyUser(false);
    btnOpenUser = new QPushButton(QStringLiteral("Mitarbeiter öffnen"), paUser);
    btnOpenUser->setObjectName(QStringLiteral("btnOpenUser"));
    // Keeps the Enter key in a field from pressing this button, as Qt dialogs do with auto-default
    // buttons.
    btnOpenUser->setAutoDefault(false);
    btnOpenUser->hide();
    userRow->addWidget(WTDialogLabel(paUser, QStringLiteral("Mitarbeiter"), edUser, kLabelWidth));
    userRow->addWidget(edUser, 1);
    userRow->addWidget(btnOpenUser);
    main->addWidget(paUser);

    paDetail = WTDialogPanel(paMain, "paDetail");
    auto *grid = new QGridLayout(paDetail);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int row = 0;

    edDateStart = WTDatePicker(paDetail, "edDateStart");
    edDateStart->setToolTip(QStringLiteral("Anfang der Nutzung der Zeiterfassung"));
    edDateEnd = WTDatePicker(paDetail, "edDateEnd");
    auto *dates = new QHBoxLayout;
    dates->addWidget(edDateStart);
    dates->addWidget(WTDialogLabel(paDetail, QStringLiteral("&Ende"), edDateEnd));
    dates->addWidget(edDateEnd);
    dates->addStretch(1);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("&Beginn"), edDateStart, kLabelWidth), row, 0);
    grid->addLayout(dates, row++, 1, 1, 2);
    // The warning lines get their grid lines now and are switched by RefreshModifiedState. A
    // hidden line takes up no height.
    lbBeginPast = WTMessageLine(
        paDetail, "lbBeginPast", kllbmtWarningSmall,
        QStringLiteral("Der Beginn sollte ab dem Zeitpunkt der Nutzung des Arbeitszeitmoduls gesetzt sein. Sind Sie "
                       "sicher, dass Sie so weit in die Vergangenheit alle Arbeitszeiten manuell nachbuchen möchten?"));
    grid->addWidget(lbBeginPast, row++, 1, 1, 2);
    lbBeginChanged = WTMessageLine(
        paDetail, "lbBeginChanged", kllbmtHintSmall,
        QStringLiteral("Der Beginn der Beschäftigung sollte nach dem Anlegen möglichst nicht mehr geändert werden."));
    grid->addWidget(lbBeginChanged, row++, 1, 1, 2);

    cbEmploymenttype = new QComboBox(paDetail);
    cbEmploymenttype->setObjectName(QStringLiteral("cbEmploymenttype"));
    // The order is fixed: DisplayData and ControlsToObject treat index 1 as part-time and any
    // other as full-time.
    cbEmploymenttype->addItems({QStringLiteral("Vollzeit"), QStringLiteral("Teilzeit")});
    chkHandicapped = new QCheckBox(QStringLiteral("Schwerbehindert"), paDetail);
    chkHandicapped->setObjectName(QStringLiteral("chkHandicapped"));
    auto *type = new QHBoxLayout;
    type->addWidget(cbEmploymenttype);
    type->addWidget(chkHandicapped);
    type->addStretch(1);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Art der Beschäftigung"), cbEmploymenttype, kLabelWidth),
                    row, 0);
    grid->addLayout(type, row++, 1, 1, 2);

    edPosition = new QLineEdit(paDetail);
    edPosition->setObjectName(QStringLiteral("edPosition"));
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Position"), edPosition, kLabelWidth), row, 0);
    grid->addWidget(edPosition, row++, 1, 1, 2);

    // Adds caption, combo and button as one line and moves row on. The label is returned because
    // the holiday calendar's caption is coloured while a value is missing.
    const auto comboRow = [&](TqvKLSQLComboBox *combo, QPushButton *button, const QString &caption) {
        QLabel *label = WTDialogLabel(paDetail, caption, combo, kLabelWidth);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        grid->addWidget(button, row++, 2);
        return label;
    };
    cbCompanysite = sqlCombo(paDetail, "cbCompanysite",
                             QStringLiteral("select sitename, companysite_nr from companysites where storniert is "
                                            "null and active = 1 order by sitename"),
                             QStringLiteral("sitename"), QStringLiteral("companysite_nr"));
    btnCompanysite = WTImageButton(paDetail, "btnCompanysite", 2, QStringLiteral("Standorte bearbeiten"));
    comboRow(cbCompanysite, btnCompanysite, QStringLiteral("Standort"));
    cbDepartment = sqlCombo(paDetail, "cbDepartment", kDepartmentSql, QStringLiteral("departmentname"),
                            QStringLiteral("department_nr"));
    btnDepartment = WTImageButton(paDetail, "btnDepartment", 2, QStringLiteral("Abteilungen bearbeiten"));
    comboRow(cbDepartment, btnDepartment, QStringLiteral("Abteilung"));
    cbHolidaycalendar = sqlCombo(paDetail, "cbHolidaycalendar",
                                 QStringLiteral("select calendarname, holidaycalendar_nr from holidaycalendars where "
                                                "storniert is null and active = 1 order by calendarname"),
                                 QStringLiteral("calendarname"), QStringLiteral("holidaycalendar_nr"));
    btnHolidaycalendar = WTImageButton(paDetail, "btnHolidaycalendar", 2, QStringLiteral("Feiertagskalender bearbeiten"));
    lbHolidaycalendar = comboRow(cbHolidaycalendar, btnHolidaycalendar, QStringLiteral("Feiertagskalender"));
    lbCalendarChanged = WTMessageLine(
        paDetail, "lbCalendarChanged", kllbmtWarningSmall,
        QStringLiteral("Der Feiertagskalender sollte nach dem Anlegen möglichst nicht mehr geändert werden. Bitte legen "
                       "Sie eine neue Beschäftigung an, um das Arbeitszeitmodell zu ändern."));
    grid->addWidget(lbCalendarChanged, row++, 1, 1, 2);

    edSupervisor = new TKLPickUser(paDetail);
    edSupervisor->setObjectName(QStringLiteral("edSupervisor"));
    edSupervisor->setToolTip(QStringLiteral("Erster Vorgesetzter"));
    edSupervisor->setEmptyUserText(QString());
    edSupervisor->setShowSYSTEMOnEmptyUser(false);
    edSupervisor2 = new TKLPickUser(paDetail);
    edSupervisor2->setObjectName(QStringLiteral("edSupervisor2"));
    edSupervisor2->setToolTip(QStringLiteral("Zweiter Vorgesetzter"));
    edSupervisor2->setEmptyUserText(QString());
    edSupervisor2->setShowSYSTEMOnEmptyUser(false);
    auto *supervisors = new QHBoxLayout;
    supervisors->addWidget(edSupervisor, 1);
    supervisors->addWidget(edSupervisor2, 1);
    grid->addWidget(WTDialogLabel(paDetail, QStringLiteral("Vorgesetzter"), edSupervisor, kLabelWidth), row, 0);
    grid->addLayout(supervisors, row++, 1, 1, 2);

    gbWorkmodel = new QGroupBox(QStringLiteral("Arbeitszeitmodell"), paDetail);
    gbWorkmodel->setObjectName(QStringLiteral("gbWorkmodel"));
    auto *model = new QVBoxLayout(gbWorkmodel);
    model->setContentsMargins(6, 4, 6, 4);
    auto *modes = new QHBoxLayout;
    // Both radio buttons share the group box as parent, which makes Qt keep them exclusive. Only
    // rbAlternating is read back into the record.
    rbFixed = new QRadioButton(QStringLiteral("Fest"), gbWorkmodel);
    rbFixed->setObjectName(QStringLiteral("rbFixed"));
    rbFixed->setChecked(true);
    rbAlternating = new QRadioButton(QStringLiteral("Wechselwochen"), gbWorkmodel);
    rbAlternating->setObjectName(QStringLiteral("rbAlternating"));
    modes->addWidget(rbFixed);
    modes->addWidget(rbAlternating);
    modes->addStretch(1);
    model->addLayout(modes);
    paFixed = WTDialogPanel(gbWorkmodel, "paFixed");
    auto *fixed = new QHBoxLayout(paFixed);
    fixed->setContentsMargins(0, 0, 0, 0);
    cbWorkmodelweek = sqlCombo(paFixed, "cbWorkmodelweek", kWeekModelSql, QStringLiteral("weekmodelname"),
                               QStringLiteral("workmodelweek_nr"));
    cbWorkmodelweek->setMaxVisibleItems(16);
    btnWorkmodelweek = WTImageButton(paFixed, "btnWorkmodelweek", 2, QStringLiteral("Arbeitszeitmodell bearbeiten"));
    fixed->addWidget(cbWorkmodelweek, 1);
    fixed->addWidget(btnWorkmodelweek);
    model->addWidget(paFixed);
    paAlternating = WTDialogPanel(gbWorkmodel, "paAlternating");
    auto *alternating = new QGridLayout(paAlternating);
    alternating->setContentsMargins(0, 0, 0, 0);
    cbEvenWorkmodelweek = sqlCombo(paAlternating, "cbEvenWorkmodelweek", kWeekModelSql,
                                   QStringLiteral("weekmodelname"), QStringLiteral("workmodelweek_nr"));
    cbOddWorkmodelweek = sqlCombo(paAlternating, "cbOddWorkmodelweek", kWeekModelSql, QStringLiteral("weekmodelname"),
                                  QStringLiteral("workmodelweek_nr"));
    btnEvenWorkmodelweek = WTImageButton(paAlternating, "btnEvenWorkmodelweek", 2, QStringLiteral("Arbeitszeitmodell bearbeiten"));
    btnOddWorkmodelweek = WTImageButton(paAlternating, "btnOddWorkmodelweek", 2, QStringLiteral("Arbeitszeitmodell bearbeiten"));
    alternating->addWidget(WTDialogLabel(paAlternating, QStringLiteral("Gerade Wochen"), cbEvenWorkmodelweek,
                                         kLabelWidth - 10),
                           0, 0);
    alternating->addWidget(cbEvenWorkmodelweek, 0, 1);
    alternating->addWidget(btnEvenWorkmodelweek, 0, 2);
    alternating->addWidget(WTDialogLabel(paAlternating, QStringLiteral("Ungerade Wochen"), cbOddWorkmodelweek,
                                         kLabelWidth - 10),
                           1, 0);
    alternating->addWidget(cbOddWorkmodelweek, 1, 1);
    alternating->addWidget(btnOddWorkmodelweek, 1, 2);
    alternating->setColumnStretch(1, 1);
    // Matches rbFixed being checked above; afterwards RefreshModifiedState shows exactly one of
    // the two panels.
    paAlternating->hide();
    model->addWidget(paAlternating);
    grid->addWidget(gbWorkmodel, row++, 0, 1, 3);
    lbWeekModelChanged = WTMessageLine(
        paDetail, "lbWeekModelChanged", kllbmtWarningSmall,
        QStringLiteral("Das Arbeitszeitmodell sollte nach dem Anlegen möglichst nicht mehr geändert werden. Bitte "
                       "legen Sie eine neue Beschäftigung an, um das Arbeitszeitmodell zu ändern."));
    grid->addWidget(lbWeekModelChanged, row++, 0, 1, 3);

    edVacationEntitlement = daysField(paDetail, "edVacationEntitlement", 0, 366);
    // Only a start value for the empty form; DisplayData replaces it with the entitlement of the
    // record.
    edVacationEntitlement->setValue(30);
    grid->addWidget(valueRow(paDetail, "paEntitlement", QStringLiteral("Jahresurlaub"), edVacationEntitlement,
                             QStringLiteral("Tage/Jahr")),
                    row++, 0, 1, 3);
    edVacationFirstYear = daysField(paDetail, "edVacationFirstYear", 0, 366);
    btnProRata = new QPushButton(QStringLiteral("Anteilig berechnen"), paDetail);
    btnProRata->setObjectName(QStringLiteral("btnProRata"));
    btnProRata->setToolTip(QStringLiteral("Anteiliges Urlaubsguthaben berechnen"));
    btnProRata->setAutoDefault(false);
    paFirstYear = valueRow(paDetail, "paFirstYear", QStringLiteral("Resturlaub"), edVacationFirstYear,
                           QStringLiteral("Tage"), btnProRata);
    grid->addWidget(paFirstYear, row++, 0, 1, 3);
    // The opening hours may be negative. They are no field of the record: the value is read once,
    // when saving, and DisplayData sets it back to 0.
    edOvertime = daysField(paDetail, "edOvertime", -99999, 99999);
    paOvertime = valueRow(paDetail, "paOvertime", QStringLiteral("Überstunden"), edOvertime, QStringLiteral("Std."));
    grid->addWidget(paOvertime, row++, 0, 1, 3);

    auto *accounts = new QHBoxLayout;
    btnVacationAccount = new QPushButton(QStringLiteral("Urlaubskonto"), paDetail);
    btnVacationAccount->setObjectName(QStringLiteral("btnVacationAccount"));
    btnVacationAccount->setToolTip(QStringLiteral("Urlaubskonto öffnen"));
    btnVacationAccount->setAutoDefault(false);
    btnOvertimeAccount = new QPushButton(QStringLiteral("Überstundenkonto"), paDetail);
    btnOvertimeAccount->setObjectName(QStringLiteral("btnOvertimeAccount"));
    btnOvertimeAccount->setToolTip(QStringLiteral("Überstundenkonto öffnen"));
    btnOvertimeAccount->setAutoDefault(false);
    // Caption width plus the grid's horizontal spacing, 130 + 6 = 136, puts the buttons roughly
    // under the fields.
    accounts->addSpacing(kLabelWidth + 6);
    accounts->addWidget(btnVacationAccount);
    accounts->addWidget(btnOvertimeAccount);
    accounts->addStretch(1);
    grid->addLayout(accounts, row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    main->addWidget(paDetail);

    auto *commentHead = new QHBoxLayout;
    edComment = new TqvKLRichViewEdit(paMain);
    edComment->setObjectName(QStringLiteral("edComment"));
    edComment->SetTextformat(klrvtfRTF);
    edComment->SetTextphrasesGroupID(kltpTimestamp);
    edComment->Loaded();
    // The filter gives Escape and the focus by keyboard a meaning of their own in the comment, see
    // eventFilter.
    edComment->installEventFilter(this);
    edComment->setMinimumHeight(60);
    chkAddTextphrase = new QCheckBox(QStringLiteral("Als Textbaustein aufnehmen"), paMain);
    chkAddTextphrase->setObjectName(QStringLiteral("chkAddTextphrase"));
    // Puts the box to the right of its text, at the edge of the form.
    chkAddTextphrase->setLayoutDirection(Qt::RightToLeft);
    // Ticking the box leaves the cursor in the comment, and the Tab key passes it by.
    chkAddTextphrase->setFocusPolicy(Qt::NoFocus);
    commentHead->addWidget(WTDialogLabel(paMain, QStringLiteral("&Kommentar"), edComment), 1);
    commentHead->addWidget(chkAddTextphrase);
    main->addLayout(commentHead);
    main->addWidget(edComment, 1);

    // cbDepartment is missing from this list on purpose: ReadDepartments opens it, since its
    // statement depends on the site.
    for (TqvKLSQLComboBox *combo : {cbCompanysite, cbHolidaycalendar, cbWorkmodelweek, cbEvenWorkmodelweek,
                                    cbOddWorkmodelweek})
        combo->Open();
    ReadDepartments();
}

void TfrmWTEmploymentEdit::ConnectEvents()
{
    // The common reaction to a change. The test spares the many single refreshes while code fills
    // the controls.
    const auto refresh = [this] {
        if (!m_noEvents)
            RefreshModifiedState();
    };
    // The pickers report through one callback member instead of a signal, so a later assignment
    // would replace this one.
    for (TKLPickUser *u : {edUser, edSupervisor, edSupervisor2})
        u->OnSelectionChanged = [refresh](QObject *) { refresh(); };
    for (TKLPickDate *d : {edDateStart, edDateEnd})
        d->OnChange = [refresh](TKLPickDate *) { refresh(); };
    for (TqvKLSQLComboBox *combo :
         {cbDepartment, cbHolidaycalendar, cbWorkmodelweek, cbEvenWorkmodelweek, cbOddWorkmodelweek})
        connect(combo, &TqvKLSQLComboBoxCustom::OnChange, this, refresh);
    // The site needs a handler of its own because the department list depends on it.
    // ReadDepartments works with events off, so only the refresh after it brings the new site and
    // the department into the record.
    connect(cbCompanysite, &TqvKLSQLComboBoxCustom::OnChange, this, [this, refresh] {
        if (m_noEvents)
            return;
        // the departments of the chosen site
        ReadDepartments();
        refresh();
    });
    connect(cbEmploymenttype, &QComboBox::currentIndexChanged, this, refresh);
    connect(chkHandicapped, &QCheckBox::toggled, this, refresh);
    connect(edPosition, &QLineEdit::textChanged, this, refresh);
    // One button of the exclusive pair is enough: it toggles in both directions, and connecting
    // both would refresh twice per switch.
    connect(rbAlternating, &QRadioButton::toggled, this, refresh);
    for (TqvSpinEdit *e : {edVacationEntitlement, edVacationFirstYear, edOvertime})
        connect(e, &QDoubleSpinBox::valueChanged, this, refresh);
    connect(edComment, &QTextEdit::textChanged, this, refresh);
    connect(btnProRata, &QPushButton::clicked, this, [this] { ComputeProRata(); });
    connect(btnCompanysite, &QPushButton::clicked, this, [this] { OpenConfig(cbCompanysite); });
    connect(btnDepartment, &QPushButton::clicked, this, [this] { OpenConfig(cbDepartment); });
    connect(btnHolidaycalendar, &QPushButton::clicked, this, [this] { OpenConfig(cbHolidaycalendar); });
    connect(btnWorkmodelweek, &QPushButton::clicked, this, [this] { OpenConfig(cbWorkmodelweek); });
    connect(btnEvenWorkmodelweek, &QPushButton::clicked, this, [this] { OpenConfig(cbEvenWorkmodelweek); });
    connect(btnOddWorkmodelweek, &QPushButton::clicked, this, [this] { OpenConfig(cbOddWorkmodelweek); });
    connect(btnVacationAccount, &QPushButton::clicked, this, [this] { OpenVacationAccount(); });
    connect(btnOvertimeAccount, &QPushButton::clicked, this, [this] { OpenOvertimeAccount(); });
    connect(btnOpenUser, &QPushButton::clicked, this, [this] { OpenUser(); });
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { btnOkClick(btnSaveAndNew); });
}

void TfrmWTEmploymentEdit::ReadDepartments()
{
    // Both keys are read before the list is closed, so that the chosen department can be selected
    // again after reopening.
    const QString site = cbCompanysite->GUID_Nr();
    const QString department = cbDepartment->GUID_Nr();
    // Only a real site key narrows the list; without one, all active departments are offered.
    if (IsGUIDSet(site) && KLIsGuidKeyText(site)) {
        cbDepartment->SetSQL({KLDBAddWhereCondition(kDepartmentSql, QStringLiteral("companysite_nr = :site"))});
        // The site goes in as a bound parameter that must carry the same name as in the added
        // condition.
        cbDepartment->SetParams({{QStringLiteral("site"), site}});
    } else {
        cbDepartment->SetSQL({kDepartmentSql});
        cbDepartment->SetParams({});
    }
    // The former value is restored rather than false: DisplayData calls this with events already
    // off, and switching them on here would let its remaining assignments trigger refreshes.
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    cbDepartment->Close();
    cbDepartment->Open();
    selectKey(cbDepartment, department);
    m_noEvents = wasNoEvents;
}

void TfrmWTEmploymentEdit::InitNewObject(const QString &key, const QString &user_nr, TDateTime start, TDateTime end)
{
    obj->Clear();
    QString calendar, week;
    // Fetches a holiday calendar and a week model as presets, so a new employment need not start
    // without them.
    WTEmploymentLastModels(calendar, week);
    // An empty key gets a new one, so the record has a key before it is first written. Both dates
    // are cut to whole days.
    objEmployment().fields = WTNewEmployment(key.isEmpty() ? NewGuidString() : key, user_nr, DateOf(start),
                                             DateOf(end), KLCurrentUserNr(), calendar, week);
    // a new employment counts as changed until it is written
    obj->UnmodifiedData.clear();
    m_newMode = true;
    m_justCopied = false;
    // A form already on screen would otherwise go on showing the previous record.
    if (isVisible())
        DisplayData();
}

bool TfrmWTEmploymentEdit::LoadObject(const QString &key)
{
    // A load can report success and still leave an empty record; the missing key gives that away.
    // The base call comes first because it fills the fields.
    if (!TfrmKLBaseDBObject::LoadObject(key) || objEmployment().fields.employment_nr.isEmpty())
        return false;
    m_newMode = false;
    m_justCopied = false;
    // Both flags are cleared only after a successful load, so a failed one leaves the mode as it
    // was.
    return true;
}

void TfrmWTEmploymentEdit::DisplayData()
{
    // Two guards with different effects: m_noEvents stops every refresh, while IsDisplayingData
    // keeps half-filled controls from being written back to the record.
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    IsDisplayingData = true;
    const TWTEmploymentData &f = objEmployment().fields;
    edUser->setUser_nr(IsGUIDSet(f.user_nr) ? f.user_nr : QString());
    WTSetPickDay(edDateStart, f.date_start);
    WTSetPickDay(edDateEnd, f.date_end);
    cbEmploymenttype->setCurrentIndex(f.employmenttype == wtemtParttime ? 1 : 0);
    chkHandicapped->setChecked(f.handicapped);
    edPosition->setText(f.positionname);
    selectKey(cbCompanysite, f.companysite_nr);
    // The order matters: the site is already set, so the department list is read for it. The
    // selection is repeated afterwards because the first one may have met the list of the site
    // shown before.
    selectKey(cbDepartment, f.department_nr);
    ReadDepartments();
    selectKey(cbDepartment, f.department_nr);
    selectKey(cbHolidaycalendar, f.holidaycalendar_nr);
    edSupervisor->setUser_nr(IsGUIDSet(f.supervisor_nr) ? f.supervisor_nr : QString());
    edSupervisor2->setUser_nr(IsGUIDSet(f.supervisor2_nr) ? f.supervisor2_nr : QString());
    rbAlternating->setChecked(f.shiftmode == wtwmsmAlternating);
    rbFixed->setChecked(f.shiftmode != wtwmsmAlternating);
    selectKey(cbWorkmodelweek, f.workmodelweek_nr);
    selectKey(cbEvenWorkmodelweek, f.evenworkmodelweek_nr);
    selectKey(cbOddWorkmodelweek, f.oddworkmodelweek_nr);
    edVacationEntitlement->setValue(f.vacationdaysentitlement);
    edVacationFirstYear->setValue(f.vacationdaysentitlementfirstyear);
    // Anything entered for the opening hours is lost with each display, also when a copy has just
    // been made.
    edOvertime->setValue(0);
    // Keeps the text exactly as stored, for CommentToStore to give back while nobody has edited
    // it.
    m_loadedComment = f.comment;
    edComment->clear();
    if (!f.comment.trimmed().isEmpty())
        edComment->FromStringAnsi(f.comment);
    // Filling the editor can mark its document as modified. Without the reset the comment would be
    // taken from the editor and could look changed without an edit.
    edComment->document()->setModified(false);
    // a picker selects the name it is given; shown, nothing is selected
    for (TKLPickUser *u : {edUser, edSupervisor, edSupervisor2})
        u->deselect();
    IsDisplayingData = false;
    m_noEvents = wasNoEvents;
    // This refresh already copies the controls back into the record. A record just shown stays
    // unchanged only because assignKey keeps empty keys and CommentToStore returns the loaded
    // text; a new field needs the same care.
    RefreshModifiedState();
}

QString TfrmWTEmploymentEdit::CommentToStore() const
{
    // RTF written by the editor need not equal the RTF it has read, although the text is the same.
    // The loaded string is therefore returned until the document is really modified.
    if (!edComment->document()->isModified())
        return m_loadedComment;
    // An emptied editor stores an empty string instead of RTF that has only formatting.
    return edComment->IsEmpty() ? QString() : edComment->ToRTFStringAnsi();
}

bool TfrmWTEmploymentEdit::ControlsToObject()
{
    // Without an object there is nothing to fill, and objEmployment below must not be called.
    if (!obj)
        return false;
    TWTEmploymentData &f = objEmployment().fields;
    // the employee of a stored employment stays
    if (m_newMode)
        f.user_nr = edUser->user_nr();
    // Dates go in without a time of day; a time part would make the same day compare as different.
    f.date_start = DateOf(edDateStart->Date());
    f.date_end = DateOf(edDateEnd->Date());
    f.employmenttype = cbEmploymenttype->currentIndex() == 1 ? wtemtParttime : wtemtFulltime;
    f.handicapped = chkHandicapped->isChecked();
    f.positionname = edPosition->text();
    assignKey(f.companysite_nr, cbCompanysite->GUID_Nr());
    assignKey(f.department_nr, cbDepartment->GUID_Nr());
    assignKey(f.holidaycalendar_nr, cbHolidaycalendar->GUID_Nr());
    assignKey(f.supervisor_nr, edSupervisor->user_nr());
    assignKey(f.supervisor2_nr, edSupervisor2->user_nr());
    f.shiftmode = rbAlternating->isChecked() ? wtwmsmAlternating : wtwmsmStandard;
    // All three week models are stored whatever the mode is, so switching between fixed and
    // alternating weeks and back loses no choice.
    assignKey(f.workmodelweek_nr, cbWorkmodelweek->GUID_Nr());
    assignKey(f.evenworkmodelweek_nr, cbEvenWorkmodelweek->GUID_Nr());
    assignKey(f.oddworkmodelweek_nr, cbOddWorkmodelweek->GUID_Nr());
    f.vacationdaysentitlement = edVacationEntitlement->AsFloat();
    f.vacationdaysentitlementfirstyear = edVacationFirstYear->AsFloat();
    f.comment = CommentToStore();
    // The result tells whether the record now differs from its last stored state, not whether the
    // copying worked.
    return obj->HasChanged();
}

TWTEmploymentDialogInput TfrmWTEmploymentEdit::Input() const
{
    // Gathers everything the dialog rules need, so that the decision itself is made without access
    // to the widgets.
    TWTEmploymentDialogInput in;
    in.current = objEmployment().fields;
    // A new employment has no stored state, so an empty record is passed for comparison.
    in.stored = m_newMode ? TWTEmploymentData{} : objEmployment().fields_unmodified;
    in.newMode = m_newMode;
    in.justCopied = m_justCopied;
    in.modified = obj->HasChanged();
    // Taken from the picker, not from the record, so it judges what is on screen.
    in.startValid = DayNumberOf(edDateStart->Date()) > 0;
    in.endFocused = edDateEnd->hasFocus();
    in.dialogEnabled = isEnabled();
    // The rights are asked again for each refresh, not remembered from the opening of the dialog.
    in.rightEdit = WTHasRight(kWTRightEditEmployment);
    in.rightCreate = WTHasRight(kWTRightCreateEmployment);
    in.rightEditUsers = WTHasRight(kWTRightEditUsers);
    in.rightViewVacationaccount = WTHasRight(kWTRightViewVacationaccount);
    in.rightViewOvertimeaccount = WTHasRight(kWTRightViewOvertimeaccount);
    in.today = Today();
    return in;
}

void TfrmWTEmploymentEdit::RefreshModifiedState()
{
    // While events are off the controls may be incomplete; whoever switched them off refreshes
    // once at the end.
    if (!obj || m_noEvents)
        return;
    // The record must be up to date before the rules look at it, since they compare its current
    // fields with the stored ones.
    if (!IsDisplayingData)
        ControlsToObject();
    m_state = WTEmploymentDialogState(Input());
    const TWTEmploymentDialogState &s = m_state;
    setWindowTitle(s.caption);
    // A disabled panel would also disable the button in it. The panel therefore stays enabled when
    // only opening the employee is possible, and the picker is locked on its own.
    paUser->setEnabled(s.userEnabled || s.openUserVisible);
    edUser->setEnabled(s.userEnabled);
    btnOpenUser->setVisible(s.openUserVisible);
    for (QWidget *w : std::initializer_list<QWidget *>{
             edDateStart, cbEmploymenttype, chkHandicapped, edPosition, cbCompanysite, cbDepartment,
             cbHolidaycalendar, edSupervisor, edSupervisor2, gbWorkmodel, edVacationEntitlement, paFirstYear,
             paOvertime, btnCompanysite, btnDepartment, btnHolidaycalendar, edComment, chkAddTextphrase})
        w->setEnabled(s.detailEnabled);
    // The end date has a flag of its own and is therefore left out of the list above.
    edDateEnd->setEnabled(s.endEnabled);
    // The colour call expects "value is fine", so the warnings go in negated.
    SetWTRequiredColour(edUser, !s.userWarning);
    SetWTRequiredColour(edDateStart, !s.startWarning);
    SetWTRequiredColour(edDateEnd, !s.endWarning);
    markCaption(gbWorkmodel, s.weekModelWarning);
    // only the group's caption: its radio buttons keep their colour
    for (QWidget *w : std::initializer_list<QWidget *>{rbFixed, rbAlternating, paFixed, paAlternating})
        markCaption(w, false);
    markCaption(lbHolidaycalendar, s.calendarWarning);
    paFixed->setVisible(!s.alternating);
    paAlternating->setVisible(s.alternating);
    btnProRata->setEnabled(s.proRataEnabled && s.detailEnabled);
    paFirstYear->setVisible(s.newRowsVisible);
    paOvertime->setVisible(s.newRowsVisible);
    btnVacationAccount->setVisible(s.vacationAccountVisible);
    btnOvertimeAccount->setVisible(s.overtimeAccountVisible);
    lbBeginPast->setVisible(s.beginPastLabel);
    lbBeginChanged->setVisible(s.beginChangedLabel);
    lbWeekModelChanged->setVisible(s.weekModelChangedLabel);
    lbCalendarChanged->setVisible(s.calendarChangedLabel);
    // The three ways to save share one condition and must be switched together.
    btnOk->setEnabled(s.saveEnabled);
    btnSave->setEnabled(s.saveEnabled);
    btnSaveAndNew->setEnabled(s.saveEnabled);
    btnCancel->setText(s.cancelCaption);
}

bool TfrmWTEmploymentEdit::SaveObject()
{
    if (!obj)
        return false;
    // Fetches the controls once more, so that the record to be saved is what the screen shows.
    ControlsToObject();
    TWTEmploymentSaveInput in;
    in.newMode = m_newMode;
    in.justCopied = m_justCopied;
    // The opening hours travel beside the record, which has no field for them.
    in.openingOvertimeHours = edOvertime->value();
    const TSysConfiguration *config = KLSysConfiguration();
    // Without a system configuration account type 0 is used, as in OpenVacationAccount.
    in.vacationAccounttype = config ? int(config->WTVacationAccounttype) : 0;
    in.owner = this;
    // Without a dialog for the start date, or when that dialog is not confirmed, the answer is
    // false.
    in.askCopyStart = [this](TDateTime &start) { return CopyStartInput && CopyStartInput(this, start); };
    const TWTEmploymentSaveOutcome out = WTSaveEmployment(objEmployment(), in);
    // A missing value only moves the focus to the control that needs it; with alternating weeks
    // that is the combo for the even weeks.
    switch (out.result) {
    case TWTEmploymentSaveResult::MissingWeekModel:
        (rbAlternating->isChecked() ? cbEvenWorkmodelweek : cbWorkmodelweek)->setFocus();
        break;
    case TWTEmploymentSaveResult::MissingCalendar:
        cbHolidaycalendar->setFocus();
        break;
    case TWTEmploymentSaveResult::Copied:
        // the copy with the changes is shown; the next OK saves it
        m_newMode = false;
        // The copy is neither new nor stored: this flag alone marks it, and the next save passes
        // it on to WTSaveEmployment.
        m_justCopied = true;
        DisplayData();
        break;
    case TWTEmploymentSaveResult::Written: {
        // The comment is taken from the record after the save, so the text phrase and the new
        // reference text below are what was written.
        const QString stored = objEmployment().fields.comment;
        if (chkAddTextphrase->isChecked() && !stored.trimmed().isEmpty() && TextphraseAdder)
            TextphraseAdder(stored);
        // The written text becomes the new reference and the document counts as untouched.
        // Otherwise the refresh below would generate the RTF again and could show a saved record
        // as changed.
        m_loadedComment = stored;
        edComment->document()->setModified(false);
        m_newMode = false;
        m_justCopied = false;
        break;
    }
    default:
        break;
    }
    RefreshModifiedState();
    // Copied also returns false although nothing has failed: the copy is shown but not yet
    // written, so the caller must not treat the record as saved.
    return out.result == TWTEmploymentSaveResult::Written;
}

void TfrmWTEmploymentEdit::PrepareNewObject()
{
    // the next employment of the same employee, with the defaults
    InitNewObject(QString(), objEmployment().fields.user_nr, 0, 0);
    DisplayData();
    edDateStart->setFocus();
}

void TfrmWTEmploymentEdit::showEvent(QShowEvent *event)
{
    TfrmKLBaseDBObject::showEvent(event);
    CenterForm();
    raise();
    activateWindow();
    edComment->SpellCheckerInitialize();
    // In a stored employment the cursor goes to the end of the comment, ready for a further
    // remark. A new one keeps the focus where it is.
    if (!m_newMode) {
        edComment->setFocus();
        edComment->JumpToEndOfText();
    }
    RefreshModifiedState();
    // Set only when the event loop runs again, after the focus changes of the opening. Until then
    // eventFilter does not select the comment, and the cursor set above stays at its end.
    QTimer::singleShot(0, this, [this] { m_entered = true; });
}

bool TfrmWTEmploymentEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edComment) {
        // Escape in the editor acts as a click on Cancel. Returning true ends the event here, so
        // that neither the editor nor the form handles it a second time.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            btnCancel->click();
            return true;
        }
        if (event->type() == QEvent::FocusIn && m_entered) {
            // Coming in by Tab, Shift+Tab or the label's shortcut selects the whole text, as in a
            // line edit. A mouse click keeps the position clicked on.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                edComment->selectAll();
        }
    }
    return TfrmKLBaseDBObject::eventFilter(watched, event);
}

// ---- actions

void TfrmWTEmploymentEdit::ComputeProRata()
{
    const TDateTime start = edDateStart->Date();
    // Without a start date there is no share of the year to compute, and the value already entered
    // stays.
    if (DayNumberOf(start) == 0)
        return;
    // Uses the entitlement and start on screen, saved or not. Setting the field sends its change
    // signal when the value differs, and that carries the result into the record.
    edVacationFirstYear->setValue(GetFirstYearVacationDays(edVacationEntitlement->value(), start));
}

void TfrmWTEmploymentEdit::OpenConfig(TqvKLSQLComboBox *combo)
{
    const QString chosen = combo->GUID_Nr();
    // Three cases for the week models: a chosen model is opened itself, an empty fixed model leads
    // to the configuration page, and an empty even or odd week does nothing.
    if (combo == cbWorkmodelweek || combo == cbEvenWorkmodelweek || combo == cbOddWorkmodelweek) {
        if (IsGUIDSet(chosen)) {
            if (WeekModelOpener)
                WeekModelOpener(this, chosen);
        } else if (combo == cbWorkmodelweek && ConfigOpener) {
            ConfigOpener(this, wtcpWorkmodels);
        } else {
            // No window was opened, so the list needs no rereading.
            return;
        }
    } else if (ConfigOpener) {
        // Whatever is neither site nor department ends at the holidays page, which here means the
        // calendar combo. A further combo would need a case of its own.
        ConfigOpener(this, combo == cbCompanysite ? wtcpCompanysites
                           : combo == cbDepartment ? wtcpDepartments
                                                   : wtcpHolidays);
    }
    // The entries may have changed in the window just closed. The list is reread with events off,
    // and a single refresh follows.
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    // The departments go through their own reader because a plain reopening has to keep the filter
    // by site and the selection.
    if (combo == cbDepartment)
        ReadDepartments();
    else
        combo->Reread();
    m_noEvents = wasNoEvents;
    RefreshModifiedState();
}

void TfrmWTEmploymentEdit::OpenVacationAccount()
{
    const TWTEmploymentData &f = objEmployment().fields;
    const int year = YearOf(Today());
    // The account valid today is looked up, whatever the dates of the employment are.
    QString key = GetVacationAccountNr(f.user_nr, Today());
    if (key.isEmpty()) {
        const TSysConfiguration *config = KLSysConfiguration();
        const double days = edVacationEntitlement->value();
        // A missing account is created on the spot, not with the saving of the employment. It
        // takes the yearly entitlement on screen, even if that is not saved yet.
        key = CreateVacationAccount(f.user_nr, year, config ? int(config->WTVacationAccounttype) : 0, days, days, 0);
    }
    // Tested a second time because creating the account may fail too; only then is the message
    // shown.
    if (key.isEmpty()) {
        ShowMessageOwner(this, QStringLiteral("Es konnte kein Urlaubskonto für das Jahr %1 gefunden werden.").arg(year),
                         QStringLiteral("Fehler"), TMsgDlgType::mtError);
        return;
    }
    if (VacationAccountOpener)
        VacationAccountOpener(this, key);
    RefreshModifiedState();
}

void TfrmWTEmploymentEdit::OpenOvertimeAccount()
{
    const QString user = objEmployment().fields.user_nr;
    QString key;
    // The results of both calls end in key, so one test below covers an account neither found nor
    // created.
    if (!GetOvertimeAccountNr(user, wtotOvertime, key))
        CreateOvertimeAccount(user, wtotOvertime, key);
    if (key.isEmpty()) {
        ShowMessageOwner(this, QStringLiteral("Überstundenkonto nicht gefunden"), QStringLiteral("Fehler"),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return;
    }
    if (OvertimeAccountOpener)
        OvertimeAccountOpener(this, key);
    RefreshModifiedState();
}

void TfrmWTEmploymentEdit::OpenUser()
{
    const QString user = objEmployment().fields.user_nr;
    // Opens only for a set employee and when the application has supplied the employee dialog;
    // otherwise the click has no effect beyond the refresh.
    if (IsGUIDSet(user) && WTStampsUi().showUserEdit)
        WTStampsUi().showUserEdit(this, user);
    RefreshModifiedState();
}

} // namespace kl
