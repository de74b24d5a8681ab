#include "taskeditsave.h"

namespace kl {
} // namespace kl
