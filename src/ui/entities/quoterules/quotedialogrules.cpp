/*
 * Holds the rules behind the quote dialog: defaults for a new quote, checks before saving, state
 * and lock changes, enabling of controls, and the save itself. KLQuoteDialogSave ties them
 * together: it checks the right and the input, applies the state rules against the last stored
 * record, then writes quote and items in one transaction. Both the record and its unmodified copy
 * live in the TKLObjectQuoteDB, and they must be kept in step, since the next save compares them.
 * The reminder and the change notice follow only after the commit.
 */
#include "quotedialogrules.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "dbparams.h"
#include "sqlbuilders.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "numberseries.h"
#include "quoteitemmodel.h"
#include "objectnames.h"
#include "rights.h"
#include "sysconfiguration.h"

namespace kl {

namespace {

const QString kCheckCaption = QStringLiteral("Eingabeprüfung");

// The first row of a read on the client's or the quote's key; an invalid
// value when the key is unusable or nothing was found.
QVariant firstValue(const QString &sql, const QString &key, TKLADConnection *adc)
{
    if (!KLKeyUsable(key, u"Angebot", TKLKeyUse::MustBeSet))
        return {};
    const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_key"), key}}, true, adc);
    if (!q || !q->Active() || q->IsEmpty())
        return {};
    q->First();
    // A NULL column is treated like a missing row, so callers have just one case for which to
    // supply a default.
    return q->Fields(0).IsNull() ? QVariant() : q->Fields(0).Value();
}

// Both tests must pass, so a text that is not a key at all is handled like a key that was not set.
bool isSetKey(const QString &key) { return IsGUIDSet(key) && KLIsGuidKeyText(key); }

// The texts of the record that reach the database.
QStringList recordTexts(const TKLQuoteData &r)
{
    // KLQuoteDialogCheckSave tests these texts and the caller's extra ones; a field missing from
    // both is not tested for characters the database cannot hold.
    return {r.quotename, r.quotenumber, r.deliveryterms, r.templatename, r.quotecomment, r.quotecommentbefore,
            r.userdefined1, r.userdefined2, r.userdefined3, r.userdefined4, r.userdefined5, r.userdefined6,
            r.userdefined7, r.userdefined8, r.userdefined9, r.userdefined10};
}

} // namespace

// The order is set by hand and does not follow the numeric state values. A position in this list
// is therefore not a state: position 0 is klqsInProgress.
QList<int> KLQuoteDialogStateOrder()
{
    return {klqsInProgress, klqsOffered, klqsAccepted, klqsDeclined, klqsFinished};
}

// ---- opening

QString KLQuoteDialogRecipient(const QString &client_nr, bool withName, TKLADConnection *adc)
{
    // The name condition goes into both reads below, so with withName set a contact without a name
    // is not found by the fallback either.
    const QString named = withName ? QStringLiteral("and name is not null ") : QString();
    QVariant v = firstValue(QStringLiteral("select contact_nr from contacts where client_nr = :p_key and storniert "
                                           "is null %1and contacttype = 1")
                                .arg(named),
                            client_nr, adc);
    // With no contact of type 1, any contact that is not cancelled will do, the lowest contacttype
    // first. An empty result means the client has no suitable contact.
    if (!v.isValid())
        v = firstValue(QStringLiteral("select contact_nr from contacts where client_nr = :p_key and storniert is "
                                      "null %1order by contacttype")
                           .arg(named),
                       client_nr, adc);
    return v.isValid() ? v.toString() : QString();
}

// The client stored with the quote wins. The project is asked only when the quote gives no set
// key, and without either the result is empty.
QString KLQuoteDialogClientOf(const QString &quote_nr, const QString &project_nr, TKLADConnection *adc)
{
    QString client;
    if (isSetKey(quote_nr))
        client = firstValue(QStringLiteral("select client_nr from quotes where quote_nr = :p_key "), quote_nr, adc)
                     .toString();
    if (!isSetKey(client) && isSetKey(project_nr))
        client = firstValue(QStringLiteral("select client_nr from projects where project_nr = :p_key "),
                            project_nr, adc)
                     .toString();
    return isSetKey(client) ? client : QString();
}

bool KLQuoteDialogClientHasVAT(const QString &client_nr, TKLADConnection *adc)
{
    const QVariant v = firstValue(QStringLiteral("select hasvat from clients where client_nr = :p_key "), client_nr, adc);
    // An unknown client or an empty column counts as subject to VAT; only a stored 0 turns it off.
    return !v.isValid() || v.toInt() != 0;
}

// Fills only the fields named here and leaves the rest as passed, so the record should be fresh.
// Terms, discount and VAT flag are copied from the client once and do not follow later changes to
// it.
void KLQuoteDialogInitNew(TKLQuoteData &r, const QString &quote_nr, const QString &client_nr,
                          const QString &contact_nr, const QString &project_nr, TKLADConnection *adc)
{
    r.quote_nr = quote_nr;
    r.client_nr = client_nr;
    r.contact_nr = contact_nr;
    // No project is stored as the none key and not as an empty text.
    r.project_nr = isSetKey(project_nr) ? project_nr : KLNoneKeyText();
    // This number is a proposal. If the user leaves it unchanged, the first save takes the final
    // one from the series, which may differ.
    r.quotenumber = KLGetNextQuotenumber(adc);
    r.quotedate = Today();
    r.state = klqsInProgress;
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        r.templatename = sys->quote_template;
        r.vatpercentage = sys->invoice_default_vat;
    }
    r.hasvat = true;
    if (isSetKey(client_nr)) {
        r.hasvat = KLQuoteDialogClientHasVAT(client_nr, adc);
        r.paymentterms =
            firstValue(QStringLiteral("select paymentterms from clients where client_nr = :p_key "), client_nr, adc)
                .toString();
        r.discountpercentage =
            firstValue(QStringLiteral("select discountpercentage from clients where client_nr = :p_key "), client_nr,
                       adc)
                .toDouble();
    }
    r.creator_nr = KLCurrentUserNr();
}

