#include "game/util/DestroyCallback.h"

namespace TolkLib::Utils {

void DestroyCallback::OnDestroy() {
    // A handler may add or remove handlers; the ones present now run.
    std::vector<std::function<void()>> handlers = callback;
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
}

}  // namespace TolkLib::Utils
