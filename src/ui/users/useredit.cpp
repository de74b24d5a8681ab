/*
 * Runs the dialog that creates and edits one employee. The caller loads or prepares the record
 * with LoadUser or NewUser and then calls DisplayData; from then on control signals go through
 * changed() to UpdateControls, which copies the controls into objUser and sets what is enabled,
 * visible or marked. SaveUser collects the controls and the loaded state in a context, hands it to
 * UserEditSave and takes the updated state back. Two flags hold this together: IsDisplayingData is
 * set while the controls are being filled, NoEvents while the form is not ready or is closing.
 */
#include "useredit.h"

#include "kl_mrucombobox.h"

#include "userrights.h"

#include "clientuserprocs.h"
#include "directoryusers.h"
#include "networkusers.h"
#include "sysinfo.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_formstyle.h"
#include "kl_notifier.h"
#include "kl_pickercombos.h"
#include "kl_scrollpage.h"
#include "klpassword.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "photos/userphotos.h"
#include "usercounts.h"
#include "usersettingstools.h"
#include "wtconfigwindow.h"
#include "kl_formplacement.h"
#include "klformpositions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// The stamp-card page of the work-time configuration.
constexpr int kWTConfigStampcardPage = 8;

// The buddy makes the letter after "&" in the text jump to the field. The label has no parent yet;
// the layout it is added to gives it one.
QLabel *label(const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

// Upper-case input with the login name's characters only.
class LoginnameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Changes the input itself before testing it, so a typed "abc" reaches the character test as
    // "ABC". One character outside the set makes the whole input Invalid and the line edit refuses
    // the keystroke. Empty input is Acceptable because the loop has nothing to reject.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        for (QChar c : input)
            if (!KLIsValidLoginChar(c))
                return Invalid;
        return Acceptable;
    }
};

// Must also be called with false: the empty style sheet is what takes an earlier warning colour
// away. It replaces the whole sheet of the widget, so other styling set there would be lost.
void setWarning(QWidget *w, bool warn)
{
    w->setStyleSheet(warn ? QStringLiteral("background-color: #FFF2CC;") : QString());
}

} // namespace

// Builds an empty form; the record comes later through LoadUser or NewUser. The session is read
// first because buildForm takes captions, password rules and access modes from it, and the
// position is restored last, when the widgets exist.
TFrmUserEdit::TFrmUserEdit(QWidget *owner)
    : QDialog(owner), objUser(std::make_unique<TKLObjectUserDB>(KLDBMainConnection()))
{
    setObjectName(QStringLiteral("FrmUserEdit"));
    setProperty("klClassName", QStringLiteral("TFrmUserEdit"));
    m_session = TUserEditSession::Current();
    m_domain = GetJoinedDomainName();
    // Kept as a member function object and passed on by SaveUser, so the lookup runs from within
    // the save. It gives true when KLLookupWindowsAccount returns 0.
    lookupAccount = [this](const QString &loginname) {
        // the hint stands at the form while the system and its domain are asked
        QLabel hint(QStringLiteral("Prüfe ob Benutzername \"%1\" im Netzwerk vorhanden ist.").arg(loginname.trimmed()),
                    this, Qt::ToolTip);
        hint.setMargin(8);
        hint.adjustSize();
        hint.move(mapToGlobal(rect().center()) - QPoint(hint.width() / 2, hint.height() / 2));
        hint.show();
        // Gives the hint a chance to paint before the lookup blocks the thread. User input is held
        // back, so no click can reach the form in the middle of a save. The hint is a local object
        // and disappears on return.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return KLLookupWindowsAccount(QString(), loginname) == 0;
    };
    // The network check counts as on until the user has stored another choice; the context menu of
    // the login name switches it.
    miCheckNetworkUser =
        KLReadUserParam(QStringLiteral("FrmUserEdit"), QStringLiteral("miCheckNetworkUser"), TVariant::fromBoolean(true))
            .toBool();
    buildForm();
    ApplyFormStyle(this);
    TKLWidgetForm placement(this);
    KLRestoreFormPosition(&placement, QString(), true, false);
}

// Saves under the same empty name that the constructor used for restoring; the two have to stay
// alike.
TFrmUserEdit::~TFrmUserEdit()
{
    const TKLWidgetForm placement(this);
    KLSaveFormPosition(&placement, QString(), true);
}

// Runs on each save attempt and again when the dialog closes. The project filter is written only
// once it has been read, otherwise a control that was never filled would replace the stored
// filter.
void TFrmUserEdit::WriteSettings()
{
    KLWriteUserParam(QStringLiteral("FrmUserEdit"), QStringLiteral("miCheckNetworkUser"),
                     TVariant::fromBoolean(miCheckNetworkUser));
    if (m_projectsFilterRead)
        paProjectsFilter->WriteSettings(QStringLiteral("FrmUserEdit"));
    writePageSettings();
}

// Both accept() and reject() end up here, so settings are kept on cancel too. NoEvents goes up
// first, which turns changed() and UpdateControls into no-ops for signals that still arrive while
// the form closes.
void TFrmUserEdit::done(int result)
{
    NoEvents = true;
    WriteSettings();
    QDialog::done(result);
}

