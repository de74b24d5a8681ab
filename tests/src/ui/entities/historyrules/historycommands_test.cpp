// The history list's command rules without a database: enabling and
// visibility, the popup menu without the edit right, the filter menus and
// the pictures the status sets, the delete question, whose entries may be
// changed, when a move or a drop may write, and the dialog's rules: whether
// it is editable, its header at a project start or stop, the stored date and
// time and the state of its buttons.

#include "historycommands.h"
#include "historyeditrules.h"

#include "kl_clock.h"
#include "kl_qstringprint.h"

#include <QMimeData>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Checks the rules behind the history list and its dialog on plain values, with neither a database
// nor a window. A test starts from a state in which the action is allowed, spoils one fact and
// compares the answer, mostly in tables whose first column names the case in a failure message.
// The list's rules read a TKLHistoryLook, the dialog's rules their own small structures for rights
// and input. The keys are fixed GUIDs, and kNone is a well-formed key that the rules treat like no
// key at all. Tables start each row from a new copy, so the order of their rows does not matter.
const QString kDora = u"{99B00000-0000-4000-8000-000000000001}"_s;
const QString kEmil = u"{99B00000-0000-4000-8000-000000000002}"_s;
const QString kProject = u"{99B20000-0000-4000-8000-000000000001}"_s;
const QString kClient = u"{99B10000-0000-4000-8000-000000000001}"_s;
const QString kNone = u"{11111111-1111-1111-1111-111111111111}"_s;

// Dora with every history right but for others' entries, on the list of a
// project with three nodes, an entry focused.
TKLHistoryLook look()
{
    // The flags not set here keep their defaults, and the tables rely on that: seeing others'
    // entries, exporting and Excel are off until a case switches them on.
    TKLHistoryLook l;
    l.mayCreate = l.mayEdit = l.mayDelete = l.mayView = true;
    // Printing is enabled only once the list has been read, so without this flag the plain "print"
    // case would fail.
    l.hasStatement = true;
    l.nodeCount = 3;
    l.rootHasChildren = true;
    l.masterProject_Nr = kProject;
    l.focusedProject_Nr = kProject;
    l.currentUser_Nr = kDora;
    return l;
}

using Change = std::function<void(TKLHistoryLook &)>;

