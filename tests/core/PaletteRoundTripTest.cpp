// Random palettes print and read back equal: every shape kind, nested composites, names and
// texts of any characters, and numbers of every size and sign.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <random>

#include "Common.h"
#include "Palette.h"

namespace {

// Draws everything from one engine with a fixed seed, so a failing palette comes back in the next
// run. palette() calls symbol(), which calls shape(), and they take their parts from the small
// drawing methods.
class Generator {
  public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    Palette::Palette palette() {
        std::vector<Palette::Symbol> symbols(below(6));
        for (auto& s : symbols) s = symbol();
        return Palette::Palette(std::move(symbols));
    }

  private:
    // Gives 0 to n - 1; n must not be 0, since it is the divisor.
    std::size_t below(std::size_t n) { return random_() % n; }

    double number() {
        switch (below(8)) {
            case 0:
                // Steps of 0.05 from -10 to 10, many with no exact binary form: a draw of 203
                // gives 3 * 0.05, which is 0.15000000000000002.
                return (static_cast<double>(below(401)) - 200.0) * 0.05;
            case 1:
                return below(2) ? 0.0 : -0.0;
            case 2:
                return static_cast<double>(static_cast<int>(random_()));
            case 3:  // from the smallest subnormals to the largest finite magnitudes
                // The exponent runs from -1074 to 1023 and the factor stays below 2, so the result
                // is never infinite.
                return std::ldexp(1.0 + static_cast<double>(below(1000)) / 1000.0,
                                  static_cast<int>(below(2098)) - 1074);
            case 4:
                return (below(2) ? -1.0 : 1.0) *
                       std::pow(10.0, static_cast<double>(below(17)) - 8.0);
            default: {
                double x;
                // NaN is unequal to itself and would fail the comparison after reading back, so
                // patterns that are not finite are drawn again.
                do x = std::bit_cast<double>(random_());
                while (!std::isfinite(x));
                return x;
            }
        }
    }

    int integer() {
        switch (below(4)) {
            case 0:
                return INT_MIN;
            case 1:
                return INT_MAX;
            case 2:
                return static_cast<int>(static_cast<std::uint32_t>(random_()));
            default:
                return static_cast<int>(below(600)) - 300;
        }
    }

    char32_t character() {
        static const char32_t awkward[] = {'"', '\\', '\'', 'H', '0', '9', '&', ' ', 14, 127};
        switch (below(6)) {
            case 0:
                return awkward[below(std::size(awkward))];
            case 1:
                return static_cast<char32_t>(below(32));
            case 2:
                return static_cast<char32_t>(32 + below(95));
            case 3:
                return static_cast<char32_t>(128 + below(128));
            case 4: {
                char32_t c;
                // Surrogates, 0xD800 to 0xDFFF, are not characters and have no valid UTF-8 form,
                // so they are drawn again.
                do c = static_cast<char32_t>(256 + below(0x10000 - 256));
                while (c >= 0xD800 && c <= 0xDFFF);
                return c;
            }
            default:
                // Ends at 0x10FFFF, the last code point.
                return static_cast<char32_t>(0x10000 + below(0x100000));
        }
    }

    std::string text() {
        // Counts characters, not bytes: up to 8, each of one to four bytes. Empty texts and the
        // NUL character occur too.
        std::string s;
        for (std::size_t n = below(9); n > 0; --n) Common::appendUtf8(s, character());
        return s;
    }

    // Values in braces are evaluated left to right, so x is drawn before y with any compiler.
    Math::DoublePoint point() { return {number(), number()}; }
    std::vector<Math::DoublePoint> points() {
        std::vector<Math::DoublePoint> ps(below(4));
        for (auto& p : ps) p = point();
        return ps;
    }
    Colors::Colour colour() { return {integer(), integer(), integer()}; }
    Shape::ShapeStyle style() { return {integer(), colour(), colour()}; }

    Shape::Shape shape(int depth) {
        using namespace Shape;
        // At depth 3 the draw stops at 10, which leaves out composites and ends the recursion;
        // composites can thus stand at depths 0, 1 and 2.
        switch (below(depth < 3 ? 12 : 11)) {
            case 0:
                return {Circle{style(), number()}};
            case 1:
                return {Polygon{style(), points()}};
            case 2:
                return {Lines{style(), points()}};
            case 3:
                return {Points{style(), points()}};
            case 4:
                return {Rectangle{style(), point(), point()}};
            case 5:
                return {Arc{style(), number(), number(), number(), point()}};
            case 6:
                return {Ellipse{style(), point(), number(), number()}};
            case 7:
                return {EllipticArc{style(), point(), number(), number(), number(), number()}};
            case 8:
                return {RoundRec{style(), number(), point(), point()}};
            case 9:
                return {Text{style(), text()}};
            case 10:
                return {TextInEllipse{style(), text()}};
            default: {
                // May be 0, so composites without segments are tried too.
                std::vector<Shape::Shape> segments(below(4));
                for (auto& s : segments) s = shape(depth + 1);
                return {Composite{std::move(segments)}};
            }
        }
    }

    Palette::Symbol symbol() {
        std::vector<Ports::Port> ports(below(4));
        for (auto& p : ports) p = {text(), point()};
        Palette::Info info;
        if (below(2)) {
            // An info that is present but empty differs from none, and both are drawn.
            info.emplace(below(4));
            for (int& n : *info) n = integer();
        }
        return {text(), {shape(0), std::move(ports), std::move(info)}};
    }

    std::mt19937_64 random_;
};

}  // namespace

TEST(PaletteRoundTrip, RandomPalettesReadBackEqual) {
    Generator generate(20240611);
    for (int i = 0; i < 3000; ++i) {
        const Palette::Palette p = generate.palette();
        const std::string text = Palette::show(p);
        auto back = Palette::fromText(text);
        // Stops at the first palette that cannot be read and prints its text; back.value is
        // dereferenced only after this check.
        ASSERT_TRUE(back.ok()) << text << "\n" << back.message;
        ASSERT_EQ(*back.value, p) << text;
        // Nothing may be left over behind the palette.
        EXPECT_EQ(back.rest, "");
        // Equal doubles may differ in the sign of zero; the text does not.
        ASSERT_EQ(Palette::show(*back.value), text);
    }
}