// Creates the widgets, lays them out, and connects the signals at the end. Widgets made without a
// parent get one when their layout is installed. Visibility and enabled states set here are only a
// start; UpdateControls decides them from the session and the record.
void TFrmUserEdit::buildForm()
{
    setWindowTitle(m_session.singleUser ? QStringLiteral("Benutzer") : QStringLiteral("Mitarbeiterdaten"));
    auto *root = new QVBoxLayout(this);
    auto *pageControl = new TKLPageControl(this);
    pageControl->setObjectName(QStringLiteral("pc"));
    pageControl->setMovable(false);
    ApplyPageControlStyle(pageControl);
    pcUser = pageControl;
    tsMasterdata = new QWidget;
    tsMasterdata->setObjectName(QStringLiteral("tsMasterdata"));
    // The three columns of the page scroll on a screen narrower than they are.
    pcUser->addTab(KLScrollablePage(tsMasterdata),
                   m_session.singleUser ? QStringLiteral("Benutzer") : QStringLiteral("Mitarbeiter"));
    root->addWidget(pcUser, 1);
    // Runs before the master-data controls below are created, so buildPages must not reach for
    // them.
    buildPages();

    auto *page = new QHBoxLayout(tsMasterdata);

    // Left: photo, login, names.
    auto *left = new QVBoxLayout;
    auto *gbPhoto = new QGroupBox(QStringLiteral("Foto"));
    auto *photoLayout = new QVBoxLayout(gbPhoto);
    imgPhoto = new QLabel;
    imgPhoto->setFixedSize(120, 150);
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setFrameShape(QFrame::StyledPanel);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setToolTip(QStringLiteral("Klicken um ein Foto zu laden, rechte Maustaste für weitere Befehle"));
    // A label has no click signal; eventFilter turns the mouse events on it into loading a photo
    // or opening the menu.
    imgPhoto->installEventFilter(this);
    photoLayout->addWidget(imgPhoto);
    buildPhotoMenu();
    left->addWidget(gbPhoto);
    left->addStretch(1);
    page->addLayout(left);

    auto *middle = new QVBoxLayout;
    paUsername = new QFrame;
    auto *userForm = new QGridLayout(paUsername);
    userForm->setContentsMargins(0, 0, 0, 0);
    edLoginname = new QLineEdit;
    edLoginname->setValidator(new LoginnameValidator(edLoginname));
    edLoginname->setContextMenuPolicy(Qt::CustomContextMenu);
    btnGetUsers = new QToolButton;
    btnGetUsers->setText(QStringLiteral("..."));
    btnGetUsers->setToolTip(QStringLiteral("Netzwerkbenutzer aus Domäne abfragen"));
    chkbxAdmin = new QCheckBox(QStringLiteral("&Administrator"));
    chkbxAdmin->setToolTip(QStringLiteral("Als Administrator haben Sie sämtliche Rechte"));
    userForm->addWidget(label(QStringLiteral("&Benutzername/Anmeldekennung"), edLoginname), 0, 0);
    userForm->addWidget(edLoginname, 0, 1);
    userForm->addWidget(btnGetUsers, 0, 2);
    userForm->addWidget(chkbxAdmin, 0, 3);
    middle->addWidget(paUsername);

    paPassword = new QFrame;
    auto *pwForm = new QGridLayout(paPassword);
    pwForm->setContentsMargins(0, 0, 0, 0);
    const QString pwHint =
        CheckPasswordComplexity(QString(), m_session.passwordComplexity, m_session.passwordMinimumLength);
    edPW1 = new QLineEdit;
    edPW2 = new QLineEdit;
    for (QLineEdit *e : {edPW1, edPW2}) {
        e->setEchoMode(QLineEdit::Password);
        e->setToolTip(pwHint);
    }
    lbPW1 = label(QStringLiteral("&Passwort"), edPW1);
    lbPW2 = label(QStringLiteral("Passwort &Wiederholung"), edPW2);
    chkbxChangePW = new QCheckBox(QStringLiteral("Passwort bei nächster Anmeldung ändern"));
    pwForm->addWidget(lbPW1, 0, 0);
    pwForm->addWidget(edPW1, 0, 1);
    pwForm->addWidget(lbPW2, 1, 0);
    pwForm->addWidget(edPW2, 1, 1);
    pwForm->addWidget(chkbxChangePW, 2, 1);
    middle->addWidget(paPassword);

    auto *names = new QGridLayout;
    edFirstname = new QLineEdit;
    edLastname = new QLineEdit;
    edPersnr = new QLineEdit;
    // The upper limit has nine digits and fits an int. The number is still carried as text through
    // ControlsToInput.
    edPersnr->setValidator(new QIntValidator(0, 999999999, edPersnr));
    edNickname = new QLineEdit;
    edNickname->setMaxLength(20);
    // the titles typed last come first (per user, the presets at the start)
    cbTitle = new TqvKLMRUComboBox;
    cbTitle->setObjectName(QStringLiteral("cbTitle"));
    cbTitle->SetDefaultItemStrings({QStringLiteral("Dr."), QStringLiteral("Prof."), QStringLiteral("Prof. Dr.")});
    cbTitle->SetSection(QStringLiteral("MRUTitles"));
    cbTitle->SetMaxItemCount(20);
    cbTitle->Open(true);
    cbTitle->lineEdit()->setMaxLength(20);
    cbTitle->setToolTip(QStringLiteral("Titel des Mitarbeiters"));
    chkbxActive = new QCheckBox(QStringLiteral("Aktiv"));
    lbPersnr = label(QStringLiteral("&Personalnummer"), edPersnr);
    names->addWidget(label(QStringLiteral("&Vorname"), edFirstname), 0, 0);
    names->addWidget(edFirstname, 0, 1);
    names->addWidget(label(QStringLiteral("Titel"), cbTitle), 0, 2);
    names->addWidget(cbTitle, 0, 3);
    names->addWidget(label(QStringLiteral("&Nachname"), edLastname), 1, 0);
    names->addWidget(edLastname, 1, 1);
    names->addWidget(label(QStringLiteral("Kurzname"), edNickname), 1, 2);
    names->addWidget(edNickname, 1, 3);
    names->addWidget(lbPersnr, 2, 0);
    names->addWidget(edPersnr, 2, 1);
    names->addWidget(chkbxActive, 2, 3);
    middle->addLayout(names);

    // "Weiteres": contact, workgroup, card, price group, activity, login modes.
    gbWeiteres = new QGroupBox(QStringLiteral("Weiteres"));
    auto *more = new QGridLayout(gbWeiteres);
    edEmail = new QLineEdit;
    edCostCenter = new QLineEdit;
    edCostCenter->setMaxLength(20);
    lbCostCenter = label(QStringLiteral("Kostenstelle"), edCostCenter);
    // the addresses typed last come first (per user)
    cbEmailReports = new TqvKLMRUComboBox;
    cbEmailReports->setObjectName(QStringLiteral("cbEmailReports"));
    cbEmailReports->SetSection(QStringLiteral("MRUEmail"));
    cbEmailReports->SetMaxItemCount(16);
    cbEmailReports->Open(true);
    cbEmailReports->setToolTip(
        QStringLiteral("Standardempfänger für E-Mailreports wenn kein Empfänger im Projekt hinterlegt ist"));
    btnAddUser2 = new QToolButton;
    btnAddUser2->setText(QStringLiteral("..."));
    btnAddUser2->setToolTip(QStringLiteral("Benutzer für Benachrichtigung auswählen"));
    cbMainWorkgroup = new TKLWorkgroupPickerCombobox;
    cbMainWorkgroup->SetEmptyText(QString());
    cbMainWorkgroup->setToolTip(QStringLiteral("Arbeitsgruppe welcher der Mitarbeiter primär zugeordnet wird."));
    // Only the first caption: UpdateControls sets the label again from workgroupLabel on every
    // full pass.
    lbMainWorkgroup = label(m_session.workgroupMode == 2 ? QStringLiteral("Arbeitsgruppe")
                                                         : QStringLiteral("Hauptarbeits&gruppe"),
                            cbMainWorkgroup);
    cbStampcard = new QComboBox;
    // Editable because the list offers only the "no card" text and the free cards; the employee's
    // own number has to be shown and typed as text.
    cbStampcard->setEditable(true);
    lbStampcard = label(QStringLiteral("Nummer der Stempelkarte"), cbStampcard);
    btnEditStampcards = new QToolButton;
    btnEditStampcards->setText(QStringLiteral("..."));
    btnEditStampcards->setToolTip(QStringLiteral("Stempelkarten bearbeiten"));
    chkbxKLAPIEnabled = new QCheckBox(QStringLiteral("KLAPI-Zugriff"));
    chkbxKLAPIEnabled->setToolTip(QStringLiteral("Darf der Mitarbeiter über die KLAPI-DLL auf das System zugreifen?"));
    // Label and picker share a frame so that UpdateControls can hide both with one call.
    // ControlsToInput also asks the frame whether the picker's value counts. The activity and
    // security level frames below are hidden the same way.
    paPricegroup = new QFrame;
    auto *pg = new QHBoxLayout(paPricegroup);
    pg->setContentsMargins(0, 0, 0, 0);
    cbPricegroup = new TKLPricegroupPickerCombobox;
    pg->addWidget(label(QStringLiteral("Abrechnungssatz"), cbPricegroup));
    pg->addWidget(cbPricegroup, 1);
    paActivity = new QFrame;
    auto *ac = new QHBoxLayout(paActivity);
    ac->setContentsMargins(0, 0, 0, 0);
    cbActivity = new TKLActivityPickerCombobox;
    ac->addWidget(label(QStringLiteral("Vorgabe-Tätigkeit"), cbActivity));
    ac->addWidget(cbActivity, 1);
    paSecuritylevel = new QFrame;
    auto *sl = new QHBoxLayout(paSecuritylevel);
    sl->setContentsMargins(0, 0, 0, 0);
    cbSecuritylevel = new QComboBox;
    // The levels are added in order from 0, so index and level are the same number. DisplayData
    // and ControlsToInput rely on that and use the index, not the item data.
    for (int level = 0; level <= 5; ++level)
        cbSecuritylevel->addItem(QString::number(level), level);
    lbSecuritylevel = label(QStringLiteral("Sicherheitsstufe"), cbSecuritylevel);
    sl->addWidget(lbSecuritylevel);
    sl->addWidget(cbSecuritylevel);
    sl->addStretch(1);
    cbLoginmode = new QComboBox;
    cbLoginmode->setToolTip(QStringLiteral("Wie kann sich ein Mitarbeiter am System anmelden?"));
    // The mode number goes in as item data and the text as caption. comboValue and setComboValue
    // work on the data, so the order of the entries is free.
    for (const auto &e : UserEditLoginmodeEntries())
        cbLoginmode->addItem(e.second, e.first);
    cbAccessmode = new QComboBox;
    cbAccessmode->setToolTip(QStringLiteral("Für welche Programmebene darf sich der Mitarbeiter anmelden?"));
    for (const auto &e : UserEditAccessmodeEntries(m_session))
        cbAccessmode->addItem(e.second, e.first);

    // row++ stands at the last widget of a grid row: that widget still gets the current number and
    // the next line starts one further down. A widget added to the end of a row has to take over
    // the increment.
    int row = 0;
    more->addWidget(label(QStringLiteral("E-Mail"), edEmail), row, 0);
    more->addWidget(edEmail, row, 1, 1, 2);
    more->addWidget(lbCostCenter, row, 3);
    more->addWidget(edCostCenter, row++, 4);
    more->addWidget(label(QStringLiteral("Standardempfänger für E-Mailreports"), cbEmailReports), row, 0);
    more->addWidget(cbEmailReports, row, 1, 1, 3);
    more->addWidget(btnAddUser2, row++, 4, Qt::AlignLeft);
    more->addWidget(lbMainWorkgroup, row, 0);
    more->addWidget(cbMainWorkgroup, row++, 1, 1, 4);
    more->addWidget(lbStampcard, row, 0);
    more->addWidget(cbStampcard, row, 1, 1, 2);
    more->addWidget(btnEditStampcards, row, 3, Qt::AlignLeft);
    more->addWidget(chkbxKLAPIEnabled, row++, 4);
    more->addWidget(paPricegroup, row++, 0, 1, 5);
    more->addWidget(paActivity, row++, 0, 1, 5);
    more->addWidget(paSecuritylevel, row++, 0, 1, 5);
    more->addWidget(label(QStringLiteral("&Anmeldemodus"), cbLoginmode), row, 0);
    more->addWidget(cbLoginmode, row, 1, 1, 2);
    more->addWidget(label(QStringLiteral("&Zugriffsmodus"), cbAccessmode), row, 3);
    more->addWidget(cbAccessmode, row++, 4);
    middle->addWidget(gbWeiteres);
    middle->addStretch(1);
    page->addLayout(middle, 1);

    // Right: working hours and billing.
    auto *right = new QVBoxLayout;
    gbArbeitsstunden = new QGroupBox(QStringLiteral("Arbeitsstunden"));
    auto *hours = new QFormLayout(gbArbeitsstunden);
    edWorkingHoursDay = new QDoubleSpinBox;
    // A spin box clamps what it is given: a stored 30 would show as 24, and ControlsToInput would
    // read back 24.
    edWorkingHoursDay->setRange(0, 24);
    edWorkingHoursDay->setToolTip(QStringLiteral("Wieviele Stunden arbeitet der Mitarbeiter am Tag?"));
    edWorkingHoursDayPlan = new QDoubleSpinBox;
    edWorkingHoursDayPlan->setRange(0, 24);
    edWorkingHoursDayPlan->setToolTip(
        QStringLiteral("Wieviele Effektivstunden können für den Mitarbeiter verplant werden?"));
    edDaysPerWeek = new QSpinBox;
    edDaysPerWeek->setRange(0, 7);
    edDaysPerWeek->setToolTip(QStringLiteral("Wieviele Tage arbeitet der Mitarbeiter in der Woche?"));
    hours->addRow(QStringLiteral("Arbeitsstunden pro Tag"), edWorkingHoursDay);
    hours->addRow(QStringLiteral("Verplanbare Stunden pro Tag"), edWorkingHoursDayPlan);
    hours->addRow(QStringLiteral("Arbeitstage pro Woche"), edDaysPerWeek);
    right->addWidget(gbArbeitsstunden);

    gbAbrechnung = new QGroupBox(QStringLiteral("Abrechnung"));
    auto *billing = new QGridLayout(gbAbrechnung);
    edStundensatzIntern = new QDoubleSpinBox;
    edStundensatzExtern = new QDoubleSpinBox;
    for (QDoubleSpinBox *e : {edStundensatzIntern, edStundensatzExtern}) {
        e->setRange(0, 9999);
        e->setDecimals(2);
        e->setGroupSeparatorShown(true);
        e->setSuffix(QStringLiteral(" €"));
    }
    edStundensatzIntern->setToolTip(QStringLiteral("Was kostet der Mitarbeiter pro Einheit?"));
    edStundensatzExtern->setToolTip(QStringLiteral("Was wird für den Mitarbeiter pro Einheit verrechnet?"));
    lbStundensatzIntern = label(QStringLiteral("Preis pro Einheit (intern)"), edStundensatzIntern);
    lbStundensatzExtern = label(QStringLiteral("Preis pro Einheit (verrechenbar)"), edStundensatzExtern);
    edAbrechnungseinheit = new QSpinBox;
    // The unit cannot be 0 here; a stored 0 appears as 1 and is read back as 1.
    edAbrechnungseinheit->setRange(1, 999);
    edAbrechnungseinheit->setToolTip(QStringLiteral("Welchen Arbeitsintervall wollen Sie verrechnen?"));
    billing->addWidget(lbStundensatzIntern, 0, 0);
    billing->addWidget(edStundensatzIntern, 0, 1);
    billing->addWidget(lbStundensatzExtern, 1, 0);
    billing->addWidget(edStundensatzExtern, 1, 1);
    billing->addWidget(new QLabel(QStringLiteral("Abrechnungseinheit")), 2, 0);
    auto *unit = new QHBoxLayout;
    unit->addWidget(edAbrechnungseinheit);
    unit->addWidget(new QLabel(QStringLiteral("Minuten")));
    billing->addLayout(unit, 2, 1);
    right->addWidget(gbAbrechnung);
    right->addStretch(1);
    page->addLayout(right);

    // Buttons.
    auto *buttons = new QHBoxLayout;
    btnHelp = new QPushButton(QStringLiteral("Hilfe"));
    btnHelp->setVisible(false);
    btnReset = new QPushButton(QStringLiteral("Zurücksetzen"));
    btnReset->setToolTip(QStringLiteral("Benutzerspezifische Einstellungen zurücksetzen. z.B. Fenstergrößen, "
                                        "Fensterpositionen, usw."));
    pmReset = new QMenu(this);
    // The order of these three actions matters: UpdateControls enables them by position, the first
    // with resetFullEnabled, the other two with resetPartialEnabled. A new action belongs at the
    // end, or the indexes there must follow.
    QAction *miResetFull = pmReset->addAction(QStringLiteral("Vollständig rücksetzen"));
    QAction *miResetDontShow = pmReset->addAction(QStringLiteral("\"Dialog nicht mehr anzeigen\" rücksetzen"));
    QAction *miResetForm = pmReset->addAction(QStringLiteral("Fenstereinstellungen rücksetzen"));
    btnDeleteCurrentTimestamp = new QPushButton(QStringLiteral("Zeitstempel löschen"));
    btnDeleteCurrentTimestamp->setToolTip(QStringLiteral("Aktuellen Zeitstempel löschen (Falls sich durch einen "
                                                         "Systemabsturz evtl. ein Zeitstempel verklemmt hat)"));
    btnSave = new QPushButton(QStringLiteral("Übernehmen"));
    btnSave->setToolTip(QStringLiteral("Mitarbeiterdaten speichern ohne den Dialog zu schließen"));
    btnOk = new QPushButton(QStringLiteral("&Speichern"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Abbruch"));
    buttons->addWidget(btnHelp);
    buttons->addWidget(btnReset);
    buttons->addWidget(btnDeleteCurrentTimestamp);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);

    // Every master-data control reports its change the same way.
    for (QLineEdit *e : {edLoginname, edPW1, edPW2, edFirstname, edLastname, edPersnr, edNickname, edEmail,
                         edCostCenter})
        connect(e, &QLineEdit::textChanged, this, &TFrmUserEdit::changed);
    for (QComboBox *c : {cbTitle, cbEmailReports})
        connect(c, &QComboBox::currentTextChanged, this, &TFrmUserEdit::changed);
    for (QComboBox *c : {cbLoginmode, cbAccessmode, cbSecuritylevel})
        connect(c, &QComboBox::currentIndexChanged, this, &TFrmUserEdit::changed);
    for (QCheckBox *c : {chkbxAdmin, chkbxActive, chkbxChangePW, chkbxKLAPIEnabled})
        connect(c, &QCheckBox::toggled, this, &TFrmUserEdit::changed);
    for (QDoubleSpinBox *e : {edWorkingHoursDay, edWorkingHoursDayPlan, edStundensatzIntern, edStundensatzExtern}) {
        // decimal comma and thousands dot, whatever the machine's locale
        e->setLocale(QLocale(QLocale::German, QLocale::Germany));
        connect(e, &QDoubleSpinBox::valueChanged, this, &TFrmUserEdit::changed);
    }
    for (QSpinBox *e : {edDaysPerWeek, edAbrechnungseinheit})
        connect(e, &QSpinBox::valueChanged, this, &TFrmUserEdit::changed);
    for (TqvKLSQLComboBox *c : std::initializer_list<TqvKLSQLComboBox *>{cbMainWorkgroup, cbPricegroup, cbActivity})
        connect(c, &TqvKLSQLComboBoxCustom::OnChange, this, &TFrmUserEdit::changed);
    connect(cbStampcard, &QComboBox::currentTextChanged, this, &TFrmUserEdit::changed);
    // The card number is checked for other holders when an entry is picked from the list, and
    // through the event filter when the field loses focus. Plain typing only goes through
    // changed().
    connect(cbStampcard, &QComboBox::activated, this, &TFrmUserEdit::stampcardExit);
    cbStampcard->installEventFilter(this);

    // createStandardContextMenu leaves the menu to the caller, hence the unique_ptr; it also keeps
    // the action alive for the comparison after exec. The choice goes into the member only and is
    // stored by the next WriteSettings.
    connect(edLoginname, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        std::unique_ptr<QMenu> menu(edLoginname->createStandardContextMenu());
        menu->addSeparator();
        QAction *check = menu->addAction(QStringLiteral("Prüfen ob Mitarbeiter im Unternehmensnetzwerk vorhanden ist"));
        check->setCheckable(true);
        check->setChecked(miCheckNetworkUser);
        if (menu->exec(edLoginname->mapToGlobal(pos)) == check)
            miCheckNetworkUser = !miCheckNetworkUser;
    });
    connect(btnGetUsers, &QToolButton::clicked, this, &TFrmUserEdit::getUsersClicked);
    connect(btnAddUser2, &QToolButton::clicked, this, &TFrmUserEdit::addUser2Clicked);
    connect(btnEditStampcards, &QToolButton::clicked, this, &TFrmUserEdit::editStampcardsClicked);
    connect(btnDeleteCurrentTimestamp, &QPushButton::clicked, this, &TFrmUserEdit::deleteTimestampClicked);
    // The flag tells okClicked whether to close after a successful save. Both buttons otherwise
    // take the same path.
    connect(btnOk, &QPushButton::clicked, this, [this] { okClicked(true); });
    connect(btnSave, &QPushButton::clicked, this, [this] { okClicked(false); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The button opens a menu below itself; the point (0, height) is its lower left corner.
    connect(btnReset, &QPushButton::clicked, this, [this] {
        UpdateControls();
        pmReset->exec(btnReset->mapToGlobal(QPoint(0, btnReset->height())));
    });
    connect(pmReset, &QMenu::aboutToShow, this, &TFrmUserEdit::UpdateControls);
    connect(miResetFull, &QAction::triggered, this, [this] {
        KLResetUserSettings(this, objUser->fields.user_nr, false);
        UpdateControls();
    });
    connect(miResetDontShow, &QAction::triggered, this,
            [this] { KLResetDontShowSettings(this, objUser->fields.user_nr); });
    connect(miResetForm, &QAction::triggered, this, [this] {
        KLResetUserWindowSettings(this, objUser->fields.user_nr);
        UpdateControls();
    });
    // Wide enough for the page where the screen allows, else the page scrolls.
    QSize size = QSize(960, 560).expandedTo(sizeHint());
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size);
}

// Fills objUser and the remembered state but no control, so DisplayData has to follow. A key that
// is not GUID text gives false without a read. On false the remembered values and the photo flag
// stay as they were.
bool TFrmUserEdit::LoadUser(const QString &user_nr)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = KLIsGuidKeyText(user_nr) && objUser->ReadFromDB(user_nr) == KLObjResultOk;
    // Taken back before the early return: override cursors are stacked, and one left behind would
    // keep the whole application on the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok)
        return false;
    // Has to follow the read directly. UpdateControls tests for changes against the unmodified
    // state, so anything altered before the snapshot would not count as a change.
    objUser->TakeSnapshot();
    // The workgroup and card as loaded are kept apart from objUser because UpdateControls
    // overwrites its fields with what the controls show. SaveUser passes both on.
    m_loadedMainworkgroup = objUser->fields.mainworkgroup_nr;
    m_loadedCardnumber = objUser->fields.cardnumber;
    bPhotoChanged = false;
    return true;
}