TEST(HistoryCommands, EnablingAndVisibilityFollowRightsOptionsAndTheList)
{
    // haveKey says whether the focused node is an entry. It goes to the enabled test alone, so
    // edit on a day node is greyed but still shown. Enabled and visible are separate answers: with
    // printing switched off the command counts as enabled and is yet hidden, and in a disabled
    // form it is the other way round.
    const struct {
        const char *what;
        Change change;
        TqvKLTreeHistoryPopupmenuCommand command;
        bool haveKey;
        bool enabled, visible;
    } cases[] = {
        {"edit", {}, pmchEdit, true, true, true},
        {"edit of a day node", {}, pmchEdit, false, false, true},
        {"edit without the right", [](TKLHistoryLook &l) { l.mayEdit = false; }, pmchEdit, true, false, false},
        {"edit read-only", [](TKLHistoryLook &l) { l.readOnly = true; }, pmchEdit, true, false, false},
        {"edit switched off", [](TKLHistoryLook &l) { l.disabledEdit = true; }, pmchEdit, true, false, false},
        {"new on a project's list", {}, pmchNew, false, true, true},
        {"new with a master client only",
         [](TKLHistoryLook &l) { l.masterProject_Nr.clear(); l.focusedProject_Nr.clear(); l.masterClient_Nr = kClient; },
         pmchNew, false, true, true},
        {"new on a focused node only", [](TKLHistoryLook &l) { l.masterProject_Nr.clear(); }, pmchNew, false, true,
         true},
        {"new without masters and focused node",
         [](TKLHistoryLook &l) { l.masterProject_Nr.clear(); l.focusedProject_Nr = kNone; }, pmchNew, false, false,
         true},
        {"new without the right", [](TKLHistoryLook &l) { l.mayCreate = false; }, pmchNew, false, false, false},
        {"new read-only", [](TKLHistoryLook &l) { l.readOnly = true; }, pmchNew, false, false, false},
        {"delete", {}, pmchDelete, true, true, true},
        {"delete without the right", [](TKLHistoryLook &l) { l.mayDelete = false; }, pmchDelete, true, false, false},
        {"print", {}, pmchPrint, false, true, true},
        {"print before a read", [](TKLHistoryLook &l) { l.hasStatement = false; }, pmchPrint, false, false, true},
        {"print switched off", [](TKLHistoryLook &l) { l.disabledPrint = true; }, pmchPrint, false, true, false},
        {"print in a disabled form", [](TKLHistoryLook &l) { l.enabled = false; }, pmchPrint, false, false, true},
        {"export without Excel", [](TKLHistoryLook &l) { l.mayExport = true; }, pmchExportToExcel, false, true, false},
        {"export", [](TKLHistoryLook &l) { l.mayExport = l.useExcel = true; }, pmchExportToExcel, false, true, true},
        {"export of an empty list", [](TKLHistoryLook &l) { l.mayExport = l.useExcel = true; l.nodeCount = 0; },
         pmchExportToExcel, false, false, true},
        {"collapse with nothing expanded", {}, pmchCollapseAll, false, false, true},
        {"expand", {}, pmchExpandAll, false, true, true},
        {"expand an empty list", [](TKLHistoryLook &l) { l.nodeCount = 0; l.rootHasChildren = false; },
         pmchExpandAll, false, false, false},
        {"user filter without seeing others", {}, pmchFilterUserOpenPopupmenu, false, true, false},
        {"user filter seeing others", [](TKLHistoryLook &l) { l.maySeeOthers = true; }, pmchFilterUserOpenPopupmenu,
         false, true, true},
        {"user filter single-user", [](TKLHistoryLook &l) { l.maySeeOthers = l.singleUser = true; },
         pmchFilterUserOpenPopupmenu, false, true, false},
        {"user filter in workgroup mode, own entries",
         [](TKLHistoryLook &l) { l.workgroupModeActive = true; }, pmchFilterUserOpenPopupmenu, false, false, false},
        {"date filter", {}, pmchFilterDateOpenPopupmenu, false, true, true},
        {"date filter hidden", [](TKLHistoryLook &l) { l.optionsExt.include(klhtHideDateFilterButton); },
         pmchFilterDateOpenPopupmenu, false, true, false},
    };
    for (const auto &c : cases) {
        // A new look for each case keeps a change, such as a cleared project, from reaching the
        // cases after it.
        TKLHistoryLook l = look();
        // Cases without a change hold an empty std::function, and calling one would throw.
        if (c.change)
            c.change(l);
        EXPECT_EQ(KLHistoryCheckEnabled(c.command, l, c.haveKey), c.enabled) << c.what;
        EXPECT_EQ(KLHistoryCheckVisible(c.command, l), c.visible) << c.what;
    }
}

TEST(HistoryCommands, ToolbarCommandsAndTheButtonsANewUserSees)
{
    TKLHistoryLook l = look();
    l.maySeeOthers = l.mayExport = l.useExcel = true;
    const TqvKLTreeHistoryPopupmenuCommands all = KLHistoryAvailableToolbarCommands(l);
    // This loop proves only that the seven commands are present. The second half compares the
    // whole set, so an extra command would fail there.
    for (auto c : {pmchNew, pmchEdit, pmchDelete, pmchPrint, pmchFilterUserOpenPopupmenu, pmchExportToExcel,
                   pmchFilterDateOpenPopupmenu})
        EXPECT_TRUE(all.contains(c)) << int(c);
    // Read-only takes away new, edit and delete. Not seeing others takes the user filter and
    // missing Excel the export, which leaves print and the date filter.
    l.readOnly = true;
    l.maySeeOthers = l.useExcel = false;
    const TqvKLTreeHistoryPopupmenuCommands few = KLHistoryAvailableToolbarCommands(l);
    EXPECT_EQ(few, (TqvKLTreeHistoryPopupmenuCommands{pmchPrint, pmchFilterDateOpenPopupmenu}));
    // Being available and being shown at first are two questions: edit was among the available
    // commands above but a new user does not see its button.
    EXPECT_FALSE(KLHistoryButtonShownByDefault(pmchEdit));
    EXPECT_TRUE(KLHistoryButtonShownByDefault(pmchNew));

    QStringList main, filter;
    // Each entry goes to the list of its bar in the order of the table. A separator is written by
    // its name, a button by tag and caption, for example "0 Neu".
    for (const TKLHistoryToolbutton &b : KLHistoryToolbuttons())
        (b.filterBar ? filter : main) << (b.separator ? b.name : QString::number(b.tag) + u' ' + b.caption);
    // The position is independent of the tag: delete with tag 2 stands before edit with tag 1.
    // Sorting by tag would change the toolbar.
    EXPECT_EQ(main, (QStringList{u"0 Neu"_s, u"2 Löschen"_s, u"1 Bearbeiten"_s, u"3 Liste drucken"_s, u"sepExport"_s,
                                 u"11 Export"_s}));
    EXPECT_EQ(filter, (QStringList{u"sepFilter"_s, u"22 Datumsfilter"_s, u"8 Anzeigefilter"_s, u"sepVisibility"_s,
                                   u"300 Sichtbarkeit"_s}));
}

