#pragma once
// Whether a control of a form is shown and usable, as the headless rules of a
// dialog decide it; the desktop applies it with KLApplyCtl (kl_controlstate.h).

namespace kl {

struct TKLCtl {
    bool visible = true;
    bool enabled = true;
};

} // namespace kl