// Prepares a record instead of reading one. There is no earlier workgroup or card, so both are
// emptied; values left from a previously loaded user would otherwise go into the save.
void TFrmUserEdit::NewUser(const QString &user_nr, const QString &loginname, const QString &workgroup_nr)
{
    UserEditNewUser(*objUser, m_session, user_nr, loginname, workgroup_nr);
    m_loadedMainworkgroup.clear();
    m_loadedCardnumber.clear();
    bPhotoChanged = false;
}

// Clearing and refilling also changes the text in the edit field, so both callers set the text
// again afterwards.
void TFrmUserEdit::fillStampcards()
{
    cbStampcard->clear();
    cbStampcard->addItem(UserEditNoCardText());
    cbStampcard->addItems(UserEditFreeStampcards(objUser->fields.user_nr));
}

// Copies the record into the controls. IsDisplayingData stays set throughout, so the signals
// raised here are dropped and UpdateControls does not write half-filled controls back into the
// record. It runs before the form is shown, after "Übernehmen", and after a save that reports
// hasEmployment.
void TFrmUserEdit::DisplayData()
{
    IsDisplayingData = true;
    const TKLUserData &r = objUser->fields;
    // A record without a last change date has not been stored yet. UpdateControls uses the same
    // test.
    const bool isNew = r.lastchange.days() == 0;
    const TUserEditInput in = UserEditInputFromRecord(r, isNew);
    // Kept for ControlsToInput, which takes the values of hidden pickers from here.
    m_shown = in;
    cbMainWorkgroup->Open();
    cbPricegroup->SetUser_Nr(r.user_nr);

    edLoginname->setText(in.loginname);
    edFirstname->setText(in.firstname);
    edLastname->setText(in.lastname);
    edPersnr->setText(in.persnr);
    edNickname->setText(in.nickname);
    cbTitle->setEditText(in.title);
    edEmail->setText(in.email);
    edEmail->setCursorPosition(0);   // the address from its start where the field is narrow
    edCostCenter->setText(in.costcenter);
    cbEmailReports->setEditText(in.sendemailreportsto);
    chkbxAdmin->setChecked(in.isadmin);
    chkbxActive->setChecked(in.active);
    chkbxChangePW->setChecked(in.changepwonlogin);
    chkbxKLAPIEnabled->setChecked(in.klapienabled);
    edWorkingHoursDay->setValue(in.hoursday);
    edWorkingHoursDayPlan->setValue(in.hoursdayplan);
    edDaysPerWeek->setValue(int(in.daysweek));
    edAbrechnungseinheit->setValue(int(in.billingunit));
    edStundensatzIntern->setValue(in.priceInternal);
    edStundensatzExtern->setValue(in.priceExternal);
    // Without the work-time module the card list is not read at all. The number is still put into
    // the hidden field.
    const bool cards = m_session.worktime;
    lbStampcard->setVisible(cards);
    cbStampcard->setVisible(cards);
    btnEditStampcards->setVisible(cards);
    if (cards)
        fillStampcards();
    cbStampcard->setEditText(in.cardnumber);
    edPW1->setText(in.password1);
    edPW2->setText(in.password2);
    // Holds the text the password field starts with. UpdateControls sees a password change when
    // the field differs from it.
    sCurrentPassword = in.password1;
    cbMainWorkgroup->SetWorkgroup_Nr(in.mainworkgroup_nr);
    cbPricegroup->Open();
    cbPricegroup->SetPricegroup_Nr(in.pricegroup_nr);
    cbActivity->Open();
    cbActivity->SetActivity_Nr(in.activity_nr);
    // Brings a level outside the list back to its ends: 7 selects 5 and -1 selects 0. Without the
    // bound such an index would select nothing or be out of range.
    cbSecuritylevel->setCurrentIndex(qBound(0, in.securitylevel, 5));
    setComboValue(cbLoginmode, in.loginmode);
    setComboValue(cbAccessmode, in.accessmode);
    bHasPhoto = LoadUserPhoto(r.user_nr, m_photo);
    // The picture is fitted into the label without distortion; a 600 x 600 photo becomes 120 x
    // 120. A label holds either a picture or a text, so setting "Kein Foto" replaces the empty
    // pixmap.
    imgPhoto->setPixmap(bHasPhoto ? QPixmap::fromImage(m_photo.scaled(imgPhoto->size(), Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation))
                                  : QPixmap());
    if (!bHasPhoto)
        imgPhoto->setText(QStringLiteral("Kein Foto"));
    // Asked once per display and remembered, because UpdateControls runs on every keystroke and
    // should not query the database for it. A new record has no entries to ask for.
    bHasActiveTimestamp = !isNew && UserEditHasActiveTimestamp(r.user_nr);
    displayModules();
    // UpdateControls returns at once while NoEvents is set, which can still be the case before the
    // form stands. It is lifted for this one pass and then put back, while IsDisplayingData keeps
    // the record from being overwritten.
    const bool noEvents = NoEvents;
    NoEvents = false;
    UpdateControls();
    NoEvents = noEvents;
    IsDisplayingData = false;
    // Comes after UpdateControls, which decides whether the login name can be edited.
    // isVisibleTo(this) also works before the dialog is on screen, when isVisible() would be
    // false.
    if (edLoginname->isEnabled() && paUsername->isVisibleTo(this))
        edLoginname->setFocus();
    else
        edFirstname->setFocus();
}

