// Which optional texts the canvases draw besides the symbols.
#pragma once

#include <vector>

namespace DisplayOptions {

enum class What { NodeLabel, NodeInfo, EdgeLabel, EdgeInfo };

struct DP {
    std::vector<What> dpShowInfo;  // the items shown, newest first
    bool operator==(const DP&) const = default;
};

// Nothing extra shown.
DP standard();
// The item removed when shown, otherwise put in front.
DP toggle(What item, const DP& options);
// The item is shown.
bool isShown(What item, const DP& options);

}  // namespace DisplayOptions
