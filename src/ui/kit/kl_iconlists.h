#pragma once
// The icon lists of the desktop: one common module whose lists look alike in
// every GUI mode, and one set of mode-dependent lists per GUI mode (classic,
// modern, coloured). Getters hand out the list that fits the user's current
// GUI mode, so no control refers to a module directly. The index of an image
// is the contract with the callers: the same index is the same symbol in the
// classic, modern and coloured lists.
//
// Modules and lists live in the GUI thread; the getters create the modules on
// first use (an application object must exist) and answer nullptr while the
// application shuts down.

#include "configuration.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <memory>

namespace kl {

using TColor = quint32;

// A list of equally sized images. A list whose enabled switch is off hands out
// every image greyed.
class TKLImageList {
public:
    TKLImageList(const QString &name, int width, int height);

    const QString &name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return int(m_images.size()); }

    // Appends the image (scaled to the list's size when it differs); pixels of
    // the transparent colour, when one is given, become transparent. Its index.
    int add(const QImage &image, const QColor &transparent = QColor());
    // Appends all images of the other list as it holds them.
    void addImages(const TKLImageList &other);
    // Removes the image at index (nothing for an index out of range).
    void remove(int index);
    void clear();

    bool enabledImages() const { return m_enabledImages; }
    void setEnabledImages(bool enabled) { m_enabledImages = enabled; }

    // The image as the list draws it (greyed when the enabled switch is off);
    // a null image for an index out of range.
    QImage image(int index) const;
    QPixmap pixmap(int index) const;
    QIcon icon(int index) const;

private:
    QString m_name;
    int m_width;
    int m_height;
    bool m_enabledImages = true;
    QList<QImage> m_images;
};

// The image greyed (grey value of each pixel, alpha kept).
QImage KLGreyedImage(const QImage &image);

// ---- the common module

class TfrmKLIcons {
public:
    TfrmKLIcons();
    ~TfrmKLIcons();
    TfrmKLIcons(const TfrmKLIcons &) = delete;
    TfrmKLIcons &operator=(const TfrmKLIcons &) = delete;

    TKLImageList ilProjectTree{QStringLiteral("ilProjectTree"), 16, 16};            // 239 node icons
    TKLImageList ilProjecttypeIcons{QStringLiteral("ilProjecttypeIcons"), 16, 16};  // ilProjectTree from the eleventh on
    TKLImageList ilMinitoolbar{QStringLiteral("ilMinitoolbar"), 10, 10};
    TKLImageList ilRelationState{QStringLiteral("ilRelationState"), 16, 16};
    TKLImageList ilRichEditToolbar{QStringLiteral("ilRichEditToolbar"), 16, 16};
    TKLImageList ilTodoCategory{QStringLiteral("ilTodoCategory"), 16, 16};
    TKLImageList ilItemCategory{QStringLiteral("ilItemCategory"), 16, 16};
    TKLImageList ilNoteCategory{QStringLiteral("ilNoteCategory"), 16, 16};
    TKLImageList ilApplogGroup{QStringLiteral("ilApplogGroup"), 16, 16};
    TKLImageList ilAbsencetypes{QStringLiteral("ilAbsencetypes"), 16, 16};
    // Shield transparent, green, yellow, red, red with warning, safe.
    TKLImageList ilSecuritylevel{QStringLiteral("ilSecuritylevel"), 16, 16};
    // Excel, CSV, XML and one more export target.
    TKLImageList ilExportTypes{QStringLiteral("ilExportTypes"), 32, 32};
    // Arrow up, arrow down, red flag.
    TKLImageList ilListviewSorted{QStringLiteral("ilListviewSorted"), 16, 16};
    TKLImageList ilButtons{QStringLiteral("ilButtons"), 16, 16};
    TKLImageList ilMetroItemsBlack{QStringLiteral("ilMetroItemsBlack"), 32, 32};
    TKLImageList ilMetroItemsWhite{QStringLiteral("ilMetroItemsWhite"), 32, 32};
    TKLImageList SysImages{QStringLiteral("SysImages"), 16, 16};  // the desktop's small file icons
    QImage imgCheckedIn;   // the document list's state column, 16 x 16
    QImage imgCheckedOut;
    QImage icoV60;         // the application icon, 32 x 32
    QImage imgScissors;    // 201 x 119, for the separation line of payment slips
};

