// The stamp-card list on SQLite, signed in as E (no administrator)
// with the four stamp-card rights: a new card on an empty table, the cells
// edited in place (blank and taken numbers refused, the editor open again),
// the status and text filters, the cancellation that clears the employees'
// number, the import through the file chooser and the question, and a viewer
// without the edit right changing nothing.
#include "wtstampcardlist_dbfixture.h"
#include "../wtlistprint_testing.h"

#include <QFile>
#include <QTemporaryDir>

namespace kl::test {

// The key starts empty and comes back from ExecuteActionNew as the new row's GUID, so the row can
// be read straight from the table with it. The card gets its ID, the name "Neu" and the active
// flag at once but no number, which is why the list selects it and moves to the number column.
TEST_F(WTStampcardListDb, NewOnAnEmptyTableMakesCardOneNamedNeuAndOpensItsNumber)
{
    TqvWTTreeStampcards list;
    list.show();
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 0);
    QString key;
    ASSERT_TRUE(list.ExecuteActionNew(key));
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(cardColumn(key, "cardid"), QStringLiteral("1"));
    EXPECT_EQ(cardColumn(key, "stampcardname"), QStringLiteral("Neu"));
    EXPECT_EQ(cardColumn(key, "active"), QStringLiteral("1"));
    EXPECT_EQ(cardColumn(key, "cardnumber"), QString());
    EXPECT_EQ(list.Selectedstampcard_nr(), key);
    EXPECT_EQ(list.currentIndex().column(), int(klscCardnumber));
    // closeEditor tells whether an editor was open, so this line also proves that the number cell
    // was in editing and not just current.
    EXPECT_TRUE(closeEditor(list));

    // the next card takes the highest live ID plus 1; cancelled cards do not count
    addCard(kCardGone, 40, QStringLiteral("GONE"), QStringLiteral("alt"), 1);
    // The cancelled card has to hold the highest ID in the table, or the check below proves
    // nothing. If 40 counted, the next card would be 41; the live cards have the IDs 1 and 5, so
    // it is 6.
    exec(QStringLiteral("update stampcards set storniert = ? where stampcard_nr = ?"), {wtLocal(2026, 3, 1), kCardGone});
    addCard(kCardA, 5, QStringLiteral("0A0A"), QStringLiteral("A"), 1);
    QString second;
    ASSERT_TRUE(list.ExecuteActionNew(second));
    EXPECT_EQ(cardColumn(second, "cardid"), QStringLiteral("6"));
    // The three are the first new card, card A and the second new card. Card A went into the table
    // behind the list's back, so this count also shows that making a new card reads the list
    // again.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.FindByNr(kCardGone), nullptr);
    closeEditor(list);
}

