#include "DisplayOptions.h"

#include <algorithm>

namespace DisplayOptions {

DP standard() {
    return DP{};
}

DP toggle(What item, const DP& options) {
    DP result = options;
    auto& shown = result.dpShowInfo;
    auto it = std::find(shown.begin(), shown.end(), item);
    if (it != shown.end())
        shown.erase(it);
    else
        shown.insert(shown.begin(), item);
    return result;
}

bool isShown(What item, const DP& options) {
    const auto& shown = options.dpShowInfo;
    return std::find(shown.begin(), shown.end(), item) != shown.end();
}

}  // namespace DisplayOptions
