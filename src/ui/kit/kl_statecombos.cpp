/*
 * Fills combo boxes with task, project filter, quote and document type states, one entry per state
 * with its caption, icon and number. The fill functions take their order from the state lists, and
 * their entries, the task states by way of KLAddTaskstateItem, come from one helper that writes
 * icon, caption, state and image index together.
 */
#include "kl_statecombos.h"

#include "enumcaptions.h"
#include "kl_iconlists.h"
#include "states.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kl {

namespace {

void addEntry(QComboBox *combo, const QString &caption, int image, int state, const TKLImageList *images)
{
    // Without a list or with a negative image the entry gets an empty icon, but the index still
    // goes into KLComboImageRole below.
    combo->addItem(images && image >= 0 ? images->icon(image) : QIcon(), caption, state);
    combo->setItemData(combo->count() - 1, image, KLComboImageRole);
}

const TKLImageList *orSmallIcons(const TKLImageList *images) { return images ? images : GetGuiIconList(false); }

} // namespace

void KLAddTaskstateItem(int state, QComboBox *combo, const TKLImageList *images)
{
    if (combo && KLTaskstateIsActive(state))
        addEntry(combo, KLGetTaskstateText(state, true), KLGetTaskstateImageIndex(state), state, images);
}

void KLFillTaskstateCombo(QComboBox *combo, const TKLImageList *images)
{
    if (!combo)
        return;
    const TKLImageList *list = orSmallIcons(images);
    combo->clear();
    for (const int state : KLTaskstateComboStates())
        KLAddTaskstateItem(state, combo, list);
}

void KLProjectStatusFilterReadToCombobox(QComboBox *combo)
{
    if (!combo)
        return;
    // Clearing the box loses the selection, so its position is taken first and set again at the
    // end. The blocker keeps this from being signalled as a change.
    const int index = combo->currentIndex();
    const TKLImageList *images = GetProjectStatesIconList();
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const int state : KLProjectStatusFilterStates())
        addEntry(combo, KLGetProjectstateFilterText(state), KLGetProjectstateFilterIndex(state), state, images);
    combo->setCurrentIndex(index);
}

void KLFillQuoteStateCombo(QComboBox *combo, const TKLImageList *images)
{
    if (!combo)
        return;
    const TKLImageList *list = orSmallIcons(images);
    combo->clear();
    for (const int state : KLQuoteStateComboStates())
        addEntry(combo, KLQuoteStateToText(quint8(state)), KLGetQuoteStateImageIndex(state), state, list);
}

void KLFillDocumentTypeCombo(QComboBox *combo, quint8 types)
{
    if (!combo)
        return;
    combo->clear();
    for (const int type : KLDocumentTypeComboTypes(types))
        addEntry(combo, KLGetDocumenttypetext(quint8(type)), -1, type, nullptr);
}

} // namespace kl
