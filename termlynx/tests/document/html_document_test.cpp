// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/html_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace termlynx {
namespace {

std::unique_ptr<HtmlDocument> page(
    const std::string& html, const std::string& url = "http://www.site.localhost/dir/page.html") {
  return HtmlDocument::parseUtf8(html, url);
}

// Lists tag names in collection order, so one comparison checks both order and membership.
std::vector<std::string> tagNames(const ElementCollection& items) {
  std::vector<std::string> out;
  for (const Element& e : items) out.push_back(e.tagName());
  return out;
}

// Serialisation follows browsers: names are lower case and attribute values double-quoted. In
// values, &, quotes and non-breaking blanks are escaped but < is not. Valueless attributes get
// ="", void elements lose end tags and slashes, script and style stay raw, and implied end tags
// are written. One newline right after <pre> is dropped.
TEST(HtmlDocumentTest, SerialisesBodyAsBrowsers) {
  const struct {
    const char* name;
    const char* body;
    const char* expected;
  } cases[] = {
      {"text escaping", "a &amp; b &lt; c &gt; d&nbsp;e \"q\"",
       "a &amp; b &lt; c &gt; d&nbsp;e \"q\""},
      {"attributes in order, lower-case, escaped",
       "<A HREF='x?a=1&amp;b=2' Title='say \"hi\"&nbsp;' data-x=>t</A>",
       "<a href=\"x?a=1&amp;b=2\" title=\"say &quot;hi&quot;&nbsp;\" data-x=\"\">t</a>"},
      {"valueless attribute", "<input type=checkbox checked>",
       "<input type=\"checkbox\" checked=\"\">"},
      {"void elements", "a<br/>b<IMG src=i.png alt=\"x<y\"><hr><wbr>",
       "a<br>b<img src=\"i.png\" alt=\"x<y\"><hr><wbr>"},
      {"raw text elements", "<script>if (a < b && c) x = '</p>';</script><style>p > a {}</style>",
       "<script>if (a < b && c) x = '</p>';</script><style>p > a {}</style>"},
      {"comments", "<!-- note -->x<!---->", "<!-- note -->x<!---->"},
      {"newlines kept", "<div>\n  <p>one\ntwo</p>\n</div>\n", "<div>\n  <p>one\ntwo</p>\n</div>\n"},
      {"implied end tags", "<ul><li>a<li>b</ul><p>x<p>y",
       "<ul><li>a</li><li>b</li></ul><p>x</p><p>y</p>"},
      {"line break after pre start dropped", "<pre>\n\nline\n</pre><pre>\n</pre>",
       "<pre>\nline\n</pre><pre></pre>"},
      {"headings", "<H1 class=t>Head <A href=/>link</A></H1>",
       "<h1 class=\"t\">Head <a href=\"/\">link</a></h1>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each body is wrapped in a full page, so only the body content is compared.
    auto doc =
        page(std::string("<html><head><title>t</title></head><body>") + c.body + "</body></html>");
    EXPECT_EQ(doc->body().innerhtml(), c.expected);
  }
}

TEST(HtmlDocumentTest, LineEndsStayAsInTheSource) {
  // CR LF and a lone CR come back unchanged, so parsing does not normalise line ends.
  auto doc = page("<body>\r\n<p>a\r\nb\rc</p>\n</body>");
  EXPECT_EQ(doc->body().innerhtml(), "\r\n<p>a\r\nb\rc</p>\n");
}

// Text standing before any body tag, even right after head, is placed in the body.
TEST(HtmlDocumentTest, BareTextGoesStraightIntoTheBody) {
  EXPECT_EQ(page("PageRank: 4")->body().innerhtml(), "PageRank: 4");
  EXPECT_EQ(
      page("<html><head><title>x</title></head>text <b>bold</b><p>para</p>")->body().innerhtml(),
      "text <b>bold</b><p>para</p>");
}

// innertext collapses and trims blanks and leaves out script, style, noscript and hidden content.
// Blocks start new lines and paragraphs add a blank line. Cells are tab-joined and rows
// newline-joined, while pre keeps its blanks.
TEST(HtmlDocumentTest, RendersInnerText) {
  const struct {
    const char* name;
    const char* body;
    const char* expected;
  } cases[] = {
      {"collapses whitespace", "  a \n\t b  <b> c </b> d ", "a b c d"},
      {"skips hidden content",
       "x<script>var s;</script><style>p{}</style><noscript>ns</noscript><span hidden>h</span>y",
       "xy"},
      {"blocks break lines", "<div>one</div><div><span>two</span> three</div>four",
       "one\ntwo three\nfour"},
      {"paragraphs leave a blank line", "<p>one</p><p>two</p>", "one\n\ntwo"},
      {"br", "a<br>b<br><br>c", "a\nb\n\nc"},
      {"cells tab-separated", "<table><tr><td> 1 </td><th>2</th></tr><tr><td>3</td></tr></table>",
       "1\t2\n3"},
      {"pre keeps whitespace", "<pre>a  b\n c</pre>", "a  b\n c"},
      {"list items", "<ul><li>a</li><li>b</li></ul>", "a\nb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = page(std::string("<body>") + c.body + "</body>");
    EXPECT_EQ(doc->body().innertext(), c.expected);
  }
}

TEST(HtmlDocumentTest, TitleIsCollapsedAndFirst) {
  // Only the first title counts, with its whitespace collapsed and trimmed; a page without a title
  // gives empty text.
  auto doc = page("<head><title>\n  Keyword \t tools  </title><title>second</title></head>");
  EXPECT_EQ(doc->title(), "Keyword tools");
  EXPECT_EQ(page("<p>no title</p>")->title(), "");
}

TEST(HtmlDocumentTest, LinksResolveAgainstDocumentOrBase) {
  // Links come from a and area elements with href, in document order, resolved against the page
  // address. Anchors without href are skipped, outer blanks trimmed, inner blanks percent-encoded
  // and other schemes kept; an empty href gives the page itself.
  auto doc = page(
      "<a href='a.html'>1</a><a name=anchor>no href</a>"
      "<map><area href='../area.html'></map>"
      "<a href=' /root?q=a b#frag '>3</a><a href='mailto:x@y.z'>m</a><a href=''>self</a>");
  EXPECT_EQ(doc->links(), (std::vector<std::string>{
                              "http://www.site.localhost/dir/a.html",
                              "http://www.site.localhost/area.html",
                              "http://www.site.localhost/root?q=a%20b#frag",
                              "mailto:x@y.z",
                              "http://www.site.localhost/dir/page.html",
                          }));

  // Only the first base with href counts, itself resolved against the page; a base with only
  // target is passed over. The protocol-relative link takes the base's scheme.
  auto based = page(
      "<head><base target=_blank><base href='../other/'><base href='http://ignored/'></head>"
      "<body><a href='x.html'>x</a><a href='//cdn.localhost/y'>y</a></body>");
  EXPECT_EQ(based->links(), (std::vector<std::string>{"http://www.site.localhost/other/x.html",
                                                      "http://cdn.localhost/y"}));
}

TEST(HtmlDocumentTest, GetElementsByTagName) {
  // Tag and attribute names match in any case while values keep theirs. item past the end gives a
  // null element whose getAttribute yields empty text. Item reads the same element as item here.
  auto doc = page(
      "<head><META NAME=Keywords CONTENT='seo, web'><meta name=description content=d></head>"
      "<body><div id=outer><p>a</p><div id=inner><p>b</p></div></div><p>c</p></body>");
  const ElementCollection metas = doc->getElementsByTagName("META");
  ASSERT_EQ(metas.length(), 2u);
  EXPECT_EQ(metas.item(0).getAttribute("Name"), "Keywords");
  EXPECT_EQ(metas.Item(0).getAttribute("CONTENT"), "seo, web");
  EXPECT_TRUE(metas.item(1).hasAttribute("content"));
  EXPECT_FALSE(metas.item(1).hasAttribute("charset"));
  EXPECT_TRUE(metas.item(2).isNull());
  EXPECT_EQ(metas.item(2).getAttribute("name"), "");

  EXPECT_EQ(doc->getElementsByTagName("p").length(), 3u);
  const Element outer = doc->getElementsByTagName("div").item(0);
  EXPECT_EQ(outer.getAttribute("id"), "outer");
  // Descendants only, in document order; the element itself is not included.
  EXPECT_EQ(tagNames(outer.getElementsByTagName("*")), (std::vector<std::string>{"p", "div", "p"}));
  EXPECT_EQ(outer.getElementsByTagName("DIV").length(), 1u);
  // The whole-document list starts at html, which the parser adds even though the source has none.
  EXPECT_EQ(tagNames(doc->getElementsByTagName("*")).front(), "html");
}

TEST(HtmlDocumentTest, TableRowsAndCellsExcludeNestedTables) {
  // Rows lists thead rows first, then tbody and bare rows, then tfoot, whatever the source order.
  // Rows and cells of a nested table are left out, though getElementsByTagName still reaches them.
  auto doc = page(
      "<table id=t><tfoot><tr><td>foot</td></tr></tfoot>"
      "<tbody><tr><td>r1</td><td><table><tr><td>n1</td><td>n2</td></tr></table></td></tr></tbody>"
      "<thead><tr><th>head</th></tr></thead>"
      "<tr><td>r2a</td><th>r2b</th></tr></table>");
  const Element table = doc->getElementsByTagName("table").item(0);
  const ElementCollection rows = table.Rows();
  ASSERT_EQ(rows.length(), 4u);
  std::vector<std::string> firstCells;
  for (const Element& row : rows) firstCells.push_back(row.cells().item(0).innertext());
  EXPECT_EQ(firstCells, (std::vector<std::string>{"head", "r1", "r2a", "foot"}));
  EXPECT_EQ(rows.item(1).cells().length(), 2u);
  EXPECT_EQ(rows.item(1).getElementsByTagName("td").length(), 4u);
  EXPECT_EQ(tagNames(rows.item(2).cells()), (std::vector<std::string>{"td", "th"}));
  // The nested table is item 1 and answers with its own single row.
  EXPECT_EQ(doc->getElementsByTagName("table").item(1).Rows().length(), 1u);
}

// Format string with one %s for the method. The fields cover each kind that submission must
// include or skip: disabled, nameless, checkable, button-like, file, multiple select, textarea and
// fieldset with legend.
constexpr const char* kSearchForm =
    "<form action='search.php?old=1#top' method=%s>"
    "<input name=term value='old'>"
    "<input type=hidden name=lang value='en'>"
    "<input name=nameless-skip-me type=text disabled value=x>"
    "<input value=no-name>"
    "<input type=checkbox name=c1 checked><input type=checkbox name=c2 value=v2>"
    "<input type=radio name=r value=a><input type=radio name=r value=b checked>"
    "<input type=submit name=go value=Go><input type=image name=img><input type=reset name=rs>"
    "<input type=file name=f><button name=btn value=b>B</button>"
    "<select name=s><option>first</option><option value=2>two</option></select>"
    "<select name=m multiple><option selected value=x>X</option><option>Y</option>"
    "<option selected>  Z  z </option></select>"
    "<textarea name=t>\nline1\nline2</textarea>"
    "<fieldset disabled><input name=fs value=1><legend><input name=lg value=2></legend></fieldset>"
    "</form>";

std::string formPage(const char* method) {
  char buf[2048];
  // 2048 bytes are more than the filled-in form needs for these methods; snprintf would cut a
  // longer result rather than overflow.
  std::snprintf(buf, sizeof buf, kSearchForm, method);
  return buf;
}

// field looks up an exact, case-sensitive name. Value gives a select's first option when none is
// selected, drops a textarea's leading newline, and reads a checked box without value as "on".
// setValue on a select or textarea reads back as written.
TEST(HtmlDocumentTest, FormFieldsReadAndWriteValues) {
  auto doc = page(formPage("get"));
  ASSERT_EQ(doc->Forms().length(), 1u);
  const Element form = doc->Forms().item(0);
  Element term = form.field("term");
  EXPECT_EQ(term.Value(), "old");
  term.setValue("seo & tools");
  EXPECT_EQ(form.field("term").Value(), "seo & tools");
  EXPECT_TRUE(form.field("TERM").isNull());
  EXPECT_EQ(form.field("s").Value(), "first");
  EXPECT_EQ(form.field("t").Value(), "line1\nline2");
  EXPECT_EQ(form.field("c1").Value(), "on");

  Element select = form.field("s");
  select.setValue("2");
  EXPECT_EQ(select.Value(), "2");
  Element area = form.field("t");
  area.setValue("<new>");
  EXPECT_EQ(area.Value(), "<new>");
}

TEST(HtmlDocumentTest, SetValueKeepsHandlesIntoOldTextareaContentValid) {
  // libxml2 parses markup inside a textarea, so handles can point into its content.
  auto doc = page("<form><textarea name=t>a<form><input name=q value=1></form>b</textarea></form>");
  // forms and inputs are taken before setValue replaces the textarea content. The test checks
  // those handles still read their values and that submitRequest still runs on every form.
  const ElementCollection forms = doc->Forms();
  ASSERT_GE(forms.length(), 1u);
  const ElementCollection inputs = doc->getElementsByTagName("input");
  forms.item(0).field("t").setValue("new");
  EXPECT_EQ(forms.item(0).field("t").Value(), "new");
  for (const Element& form : forms) form.submitRequest();
  for (const Element& input : inputs) EXPECT_EQ(input.Value(), "1");
}

// The handler receives the built request. Only included controls appear, in tree order: disabled,
// nameless, unchecked, submit, image, reset, file and button controls are skipped, and so are
// fields in a disabled fieldset outside its legend. Blanks become +, + becomes %2B, and textarea
// newlines are sent as %0D%0A. The option text "  Z  z " collapses to "Z z", and GET replaces the
// action's query and fragment.
TEST(HtmlDocumentTest, FormSubmitBuildsGetRequest) {
  auto doc = page(formPage("GET"));
  std::vector<NavigationRequest> sent;
  doc->setSubmitHandler([&](const NavigationRequest& r) { sent.push_back(r); });
  const Element form = doc->Forms().item(0);
  form.field("term").setValue("caf\xC3\xA9 seo+web");
  form.submit();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].url,
            "http://www.site.localhost/dir/search.php?term=caf%C3%A9+seo%2Bweb&lang=en&c1=on&r=b"
            "&s=first&m=x&m=Z+z&t=line1%0D%0Aline2&lg=2");
  EXPECT_EQ(sent[0].body, "");
}

// POST keeps the action's query and fragment in the url and sends the fields as the body. The
// action resolves against the base rather than the page address.
TEST(HtmlDocumentTest, FormSubmitBuildsPostRequest) {
  auto doc = page("<base href='http://www.other.localhost/base/'>" + formPage("post"));
  const NavigationRequest r = doc->Forms().item(0).submitRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.url, "http://www.other.localhost/base/search.php?old=1#top");
  EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(r.body, "term=old&lang=en&c1=on&r=b&s=first&m=x&m=Z+z&t=line1%0D%0Aline2&lg=2");

