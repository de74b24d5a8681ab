#pragma once
// Saved client selections: a named set of client keys in table
// "clientselection" (the keys one per line, CR LF between them). The client
// tree's ticked rows are the current selection; saving stores them under a
// name, loading gives the keys back as the tree's ticked rows and filter.
//
// Every function checks its right when it runs and lets only keys that pass
// the GUID test reach SQL; a write of several statements runs in one
// transaction, and questions come before it.

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// The longest name the column holds; the name input accepts no more.
inline constexpr int KLClientSelectionNameMaxLength = 80;

// The stored form of a key list: the keys that pass the GUID test, one per
// line, joined by CR LF (no trailing line break).
QString KLClientSelectionGuidsText(const QStringList &clientKeys);
// The keys of a stored list (CR LF, LF or CR between them; blanks trimmed);
// lines that are no key are dropped.
QStringList KLClientSelectionKeysFromText(const QString &text);

// Why a save did nothing.
enum class TKLClientSelectionSaveResult : quint8 {
    Saved,
    NoRight,        // "Kundenauswahl anlegen" missing
    EmptyName,      // only blanks
    NameTooLong,    // longer than KLClientSelectionNameMaxLength (refused, never cut)
    NoKeys,         // not one ticked key passes the GUID test
    DatabaseError,  // shown by the SQL layer
};

// Whether the current user may save and extend selections (right
// "Kundenauswahl anlegen"); the save asks again when it runs.
bool KLClientSelectionMaySave();

// The message that tells the user why a save did nothing; empty for Saved
// and for a database error (the SQL layer has shown that).
QString KLClientSelectionRefusalText(TKLClientSelectionSaveResult result);

// Saves the keys under the name (trimmed): the row with that name is
// overwritten, a deleted one revived; else a row is appended with a new key.
// date_created := today, lastchange := now (UTC), creator_nr := the current
// user. storedKey receives the row's key (empty unless Saved).
TKLClientSelectionSaveResult KLClientSelectionSave(const QString &name, const QStringList &clientKeys,
                                                   QString &storedKey);

// A saved selection as loaded.
struct TKLClientSelection {
    QString key;             // clientselection_nr
    QString name;            // selectionname
    QStringList clientKeys;  // the keys of selectionguids, in stored order
};

// Reads the selection (right "Kundenauswahl anzeigen"); false for a key that
// is no GUID, a missing or deleted row, or without the right.
bool KLClientSelectionLoad(const QString &selectionNr, TKLClientSelection &selection);

// Appends the client to the saved selection (right "Kundenauswahl anlegen")
// unless it holds it already; selectioncount becomes the number of keys
// actually stored. False without right, for keys that are no GUIDs or a
// missing or deleted row.
bool KLClientSelectionAdd(const QString &selectionNr, const QString &clientNr);

// The name of a saved selection (deleted ones too); empty for none.
QString KLClientSelectionName(const QString &selectionNr);

// Deletes (cancels) the saved selection after the question "Wollen Sie
// wirklich die Kundenauswahl ... dauerhaft löschen?" when ask is set (right
// "Kundenauswahl löschen"). True when a live row was cancelled.
bool KLClientSelectionDelete(const QString &selectionNr, bool ask = true);

// A saved selection in the lists of the menus.
struct TKLClientSelectionEntry {
    QString key;
    QString name;
    bool operator==(const TKLClientSelectionEntry &) const = default;
};
// The live selections ordered by name (empty without "Kundenauswahl anzeigen").
QList<TKLClientSelectionEntry> KLClientSelectionList();

// ---- the selection submenus as descriptions

enum class TKLClientSelectionMenuKind : quint8 {
    Load,    // "Kundenauswahl laden": "< Alle anzeigen >", a separator, radio entries
    Add,     // "Kundenauswahl erweitern"
    Delete,  // "Kundenauswahl löschen"
};

// What an entry runs.
enum class TKLClientSelectionMenuAction : quint8 {
    None,     // the separator
    ShowAll,  // "< Alle anzeigen >": forget the loaded selection
    Load,
    Add,
    Delete,
};

struct TKLClientSelectionMenuEntry {
    QString caption;      // "%d. %s" with a running number from 1; empty for the separator
    QString key;          // the selection's key
    TKLClientSelectionMenuAction action = TKLClientSelectionMenuAction::None;
    bool separator = false;
    bool radio = false;   // the load entries
    bool checked = false; // the loaded selection, or "< Alle anzeigen >" while none is loaded
    bool isDefault = false;
    bool operator==(const TKLClientSelectionMenuEntry &) const = default;
};

// The caption of the index-th (from 0) saved selection: "1. Messe".
QString KLClientSelectionMenuCaption(int index, const QString &name);
// The entries of the submenu over the saved selections; loadedKey is the
// tree's loaded selection (empty: none).
QList<TKLClientSelectionMenuEntry> KLClientSelectionMenuEntries(TKLClientSelectionMenuKind kind,
                                                                 const QList<TKLClientSelectionEntry> &selections,
                                                                 const QString &loadedKey);
// A submenu is enabled only when it lists saved selections.
bool KLClientSelectionMenuEnabled(const QList<TKLClientSelectionEntry> &selections);

} // namespace kl