TEST_F(WTStampcardListDb, CellsRefuseBlankAndTakenNumbersAndStoreTheRest)
{
    // Two cards are needed, because the number refused for card B below must belong to another
    // live card.
    addCard(kCardA, 1, QStringLiteral("04A1B2"), QStringLiteral("Karte A"), 1);
    addCard(kCardB, 2, QStringLiteral("0B0B"), QStringLiteral("Karte B"), 1);
    TqvWTTreeStampcards list;
    list.show();
    ASSERT_TRUE(list.Read());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.NodeText(list.FindByNr(kCardA)->node, klscActive), QStringLiteral("J"));

    const struct {
        int column;
        const char *typed;
        QString message;
    } refused[] = {
        {klscCardnumber, "  ", QStringLiteral("Bitte geben Sie eine Kartennummer ein.")},
        {klscCardnumber, "04A1B2", QStringLiteral("Die Kartennummer \"04A1B2\" ist bereits vergeben.")},
        {klscCardname, "\r\n", QStringLiteral("Bitte geben Sie eine Bezeichnung ein.")},
    };
    // The blank texts and the number of card A are all tried on card B, so its row must come out
    // of the loop as addCard wrote it.
    for (const auto &r : refused) {
        const QModelIndex index = cell(list, kCardB, r.column);
        list.setCurrentIndex(index);
        // setData returns true for a refused text too. The refusal shows in InputMessage, in the
        // unchanged columns and in the editor that opens again, not in this result.
        ASSERT_TRUE(list.Model()->setData(index, QString::fromUtf8(r.typed), Qt::EditRole));
        EXPECT_EQ(list.InputMessage(), r.message) << r.typed;
        // Closing the editor here also clears the way for the next case: a true result there
        // cannot come from an editor left open by this one.
        EXPECT_TRUE(closeEditor(list)) << "the editor opens again for " << r.typed;
    }
    EXPECT_EQ(cardColumn(kCardB, "cardnumber"), QStringLiteral("0B0B"));
    EXPECT_EQ(cardColumn(kCardB, "stampcardname"), QStringLiteral("Karte B"));
    // This is the counterpart of the check after the edits below: a refused text leaves the list
    // unmodified, a stored one marks it modified.
    EXPECT_FALSE(list.IsModified());

    // Typed, stored and shown texts can differ: "0C0C \r\n" loses its trailing blank and line
    // break, and "n" is stored as 0 and shown as "N". Card B starts active, so "n" has to come
    // before "j" for both rows to flip the flag.
    const struct {
        int column;
        const char *typed, *dbcolumn, *stored, *shown;
    } edits[] = {
        {klscCardnumber, "0C0C \r\n", "cardnumber", "0C0C", "0C0C"},
        {klscCardname, "Ersatzkarte", "stampcardname", "Ersatzkarte", "Ersatzkarte"},
        {klscComment, "im Tresor", "comment", "im Tresor", "im Tresor"},
        {klscActive, "n", "active", "0", "N"},
        {klscActive, "j", "active", "1", "J"},
    };
    for (const auto &e : edits) {
        ASSERT_TRUE(list.Model()->setData(cell(list, kCardB, e.column), QString::fromUtf8(e.typed), Qt::EditRole));
        // The last refusal above left a message behind, so the first pass also proves that an
        // accepted text clears it.
        EXPECT_TRUE(list.InputMessage().isEmpty()) << e.typed;
        EXPECT_EQ(cardColumn(kCardB, e.dbcolumn), QString::fromUtf8(e.stored)) << e.dbcolumn;
        EXPECT_EQ(list.NodeText(list.FindByNr(kCardB)->node, e.column), QString::fromUtf8(e.shown)) << e.dbcolumn;
    }
    EXPECT_TRUE(list.IsModified());
    EXPECT_NE(cardColumn(kCardB, "lastchange"), QString());
    // the card's own number again stores nothing and is no conflict
    ASSERT_TRUE(list.Model()->setData(cell(list, kCardB, klscCardnumber), QStringLiteral("0C0C"), Qt::EditRole));
    EXPECT_TRUE(list.InputMessage().isEmpty());
    // the ID and the creation day are no editors
    EXPECT_FALSE(list.CanEditCell(list.FindByNr(kCardB)->node, klscCardId));
    EXPECT_FALSE(list.CanEditCell(list.FindByNr(kCardB)->node, klscDateCreated));
}

TEST_F(WTStampcardListDb, DeletingAsksWithTheNumberCancelsTheCardAndClearsTheEmployeesNumber)
{
    addCard(kCardA, 1, QStringLiteral("04A1B2"), QStringLiteral("Karte A"), 1);
    addCard(kCardB, 2, QStringLiteral("0B0B"), QStringLiteral("Karte B"), 1);
    // The employee is tied to the card by the number's text and not by the card's key. Cancelling
    // the card therefore has to look for this text in users.
    exec(QStringLiteral("update users set cardnumber = ? where user_nr = ?"), {QStringLiteral("04A1B2"), kP});
    TqvWTTreeStampcards list;
    list.show();
    ASSERT_TRUE(list.Read());
    list.SetSelectedstampcard_nr(kCardA);
    ASSERT_EQ(list.Selectedstampcard_nr(), kCardA);
    ScriptedStampsUi port;
    ScopedWTStampsUi scoped(port.ui());

    // The refused question comes first, while the card is still live, so that the same selection
    // can be used again for the accepted one.
    port.answer = false;
    EXPECT_FALSE(list.ExecuteActionDelete(QString()));
    EXPECT_EQ(port.shown, QStringList{QStringLiteral("Stempelkarte l\u00f6schen: Wollen Sie die Stempelkarte\r\n\r\n"
                                                     "\"04A1B2\"\r\n\r\nwirklich l\u00f6schen?")});
    // A null storniert reads as an empty text, which marks the card as live.
    EXPECT_EQ(cardColumn(kCardA, "storniert"), QString());

    port.answer = true;
    // No key is passed in, so the deletion takes the selected card, here card A.
    EXPECT_TRUE(list.ExecuteActionDelete(QString()));
    EXPECT_NE(cardColumn(kCardA, "storniert"), QString());
    EXPECT_EQ(cardOf(kP), QString());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindByNr(kCardA), nullptr);
    // With its card gone the list moves the selection to the remaining card instead of keeping a
    // key it no longer shows.
    EXPECT_EQ(list.Selectedstampcard_nr(), kCardB);
    // a cancelled card is not cancelled twice
    EXPECT_FALSE(WTStampcardCancel(kCardA));
    EXPECT_FALSE(WTStampcardCancel(QStringLiteral("x' or 1=1 --")));
}