TEST(HistoryCommands, PopupMenuOffersWhatTheRightsAllow)
{
    TKLHistoryLook l = look();
    l.showTime = true;
    // The tabs and the shortcut belong to the caption, so a lookup has to give the full string.
    // Export is missing from the list because look() does not grant it.
    EXPECT_EQ(KLTreeMenuShownCaptions(KLHistoryPopupMenu(l)),
              (QStringList{u"&Bearbeiten"_s, u"-"_s, u"&Neuer Eintrag\t\t\tEinfg"_s, u"&Löschen\t\t\t\tEntf"_s, u"-"_s,
                           u"Liste &drucken\t\t\tStrg+P"_s, u"-"_s, u"&Uhrzeit anzeigen"_s, u"Ort anzeigen"_s}));
    const TKLTreeMenu menu = KLHistoryPopupMenu(l);
    // The items are dereferenced in the next lines, so the test has to stop here if the lookup
    // finds nothing.
    ASSERT_TRUE(KLFindMenuItem(menu, u"&Bearbeiten"_s));
    EXPECT_TRUE(KLFindMenuItem(menu, u"&Bearbeiten"_s)->bold);
    EXPECT_TRUE(KLFindMenuItem(menu, u"&Uhrzeit anzeigen"_s)->checked);
    EXPECT_FALSE(KLFindMenuItem(menu, u"Ort anzeigen"_s)->checked);

    // without "Historie bearbeiten" (and so without "Historie anlegen")
    l.mayEdit = l.mayCreate = false;
    const TKLTreeMenu viewer = KLHistoryPopupMenu(l);
    EXPECT_FALSE(KLMenuOffers(viewer, u"&Bearbeiten"_s));
    EXPECT_FALSE(KLMenuOffers(viewer, u"&Neuer Eintrag\t\t\tEinfg"_s));
    // Deleting depends on its own right and stays on offer when editing and creating are gone.
    EXPECT_TRUE(KLMenuOffers(viewer, u"&Löschen\t\t\t\tEntf"_s));
}

