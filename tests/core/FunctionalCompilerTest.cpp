/*
 * Checks by exact comparison what compiling a term yields: the net, the symbols and rules appended
 * to the template, and the messages of refusals. Whole compilations run against one shared by-name
 * template; the later tests build a palette from that template plus the iterators' generated
 * symbols and call the rule makers directly. Nets are compared as text listing node numbers with
 * symbols and edges in order. A change in the order in which nodes, edges or rules are added
 * therefore fails here even if the resulting net reduces to the same value.
 */
#include <gtest/gtest.h>

#include "Common.h"
#include "CommonUIRuleWizard.h"
#include "CommonUIWizardChoice.h"
#include "Functional/Compiler.h"
#include "Functional/InterfaceIDs.h"
#include "Functional/IteratorRules.h"
#include "Functional/IteratorSymbols.h"
#include "Functional/TokenRules.h"
#include "FunctionalNetTestUtil.h"
#include "TokenPassingTemplate.h"

namespace {

using namespace Functional::Compiler;
using namespace Functional::Language;
using functionalTest::at;
using functionalTest::edgesOf;
using functionalTest::failure;
using functionalTest::nodesOf;
using functionalTest::term;

// Built on the first call and then shared by the tests through a const reference. Tests that need
// another palette, net or selection derive a new document from it.
const Document::Document& templ() {
    static const Document::Document d = tokenPassing::templateDocument(CallBy::Name);
    return d;
}

// Parses the text and compiles it with default-constructed infos. The names must cover the
// iterators in the text, since nothing here generates them; the strategy is passed separately from
// the template, so a test can combine a by-name template with another strategy.
Document::Document compiled(const std::string& text, const IterNames& names,
                            const Document::Document& t = templ(), CallBy strategy = CallBy::Name) {
    return compile({}, {}, {}, strategy, term(text), names, t);
}

// Drops as many leading names as the template has rules. This relies on the compiler keeping the
// template's rules first and appending its own; a document with fewer rules than the template
// would make the range invalid.
std::vector<std::string> addedRules(const Document::Document& doc) {
    auto names = INRules::rulesNames(doc.docRules);
    return std::vector<std::string>(names.begin() + templ().docRules.size(), names.end());
}

// Puts one symbol with a single res port into the palette for each given name, joined with the
// template, so that these names are already taken when the compiler wants to generate them.
Document::Document withSymbols(const std::vector<std::string>& names) {
    std::vector<Palette::Symbol> symbols;
    for (const auto& n : names)
        symbols.push_back(tokenPassing::symbol(n, n, Colors::orange, {tokenPassing::up("res")}));
    return Document::joinPalette(Palette::Palette(symbols), templ());
}

TEST(FunctionalCompile, RefusalsOfStrategyAndNames) {
    // An iterator symbol is an iterator term with eVar() in the place of its argument, so
    // iterators differing only in their argument share one name.
    const IterNames named{{IterBool(TT(), FF(), eVar()), "Iter_1"}};
    // The name clashes here as well, yet the strategy is what gets reported: the strategy is
    // checked before the names.
    EXPECT_EQ(failure([&] {
                  compiled("iterbool(tt,ff,tt)", named, withSymbols({"Iter_1"}), CallBy::Need);
              }),
              "user error (unknown strategy)");
    // The caught error gives its bare message, without the "user error (...)" wrapping that the
    // text from failure carries.
    try {
        compiled("iterbool(tt,ff,tt)", named, withSymbols({"Iter_1"}));
        ADD_FAILURE();
    } catch (const Common::UserError& e) {
        EXPECT_EQ(e.message(),
                  "Give different names to iter symbols. This ones are already in use:\nIter_1");
    }
    // The palette holds b, ^a, a, but the message lists a, ^a, b. The clashes follow the order of
    // the generated symbols, each name followed by its ^ form, and a clash of the ^ form alone
    // counts too.
    const IterNames two{{IterBool(TT(), FF(), eVar()), "a"}, {IterBool(FF(), TT(), eVar()), "b"}};
    EXPECT_EQ(failure([&] {
                  compiled("cons(iterbool(tt,ff,tt),iterbool(ff,tt,tt))", two,
                           withSymbols({"b", "^a", "a"}));
              }),
              "user error (Give different names to iter symbols. This ones are already in "
              "use:\na, ^a and b)");
}

TEST(FunctionalCompile, ATermWithoutIteratorsKeepsTheTemplate) {
    // Gives the template a net with one True node, and below a selection of that node, to show
    // that neither is carried into the compiled document.
    Document::Document withNet = Document::setNetwork(
        Network::addNode("True", templ().docPalette, Network::empty()).second, templ());
    withNet = Document::setSelection(Document::NodeSelection{Document::Net{}, 1, {}}, withNet);
    const Document::Document doc = compiled("[x](x x)", {}, withNet);
    EXPECT_EQ(doc.docPalette, templ().docPalette);
    EXPECT_EQ(doc.docRules, templ().docRules);
    EXPECT_EQ(doc.docSelection, Document::Selection{});
    const Network::Network& net = doc.docNetwork;
    // The numbers follow the path from the root: interface, token, abstraction, application. The
    // two uses of x become one copy agent, whose src is the var port of the lambda and whose
    // targets feed func and arg.
    EXPECT_EQ(nodesOf(net), "1:interface 2:evaluation 3:lambda 4:beforeApplication 5:copy");
    EXPECT_EQ(edgesOf(net),
              "1.interface>2.res 2.arg>3.res 3.body>4.res 3.var>5.src "
              "4.arg>5.snd_target 4.func>5.fst_target");
    EXPECT_EQ(at(net, 1), "(15,0.01)");
    EXPECT_EQ(at(net, 2), "(15,1.03)");
    EXPECT_EQ(at(net, 3), "(15,2.63)");
    EXPECT_EQ(net.canvasSize(), (Network::CanvasSize{15.0, 9.0}));
    // The document passed as template still has its own net: compile returns a new document and
    // leaves its input as it was.
    EXPECT_EQ(Network::getNodeShape(withNet.docNetwork, 1), "True");
}

TEST(FunctionalCompile, GeneratedSymbolsAndRulesInOrder) {
    const std::string text = "cons(iternat([k]k,0,suc(0)),iterlist([h,t]h,nil,nil))";
    IterNames names = giveNames(listIteratorSymbols(term(text)));
    // Replaces the default names but keeps the order of the iterators, on which the order of the
    // expected rules and symbols depends.
    names[0].second = "X";
    names[1].second = "Y";
    const Document::Document doc = compiled(text, names);
    // The management rules of the iterators follow the rules of the fixed list.
    EXPECT_EQ(addedRules(doc),
              (std::vector<std::string>{"evaluation_X", "evaluation_Y", "^X_Zero", "^X_Succ",
                                        "^Y_Nil", "^Y_Cons", "T:copy_X", "T:duplicator_X",
                                        "T:Erase_X", "T:copy_Y", "T:duplicator_Y", "T:Erase_Y"}));
    auto symbolNames = Palette::shapesNames(doc.docPalette);
    const auto templateNames = Palette::shapesNames(templ().docPalette);
    // Two symbols per iterator are appended, the plain one and its ^ form, so two iterators add
    // four; the template's symbols keep their places in front.
    ASSERT_EQ(symbolNames.size(), templateNames.size() + 4);
    EXPECT_TRUE(std::equal(templateNames.begin(), templateNames.end(), symbolNames.begin()));
    EXPECT_EQ(std::vector<std::string>(symbolNames.end() - 4, symbolNames.end()),
              (std::vector<std::string>{"X", "^X", "Y", "^Y"}));
    EXPECT_EQ(generatedSymbols(names).size(), 4u);

    const IterNames one{{IterBool(TT(), FF(), eVar()), "B"}};
    EXPECT_EQ(addedRules(compiled("iterbool(tt,ff,ff)", one)),
              (std::vector<std::string>{"evaluation_B", "^B_True", "^B_False", "T:copy_B",
                                        "T:duplicator_B", "T:Erase_B"}));
    // Only the argument of the iterator appears in the net. The branches tt and ff live in the
    // rules ^B_True and ^B_False, so the single False node is the argument.
    EXPECT_EQ(nodesOf(compiled("iterbool(tt,ff,ff)", one).docNetwork),
              "1:interface 2:evaluation 3:B 4:False");
}

// Each is the rule the wizard makes in its template mode for the syntactical iterator and the
// management agent; an agent the template lacks gets none.
TEST(FunctionalCompile, IteratorManagementRulesAreTheWizardTemplates) {
    const std::string text = "iternat([x]suc(x),0,([n]n) 0)";
    const IterNames names{{listIteratorSymbols(term(text)).front(), "N"}};
    const Document::Document doc = compiled(text, names);
    for (const std::string manager : {"copy", "duplicator", "Erase"}) {
        const auto rule = INRules::findRule("T:" + manager + "_N", doc.docRules);
        ASSERT_TRUE(rule.has_value()) << manager;
        // The expected rule is made from the compiled document's palette, not the template's,
        // because N exists only after compiling.
        EXPECT_EQ(*rule, CommonUI::wizardRule({}, {}, {}, doc.docPalette, "N", manager,
                                              CommonUI::CopyLHS2RHS::DefaultRule));
    }
    // Removes the agent from the palette only; the template's rules stay. The last two rules are
    // then those for copy and Erase, with nothing in between for duplicator.
    std::vector<Palette::Symbol> withoutDuplicator;
    for (const auto& s : Palette::shapes(templ().docPalette))
        if (s.name != "duplicator") withoutDuplicator.push_back(s);
    const Document::Document lacking =
        compiled(text, names, Document::setPalette(Palette::Palette(withoutDuplicator), templ()));
    auto rules = INRules::rulesNames(lacking.docRules);
    EXPECT_EQ(std::vector<std::string>(rules.end() - 2, rules.end()),
              (std::vector<std::string>{"T:copy_N", "T:Erase_N"}));
}

// The palette a compilation with these names would work on, for calling the rule makers without
// compiling a term.
Palette::Palette paletteWith(const IterNames& names) {
    return Palette::join(templ().docPalette, Palette::Palette(generatedSymbols(names)));
}

TEST(FunctionalTokenRule, TheTokenPassesToTheArgument) {
    const IterNames names{{IterBool(TT(), FF(), eVar()), "Iter_1"}};
    const INRule::INRule rule = tokenRule({}, {}, {}, paletteWith(names), "Iter_1");
    EXPECT_EQ(rule.ruleName, "evaluation_Iter_1");
    // Nodes 1 and 2 are the two active agents, so the interface nodes of a left-hand side start at
    // 3. Here 3 is where the result is asked for and 4 is the iterator's argument.
    EXPECT_EQ(nodesOf(rule.ruleLHS), "1:evaluation 2:Iter_1 3:interface 4:interface");
    EXPECT_EQ(edgesOf(rule.ruleLHS), "1.arg>2.res 1.res>3.interface 2.arg>4.interface");
    EXPECT_EQ(nodesOf(rule.ruleRHS), "1:evaluation 2:^Iter_1 3:interface 4:interface");
    EXPECT_EQ(edgesOf(rule.ruleRHS), "1.arg>4.interface 3.interface>2.res 2.arg>1.res");
    // The two agents trade places: the token moves down to where the iterator stood, and the ^
    // form, which waits for the value, takes the token's old place. The interface node stays put.
    EXPECT_EQ(at(rule.ruleRHS, 1), at(rule.ruleLHS, 2));
    EXPECT_EQ(at(rule.ruleRHS, 2), at(rule.ruleLHS, 1));
    EXPECT_EQ(at(rule.ruleRHS, 3), at(rule.ruleLHS, 3));
    EXPECT_EQ(rule.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}}));
    EXPECT_EQ(rule.ruleRHS.lookupNode(2)->nodeName, "Node 2");

    // Free-variable ports keep their edges and numbers.
    const IterNames open{{IterBool(term("a"), FF(), eVar()), "V"}};
    const INRule::INRule withPort = tokenRule({}, {}, {}, paletteWith(open), "V");
    // The free variable a of the first branch gives the iterator a port v_a. It takes interface 4
    // and pushes the argument to 5, so the token on the right-hand side goes to 5 while v_a stays
    // on 4.
    EXPECT_EQ(edgesOf(withPort.ruleLHS),
              "1.arg>2.res 1.res>3.interface 2.arg>5.interface 2.v_a>4.interface");
    EXPECT_EQ(edgesOf(withPort.ruleRHS),
              "2.v_a>4.interface 1.arg>5.interface 3.interface>2.res 2.arg>1.res");

    // Both variants have ports called res and arg, so the names alone are not enough: one lists
    // res before arg, the other has a third port, and both are refused.
    for (std::vector<Ports::Port> ports :
         {std::vector<Ports::Port>{tokenPassing::up("res"), tokenPassing::down("arg")},
          std::vector<Ports::Port>{tokenPassing::down("arg"), tokenPassing::up("res"),
                                   tokenPassing::up("more")}}) {
        Palette::Palette wrong = Palette::join(
            Palette::Palette({tokenPassing::symbol("evaluation", "e", Colors::orange, ports)}),
            Palette::deleteShape("evaluation", paletteWith(names)));
        EXPECT_EQ(failure([&] { tokenRule({}, {}, {}, wrong, "Iter_1"); }),
                  "Internal Error: creating rule for token and Iter_1");
    }
    // A palette without the agent is reported as a user error, unlike an agent of the wrong form,
    // which is an internal error.
    EXPECT_EQ(failure([&] {
                  tokenRule({}, {}, {}, Palette::deleteShape("evaluation", paletteWith(names)),
                            "Iter_1");
              }),
              "user error (evaluation agent is missing.)");
}

