#pragma once
// The security-level button of the edit dialogs of clients, projects, tasks,
// notes and documents: a drop-down button that shows a record's security
// level (0 to 5) and offers the levels up to the user's own, so nobody locks
// a record away from himself. On a record above the user's level it disables
// itself.

#include "kl_qvbutton.h"

#include <functional>

namespace kl {

class TqvKLButtonSecuritylevel : public TqvCustomButton {
    Q_OBJECT
public:
    explicit TqvKLButtonSecuritylevel(QWidget *parent = nullptr);

    int Securitylevel() const { return m_securitylevel; }
    // Stores the level and brings the look up to date.
    void SetSecuritylevel(int value);
    // The level's text on the button (default on).
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool on);
    // The drop-down does not open.
    bool ReadOnly = false;
    // Kept for the owner; the button does not use it.
    QString user_nr;

    // Fired after a level was chosen in the drop-down.
    std::function<void(QObject *sender)> OnChange;

    // Picture, caption and hint of the level; disabled when the level is
    // above the user's (never enabled here).
    void UpdateLook();
    // The list of the levels the user may choose.
    void FillDropDownList();

protected:
    void DoPopup(QObject *sender) override;
    void DoPopupClick(TqvMenuItem *item) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_securitylevel = 0;
    bool m_showCaption = true;
};

} // namespace kl
