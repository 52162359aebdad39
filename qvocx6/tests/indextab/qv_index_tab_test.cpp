// SPDX-License-Identifier: LGPL-3.0-or-later
// The index tab component in the headless host: page windows, simple-frame filtering,
// mnemonics after caption changes, tab pictures and their persistence, bad saved data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvocx6/base/persistence.h"
#include "qvocx6/hosts/headless/headless_host.h"
#include "qvocx6/hosts/headless/recording_canvas.h"
#include "qvocx6/indextab/qv_index_tab.h"
#include "qvocx6/indextab/tab_caption.h"

namespace qvocx6::indextab {
namespace {

using headless::HeadlessHost;
using headless::HostItem;
using namespace tab_dispid;

class IndexTab : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(QvIndexTab::classId() == Guid{}); }

  QvIndexTab* create(bool design = false, const std::string& name = "T") {
    if (!form) form = &host.addForm("F", 300, 200, design);
    const Rect r{0, 0, 300, 200};
    item = host.addComponent(name, "qvIndexTab.qvIndexTab.1", *form, nullptr, &r);
    EXPECT_TRUE(item);
    return dynamic_cast<QvIndexTab*>(item->component.get());
  }
  void paint(QvIndexTab& t) {
    headless::RecordingCanvas canvas(form->resolution);
    host.windows().paint(t.hwnd(), canvas);
  }
  void record(QvIndexTab& t) {
    t.connectEvents(
        [this](Component&, const EventInfo& e, std::span<Variant>) { events.push_back(e.name); });
  }
  PicturePtr picture(std::uint32_t w, std::uint32_t h) {
    return Picture::create(PictureKind::Bitmap, 0, 0, w, h,
                           std::vector<std::uint32_t>(std::size_t{w} * h, 0xFF00FF00u));
  }

  HeadlessHost host;
  headless::Form* form = nullptr;
  HostItem* item = nullptr;
  std::vector<std::string> events;
};

TEST_F(IndexTab, PageWindowsFollowTheCurrentTab) {
  QvIndexTab* t = create();
  std::vector<HostItem*> pages;
  for (int left : {50, 10, 30}) {
    pages.push_back(host.addPlain("P" + std::to_string(left), *form, item,
                                  {left, 30, left + 20, 80}, true, true, "", 0));
  }
  auto enabled = [&](int i) { return host.windows().isEnabled(pages[i]->window); };
  paint(*t);
  EXPECT_EQ(t->pageCount(), 3);
  // Page order by left edge: the control at 10 is tab 0's page.
  EXPECT_TRUE(enabled(1));
  EXPECT_FALSE(enabled(0));
  EXPECT_FALSE(enabled(2));
  ASSERT_EQ(t->putProperty(kCurrTab, Variant::i2(2)), kOk);
  EXPECT_TRUE(enabled(0));
  EXPECT_FALSE(enabled(1));
  // A tab beyond the pages shows the last page; no current tab shows none.
  ASSERT_EQ(t->putProperty(dispid::kCaption, Variant("a|b|c|d|e")), kOk);
  ASSERT_EQ(t->putProperty(kCurrTab, Variant::i2(4)), kOk);
  EXPECT_TRUE(enabled(0));
  ASSERT_EQ(t->putProperty(kCurrTab, Variant::i2(-1)), kOk);
  EXPECT_FALSE(enabled(0) || enabled(1) || enabled(2));
  EXPECT_EQ(host.itemRect(*pages[1]).left, 3 + 320 + 20);
}

TEST_F(IndexTab, GetTabOfForeignAndWindowlessPages) {
  QvIndexTab* t = create();
  EXPECT_EQ(t->getTab(t->hwnd()), -1);
  EXPECT_EQ(t->getTab(0), -1);
  // A windowless page takes its place in the order without a window to find.
  host.addPlain("In", *form, item, {1, 1, 5, 5}, true, false, "", 0);
  const WindowHandle w = host.addPlain("W", *form, item, {2, 1, 5, 5}, true, true, "", 0)->window;
  EXPECT_EQ(t->getTab(w), 1);
}

// A site that filters the control's messages like a simple-frame host.
class FilteringSite : public headless::ItemSite, public SimpleFrameSite {
 public:
  using ItemSite::ItemSite;
  SimpleFrameSite* simpleFrameSite() override { return this; }
  Status preMessageFilter(const Message& m, std::intptr_t&) override {
    seen.push_back(m.id);
    return m.id == msg::kRButtonDown ? kFalse : kOk;
  }
  void postMessageFilter(const Message& m, std::intptr_t&) override { after.push_back(m.id); }
  std::vector<std::uint32_t> seen, after;
};

