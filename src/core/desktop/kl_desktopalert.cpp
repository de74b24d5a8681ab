#include "kl_desktopalert.h"

#include "guidtext.h"
#include "kl_colors.h"
#include "kl_formstyle.h"
#include "rights.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kl {

// ---- the rules

QString KLDesktopAlertText(const QString &message)
{
    QString wrapped;
    WrapText(message, 67, 0, false, QString(), wrapped);
    wrapped.remove(u'\n');
    return wrapped + u'\r';
}

int KLDesktopAlertLineCount(const QString &text)
{
    return 1 + int(std::count_if(text.begin(), text.end(),
                                 [](QChar c) { return c == u'\r' || c == u'\n' || c == QChar(0); }));
}

QRect KLDesktopAlertGeometry(const QString &text, int fontHeight, bool withButtons, const QRect &workArea)
{
    const int width = std::min(workArea.width() / 3, 400);
    int height = KLDesktopAlertLineCount(text) * (std::abs(fontHeight) + 2) + 66;
    if (!withButtons)
        height -= 20;
    return QRect(workArea.x() + workArea.width() - width, workArea.y() + workArea.height() - height, width, height);
}

QColor KLLightenColor(const QColor &color, int delta)
{
    const QColor hsl = color.toHsl();
    const int luminance = std::clamp(int(std::lround(hsl.lightness() * 240.0 / 255.0)) + delta, 0, 240);
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), int(std::lround(luminance * 255.0 / 240.0)))
        .toRgb();
}

TKLDesktopAlertColors KLDesktopAlertColors(bool classic)
{
    if (!classic) {
        const QColor window = KLColorFromStored(clWindow);
        return {window, window, QApplication::palette().color(QPalette::WindowText), window, window};
    }
    const QColor blue = KLLightenColor(KLColorFromStored(0xF0CA6F), 50);
    const QColor pale = KLLightenColor(KLColorFromStored(0xF6DBA9), 50);
    return {blue, blue, blue, pale, blue};
}

std::vector<TKLDesktopAlertButton> KLDesktopAlertButtons(const QString &objectType, const QString &key,
                                                         const std::function<bool(const QString &right)> &hasRight)
{
    if (objectType == QLatin1String("update"))
        return {{241, 1, QString()}, {286, 2, QString()}};
    if (objectType == QLatin1String("todo")) {
        const struct {
            const char16_t *right;
            TKLDesktopAlertButton button;
        } rows[] = {
            {u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}", {2, 1, QStringLiteral("Öffnen")}},     // Aufgaben ansehen
            {u"{AE95B9F5-EA9B-44A7-8998-D1EF1B3B9E29}", {1, 2, QStringLiteral("Löschen")}},    // Aufgaben löschen
            {u"{503FA8A4-3F72-4405-8B7E-94D843537C08}", {14, 3, QStringLiteral("Starten")}},   // Aufgaben starten
            {u"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}", {4, 4, QStringLiteral("Erledigt")}},   // Aufgaben bearbeiten
        };
        std::vector<TKLDesktopAlertButton> buttons;
        for (const auto &row : rows)
            if (hasRight && hasRight(QString::fromUtf16(row.right)))
                buttons.push_back(row.button);
        return buttons;
    }
    if (objectType == QLatin1String("client")) {
        if (!key.isEmpty())
            return {{215, 1, QStringLiteral("Öffnen")}, {29, 2, QStringLiteral("Finden")}};
        return {{114, 5, QStringLiteral("Neu")}};
    }
    return {};
}

KL_DEFINE_SLOT(KLGuiIconImageHook)

QPixmap KLGuiIconImage(int imageIndex)
{
    const TKLGuiIconImageHook images = KLGuiIconImageHook().get();
    return images && imageIndex >= 0 ? images(imageIndex) : QPixmap();
}

// ---- the window

namespace {

constexpr int kCaptionHeight = 22;

} // namespace

TqvKLDesktopalert::TqvKLDesktopalert(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("KLDesktopAlert"));
    m_header = new QLabel(this);
    m_header->setTextFormat(Qt::PlainText);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Schließen"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    m_picture = new QLabel(this);
    m_picture->hide();
    m_message = new QLabel(this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(false);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_buttonRow = new QWidget(this);
    auto *buttonLayout = new QHBoxLayout(m_buttonRow);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addStretch();
    m_buttonRow->hide();

    auto *captionLayout = new QHBoxLayout;
    captionLayout->setContentsMargins(6, 0, 2, 0);
    captionLayout->addWidget(m_header, 1);
    captionLayout->addWidget(close);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 6, 8, 4);
    body->setSpacing(6);
    body->addWidget(m_picture, 0, Qt::AlignTop);
    body->addWidget(m_message, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 4);
    layout->setSpacing(0);
    layout->addLayout(captionLayout);
    layout->addLayout(body, 1);
    layout->addWidget(m_buttonRow);

    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    setColors(KLDesktopAlertColors(true));
}

void TqvKLDesktopalert::setHeaderText(const QString &text) { m_header->setText(text); }
QString TqvKLDesktopalert::headerText() const { return m_header->text(); }

void TqvKLDesktopalert::setMessageText(const QString &text)
{
    // the label breaks lines at line feeds; the text keeps its carriage returns
    QString shown = text;
    shown.replace(u'\r', u'\n');
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    m_message->setText(shown);
    m_message->setProperty("klAlertText", text);
}

QString TqvKLDesktopalert::messageText() const { return m_message->property("klAlertText").toString(); }

void TqvKLDesktopalert::setPicture(const QPixmap &picture)
{
    m_picture->setPixmap(picture);
    m_picture->setVisible(!picture.isNull());
}

