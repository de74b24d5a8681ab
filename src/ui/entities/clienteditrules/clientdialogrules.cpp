/*
 * Prepares, checks and saves the record of the client dialog, and answers what its controls should
 * show meanwhile. A new record gets its defaults and a first snapshot in KLClientDialogInitNew.
 * KLClientDialogRunSave then asks KLClientDialogCheckSave, which shows the messages and questions,
 * and goes on to KLClientDialogSave only when that passes; the save does not repeat those checks.
 * The save writes categories and client in one transaction, takes a new snapshot, remembers three
 * values as the user's defaults for the next new client and announces the change. Throughout, a
 * lastchange of 0 marks a client that was never saved.
 */
#include "clientdialogrules.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "configuration.h"
#include "modelsql.h"
#include "rights.h"
#include "users.h"

#include <iterator>

namespace kl {

namespace {

const QString &inputCheckCaption()
{
    static const QString caption = QStringLiteral("Eingabeprüfung");
    return caption;
}

const QString &mandatoryCaption()
{
    static const QString caption = QStringLiteral("Pflichteingabe");
    return caption;
}

const QString &duplicateCaption()
{
    static const QString caption = QStringLiteral("Kunde bereits vorhanden");
    return caption;
}

QString dialogSection() { return QString::fromUtf16(KLClientDialogSection); }
// These keys are written after each successful save and read for each new client, so a new client
// starts with the values of the one the user saved last.
const QString kHasVatKey = QStringLiteral("Fields.hasvat");
const QString kBillingUnitKey = QStringLiteral("Fields.BillingUnit");
const QString kPriceKey = QStringLiteral("Fields.priceperbillingunit");

// For stops that come before any question: the flags for asked questions keep their defaults.
TKLClientSaveCheckResult stopped(TKLClientSaveStop stop, const QString &focus)
{
    TKLClientSaveCheckResult result;
    result.stop = stop;
    result.focus = focus;
    return result;
}

} // namespace

QString KLClientDialogNewCaption() { return QStringLiteral("Neuen Kunden anlegen"); }

// Accepts a whole number from 1 up, with blanks around it: " 42 " gives 42, while "0", "-3", "12a"
// and a number too large for int are refused. On refusal clientid keeps its old value.
bool KLClientNumberFromText(const QString &text, int &clientid)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1)
        return false;
    clientid = value;
    return true;
}

// One above the highest number of the live clients: 1, 2 and 7 give 8, so gaps are not filled, and
// the number of a cancelled client can come up again. It is a proposal that reserves nothing.
int KLClientDialogNextClientid(TKLADConnection *adc)
{
    return int(KLModelFirstNumber(adc,
                                  QStringLiteral("select max(Clientid)+1 as clientid from clients where storniert is null"),
                                  {}, 1));
}

void KLClientDialogInitNew(TKLObjectClientDB &client, QString &key)
{
    client.Clear();
    // A key chosen by the caller is kept; an empty one is replaced, and the caller gets the new
    // key back through the reference.
    if (key.isEmpty())
        key = NewGuidString();
    TKLClientData &r = client.fields;
    r.client_nr = key;
    r.clientid = KLClientDialogNextClientid(client.adc);
    r.datecreated = Today();
    r.creator_nr = KLCurrentUserNr();
    r.active = true;
    r.relationstate = 0;
    r.billingunit = 60;
    r.created_workgroup_nr = KLCurrentUser().mainWorkgroupNr;
    const QString section = dialogSection();
    r.hasvat = KLReadUserParam(section, kHasVatKey, TVariant(r.hasvat)).toBool();
    r.billingunit = KLReadUserParam(section, kBillingUnitKey, TVariant(60)).toInt();
    // The price is held as a whole number of ten-thousandths, while the setting is a plain
    // decimal: 12.5 becomes 125000. Rounding is needed because the product of doubles can land
    // just beside the whole number. KLClientDialogSave divides by the same factor.
    r.priceperbillingunit.value =
        qRound64(KLReadUserParam(section, kPriceKey, TVariant(0.0)).toDouble() * 10000.0);
    if (const TConfiguration *config = KLConfiguration())
        r.currency_lcid = config->currency_lcid;
    // Has to come last, so that the defaults above belong to the baseline and do not count as
    // input of the user.
    client.TakeSnapshot();
}

