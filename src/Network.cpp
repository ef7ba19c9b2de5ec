/*
 * Implements the net as a value: numbered nodes and edges plus an index that leads from a node to
 * the edge ends at its ports. The primitives that add, replace or remove edges also update the
 * index, and the free functions build on them, so a query by port need not scan the edges. Forms
 * that take a const net return a changed copy, while those that take an rvalue reuse their
 * argument. In the index a port name is a number from one table shared by all nets.
 */
#include "Network.h"

#include <algorithm>
#include <climits>
#include <span>

#include "Common.h"

namespace Network {

namespace {

// Declared as never returning, which holds only as long as internalError does not return;
// nodeOrFail relies on it before it dereferences its pointer.
[[noreturn]] void noNode(const char* function, int n) {
    Common::internalError("Network", function, "no node " + std::to_string(n));
}

// The function name goes into the message, so an error names the operation that was called and not
// this helper. The reference leads into the net and is good only while the net keeps that record.
const Node& nodeOrFail(const Network& net, int n, const char* function) {
    const Node* node = net.lookupNode(n);
    if (!node) noNode(function, n);
    return *node;
}

// The next number, or an internal error where it would not fit in an int.
int checkedNumber(long long next, const char* function) {
    // The number arrives as a long long so that the one after INT_MAX can be formed without
    // overflow: with node 2147483647 in the net, next is 2147483648 and creation fails here.
    if (next > INT_MAX)
        Common::internalError("Network", function,
                              "no number left after " + std::to_string(INT_MAX));
    return static_cast<int>(next);
}

// Node n with one field changed; fails naming the function when n is absent.
template <class Change>
Network changeNode(int n, const Network& net, const char* function, Change change) {
    // The change is made to a copy, so the given net keeps its record, and withNode puts the copy
    // into a new net.
    Node node = nodeOrFail(net, n, function);
    change(node);
    return net.withNode(n, std::move(node));
}

// Edge n with its via list changed; unchanged when absent.
template <class Change>
Network changeVia(int n, const Network& net, Change change) {
    const Edge* e = net.lookupEdge(n);
    if (!e) return net;
    Edge edge = *e;
    // Only the via list is handed out, so both ends stay the same and putEdge leaves the index
    // alone.
    change(edge.edgeVia);
    return net.withEdge(n, std::move(edge));
}

// Every port name that an edge end ever had, by number: the index keys hold the number. The
// table only grows (with the distinct names, a few per palette) and is used on one thread, like
// the nets themselves; the numbers mean nothing outside the index.
class PortNames {
  public:
    // Returns the number of a known name or gives a new one the next number. The first name gets
    // number 0 and is stored in its slot as 1, because 0 marks an empty slot.
    std::uint32_t intern(std::string_view name) {
        std::size_t i = slotOf(name);
        if (slots_[i]) return slots_[i] - 1;
        const auto id = static_cast<std::uint32_t>(names_.size());
        names_.emplace_back(name);
        slots_[i] = id + 1;
        // Growing as soon as more than half of the slots are taken leaves an empty one for slotOf
        // to stop at. With 64 slots the 33rd name doubles the table to 128.
        if (2 * names_.size() > slots_.size()) grow();
        return id;
    }
    // Adds nothing, so asking for an unknown port does not enlarge the table.
    std::optional<std::uint32_t> find(std::string_view name) const {
        const std::uint32_t slot = slots_[slotOf(name)];
        if (!slot) return std::nullopt;
        return slot - 1;
    }
    // The number must come from intern or find, as the range is not checked. A later intern may
    // move the strings, so the reference should not be held across one.
    const std::string& name(std::uint32_t id) const { return names_[id]; }

  private:
    // FNV-1a: port names are a few letters long.
    static std::size_t hash(std::string_view s) {
        // The product wraps modulo 2^64, as unsigned arithmetic does. The closing shift mixes high
        // bits into the low ones, which are all that the mask in slotOf keeps.
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    // The slot holding the name, or the empty one where it would go (open addressing).
    std::size_t slotOf(std::string_view name) const {
        // The number of slots is a power of two, 64 and then doubled, so size minus one serves as
        // a mask: with 64 slots the search goes from slot 63 on to slot 0. It ends because the
        // table always has an empty slot.
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(name) & mask;; i = (i + 1) & mask)
            if (!slots_[i] || names_[slots_[i] - 1] == name) return i;
    }
    void grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, 0);
        // After the swap slots_ is the empty table of double size. The names are entered again
        // because their slots depend on the mask; their numbers stay, so indexes built earlier
        // keep their meaning.
        old.swap(slots_);
        for (std::uint32_t id = 0; id < names_.size(); ++id) slots_[slotOf(names_[id])] = id + 1;
    }

    std::vector<std::string> names_;
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(64, 0);  // id + 1; 0: empty
};

