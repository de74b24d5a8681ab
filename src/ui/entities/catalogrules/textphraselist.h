#pragma once
// The text phrase list without widgets: its statement with bound values (the
// visibility rule of the phrase queries, the search text as a literal LIKE
// pattern), the rows read into node records, the cell texts, order and look,
// and its commands: which are enabled, which buttons show, the toolbar and the
// context menu as descriptions, and the delete question.

#include "kladquery.h"
#include "kltreemenuitems.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>

#include <set>
#include <vector>

namespace kl {

// ---- rights

namespace textphraserights {
inline constexpr const char16_t *Create = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}";  // "Textbaustein anlegen"
inline constexpr const char16_t *Delete = u"{88725461-0E70-4731-AC24-B32F16A3B8BA}";  // "Textbaustein löschen"
inline constexpr const char16_t *Edit = u"{C9A59C70-9906-4D8C-8653-B0F24A935693}";    // "Textbaustein bearbeiten"
inline constexpr const char16_t *View = u"{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}";    // "Textbausteine anzeigen"
} // namespace textphraserights

// ---- commands and columns

// The ordinal is the Tag of the toolbar button and of the menu entries.
enum TqvKLTreeTextphrasesPopupmenuCommand : int { pmctpNew, pmctpDelete, pmctpPrint, pmctpExpandAll, pmctpCollapseAll };
enum TqvKLTreeTextphrasesGroupBy : int { klgbtpNone, klgbtpGroup };
// The columns a tree starts with (ColumnsAvailable).
enum TqvKLTreeTextphrasesColumn : int { klctpText, klctpShortcut, klctpGroupname, klctpActive, klctpIsGlobal };

// The header's columns in their order.
enum TKLTextphraseHeaderColumn : int { tpcGroup, tpcShortcut, tpcText, tpcIsGlobal, tpcActive };
inline constexpr int kTextphraseColumnCount = 5;

// The value of the group filter that lists every group.
inline constexpr int kTextphraseAllGroups = 100;

// ---- the statement

struct TKLTextphraseListFilter {
    bool byGroup = true;             // FilterByGroupId
    int groupId = kltpGeneral;       // FilterGroupId; kTextphraseAllGroups: every group
    bool globalOnly = false;         // only global phrases
    QString filterUserNr;            // this user's own phrases with the global ones
    QString currentUserNr;           // the signed-in user (when no filter user is given)
    QString text;                    // searched in text and shortcut
    int databaseType = 0;
};

struct TKLTextphraseStatement {
    bool valid = true;   // false: a key that is no GUID (no query)
    QString sql;
    TKLBoundValues params;
};

// The filter of the signed-in user on the main connection.
TKLTextphraseListFilter KLTextphraseListFilterOfSignedInUser();
// The live, active phrases of the filter, ordered by the first 80 characters
// of their text; with a key that one phrase (GUID-tested and bound).
TKLTextphraseStatement KLTextphraseListSQL(const TKLTextphraseListFilter &filter, const QString &key = QString());
// The phrase record of the query's current row.
TTextphraseRec KLTextphraseRecOfRow(TKLADQuery &query);
// The rows of the statement as phrase records (none for an invalid one).
QList<TTextphraseRec> KLReadTextphraseRows(const TKLTextphraseStatement &statement);

// ---- cells

// Group caption, shortcut, text (a blank when empty), "J"/"N" for global and active.
QString KLTextphraseCellText(const TTextphraseRec &rec, int column);
// The hint of a phrase: its text, cut to 1000 characters.
QString KLTextphraseHint(const TTextphraseRec &rec);
// The order of two phrases by a header column (below 0: a first): group
// caption, shortcut, text (case-blind, by locale), global, active.
int KLCompareTextphrases(const TTextphraseRec &a, const TTextphraseRec &b, int column);
// How a phrase row is drawn: inactive ones silver and bold (grey while
// selected), global ones bold.
struct TKLTextphraseLook {
    bool bold = false;
    int rgb = -1;   // -1: the palette's text colour
};
TKLTextphraseLook KLTextphraseLookOf(const TTextphraseRec &rec, bool selected);
// The count a group row shows after its caption in the "Text" column
// ("/ %d" with its number of rows); empty for phrases and other columns.
QString KLTextphraseGroupCountText(const TTextphraseRec &rec, int column, int childCount);

// ---- commands

struct TKLTextphraseCommandState {
    bool treeEnabled = true;
    bool readOnly = false;
    bool disabledNew = false;      // klopActionDisabledNew
    bool disabledDelete = false;   // klopActionDisabledDelete
    bool disabledPrint = false;    // klopActionDisabledPrint
    bool rightCreate = false;
    bool rightDelete = false;
    bool rightView = false;
    bool rightsCacheEmpty = false;
    bool hasKey = false;
    bool focusedIsPhrase = false;
    bool hasSQL = false;
    int nodeCount = 0;
    bool rootHasChildren = false;
    bool anyExpanded = false;
};
bool KLTextphraseCheckEnabled(const TKLTextphraseCommandState &s, int command);
// Whether the command's toolbar button shows.
bool KLTextphraseButtonVisible(const TKLTextphraseCommandState &s, int command);
// The commands a new toolbar configuration starts with.
std::set<int> KLTextphraseInitialButtons(const TKLTextphraseCommandState &s);

// One button of the toolbar, in the order they are created (each put in
// front of the ones already there); tag -1 with a caption: a named separator.
struct TKLTextphraseToolbutton {
    int tag = -1;
    QString caption;
    int image = -1;
    QString hint;
};
std::vector<TKLTextphraseToolbutton> KLTextphraseToolbuttons(const TKLTextphraseCommandState &s, bool showHelp);
// The context menu's entries after the base's.
TKLTreeMenu KLTextphrasePopupMenu(const TKLTextphraseCommandState &s);

// The delete question with the first 20 characters of the text, and its title.
QString KLTextphraseDeleteQuestion(const QString &text);
inline const QString kTextphraseDeleteCaption = QStringLiteral("Textbaustein löschen");

} // namespace kl