// ---- the mode-dependent sets

// The lists of one GUI mode. Lists a mode does not have are nullptr (the
// classic set has no disabled copies, only the coloured one has tiles).
class TKLIconSet {
public:
    explicit TKLIconSet(TGuiMode mode);
    virtual ~TKLIconSet();
    TKLIconSet(const TKLIconSet &) = delete;
    TKLIconSet &operator=(const TKLIconSet &) = delete;

    TGuiMode mode() const { return m_mode; }

    std::unique_ptr<TKLImageList> buttons;                // 352
    std::unique_ptr<TKLImageList> buttonsDisabled;        // modern and coloured
    std::unique_ptr<TKLImageList> contactTypes;           // 7
    std::unique_ptr<TKLImageList> documents;              // 7
    std::unique_ptr<TKLImageList> zusatz;                 // 24 px, 21
    std::unique_ptr<TKLImageList> memo;                   // 13
    std::unique_ptr<TKLImageList> actionsMiddle;          // 24 px, 50 (coloured 51)
    std::unique_ptr<TKLImageList> actions;                // 94 (coloured 95)
    std::unique_ptr<TKLImageList> actionsMiddleDisabled;  // modern and coloured
    std::unique_ptr<TKLImageList> actionsDisabled;        // modern and coloured
    std::unique_ptr<TKLImageList> timepanelButtons;       // 26 classic, else 27
    std::unique_ptr<TKLImageList> timepanelButtonsMiddle; // 24 px
    std::unique_ptr<TKLImageList> timepanelButtonsLarge;  // 32 px, empty
    std::unique_ptr<TKLImageList> timepanelIconsBlack;    // 15
    std::unique_ptr<TKLImageList> timepanelIconsWhite;    // 15
    std::unique_ptr<TKLImageList> config;                 // 32 px, 16
    QList<QPair<QString, QImage>> configCollection;       // 14 named images, 32 px
    std::unique_ptr<TKLImageList> projectStates;          // 19
    std::unique_ptr<TKLImageList> labelMessageSmall;      // 6: warning, information, hint, error, stop, forbidden
    std::unique_ptr<TKLImageList> labelMessageLarge;      // 24 px, the same six
    std::unique_ptr<TKLImageList> metroItemsBlack;        // coloured only, 32 px, 23

private:
    TGuiMode m_mode;
};

class TfrmKLIconsClassic : public TKLIconSet {
public:
    TfrmKLIconsClassic() : TKLIconSet(gmClassic) {}
};
class TfrmKLIconsModern : public TKLIconSet {
public:
    TfrmKLIconsModern() : TKLIconSet(gmModern) {}
};
class TfrmKLIconsColored : public TKLIconSet {
public:
    TfrmKLIconsColored() : TKLIconSet(gmColored) {}
};

// The image counts the callers rely on.
constexpr int KLProjectTreeImageCount = 239;
constexpr int KLProjecttypeImageCount = KLProjectTreeImageCount - 10;
constexpr int KLButtonImageCount = 352;
// Telling rows of the button lists.
enum TKLButtonIcon {
    kbiNew = 0, kbiDelete, kbiEdit, kbiPrint, kbiCheckBox, kbiTextDocument, kbiScanner, kbiPage, kbiMail,
    kbiFindText, kbiSaveInto, kbiOK, kbiError, kbiSaveAs, kbiStart, kbiSearch, kbiCalendar, kbiCalculator,
};
// Rows named by their users: the desktop alerts' buttons (a client's open,
// find and new; an update's release notes and download), the update check's
// failure picture and the button of the styled file and folder edits.
enum TKLButtonIconUse {
    kbiAlertFind = 29, kbiAlertNew = 114, kbiUpdateError = 131, kbiBrowse = 133, kbiAlertOpen = 215,
    kbiReleaseNotes = 241, kbiDownload = 286,
    // the day buttons of the date edits: previous and next day
    kbiDayBack = 280, kbiDayNext = 281,
    // the day icons of the work-time lists: a day without remark, special
    // leave, a warning, an error, a holiday, sick, vacation, training
    kbiDayOK = 174, kbiDaySpecialLeave = 181, kbiDayWarning = 198, kbiDayError = 200, kbiDayHoliday = 209,
    kbiDaySick = 343, kbiDayVacation = 344, kbiDayTraining = 345,
};

