// The guarded event delivery of the desktop application: an exception raised
// by an event handler reaches the application-wide handler, not Qt's loop.
// Qt's own texts are German once its translations are installed.
#include "kl_desktopapplication.h"

#include "fileutil.h"
#include "kl_exceptionhandler.h"
#include "kl_exceptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

#include <gtest/gtest.h>

using namespace kl;

namespace {

class Throwing : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw Exception(QStringLiteral("Division durch Null"));
        if (e->type() == QEvent::User + 1)
            throw 42;
        if (e->type() == QEvent::User + 2) {
            ++handled;
            return true;
        }
        return QObject::event(e);
    }
    int handled = 0;
};

class GuardedDelivery : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = KLSetApplicationExceptionHandler([this](const std::exception &e) { seen << QString::fromUtf8(e.what()); });
    }
    void TearDown() override { KLSetApplicationExceptionHandler(saved); }

    bool send(QObject &to, int type)
    {
        QEvent event{QEvent::Type(type)};
        return KLNotifyGuarded([&] { return QCoreApplication::sendEvent(&to, &event); });
    }

    TKLExceptionHandler saved;
    QStringList seen;
};

TEST_F(GuardedDelivery, AnExceptionOfAHandlerEndsAtTheApplicationHandler)
{
    Throwing target;
    EXPECT_FALSE(send(target, QEvent::User));
    EXPECT_FALSE(send(target, QEvent::User + 1));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Division durch Null"), QStringLiteral("Unbekannter Fehler")}));
}

TEST_F(GuardedDelivery, AnOrdinaryEventPassesUntouched)
{
    Throwing target;
    EXPECT_TRUE(send(target, QEvent::User + 2));
    EXPECT_EQ(target.handled, 1);
    EXPECT_TRUE(seen.isEmpty());
}

} // namespace

// ---- Qt's own texts in German

namespace {

// The translator for the length of a test: removed and freed at its end.
struct InstalledTranslator {
    QTranslator *translator;
    ~InstalledTranslator()
    {
        if (translator)
            QCoreApplication::removeTranslator(translator);
        delete translator;
    }
};

QStringList contextMenuTexts(QLineEdit &edit)
{
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

} // namespace

// The context menu of a text field names its commands and keys in German, as
// the SQL console's own texts do ("Strg+Enter").
TEST(QtTranslations, TextFieldsNameTheirCommandsAndKeysInGerman)
{
    QLineEdit edit(QStringLiteral("Müller"));
    ASSERT_TRUE(contextMenuTexts(edit).contains(QStringLiteral("&Copy\tCtrl+C")));
    const InstalledTranslator installed{KLInstallQtTranslations()};
    ASSERT_NE(installed.translator, nullptr);
    EXPECT_EQ(installed.translator->parent(), QCoreApplication::instance());
    const QStringList texts = contextMenuTexts(edit);
    EXPECT_TRUE(texts.contains(QStringLiteral("&Kopieren\tStrg+C"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Einf&ügen\tStrg+V"))) << texts.join(u'|').toStdString();
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText),
              QStringLiteral("Strg+Umschalt+Z"));
}

// Without the translations the texts stay Qt's English ones, and the log says why.
TEST(QtTranslations, AFolderWithoutThemInstallsNothingAndSaysSo)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    ClearRecentLogLines();
    const InstalledTranslator installed{KLInstallQtTranslations(empty.path())};
    EXPECT_EQ(installed.translator, nullptr);
    const QStringList lines = RecentLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().endsWith(
        QStringLiteral("KLInstallQtTranslations: no German Qt translations (qtbase_de.qm) in %1").arg(empty.path())));
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_C).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+C"));
}