TEST(FunctionalInterfaceIDs, RolesOfTheLeftHandSide) {
    using tokenPassing::down;
    // Symbols made up to reach each way of reading ports: neighbouring ports with the same prefix,
    // the same prefix split by another port, an unknown prefix, and an arg port on a symbol that
    // is not Succ.
    Palette::Palette p = Palette::join(
        templ().docPalette,
        Palette::Palette(
            {tokenPassing::symbol(
                 "^It", "It", Colors::orange,
                 {down("arg"), down("v_a"), down("v_b"), tokenPassing::up("res"), down("f_a")}),
             tokenPassing::symbol("^Apart", "A", Colors::orange,
                                  {down("arg"), down("v_a"), down("f_b"), down("v_c")}),
             tokenPassing::symbol("Odd", "O", Colors::orange,
                                  {tokenPassing::up("res"), down("x_a")}),
             tokenPassing::symbol("Odd2", "O", Colors::orange,
                                  {tokenPassing::up("res"), down("arg")})}));
    auto lhs = [&](const char* a, const char* b) {
        return std::get<0>(CommonUI::createRuleWizard({}, {}, {}, p, a, b)).ruleLHS;
    };
    const PortRef i3{3, "interface", "interface"}, i4{4, "interface", "interface"},
        i5{5, "interface", "interface"}, i6{6, "interface", "interface"};
    // Interface numbers follow the port order, skipping arg, which joins the two agents: v_a is 3,
    // v_b 4, res 5, f_a 6. The neighbours v_a and v_b are gathered into one entry keyed by
    // variable.
    EXPECT_EQ(agentInterfaceIDs(p, lhs("^It", "True"), 1),
              (std::vector<InterfaceID>{mapID(InterfaceKind::IterBoolV, {{"a", i3}, {"b", i4}}),
                                        portID(InterfaceKind::RES, i5),
                                        mapID(InterfaceKind::IterBoolF, {{"a", i6}})}));
    // For the whole left-hand side the result comes first, although its port lies between the v_
    // and f_ ports.
    EXPECT_EQ(lhsInterfaceIDs(p, lhs("^It", "True"), 1, 2),
              (std::vector<InterfaceID>{portID(InterfaceKind::RES, i5),
                                        mapID(InterfaceKind::IterBoolV, {{"a", i3}, {"b", i4}}),
                                        mapID(InterfaceKind::IterBoolF, {{"a", i6}})}));
    // The four free ports of ^It take 3 to 6, so the head of Cons is 7 and its tail 8.
    EXPECT_EQ(lhsInterfaceIDs(p, lhs("^It", "Cons"), 1, 2).back(),
              portID(InterfaceKind::ConsTail, {8, "interface", "interface"}));
    // Only neighbouring ports are gathered: f_b stands between v_a and v_c, so the v_ kind appears
    // twice.
    EXPECT_EQ(agentInterfaceIDs(p, lhs("^Apart", "True"), 1),
              (std::vector<InterfaceID>{mapID(InterfaceKind::IterBoolV, {{"a", i3}}),
                                        mapID(InterfaceKind::IterBoolF, {{"b", i4}}),
                                        mapID(InterfaceKind::IterBoolV, {{"c", i5}})}));
    EXPECT_EQ(failure([&] { agentInterfaceIDs(p, lhs("^It", "Odd"), 2); }),
              "Internal Error in port identifier");
    // The role comes from the port name, not from the symbol: arg on Odd2 reads as the argument of
    // a successor.
    EXPECT_EQ(
        agentInterfaceIDs(p, lhs("^It", "Odd2"), 2),
        (std::vector<InterfaceID>{portID(InterfaceKind::SuccArg, {7, "interface", "interface"})}));
    // The arg port of ^It leads to the True agent instead of an interface node, which is a
    // different failure from a port with nothing at its end, as in the empty net below.
    EXPECT_EQ(failure([&] { interfacePortOf(lhs("^It", "True"), 1, "arg"); }),
              "Internal Error: unexpected agent");
    EXPECT_EQ(failure([&] { interfacePortOf(Network::empty(), 1, "arg"); }),
              "Internal Error: unexpected Nothing");
    EXPECT_EQ(failure([] { portVariableName("ab"); }), "Internal Error: unexpected port name");

    EXPECT_TRUE(samePortPrefix("v_", "v_"));
    EXPECT_TRUE(samePortPrefix("v_x", "v_y"));
    EXPECT_FALSE(samePortPrefix("v_x", "f_x"));
    // Equal names without a variable prefix do not count as sharing one, so res is not gathered
    // with another res.
    EXPECT_FALSE(samePortPrefix("res", "res"));
    const std::vector<InterfaceID> defaults{mapID(InterfaceKind::IterNatS, {}),
                                            mapID(InterfaceKind::IterNatZ, {}),
                                            portID(InterfaceKind::SuccArg, invalidPortRef())};
    EXPECT_EQ(completeInterfaceIDs({}, defaults), defaults);
    const InterfaceID z1 = mapID(InterfaceKind::IterNatZ, {{"q", i3}});
    const InterfaceID z2 = mapID(InterfaceKind::IterNatZ, {{"r", i4}});
    // The result has the kinds and order of the defaults. RES has no default and is dropped, the
    // first of two entries of a kind wins (z1 over z2), and kinds not found keep their default.
    EXPECT_EQ(completeInterfaceIDs({portID(InterfaceKind::RES, i5), z1, z2}, defaults),
              (std::vector<InterfaceID>{defaults[0], z1, defaults[2]}));
    EXPECT_LT(portID(InterfaceKind::RES, i6), mapID(InterfaceKind::IterBoolV, {}));
}

