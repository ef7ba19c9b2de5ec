/*
 * Computes the result of an edit as a new document, taking the old one by const reference. A
 * change to a net is written as a function from net to net and handed to
 * Document::updateSelNetwork, or to its Ex form when a value must come back; mapping pairs go
 * through updateRules instead. createVia and deleteSelection, which act on what is selected, first
 * ask selectionOn, so the item numbers they use exist in the canvas's net. Creating nodes, edges
 * and control points, and deleting, set the selection last, on the changed document. The info text
 * functions stand apart: readInfo splits a text into value, reason and rest, and the warning
 * builders word the outcome.
 */
#include "NetworkControl.h"

#include <limits>

#include "Common.h"
#include "NetworkView.h"
#include "TextForm.h"

namespace NetworkControl {

using Net = Network::Network;

// Checks the selection against the net of the canvas it names itself, so the caller need not know
// which canvas is active. A selection that names no canvas has no net to be checked against and
// ends here.
Document::Selection liveSelection(const Doc& doc) {
    auto canvas = Document::selectionCanvas(doc.docSelection);
    if (!canvas) return Document::NoSelection{};
    return NetworkView::liveSelection(doc.docSelection, *canvas, netOf(doc, *canvas));
}

// Differs from liveSelection in whose canvas decides: the caller's is passed on, and the net to
// check against is taken from it too.
Document::Selection selectionOn(const Doc& doc, const Canvas& canvas) {
    return NetworkView::liveSelection(doc.docSelection, canvas, netOf(doc, canvas));
}

// Returns the net by value, so the result stays usable whatever happens to the document. The
// canvas must be the main net or one side of a rule: whatever is neither Net nor LHS is read as
// RHS, and std::get throws if it is not.
Net netOf(const Doc& doc, const Canvas& canvas) {
    if (std::holds_alternative<Document::Net>(canvas)) return doc.docNetwork;
    const bool left = std::holds_alternative<Document::LHS>(canvas);
    const std::string& name =
        left ? std::get<Document::LHS>(canvas).rule : std::get<Document::RHS>(canvas).rule;
    // Rules are looked up by name, so a canvas can outlast its rule. The empty net then keeps the
    // document's global info, and lookups of items in it simply find nothing.
    const INRule::INRule* rule = doc.docRules.find(name);
    if (!rule) return Network::empty(doc.docNetwork.globalInfo());
    return left ? rule->ruleLHS : rule->ruleRHS;
}

// ---------------------------------------------------------------------------------------------
// Moving

Point viaPosition(const Net& net, int e, int i) {
    const Network::Edge* edge = net.lookupEdge(e);
    // With two control points, indices 0 and 1 pass while -1 and 2 are errors. The null test comes
    // first because the size is read through the edge, and the return below relies on
    // internalError not coming back.
    if (!edge || i < 0 || static_cast<std::size_t>(i) >= edge->edgeVia.size())
        Common::internalError("NetworkControl", "viaPosition", "no control point");
    return edge->edgeVia[static_cast<std::size_t>(i)];
}

// The position is absolute and replaces the old one; moveSelectionBy is the variant that takes an
// offset.
Doc moveNode(const Canvas& canvas, int node, const Point& position, const Doc& doc) {
    return Document::updateSelNetwork(
        [&](const Net& net) {
            return Network::updateNode(
                node, [&](const Network::Node& n) { return Network::setPosition(position, n); },
                net);
        },
        canvas, doc);
}

Doc moveVia(const Canvas& canvas, int edge, int via, const Point& position, const Doc& doc) {
    return Document::updateSelNetwork(
        [&](const Net& net) { return Network::updateVia(edge, via, position, net); }, canvas, doc);
}

// Positions are read from the net as it was and written to the one being built, so no step sees
// the result of another. A node at (2, 3) moved by (1, 0) lands on (3, 3) even if it is listed
// twice. The listed control points must exist, since viaPosition raises an internal error
// otherwise.
Doc moveSelectionBy(const Canvas& canvas, const std::vector<int>& nodes,
                    const std::vector<ViaRef>& vias, const Point& offset, const Doc& doc) {
    return Document::updateSelNetwork(
        [&](const Net& before) {
            Net net = before;
            for (const auto& [e, i] : vias)
                net = Network::updateVia(e, i, Math::translate(viaPosition(before, e, i), offset),
                                         net);
            for (int n : nodes)
                net = Network::setNodePosition(
                    n, Math::translate(Network::getNodePosition(before, n), offset), net);
            return net;
        },
        canvas, doc);
}

// Control points are tested one by one, independently of their edge's end nodes: an edge 4 with
// three control points may contribute just (4, 1). Edges themselves are not collected.
std::pair<std::vector<int>, std::vector<ViaRef>> enclosedItems(const Net& net, const Point& a,
                                                               const Point& b) {
    std::pair<std::vector<int>, std::vector<ViaRef>> items;
    for (const auto& [number, node] : net.nodes())
        if (Math::enclosedInRectangle(node.nodePosition, a, b)) items.first.push_back(number);
    for (const auto& [number, edge] : net.edges())
        for (std::size_t i = 0; i < edge.edgeVia.size(); ++i)
            if (Math::enclosedInRectangle(edge.edgeVia[i], a, b))
                items.second.emplace_back(number, static_cast<int>(i));
    return items;
}

// Collects the items afresh from the whole net on each call, so what a shrinking band no longer
// covers drops out again. The band is kept as origin then current point. The result is only
// returned; storing it in the document is left to the caller.
Document::Selection bandSelection(const Canvas& canvas, const Point& origin, const Point& p,
                                  const Doc& doc) {
    auto [nodes, vias] = enclosedItems(netOf(doc, canvas), p, origin);
    return Document::MultipleSelection{canvas, std::make_pair(origin, p), std::move(nodes),
                                       std::move(vias)};
}

// Selections of other kinds are returned before the canvas is looked at, so a single node selected
// on another canvas survives.
Document::Selection droppedBand(const Document::Selection& selection, const Canvas& canvas) {
    const auto* multiple = std::get_if<Document::MultipleSelection>(&selection);
    if (!multiple) return selection;
    // Both lists must be empty for the selection to count as empty; one holding nothing but
    // control points is kept.
    if ((multiple->nodes.empty() && multiple->vias.empty()) || !(multiple->canvas == canvas))
        return Document::NoSelection{};
    return Document::MultipleSelection{canvas, std::nullopt, multiple->nodes, multiple->vias};
}

// ---------------------------------------------------------------------------------------------
// Creating

std::string createNodeLabel(const Canvas& canvas) {
    return "add node on " + Document::showCanvas(canvas);
}

// The new node's number is known only inside the update, so the Ex form carries it out beside the
// document, where the selection needs it.
Doc createNode(const Canvas& canvas, const std::string& shape, const Network::NodeInfo& blank,
               const Point& point, const Doc& doc) {
    auto [number, changed] = Document::updateSelNetworkEx(
        [&](const Net& net) {
            // addNode takes neither point nor info, so both are set in a second step on the net
            // that already holds the node.
            auto [n, added] = Network::addNode(shape, doc.docPalette, net);
            added = Network::updateNode(
                n,
                [&](const Network::Node& node) {
                    return Network::setInfo(blank, Network::setPosition(point, node));
                },
                added);
            return std::make_pair(n, added);
        },
        canvas, doc);
    return Document::setSelection(Document::NodeSelection{canvas, number, std::nullopt}, changed);
}

// addEdge returns a net but no edge number, so the new edge is found through the number the net
// would give out next. If that is 7 and the edge is accepted, edge 7 gets the blank info; if it is
// refused, the lookup of 7 finds nothing and the net is returned as addEdge left it.
Doc createEdge(const Canvas& canvas, const Network::EdgeInfo& blank, int fromNode,
               const std::string& fromPort, int toNode, const std::string& toPort, const Doc& doc) {
    Doc changed = Document::updateSelNetwork(
        [&](const Net& net) {
            // The number is free before, so an edge under it afterwards is the new one.
            const long long next = net.nextEdgeNumber();
            Net added = Network::addEdge(doc.docPalette, fromNode, fromPort, toNode, toPort, net);
            // The range test must stay in front of the cast: the next number is a long long while
            // edges are looked up by int, and a narrowed value could hit a different edge.
            if (next > std::numeric_limits<int>::max() || !added.lookupEdge(static_cast<int>(next)))
                return added;
            return Network::updateEdge(
                static_cast<int>(next),
                [&](const Network::Edge& e) { return Network::setEdgeInfo(blank, e); }, added);
        },
        canvas, doc);
    // Set on the changed document and outside the update, hence independent of whether an edge was
    // added.
    return Document::setSelection(Document::NodeSelection{canvas, fromNode, fromPort}, changed);
}

// The point must hit the edge already selected; other edges under it are not tried. Both ways of
// giving up return before the document is touched.
std::optional<Doc> createVia(const Canvas& canvas, const Point& point, const Doc& doc) {
    Document::Selection selection = selectionOn(doc, canvas);
    const auto* selected = std::get_if<Document::EdgeSelection>(&selection);
    if (!selected) return std::nullopt;
    Net net = netOf(doc, canvas);
    std::optional<int> segment =
        NetworkView::edgeContains(*net.lookupEdge(selected->edge), point, net);
    if (!segment) return std::nullopt;
    const int e = selected->edge;
    Doc changed = Document::updateSelNetwork(
        [&](const Net& n) { return Network::newViaEdge(e, *segment, point, n); }, canvas, doc);
    // The segment index doubles as the index of the new control point: a hit on segment 1 inserts
    // there and selects control point 1. Control-point indices taken from before the insertion may
    // therefore be out of date.
    return Document::setSelection(Document::ViaSelection{canvas, e, *segment}, changed);
}

// Works down three levels, from the rules to the one named and on to its mapping, each level
// rebuilt by its own update function. The order in the pair matters: left-hand node first,
// right-hand node second.
Doc createMapping(const std::string& rule, int lhsNode, int rhsNode, const Doc& doc) {
    return Document::updateRules(
        [&](const INRules::INRules& rules) {
            return INRules::updateRule(
                rule,
                [&](const INRule::INRule& r) {
                    return INRule::updateMapping(
                        [&](const INRule::Mapping& m) {
                            return INRule::addMapping({lhsNode, rhsNode}, m);
                        },
                        r);
                },
                rules);
        },
        doc);
}

// ---------------------------------------------------------------------------------------------
// Changing and deleting

namespace {

// Shared by the edits that replace a node with a modified copy: f takes the old node and returns
// the new one. The callers' lambdas capture their arguments by reference, so f must not be kept
// beyond the call.
template <class F>
Doc changeNode(const Canvas& canvas, int node, F&& f, const Doc& doc) {
    return Document::updateSelNetwork(
        [&](const Net& net) {
            return Network::updateNode(
                node, [&](const Network::Node& n) { return f(n); }, net);
        },
        canvas, doc);
}

// The mapping is not part of the net, so removing the node there cannot drop its pairs. The second
// step starts from the result of the first; starting from doc would bring the node back.
Doc deleteNode(const Canvas& canvas, int node, const Doc& doc) {
    Doc without = Document::updateSelNetwork(
        [&](const Net& net) { return Network::removeNode(node, net); }, canvas, doc);
    return Document::removeMappingElemWithNode(canvas, node, without);
}

}  // namespace

Doc renameNode(const Canvas& canvas, int node, const std::string& name, const Doc& doc) {
    return changeNode(
        canvas, node, [&](const Network::Node& n) { return Network::setName(name, n); }, doc);
}

Doc setNodeInfo(const Canvas& canvas, int node, const Network::NodeInfo& info, const Doc& doc) {
    return changeNode(
        canvas, node, [&](const Network::Node& n) { return Network::setInfo(info, n); }, doc);
}

// Goes to updateEdge directly, since changeNode handles nodes only.
Doc setEdgeInfo(const Canvas& canvas, int edge, const Network::EdgeInfo& info, const Doc& doc) {
    return Document::updateSelNetwork(
        [&](const Net& net) {
            return Network::updateEdge(
                edge, [&](const Network::Edge& e) { return Network::setEdgeInfo(info, e); }, net);
        },
        canvas, doc);
}

Doc changeNamePosition(const Canvas& canvas, int node, bool above, const Doc& doc) {
    return changeNode(
        canvas, node, [&](const Network::Node& n) { return Network::setNameAbove(above, n); }, doc);
}

// Works from a selection already checked against the canvas, so its numbers are valid when the
// deletion starts. With no live selection none of the branches applies and the result stays empty.
std::optional<Deletion> deleteSelection(const Canvas& canvas, const Doc& doc) {
    Document::Selection selection = selectionOn(doc, canvas);
    std::optional<Deletion> result;
    if (const auto* s = std::get_if<Document::NodeSelection>(&selection)) {
        result = Deletion{"delete node", deleteNode(canvas, s->node, doc)};
    } else if (const auto* s = std::get_if<Document::EdgeSelection>(&selection)) {
        const int e = s->edge;
        result =
            Deletion{"delete edge",
                     Document::updateSelNetwork(
                         [&](const Net& n) { return Network::removeEdge(e, n); }, canvas, doc)};
    } else if (const auto* s = std::get_if<Document::ViaSelection>(&selection)) {
        const int e = s->edge, i = s->via;
        result =
            Deletion{"delete control point",
                     Document::updateSelNetwork(
                         [&](const Net& n) { return Network::removeVia(e, i, n); }, canvas, doc)};
    } else if (const auto* s = std::get_if<Document::MultipleSelection>(&selection)) {
        Doc changed = doc;
        // Each removal builds on the document left by the one before. The list belongs to the
        // local selection, so it does not change while nodes disappear. With control points alone
        // selected the loop does nothing, yet a deletion is still returned, with the selection
        // cleared.
        for (int n : s->nodes) changed = deleteNode(canvas, n, changed);
        result = Deletion{"delete multiple selection", changed};
    }
    // The selection still names what was just removed, so it is cleared once here for all the
    // branches.
    if (result)
        result->document = Document::setSelection(Document::NoSelection{}, result->document);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Info texts

InfoRead readInfo(const InfoKind::InfoKind& kind, const std::string& text) {
    // Declared outside the try block so that the handler can still ask it for the unread text.
    TextForm::Reader reader(text);
    try {
        InfoKind::IntList value = kind.read(reader);
        // Text left over after a value is not a failure here: the reason stays empty and the rest
        // is handed back for the caller to judge with hasExcess. The rest is copied into a string
        // because the reader ends with this function.
        return {std::move(value), {}, std::string(reader.rest())};
    } catch (const TextForm::ParseFailure& failure) {
        return {std::nullopt, failure.message(), std::string(reader.rest())};
    }
}

// An empty rest and one of spaces and line ends both give false, while a space followed by x gives
// true. Carriage returns, form feeds and vertical tabs count as blank too.
bool hasExcess(const std::string& rest) {
    return rest.find_first_not_of(" \t\n\r\f\v") != std::string::npos;
}

std::string parseWarning(const std::string& reason, const std::string& rest) {
    return "Cannot parse entered text.\nReason: " + reason + "\nRemaining text: " + rest;
}

std::string excessWarning(const std::string& rest) {
    return "Excess text after parsed value.\nRemaining text: " + rest;
}

// Puts each problem on a line of its own, in the order given, and ends with a line break. An empty
// list would give the heading alone, so whether there are problems is for the caller to test.
std::string validityWarning(const std::vector<std::string>& problems) {
    std::string text = "Validity check fails:\n";
    for (const std::string& problem : problems) text += problem + "\n";
    return text;
}

}  // namespace NetworkControl
