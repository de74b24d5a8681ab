// The XML export's and import's progress served by the kit's progress window.
#include "kl_xmlprogress.h"

#include "kl_progress.h"
#include "kl_xmltable.h"

#include <QCoreApplication>
#include <QWidget>

namespace kl {

namespace {

class TXMLProgressWindow : public TKLXMLProgress {
public:
    explicit TXMLProgressWindow(std::unique_ptr<TQVKLProgress> window) : m_window(std::move(window)) {}
    ~TXMLProgressWindow() override { m_window->Close(); }

    void SetMax(int max) override { m_window->SetMax(max); }
    void SetText(const QString &text) override { m_window->SetText(text); }
    void SetText2(const QString &text) override { m_window->SetText2(text); }
    void NextStep() override { m_window->NextStep(); }
    void SetSubVisible(bool visible) override { m_window->SetSubVisible(visible); }
    void SetSubMax(int max) override { m_window->SetSubMax(max); }
    void SetSubPosition(int position) override { m_window->SetSubPosition(position); }
    void SetSubText(const QString &text) override { m_window->SetSubText(text); }
    bool Canceled() const override { return m_window->Canceled(); }
    void ProcessMessages() override { QCoreApplication::processEvents(); }

private:
    std::unique_ptr<TQVKLProgress> m_window;
};

} // namespace

void KLInstallXMLProgressWindow()
{
    KLXMLSetProgressFactory([](const TKLXMLProgressOptions &options) -> std::unique_ptr<TKLXMLProgress> {
        auto window = CreateQVKLProgressEx(options.caption, static_cast<TProgressIcon>(options.icon), options.text,
                                           options.text2, options.max, 0, options.owner == nullptr,
                                           static_cast<QWidget *>(options.owner), true, 0);
        return std::make_unique<TXMLProgressWindow>(std::move(window));
    });
}

} // namespace kl