TEST_F(IndexTab, SimpleFrameSiteSeesMessagesFirst) {
  QvIndexTab* t = create();
  FilteringSite site(host, *item);
  t->setSite(&site);
  record(*t);
  auto post = [&](std::uint32_t id) {
    Message m;
    m.window = t->hwnd();
    m.id = id;
    m.keys = id == msg::kRButtonDown ? std::uint32_t{kKeyRButton} : 0u;
    host.windows().postInput(m);
  };
  post(msg::kRButtonDown);  // handled by the site: no MouseDown
  post(msg::kMButtonDown);
  post(msg::kKeyDown);  // keys go straight to the control
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown", "KeyDown"}));
  EXPECT_EQ(std::count(site.seen.begin(), site.seen.end(), msg::kKeyDown), 0);
  EXPECT_EQ(std::count(site.after.begin(), site.after.end(), msg::kRButtonDown), 0);
  EXPECT_EQ(std::count(site.after.begin(), site.after.end(), msg::kMButtonDown), 1);
  t->setSite(item->site.get());
}

// An arrow key in the designer changes the saved CurrTab: the form is told, as a
// design click tells it.
TEST_F(IndexTab, AKeySwitchInTheDesignerMarksTheControlChanged) {
  QvIndexTab* t = create(true);
  ASSERT_EQ(t->putProperty(dispid::kCaption, Variant("a|b|c")), kOk);
  paint(*t);
  t->setDirty(false);
  Message m;
  m.window = t->hwnd();
  m.id = msg::kKeyDown;
  m.code = 0x27;  // right arrow
  host.windows().postInput(m);
  EXPECT_EQ(t->currTab(), 1);
  EXPECT_TRUE(t->isDirty());
}

TEST_F(IndexTab, MnemonicsFollowCaptionChanges) {
  QvIndexTab* t = create();
  HostItem* other = host.addPlain("O", *form, nullptr, {0, 0, 5, 5}, true, true, "", 0);
  auto alt = [&](int key) {
    Message m;
    m.window = other->window;
    m.id = msg::kSysKeyDown;
    m.code = key;
    m.keys = kKeyAlt;
    host.windows().postInput(m);
  };
  alt('2');
  EXPECT_EQ(t->currTab(), 1);
  ASSERT_EQ(t->putProperty(dispid::kCaption, Variant("&Quit|-&R|&quiet")), kOk);
  alt('R');  // a spacer's own mnemonic selects it
  EXPECT_EQ(t->currTab(), 1);
  alt('Q');
  EXPECT_EQ(t->currTab(), 0);
  alt('Q');  // the first match is current: the next one with that mnemonic
  EXPECT_EQ(t->currTab(), 2);
  alt('2');  // the old caption's mnemonics are gone
  EXPECT_EQ(t->currTab(), 2);
  const auto keys = t->keyboardAccelerators();
  EXPECT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[1], (Accelerator{'Q', kKeyAlt | kKeyShift}));
}

TEST_F(IndexTab, CaptionsAtTheTabLimit) {
  QvIndexTab* t = create();
  std::string caption(kMaxTabs - 1, '|');
  ASSERT_EQ(t->putProperty(dispid::kCaption, Variant(caption)), kOk);
  EXPECT_EQ(t->numTabs(), 32767);
  EXPECT_EQ(t->putProperty(dispid::kCaption, Variant(caption + "|")), kInvalidPropertyValue);
  EXPECT_EQ(t->numTabs(), 32767);
  Variant v;
  EXPECT_EQ(t->getProperty(kTabCaption, 32766, v), kOk);
  ASSERT_EQ(t->putProperty(kMultiRow, Variant::boolean(true)), kOk);
  paint(*t);  // lays out every tab
  EXPECT_EQ(t->layout().rows, 8192);
}

TEST_F(IndexTab, TabPicturesShareOrCopy) {
  QvIndexTab* t = create();
  const PicturePtr p = picture(2, 3);
  ASSERT_EQ(t->putProperty(kTabPicture, 1, Variant::object(p)), kOk);
  EXPECT_EQ(t->tabs()[1].picture, p);  // by value: the same picture
  ASSERT_EQ(t->putRefProperty(dispid::kPicture, Variant::object(p)), kOk);
  EXPECT_EQ(t->tabs()[0].picture, p);  // Picture writes the current tab by value either way
  Variant args[] = {Variant::i2(2), Variant::object(p)};
  ASSERT_EQ(t->invoke(kTabPicture, InvokeKind::PropertyPutRef, args, nullptr), kOk);
  ASSERT_TRUE(t->tabs()[2].picture);
  EXPECT_NE(t->tabs()[2].picture, p);  // by reference: an independent copy
  EXPECT_EQ(t->tabs()[2].picture->pixels(), p->pixels());
  EXPECT_EQ(t->putProperty(kTabPicture, 0, Variant::object(Font::createDefault())),
            kInvalidPropertyValue);
  EXPECT_EQ(t->putProperty(kTabPicture, 3, Variant::object(p)), kInvalidPropertyArrayIndex);
  ASSERT_EQ(t->putProperty(kCurrTab, Variant::i2(-1)), kOk);
  Variant out;
  EXPECT_EQ(t->getProperty(dispid::kPicture, out), kInvalidPropertyArrayIndex);
}

