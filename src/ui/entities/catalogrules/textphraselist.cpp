/*
 * Reads text phrases into records and decides what the list shows and offers for them. A filter
 * becomes a statement, the statement becomes records, and cell texts, sorting and look are
 * computed from those records alone. The command functions work from a state the caller fills in:
 * one decides what is enabled, others which buttons and menu entries appear, so a changed
 * condition may have to be changed in several of them.
 */
#include "textphraselist.h"

#include "clientrecords.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "phrasefilter.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "sqlbuilders.h"

namespace kl {

TKLTextphraseListFilter KLTextphraseListFilterOfSignedInUser()
{
    TKLTextphraseListFilter filter;
    filter.currentUserNr = KLCurrentUserNr();
    const TKLADConnection *main = KLDBMainConnection();
    // The type decides how the memo column is written in the search condition; without a main
    // connection the separately kept type is used, so a statement can still be built.
    filter.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    return filter;
}

// SQL and parameters grow side by side: a fragment with placeholders must append its values too.
// Further conditions have to join with "and", since the where clause is already open, and must
// come before the order by.
TKLTextphraseStatement KLTextphraseListSQL(const TKLTextphraseListFilter &filter, const QString &key)
{
    TKLTextphraseStatement st;
    st.sql = QStringLiteral("select tp.* from textphrases tp where tp.storniert is null and tp.active <> 0");
    // whose phrases and which groups: the rule every phrase query shares
    TKLTextphraseVisibility visibility;
    visibility.globalOnly = filter.globalOnly;
    // A user set in the filter replaces the signed-in user; the two are not combined.
    visibility.userNr = filter.filterUserNr.isEmpty() ? filter.currentUserNr : filter.filterUserNr;
    const bool oneGroup = filter.byGroup && filter.groupId != kTextphraseAllGroups;
    visibility.groupRule = oneGroup ? TKLTextphraseGroupRule::Only : TKLTextphraseGroupRule::Any;
    // Without a single group the number is set to 0, because filter.groupId may then hold the
    // marker for all groups, which is no group number.
    visibility.group = KLTextphraseGroupID(oneGroup ? filter.groupId : 0);
    const TKLTextphraseFilter limits = KLTextphraseFilter(visibility);
    st.sql += limits.sql;
    st.params += limits.values;
    // A hit in either the text or the shortcut is enough. The outer parentheses keep the "or" from
    // undoing the conditions before it, such as the one on deleted phrases. The same pattern is
    // bound twice, once for each placeholder name.
    if (!filter.text.isEmpty()) {
        const QString pattern = KLDBLikeContainsPattern(filter.text);
        st.sql += QStringLiteral(" and ((") +
                  KLDBLikeCondition(KLMemoColumn(QStringLiteral("tp.textphrase"), filter.databaseType),
                                    QStringLiteral("tptext1")) +
                  QStringLiteral(") or (") + KLDBLikeCondition(QStringLiteral("tp.shortcut"), QStringLiteral("tptext2")) +
                  QStringLiteral("))");
        st.params.append({QStringLiteral("tptext1"), pattern});
        st.params.append({QStringLiteral("tptext2"), pattern});
    }
    if (!key.isEmpty()) {
        // An empty key means the whole list, but a malformed one marks the statement invalid and
        // leaves it without its order by. KLReadTextphraseRows then returns no rows without asking
        // the database.
        if (!KLIsGuidKeyText(key)) {
            st.valid = false;
            return st;
        }
        st.sql += QStringLiteral(" and tp.textphrase_nr = :tpkey");
        st.params.append({QStringLiteral("tpkey"), key});
    }
    // Only the first 80 characters are sorted, so phrases that differ later than that come in no
    // fixed order.
    st.sql += QStringLiteral(" order by {SUBSTRING(tp.textphrase,1,80)}");
    return st;
}

// The query must stand on a row. The group caption is not read but derived from groupid, the same
// way KLTextphraseApplyStep does it after an edit.
TTextphraseRec KLTextphraseRecOfRow(TKLADQuery &query)
{
    TTextphraseRec rec;
    rec.nodetype = nttpTextphrase;
    rec.textphrase_nr = query.FieldByName(QStringLiteral("textphrase_nr")).AsString();
    rec.IsGlobal = query.FieldByName(QStringLiteral("isglobal")).AsInteger() != 0;
    rec.Active = query.FieldByName(QStringLiteral("active")).AsInteger() != 0;
    rec.groupid = KLTextphraseGroupID(query.FieldByName(QStringLiteral("groupid")).AsInteger());
    rec.Groupname = KLGetTextphraseGroupText(int(rec.groupid));
    rec.shortcut = query.FieldByName(QStringLiteral("shortcut")).AsString();
    rec.text = query.FieldByName(QStringLiteral("textphrase")).AsString();
    return rec;
}

QList<TTextphraseRec> KLReadTextphraseRows(const TKLTextphraseStatement &statement)
{
    QList<TTextphraseRec> rows;
    if (!statement.valid)
        return rows;
    auto q = KLDBOpenSQLForward(statement.sql, statement.params);
    // A null query ends the loop at once, so the caller gets an empty list just as when nothing
    // matches.
    for (; q && !q->Eof(); q->Next())
        rows.append(KLTextphraseRecOfRow(*q));
    return rows;
}

// ---- cells

namespace {
// Because of this a cell text is not always the stored value: an empty shortcut shows as one
// blank. Compare with the record, not with the cell.
QString textphraseBlankWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}
QString textphraseYesNo(bool value)
{
    return value ? QStringLiteral("J") : QStringLiteral("N");
}
} // namespace

