/*
 * Each check resolves the running entry's key to a row, moves the blink flag if that row differs
 * from the kept index, and reports the rows concerned.
 */
#include "timestampsblink.h"

#include "guidkeys.h"

namespace kl {

namespace {

bool isRow(const TKLTimestampNodes &nodes, int index)
{
    return index >= 0 && size_t(index) < nodes.nodes.size() && !nodes.nodes[size_t(index)].removed
           && nodes[index].nodetype == nttsTimestamp;
}

} // namespace

TKLTimestampBlinker::TCheck TKLTimestampBlinker::Check(TKLTimestampNodes &nodes, bool blinkSetting,
                                                       const QString &activeTimesNr)
{
    TCheck result;
    if (!blinkSetting)
        return result;
    int index = IsGUIDSet(activeTimesNr) ? nodes.findByNr(activeTimesNr) : -1;
    if (!isRow(nodes, index))
        index = -1;
    if (index != m_index) {
        // The old index may be -1 or name a row removed since, so it is tested before its flag is
        // cleared.
        if (isRow(nodes, m_index)) {
            nodes[m_index].nodeblinking = false;
            result.stopped = m_index;
        }
        m_index = index;
    }
    if (m_index < 0)
        return result;
    nodes[m_index].nodeblinking = true;
    result.running = true;
    result.repaint = m_index;
    return result;
}

} // namespace kl