PortNames& portNames() {
    static PortNames names;
    return names;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Primitives

const Node* Network::lookupNode(int n) const {
    // Null for an absent number. The pointer leads to the stored record and must not be used after
    // this net has replaced or removed it.
    const Shared<Node>* s = nodes_.find(n);
    return s ? &s->get() : nullptr;
}

const Edge* Network::lookupEdge(int n) const {
    const Shared<Edge>* s = edges_.find(n);
    return s ? &s->get() : nullptr;
}

// Hands out the shared record instead of a copy of the node. An empty one stands for an absent
// number, as it does in the lists that changeFrom makes and withChange reads.
Shared<Node> Network::nodeRecord(int n) const {
    const Shared<Node>* s = nodes_.find(n);
    return s ? *s : Shared<Node>();
}

Shared<Edge> Network::edgeRecord(int n) const {
    const Shared<Edge>* s = edges_.find(n);
    return s ? *s : Shared<Edge>();
}

// One above the largest number in use, so gaps are not filled: nodes 1, 2 and 5 give 6. Once node
// 5 is removed the result is 3, so a number can be given out again.
long long Network::nextNodeNumber() const {
    const std::optional<int> m = nodes_.maxKey();
    return m ? static_cast<long long>(*m) + 1 : 1;
}

long long Network::nextEdgeNumber() const {
    const std::optional<int> m = edges_.maxKey();
    return m ? static_cast<long long>(*m) + 1 : 1;
}

// ---------------------------------------------------------------------------------------------
// The index of edge ends

Network::NodeEnds::NodeEnds(const NodeEnds& o) : size_(o.size_), local_{} {
    // Up to kInPlace ends are held in local_, more in a heap array, and a capacity_ above kInPlace
    // marks the second case. The copy is sized by the number of ends, so a source that has shrunk
    // may be copied into local_.
    if (o.size_ > kInPlace) {
        capacity_ = o.size_;
        heap_ = new End[o.size_];
    }
    std::copy(o.begin(), o.end(), data());
}

// Takes over a heap array and sets the source back to kInPlace, so that the array has one owner
// and is deleted once. The choice goes by capacity and not by size, since an array on the heap may
// hold only a few ends after removals.
Network::NodeEnds::NodeEnds(NodeEnds&& o) noexcept
    : size_(std::exchange(o.size_, 0)), capacity_(std::exchange(o.capacity_, kInPlace)), local_{} {
    if (capacity_ > kInPlace)
        heap_ = o.heap_;
    else
        std::copy(o.local_, o.local_ + size_, local_);
}

Network::NodeEnds& Network::NodeEnds::operator=(const NodeEnds& o) {
    if (this != &o) {
        // The copy is made before anything is released, so a failed allocation leaves this object
        // as it was.
        NodeEnds copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Network::NodeEnds& Network::NodeEnds::operator=(NodeEnds&& o) noexcept {
    if (this != &o) {
        // The old array must go before capacity_ is overwritten, as nothing would then tell that
        // it exists. The self test above is needed because drop would otherwise empty the source
        // too.
        drop();
        size_ = std::exchange(o.size_, 0);
        capacity_ = std::exchange(o.capacity_, kInPlace);
        if (capacity_ > kInPlace)
            heap_ = o.heap_;
        else
            std::copy(o.local_, o.local_ + size_, local_);
    }
    return *this;
}

void Network::NodeEnds::drop() noexcept {
    if (capacity_ > kInPlace) delete[] heap_;
    capacity_ = kInPlace;
    size_ = 0;
}

void Network::NodeEnds::add(End e) {
    End* d = data();
    // Keeps the ends sorted and without duplicates, as the binary search in endsAtPort requires.
    // With ends at ports 0 and 2, a new one at port 1 gets position 1 and the end at port 2 moves
    // up.
    End* at = std::lower_bound(d, d + size_, e);
    if (at != d + size_ && *at == e) return;
    // Kept as an index because at leads into the old array, which may be deleted below.
    const auto i = static_cast<std::uint32_t>(at - d);
    if (size_ == capacity_) {
        // The old ends are in the new array before the old one is deleted, and a failed allocation
        // leaves everything unchanged.
        auto* grown = new End[capacity_ * 2];
        std::copy(d, d + size_, grown);
        if (capacity_ > kInPlace) delete[] heap_;
        heap_ = grown;
        capacity_ *= 2;
        d = grown;
    }
    // Source and target overlap by all but one place, so the copy has to run from the back.
    std::copy_backward(d + i, d + size_, d + size_ + 1);
    d[i] = e;
    ++size_;
}

void Network::addEnd(int node, std::uint32_t port, int edge) {
    ends_.update(node, [&](NodeEnds& at) {
        at.add({port, edge});
        return true;
    });
}

void Network::NodeEnds::removeEdge(int edge) {
    End* d = data();
    // The order of the remaining ends is kept, so the list stays sorted. Both ends of a loop go at
    // once, and the array keeps its capacity.
    End* kept = std::remove_if(d, d + size_, [&](const End& e) { return e.edge == edge; });
    size_ = static_cast<std::uint32_t>(kept - d);
}

void Network::removeEnds(int node, int edge) {
    ends_.update(node, [&](NodeEnds& at) {
        at.removeEdge(edge);
        // The result tells update whether the entry stays, so a node without any end left does not
        // keep an empty one.
        return !at.empty();
    });
}

// Finds the ends at one port by binary search. The comparison looks at the port alone, so the
// INT_MIN in the sample end plays no part. The span leads into the index and is good only until
// the node's ends change.
std::span<const Network::NodeEnds::End> Network::endsAtPort(int node, std::uint32_t port) const {
    const NodeEnds* at = ends_.find(node);
    if (!at) return {};
    // The ends are ordered by port, so those of one port stand together.
    auto [first, last] = std::equal_range(
        at->begin(), at->end(), NodeEnds::End{port, INT_MIN},
        [](const NodeEnds::End& a, const NodeEnds::End& b) { return a.port < b.port; });
    return {first, last};
}

std::span<const Network::NodeEnds::End> Network::endsAtPort(int node, std::string_view port) const {
    std::optional<std::uint32_t> id = portNames().find(port);
    if (!id) return {};
    return endsAtPort(node, *id);
}

// An edge with both ends at this very port appears once, because add drops an end that is already
// there.
std::vector<int> Network::edgesAtPort(int node, std::string_view port) const {
    std::vector<int> found;
    for (const auto& e : endsAtPort(node, port)) found.push_back(e.edge);
    return found;
}

// Meant for a number not yet in use: unlike putEdge it takes no old ends out of the index. The two
// port numbers must be those of the edge's own port names; they are passed in to save a second
// lookup.
void Network::addFreshEdge(int n, Edge edge, std::uint32_t portFrom, std::uint32_t portTo) {
    addEnd(edge.edgeFrom, portFrom, n);
    addEnd(edge.edgeTo, portTo, n);
    edges_.set(n, Shared<Edge>(std::move(edge)));
}

bool Network::portInUse(int node, std::string_view port) const {
    return !endsAtPort(node, port).empty();
}

std::optional<int> Network::onlyEdgeAtPort(int node, std::string_view port) const {
    auto ends = endsAtPort(node, port);
    // Several ends at the port give the same answer as none, so callers cannot tell the two cases
    // apart.
    if (ends.size() != 1) return std::nullopt;
    return ends.front().edge;
}

std::vector<int> Network::edgesAtNode(int node) const {
    std::vector<int> found;
    const NodeEnds* at = ends_.find(node);
    if (!at) return found;
    for (const auto& e : *at) found.push_back(e.edge);
    // The ends are ordered by port, and a loop has two of them here. Ends of edges 7, 3 and 7
    // become 3, 7: sorting brings equal numbers together for unique.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void Network::indexEnds(const Edge& edge, int n) {
    PortNames& names = portNames();
    addEnd(edge.edgeFrom, names.intern(edge.portFrom), n);
    addEnd(edge.edgeTo, names.intern(edge.portTo), n);
}

void Network::unindexEnds(const Edge& edge, int n) {
    // By edge number, so no port name is looked up.
    removeEnds(edge.edgeFrom, n);
    // One call takes out all ends of the edge at a node, so a loop needs no second one.
    if (edge.edgeTo != edge.edgeFrom) removeEnds(edge.edgeTo, n);
}

// The const form copies the net and calls the rvalue form, which changes that copy in place. The
// pairs below work the same way, which lets loops write r = std::move(r).withNode(...) without a
// new copy in each round.
Network Network::withNode(int n, Node node) const& {
    return Network(*this).withNode(n, node);
}
Network Network::withNode(int n, Node node) && {
    nodes_.set(n, Shared<Node>(std::move(node)));
    return std::move(*this);
}

Network Network::withoutNode(int n) const& {
    return Network(*this).withoutNode(n);
}
Network Network::withoutNode(int n) && {
    // Edges at the node stay, as do their ends in the index; dropNodeAndEdges removes them as
    // well.
    nodes_.remove(n);
    return std::move(*this);
}

Network Network::withEdge(int n, Edge edge) const& {
    return Network(*this).withEdge(n, std::move(edge));
}
Network Network::withEdge(int n, Edge edge) && {
    putEdge(n, Shared<Edge>(std::move(edge)));
    return std::move(*this);
}

void Network::putEdge(int n, Shared<Edge> record) {
    const Edge* old = lookupEdge(n);
    const Edge& edge = record.get();
    // A change of the via list or the info alone skips the index. If the ends differ, the old ones
    // must go first: removal is by edge number, so in the other order it would also take the new
    // ends at a node that both versions share.
    bool sameEnds = old && old->edgeFrom == edge.edgeFrom && old->portFrom == edge.portFrom &&
                    old->edgeTo == edge.edgeTo && old->portTo == edge.portTo;
    if (!sameEnds) {
        if (old) unindexEnds(*old, n);
        indexEnds(edge, n);
    }
    // Comes last, because old points into edges_ and edge refers to the record that is moved here.
    edges_.set(n, std::move(record));
}

Network Network::withoutEdge(int n) const& {
    return Network(*this).withoutEdge(n);
}
Network Network::withoutEdge(int n) && {
    const Edge* old = lookupEdge(n);
    if (!old) return std::move(*this);
    // The index needs the ends of the old edge, so it is updated while the record still exists.
    unindexEnds(*old, n);
    edges_.remove(n);
    return std::move(*this);
}

// Removes a node with its edges, found through the index and not by a scan of all edges. The
// function note receives each removed edge once, with its record.
template <class Note>
void Network::dropNodeAndEdges(int n, Note note) {
    if (const NodeEnds* at = ends_.find(n)) {
        // A copy, because the node's own entry is removed before the loop runs over these ends.
        const NodeEnds mine = *at;
        ends_.remove(n);
        for (const auto& end : mine) {
            const Shared<Edge>* record = edges_.find(end.edge);
            if (!record) continue;  // both its ends were here, and it is gone already
            const Edge& edge = record->get();
            // The entry of n is gone already, so only the far end is left to remove: for edge 7
            // from node 2 to node 5 and n = 2, just the end at node 5. A loop at n needs neither
            // call.
            if (edge.edgeFrom != n) removeEnds(edge.edgeFrom, end.edge);
            if (edge.edgeTo != n && edge.edgeTo != edge.edgeFrom) removeEnds(edge.edgeTo, end.edge);
            // Must come before the removal, after which the pointer to the record is no longer
            // valid.
            note(end.edge, *record);
            edges_.remove(end.edge);
        }
    }
    nodes_.remove(n);
}

// The numbers are appended in the order of the node's ends, which is by port; a null pointer means
// that they are not wanted.
Network Network::withoutNodeAndEdges(int n, std::vector<int>* removed) && {
    dropNodeAndEdges(n, [&](int e, const Shared<Edge>&) {
        if (removed) removed->push_back(e);
    });
    return std::move(*this);
}

Network Network::withoutNodeAndEdges(int n, std::vector<std::pair<int, Shared<Edge>>>& removed) && {
    dropNodeAndEdges(n,
                     [&](int e, const Shared<Edge>& record) { removed.emplace_back(e, record); });
    return std::move(*this);
}

// The edges and the index stay, so edges may name absent nodes until the caller puts nodes back,
// as setNodeAssocs and mapNodeNetwork do.
Network Network::withoutNodes() const {
    Network r = *this;
    r.nodes_ = {};
    return r;
}

Network Network::withoutEdges() const {
    Network r = *this;
    r.edges_ = {};
    // Without this the ports of the removed edges would still count as in use.
    r.ends_ = {};
    return r;
}

Network Network::withCanvasSize(CanvasSize size) const {
    Network r = *this;
    r.canvas_ = size;
    return r;
}

Network Network::withGlobalInfo(GlobalInfo info) const {
    Network r = *this;
    r.info_ = info;
    return r;
}

// The index is left out of the comparison, since it follows from the edges.
bool Network::operator==(const Network& other) const {
    return canvas_ == other.canvas_ && info_ == other.info_ && nodes_ == other.nodes_ &&
           edges_ == other.edges_;
}

// Lists what has to be done to base to reach this net, with an empty record for a number that is
// absent here. If base has nodes 1 and 2 and this net has the same 2 and a new 3, the list holds 1
// with an empty record and 3 with its node. Both walks get the same budget, and the result is
// empty if one of them gives up.
std::optional<NetChange> Network::changeFrom(const Network& base, std::size_t budget) const {
    NetChange change{{}, {}, canvas_, info_};
    auto same = [](const auto& a, const auto& b) { return a.sameAs(b); };
    const bool small =
        nodes_.forEachDifference(base.nodes_, budget, same,
                                 [&](int n, const Shared<Node>* here, const Shared<Node>*) {
                                     change.nodes.emplace_back(n, here ? *here : Shared<Node>());
                                 }) &&
        edges_.forEachDifference(base.edges_, budget, same,
                                 [&](int n, const Shared<Edge>* here, const Shared<Edge>*) {
                                     change.edges.emplace_back(n, here ? *here : Shared<Edge>());
                                 });
    if (!small) return std::nullopt;
    return change;
}

// The counterpart of changeFrom: applied to its base, it gives back the net the change was taken
// from. Nodes are set directly, but edges go through putEdge and withoutEdge so that the index
// follows.
Network Network::withChange(const NetChange& change) const {
    Network r = *this;
    for (const auto& [n, node] : change.nodes)
        if (node)
            r.nodes_.set(n, node);
        else
            r.nodes_.remove(n);
    for (const auto& [n, edge] : change.edges)
        if (edge)
            r.putEdge(n, edge);
        else
            r = std::move(r).withoutEdge(n);
    r.canvas_ = change.canvas;
    r.info_ = change.info;
    return r;
}

// Port numbers depend on the order in which names were first seen, so the entries carry the names
// and are sorted by them instead of keeping the order of the index.
std::vector<EdgeEnd> Network::indexEntries() const {
    std::vector<EdgeEnd> entries;
    for (auto [node, at] : ends_)
        for (const auto& e : at) entries.push_back({node, portNames().name(e.port), e.edge});
    std::sort(entries.begin(), entries.end());
    return entries;
}

// ---------------------------------------------------------------------------------------------
// The net as a whole

Network empty(const GlobalInfo& global, const NodeInfo&, const EdgeInfo&) {
    return Network().withGlobalInfo(global);
}

std::vector<std::pair<int, Node>> getNodeAssocs(const Network& net) {
    std::vector<std::pair<int, Node>> pairs;
    pairs.reserve(net.nodes().size());
    for (auto [n, node] : net.nodes()) pairs.emplace_back(n, node);
    return pairs;
}

std::vector<std::pair<int, Edge>> getEdgeAssocs(const Network& net) {
    std::vector<std::pair<int, Edge>> pairs;
    pairs.reserve(net.edges().size());
    for (auto [n, edge] : net.edges()) pairs.emplace_back(n, edge);
    return pairs;
}

std::vector<int> getNodeNrs(const Network& net) {
    std::vector<int> numbers;
    numbers.reserve(net.nodes().size());
    const auto nodes = net.nodes();
    for (auto it = nodes.begin(); it != nodes.end(); ++it) numbers.push_back(it.number());
    return numbers;
}

std::vector<Node> getNodes(const Network& net) {
    std::vector<Node> nodes;
    nodes.reserve(net.nodes().size());
    for (auto [n, node] : net.nodes()) nodes.push_back(node);
    return nodes;
}

std::vector<Edge> getEdges(const Network& net) {
    std::vector<Edge> edges;
    edges.reserve(net.edges().size());
    for (auto [n, edge] : net.edges()) edges.push_back(edge);
    return edges;
}

// Nodes not in the list vanish, since the start is a net without any, and of two entries with the
// same number the later one wins. The edges are kept even if their nodes are not listed.
Network setNodeAssocs(const std::vector<std::pair<int, Node>>& nodes, const Network& net) {
    Network r = net.withoutNodes();
    for (const auto& [n, node] : nodes) r = std::move(r).withNode(n, node);
    return r;
}

Network setEdgeAssocs(const std::vector<std::pair<int, Edge>>& edges, const Network& net) {
    Network r = net.withoutEdges();
    // A number listed twice replaces the earlier edge, whose ends putEdge takes out of the index
    // again.
    for (const auto& [n, edge] : edges) r = std::move(r).withEdge(n, edge);
    return r;
}

CanvasSize getCanvasSize(const Network& net) {
    return net.canvasSize();
}
Network setCanvasSize(const CanvasSize& size, const Network& net) {
    return net.withCanvasSize(size);
}
GlobalInfo getGlobalInfo(const Network& net) {
    return net.globalInfo();
}
Network setGlobalInfo(const GlobalInfo& info, const Network& net) {
    return net.withGlobalInfo(info);
}

Node getNode(int n, const Network& net) {
    const Node* node = net.lookupNode(n);
    if (!node) Common::internalError("Network", "getNode", "illegal node number");
    return *node;
}

Network updateNode(int n, const std::function<Node(const Node&)>& f, const Network& net) {
    // An absent node fails in getNode, whereas updateEdge gives back the net unchanged for an
    // absent edge.
    return net.withNode(n, f(getNode(n, net)));
}

Edge getEdge(int n, const Network& net) {
    const Edge* edge = net.lookupEdge(n);
    if (!edge) Common::internalError("Network", "getEdge", "no edge " + std::to_string(n));
    return *edge;
}

Network updateEdge(int n, const std::function<Edge(const Edge&)>& f, const Network& net) {
    const Edge* edge = net.lookupEdge(n);
    if (!edge) return net;
    // The function may also move the edge to other nodes or ports; withEdge then updates the
    // index.
    return net.withEdge(n, f(*edge));
}

Math::DoublePoint getNodePosition(const Network& net, int n) {
    return nodeOrFail(net, n, "getNodePosition").nodePosition;
}
std::string getNodeName(const Network& net, int n) {
    return nodeOrFail(net, n, "getNodeName").nodeName;
}
bool getNodeNameAbove(const Network& net, int n) {
    return nodeOrFail(net, n, "getNodeNameAbove").nodeNameAbove;
}
std::string getNodeShape(const Network& net, int n) {
    return nodeOrFail(net, n, "getNodeShape").nodeShape;
}
NodeInfo getNodeInfo(const Network& net, int n) {
    return nodeOrFail(net, n, "getNodeInfo").nodeInfo;
}

Network setNodePosition(int n, const Math::DoublePoint& position, const Network& net) {
    return changeNode(n, net, "setNodePosition", [&](Node& v) { v.nodePosition = position; });
}
Network setNodeName(int n, const std::string& name, const Network& net) {
    return changeNode(n, net, "setNodeName", [&](Node& v) { v.nodeName = name; });
}
Network setNodeNameAbove(int n, bool above, const Network& net) {
    return changeNode(n, net, "setNodeNameAbove", [&](Node& v) { v.nodeNameAbove = above; });
}
Network setNodeShape(int n, const std::string& shape, const Network& net) {
    return changeNode(n, net, "setNodeShape", [&](Node& v) { v.nodeShape = shape; });
}
Network setNodeInfo(int n, const NodeInfo& info, const Network& net) {
    return changeNode(n, net, "setNodeInfo", [&](Node& v) { v.nodeInfo = info; });
}

// ---------------------------------------------------------------------------------------------
// Records

Node setPosition(const Math::DoublePoint& position, Node node) {
    // The record is a copy of the caller's, here and in the setters below, so no net changes until
    // the result is given to withNode or withEdge.
    node.nodePosition = position;
    return node;
}
Node setName(const std::string& name, Node node) {
    node.nodeName = name;
    return node;
}
Node setNameAbove(bool above, Node node) {
    node.nodeNameAbove = above;
    return node;
}
Node setShape(const std::string& shape, Node node) {
    node.nodeShape = shape;
    return node;
}
Node setInfo(const NodeInfo& info, Node node) {
    node.nodeInfo = info;
    return node;
}

Edge setEdgeFrom(int node, Edge e) {
    e.edgeFrom = node;
    return e;
}
Edge setEdgeTo(int node, Edge e) {
    e.edgeTo = node;
    return e;
}
// Node and port change together here, while setEdgeFrom keeps the old port name on the new node.
Edge setPortFrom(int node, const std::string& port, Edge e) {
    e.edgeFrom = node;
    e.portFrom = port;
    return e;
}
Edge setPortTo(int node, const std::string& port, Edge e) {
    e.edgeTo = node;
    e.portTo = port;
    return e;
}
Edge setEdgeVia(const std::vector<Math::DoublePoint>& via, Edge e) {
    e.edgeVia = via;
    return e;
}
Edge setEdgeInfo(const EdgeInfo& info, Edge e) {
    e.edgeInfo = info;
    return e;
}

Node constructNode(const std::string& name, const Math::DoublePoint& position, bool nameAbove,
                   const std::string& shape, const NodeInfo& info) {
    return Node{position, name, nameAbove, shape, info};
}

Edge constructEdge(int from, const std::string& portFrom, int to, const std::string& portTo,
                   const std::vector<Math::DoublePoint>& via, const EdgeInfo& info) {
    return Edge{from, portFrom, to, portTo, via, info};
}

// ---------------------------------------------------------------------------------------------
// Creation

std::pair<int, Network> addNodeEx(const std::string& name, const Math::DoublePoint& position,
                                  bool nameAbove, const std::string& shape, const NodeInfo& info,
                                  const Network& net) {
    int n = checkedNumber(net.nextNodeNumber(), "addNodeEx");
    return {n, net.withNode(n, Node{position, name, nameAbove, shape, info})};
}

std::pair<int, Network> addNode(const std::string& shape, const Palette::Palette&,
                                const Network& net) {
    // Computed here for the name and again in addNodeEx for the record. The net does not change in
    // between, so both agree: after node 4 comes number 5 with the name "Node 5".
    int n = checkedNumber(net.nextNodeNumber(), "addNode");
    return addNodeEx("Node " + std::to_string(n), Math::origin, true, shape, InfoKind::blank(),
                     net);
}

// The three forms differ in what they copy: this one the net and the node, the next only the node,
// the last neither.
std::pair<int, Network> addExistingNode(const Node& node, const Network& net) {
    return addExistingNode(node, Network(net));
}

std::pair<int, Network> addExistingNode(const Node& node, Network&& net) {
    return addExistingNode(Node(node), std::move(net));
}

std::pair<int, Network> addExistingNode(Node&& node, Network&& net) {
    int n = checkedNumber(net.nextNodeNumber(), "addExistingNode");
    // Overwrites the name that the node came with so that it matches the new number; the other
    // fields are kept.
    node.nodeName = "Node " + std::to_string(n);
    return {n, std::move(net).withNode(n, std::move(node))};
}

std::pair<std::vector<int>, Network> addNodes(const std::string& shape, const Palette::Palette&,
                                              int count, const Network& net) {
    // Tested before reserve, where a negative count converted to size_t would ask for an enormous
    // amount.
    if (count < 0)
        Common::internalError("Network", "addNodes", "negative count " + std::to_string(count));
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    Network r = net;
    for (int i = 0; i < count; ++i) {
        // Asked anew in each round, because r has just received a node. With 2 as the highest
        // number, a count of 3 gives 3, 4 and 5.
        int n = checkedNumber(r.nextNodeNumber(), "addNodes");
        Node node{Math::origin, "Node " + std::to_string(n), true, shape, InfoKind::blank()};
        r = std::move(r).withNode(n, std::move(node));
        numbers.push_back(n);
    }
    return {std::move(numbers), std::move(r)};
}

// ---------------------------------------------------------------------------------------------
// Edges

namespace {

// Rows: zone of the source port; columns: zone of the target port (Ztop, Zbottom, Zleft, Zright).
constexpr int kLoopDirection[4][4][2] = {
    {{0, -1}, {1, 0}, {-1, -1}, {1, -1}},
    {{1, 0}, {0, 1}, {-1, 1}, {1, 1}},
    {{-1, -1}, {-1, 1}, {-1, 0}, {0, -1}},
    {{1, -1}, {1, 1}, {0, -1}, {1, 0}},
};
constexpr double kLoopDistance = 2.0;

// The first of several ports with the same name wins; the pointer leads into the given list.
const Ports::Port* firstPortNamed(const std::vector<Ports::Port>& ports, std::string_view name) {
    for (const auto& p : ports)
        if (p.name == name) return &p;
    return nullptr;
}

// The control point of a loop from port pa to port pb of node n.
Math::DoublePoint loopVia(const Palette::Palette& palette, const Network& net, int n,
                          const std::string& pa, const std::string& pb) {
    const Node& node = nodeOrFail(net, n, "addEdge");
    // A shape that the palette lacks keeps this direction, to the right and below, whereas a known
    // symbol without one of the two ports raises an error.
    int dx = 1, dy = 1;
    if (const auto* symbol = palette.find(node.nodeShape)) {
        const Ports::Port* a = firstPortNamed(symbol->ports, pa);
        const Ports::Port* b = firstPortNamed(symbol->ports, pb);
        if (!a || !b) throw Common::RuntimeError("unexpected situation");
        // The zones index the table, so its rows and columns have to follow the order of the zone
        // values. From a top port to a left port the entry is {-1, -1}, which for a node at (5, 5)
        // gives the point (3, 3).
        const auto& d = kLoopDirection[static_cast<int>(Ports::portZone(*a))]
                                      [static_cast<int>(Ports::portZone(*b))];
        dx = d[0];
        dy = d[1];
    }
    return {node.nodePosition.x + kLoopDistance * dx, node.nodePosition.y + kLoopDistance * dy};
}

}  // namespace

Network addEdge(const Palette::Palette& palette, int a, const std::string& pa, int b,
                const std::string& pb, const Network& net) {
    // These tests are made again in addEdgeNumbered. Making them here first means that a refused
    // edge does not cost a copy of the net.
    if (a == b && pa == pb) return net;
    // An edge between the two ports in either direction has an end at both.
    if (net.portInUse(a, pa) || net.portInUse(b, pb)) return net;
    return addEdge(palette, a, pa, b, pb, Network(net));
}

Network addEdge(const Palette::Palette& palette, int a, const std::string& pa, int b,
                const std::string& pb, Network&& net) {
    // The number is dropped, so the caller sees a refused edge only as a net that has not changed.
    addEdgeNumbered(palette, a, pa, b, pb, net);
    return std::move(net);
}

// Changes the net in place and returns the new edge's number, or nothing if a port is taken or
// both ends are the same port. This keeps a port to one edge, a rule that withEdge does not
// enforce. The nodes must exist: only for a loop are they looked up here.
std::optional<int> addEdgeNumbered(const Palette::Palette& palette, int a, const std::string& pa,
                                   int b, const std::string& pb, Network& net) {
    if (a == b && pa == pb) return std::nullopt;
    // Each name is looked up once: a name never interned has no end in any net.
    PortNames& names = portNames();
    const std::optional<std::uint32_t> ia = names.find(pa), ib = names.find(pb);
    if ((ia && !net.endsAtPort(a, *ia).empty()) || (ib && !net.endsAtPort(b, *ib).empty()))
        return std::nullopt;
    // The number and the point of a loop can fail, so both are settled before a name is interned
    // or the net is changed.
    int n = checkedNumber(net.nextEdgeNumber(), "addEdge");
    std::vector<Math::DoublePoint> via;
    if (a == b) via.push_back(loopVia(palette, net, a, pa, pb));
    const std::uint32_t from = ia ? *ia : names.intern(pa);
    // If both ports share a new name, the call above has just interned it and this one finds the
    // same number.
    const std::uint32_t to = ib ? *ib : names.intern(pb);
    net.addFreshEdge(n, Edge{a, pa, b, pb, std::move(via), InfoKind::blank()}, from, to);
    return n;
}

Network addEdges(const Palette::Palette& palette,
                 const std::vector<std::pair<FullPort, FullPort>>& edges, const Network& net) {
    Network r = net;
    // Runs from the last pair to the first: in a net without edges, three pairs get the numbers 3,
    // 2 and 1. Where two pairs want the same port, the later one in the list gets it.
    for (auto it = edges.rbegin(); it != edges.rend(); ++it)
        r = addEdge(palette, it->first.first, it->first.second, it->second.first, it->second.second,
                    r);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::optional<std::vector<Ports::Port>> getPorts(const Palette::Palette& palette,
                                                 const Network& net, int n) {
    const auto* symbol = palette.find(nodeOrFail(net, n, "getPorts").nodeShape);
    // An empty result means that the palette lacks the shape; an absent node is an internal error
    // instead.
    if (!symbol) return std::nullopt;
    return symbol->ports;
}

std::optional<Ports::Port> getPort(const Palette::Palette& palette, const Network& net,
                                   const FullPort& port) {
    const auto* symbol = palette.find(nodeOrFail(net, port.first, "getPort").nodeShape);
    if (!symbol) return std::nullopt;
    const Ports::Port* p = firstPortNamed(symbol->ports, port.second);
    // An unknown port gives the same empty result as an unknown shape.
    if (!p) return std::nullopt;
    return *p;
}

bool isPrincipalPort(const Palette::Palette& palette, const Network& net, int n,
                     const std::string& port) {
    const auto* symbol = palette.find(nodeOrFail(net, n, "isPrincipalPort").nodeShape);
    // The principal port is the first in the symbol's list, so the order of the ports in a palette
    // matters. An unknown shape or one without ports gives false.
    return symbol && !symbol->ports.empty() && symbol->ports.front().name == port;
}

std::optional<int> findEdge(int a, const std::string& pa, int b, const std::string& pb,
                            const Network& net) {
    // Every matching edge has an end at (a, pa).
    std::optional<int> found;
    for (int e : net.edgesAtPort(a, pa)) {
        // Dereferenced without a test because the index holds only numbers of edges that exist.
        const Edge& edge = *net.lookupEdge(e);
        bool forward =
            edge.edgeFrom == a && edge.portFrom == pa && edge.edgeTo == b && edge.portTo == pb;
        bool backward =
            edge.edgeFrom == b && edge.portFrom == pb && edge.edgeTo == a && edge.portTo == pa;
        if (!forward && !backward) continue;
        // A second match makes the answer ambiguous, and the caller then gets the same result as
        // for no match.
        if (found) return std::nullopt;
        found = e;
    }
    return found;
}

std::optional<int> edgeConnectedOnPort(const Network& net, int n, const std::string& port) {
    return net.onlyEdgeAtPort(n, port);
}

std::optional<FullPort> otherExtremeOfEdgeConnectedOnPort(const Network& net, int n,
                                                          const std::string& port) {
    std::optional<int> e = net.onlyEdgeAtPort(n, port);
    if (!e) return std::nullopt;
    const Edge& edge = *net.lookupEdge(*e);
    // The index says that the edge has an end at this port. If that is not its source it must be
    // its target, and the source is the other extreme.
    if (edge.edgeFrom == n && edge.portFrom == port) return getFullPortTo(edge);
    return getFullPortFrom(edge);
}

std::vector<int> findNodeNrsByName(const std::string& name, const Network& net) {
    std::vector<int> numbers;
    for (auto [n, node] : net.nodes())
        if (node.nodeName == name) numbers.push_back(n);
    return numbers;
}

// Follows the edges in ascending order of their numbers. Two edges to the same node list it twice,
// and a loop makes the node its own child.
std::vector<int> getChildren(const Network& net, int n) {
    std::vector<int> children;
    for (int e : net.edgesAtNode(n)) {
        const Edge& edge = *net.lookupEdge(e);
        if (edge.edgeFrom == n) children.push_back(edge.edgeTo);
    }
    return children;
}

std::vector<int> getParents(const Network& net, int n) {
    std::vector<int> parents;
    for (int e : net.edgesAtNode(n)) {
        const Edge& edge = *net.lookupEdge(e);
        if (edge.edgeTo == n) parents.push_back(edge.edgeFrom);
    }
    return parents;
}

// Collects in one walk over the edges what getParents finds node by node. Nodes without parents
// are present with an empty list.
std::map<int, std::vector<int>> getParentMap(const Network& net) {
    std::map<int, std::vector<int>> parents;
    // The hint makes each insertion cheap as long as the numbers ascend; a wrong hint would cost
    // time but not change the result.
    for (auto [n, node] : net.nodes()) parents.emplace_hint(parents.end(), n, std::vector<int>{});
    for (auto [e, edge] : net.edges()) {
        auto it = parents.find(edge.edgeTo);
        // An edge whose target is not in the net is passed over.
        if (it != parents.end()) it->second.push_back(edge.edgeFrom);
    }
    return parents;
}

Network removeNode(int n, const Network& net) {
    return Network(net).withoutNodeAndEdges(n);
}

Network removeNode(int n, Network&& net) {
    return std::move(net).withoutNodeAndEdges(n);
}

Network removeEdge(int n, const Network& net) {
    return net.withoutEdge(n);
}

Network removeAllEdges(const Network& net) {
    return net.withoutEdges();
}

Network newViaEdge(int n, int i, const Math::DoublePoint& point, const Network& net) {
    return changeVia(n, net, [&](std::vector<Math::DoublePoint>& via) {
        // An index out of range goes to the nearer end: with two points, -1 inserts before the
        // first and 9 after the last. Index and size are compared as long long to bring them to
        // one signed type.
        auto at = std::clamp<long long>(i, 0, static_cast<long long>(via.size()));
        via.insert(via.begin() + at, point);
    });
}

Network updateVia(int n, int i, const Math::DoublePoint& point, const Network& net) {
    return changeVia(n, net, [&](std::vector<Math::DoublePoint>& via) {
        // The new list comes from Common::updateList, which also decides what an index out of
        // range does.
        via = Common::updateList(i, point, via);
    });
}

Network removeVia(int n, int i, const Network& net) {
    const Edge* e = net.lookupEdge(n);
    // erase needs an element that exists, so an absent edge or an index outside the list returns
    // the net as it is.
    if (!e || i < 0 || static_cast<std::size_t>(i) >= e->edgeVia.size()) return net;
    return changeVia(n, net,
                     [&](std::vector<Math::DoublePoint>& via) { via.erase(via.begin() + i); });
}

bool isEmpty(const Network& net) {
    return net.nodes().empty();
}
bool nodeExists(int n, const Network& net) {
    return net.lookupNode(n) != nullptr;
}
bool edgeExists(int n, const Network& net) {
    return net.lookupEdge(n) != nullptr;
}

Network mapNodeNetwork(const std::function<Node(const Node&)>& f, const Network& net) {
    Network r = net.withoutNodes();
    // The function is given the nodes of the original net and not those already replaced. Numbers
    // and edges stay the same.
    for (auto [n, node] : net.nodes()) r = std::move(r).withNode(n, f(node));
    return r;
}

// ---------------------------------------------------------------------------------------------
// Printed forms

namespace {

std::string showBool(bool b) {
    return b ? "True" : "False";
}

// Serves nodes and edges alike, as the record's type selects the show that prints it next to its
// number.
template <class T>
std::string showAssocs(const Records<T>& records) {
    std::vector<std::string> items;
    items.reserve(records.size());
    for (auto [n, record] : records)
        items.push_back(TextForm::showTuple({TextForm::showInt(n), show(record)}));
    return TextForm::showListOf(items);
}

}  // namespace

std::string show(const Node& node, TextForm::Position pos) {
    // The fields of a record need no parentheses around their values, so these are shown at the
    // default position Top and only the whole record follows pos.
    return TextForm::showRecord("Node",
                                {{"nodePosition", Math::show(node.nodePosition)},
                                 {"nodeName", TextForm::showString(node.nodeName)},
                                 {"nodeNameAbove", showBool(node.nodeNameAbove)},
                                 {"nodeShape", TextForm::showString(node.nodeShape)},
                                 {"nodeInfo", InfoKind::show(node.nodeInfo)}},
                                pos);
}

std::string show(const Edge& edge, TextForm::Position pos) {
    auto via = TextForm::showList(edge.edgeVia, [](const auto& p) { return Math::show(p); });
    return TextForm::showRecord("Edge",
                                {{"edgeFrom", TextForm::showInt(edge.edgeFrom)},
                                 {"portFrom", TextForm::showString(edge.portFrom)},
                                 {"edgeTo", TextForm::showInt(edge.edgeTo)},
                                 {"portTo", TextForm::showString(edge.portTo)},
                                 {"edgeVia", via},
                                 {"edgeInfo", InfoKind::show(edge.edgeInfo)}},
                                pos);
}

// An edge from port a of node 1 to port b of node 2 gives "Node 1@a |-> Node 2@b"; the via points
// and the info are left out.
std::string showEdge(const Edge& edge) {
    return "Node " + std::to_string(edge.edgeFrom) + "@" + edge.portFrom + " |-> " + "Node " +
           std::to_string(edge.edgeTo) + "@" + edge.portTo;
}

// Prints the list of nodes and then the list of edges with nothing between them; the canvas size
// and the global info do not appear.
std::string dumpNetwork(const Network& net) {
    return showAssocs(net.nodes()) + showAssocs(net.edges()) + "\n";
}

}  // namespace Network
