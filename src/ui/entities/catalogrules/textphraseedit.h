#pragma once
// Changing text phrases without widgets: which cell of the phrase list may be
// edited in place, what a typed text stores (the shortcut at most five
// characters, the text not blank), the single-column writes that stamp
// `lastchange`, the new empty phrase and the deletion.
//
// In-place edits and the text dialog need the right "Textbaustein
// bearbeiten"; without it the cells stay read-only. Creation and deletion keep
// their own rights. Every write asks its right again right before the
// statement, so a list opened before the rights were withdrawn changes nothing.

#include "textphraselist.h"

#include <QString>
#include <QVariant>

namespace kl {

struct TKLTextphraseEditEnv {
    bool readOnly = false;
    bool rightEdit = false;   // "Textbaustein bearbeiten"
};
TKLTextphraseEditEnv KLTextphraseEditEnvOfSignedInUser(bool readOnly);

// A cell opens an in-place editor: not read-only, the edit right, a phrase
// row, and not the text column (edited in the memo dialog).
bool KLTextphraseCellEditable(const TTextphraseRec *rec, int column, const TKLTextphraseEditEnv &env);
// The text dialog opens: not read-only, the edit right, a phrase row.
bool KLTextphraseTextEditable(const TTextphraseRec *rec, const TKLTextphraseEditEnv &env);

inline const QString kTextphraseShortcutTooLong = QStringLiteral("Das Kürzel darf maximal 5 Zeichen lang sein.");
inline const QString kTextphraseTextMissing = QStringLiteral("Bitte geben Sie eine Bezeichnung ein.");
inline constexpr int kTextphraseShortcutLength = 5;

enum class TKLTextphraseEditAction {
    Unchanged,   // nothing to store
    Refused,     // an input message; the editor opens again, nothing is stored
    Write        // store the value
};
struct TKLTextphraseEditStep {
    TKLTextphraseEditAction action = TKLTextphraseEditAction::Unchanged;
    QString message;
    QVariant value;   // the group number, the text, or 1/0
};
// What the typed text of a column stores; trailing line breaks and blanks go
// first. Group: the caption's position among the 16 (another text or the same
// group: nothing). Shortcut: more than five characters refused, else stored
// when changed. Text: blank refused, else stored when changed. Global and
// active: "J" in any case is yes, every other text no.
TKLTextphraseEditStep KLTextphraseEditText(const TTextphraseRec &rec, int column, const QString &typed);
// The step's value in the record.
void KLTextphraseApplyStep(TTextphraseRec &rec, int column, const TKLTextphraseEditStep &step);
// Runs the UPDATE of a Write step with `lastchange` stamped: nothing without
// the edit right (asked now), for a key that is no GUID or another step; a
// database error is shown and gives false.
bool KLTextphraseWriteStep(const QString &textphrase_nr, int column, const TKLTextphraseEditStep &step);

// Inserts a new empty phrase: active, not global, general group, the signed-in
// user as creator; nothing without the create right (asked now) or for a key
// that is no GUID.
bool KLTextphraseInsertNew(const QString &textphrase_nr);
// Deletes the phrase (sets `storniert`), when not deleted yet; nothing without
// the delete right (asked now) or for a key that is no GUID.
bool KLTextphraseCancel(const QString &textphrase_nr);

} // namespace kl