// ---- change handling

void KLQuoteDialogStateChosen(TKLQuoteData &r, int state)
{
    // Runs when a state is picked in the dialog, before any save. An accepted date that is already
    // present stays, and r.state itself is not touched here.
    if (state == klqsAccepted && r.date_accepted.days() == 0.0)
        r.date_accepted = Today();
    else if (state == klqsDeclined)
        r.date_accepted = 0;
}

// ---- checks

TKLQuoteSaveCheck KLQuoteDialogCheckSave(const TKLQuoteData &r, const QStringList &extraTexts, TKLADConnection *adc)
{
    // The first failure ends the check, so the user sees one message at a time. The result carries
    // a number, the control concerned, a caption and a message; the untouched default stands for
    // passed.
    TKLQuoteSaveCheck check;
    // A template needs neither client, recipient nor a unique number, but its texts are still
    // tested below.
    if (!r.istemplate) {
        if (!isSetKey(r.client_nr)) {
            check = {1, QStringLiteral("cbClient"), kCheckCaption,
                     QStringLiteral("Bitte geben Sie erst noch einen Kunden an.")};
            return check;
        }
        if (!isSetKey(r.contact_nr)) {
            check = {2, QStringLiteral("cbRecepient"), kCheckCaption,
                     QStringLiteral("Bitte geben Sie erst noch einen Empfänger an.")};
            return check;
        }
        if (KLQuotenumberExists(r.quotenumber, r.quote_nr, adc)) {
            check = {3, QStringLiteral("edQuoteNumber"), QStringLiteral("Angebotsnummer bereits vergeben"),
                     QStringLiteral("Die Angebotsnummer \"%1\" wurde bereits vergeben. Bitte wählen Sie eine andere.")
                         .arg(r.quotenumber)};
            return check;
        }
    }
    const QStringList texts = recordTexts(r) + extraTexts;
    for (const QString &text : texts) {
        if (!KLDBServerCanHoldText(text, KLDBGetDatabasetype(adc))) {
            // The control name stays empty because the text may come from any field, including the
            // extra ones the record does not know.
            check = {4, QString(), kCheckCaption,
                     QStringLiteral("Der Text enthält Zeichen, die die Datenbank nicht speichern kann.")};
            return check;
        }
    }
    return check;
}

// ---- state and lock rules

void KLQuoteDialogApplySaveRules(TKLQuoteData &r, const TKLQuoteData &stored, TDateTime today)
{
    // These rules only set the lock. If the stored record was already locked they are skipped, so
    // a lock the user has just removed is not put back here.
    if (!stored.isreadonly) {
        // The first print date locks the quote; later prints find a date already stored and do not
        // lock it again.
        if (stored.date_printed.days() == 0.0 && r.date_printed.days() != 0.0)
            r.isreadonly = true;
        // Moving on from offered to accepted, declined or finished locks the quote, while going
        // back to in progress leaves it open for editing.
        if (stored.state == klqsOffered && r.state != klqsOffered && r.state != klqsInProgress)
            r.isreadonly = true;
    }
    // Dates follow a change of state only. Saving an accepted quote again next week keeps its
    // original accepted date.
    if (r.state == stored.state)
        return;
    switch (r.state) {
    case klqsOffered:
        r.date_accepted = 0;
        r.date_declined = 0;
        break;
    case klqsAccepted:
        r.date_accepted = today;
        r.date_declined = 0;
        break;
    case klqsDeclined:
        r.date_accepted = 0;
        r.date_declined = today;
        r.date_reminder = 0;
        break;
    // The accepted date is kept, and the lock is set even if the block above was skipped because
    // the stored record was locked.
    case klqsFinished:
        r.date_declined = 0;
        r.date_reminder = 0;
        r.isreadonly = true;
        break;
    case klqsInProgress:
        r.date_declined = 0;
        break;
    default: break;
    }
}

