/*
 * Turns the user's rights into six checkable buttons and one visibility mode. The first show runs
 * Create, which builds the actions and then reads the stored mode. Displaystatus works out the
 * available buttons from the wanted buttons, the rights and the environment callbacks; their
 * visibility then feeds both the button applyMode presses and the mode VisibilityMode reports. A
 * click goes through buttonClicked into m_mode and on to the handler, and the destructor saves the
 * effective mode. Until the buttons exist, the setters only store their values.
 */
#include "kl_toolbarvisibility.h"

#include "businessterms.h"
#include "guidtext.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_variant.h"
#include "kluserparams.h"

#include <QAction>
#include <QActionGroup>
#include <QPainter>
#include <QToolButton>

namespace kl {

namespace {

// Indexed by button value, not by position on the toolbar, so the order must follow
// TqvKLShowVisibilityButton.
const char *const kButtonNames[KLVisibilityButtonCount] = {
    "btnShowProjectsOwn_",              "btnShowProjectsWorkgroups_",        "btnShowProjectsAll_",
    "btnShowProjectsInChargeOfProject_", "btnShowProjectsInChargeOfWorkgroup_", "btnShowProjectsInChargeOfEmployee_",
};

const QString kModeKey = QStringLiteral("visibilitymode");

} // namespace

TqvKLToolbarVisibility::TqvKLToolbarVisibility(QWidget *parent, TKLVisibilityEnv env)
    : QToolBar(parent), m_env(std::move(env))
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    QFont f(GetDefaultFontName());
    f.setPointSize(8);
    setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFixedHeight(30);
    // env has been moved from, so only m_env may be asked here. Each callback is tested before its
    // call, and an unset one counts as "no".
    m_mode = m_env.workgroupModeActive && m_env.workgroupModeActive() ? klvmOwn : klvmAll;
    m_showButtons = KLDefaultVisibilityButtons(m_env.worktimeModule && m_env.worktimeModule());
}

TqvKLToolbarVisibility::~TqvKLToolbarVisibility()
{
    // The actions are children of the toolbar and still alive here, so the mode saved can depend
    // on which buttons are available.
    WriteSettings();
}

void TqvKLToolbarVisibility::SetSettingsGUID(const QString &guid)
{
    // Nothing is read here: a GUID set after Create needs another ReadSettings to load its mode,
    // while WriteSettings uses it at once. An empty one turns saving off.
    m_settingsGuid = guid == QStringLiteral(" ") ? NewGuidString() : guid;
}

void TqvKLToolbarVisibility::SetShowButtons(TqvKLShowVisibilityButtons buttons)
{
    const bool assignments = m_env.useProjectAssignments && m_env.useProjectAssignments();
    // The filter uses the object type of this moment and SetObjectType does not run it again, so
    // the type has to be set first.
    m_showButtons = KLOfferedVisibilityButtons(buttons, m_objectType, assignments);
    Displaystatus();
}

void TqvKLToolbarVisibility::SetObjectType(TqvKLObjectType objectType)
{
    m_objectType = objectType;
    // Replaces all the rights at once, so a right set singly must be set after the object type or
    // it is lost.
    m_rights = KLVisibilityRightsOf(objectType);
    updateCaptions();
    applyMode();
}

void TqvKLToolbarVisibility::SetVisibilityCheckRightAll(const QString &right)
{
    m_rights.all = right;
    applyMode();
}

void TqvKLToolbarVisibility::SetVisibilityCheckRightWorkgroup(const QString &right)
{
    m_rights.workgroup = right;
    applyMode();
}

void TqvKLToolbarVisibility::SetVisibilityCheckRightInChargeOfProject(const QString &right)
{
    m_rights.inChargeOfProject = right;
    applyMode();
}

void TqvKLToolbarVisibility::SetVisibilityCheckRightInChargeOfWorkgroupUsers(const QString &right)
{
    m_rights.inChargeOfWorkgroupUsers = right;
    applyMode();
}

void TqvKLToolbarVisibility::SetVisibilityCheckRightInChargeOfWorkgroupProjects(const QString &right)
{
    m_rights.inChargeOfWorkgroupProjects = right;
    applyMode();
}

