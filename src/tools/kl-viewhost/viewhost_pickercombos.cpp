// The picker combo boxes and the price-group dialog of kl-viewhost.
#include "viewhost_pickercombos.h"

#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_pickercombos.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

namespace kl::viewhost {

namespace {

// The first column of the first row; empty when there is none.
QString firstKey(const QString &sql, const TKLBoundValues &values = {})
{
    // Only the first row is read, so the order by of the statement decides which key comes back. A
    // query that is not active gives an empty string, just like one without rows.
    auto q = KLDBOpenSQLParams(sql, values);
    return q->Active() && !q->Eof() ? q->Fields(0).AsString() : QString();
}

// kl-viewhost signs in without the desktop's start-up: the system settings
// (module switches, the default price table) are read here, and the sign-in
// counts as one of the project-time side, whose rights the price lists ask for.
void readSystemSettings()
{
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ReadConfig(true);
    KLSetProjecttimeAvailable(true);
}

} // namespace

// Each combo is filled through its own setters, in an order that matters where one takes its key
// from another: the contact depends on the client, the work process on the work area.
TViewhostView CreatePickerCombosView(const TViewhostContext &context)
{
    // Comes before the price-table check and the combos, which would otherwise be set up before
    // the settings are read and the project-time side is switched on.
    readSystemSettings();
    auto window = std::make_unique<QWidget>();
    auto *layout = new QFormLayout(window.get());
    // Only adds a line of explanation across the form; both price combos are still created below.
    if (!IsPricetablesActive())
        layout->addRow(new QLabel(QStringLiteral("Preislisten sind für diesen Benutzer nicht aktiv: "
                                                 "Preisgruppe und Preisliste bleiben leer.")));

    auto *contact = new TKLContactPickerCombobox(window.get());
    // A given key is taken as it is. Otherwise the first client by name with an active contact is
    // used; the join repeats a client for each such contact, which does no harm as only the first
    // row counts.
    contact->SetClient_Nr(!context.key.isEmpty()
                              ? context.key
                              : firstKey(QStringLiteral("select c.client_nr from clients c, contacts ct where "
                                                        "ct.client_nr = c.client_nr and c.storniert is null and "
                                                        "ct.storniert is null and ct.active <> 0 order by c.clientname")));
    // The client is read back from the combo, so it must be set before this query. A client
    // without an active contact leaves the contact key empty.
    contact->SetContact_Nr(firstKey(QStringLiteral("select contact_nr from contacts where storniert is null and "
                                                   "active <> 0 and client_nr = :client order by name, firstname"),
                                    {{QStringLiteral("client"), contact->Client_Nr()}}));
    layout->addRow(QStringLiteral("&Ansprechpartner:"), contact);

    auto *workgroup = new TKLWorkgroupPickerCombobox(window.get());
    workgroup->Open();
    layout->addRow(QStringLiteral("Arbeits&gruppe:"), workgroup);

    auto *pricetable = new TKLPricetablePickerCombobox(window.get());
    // Set before Open(), so that the option is already in place when the list is opened.
    pricetable->SetShowSystemPricelistWhenEmpty(true);
    pricetable->Open();
    layout->addRow(QStringLiteral("Preis&liste:"), pricetable);

    auto *pricegroup = new TKLPricegroupPickerCombobox(window.get());
    // The combo gets the current time as its item date before the price group is chosen.
    pricegroup->SetItemdatetime(Now());
    pricegroup->SetPricegroup_Nr(firstKey(QStringLiteral(
        "select pricegroup_nr from pricegroups where storniert is null and active = 1 order by pricegroupname")));
    layout->addRow(QStringLiteral("Preis&gruppe:"), pricegroup);

    auto *activity = new TKLActivityPickerCombobox(window.get());
    // Activities without a shortcut are left out, so the key may belong to a later name than the
    // very first active one.
    activity->SetActivity_Nr(firstKey(QStringLiteral(
        "select activity_nr from activities where storniert is null and active = 1 and shortcut is not null and "
        "shortcut <> '' order by activityname")));
    layout->addRow(QStringLiteral("&Tätigkeit:"), activity);

    auto *workarea = new TKLWorkareaPickerCombobox(window.get());
    // Sorted descending, so this is the last active work area by name, not the first.
    workarea->SetWorkarea_Nr(firstKey(QStringLiteral(
        "select workarea_nr from workareas where storniert is null and active = 1 order by workareaname desc")));
    layout->addRow(QStringLiteral("Arbeits&bereich:"), workarea);

    auto *workprocess = new TKLWorkprocessPickerCombobox(window.get());
    // Takes over the key just set in the work area combo, which therefore has to be filled first.
    workprocess->SetMasterWorkarea_Nr(workarea->Workarea_Nr());
    workprocess->SetWorkprocess_Nr(firstKey(QStringLiteral(
        "select workprocess_nr from workprocesses where storniert is null and active = 1 order by workprocessname "
        "desc")));
    layout->addRow(QStringLiteral("Arbeitsga&ng:"), workprocess);

    // The width is fixed, while the height comes from the size hint and so has to be asked for
    // after the last row was added.
    window->resize(460, window->sizeHint().height());
    return {std::move(window), {}};
}

// Asks the question with a preselected price group. The dialog's answer is not used here, and no
// window is handed back.
QWidget *OpenInputPricegroup(const TViewhostContext &context, QWidget *owner)
{
    QString key = context.key;
    readSystemSettings();
    // Without --key the first active price group by name is preselected; when there is none, the
    // dialog gets an empty key.
    if (key.isEmpty())
        key = firstKey(QStringLiteral(
            "select pricegroup_nr from pricegroups where storniert is null and active = 1 order by pricegroupname"));
    InputPricegroupDialog(owner, QStringLiteral("Welche Preisgruppe soll der Mitarbeiter erhalten?"),
                          QStringLiteral("Preisgruppe"), key);
    return nullptr;
}

} // namespace kl::viewhost
