/*
 * Builds a task dialog window from the settings in a TCustomAdvTaskDialog, lays it out, and writes
 * the user's choices back into that same object. BuildTaskDialog() creates the controls and fixes
 * the client width; SetPositions() then stacks everything from top to bottom and derives the
 * height, and runs again whenever text, font, resolution or the expanded state changes. Content,
 * expanded text and footer are text documents painted by the form itself, so painting and link
 * hit-testing share the same rectangles. Button clicks, Escape, the close box and the auto-close
 * timer all end in tryClose(), which reads the input, validates it and lets the caller veto.
 */
#include "qvtaskdialogform.h"

#include "kl_desktop.h"
#include "kl_dialogicons.h"
#include "kl_formplacement.h"
#include "kldialogsext.h"
#include "kl_notifier.h"
#include "klhelp.h"
#include "kl_sysutils.h"
#include "qvtaskdialogbutton.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace kl {

namespace {

// Halves go to the even neighbour: 19.5 becomes 20, and so does 20.5. Sizes computed with qRound()
// would differ by a pixel in the second case.
int roundEven(double v)
{
    return int(std::nearbyint(v));   // the default rounding mode rounds halves to even
}

// Sets the size in pixels, so the monitor's resolution enters once, through scaled(), and not a
// second time through a point size.
QFont pixelFont(const QFont &base, int pixels, bool bold = false)
{
    QFont f(base);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A custom icon wins over the Icon setting. tiBlank still yields a picture here; BuildTaskDialog()
// hides the label in that case, so the column stays reserved but empty. For tiNotUsed the result
// is a null icon.
QIcon mainIcon(const TCustomAdvTaskDialog &d)
{
    if (!d.CustomIcon.isNull())
        return d.CustomIcon;
    QStyle *st = QApplication::style();
    switch (d.Icon) {
    case tiWarning: return st->standardIcon(QStyle::SP_MessageBoxWarning);
    case tiQuestion: return st->standardIcon(QStyle::SP_MessageBoxQuestion);
    case tiError: return st->standardIcon(QStyle::SP_MessageBoxCritical);
    case tiInformation:
    case tiBlank: return st->standardIcon(QStyle::SP_MessageBoxInformation);
    case tiShield: return LoadDialogIcon(QStringLiteral("TD_SHIELD"));
    case tiNotUsed: break;
    }
    return {};
}

// The result is null for tfiBlank. Callers test isNull() to decide whether the footer text moves
// right by the icon column of scaled(20).
QIcon footerIcon(TTaskDialogFooterIcon icon)
{
    QStyle *st = QApplication::style();
    switch (icon) {
    case tfiWarning: return st->standardIcon(QStyle::SP_MessageBoxWarning);
    case tfiQuestion: return st->standardIcon(QStyle::SP_MessageBoxQuestion);
    case tfiError: return st->standardIcon(QStyle::SP_MessageBoxCritical);
    case tfiInformation: return st->standardIcon(QStyle::SP_MessageBoxInformation);
    case tfiShield: return LoadDialogIcon(QStringLiteral("TD_SHIELD"));
    case tfiBlank: break;
    }
    return {};
}

} // namespace

// The form works on the caller's dialog object throughout, and the destructor still reads it, so
// that object has to outlive the form.
TAdvMessageForm::TAdvMessageForm(TCustomAdvTaskDialog &dialog, QWidget *owner) : QDialog(owner), m_dialog(dialog)
{
    setObjectName(QStringLiteral("AdvMessageForm"));
    // The placement rules know the task dialog by its class name.
    KLSetFormClassName(this, QStringLiteral("TAdvMessageForm"));
    // The window takes the palette's Base colour as its background. paintEvent() relies on this
    // for the upper area and fills in just the band below it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change over a link.
    setMouseTracking(true);
}

TAdvMessageForm::~TAdvMessageForm()
{
    // A caller's control goes back where it came from.
    if (m_dialog.InputType == itCustom && m_dialog.InputControl) {
        // This has to happen here, before the QWidget destructor runs, because that deletes the
        // remaining children and would take the caller's control with them.
        m_dialog.InputControl->hide();
        m_dialog.InputControl->setParent(m_oldParent);
    }
}

// Also true for tiBlank, where the icon is invisible but its column is still kept free.
bool TAdvMessageForm::hasIcon() const
{
    return !m_dialog.CustomIcon.isNull() || m_dialog.Icon != tiNotUsed;
}

// With margins and spacing of 14 at 96 dpi, the text starts at 14 + 32 + 14 = 60 beside an icon
// and at 14 without one.
int TAdvMessageForm::textLeft() const
{
    return m_hm + (hasIcon() ? scaled(32) + m_hs : 0);
}

void TAdvMessageForm::setDocText(QTextDocument &doc, const QString &text, bool html)
{
    doc.setDefaultFont(font());
    // The default document margin would shift the text inside its box and make the measured sizes
    // larger than the text column.
    doc.setDocumentMargin(0);
    if (html) {
        doc.setHtml(text);
    } else {
        // Carriage returns are line breaks of the plain text.
        QString plain = text;
        // The pair has to be replaced first; otherwise the lone-return rule would turn each "\r\n"
        // into two line breaks.
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        doc.setPlainText(plain);
    }
}

// The order of the steps matters: resolution, then metrics, then controls, then width, then
// layout, then position. Each one reads what the earlier ones stored, and the window height is
// known only after the last layout.
void TAdvMessageForm::BuildTaskDialog()
{
    TCustomAdvTaskDialog &d = m_dialog;
    // A Cancel button implies that the dialog can be cancelled. The option is written back into
    // the dialog's settings, because createButtons(), reject() and closeEvent() test it there
    // later.
    if (d.CommonButtons.contains(cbCancel))
        d.Options.include(doAllowDialogCancel);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.Options.contains(doAllowDialogCancel))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (d.Options.contains(doAllowMinimize))
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint;
    // A dialog over a topmost owner becomes topmost too, or it could open hidden behind that
    // owner, unless ApplicationIsParent is set. AlwaysOnTop forces the flag in either case.
    const bool ownerOnTop = parentWidget() && (parentWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
    if ((ownerOnTop && !d.ApplicationIsParent) || d.AlwaysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    // The resolution of the owner's monitor (ours while there is no owner).
    m_dpi = GetFormDpi(parentWidget() ? parentWidget() : this);
    setFont(QApplication::font());
    // This also replaces the form's font by the scaled one, so the font metrics below must be
    // taken after it.
    computeMetrics();
    const QFontMetrics fm(font());
    m_commandLinks = d.Options.contains(doCommandLinks) && !d.CustomButtons.isEmpty();

    // 1. Title
    const QString title = d.Title.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                            : d.Title;
    setWindowTitle(title);
    int width = fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, title).width() + scaled(50);

    // 2. Buttons
    createButtons();
    // At this point sizeButtons() has already given the command links their common width; the
    // margins are added here, and with an arrow also the spacing and 32 more pixels.
    for (QAbstractButton *b : m_csButtons)
        if (auto *link = dynamic_cast<TTaskDialogButton *>(b))
            width = qMax(width, link->width() + (link->Picture.isNull() ? m_hm : 2 * m_hm + m_hs + 32));

    // 3.-5. Icon and instruction
    const QScreen *screen = (parentWidget() ? parentWidget()->screen() : nullptr);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // If there is no screen at all, a fixed rectangle keeps the width limit and the centring below
    // computable.
    const QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    int instrWidth = 0;
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("Image"));
    m_icon->setVisible(hasIcon() && (d.Icon != tiBlank || !d.CustomIcon.isNull()));
    if (!d.Instruction.isEmpty()) {
        m_instruction = new QLabel(this);
        m_instruction->setObjectName(QStringLiteral("Instr"));
        m_instruction->setTextFormat(Qt::PlainText);
        m_instruction->setWordWrap(true);
        QPalette pal = m_instruction->palette();
        pal.setColor(QPalette::WindowText,
                     d.InstructionTextColor.isValid() ? d.InstructionTextColor : QColor(0, 83, 196));
        m_instruction->setPalette(pal);
        m_instruction->setText(d.Instruction);
        // The instruction is measured wrapped at half of the available screen width, so a long
        // sentence breaks into lines instead of stretching the form across the monitor.
        instrWidth = QFontMetrics(pixelFont(font(), scaled(15), true))
                         .boundingRect(QRect(0, 0, screenRect.width() / 2, 10000), Qt::TextWordWrap, d.Instruction)
                         .width();
    }

