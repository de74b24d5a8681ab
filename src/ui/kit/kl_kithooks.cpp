/*
 * Connects the kit to the helpers below it by handing them callbacks: two that supply pictures and
 * five form-style rows. The callbacks capture nothing and look up the icon lists when they run, so
 * they follow a later change of the GUI list. Each row pairs a class match with a function that
 * casts the component to that class, so the two must name the same type.
 */
#include "kl_kithooks.h"

#include "kl_desktopalert.h"
#include "kl_formstyle.h"
#include "kl_iconlists.h"
#include "kl_panels.h"
#include "kl_qvmenu.h"
#include "kl_wizardheader.h"

namespace kl {

namespace {

// The GUI icon list for a component showing the modern button pictures; nullptr for any other list.
TKLImageList *guiListInsteadOfModern(const TKLImageList *images)
{
    // The modern list is recognised by its address, not by its pictures, so a list of the form's
    // own stays in place even if it looks the same.
    const TfrmKLIconsModern *modern = frmKLIconsModern();
    if (!images || !modern || images != modern->buttons.get())
        return nullptr;
    return GetGuiIconList(false);
}

void registerFormStyleRows()
{
    KLRegisterFormStyleRow({QStringLiteral("TqvWizardheader"), KLMatchClass<TqvWizardheader>(),
                            [](QWidget *form, QObject *component, const TKLFormStyleContext &context) {
                                auto *header = static_cast<TqvWizardheader *>(component);
                                // Works on a copy of the header's font, so only the family changes
                                // and its size and weight stay.
                                QFont font = header->font();
                                font.setFamily(form->font().family());
                                header->setFont(font);
                                if (!context.classic() && KLComponentTag(header) == 0)
                                    header->SetGlyphShow(false);
                            }});
    KLRegisterFormStyleRow({QStringLiteral("TqvKLHeaderPanel"), KLMatchClass<TqvKLHeaderPanel>(),
                            [](QWidget *form, QObject *component, const TKLFormStyleContext &) {
                                auto *panel = static_cast<TqvKLHeaderPanel *>(component);
                                QPalette palette = panel->palette();
                                palette.setColor(QPalette::Window, form->palette().color(QPalette::Window));
                                panel->setPalette(palette);
                                // Qt fills a child widget with its palette's Window colour only
                                // when this is set; without it the new colour could stay unseen.
                                panel->setAutoFillBackground(true);
                            }});
    // Menus and combo boxes made with the modern button pictures show the list of the user's look.
    KLRegisterFormStyleRow({QStringLiteral("TqvPopupMenu"), KLMatchClass<TqvPopupMenu>(),
                            [](QWidget *, QObject *component, const TKLFormStyleContext &) {
                                auto *menu = static_cast<TqvPopupMenu *>(component);
                                if (TKLImageList *images = guiListInsteadOfModern(menu->Images()))
                                    menu->SetImages(images);
                            }});
    KLRegisterFormStyleRow({QStringLiteral("TqvComboBoxEx"), KLMatchClass<TqvComboBoxEx>(),
                            [](QWidget *, QObject *component, const TKLFormStyleContext &) {
                                auto *combo = static_cast<TqvComboBoxEx *>(component);
                                if (TKLImageList *images = guiListInsteadOfModern(combo->Images()))
                                    combo->SetImages(images);
                            }});
    KLRegisterFormStyleRow({QStringLiteral("TqvDialogPanel"), KLMatchClass<TqvDialogPanel>(),
                            [](QWidget *, QObject *component, const TKLFormStyleContext &context) {
                                // Sets the hidden state both ways, so applying the row again after
                                // a change of look can bring the panel back. A panel with another
                                // tag keeps its visibility.
                                if (KLComponentTag(component) == 0)
                                    static_cast<TqvDialogPanel *>(component)->setHidden(!context.classic());
                            }});
}

} // namespace

void KLInstallKitHooks()
{
    KLGuiIconImageHook().set([](int imageIndex) {
        const TKLImageList *list = GetGuiIconList(false);
        return list ? list->pixmap(imageIndex) : QPixmap();
    });
    KLFormIconHook().set([] {
        // Asked at every call because the module may be gone by then; a null icon is the answer in
        // that case.
        const TfrmKLIcons *icons = frmKLIcons();
        return icons && !icons->icoV60.isNull() ? QIcon(QPixmap::fromImage(icons->icoV60)) : QIcon();
    });
    registerFormStyleRows();
}

} // namespace kl
