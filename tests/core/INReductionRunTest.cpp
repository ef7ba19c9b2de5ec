/*
 * Reduces nets of unary arithmetic, either as whole runs through runReduction or step by step, and
 * compares logs, step counts, closing dialogs and final nets. A single step is choosePass, then
 * chooseRule, then applyRule: the first finds an edge and returns a document with it selected, the
 * second compares that choice with the document as it is by then, and the third rewrites. The set
 * of active pairs is handed into each of these calls and comes back in its result, so a caller
 * that moves it must take it back before the next call.
 */
#include <gtest/gtest.h>

#include <map>

#include "../support/UnaryArithmetic.h"
#include "INReduction.h"

namespace {

namespace R = INReduction;
using Net = Network::Network;
using Doc = Document::Document;
using R::Dialog;
using R::DialogKind;

// The edge number is not checked here, which lets the tests select a passive edge or one that does
// not exist. Document::Net{} places the selection on the main net and not on a rule canvas.
Doc withSelectedEdge(int e, const Doc& d) {
    return Document::setSelection(Document::EdgeSelection{Document::Net{}, e}, d);
}

// Manual selection of the highest-numbered active pair, one step at a time.
std::pair<Doc, long long> reduceHighestFirst(Doc d) {
    long long steps = 0;
    for (;;) {
        // The pairs are worked out afresh in every round, because a rewrite removes edges and
        // makes new ones.
        const auto pairs = R::activePairs(d.docPalette, d.docNetwork);
        if (pairs.empty()) return {d, steps};
        const auto run =
            R::runReduction("Manual selection", true, withSelectedEdge(pairs.back(), d));
        EXPECT_EQ(run.steps, 1);
        // EXPECT_EQ only records the failure and goes on. Without this return a run that makes no
        // step would leave the pairs as they are, and the loop would never end.
        if (run.steps != 1) return {d, steps};
        d = run.document;
        ++steps;
    }
}

// Expected when the net has no active pair left anywhere. A WRINF run that stops while an
// unreachable pair remains closes with another dialog.
const Dialog kNothingToDo{DialogKind::Information, "Nothing to be done",
                          "The net has no active pairs, so there is nothing to reduce."};

// 0 + (0 + (0 + (0 + (0 + 1)))): five Add-Zero steps, each at the head of the term.
std::pair<int, Net> fiveAdditionsOfZero() {
    // top is the free port at which the term built so far ends. Each round puts a new Add around
    // it, with a Zero on "a" and the old term on "b", and the Add's "r" becomes the new top. The
    // value stays 1 throughout, and the number returned at the end is that of the interface agent.
    auto [top, net] = unary::number(1, Net());
    for (int i = 0; i < 5; ++i) {
        auto [add, r] = unary::addAgent("Add", net);
        auto [zero, r1] = unary::addAgent("Zero", r);
        r1 = unary::join({add, "a"}, {zero, "out"}, r1);
        net = unary::join({add, "b"}, top, r1);
        top = {add, "r"};
    }
    auto [out, r] = unary::addAgent("interface", net);
    return {out, unary::join(top, {out, "interface"}, r)};
}

}  // namespace

namespace INReduction {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of Dialog. In the unnamed namespace it would be passed over and failures would not show the
// texts.
void PrintTo(const Dialog& d, std::ostream* os) {
    *os << "Dialog " << static_cast<int>(d.kind) << " \"" << d.title << "\" \"" << d.message
        << "\"";
}
}  // namespace INReduction

TEST(ReductionRun, FiveStepsLogSixStrategyLines) {
    const auto [out, net] = fiveAdditionsOfZero();
    const std::string apply = "Rule \"Add-Zero\" will be applied.";
    // An active pair that no walk from the interface reaches.
    Net aside = unary::addAgent("Erase", net).second;
    // The Erase and this Zero are the last two agents added, so their numbers are nextNodeNumber()
    // minus 2 and minus 1. Adding another agent before the join would shift both.
    aside = unary::addAgent("Zero", aside).second;
    aside = unary::join({static_cast<int>(aside.nextNodeNumber()) - 2, "down"},
                        {static_cast<int>(aside.nextNodeNumber()) - 1, "out"}, aside);
    struct Case {
        std::string strategy;
        Net net;
        Dialog last;
    };
    // In the third case the pair set aside is still active at the end, so WRINF reports that its
    // own strategy is done and not that the net has no pairs.
    const Case cases[] = {
        {"Random", net, kNothingToDo},
        {"WRINF", net, kNothingToDo},
        {"WRINF",
         aside,
         {DialogKind::Information, "WRINF is done", "Nothing to be done using WRINF strategy"}},
    };
    for (const auto& c : cases) {
        const auto run = R::runReduction(c.strategy, true, unary::document(c.net));
        const std::string s = "STRATEGY: " + c.strategy;
        // The strategy line is logged before each search, including the last one that finds
        // nothing: five steps give 5 pairs of lines and one more strategy line, 11 in all. The
        // output gets only the 5 rule lines.
        EXPECT_EQ(run.log,
                  (std::vector<std::string>{s, apply, s, apply, s, apply, s, apply, s, apply, s}));
        EXPECT_EQ(run.output, std::vector<std::string>(5, apply));
        EXPECT_EQ(run.steps, 5);
        EXPECT_EQ(run.dialog, c.last);
        // The interface agent keeps its number through the whole reduction, so out still leads to
        // the result.
        EXPECT_EQ(unary::value(run.document.docNetwork, out), 1);
        EXPECT_EQ(run.document.docSelection, Document::Selection(Document::NoSelection{}));
    }
}

