// SPDX-License-Identifier: LGPL-3.0-or-later
// The tab list of the index tab: Caption split into tab records, the per-tab flags
// the layout and the input read, a tab's caption and picture.
#include "qvocx6/indextab/qv_index_tab.h"

#include "qvocx6/indextab/tab_caption.h"

namespace qvocx6::indextab {

using namespace tab_dispid;

Status QvIndexTab::setCaption(std::string_view caption) {
  if (tabCountOf(caption) > kMaxTabs) return kInvalidPropertyValue;
  caption_ = caption;
  rebuildTabs();
  if (ControlSite* site = controlSite()) site->onControlInfoChanged();
  changed(dispid::kCaption, kRelayout | kRedrawAll | kNotify);
  return kOk;
}

void QvIndexTab::rebuildTabs() {
  const auto parts = splitCaption(caption_);
  tabs_.resize(parts.size());
  tabInfos_.resize(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    tabs_[i].caption = parts[i];
    tabs_[i].mnemonic = findMnemonic(parts[i]).key;
    syncTabInfo(i);
  }
}

void QvIndexTab::syncTabInfo(std::size_t i) {
  const TabRecord& r = tabs_[i];
  TabInfo& info = tabInfos_[i];
  info.disabled = (r.flags & kTabDisabled) != 0;
  info.hidden = (r.flags & kTabHidden) != 0;
  info.spacer = isSpacer(r.caption);
}

void QvIndexTab::setTabFlag(std::size_t i, std::uint32_t flag, bool on) {
  std::uint32_t& flags = tabs_[i].flags;
  flags = on ? flags | flag : flags & ~flag;
  syncTabInfo(i);
}

Status QvIndexTab::putTabCaption(std::int32_t i, const std::string& text) {
  if (!validTab(i)) return kInvalidPropertyArrayIndex;
  std::vector<std::string> captions;
  captions.reserve(tabs_.size());
  for (const TabRecord& r : tabs_) captions.push_back(r.caption);
  return setCaption(captionWithTab(captions, static_cast<std::size_t>(i), text));
}

Status QvIndexTab::putTabPicture(std::int32_t i, const Variant& v, bool copy) {
  if (!validTab(i)) return kInvalidPropertyArrayIndex;
  auto picture = std::dynamic_pointer_cast<Picture>(v.objectValue());
  if (v.objectValue() && !picture) return kInvalidPropertyValue;
  if (picture && copy) picture = picture->clone();
  tabs_[static_cast<std::size_t>(i)].picture = std::move(picture);
  // Not notified, but saved with the document: the host must know it changed.
  setDirty(true);
  changed(kTabPicture, kRelayout | kRedrawAll);
  return kOk;
}

}  // namespace qvocx6::indextab
