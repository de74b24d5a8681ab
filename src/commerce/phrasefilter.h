#pragma once
// Which text phrases a phrase query lists: the conditions every phrase query
// adds (the rich-text field, the plain memo, the phrase list and its picker),
// with their values bound.

#include "klincludes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kl {

// The conditions every phrase query of a field adds: phrases of the current
// user, without creator or global (when a user is logged in), and of the
// field's group or no group (unless the field's group is kltpGeneral, which
// sees every group). Values are bound (":tpuser").
struct TKLTextphraseFilter {
    QString sql;   // " and (...) and (...)", empty when nothing limits
    QList<QPair<QString, QVariant>> values;
};
TKLTextphraseFilter KLTextphraseFilter(KLTextphraseGroupID group);

// How a phrase query limits the groups: the group with the general group and
// phrases without group (a kltpGeneral field: every group), exactly the group
// (the phrase list and its picker), or every group.
enum class TKLTextphraseGroupRule : quint8 { WithGeneral, Only, Any };
// Whose phrases a query lists: with globalOnly the global ones alone ("isglobal
// = 1"), else those of the user, without creator or global (nothing limits
// with an empty user).
struct TKLTextphraseVisibility {
    KLTextphraseGroupID group = kltpGeneral;
    TKLTextphraseGroupRule groupRule = TKLTextphraseGroupRule::WithGeneral;
    QString userNr;
    bool globalOnly = false;
};
TKLTextphraseFilter KLTextphraseFilter(const TKLTextphraseVisibility &visibility);

} // namespace kl