TEST(HistoryCommands, FilterMenusAndTheirPictures)
{
    TKLHistoryLook l = look();
    // Both filters are set to known values because the menus tick the entry that matches the
    // current state.
    l.filterDate = klfdDateThisMonth;
    l.filterState = klfshAll;
    const TKLTreeMenu dates = KLHistoryDropDownMenu(pmchFilterDateOpenPopupmenu, l);
    EXPECT_EQ(KLTreeMenuShownCaptions(dates),
              (QStringList{u"Alle anzeigen"_s, u"-"_s, u"Heute"_s, u"Gestern"_s, u"Diese Woche"_s, u"Letzte Woche"_s,
                           u"Dieser Monat"_s, u"Letzter Monat"_s, u"-"_s, u"Dieses Jahr"_s, u"Letztes Jahr"_s}));
    EXPECT_TRUE(KLFindMenuItem(dates, u"Dieser Monat"_s)->checked);
    // Two switches add one line each to the date menu: the option puts the free input at the end,
    // and a toolbar without captions puts the menu's title at the top.
    l.optionsExt.include(klhtShowDateFilterUserdefined);
    l.toolbarShowsCaptions = false;
    const QStringList withFree = KLTreeMenuShownCaptions(KLHistoryDropDownMenu(pmchFilterDateOpenPopupmenu, l));
    EXPECT_EQ(withFree.first(), u"Datumsfilter"_s);
    EXPECT_EQ(withFree.last(), u"Freie Eingabe"_s);
    const TKLTreeMenu users = KLHistoryDropDownMenu(pmchFilterUserOpenPopupmenu, l);
    EXPECT_TRUE(KLFindMenuItem(users, u"Alle Mitarbeiter"_s)->checked);
    EXPECT_FALSE(KLFindMenuItem(users, u"Nur Eigene"_s)->checked);

    // The table gives 16 for no date filter, 109 for today, this month and this year, and 123 for
    // last month and the free input. A period that has ended therefore does not share the picture
    // of a running one.
    const struct {
        TqvKLTreeFilterDate date;
        int image;
    } pictures[] = {{klfdDateAll, 16},      {klfdDateToday, 109},  {klfdDateThisMonth, 109},
                    {klfdDateLastMonth, 123}, {klfdDateThisYear, 109}, {klfdDateUserdefined, 123}};
    for (const auto &p : pictures)
        EXPECT_EQ(KLHistoryDateButtonImage(p.date), p.image) << int(p.date);
    EXPECT_EQ(KLHistoryUserButtonImage(klfshAll), 84);
    EXPECT_EQ(KLHistoryUserButtonImage(klfshOwn), 313);

    // The variable starts with a value other than the expected one, so the check fails if the
    // function returns true without writing it. The same holds for the state further down.
    TqvKLTreeFilterDate date = klfdDateAll;
    ASSERT_TRUE(KLHistoryFilterDateOfCommand(pmchFilterDateLastYear, date));
    EXPECT_EQ(date, klfdDateLastYear);
    // A command of the user filter is no date filter. The false result lets a caller try one
    // filter after the other with the same command.
    EXPECT_FALSE(KLHistoryFilterDateOfCommand(pmchFilterUserAll, date));
    TqvKLTreeHistoryFilterState state = klfshOwn;
    ASSERT_TRUE(KLHistoryFilterStateOfCommand(pmchFilterUserAll, state));
    EXPECT_EQ(state, klfshAll);
}

TEST(HistoryCommands, DeleteQuestionAndWhoseEntriesChange)
{
    // Ninety characters are ten more than the question shows. The text is cut at 80 without dots
    // or another mark.
    const QString text = QString(90, u'x');
    EXPECT_EQ(KLHistoryDeleteQuestion(text, 1),
              u"Wollen Sie den Eintrag\r\n\r\n\""_s + QString(80, u'x') + u"\"\r\n\r\nwirklich löschen?"_s);
    // With more than one entry the text is dropped and the number shown, so the same text gives a
    // different question for 3.
    EXPECT_EQ(KLHistoryDeleteQuestion(text, 3), u"Wollen Sie die 3 Einträge wirklich löschen?"_s);

    TKLHistoryLook l = look();
    EXPECT_TRUE(KLHistoryMayChangeEntryOf(l, kDora));
    // Lower case turns the B of the key into b, and the entry still counts as Dora's own.
    // Comparing the strings directly would lock users out of their entries if the spelling
    // differs.
    EXPECT_TRUE(KLHistoryMayChangeEntryOf(l, kDora.toLower()));
    EXPECT_FALSE(KLHistoryMayChangeEntryOf(l, kEmil));
    // An entry without a user belongs to nobody, so it is not open to a user who lacks the right
    // for others' entries.
    EXPECT_FALSE(KLHistoryMayChangeEntryOf(l, QString()));
    l.mayEditOthers = true;
    EXPECT_TRUE(KLHistoryMayChangeEntryOf(l, kEmil));

    // A move changes existing entries and needs the edit right, a drop makes new ones and needs
    // the right to create. Neither right stands in for the other, and read-only blocks both.
    const struct {
        const char *what;
        Change change;
        bool move, drop;
    } writes[] = {
        {"all rights", {}, true, true},
        {"without editing", [](TKLHistoryLook &l) { l.mayEdit = false; }, false, true},
        {"without creating", [](TKLHistoryLook &l) { l.mayCreate = false; }, true, false},
        {"read-only", [](TKLHistoryLook &l) { l.readOnly = true; }, false, false},
    };
    for (const auto &w : writes) {
        TKLHistoryLook t = look();
        if (w.change)
            w.change(t);
        EXPECT_EQ(KLHistoryMoveMayRun(t), w.move) << w.what;
        EXPECT_EQ(KLHistoryDropMayWrite(t), w.drop) << w.what;
    }
    EXPECT_EQ(KLHistoryMoveProgressText(3, 12), u"Verschiebe Historieneintrag 3 / 12 ..."_s);
}

