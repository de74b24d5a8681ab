// The person pickers of kl-viewhost on a small form.
#include "viewhost_pickers_persons.h"

#include "kl_pickclient.h"
#include "kladquery.h"

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace kl::viewhost {

namespace {

// The --key, else the first key the SELECT gives (empty when none).
QString shownKey(const TViewhostContext &context, const QString &firstRowSql)
{
    // A given key is used as it stands: no query runs and nothing here checks that such a row
    // exists.
    if (!context.key.isEmpty())
        return context.key;
    // One value is wanted, so the statement's "order by" decides which row the form shows. The
    // empty string is the default that stands for no row.
    return KLDBOpenSQLValue(firstRowSql, TVariant(QString())).toString();
}

// The form: a line on how to use it, the empty picker, the picker holding the key.
template <typename Picker>
TViewhostView pickerForm(const QString &caption, const QString &key,
                         const std::function<void(Picker &)> &prepare = {})
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QFormLayout(window.get());
    layout->addRow(new QLabel(QStringLiteral("Enter oder F3 sucht, die Schaltfläche öffnet die Auswahl.")));
    auto *empty = new Picker(window.get());
    auto *chosen = new Picker(window.get());
    // Both pickers get the same placeholder and the same prepare step, so on the form they differ
    // just in the key and the label.
    for (Picker *p : {empty, chosen}) {
        p->SetEmptyText(QStringLiteral("Suchen"));
        if (prepare)
            prepare(*p);
    }
    // The key goes in after prepare, so the contact picker has its display options before it is
    // given a row. An empty key is passed on as well.
    chosen->SetKey(key);
    layout->addRow(caption + QStringLiteral(" (leer)"), empty);
    layout->addRow(caption, chosen);
    window->resize(480, 120);
    // The window takes the layout and both pickers along as its children.
    return {std::move(window), {}};
}

} // namespace

TViewhostView CreateClientPickerView(const TViewhostContext &context)
{
    // No prepare step is passed, so the empty std::function tests false in pickerForm and is
    // skipped.
    return pickerForm<TKLPickClient>(
        QStringLiteral("Kunde"),
        shownKey(context, QStringLiteral("select client_nr from clients where storniert is null order by clientname")));
}

TViewhostView CreateContactPickerView(const TViewhostContext &context)
{
    return pickerForm<TKLPickContact>(
        QStringLiteral("Kontakt"),
        shownKey(context, QStringLiteral("select contact_nr from contacts where storniert is null order by name, firstname")),
        [](TKLPickContact &p) { p.SetDisplayOptions({doctFilterByClient, doctShowClientname}); });
}

TViewhostView CreateWorkgroupPickerView(const TViewhostContext &context)
{
    return pickerForm<TKLWorkgroupPicker>(
        QStringLiteral("Arbeitsgruppe"),
        shownKey(context, QStringLiteral("select workgroup_nr from workgroups where storniert is null order by groupname")));
}

} // namespace kl::viewhost
