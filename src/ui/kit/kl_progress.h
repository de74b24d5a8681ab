#pragma once
// The progress windows of long operations. A controller (TQVKLProgress for the
// desktop's views, TQVProgress for the general routines) owns a modeless
// window with status lines, two bars, a details list, a duration line and the
// Cancel, Pause, Minimise and Details buttons. The caller drives it: it writes
// texts and positions, processes events itself and polls Canceled and
// IsPausing between steps. While the window is shown every other top-level
// window is disabled; Close enables again exactly the ones Show disabled.
//
// Both controllers also serve as the transfers' progress (IKLProgress).

#include "kl_graphics.h"
#include "kl_progressbar.h"
#include "klprogressport.h"
#include "treenodetypes.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QListWidget;
class QPushButton;
class QToolButton;

namespace kl {

// The picture at the left of the window; every value but piNone selects the
// picture ord - 1 of the window's picture lists.
enum TProgressIcon {
    piNone, piTransferNetwork, piTransferInternet, piEmail, piDialUp, piTransform, piExport, piImport, piBackup,
    piLookup, piGears, piDB, piServerClient, piTransferBetweenServerClient, piClientToServer, piServerToClient
};
constexpr int kProgressIconCount = 15;

// The 32 x 32 pictures of the window: the classic set, or the set of the
// modern and coloured GUI modes. Index ord(icon) - 1; a null image out of range.
QImage KLProgressPicture(TProgressIcon icon, bool modern);

// "Dauer: %s" for an elapsed time in seconds: "nn:ss" below one hour,
// "h:nn:ss" from one hour on; "Dauer: -" for a negative value (not started).
QString KLProgressDurationText(qint64 elapsedSeconds);

// A status line that can cut its text with "..." at the right end.
class TKLStatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit TKLStatusLabel(QWidget *parent = nullptr) : QLabel(parent) {}
    bool EndEllipsis = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// How the two windows differ.
struct TKLProgressFormLook {
    bool sizeable = true;          // sizeable frame with a minimum size, else a fixed dialog frame
    int barHeight = 20;
    bool ellipsis = true;          // end ellipsis on the status lines
    bool detailsFill = true;       // the details list fills the rest, else 138 pixels high
    int labelGap = 6, barGap = 5;  // what each visible line or bar adds to the height
    int detailsHeightInSum = 130;  // the details list's share of the height (-1: its actual height)
    QSize designClient{448, 321};
};

// The window of a controller. The controller writes its controls; the
// buttons only set the window's flags (and the texts that tell about them).
class TKLProgressForm : public QDialog {
    Q_OBJECT
public:
    TKLProgressForm(const TKLProgressFormLook &look, const QString &objectName);
    ~TKLProgressForm() override;

    const TKLProgressFormLook &Look() const { return m_look; }

    QLabel *imgIcon = nullptr;
    QWidget *paProgress = nullptr;
    QLabel *lbHeader = nullptr;
    TKLStatusLabel *lbStatus = nullptr;
    TKLStatusLabel *lbStatus2 = nullptr;
    TqvProgressbar *pb = nullptr;
    TKLStatusLabel *lbStatusSub = nullptr;
    TKLStatusLabel *lbStatusSub2 = nullptr;
    TqvProgressbar *pbSub = nullptr;
    QLabel *lbDetails = nullptr;
    QListWidget *lbxDetails = nullptr;
    QWidget *paButtons = nullptr;
    QLabel *lbDuration = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnPause = nullptr;
    QPushButton *btnMinimize = nullptr;
    QToolButton *btnDetails = nullptr;
    QTimer TimerDuration;

    // Start of the duration clock (UTC; null before the first show).
    QDateTime StartTime;
    bool CenterScreen = false;

    // The flags the buttons keep. A window starts with all four clear.
    bool CancelFlag = false;
    bool PauseFlag = false;
    bool MinimizeFlag = false;
    bool DetailsFlag = false;

