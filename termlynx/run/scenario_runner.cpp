// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/run/scenario_runner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>
#include <type_traits>
#include <variant>

#include "termlynx/cli/command_line.h"
#include "termlynx/components/plain_event_loop.h"
#include "termlynx/core/main_window.h"
#include "termlynx/core/status_messages.h"
#include "termlynx/core/text_functions.h"
#include "termlynx/engine/web_browser.h"
#include "termlynx/run/memory_controls.h"
#include "termlynx/run/scenario_line.h"

namespace termlynx::run {
namespace {

using ControlRef =
    std::variant<MemoryTextBox*, MemoryLabel*, MemoryButton*, MemoryFrame*, MemoryCheckBox*,
                 MemoryOption*, MemoryListView*, MemoryProgressBar*, MemoryTabStrip*, GridModel*>;

// A whole decimal number, or nothing.
std::optional<long> parseWhole(const std::string& text) {
  // At most nine digits, so the value stays below one billion and std::stol cannot overflow or
  // throw; empty text, signs and blanks give nothing. For example "007" gives 7 and "1234567890"
  // gives nothing.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stol(text);
}

// The key code a typed character stands for, as the window's key handler sees it.
int16_t keyCode(const std::string& character) {
  // key turns the word backspace into an empty character, which stands for key code 8.
  if (character.empty()) return 8;
  const auto first = static_cast<unsigned char>(character[0]);
  // A one-byte character is its own code: "a" gives 97.
  if (first < 0x80) return static_cast<int16_t>(first);
  return 0x7FFF;  // any other letter: no digit, no control key
}

bool isOneCharacter(const std::string& text) {
  if (text.empty()) return false;
  int count = 0;
  // Counts the bytes that do not have the form 10xxxxxx, which are UTF-8 lead bytes: a two-byte
  // letter counts one, "ab" counts two and fails.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count == 1;
}

}  // namespace

// Everything a runner drives: the event loop, three browsers sharing it, one in-memory control per
// declared control, the recording message boxes, URL opener and form host, and the window built
// over them.
struct ScenarioRunner::Impl {
  Impl(Settings settings, std::ostream& output)
      : out(output),
        browser1(loop, settings.engine),
        browser2(loop, settings.engine),
        browser3(loop, settings.engine) {
    // One in-memory control per entry of the window's control list, found by name.
    MainWindowControls c;
    // forEach hands over each declared control's name, page and slot. File dialogs get a scripted
    // dialog fed from dialogAnswers and are never entered in controls. Every other kind gets its
    // in-memory control, registered under its name.
    c.forEach([&](std::string_view name, int page, auto*& slot) {
      using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
      if constexpr (std::is_same_v<Kind, FileDialog>) {
        slot = &own<ScriptedFileDialog>(dialogAnswers);
      } else {
        // The overload is chosen by Kind; the options of one page share optionGroups[page], which
        // the map makes on first use.
        auto& control = makeControl(std::type_identity<Kind>(), optionGroups[page]);
        slot = &control;
        controls.emplace(std::string(name), &control);
      }
    });
    // The slots hold the in-memory controls made above, so these casts recover them; page, tick,
    // select and the list's printing use them directly.
    SSTab1 = static_cast<MemoryTabStrip*>(c.SSTab1);
    lstURl = static_cast<MemoryListView*>(c.lstURl);
    MainWindowPlatform p;
    p.messages = &messages;
    p.opener = &opener;
    p.host = &host;
    // Status messages are kept on the board until the status command takes them.
    p.status = [this](const StatusMessage& message) { status.post(message); };
    p.WebBrowser1 = &browser1;
    p.WebBrowser2 = &browser2;
    p.webKeywordSelectorTool = &browser3;
    window = std::make_unique<MainWindow>(c, p, std::move(settings));
    // The grids belong to the window and exist only once it is made, so they are registered after
    // it as the GridModel kind.
    controls.emplace("tbgKeywords", &window->tbgKeywords());
    controls.emplace("tbgAnalyze", &window->tbgAnalyze());
    controls.emplace("tbgAnalyseKeyword", &window->tbgAnalyseKeyword());
    // Runs once, here, so the window is loaded before any scenario line.
    window->Form_Load();
  }

