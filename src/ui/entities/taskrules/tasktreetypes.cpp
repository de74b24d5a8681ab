/*
 * Translates between the two numberings of the columns and between task states and status
 * commands. Each pair of functions must stay in step with the enums in the header, since values
 * without a case are cast or computed from their ordinals.
 */
#include "tasktreetypes.h"

namespace kl {

TqvKLTreeTodoHeaderColumn KLTodoHeaderColumnOf(TqvKLTreeTodoColumn column)
{
    // The columns up to "Benötigt" and from the user fields on stand at their
    // bit; "Verbleibend" moved before "Text", which pushes four columns one on.
    switch (column) {
    // Bit 19 becomes position 15, and bits 15 to 18 each move up by one, so kltcText goes from 15
    // to 16.
    case kltcMinutesLeft: return todocol::vtcMinutesLeft;
    case kltcText: return todocol::vtcText;
    case kltcProjectname: return todocol::vtcProject;
    case kltcTodoGroup: return todocol::vtcTodoGroup;
    case kltcLastChange: return todocol::vtcLastChange;
    default: return static_cast<TqvKLTreeTodoHeaderColumn>(column);
    }
}

TqvKLTreeTodoColumn KLTodoColumnOfHeader(TqvKLTreeTodoHeaderColumn column)
{
    // The exact inverse of the mapping above; a column moved there must be moved here too.
    switch (column) {
    case todocol::vtcMinutesLeft: return kltcMinutesLeft;
    case todocol::vtcText: return kltcText;
    case todocol::vtcProject: return kltcProjectname;
    case todocol::vtcTodoGroup: return kltcTodoGroup;
    case todocol::vtcLastChange: return kltcLastChange;
    default: return static_cast<TqvKLTreeTodoColumn>(column);
    }
}

TqvKLTreeTodoPopupmenuCommand TaskstateToStatusCommand(int taskstate)
{
    // Relies on consecutive command numbers: state 2 gives 105 + 2 = 107, state 102 gives 117 + 2
    // = 119.
    if (taskstate >= 0 && taskstate <= 11)
        return static_cast<TqvKLTreeTodoPopupmenuCommand>(pmctStatusNotStarted + taskstate);
    if (taskstate >= 100 && taskstate <= 104)
        return static_cast<TqvKLTreeTodoPopupmenuCommand>(pmctStatusUserDef1 + taskstate - 100);
    return pmctStatusNotStarted;
}

int StatusCommandToTaskstate(TqvKLTreeTodoPopupmenuCommand command)
{
    if (command >= pmctStatusNotStarted && command <= pmctStatusReady)
        return command - pmctStatusNotStarted;
    if (command >= pmctStatusUserDef1 && command <= pmctStatusUserDef5)
        return 100 + command - pmctStatusUserDef1;
    // Not every state survives a round trip: 50 becomes pmctStatusNotStarted and comes back as 0.
    return 0;
}

} // namespace kl
