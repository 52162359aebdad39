// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "qvocx6/hosts/headless/headless_host.h"

namespace qvocx6::headless {

struct ScriptToken;

/// Runs qvhost scripts against a HeadlessHost: one command per line, output to a
/// stream. The command language is described in this folder's README.
class ScriptRunner {
 public:
  explicit ScriptRunner(std::ostream& out);
  ~ScriptRunner();

  /// Runs every line of the script; false when the script could not be read to its
  /// end (a read error, such as a folder given as the script).
  bool run(std::istream& script);
  /// Runs one line.
  void runLine(const std::string& line);

  HeadlessHost& host() { return *host_; }

 private:
  struct Reply;
  void dispatch(std::vector<ScriptToken>& args);
  void cmdForm(std::vector<ScriptToken>& args);
  void cmdNew(std::vector<ScriptToken>& args);
  void cmdCtl(std::vector<ScriptToken>& args);
  void cmdSet(std::vector<ScriptToken>& args);
  void cmdGet(std::vector<ScriptToken>& args);
  void cmdCall(std::vector<ScriptToken>& args);
  void cmdRect(std::vector<ScriptToken>& args);
  void cmdResize(std::vector<ScriptToken>& args);
  void cmdMove(std::vector<ScriptToken>& args);
  void cmdPaint(std::vector<ScriptToken>& args);
  void cmdMouse(std::vector<ScriptToken>& args);
  void cmdKey(std::vector<ScriptToken>& args);
  void cmdEvents(std::vector<ScriptToken>& args);
  void cmdReply(std::vector<ScriptToken>& args);
  void cmdSave(std::vector<ScriptToken>& args);
  void cmdLoad(std::vector<ScriptToken>& args);
  void cmdWait(std::vector<ScriptToken>& args);
  // Popup menus answered from the script, and the cursor shown.
  void cmdMenu(std::vector<ScriptToken>& args);
  void cmdCursor(std::vector<ScriptToken>& args);
  std::uint32_t onMenu(Point screen, const std::vector<MenuItem>& items);

  HostItem* item(const std::string& name);
  HostItem* componentItem(const std::string& name);
  /// The form or container component named `name` as the parent of a new control.
  bool findParent(const std::string& name, Form*& form, HostItem*& container);
  /// The item and member DISPID of OBJ.MEMBER or (when `indexable`) OBJ.MEMBER(INDEX);
  /// an INDEX is appended to `call` as the first argument. Reports what is wrong and
  /// gives nullptr when the object or its member is missing.
  HostItem* memberTarget(const std::string& target, bool indexable, DispId& id,
                         std::vector<Variant>& call);
  void connect(HostItem& item);
  void onEvent(HostItem& item, const EventInfo& event, std::span<Variant> args);
  void fail(const std::string& reason);
  void printStatus(Status st);

  std::ostream& out_;
  std::unique_ptr<HeadlessHost> host_;
  std::vector<std::string> eventsOn_;
  std::vector<Reply> replies_;
  /// Answers for the next popup menus, in order (0 dismisses a menu).
  std::vector<std::uint32_t> menuAnswers_;
  /// The form `new` and `ctl` use when no `in` names a parent: the last one created.
  Form* lastForm_ = nullptr;
};

/// A value as qvhost prints it: numbers in their shortest form, strings quoted with
/// escapes, True/False, Nothing for no object, <Class> for an object, Empty, Null.
std::string formatValue(const Variant& v);

}  // namespace qvocx6::headless
