// What a canvas shows and what lies under a point on it: the hit tests on a net, the selection
// as a canvas sees it, and the draw steps of a whole canvas (edges, the selected edge or control
// points, nodes, the selected nodes and port, the rubber band) with labels, infos and mapping
// numbers, and of the text blocks they use. The window layer (NetworkViewUI) carries the steps
// out on a device context.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CommonIO.h"
#include "DisplayOptions.h"
#include "Document.h"
#include "InfoKind.h"
#include "Math.h"
#include "Network.h"
#include "Palette.h"
#include "Shape.h"

namespace NetworkView {

// ---------------------------------------------------------------------------------------------
// Hit testing: points in centimetres; every test is strict (a point at the radius is outside),
// takes its candidates in a fixed order and stops at the first hit.

// A node with the port under the point, if any.
using NodeHit = std::pair<int, std::optional<std::string>>;

// The node nearer than kNODE_RADIUS (the node selected on this canvas first, then by descending
// number), and its first port nearer than kPortSelectionRadius. Nothing when the hit node's
// symbol is not in the palette. O(n) for the n nodes of the canvas's net.
std::optional<NodeHit> clickedNodePort(const Math::DoublePoint& p, const Document::Document& doc,
                                       const Document::ActiveCanvas& canvas);
// The same node, without looking at the palette.
std::optional<int> clickedNode(const Math::DoublePoint& p, const Document::Document& doc,
                               const Document::ActiveCanvas& canvas);
// The first control point nearer than kEDGE_CLICK_RANGE: edges ascending, vias in order.
std::optional<std::pair<int, int>> clickedVia(const Math::DoublePoint& p,
                                              const Network::Network& net);
// The first segment of the edge's polyline (from-node centre, vias, to-node centre) nearer than
// kEDGE_CLICK_RANGE, counted from 0.
std::optional<int> edgeContains(const Network::Edge& edge, const Math::DoublePoint& p,
                                const Network::Network& net);
// The first edge, ascending, that contains the point.
std::optional<int> clickedEdge(const Math::DoublePoint& p, const Network::Network& net);

// The selection as the canvas shows it: the document's selection when it lies on the canvas
// and every node, edge and control point it names is in the net; NoSelection otherwise, so a
// selection left over from a vanished item never makes a click or a paint fail.
Document::Selection liveSelection(const Document::Selection& selection,
                                  const Document::ActiveCanvas& canvas,
                                  const Network::Network& net);

// What a canvas shows of the document: its net, the nodes of the net in the rule's mapping (left
// numbers for a left-hand side, right numbers for a right-hand side, none for the main net) and
// the live selection. A rule side whose rule is gone shows an empty net.
struct CanvasView {
    Network::Network net;
    std::vector<int> mapping;
    Document::Selection selection;
};
CanvasView canvasView(const Document::Document& doc, const Document::ActiveCanvas& canvas);

// The part of the plane, in centimetres, that a canvas reaches to show a net: the canvas size
// from (0, 0), grown to kNODE_RADIUS around every node and control point, negative coordinates
// included. Coordinates that are not finite are left out. O(n) in the nodes and control points.
struct Reach {
    Math::DoublePoint topLeft;
    Math::DoublePoint bottomRight;
    bool operator==(const Reach&) const = default;
};
Reach canvasReach(const Network::Network& net, const Network::CanvasSize& size);

// The reach of a net's nodes and control points alone (none when it has no finite one), kept
// with the net it holds for.
struct KeptReach {
    bool valid = false;
    Network::Network net;
    std::optional<Reach> points;
};
// The same reach, from the kept one when net was made from its net by a few edits: O(k log n)
// for k changed records, unless a changed record lay on the kept reach's rim, which looks at the
// whole net again. kept then holds for net.
Reach canvasReach(const Network::Network& net, const Network::CanvasSize& size, KeptReach& kept);

// ---------------------------------------------------------------------------------------------
// Text blocks: a text of one or more lines placed around an anchor in centimetres. The block is
// always centred horizontally on the anchor; the horizontal alignment places the lines inside
// it, the vertical one says where the anchor lies on the block.

enum class Horizontal { LeftJ, CentreJ, RightJ };
enum class Vertical { TopJ, MiddleJ, BottomJ };
struct Justify {
    Horizontal horizontal = Horizontal::CentreJ;
    Vertical vertical = Vertical::MiddleJ;
    bool operator==(const Justify&) const = default;
};

// The lines of the text as a canvas shows them (Common::shownText: a very long line or text is
// cut with an ellipsis): a final line break adds no empty line; "" has no line. Every text block
// is measured and drawn through it.
std::vector<std::string> textLines(const std::string& text);

// Width and height in centimetres.
struct Extent {
    double w = 0.0;
    double h = 0.0;
    bool operator==(const Extent&) const = default;
};
// The widest line's width and the sum of the lines' heights, each line measured in pixels by
// measure; (0, 0) for "".
Extent measureText(const CommonIO::Size& ppi, const Shape::MeasureText& measure,
                   const std::string& text);
// One text step per line, with the options.
std::vector<Shape::DrawStep> textBlockSteps(const CommonIO::Size& ppi,
                                            const Shape::MeasureText& measure,
                                            const Math::DoublePoint& anchor,
                                            const std::string& text, const Justify& justify,
                                            const Shape::DrawOptions& options);
// The block at the anchor moved down by dy; with box, first a box in labelBackgroundColor with
// 0.2 cm margins left and right and 0.02 cm below the text (the outline in the current pen).
std::vector<Shape::DrawStep> annotationSteps(const CommonIO::Size& ppi,
                                             const Shape::MeasureText& measure, double dy, bool box,
                                             const std::string& text,
                                             const Math::DoublePoint& anchor,
                                             const Justify& justify,
                                             const Shape::DrawOptions& options);
// The rectangle with corner (x, y) and size (w, h) in centimetres, each value converted on its
// own; a negative size spans from the corner backwards.
Shape::DrawStep logicalRectStep(const CommonIO::Size& ppi, double x, double y, double w, double h,
                                const Shape::DrawOptions& options);
// A solid brush of the colour.
Shape::DrawOptions solidFill(const Colors::Colour& colour);

// ---------------------------------------------------------------------------------------------
// Edges

// Where an edge is drawn, from the centre F of its from-port through the vias to the centre T
// of its to-port: the line from the rim of F's disc to the rim of T's, the two arrowheads (each a
// V of arm, tip, arm whose tip lies 0.3 cm beyond the port's rim), and the anchor of its texts.
struct EdgeShape {
    std::vector<Math::DoublePoint> line;
    std::array<Math::DoublePoint, 3> fromArrow;
    std::array<Math::DoublePoint, 3> toArrow;
    Math::DoublePoint anchor;
};
EdgeShape edgeShape(const Math::DoublePoint& from, const std::vector<Math::DoublePoint>& vias,
                    const Math::DoublePoint& to);
// The anchor of an edge's texts: its middle via (of an even number, the one nearer the from
// end), or without vias the midpoint of the drawn line's two ends.
Math::DoublePoint edgeLabelAnchor(const Math::DoublePoint& start,
                                  const std::vector<Math::DoublePoint>& vias,
                                  const Math::DoublePoint& end);

// ---------------------------------------------------------------------------------------------
// Painting a canvas

class ItemTexts;
struct ItemIndex;
class ShownInfos;

// Where the steps go: drawn at once, in order, so what was drawn before a failure stays.
class Target {
  public:
    virtual ~Target() = default;
    virtual void draw(const std::vector<Shape::DrawStep>& steps) = 0;
    // Steps of one primitive kind with equal options, drawn as one path: pixels that several of
    // them cover are painted once. One after the other where the target has no paths.
    virtual void drawPath(const std::vector<Shape::DrawStep>& steps) { draw(steps); }
    // Whether drawPath draws one path, so that grouping lines saves work.
    virtual bool drawsPaths() const { return false; }
    // The extent in pixels of one line of text in the canvas font.
    virtual CommonIO::Size measure(const std::string& text) = 0;
    // The pixels that can be seen: items that cannot change one of them are left out. All
    // items are drawn when there is none.
    virtual std::optional<Shape::PixelRect> visibleArea() { return std::nullopt; }
    // The pen width of steps that set none.
    virtual int basePenWidth() { return 1; }
    // The text extents of the items, kept from one paint to the next; none when measured anew.
    virtual ItemTexts* keptTexts() { return nullptr; }
    // What the last whole look at a net found, kept from one paint to the next; none when
    // every paint looks at all items.
    virtual ItemIndex* keptIndex() { return nullptr; }
    // The printed infos, kept from one paint to the next; none when printed anew.
    virtual ShownInfos* keptInfos() { return nullptr; }
};

// What one canvas shows.
struct Scene {
    const InfoKind::InfoKind& nodeKind;
    const InfoKind::InfoKind& edgeKind;
    const Network::Network& net;
    const Palette::Palette& palette;
    const Document::Selection& selection;  // already the one of this canvas
    const std::vector<int>& mapping;       // the net's nodes in the rule's mapping, in order
    const DisplayOptions::DP& options;
};

// Every edge, the selected edge or control points, every node, the selected nodes and port,
// the rubber band; all at the screen resolution ppi. Raises "Inexistent port", "No symbol
// definition", "inexistent port" or the net's failure for a missing number; what was drawn
// before stays on the target. Only the items that can change a pixel of the target's visible
// area are drawn: O(n + e) cheap tests, then the steps of those items. On a target with paths,
// the lines of edges go out as a few paths (those lying in one span of tiles as one), then the
// edges' texts.
void paintCanvas(const CommonIO::Size& ppi, const Scene& scene, Target& target);
// One edge with its arrowheads and, as the display options say, its label and info. The
// options apply to its line and arrowheads.
void paintEdge(const CommonIO::Size& ppi, const Scene& scene, Target& target, int number,
               const Network::Edge& edge, const Shape::DrawOptions& options);
// One node: the symbol's shape and ports with the options, then its name, info and mapping
// number as the display options and the mapping say.
void paintNode(const CommonIO::Size& ppi, const Scene& scene, Target& target, int number,
               const Shape::DrawOptions& options);
// A violet disc of radius kEDGE_CLICK_RANGE on the control point.
Shape::DrawStep controlPointStep(const CommonIO::Size& ppi, const Network::Edge& edge, int via,
                                 const Shape::DrawOptions& options);

// "Exception while drawing: " and the failure's text, its lines stacked from the pixel point
// topLeft down, in the current text colour.
std::vector<Shape::DrawStep> failureSteps(const Shape::MeasureText& measure,
                                          const Math::IntPoint& topLeft,
                                          const std::string& failure);

// The pixels that the primitive covers with a pen of width 0 (a text by the extent measure
// gives); a rectangle of a negative size is turned round.
Shape::PixelRect primitiveBounds(const Shape::Primitive& primitive,
                                 const Shape::MeasureText& measure);
// The two rectangles share a pixel.
bool intersects(const Shape::PixelRect& a, const Shape::PixelRect& b);

}  // namespace NetworkView