// Gives -1 when nothing is selected, so -1 stands for "no value" whether or not the list has such
// an entry.
int TFrmUserEdit::comboValue(const QComboBox *combo) const
{
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

// An unknown value falls back to the entry with data -1. If the list has none, findData gives -1
// as index, which clears the selection, and comboValue then reads -1 again.
void TFrmUserEdit::setComboValue(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : combo->findData(-1));
}

// Takes the controls as they are, without checks and without changing anything. UpdateControls
// calls it on every pass and SaveUser once, so both see the same picture of the form.
TUserEditInput TFrmUserEdit::ControlsToInput() const
{
    TUserEditInput in;
    in.loginname = edLoginname->text();
    in.firstname = edFirstname->text();
    in.lastname = edLastname->text();
    in.persnr = edPersnr->text();
    in.nickname = edNickname->text();
    in.title = cbTitle->currentText();
    in.email = edEmail->text();
    in.costcenter = edCostCenter->text();
    in.sendemailreportsto = cbEmailReports->currentText();
    in.cardnumber = cbStampcard->currentText();
    in.password1 = edPW1->text();
    in.password2 = edPW2->text();
    // Travels along with the two password texts, as does the panel's visibility, so that the
    // receiver of the input can tell an offered password field from a locked or hidden one.
    in.passwordEnabled = edPW1->isEnabled();
    in.passwordPanelVisible = paPassword->isVisibleTo(this);
    in.isadmin = chkbxAdmin->isChecked();
    in.active = chkbxActive->isChecked();
    in.changepwonlogin = chkbxChangePW->isChecked();
    in.klapienabled = chkbxKLAPIEnabled->isChecked();
    in.loginmode = comboValue(cbLoginmode);
    in.accessmode = comboValue(cbAccessmode);
    in.hoursday = edWorkingHoursDay->value();
    in.hoursdayplan = edWorkingHoursDayPlan->value();
    in.daysweek = edDaysPerWeek->value();
    in.billingunit = edAbrechnungseinheit->value();
    in.priceInternal = edStundensatzIntern->value();
    in.priceExternal = edStundensatzExtern->value();
    in.securitylevel = cbSecuritylevel->currentIndex();
    // A hidden picker keeps what the record held.
    in.mainworkgroup_nr = !cbMainWorkgroup->isVisibleTo(this) ? m_shown.mainworkgroup_nr : cbMainWorkgroup->Workgroup_Nr();
    in.pricegroup_nr = !paPricegroup->isVisibleTo(this) ? m_shown.pricegroup_nr : cbPricegroup->Pricegroup_Nr();
    in.activity_nr = !paActivity->isVisibleTo(this) ? m_shown.activity_nr : cbActivity->Activity_Nr();
    if (!cbStampcard->isVisibleTo(this))
        in.cardnumber = m_shown.cardnumber;
    in.checkNetworkUser = miCheckNetworkUser;
    in.stampcardVisible = cbStampcard->isVisibleTo(this);
    return in;
}