// Makes the rule for the first iterator listed in the text, which must contain at least one;
// giveNames calls that one Iter_1, so the name is fixed here. The argument in the text does not
// matter to the rule.
INRule::INRule ruleOf(const std::string& text, const std::string& constructor) {
    const IterNames names = giveNames(listIteratorSymbols(term(text)));
    return iteratorRule({}, {}, {}, paletteWith(names), names, names[0].first, "Iter_1",
                        constructor);
}

TEST(FunctionalIteratorRules, ConstructorsAndFailures) {
    EXPECT_EQ(iteratorConstructors(IterBool(TT(), FF(), eVar())),
              (std::vector<std::string>{"True", "False"}));
    EXPECT_EQ(iteratorConstructors(IterNat("x", TT(), FF(), eVar())),
              (std::vector<std::string>{"Zero", "Succ"}));
    EXPECT_EQ(iteratorConstructors(IterList("x", "y", TT(), FF(), eVar())),
              (std::vector<std::string>{"Nil", "Cons"}));
    // A parsed term with a real variable as its argument is not an iterator symbol; eVar() must
    // stand there.
    EXPECT_EQ(failure([] { iteratorConstructors(term("iterbool(tt,ff,x)")); }),
              "Internal Error: iterator term expected and something different found.");
    EXPECT_EQ(failure([] { ruleOf("iterbool(tt,ff,b)", "Zero"); }), "Undefined case making RHS.");
}