    // 6. Timer
    if (d.Options.contains(doTimer) || d.AutoClose || d.Options.contains(doProgressBar)
        || d.Options.contains(doProgressBarMarquee)) {
        m_timer = new QTimer(this);
        // The interval in milliseconds must match the step that tick() adds to AutoCloseCounter.
        m_timer->setInterval(100);
        connect(m_timer, &QTimer::timeout, this, &TAdvMessageForm::tick);
    }
    // 7. Progress bar
    if (d.Options.contains(doProgressBar) || d.Options.contains(doProgressBarMarquee)) {
        m_progress = new QProgressBar(this);
        m_progress->setObjectName(QStringLiteral("ProgressBar"));
        m_progress->setTextVisible(false);
        // Equal limits of 0 switch a QProgressBar to its busy display, which shows movement
        // instead of a value.
        if (d.Options.contains(doProgressBarMarquee))
            m_progress->setRange(0, 0);
        else
            m_progress->setRange(d.ProgressBarMin, d.ProgressBarMax);
        m_progress->setValue(d.ProgressBarMin);
    }
    // 8. Radio buttons
    for (int i = 0; i < d.RadioButtons.size(); ++i) {
        QRadioButton *r = d.CreateRadioButton(this);
        r->setObjectName(QStringLiteral("Radio%1").arg(i));
        d.SetButtonCaption(r, d.RadioButtons[i]);
        const int left = textLeft() + m_hm;
        width = qMax(width, left + QFontMetrics(font()).horizontalAdvance(r->text()) + scaled(20) + m_hm);
        // Radio buttons are identified by 200 plus their index, so the third one reports 202. The
        // index is captured by value because the loop variable is gone when the click comes.
        connect(r, &QRadioButton::clicked, this, [this, i] {
            m_dialog.RadioButtonResult = 200 + i;
            if (m_dialog.OnDialogRadioClick)
                m_dialog.OnDialogRadioClick(m_dialog, 200 + i);
        });
        m_radios.append(r);
    }
    if (!m_radios.isEmpty() && !d.Options.contains(doNoDefaultRadioButton)) {
        // Values below 1 select the first button. Otherwise the id is turned back into an index:
        // 201 gives 1. An id outside the list leaves the group without a checked button.
        const int index = d.DefaultRadioButton < 1 ? 0 : d.DefaultRadioButton - 200;
        if (index >= 0 && index < m_radios.size())
            m_radios[index]->setChecked(true);
    }
    d.RadioButtonResult = d.Options.contains(doNoDefaultRadioButton) ? 0 : d.DefaultRadioButton;

    // 9. Expanded text
    int expandReserve = 0;
    if (!d.ExpandedText.isEmpty()) {
        m_expandButton = new TTaskDialogButton(this);
        m_expandButton->setObjectName(QStringLiteral("ExpandButton"));
        m_expandButton->resize(19, 19);
        m_expandButton->Picture = LoadDialogBitmap(QStringLiteral("TD_COLP"));
        m_expandButton->PictureHot = LoadDialogBitmap(QStringLiteral("TD_COLPHOT"));
        m_expandButton->PictureDown = LoadDialogBitmap(QStringLiteral("TD_COLPDOWN"));
        if (!d.CommonButtons.empty())
            m_expandButton->BackColor = QColor(240, 240, 240);
        connect(m_expandButton, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
        // Both captions are measured and the wider one counts, so toggling the text never needs
        // more width than was reserved. 19 is the width of the button itself.
        const int captionWidth = qMax(fm.horizontalAdvance(d.ExpandControlText), fm.horizontalAdvance(d.CollapsControlText));
        expandReserve = captionWidth + 19 + 2 * m_hs;
    }
    // 10. Verification check box
    int verifyReserve = 0;
    if (!d.VerificationText.isEmpty()) {
        m_verification = new QCheckBox(this);
        m_verification->setObjectName(QStringLiteral("Verification"));
        m_verification->setText(d.VerificationText);
        m_verification->setChecked(d.Options.contains(doVerifyChecked));
        // The result is stored at once, so it is right even if the user never touches the box. The
        // signal is connected afterwards, so the initial state does not call OnDialogVerifyClick.
        d.VerifyResult = m_verification->isChecked();
        connect(m_verification, &QCheckBox::toggled, this, [this](bool checked) {
            m_dialog.VerifyResult = checked;
            if (m_dialog.OnDialogVerifyClick)
                m_dialog.OnDialogVerifyClick(m_dialog, checked);
        });
        // Puts the box at the bottom of the stacking order, so that where its rectangle overlaps a
        // sibling, the sibling is on top and gets the mouse.
        m_verification->lower();
        verifyReserve = fm.horizontalAdvance(d.VerificationText) + scaled(16) + 2 * m_vs;
    }
    // 11. Footer
    int footerWidth = 0;
    if (!d.Footer.isEmpty()) {
        setDocText(m_footerDoc, HtmlLineBreaks(d.Footer), true);
        // A trial width: wrapped at 300, the document reports how much width its lines really
        // take. SetPositions() later sets the final width.
        m_footerDoc.setTextWidth(300);
        footerWidth = int(std::ceil(m_footerDoc.idealWidth())) + (footerIcon(d.FooterIcon).isNull() ? 0 : scaled(20));
    }
    // 13. Input
    createInput();
    if (d.InputType == itCustom && d.InputControl)
        width = qMax(width, d.InputControl->width() + 2 * d.InputControl->x());

    // Needs the controls created above, and has to precede SetPositions(), which asks them for
    // heights that depend on their fonts.
    applyScaleToControls();

    // 14. Width
    int needed = qMax(m_cmGroupWidth + m_csGroupWidth + verifyReserve + expandReserve,
                      instrWidth + (hasIcon() ? scaled(32) + m_hs : 0));
    needed = qMax(needed, footerWidth) + 2 * m_hm;
    if (!d.ExpandedText.isEmpty()) {
        setDocText(m_expandedDoc, EmulationExpandedText(d.ExpandedText, d.Options.contains(doHyperlinks)),
                   d.Options.contains(doHyperlinks));
        // Half the unwrapped width is requested, so the longest line of the expanded text may wrap
        // about once: a line of 900 pixels asks for 450 plus the two margins.
        needed = qMax(needed, int(std::ceil(m_expandedDoc.idealWidth())) / 2 + 2 * m_hm);
    }
    needed = qMax(needed, width);
    needed = qMax(needed, scaled(d.NonNativeMinFormWidth));
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Applied last, so the screen limit also beats the configured minimum width.
    needed = qMin(needed, screenRect.width() - 2 * edge);
    m_clientWidth = needed;

    // 15.
    SetPositions();
    m_expanded = true;
    // Starting collapsed goes through setExpanded(), which swaps the button's glyphs and lays the
    // form out again without the expanded text.
    if (!d.ExpandedText.isEmpty() && !d.Options.contains(doExpandedDefault))
        setExpanded(false);
    // Uses the height set by the last layout, so positioning cannot move further up in this
    // method.
    const QPoint half(m_clientWidth / 2, height() / 2);
    move(screenRect.center() - half);
    if (d.DialogPosition == dpOwnerFormCenter && parentWidget()) {
        move(parentWidget()->window()->frameGeometry().center() - half);
    } else if (d.DialogPosition == dpMousePostionMonitorCenter) {
        // The monitor under the mouse pointer, the form fully on it.
        if (const QScreen *mouseScreen = QGuiApplication::screenAt(QCursor::pos())) {
            const QRect area = mouseScreen->availableGeometry();
            QPoint topLeft = area.center() - half;
            // QRect::right() is the last pixel inside, hence the + 1: on a monitor from 0 to 1919
            // a form 500 wide may start at 1420 at most. The qMax() keeps the upper limit from
            // falling below the lower one when the form is larger than the monitor; then it sticks
            // to the left or top edge.
            topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - m_clientWidth)));
            topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - height())));
            move(topLeft);
        }
    }
}

