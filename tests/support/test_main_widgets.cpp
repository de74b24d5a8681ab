// Test programs of desktop code: an application object on the platform the
// environment names (offscreen in the test runs), the Fusion style with its
// fixed palette and DejaVu Sans, so that sizes and pictures do not depend on
// the machine; Berlin time and the German regional settings as everywhere.
#include "kl_formatsettings.h"
#include "kl_statementlogmarks.h"
#include "kl_testhashcost.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

class PinnedSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { kl::SetFormatSettings(kl::TFormatSettings::German()); }
};

// For the statement log: tells the marks when a widget is made (every widget
// gets the Create event from its constructor).
class WidgetWatch : public QObject {
public:
    explicit WidgetWatch(kl::test::StatementLogMarks *marks) : m_marks(marks) {}

private:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Create && watched->isWidgetType())
            m_marks->noteWidget();
        return false;
    }
    kl::test::StatementLogMarks *m_marks;
};

} // namespace

int main(int argc, char **argv)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    kl::SetFormatSettings(kl::TFormatSettings::German());
    kl::test::pinTestPasswordHashCost();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PinnedSettings);
    std::unique_ptr<WidgetWatch> watch;
    if (kl::KLStatementLogActive()) {
        auto *marks = new kl::test::StatementLogMarks(argv[0]);
        ::testing::UnitTest::GetInstance()->listeners().Append(marks);
        watch = std::make_unique<WidgetWatch>(marks);
        app.installEventFilter(watch.get());
    }
    return RUN_ALL_TESTS();
}
