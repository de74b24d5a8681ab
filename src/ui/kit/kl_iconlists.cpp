#include "kl_iconlists.h"

#include "cachereload.h"
#include "kl_colors.h"
#include "kl_kithooks.h"
#include "kl_graphics.h"
#include "kl_iconart.h"
#include "klfuncs_misc.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QPainter>

#include <array>
#include <vector>

namespace kl {

// ------------------------------------------------------------------ image list

TKLImageList::TKLImageList(const QString &name, int width, int height) : m_name(name), m_width(width), m_height(height)
{
}

int TKLImageList::add(const QImage &image, const QColor &transparent)
{
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    if (!picture.isNull() && picture.size() != QSize(m_width, m_height))
        picture = picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.isNull()) {
        picture = QImage(m_width, m_height, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    if (transparent.isValid()) {
        const QRgb key = transparent.rgb() & 0xFFFFFF;
        for (int y = 0; y < picture.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
    }
    m_images.append(picture);
    return int(m_images.size()) - 1;
}

void TKLImageList::addImages(const TKLImageList &other)
{
    for (const QImage &image : other.m_images)
        add(image);
}

void TKLImageList::remove(int index)
{
    if (index >= 0 && index < m_images.size())
        m_images.removeAt(index);
}

void TKLImageList::clear()
{
    m_images.clear();
}

QImage TKLImageList::image(int index) const
{
    if (index < 0 || index >= m_images.size())
        return QImage();
    return m_enabledImages ? m_images.at(index) : KLGreyedImage(m_images.at(index));
}

QPixmap TKLImageList::pixmap(int index) const
{
    const QImage picture = image(index);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

QIcon TKLImageList::icon(int index) const
{
    const QPixmap picture = pixmap(index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

QImage KLGreyedImage(const QImage &image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const quint8 g = GrayscaleOf(quint8(qRed(line[x])), quint8(qGreen(line[x])), quint8(qBlue(line[x])));
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return grey;
}

// ------------------------------------------------------------------ artwork

namespace {

TKLIconLook lookOf(TGuiMode mode)
{
    switch (mode) {
    case gmClassic:
        return TKLIconLook::Classic;
    case gmModern:
        return TKLIconLook::Modern;
    case gmColored:
        break;
    }
    return TKLIconLook::Colored;
}

// Fills the list with `count` images: the known glyphs first, the rest told
// apart by variant (offset by `salt`, so that lists of one module differ).
void fill(TKLImageList &list, int count, TKLIconLook look, const std::vector<TKLGlyph> &glyphs, int salt = 0)
{
    for (int i = 0; i < count; ++i) {
        if (i < int(glyphs.size()) && glyphs[std::size_t(i)] != TKLGlyph::Generic)
            list.add(KLDrawGlyph(glyphs[std::size_t(i)], list.width(), look, i));
        else
            list.add(KLDrawGlyph(TKLGlyph::Generic, list.width(), look, (i + salt) % 360));
    }
}

void fill(TKLImageList &list, int count, TKLIconLook look, std::initializer_list<TKLGlyph> known = {}, int salt = 0)
{
    fill(list, count, look, std::vector<TKLGlyph>(known), salt);
}

std::unique_ptr<TKLImageList> makeList(const QString &name, int size, int count, TKLIconLook look,
                                       const std::vector<TKLGlyph> &known, int salt = 0)
{
    auto list = std::make_unique<TKLImageList>(name, size, size);
    fill(*list, count, look, known, salt);
    return list;
}

std::unique_ptr<TKLImageList> makeList(const QString &name, int size, int count, TKLIconLook look,
                                       std::initializer_list<TKLGlyph> known = {}, int salt = 0)
{
    return makeList(name, size, count, look, std::vector<TKLGlyph>(known), salt);
}

// The symbols of the button lists: the telling rows first, then the rows the
// desktop alerts, the update check and the styled file edits name.
std::vector<TKLGlyph> buttonGlyphs()
{
    using G = TKLGlyph;
    std::vector<TKLGlyph> glyphs{
        G::Plus,    G::Cross,     G::Pencil,  G::Printer,   G::CheckBox,   G::TextDocument, G::Scanner,
        G::Page,    G::Mail,      G::FindText, G::SaveInto, G::Tick,       G::Error,        G::SaveAs,
        G::Play,    G::Binoculars, G::Calendar, G::Calculator, G::Person,  G::Group,        G::Client,
        G::Project, G::Task,      G::Folder,  G::Document,  G::Clock,      G::Stopwatch,    G::Money,
        G::Sum,     G::Copy,      G::Paste,   G::Cut,       G::Magnifier,  G::Warning,      G::Info,
        G::Stop,    G::Forbidden, G::ArrowUp, G::ArrowDown, G::Flag,       G::Home,         G::IdCard};
    glyphs.resize(KLButtonImageCount, G::Generic);
    for (const auto &[index, glyph] : {std::pair{kbiAlertFind, G::FindRecord}, std::pair{kbiAlertNew, G::NewRecord},
                                       std::pair{kbiUpdateError, G::UpdateError}, std::pair{kbiBrowse, G::Browse},
                                       std::pair{kbiAlertOpen, G::OpenRecord},
                                       std::pair{kbiReleaseNotes, G::ReleaseNotes},
                                       std::pair{kbiDownload, G::Download}, std::pair{kbiDayBack, G::ArrowLeft},
                                       std::pair{kbiDayNext, G::ArrowRight}, std::pair{kbiDayOK, G::DayOK},
                                       std::pair{kbiDaySpecialLeave, G::DaySpecialLeave}, std::pair{kbiDayWarning, G::DayWarning},
                                       std::pair{kbiDayError, G::DayError}, std::pair{kbiDayHoliday, G::DayHoliday},
                                       std::pair{kbiDaySick, G::DaySick}, std::pair{kbiDayVacation, G::DayVacation},
                                       std::pair{kbiDayTraining, G::DayTraining}})
        glyphs[std::size_t(index)] = glyph;
    return glyphs;
}

// A greyed twin of the list.
std::unique_ptr<TKLImageList> disabledCopy(const QString &name, const TKLImageList &enabled)
{
    auto list = std::make_unique<TKLImageList>(name, enabled.width(), enabled.height());
    list->addImages(enabled);
    list->setEnabledImages(false);
    return list;
}

// A page with a short label (the export targets).
QImage labelledPage(const QString &label, int hue)
{
    QImage image = KLDrawGlyph(TKLGlyph::Page, 32, TKLIconLook::Colored);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(hue, 220, 200));
    painter.drawRoundedRect(QRectF(2, 14, 28, 12), 2, 2);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(2, 14, 28, 12), Qt::AlignCenter, label);
    return image;
}

} // namespace

// ------------------------------------------------------------------ common module

TfrmKLIcons::TfrmKLIcons()
{
    const TKLIconLook look = TKLIconLook::Colored;
    using G = TKLGlyph;
    fill(ilProjectTree, KLProjectTreeImageCount, look,
         {G::Folder, G::Project, G::Task, G::Client, G::Person, G::Document, G::Mail, G::Calendar, G::Clock,
          G::Group, G::Project, G::Task, G::Client, G::Document, G::Person, G::IdCard, G::Box, G::Money},
         100);
    // Created from the node icons: all but the first ten.
    ilProjecttypeIcons.addImages(ilProjectTree);
    for (int i = 0; i < 10; ++i)
        ilProjecttypeIcons.remove(0);
    fill(ilMinitoolbar, 3, look, {G::Plus, G::Cross, G::ArrowDown});
    fill(ilRelationState, 7, look, {}, 200);
    fill(ilRichEditToolbar, 12, look, {}, 220);
    ilSecuritylevel.add(KLDrawGlyph(G::Shield, 16, look, -1));
    for (int hue : {120, 50, 5, 355, 215})
        ilSecuritylevel.add(KLDrawGlyph(G::Shield, 16, look, hue));
    ilExportTypes.add(labelledPage(QStringLiteral("XLS"), 120));
    ilExportTypes.add(labelledPage(QStringLiteral("CSV"), 30));
    ilExportTypes.add(labelledPage(QStringLiteral("XML"), 215));
    ilExportTypes.add(labelledPage(QStringLiteral("PDF"), 0));
    fill(ilListviewSorted, 3, look, {G::ArrowUp, G::ArrowDown, G::Flag});
    fill(ilMetroItemsBlack, 23, TKLIconLook::Black, {G::Person, G::Calendar, G::Stopwatch, G::Money, G::Sum}, 240);
    fill(ilMetroItemsWhite, 22, TKLIconLook::White, {G::Person, G::Calendar, G::Stopwatch, G::Money, G::Sum}, 240);
    const QFileIconProvider provider;
    for (auto type : {QFileIconProvider::Computer, QFileIconProvider::Desktop, QFileIconProvider::Trashcan,
                      QFileIconProvider::Network, QFileIconProvider::Drive, QFileIconProvider::Folder,
                      QFileIconProvider::File})
        SysImages.add(provider.icon(type).pixmap(16, 16).toImage());
    // the document list's state column: a tick for a document checked in
    // again, a white arrow out of the red cell of one checked out
    imgCheckedIn = KLDrawGlyph(G::Tick, 16, look);
    imgCheckedOut = KLDrawGlyph(G::ArrowRight, 16, TKLIconLook::White);
    icoV60 = KLDrawGlyph(G::Clock, 32, look);
    imgScissors = QImage(201, 119, QImage::Format_ARGB32);
    imgScissors.fill(Qt::transparent);
    QPainter painter(&imgScissors);
    painter.drawImage(QRect(41, 0, 119, 119), KLDrawGlyph(G::Cut, 119, TKLIconLook::Black));
}

TfrmKLIcons::~TfrmKLIcons() = default;

// ------------------------------------------------------------------ mode-dependent sets

TKLIconSet::TKLIconSet(TGuiMode mode) : m_mode(mode)
{
    using G = TKLGlyph;
    const TKLIconLook look = lookOf(mode);
    const bool classic = mode == gmClassic;
    const bool colored = mode == gmColored;
    const QString suffix = classic ? QString() : QStringLiteral("_Modern");
    const auto name = [&](const char *base) -> QString { return QString::fromLatin1(base) + suffix; };

    buttons = makeList(classic ? QStringLiteral("ilButtons") : QStringLiteral("ilButtonsModern"), 16,
                       KLButtonImageCount, look, buttonGlyphs());
    contactTypes = makeList(name("ilContactTypes"), 16, 7, look,
                            {G::Home, G::Cashier, G::Box, G::Person, G::User, G::Woman, G::Desk});
    documents = makeList(name("ilDocuments"), 16, 7, look,
                         {G::Folder, G::Document, G::Page, G::TextDocument, G::Mail, G::Person, G::User});
    zusatz = makeList(classic ? QStringLiteral("ilZusatz") : QStringLiteral("ilZusatzModern"), 24, 21, look, {}, 40);
    memo = makeList(name("ilMemo"), 16, 13, look,
                    {G::Paste, G::Copy, G::Cut, G::Cross, G::Page, G::Selection, G::Calendar, G::Clock}, 60);
    actionsMiddle = makeList(name("imgLstActionsPNGMiddle"), 24, colored ? 51 : 50, look, {}, 80);
    actions = makeList(name("imgLstActionsPNG"), 16, colored ? 95 : 94, look, {}, 80);
    timepanelButtons = makeList(name("ilTimepanelButtons"), 16, classic ? 26 : 27, look,
                                {G::Play, G::Stop, G::Plus, G::Cross, G::Pencil, G::Clock}, 180);
    timepanelButtonsMiddle = makeList(name("ilTimepanelButtonsMiddle"), 24, classic ? 26 : 27, look,
                                      {G::Play, G::Stop, G::Plus, G::Cross, G::Pencil, G::Clock}, 180);
    timepanelButtonsLarge = std::make_unique<TKLImageList>(name("ilTimepanelButtonsLarge"), 32, 32);
    const std::initializer_list<TKLGlyph> panelIcons{G::User, G::Calendar, G::Stopwatch, G::Money, G::Sum,
                                                     G::Clock, G::Project, G::Task, G::Client, G::Group};
    timepanelIconsBlack = makeList(name("ilTimepanelIconsBlack"), 16, 15, TKLIconLook::Black, panelIcons, 260);
    timepanelIconsWhite = makeList(name("ilTimepanelIconsWhite"), 16, 15, TKLIconLook::White, panelIcons, 260);
    config = makeList(name("ilConfig"), 32, 16, look, {}, 300);
    static const char *const configNames[] = {"general", "database", "users", "rights", "mail", "printing",
                                              "terminals", "worktime", "projects", "tasks", "invoices",
                                              "documents", "interfaces", "appearance"};
    for (int i = 0; i < 14; ++i)
        configCollection.append({QString::fromLatin1(configNames[i]), config->image(i)});
    projectStates = makeList(name("ilProjectStates"), 16, 19, look, {}, 320);
    const std::initializer_list<TKLGlyph> messages{G::Warning, G::Info, G::Bulb, G::Error, G::Stop, G::Forbidden};
    labelMessageSmall = makeList(name("ilLabelMessageSmall"), 16, 6, look, messages);
    labelMessageLarge = makeList(name("ilLabelMessageLarge"), 24, 6, look, messages);
    if (colored)
        metroItemsBlack = makeList(QStringLiteral("ilMetroItemsBlack"), 32, 23, TKLIconLook::Black,
                                   {G::Person, G::Calendar, G::Stopwatch, G::Money, G::Sum}, 240);
    if (!classic) {
        buttonsDisabled = disabledCopy(QStringLiteral("ilButtons_Modern_Disabled"), *buttons);
        actionsMiddleDisabled = disabledCopy(QStringLiteral("imgLstActionsPNGMiddle_Modern_Disabled"), *actionsMiddle);
        actionsDisabled = disabledCopy(QStringLiteral("imgLstActionsPNG_Modern_Disabled"), *actions);
    }
}

TKLIconSet::~TKLIconSet() = default;

// ------------------------------------------------------------------ modules

namespace {

struct TModules {
    std::unique_ptr<TfrmKLIcons> common;
    std::unique_ptr<TfrmKLIconsClassic> classic;
    std::unique_ptr<TfrmKLIconsModern> modern;
    std::unique_ptr<TfrmKLIconsColored> colored;
};

TModules &modules()
{
    static TModules m;
    return m;
}

// Pictures need a GUI application that is not shutting down.
bool canServe()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && !QCoreApplication::closingDown();
}

TKLIconSet *setOf(TGuiMode mode)
{
    TModules &m = modules();
    switch (mode) {
    case gmModern:
        return m.modern.get();
    case gmColored:
        return m.colored.get();
    case gmClassic:
        break;
    }
    return m.classic.get();
}

// Steps every getter takes: the modules of the current mode, then the set of
// the mode (nullptr without the common module).
TKLIconSet *currentSet()
{
    if (!canServe())
        return nullptr;
    CreateIconModules(KLCurrentGuiMode());
    if (!modules().common)
        return nullptr;
    return setOf(KLCurrentGuiMode());
}

TfrmKLIcons *currentCommon()
{
    if (!canServe())
        return nullptr;
    CreateIconModules(KLCurrentGuiMode());
    return modules().common.get();
}

} // namespace

void CreateIconModules(TGuiMode mode)
{
    TModules &m = modules();
    if (!m.common) {
        m.common = std::make_unique<TfrmKLIcons>();
        KLInstallKitHooks();
    }
    if (mode == gmColored && !m.colored)
        m.colored = std::make_unique<TfrmKLIconsColored>();
    if (mode == gmClassic && !m.classic)
        m.classic = std::make_unique<TfrmKLIconsClassic>();
    if (!m.modern)
        m.modern = std::make_unique<TfrmKLIconsModern>();
}

void FreeIconModules()
{
    TModules &m = modules();
    m.common.reset();
    m.classic.reset();
    m.modern.reset();
    m.colored.reset();
}

TfrmKLIcons *frmKLIcons()
{
    return modules().common.get();
}

TfrmKLIconsClassic *frmKLIconsClassic()
{
    return modules().classic.get();
}

TfrmKLIconsModern *frmKLIconsModern()
{
    return modules().modern.get();
}

TfrmKLIconsColored *frmKLIconsColored()
{
    return modules().colored.get();
}

TGuiMode KLCurrentGuiMode()
{
    const TConfiguration *config = KLConfiguration();
    return config ? config->GUIMode : gmColored;
}

namespace {

// The list of the current mode's set (nullptr without the modules).
TKLImageList *setList(std::unique_ptr<TKLImageList> TKLIconSet::*list)
{
    TKLIconSet *set = currentSet();
    return set ? (set->*list).get() : nullptr;
}

// A list of the common module.
TKLImageList *commonList(TKLImageList TfrmKLIcons::*list)
{
    TfrmKLIcons *common = currentCommon();
    return common ? &(common->*list) : nullptr;
}

} // namespace

TKLImageList *GetGuiIconList(bool disabled)
{
    return setList(disabled ? &TKLIconSet::buttonsDisabled : &TKLIconSet::buttons);
}

TKLImageList *GetTimepanelIconList(TColor iconColor)
{
    return setList(iconColor == 0xFFFFFF ? &TKLIconSet::timepanelIconsWhite : &TKLIconSet::timepanelIconsBlack);
}

TKLImageList *GetLabelMessageIconList(bool small)
{
    return setList(small ? &TKLIconSet::labelMessageSmall : &TKLIconSet::labelMessageLarge);
}

TKLImageList *GetDocumentsIconList()
{
    return setList(&TKLIconSet::documents);
}

TKLImageList *GetProjectStatesIconList()
{
    return setList(&TKLIconSet::projectStates);
}

TKLImageList *GetMemoIconList()
{
    return setList(&TKLIconSet::memo);
}

TKLImageList *GetContactTypesIconList()
{
    return setList(&TKLIconSet::contactTypes);
}

TKLImageList *GetProjecttypeIconList()
{
    return commonList(&TfrmKLIcons::ilProjecttypeIcons);
}

TKLImageList *GetItemCategoryIconList()
{
    return commonList(&TfrmKLIcons::ilItemCategory);
}

TKLImageList *GetNoteCategoryIconList()
{
    return commonList(&TfrmKLIcons::ilNoteCategory);
}

TKLImageList *GetProjectTreeIconList()
{
    return commonList(&TfrmKLIcons::ilProjectTree);
}

TKLImageList *GetSecuritylevelIconList()
{
    return commonList(&TfrmKLIcons::ilSecuritylevel);
}

TKLImageList *GetTodoCategoryIconList()
{
    return commonList(&TfrmKLIcons::ilTodoCategory);
}

TKLImageList *GetSystemIconList()
{
    return commonList(&TfrmKLIcons::SysImages);
}

TKLImageList *GetAbsencetypesIconList()
{
    return commonList(&TfrmKLIcons::ilAbsencetypes);
}

// ------------------------------------------------------------------ label message glyphs

TKLLabelMessageGlyph KLLabelMessageGlyphOf(TKLLabelMessageType type)
{
    constexpr TColor red = 0x0D26ED;
    TKLLabelMessageGlyph glyph;
    glyph.small = type >= kllbmtWarningSmall && type <= kllbmtErrorSmall;
    glyph.fontColor = clBtnText;
    if (type == kllbmtNone)
        return glyph;
    // The small types come first, then the large ones, each in the order of the lists.
    glyph.imageIndex = type >= kllbmtWarning ? int(type) - int(kllbmtWarning) : int(type) - int(kllbmtWarningSmall);
    if (glyph.imageIndex == 0 || glyph.imageIndex == 3)
        glyph.fontColor = red;
    return glyph;
}

// ------------------------------------------------------------------ category images

void KLDrawCategoryImages(const QList<TKLCategoryImage> &categories, TKLImageList &images)
{
    images.clear();
    for (const TKLCategoryImage &category : categories) {
        QImage bitmap(16, 16, QImage::Format_RGB16);
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, 15, 15);
        painter.setPen(KLColorFromStored(category.frameColor));
        painter.drawRect(1, 1, 13, 13);
        if (category.gradient)
            GradientFillRect(painter, QRect(2, 2, 12, 12), gtVertical, {category.gradientFrom, category.gradientTo});
        painter.end();
        images.add(bitmap, Qt::white);
    }
}

void KLFillTodoCategoryImages(TKLImageList &images)
{
    TKLCategoryImageList categories;
    KLFillTodoCategoryImages(categories);
    KLDrawCategoryImages(categories, images);
}

void KLFillNoteCategoryImages(TKLImageList &images)
{
    TKLCategoryImageList categories;
    KLFillNoteCategoryImages(categories);
    KLDrawCategoryImages(categories, images);
}

void KLFillItemCategoryImages(TKLImageList &images)
{
    TKLCategoryImageList categories;
    KLFillItemCategoryImages(categories);
    KLDrawCategoryImages(categories, images);
}

} // namespace kl
