/*
 * Decides from rights, list state and focus which list commands are shown and which can be used,
 * without keeping any state. For New and Delete the enabled rule builds on the visible rule, so a
 * hidden command is never enabled; Edit and Print test their own conditions for each.
 */
#include "wtlistcommandrules.h"

namespace kl {

bool WTListNewEnabled(const TWTMasterCommandState &s, bool masterOrWithoutMaster)
{
    return WTListNewVisible(s) && masterOrWithoutMaster;
}

bool WTListEditEnabled(const TWTMasterCommandState &s, bool rowFocused, bool openRight)
{
    return !s.disabledEdit && rowFocused && !s.readOnly && (openRight || s.rightCreate);
}

bool WTListDeleteEnabled(const TWTMasterCommandState &s, bool rowFocused)
{
    return WTListDeleteVisible(s) && rowFocused;
}

bool WTListPrintEnabled(const TWTMasterCommandState &s, bool hasRows)
{
    return s.rightView && s.sqlRead && hasRows;
}

bool WTListExpandAllEnabled(const TWTListCommandState &s)
{
    // Roots without children make a flat list, where there is nothing to expand even though nodes
    // exist.
    return s.hasNodes && s.rootsHaveChildren;
}

bool WTListCollapseAllEnabled(const TWTListCommandState &s)
{
    return s.someExpanded && s.rootsHaveChildren;
}

bool WTListNewVisible(const TWTMasterCommandState &s)
{
    return s.rightCreate && !s.disabledNew && !s.readOnly;
}

bool WTListEditVisible(const TWTMasterCommandState &s, bool openRight)
{
    return openRight && !s.disabledEdit && !s.readOnly;
}

bool WTListDeleteVisible(const TWTMasterCommandState &s)
{
    return s.rightDelete && !s.disabledDelete && !s.readOnly;
}

bool WTListPrintVisible(const TWTMasterCommandState &s)
{
    return s.rightView && !s.disabledPrint;
}

} // namespace kl
