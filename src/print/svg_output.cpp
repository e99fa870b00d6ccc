// The SVG writer: the document as SVG written directly, its text as <text> elements.
#include "print/svg_output.h"

#include <cstdio>

#include "print/layout.h"

namespace tessal::print {
namespace {

// A number of points with up to two decimals, without trailing zeros.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // "%.2f" puts a point in the text, and stripping zeros stops there at the latest: 12.50 becomes
  // "12.5", while 100.00 becomes "100." and then "100", keeping its own zeros.
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and is stripped to "-0".
  return out == "-0" ? "0" : out;
}

// Works byte by byte, which is enough for UTF-8: the bytes of a multi-byte character are all above
// the ASCII range, so they match no case and pass through unchanged.
std::string Escaped(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string Grey(double grey) {
  // Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 128, written "#808080". A grey outside
  // 0..1 would not fit the two hex digits per channel.
  const int level = static_cast<int>(grey * 255 + 0.5);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", level, level, level);
  return text;
}

// The visitor SvgOf applies to each item, with one overload per kind of item; each appends its
// element to the caller's string.
struct Writer {
  std::string& out;

  void operator()(const Box& box) const {
    out += "<rect x=\"" + Number(box.x) + "\" y=\"" + Number(box.y) + "\" width=\"" +
           Number(box.w) + "\" height=\"" + Number(box.h) + "\"";
    // A negative grey means no fill. It has to be written out, because SVG fills a shape black
    // when no fill is given.
    out += box.grey >= 0 ? " fill=\"" + Grey(box.grey) + "\"" : " fill=\"none\"";
    if (box.lineWidth > 0) {
      out += " stroke=\"#000000\" stroke-width=\"" + Number(box.lineWidth) + "\"";
    }
    out += "/>\n";
  }

  void operator()(const Text& text) const {
    out += "<text x=\"" + Number(text.x) + "\" y=\"" + Number(text.y) + "\" font-size=\"" +
           Number(text.size) + "\"";
    if (text.bold) out += " font-weight=\"bold\"";
    // A text anchored at its start gets no attribute, since that is SVG's default.
    if (text.anchor == Anchor::kMiddle) out += " text-anchor=\"middle\"";
    if (text.anchor == Anchor::kEnd) out += " text-anchor=\"end\"";
    out += ">" + Escaped(text.utf8) + "</text>\n";
  }

  void operator()(const PieceIcon& icon) const {
    const double cell = icon.size / 14;
    out += "<path d=\"";
    for (const Cell& c : IconCells(icon.piece)) {
      // Cells are inclusive at both ends, hence the + 1: x1 = 3 to x2 = 5 is three cells, 6 points
      // wide in an icon of size 28. Each rectangle runs right, down and back left, and "z" closes
      // it, so one path holds the whole picture.
      out += "M" + Number(icon.x + c.x1 * cell) + " " + Number(icon.y + c.y1 * cell) + "h" +
             Number((c.x2 - c.x1 + 1) * cell) + "v" + Number((c.y2 - c.y1 + 1) * cell) + "h" +
             Number(-(c.x2 - c.x1 + 1) * cell) + "z";
    }
    out += "\" fill=\"#000000\"/>\n";
  }
};

}  // namespace

std::string SvgOf(const Document& document) {
  const double height = StackedHeight(document);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(document.width) +
         "pt\" height=\"" + Number(height) + "pt\" viewBox=\"0 0 " + Number(document.width) + " " +
         Number(height) + "\">\n";
  out += "<title>Tessal puzzles</title>\n";
  // Grey behind everything; the white page rectangles drawn over it leave it showing in the gaps.
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#808080\"/>\n";
  double top = 0;
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    // Items keep their coordinates within the page; the group's translation moves them to the
    // page's place in the stack.
    out += "<g id=\"page-" + std::to_string(i + 1) + "\" transform=\"translate(0 " + Number(top) +
           ")\" font-family=\"" + std::string(kFontFamily) + ", sans-serif\">\n";
    out += "<rect width=\"" + Number(document.width) + "\" height=\"" + Number(document.height) +
           "\" fill=\"#ffffff\"/>\n";
    for (const Item& item : document.pages[i].items) std::visit(Writer{out}, item);
    out += "</g>\n";
    top += document.height + kPageGap;
  }
  out += "</svg>\n";
  return out;
}

}  // namespace tessal::print
