// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/headless/script_runner.h"

#include <fstream>
#include <ios>
#include <sstream>

#include "qvocx6/base/persistence.h"
#include "qvocx6/base/regular_file.h"
#include "qvocx6/hosts/headless/recording_canvas.h"
#include "qvocx6/hosts/headless/script_line.h"

namespace qvocx6::headless {

/// A handler answer set up by `reply`.
struct ScriptRunner::Reply {
  // These names are stored as the host and the class info spell them, and onEvent matches them
  // with sameName.
  std::string object;
  std::string event;
  // Pairs of an argument name (or a 1-based position, as written) and a value, applied in order.
  // Each value is kept unconverted and converted to the argument's type when the event fires.
  std::vector<std::pair<std::string, Variant>> sets;
  // When true, the reply applies only if the argument whenName equals whenValue at the time of the
  // event.
  bool conditional = false;
  std::string whenName;
  Variant whenValue;
};

namespace {

// The most bytes cmdLoad reads from one file: 64 << 20, which is 64 MiB.
constexpr std::size_t kMaxStreamFile = 64u << 20;

// The 0-based index of an event argument named NAME or given by 1-based position.
int argumentIndex(const EventInfo& e, const std::string& name) {
  // A numeric name is a position: "2" gives index 1. "0", or a number past the parameter count,
  // gives -1 without trying a name match. Any other text is compared with each parameter name by
  // sameName.
  bool numeric = true;
  const int pos = parseInt(name, numeric);
  if (numeric) return pos >= 1 && pos <= static_cast<int>(e.params.size()) ? pos - 1 : -1;
  for (std::size_t i = 0; i < e.params.size(); ++i) {
    if (sameName(e.params[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Formats each value for one output line. Strings are quoted, objects print as "<typeName>" or
// Nothing, and errors as "error ...". Other types go through toString, and a failed conversion
// prints as an error.
std::string formatValue(const Variant& v) {
  switch (v.type()) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::BStr:
      return quotedText(v.strValue());
    case VarType::Dispatch:
      return v.objectValue() ? "<" + std::string(v.objectValue()->typeName()) + ">" : "Nothing";
    case VarType::Error:
      return "error " + describeStatus(v.errorValue());
    default: {
      std::string s;
      if (const Status st = v.toString(s); failed(st)) return "error " + describeStatus(st);
      return s;
    }
  }
}

ScriptRunner::ScriptRunner(std::ostream& out) : out_(out), host_(std::make_unique<HeadlessHost>()) {
  // Routes popup menus from the window layer to onMenu, so a script answers them with the ids
  // queued by `menu`. The lambda captures this; host_ belongs to the runner and is destroyed with
  // it.
  host_->windows().menuHandler = [this](WindowHandle, Point screen,
                                        const std::vector<MenuItem>& items) {
    return onMenu(screen, items);
  };
}

ScriptRunner::~ScriptRunner() = default;

// Returns false only when a read throws. An overlong line prints an error and stops the script but
// still returns true.
bool ScriptRunner::run(std::istream& script) {
  // A script line is one command; an endless line (a device, a stream without line
  // ends) is reported once it passes the bound instead of being read into memory.
  constexpr std::size_t kMaxLine = 1 << 16;
  std::string line;
  bool complete = true;
  try {
    // Reads byte by byte through the stream buffer, so the line length is bounded while reading
    // rather than after the whole line is in memory.
    for (std::streambuf* in = script.rdbuf(); in;) {
      line.clear();
      int c = in->sbumpc();
      if (c == std::char_traits<char>::eof()) break;
      for (; c != std::char_traits<char>::eof() && c != '\n' && line.size() < kMaxLine;
           c = in->sbumpc())
        line.push_back(static_cast<char>(c));
      // Example: exactly kMaxLine bytes followed by '\n' ends the loop on the '\n' and runs
      // normally. One more byte ends the loop on the size check, with c holding that byte, and the
      // script stops.
      if (line.size() == kMaxLine && c != '\n' && c != std::char_traits<char>::eof()) {
        fail("line longer than " + std::to_string(kMaxLine) + " bytes; the rest of the script is ignored");
        break;
      }
      // Strips one carriage return, so scripts with CR LF line ends work.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      runLine(line);
    }
  } catch (const std::ios_base::failure&) {
    // A file buffer reports a failed read (a folder, an I/O error) by throwing.
    fail("cannot read the script; the rest of it is ignored");
    complete = false;
  }
  out_.flush();
  return complete;
}

void ScriptRunner::runLine(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  // Skips blank lines and '#' comments. Any other line has a non-blank character, so tokenizeLine
  // returns at least one token; dispatch relies on this when it reads args[0].
  if (first == std::string::npos || line[first] == '#') return;
  std::vector<ScriptToken> args;
  std::string error;
  if (!tokenizeLine(line, args, error)) {
    fail(error);
    return;
  }
  dispatch(args);
  // Flushing after each line writes a command's output before the next line is read.
  out_.flush();
}

void ScriptRunner::fail(const std::string& reason) {
  // Script problems print "error: REASON" with a colon. printStatus prints "error STATUS" without
  // one for failures reported by objects, so the two can be told apart.
  out_ << "error: " << reason << "\n";
}

void ScriptRunner::printStatus(Status st) {
  out_ << "error " << describeStatus(st) << "\n";
}

void ScriptRunner::dispatch(std::vector<ScriptToken>& args) {
  // Command names match exactly, with case. Each handler checks its own argument count.
  const std::string& cmd = args[0].text;
  if (cmd == "form") return cmdForm(args);
  if (cmd == "new") return cmdNew(args);
  if (cmd == "ctl") return cmdCtl(args);
  if (cmd == "set") return cmdSet(args);
  if (cmd == "get") return cmdGet(args);
  if (cmd == "call") return cmdCall(args);
  if (cmd == "rect") return cmdRect(args);
  if (cmd == "resize") return cmdResize(args);
  if (cmd == "move") return cmdMove(args);
  if (cmd == "paint") return cmdPaint(args);
  if (cmd == "mouse") return cmdMouse(args);
  if (cmd == "key") return cmdKey(args);
  if (cmd == "events") return cmdEvents(args);
  if (cmd == "reply") return cmdReply(args);
  if (cmd == "save") return cmdSave(args);
  if (cmd == "load") return cmdLoad(args);
  if (cmd == "wait") return cmdWait(args);
  if (cmd == "menu") return cmdMenu(args);
  if (cmd == "cursor") return cmdCursor(args);
  if (cmd == "echo") {
    std::string text;
    // Joins the token texts with single spaces after the quotes are removed. Blanks inside quotes
    // are kept, while runs of unquoted blanks collapse to one space. The text is printed as it is.
    for (std::size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i].text;
    out_ << text << "\n";
    return;
  }
  // printableText keeps the message on one line even when the command holds control bytes.
  fail("unknown command " + printableText(cmd));
}

HostItem* ScriptRunner::item(const std::string& name) {
  // Prints "no object" itself, so callers simply return on null.
  HostItem* i = host_->findItem(name);
  if (!i) fail("no object " + name);
  return i;
}

HostItem* ScriptRunner::componentItem(const std::string& name) {
  HostItem* i = item(name);
  // Rejects plain controls and lines, which have no component to invoke events or persistence on.
  if (i && !i->component) {
    fail(name + " is not a component");
    return nullptr;
  }
  return i;
}

void ScriptRunner::cmdForm(std::vector<ScriptToken>& args) {
  if (args.size() < 4) return fail("usage: form NAME W H [design] [dpi X Y]");
  // Forms and items share one set of names, so both lookups are checked and every name resolves to
  // a single thing.
  if (host_->findForm(args[1].text) || host_->findItem(args[1].text)) {
    return fail("name " + args[1].text + " is taken");
  }
  bool ok = true;
  const int w = parseInt(args[2].text, ok), h = parseInt(args[3].text, ok);
  bool design = false;
  Resolution res;
  // The optional words may come in any order. "dpi" needs two more tokens after it; otherwise it,
  // like any unknown word, clears ok and the form is not created. The resolution starts from
  // Resolution's default.
  for (std::size_t i = 4; i < args.size(); ++i) {
    if (args[i].text == "design") {
      design = true;
    } else if (args[i].text == "dpi" && i + 2 < args.size()) {
      res.x = parseInt(args[i + 1].text, ok);
      res.y = parseInt(args[i + 2].text, ok);
      i += 2;
    } else {
      ok = false;
    }
  }
  if (!ok || w < 0 || h < 0 || res.x <= 0 || res.y <= 0) return fail("bad form arguments");
  // Remembers the newest form; `new` and `ctl` without "in" place their item there.
  lastForm_ = &host_->addForm(args[1].text, w, h, design, res);
}

bool ScriptRunner::findParent(const std::string& name, Form*& form, HostItem*& container) {
  // A form name wins. Otherwise the name must be an item with a control: that item becomes the
  // container and its form is used. container is left untouched when a form matches.
  form = host_->findForm(name);
  if (form) return true;
  container = host_->findItem(name);
  if (!container || !container->control()) {
    fail("no container " + name);
    return false;
  }
  form = container->form;
  return true;
}

void ScriptRunner::cmdNew(std::vector<ScriptToken>& args) {
  if (args.size() < 3) return fail("usage: new NAME CLASS [in PARENT] [at L T R B]");
  const std::string& name = args[1].text;
  if (host_->findForm(name) || host_->findItem(name)) return fail("name " + name + " is taken");
  Form* form = nullptr;
  HostItem* container = nullptr;
  bool hasRect = false;
  Rect rect;
  bool ok = true;
  // Later "in" or "at" words override earlier ones. When the tokens that should follow are
  // missing, the word falls to the last branch and is reported as unexpected.
  for (std::size_t i = 3; i < args.size(); ++i) {
    if (args[i].text == "in" && i + 1 < args.size()) {
      if (!findParent(args[++i].text, form, container)) return;
    } else if (args[i].text == "at" && i + 4 < args.size()) {
      rect = parseRect(args, i + 1, ok);
      hasRect = true;
      i += 4;
    } else {
      return fail("unexpected " + args[i].text);
    }
  }
  if (!ok) return fail("bad rectangle");
  if (!form) form = lastForm_;
  if (!form) return fail("new needs a form first");
  Status st = kOk;
  HostItem* created =
      host_->addComponent(name, args[2].text, *form, container, hasRect ? &rect : nullptr, &st);
  if (!created) return fail("unknown class " + printableText(args[2].text));
  // Events are connected before the status is printed, so the new item reports events from this
  // point on.
  connect(*created);
  if (failed(st)) printStatus(st);
}

void ScriptRunner::cmdCtl(std::vector<ScriptToken>& args) {
  if (args.size() < 2) return fail("usage: ctl NAME [in PARENT] [at L T R B] ...");
  const std::string& name = args[1].text;
  if (host_->findForm(name) || host_->findItem(name)) return fail("name " + name + " is taken");
  Form* form = nullptr;
  HostItem* container = nullptr;
  Rect rect, line;
  bool hidden = false, noWindow = false, isLine = false, ok = true;
  std::string tag;
  int align = 0;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i].text;
    if (a == "in" && i + 1 < args.size()) {
      if (!findParent(args[++i].text, form, container)) return;
    } else if (a == "at" && i + 4 < args.size()) {
      rect = parseRect(args, i + 1, ok);
      i += 4;
    } else if (a == "line" && i + 4 < args.size()) {
      line = parseRect(args, i + 1, ok);
      isLine = true;
      i += 4;
    } else if (a == "hidden") {
      hidden = true;
    } else if (a == "nowindow") {
      noWindow = true;
    } else if (a == "tag" && i + 1 < args.size()) {
      tag = args[++i].text;
    } else if (a == "align" && i + 1 < args.size()) {
      align = parseInt(args[++i].text, ok);
    } else {
      return fail("unexpected " + a);
    }
  }
  if (!ok) return fail("bad number");
  if (!form) form = lastForm_;
  if (!form) return fail("ctl needs a form first");
  if (align < 0 || align > 4) return fail("align must be 0..4");
  // A line item uses only the in, line, hidden and tag words; at, nowindow and align are ignored.
  if (isLine) {
    host_->addLine(name, *form, container, line, !hidden, tag);
  } else {
    host_->addPlain(name, *form, container, rect, !hidden, !noWindow, tag,
                    static_cast<std::int16_t>(align));
  }
}

// indexable is false for `call`. The index in parentheses is parsed as an unquoted value and
// placed first among the call arguments: "f.List(3)" adds i4 3.
HostItem* ScriptRunner::memberTarget(const std::string& target, bool indexable, DispId& id,
                                     std::vector<Variant>& call) {
  std::string obj, member, index;
  bool indexed = false;
  if (!splitTarget(target, obj, member, index, indexed) || (indexed && !indexable)) {
    fail("bad target " + target);
    return nullptr;
  }
  HostItem* i = item(obj);
  if (!i) return nullptr;
  if (failed(i->object->getIdOfName(member, id))) {
    fail(obj + " has no member " + member);
    return nullptr;
  }
  if (indexed) call.push_back(parseValue(index, false));
  return i;
}

void ScriptRunner::cmdSet(std::vector<ScriptToken>& args) {
  if (args.size() != 3) return fail("usage: set OBJ.PROP VALUE");
  DispId id = kDispIdUnknown;
  std::vector<Variant> call;
  HostItem* i = memberTarget(args[1].text, true, id, call);
  if (!i) return;
  // The value comes after any index, so a property put receives the index and then the new value.
  // Only a fully quoted token stays text: `"3"` is the string "3", while `3` is i4 3.
  call.push_back(parseValue(args[2].text, args[2].quotedFrom(0)));
  // Values that hold an object are assigned by reference (PropertyPutRef); all other values use
  // PropertyPut.
  const InvokeKind kind = call.back().type() == VarType::Dispatch ? InvokeKind::PropertyPutRef
                                                                  : InvokeKind::PropertyPut;
  const Status st = i->object->invoke(id, kind, call, nullptr);
  if (failed(st)) printStatus(st);
}

void ScriptRunner::cmdGet(std::vector<ScriptToken>& args) {
  if (args.size() != 2) return fail("usage: get OBJ.PROP");
  DispId id = kDispIdUnknown;
  std::vector<Variant> call;
  HostItem* i = memberTarget(args[1].text, true, id, call);
  if (!i) return;
  Variant result;
  const Status st = i->object->invoke(id, InvokeKind::PropertyGet, call, &result);
  if (failed(st)) return printStatus(st);
  out_ << formatValue(result) << "\n";
}

void ScriptRunner::cmdCall(std::vector<ScriptToken>& args) {
  if (args.size() < 2) return fail("usage: call OBJ.METHOD [ARG...]");
  DispId id = kDispIdUnknown;
  std::vector<Variant> call;
  HostItem* i = memberTarget(args[1].text, false, id, call);
  if (!i) return;
  for (std::size_t k = 2; k < args.size(); ++k) {
    call.push_back(parseValue(args[k].text, args[k].quotedFrom(0)));
  }
  Variant result;
  const Status st = i->object->invoke(id, InvokeKind::Method, call, &result);
  if (failed(st)) return printStatus(st);
  // An Empty result prints nothing, so methods that return no value stay silent.
  if (!result.isEmpty()) out_ << formatValue(result) << "\n";
}

void ScriptRunner::cmdRect(std::vector<ScriptToken>& args) {
  if (args.size() != 2) return fail("usage: rect OBJ");
  Rect r;
  // A form reports its window's client rectangle, and an item reports itemRect. item() prints the
  // error for an unknown name.
  if (Form* f = host_->findForm(args[1].text)) {
    r = host_->windows().clientRect(f->window);
  } else if (HostItem* i = item(args[1].text)) {
    r = host_->itemRect(*i);
  } else {
    return;
  }
  out_ << r.left << " " << r.top << " " << r.right << " " << r.bottom << "\n";
}

void ScriptRunner::cmdResize(std::vector<ScriptToken>& args) {
  if (args.size() != 4) return fail("usage: resize OBJ W H");
  bool ok = true;
  const int w = parseInt(args[2].text, ok), h = parseInt(args[3].text, ok);
  if (!ok) return fail("bad size");
  // A form is resized directly. An item keeps its left and top: itemRect 10 10 50 30 resized to
  // 100 20 becomes 10 10 110 30. Negative sizes are not rejected here.
  if (Form* f = host_->findForm(args[1].text)) return host_->resizeForm(*f, w, h);
  HostItem* i = item(args[1].text);
  if (!i) return;
  const Rect r = host_->itemRect(*i);
  host_->setItemRect(*i, {r.left, r.top, r.left + w, r.top + h});
}

void ScriptRunner::cmdMove(std::vector<ScriptToken>& args) {
  if (args.size() != 6) return fail("usage: move OBJ L T R B");
  bool ok = true;
  // The rectangle is parsed before the item is looked up, so bad numbers are reported even for an
  // unknown object.
  const Rect r = parseRect(args, 2, ok);
  if (!ok) return fail("bad rectangle");
  HostItem* i = item(args[1].text);
  if (i) host_->setItemRect(*i, r);
}

void ScriptRunner::cmdPaint(std::vector<ScriptToken>& args) {
  if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2].text != "ops")) {
    return fail("usage: paint OBJ [ops]");
  }
  std::vector<WindowHandle> targets;
  if (Form* f = host_->findForm(args[1].text)) {
    // For a form, each item of that form that has a window is painted, in items() order. The
    // form's own window is not among the targets.
    for (const auto& it : host_->items()) {
      if (it->form == f && it->control() && it->control()->hwnd()) {
        targets.push_back(it->control()->hwnd());
      }
    }
  } else if (HostItem* i = item(args[1].text)) {
    const WindowHandle w = i->control() ? i->control()->hwnd() : 0;
    if (!w) return fail(args[1].text + " has no window to paint");
    targets.push_back(w);
  } else {
    return;
  }
  for (const WindowHandle w : targets) {
    // Each window gets a fresh canvas at that window's resolution, so measurements match its dpi.
    // Painting runs even without "ops"; only the printing depends on it.
    RecordingCanvas canvas(host_->windows().resolutionOf(w));
    host_->windows().paint(w, canvas);
    if (args.size() == 3) {
      for (const auto& op : canvas.ops()) out_ << op << "\n";
    }
  }
}

namespace {

std::uint32_t modifierKeys(const std::vector<ScriptToken>& args, std::size_t from,
                           bool& ok) {
  // Reads every word from `from` to the end. An unknown word clears ok, and a repeated word
  // changes nothing.
  std::uint32_t keys = 0;
  for (std::size_t i = from; i < args.size(); ++i) {
    if (args[i].text == "shift") {
      keys |= kKeyShift;
    } else if (args[i].text == "ctrl") {
      keys |= kKeyControl;
    } else if (args[i].text == "alt") {
      keys |= kKeyAlt;
    } else {
      ok = false;
    }
  }
  return keys;
}

}  // namespace

void ScriptRunner::cmdMouse(std::vector<ScriptToken>& args) {
  if (args.size() < 6) return fail("usage: mouse OBJ down|up|move|dblclick left|right|middle X Y");
  HostItem* i = item(args[1].text);
  if (!i) return;
  const WindowHandle w = host_->itemWindow(*i);
  if (!w) return fail(args[1].text + " has no window");
  const std::string& action = args[2].text;
  const std::string& button = args[3].text;
  // "none" moves the pointer with no button held.
  const bool noButton = button == "none" && action == "move";
  // b indexes the down, up, dbl and held tables. -1 is allowed only with noButton, and then only
  // the move branch runs, which skips held[b].
  const int b = button == "left" ? 0 : button == "right" ? 1 : button == "middle" ? 2 : -1;
  // ok starts false for an unknown button, and the later parseInt calls can never set it back to
  // true.
  bool ok = b >= 0 || noButton;
  Message m;
  m.window = w;
  m.pos = {parseInt(args[4].text, ok), parseInt(args[5].text, ok)};
  // Any tokens after Y are modifier words.
  m.keys = modifierKeys(args, 6, ok);
  if (!ok) return fail("bad mouse arguments");
  static const std::uint32_t down[] = {msg::kLButtonDown, msg::kRButtonDown, msg::kMButtonDown};
  static const std::uint32_t up[] = {msg::kLButtonUp, msg::kRButtonUp, msg::kMButtonUp};
  static const std::uint32_t dbl[] = {msg::kLButtonDblClk, msg::kRButtonDblClk,
                                      msg::kMButtonDblClk};
  static const std::uint32_t held[] = {kKeyLButton, kKeyRButton, kKeyMButton};
  // Down and double click add the held-button flag; up does not. Example: "mouse b down left 5 6
  // shift" posts kLButtonDown at (5, 6) with the keys shift and LButton.
  if (action == "down") {
    m.id = down[b];
    m.keys |= held[b];
  } else if (action == "up") {
    m.id = up[b];
  } else if (action == "move") {
    m.id = msg::kMouseMove;
    if (!noButton) m.keys |= held[b];
  } else if (action == "dblclick") {
    m.id = dbl[b];
    m.keys |= held[b];
  } else {
    return fail("bad mouse action " + action);
  }
  // The command prints nothing itself; any visible effect comes through events or later paints.
  host_->windows().postInput(m);
}

void ScriptRunner::cmdKey(std::vector<ScriptToken>& args) {
  if (args.size() < 4) return fail("usage: key OBJ down|up|press CODE");
  HostItem* i = item(args[1].text);
  if (!i) return;
  const WindowHandle w = host_->itemWindow(*i);
  if (!w) return fail(args[1].text + " has no window");
  bool ok = true;
  Message m;
  m.window = w;
  // The code is a decimal number. For example, "key b press 65" sends a character message with
  // code 65.
  m.code = parseInt(args[3].text, ok);
  m.keys = modifierKeys(args, 4, ok);
  if (!ok) return fail("bad key arguments");
  // With the alt modifier, down and up use the system key messages instead.
  const bool alt = (m.keys & kKeyAlt) != 0;
  if (args[2].text == "down") {
    m.id = alt ? msg::kSysKeyDown : msg::kKeyDown;
  } else if (args[2].text == "up") {
    m.id = alt ? msg::kSysKeyUp : msg::kKeyUp;
  } else if (args[2].text == "press") {
    m.id = msg::kChar;
  } else {
    return fail("bad key action " + args[2].text);
  }
  // Focus moves to the window first, so the key input lands on that window.
  host_->windows().setFocus(w);
  host_->windows().postInput(m);
}

void ScriptRunner::cmdEvents(std::vector<ScriptToken>& args) {
  if (args.size() != 3 || (args[2].text != "on" && args[2].text != "off")) {
    return fail("usage: events OBJ on|off");
  }
  HostItem* i = componentItem(args[1].text);
  if (!i) return;
  // The entry is removed before it is re-added, so a repeated "on" adds no duplicate and "off"
  // leaves none. The entry is stored under the item's own name.
  std::erase_if(eventsOn_, [&](const std::string& n) { return sameName(n, i->name); });
  if (args[2].text == "on") eventsOn_.push_back(i->name);
}

void ScriptRunner::cmdReply(std::vector<ScriptToken>& args) {
  if (args.size() < 3) return fail("usage: reply OBJ.EVENT NAME=VALUE... [when NAME=VALUE]");
  std::string obj, member, index;
  bool indexed = false;
  if (!splitTarget(args[1].text, obj, member, index, indexed) || indexed) {
    return fail("bad target " + args[1].text);
  }
  HostItem* i = componentItem(obj);
  if (!i) return;
  const EventInfo* event = i->component->classInfo().findEvent(member);
  if (!event) return fail(obj + " has no event " + member);
  Reply reply;
  reply.object = i->name;
  reply.event = event->name;
  for (std::size_t k = 2; k < args.size(); ++k) {
    // "when" is valid only as the second-to-last token, followed by exactly one NAME=VALUE.
    // Example: "reply b.Click X=1 when Y=2" has 5 tokens; at k=3, k+2 == 5.
    const bool when = args[k].text == "when";
    if (when) {
      if (k + 2 != args.size()) return fail("when takes one NAME=VALUE at the end");
      ++k;
    }
    const std::size_t eq = args[k].equalsAt();
    // eq == 0 rejects an empty name, as in "=5".
    if (eq == std::string::npos || eq == 0) return fail("expected NAME=VALUE, got " + args[k].text);
    const std::string name = args[k].text.substr(0, eq);
    const int at = argumentIndex(*event, name);
    if (at < 0) return fail(event->name + " has no argument " + name);
    // quotedFrom(eq + 1) keeps `Text="True"` a string, while `Cancel=True` is a boolean.
    const Variant value = parseValue(args[k].text.substr(eq + 1), args[k].quotedFrom(eq + 1));
    // A value the argument cannot take would reach the handler as 0 or as text.
    const VarType type = event->params[static_cast<std::size_t>(at)].type;
    Variant converted;
    // The conversion here only rejects values the argument cannot take. The unconverted value is
    // stored and converted again in onEvent. Arguments of type Variant accept anything.
    if (type != VarType::Variant && failed(value.changeType(type, converted))) {
      return fail("bad value " + args[k].text.substr(eq + 1) + " for the " +
                  std::string(varTypeName(type)) + " argument " + name);
    }
    if (when) {
      reply.conditional = true;
      reply.whenName = name;
      reply.whenValue = value;
    } else {
      reply.sets.emplace_back(name, value);
    }
  }
  // Replies accumulate, and no command removes them. All replies that match an event apply in the
  // order they were added, so later sets overwrite earlier ones.
  replies_.push_back(std::move(reply));
}

void ScriptRunner::connect(HostItem& item) {
  // The lambda keeps the item's address, so this HostItem must stay valid at that address for as
  // long as the component can fire events.
  HostItem* target = &item;
  item.component->connectEvents(
      [this, target](Component&, const EventInfo& e, std::span<Variant> args) {
        onEvent(*target, e, args);
      });
}

void ScriptRunner::onEvent(HostItem& item, const EventInfo& event, std::span<Variant> args) {
  // Printing happens before any reply changes args, so the printed values are the ones the
  // component passed in.
  const bool print = std::any_of(eventsOn_.begin(), eventsOn_.end(),
                                 [&](const std::string& n) { return sameName(n, item.name); });
  if (print) {
    out_ << "event " << item.name << "." << event.name;
    for (const Variant& a : args) out_ << " " << formatValue(a);
    out_ << "\n";
  }
  // Copied: a reply may run while another command adds replies (nested events).
  const auto replies = replies_;
  // Works on the copy, so replies added by commands run during the event do not affect this loop.
  for (const Reply& r : replies) {
    if (!sameName(r.object, item.name) || !sameName(r.event, event.name)) continue;
    if (r.conditional) {
      const int at = argumentIndex(event, r.whenName);
      // The bound is checked against args too, because the component may pass fewer arguments than
      // the event declares.
      if (at < 0 || static_cast<std::size_t>(at) >= args.size()) continue;
      Variant expected;
      // whenValue is converted to whatever type the argument holds now and then compared. A failed
      // conversion counts as no match.
      if (failed(r.whenValue.changeType(args[at].type(), expected)) || !(expected == args[at])) {
        continue;
      }
    }
    for (const auto& [name, value] : r.sets) {
      const int at = argumentIndex(event, name);
      if (at < 0 || static_cast<std::size_t>(at) >= args.size()) continue;
      Variant converted;
      const VarType type = event.params[at].type;
      // The value is converted to the declared parameter type; when that fails, the raw value is
      // stored instead.
      args[at] = succeeded(value.changeType(type, converted)) ? converted : value;
    }
  }
}

void ScriptRunner::cmdSave(std::vector<ScriptToken>& args) {
  if (args.size() != 4 || (args[2].text != "bag" && args[2].text != "stream")) {
    return fail("usage: save OBJ bag|stream FILE");
  }
  HostItem* i = componentItem(args[1].text);
  if (!i) return;
  std::string bytes;
  // A bag is saved as JSON text, and a stream as the writer's raw bytes. A save failure prints its
  // status, and no file is written.
  if (args[2].text == "bag") {
    MemoryPropertyBag bag;
    if (const Status st = saveToBag(*i->component, bag); failed(st)) return printStatus(st);
    bytes = bagToJson(bag);
  } else {
    StreamWriter writer;
    if (const Status st = saveToStream(*i->component, writer); failed(st)) return printStatus(st);
    bytes.assign(writer.bytes().begin(), writer.bytes().end());
  }
  // The file is replaced only once all of it is written.
  const std::string problem = replaceRegularFile(args[3].text, bytes);
  if (!problem.empty()) fail("cannot write " + args[3].text + ": " + problem);
}

void ScriptRunner::cmdLoad(std::vector<ScriptToken>& args) {
  if (args.size() != 4 || (args[2].text != "bag" && args[2].text != "stream")) {
    return fail("usage: load OBJ bag|stream FILE");
  }
  HostItem* i = componentItem(args[1].text);
  if (!i) return;
  std::vector<std::uint8_t> bytes;
  // readRegularFile refuses files larger than kMaxStreamFile. An empty problem string means
  // success.
  const std::string problem = readRegularFile(args[3].text, kMaxStreamFile, bytes);
  if (!problem.empty()) return fail("cannot read " + args[3].text + ": " + problem);
  if (args[2].text == "bag") {
    MemoryPropertyBag bag;
    Status st = bagFromJson(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), bag);
    // The bag is loaded only after the JSON parses. The first failing status is the one printed.
    if (succeeded(st)) st = loadFromBag(*i->component, bag);
    if (failed(st)) printStatus(st);
    return;
  }
  StreamReader reader(bytes);
  // The component stops quietly at a value its setter refuses; the host says what
  // it saw. A stream that merely ends early prints nothing.
  Status refused = kOk;
  // A status is printed only when loading did not succeed and the component reported a refused
  // value. A stream that ends early leaves refused at kOk.
  if (loadFromStream(*i->component, reader, &refused) != kOk && failed(refused)) {
    printStatus(refused);
  }
}

