#!/usr/bin/env python3
"""Writes the hostile-file corpus beside this script: documents and palettes that a user may
receive from anyone. Each file tries one kind of trouble (long names, extreme numbers, deep
nesting, entity tricks, broken UTF-8, truncation); EXPECTED says whether the editor opens or
refuses it. Run it again after changing it and commit the files it writes."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def cdata(text):
    return "<![CDATA[" + text.replace("]]>", "]]]]><![CDATA[>") + "]]>"


def style(width=1, stroke=(0, 0, 0), fill=(200, 255, 255)):
    rgb = lambda c: '<RGB R="%s" G="%s" B="%s"/>' % c
    return '<ShapeStyle><int value="%s"/>%s%s</ShapeStyle>' % (width, rgb(stroke), rgb(fill))


def pos(x, y):
    return '<Position X="%s" Y="%s"/>' % (x, y)


def d(v):
    return '<double value="%s"/>' % v


def circle(radius="0.5", st=None):
    return "<Circle>%s%s</Circle>" % (st or style(), d(radius))


def text_in_ellipse(text, st=None):
    return "<TextInEllipse>%s<string>%s</string></TextInEllipse>" % (st or style(), cdata(text))


def port(name, x="0.0", y="-0.5"):
    return "<Port><string>%s</string>%s</Port>" % (cdata(name), pos(x, y))


def symbol(name, shape, ports=("p",), info=""):
    principal, auxiliaries = ports[0], ports[1:]
    return (
        "<Symbol><ShapeName>%s</ShapeName><Shape>%s</Shape><Ports><Principals>%s</Principals>"
        "<Auxiliaries>%s</Auxiliaries></Ports><Info>%s</Info></Symbol>"
        % (cdata(name), shape, port(principal), "".join(port(a, "0.5", "0.5") for a in auxiliaries),
           info))


def ints(values):
    return "<list-int>%s</list-int>" % "".join('<int value="%s"/>' % v for v in values)


def node(n, name, x="2.0", y="2.0", shape="A", info=()):
    return ('<Node id="N%s">%s<Name>%s</Name><LabelAbove>True</LabelAbove><Shape>%s</Shape>'
            "<Info>%s</Info></Node>" % (n, pos(x, y), cdata(name), cdata(shape), ints(info)))


def edge(n, src, dst, port_from="p", port_to="p", via=(), info=()):
    return ('<Edge id="E%s"><From>%s</From><PortFrom>%s</PortFrom><To>%s</To><PortTo>%s</PortTo>'
            "<Via>%s</Via><Info>%s</Info></Edge>"
            % (n, src, cdata(port_from), dst, cdata(port_to), "".join(pos(*p) for p in via),
               ints(info)))


def net(nodes=(), edges=(), width="15.0", height="9.0", info="<unit/>"):
    return ('<Network Width="%s" Height="%s"><Info>%s</Info><Nodes>%s</Nodes><Edges>%s</Edges>'
            "</Network>" % (width, height, info, "".join(nodes), "".join(edges)))


BASIC_SYMBOLS = [
    symbol("interface", circle("0.25"), ("interface",)),
    symbol("A", text_in_ellipse("A"), ("p", "a", "b")),
    symbol("B", text_in_ellipse("B"), ("p", "a", "b")),
]
BASIC_NET = net([node(1, "one"), node(2, "two", "5.0")], [edge(1, 1, 2)])


def rule(name, lhs=None, rhs=None, mapping=()):
    return ("<INRule><Name>%s</Name><LHS>%s</LHS><RHS>%s</RHS><Mapping>%s</Mapping></INRule>"
            % (cdata(name), lhs or net(), rhs or net(),
               "".join('<MappingElement lhs="%s" rhs="%s"/>' % m for m in mapping)))


def document(main=BASIC_NET, symbols=BASIC_SYMBOLS, rules=None, before=""):
    rules = rules or [rule("A >< B", BASIC_NET, net())]
    return before + "<Document>%s<Palette>%s</Palette><Rules>%s</Rules></Document>" % (
        main, "".join(symbols), "".join(rules))


def nested_composites(depth, inner=None):
    shape = inner or circle()
    for _ in range(depth):
        shape = "<Composite><list-Shape>%s</list-Shape></Composite>" % shape
    return shape


# The printed form of palettes.
def p_style(width=1, stroke=(0, 0, 0), fill=(200, 255, 255)):
    return ("ShapeStyle {styleStrokeWidth = %s, styleStrokeColour = RGB %s %s %s, "
            "styleFill = RGB %s %s %s}" % ((width,) + stroke + fill))


def p_string(text):
    out = '"'
    for ch in text:
        c = ord(ch)
        if ch in '"\\':
            out += "\\" + ch
        elif 32 <= c < 127:
            out += ch
        else:
            out += "\\%d\\&" % c
    return out + '"'


def p_circle(radius="0.5"):
    return "Circle {shapeStyle = %s, shapeRadius = %s}" % (p_style(), radius)


def p_symbol(name, shape, ports=("p",), info="Nothing"):
    return "(%s,(%s,[%s],%s))" % (
        p_string(name), shape,
        ",".join("(%s,DoublePoint 0.0 (-0.5))" % p_string(p) for p in ports), info)


def p_palette(symbols):
    return "Palette [%s]" % ",".join(symbols)


P_BASIC = [p_symbol("interface", p_circle("0.25"), ("interface",)),
           p_symbol("A", p_circle(), ("p", "a", "b"))]

LONG = 300000  # long enough to be slow when laid out whole, small enough for the repository
PLAIN = document()


def files():
    f = {}
    # Long texts.
    f["long-node-name.Ravelles"] = document(net([node(1, "n" * LONG), node(2, "two", "5.0")],
                                                [edge(1, 1, 2)]))
    f["long-multiline-label.Ravelles"] = document(
        net([node(1, "line\n" * 20000), node(2, "two", "5.0")], [edge(1, 1, 2)]))
    long_symbol = "S" * LONG
    f["long-symbol-and-port-names.Ravelles"] = document(
        net([node(1, "one", shape=long_symbol), node(2, "two", "5.0")],
            [edge(1, 1, 2, "q" * 100000, "r" * 1000)]),
        BASIC_SYMBOLS + [symbol(long_symbol, text_in_ellipse("T" * 100000), ("q" * 100000, "r" * 1000))])
    f["long-rule-name.Ravelles"] = document(rules=[rule("R" * LONG, BASIC_NET, net())])
    f["long-info-list.Ravelles"] = document(
        net([node(1, "one", info=range(-5000, 5000)), node(2, "two", "5.0")],
            [edge(1, 1, 2, info=[-2147483648, 2147483647] * 2000)]))
    f["many-control-points.Ravelles"] = document(
        net([node(1, "one"), node(2, "two", "5.0")],
            [edge(1, 1, 2, via=[(str(i % 97 / 7), str(i % 89 / 9)) for i in range(5000)])]))
    f["long-symbol-name.Ravellepalette"] = p_palette(P_BASIC + [p_symbol("S" * LONG, p_circle())])
    # Extreme numbers.
    f["extreme-positions.Ravelles"] = document(net(
        [node(1, "far right", "1e300", "1.0"), node(2, "far left", "-1e300", "-1e300"),
         node(3, "past int", "2147483648", "-2147483649"), node(4, "tiny", "4.9e-324", "1e-400"),
         node(5, "edge of double", "1.7976931348623157e308", "-1.7976931348623157e308")],
        [edge(1, 1, 2), edge(2, 3, 4, via=[("1e308", "-1e308"), ("0", "0")]), edge(3, 5, 1)]))
    f["extreme-canvas-size.Ravelles"] = document(BASIC_NET.replace(
        'Width="15.0" Height="9.0"', 'Width="1e308" Height="1e308"', 1))
    f["negative-canvas-size.Ravelles"] = document(BASIC_NET.replace(
        'Width="15.0" Height="9.0"', 'Width="-5.0" Height="0.0"', 1))
    f["tiny-canvas-size.Ravelles"] = document(BASIC_NET.replace(
        'Width="15.0" Height="9.0"', 'Width="1e-300" Height="4.9e-324"', 1))
    huge = style(2147483647, (2147483647, -2147483648, 256), (-1, 300, 99999))
    f["extreme-shapes.Ravelles"] = document(
        net([node(i, "s%d" % i, str(2 + i), "2.0", "X%d" % i) for i in range(1, 9)]),
        BASIC_SYMBOLS + [
            symbol("X1", circle("1e300", huge)),
            symbol("X2", circle("-5.0")),
            symbol("X3", "<Rectangle>%s%s%s</Rectangle>" % (style(), pos("-1e300", "-1e300"),
                                                             pos("1e300", "1e300"))),
            symbol("X4", "<Arc>%s%s%s%s%s</Arc>" % (style(-7), d("1e300"), d("-1e300"), d("1e300"),
                                                   pos("0", "0"))),
            symbol("X5", "<EllipticArc>%s%s%s%s%s%s</EllipticArc>" % (
                style(), pos("1e300", "0"), d("1e300"), d("-1e-300"), d("4.9e-324"), d("1e300"))),
            symbol("X6", "<RoundRec>%s%s%s%s</RoundRec>" % (style(), d("1e300"), pos("-1", "-1"),
                                                           pos("1", "1"))),
            symbol("X7", "<Polygon>%s<list-DoublePoint>%s</list-DoublePoint></Polygon>" % (
                style(), "".join(pos(str(i % 13 - 6), "1e300" if i % 2 else "-1e300")
                                 for i in range(2000)))),
            symbol("X8", "<Ellipse>%s%s%s%s</Ellipse>" % (style(), pos("0", "0"), d("1e300"),
                                                         d("1e300"))),
        ])
    f["extreme-port-offsets.Ravelles"] = document(
        net([node(1, "one", shape="P"), node(2, "two", "5.0", shape="P")], [edge(1, 1, 2, "x", "y")]),
        BASIC_SYMBOLS + [symbol("P", circle(), ("x", "y")).replace(
            pos("0.0", "-0.5"), pos("1e300", "-1e300")).replace(pos("0.5", "0.5"),
                                                              pos("-1e308", "1e308"))])
    f["extreme-ids.Ravelles"] = document(
        net([node(-2147483648, "lowest"), node(2147483647, "highest", "5.0")],
            [edge(-2147483648, -2147483648, 2147483647), edge(2147483647, 2147483647, -2147483648,
                                                             "a", "b")]),
        rules=[rule("ids", net([node(-2147483648, "i", shape="interface")]),
                    net([node(2147483647, "i", shape="interface")]),
                    [(-2147483648, 2147483647)])])
    f["id-out-of-range.Ravelles"] = document(net([node("99999999999999999999", "x")]))
    f["number-out-of-range.Ravelles"] = document(net([node(1, "x", "1e400", "0")]))
    f["extreme-numbers.Ravellepalette"] = p_palette(P_BASIC + [
        p_symbol("huge", "Circle {shapeStyle = %s, shapeRadius = 1.0e308}"
                 % p_style(2147483647, (2147483647, -2147483648, 256), (-1, 300, 99999))),
        p_symbol("tiny", p_circle("4.9e-324")),
        p_symbol("far", "Rectangle {shapeStyle = %s, shapeUpperLeft = DoublePoint (-1.0e300) "
                 "(-1.0e300), shapeLowerRight = DoublePoint 1.0e300 1.0e300}" % p_style())])
    f["number-out-of-range.Ravellepalette"] = p_palette([p_symbol("x", p_circle("1e400"))])
    # Deep nesting.
    f["composites-1000-deep.Ravelles"] = document(
        symbols=BASIC_SYMBOLS + [symbol("deep", nested_composites(1000))],
        main=net([node(1, "deep", shape="deep")]))
    f["composites-1001-deep.Ravelles"] = document(
        symbols=BASIC_SYMBOLS + [symbol("deep", nested_composites(1001))])
    f["elements-50000-deep.Ravelles"] = document(
        net(info="<unit>" + "<a>" * 50000 + "</a>" * 50000 + "</unit>"))
    p_deep = p_circle()
    for _ in range(1000):
        p_deep = "Composite {shapeSegments = [%s]}" % p_deep
    f["composites-1000-deep.Ravellepalette"] = p_palette(P_BASIC + [p_symbol("deep", p_deep)])
    f["composites-1001-deep.Ravellepalette"] = p_palette(
        P_BASIC + [p_symbol("deep", "Composite {shapeSegments = [%s]}" % p_deep)])
    f["brackets-50000-deep.Ravellepalette"] = "Palette " + "[" * 50000 + "]" * 50000
    f["parentheses-50000-deep.Ravellepalette"] = p_palette(
        [p_symbol("x", "Circle {shapeStyle = %s, shapeRadius = %s1%s}"
                  % (p_style(), "(" * 50000, ")" * 50000))])
    # Entity tricks: nothing is ever expanded or loaded.
    laughs = '<!ENTITY lol "lol">' + "".join(
        '<!ENTITY lol%d "%s">' % (i, ("&lol%d;" % (i - 1) if i > 1 else "&lol;") * 10)
        for i in range(1, 10))
    f["billion-laughs.Ravelles"] = document(
        net([node(1, "&lol9;")]),
        before='<?xml version="1.0"?><!DOCTYPE Document [%s]>' % laughs).replace(
        "<![CDATA[&lol9;]]>", "&lol9;")
    f["external-entity.Ravelles"] = document(
        net([node(1, "x")]),
        before='<!DOCTYPE Document [<!ENTITY secret SYSTEM "file:///etc/passwd">]>').replace(
        "<![CDATA[x]]>", "&secret;")
    f["references-in-numbers.Ravelles"] = document(net([node(1, "x", "&#49;", "2")]))
    f["references-in-names.Ravelles"] = document(
        net([node(1, "x"), node(2, "y", "5.0")])).replace(
        "<![CDATA[x]]>", "&#0;&#xD800;&#x110000;&amp;&lt;&#60;&unknown;").replace(
        "<![CDATA[y]]>", "a]]&gt;b")
    f["cdata-end-in-name.Ravelles"] = document(net([node(1, "a]]>b<![CDATA[c")]))
    # Broken UTF-8 and other bytes that are no text.
    broken = {
        "invalid-byte": b"\xff", "lone-continuation": b"\x80", "overlong-slash": b"\xc0\xaf",
        "surrogate": b"\xed\xa0\x80", "beyond-unicode": b"\xf4\x90\x80\x80",
        "cut-sequence": b"\xe2\x82", "noncharacter": b"\xef\xbf\xbe", "control": b"\x01",
    }
    for name, raw in broken.items():
        text = document(net([node(1, "@NAME@")])).encode()
        f["utf8-%s.Ravelles" % name] = text.replace(b"@NAME@", b"a" + raw + b"b")
        f["utf8-%s.Ravellepalette" % name] = p_palette(
            P_BASIC + [p_symbol("@NAME@", p_circle())]).encode().replace(b"@NAME@", b"a" + raw + b"b")
    f["bad-escapes.Ravellepalette"] = p_palette(P_BASIC).replace('"A"', '"\\1114112"')
    f["surrogate-escape.Ravellepalette"] = p_palette(P_BASIC).replace('"A"', '"\\55296"')
    bom = b"\xef\xbb\xbf"
    f["byte-order-mark.Ravelles"] = bom + PLAIN.encode()
    f["two-byte-order-marks.Ravelles"] = bom + bom + PLAIN.encode()
    f["byte-order-mark.Ravellepalette"] = bom + p_palette(P_BASIC).encode()
    f["two-byte-order-marks.Ravellepalette"] = bom + bom + p_palette(P_BASIC).encode()
    f["nul-byte.Ravelles"] = PLAIN.encode().replace(b"one", b"o\x00e", 1)
    f["nul-byte.Ravellepalette"] = p_palette(P_BASIC).encode().replace(b'"A"', b'"A\x00"')
    f["utf16.Ravelles"] = PLAIN.encode("utf-16")
    f["binary.Ravelles"] = bytes((i * 37 + 11) % 256 for i in range(4096))
    f["binary.Ravellepalette"] = bytes((i * 53 + 7) % 256 for i in range(4096))
    # Truncation.
    for fraction in (2, 3):
        f["truncated-1-%d.Ravelles" % fraction] = PLAIN[: len(PLAIN) // fraction]
    f["truncated-in-cdata.Ravelles"] = PLAIN[: PLAIN.index("one") + 2]
    f["truncated-in-tag.Ravelles"] = PLAIN[: PLAIN.index("<Palette>") + 4]
    f["truncated.Ravellepalette"] = p_palette(P_BASIC)[:-10]
    f["empty.Ravelles"] = ""
    f["empty.Ravellepalette"] = ""
    f["no-symbols.Ravellepalette"] = "Palette []"
    # Odd but legal: everything the editor can hold.
    f["plain.Ravelles"] = PLAIN
    f["plain.Ravellepalette"] = p_palette(P_BASIC)
    f["names-missing-from-palette.Ravellepalette"] = p_palette([p_symbol("other", p_circle())])
    return f


def main():
    written = files()
    for name, content in written.items():
        data = content.encode() if isinstance(content, str) else content
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(data)
    print("\n".join(sorted(written)))


if __name__ == "__main__":
    main()