// Creates the common buttons and the custom ones, and records the default and the cancel button. A
// push button carries its result in the "modalResult" property and a command link in ModalResult;
// buttonClicked() knows both ways. The "tag" property marks the common button that showEvent()
// should focus.
void TAdvMessageForm::createButtons()
{
    TCustomAdvTaskDialog &d = m_dialog;
    // A DefaultButton of -1 means that the buttons take no keyboard focus and no common button
    // becomes the default.
    const bool noTabs = d.DefaultButton == -1;
    const bool allowCancel = d.Options.contains(doAllowDialogCancel);
    auto wire = [this](QAbstractButton *b) {
        connect(b, &QAbstractButton::clicked, this, [this, b] { buttonClicked(b); });
    };

    TCommonButtons common = d.CommonButtons;
    const bool noButtons = common.empty() && d.CustomButtons.isEmpty();
    if (noButtons)
        common.include(cbOK);
    // A dialog without buttons gets an OK button, which then also serves as the cancel button if
    // cancelling is allowed. It stays the default button even when DefaultButton is -1.
    const TCommonButtonChoice choice = noButtons ? TCommonButtonChoice{cbOK, allowCancel ? int(cbOK) : -1}
                                                 : ChooseCommonButtons(common, d.DefaultButton);
    for (TCommonButton cb : {cbOK, cbYes, cbNo, cbCancel, cbRetry, cbClose}) {
        if (!common.contains(cb))
            continue;
        QPushButton *b = d.CreateButton(this);
        b->setObjectName(CommonButtonName(cb));
        d.SetButtonCaption(b, CommonButtonCaption(cb));
        b->setProperty("modalResult", EmulationButtonResult(cb));
        b->setProperty("tag", 0);
        // Without this a QDialog makes whichever push button has the focus the default, and Enter
        // would no longer press the configured one.
        b->setAutoDefault(false);
        if (noTabs)
            b->setFocusPolicy(Qt::NoFocus);
        if (int(cb) == choice.defaultButton && (!noTabs || noButtons)) {
            b->setProperty("tag", 1);
            b->setDefault(true);
            m_defaultButton = b;
        }
        // The first match is kept. A result of 2 is what reject() and closeEvent() report for a
        // cancelled dialog, so a button with that result qualifies as well.
        if (allowCancel && (int(cb) == choice.cancelButton || EmulationButtonResult(cb) == 2) && !m_cancelButton)
            m_cancelButton = b;
        wire(b);
        m_cmButtons.append(b);
    }

    for (int i = 0; i < d.CustomButtons.size(); ++i) {
        // Custom buttons are numbered from 100 in list order, so the third one returns 102.
        // showEvent() subtracts the same 100.
        const int result = 100 + i;
        if (m_commandLinks) {
            auto *link = new TTaskDialogButton(this);
            link->setObjectName(QStringLiteral("Button%1").arg(i));
            link->setText(d.CustomButtons[i]);
            link->MultiLine = d.MultiLineButtons;
            link->ModalResult = result;
            link->HeadingColor = d.CommandLinksTextColor;
            link->TextColor = QColor(0, 83, 196);
            link->BorderColorDown = d.CommandLinksBorderColor;
            link->BorderColorHot = d.CommandLinksBorderColorHot;
            // A link normally takes the focus when the mouse enters it. In an input dialog that
            // would pull the caret out of the field while the user is typing.
            link->AutoFocus = !noTabs && !d.m_isInputDialog;
            if (!d.Options.contains(doCommandLinksNoIcon)) {
                link->Picture = LoadDialogBitmap(QStringLiteral("TD_ARW"));
                link->PictureHot = LoadDialogBitmap(QStringLiteral("TD_ARWHOT"));
                link->PictureDown = LoadDialogBitmap(QStringLiteral("TD_ARWDOWN"));
                link->PictureDisabled = LoadDialogBitmap(QStringLiteral("TD_ARWDIS"));
            }
            if (noTabs)
                link->setFocusPolicy(Qt::NoFocus);
            wire(link);
            m_csButtons.append(link);
        } else {
            QPushButton *b = d.CreateButton(this);
            b->setObjectName(QStringLiteral("CSButton%1").arg(i));
            d.SetButtonCaption(b, d.CustomButtons[i]);
            b->setProperty("modalResult", result);
            b->setAutoDefault(false);
            if (noTabs)
                b->setFocusPolicy(Qt::NoFocus);
            // With custom buttons only and no default chosen, the first one (100) becomes the
            // default; otherwise DefaultButton must equal the button's result.
            const int defaultId = (d.CommonButtons.empty() && d.DefaultButton < 1) ? 100 : d.DefaultButton;
            if (result == defaultId) {
                b->setDefault(true);
                m_defaultButton = b;
            }
            wire(b);
            m_csButtons.append(b);
        }
    }
    // Comes after the captions are set, because the widths are measured from them.
    sizeButtons();
}