TEST(ReductionRun, RunsThatEndWithADialog) {
    const auto [out, job] = unary::job("Add", 1, 1, Net());
    const Doc d = unary::document(job);
    Doc unruled = Document::setRules(INRules::INRules(), d);
    auto twice = unary::rules().list();
    // The copied rule has to be the one that matches the first pair of 1 + 1, where Add meets a
    // Succ. A second copy of a rule that is not needed at this step would not bring up the dialog.
    twice.push_back(twice[1]);  // Add-Succ again
    const Doc doubled = Document::setRules(INRules::INRules(twice), d);
    const int active = R::activePairs(d.docPalette, d.docNetwork).at(0);
    // The edge at the interface exists but is not an active pair, unlike edge 99 below, which does
    // not exist. Both lead to the same dialog.
    const int passive = Network::edgeConnectedOnPort(job, out, "interface").value();
    struct Case {
        std::string name;
        std::string strategy;
        Doc doc;
        Dialog dialog;
    };
    const Case cases[] = {
        {"no active pair", "Random", unary::document(unary::number(2, Net()).second), kNothingToDo},
        {"no rule",
         "Random",
         unruled,
         {DialogKind::Warning, "No matching rule",
          "Reduction not performed because no rule matches this active pair."}},
        {"two rules",
         "Random",
         doubled,
         {DialogKind::Warning, "Wrong system",
          "Reduction not performed because more than one rule can be applied to the selected "
          "active pair.\n\nThis set of rules isn't an Interaction system.\nCorrect the rules."}},
        {"not active",
         "Manual selection",
         withSelectedEdge(passive, d),
         {DialogKind::Error, "Not an active pair",
          "The given/choosen edge is not an active pair.\nThis is due to wrong user choice.\n"
          "Please choose one edge that is an active pair."}},
        {"no such edge",
         "Manual selection",
         withSelectedEdge(99, d),
         {DialogKind::Error, "Not an active pair",
          "The given/choosen edge is not an active pair.\nThis is due to wrong user choice.\n"
          "Please choose one edge that is an active pair."}},
        {"nothing selected",
         "Manual selection",
         d,
         {DialogKind::Error, "Reduction error",
          "Please select an active pair first and press 'REDUCE' again."}},
        {"unknown strategy",
         "Fastest",
         d,
         {DialogKind::Error, "Error",
          "Strategy name without choose function.\nPlease report bug to authors."}},
    };
    // Whatever stops the run, it does so before the first rewrite: the step count is 0 and the net
    // is unchanged. The strategy line is logged even for a strategy name that is not known.
    for (const auto& c : cases) {
        const auto run = R::runReduction(c.strategy, true, c.doc);
        EXPECT_EQ(run.dialog, c.dialog) << c.name;
        EXPECT_EQ(run.steps, 0) << c.name;
        EXPECT_EQ(run.log, std::vector<std::string>{"STRATEGY: " + c.strategy}) << c.name;
        EXPECT_EQ(run.document.docNetwork, c.doc.docNetwork) << c.name;
    }
    // A pass that found its edge leaves it selected when the step declines.
    EXPECT_EQ(R::runReduction("Random", false, unruled).document.docSelection,
              Document::Selection(Document::EdgeSelection{Document::Net{}, active}));
}