// Common target of the control signals. The two flags differ: NoEvents stops UpdateControls as
// well, IsDisplayingData only keeps signals out here and the record from being written there.
void TFrmUserEdit::changed()
{
    if (NoEvents || IsDisplayingData)
        return;
    UpdateControls();
}

// Works in three steps: mirror the controls into the record, gather the state, apply the result of
// UserEditControlStates. The rules live in that function; here they are only carried out. Changes
// that raise no control signal, such as the card check or a deleted timestamp, need an explicit
// call to this method.
void TFrmUserEdit::UpdateControls()
{
    if (NoEvents)
        return;
    TKLUserData &r = objUser->fields;
    const TUserEditInput in = ControlsToInput();
    if (!IsDisplayingData) {
        // The object mirrors the controls; the password is hashed by the save only.
        TUserEditInput mirror = in;
        mirror.passwordPanelVisible = false;
        // Only a copy goes into the call, so sCurrentPassword keeps its value for the change test
        // below.
        QString current = sCurrentPassword;
        UserEditControlsToRecord(mirror, r, current);
    }
    TUserEditState st;
    st.isNew = r.lastchange.days() == 0;
    // A prepared record may already carry a valid key, so the key alone does not show that there
    // is a stored row.
    st.hasKey = KLIsGuidKeyText(r.user_nr) && !st.isNew;
    st.isOwnRecord = KLIsCurrentUser(r.user_nr);
    st.shownLoginname = in.loginname;
    // Taken from the unmodified fields, because the mirror above has already put the chosen mode
    // into r.
    st.storedLoginmode = objUser->fields_unmodified.loginmode;
    st.loginmode = in.loginmode;
    st.accessmode = in.accessmode;
    st.adminChecked = in.isadmin;
    // The mirror leaves the password out, so HasChanged cannot notice a new one; the text is
    // compared separately.
    st.modified = objUser->HasChanged() || in.password1 != sCurrentPassword;
    st.photoChanged = bPhotoChanged;
    st.hasActiveTimestamp = bHasActiveTimestamp;
    // There is a conflict as long as stampcardExit has left a hint with the other holders.
    st.cardConflict = !m_cardHint.isEmpty();
    st.loginnameEmpty = in.loginname.trimmed().isEmpty();
    st.firstnameEmpty = in.firstname.trimmed().isEmpty();
    st.lastnameEmpty = in.lastname.trimmed().isEmpty();
    st.hoursday = in.hoursday;
    st.hoursdayplan = in.hoursdayplan;
    st.workgroupEmpty = IsGUIDEmpty(in.mainworkgroup_nr);
    st.joinedDomain = !m_domain.isEmpty();
    // The users are counted only while nobody is logged in; in a normal session the queries are
    // spared on each keystroke.
    if (m_session.currentUserNr.isEmpty())
        st.otherLoginUsers = KLCountActiveDesktopUsers() + KLCountActiveDesktopWebUsers();
    const TUserEditControls c = UserEditControlStates(m_session, st);

    setWindowTitle(c.caption);
    // Locks whole panels for a read-only record. The lines below set single controls again and
    // therefore repeat the test for readOnly; without it a control listed here, such as edPW1's
    // neighbours outside a locked panel, could come back to life.
    for (QWidget *w : std::initializer_list<QWidget *>{paUsername, paPassword, edFirstname, edLastname, edPersnr,
                                                      edNickname, cbTitle, chkbxActive, gbWeiteres, gbArbeitsstunden,
                                                      gbAbrechnung, imgPhoto})
        w->setEnabled(!c.readOnly);
    edLoginname->setEnabled(c.loginnameEnabled && !c.readOnly);
    // The tooltip names the domain, so it is renewed only when the button is shown.
    btnGetUsers->setVisible(c.getUsersVisible);
    if (c.getUsersVisible)
        btnGetUsers->setToolTip(QStringLiteral("Netzwerkbenutzer aus Domäne \"%1\" abfragen").arg(m_domain));
    for (QWidget *w : std::initializer_list<QWidget *>{edPW1, edPW2, lbPW1, lbPW2})
        w->setEnabled(c.passwordEnabled && !c.readOnly);
    paUsername->setVisible(c.loginPanelVisible);
    paPassword->setVisible(c.loginPanelVisible);
    cbLoginmode->setEnabled(c.loginmodeEnabled && !c.readOnly);
    cbAccessmode->setEnabled(c.accessmodeEnabled && !c.readOnly);
    chkbxKLAPIEnabled->setVisible(c.klapiVisible);
    chkbxChangePW->setEnabled(c.changePwEnabled && !c.readOnly);
    chkbxAdmin->setEnabled(c.adminEnabled && !c.readOnly);
    chkbxAdmin->setVisible(c.adminVisible);
    lbPersnr->setVisible(c.persnrVisible);
    edPersnr->setVisible(c.persnrVisible);
    chkbxActive->setVisible(c.activeVisible);
    lbStundensatzIntern->setVisible(c.priceInternalVisible);
    edStundensatzIntern->setVisible(c.priceInternalVisible);
    lbStundensatzExtern->setVisible(c.priceExternalVisible);
    edStundensatzExtern->setVisible(c.priceExternalVisible);
    gbAbrechnung->setVisible(c.billingGroupVisible);
    gbArbeitsstunden->setVisible(c.hoursGroupVisible);
    paPricegroup->setVisible(c.pricegroupVisible);
    paActivity->setVisible(c.activityVisible);
    lbMainWorkgroup->setVisible(c.workgroupVisible);
    cbMainWorkgroup->setVisible(c.workgroupVisible);
    cbMainWorkgroup->setEnabled(!c.workgroupReadOnly && !c.readOnly);
    lbMainWorkgroup->setEnabled(!c.workgroupReadOnly);
    lbMainWorkgroup->setText(c.workgroupLabel);
    paSecuritylevel->setVisible(c.securitylevelVisible);
    cbSecuritylevel->setEnabled(c.securitylevelEnabled && !c.readOnly);
    lbSecuritylevel->setEnabled(c.securitylevelEnabled);
    const QList<QAction *> resets = pmReset->actions();
    resets[0]->setEnabled(c.resetFullEnabled);
    resets[1]->setEnabled(c.resetPartialEnabled);
    resets[2]->setEnabled(c.resetPartialEnabled);
    btnReset->setEnabled(c.resetEnabled);
    btnAddUser2->setVisible(c.addUserVisible);
    edCostCenter->setVisible(c.costcenterVisible);
    lbCostCenter->setVisible(c.costcenterVisible);
    btnDeleteCurrentTimestamp->setVisible(c.deleteTimestampVisible);
    btnOk->setEnabled(c.okEnabled);
    btnSave->setEnabled(c.okEnabled);
    btnCancel->setText(c.cancelCaption);

    // The colour depends on which text is shown and on the focus of the first password field: 1
    // gives red, 2 gives green, any other number the normal colour. Both fields get the same style
    // so that they never disagree.
    const int colour = UserEditPasswordColour(m_session, in.password1, sCurrentPassword, paPassword->isVisibleTo(this),
                                              edPW1->hasFocus());
    const QString pwStyle = colour == 1   ? QStringLiteral("color: red;")
                            : colour == 2 ? QStringLiteral("color: green;")
                                          : QString();
    edPW1->setStyleSheet(pwStyle);
    edPW2->setStyleSheet(pwStyle);
    setWarning(edLoginname, c.warnLoginname);
    setWarning(edFirstname, c.warnFirstname);
    setWarning(edLastname, c.warnLastname);
    setWarning(cbStampcard, c.warnStampcard);
    setWarning(edWorkingHoursDay, c.warnHoursday);
    setWarning(edWorkingHoursDayPlan, c.warnHoursdayplan);
    setWarning(cbMainWorkgroup, c.warnWorkgroup);
    updatePages();
}