// With an average character width of 7 and a height of 16 at 96 dpi, the margins are 14 and 16,
// the gap 7 and the button height 28 - 3 = 25. At 144 dpi these become 21, 24, 10 (from 10.5) and
// 38 (from 37.5).
void TAdvMessageForm::computeMetrics()
{
    const TCustomAdvTaskDialog &d = m_dialog;
    // Measured in the form's font at 13 pixels, then scaled to the monitor.
    const QFontMetrics fm(pixelFont(font(), 13));
    const double cx = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    const int cy = fm.height();
    m_hm = m_hs = scaled(2 * cx);
    m_vm = m_vs = scaled(cy);
    m_gap = scaled(cx);
    m_buttonHeight = scaled(d.DefaultButtonHeight > 0 ? d.DefaultButtonHeight : roundEven(1.75 * cy) - 3);
    setFont(pixelFont(font(), scaled(13)));
}

// Sizes are written for 96 dpi and converted here. m_dpi has to be set before the first call.
int TAdvMessageForm::scaled(double value) const
{
    return roundEven(value * m_dpi / 96.0);
}

// Runs again after a change of font or resolution, so the group widths start from zero each time.
void TAdvMessageForm::sizeButtons()
{
    // Two pixels larger than the scaled form font, which makes the measured push button widths
    // come out on the generous side.
    const QFont buttonFont = pixelFont(font(), scaled(13) + 2);
    auto sizePush = [&](QAbstractButton *b) {
        // The ampersand only marks the accelerator and is not drawn, so it is taken out before
        // measuring. Short captions still get a button of scaled(70).
        const int w = qMax(QFontMetrics(buttonFont).horizontalAdvance(QString(b->text()).remove(u'&')) + scaled(16),
                           scaled(70));
        b->resize(w, m_buttonHeight);
        // The gap after the button is part of the returned width, so a group width includes one
        // gap behind its last button. The row start in SetPositions() counts on that.
        return w + m_gap;
    };
    m_cmGroupWidth = 0;
    for (QPushButton *b : m_cmButtons)
        m_cmGroupWidth += sizePush(b);
    m_csGroupWidth = 0;
    const QFont headingFont = pixelFont(font(), scaled(15), true);
    int linkWidth = scaled(60);
    for (QAbstractButton *b : m_csButtons) {
        auto *link = dynamic_cast<TTaskDialogButton *>(b);
        if (!link) {
            m_csGroupWidth += sizePush(b);
            continue;
        }
        link->HeadingFont = headingFont;
        const QSize sz = TTaskDialogButton::MeasureCaption(link->text(), link->MultiLine, headingFont, font(), true);
        linkWidth = qMax(linkWidth, sz.width() + scaled(26));
        // Three lower limits apply: one text line plus 20, the normal button height, and the
        // measured caption. Only the height is final here.
        link->resize(link->width(), qMax(qMax(QFontMetrics(font()).height() + scaled(20), m_buttonHeight), sz.height()));
    }
    // The common width is known only after the widest link has been measured, hence the second
    // pass: captions of 180 and 240 at 96 dpi give both links 240 + 26 = 266.
    for (QAbstractButton *b : m_csButtons)
        if (dynamic_cast<TTaskDialogButton *>(b))
            b->resize(linkWidth, b->height());
}

// Sets the sizes that depend on the resolution but not on the position. It runs after the controls
// are created and again after a change of monitor.
void TAdvMessageForm::applyScaleToControls()
{
    const int iconSize = scaled(32);
    m_icon->setGeometry(m_hm, m_vm - 5, iconSize, iconSize);
    m_icon->setPixmap(mainIcon(m_dialog).pixmap(iconSize, iconSize));
    if (m_instruction)
        m_instruction->setFont(pixelFont(font(), scaled(15)));
    if (m_progress)
        m_progress->setFixedHeight(scaled(12));
    for (QRadioButton *r : m_radios)
        r->setFont(pixelFont(font(), scaled(13)));
    if (m_verification)
        m_verification->setFixedHeight(scaled(16) + 4);
}

// An unchanged or unusable resolution returns early, so repeated notifications cost no layout.
void TAdvMessageForm::MonitorDpiChanged()
{
    const int dpi = GetFormDpi(this);
    if (dpi == m_dpi || dpi <= 0)
        return;
    // The old resolution is still needed for the ratio, so this comes before m_dpi is replaced:
    // 480 at 96 dpi becomes 720 at 144. The width is converted rather than worked out again from
    // the texts.
    m_clientWidth = MulDiv(m_clientWidth, dpi, m_dpi);
    m_dpi = dpi;
    computeMetrics();
    sizeButtons();
    applyScaleToControls();
    UpdateDialog();
}

// The size given here lasts until the next computeMetrics(), which keeps the family but sets its
// own pixel size and turns bold off. The form width is not recomputed.
void TAdvMessageForm::SetBodyFont(const QFont &font)
{
    setFont(font);
    sizeButtons();
    UpdateDialog();
}

void TAdvMessageForm::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Activated: the window comes to the top, where it is and as large as it is.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        raise();
}

bool TAdvMessageForm::event(QEvent *e)
{
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::ScreenChangeInternal)
        MonitorDpiChanged();
    return result;
}