TEST(HistoryCommands, MoveStatementsBindTheirValues)
{
    QString sql;
    QVariantList values;
    const QString entry = u"{99B50000-0000-4000-8000-000000000001}"_s;
    ASSERT_TRUE(KLHistoryMoveStatement({TKLHistoryMoveKind::Project, kProject, 0}, entry, sql, values));
    // The order of the values has to match the order of the placeholders: the target project
    // first, then the entry. Swapped, both would still be valid keys and the statement would
    // address the wrong row.
    EXPECT_EQ(values, (QVariantList{kProject, entry}));
    // The key must travel as a bound value and not appear in the statement's text.
    EXPECT_FALSE(sql.contains(kProject));
    // Each case spoils one part and leaves the others valid. A missing project, the none key and
    // text that is no key are refused alike, and so is a date of 0, since the statement would
    // otherwise write a meaningless target.
    const struct {
        const char *what;
        TKLHistoryMove move;
        QString key;
    } refused[] = {
        {"no project", {TKLHistoryMoveKind::Project, QString(), 0}, entry},
        {"the none project", {TKLHistoryMoveKind::Project, kNone, 0}, entry},
        {"a project that is no key", {TKLHistoryMoveKind::Project, u"x' or 1=1 --"_s, 0}, entry},
        {"no date", {TKLHistoryMoveKind::Date, QString(), 0}, entry},
        {"an entry that is no key", {TKLHistoryMoveKind::Project, kProject, 0}, u"{nope}"_s},
    };
    for (const auto &r : refused)
        EXPECT_FALSE(KLHistoryMoveStatement(r.move, r.key, sql, values)) << r.what;
}

TEST(HistoryCommands, DropsTakeTasksAndTimeEntriesOnly)
{
    const QString task = u"{99B40000-0000-4000-8000-000000000001}"_s;
    // The mime data is destroyed when the lambda returns, while the keys are compared later. The
    // drop must therefore hold its own copies and not point into the data.
    const auto of = [](const char *type, const QByteArray &payload) {
        QMimeData data;
        data.setData(QString::fromLatin1(type), payload);
        return KLHistoryDropOf(&data);
    };
    // For tasks the first line of the payload tells what the keys are and the keys follow from the
    // second line on. With "templates" in that place the same key gives no source.
    const TKLHistoryDrop tasks = of("application/x-kl-todos", "tasks\n" + task.toLatin1());
    EXPECT_EQ(tasks.source, TKLHistoryDropSource::Tasks);
    EXPECT_EQ(tasks.keys, QStringList{task});
    EXPECT_EQ(of("application/x-kl-todos", "templates\n" + task.toLatin1()).source, TKLHistoryDropSource::None);
    // The payload for time entries has no such first line and starts directly with a key.
    const TKLHistoryDrop times = of("application/x-kl-timestamps", task.toLatin1());
    EXPECT_EQ(times.source, TKLHistoryDropSource::TimeEntries);
    EXPECT_EQ(of("text/plain", task.toLatin1()).source, TKLHistoryDropSource::None);
    // A drop without data is answered like one with a foreign format, so callers need no null test
    // of their own.
    EXPECT_EQ(KLHistoryDropOf(nullptr).source, TKLHistoryDropSource::None);
}