QString KLTextphraseCellText(const TTextphraseRec &rec, int column)
{
    // A group row has text in the text column only, where its caption takes the place of the
    // phrase.
    if (rec.nodetype == nttpGroup)
        return column == tpcText ? rec.Groupname : QString();
    switch (column) {
    case tpcGroup: return rec.Groupname;
    case tpcShortcut: return textphraseBlankWhenEmpty(rec.shortcut);
    case tpcText: return textphraseBlankWhenEmpty(rec.text);
    case tpcIsGlobal: return textphraseYesNo(rec.IsGlobal);
    case tpcActive: return textphraseYesNo(rec.Active);
    default: return QString();
    }
}

QString KLTextphraseHint(const TTextphraseRec &rec)
{
    return rec.text.left(1000);
}

// Texts are lowercased first, so "Brief" and "brief" compare as equal. Flags give -1, 0 or 1,
// which puts "N" before "J" when ascending. The text column and unknown columns share the default.
int KLCompareTextphrases(const TTextphraseRec &a, const TTextphraseRec &b, int column)
{
    switch (column) {
    case tpcGroup: return QString::localeAwareCompare(a.Groupname.toLower(), b.Groupname.toLower());
    case tpcShortcut: return QString::localeAwareCompare(a.shortcut.toLower(), b.shortcut.toLower());
    case tpcIsGlobal: return int(a.IsGlobal) - int(b.IsGlobal);
    case tpcActive: return int(a.Active) - int(b.Active);
    default: return QString::localeAwareCompare(a.text.toLower(), b.text.toLower());
    }
}

QString KLTextphraseGroupCountText(const TTextphraseRec &rec, int column, int childCount)
{
    return rec.nodetype == nttpGroup && column == tpcText ? QStringLiteral("/ %1").arg(childCount) : QString();
}

// The order of the tests matters: an inactive phrase is grey even if it is global, and only an
// active global one is bold in the default colour. Selection darkens the grey of inactive phrases
// and does not affect groups.
TKLTextphraseLook KLTextphraseLookOf(const TTextphraseRec &rec, bool selected)
{
    TKLTextphraseLook look;
    if (rec.nodetype == nttpGroup) {
        look.bold = true;
        look.rgb = 0x808080;
        return look;
    }
    if (!rec.Active) {
        look.bold = true;
        look.rgb = selected ? 0x808080 : 0xC0C0C0;
    } else if (rec.IsGlobal) {
        look.bold = true;
    }
    return look;
}

// ---- commands

bool KLTextphraseCheckEnabled(const TKLTextphraseCommandState &s, int command)
{
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmctpNew: return s.rightCreate && !s.disabledNew && !s.readOnly;
    // Needs a focused phrase as well as a key, so the command is off while a group row has the
    // focus.
    case pmctpDelete: return !s.disabledDelete && s.hasKey && !s.readOnly && s.focusedIsPhrase && s.rightDelete;
    case pmctpPrint: return s.hasSQL && s.nodeCount > 0;
    case pmctpExpandAll: return s.nodeCount > 0 && s.rootHasChildren;
    // Collapsing needs an open node, whereas expanding stays enabled even if everything is open
    // already.
    case pmctpCollapseAll: return s.anyExpanded && s.rootHasChildren;
    default: return false;
    }
}

// Visibility does not look at the focus, so the buttons do not come and go as the user moves
// through the tree: on a group row the delete button stays visible but KLTextphraseCheckEnabled
// turns it off.
bool KLTextphraseButtonVisible(const TKLTextphraseCommandState &s, int command)
{
    switch (command) {
    case pmctpNew: return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmctpDelete: return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmctpPrint: return s.rightView && !s.disabledPrint;
    case pmctpExpandAll:
    case pmctpCollapseAll: return s.rootHasChildren;
    default: return false;
    }
}

