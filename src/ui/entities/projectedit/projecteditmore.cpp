// The page "Weiteres" of the project dialog.

#include "projecteditmore.h"

#include "kl_emailreport.h"
#include "kl_mrucombobox.h"
#include "kl_pickerregistry.h"
#include "kl_userdefinedfields.h"
#include "projecteditdata.h"
#include "projecteditfieldrules.h"
#include "projecteditpagerules.h"
#include "projecteditsectionwidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

using namespace projecteditsectionwidgets;

namespace {

// The ten user fields of the record, in field order.
constexpr QString TKLProjectData::*kProjectUserFields[] = {
    &TKLProjectData::userdefined1, &TKLProjectData::userdefined2, &TKLProjectData::userdefined3,
    &TKLProjectData::userdefined4, &TKLProjectData::userdefined5, &TKLProjectData::userdefined6,
    &TKLProjectData::userdefined7, &TKLProjectData::userdefined8, &TKLProjectData::userdefined9,
    &TKLProjectData::userdefined10};

// The three notifications of the record: switch, recipients, text.
struct TKLProjectNotifyFields {
    bool TKLProjectData::*on;
    QString TKLProjectData::*recipients;
    QString TKLProjectData::*text;
};
constexpr TKLProjectNotifyFields kProjectNotifyFields[] = {
    {&TKLProjectData::NotifyOnProgress, &TKLProjectData::NotifyOnProgressRecepients,
     &TKLProjectData::NotifyOnProgressText},
    {&TKLProjectData::NotifyOnStateChange, &TKLProjectData::NotifyOnStateChangeRecepients,
     &TKLProjectData::NotifyOnStateChangeText},
    {&TKLProjectData::NotifyOnQuickReport, &TKLProjectData::NotifyOnQuickReportRecepients,
     &TKLProjectData::NotifyOnQuickReportText},
};

} // namespace

TKLProjectEditMore::TKLProjectEditMore(QWidget *parent) : TKLProjectEditSection(parent)
{
    setObjectName(QStringLiteral("tsMore"));
    buildControls();
}

void TKLProjectEditMore::buildControls()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    pcDetails = named(new QTabWidget(this), "pcDetails");
    page->addWidget(pcDetails);

    auto *notifications = named(new QWidget(pcDetails), "tsNotifications");
    buildNotifications(notifications);
    pcDetails->addTab(notifications, QStringLiteral("Benachrichtigungen"));

    auto *userdefined = named(new QWidget(pcDetails), "tsUserdefined");
    auto *ul = new QVBoxLayout(userdefined);
    Userdefs = named(new TqvKLUserdefinedFields(userdefined), "Userdefs");
    Userdefs->SetTablename(QStringLiteral("projects"));
    Userdefs->SetFieldCount(10);
    ul->addWidget(Userdefs, 1);
    pcDetails->addTab(userdefined, QStringLiteral("Benutzerdefinierte Felder"));

    auto *telephony = named(new QWidget(pcDetails), "tsTelephony");
    auto *tl = new QVBoxLayout(telephony);
    memCTI_Phonenumbers = named(new QPlainTextEdit(telephony), "memCTI_Phonenumbers");
    memCTI_Phonenumbers->setMaximumHeight(90);
    tl->addWidget(caption(telephony, "lbCTI_Phonenumbers", QStringLiteral("Reagiert auf folgende Telefonnummern"),
                          memCTI_Phonenumbers));
    tl->addWidget(memCTI_Phonenumbers);
    paCallLog = named(new QWidget(telephony), "paCallLog");
    paCallLog->setLayout(new QVBoxLayout);
    paCallLog->layout()->setContentsMargins(0, 0, 0, 0);
    paCallLog->hide();
    showWhenFilled(paCallLog, paCallLog);
    tl->addWidget(paCallLog, 1);
    tl->addStretch();
    pcDetails->addTab(telephony, QStringLiteral("Telefonie"));

    for (QCheckBox *c : {chkbxNotifyProgress, chkbxNotifyState, chkbxNotifyQuickReport})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!NoEvents)
                Q_EMIT Changed();
        });
    for (TqvKLMRUComboBox *c : {cbNotifyEmail1, cbNotifyEmail2, cbNotifyEmail3})
        connect(c, &QComboBox::editTextChanged, this, [this] {
            if (!NoEvents)
                Q_EMIT Changed();
        });
    const QToolButton *adds[] = {btnAddUser2, btnAddUser3, btnAddUser4};
    const QToolButton *texts[] = {btnEmailtext2, btnEmailtext3, btnEmailtext4};
    for (int n = 0; n < 3; ++n) {
        connect(adds[n], &QToolButton::clicked, this, [this, n] { AddRecipients(n); });
        connect(texts[n], &QToolButton::clicked, this, [this, n] { EditEmailText(n); });
    }
    connect(Userdefs, &TqvKLUserdefinedFields::OnFieldValueChanged, this, [this] {
        if (!NoEvents)
            Q_EMIT Changed();
    });
    connect(memCTI_Phonenumbers, &QPlainTextEdit::textChanged, this, [this] {
        if (!NoEvents)
            Q_EMIT Changed();
    });
}

