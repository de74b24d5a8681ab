// The absence-type list on a test database, signed in as E (no administrator)
// with the four absence-type rights: reading without the no-type row, the
// category groups, the cells edited in place (category texts, blank names,
// protected types), the colour, a new type named at once, the cancellation
// with its broadcast, the built-in types put back, and a viewer whose edit
// right is gone changing nothing.
#include "wtabsencetypelist_dbfixture.h"
#include "../wtlistprint_testing.h"

namespace kl::test {

TEST_F(WTAbsencetypeListDb, ListsTheLiveTypesWithoutTheNoTypeRowAndFiltersLiterally)
{
    TqvWTTreeAbsencetypes list;
    ASSERT_TRUE(list.Read());
    // The own type adds one and the no-type row, looked up next, is left out, so the count equals
    // the size of the default table.
    EXPECT_EQ(list.Count(), int(WTDefaultAbsencetypes().size()));   // 28 built-in types and the own one
    EXPECT_EQ(list.FindByNr(QString::fromUtf16(kWTEmptyKey)), nullptr);
    const PWTAbsencetypeRec u = list.FindByNr(urlaub());
    ASSERT_NE(u, nullptr);
    // The texts stand in column order. The colour and the empty comment are given as one blank,
    // not as an empty text, so a comparison with an empty string would fail.
    const QStringList cells = {QStringLiteral("Urlaub"), QStringLiteral("U"), QStringLiteral("Ja"),
                               QStringLiteral(" "),      QStringLiteral("Nein"), QStringLiteral("Urlaub"),
                               QStringLiteral(" ")};
    for (int c = 0; c < kWTAbsencetypeColumnCount; ++c)
        EXPECT_EQ(list.NodeText(u->node, c), cells[c]) << c;
    // The stored number is 204 * 65536 + 153 * 256 + 0, that is blue 204, green 153 and red 0, in
    // the byte order that the colour test below checks.
    EXPECT_EQ(u->color, 13408512);

    // The filter ignores case and takes its text literally. As a wildcard "%" would list all
    // types, but it finds 0 because no name contains the sign. The text with the quote is likewise
    // just a name that nothing matches.
    const struct {
        const char *filter;
        int count;
    } filters[] = {{"KRANK", 5}, {"½", 5}, {"%", 0}, {"_", 0}, {"' or 1=1 --", 0}};
    for (const auto &f : filters) {
        list.FilterAbsencetypename = QString::fromUtf8(f.filter);
        ASSERT_TRUE(list.Read()) << f.filter;
        EXPECT_EQ(list.Count(), f.count) << f.filter;
    }
    // a cancelled type is not listed
    list.FilterAbsencetypename.clear();
    // Cancelling sets storniert and leaves the row in the table. The filter had to be cleared
    // first, because the last one listed nothing and the type would have been absent anyway.
    exec(QStringLiteral("update absencetypes set storniert = ? where absencetype_nr = ?"),
         {wtLocal(2026, 3, 1), kAbtDienstgang});
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.FindByNr(kAbtDienstgang), nullptr);