  // An empty action submits to the document's own address; a submit with no
  // handler installed does nothing.
  auto plain =
      page("<form action=''><input name=q value='a b'></form>", "http://h.localhost/p?x=1#f");
  // With an empty action, the page address loses its query and fragment, and the fields form the
  // new query.
  EXPECT_EQ(plain->Forms().item(0).submitRequest().url, "http://h.localhost/p?q=a+b");
  plain->Forms().item(0).submit();
  // There is no second form, so submitRequest on the null element gives an empty url.
  EXPECT_EQ(plain->Forms().item(1).submitRequest().url, "");
}

TEST(HtmlDocumentTest, ParseDecodesDeclaredCharset) {
  // parse decodes with the meta declaration when the content type names no charset. A header
  // charset takes precedence, so the UTF-8 bytes in the second page are not decoded again as
  // another charset.
  auto doc = HtmlDocument::parse(
      "<html><head><meta charset=iso-8859-2><title>\xA3\xF3\x64\xBC</title></head>"
      "<body>\xB1</body></html>",
      "text/html", "http://h.localhost/");
  EXPECT_EQ(doc->title(), "\xC5\x81\xC3\xB3\x64\xC5\xBA");
  EXPECT_EQ(doc->body().innerhtml(), "\xC4\x85");
  // The page's own declaration does not make the parser decode the UTF-8 again.
  auto utf8 = HtmlDocument::parse("<meta charset=iso-8859-1><p>caf\xC3\xA9</p>",
                                  "text/html; charset=utf-8", "http://h.localhost/");
  EXPECT_EQ(utf8->body().innertext(), "caf\xC3\xA9");
}

