#pragma once
// The record-visibility toolbar above a list: check buttons for own records,
// those of the user's workgroups, those the user is in charge of, or all. It
// offers only the modes the installation, the rights and the duties of the
// user allow, hides itself when fewer than two remain, explains each mode in
// its hint and keeps the chosen mode per user ("visibilitymode" in the section
// SettingsGUID of the per-user settings).
//
// The rules are the plain functions of kl_treevisibility.h; the toolbar only
// applies them to its buttons.

#include "kl_toolbuttons.h"
#include "kl_treevisibility.h"

#include <QToolBar>

#include <array>

class QAction;
class QActionGroup;

namespace kl {

class TqvKLToolbarVisibility : public QToolBar {
public:
    // Mode Own in workgroup mode, else All; no rights; the default buttons.
    // The answers about the user come from env (default: the signed-in user).
    explicit TqvKLToolbarVisibility(QWidget *parent = nullptr, TKLVisibilityEnv env = KLCurrentVisibilityEnv());
    // Stores the mode (WriteSettings).
    ~TqvKLToolbarVisibility() override;

    // Fired after the user picked a mode; clicks change the stored mode only
    // while it is assigned.
    TKLNotifyEvent OnButtonClick;

    QString SettingsGUID() const { return m_settingsGuid; }
    // A single blank stores a new GUID instead; anything else is stored as it is.
    void SetSettingsGUID(const QString &guid);

    TqvKLShowVisibilityButtons ShowButtons() const { return m_showButtons; }
    // Project and Clients lose Own without project assignments; then Displaystatus.
    void SetShowButtons(TqvKLShowVisibilityButtons buttons);

    TqvKLObjectType ObjectType() const { return m_objectType; }
    // Takes the rights of the kind of list and applies the mode again.
    void SetObjectType(TqvKLObjectType objectType);

    const TKLVisibilityRights &Rights() const { return m_rights; }
    QString VisibilityCheckRightAll() const { return m_rights.all; }
    QString VisibilityCheckRightWorkgroup() const { return m_rights.workgroup; }
    QString VisibilityCheckRightInChargeOfProject() const { return m_rights.inChargeOfProject; }
    QString VisibilityCheckRightInChargeOfWorkgroupUsers() const { return m_rights.inChargeOfWorkgroupUsers; }
    QString VisibilityCheckRightInChargeOfWorkgroupProjects() const { return m_rights.inChargeOfWorkgroupProjects; }
    QString VisibilityCheckRightInChargeOfEmployee() const { return m_rights.inChargeOfEmployee; }
    // Each stores the right and applies the mode again.
    void SetVisibilityCheckRightAll(const QString &right);
    void SetVisibilityCheckRightWorkgroup(const QString &right);
    void SetVisibilityCheckRightInChargeOfProject(const QString &right);
    void SetVisibilityCheckRightInChargeOfWorkgroupUsers(const QString &right);
    void SetVisibilityCheckRightInChargeOfWorkgroupProjects(const QString &right);
    void SetVisibilityCheckRightInChargeOfEmployee(const QString &right);

    // The effective mode (All in a single-user installation).
    TqvKLVisibilityMode VisibilityMode() const;
    // Stores the mode and presses its button when that is available.
    void SetVisibilityMode(TqvKLVisibilityMode mode);
    // The caption of the effective mode's button; "not initialized" before a mode is set.
    QString VisibilityModeText() const;

    // Builds the buttons (once the window exists), then reads the stored
    // mode; Create does both, once, and runs by itself when first shown.
    void Initialize();
    void ReadSettings();
    void WriteSettings();
    void Create();

    // Whether the toolbar is worth showing; with setVisibility it shows or hides itself.
    bool CheckIsVisible(bool setVisibility);
    // CheckIsVisible(true), UpdateHints, Displaystatus.
    void CheckRights();
    void UpdateHints();
    // Shows exactly the available buttons, then CheckIsVisible(true).
    void Displaystatus();
    // Passes captions and hints through the business-term translation when it is active.
    void Translate();

    // The button of a mode; nullptr before Initialize.
    QToolButton *Button(TqvKLShowVisibilityButton button) const;
    bool ButtonsExist() const { return m_actions[kltbOwn] != nullptr; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buttonClicked();
    void applyMode();
    void updateCaptions();
    TKLVisibilityButtonFlags shownButtons() const;

    TKLVisibilityEnv m_env;
    QString m_settingsGuid;
    TqvKLVisibilityMode m_mode;
    TqvKLShowVisibilityButtons m_showButtons;
    TqvKLObjectType m_objectType = klotCustom;
    TKLVisibilityRights m_rights;
    std::array<QAction *, KLVisibilityButtonCount> m_actions{};
    QActionGroup *m_group = nullptr;
    bool m_created = false;
};

} // namespace kl