    // the list itself needs the view right
    loadRights({kWTRightCreateAbsencetype});
    // The view right is no longer among the loaded ones. A refused read also empties the list, so
    // rows read earlier do not stay on screen.
    EXPECT_FALSE(list.Read());
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(WTAbsencetypeListDb, GroupedByCategoryTypesWithoutOneGoUnderOhneKategorie)
{
    TqvWTTreeAbsencetypes list;
    list.ShowGroupBy = true;
    ASSERT_TRUE(list.Read());
    QString result;
    list.ExecutePopupmenuCommand(pmcabtGroupByCategory, QString(), result, QString());
    ASSERT_EQ(list.GroupBy, wtgbabtCategory);
    EXPECT_EQ(list.GroupByText(), QStringLiteral("Kategorie"));

    QStringList captions;
    // When grouped, the top-level nodes are the categories and their children are the types. A
    // group's record carries the caption and the category, and its cells beside the first stay
    // empty.
    for (PVirtualNode group = list.GetFirst(); group; group = list.GetNextSibling(group)) {
        const PWTAbsencetypeRec g = TqvWTTreeAbsencetypes::Rec(group);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Nodetype, ntabtCategory);
        captions << g->groupbytext;
        EXPECT_EQ(list.NodeText(group, 0), g->groupbytext);
        EXPECT_EQ(list.NodeText(group, wtabtcSHortcut), QString());
        for (PVirtualNode child = list.GetFirstChild(group); child; child = list.GetNextSibling(child))
            EXPECT_EQ(int(TqvWTTreeAbsencetypes::Rec(child)->category), int(g->category))
                << TqvWTTreeAbsencetypes::Rec(child)->absencetypename.toStdString();
    }
    // in the order of the categories, none first
    EXPECT_EQ(captions, (QStringList{QStringLiteral("< ohne Kategorie >"), QStringLiteral("Urlaub"),
                                     QStringLiteral("Krank"), QStringLiteral("Sonderurlaub"),
                                     QStringLiteral("Fortbildung"), QStringLiteral("Zeitausgleich"),
                                     QStringLiteral("Kurzarbeit")}));
    const PWTAbsencetypeRec own = list.FindByNr(kAbtOwn);
    ASSERT_NE(own, nullptr);
    PVirtualNode none = list.NodeParent(own->node);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(TqvWTTreeAbsencetypes::Rec(none)->groupbytext, QStringLiteral("< ohne Kategorie >"));
    // The suffix is built from the number of children, here two types in the group that holds
    // Urlaub.
    EXPECT_EQ(WTAbsencetypeGroupSuffix(list.ChildCount(list.NodeParent(list.FindByNr(urlaub())->node))),
              QStringLiteral("(2)"));
    // names sort within their group
    EXPECT_EQ(TqvWTTreeAbsencetypes::Rec(list.GetFirstChild(list.NodeParent(list.FindByNr(urlaub())->node)))
                  ->absencetypename,
              QStringLiteral("Urlaub"));

    // a type moved to another category moves to that group when its row is read again
    exec(QStringLiteral("update absencetypes set category = 4 where absencetype_nr = ?"), {kAbtOwn});
    // The update went straight to the database, so the list still holds the old category. Reading
    // this one row again moves its node from the group without a category to the one numbered 4,
    // Fortbildung.
    list.AddAbsencetypeEntry(kAbtOwn, true, true, true);
    EXPECT_EQ(TqvWTTreeAbsencetypes::Rec(list.NodeParent(list.FindByNr(kAbtOwn)->node))->groupbytext,
              QStringLiteral("Fortbildung"));

    // the grouping is a user setting
    TqvWTTreeAbsencetypes again;
    ASSERT_TRUE(again.Read());
    // The second list was never told to group. It takes the mode over from what the first one
    // saved.
    EXPECT_EQ(again.GroupBy, wtgbabtCategory);
    again.ExecutePopupmenuCommand(pmcabtGroupByNone, QString(), result, QString());
    // Without groups each type is a top-level node, so both counts agree. With groups the top
    // level held the seven captions instead.
    EXPECT_EQ(again.RootNodeCount(), again.Count());
}