// Creates at most one field, according to InputType. The heights set here are read back by
// SetPositions(), which changes just the position and the width of these built-in fields.
void TAdvMessageForm::createInput()
{
    TCustomAdvTaskDialog &d = m_dialog;
    switch (d.InputType) {
    case itEdit:
    case itPassword:
        m_inputEdit = new QLineEdit(this);
        m_inputEdit->setObjectName(QStringLiteral("TASKDLGEDIT"));
        m_inputEdit->setText(d.InputText);
        if (d.InputMaxLength > 0)
            m_inputEdit->setMaxLength(d.InputMaxLength);
        if (d.InputType == itPassword)
            m_inputEdit->setEchoMode(QLineEdit::Password);
        m_inputEdit->setFixedHeight(20);
        break;
    case itMemo:
        m_inputMemo = new QPlainTextEdit(this);
        m_inputMemo->setObjectName(QStringLiteral("TASKDLGMEMO"));
        m_inputMemo->setPlainText(d.InputText);
        m_inputMemo->setFixedHeight(d.InputMemoSettings.height());
        // Lets eventFilter() see Return before the memo turns it into a line break.
        m_inputMemo->installEventFilter(this);
        break;
    case itComboEdit:
    case itComboList:
        m_inputCombo = new QComboBox(this);
        m_inputCombo->setObjectName(QStringLiteral("TASKDLGCOMBO"));
        m_inputCombo->setEditable(d.InputType == itComboEdit);
        m_inputCombo->addItems(d.InputItems);
        m_inputCombo->setMaxVisibleItems(d.InputDropDownCount);
        if (d.InputType == itComboList) {
            // An index of -1 or more is taken as it is, with -1 meaning no selection. Anything
            // lower means "not given", and the item equal to InputText is looked up; if none
            // matches, indexOf() returns -1 and the list starts unselected.
            m_inputCombo->setCurrentIndex(d.InputItemIndex >= -1 ? d.InputItemIndex
                                                                 : int(d.InputItems.indexOf(d.InputText)));
        } else {
            m_inputCombo->setEditText(d.InputText);
            if (d.InputMaxLength > 0 && m_inputCombo->lineEdit())
                m_inputCombo->lineEdit()->setMaxLength(d.InputMaxLength);
        }
        m_inputCombo->setFixedHeight(20 + 2);
        break;
    case itDate:
    case itTime: {
        m_inputDate = new QDateTimeEdit(this);
        m_inputDate->setObjectName(QStringLiteral("TASKDLGDATE"));
        m_inputDate->setDisplayFormat(d.InputType == itDate ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("HH:mm:ss"));
        TDateTime value = d.InputDateTime;
        // A zero value counts as not set, and InputText is parsed instead. If that yields nothing
        // either, the editor keeps its own starting value.
        if (value.days() == 0) {
            TDateTime parsed;
            if (d.InputType == itDate ? TryStrToDate(d.InputText, parsed) : TryStrToTime(d.InputText, parsed))
                value = parsed;
        }
        if (value.days() != 0)
            m_inputDate->setDateTime(value.toQDateTime());
        break;
    }
    case itCustom:
        if (d.InputControl) {
            // The old parent is remembered before the control moves here, since it cannot be found
            // out afterwards. show() is needed because setParent() hides a widget.
            m_oldParent = d.InputControl->parentWidget();
            d.InputControl->setParent(this);
            d.InputControl->show();
            // The text reaches a foreign control by the handler, else as the text of a line edit,
            // else as the window title. readInputValue() fetches it back in the same order of
            // preference.
            if (d.OnDialogInputSetText)
                d.OnDialogInputSetText(d, d.InputText);
            else if (auto *le = qobject_cast<QLineEdit *>(d.InputControl.data()))
                le->setText(d.InputText);
            else
                d.InputControl->setWindowTitle(d.InputText);
        }
        break;
    case itNoInput: break;
    }
}

// Returns null when the dialog has no input, and also when a custom control was announced but is
// not there.
QWidget *TAdvMessageForm::inputWidget() const
{
    if (m_inputEdit)
        return m_inputEdit;
    if (m_inputMemo)
        return m_inputMemo;
    if (m_inputCombo)
        return m_inputCombo;
    if (m_inputDate)
        return m_inputDate;
    if (m_dialog.InputType == itCustom)
        return m_dialog.InputControl;
    return nullptr;
}

// paintEvent() and anchorAt() both use this rectangle, so a link is clickable exactly where it is
// drawn. It is valid only after SetPositions() has set the top and the text width. The height is
// rounded up so that the last line is not cut.
QRect TAdvMessageForm::contentRect() const
{
    const int left = textLeft();
    return QRect(left, m_contentTop, m_clientWidth - m_hm - left, int(std::ceil(m_contentDoc.size().height())));
}

QRect TAdvMessageForm::expandedRect() const
{
    const int left = textLeft();
    return QRect(left, m_expandedTop, m_clientWidth - m_hm - left, int(std::ceil(m_expandedDoc.size().height())));
}

QRect TAdvMessageForm::footerRect() const
{
    const int left = m_hm + (footerIcon(m_dialog.FooterIcon).isNull() ? 0 : scaled(20));
    return QRect(left, m_footerTop, m_clientWidth - m_hm - left, int(std::ceil(m_footerDoc.size().height())));
}

