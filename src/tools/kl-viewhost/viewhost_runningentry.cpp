// The view "running-entry" of kl-viewhost.
#include "viewhost_runningentry.h"

#include "kl_runningentrypanel.h"

#include <QComboBox>

namespace kl::viewhost {

// Builds the panel at once but leaves reading its data to the start callback, which reports ready
// when done.
TViewhostView CreateRunningEntryView(const TViewhostContext &context)
{
    TViewhostView view;
    auto panel = std::make_unique<TKLRunningEntryPanel>();
    if (context.size.isValid())
        panel->resize(context.size);
    TKLRunningEntryPanel *shown = panel.get();
    // Copied, because the callback may run after the context is gone.
    const QString key = context.key;
    view.window = std::move(panel);
    view.start = [shown, key](const TViewhostReady &ready, const TViewhostFail &) {
        shown->ReadData();
        // --key preselects the project in the list.
        if (!key.isEmpty()) {
            // Works only after ReadData() has filled the list. An unknown key gives -1 and leaves
            // the selection alone.
            const int index = shown->cbProject->findData(key);
            if (index >= 0)
                shown->cbProject->setCurrentIndex(index);
        }
        ready();
    };
    return view;
}

} // namespace kl::viewhost