  // Each object lives in owned as a shared_ptr<void>, which keeps the right deleter for every
  // type; the returned reference stays valid as long as Impl.
  template <class T, class... Args>
  T& own(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *object;
    owned.push_back(std::move(object));
    return made;
  }
  // The in-memory control of each kind.
  MemoryTabStrip& makeControl(std::type_identity<TabStrip>, std::vector<MemoryOption*>&) {
    // The tab strip is made with kPages tabs.
    return own<MemoryTabStrip>(focus, kPages);
  }
  MemoryLabel& makeControl(std::type_identity<Label>, std::vector<MemoryOption*>&) {
    return own<MemoryLabel>(focus);
  }
  MemoryButton& makeControl(std::type_identity<Button>, std::vector<MemoryOption*>&) {
    return own<MemoryButton>(focus);
  }
  MemoryFrame& makeControl(std::type_identity<Frame>, std::vector<MemoryOption*>&) {
    return own<MemoryFrame>(focus);
  }
  MemoryCheckBox& makeControl(std::type_identity<CheckBox>, std::vector<MemoryOption*>&) {
    return own<MemoryCheckBox>(focus);
  }
  MemoryOption& makeControl(std::type_identity<OptionButton>, std::vector<MemoryOption*>& group) {
    // The option keeps its page's group; a reference into a std::map stays valid as later pages
    // are added.
    return own<MemoryOption>(focus, group);
  }
  MemoryTextBox& makeControl(std::type_identity<TextBox>, std::vector<MemoryOption*>&) {
    return own<MemoryTextBox>(focus);
  }
  MemoryListView& makeControl(std::type_identity<ListView>, std::vector<MemoryOption*>&) {
    return own<MemoryListView>(focus);
  }
  MemoryProgressBar& makeControl(std::type_identity<ProgressBar>, std::vector<MemoryOption*>&) {
    return own<MemoryProgressBar>(focus);
  }

  // The window goes first, so anything its teardown leaves on the loop is handled by the drain
  // while the browsers and the loop still exist.
  ~Impl() {
    window.reset();
    loop.drain();
  }

  bool runLine(const std::string& line);
  // Every problem is printed as an error line; none stops the scenario.
  void error(const std::string& reason) { out << "error: " << reason << "\n"; }
  ControlRef* control(const std::string& name) {
    auto it = controls.find(name);
    if (it == controls.end()) {
      error("unknown control " + name);
      return nullptr;
    }
    return &it->second;
  }
  bool needArgs(const std::vector<std::string>& words, std::size_t min, std::size_t max,
                const char* usage) {
    // words[0] is the command, so the argument count is size minus one; runLine passes only
    // non-empty lists. For example "type a" has one argument, below the minimum of two, and prints
    // the usage.
    if (words.size() - 1 < min || words.size() - 1 > max) {
      error(std::string("usage: ") + usage);
      return false;
    }
    return true;
  }

  void type(const std::vector<std::string>& w);
  void key(const std::vector<std::string>& w);
  void focusOn(const std::vector<std::string>& w);
  void click(const std::vector<std::string>& w);
  void set(const std::vector<std::string>& w);
  void tick(const std::vector<std::string>& w);
  void select(const std::vector<std::string>& w);
  void dblclick(const std::vector<std::string>& w);
  void wait(const std::vector<std::string>& w);
  void print(const std::vector<std::string>& w);
  /// A status message: its text, then each line of its detail indented by two blanks.
  void printStatus(const StatusMessage& message);
  void state(const std::vector<std::string>& w);

