/*
 * Carries out the quote list's commands: deleting, changing the state and printing. The commands
 * for a selection first reduce it to quote records, then handle each quote by its own call, so one
 * failure does not stop the rest. Deletes run a fixed series of statements for one key; a state
 * change picks one statement with its bound values and offers the order confirmation only once
 * that is written. Printing goes through two hooks that are filled elsewhere, and an empty hook
 * leads to a log entry and false.
 */
#include "quotecommands.h"

#include "dbexec.h"
#include "documentlistcommands.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "quotelisttypes.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QRegularExpression>

namespace kl {

namespace qr = quotetreerights;

namespace {

bool cmdHas(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// Both tests must pass: the text has the form of a key, and the key counts as set.
bool cmdUsableKey(const QString &key) { return KLIsGuidKeyText(key) && IsGUIDSet(key); }

// The quote as the questions name it: its number, " - " and its name.
QString cmdObjectText(const TQuoteRec &r)
{
    // With number "A7" and name "Dach" the result is "A7 - Dach"; if one of the two is empty the
    // other stands alone, without the dash.
    if (r.quotenumber.isEmpty())
        return r.quotename;
    return r.quotename.isEmpty() ? r.quotenumber : r.quotenumber + QStringLiteral(" - ") + r.quotename;
}

// The statements of a delete, in their order; each takes the quote key once.
const char *const kDeleteStatements[] = {
    "update quotes set storniert = :now , LastChange = :utcnow  , storniertvon_nr = :kluser_nr "
    "where quote_nr = ? and storniert is null",
    "update quoteitems set storniert = :now, lastchange = :utcnow where quote_nr = ? and storniert is null",
    "update reminders set storniert = :now , LastChange = :utcnow where object_nr = ? and storniert is null",
};

// The right to see prices is required in any case; viewing or printing is needed on top, and
// either of them is enough.
bool cmdMayOutput()
{
    return cmdHas(qr::PricesVisible) && (cmdHas(qr::View) || cmdHas(qr::Print));
}

// Checks neither key nor rights: the callers do that before they come here.
bool cmdPrint(QWidget *owner, const TQuoteRec &rec, bool preview)
{
    TKLQuotePrintRequest request;
    request.quote_nr = rec.quote_nr.trimmed();
    request.preview = preview;
    request.printColumns = KLQuotePrintColumns(rec);
    const TKLQuotePrintReport print = KLPrintQuoteReportHook().get();
    if (!print) {
        WriteLog(QStringLiteral("Angebot nicht gedruckt (kein Angebotsdruck eingerichtet): %1").arg(request.quote_nr));
        return false;
    }
    return print(owner, request);
}

// The date of an acceptance or a decline, preset today; false for cancel.
bool cmdAskDate(QWidget *owner, const QString &caption, const QString &label, TDateTime &date)
{
    TDateTimeQuery query;
    query.caption = caption;
    query.label = label;
    query.owner = owner;
    query.dateOnly = true;
    // Set before the dialog opens, so after a cancel it still holds today. Callers must go by the
    // return value, not by the date.
    date = Today();
    return CurrentNotifier()->askDateTime(query, date);
}

// A null that still has the date-time type, bound to empty the date column that does not apply.
QVariant cmdNoDate() { return QVariant(QMetaType::fromType<QDateTime>()); }

} // namespace

KL_DEFINE_SLOT(KLPrintQuoteReportHook)

KL_DEFINE_SLOT(KLPrintOrderConfirmationReportHook)

// ---- deleting

TKLQuoteQuestion KLQuoteDeleteQuestion(const QList<TQuoteRec> &selected)
{
    // Several records get the plain count, even if all are templates. An empty list would ask
    // about 0 quotes; KLQuoteDeleteSelected returns before that can happen.
    if (selected.size() != 1)
        return {QStringLiteral("Wollen Sie die %1 Angebote wirklich löschen?").arg(selected.size()),
                QStringLiteral("Angebot löschen")};
    const TQuoteRec &r = selected.front();
    if (r.istemplate)
        return {QStringLiteral("Wollen Sie die Vorlage\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(cmdObjectText(r)),
                QStringLiteral("Angebotsvorlage löschen")};
    return {QStringLiteral("Wollen Sie das Angebot\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(cmdObjectText(r)),
            QStringLiteral("Angebot löschen")};
}

bool KLQuoteDeleteInDB(const QString &quote_nr, TKLADConnection *adc)
{
    const QString key = quote_nr.trimmed();
    if (!cmdUsableKey(key) || !cmdHas(qr::Delete))
        return false;
    // Each statement has one question mark for the key. Their "storniert is null" conditions leave
    // rows alone that were cancelled earlier, so those keep their first time stamp.
    QStringList statements;
    for (const char *statement : kDeleteStatements)
        statements << QString::fromUtf8(statement);
    return KLDocumentRunKeyStatements(key, statements, QStringLiteral("Angebot nicht gelöscht"), adc);
}

QStringList KLQuoteDeleteSelected(void *owner, const QList<TQuoteRec> &selected, bool ask)
{
    QList<TQuoteRec> quotes;
    for (const TQuoteRec &r : selected)
        if (r.Nodetype == ntqQuote)
            quotes << r;
    QStringList deleted;
    // The right is tested before the question, so nobody is asked to confirm a delete that would
    // then be refused.
    if (quotes.isEmpty() || !cmdHas(qr::Delete))
        return deleted;
    if (ask) {
        const TKLQuoteQuestion q = KLQuoteDeleteQuestion(quotes);
        if (!AskYesNoQuestion(owner, q.text, q.caption, TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrNo))
            return deleted;
    }
    // Each quote is deleted on its own. If the second of three fails, the first and third are
    // still deleted, and the result holds just their two keys.
    for (const TQuoteRec &r : quotes) {
        if (!KLQuoteDeleteInDB(r.quote_nr))
            continue;
        deleted << r.quote_nr;
        // Sent only after the delete succeeded, so listeners do not drop a quote that still
        // exists.
        KLItemChanged(klitQuote, klicsDelete, r.quote_nr);
    }
    return deleted;
}

// ---- states

bool KLQuoteChangeState(QWidget *owner, const QString &quote_nr, TKLQuoteStateChange change)
{
    const QString key = quote_nr.trimmed();
    if (!cmdUsableKey(key) || !cmdHas(qr::Edit))
        return false;
    QString sql;
    QVariantList values;
    // Each case fills the statement and its values; the values must stand in the order of the
    // question marks, with the key last.
    switch (change) {
    case TKLQuoteStateChange::Processing:
    case TKLQuoteStateChange::Sent:
        sql = QStringLiteral("update quotes set isreadonly = 0, date_accepted = null, date_declined = null, state = ?, "
                             "lastchange = :utcnow where quote_nr = ?");
        // Processing and Sent differ only in the number written, 4 or 0.
        values = {change == TKLQuoteStateChange::Processing ? 4 : 0, key};
        break;
    case TKLQuoteStateChange::Accepted:
    case TKLQuoteStateChange::Declined: {
        const bool accepted = change == TKLQuoteStateChange::Accepted;
        // The date is asked before anything is written, so a cancel leaves the quote as it was.
        TDateTime date = 0;
        if (!cmdAskDate(owner, accepted ? QStringLiteral("Angebot angenommen") : QStringLiteral("Angebot abgelehnt"),
                        accepted ? QStringLiteral("Angenommen am") : QStringLiteral("Abgelehnt am"), date))
            return false;
        sql = QStringLiteral("update quotes set isreadonly = 1, date_accepted = ?, date_declined = ?, state = ?, "
                             "lastchange = :utcnow where quote_nr = ?");
        // DateOf drops the time of day, so a plain date is stored.
        const QVariant chosen = DateOf(date).toQDateTime();
        // Accepted on 5 March binds 5 March, null, 1 and the key; declined on that day binds null,
        // 5 March, 2 and the key. The date of an earlier opposite decision is cleared this way.
        values = {accepted ? chosen : cmdNoDate(), accepted ? cmdNoDate() : chosen, accepted ? 1 : 2, key};
        break;
    }
    case TKLQuoteStateChange::Finished:
        // Leaves both decision dates untouched, so a finished quote still shows when it was
        // accepted or declined.
        sql = QStringLiteral("update quotes set state = ?,isreadonly = 1, lastchange = :utcnow where quote_nr = ?");
        values = {3, key};
        break;
    }
    if (!KLDBExecSQLValues(sql, values))
        return false;   // the database layer has shown its error
    // Asked only once the state is written. The result of the print is not passed on: true means
    // the state was saved, even if printing failed.
    if (change == TKLQuoteStateChange::Accepted
        && AskYesNoQuestion(owner, QStringLiteral("Wollen Sie eine Auftragsbestätigung drucken?"),
                            QStringLiteral("Auftragsbestätigung drucken"), TMsgDlgType::mtConfirmation,
                            QStringLiteral("icoQuestion"), mrYes, QString::fromUtf16(kKLAskQuoteOrderConfirmation)))
        KLQuotePrintOrderConfirmation(owner, key);
    return true;
}

// ---- printing

QStringList KLQuoteDefaultPrintColumns()
{
    return {QStringLiteral("memItemPosCol_Visible=true"),       QStringLiteral("memItemTextCol_Visible=true"),
            QStringLiteral("memCatalogNumberCol_Visible=true"), QStringLiteral("memDiscountCol_Visible=true"),
            QStringLiteral("memDiscountPriceCol_Visible=true"), QStringLiteral("memQuantityCol_Visible=true"),
            QStringLiteral("memPriceCol_Visible=true"),         QStringLiteral("memPriceSumCol_Visible=true"),
            QStringLiteral("memVATPercentageCol_Visible=true"), QStringLiteral("memVATPriceCol_Visible=true")};
}

// Text of nothing but white space counts as not set and gives the default columns.
QStringList KLQuotePrintColumns(const TQuoteRec &rec)
{
    if (rec.printcolumns.trimmed().isEmpty())
        return KLQuoteDefaultPrintColumns();
    // Accepts all three kinds of line end and drops empty parts, so a line end after the last
    // setting adds no blank one.
    return rec.printcolumns.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

bool KLQuotePreview(QWidget *owner, const TQuoteRec &rec)
{
    if (!cmdUsableKey(rec.quote_nr.trimmed()) || !cmdMayOutput())
        return false;
    return cmdPrint(owner, rec, true);
}

bool KLQuotePrintSelected(QWidget *owner, const QList<TQuoteRec> &selected)
{
    // Rows of other kinds and rows without a usable key drop out first, so the question below
    // counts just what will be printed.
    QList<TQuoteRec> quotes;
    for (const TQuoteRec &r : selected)
        if (r.Nodetype == ntqQuote && cmdUsableKey(r.quote_nr.trimmed()))
            quotes << r;
    if (quotes.isEmpty() || !cmdMayOutput())
        return false;
    if (quotes.size() > 1
        && !AskYesNoQuestion(owner, QStringLiteral("Wollen Sie wirklich die %1 Angebote drucken?").arg(quotes.size()),
                             QStringLiteral("Angebote drucken"), TMsgDlgType::mtConfirmation,
                             QStringLiteral("icoPrinter"), mrNo))
        return false;
    bool all = true;
    // cmdPrint stands left of the "&&" so that it runs for every quote. With the operands swapped,
    // the first failure would keep all later quotes from printing.
    for (const TQuoteRec &r : quotes)
        all = cmdPrint(owner, r, false) && all;
    return all;
}

bool KLQuotePrintOrderConfirmation(QWidget *owner, const QString &quote_nr)
{
    const QString key = quote_nr.trimmed();
    if (!cmdUsableKey(key))
        return false;
    // Without a system configuration the print gets an empty template name.
    const TSysConfiguration *sys = KLSysConfiguration();
    const TKLOrderConfirmationPrint print = KLPrintOrderConfirmationReportHook().get();
    if (!print) {
        WriteLog(QStringLiteral("Auftragsbestätigung nicht gedruckt (kein Druck eingerichtet): %1").arg(key));
        return false;
    }
    return print(owner, key, sys ? sys->OrderConfirmation_Template : QString());
}

} // namespace kl