QString KLQuoteDialogSubjectFromItem(const QString &itemText)
{
    QString text = itemText;
    text.remove(QStringLiteral("\\r"));
    return text.trimmed();
}

// ---- enabling

TKLQuoteDialogStatus KLQuoteDialogStatus(const TKLQuoteDialogStatusInput &in)
{
    TKLQuoteDialogStatus s;
    // Does not depend on the lock itself, otherwise a locked quote could never be unlocked.
    s.lockEnabled = in.rightEdit && !in.isTemplate;
    s.headEnabled = in.rightEdit && !in.locked;
    s.itemsReadOnly = in.locked || !in.rightEdit;
    s.lockHint = in.locked ? QStringLiteral("Angebot ist Schreibgeschützt")
                           : QStringLiteral("Angebot ist nicht Schreibgeschützt");
    const bool hasRows = in.itemRows > 0;
    // The two conversions differ at the ends: a finished quote can still become an invoice but not
    // a project, and one in progress can become a project but not an invoice.
    s.convertToInvoiceEnabled = !in.isTemplate && hasRows &&
                                (in.state == klqsOffered || in.state == klqsAccepted || in.state == klqsFinished);
    s.convertToProjectEnabled = !in.isTemplate && hasRows &&
                                (in.state == klqsInProgress || in.state == klqsOffered || in.state == klqsAccepted);
    s.reminderEnabled = in.date_reminder.days() != 0.0 && !in.locked && in.rightEdit;
    // Compares whole days, so a reminder for today at 15:00 is already overdue at 08:00. An
    // accepted or never printed quote is not reported.
    s.reminderOverdue = in.date_accepted.days() == 0.0 && in.date_reminder.days() != 0.0 &&
                        DateOf(in.today).days() >= DateOf(in.date_reminder).days() && in.date_printed.days() != 0.0;
    // A template is identified by its name, a quote by its number and date, so different fields
    // are mandatory.
    if (in.isTemplate)
        s.okEnabled = in.rightEdit && !in.quotename.trimmed().isEmpty();
    else
        s.okEnabled = in.rightEdit && !in.quotenumber.trimmed().isEmpty() && in.quotedate.days() != 0.0;
    // Saving needs a change as well, while OK is also available on an unmodified quote.
    s.saveEnabled = in.modified && s.okEnabled;
    return s;
}

// Old endings are removed before the current ones are added, so the function can be fed its own
// result. "X - (Angebot ist Schreibgeschützt) (*)" with locked false and modified true gives "X
// (*)".
QString KLQuoteDialogTitle(const QString &title, bool locked, bool modified)
{
    const QString lockEnding = QStringLiteral(" - (Angebot ist Schreibgeschützt)");
    const QString modifiedEnding = QStringLiteral(" (*)");
    QString t = title;
    // Repeats until a pass removes nothing, which also strips the endings when they stand in the
    // opposite order or more than once.
    for (bool again = true; again;) {
        again = false;
        for (const QString &ending : {modifiedEnding, lockEnding}) {
            if (t.endsWith(ending)) {
                t.chop(ending.size());
                again = true;
            }
        }
    }
    if (locked)
        t += lockEnding;
    if (modified)
        t += modifiedEnding;
    return t;
}

// ---- the save

QString KLQuoteDialogReminderText(const TKLQuoteData &r, TKLADConnection *adc)
{
    // The four texts go into one arg() call, so a "%1" inside the quote name is not replaced by a
    // later argument.
    return QStringLiteral("[%1] %2 %3 (%4)")
        .arg(r.quotenumber, DateToStr(r.quotedate), r.quotename, KLGetClientname(r.client_nr, false, adc));
}

