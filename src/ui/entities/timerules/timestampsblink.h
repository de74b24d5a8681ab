#pragma once
// The blinking of the running entry in the time-entry list. The list keeps the
// index of the row that blinks; each poll of the tree looks the running entry
// up by its key (no walk over the nodes) and says which rows to repaint. The
// picture itself follows the tick count at paint time (timestampsmarks.h).

#include "timestampsnodes.h"

#include <QString>

namespace kl {

class TKLTimestampBlinker {
public:
    struct TCheck {
        bool running = false;   // a row blinks: poll again soon
        int repaint = -1;       // the row that blinks now
        int stopped = -1;       // the row that blinked before and no longer does
    };
    // One poll: without the blink setting nothing blinks and nothing is
    // repainted. Else the row of the running entry (activeTimesNr) gets
    // nodeblinking, the one before loses it.
    TCheck Check(TKLTimestampNodes &nodes, bool blinkSetting, const QString &activeTimesNr);
    // The nodes were built anew: the kept index no longer names a row.
    void Reset() { m_index = -1; }
    int BlinkingIndex() const { return m_index; }

private:
    int m_index = -1;
};

} // namespace kl