    // Placement and height from the visible lines; with processEvents the
    // window is repainted and pending events run.
    void RepositionText(bool processEvents = true);
    // The duration line from StartTime and the clock (nothing while hidden).
    void RefreshDuration();
    // Shows or hides the details label and list (and presses the button).
    void SetDetailsVisible(bool on);
    // Centres the window over the active form, the main window or the screen.
    void CenterOnReference(QWidget *reference);

    // The buttons' work.
    void CancelClick();
    void PauseClick();
    void MinimizeClick();
    void DetailsClick();

    // The windows the Minimise button minimised, restored by Close.
    QList<QPointer<QWidget>> Minimized;
    // Lets the controller hide the window (the user cannot close it).
    void CloseByController();
    // Escape: the Cancel button, when it can be pressed.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChildren();
    int contentHeight() const;

    TKLProgressFormLook m_look;
    bool m_closingByController = false;
};

// The window of the desktop's views: sizeable, classic and modern pictures.
class TFrmQVKLProgress : public TKLProgressForm {
    Q_OBJECT
public:
    TFrmQVKLProgress();
};

// The window of the general routines: fixed frame, lower bars, a details list
// of fixed height, one picture set.
class TFrmQVProgress : public TKLProgressForm {
    Q_OBJECT
public:
    TFrmQVProgress();
};

// What the two controllers share; each is its own component above it.
class TKLProgressController : public QObject, public IKLProgress {
    Q_OBJECT
public:
    ~TKLProgressController() override;