TEST(HistoryCommands, MovedEntriesTravelAsKeysOntoDaysAndProjects)
{
    const QString entry = u"{99B50000-0000-4000-8000-000000000001}"_s;
    // One of the two keys is no GUID and is gone after the way through the mime data. The other
    // one must still arrive, so a bad key does not spoil the whole selection.
    const auto data = KLHistoryMimeData({entry, u"x' or 1=1"_s});
    EXPECT_EQ(KLHistoryFromMimeData(data.get()), QStringList{entry});
    EXPECT_TRUE(KLHistoryDropOf(data.get()).keys.isEmpty());   // no entries from history data
    // A valid entry key as plain text is not taken as a dragged entry, since the data lacks the
    // history list's own format.
    QMimeData plain;
    plain.setText(entry);
    EXPECT_TRUE(KLHistoryFromMimeData(&plain).isEmpty());

    const TDateTime day = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 12), QTime(8, 15)));
    const struct {
        TKLHistoryNodeType type;
        bool taken;
        TKLHistoryMoveKind kind;
    } targets[] = {{nthDate, true, TKLHistoryMoveKind::Date},
                   {nthProjekt, true, TKLHistoryMoveKind::Project},
                   {nthHistory, false, {}}};
    for (const auto &t : targets) {
        // Project and date are filled for each node type, so the node type alone can decide which
        // kind of move comes out. An entry node is refused although it has both.
        THistoryRec rec;
        rec.nodetype = t.type;
        rec.Project_Nr = kProject;
        rec.itemdate = day;
        TKLHistoryMove move;
        EXPECT_EQ(KLHistoryMoveOfTarget(&rec, move), t.taken) << int(t.type);
        // After a refusal the move carries no meaning. The kind in that row of the table is a
        // filler and is not compared.
        if (!t.taken)
            continue;
        EXPECT_EQ(move.kind, t.kind);
        // a day takes the day node's date and time, a project its key
        if (t.kind == TKLHistoryMoveKind::Date)
            EXPECT_EQ(move.itemdate, day);
        else
            EXPECT_EQ(move.project_nr, kProject);
    }
    // Null data is refused here as well, matching the empty drop above.
    EXPECT_FALSE(KLHistoryMoveDropAccepted(nullptr));
}

// ---- the dialog's rules

TEST(HistoryEditRules, EditableByRightsAndOwner)
{
    // For a new entry the right to create or the right to edit is enough. An existing one needs
    // the edit right and, if it belongs to another user, the right for others' entries too;
    // creating alone does not open even an own entry.
    const struct {
        const char *what;
        bool create, edit, others, isNew;
        QString user;
        bool editable;
    } cases[] = {
        {"a new entry with creating only", true, false, false, true, kDora, true},
        {"a new entry with editing", false, true, false, true, kDora, true},
        {"a new entry with viewing only", false, false, false, true, kDora, false},
        {"an own entry", false, true, false, false, kDora, true},
        {"another's entry", false, true, false, false, kEmil, false},
        {"another's entry with the right", false, true, true, false, kEmil, true},
        {"an own entry with creating only", true, false, false, false, kDora, false},
    };
    for (const auto &c : cases) {
        TKLHistoryEditFacts f;
        f.moduleActive = true;
        f.mayCreate = c.create;
        f.mayEdit = c.edit;
        f.mayEditOthers = c.others;
        f.currentUser_Nr = kDora;
        EXPECT_EQ(KLHistoryEditEditable(f, c.isNew, c.user), c.editable) << c.what;
    }
    // Opening needs the active module and the right to view together. The three checks switch one
    // of them at a time, so neither is enough alone.
    TKLHistoryEditFacts f;
    f.mayView = true;
    EXPECT_FALSE(KLHistoryEditMayOpen(f));
    f.moduleActive = true;
    EXPECT_TRUE(KLHistoryEditMayOpen(f));
    f.mayView = false;
    EXPECT_FALSE(KLHistoryEditMayOpen(f));
}