TEST(FunctionalIteratorRules, BaseCases) {
    const INRule::INRule t = ruleOf("iterbool(tt,ff,b)", "True");
    EXPECT_EQ(t.ruleName, "^Iter_1_True");
    // True has no further ports and the branches no variables, so the result at 3 is the only
    // interface node. New nodes take the next numbers: the token 4 and the translated branch 5.
    EXPECT_EQ(nodesOf(t.ruleRHS), "3:interface 4:evaluation 5:True");
    EXPECT_EQ(edgesOf(t.ruleRHS), "4.res>3.interface 4.arg>5.res");
    EXPECT_EQ(at(t.ruleRHS, 4), "(0.5,1.5)");
    EXPECT_EQ(at(t.ruleRHS, 5), "(2.5,1.5)");
    EXPECT_EQ(t.ruleMaps, (INRule::Mapping{{3, 3}}));

    // The branch not taken has its ports erased; the taken one's variables feed the branch.
    const INRule::INRule f = ruleOf("iterbool(a,b,c)", "False");
    // The interface nodes are a's port 3, the result 4 and b's port 5. For False the branch is
    // just b, so the token's arg goes straight to 5, and a's port 3 gets the Erase.
    EXPECT_EQ(nodesOf(f.ruleRHS), "3:interface 4:interface 5:interface 6:evaluation 7:Erase");
    EXPECT_EQ(edgesOf(f.ruleRHS), "6.res>4.interface 3.interface>7.down 6.arg>5.interface");
}