bool TqvKLDesktopalert::hasPicture() const { return !m_picture->pixmap().isNull(); }

void TqvKLDesktopalert::setColors(const TKLDesktopAlertColors &colors)
{
    m_colors = colors;
    update();
}

void TqvKLDesktopalert::addButton(const TKLDesktopAlertButton &button, const QPixmap &picture)
{
    auto *widget = new QToolButton(m_buttonRow);
    widget->setAutoRaise(true);
    widget->setToolTip(button.hint);
    if (picture.isNull())
        widget->setText(button.hint.isEmpty() ? QString::number(button.tag) : button.hint);
    else
        widget->setIcon(QIcon(picture));
    widget->setProperty("Tag", button.tag);
    const int tag = button.tag;
    connect(widget, &QToolButton::clicked, this, [this, tag] { click(tag); });
    static_cast<QHBoxLayout *>(m_buttonRow->layout())->insertWidget(m_buttonRow->layout()->count() - 1, widget);
    m_buttons.push_back(button);
    m_buttonRow->show();
}

void TqvKLDesktopalert::setDisplayTime(int ms)
{
    m_displayTime = std::max(ms, 0);
    if (m_closeTimer.isActive())
        m_closeTimer.stop();
}

void TqvKLDesktopalert::click(int tag)
{
    if (OnMessageClick)
        OnMessageClick(this, tag);
}

void TqvKLDesktopalert::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_displayTime > 0)
        m_closeTimer.start(m_displayTime);
}

void TqvKLDesktopalert::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect all = rect();
    const QRect caption(all.left(), all.top(), all.width(), kCaptionHeight);
    QLinearGradient captionFill(caption.topLeft(), caption.bottomLeft());
    captionFill.setColorAt(0, m_colors.captionFrom);
    captionFill.setColorAt(1, m_colors.captionTo);
    painter.fillRect(caption, captionFill);
    const QRect window(all.left(), caption.bottom() + 1, all.width(), all.height() - kCaptionHeight);
    QLinearGradient windowFill(window.topLeft(), window.bottomLeft());
    windowFill.setColorAt(0, m_colors.windowFrom);
    windowFill.setColorAt(1, m_colors.windowTo);
    painter.fillRect(window, windowFill);
    painter.setPen(m_colors.frame);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

void TqvKLDesktopalert::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragStart = event->globalPosition().toPoint() - frameGeometry().topLeft();
        m_dragged = false;
    }
    QWidget::mousePressEvent(event);
}

void TqvKLDesktopalert::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_dragged = true;
        move(event->globalPosition().toPoint() - m_dragStart);
    }
    QWidget::mouseMoveEvent(event);
}

void TqvKLDesktopalert::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_dragged)
        click(0);
    QWidget::mouseReleaseEvent(event);
}

TqvKLDesktopalert *KLShowDesktopAlertWindow(const TKLDesktopAlert &alert, const QRect &workArea)
{
    try {
        const TKLFormStyleContext context = KLCurrentFormStyleContext();
        QPointer<TqvKLDesktopalert> window = new TqvKLDesktopalert;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setColors(KLDesktopAlertColors(context.classic()));
        const QString text = KLDesktopAlertText(alert.message);
        window->setMessageText(text);
        window->setHeaderText(QGuiApplication::applicationDisplayName());
        window->setDisplayTime(alert.hideAfterMs);
        QFont font(GetDefaultFontName(), context.classic() ? 8 : 9);
        window->setFont(font);
        window->setPicture(KLGuiIconImage(alert.imageIndex));
        const bool clickable = alert.onClick && !alert.objectType.isEmpty();
        bool withButtons = false;
        if (clickable) {
            window->guid_nr = alert.key;
            window->objecttype = alert.objectType;
            window->data = alert.data;
            window->OnMessageClick = [onClick = alert.onClick](TqvKLDesktopalert *, int tag) { onClick(tag); };
            window->setCursor(Qt::PointingHandCursor);
            if (alert.withButtons) {
                for (const TKLDesktopAlertButton &button :
                     KLDesktopAlertButtons(alert.objectType, alert.key, [](const QString &r) { return KLHasRight(r); }))
                    window->addButton(button, KLGuiIconImage(button.imageIndex));
                withButtons = !window->buttons().empty();
            }
        }
        QRect area = workArea;
        if (!area.isValid()) {
            const QScreen *screen = QGuiApplication::primaryScreen();
            area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1040);
        }
        window->setGeometry(KLDesktopAlertGeometry(text, QFontMetrics(font).height(), withButtons, area));
        window->show();
        return window;
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Desktop alert not shown: ") + QString::fromUtf8(e.what());
        return nullptr;
    }
}

TqvKLDesktopalert *ShowDesktopAlert(const QString &message, bool autoClose, int imageIndex, const QString &key,
                                    const QString &objectType, std::function<void(int tag)> onClick,
                                    bool withButtons, int displayMs, const QString &data)
{
    TKLDesktopAlert alert;
    alert.message = message;
    alert.hideAfterMs = autoClose ? displayMs : 0;
    alert.imageIndex = imageIndex;
    alert.withButtons = withButtons;
    alert.onClick = std::move(onClick);
    alert.objectType = objectType;
    alert.key = key;
    alert.data = data;
    return KLShowDesktopAlertWindow(alert);
}

void KLInstallDesktopAlertWindow()
{
    KLShowDesktopAlertHook().set([](const TKLDesktopAlert &alert) { KLShowDesktopAlertWindow(alert); });
}

} // namespace kl