// blank has an empty but present body. errorPage keeps the given address and escapes the message
// into one paragraph; an empty source still yields a body.
TEST(HtmlDocumentTest, BuiltDocuments) {
  auto blank = HtmlDocument::blank();
  EXPECT_EQ(blank->url(), "about:blank");
  EXPECT_EQ(blank->title(), "");
  EXPECT_FALSE(blank->body().isNull());
  EXPECT_EQ(blank->body().innerhtml(), "");
  EXPECT_TRUE(blank->links().empty());

  auto error = HtmlDocument::errorPage("Cannot find server", "No host <here> & there",
                                       "http://nowhere.localhost/");
  EXPECT_EQ(error->title(), "Cannot find server");
  EXPECT_EQ(error->url(), "http://nowhere.localhost/");
  EXPECT_EQ(error->body().innertext(), "No host <here> & there");
  EXPECT_EQ(error->body().innerhtml(), "<p>No host &lt;here&gt; &amp; there</p>");

  EXPECT_TRUE(page("")->body().innerhtml().empty());
}

// 100000 levels far exceed the nesting cut, so the tree keeps only about 1000 to 1100 elements.
// Content below the cut stays as text inside the last kept span, with its tags gone.
TEST(HtmlDocumentTest, DeepNestingIsFlattenedWithoutLosingContent) {
  std::string html = "<body>";
  for (int i = 0; i < 100000; ++i) html += "<div><span>";
  html += "deep</span><p>after</p>";
  auto doc = page(html);
  // The p still stands below the cut, so only its text remains.
  EXPECT_EQ(doc->body().innertext(), "deepafter");
  const std::size_t elements = doc->getElementsByTagName("*").length();
  EXPECT_GT(elements, 1000u);
  EXPECT_LT(elements, 1100u);
  EXPECT_NE(doc->body().innerhtml().find("<span>deepafter</span>"), std::string::npos);
}

}  // namespace
}  // namespace termlynx

