#pragma once
// The columns of the task list: their captions, widths and alignment, which
// columns a list offers by the installation and the user's rights, which of
// them it shows at first, which are taken away after the view settings were
// read, what the column chooser offers, and what a shown or hidden column
// asks of the list. All of it on plain values, so the header is tested
// without a window.

#include "tasktreetypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// What the columns depend on beyond the list itself: the installation, the
// user's rights and the captions of the task user fields.
struct TKLTodosEnv {
    bool singleUser = false;
    bool startTasks = false;        // "Aufgaben starten"
    bool viewEstimates = false;     // "Projektzeitschätzungen sehen"
    bool durationsVisible = false;  // "Zeitsummen (Dauer) sichtbar"
    // one line per user field ("_" first: the field is not shown)
    QStringList userfieldCaptions;
};

// The signed-in user's, with the task user fields as last loaded (no
// statement: RefreshUserfieldCaptions of the tree reloads them).
TKLTodosEnv KLCurrentTodosEnv();

// ---- the offered columns

// What a new list offers: category, number, done, due, created, priority,
// subject and project; with several users also worker, creator, state,
// progress and the person in charge; the text format; the start/stop column
// only with "Aufgaben starten".
TqvKLTreeTodoColumns KLTodoDefaultColumnsAvailable(const TKLTodosEnv &env);

// What the list of task templates offers: category, priority, subject,
// the estimate and the task package; with several users also
// worker, creator and the person in charge.
TqvKLTreeTodoColumns KLTodoTemplateColumnsAvailable(const TKLTodosEnv &env);

// ---- the header

// One column of the header as it is made.
struct TKLTodoHeaderColumn {
    TqvKLTreeTodoHeaderColumn position = todocol::vtcCategory;
    QString caption;
    int width = 0;
    int minWidth = 0;
    int maxWidth = -1;               // -1: none
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool allowFocus = false;         // subject and text take the focus
    int imageIndex = -1;             // header picture of the common icon list
    bool visible = false;            // shown at first
};

// The caption of task user field n (1..5) and whether the field is shown: a
// field without a caption line is titled "Benutzerdefiniert n".
struct TKLTodoUserfield {
    QString caption;
    bool shown = false;
};
TKLTodoUserfield KLTodoUserfield(const QStringList &captions, int n);

// The 31 columns by position, each visible when its member is offered, the
// extra rule of the column holds and the user may see it at all
// (KLTodoColumnMayShow).
QList<TKLTodoHeaderColumn> KLTodoHeaderColumns(const TqvKLTreeTodoColumns &available,
                                               const TqvKLTreeTodoOptionsExt &options, bool templateList,
                                               const TKLTodosEnv &env);
// The start/stop column is shown at this display position (its index stays 30).
inline constexpr int KLTodoActionsShownAt = 12;

// The narrowing of the columns after the view settings were read: the
// members dropped from `available` by the rights and the installation, and
// the header columns to hide.
TqvKLTreeTodoHeaderColumns KLNarrowTodoColumns(TqvKLTreeTodoColumns &available, const TqvKLTreeTodoOptionsExt &options,
                                               const TKLTodosEnv &env);

// What the column chooser does with a column.
enum TKLTodoChooserItem : quint8 { kltciNormal, kltciDisabled, kltciHidden };
TKLTodoChooserItem KLTodoColumnChooserItem(int position, const QString &caption,
                                           const TqvKLTreeTodoOptionsExt &options, bool templateList,
                                           const TKLTodosEnv &env);
// Whether a column may be shown at all (also when a saved view had it
// visible): the column chooser offers it.
bool KLTodoColumnMayShow(int position, const QString &caption, const TqvKLTreeTodoOptionsExt &options,
                         bool templateList, const TKLTodosEnv &env);

// What the list does after the user showed or hid a column: the text
// column is read only when shown (the list reads again), the start/stop
// column changes the toolbar (the status is shown), every other column may
// be a minutes column (the group sums are made again).
enum TKLTodoColumnChangeReaction : quint8 { kltccReread, kltccDisplayStatus, kltccRecalcSums };
TKLTodoColumnChangeReaction KLTodoColumnChangeReaction(int position);

} // namespace kl