// Places everything by moving y downwards, block by block, and finally resizes the window to what
// was used. m_clientWidth is taken as given; only the height results from here. It may be called
// at any time after the controls exist.
void TAdvMessageForm::SetPositions()
{
    TCustomAdvTaskDialog &d = m_dialog;
    const bool html = d.Options.contains(doHyperlinks);
    const int left = textLeft();
    const int columnWidth = m_clientWidth - m_hm - left;
    int y = m_vm;
    // 1. Instruction
    if (m_instruction) {
        m_instruction->setGeometry(left, y, columnWidth, m_instruction->heightForWidth(columnWidth));
        m_instruction->setVisible(!d.Instruction.isEmpty());
        y += m_instruction->height() + m_vs;
    }
    // 2. Content
    m_shownContent = EmulationContentText(d.Content, html);
    setDocText(m_contentDoc, m_shownContent, html);
    m_contentDoc.setTextWidth(columnWidth);
    m_contentTop = m_instruction ? y : m_vm;
    if (!d.Content.isEmpty()) {
        int h = int(std::ceil(m_contentDoc.size().height()));
        if (!m_instruction && m_icon->isVisible())
            h = qMax(h, m_icon->height());
        y = m_contentTop + h + m_vs;
    } else {
        if (m_radios.isEmpty() && !m_commandLinks)
            y += 0;   // the vertical spacing is already counted below the instruction
        if (!m_instruction && hasIcon())
            y += m_vs + m_vm;
    }
    // 3. Input
    if (QWidget *input = inputWidget()) {
        const int top = y - 10 + 10;
        if (d.InputType == itCustom) {
            input->move(left, top);
            // A custom control keeps its own width unless it would run past the right edge of the
            // form.
            if (input->width() > m_clientWidth - left)
                input->resize(m_clientWidth - left, input->height());
            y += input->height() + 16;
        } else {
            input->setGeometry(left, top, m_clientWidth - 15 - left, input->height());
            y += d.InputType == itMemo ? input->height() + 10 : 36;
        }
    } else if (d.InputType == itCustom) {
        y += 36;
    }
    // 4. Progress bar
    if (m_progress) {
        // The bar starts at the left margin, underneath the icon, so it must not begin above the
        // icon's lower edge plus 3. bottom() is the last row inside, which explains the extra 1.
        y = qMax(y, m_icon->geometry().bottom() + 1 + 3);
        m_progress->setGeometry(m_hm, y, m_clientWidth - 2 * m_hm, m_progress->height());
        y += 12 + m_vs;
    }
    // 5. Radio buttons
    for (QRadioButton *r : m_radios) {
        const int rl = left + m_hm;
        r->setGeometry(rl, y, m_clientWidth - rl - m_hm, r->sizeHint().height());
        y += r->height() + 4;
    }
    // The loop has left a gap of 4 below the last radio button; this turns it into one full
    // vertical spacing.
    if (!m_radios.isEmpty())
        y += m_vs - 4;
    // 6. Expanded text
    if (m_expandButton) {
        // The text is wrapped even while collapsed, but y moves on only when it is shown. That
        // difference is what makes the form grow and shrink.
        m_expandedDoc.setTextWidth(columnWidth);
        m_expandedTop = y;
        if (m_expanded)
            y += int(std::ceil(m_expandedDoc.size().height())) + m_vs;
    }
    // 7. Command links
    m_whiteHeight = -1;
    if (m_commandLinks) {
        for (QAbstractButton *b : m_csButtons) {
            const int bl = hasIcon() ? left : m_hm;
            b->setGeometry(bl, y, m_clientWidth - bl - m_hm, b->height());
            y += b->height() + 2;
        }
        m_whiteHeight = y;
        y += m_vs;
    }
    // 8. Button row
    int x = m_clientWidth - (m_commandLinks ? 0 : m_csGroupWidth) - m_cmGroupWidth - m_hs - (m_expandButton ? 4 : 0);
    int rowHeight = 0;
    if (m_expandButton) {
        m_expandButton->move(m_vm, y + 4);
        rowHeight = m_expandButton->height();
    }
    if (m_verification) {
        const int vy = y + (m_expandButton ? m_expandButton->height() : 0) + scaled(12);
        m_verification->setGeometry(m_vm + scaled(3), vy, m_verification->sizeHint().width() + m_vs, m_verification->height());
    }
    int firstPushTop = -1;
    QList<QAbstractButton *> row;
    // Command links were already stacked above, so only the common buttons remain for the row.
    // Otherwise the custom buttons stand to the left of the common ones.
    if (!m_commandLinks)
        row = m_csButtons;
    for (QPushButton *b : m_cmButtons)
        row.append(b);
    for (QAbstractButton *b : row) {
        b->move(x, y + 8);
        x += b->width() + m_gap;
        rowHeight = qMax(rowHeight, b->height());
        if (firstPushTop < 0)
            firstPushTop = y + 8;
    }
    // Without command links the white area ends at the top of the first push button, or at the
    // current position if the row is empty.
    if (m_whiteHeight < 0)
        m_whiteHeight = firstPushTop >= 0 ? firstPushTop : y;
    // 9. Below the row
    int below = 0;
    if (m_verification) {
        const int cbh = m_verification->height() + (m_expandButton ? m_expandButton->height() : 0);
        // Beside a row of push buttons the taller part decides: at 96 dpi, buttons of 25 need 25 +
        // 8 = 33 and a box of 20 needs 20 + 12 = 32, so 33 is used.
        below = (m_cmButtons.isEmpty() && m_csButtons.isEmpty()) || m_commandLinks ? cbh
                                                                                  : qMax(rowHeight + 8, cbh + scaled(12));
        if (m_expandButton)
            below += m_vs;
    } else {
        below = rowHeight > 0 ? rowHeight + 8 : 0;
    }
    // 10. Footer
    int footerPart = 0;
    if (!d.Footer.isEmpty()) {
        setDocText(m_footerDoc, HtmlLineBreaks(d.Footer), true);
        // This width must stay equal to the one in footerRect(), or the text would be wrapped for
        // a different box than it is drawn in.
        m_footerDoc.setTextWidth(m_clientWidth - m_hm - (m_hm + (footerIcon(d.FooterIcon).isNull() ? 0 : scaled(20))));
        int fh = int(std::ceil(m_footerDoc.size().height()));
        if (!footerIcon(d.FooterIcon).isNull())
            fh = qMax(fh, scaled(20));
        footerPart = fh + 2 * m_vs;
    }
    // 11. Client height
    const int clientHeight = y + below + footerPart + m_vm;
    // Takes the two spacings out again, leaving the bare footer height. With y 200, below 33, a
    // footer of 20 and spacings of 16, the client height is 200 + 33 + 52 + 16 = 301 and the
    // footer starts at 301 - 16 - 20 = 265.
    m_footerTop = clientHeight - m_vm - (footerPart - 2 * m_vs);
    // 12. White area
    if (m_cmButtons.isEmpty() && (m_commandLinks || m_csButtons.isEmpty()))
        m_whiteHeight = clientHeight;
    // With this option the expanded text belongs to the grey part, so the white area already ends
    // where that text begins.
    if (d.Options.contains(doExpandedFooter) && m_expandButton && m_expanded)
        m_whiteHeight = m_expandedTop;
    // A fixed size keeps the user from resizing the window, and each layout replaces it by the new
    // one.
    setFixedSize(m_clientWidth, clientHeight);
    update();
}

// Takes changed texts over from the dialog while the form is open. Content and footer are missing
// here because SetPositions() reads them itself. An instruction can be changed but not added,
// since its label exists only if there was one when the form was built.
void TAdvMessageForm::UpdateDialog()
{
    if (m_instruction)
        m_instruction->setText(m_dialog.Instruction);
    if (!m_dialog.ExpandedText.isEmpty())
        setDocText(m_expandedDoc, EmulationExpandedText(m_dialog.ExpandedText, m_dialog.Options.contains(doHyperlinks)),
                   m_dialog.Options.contains(doHyperlinks));
    if (!m_radios.isEmpty())
        m_dialog.RadioButtonResult = m_dialog.DefaultRadioButton;
    SetPositions();
}

void TAdvMessageForm::setExpanded(bool expanded)
{
    if (!m_expandButton)
        return;
    m_expanded = expanded;
    // The glyph names are a stem plus a suffix for the state, for example "TD_EXP", "TD_EXPHOT"
    // and "TD_EXPDOWN". SetPositions() afterwards changes the window height.
    const QString set = expanded ? QStringLiteral("TD_COLP") : QStringLiteral("TD_EXP");
    m_expandButton->Picture = LoadDialogBitmap(set);
    m_expandButton->PictureHot = LoadDialogBitmap(set + QStringLiteral("HOT"));
    m_expandButton->PictureDown = LoadDialogBitmap(set + QStringLiteral("DOWN"));
    SetPositions();
}

