// The absence-type list without widgets: the read query, the groups, the
// cells, which cell of which type opens an editor and what a typed text
// stores, the colour layout and the command rules.
#include "wtabsencetyperules.h"

#include "wtabsences.h"
#include "wtdefaultdata.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

namespace {

// Not one of the fixed keys, so a type with this key is protected through its category or not at
// all.
const QString kOwnType = QStringLiteral("{0A000000-0000-4000-8000-0000000000A1}");

// Builds an active type row with the shortcut "EG" and the colour 255. The category comes as a
// plain number so that the case tables can pass it on directly; the comment and the half-day flag
// are left at their defaults.
TWTAbsencetypeRec typeRec(const QString &key, int category, const QString &name = QStringLiteral("Eigene"))
{
    TWTAbsencetypeRec r;
    r.Nodetype = ntabtAbsencetype;
    r.absencetype_nr = key;
    r.absencetypename = name;
    r.shortcut = QStringLiteral("EG");
    r.category = TWTAbsencetypeCategory(category);
    r.active = true;
    r.color = 255;
    return r;
}

} // namespace

TEST(WTAbsencetypeListSQL, TheFilterAndTheKeyAreBoundAndTheGroupSortsFirst)
{
    // The base form without filter and key: cancelled types and the row with the empty key are
    // excluded in the statement itself, not by the caller.
    const TWTAbsencetypeListSQL plain = WTAbsencetypeListSQL(QString(), QString(), wtgbabtNone, Qt::AscendingOrder);
    ASSERT_TRUE(plain.valid);
    EXPECT_TRUE(plain.sql.startsWith(QStringLiteral(
        "select abt.Absencetype_Nr, abt.Absencetypename, abt.shortcut, abt.color, abt.comment, abt.active, "
        "abt.halfday, abt.category  from absencetypes abt  where abt.storniert is null and abt.Absencetype_Nr <> "
        ":emptyguid")))
        << plain.sql.toStdString();
    EXPECT_TRUE(plain.sql.endsWith(QStringLiteral(" order by abt.Absencetypename asc  "))) << plain.sql.toStdString();
    // The statement names :emptyguid, yet the list stays empty: params carries the filter and the
    // key, not that placeholder.
    EXPECT_TRUE(plain.params.isEmpty());

    // Filter, key, group and direction together. "desc" stands after the name alone, so the
    // categories still ascend while the names inside each of them descend.
    const TWTAbsencetypeListSQL grouped =
        WTAbsencetypeListSQL(QStringLiteral("O'Neil 50%_"), kOwnType, wtgbabtCategory, Qt::DescendingOrder);
    ASSERT_TRUE(grouped.valid);
    EXPECT_TRUE(grouped.sql.contains(QStringLiteral("order by abt.category,abt.Absencetypename desc ")))
        << grouped.sql.toStdString();
    EXPECT_TRUE(grouped.sql.contains(QStringLiteral("{ucase(abt.Absencetypename)} like {ucase(:filtername)} escape '!'")));
    EXPECT_TRUE(grouped.sql.contains(QStringLiteral("abt.Absencetype_Nr = :absencetypekey")));
    // Neither the typed text nor the key may show up in the statement; both must travel as bound
    // values, in the order filter, then key.
    EXPECT_FALSE(grouped.sql.contains(QStringLiteral("O'Neil")));
    EXPECT_FALSE(grouped.sql.contains(kOwnType));
    ASSERT_EQ(grouped.params.size(), 2);
    // "!" is the escape character named in the statement. "O'Neil 50%_" becomes "O'Neil 50!%!_"
    // and is then wrapped in "%" for a search anywhere in the name; the apostrophe stays as typed
    // because the value is bound.
    EXPECT_EQ(grouped.params[0].second.toString(), QStringLiteral("%O'Neil 50!%!_%"));
    EXPECT_EQ(grouped.params[1].second.toString(), kOwnType);

    // A key that is not a complete GUID makes the whole result invalid instead of being bound or
    // ignored, so callers have to look at valid before they use sql.
    for (const QString &bad : {QStringLiteral("x' or '1'='1"), QStringLiteral("{0A000000}")})
        EXPECT_FALSE(WTAbsencetypeListSQL(QString(), bad, wtgbabtNone, Qt::AscendingOrder).valid);
}