TEST(ReductionRun, StepAfterTheYieldChecksTheDocumentAgain) {
    const Doc before = unary::document(unary::job("Add", 2, 2, Net()).second);
    // One step is made first, so that the document before it can stand in for an undo in the cases
    // below.
    const Doc d = R::runReduction("Random", false, before).document;
    const auto pass = R::choosePass("Random", d, R::ActivePairs());
    // This is a reference into pass, which must stay alive as long as chosen is used. std::get
    // throws if the pass found no edge.
    const auto& chosen = std::get<R::EdgeChosen>(pass.outcome);
    const int e = chosen.edge;
    // The user's choices during the yield.
    const Doc moved = Document::updateNetwork(
        [](const Net& n) {
            // Only the position of one node changes, and this already counts as an edit of the net
            // that makes the choice stale.
            return Network::setNodePosition(n.nodes().begin().number(), {3.0, 3.0}, n);
        },
        chosen.document);
    Palette::Palette noPrincipal = unary::palette();
    {
        // This is a copy of the list, so the changed symbols have to be put into a new palette.
        // Swapping the first two ports of Succ gives it another principal port, and the chosen
        // edge is no longer an active pair.
        auto symbols = noPrincipal.symbols();
        for (auto& s : symbols)
            if (s.name == "Succ") std::swap(s.description.ports[0], s.description.ports[1]);
        noPrincipal = Palette::Palette(symbols);
    }
    struct Case {
        std::string name;
        Doc now;
        bool stale;
    };
    // A choice stays good while the main net has equal content, the same edge is selected on it
    // and that edge is still active. Equal content is enough: the copy is stale without a
    // selection and accepted with edge e selected. Edited rules do no harm, because the rule is
    // looked up only in this step. The same number e on the canvas of a rule does not count as the
    // same edge.
    const Case cases[] = {
        {"unchanged", chosen.document, false},
        {"rules edited", Document::setRules(unary::rules(), chosen.document), false},
        {"deselected", Document::setSelection(Document::NoSelection{}, chosen.document), true},
        {"other edge", withSelectedEdge(e + 1, chosen.document), true},
        {"edge on a rule canvas",
         Document::setSelection(Document::EdgeSelection{Document::LHS{"Add-Succ"}, e},
                                chosen.document),
         true},
        {"net edited", moved, true},
        {"an equal copy", unary::document(chosen.document.docNetwork), true},
        {"an equal copy, edge selected",
         withSelectedEdge(e, unary::document(chosen.document.docNetwork)), false},
        {"undone", withSelectedEdge(e, before), true},
        {"no longer active", Document::setPalette(noPrincipal, chosen.document), true},
    };
    for (const auto& c : cases) {
        // The pairs are passed without a move, so every case starts from those of the one pass.
        const auto step = R::chooseRule(chosen, c.now, pass.pairs);
        EXPECT_EQ(std::holds_alternative<R::Stale>(step.outcome), c.stale) << c.name;
        // A stale outcome holds no rule, and the std::get below would throw.
        if (c.stale) continue;
        const auto& rule = std::get<R::RuleChosen>(step.outcome);
        EXPECT_EQ(rule.line, "Rule \"Add-Succ\" will be applied.");
        const auto done = R::applyRule(rule, c.now, step.pairs);
        EXPECT_EQ(done.rule, "Add-Succ");
        // The pairs that come back must already belong to the rewritten document, with the same
        // edges in the same order as a fresh search gives. Otherwise the next pass would choose
        // from an outdated list.
        EXPECT_TRUE(done.pairs.isKeyedOn(done.document.docPalette, done.document.docNetwork));
        EXPECT_EQ(std::vector<int>(done.pairs.list().begin(), done.pairs.list().end()),
                  R::activePairs(done.document.docPalette, done.document.docNetwork));
    }
}

TEST(ReductionRun, SameNormalFormWhateverTheOrder) {
    struct Case {
        std::string name;
        std::vector<std::tuple<std::string, int, int, int>> jobs;  // op, a, b, a op b
    };
    const Case cases[] = {
        {"2*3", {{"Mult", 2, 3, 6}}},
        {"3+4", {{"Add", 3, 4, 7}}},
        {"both, and 3*0", {{"Mult", 2, 3, 6}, {"Add", 3, 4, 7}, {"Mult", 3, 0, 0}}},
    };
    for (const auto& c : cases) {
        Net net;
        std::vector<std::pair<int, int>> outs;
        for (const auto& [op, a, b, expected] : c.jobs) {
            int out;
            // Each job is added to the net of the jobs before it, and std::tie assigns to the
            // variables declared outside. The outputs are kept with their expected values because
            // all jobs are reduced together.
            std::tie(out, net) = unary::job(op, a, b, net);
            outs.emplace_back(out, expected);
        }
        const auto random = R::runReduction("Random", true, unary::document(net));
        const auto [manual, manualSteps] = reduceHighestFirst(unary::document(net));
        EXPECT_EQ(random.dialog, kNothingToDo) << c.name;
        // In an interaction net the order of the steps changes neither the result nor the number
        // of steps, so both runs must count the same.
        EXPECT_EQ(random.steps, manualSteps) << c.name;
        // Node numbers depend on the order of the rewrites, so the nets are compared in canonical
        // form and not directly.
        EXPECT_EQ(unary::canonical(random.document.docNetwork), unary::canonical(manual.docNetwork))
            << c.name;
        // Calling rfind with position 0 tests for a prefix: the canonical text has to start with
        // "0 unreached;".
        EXPECT_EQ(unary::canonical(random.document.docNetwork).rfind("0 unreached;", 0), 0u)
            << c.name;
        for (const auto& [out, expected] : outs)
            EXPECT_EQ(unary::value(random.document.docNetwork, out), expected) << c.name;
    }
}