TEST_F(WTAbsencetypeListDb, CategoryTextsStoreTheirNumberAndShowTheirCaption)
{
    TqvWTTreeAbsencetypes list;
    ASSERT_TRUE(list.Read());
    // Texts are matched to a category without regard to case, and an unknown one is stored as 0
    // and shown as a blank. "krank" has to come last: it makes the type a protected one, whose
    // category cell can no longer be edited.
    const struct {
        const char *text;
        int stored;
        const char *cell;
    } cases[] = {{"FORTBILDUNG", 4, "Fortbildung"}, {"xyz", 0, " "}, {"krank", 2, "Krank"}};
    for (const auto &c : cases) {
        const QModelIndex index = cell(list, kAbtOwn, wtabtcCategory);
        ASSERT_TRUE(index.isValid());
        ASSERT_TRUE(list.Model()->setData(index, QString::fromUtf8(c.text), Qt::EditRole));
        // A true result from setData does not prove a write, as refused texts return true as well.
        // The empty message and the stored value decide.
        EXPECT_TRUE(list.InputMessage().isEmpty()) << c.text;
        EXPECT_EQ(number(kAbtOwn, "category"), c.stored) << c.text;
        EXPECT_EQ(cell(list, kAbtOwn, wtabtcCategory).data().toString(), QString::fromUtf8(c.cell)) << c.text;
    }
    EXPECT_TRUE(list.IsModified());
    // the cache was read again after the change; a sick type is protected from now on
    EXPECT_EQ(int(GetAbsenceTypeCategory(kAbtOwn)), 2);
    EXPECT_FALSE(list.CanEditCell(list.FindByNr(kAbtOwn)->node, wtabtcCategory));

    // name, shortcut, active, half day and comment of a type without category
    const struct {
        int column;
        const char *typed, *dbcolumn, *stored;
    } edits[] = {
        {wtabtcAbsencetypename, "  Eigene Art 2 \r\n", "absencetypename", "  Eigene Art 2"},
        {wtabtcSHortcut, "E2", "shortcut", "E2"},
        {wtabtcActive, "n", "active", "0"},
        {wtabtcHalfday, "J", "halfday", "1"},
        {wtabtcComment, "nur intern\n", "comment", "nur intern"},
    };
    for (const auto &e : edits) {
        ASSERT_TRUE(
            list.Model()->setData(cell(list, kAbtBerufsschule, e.column), QString::fromUtf8(e.typed), Qt::EditRole));
        EXPECT_EQ(text(kAbtBerufsschule, e.dbcolumn), QString::fromUtf8(e.stored)) << e.dbcolumn;
    }
    EXPECT_EQ(list.FindByNr(kAbtBerufsschule)->nodecomment, QStringLiteral("nur intern"));
    // The cached name has followed the edit, including its two leading blanks.
    EXPECT_EQ(GetAbsenceTypeName(kAbtBerufsschule), QStringLiteral("  Eigene Art 2"));
}

TEST_F(WTAbsencetypeListDb, BlankNamesAreRefusedAndTheEditorOpensAgain)
{
    TqvWTTreeAbsencetypes list;
    ASSERT_TRUE(list.Read());
    list.show();
    const QString before = snapshot();
    const struct {
        int column;
        const char *text;
        QString message;
    } cases[] = {
        {wtabtcAbsencetypename, "  \r\n", QStringLiteral("Bitte geben Sie eine Bezeichnung ein.")},
        {wtabtcSHortcut, "", QStringLiteral("Bitte geben Sie ein Kürzel ein.")},
    };
    for (const auto &c : cases) {
        const QModelIndex index = cell(list, kAbtOwn, c.column);
        // The reopened editor is looked up through the current index afterwards, so the cell has
        // to be the current one before the text is set.
        list.setCurrentIndex(index);
        // The refusal is not visible in the result, which is true here too. It shows in
        // InputMessage and in the unchanged table.
        ASSERT_TRUE(list.Model()->setData(index, QString::fromUtf8(c.text), Qt::EditRole));
        EXPECT_EQ(list.InputMessage(), c.message);
        // Pending events run before the look-up, so that an editor whose opening is queued is
        // already there.
        QApplication::processEvents();
        QWidget *editor = list.indexWidget(list.currentIndex());
        EXPECT_NE(editor, nullptr) << c.column;
        // The expectation above does not end the test, so a missing editor must not be used here.
        // Escape closes the open one, and the next case starts without an editor left from this
        // one.
        if (editor) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(editor, &escape);
            QApplication::processEvents();
        }
    }
    // The snapshot covers the eight columns of all rows, so a write to a wrong type or column
    // would show as well.
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(list.IsModified());
    EXPECT_EQ(list.FindByNr(kAbtOwn)->absencetypename, QStringLiteral("Eigene Art"));
}