  static constexpr int kPages = 5;
  std::ostream& out;
  // Declared before the browsers, which are built with it.
  PlainEventLoop loop;
  WebBrowser browser1;
  WebBrowser browser2;
  WebBrowser browser3;
  FocusTracker focus;
  /// Answers for the next file dialog, whichever dialog asks.
  std::deque<std::optional<std::string>> dialogAnswers;
  /// The controls and dialogs, made from the window's control list.
  std::vector<std::shared_ptr<void>> owned;
  /// The option buttons of each page: selecting one clears the others.
  std::map<int, std::vector<MemoryOption*>> optionGroups;
  MemoryTabStrip* SSTab1 = nullptr;
  MemoryListView* lstURl = nullptr;
  RecordingMessageBoxes messages;
  RecordingUrlOpener opener;
  RecordingFormHost host;
  StatusBoard status;
  std::unique_ptr<MainWindow> window;
  std::map<std::string, ControlRef> controls;
};

// Returns true to read on; parse errors and unknown commands are printed and the scenario goes on.
bool ScenarioRunner::Impl::runLine(const std::string& text) {
  std::string reason;
  const std::optional<std::vector<std::string>> parsed = splitScenarioLine(text, reason);
  if (!parsed) {
    error(reason);
    return true;
  }
  const std::vector<std::string>& w = *parsed;
  // A blank or comment line does nothing.
  if (w.empty()) return true;
  const std::string& command = w[0];
  if (command == "type") {
    type(w);
  } else if (command == "key") {
    key(w);
  } else if (command == "focus") {
    focusOn(w);
  } else if (command == "click") {
    click(w);
  } else if (command == "set") {
    set(w);
  } else if (command == "tick") {
    tick(w);
  } else if (command == "select") {
    select(w);
  } else if (command == "dblclick") {
    dblclick(w);
  } else if (command == "answer") {
    // Answers queue up in order for the message boxes still to come.
    if (needArgs(w, 1, 1, "answer yes|no")) {
      if (w[1] == "yes" || w[1] == "no")
        messages.answers.push_back(w[1] == "yes" ? MessageAnswer::Yes : MessageAnswer::No);
      else
        error("usage: answer yes|no");
    }
  } else if (command == "dialog") {
    if (needArgs(w, 1, 1, "dialog PATH|cancel")) {
      std::optional<std::string> answer;
      // Any other word is taken as a path; cancel queues an empty answer.
      if (w[1] != "cancel") answer = w[1];
      dialogAnswers.push_back(answer);
    }
  } else if (command == "wait") {
    wait(w);
  } else if (command == "print") {
    print(w);
  } else if (command == "state") {
    state(w);
  } else if (command == "page") {
    // Prints the tab strip's current tab.
    out << SSTab1->Tab() << "\n";
  } else if (command == "messages") {
    for (const std::string& shown : messages.shown) out << shown << "\n";
    // Each shown message is printed once, then forgotten; opened does the same with addresses.
    messages.shown.clear();
  } else if (command == "status") {
    for (const StatusMessage& message : status.take()) printStatus(message);
  } else if (command == "browse") {
    // Loads straight into the second browser, without a control.
    if (needArgs(w, 1, 1, "browse URL")) browser2.Navigate(w[1]);
  } else if (command == "opened") {
    for (const std::string& url : opener.opened) out << url << "\n";
    opener.opened.clear();
  } else {
    error("unknown command " + command);
  }
  // Every command, failing ones too, ends here, so a line that unloads the window ends the
  // scenario.
  return !host.unloaded;
}

void ScenarioRunner::Impl::printStatus(const StatusMessage& message) {
  out << message.text << "\n";
  std::string_view detail = message.detail;
  while (!detail.empty()) {
    // find gives npos when no newline is left; min turns that into the remaining length.
    const std::size_t end = std::min(detail.find('\n'), detail.size());
    out << "  " << detail.substr(0, end) << "\n";
    // end + 1 skips the newline, capped for the last piece. "a\nb" prints "  a" and "  b"; "a\n"
    // prints only "  a".
    detail.remove_prefix(std::min(end + 1, detail.size()));
  }
}

void ScenarioRunner::Impl::type(const std::vector<std::string>& w) {
  if (!needArgs(w, 2, 2, "type CONTROL TEXT")) return;
  ControlRef* ref = control(w[1]);
  if (!ref) return;
  // Sets the whole text at once; no key reaches the window's handlers.
  if (auto box = std::get_if<MemoryTextBox*>(ref)) {
    (*box)->setText(w[2]);
  } else {
    error(w[1] + " is no text box");
  }
}

void ScenarioRunner::Impl::key(const std::vector<std::string>& w) {
  if (!needArgs(w, 2, 2, "key CONTROL CHAR")) return;
  ControlRef* ref = control(w[1]);
  if (!ref) return;
  auto box = std::get_if<MemoryTextBox*>(ref);
  if (!box) return error(w[1] + " is no text box");
  std::string character = w[2];
  if (character == "backspace") {
    character.clear();
  } else if (!isOneCharacter(character)) {
    return error("key takes one character or the word backspace");
  }
  // The window's key handler sees the code first; when it returns zero the key is swallowed and
  // the box stays unchanged.
  if (window->KeyPress(w[1], keyCode(character)) != 0) (*box)->type(character);
}

void ScenarioRunner::Impl::focusOn(const std::vector<std::string>& w) {
  if (!needArgs(w, 1, 1, "focus CONTROL")) return;
  ControlRef* ref = control(w[1]);
  if (!ref) return;
  // A grid always takes the focus; other controls may refuse it, and GotFocus reaches the window
  // only when it was taken.
  const bool taken = std::visit(
      [](auto* c) {
        if constexpr (std::is_same_v<decltype(c), GridModel*>) {
          return true;
        } else {
          return c->SetFocus();
        }
      },
      *ref);
  if (!taken) return error(w[1] + " cannot take the focus");
  window->GotFocus(w[1]);
}

void ScenarioRunner::Impl::click(const std::vector<std::string>& w) {
  if (!needArgs(w, 1, 1, "click CONTROL")) return;
  ControlRef* ref = control(w[1]);
  if (!ref) return;
  if (auto button = std::get_if<MemoryButton*>(ref)) {
    // A click on a disabled button or label is dropped silently, not reported.
    if ((*button)->Enabled()) window->Click(w[1]);
  } else if (auto label = std::get_if<MemoryLabel*>(ref)) {
    if ((*label)->Enabled()) window->Click(w[1]);
  } else if (auto check = std::get_if<MemoryCheckBox*>(ref)) {
    if (!(*check)->Enabled()) return;
    (*check)->setValue((*check)->Value() == 1 ? 0 : 1);
    window->Click(w[1]);
  } else if (auto option = std::get_if<MemoryOption*>(ref)) {
    if (!(*option)->Enabled()) return;
    (*option)->setValue(true);
    window->Click(w[1]);
  } else {
    error(w[1] + " cannot be clicked");
  }
}

void ScenarioRunner::Impl::set(const std::vector<std::string>& w) {
  if (!needArgs(w, 2, 2, "set CONTROL 0|1")) return;
  ControlRef* ref = control(w[1]);
  if (!ref) return;
  auto check = std::get_if<MemoryCheckBox*>(ref);
  if (!check) return error(w[1] + " is no check box");
  if (w[2] != "0" && w[2] != "1") return error("usage: set CONTROL 0|1");
  (*check)->setValue(w[2] == "1" ? 1 : 0);
  // set changes the value without a click, then tells the window through ValueSetByCode.
  window->ValueSetByCode(w[1]);
}

void ScenarioRunner::Impl::tick(const std::vector<std::string>& w) {
  if (!needArgs(w, 2, 2, "tick N 0|1")) return;
  const std::optional<long> index = parseWhole(w[1]);
  // Nine digits at most fit an int, so the cast keeps the number valid checks.
  if (!index || !lstURl->valid(static_cast<int>(*index)))
    return error("lstURl has no item " + w[1]);
  if (w[2] != "0" && w[2] != "1") return error("usage: tick N 0|1");
  // Changes the tick only; the window is not told.
  lstURl->setChecked(static_cast<int>(*index), w[2] == "1");
}

void ScenarioRunner::Impl::select(const std::vector<std::string>& w) {
  if (!needArgs(w, 1, 1, "select N")) return;
  const std::optional<long> index = parseWhole(w[1]);
  if (!index || !lstURl->select(static_cast<int>(*index))) error("lstURl has no item " + w[1]);
}

void ScenarioRunner::Impl::dblclick(const std::vector<std::string>& w) {
  // The list takes no cell; any other control needs a row and a column, and lstURl with a cell
  // falls through to the usage.
  if (w.size() == 2 && w[1] == "lstURl") {
    window->DblClick("lstURl");
    return;
  }
  if (w.size() == 4 && w[1] != "lstURl") {
    ControlRef* ref = control(w[1]);
    if (!ref) return;
    auto grid = std::get_if<GridModel*>(ref);
    if (!grid) return error(w[1] + " is no grid");
    const std::optional<long> row = parseWhole(w[2]);
    const std::optional<long> col = parseWhole(w[3]);
    if (!row || !col || !(*grid)->isCell(static_cast<int>(*row), static_cast<int>(*col)))
      return error(w[1] + " has no cell " + w[2] + " " + w[3]);
    // RowColChange reaches the window only when setCurrentCell reports a change; the double-click
    // always follows.
    if ((*grid)->setCurrentCell(static_cast<int>(*row), static_cast<int>(*col)))
      window->RowColChange(w[1]);
    window->DblClick(w[1]);
    return;
  }
  error("usage: dblclick lstURl | dblclick GRID ROW COL");
}

void ScenarioRunner::Impl::wait(const std::vector<std::string>& w) {
  if (!needArgs(w, 0, 1, "wait [SECONDS]")) return;
  // Without an argument a wait lasts at most 60 seconds.
  double seconds = 60;
  if (w.size() == 2) {
    char* end = nullptr;
    seconds = std::strtod(w[1].c_str(), &end);
    // Refuses empty text, trailing characters, negative numbers, NaN (which fails seconds >= 0)
    // and more than a day; "1.5" gives 1500 ms.
    if (end == w[1].c_str() || *end != '\0' || !(seconds >= 0) || seconds > 86400)
      return error("usage: wait [SECONDS]");
  }
  const auto idle = [this] { return !browser1.Busy() && !browser2.Busy() && !browser3.Busy(); };
  const auto bound = std::chrono::milliseconds(std::llround(seconds * 1000));
  // Runs the loop until all three browsers are idle or the time is up; a timeout is printed, not
  // reported as an error.
  if (!loop.runUntil(idle, bound)) out << "timeout\n";
}

void ScenarioRunner::Impl::print(const std::vector<std::string>& w) {
  if (!needArgs(w, 1, 1, "print CONTROL")) return;
  ControlRef* ref = control(w[1]);
  if (!ref) return;
  std::visit(
      [this](auto* c) {
        using T = std::remove_pointer_t<decltype(c)>;
        if constexpr (std::is_same_v<T, MemoryTextBox>) {
          out << c->Text() << "\n";
        } else if constexpr (std::is_same_v<T, MemoryListView>) {
          // List items count from 1; each prints as "[x] text<TAB>depth" or "[ ] ...".
          for (int i = 1; i <= c->Count(); ++i) {
            out << (c->Checked(i) ? "[x] " : "[ ] ") << c->ItemText(i) << "\t" << c->ItemDepth(i)
                << "\n";
          }
        } else if constexpr (std::is_same_v<T, GridModel>) {
          // Grid rows and columns count from 0; the cells of a row are separated by tabs.
          for (int r = 0; r < c->Rows(); ++r) {
            for (int col = 0; col < c->Cols(); ++col)
              out << (col ? "\t" : "") << c->TextMatrix(r, col);
            out << "\n";
          }
        } else if constexpr (std::is_same_v<T, MemoryTabStrip>) {
          for (int i = 0; i < c->Tabs(); ++i) out << c->TabCaption(i) << "\n";
        } else if constexpr (std::is_same_v<T, MemoryProgressBar>) {
          out << c->Value() << "\n";
        } else {
          // Labels, buttons, frames, check boxes and options print their caption.
          out << c->Caption() << "\n";
        }
      },
      *ref);
}

void ScenarioRunner::Impl::state(const std::vector<std::string>& w) {
  if (!needArgs(w, 1, 1, "state CONTROL")) return;
  ControlRef* ref = control(w[1]);
  if (!ref) return;
  std::visit(
      [this](auto* c) {
        using T = std::remove_pointer_t<decltype(c)>;
        if constexpr (std::is_same_v<T, GridModel>) {
          // A grid has no state of its own here, so it always prints the same line.
          out << "enabled=1 visible=1 value=0\n";
        } else {
          long value = 0;
          if constexpr (std::is_same_v<T, MemoryCheckBox>) value = c->Value();
          if constexpr (std::is_same_v<T, MemoryOption>) value = c->Value() ? 1 : 0;
          if constexpr (std::is_same_v<T, MemoryProgressBar>)
            value = static_cast<long>(std::floor(c->Value()));
          out << "enabled=" << (c->Enabled() ? 1 : 0) << " visible=" << (c->Visible() ? 1 : 0)
              << " value=" << value << "\n";
        }
      },
      *ref);
}

ScenarioRunner::ScenarioRunner(Settings settings, std::ostream& out)
    : impl_(std::make_unique<Impl>(std::move(settings), out)) {}

ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::runLine(const std::string& line) {
  const bool open = impl_->runLine(line);
  // Flushed after each line, so the output of a command appears before the next line is read.
  impl_->out.flush();
  return open;
}

void ScenarioRunner::run(std::istream& scenario) {
  // A scenario line is a command and its arguments; an endless line (a device, a
  // stream without line ends) is not read into memory.
  constexpr std::size_t kMaxLine = 1 << 16;
  std::string line;
  for (;;) {
    const LineRead read = readLine(scenario, line, kMaxLine);
    if (read == LineRead::End) break;
    if (read == LineRead::TooLong) {
      impl_->error("line longer than " + std::to_string(kMaxLine) +
                   " bytes; the rest of the scenario is ignored");
      impl_->out.flush();
      break;
    }
    // Strips the '\r' of a CRLF line end, so the splitter never sees it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Stops at the first line after which the window is unloaded.
    if (!runLine(line)) break;
  }
}

namespace {

const cli::Program& runProgram() {
  // Built once, on the first call.
  static const cli::Program program = [] {
    cli::Program p;
    p.name = "termlynx-run";
    p.operands = "SCENARIO";
    p.minOperands = p.maxOperands = 1;
    p.summary =
        "Drives the keyword-research window headless from a scenario file, one command a\n"
        "line (\"-\" reads standard input), and prints what the scenario asks for.";
    p.options = {{"--config", "FILE", "read the settings from FILE"}};
    p.environment = cli::settingsEnvironment();
    p.exitStatus = {{"0", "the scenario ran"},
                    {"2", "the command line is wrong or the scenario cannot be read"}};
    return p;
  }();
  return program;
}

}  // namespace

int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
  cli::Arguments arguments;
  // A status from parse, for help or a wrong command line, is the exit status.
  if (const auto status = cli::parse(runProgram(), args, arguments, out, err)) return *status;
  const std::string config = arguments.value("--config");
  const std::string scenario = arguments.operands.front();
  std::ifstream file;
  std::istream* source = &in;
  // "-" reads the scenario from in.
  if (scenario != "-") {
    file.open(scenario);
    if (!file) {
      err << "termlynx-run: cannot read " << scenario << "\n";
      return 2;
    }
    source = &file;
  }
  std::vector<std::string> problems;
  Settings settings = Settings::load(config, problems);
  // Settings problems are printed, but the run goes on with what was loaded.
  for (const std::string& problem : problems) err << "termlynx-run: " << problem << "\n";
  ScenarioRunner runner(std::move(settings), out);
  runner.run(*source);
  // bad() tells a failed read from the end of the scenario.
  if (source->bad()) {
    err << "termlynx-run: cannot read " << scenario << "\n";
    return 2;
  }
  return 0;
}

}  // namespace termlynx::run