    TKLProgressForm *Form() const { return m_form; }
    QWidget *Owner() const { return m_owner; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QString Header() const { return m_header; }
    void SetHeader(const QString &header);
    // Pause flag set and cancel flag clear.
    bool IsPausing() const;
    bool Smooth = false;
    bool DetailsButton() const { return m_detailsButton; }
    void SetDetailsButton(bool on);
    bool PauseButton() const { return m_pauseButton; }
    void SetPauseButton(bool on);
    bool MinimizeButton() const { return m_minimizeButton; }
    void SetMinimizeButton(bool on);
    bool CancelButton() const { return m_cancelButton; }
    void SetCancelButton(bool on);
    int Width() const { return m_width; }
    void SetWidth(int width);
    int Height() const;
    void SetHeight(int height);
    int FixedWidth() const { return m_fixedWidth; }
    void SetFixedWidth(int width);
    // Written by the placement for screen-centred windows only.
    int Left = 0;
    int Top = 0;
    bool CenterHorizontal = false;
    bool CenterVertical = false;
    // Milliseconds waited before the window closes.
    int DelayBeforeClose = 500;
    bool ShowHeader() const { return m_showHeader; }
    void SetShowHeader(bool on);
    bool ShowProgressbar() const { return m_showProgressbar; }
    void SetShowProgressbar(bool on);
    bool ShowProgressbarSub() const { return m_showProgressbarSub; }
    void SetShowProgressbarSub(bool on);
    qint64 Min() const { return m_min; }
    void SetMin(qint64 value);
    qint64 Max() const { return m_max; }
    void SetMax(qint64 value);
    // Equal values are ignored (inline: loops write the same value often); above Max becomes Max.
    qint64 Position() const { return m_position; }
    void SetPosition(qint64 value)
    {
        if (value != m_position)
            changePosition(value);
    }
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    QString Text2() const { return m_text2; }
    void SetText2(const QString &text);
    QString SubText() const { return m_subText; }
    void SetSubText(const QString &text);
    QString SubText2() const { return m_subText2; }
    void SetSubText2(const QString &text);
    void SetTextColor(TColor color);
    void SetText2Color(TColor color);
    void SetSubTextColor(TColor color);
    void SetSubText2Color(TColor color);
    void SetTextStyle(TFontStyles style);
    void SetText2Style(TFontStyles style);
    void SetSubTextStyle(TFontStyles style);
    void SetSubText2Style(TFontStyles style);
    bool Wrap = false;
    bool SubWrap = false;
    int Step = 0;
    int SubStep = 0;
    bool ShowPercentage() const;
    void SetShowPercentage(bool on);
    bool SubShowPercentage() const;
    void SetSubShowPercentage(bool on);
    // Reads true from the start; the duration line shows once written.
    bool ShowDuration() const { return m_showDuration; }
    void SetShowDuration(bool on);
    bool ShowDetails() const { return m_showDetails; }
    void SetShowDetails(bool on);
    bool IconVisible() const { return m_iconVisible; }
    void SetIconVisible(bool on);
    bool SubVisible() const { return m_subVisible; }
    void SetSubVisible(bool on);
    qint64 SubMin() const { return m_subMin; }
    void SetSubMin(qint64 value);
    qint64 SubMax() const { return m_subMax; }
    void SetSubMax(qint64 value);
    qint64 SubPosition() const { return m_subPosition; }
    void SetSubPosition(qint64 value);
    TProgressIcon ProgressIcon() const { return m_progressIcon; }
    void SetProgressIcon(TProgressIcon icon);

    // The cancel flag (false before the window is first shown).
    bool Canceled() const;
    void SetCanceled(bool on);

    // Hides the window after the close delay and enables again the windows
    // Show disabled (also when a step fails). A hidden window returns at once.
    void Close(int aDelay = 0);
    void NextStep();
    void NextStepSub();
    void BringToFront();
    void ResetDuration();
    void Cancel();
    void RepositionText();
    void ClearDetails();
    // Appends the line; the index of the first equal line, which takes the
    // check mark and the selection. -1 without a window.
    int AddDetail(const QString &s, bool checkstate);
    QString GetDetail(int i) const;
    bool GetDetailCheckstate(int i) const;
    void RemoveDetail(int i);
    void RemoveDetail();
    void ChangeDetail(int i, const QString &s);
    void ChangeDetail(const QString &s);
    void ChangeDetailCheckstate(int i, bool checkstate);
    void ChangeDetailCheckstate(bool checkstate);
    // Repaints a visible window at once and runs pending events.
    void refresh();
    // Primary: Text2 and its colour, else SubText2 and its colour.
    void SetProgressText(const QString &s, bool primary, TColor col);

    // How Close waits its delay (default: WaitWithMessages); tests record it.
    std::function<bool(int milliseconds)> Waiter;
    // The windows the open window keeps disabled (empty while hidden).
    QList<QWidget *> DisabledWindows() const;

    // IKLProgress: caption, first status line, bar range and Cancel. Asking
    // for the cancel flag lets a shown window handle pending events first, so
    // the button works during a transfer.
    void setCaption(const QString &caption) override { SetCaption(caption); }
    void setStatus(const QString &status) override { SetText(status); }
    void setRange(qint64 position, qint64 maximum) override;
    bool cancelled() const override;

protected:
    TKLProgressController(QWidget *owner, TKLProgressForm *form, int width);

    // Show's work: remember and disable the other windows, clear what the
    // controller clears, lay out and show.
    void showWindow(bool clearText, bool clearText2, bool clearSubText);
    // Where a write of FixedWidth puts the window, and its width for 0.
    virtual void placeAfterFixedWidth() = 0;
    virtual int defaultWidth() const = 0;
    // The picture list of the icon (modern pictures or not).
    virtual bool useModernPictures() const = 0;
    // Whether detail changes recompute the list's horizontal extent.
    virtual bool widensDetails() const = 0;
    void setFormWidth(int width);

private:
    void changePosition(qint64 value);
    void showButton(QWidget *button, bool on);
    // A position stored (at most max) and drawn; a line stored, drawn and, when asked, laid out.
    void writeBar(qint64 &stored, qint64 max, TqvProgressbar *bar, qint64 value);
    void writeLine(QString &stored, QLabel *label, const QString &text, bool relayout);
    void disableOtherWindows();
    void restoreWindows();
    void afterDetailChange();

    QPointer<QWidget> m_owner;
    TKLProgressForm *m_form = nullptr;
    QPointer<QWidget> m_activeBeforeShow;
    bool m_windowsRemembered = false;
    QList<QPointer<QWidget>> m_disabled;

    QString m_caption, m_header, m_text, m_text2, m_subText, m_subText2;
    bool m_detailsButton = false, m_pauseButton = false, m_minimizeButton = false, m_cancelButton = true;
    int m_width = 400;
    int m_fixedWidth = 400;
    bool m_showHeader = false, m_showProgressbar = false, m_showProgressbarSub = false;
    qint64 m_min = 0, m_max = 100, m_position = 0;
    qint64 m_subMin = 0, m_subMax = 100, m_subPosition = 0;
    bool m_showDuration = true, m_showDetails = false, m_iconVisible = false, m_subVisible = false;
    TProgressIcon m_progressIcon = piNone;
};

// The progress of the desktop's views.
class TQVKLProgress : public TKLProgressController {
    Q_OBJECT
public:
    explicit TQVKLProgress(QWidget *owner = nullptr);

