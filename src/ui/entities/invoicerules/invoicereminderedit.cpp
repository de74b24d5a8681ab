/*
 * Carries the rules and database steps of editing a payment reminder, apart from the window that
 * shows it. A new reminder is filled from the invoice's earlier reminders and the configuration,
 * copied into edit values, and copied back into the record when it is saved. Saving checks the
 * values first, then writes the reminder and the invoice's reference to it in one transaction, and
 * announces the change after that. Further functions derive the state of the controls, ask the
 * closing and output questions and decide what an output does to the sent date. The letter itself
 * and the invoice dialog are reached through hooks, with a log entry when nothing can handle the
 * call.
 */
#include "invoicereminderedit.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// The buttons of a three-way question: the answer is the position (100 + i).
int askThreeWay(void *owner, const QString &text, const QStringList &captions)
{
    // The results 100 to 102 follow the order of the captions, so subtracting 100 gives the
    // caption's position. Callers must pass three captions and treat a result outside 0 to 2 as an
    // answer too.
    TNotification n;
    n.caption = kInvoiceReminderSaveCaption;
    n.text = text;
    n.type = TMsgDlgType::mtConfirmation;
    n.icon = QStringLiteral("icoSave");
    n.buttons = {100, 101, 102};
    n.buttonCaptions = captions;
    n.defaultResult = 100;
    n.owner = owner;
    return Notify(n) - 100;
}

} // namespace

QStringList KLInvoiceReminderLevelCaptions()
{
    QStringList captions;
    // The last level is included, so a caption's position in the list is its level.
    for (int level = 0; level <= InvoiceReminderLastLevel; ++level)
        captions << InvoiceReminderLevelCaption(level);
    return captions;
}

QString KLInvoiceReminderNoTemplateText(const QString &reportFolder)
{
    return QStringLiteral("Es wurde keine Druckvorlage gefunden.\r\n\r\nBitte sorgen Sie dafür, das eine Druckvorlage "
                          "(KL_REMINDER.klr) im Reportpfad\r\n\r\n%1\r\n\r\nliegt.")
        .arg(reportFolder);
}

TKLInvoiceReminderInvoice KLInvoiceReminderReadInvoice(const QString &invoice_nr, TKLADConnection *adc)
{
    TKLInvoiceReminderInvoice invoice;
    // A key that is no GUID is answered without a query. The caller sees found still unset, the
    // same as for a missing invoice or a failed query.
    if (!KLIsGuidKeyText(invoice_nr))
        return invoice;
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select client_nr,total,vat,payment_received,date_due,currency_lcid from invoices "
                       "where invoice_nr = :p_invoice"),
        {{QStringLiteral("p_invoice"), invoice_nr}}, false, KLDBConnectionOrMain(adc));
    if (!q || q->Eof())
        return invoice;
    invoice.found = true;
    invoice.client_nr = q->FieldByName(QStringLiteral("client_nr")).AsString();
    const TInvoiceReminderFigures figures =
        InvoiceReminderFiguresOf(q->FieldByName(QStringLiteral("total")).AsCurrency(),
                                 q->FieldByName(QStringLiteral("vat")).AsCurrency(),
                                 q->FieldByName(QStringLiteral("payment_received")).AsCurrency(), 0);
    invoice.invoiceTotal = figures.invoiceTotal;
    invoice.paymentReceived = figures.paymentReceived;
    invoice.paymentLeft = figures.paymentLeft;
    invoice.date_due = q->FieldByName(QStringLiteral("date_due")).AsDateTime();
    invoice.currency_lcid = q->FieldByName(QStringLiteral("currency_lcid")).AsInteger();
    return invoice;
}

std::vector<TInvoiceReminderEntry> KLInvoiceReminderEntries(const QString &invoice_nr, TKLADConnection *adc)
{
    std::vector<TInvoiceReminderEntry> entries;
    if (!KLIsGuidKeyText(invoice_nr))
        return entries;
    // The rows come in no defined order, so whoever evaluates them must not take the last entry
    // for the newest reminder.
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select reminderlevel, storniert from invoicereminders where invoice_nr = :p_invoice"),
        {{QStringLiteral("p_invoice"), invoice_nr}}, false, KLDBConnectionOrMain(adc));
    // Whether storniert is null decides the flag, not its value. A query that could not be opened
    // gives an empty list, just like an invoice without reminders.
    for (; q && !q->Eof(); q->Next())
        entries.push_back({q->Fields(0).AsInteger(), !q->Fields(1).IsNull()});
    return entries;
}

