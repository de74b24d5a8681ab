/*
 * Supplies the logic behind the task dialog's pages: captions, visibility, which page to open,
 * which lists to read, and the SQL behind them. Facts about modules, rights and the task become a
 * set of page states, and the page choice and the list reading work from those states. Commands
 * that need a stored task pass through one gate that can offer to save first. The last part builds
 * the combo box queries and creates a task package after a rights check. Apart from that insert
 * and the caller's own save function, the code only reads or computes.
 */
#include "taskeditpages.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kloutlook.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "taskeditform.h"

namespace kl {

// ---- captions

QString KLTodoEditPageCaption(int page)
{
    // The page arrives as a plain int, so a number outside the enum is possible and gives an empty
    // caption.
    switch (page) {
    case int(TKLTodoEditPage::Text): return QStringLiteral("Text");
    case int(TKLTodoEditPage::Notizen): return QStringLiteral("Notizen");
    case int(TKLTodoEditPage::Anhaenge): return QStringLiteral("Anhänge");
    case int(TKLTodoEditPage::Zeiten): return QStringLiteral("Zeiten");
    case int(TKLTodoEditPage::Benutzerdefiniert): return QStringLiteral("Benutzerdefinierte Felder");
    case int(TKLTodoEditPage::EMail): return QStringLiteral("E-Mail");
    default: return QString();
    }
}

QString KLTodoEditListPageCaption(TKLTodoEditPage page, int rows)
{
    QString caption = KLTodoEditPageCaption(int(page));
    // Only these three pages carry a row count; the others return before the trailing blank is
    // added.
    if (page != TKLTodoEditPage::Notizen && page != TKLTodoEditPage::Anhaenge && page != TKLTodoEditPage::Zeiten)
        return caption;
    // Three notes give "Notizen (3) ", none give "Notizen ": the blank at the end stays either
    // way.
    if (rows > 0)
        caption += QStringLiteral(" (%1)").arg(rows);
    return caption + u' ';
}

// ---- visibility

TKLTodoPageFacts KLCurrentTodoPageFacts()
{
    // The template flag and the e-mail document flag are not filled here; the caller has to set
    // both before KLTodoPageStates reads them.
    TKLTodoPageFacts f;
    // Without a configuration object both module flags keep their initial values.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        f.notesModule = sys->ModuleActiveNotes;
        f.documentsModule = sys->ModuleActiveDMS;
    }
    f.rightNotesView = KLHasRight(QString::fromUtf16(KLRightTodoNotesView));
    // the shell preview of stored e-mails needs Outlook, which this platform
    // does not have: the check answers no
    f.outlookReachable = CheckOutlookAvailable(false);
    return f;
}

TKLTodoPageStates KLTodoPageStates(const TKLTodoPageFacts &f)
{
    TKLTodoPageStates st;
    // A template loses the notes, attachments and times pages whatever the modules and rights say.
    // The e-mail page does not depend on this flag.
    const bool task = !f.isTemplate;
    st.Visible[std::size_t(TKLTodoEditPage::Text)] = true;
    st.Visible[std::size_t(TKLTodoEditPage::Notizen)] = task && f.notesModule && f.rightNotesView;
    st.Visible[std::size_t(TKLTodoEditPage::Anhaenge)] = task && f.documentsModule;
    st.Visible[std::size_t(TKLTodoEditPage::Zeiten)] = task;
    st.Visible[std::size_t(TKLTodoEditPage::Benutzerdefiniert)] = true;
    st.Visible[std::size_t(TKLTodoEditPage::EMail)] = f.hasEmailDocument && f.outlookReachable;
    return st;
}

// Turns a requested page number into one that can be shown. The range test comes before the array
// access, so a negative or too large number is harmless and leads to the first visible page.
int KLTodoEditUsablePage(const TKLTodoPageStates &states, int requested)
{
    // A hidden e-mail page goes straight to page 0, without the search for the first visible one.
    if (requested == int(TKLTodoEditPage::EMail) && !states.visible(TKLTodoEditPage::EMail))
        return 0;
    if (requested >= 0 && requested < KLTodoEditPageCount && states.Visible[std::size_t(requested)])
        return requested;
    for (int page = 0; page < KLTodoEditPageCount; ++page)
        if (states.Visible[std::size_t(page)])
            return page;
    return 0;
}

