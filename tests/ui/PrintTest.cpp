// Printing the main net: one page, drawn at the size it has on the screen, in a preview at the
// preview's zoom and on a device of another resolution; the preview window of Print preview.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/gtk/print.h>
#include <wx/prntbase.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "CommonIOUI.h"
#include "CommonUICanvas.h"
#include "CommonUIPrint.h"
#include "EditNets.h"
#include "Menus.h"

namespace {

// Two agents far apart on the main net: at (2, 2) and (10, 6) cm.
void twoAgents(uitest::Editor& editor) {
    PersistentDocument::resetDocument(
        std::nullopt, editnets::document(editnets::net({{1, {2.0, 2.0}}, {2, {10.0, 6.0}}})),
        editor.store());
}

bool white(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// The smallest rectangle holding every pixel that is white (or, with ink, every other one).
wxRect boundingBox(const wxImage& image, bool ink) {
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (white(image, x, y) != ink) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

wxRect inked(const wxImage& image) {
    return boundingBox(image, true);
}

// The main net as the canvas draws it, at the zoom.
wxImage canvasPicture(uitest::Editor& editor, const wxSize& size, double zoom) {
    uitest::Picture picture(size.x, size.y);
    picture.dc.SetUserScale(zoom, zoom);
    CommonUI::paintHandler(InfoKind::programInfos(), editor.state, picture.dc, Document::Net{});
    return picture.image();
}

void expectNear(const wxRect& actual, const wxRect& expected, int tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "left";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "top";
    EXPECT_NEAR(actual.GetRight(), expected.GetRight(), tolerance) << "right";
    EXPECT_NEAR(actual.GetBottom(), expected.GetBottom(), tolerance) << "bottom";
}

}  // namespace

TEST(Printing, TheNetIsOnePage) {
    uitest::Editor editor;
    CommonUI::NetPrintout printout("Ravelles print", InfoKind::programInfos(), editor.state);
    int pages[4] = {0, 0, 0, 0};
    printout.GetPageInfo(&pages[0], &pages[1], &pages[2], &pages[3]);
    EXPECT_EQ(std::vector<int>(pages, pages + 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_EQ(uitest::text(printout.GetTitle()), "Ravelles print");
}

// A preview draws the page into a bitmap of the page's size at its zoom, with its own user scale
// of the screen's over the printer's resolution: the net comes out as the canvas shows it at
// that zoom.
TEST(Printing, APreviewPageShowsTheNetAtThePreviewsZoom) {
    uitest::Editor editor;
    twoAgents(editor);
    const CommonIO::Size screen = CommonIO::getScreenPPI();
    const wxSize printer(600, 600);
    const wxSize bitmapSize(500, 350);
    for (double zoom : {1.0, 0.5}) {
        const wxImage expected = canvasPicture(editor, bitmapSize, zoom);
        ASSERT_FALSE(inked(expected).IsEmpty());
        CommonUI::NetPrintout printout("Print to preview", InfoKind::programInfos(), editor.state);
        printout.SetPPIScreen(screen.w, screen.h);
        printout.SetPPIPrinter(printer);
        const double toPrinterX = printer.x / static_cast<double>(screen.w) / zoom;
        const double toPrinterY = printer.y / static_cast<double>(screen.h) / zoom;
        printout.SetPageSizePixels(static_cast<int>(bitmapSize.x * toPrinterX),
                                   static_cast<int>(bitmapSize.y * toPrinterY));
        uitest::Picture picture(bitmapSize.x, bitmapSize.y);
        picture.dc.SetUserScale(1.0 / toPrinterX, 1.0 / toPrinterY);
        printout.SetDC(&picture.dc);
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
        expectNear(inked(picture.image()), inked(expected), 2);
    }
}

// On a device of its own resolution (an SVG page of 72 dots per inch), the net keeps its size
// in centimetres: the agents' circles of radius 0.5 cm lie at (2, 2) and (10, 6) cm.
TEST(Printing, OnAnotherResolutionTheNetKeepsItsSizeInCentimetres) {
    uitest::Editor editor;
    twoAgents(editor);
    const CommonIO::Size screen = CommonIO::getScreenPPI();
    const std::string path = uitest::tempPath("page.svg");
    {
        wxSVGFileDC dc(wxString::FromUTF8(path), 600, 400, 72.0);
        CommonUI::NetPrintout printout("Ravelles print", InfoKind::programInfos(), editor.state);
        printout.SetPPIScreen(screen.w, screen.h);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(600, 400);
        printout.SetDC(&dc);
        EXPECT_TRUE(printout.OnPrintPage(1));
        printout.SetDC(nullptr);
    }
    // Every ellipse of the page in centimetres: centre and radius, through its group's scale.
    struct Circle {
        double x, y, r;
    };
    std::vector<Circle> agents;
    const std::string svg = uitest::readText(path);
    const std::regex group(R"(scale\(([0-9.]+) ([0-9.]+)\)\">([^]*?)</g>)");
    const std::regex ellipse(R"(<ellipse cx=\"([0-9.]+)\" cy=\"([0-9.]+)\" rx=\"([0-9.]+)\")");
    const double cm = 2.54 / 72.0;
    for (std::sregex_iterator g(svg.begin(), svg.end(), group), end; g != end; ++g) {
        const double sx = std::stod((*g)[1]), sy = std::stod((*g)[2]);
        const std::string body = (*g)[3];
        for (std::sregex_iterator e(body.begin(), body.end(), ellipse); e != end; ++e) {
            Circle c{std::stod((*e)[1]) * sx * cm, std::stod((*e)[2]) * sy * cm,
                     std::stod((*e)[3]) * sx * cm};
            if (c.r > 0.3) agents.push_back(c);  // not a port
        }
    }
    ASSERT_EQ(agents.size(), 2u) << svg;
    // Screen pixels are whole: a few hundredths of a centimetre are lost on the way.
    const Circle expected[] = {{2.0, 2.0, 0.5}, {10.0, 6.0, 0.5}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(agents[i].x, expected[i].x, 0.05);
        EXPECT_NEAR(agents[i].y, expected[i].y, 0.05);
        EXPECT_NEAR(agents[i].r, expected[i].r, 0.05);
    }
}

// Print preview opens the toolkit's preview window over the main frame; its page shows the net
// as the main canvas does at the preview's zoom of 100 %.
TEST(Printing, PrintPreviewOpensAWindowWhosePageShowsTheNet) {
    uitest::Editor editor;
    twoAgents(editor);
    uitest::choose(editor.frame, "&File", "Print preview");
    uitest::pump();
    auto* frame = dynamic_cast<wxPreviewFrame*>(wxFindWindowByLabel("Ravelles preview"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParent(), editor.frame);
    EXPECT_TRUE(frame->IsShown());
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    ASSERT_TRUE(preview->IsOk());
    EXPECT_EQ(uitest::text(preview->GetPrintout()->GetTitle()), "Print to preview");
    EXPECT_EQ(uitest::text(preview->GetPrintoutForPrinting()->GetTitle()), "Print to printer");
    EXPECT_EQ(preview->GetMaxPage(), 1);
    preview->SetZoom(100);
    ASSERT_TRUE(preview->RenderPage(1));

    wxBitmap shown(1400, 1600);
    {
        wxMemoryDC dc(shown);
        dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        dc.Clear();
        ASSERT_TRUE(preview->PaintPage(preview->GetCanvas(), dc));
    }
    const wxImage picture = shown.ConvertToImage();
    // The paper is the one white area on the preview's grey; inside its black edge, the net.
    const wxRect paper = boundingBox(picture, false);
    ASSERT_GT(paper.width, 300);
    const wxRect inside = wxRect(paper).Deflate(3);
    const wxRect net = inked(picture.GetSubImage(inside));
    const wxRect expected = inked(canvasPicture(editor, {500, 350}, 1.0));
    EXPECT_NEAR(net.width, expected.width, 2);
    EXPECT_NEAR(net.height, expected.height, 2);
    // The page's origin lies on the paper or inside its margins.
    EXPECT_GE(net.x + 3, expected.x - 2);
    EXPECT_GE(net.y + 3, expected.y - 2);
    frame->Close(true);
    uitest::pump();
}

namespace {

// Two agents of text-in-ellipse symbols, "Add" at (2, 2) and "S" at (7, 2) cm, joined at their
// principal ports and, through a control point, at their other ports; the first one selected,
// node names and edge letters shown.
void textAgents(uitest::Editor& editor) {
    using Shape::TextInEllipse;
    const std::vector<Ports::Port> ports = {{"p", {0.6, 0.0}}, {"a", {0.0, 0.45}}};
    Palette::Palette palette({
        {"Add", {Shape::Shape{TextInEllipse{Shape::defaultShapeStyle(), "Add"}}, ports, {}}},
        {"S", {Shape::Shape{TextInEllipse{Shape::defaultShapeStyle(), "S"}}, ports, {}}},
    });
    Network::Network net = Network::empty()
                               .withNode(1, Network::constructNode("one", {2, 2}, true, "Add", {}))
                               .withNode(2, Network::constructNode("two", {7, 2}, false, "S", {}))
                               .withEdge(1, Network::constructEdge(1, "p", 2, "p", {}, {}))
                               .withEdge(2, Network::constructEdge(1, "a", 2, "a", {{4.5, 5}}, {}));
    Document::Document doc = Document::unsafeSetNetwork(
        net, Document::setPalette(palette, Document::empty()));
    doc = Document::setSelection(Document::NodeSelection{Document::Net{}, 1, std::nullopt}, doc);
    PersistentDocument::resetDocument(std::nullopt, doc, editor.store());
    DisplayOptions::DP shown;
    shown.dpShowInfo = {DisplayOptions::What::NodeLabel, DisplayOptions::What::EdgeLabel};
    State::setDisplayOptions(shown, editor.state);
}

// Answers GTK's own print dialog, which the toolkit runs in a loop of its own, with Print as soon
// as it has chosen its printer.
gboolean answerPrintDialog(gpointer) {
    GList* windows = gtk_window_list_toplevels();
    bool answered = false;
    for (GList* w = windows; w && !answered; w = w->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(w->data) &&
            gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(w->data))) {
            gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_OK);
            answered = true;
        }
    g_list_free(windows);
    return answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

// File > Print... to GTK's "Print to File" printer, as a user prints to a PDF file.
void printToPdf(uitest::Editor& editor, const std::string& path) {
    // Only the printer of files: no print server is asked.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    wxPrintData& data = State::getPageSetupDialog(editor.state)->GetPageSetupDialogData().GetPrintData();
    data.SetPrinterName("Print to File");
    data.ConvertToNative();
    GtkPrintSettings* settings =
        static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->GetPrintConfig();
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, ("file://" + path).c_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    guint answering = g_timeout_add(50, answerPrintDialog, nullptr);
    uitest::choose(editor.frame, "&File", "Print...");
    g_source_remove(answering);
}

// The PDF's first page at the screen's resolution, as pdftoppm draws it; waits for GTK to finish
// writing the file.
wxImage rasterised(const std::string& pdf, const CommonIO::Size& ppi) {
    const std::string png = pdf + "-page";
    for (int attempt = 0; attempt < 200; ++attempt) {
        uitest::pump();
        const std::string command = "pdftoppm -singlefile -png -rx " + std::to_string(ppi.w) +
                                    " -ry " + std::to_string(ppi.h) + " '" + pdf + "' '" + png +
                                    "' 2>/dev/null";
        if (std::filesystem::exists(pdf) && std::system(command.c_str()) == 0) {
            wxImage image;
            if (image.LoadFile(wxString::FromUTF8(png + ".png"), wxBITMAP_TYPE_PNG)) return image;
        }
        wxMilliSleep(50);
    }
    return {};
}

bool fill(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) == 200 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}
bool dark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 160 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 160;
}
bool orange(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 150 && image.GetBlue(x, y) < 100;
}
bool yellow(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) < 100;
}

// The pixels of the kind in the rectangle, or in the whole picture.
template <class Kind>
int count(const wxImage& image, Kind kind, wxRect r = {}) {
    if (r.IsEmpty()) r = {0, 0, image.GetWidth(), image.GetHeight()};
    r.Intersect({0, 0, image.GetWidth(), image.GetHeight()});
    int n = 0;
    for (int y = r.y; y < r.GetBottom() + 1; ++y)
        for (int x = r.x; x < r.GetRight() + 1; ++x) n += kind(image, x, y);
    return n;
}

// The top left of the nodes' fill: where the net lies on the picture.
wxPoint fillOrigin(const wxImage& image) {
    wxPoint origin(image.GetWidth(), image.GetHeight());
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (fill(image, x, y)) origin = {std::min(origin.x, x), std::min(origin.y, y)};
    return origin;
}

}  // namespace

// The printed page shows what the preview shows: the node texts dark on the nodes' fill, edges
// in black, the selected node's name in black, the edge letters alone in orange.
TEST(Printing, APrintedPageLooksLikeThePreview) {
    uitest::Editor editor;
    textAgents(editor);
    const CommonIO::Size screen = CommonIO::getScreenPPI();
    const std::string pdf = uitest::tempPath("printed.pdf");
    printToPdf(editor, pdf);
    const wxImage printed = rasterised(pdf, screen);
    ASSERT_TRUE(printed.IsOk()) << "no page was printed to " << pdf;

    // The preview's page at 100 %: a device of the screen's resolution.
    uitest::Picture page(500, 350);
    CommonUI::NetPrintout printout("Print to preview", InfoKind::programInfos(), editor.state);
    printout.SetPPIScreen(screen.w, screen.h);
    printout.SetPPIPrinter(screen.w, screen.h);
    printout.SetPageSizePixels(500, 350);
    printout.SetDC(&page.dc);
    ASSERT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
    const wxImage preview = page.image();

    const wxPoint shift = fillOrigin(printed) - fillOrigin(preview);
    auto onPage = [&](const wxRect& r) { return wxRect(r.GetPosition() + shift, r.GetSize()); };
    for (const Math::DoublePoint& node : {Math::DoublePoint{2, 2}, Math::DoublePoint{7, 2}}) {
        const Math::IntPoint c = CommonIO::logicalToScreenPoint(screen, node);
        const wxRect text(c.x - 12, c.y - 6, 25, 13);
        const int inPreview = count(preview, dark, text);
        ASSERT_GT(inPreview, 5) << "the preview shows no text at " << c.x << ", " << c.y;
        EXPECT_GE(count(printed, dark, onPage(text)), inPreview / 2)
            << "the node's text at " << c.x << ", " << c.y << " is not dark on the page";
    }
    // The first part of the second edge, from the first node's lower port to the control point.
    const Math::IntPoint from = CommonIO::logicalToScreenPoint(screen, {2.0, 2.45});
    const Math::IntPoint via = CommonIO::logicalToScreenPoint(screen, {4.5, 5.0});
    const wxRect middle((from.x + via.x) / 2 - 2, (from.y + via.y) / 2 - 2, 5, 5);
    ASSERT_GT(count(preview, dark, middle), 0);
    EXPECT_GT(count(printed, dark, onPage(middle)), 0) << "the edge is not black on the page";
    EXPECT_LE(count(printed, orange), count(preview, orange) * 3 / 2 + 20)
        << "more than the edge letters is orange on the page";
    EXPECT_LE(count(printed, yellow), count(preview, yellow) * 3 / 2 + 20)
        << "more than the ports is yellow on the page";
}

// The page setup dialog is no window of the frame, so the frame takes it along when it goes: a
// program that opens and closes main windows keeps no dialog of a closed one.
TEST(Printing, ThePageSetupDialogGoesWithTheMainWindow) {
    uitest::Editor editor;
    ASSERT_NE(State::getPageSetupDialog(editor.state), nullptr);
    editor.frame->Destroy();
    editor.frame = nullptr;
    uitest::pump();
    EXPECT_NE(uitest::failureOf([&] { State::getPageSetupDialog(editor.state); }), "no failure");
}