void TqvKLToolbarVisibility::SetVisibilityCheckRightInChargeOfEmployee(const QString &right)
{
    m_rights.inChargeOfEmployee = right;
    applyMode();
}

TKLVisibilityButtonFlags TqvKLToolbarVisibility::shownButtons() const
{
    TKLVisibilityButtonFlags shown{};
    for (int i = 0; i < KLVisibilityButtonCount; ++i)
        shown[i] = m_actions[i] && m_actions[i]->isVisible();
    return shown;
}

TqvKLVisibilityMode TqvKLToolbarVisibility::VisibilityMode() const
{
    const bool singleUser = m_env.singleUser && m_env.singleUser();
    // Without buttons every flag would be false and say nothing about availability, so the stored
    // mode is given unchanged.
    if (!ButtonsExist() && !singleUser)
        return m_mode;
    return KLEffectiveVisibilityMode(m_mode, shownButtons(), isHidden(), singleUser);
}

void TqvKLToolbarVisibility::SetVisibilityMode(TqvKLVisibilityMode mode)
{
    m_mode = mode;
    applyMode();
}

void TqvKLToolbarVisibility::applyMode()
{
    if (!ButtonsExist())
        return;
    const int pressed = KLVisibilityPressedButton(m_mode, shownButtons());
    // While the group is not exclusive, the loop can set each button by itself and may leave none
    // pressed. setChecked does not emit triggered, so buttonClicked does not run from here.
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (int i = 0; i < KLVisibilityButtonCount; ++i)
        m_actions[i]->setChecked(i == pressed);
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

QString TqvKLToolbarVisibility::VisibilityModeText() const
{
    const TqvKLVisibilityMode mode = VisibilityMode();
    // This test must come first, as the other modes serve as button indexes below.
    if (mode == klvmNotInitialized)
        return QStringLiteral("not initialized");
    if (ButtonsExist())
        return m_actions[mode]->text();
    return KLVisibilityButtonCaption(m_objectType, TqvKLShowVisibilityButton(mode));
}

QToolButton *TqvKLToolbarVisibility::Button(TqvKLShowVisibilityButton button) const
{
    QAction *action = m_actions[button];
    return action ? qobject_cast<QToolButton *>(widgetForAction(action)) : nullptr;
}

void TqvKLToolbarVisibility::Initialize()
{
    const TKLImageList *images = frmKLIcons() ? GetGuiIconList(false) : nullptr;
    // Allows a second call: deleting an action also takes it off the toolbar and out of its group.
    for (QAction *&action : m_actions) {
        delete action;
        action = nullptr;
    }
    delete m_group;
    m_group = new QActionGroup(this);
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // The order list gives the place on the toolbar, m_actions the place by button value. The list
    // must name every button, because later loops use all entries once Own exists.
    for (TqvKLShowVisibilityButton b : KLVisibilityButtonOrder) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(kButtonNames[b]));
        action->setCheckable(true);
        if (images)
            action->setIcon(images->icon(KLVisibilityButtonImage(b)));
        m_group->addAction(action);
        addAction(action);
        if (QWidget *w = widgetForAction(action)) {
            w->setObjectName(action->objectName());
            w->setFocusPolicy(Qt::NoFocus);
        }
        connect(action, &QAction::triggered, this, [this] { buttonClicked(); });
        m_actions[b] = action;
    }
    updateCaptions();
    // Only a starting state; ReadSettings presses the button of the real mode.
    m_actions[kltbOwn]->setChecked(true);
    CheckRights();
    UpdateHints();
    // Comes last because it rewrites the captions and hints set just before.
    Translate();
}

void TqvKLToolbarVisibility::updateCaptions()
{
    if (!ButtonsExist())
        return;
    for (int b = 0; b < KLVisibilityButtonCount; ++b)
        m_actions[b]->setText(KLVisibilityButtonCaption(m_objectType, TqvKLShowVisibilityButton(b)));
}