// Paints the band and the texts that have no control of their own; instruction, icon, buttons and
// fields are child widgets and paint themselves. The positions come from the last SetPositions().
void TAdvMessageForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const TCustomAdvTaskDialog &d = m_dialog;
    // Grey band below the white area, with its line.
    const int bandTop = m_whiteHeight - m_vs / 2;
    if (bandTop < height()) {
        p.fillRect(QRect(0, bandTop, width(), height() - bandTop), d.FooterColor);
        p.setPen(d.FooterLineColor);
        p.drawLine(0, bandTop, width(), bandTop);
    }
    const QColor textColor = palette().color(QPalette::WindowText);
    auto drawDoc = [&](QTextDocument &doc, const QRect &box, const QColor &color) {
        p.save();
        // A document layout draws from the origin, so the painter is moved to the box and restored
        // afterwards for the next text.
        p.translate(box.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, color);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
    };
    if (!d.Content.isEmpty())
        drawDoc(m_contentDoc, contentRect(), textColor);
    if (m_expandButton) {
        if (m_expanded)
            drawDoc(m_expandedDoc, expandedRect(), textColor);
        // ExpandControlText is the caption of the expanded state and CollapsControlText that of
        // the collapsed one. keyPressEvent() chooses the same way, so the accelerator matches the
        // caption on screen.
        const QString caption = m_expanded ? d.ExpandControlText : d.CollapsControlText;
        p.setPen(textColor);
        p.setFont(font());
        const QRect eb = m_expandButton->geometry();
        p.drawText(QRect(eb.right() + 1 + m_hs - 5, eb.top(), width(), eb.height()), Qt::AlignVCenter | Qt::TextShowMnemonic,
                   caption);
    }
    if (!d.Footer.isEmpty()) {
        QColor light = d.FooterLineColor;
        // Doubles a colour component without leaving the range: 100 becomes 200, and values from
        // 128 up become 255. The lighter line directly under the first gives the separator an
        // engraved look.
        auto dbl = [](int c) { return c >= 128 ? 255 : 2 * c; };
        light = QColor(dbl(light.red()), dbl(light.green()), dbl(light.blue()));
        const int lineY = m_footerTop - m_vs + 6;
        p.setPen(d.FooterLineColor);
        p.drawLine(2, lineY, width() - 3, lineY);
        p.setPen(light);
        p.drawLine(2, lineY + 1, width() - 3, lineY + 1);
        const QIcon fi = footerIcon(d.FooterIcon);
        if (!fi.isNull())
            p.drawPixmap(m_hm, m_footerTop, fi.pixmap(scaled(16), scaled(16)));
        drawDoc(m_footerDoc, footerRect(), d.FooterTextColor.isValid() ? d.FooterTextColor : textColor);
    }
}

// Returns the link target under a point of the form, or an empty string. Content and expanded text
// count only with doHyperlinks, as they are plain text otherwise; the footer is always set as HTML
// and so always counts.
QString TAdvMessageForm::anchorAt(const QPoint &pos) const
{
    auto at = [&](const QTextDocument &doc, const QRect &box) -> QString {
        if (!box.contains(pos))
            return {};
        return doc.documentLayout()->anchorAt(pos - box.topLeft());
    };
    QString a;
    if (m_dialog.Options.contains(doHyperlinks)) {
        a = at(m_contentDoc, contentRect());
        // A collapsed text still has a rectangle, so the state must be checked, or invisible links
        // could be hit beneath other parts of the form.
        if (a.isEmpty() && m_expandButton && m_expanded)
            a = at(m_expandedDoc, expandedRect());
    }
    if (a.isEmpty() && !m_dialog.Footer.isEmpty())
        a = at(m_footerDoc, footerRect());
    return a;
}

void TAdvMessageForm::mouseMoveEvent(QMouseEvent *e)
{
    m_anchor = anchorAt(e->position().toPoint());
    setCursor(m_anchor.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QDialog::mouseMoveEvent(e);
}

void TAdvMessageForm::mousePressEvent(QMouseEvent *e)
{
    const QString a = anchorAt(e->position().toPoint());
    if (!a.isEmpty() && e->button() == Qt::LeftButton) {
        // The link is followed on the press itself, and the event goes no further.
        m_dialog.HandleHyperlink(a);
        return;
    }
    QDialog::mousePressEvent(e);
}

bool TAdvMessageForm::eventFilter(QObject *watched, QEvent *event)
{
    // Unless the memo wants returns for itself, Enter presses the default button. Returning true
    // swallows the key, so no line break gets into the text. Without a default button the memo
    // handles Enter as usual.
    if (watched == m_inputMemo && event->type() == QEvent::KeyPress && !m_dialog.InputMemoSettings.WantReturns) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && m_defaultButton) {
            m_defaultButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Handles the dialog's own keys first and leaves the rest to QDialog, which turns Escape into
// reject() and Enter into a click on the default button.
void TAdvMessageForm::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Copy)) {
        QApplication::beep();
        copyToClipboard();
        return;
    }
    // The key is swallowed here, so this path neither closes the dialog nor reaches the base
    // class.
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier))
        return;
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        showHelp();
        return;
    }
    // The accelerator of a command link or of the expand caption.
    if ((e->modifiers() & Qt::AltModifier) && !e->text().isEmpty()) {
        const QString key = e->text().toLower();
        for (QAbstractButton *b : m_csButtons)
            if (dynamic_cast<TTaskDialogButton *>(b) && b->text().toLower().contains(u'&' + key)) {
                b->click();
                return;
            }
        if (m_expandButton) {
            const QString caption = m_expanded ? m_dialog.ExpandControlText : m_dialog.CollapsControlText;
            if (caption.toLower().contains(u'&' + key)) {
                setExpanded(!m_expanded);
                return;
            }
        }
    }
    QDialog::keyPressEvent(e);
}

void TAdvMessageForm::showHelp()
{
    if (m_dialog.HelpContext == 0)
        return;
    try {
        ShowHelpContext(m_dialog.HelpContext);
    } catch (const std::exception &e) {
        // The help system's error in a box of its own; the dialog stays open.
        QString text = QString::fromUtf8(e.what());
        if (!text.endsWith(u'.'))
            text += u'.';
        ShowErrorBox(text, KLApplicationTitle());
    }
}

// Copies title, instruction and content on separate lines, and adds the expanded text after a
// blank line only while it is shown. The texts are taken from the settings, so markup in them is
// copied too.
void TAdvMessageForm::copyToClipboard()
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = windowTitle() + crlf + m_dialog.Instruction + crlf + m_dialog.Content;
    if (m_expandButton && m_expanded)
        text += crlf + crlf + m_dialog.ExpandedText;
    CurrentDesktopHost()->setClipboardText(text);
}

// Replaces QDialog's version without calling it, so Escape does nothing unless cancelling is
// allowed. An enabled cancel button is clicked, which runs the same handlers as a mouse click;
// otherwise the dialog tries to close with result 2.
void TAdvMessageForm::reject()
{
    if (!m_dialog.Options.contains(doAllowDialogCancel))
        return;
    if (m_cancelButton && m_cancelButton->isEnabled())
        m_cancelButton->click();
    else
        tryClose(2);
}

void TAdvMessageForm::closeEvent(QCloseEvent *e)
{
    // The event is refused in every case, because the window is closed by done() in tryClose() and
    // only after validation and OnDialogClose have agreed.
    e->ignore();
    if (m_dialog.Options.contains(doAllowDialogCancel))
        tryClose(2);
}

void TAdvMessageForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Called before the focus is chosen, so the handler can still change settings such as
    // FocusControl.
    if (m_dialog.OnDialogCreated)
        m_dialog.OnDialogCreated(m_dialog);
    QWidget *focus = nullptr;
    // DefaultButton 101 gives index 1. For values below 100 the index is negative and the range
    // check sends the search on to the next rule.
    const int customIndex = m_dialog.DefaultButton - 100;
    if (!m_commandLinks && customIndex >= 0 && customIndex < m_csButtons.size())
        focus = m_csButtons[customIndex];
    else if (!m_csButtons.isEmpty() && m_cmButtons.isEmpty() && m_dialog.DefaultButton < 100)
        focus = m_csButtons.first();
    else
        for (QPushButton *b : m_cmButtons)
            if (b->property("tag").toInt() == 1)
                focus = b;
    // FocusControl outranks the input field, and the field outranks the buttons found above.
    if (m_dialog.FocusControl)
        focus = m_dialog.FocusControl;
    else if (QWidget *input = inputWidget())
        focus = input;
    if (focus && focus->focusPolicy() != Qt::NoFocus)
        focus->setFocus();
    // Started only when the form is shown, so the time spent building it does not count towards
    // auto-close.
    if (m_timer)
        m_timer->start();
}

void TAdvMessageForm::tick()
{
    TCustomAdvTaskDialog &d = m_dialog;
    d.AutoCloseCounter += 100;
    if (d.Options.contains(doTimer) && d.OnDialogTimer)
        d.OnDialogTimer(d);
    if (m_progress && d.OnDialogProgress) {
        int pos = m_progress->value();
        TTaskDialogProgressState state = psNormal;
        d.OnDialogProgress(d, pos, state);
        // The handler works on pos and state, and whatever it leaves there is shown. The state is
        // stored as a property of the bar.
        m_progress->setValue(pos);
        m_progress->setProperty("progressState", int(state));
    }
    // The comparison is strict: a timeout of 3000 is met when the counter reads 3100. If the close
    // is vetoed, the timer keeps running and the next tick tries again.
    if (d.AutoClose && d.AutoCloseTimeOut > 0 && d.AutoCloseTimeOut < d.AutoCloseCounter && isVisible()) {
        d.DoAutoClose();
        tryClose(2);
    }
}

// Translates an id into a button by its place among the common and the custom buttons, so it
// depends on the order in which createButtons() filled the two lists. Returns null if the id fits
// neither.
QAbstractButton *TAdvMessageForm::buttonById(int id) const
{
    const TButtonRef ref = FindButtonByPosition(id, int(m_cmButtons.size()), int(m_csButtons.size()));
    switch (ref.kind) {
    case TButtonRef::Common: return m_cmButtons[ref.index];
    case TButtonRef::Custom: return m_csButtons[ref.index];
    case TButtonRef::None: break;
    }
    return nullptr;
}

void TAdvMessageForm::buttonClicked(QAbstractButton *button)
{
    int result = button->property("modalResult").toInt();
    if (auto *link = dynamic_cast<TTaskDialogButton *>(button))
        result = link->ModalResult;
    // The input is read before the handler runs, so that the handler finds the current text in the
    // dialog. tryClose() reads it again, which picks up changes the handler made to the field.
    readInputValue();
    if (m_dialog.OnDialogButtonClick)
        m_dialog.OnDialogButtonClick(m_dialog, result);
    tryClose(result);
}

// Copies the field into the dialog's settings. The first existing field is used; without an input,
// InputText stays as it is.
void TAdvMessageForm::readInputValue()
{
    TCustomAdvTaskDialog &d = m_dialog;
    if (m_inputEdit) {
        d.InputText = m_inputEdit->text();
    } else if (m_inputMemo) {
        // The editor separates lines by "\n", while InputText uses "\r\n": two lines "a" and "b"
        // are stored as "a\r\nb".
        d.InputText = m_inputMemo->toPlainText().split(u'\n').join(QStringLiteral("\r\n"));
    } else if (m_inputCombo) {
        d.InputText = m_inputCombo->currentText();
        d.InputItemIndex = m_inputCombo->currentIndex();
    } else if (m_inputDate) {
        d.InputDateTime = TDateTime::fromQDateTime(m_inputDate->dateTime());
        d.InputText = d.InputType == itDate ? DateToStr(d.InputDateTime) : TimeToStr(d.InputDateTime);
    } else if (d.InputType == itCustom && d.InputControl) {
        if (d.OnDialogInputGetText) {
            QString text;
            d.OnDialogInputGetText(*this, text);
            d.InputText = text;
        } else if (auto *le = qobject_cast<QLineEdit *>(d.InputControl.data())) {
            d.InputText = le->text();
        } else {
            d.InputText = d.InputControl->windowTitle();
        }
    }
}

// Asks the input dialog's validation handler whether the text may be accepted. Other dialogs, and
// input dialogs without a handler, pass at once. The result code goes along, so the handler can
// tell which button is closing the dialog.
bool TAdvMessageForm::validateInput(int result)
{
    auto *input = dynamic_cast<TAdvInputTaskDialog *>(&m_dialog);
    if (!input || !input->OnValidateInputText)
        return true;
    QString newValue = input->InputText;
    bool valid = true;
    input->OnValidateInputText(*input, newValue, input->ValidateData, result, valid);
    // A rejected entry may come back corrected in newValue, and the field then shows that text.
    // With neither a correction nor an error text there is nothing to show, and the field is left
    // alone.
    if (!valid && (newValue != input->InputText || !input->InvalidEntryText.isEmpty())) {
        input->InputText = newValue;
        if (m_inputEdit)
            m_inputEdit->setText(newValue);
        else if (m_inputMemo)
            m_inputMemo->setPlainText(newValue);
        else if (m_inputCombo && m_inputCombo->isEditable())
            m_inputCombo->setEditText(newValue);
        else if (m_inputDate && input->InputDateTime.days() == 0)
            m_inputDate->setDateTime((input->InputType == itDate ? StrToDate(newValue) : StrToTime(newValue)).toQDateTime());
        // For a list that cannot be edited this ends up null, and no tooltip appears.
        QWidget *field = m_inputEdit ? static_cast<QWidget *>(m_inputEdit)
                         : m_inputMemo ? static_cast<QWidget *>(m_inputMemo)
                         : (m_inputCombo && m_inputCombo->isEditable()) ? static_cast<QWidget *>(m_inputCombo)
                                                                        : static_cast<QWidget *>(m_inputDate);
        if (field && !input->InvalidEntryText.isEmpty())
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                               input->InvalidEntryTitle.isEmpty()
                                   ? input->InvalidEntryText
                                   : QStringLiteral("<b>%1</b><br>%2").arg(input->InvalidEntryTitle.toHtmlEscaped(),
                                                                            input->InvalidEntryText.toHtmlEscaped()),
                               field);
    }
    return valid;
}

// The one way out for buttons, Escape, the close box and auto-close. A refusal leaves the form
// open and puts the focus back into the input.
void TAdvMessageForm::tryClose(int result)
{
    readInputValue();
    bool canClose = validateInput(result);
    // Runs after validation and receives its outcome in canClose, so the handler has the last
    // word.
    if (m_dialog.OnDialogClose)
        m_dialog.OnDialogClose(m_dialog, canClose);
    if (!canClose) {
        if (QWidget *input = inputWidget())
            input->setFocus();
        return;
    }
    if (m_timer)
        m_timer->stop();
    // done() ends the dialog with the result directly; going through reject() would lead back to
    // this method.
    done(result);
}

} // namespace kl
