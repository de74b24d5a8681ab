#pragma once
// The columns of the project items list: their captions, widths and
// alignment, which of them a list shows when its header is made, which the
// view settings take away by the user's rights and the installation, and what
// the column chooser offers. All of it on plain values, so the header is
// tested without a window.

#include "projectitemtypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// The caption of item user field n (1..5) and whether its column shows: line
// n of the captions without "_", shown unless the line begins with "_";
// "Benutzerdefiniert n" for an empty or missing line.
struct TKLProjectItemsUserfield {
    QString caption;
    bool shown = true;
};
TKLProjectItemsUserfield KLProjectItemsUserfield(const QStringList &captions, int n);

// One column of the header as it is made.
struct TKLProjectItemsHeaderColumn {
    TqvKLTreeProjectItemsHeaderColumn position = vtcpiProjectItemname;
    QString caption;
    int width = 0;
    int minWidth = 0;
    int maxWidth = -1;               // -1: none
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = false;            // shown when the header is made
    bool mayShow = true;             // the user may show it at all (also from a saved view)
};

// The 22 columns by position, shown by the offered set and the rule of each
// column: "Art" never; "Mitarbeiter" not in a single-user installation; the
// money columns only with "Preise sichtbar"; a user field not when its
// caption line begins with "_".
QList<TKLProjectItemsHeaderColumn> KLProjectItemsHeaderColumns(const TqvKLTreeProjectItemsColumns &available,
                                                               const TKLProjectItemsEnv &env);

// The offered set of a new list: the first eleven members without the kind.
TqvKLTreeProjectItemsColumns KLProjectItemsDefaultColumnsAvailable();
// After loading: the kind is never offered.
TqvKLTreeProjectItemsColumns KLProjectItemsColumnsAvailableLoaded(TqvKLTreeProjectItemsColumns value);

// The narrowing of the columns after the view settings were read: the
// members dropped from `available` (the kind always; the employee in a
// single-user installation or while names are hidden; the money columns
// without "Preise sichtbar") and the header columns to hide.
TqvKLTreeProjectItemsHeaderColumns KLNarrowProjectItemsColumns(TqvKLTreeProjectItemsColumns &available,
                                                               const TKLProjectItemsEnv &env);

// What the column chooser does with a column: "Art" and, without "Preise
// sichtbar", the money columns are not offered; the item name is offered but
// cannot be switched off; a column without caption is not offered.
enum TKLProjectItemsChooserItem : quint8 { klpiciNormal, klpiciDisabled, klpiciHidden };
TKLProjectItemsChooserItem KLProjectItemsColumnChooserItem(int position, const QString &caption,
                                                           const TKLProjectItemsEnv &env);

} // namespace kl