// Leads the user to the field a failed save names. RightsGroups and None have no control on this
// page, so w stays null and neither tab nor focus changes.
void TFrmUserEdit::focusField(TUserEditField field)
{
    QWidget *w = nullptr;
    switch (field) {
    case TUserEditField::Loginname: w = edLoginname; break;
    case TUserEditField::Password1: w = edPW1; break;
    case TUserEditField::Password2: w = edPW2; break;
    case TUserEditField::Lastname: w = edLastname; break;
    case TUserEditField::Persnr: w = edPersnr; break;
    case TUserEditField::WorkingHoursDay: w = edWorkingHoursDay; break;
    case TUserEditField::MainWorkgroup: w = cbMainWorkgroup; break;
    case TUserEditField::RightsGroups:
    case TUserEditField::None: break;
    }
    if (w) {
        // The tab comes to the front first, since a field on a page behind another one cannot be
        // seen. The page may sit in a scroll area; then it is also scrolled until the field is in
        // view.
        KLShowTabOf(pcUser, tsMasterdata);
        w->setFocus();
        if (auto *area = qobject_cast<QScrollArea *>(pcUser->currentWidget()))
            area->ensureWidgetVisible(w);
    }
}

// Bundles everything the save needs, so UserEditSave works without knowing the form's widgets. The
// settings are written first and are kept even if the save is refused.
bool TFrmUserEdit::SaveUser()
{
    WriteSettings();
    TUserSaveContext ctx;
    ctx.user = objUser.get();
    ctx.input = ControlsToInput();
    ctx.session = m_session;
    ctx.currentPassword = sCurrentPassword;
    ctx.loadedMainworkgroup = m_loadedMainworkgroup;
    ctx.loadedCardnumber = m_loadedCardnumber;
    ctx.photoChanged = bPhotoChanged;
    ctx.hasPhoto = bHasPhoto;
    ctx.photo = m_photo;
    ctx.owner = this;
    ctx.lookupAccount = lookupAccount;
    // Passed as a callback so that the save can run the form's own check at the point where it
    // needs it.
    ctx.rightsGroupCheck = [this] { return rightsGroupCheck(); };
    const TUserSaveResult result = UserEditSave(ctx);
    // Taken back whether or not the save succeeded. Without this the next save would start from an
    // outdated password, workgroup, card or photo state.
    sCurrentPassword = ctx.currentPassword;
    m_loadedMainworkgroup = ctx.loadedMainworkgroup;
    m_loadedCardnumber = ctx.loadedCardnumber;
    bPhotoChanged = ctx.photoChanged;
    bHasPhoto = ctx.hasPhoto;
    // Focus and redisplay do not depend on the return value: a reported failure moves the focus,
    // and hasEmployment shows the record again.
    if (!result.failed.ok)
        focusField(result.failed.focus);
    if (result.hasEmployment)
        DisplayData();
    return result.saved;
}