void KLInvoiceReminderInitNew(TKLInvoiceReminderData &r, const QString &invoicereminder_nr, const QString &invoice_nr,
                              const TSysConfiguration &config, TKLADConnection *adc)
{
    // The reset comes first, so nothing of a previously loaded reminder survives in fields that
    // are not set below. Nothing is written to the database here.
    r = TKLInvoiceReminderData();
    const TDateTime today = Today();
    // Level, fee, both dates and template come from one proposal, made from the invoice's existing
    // reminders, so they fit each other.
    const TInvoiceReminderProposal p =
        ProposeInvoiceReminder(KLInvoiceReminderEntries(invoice_nr, adc), config, today.toQDate());
    r.invoicereminder_nr = invoicereminder_nr;
    r.invoice_nr = invoice_nr;
    r.reminderlevel = p.reminderlevel;
    r.reminderfee.value = p.reminderfee;
    r.date_sent = TDateTime::fromQDate(p.date_sent);
    r.date_due = TDateTime::fromQDate(p.date_due);
    r.templatename = p.templatename;
    r.datecreated = Now();
    r.creator_nr = KLCurrentUserNr();
    // If the invoice cannot be read, this is the default currency_lcid of an empty invoice record.
    r.currency_lcid = KLInvoiceReminderReadInvoice(invoice_nr, adc).currency_lcid;
}

// The counterpart of KLInvoiceReminderApplyValues: a field added to the edit values has to be
// copied in both, or it is lost on the way to or from the dialog.
TKLInvoiceReminderEditValues KLInvoiceReminderValuesOf(const TKLInvoiceReminderData &r)
{
    TKLInvoiceReminderEditValues v;
    v.invoice_nr = r.invoice_nr;
    v.date_due = r.date_due;
    v.date_sent = r.date_sent;
    v.templatename = r.templatename;
    v.comment = r.comment;
    v.reminderlevel = r.reminderlevel;
    v.reminderfee = r.reminderfee.value;
    v.currency_lcid = r.currency_lcid;
    return v;
}

void KLInvoiceReminderApplyValues(TKLInvoiceReminderData &r, const TKLInvoiceReminderEditValues &v)
{
    // Static, so the pattern is compiled once. It strips blanks and line breaks at the end of the
    // comment; those at the start or between lines stay.
    static const QRegularExpression trailing(QStringLiteral("[\\s]+$"));
    r.invoice_nr = v.invoice_nr;
    r.date_due = v.date_due;
    r.date_sent = v.date_sent;
    r.templatename = v.templatename;
    r.comment = QString(v.comment).remove(trailing);
    // A level outside the known ones is pulled to the nearest: -1 is stored as 0. The key, creator
    // and creation date are not part of the edit values and stay as they are in r.
    r.reminderlevel = std::clamp(v.reminderlevel, 0, InvoiceReminderLastLevel);
    r.reminderfee.value = v.reminderfee;
    r.currency_lcid = v.currency_lcid;
}

QString KLInvoiceReminderAmountText(Currency amount)
{
    return FormatFloat(QStringLiteral("#,##0.00"), CurrencyToDouble(amount));
}

// Reads back what the fee field shows. Empty input means no fee, while text that is no number, or
// a negative one, keeps the previous fee.
Currency KLInvoiceReminderFeeFromText(const QString &text, Currency previous)
{
    const TFormatSettings &fs = FormatSettings();
    QString typed = text.trimmed();
    // the currency symbol and the thousands separators as the field shows them
    typed.remove(QStringLiteral("€")).remove(fs.ThousandSeparator);
    // Removing the currency symbol can leave a blank behind. With "." as thousands separator
    // "1.234,50 €" is "1234,50 " at this point and "1234,50" afterwards.
    typed = typed.trimmed();
    if (typed.isEmpty())
        return 0;
    double value = 0;
    // The finiteness test is needed besides the sign test, because a comparison of NaN with 0 is
    // false and would let it through.
    if (!TryStrToFloat(typed, value) || !std::isfinite(value) || value < 0)
        return previous;
    return CurrencyFromDouble(value);
}

bool KLInvoiceReminderPrintOnCloseAtStart(bool userChoice, TDateTime date_sent)
{
    // A date_sent of 0 means not sent yet; a reminder that has a sent date does not start with
    // printing preselected.
    return userChoice && double(date_sent) == 0;
}