TEST(WTAbsencetypeRows, ProtectionFollowsTheCategoryAndTheFixedKeys)
{
    // Two rules overlap here. Vacation, sick and special vacation protect a type whatever its key
    // is; the holiday, time compensation and short-time keys protect it too, the holiday ones even
    // without a category. A fixed key is not enough by itself, as the day at disposal shows.
    const struct {
        QString key;
        int category;
        bool isProtected;
    } cases[] = {
        {kOwnType, wtatcVacation, true},
        {kOwnType, wtatcSick, true},
        {kOwnType, wtatcSpecialVacation, true},
        {kOwnType, wtatcEducation, false},
        {kOwnType, wtatcNone, false},
        {kWTAbsencetypeHoliday.toString(), wtatcNone, true},
        {kWTAbsencetypeHolidayHalf.toString(), wtatcNone, true},
        {kWTAbsencetypeTimeCompensation.toString(), wtatcZeitausgleich, true},
        {kWTAbsencetypeTimeCompensationHalf.toString(), wtatcZeitausgleich, true},
        {kWTAbsencetypeShortwork.toString(), wtatcShortwork, true},
        {kWTAbsencetypeShortworkHalf.toString(), wtatcShortwork, true},
        {kWTAbsencetypeDayAtDisposal.toString(), wtatcNone, false},
        {kOwnType, wtatcShortwork, false},   // short-time work by key only
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTAbsencetypeIsProtected(c.key, c.category), c.isProtected)
            << c.key.toStdString() << " " << c.category;
    // a group row is never a protected type
    TWTAbsencetypeRec group = typeRec(kOwnType, wtatcVacation);
    // The record keeps the vacation category, which would protect a type, so the false below comes
    // from the node type alone.
    group.Nodetype = ntabtCategory;
    EXPECT_FALSE(WTAbsencetypeIsProtected(group));
}

TEST(WTAbsencetypeRows, GroupsCellsAndColourSquares)
{
    // Without a category the caption doubles as the group key; with one the key is the category
    // number as text, "2" for sick, and the caption is its name.
    EXPECT_EQ(WTAbsencetypeGroupKey(wtatcNone), QStringLiteral("< ohne Kategorie >"));
    EXPECT_EQ(WTAbsencetypeGroupCaption(wtatcNone), QStringLiteral("< ohne Kategorie >"));
    EXPECT_EQ(WTAbsencetypeGroupKey(wtatcSick), QStringLiteral("2"));
    EXPECT_EQ(WTAbsencetypeGroupCaption(wtatcSick), QStringLiteral("Krank"));
    EXPECT_EQ(WTAbsencetypeGroupSuffix(3), QStringLiteral("(3)"));
    // An empty group gets no suffix at all rather than "(0)".
    EXPECT_EQ(WTAbsencetypeGroupSuffix(0), QString());

    TWTAbsencetypeRec r = typeRec(kOwnType, wtatcEducation);
    r.halfday = true;
    r.active = false;
    r.comment.clear();
    // One text per column, in column order, because the loop uses the column number as the index.
    // A new column needs an entry here, or the index runs past the end. The colour cell and an
    // empty comment both give a single blank, not an empty text.
    const QStringList expected = {QStringLiteral("Eigene"), QStringLiteral("EG"),          QStringLiteral("Nein"),
                                  QStringLiteral(" "),      QStringLiteral("Ja"),          QStringLiteral("Fortbildung"),
                                  QStringLiteral(" ")};
    for (int c = 0; c < kWTAbsencetypeColumnCount; ++c)
        EXPECT_EQ(WTAbsencetypeCellText(r, c), expected[c]) << c;

    // Black, stored as 0, gets no square, but white does. The row with the empty key gets none
    // even with a colour that would otherwise show.
    const struct {
        QString key;
        quint32 color;
        bool square;
    } squares[] = {
        {kOwnType, 255, true},
        {kOwnType, 0, false},
        {kOwnType, 0xFFFFFF, true},
        {kOwnType, 0x1FFFFFFF, false},   // "no colour"
        {QString::fromUtf16(kWTEmptyKey), 255, false},
    };
    for (const auto &c : squares) {
        TWTAbsencetypeRec s = typeRec(c.key, 0);
        s.color = TKLNodeColor(c.color);
        EXPECT_EQ(WTAbsencetypeHasColorSquare(s), c.square) << c.color;
    }
}

