#include <gtest/gtest.h>

#include <set>

#include "CommonIO.h"
#include "DocumentFile.h"
#include "Functional/CompileChoices.h"
#include "Functional/Compiler.h"
#include "FunctionalNetTestUtil.h"
#include "INReduction.h"
#include "TokenPassingTemplate.h"

namespace {

using namespace Functional::Language;
using functionalTest::term;

// The agents reached from the interface agent, each as its symbol with the agents on its
// auxiliary ports in parentheses: "Succ(Zero)"; with the count of agents not reached.
std::string readBack(const Document::Document& doc) {
    const Network::Network& net = doc.docNetwork;
    std::set<int> seen;
    std::function<std::string(int, const std::string&)> show = [&](int n, const std::string& from) {
        auto other = Network::otherExtremeOfEdgeConnectedOnPort(net, n, from);
        if (!other) return std::string("_");
        const int m = other->first;
        if (!seen.insert(m).second) return "#" + Network::getNodeShape(net, m);
        const std::string symbol = Network::getNodeShape(net, m);
        std::string out = symbol;
        const auto ports = *Network::getPorts(doc.docPalette, net, m);
        std::string args;
        for (const auto& p : ports) {
            if (p.name == other->second) continue;
            if (!args.empty()) args += ",";
            args += show(m, p.name);
        }
        return args.empty() ? out : out + "(" + args + ")";
    };
    int interface = 0;
    for (auto [n, node] : net.nodes())
        if (node.nodeShape == "interface") interface = n;
    seen.insert(interface);
    std::string out = show(interface, "interface");
    const std::size_t unreached = net.nodes().size() - seen.size();
    return unreached == 0 ? out : out + " +" + std::to_string(unreached);
}

struct Case {
    std::string term;
    std::string normalForm;
};

class FunctionalEndToEnd : public testing::TestWithParam<CallBy> {};

TEST_P(FunctionalEndToEnd, CompiledTermsReduceToTheirValues) {
    const Document::Document templ = tokenPassing::templateDocument(GetParam());
    const std::vector<Case> cases = {
        {"tt", "True"},
        {"suc(0)", "Succ(Zero)"},
        {"iterbool(ff,tt,tt)", "False"},
        {"iterbool(ff,tt,iterbool(ff,tt,ff))", "False"},
        {"([x]iterbool(ff,tt,x)) tt", "False"},
        {"([x]iterbool(x,ff,x)) tt", "True"},
        {"([x]ff) tt", "False"},
        {"(([x,y]x) tt) ff", "True"},
        {"([f](f (f ff))) ([b]b)", "False"},
        {"iternat([x]x,suc(0),suc(suc(0)))", "Succ(Zero)"},
        // Weak head normal form: the successor's argument is not evaluated.
        {"iternat([x]suc(suc(x)),0,suc(0))", "Succ(Succ(Iter_1(Zero)))"},
        {"iternat([x]iterbool(ff,tt,x),tt,suc(suc(suc(0))))", "False"},
        {"iterlist([h,t]t,tt,cons(ff,nil))", "True"},
        {"iterlist([h,t]h,ff,cons(tt,cons(ff,nil)))", "True"},
        {"iterlist([h,t]iterbool(t,ff,h),tt,cons(tt,cons(tt,nil)))", "True"},
        // The recursive call that the false branch drops stays behind: an Erase facing the
        // syntactical iterator on the rest of the list, for which no rule is generated.
        {"iterlist([h,t]iterbool(t,ff,h),tt,cons(tt,cons(ff,nil)))", "False +3"},
        {"cons(tt,nil)", "Cons(True,Nil)"},
        {"[x]x", "lambda(#lambda,#lambda)"},
    };
    for (const Case& c : cases) {
        const FuncLang t = term(c.term);
        const IterNames names = giveNames(listIteratorSymbols(t));
        const Document::Document compiled =
            Functional::Compiler::compile({}, {}, {}, GetParam(), t, names, templ);
        const auto run = INReduction::runReduction("Random", true, compiled, 10000);
        EXPECT_LT(run.steps, 10000) << c.term;
        EXPECT_EQ(readBack(run.document), c.normalForm) << c.term << " after " << run.steps;
    }
}

INSTANTIATE_TEST_SUITE_P(Strategies, FunctionalEndToEnd,
                         testing::Values(CallBy::Name, CallBy::Value),
                         [](const auto& info) { return show(info.param); });

// The committed template files are these documents as the document writer writes them; with
// RAVELLES_WRITE_TEMPLATES set the test writes them first.
TEST(FunctionalTemplates, CommittedFilesAreTheDocumentsAndReadBack) {
    for (CallBy strategy : {CallBy::Name, CallBy::Value}) {
        const Document::Document doc = tokenPassing::templateDocument(strategy);
        const auto written = DocumentFile::toString(doc);
        ASSERT_TRUE(written.ok()) << written.refusal;
        const std::string file = Functional::UI::templateFileName(strategy);
        if (std::getenv("RAVELLES_WRITE_TEMPLATES")) {
            ASSERT_EQ(CommonIO::safeWrite(file, *written.text), std::nullopt) << file;
        }
        const std::string text = CommonIO::strictReadFile(file);
        EXPECT_EQ(text, *written.text) << file;
        const auto read = DocumentFile::fromString(text);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(*read.document, doc);
    }
}

}  // namespace