// ---- modules

// Creates the missing modules: the common one; for coloured the coloured set,
// for classic the classic set; in every mode the modern set. Creating the
// common module installs the kit's hooks (KLInstallKitHooks).
void CreateIconModules(TGuiMode mode);
// Frees the common, classic, modern and coloured modules in this order.
void FreeIconModules();
// The modules (nullptr while they do not exist).
TfrmKLIcons *frmKLIcons();
TfrmKLIconsClassic *frmKLIconsClassic();
TfrmKLIconsModern *frmKLIconsModern();
TfrmKLIconsColored *frmKLIconsColored();

// The current GUI mode: the per-user settings' GUIMode, coloured without settings.
TGuiMode KLCurrentGuiMode();

// ---- getters (nullptr while the application shuts down)

// The general button and toolbar icons; with Disabled the greyed copy
// (nullptr in classic mode, whose toolbars grey their icons themselves).
TKLImageList *GetGuiIconList(bool disabled);
// The white time-panel icons for exactly white ($FFFFFF), else the black ones.
TKLImageList *GetTimepanelIconList(TColor iconColor);
// The 16-pixel message-type list when small, else the 24-pixel one.
TKLImageList *GetLabelMessageIconList(bool small);
TKLImageList *GetDocumentsIconList();
TKLImageList *GetProjectStatesIconList();
TKLImageList *GetMemoIconList();
TKLImageList *GetContactTypesIconList();
TKLImageList *GetProjecttypeIconList();
TKLImageList *GetItemCategoryIconList();
TKLImageList *GetNoteCategoryIconList();
TKLImageList *GetProjectTreeIconList();
TKLImageList *GetSecuritylevelIconList();
TKLImageList *GetTodoCategoryIconList();
TKLImageList *GetSystemIconList();
TKLImageList *GetAbsencetypesIconList();

// ---- message-type glyphs of labels

enum TKLLabelMessageType {
    kllbmtNone, kllbmtWarningSmall, kllbmtInfoSmall, kllbmtHintSmall, kllbmtErrorSmall, kllbmtStopSmall,
    kllbmtForbiddenSmall, kllbmtWarning, kllbmtInfo, kllbmtHint, kllbmtError, kllbmtStop, kllbmtForbidden,
};
// Which message-type list, picture and caption colour a message type shows.
struct TKLLabelMessageGlyph {
    bool small = false;       // the 16-pixel list (else the 24-pixel one)
    int imageIndex = -1;      // -1: no glyph
    TColor fontColor = 0;     // stored colour of the caption
};
// Warning to error small take the 16-pixel list, every other type the
// 24-pixel one (also stop and forbidden small); warning and error are red
// ($0D26ED), the others button text.
TKLLabelMessageGlyph KLLabelMessageGlyphOf(TKLLabelMessageType type);

// ---- category images

// The category images drawn into the list (cleared first); white is the
// transparent colour, so image index = position in the list.
struct TKLCategoryImage;
void KLDrawCategoryImages(const QList<TKLCategoryImage> &categories, TKLImageList &images);
// The images of the live, active task categories in the order of their names.
void KLFillTodoCategoryImages(TKLImageList &images);
// The live note categories whose active flag is 1 or empty.
void KLFillNoteCategoryImages(TKLImageList &images);
// All live item categories, in the order of their names.
void KLFillItemCategoryImages(TKLImageList &images);

} // namespace kl