TEST_F(WTStampcardListDb, StatusAndTextFiltersNarrowTheList)
{
    // One card is active and one is not, so each status filter leaves exactly one. The names serve
    // the text filter: one is in capitals, the other holds a percent sign.
    addCard(kCardA, 1, QStringLiteral("0A0A"), QStringLiteral("LAGER"), 1);
    addCard(kCardB, 2, QStringLiteral("0B0B"), QStringLiteral("Büro 50%"), 0);
    TqvWTTreeStampcards list;
    int statusChanges = 0;
    QObject::connect(&list, &TqvWTTreeStampcards::OnFilterStatusChanged, [&] { ++statusChanges; });
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 2);
    QString result;
    // The command reads the list again by itself: the count below is already 1 without a call to
    // Read. A change of FilterText, further down, needs that call.
    list.ExecutePopupmenuCommand(pmcscFilterStatusInactiveOnly, QString(), result, QString());
    EXPECT_EQ(list.FilterStatus(), klfsscInactiveOnly);
    EXPECT_EQ(statusChanges, 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_NE(list.FindByNr(kCardB), nullptr);
    list.ExecutePopupmenuCommand(pmcscFilterStatusActiveOnly, QString(), result, QString());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_NE(list.FindByNr(kCardA), nullptr);
    list.ExecutePopupmenuCommand(pmcscFilterStatusShowAll, QString(), result, QString());
    EXPECT_EQ(list.Count(), 2);

    const struct {
        const char *filter;
        int count;
    } filters[] = {{"lager", 1}, {"50%", 1}, {"%", 1}, {"_", 0}, {"' or 1=1 --", 0}};
    // "lager" finds "LAGER", so case does not count. "%" and "_" stand for themselves: as
    // wildcards each would match both cards, but "%" finds just "Büro 50%" and "_" finds none. The
    // text with the quote is compared as a plain value and matches no card.
    for (const auto &f : filters) {
        list.FilterText = QString::fromUtf8(f.filter);
        ASSERT_TRUE(list.Read()) << f.filter;
        EXPECT_EQ(list.Count(), f.count) << f.filter;
    }
    // the status filter is a user setting of the list
    list.FilterText.clear();
    list.ExecutePopupmenuCommand(pmcscFilterStatusInactiveOnly, QString(), result, QString());
    // The second list is never told a filter and still shows just the inactive card. The first
    // list is alive at this point, so the setting is stored when the command runs and not when the
    // list is destroyed.
    TqvWTTreeStampcards again;
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.FilterStatus(), klfsscInactiveOnly);
    EXPECT_EQ(again.Count(), 1);
}

