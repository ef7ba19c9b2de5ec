/*
 * Checks how a functional term becomes an interaction net, from single joins up to whole
 * translations. The lower steps come first: joining ports, placing agents, erasing unused
 * variables and splitting a variable's port among several uses. The translation tests then run all
 * of these from a start net of two agents and compare nodes, edges and positions. Node and edge
 * numbers follow the order of creation, so the expected texts also fix the order in which the
 * translation works. Iterators need their names and matching palette symbols made beforehand from
 * the skeletons of a term.
 */
#include <gtest/gtest.h>

#include "Common.h"
#include "Functional/IteratorSymbols.h"
#include "Functional/NetBuilding.h"
#include "Functional/Sharing.h"
#include "Functional/Translation.h"
#include "FunctionalNetTestUtil.h"
#include "TokenPassingPalette.h"

namespace {

using namespace Functional::Compiler;
using namespace Functional::Language;
using functionalTest::at;
using functionalTest::edgesOf;
using functionalTest::failure;
using functionalTest::nodesOf;
using functionalTest::term;
using Net = Network::Network;

// Built on the first call and then shared by all tests, which only read it.
const Palette::Palette& pal() {
    static const Palette::Palette p = tokenPassing::palette();
    return p;
}

// Agents of the symbols in order, numbered from 1, at the given positions.
Net agents(const std::vector<std::pair<std::string, Math::DoublePoint>>& list,
           const Palette::Palette& palette = pal()) {
    Net net = Network::empty();
    for (const auto& [symbol, position] : list) {
        // Adding and placing return new nets, so each result has to be carried on into the next
        // round.
        auto [n, added] = Network::addNode(symbol, palette, net);
        net = Network::setNodePosition(n, position, added);
    }
    return net;
}

TEST(FunctionalNetBuilding, JoinPortsChecksSymbolsAndPorts) {
    Net net = agents({{"lambda", {0, 0}}, {"True", {1, 1}}, {"Succ", {2, 2}}});
    Net joined = joinPorts(pal(), {1, "lambda", "res"}, {2, "True", "res"}, net);
    EXPECT_EQ(edgesOf(joined), "1.res>2.res");
    // The res port of agent 2 is already taken by the first join, so the second leaves the net as
    // it is.
    EXPECT_EQ(joinPorts(pal(), {1, "lambda", "body"}, {2, "True", "res"}, joined), joined);

    // A port reference carries its agent's symbol as well as its number. Agent 1 is a lambda, so
    // calling it True is refused before any edge is made.
    EXPECT_EQ(failure([&] {
                  joinPorts(pal(), {1, "True", "res"}, {2, "True", "res"}, net);
              }),
              "Shapes do not coincide.");
    EXPECT_EQ(failure([&] {
                  joinPorts(pal(), {1, "lambda", "var"}, {3, "Succ", "body"}, net);
              }),
              "Port \"body\" do not exist in symbol \"Succ\".");
    EXPECT_EQ(failure([&] {
                  joinPorts(pal(), {1, "lambda", "foo"}, {3, "Succ", "body"}, net);
              }),
              "Port \"foo\" do not exist in symbol \"lambda\".");
    // The net may hold a symbol that the palette lacks; the join is then refused because no ports
    // can be looked up.
    Net unknown = agents({{"Mystery", {0, 0}}, {"True", {0, 0}}});
    EXPECT_EQ(failure([&] {
                  joinPorts(pal(), {2, "True", "res"}, {1, "Mystery", "x"}, unknown);
              }),
              "No ports.");
}

TEST(FunctionalNetBuilding, PlacingJoiningVariablesAndErasing) {
    Net net = agents({{"lambda", {1, 2}}, {"Cons", {3, 4}}, {"Succ", {5, 6}}});
    // The offset is added to the position of the referenced agent, not to that of its port. From
    // Cons at (3,4), the offset (-1.5,1) leads to (1.5,5).
    EXPECT_EQ(at(placeRelative(3, {0.0, 0.0}, {1, "lambda", "res"}, net), 3), "(1,2)");
    EXPECT_EQ(at(placeRelative(3, {-1.5, 1.0}, {2, "Cons", "res"}, net), 3), "(1.5,5)");

    // Adds a symbol whose variable ports are named by a branch letter, an underscore and the
    // variable.
    Palette::Palette withIter = Palette::join(
        pal(),
        Palette::Palette({tokenPassing::symbol(
            "It", "It", Colors::orange,
            {tokenPassing::up("res"), tokenPassing::down("c_h"), tokenPassing::down("c_xs")})}));
    Net it = agents({{"It", {0, 0}}, {"lambda", {0, 0}}, {"Cons", {0, 0}}}, withIter);
    VarMap map{{"h", {2, "lambda", "var"}}, {"xs", {3, "Cons", "head"}}};
    // Each variable of the map is joined to the port made from the letter and its name, so xs goes
    // to c_xs. The later variable is joined first and gets the lower edge number.
    EXPECT_EQ(edgesOf(joinVariablePorts(withIter, 'c', 1, "It", map, it)),
              "1.c_xs>3.head 1.c_h>2.var");
    // Without variables nothing is joined, and the net comes back equal.
    EXPECT_EQ(joinVariablePorts(withIter, 'c', 1, "It", {}, it), it);

    // Each unused variable port gets its own Erase agent, again starting with the last entry: b
    // takes agent 4 and a takes 5. An Erase sits at its owner's position with y lowered by 1, so
    // Succ at (5,6) gives (5,5).
    Net erased = eraseAll(pal(), {{"a", {1, "lambda", "var"}}, {"b", {3, "Succ", "arg"}}}, net);
    EXPECT_EQ(nodesOf(erased), "1:lambda 2:Cons 3:Succ 4:Erase 5:Erase");
    EXPECT_EQ(edgesOf(erased), "3.arg>4.down 1.var>5.down");
    EXPECT_EQ(at(erased, 4), "(5,5)");
    EXPECT_EQ(at(erased, 5), "(1,1)");
}

TEST(FunctionalSharing, CopyTreesAreBalancedAndNumberedInOrder) {
    Net net = agents({{"lambda", {2, 2}}});
    const PortRef x{1, "lambda", "var"};
    // Zero uses are an error here, since unused ports are the business of eraseAll. One use needs
    // no copy agent and returns the port itself.
    EXPECT_EQ(failure([&] { copyPointInNet(pal(), net, 0, x); }),
              "Internal Error in copyPointInNet");
    auto [same, one] = copyPointInNet(pal(), net, 1, x);
    EXPECT_EQ(same, net);
    EXPECT_EQ(one, std::vector<PortRef>{x});

    // A port with k uses takes k - 1 copy agents. Three uses split into one on fst_target and two
    // below snd_target; four split evenly.
    auto [three, uses3] = copyPointInNet(pal(), net, 3, x);
    EXPECT_EQ(nodesOf(three), "1:lambda 2:copy 3:copy");
    EXPECT_EQ(edgesOf(three), "1.var>2.src 2.snd_target>3.src");
    EXPECT_EQ(uses3, (std::vector<PortRef>{{2, "copy", "fst_target"},
                                           {3, "copy", "fst_target"},
                                           {3, "copy", "snd_target"}}));
    // Each copy agent is placed at (-1.5,1) from the one it hangs on: from (2,2) to (0.5,3), then
    // to (-1,4).
    EXPECT_EQ(at(three, 2), "(0.5,3)");
    EXPECT_EQ(at(three, 3), "(-1,4)");

    auto [four, uses4] = copyPointInNet(pal(), net, 4, x);
    EXPECT_EQ(edgesOf(four), "1.var>2.src 2.fst_target>3.src 2.snd_target>4.src");
    EXPECT_EQ(uses4, (std::vector<PortRef>{{3, "copy", "fst_target"},
                                           {3, "copy", "snd_target"},
                                           {4, "copy", "fst_target"},
                                           {4, "copy", "snd_target"}}));
    // Both hang on agent 2 and use the same offset, so they lie on top of each other.
    EXPECT_EQ(at(four, 3), at(four, 4));
}

TEST(FunctionalSharing, ShareContextSplitsTheContext) {
    Net net = agents({{"lambda", {0, 0}}, {"lambda", {0, 0}}, {"lambda", {0, 0}}});
    const PortRef a{1, "lambda", "var"}, b{2, "lambda", "var"}, c{3, "lambda", "var"};
    // No variable shared: the net stays, each term gets its restriction.
    auto [n1, ctx1] =
        shareContext(pal(), {term("a"), term("(b c) b")}, {{"a", a}, {"b", b}, {"c", c}}, net);
    EXPECT_EQ(n1, net);
    ASSERT_EQ(ctx1.size(), 2u);
    EXPECT_EQ(ctx1[0], (VarMap{{"a", a}}));
    EXPECT_EQ(ctx1[1], (VarMap{{"b", b}, {"c", c}}));

    // b and a both shared: a's copy agent comes first.
    auto [n2, ctx2] = shareContext(pal(), {term("b a"), term("a b")}, {{"a", a}, {"b", b}}, net);
    EXPECT_EQ(nodesOf(n2), "1:lambda 2:lambda 3:lambda 4:copy 5:copy");
    EXPECT_EQ(edgesOf(n2), "1.var>4.src 2.var>5.src");
    EXPECT_EQ(ctx2[0],
              (VarMap{{"a", {4, "copy", "fst_target"}}, {"b", {5, "copy", "fst_target"}}}));
    EXPECT_EQ(ctx2[1],
              (VarMap{{"a", {4, "copy", "snd_target"}}, {"b", {5, "copy", "snd_target"}}}));

    // Each variable of the context must occur in at least one of the terms. Here b occurs in none,
    // which asks for zero copies and throws.
    EXPECT_EQ(failure([&] {
                  shareContext(pal(), {term("a"), term("a")}, {{"a", a}, {"b", b}}, net);
              }),
              "Internal Error in copyPointInNet");
}

// The fixed start of each translation: two agents without an edge, so the first agent a
// translation adds has number 3.
Net startOfTwo() {
    return agents({{"interface", {15.0, 0.01}}, {"evaluation", {15.0, 1.03}}});
}

Net translate(const std::string& text, const IterNames& names = {},
              const Palette::Palette& palette = pal()) {
    // The term is attached to the evaluation agent's arg port with an empty context, so the text
    // must have no free variables apart from those inside an iterator's own symbol.
    return translateTerm(palette, names, {2, "evaluation", "arg"}, {0.0, 1.6}, term(text), {},
                         startOfTwo());
}

TEST(FunctionalTranslation, ConstantsVariablesAndAbstractions) {
    Net tt = translate("tt");
    EXPECT_EQ(nodesOf(tt), "1:interface 2:evaluation 3:True");
    EXPECT_EQ(edgesOf(tt), "2.arg>3.res");
    // The evaluation agent is at y = 1.03 and the given offset is 1.6, which makes 2.63.
    EXPECT_EQ(at(tt, 3), "(15,2.63)");

    Net id = translate("[x]x");
    EXPECT_EQ(nodesOf(id), "1:interface 2:evaluation 3:lambda");
    EXPECT_EQ(edgesOf(id), "2.arg>3.res 3.body>3.var");
    // This edge starts and ends at the same lambda, and one intermediate point gives it its bend.
    EXPECT_EQ(id.lookupEdge(2)->edgeVia.size(), 1u);

    // An unused binder gets its Erase agent before the body is translated, so Erase is 4 and True
    // is 5. From the lambda at (15,2.63) they are placed at (-1,1) and (1,1.2).
    Net k = translate("[x]tt");
    EXPECT_EQ(nodesOf(k), "1:interface 2:evaluation 3:lambda 4:Erase 5:True");
    EXPECT_EQ(edgesOf(k), "2.arg>3.res 4.down>3.var 3.body>5.res");
    EXPECT_EQ(at(k, 4), "(14,3.63)");
    EXPECT_EQ(at(k, 5), "(16,3.83)");

    // Two uses of x inside one application are shared when the application splits its context. The
    // application agent is created first, then the copy, whose fst_target serves the function and
    // snd_target the argument.
    Net dup = translate("[x](x x)");
    EXPECT_EQ(nodesOf(dup), "1:interface 2:evaluation 3:lambda 4:beforeApplication 5:copy");
    EXPECT_EQ(edgesOf(dup),
              "2.arg>3.res 3.body>4.res 3.var>5.src 4.arg>5.snd_target 4.func>5.fst_target");
    EXPECT_EQ(at(dup, 4), "(16,3.83)");
    EXPECT_EQ(at(dup, 5), "(13.5,3.63)");

    // The tail is translated before the head, which is why Nil is 4 and Succ is 5. They are placed
    // five units to the right and left of Cons, and Zero one further along y than Succ.
    Net nums = translate("cons(suc(0),nil)");
    EXPECT_EQ(nodesOf(nums), "1:interface 2:evaluation 3:Cons 4:Nil 5:Succ 6:Zero");
    EXPECT_EQ(edgesOf(nums), "2.arg>3.res 3.tail>4.res 3.head>5.res 5.arg>6.res");
    EXPECT_EQ(at(nums, 4), "(20,3.63)");
    EXPECT_EQ(at(nums, 5), "(10,3.63)");
    EXPECT_EQ(at(nums, 6), "(10,4.63)");
}

TEST(FunctionalTranslation, FailuresNameTheirCause) {
    // The message lists the names of the context in sorted order, although b is given before a.
    EXPECT_EQ(failure([] {
                  translateTerm(
                      pal(), {}, {2, "evaluation", "arg"}, {0, 0}, term("y"),
                      {{"b", {1, "interface", "interface"}}, {"a", {1, "interface", "interface"}}},
                      startOfTwo());
              }),
              "Internal Error: variable \"y\" is not in context [\"a\",\"b\"]");
    // The list of names is empty, so the lookup of the skeleton fails and the message shows the
    // full term.
    EXPECT_EQ(failure([] { translate("iterbool(tt,ff,tt)"); }),
              "Internal Error: symbol iterbool(tt,ff,tt)not found in list of symbol's names.");
    Palette::Palette noLambda = Palette::deleteShape("lambda", pal());
    EXPECT_EQ(failure([&] { translate("[x]x", {}, noLambda); }), "No ports.");
    // Variable c occurs in neither part of the application. Splitting the context comes before
    // translating the parts, so this is reported and not the missing b.
    EXPECT_EQ(failure([] {
                  translateTerm(
                      pal(), {}, {2, "evaluation", "arg"}, {0, 0}, term("a b"),
                      {{"a", {1, "interface", "interface"}}, {"c", {1, "interface", "interface"}}},
                      startOfTwo());
              }),
              "Internal Error in copyPointInNet");
}

// Each named iterator needs two symbols, one per agent type. The computational one is named with a
// leading ^, so the two do not clash in the palette.
Palette::Palette withIterators(const IterNames& names) {
    std::vector<Palette::Symbol> symbols;
    for (const auto& pair : names) {
        symbols.push_back(makeIteratorSymbol(AgentType::Syntactical, pair));
        symbols.push_back(makeIteratorSymbol(AgentType::Computational, pair));
    }
    return Palette::join(pal(), Palette::Palette(symbols));
}

TEST(FunctionalTranslation, IteratorsJoinTheirBranchVariables) {
    // The names come from an iterator with the argument b, yet they serve the term below with the
    // argument ff.
    IterNames closed = giveNames(listIteratorSymbols(term("iterbool(tt,ff,b)")));
    Net plain = translate("iterbool(tt,ff,ff)", closed, withIterators(closed));
    // Only the argument becomes an agent. The branches tt and ff stay in the iterator's symbol and
    // add no nodes.
    EXPECT_EQ(nodesOf(plain), "1:interface 2:evaluation 3:Iter_1 4:False");
    EXPECT_EQ(edgesOf(plain), "2.arg>3.res 3.arg>4.res");
    // The argument is placed 1.5 from the iterator: 2.63 + 1.5 = 4.13.
    EXPECT_EQ(at(plain, 4), "(15,4.13)");

    // y is used by the argument and the true branch: one copy, the argument takes fst_target.
    const std::string text = "[y]iterbool(y,ff,y)";
    IterNames names = giveNames(listIteratorSymbols(term(text)));
    Net shared = translate(text, names, withIterators(names));
    EXPECT_EQ(nodesOf(shared), "1:interface 2:evaluation 3:lambda 4:Iter_1 5:copy");
    EXPECT_EQ(edgesOf(shared),
              "2.arg>3.res 3.body>4.res 3.var>5.src 4.v_y>5.snd_target 4.arg>5.fst_target");

    // The lookup ignores the argument: another argument finds the same name.
    Net other = translateTerm(withIterators(closed), closed, {2, "evaluation", "arg"}, {0, 1.6},
                              term("iterbool(tt,ff,tt)"), {}, startOfTwo());
    EXPECT_EQ(nodesOf(other), "1:interface 2:evaluation 3:Iter_1 4:True");
}

TEST(FunctionalIteratorSymbols, PortsShapesAndNames) {
    // Lists name and offset in the order of the symbol's ports. The x offset is rounded, as
    // computed steps such as -0.7 need not be exact.
    auto ports = [](const Palette::Symbol& s) {
        std::string out;
        for (const auto& p : s.description.ports) {
            std::ostringstream o;
            o << p.name << "(" << std::round(p.offset.x * 1000) / 1000 << "," << p.offset.y << ") ";
            out += o.str();
        }
        return out;
    };
    const std::pair<FuncLang, std::string> plain{IterBool(TT(), FF(), eVar()), "B"};
    Palette::Symbol syn = makeIteratorSymbol(AgentType::Syntactical, plain);
    Palette::Symbol comp = makeIteratorSymbol(AgentType::Computational, plain);
    EXPECT_EQ(syn.name, "B");
    EXPECT_EQ(comp.name, "^B");
    // The principal port comes first: res for the syntactical agent, arg for the computational
    // one.
    EXPECT_EQ(ports(syn), "res(0,-1) arg(0,0.3) ");
    EXPECT_EQ(ports(comp), "arg(0,0.3) res(0,-1) ");
    const Shape::ShapeStyle red{1, Colors::licorice, Colors::lightRed};
    // The label is the plain name in both shapes; the leading ^ belongs only to the symbol's name.
    EXPECT_EQ(comp.description.shape, (Shape::Shape{Shape::TextInEllipse{red, "B"}}));
    EXPECT_EQ(syn.description.shape,
              (Shape::Shape{Shape::Composite{
                  {Shape::Shape{Shape::Polygon{red, {{0.0, -1.0}, {-1.0, 0.3}, {1.0, 0.3}}}},
                   Shape::Shape{Shape::Text{Shape::defaultShapeStyle(), "B"}}}}}));
    EXPECT_EQ(syn.description.info, std::nullopt);

    // Only free variables of a branch get a port, so the bound x has none. Variables of the first
    // branch go to the left with its letter, those of the second to the right.
    const std::pair<FuncLang, std::string> nat{IterNat("x", term("f x"), term("y"), eVar()), "N"};
    EXPECT_EQ(ports(makeIteratorSymbol(AgentType::Syntactical, nat)),
              "res(0,-1) s_f(-1,0.3) arg(0,0.3) z_y(1,0.3) ");
    // Several variables move inward from the edge in steps of 0.3: -1, -0.7, -0.4 on the left and
    // 1, 0.7, 0.4 on the right. The same variable in both branches gets a port for each.
    const std::pair<FuncLang, std::string> three{IterBool(term("(a b) c"), term("(a b) c"), eVar()),
                                                 "T"};
    EXPECT_EQ(ports(makeIteratorSymbol(AgentType::Computational, three)),
              "arg(0,0.3) v_a(-1,0.3) v_b(-0.7,0.3) v_c(-0.4,0.3) res(0,-1) f_a(1,0.3) "
              "f_b(0.7,0.3) f_c(0.4,0.3) ");
    // Both binders cover cons(h,t), so the first branch adds no port and only n_q remains.
    const std::pair<FuncLang, std::string> list{
        IterList("h", "t", term("cons(h,t)"), term("q"), eVar()), "L"};
    EXPECT_EQ(ports(makeIteratorSymbol(AgentType::Syntactical, list)),
              "res(0,-1) arg(0,0.3) n_q(1,0.3) ");

    EXPECT_EQ(failure([] {
                  makeIteratorSymbol(AgentType::Syntactical, {TT(), "X"});
              }),
              "unexpected case");
    // An iterator that still has its argument is refused like any other term; the last field must
    // be the empty variable.
    EXPECT_EQ(failure([] {
                  makeIteratorSymbol(AgentType::Syntactical, {term("iterbool(a,b,c)"), "X"});
              }),
              "unexpected case");
}

}  // namespace