TKLInvoiceReminderEditState KLInvoiceReminderEditControls(const TKLInvoiceReminderEditInput &in)
{
    TKLInvoiceReminderEditState s;
    const bool dueSet = double(in.date_due) > 0;
    const bool sentSet = double(in.date_sent) > 0;
    const bool invoiceChosen = IsGUIDSet(in.invoice_nr);
    s.followUpEnabled = dueSet;
    s.editInvoiceEnabled = invoiceChosen;
    s.previewEnabled = invoiceChosen;
    s.clientEditEnabled = IsGUIDSet(in.client_nr);
    // Compares whole days, so a reminder due today already counts as overdue at any hour. Without
    // a sent date it stays at Window even when the due date has passed, and without a due date the
    // field is marked Mandatory.
    if (dueSet && sentSet && DayNumberOf(in.date_due) <= DayNumberOf(in.today))
        s.dueLook = TKLInvoiceReminderDueLook::Overdue;
    else
        s.dueLook = dueSet ? TKLInvoiceReminderDueLook::Window : TKLInvoiceReminderDueLook::Mandatory;
    s.headerGlyph = !in.headerShowsInfo && sentSet;
    s.modified = in.changed || in.followUpChanged;
    // A changed follow-up alone is enough to save, but without a chosen invoice the button stays
    // off whatever was changed.
    s.okEnabled = invoiceChosen && s.modified;
    s.saveEnabled = s.modified && s.okEnabled;
    s.cancelCaption = s.modified ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

TKLInvoiceReminderSaveCheck KLInvoiceReminderCheckSave(const TKLInvoiceReminderEditValues &v)
{
    TKLInvoiceReminderSaveCheck check;
    // Zero is the unset date, and a negative one is refused with it. This is the one condition
    // that stops a save before the database is touched.
    if (double(v.date_due) <= 0) {
        check.ok = false;
        check.message = kInvoiceReminderDueDateMissing;
        check.caption = kInvoiceReminderDueDateMissingCaption;
    }
    return check;
}

TKLInvoiceReminderSaveResult KLInvoiceReminderSave(TKLObjectInvoiceReminderDB &reminder,
                                                   const TKLInvoiceReminderEditValues &values,
                                                   const TKLItemChangedReceiver *sender)
{
    TKLInvoiceReminderSaveResult result;
    result.check = KLInvoiceReminderCheckSave(values);
    // refused tells an input error from a failed write: the later failures return with ok and
    // refused both unset.
    if (!result.check.ok) {
        result.refused = true;
        return result;
    }
    TKLADConnection *adc = KLDBConnectionOrMain(reminder.adc);
    if (!adc)
        return result;
    // Binds the reminder to the connection the transaction runs on, so that its own write can take
    // part in it.
    if (!reminder.adc)
        reminder.adc = adc;
    TKLInvoiceReminderData &r = reminder.fields;
    // The record takes the values before the write, so after a failed save it already holds the
    // edited values.
    KLInvoiceReminderApplyValues(r, values);
    QString failure;
    const bool ok = KLDBRunInTransaction(*adc, [&] {
        try {
            result.writeResult = reminder.WriteToDB(true);
            // A non-zero result ends the transaction before the invoice is touched, so the invoice
            // never points to a reminder that was not written.
            if (result.writeResult != 0)
                return false;
            return KLDBExecSQLParamsAdc(adc,
                                        QStringLiteral("update invoices set invoicereminder_nr = ?, "
                                                       "date_reminder = :now where invoice_nr = ?"),
                                        {r.invoicereminder_nr, r.invoice_nr});
        } catch (const std::exception &e) {
            // The text is kept rather than shown, since a message box at this point would hold the
            // transaction open until the user answers.
            failure = QString::fromUtf8(e.what());
            return false;
        }
    }, true);
    if (!ok) {
        // told once the transaction has ended
        if (!failure.isEmpty()) {
            WriteLog(QStringLiteral("Zahlungserinnerung nicht gespeichert: %1").arg(failure));
            ShowErrorBox(KLDBExecErrorBoxText(failure, QString()), QStringLiteral("Datenbankfehler"));
        }
        // With no exception text nothing has been shown; the caller has ok unset and writeResult
        // to go by.
        return result;
    }
    // Taken on success alone, so after a failed save the snapshot still describes the state before
    // it.
    reminder.TakeSnapshot();
    result.ok = true;
    // Sent after the transaction, so a receiver that reads the reminder again finds the stored
    // values.
    KLItemChanged(klitInvoiceReminder, klicsUpdateAndKeepSelection, r.invoicereminder_nr, QString(), sender);
    return result;
}

TKLInvoiceReminderCloseAnswer KLInvoiceReminderAskOnClose(void *owner)
{
    switch (askThreeWay(owner,
                        QStringLiteral("Sie haben Ihre Änderungen noch nicht gespeichert.\r\n\r\nWollen Sie die "
                                       "Änderungen vor dem Beenden noch speichern?"),
                        {QStringLiteral("&Speichern und schließen"), QStringLiteral("Zurück"),
                         QStringLiteral("Änderungen &verwerfen und schließen")})) {
    case 0: return TKLInvoiceReminderCloseAnswer::Save;
    case 2: return TKLInvoiceReminderCloseAnswer::Discard;
    // Position 1 and any unexpected result mean Back, so edits are neither saved nor dropped
    // without a clear choice.
    default: return TKLInvoiceReminderCloseAnswer::Back;
    }
}

TKLInvoiceReminderOutputAnswer KLInvoiceReminderAskBeforeOutput(void *owner)
{
    switch (askThreeWay(owner, kInvoiceReminderSaveBeforeOutput,
                        {QStringLiteral("&Speichern"), QStringLiteral("Zurück"), QStringLiteral("&Nicht speichern")})) {
    case 0: return TKLInvoiceReminderOutputAnswer::Save;
    case 2: return TKLInvoiceReminderOutputAnswer::DontSave;
    // As with closing, anything but the first or third button cancels the output.
    default: return TKLInvoiceReminderOutputAnswer::Back;
    }
}

TKLInvoiceReminderPrintRequest KLInvoiceReminderPrintRequestFor(const QString &invoicereminder_nr,
                                                                TKLInvoiceReminderOutput output,
                                                                const QString &templatename)
{
    TKLInvoiceReminderPrintRequest request;
    request.invoicereminder_nr = invoicereminder_nr;
    request.templatename = templatename;
    // At most one of the four flags is set; a plain print is the request with none of them.
    request.preview = output == TKLInvoiceReminderOutput::Preview;
    request.pdfExport = output == TKLInvoiceReminderOutput::PdfExport;
    request.email = output == TKLInvoiceReminderOutput::Email;
    request.design = output == TKLInvoiceReminderOutput::Design;
    // Designing a template produces no letter, so there is no document to offer for storing.
    request.offerDocumentStore = !request.design;
    return request;
}

KL_DEFINE_SLOT(KLPrintInvoiceReminderReportHook)

bool PrintInvoiceReminderReport(void *owner, const TKLInvoiceReminderPrintRequest &request)
{
    // An installed report handles every kind of output, design included. Without one, design still
    // opens the template editor, and the other outputs are logged and return false.
    if (const TKLInvoiceReminderReport report = KLPrintInvoiceReminderReportHook().get())
        return report(owner, request);
    if (request.design)
        return EditReportTemplate(owner, request.templatename);
    WriteLog(QStringLiteral("Zahlungserinnerung %1: keine Ausgabe des Mahnschreibens eingerichtet")
                 .arg(request.invoicereminder_nr));
    return false;
}

TKLInvoiceReminderAfterOutput KLInvoiceReminderAfterOutput(TKLInvoiceReminderOutput output, TDateTime date_sent,
                                                           TDateTime today)
{
    TKLInvoiceReminderAfterOutput after;
    after.date_sent = date_sent;
    switch (output) {
    case TKLInvoiceReminderOutput::Preview:
        // A preview fills in an empty sent date but keeps an existing one, and does not ask for a
        // save.
        if (double(date_sent) == 0)
            after.date_sent = TDateTime(double(DayNumberOf(today)));
        break;
    case TKLInvoiceReminderOutput::Print:
    case TKLInvoiceReminderOutput::PdfExport:
    case TKLInvoiceReminderOutput::Email:
        // A real output replaces an earlier sent date with today. Going through the day number
        // drops the time of day, so 45000.75 becomes 45000.
        after.date_sent = TDateTime(double(DayNumberOf(today)));
        after.save = true;
        break;
    case TKLInvoiceReminderOutput::Design: break;
    }
    return after;
}

KL_DEFINE_SLOT(KLInvoiceReminderInvoiceEditHook)

bool KLInvoiceReminderOpenInvoice(void *owner, const QString &invoice_nr)
{
    if (const TKLInvoiceEditOpener open = KLInvoiceReminderInvoiceEditHook().get()) {
        // The opener works on a local copy, so a key it changes does not reach the caller.
        QString key = invoice_nr;
        return open(owner, key);
    }
    WriteLog(QStringLiteral("Rechnung %1: kein Rechnungsdialog eingerichtet").arg(invoice_nr));
    return false;
}

} // namespace kl