    TFrmQVKLProgress *Form() const { return static_cast<TFrmQVKLProgress *>(TKLProgressController::Form()); }
    // Shows the window (nothing while it is visible); with cleartext Text and
    // Text2 become empty first.
    void Show(bool cleartext = false);

    // Given by the factory: the parent form and the screen-centring flag.
    QPointer<QWidget> ParentForm;
    bool CenterScreenFlag = false;
    // The placement rule of the factory and of FixedWidth.
    void ApplyPlacementRule();

protected:
    void placeAfterFixedWidth() override { ApplyPlacementRule(); }
    int defaultWidth() const override { return 400; }
    bool useModernPictures() const override;
    bool widensDetails() const override { return true; }
};

// The progress of the general routines.
class TQVProgress : public TKLProgressController {
    Q_OBJECT
public:
    explicit TQVProgress(QWidget *owner = nullptr);

    TFrmQVProgress *Form() const { return static_cast<TFrmQVProgress *>(TKLProgressController::Form()); }
    // Shows the window; Text and SubText become empty first (Text2 and
    // SubText2 stay). After every call the owner's colour becomes FormColor.
    void Show();

    // The window colour (a stored colour or a system colour).
    TColor FormColor() const { return m_formColor; }
    void SetFormColor(TColor color);

protected:
    void placeAfterFixedWidth() override;
    int defaultWidth() const override;
    bool useModernPictures() const override { return false; }
    bool widensDetails() const override { return false; }

private:
    TColor m_formColor;
};

// The usual way to get a progress: created with owner, caption, picture, width
// rules, Max and texts; with showNow shown at once. The caller owns the result.
std::unique_ptr<TQVKLProgress> CreateQVKLProgressEx(const QString &caption, TProgressIcon icon, const QString &text,
                                                    const QString &text2, qint64 max, int width, bool centerScreen,
                                                    QWidget *owner, bool showNow, int fixedWidth);
std::unique_ptr<TQVKLProgress> CreateQVKLProgress(const QString &caption, TProgressIcon icon, qint64 max, int width,
                                                  bool centerScreen, QWidget *owner, bool showNow, int fixedWidth);
// The general routines' progress, always shown.
std::unique_ptr<TQVProgress> CreateQVProgressEx(const QString &caption, TProgressIcon icon, const QString &text,
                                                const QString &text2, qint64 max, int width, bool centerScreen,
                                                QWidget *owner);
std::unique_ptr<TQVProgress> CreateQVProgress(const QString &caption, TProgressIcon icon, qint64 max, int width,
                                              bool centerScreen, QWidget *owner);

} // namespace kl
