#pragma once
// The state combo boxes of tasks, projects (filter), quotes and document
// types: which entries, in which order, come from the state lists of the
// funcsdb library; here each entry gets its caption, its image and the state
// number as item data.

#include <QtGlobal>

class QComboBox;

namespace kl {

class TKLImageList;

// The item-data role holding an entry's image index (the icon is drawn from
// the combo's image list).
constexpr int KLComboImageRole = Qt::UserRole + 1;

// Adds the task state when it is active: caption with state 0 named, the
// state's image, the state number as item data.
void KLAddTaskstateItem(int state, QComboBox *combo, const TKLImageList *images);
// Clears the box, then adds the task states in their display order. Without
// a list the program's small icon list of the current look gives the images.
void KLFillTaskstateCombo(QComboBox *combo, const TKLImageList *images = nullptr);
// Fills the project-state filter box ("< Alle >", the active states,
// "Archiviert") with the images of the project-state list and keeps the
// selected position. Nothing for no box.
void KLProjectStatusFilterReadToCombobox(QComboBox *combo);
// Clears the box and adds the quote states 4, 0, 1, 2, 3.
void KLFillQuoteStateCombo(QComboBox *combo, const TKLImageList *images = nullptr);
// Clears the box and adds each document type whose bit is set, without image.
void KLFillDocumentTypeCombo(QComboBox *combo, quint8 types);

} // namespace kl
