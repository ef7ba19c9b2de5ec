// Nets of agents: nodes and edges keyed by number, the canvas size and the global info. A net is
// an immutable value: copying it is O(1), one node or edge edit costs O(log n) and shares all it
// did not change. An index of the edge ends at each node answers the port queries in O(log n);
// every edit of edges keeps it right.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BlockPool.h"
#include "InfoKind.h"
#include "Math.h"
#include "PIntMap.h"
#include "Palette.h"
#include "Ports.h"

namespace Network {

using GlobalInfo = InfoKind::Unit;
using NodeInfo = InfoKind::IntList;
using EdgeInfo = InfoKind::IntList;

struct Node {
    Math::DoublePoint nodePosition;
    std::string nodeName;
    bool nodeNameAbove = true;
    std::string nodeShape;  // the palette symbol giving shape and ports
    NodeInfo nodeInfo;
    bool operator==(const Node&) const = default;
};

struct Edge {
    int edgeFrom = 0;
    std::string portFrom;
    int edgeTo = 0;
    std::string portTo;
    std::vector<Math::DoublePoint> edgeVia;  // control points, from source to target
    EdgeInfo edgeInfo;
    bool operator==(const Edge&) const = default;
};

// An end of an edge: (node number, port name).
using FullPort = std::pair<int, std::string>;
// Width and height in centimetres.
using CanvasSize = std::pair<double, double>;

// A record held once and shared by every version of a net that did not change it: a tree node
// then carries a pointer, not the whole record. Equality looks at the records. The count is not
// atomic, like the maps' own: nets are used on one thread.
template <class T>
class Shared {
  public:
    // Holds nothing: stands for an absent record.
    Shared() noexcept : p_(nullptr) {}
    explicit Shared(T value) : p_(poolNew<Box>(1u, std::move(value))) {}
    Shared(const Shared& o) noexcept : p_(o.p_) {
        if (p_) ++p_->refs;
    }
    Shared(Shared&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Shared& operator=(const Shared& o) noexcept {
        if (o.p_) ++o.p_->refs;
        drop();
        p_ = o.p_;
        return *this;
    }
    Shared& operator=(Shared&& o) noexcept {
        if (this != &o) {
            drop();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    ~Shared() { drop(); }
    explicit operator bool() const { return p_ != nullptr; }
    const T& get() const { return p_->value; }
    // The very same record, not only an equal one.
    bool sameAs(const Shared& o) const { return p_ == o.p_; }
    bool operator==(const Shared& o) const {
        return p_ == o.p_ || (p_ && o.p_ && p_->value == o.p_->value);
    }

  private:
    struct Box {
        std::uint32_t refs;
        T value;
    };
    // A moved-from value holds nothing.
    void drop() noexcept {
        if (p_ && --p_->refs == 0) poolDelete(p_);
    }
    Box* p_;
};

// The (number, record) pairs of a net in ascending order. It holds the map (an O(1) copy), so
// iterating over the records of a temporary net is safe.
template <class T>
class Records {
  public:
    using Map = PIntMap<Shared<T>>;

    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<int, const T&>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        iterator() = default;
        value_type operator*() const { return {it_.key(), it_.value().get()}; }
        int number() const { return it_.key(); }
        const T& record() const { return it_.value().get(); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const iterator& o) const { return it_ == o.it_; }

      private:
        friend class Records;
        iterator(const Map& m, bool atEnd) : it_(atEnd ? m.end() : m.begin()) {}
        typename Map::iterator it_;
    };

    explicit Records(Map map) : map_(std::move(map)) {}
    // O(log n) to start, O(1) amortised per step.
    iterator begin() const { return iterator(map_, false); }
    iterator end() const { return iterator(map_, true); }
    // O(1)
    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    // O(log n); null when absent. Valid while this view or the net lives.
    const T* find(int n) const {
        const Shared<T>* s = map_.find(n);
        return s ? &s->get() : nullptr;
    }

  private:
    Map map_;
};

// One entry of the port index: edge `edge` has an end at port `port` of node `node`.
struct EdgeEnd {
    int node;
    std::string port;
    int edge;
    auto operator<=>(const EdgeEnd&) const = default;
};

struct NetChange;

class Network {
  public:
    // No nodes, no edges, canvas 15 by 9 cm, the blank global info.
    Network() = default;

    // O(1)
    Records<Node> nodes() const { return Records<Node>(nodes_); }
    Records<Edge> edges() const { return Records<Edge>(edges_); }
    const CanvasSize& canvasSize() const { return canvas_; }
    const GlobalInfo& globalInfo() const { return info_; }

    // O(log n); null when absent. The pointer is valid while this net (or a copy) lives.
    const Node* lookupNode(int n) const;
    const Edge* lookupEdge(int n) const;
    // O(log n): the record itself, shared with this net; holds nothing when absent.
    Shared<Node> nodeRecord(int n) const;
    Shared<Edge> edgeRecord(int n) const;
    // O(log n): the highest number in use plus one (1 when none), in 64 bits.
    long long nextNodeNumber() const;
    long long nextEdgeNumber() const;

    // O(log n + k): the numbers of the k edges with an end at the port, ascending, each once.
    std::vector<int> edgesAtPort(int node, std::string_view port) const;
    // O(log n): some edge has an end at the port.
    bool portInUse(int node, std::string_view port) const;
    // O(log n + k): the edge at the port when it is the only one there.
    std::optional<int> onlyEdgeAtPort(int node, std::string_view port) const;
    // O(log n + k log k): the numbers of the k edges with an end at the node, ascending, once.
    std::vector<int> edgesAtNode(int node) const;

    // The edits that everything else is built from; each O(log n) and keeping the index.
    // Node n bound to the record (added or replaced); edges are not looked at.
    Network withNode(int n, Node node) const&;
    Network withNode(int n, Node node) &&;
    // Without node n (unchanged when absent); its edges stay.
    Network withoutNode(int n) const&;
    Network withoutNode(int n) &&;
    // Edge n bound to the record (added or replaced); the index follows its ends.
    Network withEdge(int n, Edge edge) const&;
    Network withEdge(int n, Edge edge) &&;
    // Without edge n (unchanged when absent).
    Network withoutEdge(int n) const&;
    Network withoutEdge(int n) &&;
    // Without node n and every edge with an end at it, O(k log n) for k edges; the numbers of
    // those edges are appended to removed when it is given.
    Network withoutNodeAndEdges(int n, std::vector<int>* removed = nullptr) &&;
    // The same, with the number and record of each of those edges appended to removed.
    Network withoutNodeAndEdges(int n, std::vector<std::pair<int, Shared<Edge>>>& removed) &&;
    // O(1)
    Network withoutNodes() const;
    Network withoutEdges() const;
    Network withCanvasSize(CanvasSize size) const;
    Network withGlobalInfo(GlobalInfo info) const;

    // Nodes, edges, canvas size and global info (the index follows from the edges). O(1) for
    // nets that share their maps, O(n) otherwise.
    bool operator==(const Network& other) const;

    // O(1): the very same value as other (a copy of it, or of a copy), not only an equal one.
    bool sameValueAs(const Network& other) const {
        return nodes_.sharesRootWith(other.nodes_) && edges_.sharesRootWith(other.edges_) &&
               canvas_ == other.canvas_ && info_ == other.info_;
    }
    // What this net differs in from `base`, with this net's records: base.withChange of it is a
    // net equal to this one. O(k log n) for a net made from base by k edits (the walk skips what
    // the two share); nothing when that walk passes `budget` tree nodes.
    std::optional<NetChange> changeFrom(const Network& base, std::size_t budget) const;
    // O(k log n): the records of the change put in (or taken out), its canvas size and info.
    Network withChange(const NetChange& change) const;

    // The index entries in order, for tests of its consistency.
    std::vector<EdgeEnd> indexEntries() const;

  private:
    // The edge ends at one node, as (port, edge) with the port name by number (see Network.cpp),
    // ordered by port and edge. A node has a few ends; up to four are held in place, so that
    // copying an index entry with its tree node rarely allocates.
    class NodeEnds {
      public:
        struct End {
            std::uint32_t port;
            int edge;
            auto operator<=>(const End&) const = default;
        };
        NodeEnds() : local_{} {}
        NodeEnds(const NodeEnds& o);
        NodeEnds(NodeEnds&& o) noexcept;
        NodeEnds& operator=(const NodeEnds& o);
        NodeEnds& operator=(NodeEnds&& o) noexcept;
        ~NodeEnds() { drop(); }
        const End* begin() const { return data(); }
        const End* end() const { return data() + size_; }
        bool empty() const { return size_ == 0; }
        // In order; the end is there once.
        void add(End e);
        // Every end of that edge taken away.
        void removeEdge(int edge);

      private:
        static constexpr std::uint32_t kInPlace = 4;
        End* data() { return capacity_ > kInPlace ? heap_ : local_; }
        const End* data() const { return capacity_ > kInPlace ? heap_ : local_; }
        void drop() noexcept;
        std::uint32_t size_ = 0;
        std::uint32_t capacity_ = kInPlace;
        union {
            End local_[kInPlace];
            End* heap_;
        };
    };
    // The ends at the port with this interned name, or with this name (none when no edge ever had
    // an end at a port of that name); valid while the net lives.
    std::span<const NodeEnds::End> endsAtPort(int node, std::uint32_t port) const;
    std::span<const NodeEnds::End> endsAtPort(int node, std::string_view port) const;
    // Edge n, which is not in the net, with the interned names of its two ports.
    void addFreshEdge(int n, Edge edge, std::uint32_t portFrom, std::uint32_t portTo);
    friend std::optional<int> addEdgeNumbered(const Palette::Palette&, int, const std::string&, int,
                                              const std::string&, Network&);
    void addEnd(int node, std::uint32_t port, int edge);
    // The ends of the edge at the node taken away.
    void removeEnds(int node, int edge);
    // Node n and every edge with an end at it taken out; note(number, record) is called for
    // each such edge before it goes.
    template <class Note>
    void dropNodeAndEdges(int n, Note note);
    // The record put at number n, the index of ends kept up to date.
    void putEdge(int n, Shared<Edge> record);
    void indexEnds(const Edge& edge, int n);
    void unindexEnds(const Edge& edge, int n);

    PIntMap<Shared<Node>> nodes_;
    PIntMap<Shared<Edge>> edges_;
    PIntMap<NodeEnds> ends_;  // by node, only nodes with ends
    CanvasSize canvas_{15.0, 9.0};
    GlobalInfo info_;
};

// The records of some numbers of a net, each shared with the net (null: no record there), with
// its canvas size and global info: what an undo history keeps of a net that differs from its
// neighbour in a few records.
struct NetChange {
    std::vector<std::pair<int, Shared<Node>>> nodes;
    std::vector<std::pair<int, Shared<Edge>>> edges;
    CanvasSize canvas;
    GlobalInfo info;
};

// ---------------------------------------------------------------------------------------------
// The net as a whole

// The empty net with that global info; the node and edge info only name the info kinds.
Network empty(const GlobalInfo& global = {}, const NodeInfo& nodeInfo = {},
              const EdgeInfo& edgeInfo = {});
// O(n) each.
std::vector<std::pair<int, Node>> getNodeAssocs(const Network& net);
std::vector<std::pair<int, Edge>> getEdgeAssocs(const Network& net);
std::vector<int> getNodeNrs(const Network& net);
std::vector<Node> getNodes(const Network& net);
std::vector<Edge> getEdges(const Network& net);
// O(n log n): the node map built from the pairs in order; a repeated number keeps its last pair.
Network setNodeAssocs(const std::vector<std::pair<int, Node>>& nodes, const Network& net);
// O(n log n): the same for edges; the index is rebuilt.
Network setEdgeAssocs(const std::vector<std::pair<int, Edge>>& edges, const Network& net);
CanvasSize getCanvasSize(const Network& net);
Network setCanvasSize(const CanvasSize& size, const Network& net);
GlobalInfo getGlobalInfo(const Network& net);
Network setGlobalInfo(const GlobalInfo& info, const Network& net);

// O(log n). Fails with "Network.getNode: illegal node number" when absent.
Node getNode(int n, const Network& net);
Network updateNode(int n, const std::function<Node(const Node&)>& f, const Network& net);
// O(log n). Fails with "Network.getEdge: no edge n" when absent.
Edge getEdge(int n, const Network& net);
// O(log n); the net unchanged when there is no edge n. The new ends are indexed.
Network updateEdge(int n, const std::function<Edge(const Edge&)>& f, const Network& net);

// One field of node n, O(log n); "Network.<function>: no node n" when absent.
Math::DoublePoint getNodePosition(const Network& net, int n);
std::string getNodeName(const Network& net, int n);
bool getNodeNameAbove(const Network& net, int n);
std::string getNodeShape(const Network& net, int n);
NodeInfo getNodeInfo(const Network& net, int n);
Network setNodePosition(int n, const Math::DoublePoint& position, const Network& net);
Network setNodeName(int n, const std::string& name, const Network& net);
Network setNodeNameAbove(int n, bool above, const Network& net);
Network setNodeShape(int n, const std::string& shape, const Network& net);
Network setNodeInfo(int n, const NodeInfo& info, const Network& net);

// ---------------------------------------------------------------------------------------------
// Records

inline Math::DoublePoint getPosition(const Node& node) {
    return node.nodePosition;
}
inline std::string getName(const Node& node) {
    return node.nodeName;
}
inline bool getNameAbove(const Node& node) {
    return node.nodeNameAbove;
}
inline std::string getShape(const Node& node) {
    return node.nodeShape;
}
inline NodeInfo getInfo(const Node& node) {
    return node.nodeInfo;
}
Node setPosition(const Math::DoublePoint& position, Node node);
Node setName(const std::string& name, Node node);
Node setNameAbove(bool above, Node node);
Node setShape(const std::string& shape, Node node);
Node setInfo(const NodeInfo& info, Node node);

inline int getEdgeFrom(const Edge& e) {
    return e.edgeFrom;
}
inline std::string getPortFrom(const Edge& e) {
    return e.portFrom;
}
inline int getEdgeTo(const Edge& e) {
    return e.edgeTo;
}
inline std::string getPortTo(const Edge& e) {
    return e.portTo;
}
inline FullPort getFullPortFrom(const Edge& e) {
    return {e.edgeFrom, e.portFrom};
}
inline FullPort getFullPortTo(const Edge& e) {
    return {e.edgeTo, e.portTo};
}
inline std::vector<Math::DoublePoint> getEdgeVia(const Edge& e) {
    return e.edgeVia;
}
inline EdgeInfo getEdgeInfo(const Edge& e) {
    return e.edgeInfo;
}
Edge setEdgeFrom(int node, Edge e);
Edge setEdgeTo(int node, Edge e);
// The whole end: node and port.
Edge setPortFrom(int node, const std::string& port, Edge e);
Edge setPortTo(int node, const std::string& port, Edge e);
Edge setEdgeVia(const std::vector<Math::DoublePoint>& via, Edge e);
Edge setEdgeInfo(const EdgeInfo& info, Edge e);

// The name comes first, the position second.
Node constructNode(const std::string& name, const Math::DoublePoint& position, bool nameAbove,
                   const std::string& shape, const NodeInfo& info);
Edge constructEdge(int from, const std::string& portFrom, int to, const std::string& portTo,
                   const std::vector<Math::DoublePoint>& via, const EdgeInfo& info);

// ---------------------------------------------------------------------------------------------
// Creation: each gives the new number (the highest in use plus one, 1 for none; an internal
// error when it would pass the int range) with the new net. O(log n).

std::pair<int, Network> addNodeEx(const std::string& name, const Math::DoublePoint& position,
                                  bool nameAbove, const std::string& shape, const NodeInfo& info,
                                  const Network& net);
// "Node <n>" at (0, 0), name above, blank info; the palette is not consulted.
std::pair<int, Network> addNode(const std::string& shape, const Palette::Palette& palette,
                                const Network& net);
// The record under the new number, named "Node <n>".
std::pair<int, Network> addExistingNode(const Node& node, const Network& net);
// The same on a net the caller gives up: its uniquely owned parts are edited in place, so a
// chain of edits copies each shared path once (a transient).
std::pair<int, Network> addExistingNode(const Node& node, Network&& net);
std::pair<int, Network> addExistingNode(Node&& node, Network&& net);
// O(count log n): addNode count times; consecutive numbers. A negative count is an internal
// error.
std::pair<std::vector<int>, Network> addNodes(const std::string& shape,
                                              const Palette::Palette& palette, int count,
                                              const Network& net);

// O(log n): the edge from (a, pa) to (b, pb) under the next edge number, with the blank info;
// the net unchanged when either port already has an edge or both ends are one port. A loop
// between two ports of one node gets one control point beside the node, 2 cm off in the
// direction given by the zones of the two ports ((1, 1) when the palette lacks the symbol); a
// loop port missing from an existing symbol fails with "unexpected situation".
Network addEdge(const Palette::Palette& palette, int a, const std::string& pa, int b,
                const std::string& pb, const Network& net);
// The same on a net the caller gives up (edited in place where uniquely owned).
Network addEdge(const Palette::Palette& palette, int a, const std::string& pa, int b,
                const std::string& pb, Network&& net);
// The same on a net edited in place; the number of the added edge, or none when it is unchanged.
std::optional<int> addEdgeNumbered(const Palette::Palette& palette, int a, const std::string& pa,
                                   int b, const std::string& pb, Network& net);
// addEdge of each pair, the last pair first.
Network addEdges(const Palette::Palette& palette,
                 const std::vector<std::pair<FullPort, FullPort>>& edges, const Network& net);

// ---------------------------------------------------------------------------------------------
// Queries

// O(log n) and O(1) lookups of the node's symbol; fail with "Network.<function>: no node n".
std::optional<std::vector<Ports::Port>> getPorts(const Palette::Palette& palette,
                                                 const Network& net, int n);
// The port of that name with the offset of the symbol's first port of that name.
std::optional<Ports::Port> getPort(const Palette::Palette& palette, const Network& net,
                                   const FullPort& port);
// The name is that of the symbol's first port.
bool isPrincipalPort(const Palette::Palette& palette, const Network& net, int n,
                     const std::string& port);

// O(log n): each answers only when exactly one edge matches.
// The edge from (a, pa) to (b, pb) or from (b, pb) to (a, pa).
std::optional<int> findEdge(int a, const std::string& pa, int b, const std::string& pb,
                            const Network& net);
// The edge with an end at the port.
std::optional<int> edgeConnectedOnPort(const Network& net, int n, const std::string& port);
// The other end of that edge (its target end when the port is its source end).
std::optional<FullPort> otherExtremeOfEdgeConnectedOnPort(const Network& net, int n,
                                                          const std::string& port);

// O(n): the nodes of that name, ascending.
std::vector<int> findNodeNrsByName(const std::string& name, const Network& net);
// O(k log n) for the k edges of the node: the other ends along (children) and against
// (parents) edge direction, by ascending edge number, repeats kept.
std::vector<int> getChildren(const Network& net, int n);
std::vector<int> getParents(const Network& net, int n);
// O((n + e) log n): every node number with its parents.
std::map<int, std::vector<int>> getParentMap(const Network& net);

// O(k log n): without the node and the k edges that end at it (also when the node is absent).
Network removeNode(int n, const Network& net);
Network removeNode(int n, Network&& net);
// O(log n); unchanged when absent.
Network removeEdge(int n, const Network& net);
// O(1)
Network removeAllEdges(const Network& net);

// Control-point edits of edge n, O(log n + v); unchanged when the edge is absent.
// The point inserted at position i (i <= 0 first, i >= length last).
Network newViaEdge(int n, int i, const Math::DoublePoint& point, const Network& net);
// The point at position i replaced (i < 0 puts it first, i >= length appends it).
Network updateVia(int n, int i, const Math::DoublePoint& point, const Network& net);
// The point at position i removed (unchanged when i is out of range).
Network removeVia(int n, int i, const Network& net);

// O(1): no node (edges are not looked at).
bool isEmpty(const Network& net);
// O(log n)
bool nodeExists(int n, const Network& net);
bool edgeExists(int n, const Network& net);
// O(n log n): every node replaced by f of it under the same number.
Network mapNodeNetwork(const std::function<Node(const Node&)>& f, const Network& net);

// Printed forms: "Node {nodePosition = ..., ...}" and "Edge {edgeFrom = ..., ...}".
std::string show(const Node& node, TextForm::Position pos = TextForm::Position::Top);
std::string show(const Edge& edge, TextForm::Position pos = TextForm::Position::Top);
// "Node 1@a |-> Node 2@b".
std::string showEdge(const Edge& edge);
// The printed node pairs, the printed edge pairs and a line feed.
std::string dumpNetwork(const Network& net);

}  // namespace Network
