// The rename and info dialogs that the keys open, answered through the modal hook: their titles
// and initial texts, Ok and Cancel, names a document cannot hold, and the warnings about texts
// that do not read, excess text and failed validity checks.
#include <wx/textctrl.h>

#include "CanvasInput.h"
#include "NetworkControlUI.h"

namespace {

using namespace editnets;

// Agent 1 at (2, 2) with the info [5]; edge 1 from its port a to its port b.
Net agent() {
    // The edge is a loop on the one node, bent through (2, 4). Its own info is not set, so the
    // edge dialogs below start from "[]".
    Net n = net({{1, {2, 2}}}, {{1, 1, "a", 1, "b", {{2, 4}}}});
    return Network::setNodeInfo(1, {5}, n);
}

// kEdge lies beside the stretch between the node and the bend, far enough from the node at (2, 2)
// that the click selects the edge instead.
const DoublePoint kNode{2, 2}, kEdge{2.05, 3.1};

// A text dialog with that title and initial text, answered with the text and Ok, or Cancel.
uitest::ExpectDialog<wxDialog> textDialog(const std::string& title, const std::string& initial,
                                          std::optional<std::string> answer) {
    // Captures by copy, because the lambda runs when the dialog opens, after this function has
    // returned. An answer of "" means Ok with an empty field, while nullopt means Cancel; the id
    // returned has to match the button clicked.
    return uitest::ExpectDialog<wxDialog>([=](wxDialog* d) {
        EXPECT_EQ(d->GetTitle().utf8_string(), title);
        wxTextCtrl* field = uitest::findWindow<wxTextCtrl>(d);
        EXPECT_EQ(field->GetValue().utf8_string(), initial);
        if (!answer) {
            uitest::click(uitest::findButton(d, "Cancel"));
            return static_cast<int>(wxID_CANCEL);
        }
        field->SetValue(wxString::FromUTF8(*answer));
        uitest::click(uitest::findButton(d, "Ok"));
        return static_cast<int>(wxID_OK);
    });
}

// Counts the changes that can be undone, which lets the tests tell a refused or cancelled edit
// from one that stored an equal value.
std::size_t undoDepth(const uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store()).history.size();
}

const Network::Node& nodeOn(const Net& n) {
    // Node 1 must exist, since the lookup is dereferenced unchecked. When the net passed in is a
    // temporary, the result may be used only within the same expression.
    return *n.lookupNode(1);
}

}  // namespace

TEST(EditDialogs, RenameWithF2OrRAsTypedOnEachCanvas) {
    uitest::Editor editor;
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        SCOPED_TRACE(c.name);
        // Loading again for each canvas restores "Node 1" and starts a new history, so the depth
        // of 2 below counts this round alone.
        uitest::loadEverywhere(editor, agent());
        uitest::click(c.window, kNode);
        // The name goes from "Node 1" to " New name " with its outer spaces kept, and then to the
        // empty string, which is accepted too. The cancelled third dialog adds no history entry,
        // so two undos lead back to the start.
        wxTEST_DIALOG(EXPECT_TRUE(uitest::key(c.window, 'r')),
                      textDialog("Rename node", "Node 1", " New name "));
        EXPECT_EQ(nodeOn(uitest::netOn(editor, c.canvas)).nodeName, " New name ");
        EXPECT_EQ(uitest::undoLabel(editor), "Undo rename node\tCtrl+Z");
        wxTEST_DIALOG(uitest::key(c.window, WXK_F2), textDialog("Rename node", " New name ", ""));
        EXPECT_EQ(nodeOn(uitest::netOn(editor, c.canvas)).nodeName, "");
        wxTEST_DIALOG(uitest::key(c.window, WXK_F2), textDialog("Rename node", "", std::nullopt));
        EXPECT_EQ(undoDepth(editor), 2u);
        PersistentDocument::undo(editor.store());
        PersistentDocument::undo(editor.store());
        EXPECT_EQ(nodeOn(uitest::netOn(editor, c.canvas)).nodeName, "Node 1");
    }
}

TEST(EditDialogs, ANameADocumentCannotHoldIsRefused) {
    uitest::Editor editor;
    uitest::loadEverywhere(editor, agent());
    wxScrolledWindow* canvas = State::getCanvas(editor.state);
    uitest::click(canvas, kNode);
    // The bytes EF BF BE are the UTF-8 form of U+FFFE, a noncharacter. The two expected dialogs
    // are listed in the order they must appear: the text dialog closes with Ok, and then the
    // message refuses the name.
    wxTEST_DIALOG(uitest::key(canvas, 'r'), textDialog("Rename node", "Node 1", "bad\xEF\xBF\xBE"),
                  uitest::ExpectMessage(wxID_OK, "Rename node",
                                        "This name cannot be stored: it holds a character that a "
                                        "document file cannot hold."));
    EXPECT_EQ(nodeOn(uitest::netOn(editor, Document::Net{})).nodeName, "Node 1");
    EXPECT_EQ(undoDepth(editor), 0u);
}

TEST(EditDialogs, RenameAndInfoNeedTheirKindOfSelection) {
    uitest::Editor editor;
    // Stays in force for the whole test, so a dialog opened by one of the keys below is reported
    // as a failure.
    uitest::NoDialogExpected noDialog;
    uitest::loadEverywhere(editor, agent());
    auto all = uitest::canvases(editor, uitest::kRule);
    uitest::click(all[0].window, kEdge);
    // With an edge selected there is nothing to rename, yet the key still counts as handled.
    EXPECT_TRUE(uitest::key(all[0].window, WXK_F2));
    EXPECT_TRUE(uitest::key(all[0].window, 'r'));
    // The node selected on another canvas is not the active canvas's.
    uitest::click(all[1].window, kNode);
    EXPECT_TRUE(uitest::key(all[2].window, 'r'));
    EXPECT_TRUE(uitest::key(all[2].window, 'i'));
    // The letter is case sensitive: this canvas does have its node selected, but a capital R is
    // left unhandled.
    EXPECT_FALSE(uitest::key(all[1].window, 'R'));
    EXPECT_EQ(undoDepth(editor), 0u);
}