TEST(ReductionRun, ALongRunIsALoop) {
    // A pair that rewrites to itself never ends; the run stops after its step budget.
    const auto loop = unary::selfReproducing();
    const auto [out, job] = unary::job("Add", 0, 1, Net());
    const Doc d = Document::setRules(INRules::INRules({loop}), unary::document(job));
    const auto run = R::runReduction("Random", true, d, 50000);
    EXPECT_EQ(run.steps, 50000);
    // Running out of the budget is not an ending of the reduction itself, so there is no dialog.
    // The log has two lines for each step, 2 * 50000 = 100000, without the extra strategy line of
    // a run that finds nothing more.
    EXPECT_FALSE(run.dialog);
    EXPECT_EQ(run.log.size(), 100000u);
    EXPECT_EQ(run.document.docNetwork.nodes().size(), job.nodes().size());
    // The state after 50000 steps must equal the state after one, so nothing is piled up or lost
    // on the way.
    EXPECT_EQ(unary::canonical(run.document.docNetwork),
              unary::canonical(R::runReduction("Random", true, d, 1).document.docNetwork));
}

// A step keeps the plan of each rule's rewrite with the rule list; the result is the rewrite
// made afresh, also once another palette gives a symbol its auxiliary ports in another order.
TEST(ReductionRun, KeptRewritePlansGiveTheFreshRewrite) {
    Net net;
    for (int i = 0; i < 6; ++i) net = unary::job(i % 2 ? "Add" : "Mult", 2, 3, net).second;
    Doc d = unary::document(net);
    std::vector<Palette::Symbol> symbols = Palette::shapes(d.docPalette);
    // Only the auxiliary ports at index 1 and 2 change places. The principal port at index 0
    // stays, so the same pairs remain active after the change and only the rewrite has to connect
    // differently.
    for (auto& s : symbols)
        if (s.name == "Add") std::swap(s.description.ports[1], s.description.ports[2]);
    const Palette::Palette swapped(symbols);
    R::ActivePairs pairs;
    int step = 0;
    for (; step < 1000; ++step) {
        // The palette changes in the middle of the run while the rule list stays, so a plan made
        // for the old port order would give a wrong net from here on.
        if (step == 40) d.docPalette = swapped;
        R::PassChoice pass = R::choosePass("Random", d, std::move(pairs));
        pairs = std::move(pass.pairs);
        const auto* chosen = std::get_if<R::EdgeChosen>(&pass.outcome);
        if (!chosen) break;
        R::StepChoice choice = R::chooseRule(*chosen, chosen->document, std::move(pairs));
        pairs = std::move(choice.pairs);
        const auto& rule = std::get<R::RuleChosen>(choice.outcome);
        // rewriteNet works from the match and both sides of the rule, on the same net that
        // applyRule gets next.
        const Net fresh = R::rewriteNet(d.docPalette, rule.match, rule.from, rule.to,
                                        chosen->document.docNetwork);
        R::Rewritten done = R::applyRule(rule, chosen->document, std::move(pairs));
        pairs = std::move(done.pairs);
        // The nets are compared directly and not in canonical form, so the numbering has to agree
        // as well.
        ASSERT_EQ(done.document.docNetwork, fresh) << "step " << step;
        d = done.document;
    }
    // The palette changes at step 40, so more than 50 steps mean that over ten were made with the
    // new one. The next line shows that the loop ended because no pair was left, not at its limit
    // of 1000.
    EXPECT_GT(step, 50);  // well past the change of palette
    EXPECT_TRUE(R::activePairs(d.docPalette, d.docNetwork).empty());
}