TEST_F(IndexTab, PicturesRoundTripInBagsAndStreams) {
  QvIndexTab* t = create();
  ASSERT_EQ(t->putProperty(dispid::kCaption, Variant("a|b|c|d")), kOk);
  ASSERT_EQ(t->putProperty(kTabPicture, 1, Variant::object(picture(4, 5))), kOk);
  ASSERT_EQ(t->putProperty(kTabPicture, 3, Variant::object(picture(1, 1))), kOk);
  EXPECT_TRUE(t->isDirty());

  MemoryPropertyBag bag;
  ASSERT_EQ(saveToBag(*t, bag), kOk);
  std::vector<std::string> names;
  for (const auto& e : bag.entries()) names.push_back(e.name);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[names.size() - 2], "Picture(1)");
  EXPECT_EQ(names.back(), "Picture(3)");
  StreamWriter out;
  ASSERT_EQ(saveToStream(*t, out), kOk);

  QvIndexTab* fromBag = create(false, "B");
  ASSERT_EQ(fromBag->putProperty(kTabPicture, 0, Variant::object(picture(9, 9))), kOk);
  ASSERT_EQ(loadFromBag(*fromBag, bag), kOk);
  QvIndexTab* fromStream = create(false, "S");
  StreamReader in(out.bytes());
  ASSERT_EQ(loadFromStream(*fromStream, in), kOk);
  for (QvIndexTab* loaded : {fromBag, fromStream}) {
    ASSERT_EQ(loaded->numTabs(), 4);
    EXPECT_FALSE(loaded->tabs()[0].picture);
    ASSERT_TRUE(loaded->tabs()[1].picture);
    EXPECT_EQ(loaded->tabs()[1].picture->pixelHeight(), 5u);
    EXPECT_FALSE(loaded->tabs()[2].picture);
    ASSERT_TRUE(loaded->tabs()[3].picture);
  }

  // A stream whose pictures stop early loads what is there and stops quietly; one with
  // more tabs' worth of pictures leaves the rest unread.
  std::vector<std::uint8_t> cut = out.bytes();
  cut.resize(cut.size() - 10);
  QvIndexTab* shortened = create(false, "C");
  StreamReader shortIn(cut);
  EXPECT_EQ(loadFromStream(*shortened, shortIn), kFalse);
  EXPECT_EQ(shortened->numTabs(), 4);
  EXPECT_TRUE(shortened->tabs()[1].picture);
  // A value that is no picture where a picture belongs stops the load too.
  StreamWriter bad;
  ASSERT_EQ(saveToStream(*create(false, "D"), bad), kOk);
  std::vector<std::uint8_t> bytes = bad.bytes();
  bytes.resize(bytes.size() - 3 * 18);  // three null pictures: type, class id
  StreamWriter tail;
  writeTaggedValue(tail, Variant("not a picture"));
  bytes.insert(bytes.end(), tail.bytes().begin(), tail.bytes().end());
  StreamReader badIn(bytes);
  EXPECT_EQ(loadFromStream(*create(false, "E"), badIn), kFalse);

  // Pictures for tabs the caption does not have are never read.
  MemoryPropertyBag extra;
  ASSERT_EQ(extra.write("Caption", Variant("x|y")), kOk);
  ASSERT_EQ(extra.write("Picture(5)", Variant::object(picture(1, 1))), kOk);
  QvIndexTab* few = create(false, "F2");
  EXPECT_EQ(loadFromBag(*few, extra), kOk);
  EXPECT_FALSE(few->tabs()[0].picture || few->tabs()[1].picture);

  MemoryPropertyBag wrong;
  ASSERT_EQ(wrong.write("Caption", Variant("x|y")), kOk);
  ASSERT_EQ(wrong.write("Picture(1)", Variant("text")), kOk);
  EXPECT_TRUE(failed(loadFromBag(*create(false, "G"), wrong)));
}

}  // namespace
}  // namespace qvocx6::indextab
