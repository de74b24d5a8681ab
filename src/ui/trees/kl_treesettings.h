#pragma once
// The stored form of a tree's per-user view settings, kept in the per-user
// parameter store (kluserparams.h) and read by other clients as well:
//
//   [TreeOptions_<guid>]      the current view and the tree-wide keys
//   [TreeOptions_<guid>_<n>]  saved view n (1 to 10), named by "Configname"
//
// Columns are "Col<i>" = "visible;width[;position]", then "SortColumn",
// "SortDirection", "AutoSizeIndex" (only when >= 0) and "ExpandState" (the
// expanded keys joined by CR LF, every UTF-16 code unit as upper-case hex with
// at least two digits). "ToolbarButtons" lists the tags of the hidden toolbar
// buttons joined by ";". Widths are logical pixels when written and when read.
//
// Everything here works on plain values and the store, without widgets; the
// tree maps its header and toolbars onto it.

#include <QList>
#include <map>
#include <QString>
#include <QStringList>

namespace kl {

// ---- sections

// The most saved views a tree keeps (slots 1 to 10).
inline constexpr int KLTreeMaxSavedViews = 10;

// "TreeOptions_" + the tree's GUID: the current view and the tree-wide keys.
QString KLTreeOptionsSection(const QString &treeGuid);
// The section of a view: the base section for view 0 (or any number below 1),
// else base + "_" + view.
QString KLTreeViewSection(const QString &treeGuid, int view);

// ---- one column

// The stored state of one column. `hasPosition`: the header lets the column be
// dragged, so its position is part of the entry.
struct TKLTreeColumnSetting {
    bool visible = true;
    int width = 0;
    int position = 0;
    bool hasPosition = false;
    bool operator==(const TKLTreeColumnSetting &) const = default;
};

// "1;100" or, with a position, "1;100;0".
QString KLEncodeColumnSetting(const TKLTreeColumnSetting &column);
// The column described by a "Col<i>" value, starting from `current`: visible
// exactly when the first field (1 when missing or not a number) is 1; width the
// second field; position the third field when `current.hasPosition`. A field
// that is missing or not a number keeps the value of `current`.
TKLTreeColumnSetting KLDecodeColumnSetting(const QString &value, const TKLTreeColumnSetting &current);

// ---- the header

// What the view settings keep of a header. `sortColumn` -1: no sort column;
// `sortDirection` 0 ascending, 1 descending; `autoSizeIndex` -1: none.
struct TKLTreeHeaderSettings {
    QList<TKLTreeColumnSetting> columns;   // by column index
    int sortColumn = -1;
    int sortDirection = 0;
    int autoSizeIndex = -1;
    bool operator==(const TKLTreeHeaderSettings &) const = default;
};

// Reads the header's keys of the section into `header`, whose values are the
// defaults (the header as it is now). Per column i: "Col<i>" when not empty;
// else the older "ColWidth<i>", "ColVisible<i>" and "ColPos<i>". With a
// non-empty `available` map a column is visible only when the map marks its
// index true. With `withSort`: "SortColumn" (forced to -1 when
// `anyColumnClickable` is false), "SortDirection" and "AutoSizeIndex" (-1 when
// missing). Values that are not numbers read as the field's default.
void KLReadHeaderSettings(const QString &section, TKLTreeHeaderSettings &header, const std::map<int, bool> &available,
                          bool withSort, bool anyColumnClickable);
// True when the section keeps the state of column i ("Col<i>", or the older
// "ColWidth<i>").
bool KLHeaderColumnStored(const QString &section, int column);
// Writes "Col<i>" for every column and, with `withSort`, "SortColumn",
// "SortDirection" and "AutoSizeIndex" (only when >= 0). When the section still
// holds settings of the older column form ("ColWidth0" >= 0 and no "Col0"),
// all of the user's tree settings are converted to the newer form first.
void KLWriteHeaderSettings(const QString &section, const TKLTreeHeaderSettings &header, bool withSort);

// ---- expanded nodes

// The keys joined by CR LF, every UTF-16 code unit as upper-case hex with at
// least two digits ("{A}", "{B}" -> "7B417D0D0A7B427D"); empty for no keys.
QString KLEncodeExpandState(const QStringList &keys);
// The hex form of an expanded-node text (its lines joined by CR LF).
QString KLExpandStateHex(const QString &text);
// The keys of a stored value: pairs of hex digits, one code unit each, split
// at CR LF; a trailing CR LF is accepted. A value of odd length or with a
// character that is no hex digit is malformed: no keys, and `ok` false.
// (Keys are GUIDs and numbers, so every code unit fits two digits.)
QStringList KLDecodeExpandState(const QString &stored, bool *ok = nullptr);

// ---- toolbar buttons the user hid

// The tags whose value is false, in the map's order, joined by ";".
QString KLEncodeHiddenButtons(const std::map<int, bool> &visibleButtons);
// A non-empty stored value shows every tag of the map and then hides each
// listed tag (0 for a part that is not a number); an empty value changes nothing.
void KLApplyHiddenButtons(std::map<int, bool> &visibleButtons, const QString &stored);

// ---- saved views

// The text of "Configname" that marks a free slot (as does a missing key).
inline constexpr char16_t KLTreeFreeViewName[] = u"-";
// The message for an eleventh view name.
QString KLTooManySavedViewsMessage();

struct TKLSavedView {
    int slot = 0;
    QString name;
    bool operator==(const TKLSavedView &) const = default;
};

// The name of saved view `slot` ("-" when the slot is free).
QString KLSavedViewName(const QString &treeGuid, int slot);
// The slots in use (their "Configname" exists and is not "-"), ascending.
QList<TKLSavedView> KLSavedViews(const QString &treeGuid);
// How many of the ten slots are in use.
int KLCountSavedViews(const QString &treeGuid);
// The slot already holding the name (compared without regard to case), else
// the first free slot, else -1 (all ten slots hold other names). -1 for an
// empty GUID.
int KLFindViewSlot(const QString &treeGuid, const QString &name);
// The slot to save the view `name` under (as KLFindViewSlot). When all ten
// slots hold other names the user is told so (KLTooManySavedViewsMessage,
// through the notifier) and the result is -1: the caller writes nothing.
int KLSlotForSavingView(const QString &treeGuid, const QString &name);
// Clears the section of saved view `slot`; false (and nothing cleared) for a
// slot outside 1 to 10 or an empty GUID.
bool KLDeleteSavedView(const QString &treeGuid, int slot);
// The caption of a view on the views toolbar: the name's text before the
// first "[", trimmed ("Offene Projekte [Ende]" -> "Offene Projekte").
QString KLSavedViewCaption(const QString &name);
// Its hint: "Ansicht: " + name.
QString KLSavedViewHint(const QString &name);

// ---- font scale (ordinals: 0 small, 1 default, 2 large, 3 big; others count as default)

// Point size of the tree font: 8, 9, 10, 11.
int KLTreeFontPointSize(int fontScale);
// Default node height in logical pixels: 14, 18, 21, 23.
int KLTreeNodeHeight(int fontScale);
// Point size of the toolbar font: 7, 8, 9, 9.
int KLTreeToolbarFontPointSize(int fontScale);
// Column width factor: 1.1 large, 1.2 big, else 1.0 (single precision).
float KLTreeColumnWidthFactor(int fontScale);
// The factor times the width, truncated.
int KLTreeScaledColumnWidth(int fontScale, int width);
// Three quarters of a point size, rounded half to even.
int KLSmallerFontSize(int pointSize);

} // namespace kl
