#pragma once
// The business-term translation of whole forms: the caption and the texts of
// the components, once per form, while the translation is active. The
// components are handled by a table keyed by widget class; the component kit
// and the trees add rows for their own widgets (their own Translate methods).

#include "kl_classrows.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace kl {

using TKLFormTranslation = std::function<void(QObject *component)>;
using TKLFormTranslationRow = TKLClassRows<TKLFormTranslation>::Row;

// Adds a row before the row named `before` (or at the end); a row of the same name is replaced.
void KLRegisterFormTranslationRow(TKLFormTranslationRow row, const QString &before = QString());
QStringList KLFormTranslationRowNames();

// The item texts translated as one text (lines joined and split again); the
// same number of items comes back.
QStringList KLTranslateBusinessTermList(const QStringList &items);

// Translates the form's caption and its components once: nothing for no form,
// an inactive translation or a form whose tag is already 1; the form's tag then
// becomes 1. Components whose name from its third character on begins with
// "Businesstranslations" keep their words. By class: tool bars (text and hint
// of every button), labels whose tag is not 1, popup menus (top-level items),
// menu bars (top-level items without sub-items, else their direct sub-items),
// combo boxes whose tag is not 1 (the item list, written back only when it
// changed, the selection kept), group boxes, check boxes and radio buttons,
// the pages of page controls, push buttons (text and hint), status bars
// (nothing), line edits (hint and prompt).
void KLTranslateFormBusinessTerms(QWidget *form);

} // namespace kl
