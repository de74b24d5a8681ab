#pragma once
// The text phrase picker: one phrase chosen from the read-only phrase list,
// filtered by a search text, a group and "Nur Öffentliche"; in the desktop
// program, with the create right and where the opener allows it, "Neu" makes
// a phrase. Its rules are the headless ones of textphrasepickerrules.h; the
// frame (header, search field, buttons, keys, position) is that of the other
// picker dialogs.
//
// KLRegisterTextphraseDialogs() puts the opener into KLTextphrasePickerHook
// (desktop start-up), where ShowTextphrasePicker finds it.

#include "kl_pickerdialogs.h"
#include "textphrasepickerrules.h"

#include <functional>

class QCheckBox;
class QComboBox;

namespace kl {

class TqvKLTreeTextphrases;

struct TKLTextphrasePickerArgs {
    QWidget *owner = nullptr;
    QString text;                  // the chosen phrase's text after OK
    int group = kltpGeneral;       // the group shown at first (kTextphraseAllGroups: every group)
    bool allowNew = true;
    QString searchText;
};

class TFrmQVKLPickerTextphrase : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerTextphrase(QWidget *owner);
    // Keeps the group and "Nur Öffentliche" for the user.
    ~TFrmQVKLPickerTextphrase() override;

    void Preset(const TKLTextphrasePickerArgs &args);
    void TakeResult(TKLTextphrasePickerArgs &args) const;
    // The focused phrase's text (empty: "&Ok" stays disabled).
    QString ChosenText() const { return m_chosenText; }
    // The group box's value.
    int GroupValue() const;

    // The memo dialog of "Neu"; true with the new phrase's text. A host or a
    // test may answer in its place.
    std::function<bool(QWidget *owner, QString &text)> NewTextOpener;

    QComboBox *cbGroup = nullptr;
    QCheckBox *chkbxGlobalOnly = nullptr;
    TqvKLTreeTextphrases *vtvTextphrases = nullptr;

protected:
    TqvKLCustomTree *Tree() const override;
    bool ChoiceMade() const override { return !m_chosenText.isEmpty(); }
    void BeforeRead() override;
    void FirstRead() override;
    void SelectionChanged() override;
    void NewClicked() override;

private:
    QString m_chosenText;
    bool m_allowNew = true;
};

// The opener the hook holds: the owner (the active form when none is given),
// the dialog preset, read and run modally; on OK the chosen text written back.
bool KLShowTextphrasePickerDialog(TKLTextphrasePickerArgs &args);

// Fills KLTextphrasePickerHook with KLShowTextphrasePickerDialog.
void KLRegisterTextphraseDialogs();

} // namespace kl