int KLTodoEditPageAfterHide(const TKLTodoPageStates &states, int active)
{
    // Unlike KLTodoEditUsablePage, the fallback is page 0 without a look at whether that page is
    // visible.
    return active >= 0 && active < KLTodoEditPageCount && states.Visible[std::size_t(active)] ? active : 0;
}

// A list is read at display only if its page is visible and the task's stored figure promises
// content. Times have no row count here, so the minutes stand in: entries adding up to 0 minutes
// do not cause a read.
TKLTodoListsAtDisplay KLTodoListsReadAtDisplay(const TKLTodoPageStates &states, int notecount, int attachmentcount,
                                               int minutesNeeded)
{
    TKLTodoListsAtDisplay lists;
    lists.notes = states.visible(TKLTodoEditPage::Notizen) && notecount > 0;
    lists.documents = states.visible(TKLTodoEditPage::Anhaenge) && attachmentcount > 0;
    lists.times = states.visible(TKLTodoEditPage::Zeiten) && minutesNeeded > 0;
    return lists;
}

TKLTodoListBinding KLTodoListBinding(TKLTodoPageList list, const QString &todo_nr, const QString &project_nr)
{
    TKLTodoListBinding b;
    b.MasterTodo_Nr = todo_nr;
    // The times list is bound by the task alone; its project key stays as constructed.
    if (list != TKLTodoPageList::Times)
        b.MasterProject_Nr = project_nr;
    return b;
}

// ---- commands that need a saved task

bool KLTodoCommandNeedsSavedTask(TKLTodoPageList list, int command)
{
    switch (list) {
    case TKLTodoPageList::Notes:
    case TKLTodoPageList::Times: return command == 0;
    // For an unsaved task, document command 18 is held back while 19 runs.
    case TKLTodoPageList::Documents: return command == 18 || command == 20 || command == 24;
    }
    return false;
}

bool KLTodoCommandCancelledUnsaved(TKLTodoPageList list, int command, bool saved)
{
    return !saved && KLTodoCommandNeedsSavedTask(list, command);
}

TKLTodoQuestion KLTodoNeedsSavedQuestion(TKLTodoPageList list)
{
    TKLTodoQuestion q;
    const QString what = list == TKLTodoPageList::Notes ? QStringLiteral("Notizen") : QStringLiteral("Anhänge");
    q.text = QStringLiteral("Sie müssen die Aufgabe erst speichern bevor Sie %1 anhängen können.\r\n\r\n"
                            "Wollen Sie die Änderungen nun speichern?")
                 .arg(what);
    q.caption = QStringLiteral("Änderungen speichern");
    q.icon = QStringLiteral("icoSave");
    q.dontAskKey = QString::fromUtf16(KLTodoNeedsSavedDontAskKey);
    return q;
}

// True means the caller may run the command now. After the question the answer is false even when
// saving succeeded, so the command does not continue by itself and has to be started again.
bool KLTodoListCommandMayRun(void *owner, TKLTodoPageList list, int command, bool saved,
                             const std::function<void()> &save)
{
    if (!KLTodoCommandCancelledUnsaved(list, command, saved))
        return true;
    const TKLTodoQuestion q = KLTodoNeedsSavedQuestion(list);
    if (AskYesNoQuestion(owner, q.text, q.caption, TMsgDlgType::mtConfirmation, q.icon, mrYes, q.dontAskKey) &&
        save) {
        // A failed save is reported here and does not reach the caller as long as the exception
        // derives from std::exception; other types pass through.
        try {
            save();
        } catch (const std::exception &e) {
            ShowErrorBox(QString::fromUtf8(e.what()));
        }
    }
    return false;
}

// ---- the e-mail document

TKLTodoStatement KLTodoDocumentLinksSQL(const QString &todo_nr)
{
    // ordered so that "the first link" is the same on every server
    return {QStringLiteral("select document_nr from documentprojects where todo_nr = :todo_nr and storniert is null "
                           "order by date_created, documentproject_nr"),
            {{QStringLiteral("todo_nr"), todo_nr}}};
}