void TqvKLToolbarVisibility::ReadSettings()
{
    TqvKLVisibilityMode mode;
    if (!m_settingsGuid.isEmpty()) {
        const TqvKLVisibilityMode fallback = KLVisibilityStoredDefault(m_objectType, m_showButtons);
        bool ok = false;
        // A stored text that is no number, such as "abc", makes toInt return 0, which could pass
        // for a mode; ok tells the two apart and the fallback is used instead.
        const int stored = KLReadUserParam(m_settingsGuid, kModeKey, TVariant(int(fallback))).toString().toInt(&ok);
        mode = KLVisibilityModeAfterRead(ok ? stored : int(fallback), m_objectType, m_showButtons);
    } else {
        const bool workgroupMode = m_env.workgroupModeActive && m_env.workgroupModeActive();
        mode = KLVisibilityModeAfterRead(KLVisibilityModeWithoutSettings(m_showButtons, workgroupMode), m_objectType,
                                         m_showButtons);
    }
    // After Create the buttons already have their availability from CheckRights in Initialize,
    // which applyMode needs to choose the pressed one.
    SetVisibilityMode(mode);
    Displaystatus();
}

void TqvKLToolbarVisibility::WriteSettings()
{
    // Saves the effective mode, which can differ from m_mode when the chosen button is not
    // available.
    if (!m_settingsGuid.isEmpty())
        KLWriteUserParam(m_settingsGuid, kModeKey, TVariant(int(VisibilityMode())));
}

void TqvKLToolbarVisibility::Create()
{
    if (m_created)
        return;
    // Set before the work starts: Initialize can show the toolbar, which brings showEvent and so
    // Create again.
    m_created = true;
    Initialize();
    ReadSettings();
}

void TqvKLToolbarVisibility::paintEvent(QPaintEvent *)
{
    // A plain white strip: no handle, no panel frame.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

void TqvKLToolbarVisibility::showEvent(QShowEvent *event)
{
    QToolBar::showEvent(event);
    Create();
}

bool TqvKLToolbarVisibility::CheckIsVisible(bool setVisibility)
{
    // Before Initialize there are no buttons to count, so a separate rule answers from the same
    // wanted buttons, rights and environment.
    const bool visible = ButtonsExist()
                             ? KLVisibilityToolbarVisible(KLAvailableVisibilityButtons(m_showButtons, m_rights, m_env))
                             : KLVisibilityToolbarVisibleWithoutButtons(m_showButtons, m_rights, m_env);
    if (setVisibility)
        setVisible(visible);
    return visible;
}

void TqvKLToolbarVisibility::CheckRights()
{
    CheckIsVisible(true);
    UpdateHints();
    Displaystatus();
}

void TqvKLToolbarVisibility::UpdateHints()
{
    if (!ButtonsExist())
        return;
    for (int b = 0; b < KLVisibilityButtonCount; ++b)
        m_actions[b]->setToolTip(KLVisibilityButtonHint(m_objectType, TqvKLShowVisibilityButton(b), m_env));
}

void TqvKLToolbarVisibility::Displaystatus()
{
    if (!ButtonsExist())
        return;
    // Computed afresh on each call, so changed rights or duties reach the buttons only through
    // here.
    const TKLVisibilityButtonFlags available = KLAvailableVisibilityButtons(m_showButtons, m_rights, m_env);
    for (int b = 0; b < KLVisibilityButtonCount; ++b)
        m_actions[b]->setVisible(available[b]);
    CheckIsVisible(true);
}

void TqvKLToolbarVisibility::Translate()
{
    if (!ButtonsExist() || !KLBusinessTranslationsActive())
        return;
    for (QAction *action : m_actions) {
        action->setText(KLTranslateBusinessTerms(action->text()));
        action->setToolTip(KLTranslateBusinessTerms(action->toolTip()));
    }
}

void TqvKLToolbarVisibility::buttonClicked()
{
    if (!OnButtonClick)
        return;
    // The exclusive group has already released the previous button, so the flags describe the new
    // choice.
    TKLVisibilityButtonFlags pressed{};
    for (int b = 0; b < KLVisibilityButtonCount; ++b)
        pressed[b] = m_actions[b]->isChecked();
    m_mode = KLVisibilityModeFromPressed(pressed);
    Displaystatus();
    // Called last, so a handler that asks for VisibilityMode gets the new choice.
    OnButtonClick(this);
}

} // namespace kl