TEST(WTAbsencetypeColors, RedIsTheLowestByte)
{
    // The stored number is blue * 65536 + green * 256 + red. Red 0x12, green 0x34 and blue 0x56
    // therefore give 0x563412, the reverse of the usual RRGGBB notation. Each case is converted in
    // both directions, so a swap of red and blue in either function shows up.
    const struct {
        QColor color;
        quint32 stored;
    } cases[] = {
        {QColor(255, 0, 0), 255u},
        {QColor(0, 255, 0), 65280u},
        {QColor(0, 0, 255), 16711680u},
        {QColor(0x12, 0x34, 0x56), 0x563412u},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WTAbsencetypeColorValue(c.color), c.stored) << c.color.name().toStdString();
        EXPECT_EQ(WTAbsencetypeQColor(c.stored), c.color) << c.stored;
    }
    // The lower bound of 100 keeps a random colour away from 0, which would have no square, and
    // the upper bound leaves out white. The draws are random, so the loop samples the range and
    // does not prove it.
    for (int i = 0; i < 200; ++i) {
        const quint32 random = WTAbsencetypeRandomColor();
        EXPECT_GE(random, 100u);
        EXPECT_LT(random, 0xFFFFFFu);
    }
}

TEST(WTAbsencetypeEditing, ProtectedTypesKeepNameActiveHalfDayAndCategory)
{
    // The first flag is read-only, the second the edit right; a cell needs false and true.
    const TWTAbsencetypeEditEnv editor{false, true};
    const TWTAbsencetypeRec own = typeRec(kOwnType, wtatcEducation);
    const TWTAbsencetypeRec vacation = typeRec(kWTAbsencetypeVacation.toString(), wtatcVacation);
    // The expected answers for an ordinary and for a protected type. The vacation type keeps
    // shortcut and comment open. The colour column is closed for both because the colour is not
    // typed into a cell; WTAbsencetypeColorEditable decides about it.
    const struct {
        int column;
        bool own, vacation;
    } cases[] = {
        {wtabtcAbsencetypename, true, false}, {wtabtcSHortcut, true, true}, {wtabtcActive, true, false},
        {wtabtcColor, false, false},          {wtabtcHalfday, true, false}, {wtabtcCategory, true, false},
        {wtabtcComment, true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WTAbsencetypeCellEditable(&own, c.column, editor), c.own) << c.column;
        EXPECT_EQ(WTAbsencetypeCellEditable(&vacation, c.column, editor), c.vacation) << c.column;
        // without the edit right, read-only or on a group row no cell opens
        EXPECT_FALSE(WTAbsencetypeCellEditable(&own, c.column, {false, false})) << c.column;
        EXPECT_FALSE(WTAbsencetypeCellEditable(&own, c.column, {true, true})) << c.column;
        // A copy of the editable type with just the node type changed, so the refusal cannot come
        // from its key or category.
        TWTAbsencetypeRec group = own;
        group.Nodetype = ntabtCategory;
        EXPECT_FALSE(WTAbsencetypeCellEditable(&group, c.column, editor)) << c.column;
        // No record, as with no focused row, is a permitted argument and means not editable.
        EXPECT_FALSE(WTAbsencetypeCellEditable(nullptr, c.column, editor)) << c.column;
    }
    // the colour of a protected type may change, with the edit right only
    EXPECT_TRUE(WTAbsencetypeColorEditable(&vacation, editor));
    EXPECT_FALSE(WTAbsencetypeColorEditable(&vacation, {false, false}));
}