// Three ends: saved and closed, saved and reloaded, or not saved. In the last two the dialog stays
// open and the final UpdateControls sets the buttons.
void TFrmUserEdit::okClicked(bool close)
{
    // Takes the focus from the field being edited before anything is read. Leaving the card field
    // this way runs stampcardExit, so its check is done before the save.
    btnOk->setFocus();
    const bool saved = SaveUser();
    if (saved && close) {
        accept();
        return;
    }
    if (saved) {
        const bool enabled = btnSave->isEnabled();
        btnSave->setEnabled(false);
        // Reads the stored row back, so the snapshot is renewed and a record that was new is
        // treated as an existing one from now on. If the read fails, the controls stay as they
        // are.
        if (LoadUser(objUser->fields.user_nr))
            DisplayData();
        btnSave->setEnabled(enabled);
    }
    UpdateControls();
}

// The typed name goes in as a start and the chosen one comes back in the same variable. Upper case
// matches what the validator does to typed text, and setText raises the usual change signal.
void TFrmUserEdit::getUsersClicked()
{
    QString login = edLoginname->text();
    if (ShowNetworkUserSelection(this, login))
        edLoginname->setText(login.toUpper());
}

// The picker delivers user keys, not addresses; UserEditAppendEmails combines them with the text
// already there. Cancelling leaves the field untouched.
void TFrmUserEdit::addUser2Clicked()
{
    QString keys;
    if (!ShowUserPicker(this, keys, QString(), QStringLiteral("Mitarbeiter auswählen"),
                        QStringLiteral("Bitte wählen Sie den Mitarbeiter der die E-Mail erhalten soll.")))
        return;
    cbEmailReports->setEditText(UserEditAppendEmails(this, cbEmailReports->currentText(), keys));
}