void TKLProjectEditMore::buildNotifications(QWidget *page)
{
    auto *pl = new QVBoxLayout(page);
    gbEmailNotification = named(new QGroupBox(QStringLiteral("E-Mail-Benachrichtigung"), page), "gbEmailNotification");
    auto *grid = new QGridLayout(gbEmailNotification);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    const QString switches[] = {QStringLiteral("Bei Fortschrittsänderung"), QStringLiteral("Bei Projektstatusänderung"),
                                QStringLiteral("Schnellstatus per E-Mail verschicken")};
    const char *switchNames[] = {"chkbxNotifyProgress", "chkbxNotifyState", "chkbxNotifyQuickReport"};
    const char *listNames[] = {"cbNotifyEmail1", "cbNotifyEmail2", "cbNotifyEmail3"};
    const char *addNames[] = {"btnAddUser2", "btnAddUser3", "btnAddUser4"};
    const char *textNames[] = {"btnEmailtext2", "btnEmailtext3", "btnEmailtext4"};
    QCheckBox **switchControls[] = {&chkbxNotifyProgress, &chkbxNotifyState, &chkbxNotifyQuickReport};
    TqvKLMRUComboBox **lists[] = {&cbNotifyEmail1, &cbNotifyEmail2, &cbNotifyEmail3};
    QToolButton **adds[] = {&btnAddUser2, &btnAddUser3, &btnAddUser4};
    QToolButton **texts[] = {&btnEmailtext2, &btnEmailtext3, &btnEmailtext4};
    for (int n = 0; n < 3; ++n) {
        *switchControls[n] = named(new QCheckBox(switches[n], gbEmailNotification), switchNames[n]);
        auto *list = named(new TqvKLMRUComboBox(gbEmailNotification), listNames[n]);
        list->setEditable(true);
        list->SetSection(QStringLiteral("MRUEmail"));
        list->Open(true);
        list->setMinimumWidth(320);
        *lists[n] = list;
        *adds[n] = toolButton(gbEmailNotification, addNames[n], QStringLiteral("+"),
                              QStringLiteral("Mitarbeiter zu Benachrichtigung"));
        *texts[n] = toolButton(gbEmailNotification, textNames[n], QStringLiteral("E-Mailtext bearbeiten"),
                               QStringLiteral("E-Mailtext bearbeiten"));
        auto *row = new QHBoxLayout;
        row->addWidget(list, 1);
        row->addWidget(*adds[n]);
        row->addWidget(*texts[n]);
        grid->addWidget(*switchControls[n], n * 2, 0);
        grid->addLayout(row, n * 2 + 1, 0);
    }
    pl->addWidget(gbEmailNotification);

    // The notification on an exceeded estimate is not offered.
    gbNotifications = named(new QGroupBox(QStringLiteral("Benachrichtigungen"), page), "gbNotifications");
    (new QVBoxLayout(gbNotifications))
        ->addWidget(new QCheckBox(QStringLiteral("Wenn Zeitschätzung überschritten wurde"), gbNotifications));
    gbNotifications->hide();
    pl->addWidget(gbNotifications);
    pl->addStretch();
}

// ---- loading and storing

void TKLProjectEditMore::DisplayProject(const TKLProjectEditView &view)
{
    if (!view.fields)
        return;
    const QScopedValueRollback<bool> quiet(NoEvents, true);
    const TKLProjectData &rec = *view.fields;
    m_readOnly = view.IsReadOnly;
    QCheckBox *switchControls[] = {chkbxNotifyProgress, chkbxNotifyState, chkbxNotifyQuickReport};
    TqvKLMRUComboBox *lists[] = {cbNotifyEmail1, cbNotifyEmail2, cbNotifyEmail3};
    for (int n = 0; n < 3; ++n) {
        switchControls[n]->setChecked(rec.*kProjectNotifyFields[n].on);
        lists[n]->setEditText(rec.*kProjectNotifyFields[n].recipients);
        m_texts[size_t(n)] = rec.*kProjectNotifyFields[n].text;
        switchControls[n]->setEnabled(!m_readOnly);
    }
    for (int i = 0; i < 10; ++i)
        Userdefs->SetUserFieldValue(i + 1, rec.*kProjectUserFields[i]);
    Userdefs->SetReadOnly(m_readOnly);
    memCTI_Phonenumbers->setPlainText(rec.cti_phonenumber);
    memCTI_Phonenumbers->setReadOnly(m_readOnly);
}