TEST_F(WTStampcardListDb, ImportAsksWithTheLineCountThenImportsAndShowsTheSummary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("karten.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file has two lines, the header and one card. The question counts lines and says 2, while
    // the summary counts created cards and says 1.
    f.write("ID;Nummer;Name;Persnr\r\n7;04A1B2;Karte 7;1001\r\n");
    // The file must be closed before the import opens it, or the buffered lines might not be on
    // disk yet.
    f.close();
    TqvWTTreeStampcards list;
    ASSERT_TRUE(list.Read());
    QString proposed;
    QString answer = path;
    // The chooser is replaced by a function that receives the proposed name and hands back the
    // path. It holds answer by reference, so the cases below switch files by setting that
    // variable; an empty answer acts as a cancelled chooser.
    list.FileOpener = [&](QWidget *, QString &fileName) {
        proposed = fileName;
        fileName = answer;
        return !answer.isEmpty();
    };
    ScriptedStampsUi port;
    ScopedWTStampsUi scoped(port.ui());

    // "no" to the question imports nothing
    port.answer = false;
    EXPECT_FALSE(list.ImportCSV());
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/stampcards.csv")));
    EXPECT_EQ(port.shown,
              QStringList{QStringLiteral("Stempelkartenimport: Wollen Sie wirklich 2 Stempelkarten importieren?")});
    EXPECT_EQ(list.Count(), 0);

    port.answer = true;
    // The question from the refused run has to go, so that entry 0 is the new question and entry 1
    // the summary.
    port.shown.clear();
    EXPECT_TRUE(list.ImportCSV());
    ASSERT_EQ(port.shown.size(), 2);
    EXPECT_EQ(port.shown[1],
              QStringLiteral("Stempelkartenimport: Angelegte Stempelkarten: 1\r\nZugeordnete Mitarbeiter: 1"));
    EXPECT_EQ(list.Count(), 1);
    // The last field of the card's line, 1001, leads to employee kP, whose own record now has the
    // card's number.
    EXPECT_EQ(cardOf(kP), QStringLiteral("04A1B2"));

    // a cancelled chooser, a missing file and an empty file do nothing, without a question
    port.shown.clear();
    const QString empty = dir.filePath(QStringLiteral("leer.csv"));
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    for (const QString &a : {QString(), dir.filePath(QStringLiteral("fehlt.csv")), empty}) {
        answer = a;
        EXPECT_FALSE(list.ImportCSV()) << a.toStdString();
    }
    EXPECT_TRUE(port.shown.isEmpty());
}

TEST_F(WTStampcardListDb, WithoutTheEditRightTheListIsReadOnlyAndWithoutCreateThereIsNoImport)
{
    addCard(kCardA, 1, QStringLiteral("0A0A"), QStringLiteral("A"), 1);
    // The create right is kept on purpose: the refusals below then come from the missing edit
    // right, which makes the whole list read-only.
    loadRights({kWTRightViewStampcard, kWTRightCreateStampcard});
    TqvWTTreeStampcards list;
    ASSERT_TRUE(list.Read());
    EXPECT_TRUE(list.ReadOnly());
    EXPECT_FALSE(list.CanEditCell(list.FindByNr(kCardA)->node, klscCardname));
    // The result of setData is not checked here; what counts is that neither the table nor the
    // list's own record takes the new name.
    list.Model()->setData(cell(list, kCardA, klscCardname), QStringLiteral("B"), Qt::EditRole);
    EXPECT_EQ(cardColumn(kCardA, "stampcardname"), QStringLiteral("A"));
    EXPECT_EQ(list.FindByNr(kCardA)->stampcardname, QStringLiteral("A"));
    QString key;
    EXPECT_FALSE(list.ExecuteActionNew(key));
    EXPECT_FALSE(list.CheckEnabled(pmcscImportCSV));

    // an editable list whose user lost the create right refuses the import when it runs
    loadRights({kWTRightViewStampcard, kWTRightEditStampcard});
    TqvWTTreeStampcards editable;
    ASSERT_TRUE(editable.Read());
    EXPECT_FALSE(editable.CheckEnabled(pmcscImportCSV));
    // The import is called directly, past the disabled command, so it has to test the right
    // itself. The line is a complete card for employee kP, and his number staying empty shows that
    // nothing was written.
    EXPECT_FALSE(WTImportCards(WTParseCardLines({QStringLiteral("7;04A1B2;Karte 7;1001")})).ran);
    EXPECT_EQ(cardOf(kP), QString());

    // without any stamp-card right the list reads nothing
    loadRights({kWTRightCreate});
    TqvWTTreeStampcards none;
    // Read fails here, which is different from the empty table in the first test, where it
    // succeeds with a count of 0.
    EXPECT_FALSE(none.Read());
    EXPECT_EQ(none.Count(), 0);
}

// "Liste drucken" prints every shown column but the card ID; an inactive card
// prints its "N".
TEST_F(WTStampcardListDb, ThePrintButtonPrintsTheCardsWithoutTheirID)
{
    // The IDs 71 and 72 occur in neither the numbers nor the names of the two cards, so finding
    // one in the print would point to the ID column.
    addCard(kCardA, 71, QStringLiteral("04A1B2"), QStringLiteral("Karte A"), 1);
    addCard(kCardB, 72, QStringLiteral("0B0B"), QStringLiteral("Karte B"), 0);
    TqvWTTreeStampcards list;
    const TWTPrintedList printed =
        WTClickPrintButton(list, pmcscPrint, [](TqvWTTreeStampcards &l) { ASSERT_TRUE(l.Read()); });
    ASSERT_TRUE(printed.clicked);
    EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Stampcards")});
    EXPECT_EQ(printed.title, QStringLiteral("Stempelkarten"));
    const QString &t = printed.text;
    for (const char *shown : {"Stempelkarten", "04A1B2", "Karte A", "0B0B", "Karte B"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(shown))) << shown << "\n" << t.toStdString();
    for (const char *id : {"71", "72"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(id))) << id;
    // The outer part takes what follows the first "Karte B", the inner one cuts it at the end of
    // the line. What is left are the columns after the name in that card's row, where the "N" must
    // stand.
    const QString lineB = t.section(QStringLiteral("Karte B"), 1, 1).section(u'\n', 0, 0);
    EXPECT_TRUE(lineB.contains(QStringLiteral(" N"))) << lineB.toStdString();
}

} // namespace kl::test