TEST(HistoryEditRules, NewEntriesHeaderAndTimes)
{
    // The clock stands at 14.03.2024 10:00 because a new entry without a preset date takes the
    // current time. With the running clock the comparison below could not be exact.
    const ScopedClock pinned(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(10, 0))));
    TKLHistoryData h;
    // The preset has an empty user and a date of 0, so the current user and the current time fill
    // in. kClient merely serves as a key for the new entry.
    KLHistoryInitNew(h, kClient, {kProject, QString(), 0, u"Wartung"_s}, kDora);
    EXPECT_EQ(h.history_nr, kClient);
    EXPECT_EQ(h.user_nr, kDora);
    EXPECT_EQ(h.creator_nr, kDora);
    EXPECT_EQ(h.text, u"Wartung"_s);
    EXPECT_EQ(h.itemdate.toQDateTime(), QDateTime(QDate(2024, 3, 14), QTime(10, 0)));
    // The same record is filled again. The preset user Emil goes before the current user, and the
    // empty current user must clear the creator left from the first call.
    KLHistoryInitNew(h, kClient, {kProject, kEmil, 0, QString()}, QString());
    EXPECT_EQ(h.user_nr, kEmil);
    EXPECT_TRUE(h.creator_nr.isEmpty());

    h.itemdate = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 12), QTime(9, 41, 37)));
    // The next entry keeps project, user and day but not the time: 12.03. 09:41:37 becomes 12.03.
    // 00:00.
    const TKLHistoryEditPresets next = KLHistoryEditNextPresets(h, h.itemdate);
    EXPECT_EQ(next.project_nr, kProject);
    EXPECT_EQ(next.user_nr, kEmil);
    EXPECT_TRUE(next.text.isEmpty());
    EXPECT_EQ(next.itemdate.toQDateTime(), QDateTime(QDate(2024, 3, 12), QTime(0, 0)));

    const TDateTime day = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
    // 30.12.1899 is day zero of a TDateTime, so this value is a bare time of day. The stored value
    // joins the day of one argument with the time of the other and drops the seconds: 09:41:37
    // gives 09:41.
    const TDateTime time = TDateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(9, 41, 37)));
    EXPECT_EQ(KLHistoryEditItemdate(day, time, false).toQDateTime(), QDateTime(QDate(2024, 3, 12), QTime(9, 41)));
    // Without a time the result is midnight, although both the day and the time passed in hold
    // 09:41:37.
    EXPECT_EQ(KLHistoryEditItemdate(h.itemdate, time, true).toQDateTime(), QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
    EXPECT_EQ(KLHistoryEditShownTime(h.itemdate, true).days(), 0.0);
    // The shown time is cut to the minute just like the stored one, so showing an entry and
    // storing it again give the same 09:41.
    EXPECT_EQ(KLHistoryEditShownTime(h.itemdate, false).toQDateTime().time(), QTime(9, 41));

    EXPECT_EQ(KLHistoryEditHeaderOf(acpStart).title, u"Historieneintrag erstellen bei Projektstart"_s);
    EXPECT_EQ(KLHistoryEditHeaderOf(acpStop).text, u"Bitte geben Sie den Text der durchgeführten Tätigkeit ein."_s);
    // Outside a project start or stop there is no header, which the empty title tells.
    EXPECT_TRUE(KLHistoryEditHeaderOf(acpNone).title.isEmpty());
}

TEST(HistoryEditRules, ButtonsFollowTextProjectUserDateAndChanges)
{
    // The fields are set by position, so a change of their order in the structure changes the
    // meaning of these values. Text, project, user and date are present, the entry is editable and
    // changed, and a time is wanted.
    const TKLHistoryEditInput ready{false, kProject, kDora, TDateTime(45365.0), true, true, false};
    // The OK button needs six conditions at once. Each case breaks a single one, so a condition
    // that is dropped from the rule fails under its own name. The none project counts as missing,
    // as does a date of 0.
    const struct {
        const char *what;
        std::function<void(TKLHistoryEditInput &)> change;
        bool ok;
    } cases[] = {
        {"ready", {}, true},
        {"no text", [](TKLHistoryEditInput &i) { i.textEmpty = true; }, false},
        {"no project", [](TKLHistoryEditInput &i) { i.project_nr = kNone; }, false},
        {"no user", [](TKLHistoryEditInput &i) { i.user_nr.clear(); }, false},
        {"no date", [](TKLHistoryEditInput &i) { i.date = TDateTime(0); }, false},
        {"unchanged", [](TKLHistoryEditInput &i) { i.changed = false; }, false},
        {"read-only", [](TKLHistoryEditInput &i) { i.editable = false; }, false},
    };
    for (const auto &c : cases) {
        TKLHistoryEditInput in = ready;
        if (c.change)
            c.change(in);
        EXPECT_EQ(KLHistoryEditControls(in).okEnabled, c.ok) << c.what;
    }
    TKLHistoryEditInput in = ready;
    // The caption tells whether closing loses something: "Abbruch" while there are changes,
    // "Schließen" when there are none.
    EXPECT_EQ(KLHistoryEditControls(in).cancelCaption, u"Abbruch"_s);
    EXPECT_TRUE(KLHistoryEditControls(in).timeEnabled);
    in.changed = false;
    in.noTime = true;
    // Three facts change before one call. Each has its own sign in the result: the caption for no
    // changes, the disabled time field for an entry without time, and the mark for the missing
    // project.
    in.project_nr.clear();
    const TKLHistoryEditState s = KLHistoryEditControls(in);
    EXPECT_EQ(s.cancelCaption, u"Schließen"_s);
    EXPECT_FALSE(s.timeEnabled);
    EXPECT_TRUE(s.projectMissing);
}

} // namespace
} // namespace kl::test