void ScriptRunner::cmdWait(std::vector<ScriptToken>& args) {
  bool ok = args.size() == 2;
  // When the argument count is wrong, ok is already false and args[1] is never read.
  const int ms = ok ? parseInt(args[1].text, ok) : 0;
  if (!ok || ms < 0) return fail("usage: wait MS");
  // A non-negative int always fits in uint32. The command only advances the host's window clock.
  host_->windows().advanceClock(static_cast<std::uint32_t>(ms));
}

void ScriptRunner::cmdMenu(std::vector<ScriptToken>& args) {
  bool ok = args.size() == 2;
  const int id = ok ? parseInt(args[1].text, ok) : 0;
  if (!ok || id < 0) return fail("usage: menu ID");
  // Answers are queued first in, first out. Each popup menu takes one of them in onMenu.
  menuAnswers_.push_back(static_cast<std::uint32_t>(id));
}

void ScriptRunner::cmdCursor(std::vector<ScriptToken>& args) {
  if (args.size() != 1) return fail("usage: cursor");
  out_ << "cursor " << host_->windows().currentCursor() << "\n";
}

std::uint32_t ScriptRunner::onMenu(Point screen, const std::vector<MenuItem>& items) {
  out_ << "menu " << screen.x << " " << screen.y << "\n";
  for (const MenuItem& item : items) {
    // Items with id 0 print as "-" separator lines.
    if (item.id == 0) {
      out_ << "  -\n";
      continue;
    }
    out_ << "  " << item.id << " " << quotedText(item.text) << (item.checked ? " checked" : "")
         << (item.grayed ? " grayed" : "") << "\n";
  }
  // The answer is 0 when none is queued. The id is returned whether or not it appears among the
  // items.
  std::uint32_t answer = 0;
  if (!menuAnswers_.empty()) {
    answer = menuAnswers_.front();
    menuAnswers_.erase(menuAnswers_.begin());
  }
  out_ << "  chose " << answer << "\n";
  return answer;
}

}  // namespace qvocx6::headless
