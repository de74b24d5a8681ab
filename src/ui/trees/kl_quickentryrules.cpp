// The quick entries' recognition, previews and creations.
#include "kl_quickentryrules.h"

#include "businessterms.h"
#include "configuration.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "klreminders.h"
#include "numberseries.h"
#include "objectnames.h"
#include "projectguards.h"
#include "projectops.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "typedtext.h"
#include "usernames.h"

#include <exception>

namespace kl {

namespace {

// Turns one typed line into a preview text or a new record for tasks, projects, history entries,
// notes and project items. Each create function checks text, right and storability first, then the
// context it needs; a refusal, a failed write or a caught exception ends in an empty key. Except
// for projects, date and time are read out of the line by shared helpers, which preview and create
// both run. The history, note and item previews also write what they find into the context. For
// project items this sets an order of calls: KLQuickAddProjectItem does no template search of its
// own but uses the catalogitem_nr that KLQuickItemPreview left behind.
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kLine = QStringLiteral("\r\n");
const QString kChooseProject = QStringLiteral("Bitte wählen Sie erst ein Projekt");
const QString kChooseClientOrProject = QStringLiteral("Bitte wählen Sie erst einen Kunden oder ein Projekt.");
const QString kQuickCaption = QStringLiteral("Schnellerfassung");

bool hasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

// "Dienstag, 11.06.2025 14:00".
QString weekdayAndTime(TDateTime value)
{
    return FormatDateTime(QStringLiteral("dddd, "), value) + DateTimeToStr(value);
}

// MariaDB and MySQL keep no character beyond the BMP: such a line is refused
// with a message before anything is written.
bool storableLine(const QString &text)
{
    if (KLPickerServerCanHoldText(text))
        return true;
    ShowMessageOwner(nullptr, QStringLiteral("Der Text enthält Zeichen, die die Datenbank nicht speichern kann."),
                     QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
    return false;
}

// A key the statements may take: set and GUID text.
bool isRowKey(const QString &key)
{
    return IsGUIDSet(key) && KLIsGuidKeyText(key);
}

// Only an empty string is replaced; any other value, the none key included, is handed back
// unchanged.
QString currentUserOr(const QString &user_nr)
{
    return user_nr.isEmpty() ? KLCurrentUserNr() : user_nr;
}

// The category the new task gets: the entry's, else the user's default; only
// a live category counts, else the none key.
QString taskCategory(const QString &entryCategory)
{
    // The default steps in only when the entry has no category. An entry category that is
    // cancelled is not replaced by the default: its count is 0 and the task gets the none key.
    QString category = entryCategory;
    if (IsGUIDEmpty(category))
        if (const TConfiguration *config = KLConfiguration())
            category = config->TodoDefaultCategory_Nr;
    // Also catches the case without a configuration, where the category is still empty, so the
    // query below runs only with a well-formed key.
    if (!isRowKey(category))
        return kNoneKey;
    // A failed lookup counts as "no live category": the task is then created without one instead
    // of not at all.
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as anzahl from todocategory where storniert is null "
                                                  "and todocategory_nr = :p_key "),
                                   {{QStringLiteral("p_key"), category}}, false);
        if (q && !q->Eof() && q->Fields(0).AsInteger() > 0)
            return category;
    } catch (const std::exception &) {
    }
    return kNoneKey;
}

} // namespace