// The caller reads the outcome from the result: refused for a missing right, check for bad input,
// writeResult or itemsFailed for a failed write, and ok once everything is done.
TKLQuoteSaveResult KLQuoteDialogSave(TKLObjectQuoteDB &quote, const TKLQuoteSaveRequest &request)
{
    TKLQuoteSaveResult result;
    TKLQuoteData &r = quote.fields;
    if (!KLHasRight(QString::fromUtf16(KLRightQuoteEdit))) {
        result.refused = true;
        return result;
    }
    result.check = KLQuoteDialogCheckSave(r, request.extraTexts, quote.adc);
    if (!result.check.passed()) {
        ShowMessageOwner(request.owner, result.check.message, result.check.caption, TMsgDlgType::mtInformation,
                         QStringLiteral("icoInfo"));
        return result;
    }
    TKLADConnection *adc = KLDBConnectionOrMain(quote.adc);
    if (!adc)
        return result;

    // A failed save leaves the object as the dialog handed it over.
    const TKLQuoteData before = r;
    const TKLQuoteData beforeUnmodified = quote.fields_unmodified;
    const QString beforeSnapshot = quote.UnmodifiedData;
    // All three belong together: putting back the fields alone would leave them compared with the
    // wrong unmodified state. This also undoes the trimming, the number and the lock set below.
    const auto restore = [&] {
        r = before;
        quote.fields_unmodified = beforeUnmodified;
        quote.UnmodifiedData = beforeSnapshot;
    };

    // A zero lastchange marks a record that was never written.
    const bool firstSave = r.lastchange.days() == 0.0;
    // Only an untouched proposal is replaced. With "1007" proposed, leaving "1007" takes a number
    // from the series, while typing "A-1" keeps "A-1".
    const bool takeFromSeries = firstSave && !r.istemplate && !request.proposedNumber.isEmpty() &&
                                r.quotenumber.trimmed() == request.proposedNumber.trimmed();
    if (r.quotename.trimmed().isEmpty() && !request.firstItemText.isEmpty())
        r.quotename = KLQuoteDialogSubjectFromItem(request.firstItemText);
    r.quotename = r.quotename.trimmed();
    r.quotenumber = r.quotenumber.trimmed();
    // Must run before the write, while fields_unmodified still holds the stored state; after the
    // commit both copies are equal and no transition would be seen.
    KLQuoteDialogApplySaveRules(r, quote.fields_unmodified, Today());
    if (r.istemplate && !isSetKey(r.client_nr))
        r.client_nr = KLNoneKeyText();

    TKLQuoteData written;
    // Number, record and items share this transaction. Each step returns false on failure, so the
    // quote is not committed without its items.
    const bool committed = KLDBRunInTransaction(
        *adc,
        [&] {
            if (takeFromSeries) {
                const QString number = KLReserveNextQuotenumber(nullptr, adc);
                if (number.isEmpty())
                    return false;
                r.quotenumber = number;
                result.numberTaken = true;
            }
            result.writeResult = KLWriteKeepingStampOnFailure(quote);
            if (result.writeResult != KLObjResultOk)
                return false;
            written = r;
            // Set until the items are in (a failing write may also raise).
            result.itemsFailed = true;
            // Without a callback there are no items to post, and the save counts as complete.
            if (request.postItems && !request.postItems(*adc, r.quote_nr))
                return false;
            result.itemsFailed = false;
            return true;
        },
        true);
    // writeResult and itemsFailed stay set for the caller to tell the causes apart; only
    // numberTaken is withdrawn, since the record no longer carries that number.
    if (!committed) {
        restore();
        result.numberTaken = false;
        return result;
    }
    result.written = true;
    // The record as written, whatever the item posting's callers did meanwhile.
    r = written;
    // Makes the written record the basis for the next save, so its state and print date are
    // compared with these values.
    quote.fields_unmodified = written;
    quote.TakeSnapshot();
    // Comes after the commit so that no reminder is written for a quote that was not saved.
    // Templates get none.
    if (!r.istemplate && request.writeReminder)
        request.writeReminder(KLQuoteDialogReminderText(r, adc));
    KLItemChanged(klitQuote, klicsUpdateAndKeepSelection, r.quote_nr, QString(), request.sender);
    result.ok = true;
    return result;
}

// The first page and unknown pages share the default, where a quote that was never saved gets the
// topic on creating one.
QString KLQuoteDialogHelpTopic(int page, bool neverSaved)
{
    switch (page) {
    case 1: return QStringLiteral("quote_edit_text_before.htm");
    case 2: return QStringLiteral("quote_edit_text_after.htm");
    case 3: return QStringLiteral("quote_edit_userdefined_fields.htm");
    default: return neverSaved ? QStringLiteral("quote_new.htm") : QStringLiteral("quote_edit.htm");
    }
}

} // namespace kl