// The free cards may be different after the configuration window, so the list is read again. The
// text is picked up before the refill, which would otherwise replace it.
void TFrmUserEdit::editStampcardsClicked()
{
    ShowWTConfig(this, kWTConfigStampcardPage);
    const QString text = cbStampcard->currentText();
    fillStampcards();
    cbStampcard->setEditText(text);
}

// The "no card" entry is turned into an empty number before the lookup. If '4711' has other
// holders, they go into m_cardHint, which serves as tooltip and as the conflict flag for
// UpdateControls; with no holders the hint is emptied and the conflict ends.
void TFrmUserEdit::stampcardExit()
{
    const QString number = cbStampcard->currentText() == UserEditNoCardText() ? QString() : cbStampcard->currentText();
    const QString holders = GetUsersWithCardnumber(objUser->fields.user_nr, number);
    m_cardHint = holders.isEmpty()
                     ? QString()
                     : QStringLiteral("Die Kartennummer '%1' wurde bereits an folgende Mitarbeiter vergeben:")
                               .arg(number)
                           + QStringLiteral("\r\n\r\n") + holders;
    cbStampcard->setToolTip(m_cardHint);
    UpdateControls();
}

// The flag was read in DisplayData and is not queried again, so it has to be cleared here for the
// button to follow.
void TFrmUserEdit::deleteTimestampClicked()
{
    if (UserEditDeleteActiveTimestamp(this, objUser->fields.user_nr, edFirstname->text(), edLastname->text())) {
        bHasActiveTimestamp = false;
        UpdateControls();
    }
}

// The context menu event is consumed, because the menu has been dealt with. The mouse release and
// the loss of focus are passed on; the combo box needs its own FocusOut to finish editing.
bool TFrmUserEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgPhoto && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        miPhotoLoadClick();
    else if (watched == imgPhoto && event->type() == QEvent::ContextMenu) {
        popupPhotoMenu(static_cast<QContextMenuEvent *>(event)->globalPos());   // refused without the right
        return true;
    }
    else if (watched == cbStampcard && event->type() == QEvent::FocusOut)
        stampcardExit();
    return QDialog::eventFilter(watched, event);
}

// Ctrl+Enter saves from any field that passes the key on, and is swallowed even when saving is
// disabled, so it cannot trigger something else. Escape goes through the cancel button and thus
// the same way as a click. Plain Enter is left to QDialog and its default button.
void TFrmUserEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        if (btnOk->isEnabled())
            btnOk->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmUserEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // busy until the page shown first has read its lists
    setProperty("klBusy", true);
    // Change handlers run once the form stands.
    QTimer::singleShot(50, this, [this] {
        NoEvents = false;
        UpdateControls();
        showPagesAfterLoad();
        setProperty("klBusy", false);
    });
}

} // namespace kl