TEST_F(WTAbsencetypeListDb, ProtectedTypeCannotBeDeletedAndKeepsItsRuleCells)
{
    TqvWTTreeAbsencetypes list;
    ASSERT_TRUE(list.Read());
    list.show();
    list.SetSelectedAbsencetype_Nr(urlaub());
    ASSERT_EQ(list.SelectedAbsencetype_Nr(), urlaub());
    // The command for a protected type stays in the menu but is disabled.
    EXPECT_FALSE(list.CheckEnabled(pmcabtDelete));
    EXPECT_TRUE(list.CheckVisible(pmcabtDelete));
    ScriptedStampsUi port;
    ScopedWTStampsUi scoped(port.ui());
    // The refusal comes before the question: the scripted port has recorded no text, and the empty
    // storniert shows that the row is not cancelled.
    EXPECT_FALSE(list.ExecuteActionDelete(QString()));
    EXPECT_TRUE(port.shown.isEmpty());
    EXPECT_EQ(text(urlaub(), "storniert"), QString());

    // For a protected type the shortcut and the comment can be edited in place. The colour opens
    // no cell editor either, but it is not fixed: SelectColor changes it below.
    const struct {
        int column;
        bool opens;
    } cases[] = {
        {wtabtcAbsencetypename, false}, {wtabtcSHortcut, true}, {wtabtcActive, false}, {wtabtcColor, false},
        {wtabtcHalfday, false},         {wtabtcCategory, false}, {wtabtcComment, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(opens(list, cell(list, urlaub(), c.column)), c.opens) << c.column;
    // the shortcut and the colour of a protected type still change
    ASSERT_TRUE(list.Model()->setData(cell(list, urlaub(), wtabtcSHortcut), QStringLiteral("UL"), Qt::EditRole));
    EXPECT_EQ(text(urlaub(), "shortcut"), QStringLiteral("UL"));
    list.setCurrentIndex(cell(list, urlaub(), wtabtcColor));
    // The opener takes the place of the colour dialog. It puts the choice into the reference it is
    // given and returns true for an accepted dialog.
    list.ColorOpener = [](QWidget *, QColor &color) {
        color = QColor(0, 128, 0);
        return true;
    };
    EXPECT_TRUE(list.SelectColor());
    // Green 128 lies in the second byte: 128 * 256 = 32768.
    EXPECT_EQ(number(urlaub(), "color"), 32768);
}

TEST_F(WTAbsencetypeListDb, ColoursAreStoredWithRedInTheLowestByte)
{
    TqvWTTreeAbsencetypes list;
    ASSERT_TRUE(list.Read());
    list.SetSelectedAbsencetype_Nr(kAbtOwn);
    QColor offered;
    QColor answer;
    // Both variables are captured by reference: offered keeps the colour the list passed in, and
    // answer can be changed between calls without setting a new opener.
    list.ColorOpener = [&](QWidget *, QColor &color) {
        offered = color;
        color = answer;
        return true;
    };
    const struct {
        // Red fills the lowest byte, giving 255, and blue the third one: 255 * 65536 = 16711680.
        // QColor's own rgb value has the two the other way round, so storing it unchanged would
        // swap them.
        QColor color;
        qint64 stored;
    } cases[] = {{QColor(255, 0, 0), 255}, {QColor(0, 0, 255), 16711680}};
    for (const auto &c : cases) {
        answer = c.color;
        EXPECT_TRUE(list.SelectColor());
        // Row, list record and cache are compared one after the other, since a change has to reach
        // all three.
        EXPECT_EQ(number(kAbtOwn, "color"), c.stored);
        EXPECT_EQ(list.FindByNr(kAbtOwn)->color, int(c.stored));
        EXPECT_EQ(GetAbsenceTypeColor(kAbtOwn), quint32(c.stored));
    }
    // This is what the second round was offered: the red stored by the first round, not the blue
    // it then chose.
    EXPECT_EQ(offered, QColor(255, 0, 0));   // the dialog starts at the type's colour
    EXPECT_TRUE(list.IsModified());
    // the same colour again writes nothing
    EXPECT_FALSE(list.SelectColor());
    // F2 on the colour cell opens the colour dialog too
    list.setCurrentIndex(cell(list, kAbtOwn, wtabtcColor));
    answer = QColor(0, 255, 0);
    // The list reacts to the release of the key, so a press event alone would not stand for F2
    // here. The event gives no result back, and the stored 255 * 256 = 65280 is the proof.
    QKeyEvent f2(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&list, &f2);
    EXPECT_EQ(number(kAbtOwn, "color"), 65280);
    // Back to blue, so that the refused write below has a known old value, 16711680.
    answer = QColor(0, 0, 255);
    EXPECT_TRUE(list.SelectColor());

    // a refused write keeps the old colour and says so
    WTRefuseWritesTo(QStringLiteral("absencetypes"), main);
    notifier->messages.clear();
    // Green differs from the stored blue, so a write is really attempted. With an unchanged colour
    // SelectColor would return false without reaching the database.
    answer = QColor(0, 255, 0);
    EXPECT_FALSE(list.SelectColor());
    EXPECT_EQ(list.FindByNr(kAbtOwn)->color, 16711680);
    // Calling back() on an empty container is undefined, so the test has to stop here if no
    // message came.
    ASSERT_FALSE(notifier->messages.empty());
    EXPECT_EQ(notifier->messages.back().caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(WTAbsencetypeListDb, NewTypeIsInsertedAtOnceAndNamedInPlace)
{
    TqvWTTreeAbsencetypes list;
    ASSERT_TRUE(list.Read());
    list.show();
    const int before = list.Count();
    QString key;
    // The key of the new row comes back through the argument, and the following checks use it to
    // find the row in the list and in the table.
    ASSERT_TRUE(list.ExecuteActionNew(key));
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(list.Count(), before + 1);
    EXPECT_EQ(list.SelectedAbsencetype_Nr(), key);
    const PWTAbsencetypeRec rec = list.FindByNr(key);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->absencetypename, QStringLiteral("Neu"));
    EXPECT_TRUE(rec->active);
    // The exact colour is left open and only its range is tested: from 100 up to, but not
    // including, 0xFFFFFF. The value in the table must then equal the one in the record.
    EXPECT_GE(rec->color, 100);
    EXPECT_LT(rec->color, 0xFFFFFF);
    EXPECT_EQ(number(key, "active"), 1);
    EXPECT_EQ(number(key, "color"), qint64(rec->color));
    // the name editor is open
    EXPECT_EQ(list.currentIndex().column(), int(wtabtcAbsencetypename));
    // The row was already stored as "Neu" when the editor opened, so giving it a name is an
    // ordinary edit of an existing type.
    EXPECT_NE(list.indexWidget(list.currentIndex()), nullptr);

    // without the create right nothing is inserted
    loadRights({kWTRightViewAbsencetype, kWTRightEditAbsencetype});
    QString none;
    EXPECT_FALSE(list.ExecuteActionNew(none));
    // The one row is the type created above, so the refused call has added nothing to the table.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencetypes where absencetypename = 'Neu'")), 1);
}

TEST_F(WTAbsencetypeListDb, DeleteAsksOnceCancelsAndBroadcasts)
{
    // The listener exists before the first deletion, so its count further down also covers the
    // declined question.
    TWTBroadcastListener listener(TWTTreeClass::Absencetypes);
    ScriptedStampsUi port;
    ScopedWTStampsUi scoped(port.ui());
    TqvWTTreeAbsencetypes list;
    ASSERT_TRUE(list.Read());

    // one selected: named
    list.SetSelectedAbsencetype_Nr(kAbtOwn);
    // The port answers no: the question is asked and recorded, but the type stays uncancelled.
    port.answer = false;
    EXPECT_FALSE(list.ExecuteActionDelete(QString()));
    EXPECT_EQ(port.shown, QStringList{QStringLiteral(
                              "Abwesenheitsart löschen: Wollen Sie die Abwesenheitsart\r\n\r\n\"Eigene "
                              "Art\"\r\n\r\nwirklich löschen?")});
    EXPECT_EQ(text(kAbtOwn, "storniert"), QString());

    // three selected: counted, one question, three cancellations and broadcasts
    list.ClearSelection();
    for (const QString &k : {kAbtDienstreise, kAbtBerufsschule, kAbtOwn})
        list.SetSelected(list.FindByNr(k)->node, true);
    // Moving the focus must leave the selection as it is. The following check stops the test if
    // the three types are not all selected any more, as the counted question depends on that.
    list.SetFocusedNode(list.FindByNr(kAbtDienstreise)->node);
    ASSERT_EQ(list.SelectedAbsencetypeCount(), 3);
    // The earlier question is removed, so the comparison below proves that one question was asked
    // for the three types together.
    port.shown.clear();
    port.answer = true;
    EXPECT_TRUE(list.ExecuteActionDelete(QString()));
    EXPECT_EQ(port.shown,
              QStringList{QStringLiteral("Abwesenheitsart löschen: Wollen Sie die 3 Abwesenheitsarten wirklich löschen?")});
    for (const QString &k : {kAbtDienstreise, kAbtBerufsschule, kAbtOwn}) {
        EXPECT_NE(text(k, "storniert"), QString()) << k.toStdString();
        EXPECT_EQ(text(k, "storniertvon_nr"), kE) << k.toStdString();
        EXPECT_EQ(list.FindByNr(k), nullptr);
    }
    // Three messages for three types: the declined attempt before has sent none.
    ASSERT_EQ(listener.heard.size(), 3u);
    for (const TWTHeard &h : listener.heard)
        EXPECT_EQ(h.type, klitAbsencetype);
    EXPECT_EQ(GetAbsenceTypeName(kAbtOwn), QString());   // the cache forgot it

    // "Datenbank aktualisieren" puts back a built-in type the table lost, and only that
    exec(QStringLiteral("delete from absencetypes where absencetype_nr = ?"), {kAbtDienstgang});
    const int rows = count(QStringLiteral("select count(*) from absencetypes"));
    QString result;
    list.ExecutePopupmenuCommand(pmcabtUpdateDatabase, QString(), result, QString());
    // Just one row is added. The cancelled built-in types still have their rows and do not count
    // as lost.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencetypes")), rows + 1);
    EXPECT_NE(list.FindByNr(kAbtDienstgang), nullptr);
    EXPECT_EQ(list.FindByNr(kAbtDienstreise), nullptr);   // a cancelled built-in type stays cancelled
    EXPECT_EQ(GetAbsenceTypeName(kAbtDienstgang), QStringLiteral("Dienstgang"));
}

TEST_F(WTAbsencetypeListDb, WithoutTheEditRightNoEditorOpensAndNoUpdateRuns)
{
    TqvWTTreeAbsencetypes list;
    ASSERT_TRUE(list.Read());
    list.show();
    // First the proof that this cell opens with the right, so that the closed cells below can be
    // put down to its loss.
    ASSERT_TRUE(opens(list, cell(list, kAbtOwn, wtabtcAbsencetypename)));
    const QString before = snapshot();

    // the right is withdrawn while the list is open: a viewer
    loadRights({kWTRightViewAbsencetype});
    // Reading still succeeds because the view right is kept. Without it the list would be empty
    // and there would be no cells to try.
    ASSERT_TRUE(list.Read());
    for (int c = 0; c < kWTAbsencetypeColumnCount; ++c) {
        EXPECT_FALSE(opens(list, cell(list, kAbtOwn, c))) << c;
        EXPECT_FALSE(list.Model()->flags(cell(list, kAbtOwn, c)).testFlag(Qt::ItemIsEditable)) << c;
    }
    // a text that still arrives (an editor opened before) and a colour write nothing
    list.Model()->setData(cell(list, kAbtOwn, wtabtcAbsencetypename), QStringLiteral("Umbenannt"), Qt::EditRole);
    list.Model()->setData(cell(list, kAbtOwn, wtabtcActive), QStringLiteral("N"), Qt::EditRole);
    list.SetSelectedAbsencetype_Nr(kAbtOwn);
    list.ColorOpener = [](QWidget *, QColor &color) {
        color = QColor(1, 2, 3);
        return true;
    };
    EXPECT_FALSE(list.SelectColor());
    // The write functions are called here without the list. They test the right themselves, so a
    // caller that skipped the list's own checks would be refused as well.
    EXPECT_FALSE(
        WTAbsencetypeWriteStep(kAbtOwn, wtabtcComment, {TWTAbsencetypeEditAction::Write, QString(), QStringLiteral("x")}));
    EXPECT_FALSE(WTAbsencetypeWriteColor(kAbtOwn, 255));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(list.IsModified());
    // no new type and no delete either
    EXPECT_FALSE(list.CheckEnabled(pmcabtNew));
    EXPECT_FALSE(list.CheckEnabled(pmcabtDelete));

    // a key that is no GUID writes nothing even with the right
    loadRights({kWTRightViewAbsencetype, kWTRightEditAbsencetype, kWTRightCreateAbsencetype});
    EXPECT_FALSE(WTAbsencetypeWriteColor(QStringLiteral("x' or '1'='1"), 255));
    EXPECT_FALSE(WTAbsencetypeInsertNew(QStringLiteral("{bad}"), 255));
    EXPECT_FALSE(WTAbsencetypeCancel(QStringLiteral("x' or '1'='1")));
    EXPECT_EQ(snapshot(), before);
}

// "Liste drucken" prints the types under their category, without the colour
// column (a swatch without text).
TEST_F(WTAbsencetypeListDb, ThePrintButtonPrintsTheTypesUnderTheirCategoryWithoutTheColour)
{
    TqvWTTreeAbsencetypes list;
    list.ShowGroupBy = true;
    // The grouping is chosen on the list that gets printed. An ASSERT inside the lambda leaves
    // just the lambda and not the test, so the checks on the printed result still run after a
    // failure here.
    const TWTPrintedList printed = WTClickPrintButton(list, pmcabtPrint, [](TqvWTTreeAbsencetypes &l) {
        QString result;
        l.ExecutePopupmenuCommand(pmcabtGroupByCategory, QString(), result, QString());
        ASSERT_EQ(l.GroupBy, wtgbabtCategory);
    });
    // Without a click there is no output, and the comparisons below would say nothing about the
    // print.
    ASSERT_TRUE(printed.clicked);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Absencetypes")});
    EXPECT_EQ(printed.title, QStringLiteral("Abwesenheitsarten"));
    const QString &t = printed.text;
    for (const char *shown : {"Eigene Art", "< ohne Kategorie >", "Urlaub", "Krank", "Kurzarbeit"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(shown))) << shown << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Farbe")));
    // The caption has to stand before its type. indexOf gives -1 for a missing text, which would
    // count as earlier, but the loop above has already checked that both are there.
    EXPECT_LT(t.indexOf(QStringLiteral("< ohne Kategorie >")), t.indexOf(QStringLiteral("Eigene Art")));
}

} // namespace kl::test
