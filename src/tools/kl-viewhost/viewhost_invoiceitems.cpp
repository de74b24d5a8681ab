// The dialogs "project-items-select" and "date-range-item" of kl-viewhost.
#include "viewhost_invoiceitems.h"

#include "viewhost_treeform.h"

#include "daterangeeditdialog.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "projectitemsselectdialog.h"

#include <QTextStream>

namespace kl::viewhost {

namespace {

// The first column of the first row. The statement must name its parameter vh_key. No row and a
// database error both give an empty string, so callers cannot tell them apart.
QString firstValue(const QString &sql, const QString &key)
{
    try {
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("vh_key"), key}}, false);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace

QWidget *OpenProjectItemsSelectDialog(const TViewhostContext &context, QWidget *owner)
{
    TKLProjectItemsSelectPresets presets;
    // A project is tried before a client, and at most one of the two presets is filled. A key that
    // matches neither is refused, while an empty one opens the dialog without presets.
    if (KeyInTable("projects", "project_nr", context.key))
        presets.project_nr = context.key;
    else if (KeyInTable("clients", "client_nr", context.key))
        presets.client_nr = context.key;
    else if (!context.key.isEmpty()) {
        ShowMessageOwner(owner, QStringLiteral("Kein Projekt und kein Kunde zu diesem Schlüssel."),
                         QStringLiteral("Auswahl Leistungsposten"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    auto *form = new TfrmProjectItemsSelect(owner);
    form->Preset(presets);
    // finished fires on acceptance and on cancelling, so one line or the other is written either
    // way. The form can still be asked for its keys here, because deletion on close is deferred to
    // the event loop.
    QObject::connect(form, &QDialog::finished, form, [form](int result) {
        QTextStream(stdout) << (result == QDialog::Accepted ? form->SelectedKeys() : QStringLiteral("(abgebrochen)"))
                            << '\n';
    });
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);   // as ShowProjectItemsSelect runs it
    // show() does not block: the caller gets the form at once, and the result arrives through the
    // handler above.
    form->show();
    return form;
}

QWidget *OpenDateRangeItemDialog(const TViewhostContext &context, QWidget *owner)
{
    // Unlike the selection dialog, this one needs a project; an empty key gets the message too.
    if (!KeyInTable("projects", "project_nr", context.key)) {
        ShowMessageOwner(owner, QStringLiteral("Kein Projekt zu diesem Schlüssel."),
                         QStringLiteral("Abrechnungszeitraum"), TMsgDlgType::mtInformation);
        return nullptr;
    }
    TInvoiceItemRec rec;
    rec.project_nr = context.key;
    rec.daterange_project_nr = context.key;
    // Must be filled before the invoice lookup below, which searches by this client.
    rec.client_nr = firstValue(QStringLiteral("select client_nr from projects where project_nr = :vh_key"), context.key);
    // the demo invoice of the client, else a new key of an invoice still to be made
    rec.invoice_nr = firstValue(QStringLiteral("select invoice_nr from invoices where client_nr = :vh_key and "
                                               "storniert is null order by invoicedate"),
                                rec.client_nr);
    // Also reached when the lookup failed, since firstValue reports an error as empty. The fixed
    // key stands for no stored invoice.
    if (rec.invoice_nr.isEmpty())
        rec.invoice_nr = QStringLiteral("{00000000-0000-4000-8000-000000000001}");
    // A fixed range, the first to the last day of March 2026, whatever the current date is.
    rec.daterange_from = EncodeDate(2026, 3, 1);
    rec.daterange_till = EncodeDate(2026, 3, 31);
    auto *form = new TFrmDateRangeEdit(owner);
    form->Open(rec);
    QObject::connect(form, &QDialog::finished, form, [form](int result) {
        QTextStream out(stdout);
        // Accepting without a saved item is reported in the same way as cancelling.
        if (result != QDialog::Accepted || form->Saved().empty()) {
            out << "(abgebrochen)\n";
            return;
        }
        // One line for each saved item. A link with 12 time entries marked as billed ends in "12
        // Zeitstempel (abgerechnet)"; unmarked, it ends after "Zeitstempel".
        for (const TKLDateRangeSavedItem &item : form->Saved())
            out << item.rec.invoiceitemname << " | " << FormatFloat(QStringLiteral("0.00"), item.rec.quantity)
                << " Std. | " << item.link.count << " Zeitstempel" << (item.link.markBilled ? " (abgerechnet)" : "")
                << '\n';
    });
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(true);   // as ShowDateRangeEdit runs it
    form->show();
    return form;
}

} // namespace kl::viewhost