TEST(WTAbsencetypeEditing, CategoryTextsStoreTheirNumber)
{
    const TWTAbsencetypeRec own = typeRec(kOwnType, wtatcNone);
    // The name is matched without regard to case and with blanks and line breaks at its end
    // ignored. A text that names no category is not refused but stores 0, which the cell then
    // shows as a blank.
    const struct {
        const char *text;
        int stored;
        const char *cell;
    } cases[] = {
        {"krank", 2, "Krank"},       {"FORTBILDUNG", 4, "Fortbildung"}, {"xyz", 0, " "},
        {"", 0, " "},                {"Urlaub\r\n", 1, "Urlaub"},       {"Kurzarbeit", 6, "Kurzarbeit"},
        {"zeitausgleich", 5, "Zeitausgleich"}, {"sonderurlaub  ", 3, "Sonderurlaub"},
    };
    for (const auto &c : cases) {
        const TWTAbsencetypeEditStep step = WTAbsencetypeEditText(own, wtabtcCategory, QString::fromUtf8(c.text));
        // Even "xyz" and the empty text, which leave this type without a category as before, count
        // as a write and not as unchanged.
        ASSERT_EQ(step.action, TWTAbsencetypeEditAction::Write) << c.text;
        EXPECT_EQ(step.value.toInt(), c.stored) << c.text;
        // The step is applied to a copy, so each case starts from the type without a category.
        TWTAbsencetypeRec changed = own;
        WTAbsencetypeApplyStep(changed, wtabtcCategory, step);
        EXPECT_EQ(WTAbsencetypeCellText(changed, wtabtcCategory), QString::fromUtf8(c.cell)) << c.text;
    }
}

