#pragma once
// The client picker dialog: one client chosen from the client list with a
// search field (a number searches the client number or reference, any other
// text the list's search), a client-category filter, "Nur aktive Kunden" and
// the visibility bar. It refuses to open while the clients module is off.
// The frame (header, search field, buttons, keys, position) is that of the
// other picker dialogs; the list comes from the client list's factory.
//
// KLRegisterClientPicker() puts the opener into the picker registry's slot
// ShowClientPicker (desktop start-up); the desktop interaction's client pick
// and the pick-client controls reach the dialog through that slot.

#include "clientpickerrules.h"
#include "kl_pickerdialogs.h"

class QCheckBox;

namespace kl {

class TqvKLSQLComboBox;
class TqvKLToolbarVisibility;

class TFrmQVKLPickerClient : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerClient(QWidget *owner);
    // Writes "Nur aktive Kunden".
    ~TFrmQVKLPickerClient() override;

    void Preset(const TKLClientPickerArgs &args);
    void TakeResult(TKLClientPickerArgs &args) const;
    TKLClientsTreeIntf *vtvClients() const { return m_tree; }

    TqvKLSQLComboBox *cbClientCategory = nullptr;
    QCheckBox *chkbxNurAktive = nullptr;
    TqvKLToolbarVisibility *tbVisibility = nullptr;
    QString myclient_nr;
    TKLPickerClientDisplayOptions DisplayOptions;

protected:
    TqvKLCustomTree *Tree() const override;
    int CountedRows() const override;
    bool ChoiceMade() const override;
    void BeforeRead() override;
    void FirstRead() override;
    void SelectionChanged() override;
    void NewClicked() override;

private:
    TKLClientsTreeIntf *m_tree = nullptr;
};

// The opener of the slot: false (with the message) while the clients module
// is off, false without a client list, else the dialog's answer.
bool KLShowClientPickerDialog(TKLClientPickerArgs &args);

// Fills the slot ShowClientPicker with the dialog, and the client list's
// factory when it is empty.
void KLRegisterClientPicker();

} // namespace kl
