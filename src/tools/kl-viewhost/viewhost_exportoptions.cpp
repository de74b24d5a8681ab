// The export options dialog over a time list's columns.
#include "viewhost_exportoptions.h"

#include "kl_formexportoptions.h"
#include "kl_inputdialogs.h"
#include "kluserparams.h"

#include <QListWidget>

namespace kl::viewhost {

namespace {

// The list whose settings the sample uses (its own, so a person's real lists stay untouched).
const QString kSampleListGuid = QStringLiteral("{0E3F5A10-7C2B-4D8E-9A61-5B2C8D7E4F30}");

// The options live as long as the dialog that edits them.
class TOptionsHolder : public QObject {
public:
    TKLExportOptions options;
};

// Fills an options object with seven columns. It runs before saveSampleSlots, which looks up the
// column "description" by name and uses the result unchecked, so that name has to stay in the
// list.
void addTimeListColumns(TKLExportOptions &o)
{
    o.SettingsGUID = kSampleListGuid;
    o.exportobject = kleoTimes;
    o.exporttitle = QStringLiteral("Zeiten");
    o.exportfilename = QStringLiteral("Zeiten");
    o.AddColumn(QStringLiteral("client_nr"), QStringLiteral("Kunde (Schlüssel)"), false, false, 38, klftString);
    o.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 30, klftString);
    o.AddColumn(QStringLiteral("date_created"), QStringLiteral("Erstellt"), true, false, 16, klftDatetime);
    o.AddColumn(QStringLiteral("minutes"), QStringLiteral("Dauer"), true, true, 8, klftHours);
    o.AddColumn(QStringLiteral("priceextern"), QStringLiteral("Preis"), true, true, 12, klftCurrency);
    o.AddColumn(QStringLiteral("billable"), QStringLiteral("Abrechenbar"), true, false, 6, klftBoolean);
    o.AddColumn(QStringLiteral("description"), QStringLiteral("Beschreibung"), true, false, 60, klftString);
}

// Two saved configurations, written once for the signed-in user.
void saveSampleSlots(TKLExportOptions &o)
{
    // One used slot is enough to stop here. If slot 1 is deleted and slot 2 remains, slot 1 is not
    // written again; only when both are gone are both samples stored anew.
    if (!KLUsedExportSlots(kSampleListGuid).isEmpty())
        return;
    TKLExportSettingsState state;
    // The same options object is altered between the two store calls, so the order matters: slot 1
    // is stored with the description hidden, slot 2 with it visible.
    o.exportpath = QStringLiteral("/tmp/Monatsabrechnung/");
    o.ColumnByName(QStringLiteral("description"))->Visible = false;
    KLStoreExportSettings(o, 1, QStringLiteral("Monatsabrechnung"), false, state);
    o.exportpath = QStringLiteral("/tmp/Kundenliste/");
    o.ColumnByName(QStringLiteral("description"))->Visible = true;
    KLStoreExportSettings(o, 2, QStringLiteral("Kundenliste"), false, state);
    // Takes the sample path back out, so the dialog does not start from /tmp/Kundenliste/. On the
    // early return above the path is not touched here.
    o.exportpath = KLExportDesktopFolder();
}

} // namespace

QWidget *OpenExportOptions(const TViewhostContext &, QWidget *owner)
{
    // Created without a parent because the form needs the options in its constructor. Once the
    // form exists it becomes the parent, and Qt deletes the holder together with it.
    auto *holder = new TOptionsHolder;
    addTimeListColumns(holder->options);
    saveSampleSlots(holder->options);
    TKLExportSettingsState state;
    KLLoadExportSettings(holder->options, 0, state);
    auto *form = new TfrmExportOptions(owner, holder->options, state);
    holder->setParent(form);
    form->FillControls();
    // Rows count from zero, so this selects the fifth entry. It has to follow FillControls, as a
    // row can only be selected once the list has entries.
    form->lbxColumns->setCurrentRow(4);
    // Connected to accepted only, so cancelling the dialog stores nothing through this path.
    QObject::connect(form, &QDialog::accepted, form, [form] { form->StoreCurrentSettings(); });
    KLExecAndFreeDialog(form);
    // No window is handed to the caller, and form must not be used after the call above.
    return nullptr;
}

} // namespace kl::viewhost