void TKLProjectEditMore::ControlsToProject(TKLProjectData &rec) const
{
    const QCheckBox *switchControls[] = {chkbxNotifyProgress, chkbxNotifyState, chkbxNotifyQuickReport};
    const TqvKLMRUComboBox *lists[] = {cbNotifyEmail1, cbNotifyEmail2, cbNotifyEmail3};
    for (int n = 0; n < 3; ++n) {
        rec.*kProjectNotifyFields[n].on = switchControls[n]->isChecked();
        rec.*kProjectNotifyFields[n].recipients = lists[n]->currentText();
        rec.*kProjectNotifyFields[n].text = m_texts[size_t(n)];
    }
    for (int i = 0; i < 10; ++i)
        rec.*kProjectUserFields[i] = Userdefs->GetUserFieldValue(i + 1);
    rec.cti_phonenumber = memCTI_Phonenumbers->toPlainText();
}

void TKLProjectEditMore::RefreshControls(const TKLProjectEditFieldStates &s)
{
    apply(gbEmailNotification, s.gbEmailNotification);
    const TKLCtl *listStates[] = {&s.cbNotifyEmail1, &s.cbNotifyEmail2, &s.cbNotifyEmail3};
    const TKLCtl *addStates[] = {&s.btnAddUser2, &s.btnAddUser3, &s.btnAddUser4};
    const TKLCtl *textStates[] = {&s.btnEmailtext2, &s.btnEmailtext3, &s.btnEmailtext4};
    TqvKLMRUComboBox *lists[] = {cbNotifyEmail1, cbNotifyEmail2, cbNotifyEmail3};
    QToolButton *adds[] = {btnAddUser2, btnAddUser3, btnAddUser4};
    QToolButton *texts[] = {btnEmailtext2, btnEmailtext3, btnEmailtext4};
    for (int n = 0; n < 3; ++n) {
        apply(lists[n], *listStates[n]);
        apply(adds[n], *addStates[n]);
        apply(texts[n], *textStates[n]);
        if (m_readOnly) {
            lists[n]->setEnabled(false);
            adds[n]->setEnabled(false);
        }
    }
    gbNotifications->setVisible(s.gbNotifyEstimate.visible);
}

void TKLProjectEditMore::ApplyPageStates(const TKLProjectEditPageStates &states)
{
    const bool visible[] = {states.NotifyVisible, states.UserDefVisible, states.TelephonyVisible};
    const bool enabled[] = {states.NotifyEnabled, states.UserDefEnabled, true};
    for (int i = 0; i < 3; ++i) {
        pcDetails->setTabVisible(i, visible[i]);
        pcDetails->widget(i)->setEnabled(enabled[i]);
    }
    if (!visible[pcDetails->currentIndex() < 0 ? 0 : pcDetails->currentIndex()]) {
        for (int i = 0; i < 3; ++i) {
            if (visible[i]) {
                pcDetails->setCurrentIndex(i);
                break;
            }
        }
    }
}

// ---- the buttons

void TKLProjectEditMore::AddRecipients(int n)
{
    if (n < 0 || n > 2)
        return;
    TKLUserPickerArgs args;
    args.owner = window();
    args.title = QStringLiteral("Empfänger wählen");
    args.text = QStringLiteral("Bitte wählen Sie einen Mitarbeiter der die E-Mail empfangen soll.");
    args.multiSelect = true;
    args.allowNew = false;
    if (!ShowUserPicker(args))
        return;
    const QStringList users = args.user_nr.split(u';', Qt::SkipEmptyParts);
    TqvKLMRUComboBox *lists[] = {cbNotifyEmail1, cbNotifyEmail2, cbNotifyEmail3};
    TqvKLMRUComboBox *list = lists[n];
    const QString text = KLProjectEditAddRecipients(window(), list->currentText(), users);
    if (text != list->currentText())
        list->setEditText(text);
}

void TKLProjectEditMore::EditEmailText(int n)
{
    if (n < 0 || n > 2)
        return;
    QString text = m_texts[size_t(n)];
    if (!ShowEmailTextEdit(window(), text) || text == m_texts[size_t(n)])
        return;
    m_texts[size_t(n)] = text;
    Q_EMIT Changed();
}

void TKLProjectEditMore::SetCallLogVisible(bool visible)
{
    paCallLog->setVisible(visible);
}

TKLProjectEditMore *KLCreateProjectEditMore(QWidget *parent)
{
    return new TKLProjectEditMore(parent);
}

} // namespace kl
