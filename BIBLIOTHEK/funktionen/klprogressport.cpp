/*
 * Gives headless code one shared progress object whose setters drop what they receive and whose
 * cancelled() answer is always false.
 */
#include "klprogressport.h"

namespace kl {

namespace {
struct TNullProgress final : IKLProgress {
    void setCaption(const QString &) override {}
    void setStatus(const QString &) override {}
    void setRange(qint64, qint64) override {}
    bool cancelled() const override { return false; }
};
} // namespace

IKLProgress &KLNullProgress()
{
    static TNullProgress progress;
    return progress;
}

} // namespace kl