TEST(FunctionalIteratorRules, StepCases) {
    // The step does not use the recursive result: predecessor and the zero case's ports erased.
    const INRule::INRule drop = ruleOf("iternat([x]s,z,n)", "Succ");
    // Here 3 is the step's variable s, 4 the result, 5 the zero case's z and 6 the predecessor.
    // Since x is unused no new iterator is made, and both 5 and 6 end in an Erase.
    EXPECT_EQ(nodesOf(drop.ruleRHS),
              "3:interface 4:interface 5:interface 6:interface 7:evaluation 8:Erase 9:Erase");
    EXPECT_EQ(edgesOf(drop.ruleRHS),
              "7.res>4.interface 5.interface>8.down 6.interface>9.down 7.arg>3.interface");

    // Cons with both binders and a further variable used: a fresh iterator on the tail, a copy
    // for the shared variable, the head bound directly.
    const INRule::INRule cons = ruleOf("iterlist([x,y]cons(a,cons(x,y)),b,l)", "Cons");
    EXPECT_EQ(cons.ruleName, "^Iter_1_Cons");
    // The interface nodes are a 3, the result 4, b 5, the head 6 and the tail 7. The new Iter_1
    // needs a and b again for the rest of the list; the branch also uses a but not b, so only a
    // gets a copy and b passes straight on.
    EXPECT_EQ(nodesOf(cons.ruleRHS),
              "3:interface 4:interface 5:interface 6:interface "
              "7:interface 8:evaluation 9:Iter_1 10:copy 11:Cons 12:Cons");
    EXPECT_EQ(edgesOf(cons.ruleRHS),
              "8.res>4.interface 10.src>3.interface 9.c_a>10.snd_target 9.n_b>5.interface "
              "9.arg>7.interface 8.arg>11.res 11.tail>12.res 12.tail>9.res 12.head>6.interface "
              "11.head>10.fst_target");
    const auto& rhs = cons.ruleRHS;
    // New agents are placed relative to the interface node they serve: the token by the result,
    // the iterator by the tail, the copy by the shared variable. The branch starts at an offset
    // from the token.
    EXPECT_EQ(Network::getNodePosition(rhs, 8),
              Math::translate(Network::getNodePosition(rhs, 4), {0.0, 1.0}));
    EXPECT_EQ(Network::getNodePosition(rhs, 9),
              Math::translate(Network::getNodePosition(rhs, 7), {0.0, -1.0}));
    EXPECT_EQ(Network::getNodePosition(rhs, 10),
              Math::translate(Network::getNodePosition(rhs, 3), {0.0, -0.8}));
    EXPECT_EQ(Network::getNodePosition(rhs, 11),
              Math::translate(Network::getNodePosition(rhs, 8), {2.0, 0.7}));
    EXPECT_EQ(cons.ruleMaps, (INRule::Mapping{{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));

    // The head unused: erased before the branch is translated.
    const INRule::INRule tail = ruleOf("iterlist([x,y]y,nil,l)", "Cons");
    // No branch has free variables, so only the result 3, head 4 and tail 5 remain. The branch is
    // just y, the recursive result, so the token's arg joins the res of the new iterator directly.
    EXPECT_EQ(nodesOf(tail.ruleRHS),
              "3:interface 4:interface 5:interface 6:evaluation 7:Iter_1 8:Erase");
    EXPECT_EQ(edgesOf(tail.ruleRHS),
              "6.res>3.interface 7.arg>5.interface 4.interface>8.down 6.arg>7.res");

    // The zero and nil rules never add an iterator.
    EXPECT_EQ(nodesOf(ruleOf("iternat([x]x,z,n)", "Zero").ruleRHS),
              "3:interface 4:interface 5:evaluation");
}

}  // namespace