TKLClientDialogStatus KLClientDialogStatus(const TKLClientDialogStatusInput &in)
{
    TKLClientDialogStatus s;
    const QString name = in.name.trimmed();
    const QString number = in.number.trimmed();
    int clientid = 0;
    s.nameMandatory = name.isEmpty();
    s.numberMandatory = number.isEmpty();
    // An empty number is reported as mandatory and not as invalid too, so the two marks exclude
    // each other.
    s.numberInvalid = !number.isEmpty() && !KLClientNumberFromText(number, clientid);
    // Looks only at whether something was typed. A number such as "abc" is flagged as invalid but
    // still enables the pages and the save button; KLClientDialogCheckSave then stops it with a
    // message.
    s.pagesEnabled = !name.isEmpty() && !number.isEmpty();
    // A client that was never saved can be saved without any change, since its defaults alone are
    // worth a record.
    s.saveEnabled = s.pagesEnabled && in.mayEdit && (in.changed || in.neverSaved || in.categoriesChanged);
    s.contactAddEnabled = !in.neverSaved;
    s.contactEditEnabled = in.hasMainContact;
    s.hintVisible = in.neverSaved && s.saveEnabled;
    s.cancelCaption = in.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

TKLClientCallProjectState KLClientCallProjectState(bool active, bool projectChosen)
{
    // At most one of the last two values is set: an inactive call gives three times false, an
    // active one without a project true, true, false, and with a project true, false, true.
    return {active, active && !projectChosen, active && projectChosen};
}

QString KLClientDialogHelpTopic(int page)
{
    // Ordered by page value, so a new page needs its entry at the same position. Page 8 gives
    // client_edit_invoices.htm; an empty suffix or a page outside the array gives client_edit.htm.
    static const char *const suffixes[] = {"_contacts", "_notes",    "_projects", "_todos",   "_times",
                                           "_history",  "_documents", "_projectitems", "_invoices", "_quotes",
                                           "_cti",      "_general",  "_additional", "",        "_contingents"};
    const char *suffix = page >= 0 && page < int(std::size(suffixes)) ? suffixes[page] : "";
    return QStringLiteral("client_edit") + QLatin1String(suffix) + QStringLiteral(".htm");
}

QString KLClientDialogCaption(const QString &caption, bool modified)
{
    QString text = caption;
    const QString mark = QStringLiteral(" (*)");
    // An existing mark is removed first, so the function can be fed its own result again and again
    // without piling up marks.
    if (text.endsWith(mark))
        text.chop(mark.size());
    return modified ? text + mark : text;
}

TDateTime KLClientRelationStateDate(int chosen, int current, int stored, TDateTime shownDate, TDateTime storedDate,
                                    TDateTime today)
{
    // Picking another state dates it today, and going back to the stored state restores its date.
    // With state 1 stored on 3 March, picking 2 gives today; picking 1 again, while today is
    // shown, skips this branch and returns 3 March below. The time of day is left out of the
    // comparison, so a shown date of today with a time is kept.
    if (chosen != current && DateOf(shownDate) != DateOf(today))
        return DateOf(today);
    if (chosen == stored)
        return storedDate;
    return shownDate;
}

bool KLClientNameUsedByOther(const QString &name, const QString &client_nr, TKLADConnection *adc)
{
    // The client's own key is excluded, so saving a stored client under its unchanged name does
    // not count as a duplicate. Cancelled clients do not block a name. What counts as equal, for
    // instance in upper and lower case, is up to the database's comparison.
    return KLModelFirstNumber(adc,
                              QStringLiteral("select count(*) as anzahl from clients where storniert is null and "
                                             "clientname = :name and client_nr <> :client"),
                              {{QStringLiteral("name"), name}, {QStringLiteral("client"), client_nr}}) > 0;
}

bool KLClientNumberUsedByOther(int clientid, const QString &client_nr, TKLADConnection *adc)
{
    return KLModelFirstNumber(adc,
                              QStringLiteral("select count(*) as anzahl from clients where storniert is null and "
                                             "clientid = :id and client_nr <> :client"),
                              {{QStringLiteral("id"), clientid}, {QStringLiteral("client"), client_nr}}) > 0;
}

TKLClientSaveCheckResult KLClientDialogCheckSave(void *owner, const QString &client_nr, const QString &name,
                                                 const QString &numberText, TKLADConnection *adc)
{
    const QString trimmedName = name.trimmed();
    const QString number = numberText.trimmed();
    const QString nameEdit = QStringLiteral("edClientname");
    const QString numberEdit = QStringLiteral("edClientid");
    // The checks without database access come first, so the duplicate queries run only with a name
    // and a usable number.
    if (trimmedName.isEmpty()) {
        ShowMessageOwner(owner, QStringLiteral("Bitte geben Sie erst einen Kundennamen ein."), mandatoryCaption(),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return stopped(TKLClientSaveStop::NameEmpty, nameEdit);
    }
    if (number.isEmpty()) {
        ShowMessageOwner(owner, QStringLiteral("Bitte geben Sie erst eine Kundennummer ein."), mandatoryCaption(),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return stopped(TKLClientSaveStop::NumberEmpty, numberEdit);
    }
    int clientid = 0;
    // Text that is no whole number, such as "12a", ends here too, not just zero and negative
    // numbers.
    if (!KLClientNumberFromText(number, clientid)) {
        ShowMessageOwner(owner, QStringLiteral("Kundennummern <= 0 sind nicht zulässig."), inputCheckCaption(),
                         TMsgDlgType::mtError);
        return stopped(TKLClientSaveStop::NumberInvalid, numberEdit);
    }
    TKLClientSaveCheckResult result;
    // The name as typed is what is stored, so it is what is compared.
    if (KLClientNameUsedByOther(name, client_nr, adc)) {
        // Set before the answer is known, so the caller can tell that the user was asked even when
        // the answer was yes. A yes leaves stop at its default.
        result.nameQuestionAsked = true;
        const QString text =
            QStringLiteral("Es ist bereits ein anderer Kunde mit dem Namen \"%1\" in der Datenbank vorhanden.\r\r"
                           "Wollen Sie den in Bearbeitung befindlichen Kunden trotzdem unter diesem Namen speichern?")
                .arg(name);
        if (!AskWarningYesNo(text, duplicateCaption(), QString::fromUtf16(KLClientNameDuplicateQuestionKey), owner)) {
            result.stop = TKLClientSaveStop::NameDuplicate;
            result.focus = nameEdit;
        }
        return result;
    }
    if (KLClientNumberUsedByOther(clientid, client_nr, adc)) {
        result.numberQuestionAsked = true;
        const QString text =
            QStringLiteral("Es ist bereits ein anderer Kunde mit der Kundennummer \"%1\" in der Datenbank vorhanden.\r\r"
                           "Wollen Sie den in Bearbeitung befindlichen Kunden trotzdem unter dieser Kundennummer "
                           "speichern?")
                .arg(number);
        if (!AskWarningYesNo(text, duplicateCaption(), QString::fromUtf16(KLClientNumberDuplicateQuestionKey), owner)) {
            result.stop = TKLClientSaveStop::NumberDuplicate;
            result.focus = numberEdit;
        }
    }
    return result;
}

TKLClientSaveResult KLClientDialogSave(TKLObjectClientDB &client, const TKLClientSaveRequest &request)
{
    TKLClientSaveResult result;
    TKLClientData &r = client.fields;
    // Must be read before the write, which stamps the record.
    const bool neverSaved = r.lastchange == 0;
    // The security level is asked only for a stored client; a new one has no row yet that could
    // carry a level.
    if (!KLHasRight(QString::fromUtf16(clientdialogrights::ClientEdit)) ||
        (!neverSaved && !KLCheckSecuritylevel(nullptr, klslkClient, r.client_nr, true))) {
        result.refused = true;
        return result;
    }
    // The categories join the transaction only on the connection they are written on.
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return result;
    if (!client.adc)
        client.adc = adc;
    // A new client is written even if nothing differs from its snapshot, because otherwise its
    // defaults would never reach the database.
    const bool writeClient = neverSaved || client.HasChanged();
    const bool writeCategories = request.categoriesChanged;
    // The write stamps and completes the record; a failed save gives it back as typed.
    const TKLClientData typed = r;
    QString failure;
    const bool ok = KLDBRunInTransaction(*adc, [&] {
        // Categories and client stand or fall together: returning false from either step reports
        // the whole transaction as failed.
        if (writeCategories && !KLSaveClientCategories(request.categories, r.client_nr))
            return false;
        if (writeClient) {
            // The exception is caught inside the transaction body and only its text is kept, so
            // the error box appears after the transaction has ended and does not hold it open
            // while the user reads.
            try {
                result.writeResult = client.WriteToDB(true);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
                return false;
            }
            // A refusal without an exception shows no message here; the caller finds the reason in
            // writeResult.
            if (result.writeResult != KLObjResultOk)
                return false;
        }
        return true;
    }, true);
    if (!ok) {
        // Undoes the stamp as well. A new client that kept it would pass for a stored one at the
        // next attempt.
        r = typed;
        if (!failure.isEmpty())
            ShowErrorBox(KLDBExecErrorBoxText(failure, QString()), QStringLiteral("Datenbankfehler"));
        return result;
    }
    result.ok = true;
    result.categoriesWritten = writeCategories;
    result.clientWritten = writeClient;
    // From here on the saved values are the baseline for later changes.
    client.TakeSnapshot();
    const QString section = dialogSection();
    // Remembered only after a successful save, so values from a failed or abandoned entry do not
    // become defaults.
    KLWriteUserParam(section, kHasVatKey, TVariant(r.hasvat));
    KLWriteUserParam(section, kBillingUnitKey, TVariant(r.billingunit));
    KLWriteUserParam(section, kPriceKey, TVariant(double(r.priceperbillingunit.value) / 10000.0));
    // Sent once the data is stored, so lists that reload on it read the new state.
    KLItemChanged(klitClient, klicsUpdateAndKeepSelection, r.client_nr, QString(), request.sender);
    return result;
}

TKLClientSaveOutcome KLClientDialogRunSave(void *owner, TKLObjectClientDB &client, const QString &numberText,
                                           const TKLClientSaveRequest &request)
{
    TKLClientSaveOutcome outcome;
    // The number is checked as typed, but the save writes client.fields.clientid. The caller has
    // to set that field from the same text first.
    outcome.check = KLClientDialogCheckSave(owner, client.fields.client_nr, client.fields.clientname, numberText,
                                            client.adc);
    if (outcome.check.passed())
        outcome.save = KLClientDialogSave(client, request);
    return outcome;
}

QList<TKLClientTextLimit> KLClientDialogTextLimits()
{
    return {{"clientname", 100}, {"clientreference", 20}, {"vatid", 18},    {"keywords", 80},
            {"paymentterms", 120}, {"iban", 40},          {"bic", 20},      {"leitwegid", 25},
            {"creditorid", 20},  {"userdefined", 40}};
}

// The column name must match exactly, including case: "vatid" gives 18. The result 0 means that no
// limit is listed, not that the field must stay empty.
int KLClientDialogTextLimit(const char *column)
{
    for (const TKLClientTextLimit &limit : KLClientDialogTextLimits())
        if (qstrcmp(limit.column, column) == 0)
            return limit.length;
    return 0;
}

namespace {

// The one-line input form of the category buttons; false for cancel or a blank name.
bool askCategoryName(void *owner, const QString &caption, QString &name)
{
    TTextQuery query;
    query.caption = caption;
    query.label = QStringLiteral("Bezeichnung");
    query.maxLength = 80; // clientcategory.categoryname
    query.owner = owner;
    const std::shared_ptr<Notifier> notifier = CurrentNotifier();
    // Without a notifier nobody can be asked, which counts as cancel. The name goes in as the
    // preset and comes back as typed; blanks around it are not removed, only a name made of
    // nothing else is refused.
    return notifier && notifier->askText(query, name) && !name.trimmed().isEmpty();
}

// A category statement; a failure shows the database error and gives false.
bool runCategoryStatement(const QString &sql, const QVariantList &values)
{
    try {
        return KLDBExecSQLParams(sql, values);
    } catch (const std::exception &e) {
        ShowErrorBox(KLDBExecErrorBoxText(QString::fromUtf8(e.what()), sql), QStringLiteral("Datenbankfehler"));
        return false;
    }
}

} // namespace

bool KLClientDialogNewCategory(void *owner)
{
    // The preset is a valid name, so confirming it unchanged creates a category called that.
    QString name = QStringLiteral("Neue Kategorie");
    if (!askCategoryName(owner, QStringLiteral("Neue Kategorie anlegen"), name))
        return false;
    return runCategoryStatement(QStringLiteral("insert into clientcategory (categoryname, clientcategory_nr, lastchange, "
                                               "active) values (?, ?, :utcnow, 1)"),
                                {name, NewGuidString()});
}

bool KLClientDialogRenameCategory(void *owner, const QString &clientcategory_nr)
{
    // Checked before the question, so the user does not type a name that has no category to go to.
    if (!KLKeyUsable(clientcategory_nr, u"Kategorie ändern", TKLKeyUse::MustBeSet))
        return false;
    // The current name is the preset, so a small correction does not need the whole name typed
    // again.
    QString name = KLModelFirstValue(nullptr,
                                     QStringLiteral("select categoryname from clientcategory where clientcategory_nr = :k"),
                                     {{QStringLiteral("k"), clientcategory_nr}});
    if (!askCategoryName(owner, QStringLiteral("Kategorie ändern"), name))
        return false;
    // The values bind in the order of the question marks, name first and key second; swapped, the
    // condition would compare the key column with the name.
    return runCategoryStatement(QStringLiteral("update clientcategory set categoryname = ?, lastchange = :utcnow "
                                               "where clientcategory_nr = ?"),
                                {name, clientcategory_nr});
}

bool KLClientDialogPageChangeAllowed(void *owner, bool neverSaved, bool visible, bool noEvents,
                                     const std::function<bool()> &save)
{
    // Page changes made by the program, while the dialog is still hidden or being filled, pass
    // without a question, as do those of a client that is already stored.
    if (!visible || noEvents || !neverSaved)
        return true;
    const QString text = QStringLiteral(
        "Sie haben Änderungen an den Basisdaten des Kunden vorgenommen. Sie müssen diese erst speichern um fortfahren "
        "zu können.\r\n\r\nWollen Sie die Änderungen nun speichern?");
    if (!AskYesNoQuestion(owner, text, QStringLiteral("Änderungen speichern"), TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoSave"), mrYes, QString::fromUtf16(KLClientPageChangeQuestionKey)))
        return false;
    try {
        // The page changes only if the save succeeded. An empty function counts as a failed save,
        // since calling it would throw.
        return save && save();
    } catch (const std::exception &e) {
        // The exception ends here as a message, so the caller sees a plain refusal and stays on
        // its page.
        ShowMessageOwner(owner, QString::fromUtf8(e.what()), QStringLiteral("Fehler"), TMsgDlgType::mtError);
        return false;
    }
}

} // namespace kl
