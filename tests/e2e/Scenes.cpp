/*
 * Draws symbols, rules and nets by clicking in a running editor, and counts pieces of its output.
 * The palette must be filled first, in the order A, B, N, since nodes are chosen by their place in
 * it. Nodes are put down by Shift-click; edges then join the points where the ports must lie,
 * worked out from the screen's resolution. Adding a node or an edge waits for the canvas to change
 * before the next input goes out.
 */
#include "Scenes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace e2e {

namespace {

// Half a centimetre on the screen: the offset of every port of A, B and N.
int halfCm(const Editor& editor) {
    // Ports are placed in centimetres, clicks in pixels: at 96 pixels an inch this is 0.5 * 96 /
    // 2.54 = 18.9, rounded to 19.
    return int(std::lround(0.5 * editor.desktop().ppi() / 2.54));
}
// The interface agent's port lies a quarter of a centimetre below its centre.
int quarterCm(const Editor& editor) {
    return int(std::lround(0.25 * editor.desktop().ppi() / 2.54));
}

Point left(Point p, int d) {
    return {p.x - d, p.y};
}
Point right(Point p, int d) {
    return {p.x + d, p.y};
}
Point below(Point p, int d) {
    return {p.x, p.y + d};
}
Point above(Point p, int d) {
    return {p.x, p.y - d};
}

void addNode(Editor& editor, Canvas c, int symbol, Point at) {
    // The symbol comes first, because the Shift-click puts down whichever one the palette has
    // chosen.
    editor.chooseSymbol(symbol);
    EXPECT_TRUE(editor.canvasChanges(c, [&] { editor.clickCanvas(c, at, {"shift"}); }))
        << "no node at " << at.x << "," << at.y;
}

// A port selected by a plain click, then the other port Shift-clicked.
void addEdge(Editor& editor, Canvas c, Point from, Point to) {
    // This click stays outside the watched action: the picture to compare with is taken after it,
    // so that the selection is not mistaken for the new edge.
    editor.clickCanvas(c, from);
    EXPECT_TRUE(editor.canvasChanges(c, [&] { editor.clickCanvas(c, to, {"shift"}); }))
        << "no edge from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
}

}  // namespace

// The chain stops at the first failed dialog; a symbol left out would shift the palette places of
// those after it.
bool defineSymbols(Editor& editor, bool withN) {
    return editor.createSymbol("A", "A", kPortsOfA) && editor.createSymbol("B", "B", kPortsOfB) &&
           (!withN || editor.createSymbol("N", "N", kPortsOfN));
}

namespace {
const Point i1{30, 50}, b{110, 100}, a{210, 100}, i2{270, 50};
}

void drawPairLhs(Editor& editor) {
    const int d = halfCm(editor), q = quarterCm(editor);
    addNode(editor, Canvas::Lhs, kInterface, i1);
    addNode(editor, Canvas::Lhs, kB, b);
    addNode(editor, Canvas::Lhs, kA, a);
    addNode(editor, Canvas::Lhs, kInterface, i2);
    // B.y is B's left port and A.x is A's right one. At 96 pixels an inch the middle edge runs
    // from (129, 100) to (191, 100).
    addEdge(editor, Canvas::Lhs, below(i1, q), left(b, d));
    addEdge(editor, Canvas::Lhs, right(b, d), left(a, d));
    addEdge(editor, Canvas::Lhs, right(a, d), below(i2, q));
}

void drawWireRule(Editor& editor) {
    const int q = quarterCm(editor);
    drawPairLhs(editor);
    const Point j1{60, 100}, j2{220, 100};
    addNode(editor, Canvas::Rhs, kInterface, j1);
    addNode(editor, Canvas::Rhs, kInterface, j2);
    addEdge(editor, Canvas::Rhs, below(j1, q), below(j2, q));

    for (auto [l, r] : {std::pair{i1, j1}, std::pair{i2, j2}}) {
        // The port selected here is the one that the Shift-click on the other canvas maps, so the
        // left side must be clicked first.
        editor.clickCanvas(Canvas::Lhs, below(l, q));
        EXPECT_TRUE(editor.canvasChanges(Canvas::Rhs, [&] {
            editor.clickCanvas(Canvas::Rhs, below(r, q), {"shift"});
        })) << "no mapping";
    }
}

bool removeRule(Editor& editor, int index) {
    Desktop& desktop = editor.desktop();
    editor.focus();
    // Rows count from 0: the second rule lies at 268 + 1 * 21 = 289.
    const Point item{layout::firstRule.x, layout::firstRule.y + index * layout::treeRowHeight};
    const Rect screen = editor.screenRect({item.x, item.y, 120, 60});
    const Picture before = desktop.settled(screen);
    editor.click(item, {}, 3);
    // The popup opens at the pointer and holds "Rename rule" and "Remove rule".
    if (!desktop.waitChange(before)) return false;
    desktop.key("Down Down Return");
    Window ask = editor.waitDialog("Rule deletion");
    if (!ask.id) return false;
    desktop.focus(ask);
    desktop.key("alt+y");
    return editor.waitDialogGone("Rule deletion");
}

void drawChain(Editor& editor, int pairs) {
    const int d = halfCm(editor);
    const int y = 45, step = 95;
    const Point n1{40, y + 45};
    addNode(editor, Canvas::Net, kN, n1);
    Point last = above(n1, d);  // the port that the next B.y joins
    for (int i = 0; i < pairs; ++i) {
        const Point b{120 + 2 * i * step, y}, a{120 + (2 * i + 1) * step, y};
        addNode(editor, Canvas::Net, kB, b);
        addNode(editor, Canvas::Net, kA, a);
        addEdge(editor, Canvas::Net, last, left(b, d));
        addEdge(editor, Canvas::Net, right(b, d), left(a, d));
        last = right(a, d);
    }
    // Two pairs stand at x = 120, 215, 310 and 405, and this N at 480. With no pairs it stands at
    // 100 and is joined straight to the first N.
    const Point n2{120 + 2 * pairs * step - 20, y + 45};
    addNode(editor, Canvas::Net, kN, n2);
    addEdge(editor, Canvas::Net, last, above(n2, d));
}

// A failed assertion leaves only this function, so the caller has to look for a fatal failure
// itself.
void drawSystem(Editor& editor, int pairs) {
    ASSERT_TRUE(defineSymbols(editor, true));
    editor.focus();
    editor.click(layout::addRule);
    drawWireRule(editor);
    // The empty "Rule 1" would stop every reduction that tries it.
    ASSERT_TRUE(removeRule(editor, 0));
    drawChain(editor, pairs);
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    // Going on by one character counts overlapping places too: "aa" occurs twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace e2e
