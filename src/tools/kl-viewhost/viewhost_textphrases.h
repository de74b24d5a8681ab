#pragma once
// The text phrases in kl-viewhost: the phrase list and the phrase picker.

#include "viewhost_registry.h"

namespace kl::viewhost {

// "textphrases": the signed-in user's phrases of every group, changed in
// place (--key selects one); --print-pdf prints the list.
TViewhostView CreateTextphrasesView(const TViewhostContext &context);

// "textphrase-picker": the phrase picker over every group, "Neu" offered;
// the chosen text goes to the log.
QWidget *OpenTextphrasePickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