TEST(WTAbsencetypeEditing, TextsAreTrimmedAtTheEndAndBlankNamesRefused)
{
    TWTAbsencetypeRec own = typeRec(kOwnType, wtatcNone, QStringLiteral("Eigene"));
    // The stored comment has to be known for the case in which typing "alt" again changes nothing.
    own.comment = QStringLiteral("alt");
    using A = TWTAbsencetypeEditAction;
    // Trimming touches the end only: "  Neu gefasst \r\n" keeps its two leading blanks. The
    // comparison with the stored value comes after the trimming, so "Eigene\n" is unchanged. Name
    // and shortcut must not end up blank, whereas an empty comment is a valid value that clears
    // the old one.
    const struct {
        int column;
        const char *text;
        A action;
        QVariant value;
        const char *message;
    } cases[] = {
        {wtabtcAbsencetypename, "  Neu gefasst \r\n", A::Write, QStringLiteral("  Neu gefasst"), ""},
        {wtabtcAbsencetypename, "Eigene\n", A::Unchanged, QVariant(), ""},
        {wtabtcAbsencetypename, "  \r\n", A::Refused, QVariant(), "Bitte geben Sie eine Bezeichnung ein."},
        {wtabtcSHortcut, "", A::Refused, QVariant(), "Bitte geben Sie ein Kürzel ein."},
        {wtabtcSHortcut, "EX ", A::Write, QStringLiteral("EX"), ""},
        {wtabtcComment, "", A::Write, QString(), ""},
        {wtabtcComment, "alt\r\n", A::Unchanged, QVariant(), ""},
        {wtabtcActive, "j", A::Write, 1, ""},
        {wtabtcActive, "N", A::Write, 0, ""},
        {wtabtcActive, "Ja", A::Write, 0, ""},   // only "J" means yes
        {wtabtcHalfday, "J", A::Write, 1, ""},
        {wtabtcColor, "255", A::Unchanged, QVariant(), ""},
    };
    for (const auto &c : cases) {
        const TWTAbsencetypeEditStep step = WTAbsencetypeEditText(own, c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(step.action, c.action) << c.column << " " << c.text;
        EXPECT_EQ(step.message, QString::fromUtf8(c.message)) << c.column << " " << c.text;
        // Only a write carries a value. It is compared as text, so the number 1 matches whether
        // the variant holds an int or another integer type.
        if (c.action == A::Write) {
            EXPECT_EQ(step.value.toString(), c.value.toString()) << c.column << " " << c.text;
        }
    }
    TWTAbsencetypeRec changed = own;
    // The comment is kept in two fields of the record, and applying the step must set both or they
    // drift apart.
    WTAbsencetypeApplyStep(changed, wtabtcComment, WTAbsencetypeEditText(own, wtabtcComment, QStringLiteral("neu")));
    EXPECT_EQ(changed.comment, QStringLiteral("neu"));
    EXPECT_EQ(changed.nodecomment, QStringLiteral("neu"));
    // Value and key are positional, in that order, and every cell update also sets LastChange. The
    // colour column yields an empty text instead of a statement.
    EXPECT_EQ(WTAbsencetypeUpdateSQL(wtabtcAbsencetypename),
              QStringLiteral("update absencetypes set absencetypename = ?,LastChange = :utcnow where absencetype_nr = ? "));
    EXPECT_EQ(WTAbsencetypeUpdateSQL(wtabtcColor), QString());
}

TEST(WTAbsencetypeCommands, DeleteIsRefusedForProtectedTypesAndGroupingNeedsItsOption)
{
    // The common starting point: all four rights, a focused key and three rows read, but no
    // groups, no grouping option and no administrator. Defaults cover the rest, so a case below
    // names just what it changes.
    TWTAbsencetypeCommandState s;
    s.rightView = s.rightCreate = s.rightEdit = s.rightDelete = true;
    s.hasKey = true;
    s.sqlRead = true;
    s.nodeCount = 3;
    s.hasNodes = true;
    EXPECT_TRUE(WTAbsencetypeCheckEnabled(s, pmcabtDelete));
    s.focusedProtected = true;
    EXPECT_FALSE(WTAbsencetypeCheckEnabled(s, pmcabtDelete));
    EXPECT_TRUE(WTAbsencetypeCheckVisible(s, pmcabtDelete));   // shown, but disabled
    // Has to be taken back, since every case below copies this state.
    s.focusedProtected = false;

    // Enabled and visible are separate answers. A missing right takes New and Delete away
    // altogether, while a missing key or an unread list merely greys the command out. The other
    // way round, Print hidden by the user and Refresh without its button stay enabled, so they can
    // still run without being shown.
    const struct {
        const char *what;
        std::function<void(TWTAbsencetypeCommandState &)> change;
        int command;
        bool enabled, visible;
    } cases[] = {
        {"no create right", [](auto &x) { x.rightCreate = false; }, pmcabtNew, false, false},
        {"read-only", [](auto &x) { x.readOnly = true; }, pmcabtNew, false, false},
        {"new disabled", [](auto &x) { x.disabledNew = true; }, pmcabtNew, false, false},
        {"no key", [](auto &x) { x.hasKey = false; }, pmcabtDelete, false, true},
        {"no delete right", [](auto &x) { x.rightDelete = false; }, pmcabtDelete, false, false},
        {"not read yet", [](auto &x) { x.sqlRead = false; }, pmcabtPrint, false, true},
        {"tree disabled", [](auto &x) { x.treeEnabled = false; }, pmcabtPrint, false, true},
        {"button hidden by the user", [](auto &x) { x.hiddenButtons.insert(pmcabtPrint); }, pmcabtPrint, true, false},
        {"edit with the create right only", [](auto &x) { x.rightEdit = false; }, pmcabtEdit, true, false},
        {"no grouping option", [](auto &) {}, pmcabtGroupByOpenPopupmenu, true, false},
        {"grouping option", [](auto &x) { x.showGroupBy = true; }, pmcabtGroupByOpenPopupmenu, true, true},
        {"flat list", [](auto &) {}, pmcabtExpandAll, false, false},
        {"groups", [](auto &x) { x.rootsHaveChildren = true; }, pmcabtExpandAll, true, true},
        {"groups collapsed", [](auto &x) { x.rootsHaveChildren = true; }, pmcabtCollapseAll, false, true},
        {"refresh button off", [](auto &) {}, pmcabtRefresh, true, false},
        {"refresh button on", [](auto &x) { x.showButtonRefresh = true; }, pmcabtRefresh, true, true},
        {"export without Excel", [](auto &x) { x.rightExport = true; }, pmcabtExportToExcel, true, false},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        TWTAbsencetypeCommandState t = s;
        c.change(t);
        EXPECT_EQ(WTAbsencetypeCheckEnabled(t, c.command), c.enabled) << c.what;
        EXPECT_EQ(WTAbsencetypeCheckVisible(t, c.command), c.visible) << c.what;
    }

    // "Datenbank aktualisieren": an administrator with the edit right
    TWTAbsencetypeCommandState admin = s;
    // Both conditions count: the administrator loses the entry without the edit right, and the
    // plain state has that right but is no administrator.
    admin.admin = true;
    EXPECT_TRUE(WTAbsencetypeUpdateDatabaseOffered(admin));
    admin.rightEdit = false;
    EXPECT_FALSE(WTAbsencetypeUpdateDatabaseOffered(admin));
    EXPECT_FALSE(WTAbsencetypeUpdateDatabaseOffered(s));

    // The set follows rights and options. Expand, collapse and grouping are missing here because
    // the grouping option is off.
    EXPECT_EQ(WTAbsencetypeAvailableCommands(s),
              (std::set<int>{pmcabtNew, pmcabtEdit, pmcabtDelete, pmcabtPrint, pmcabtRefresh,
                             pmcabtOptionsOpenPopupMenu}));
    // With the option on, expand and collapse are available although no row has children yet;
    // whether they are enabled is a question for WTAbsencetypeCheckEnabled. New, edit and delete
    // are left out for lack of their rights.
    TWTAbsencetypeCommandState viewer;
    viewer.rightView = true;
    viewer.showGroupBy = true;
    EXPECT_EQ(WTAbsencetypeAvailableCommands(viewer),
              (std::set<int>{pmcabtPrint, pmcabtRefresh, pmcabtOptionsOpenPopupMenu, pmcabtExpandAll,
                             pmcabtCollapseAll, pmcabtGroupByOpenPopupmenu}));
}

TEST(WTAbsencetypeTexts, DeleteQuestionNamesOneTypeOrCountsThem)
{
    // With a count of one the type is named in quotes on a line of its own.
    EXPECT_EQ(WTAbsencetypeDeleteQuestion(1, QStringLiteral("Dienstreise")),
              QStringLiteral("Wollen Sie die Abwesenheitsart\r\n\r\n\"Dienstreise\"\r\n\r\nwirklich löschen?"));
    // A long name is cut so that the question stays readable: of 100 characters the first 80
    // remain, with no dots added.
    EXPECT_EQ(WTAbsencetypeDeleteQuestion(1, QString(100, u'x')),
              QStringLiteral("Wollen Sie die Abwesenheitsart\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?")
                  .arg(QString(80, u'x')));
    // From several types on the number replaces the name, so the name passed in is ignored.
    EXPECT_EQ(WTAbsencetypeDeleteQuestion(3, QStringLiteral("Dienstreise")),
              QStringLiteral("Wollen Sie die 3 Abwesenheitsarten wirklich löschen?"));
    EXPECT_EQ(kWTAbsencetypeDeleteCaption, QStringLiteral("Abwesenheitsart löschen"));
}

} // namespace kl::test