std::set<int> KLTextphraseInitialButtons(const TKLTextphraseCommandState &s)
{
    // Both are included even for a tree without children, unlike in KLTextphraseButtonVisible; the
    // other three follow the same conditions as there.
    std::set<int> buttons{pmctpExpandAll, pmctpCollapseAll};
    if (!s.readOnly && s.rightCreate && !s.disabledNew)
        buttons.insert(pmctpNew);
    if (!s.readOnly && s.rightDelete && !s.disabledDelete)
        buttons.insert(pmctpDelete);
    if (s.rightView && !s.disabledPrint)
        buttons.insert(pmctpPrint);
    return buttons;
}

// The order of the calls is the order in the toolbar, and the tag -1 marks a separator. A button
// listed here may still be hidden: printing is added without asking for the view right, which
// KLTextphraseButtonVisible does check.
std::vector<TKLTextphraseToolbutton> KLTextphraseToolbuttons(const TKLTextphraseCommandState &s, bool showHelp)
{
    std::vector<TKLTextphraseToolbutton> buttons;
    if (showHelp) {
        buttons.push_back({kKLTreeHelpButtonTag, QStringLiteral("Hilfe"), 94, QStringLiteral("Hilfe aufrufen")});
        buttons.push_back({-1, QStringLiteral("sepHelp"), -1, QString()});
    }
    if (!s.disabledPrint)
        buttons.push_back({pmctpPrint, QStringLiteral("&Drucken"), 3, QStringLiteral("Drucken")});
    buttons.push_back({pmctpCollapseAll, QStringLiteral("Zu"), 66, QStringLiteral("Alles zuklappen")});
    buttons.push_back({pmctpExpandAll, QStringLiteral("Auf"), 67, QStringLiteral("Alles aufklappen")});
    buttons.push_back({-1, QStringLiteral("sepCollapse"), -1, QString()});
    if (!s.readOnly) {
        // With an empty rights cache the button is created even though the right is not set. If it
        // were left out, there would be nothing to show once the right is known.
        if (!s.disabledDelete && (s.rightsCacheEmpty || s.rightDelete))
            buttons.push_back({pmctpDelete, QStringLiteral("Löschen"), 1, QStringLiteral("Löschen")});
        if (!s.disabledNew && (s.rightsCacheEmpty || s.rightCreate))
            buttons.push_back({pmctpNew, QStringLiteral("Neuer Textbaustein"), 0, QStringLiteral("Neuer Textbaustein")});
    }
    return buttons;
}

TKLTreeMenu KLTextphrasePopupMenu(const TKLTextphraseCommandState &s)
{
    TKLTreeMenu menu;
    if (s.focusedIsPhrase) {
        // Shown and enabled are separate: a missing right or a read-only list hides the entry,
        // while disabledNew only disables it. Deletion below works the same way.
        menu.push_back(KLTreeMenuShown(KLTreeMenuEntry(QStringLiteral("Neuer Textbaustein"), pmctpNew, 0, QString(),
                                                       KLTextphraseCheckEnabled(s, pmctpNew)),
                                       s.rightCreate && !s.readOnly));
        menu.push_back(KLTreeMenuShown(KLTreeMenuEntry(QStringLiteral("&Löschen"), pmctpDelete, 1, QString(),
                                                       KLTextphraseCheckEnabled(s, pmctpDelete)),
                                       s.rightDelete && !s.readOnly));
    }
    if (s.rootHasChildren) {
        menu.push_back(KLTreeMenuSeparator());
        menu.push_back(KLTreeMenuEntry(QStringLiteral("Alles zuklappen"), pmctpCollapseAll, 66, QString(),
                                       KLTextphraseCheckEnabled(s, pmctpCollapseAll)));
        menu.push_back(KLTreeMenuEntry(QStringLiteral("Alles aufklappen"), pmctpExpandAll, 67, QString(),
                                       KLTextphraseCheckEnabled(s, pmctpExpandAll)));
    }
    menu.push_back(KLTreeMenuSeparator());
    menu.push_back(KLTreeMenuShown(KLTreeMenuEntry(QStringLiteral("Liste &drucken"), pmctpPrint, 3, QString(),
                                                   KLTextphraseCheckEnabled(s, pmctpPrint)),
                                   !s.disabledPrint));
    // Has to run on the finished menu: with no phrase focused the entries above start with a
    // separator, and hidden entries can leave separators with nothing visible between them.
    KLTidyTreeMenu(menu);
    return menu;
}

QString KLTextphraseDeleteQuestion(const QString &text)
{
    // Quotes the first 20 characters, without a sign that more follows. A "%1" inside the phrase
    // stays as typed, since arg runs only once.
    return QStringLiteral("Wollen Sie den Textbaustein\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(text.left(20));
}

} // namespace kl
