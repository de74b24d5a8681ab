#include "kl_securitybutton.h"

#include "enumcaptions.h"
#include "kl_iconlists.h"
#include "kl_securitybuttonrules.h"
#include "klcurrentuser.h"

#include <QMouseEvent>

namespace kl {

namespace {

QList<QIcon> securitylevelIcons()
{
    QList<QIcon> icons;
    if (const TKLImageList *list = GetSecuritylevelIconList())
        for (int i = 0; i < list->count(); ++i)
            icons << list->icon(i);
    return icons;
}

} // namespace

TqvKLButtonSecuritylevel::TqvKLButtonSecuritylevel(QWidget *parent) : TqvCustomButton(parent)
{
    SetButtonMode(bmDropdown);
    resize(90, 25);
    setIconSize(QSize(16, 16));
    setToolTip(QStringLiteral("Mit der Sicherheitsstufe können Sie die Sichtbarkeit von Datensätzen steuern"));
    SetDropdownImagelist(securitylevelIcons());
    UpdateLook();
}

void TqvKLButtonSecuritylevel::SetSecuritylevel(int value)
{
    m_securitylevel = value;
    UpdateLook();
}

void TqvKLButtonSecuritylevel::SetShowCaption(bool on)
{
    m_showCaption = on;
    UpdateLook();
}

void TqvKLButtonSecuritylevel::UpdateLook()
{
    if (frmKLIcons())
        setIcon(frmKLIcons()->ilSecuritylevel.icon(m_securitylevel));
    setText(m_showCaption ? KLGetSecuritytext(m_securitylevel) : QString());
    setToolTip(KLSecuritylevelHint(m_securitylevel));
    if (KLSecuritylevelLocksButton(m_securitylevel, KLCurrentUserSecuritylevel(), KLCurrentUserIsAdmin()))
        setEnabled(false);
    update();
}

void TqvKLButtonSecuritylevel::FillDropDownList()
{
    SetDropDownItems(
        KLSecuritylevelDropDownLines(m_securitylevel, KLCurrentUserSecuritylevel(), KLCurrentUserIsAdmin()));
}

void TqvKLButtonSecuritylevel::DoPopup(QObject *sender)
{
    FillDropDownList();
    TqvCustomButton::DoPopup(sender);
}

void TqvKLButtonSecuritylevel::DoPopupClick(TqvMenuItem *item)
{
    SetSecuritylevel(KLSecuritylevelFromValue(item->toolTip()));
    if (OnChange)
        OnChange(this);
}

void TqvKLButtonSecuritylevel::mousePressEvent(QMouseEvent *event)
{
    // A read-only button shows no list and changes nothing.
    if (ReadOnly && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    TqvCustomButton::mousePressEvent(event);
}

} // namespace kl
