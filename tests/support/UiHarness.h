// Window-test support: the toolkit started once per test process, modal dialogs answered and
// checked through the toolkit's testing hook, and pictures of windows saved as PNG.
#pragma once

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/wx.h>

#include <exception>
#include <functional>
#include <string>

// Failures of the dialog hook become test failures instead of toolkit asserts.
class GTestModalHook;
#define wxTEST_DIALOG_HOOK_CLASS GTestModalHook
#include <wx/testing.h>

class GTestModalHook : public wxTestingModalHook {
public:
    GTestModalHook(const char* file = nullptr, int line = 0, const char* func = nullptr)
        : wxTestingModalHook(file, line, func), file_(file ? file : "?"), line_(line) {}

protected:
    void ReportFailure(const wxString& msg) override {
        ADD_FAILURE_AT(file_, line_) << msg.utf8_string();
    }

private:
    const char* file_;
    int line_;
};

namespace uitest {

// The toolkit's text as UTF-8.
inline std::string text(const wxString& s) {
    return s.utf8_string();
}

// Runs pending events and idle handlers until the queue is empty.
void pump();

// Runs an event loop for about 100 ms, then pumps: the toolkit paints, and the display delivers
// simulated input, only from its event loop, which the tests do not run otherwise.
void settle();
// Repaints the window through its own paint handler.
void repaintNow(wxWindow* window);

// A bitmap with a memory device context on it, cleared to the background.
struct Picture {
    wxBitmap bitmap;
    wxMemoryDC dc;
    Picture(int w, int h, const wxColour& background = *wxWHITE) : bitmap(w, h, 24), dc(bitmap) {
        dc.SetBackground(wxBrush(background));
        dc.Clear();
    }
    // What is drawn so far; the context stays on the bitmap.
    wxImage image() {
        dc.SelectObject(wxNullBitmap);
        wxImage result = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        return result;
    }
};

// Saves what the window shows as a PNG file; true on success.
bool savePng(wxWindow* window, const std::string& path);

// Expects a message box with the given caption and text, and answers it with `answer`
// (wxID_OK, wxID_YES, wxID_NO, wxID_CANCEL, ...). An empty text is not checked.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(int answer, std::string caption, std::string message = {})
        : answer_(answer), caption_(std::move(caption)), message_(std::move(message)) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(dlg->GetCaption().utf8_string(), caption_);
        if (!message_.empty()) {
            EXPECT_EQ(dlg->GetMessage().utf8_string(), message_);
        }
        return answer_;
    }

private:
    int answer_;
    std::string caption_;
    std::string message_;
};

// Expects any dialog of type T and hands it to a function that sets its controls and returns
// the modal result.
template <class T>
class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
public:
    explicit ExpectDialog(std::function<int(T*)> answer) : answer_(std::move(answer)) {}

protected:
    int OnInvoked(T* dlg) const override { return answer_(dlg); }

private:
    std::function<int(T*)> answer_;
};

// While it lives, any modal dialog that no other hook answers fails the running test and is
// answered with wxID_CANCEL, so that it cannot block the test.
class NoDialogExpected : public wxModalDialogHook {
public:
    NoDialogExpected() { Register(); }

protected:
    int Enter(wxDialog* dlg) override {
        ADD_FAILURE() << "unexpected dialog \"" << dlg->GetTitle().utf8_string() << "\"";
        return wxID_CANCEL;
    }
};

// The first window at or below root of type T for which test holds (any, without a test).
template <class T>
T* findWindow(wxWindow* root, const std::function<bool(T*)>& test = {}) {
    if (auto* w = dynamic_cast<T*>(root); w && (!test || test(w))) return w;
    for (wxWindow* child : root->GetChildren())
        if (T* found = findWindow<T>(child, test)) return found;
    return nullptr;
}

// The button at or below root with this label, or nullptr.
wxButton* findButton(wxWindow* root, const std::string& label);

// Presses the button as a click does: its handlers run (in a dialog answered by the testing
// hook too, which runs no modal loop).
void click(wxButton* button);

// Presses the button and gives what a real run would then end with.
inline int press(wxButton* button, int code) {
    click(button);
    return code;
}

// The message of what the action throws, or "no failure".
inline std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

// The pixels of the rectangle (the whole image when none is given) that are not white.
inline int inked(const wxImage& image, const wxRect& r) {
    int count = 0;
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 ||
                image.GetBlue(x, y) != 255)
                ++count;
    return count;
}
inline int inked(const wxImage& image) {
    return inked(image, wxRect(image.GetSize()));
}

}  // namespace uitest
