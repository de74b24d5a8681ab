/*
 * Draws the picker glyphs into the image lists of one shared module and hands out the list that
 * suits the GUI mode, DPI and enabled state. The first GetPickerIconList call creates the module,
 * whose constructor fills every list at once. The lists belong to the module, so pointers handed
 * out earlier dangle once FreePickerIcons has run.
 */
#include "kl_pickericons.h"

#include "kl_iconart.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace kl {

namespace {

// The position is the image index, so the order must follow TKLPickerIcon: entry 13,
// RegisterMagnifier, is what kpiInvoice shows. A missing entry would still compile and leave a
// zero value at the end.
constexpr TKLGlyph kPickerGlyphs[KLPickerImageCount] = {
    TKLGlyph::Person, TKLGlyph::Client, TKLGlyph::Project, TKLGlyph::Magnifier, TKLGlyph::Group,
    TKLGlyph::Calendar, TKLGlyph::Tick, TKLGlyph::SmallCross, TKLGlyph::BoxesMagnifier, TKLGlyph::Task,
    TKLGlyph::PlayStopMessage, TKLGlyph::Plus, TKLGlyph::AddStamp, TKLGlyph::RegisterMagnifier, TKLGlyph::IdCard,
};

void fillPicker(TKLImageList &list, TKLIconLook look)
{
    // The size comes from the list itself, so the same loop draws 16-pixel and 24-pixel images.
    for (int i = 0; i < KLPickerImageCount; ++i)
        list.add(KLDrawListGlyph(kPickerGlyphs, KLPickerImageCount, i, list.width(), look));
}

// The disabled twin: the images of its enabled list, drawn greyed.
void fillDisabled(TKLImageList &disabled, const TKLImageList &enabled)
{
    disabled.addImages(enabled);
    disabled.setEnabledImages(false);
}

std::unique_ptr<TfrmQVKLPickerIcons> &module()
{
    static std::unique_ptr<TfrmQVKLPickerIcons> m;
    return m;
}

} // namespace

TfrmQVKLPickerIcons::TfrmQVKLPickerIcons()
{
    fillPicker(ilIcons, TKLIconLook::Classic);
    fillPicker(ilIcons_Modern, TKLIconLook::Modern);
    fillPicker(ilIcons_Modern_hidpi, TKLIconLook::Modern);
    fillPicker(ilIcons_Colored, TKLIconLook::Colored);
    fillPicker(ilIcons_Colored_hidpi, TKLIconLook::Colored);
    // The twins come after the fills because each takes its images from its enabled list.
    fillDisabled(ilIcons_Modern_Disabled, ilIcons_Modern);
    fillDisabled(ilIcons_Modern_Disabled_hidpi, ilIcons_Modern_hidpi);
    fillDisabled(ilIcons_Colored_Disabled, ilIcons_Colored);
    fillDisabled(ilIcons_Colored_Disabled_hidpi, ilIcons_Colored_hidpi);
}

TfrmQVKLPickerIcons *frmQVKLPickerIcons()
{
    return module().get();
}

void FreePickerIcons()
{
    module().reset();
}

TKLImageList *GetPickerIconList(int dpi, bool disabled)
{
    // Tested before the module is created, so neither a console application nor one that is
    // shutting down builds the lists.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || QCoreApplication::closingDown())
        return nullptr;
    if (!module())
        module() = std::make_unique<TfrmQVKLPickerIcons>();
    TfrmQVKLPickerIcons &m = *module();
    const auto pick = [&](TKLImageList &normal, TKLImageList &normalDisabled, TKLImageList &hidpi,
                          TKLImageList &hidpiDisabled) {
        // Any DPI but 96 counts as high, so 120 and 72 both take the 24-pixel list. The enabled
        // list's count decides for the disabled twin too.
        if (dpi != 96 && hidpi.count() > 0)
            return disabled ? &hidpiDisabled : &hidpi;
        return disabled ? &normalDisabled : &normal;
    };
    switch (KLCurrentGuiMode()) {
    case gmModern:
        return pick(m.ilIcons_Modern, m.ilIcons_Modern_Disabled, m.ilIcons_Modern_hidpi,
                    m.ilIcons_Modern_Disabled_hidpi);
    case gmColored:
        return pick(m.ilIcons_Colored, m.ilIcons_Colored_Disabled, m.ilIcons_Colored_hidpi,
                    m.ilIcons_Colored_Disabled_hidpi);
    case gmClassic:
        break;
    }
    return &m.ilIcons;
}

TKLImageList *GetPickerIconList(const QWidget *, bool disabled)
{
    // The control is not read, so it may be null; 96 leads to the 16-pixel lists.
    return GetPickerIconList(96, disabled);
}

} // namespace kl