TEST(EditDialogs, NodeAndEdgeInfoReadTheirTextForm) {
    uitest::Editor editor;
    for (const auto& c : uitest::canvases(editor, uitest::kRule)) {
        SCOPED_TRACE(c.name);
        uitest::loadEverywhere(editor, agent());
        uitest::click(c.window, kNode);
        // Line breaks inside the list are accepted, and white space after it does not count as
        // excess text, so no warning is expected after the dialog.
        wxTEST_DIALOG(uitest::key(c.window, 'i'),
                      textDialog("Edit node info", "[5]", "[1, -2,\n 3]\n  \t\n"));
        // The extra parentheses keep the commas within the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(nodeOn(uitest::netOn(editor, c.canvas)).nodeInfo, (InfoKind::IntList{1, -2, 3}));
        EXPECT_EQ(uitest::undoLabel(editor), "Undo edit node info\tCtrl+Z");

        uitest::click(c.window, kEdge);
        wxTEST_DIALOG(uitest::key(c.window, 'i'), textDialog("Edit edge info", "[]", "[7]"));
        EXPECT_EQ(Network::getEdge(1, uitest::netOn(editor, c.canvas)).edgeInfo,
                  InfoKind::IntList{7});
        EXPECT_EQ(uitest::undoLabel(editor), "Undo edit edge info\tCtrl+Z");
        wxTEST_DIALOG(uitest::key(c.window, 'i'),
                      textDialog("Edit edge info", "[7]", std::nullopt));
        // One entry for the node and one for the edge; the cancelled dialog adds none.
        EXPECT_EQ(undoDepth(editor), 2u);
    }
}

TEST(EditDialogs, InfoTextsThatDoNotReadOrCarryExcessText) {
    uitest::Editor editor;
    uitest::loadEverywhere(editor, agent());
    wxScrolledWindow* canvas = State::getCanvas(editor.state);
    uitest::click(canvas, kNode);
    InfoKind::InfoKind kind = InfoKind::intListKind();
    // The expected warning is built from the same reading of the same text, so this checks that
    // the dialog passes on the reason and the rest, not how they are worded.
    auto bad = NetworkControl::readInfo(kind, "[1, x]");
    wxTEST_DIALOG(uitest::key(canvas, 'i'), textDialog("Edit node info", "[5]", "[1, x]"),
                  uitest::ExpectMessage(wxID_OK, "Edit warning",
                                        NetworkControl::parseWarning(bad.reason, bad.rest)));
    EXPECT_EQ(nodeOn(uitest::netOn(editor, Document::Net{})).nodeInfo, InfoKind::IntList{5});
    EXPECT_EQ(undoDepth(editor), 0u);

    // Unlike a text that does not read, a valid beginning is kept: [8] is stored, and the warning
    // only reports the rest, including its leading space.
    wxTEST_DIALOG(uitest::key(canvas, 'i'), textDialog("Edit node info", "[5]", "[8] and so on"),
                  uitest::ExpectMessage(wxID_OK, "Edit warning",
                                        "Excess text after parsed value.\nRemaining text:  and "
                                        "so on"));
    EXPECT_EQ(nodeOn(uitest::netOn(editor, Document::Net{})).nodeInfo, InfoKind::IntList{8});
    EXPECT_EQ(uitest::undoLabel(editor), "Undo edit node info\tCtrl+Z");
}

TEST(EditDialogs, ANodeInfoThatFailsItsCheckIsStoredAfterTheWarning) {
    uitest::Editor editor;
    uitest::loadEverywhere(editor, agent());
    InfoKind::InfoKind strict = InfoKind::intListKind();
    // The check gets the node's name along with the info, and each string it returns becomes a
    // line of the warning. This one always complains, so the warning must appear whatever is
    // typed.
    strict.check = [](const std::string& name, const InfoKind::Unit&, const InfoKind::IntList&) {
        return std::vector<std::string>{"too big for " + name, "odd"};
    };
    uitest::click(State::getCanvas(editor.state), kNode);
    // Called directly and not through the 'i' key, so that the strict kind can be passed in.
    wxTEST_DIALOG(NetworkControl::reinfoNodeOrEdge(strict, strict, editor.frame, editor.state),
                  textDialog("Edit node info", "[5]", "[9]"),
                  uitest::ExpectMessage(wxID_OK, "Validity warning",
                                        "Validity check fails:\ntoo big for Node 1\nodd\n"));
    EXPECT_EQ(nodeOn(uitest::netOn(editor, Document::Net{})).nodeInfo, InfoKind::IntList{9});
    // Edge info goes through no check.
    uitest::click(State::getCanvas(editor.state), kEdge);
    // The strict kind is passed for edges as well, yet only the text dialog is expected; a
    // validity warning here would fail the test.
    wxTEST_DIALOG(NetworkControl::reinfoNodeOrEdge(strict, strict, editor.frame, editor.state),
                  textDialog("Edit edge info", "[]", "[9]"));
    // The node change counts as a normal undoable step although its check complained.
    EXPECT_EQ(undoDepth(editor), 2u);
}