namespace termlynx {
namespace {

// A lazy document answers title and links from a scan without a tree; the answers
// must be the tree's, also where the tree leaves elements out.
TEST(HtmlDocumentTest, LazyDocumentsAnswerAsParsedOnes) {
  std::string deep = "<title>deep</title>";
  // 1100 nested divs put the link deeper than the tree keeps elements, so the scan must agree with
  // a tree that has cut it off.
  for (int i = 0; i < 1100; ++i) deep += "<div>";
  deep += "<a href='too-deep.html'>x</a>";
  // The cases cover markup inside title, a base after links, a base with a non-http scheme, links
  // in script and comments, text before the title, prefixed names and an empty page.
  const std::string cases[] = {
      "<head><title>\n  Keyword \t tools  </title><title>second</title></head><a href=a>1</a>",
      "<a href='before-base.html'>1</a><base href='../other/'><base href='http://x/'>"
      "<area href='/area'><a name=none>n</a><a href>empty</a><a HREF='up.html' href='2nd'>u</a>",
      "<base href='mailto:x@y'><a href='kept-on-document.html'>b</a>",
      "<title>a <b>bold</b> &amp; <!-- c --> <script>s</script> t</title><a href='x'>",
      "<title><pre>\nfirst line</pre></title>",
      "plain text <title>late</title>",
      "<script>document.write('<a href=\"in-script\">')</script><!-- <a href='c'> -->",
      "<p>no title</p>",
      "",
      deep,
      "<hk:title>prefixed</hk:title><title>real</title><svg:a href='prefixed.html'>p</svg:a>",
  };
  const std::string url = "http://www.site.localhost/dir/page.html";
  for (const std::string& html : cases) {
    SCOPED_TRACE(html.substr(0, 80));
    auto eager = HtmlDocument::parse(html, "text/html", url);
    auto lazy = HtmlDocument::parseLazily(html, "text/html", url);
    EXPECT_EQ(lazy->title(), eager->title());
    EXPECT_EQ(lazy->links(), eager->links());
    // Reading more builds the tree; it is the same tree.
    EXPECT_EQ(lazy->body().innerhtml(), eager->body().innerhtml());
    // Title and links are asked again after the tree is built, to show they do not change.
    EXPECT_EQ(lazy->title(), eager->title());
    EXPECT_EQ(lazy->links(), eager->links());
  }
}

// A prefixed name is a name of its own, as in browsers: hk:title is no title and
// svg:a no link.
TEST(HtmlDocumentTest, PrefixedElementsKeepTheirWholeName) {
  auto doc = HtmlDocument::parseUtf8(
      "<hk:title>prefixed</hk:title><title>real</title><svg:a href='x.html'>p</svg:a>",
      "http://www.site.localhost/");
  // Lookup by tag name matches the whole prefixed name, and serialisation writes it back
  // unchanged.
  EXPECT_EQ(doc->title(), "real");
  EXPECT_TRUE(doc->links().empty());
  EXPECT_EQ(doc->getElementsByTagName("hk:title").length(), 1u);
  EXPECT_NE(doc->body().innerhtml().find("<svg:a href=\"x.html\">p</svg:a>"), std::string::npos);
}

// Dense markup costs the tree tens of times its size; past the node budget the rest
// of the page keeps its text but no elements, in the tree and in the lazy scan.
TEST(HtmlDocumentTest, DenseMarkupStopsAtTheNodeBudget) {
  // Each "<b>x</b>" adds an element and a text node, so kMaxNodes / 2 pairs use up the budget and
  // 1000 more pairs run past it.
  const std::size_t pairs = HtmlDocument::kMaxNodes / 2 + 1000;
  std::string html = "<body>";
  html.reserve(pairs * 8 + 64);
  for (std::size_t i = 0; i < pairs; ++i) html += "<b>x</b>";
  html += "<a href='/past-the-budget'>end</a>";
  const std::string url = "http://www.site.localhost/";
  auto doc = HtmlDocument::parseUtf8(html, url);
  const std::size_t elements = doc->getElementsByTagName("*").length();
  EXPECT_LT(elements, HtmlDocument::kMaxNodes / 2 + 10);
  EXPECT_GT(elements, HtmlDocument::kMaxNodes / 2 - 10);
  const std::string text = doc->body().innertext();
  EXPECT_EQ(text.size(), pairs + 3);  // every x, and the link's text
  EXPECT_EQ(text.substr(text.size() - 4), "xend");
  // The link past the budget has no element, so neither the tree nor the lazy scan lists it.
  EXPECT_TRUE(doc->links().empty());
  EXPECT_TRUE(HtmlDocument::parseLazily(html, "text/html", url)->links().empty());
}

}  // namespace
}  // namespace termlynx