TKLTodoStatement KLTodoMsgFilenameSQL(const QString &document_nr)
{
    // Both sides of the comparison are upper case, so "Offer.msg" and "OFFER.MSG" match alike.
    return {QStringLiteral("select filename from documents where document_nr = :document_nr and storniert is null "
                           "and upper(filename) like :msg_pattern"),
            {{QStringLiteral("document_nr"), document_nr}, {QStringLiteral("msg_pattern"), QStringLiteral("%.MSG")}}};
}

// Only the first link decides: if it is a PDF and the second a .msg file, the result is empty. A
// count of 0 or less ends the method before any query.
QString KLTodoEmailDocument(const QString &todo_nr, int attachmentcount, TKLADConnection *adc)
{
    if (attachmentcount <= 0 || !KLKeyUsable(todo_nr, u"KLTodoEmailDocument", TKLKeyUse::MustBeSet))
        return QString();
    const TKLTodoStatement links = KLTodoDocumentLinksSQL(todo_nr);
    const auto first = KLDBOpenSQLParams(links.sql, links.params, true, adc);
    if (first->Eof())
        return QString();
    const QString document_nr = first->Fields(0).AsString();
    // The key read from the link row is tested as well before it goes into the second query.
    if (!KLKeyUsable(document_nr, u"KLTodoEmailDocument", TKLKeyUse::MustBeSet))
        return QString();
    const TKLTodoStatement msg = KLTodoMsgFilenameSQL(document_nr);
    const auto name = KLDBOpenSQLParams(msg.sql, msg.params, true, adc);
    return name->Eof() || name->Fields(0).AsString().isEmpty() ? QString() : document_nr;
}

// ---- the combo boxes' lists and a new task package

TKLTodoStatement KLTodoCategoryListSQL()
{
    return {QStringLiteral("select todocategory_nr, categoryname, color from todocategory where storniert is null "
                           "and active = 1 order by categoryname"),
            {}};
}

TKLTodoStatement KLTodoGroupListSQL()
{
    return {QStringLiteral("select todogroup_nr, groupname from todogroups where storniert is null "
                           "order by groupname"),
            {}};
}

TKLTodoInputBox KLTodoGroupNewInputBox()
{
    return {QStringLiteral("Neues Aufgabenpaket"), QStringLiteral("Paketname:"), QStringLiteral("Neues Aufgabenpaket")};
}

bool KLTodoGroupNewAllowed()
{
    // One of the two template rights is enough.
    return KLHasAnyRight({QString::fromUtf16(KLRightTodoTemplateCreate), QString::fromUtf16(KLRightTodoTemplateEdit)});
}

QString KLInsertTodoGroup(const QString &name, TKLADConnection *adc)
{
    // the column holds 80 characters
    const QString stored = name.trimmed().left(80);
    // The name was trimmed before the cut to 80, so leading blanks use up none of the length. A
    // name of blanks only ends here as empty.
    if (stored.isEmpty() || !KLTodoGroupNewAllowed())
        return QString();
    // The key is made before the insert, so it can be returned without reading the row back. An
    // empty result covers a blank name, a missing right and a failed insert alike.
    const QString key = NewGuidString();
    if (!KLDBExecSQLValues(QStringLiteral("insert into todogroups (todogroup_nr, groupname, lastchange) "
                                          "values (?, ?, :utcnow)"),
                           {key, stored}, true, nullptr, adc))
        return QString();
    return key;
}

QString KLTodoGroupNewByInput(void *owner, TKLADConnection *adc)
{
    // Asked before the dialog opens, so that nobody types a name in vain; KLInsertTodoGroup checks
    // again for callers that come to it directly.
    if (!KLTodoGroupNewAllowed())
        return QString();
    const TKLTodoInputBox box = KLTodoGroupNewInputBox();
    // This variable goes in as the suggested text and comes back as the entry. Cancelling writes
    // nothing.
    QString name = box.defaultText;
    if (!InputTextDialog(owner, box.title, box.prompt, name, 80))
        return QString();
    return KLInsertTodoGroup(name, adc);
}

} // namespace kl