// For projects any one of the three rights is enough here, because the field does not yet know
// whether a main or a sub-project will come of it. KLQuickAddProject makes that distinction later.
bool KLQuickEntryAllowed(TKLQuickEntryKind kind)
{
    switch (kind) {
    case TKLQuickEntryKind::Task: return hasRight(KLRightAddTodo);
    case TKLQuickEntryKind::Project:
        return KLHasAnyRight({QString::fromUtf16(KLRightNewProject1), QString::fromUtf16(KLRightNewProject2),
                              QString::fromUtf16(KLRightNewProject3)});
    case TKLQuickEntryKind::History: return hasRight(KLRightAddHistory);
    case TKLQuickEntryKind::Note: return hasRight(KLRightAddNote);
    case TKLQuickEntryKind::ProjectItem: return hasRight(KLRightAddProjectItem);
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

QString KLQuickEntryButtonHint(TKLQuickEntryKind kind)
{
    switch (kind) {
    case TKLQuickEntryKind::Task: return QStringLiteral("Aufgabe eintragen");
    case TKLQuickEntryKind::Project: return QStringLiteral("Projekt hinzufügen");
    case TKLQuickEntryKind::History: return QStringLiteral("Historieneintrag erfassen");
    case TKLQuickEntryKind::Note: return QStringLiteral("Notiz erfassen");
    case TKLQuickEntryKind::ProjectItem: return QStringLiteral("Leistung eintragen");
    }
    return QString();
}

// The caller has to apply the limit: the create functions take the text at whatever length they
// receive it.
int KLQuickEntryMaxLength(TKLQuickEntryKind kind)
{
    switch (kind) {
    case TKLQuickEntryKind::Task: return 128;
    case TKLQuickEntryKind::Project: return 80;
    default: return 0;
    }
}

// ---- recognition

TDateTime KLQuickParseDateTime(QString &text)
{
    // The parser works on a copy, and the caller's text is replaced only after it has returned. If
    // it throws halfway, no partly shortened text gets out.
    QString rest = text;
    try {
        const TDateTime value = ParseDateTimeFromText(rest, true);
        text = rest;
        return value;
    } catch (const std::exception &) {
        // 0 stands for "no date", and the callers test for it before they show or store the value.
        return 0;
    }
}

int KLQuickParseQuantity(QString &text)
{
    // Same pattern as KLQuickParseDateTime: parse a copy, hand it over on success, and report 0
    // with the text untouched on an exception.
    QString rest = text;
    try {
        const int value = ParseQuantityFromText(rest, true);
        text = rest;
        return value;
    } catch (const std::exception &) {
        return 0;
    }
}

// ---- task

TDateTime KLQuickTaskPreviewDue(const QString &text, const TKLQuickTaskContext &context, bool recognise)
{
    if (context.dateDue != 0)
        return context.dateDue;
    if (!recognise)
        return 0;
    // The shortened text is dropped; a preview needs only the date and must not change what the
    // user typed.
    QString rest = text;
    return KLQuickParseDateTime(rest);
}

QString KLQuickTaskPreview(const QString &text, const TKLQuickTaskContext &context, bool recognise)
{
    return KLBuildTodoQuickAddHint(context.project_nr, context.user_nr, context.todocategory_nr, context.priority,
                                   KLQuickTaskPreviewDue(text, context, recognise));
}

// Runs from the cheap checks to the write: text, right and storability, then recognition, then the
// project checks, and only then the row. The reminder comes last because it refers to the key of a
// row that must already exist.
TKLQuickAddResult KLQuickAddTask(const QString &text, TKLQuickTaskContext &context, bool autoStart)
{
    TKLQuickAddResult result;
    if (text.trimmed().isEmpty() || !hasRight(KLRightAddTodo) || !storableLine(text))
        return result;
    QString subject = text;
    TDateTime due = 0;
    // Recognition runs even when context.dateDue is set, since it also takes the date out of the
    // subject. The fixed date then overrides the recognised one, so a typed date disappears from
    // the subject without becoming the due date.
    if (context.useAutoReplace)
        due = KLQuickParseDateTime(subject);
    if (context.dateDue != 0)
        due = context.dateDue;
    // Happens before the project checks, so the context keeps the signed-in user even if the task
    // is refused below.
    if (context.user_nr.isEmpty())
        context.user_nr = KLCurrentUserNr();

    if (IsGUIDEmpty(context.project_nr)) {
        ShowMessageOwner(nullptr,
                         QStringLiteral("Sie müssen erst ein Projekt wählen für welches Sie die Aufgabe anlegen wollen."),
                         QStringLiteral("Eingabeprüfung"), TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
        return result;
    }
    if (!CanAddTaskToProject(nullptr, context.project_nr, true))
        return result;

    TKLObjectTaskDB task(KLDBMainConnection());
    TKLTaskData &r = task.fields;
    r.todo_nr = NewGuidString();
    r.project_nr = context.project_nr;
    r.user_nr = context.user_nr;
    r.datedue = due;
    r.subject = subject;
    r.priority = int(context.priority);
    r.taskstate = 0;
    r.todocategory_nr = taskCategory(context.todocategory_nr);
    // A task for oneself counts as read from the start; for another user dateread is left alone.
    if (KLIsCurrentUser(r.user_nr))
        r.dateread = Now();
    try {
        if (task.WriteToDB() != KLObjResultOk)
            return result;
    } catch (const std::exception &) {
        return result;
    }
    // TDateTime counts in days and a day has 1440 minutes, so 5.0 / 1440.0 is a lead time of five
    // minutes. Without a due date there is nothing to remind of.
    if (due > 0)
        AddReminder(QStringLiteral("todo"), r.todo_nr, r.subject, due, TDateTime(5.0 / 1440.0),
                    QStringLiteral("Aufgabe ist fällig"), r.user_nr, 2);
    result.key = r.todo_nr;
    result.autoStart = autoStart && IsGUIDSet(context.project_nr) && hasRight(KLRightStartTodo);
    return result;
}

// ---- project

QString KLQuickProjectPreview(const QString &text, const TKLQuickProjectContext &context)
{
    return KLBuildProjectQuickAddHint(context.client_nr, context.parent_project_nr, context.user_nr, text);
}

// Takes the whole line as the name: unlike the other kinds, no date or quantity is read out of it,
// so "Umbau 2025" stays as typed.
TKLQuickAddResult KLQuickAddProject(const QString &text, const TKLQuickProjectContext &context, bool autoStart)
{
    TKLQuickAddResult result;
    if (text.trimmed().isEmpty() || !KLQuickEntryAllowed(TKLQuickEntryKind::Project) || !storableLine(text))
        return result;
    const bool general = hasRight(KLRightNewProject1);
    const bool mainProject = IsGUIDEmpty(context.parent_project_nr);
    // Passing KLQuickEntryAllowed is not enough here. A user who holds only KLRightNewProject3
    // gets past the first check, but with an empty parent he is stopped at this point; with a
    // parent set he may go on.
    if (mainProject && !general && !hasRight(KLRightNewProject2)) {
        ShowMessageOwner(nullptr, QStringLiteral("Sie dürfen keine Hauptprojekte anlegen."),
                         QStringLiteral("Rechtesystem"), TMsgDlgType::mtWarning, QStringLiteral("icoShield"));
        return result;
    }
    if (!mainProject && !general && !hasRight(KLRightNewProject3)) {
        ShowMessageOwner(nullptr, QStringLiteral("Sie dürfen keine Unterprojekte anlegen."),
                         QStringLiteral("Rechtesystem"), TMsgDlgType::mtWarning, QStringLiteral("icoShield"));
        return result;
    }
    const QString client = context.client_nr.isEmpty() ? kNoneKey : context.client_nr;
    // A main project passes on an empty string, whatever form of empty key the context held, so
    // the name check and NewProject see the same parent.
    const QString parent = mainProject ? QString() : context.parent_project_nr;
    if (KLCheckProjectnameUnique(nullptr, text, client, parent, QString(), true))
        return result;

    TKLNewProjectArgs args;
    args.name = text;
    args.clientNr = client;
    args.parentNr = parent;
    args.inChargeNr = context.user_nr;
    args.state = 0;
    args.timeAccount = true;
    // A team project needs more than one user, so the context's wish is ignored in single-user
    // operation.
    args.teamProject = context.teamproject && !KLIsSingleUser();
    args.interruption = false;
    args.historyMode = 0;
    args.timeEntryMode = 6;
    args.waitCursor = true;
    QString key;
    try {
        // NewProject writes the row and supplies the key. Its refusal and an exception look the
        // same to the caller: an empty result.
        if (!NewProject(nullptr, args, key))
            return result;
    } catch (const std::exception &) {
        return result;
    }
    result.key = key;
    result.autoStart = autoStart && !key.isEmpty() && hasRight(KLRightStartProject);
    return result;
}

// ---- history entry

QString KLQuickRecogniseItemdate(const QString &text, bool useAutoReplace, TDateTime &itemdate)
{
    QString rest = text;
    // With useAutoReplace off, both text and itemdate stay as they are, so a date the caller put
    // into the context survives. With it on, itemdate is overwritten on each call, by 0 too, so a
    // date from an earlier text does not linger.
    if (useAutoReplace)
        itemdate = KLQuickParseDateTime(rest);
    return rest;
}

QString KLQuickHistoryRecognise(const QString &text, TKLQuickHistoryContext &context)
{
    return KLQuickRecogniseItemdate(text, context.useAutoReplace, context.itemdate);
}

// Falls back without a message: lacking the right, the entry is stored under the signed-in user
// rather than refused.
QString KLQuickHistoryUser(const QString &user_nr)
{
    if (!user_nr.isEmpty() && hasRight(KLRightEditHistoryOfOthers))
        return user_nr;
    return KLCurrentUserNr();
}

QString KLQuickHistoryPreview(const QString &text, TKLQuickHistoryContext &context)
{
    if (IsGUIDEmpty(context.project_nr))
        return kChooseProject;
    // The remaining text is not needed here; the call is made for context.itemdate, which the
    // "Datum" line below reads. Without a project the function has already returned, and itemdate
    // keeps its former value.
    KLQuickHistoryRecognise(text, context);
    QString preview = QStringLiteral("Projekt ") + KLGetProjectname(context.project_nr);
    // Uses the same right as KLQuickHistoryUser, so another user's name is shown only if the entry
    // would really be stored under that user.
    if (!context.user_nr.isEmpty() && !KLIsCurrentUser(context.user_nr) && hasRight(KLRightEditHistoryOfOthers))
        preview += kLine + QStringLiteral("Name: ") + KLGetUsername(context.user_nr);
    if (context.itemdate > 0)
        preview += kLine + QStringLiteral("Datum ") + weekdayAndTime(context.itemdate);
    return preview;
}

QString KLQuickAddHistory(const QString &text, TKLQuickHistoryContext &context)
{
    if (text.trimmed().isEmpty() || !hasRight(KLRightAddHistory) || !storableLine(text))
        return QString();
    if (IsGUIDEmpty(context.project_nr)) {
        ShowMessageOwner(nullptr, kChooseProject, kQuickCaption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return QString();
    }
    // Recognises the line again rather than relying on an earlier preview, so text and itemdate
    // belong to the line being saved.
    const QString rest = KLQuickHistoryRecognise(text, context);
    TKLObjectHistoryDB history(KLDBMainConnection());
    TKLHistoryData &r = history.fields;
    r.history_nr = NewGuidString();
    r.project_nr = context.project_nr;
    r.user_nr = KLQuickHistoryUser(context.user_nr);
    r.itemdate = context.itemdate != 0 ? context.itemdate : Now();
    r.text = rest;
    try {
        if (history.WriteToDB() != KLObjResultOk)
            return QString();
    } catch (const std::exception &) {
        return QString();
    }
    return r.history_nr;
}

// ---- note

QString KLQuickNoteRecognise(const QString &text, TKLQuickNoteContext &context)
{
    return KLQuickRecogniseItemdate(text, context.useAutoReplace, context.itemdate);
}

// A note category alone is no context; the note must hang on a client, project or task.
bool KLQuickNoteHasContext(const TKLQuickNoteContext &context)
{
    return IsGUIDSet(context.client_nr) || IsGUIDSet(context.project_nr) || IsGUIDSet(context.todo_nr);
}

QString KLQuickNotePreview(const QString &text, TKLQuickNoteContext &context)
{
    // Runs before the context is looked at, so itemdate is up to date even when the function ends
    // with the request to choose a client or project.
    KLQuickNoteRecognise(text, context);
    QString preview;
    // Only the most specific object is named: task before project before client. KLQuickAddNote,
    // by contrast, stores each of these keys that is set.
    if (IsGUIDSet(context.todo_nr))
        preview = QStringLiteral("Aufgabe: ") + KLGetTodoText(context.todo_nr, true);
    else if (IsGUIDSet(context.project_nr))
        preview = QStringLiteral("Projekt: ") + KLGetProjectname(context.project_nr);
    else if (IsGUIDSet(context.client_nr))
        preview = QStringLiteral("Kunde: ") + KLGetClientname(context.client_nr);
    else
        return kChooseClientOrProject;
    if (context.itemdate > 0)
        preview += kLine + QStringLiteral("Datum ") + weekdayAndTime(context.itemdate);
    return preview;
}

QString KLQuickAddNote(const QString &text, TKLQuickNoteContext &context)
{
    if (text.trimmed().isEmpty() || !hasRight(KLRightAddNote) || !storableLine(text))
        return QString();
    if (!KLQuickNoteHasContext(context)) {
        ShowMessageOwner(nullptr, kChooseClientOrProject, kQuickCaption, TMsgDlgType::mtInformation,
                         QStringLiteral("icoInfo"));
        return QString();
    }
    const QString rest = KLQuickNoteRecognise(text, context);
    TKLObjectNoteDB note(KLDBMainConnection());
    TKLNoteData &r = note.fields;
    r.note_nr = NewGuidString();
    // Only the client is written as the none key when missing. Project, task and category are
    // assigned just when set and otherwise keep the record object's initial value.
    r.client_nr = IsGUIDSet(context.client_nr) ? context.client_nr : kNoneKey;
    if (IsGUIDSet(context.project_nr))
        r.project_nr = context.project_nr;
    if (IsGUIDSet(context.todo_nr))
        r.todo_nr = context.todo_nr;
    if (IsGUIDSet(context.notecategory_nr))
        r.notecategory_nr = context.notecategory_nr;
    // A date without a time is midnight of that day and so equals Today() when it names the
    // current day. Typed today, it gets the current time; tomorrow's date without a time stays at
    // 00:00. An explicit 00:00 today cannot be told apart and also becomes Now().
    const bool todayWithoutTime = context.itemdate == Today();
    r.datecreated = (context.itemdate == 0 || todayWithoutTime) ? Now() : context.itemdate;
    r.subject = rest;
    try {
        if (note.WriteToDB() != KLObjResultOk)
            return QString();
    } catch (const std::exception &) {
        return QString();
    }
    return r.note_nr;
}

// ---- project item

TKLQuickItemText KLQuickItemParse(const QString &text)
{
    TKLQuickItemText parsed;
    QString rest = text;
    // The date must go first: it is removed from rest, so its digits cannot be taken for a
    // quantity by the next call.
    parsed.date = KLQuickParseDateTime(rest);
    const int quantity = KLQuickParseQuantity(rest);
    // With a recognised quantity of 3 this gives quantityNamed true and quantity 3; with 0,
    // meaning none found, it gives false and 1.
    parsed.quantityNamed = quantity > 0;
    parsed.quantity = quantity > 0 ? quantity : 1;
    parsed.name = rest.trimmed();
    // name keeps the square brackets because a free item is stored under it; rest loses them
    // because it is only searched for.
    parsed.rest = KLPickerRemoveSquareBrackets(parsed.name).trimmed();
    return parsed;
}

TKLPickerSearch KLQuickItemTemplateSearch(const QString &rest)
{
    // Ends in "and ", so both branches must continue with a condition. The typed text goes into
    // values and never into the SQL string.
    static const QString head =
        QStringLiteral("select catalogitem_nr,itemname,itemnumber from catalogitems where storniert is null and ");
    TKLPickerSearch search;
    if (KLPickerIsNumberSearch(rest)) {
        search.sql = head + QStringLiteral("(itemnumber = :p_number) and active <> 0");
        search.values = {{QStringLiteral("p_number"), KLPickerSearchNumber(rest)}};
    } else {
        // The outer parentheses hold the two alternatives together. Without them "and" would bind
        // more tightly than "or", and a match by name would skip the active test while a match by
        // number would skip the storniert test.
        search.sql = head + QStringLiteral("((") + KLDBLikeCondition(QStringLiteral("itemname"), QStringLiteral("p_search"))
                     + QStringLiteral(") or (itemnumber = :p_number) ) and active <> 0");
        search.values = {{QStringLiteral("p_search"), KLDBLikeContainsPattern(rest)},
                         {QStringLiteral("p_number"), KLPickerTextAsNumber(rest)}};
    }
    return search;
}

TKLQuickItemTemplates KLQuickItemFindTemplates(const QString &rest)
{
    TKLQuickItemTemplates found;
    const TKLPickerSearch search = KLQuickItemTemplateSearch(rest);
    if (!KLPickerServerCanHoldText(rest))
        return found;
    // Only the first row is shown, the others are counted.
    try {
        const auto q = KLDBOpenSQLParams(search.sql, search.values, false);
        if (!q || q->Eof())
            return found;
        found.catalogitem_nr = q->Fields(0).AsString();
        found.itemname = q->Fields(1).AsString();
        found.itemnumber = q->Fields(2).AsInteger();
        found.count = q->RecordCount();
    } catch (const std::exception &) {
        // Returns a fresh object because found may be partly filled when a field access throws;
        // count 0 then reads as "no template".
        return TKLQuickItemTemplates();
    }
    return found;
}

QString KLQuickItemPreview(const QString &text, TKLQuickItemContext &context, bool withProjectCheck)
{
    const TKLQuickItemText parsed = KLQuickItemParse(text);
    // Cleared before any return, so a template chosen for an earlier text cannot be used for the
    // present one when the line is empty or finds nothing.
    context.catalogitem_nr.clear();
    if (parsed.rest.isEmpty())
        return QString();
    if (withProjectCheck && IsGUIDEmpty(context.project_nr))
        return kChooseProject;

    const TKLQuickItemTemplates found = KLQuickItemFindTemplates(parsed.rest);
    QString preview;
    if (found.count > 0) {
        context.catalogitem_nr = found.catalogitem_nr;
        // Number 12 gives "[12] " before the name; without a positive number the name stands
        // alone.
        const QString name = found.itemnumber > 0 ? QStringLiteral("[%1] ").arg(found.itemnumber) + found.itemname
                                                  : found.itemname;
        preview = QStringLiteral("Vorlage: ") + name;
        // The first row is already named above, so with count 4 the line speaks of 3 further
        // templates.
        if (found.count > 1)
            preview += kLine + QStringLiteral("  (%1 weitere Vorlagen gefunden für \"*%2*\")")
                                   .arg(found.count - 1)
                                   .arg(parsed.rest);
    } else {
        preview = QStringLiteral("Freie Leistung");
    }
    // A quantity of 1 is not shown, whether it was typed or assumed.
    if (parsed.quantity > 1)
        preview += kLine + QStringLiteral("Anzahl: ") + QString::number(parsed.quantity);
    if (parsed.date > 0)
        preview += kLine + QStringLiteral("am ") + weekdayAndTime(parsed.date);
    if (IsGUIDSet(context.project_nr))
        preview += kLine + QStringLiteral("Projekt: ") + KLGetProjectname(context.project_nr);
    preview += kLine + QStringLiteral("Mitarbeiter: ") + KLGetUsername(currentUserOr(context.user_nr));
    return preview;
}

// Expects KLQuickItemPreview to have run with the same text and context just before. The template
// key is taken as it stands and not compared with the text, so a key left from another line would
// create that other line's item.
QString KLQuickAddProjectItem(const QString &text, const TKLQuickItemContext &context)
{
    if (text.trimmed().isEmpty() || !hasRight(KLRightAddProjectItem) || !storableLine(text))
        return QString();
    if (IsGUIDEmpty(context.project_nr)) {
        ShowMessageOwner(nullptr, kChooseProject, kQuickCaption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return QString();
    }
    if (!CanAddItemToProject(nullptr, context.project_nr, true))
        return QString();
    const TKLQuickItemText parsed = KLQuickItemParse(text);
    const TDateTime date = parsed.date > 0 ? parsed.date : Today();

    TKLObjectProjectItemDB item(KLDBMainConnection());
    TKLProjectItemData &r = item.fields;
    r.projectitem_nr = NewGuidString();
    r.project_nr = context.project_nr;
    r.user_nr = currentUserOr(context.user_nr);
    // Only the day is stored; a typed time shows in the preview but is cut off here.
    r.itemdate = DateOf(date);
    try {
        if (isRowKey(context.catalogitem_nr)) {
            item.GetFromCatalogItem(context.catalogitem_nr);
            // A quantity of 1 may be mere assumption, so it does not replace the one present after
            // GetFromCatalogItem; 2 or more does.
            if (parsed.quantity > 1)
                r.quantity = parsed.quantity;
        } else {
            // A free item has no template to fill it, so name, quantity and accountability are set
            // here, and the none key marks the missing template.
            r.projectitemname = parsed.name;
            r.quantity = parsed.quantity;
            r.accountable = true;
            r.catalogitem_nr = kNoneKey;
        }
        if (item.WriteToDB() != KLObjResultOk)
            return QString();
    } catch (const std::exception &) {
        return QString();
    }
    // Sent only after the write has succeeded, so listeners can already find the row.
    KLItemChanged(klitProjectItem, klicsNew, r.projectitem_nr);
    return r.projectitem_nr;
}

} // namespace kl
