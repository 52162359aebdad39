// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/awk/qv_awk.h"

#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/persistence.h"
#include "qvocx6/hosts/headless/recording_canvas.h"
#include "qvocx6/tests/awk/temp_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace qvocx6::awk {
namespace {

using namespace awk_dispid;
using testing::TempFile;

// Answers only the user-mode ambient query. userMode starts true, the run-time state that the
// other tests rely on.
class UserModeSite : public Site {
 public:
  Status ambient(DispId id, Variant& out) override {
    if (id != dispid::kAmbientUserMode) return kMemberNotFound;
    out = Variant::boolean(userMode);
    return kOk;
  }
  bool userMode = true;
};

// Records each change notice in order and always grants edit requests, so every persisted write
// goes through.
class RecordingSink : public PropertyNotifySink {
 public:
  void onChanged(DispId id) override { changed.push_back(id); }
  Status onRequestEdit(DispId) override { return kOk; }
  std::vector<DispId> changed;
};

// Events are logged as text. Variable events carry the name in args[0], and onVariable may fill in
// args[1] and args[2]. Scan entries add the record number and the current line, and Error entries
// add the error code, all read back from properties while the event is firing.
struct AwkFixture : ::testing::Test {
  std::shared_ptr<QvAwk> awk = std::make_shared<QvAwk>();
  UserModeSite site;
  std::vector<std::string> log;
  std::function<void(const std::string&)> onEvent;
  std::function<void(std::span<Variant>)> onVariable;

  AwkFixture() {
    awk->setSite(&site);
    awk->connectEvents([this](Component&, const EventInfo& e, std::span<Variant> args) {
      if (e.name == "Variable") {
        log.push_back("Variable " + args[0].strValue());
        if (onVariable) onVariable(args);
        return;
      }
      std::string entry = e.name;
      if (e.name == "Scan") {
        entry += " " + std::to_string(get(kRN).i4Value());
        entry += " [" + get(kL).strValue() + "]";
      } else if (e.name == "Error") {
        entry += " " + std::to_string(get(kError).i2Value());
      }
      log.push_back(entry);
      if (onEvent) onEvent(e.name);
    });
  }

  // A failed read is reported through EXPECT but still returns a default Variant, so the calling
  // test keeps running.
  Variant get(DispId id) {
    Variant v;
    EXPECT_EQ(awk->getProperty(id, v), kOk) << id;
    return v;
  }
  Variant get(DispId id, std::int32_t index) {
    Variant v;
    EXPECT_EQ(awk->getProperty(id, index, v), kOk) << id;
    return v;
  }
  void put(DispId id, const Variant& v) { EXPECT_EQ(awk->putProperty(id, v), kOk) << id; }
};

// Values outside Case 0-2, FileType 0-1 and Action 0-2 are refused and leave the old value
// unchanged. Version accepts any write yet keeps 600, and FindLine cannot be read.
TEST_F(AwkFixture, DefaultsAndRangeChecks) {
  EXPECT_EQ(get(kFileName), Variant(""));
  EXPECT_EQ(get(kFS), Variant(" ,\t"));
  EXPECT_EQ(get(kCase), Variant::i2(0));
  EXPECT_EQ(get(kFileType), Variant::i2(0));
  EXPECT_EQ(get(kMatchQuotes), Variant::boolean(false));
  EXPECT_EQ(get(kFilterQuotes), Variant::boolean(false));
  EXPECT_EQ(get(kVersion), Variant::i2(600));
  EXPECT_EQ(get(kAction), Variant::i2(0));
  EXPECT_EQ(get(kRN), Variant::i4(0));

  const std::pair<DispId, std::int16_t> refused[] = {
      {kCase, 3}, {kCase, -1}, {kFileType, 2}, {kAction, 3}, {kAction, -1}};
  for (auto [id, value] : refused)
    EXPECT_EQ(awk->putProperty(id, Variant::i2(value)), kInvalidPropertyValue) << id;
  EXPECT_EQ(get(kCase), Variant::i2(0));
  EXPECT_EQ(awk->putProperty(kVersion, Variant::i2(5)), kOk);
  EXPECT_EQ(get(kVersion), Variant::i2(600));
  Variant v;
  EXPECT_EQ(awk->getProperty(kFindLine, v), kGetNotSupported);
}

// In design mode, reads of the run-time properties are refused while FS still reads. Setting
// Action is accepted, but nothing is scanned, as the empty event log shows.
TEST_F(AwkFixture, RunTimeOnlyReadsFailWhileDesigning) {
  site.userMode = false;
  awk->ambientChanged(dispid::kAmbientUserMode);
  Variant v;
  for (DispId id : {kL, kError, kRN, kNF, kPercentDone, kCurrPos, kVal})
    EXPECT_EQ(awk->getProperty(id, v), kGetNotSupported) << id;
  EXPECT_EQ(awk->getProperty(kFS, v), kOk);
  // Actions are accepted and ignored.
  TempFile file("a\n");
  ASSERT_EQ(awk->putProperty(kFileName, Variant(file.path())), kOk);
  EXPECT_EQ(awk->putProperty(kAction, Variant::i2(acScan)), kOk);
  EXPECT_TRUE(log.empty());
}

// The dirty flag is cleared first so the writes below must set it again. Writes to L, Version and
// CurrPos raise no notice; only the six persisted properties do, in write order.
TEST_F(AwkFixture, PersistedWritesNotify) {
  auto sink = std::make_shared<RecordingSink>();
  awk->connectPropertyNotify(sink);
  awk->setDirty(false);
  put(kFileName, Variant("x.txt"));
  put(kFS, Variant(","));
  put(kCase, Variant::i2(1));
  put(kMatchQuotes, Variant::boolean(true));
  put(kFileType, Variant::i2(1));
  put(kFilterQuotes, Variant::boolean(true));
  EXPECT_TRUE(awk->isDirty());
  put(kL, Variant("a b"));
  put(kVersion, Variant::i2(1));
  put(kCurrPos, Variant::i4(3));
  EXPECT_EQ(sink->changed,
            (std::vector<DispId>{kFileName, kFS, kCase, kMatchQuotes, kFileType, kFilterQuotes}));
}

// Both the bag and the stream must restore the same values. The bag holds the two extents first,
// then Version, then the six settable persisted properties in a fixed order.
TEST_F(AwkFixture, PersistsSevenPropertiesInOrder) {
  put(kFileName, Variant("data.csv"));
  put(kFS, Variant(""));
  put(kCase, Variant::i2(2));
  put(kMatchQuotes, Variant::boolean(true));
  MemoryPropertyBag bag;
  ASSERT_EQ(saveToBag(*awk, bag), kOk);
  std::vector<std::string> names;
  for (const auto& e : bag.entries()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"_ExtentX", "_ExtentY", "Version", "FileName", "FS",
                                             "Case", "MatchQuotes", "FileType", "FilterQuotes"}));

  StreamWriter out;
  ASSERT_EQ(saveToStream(*awk, out), kOk);
  for (auto load :
       {std::function<Status(Component&)>([&](Component& c) { return loadFromBag(c, bag); }),
        std::function<Status(Component&)>([&](Component& c) {
          StreamReader in(out.bytes());
          return loadFromStream(c, in);
        })}) {
    auto copy = std::make_shared<QvAwk>();
    ASSERT_EQ(load(*copy), kOk);
    const auto read = [&](DispId id) {
      Variant v;
      EXPECT_EQ(copy->getProperty(id, v), kOk) << id;
      return v;
    };
    EXPECT_EQ(read(kFileName), Variant("data.csv"));
    EXPECT_EQ(read(kFS), Variant(""));  // stored as none, read back empty
    EXPECT_EQ(read(kCase), Variant::i2(2));
    EXPECT_EQ(read(kMatchQuotes), Variant::boolean(true));
    EXPECT_EQ(copy->extent(), awk->extent());
  }
}

// The extent stays 688 x 688 whatever size the host requests, and the component does not show at
// run time.
TEST_F(AwkFixture, ExtentIsFixedToTheIcon) {
  const Extent icon = awk->extent();
  EXPECT_EQ(icon, (Extent{688, 688}));
  awk->setExtent({5000, 100});
  EXPECT_EQ(awk->extent(), icon);
  EXPECT_FALSE(awk->visibleAtRunTime());
}

TEST_F(AwkFixture, ScanFiresEventsInOrderWithTheLineDescribed) {
  TempFile file("id,val\r\nx,3\r\n");
  put(kFileName, Variant(file.path()));
  std::vector<std::string> fields;
  onEvent = [&](const std::string& name) {
    if (name != "Scan") return;
    fields.push_back(get(kF, 2).strValue() + "/" + std::to_string(get(kNF).i2Value()) + "/" +
                     std::to_string(get(kCurrPos).i4Value()) + "/" +
                     std::to_string(get(kPercentDone).i2Value()));
  };
  ASSERT_EQ(awk->putProperty(kAction, Variant::i2(acScan)), kOk);
  EXPECT_EQ(log, (std::vector<std::string>{"Begin", "Scan 0 [id,val]", "Scan 1 [x,3]", "End"}));
  EXPECT_EQ(fields, (std::vector<std::string>{"val/2/0/61", "3/2/8/100"}));

  log.clear();
  // With no file name, the scan fires only Error 1: no Begin and no End.
  put(kFileName, Variant(""));
  put(kAction, Variant::i2(acScan));
  EXPECT_EQ(log, std::vector<std::string>{"Error 1"});
}

// Each status is OK, yet reading field 3 of a two-field line fires Error 5 and writing field 5
// fires Error 4. FieldAt and PosAt within range fire nothing.
TEST_F(AwkFixture, FieldErrorsFireTheErrorEvent) {
  put(kL, Variant("a, b"));
  EXPECT_EQ(get(kNF), Variant::i2(2));
  EXPECT_EQ(get(kF, 3), Variant(""));
  EXPECT_EQ(awk->putProperty(kF, 5, Variant("x")), kOk);
  EXPECT_EQ(get(kFieldAt, 4), Variant::i2(2));
  EXPECT_EQ(get(kPosAt, 2), Variant::i2(4));
  EXPECT_EQ(log, (std::vector<std::string>{"Error 5", "Error 4"}));
}

// "y" is left unanswered, so the whole value is 0 with Error 7. Once only rate[2] remains, 0.25 *
// 8 = 2 with no error. The -1 set in args[2] here and the 1 set in the next test both mark the
// value as supplied.
TEST_F(AwkFixture, VariableEventSuppliesValues) {
  onVariable = [](std::span<Variant> args) {
    if (args[0].strValue() == "rate[2]") {
      args[1] = Variant::r8(0.25);
      args[2] = Variant::i2(-1);
    }
  };
  put(kL, Variant("rate[2] * 8 + y"));
  EXPECT_EQ(get(kVal), Variant::r8(0));
  EXPECT_EQ(log, (std::vector<std::string>{"Variable rate[2]", "Variable y", "Error 7"}));
  log.clear();
  put(kL, Variant("rate[2] * 8"));
  EXPECT_EQ(get(kVal), Variant::r8(2));
  EXPECT_EQ(get(kError), Variant::i2(0));
}

// The handler runs an evaluation of its own that fires Error 11, then restores L. The outer result
// is still 4^0.5 + 1 = 3, and the outer error is 0.
TEST_F(AwkFixture, EvaluationInsideAVariableHandlerLeavesTheOuterOneAlone) {
  onVariable = [&](std::span<Variant> args) {
    const Variant saved = get(kL);
    put(kL, Variant("Log(0)"));
    get(kVal);
    put(kL, saved);
    args[1] = Variant::r8(4);
    args[2] = Variant::i2(1);
  };
  put(kL, Variant("v ^ 0.5 + 1"));
  EXPECT_EQ(get(kVal), Variant::r8(3));
  EXPECT_EQ(get(kError), Variant::i2(0));
  EXPECT_EQ(log, (std::vector<std::string>{"Variable v", "Error 11"}));
}

// Requesting a scan from inside the Scan of record 1 starts no second Begin. The running scan then
// ends after that record with one End, so line "c" is never reported.
TEST_F(AwkFixture, HandlersMayReenterDuringAScan) {
  TempFile file("a\nb\nc\n");
  put(kFileName, Variant(file.path()));
  onEvent = [&](const std::string& name) {
    if (name == "Scan" && get(kRN).i4Value() == 1) put(kAction, Variant::i2(acScan));
  };
  put(kAction, Variant::i2(acScan));
  EXPECT_EQ(log, (std::vector<std::string>{"Begin", "Scan 0 [a]", "Scan 1 [b]", "End"}));
}

// The host may let go of the component, and the handler disconnect itself, in the middle
// of a scan: the scan still reads to the end and fires End, then the component goes.
TEST(QvAwkLifetime, TheHostMayReleaseTheComponentDuringAScan) {
  TempFile file("a\nb\nc\n");
  auto awk = std::make_shared<QvAwk>();
  std::weak_ptr<QvAwk> weak = awk;
  QvAwk* raw = awk.get();
  std::vector<std::string> log;
  ConnectionId self = 0;
  // At the third log entry this handler disconnects itself, a second disconnect fails, a new
  // handler is connected and the last owning pointer is dropped. Record "c" and End then reach
  // only the new handler.
  self = awk->connectEvents([&](Component& src, const EventInfo& e, std::span<Variant>) {
    // F(0) gives the whole current line, read through the raw pointer while the scan runs.
    log.push_back(e.name + (e.name == "Scan" ? " " + std::string(raw->F(0)) : ""));
    if (e.name == "Scan" && log.size() == 3) {
      EXPECT_TRUE(src.disconnectEvents(self));
      EXPECT_FALSE(src.disconnectEvents(self)) << "already disconnected";
      src.connectEvents([&](Component&, const EventInfo& later, std::span<Variant>) {
        log.push_back("later " + later.name);
      });
      awk.reset();
    }
  });
  raw->setFileName(file.path());
  EXPECT_EQ(raw->setAction(acScan), kOk);
  EXPECT_EQ(log, (std::vector<std::string>{"Begin", "Scan a", "Scan b", "later Scan", "later End"}));
  // The object goes away only after setAction returns, as the expired weak pointer shows.
  EXPECT_TRUE(weak.expired()) << "released when the scan returned";
}

TEST(QvAwkLook, DesignIconStaysInsideItsSquare) {
  QvAwk awk;
  headless::RecordingCanvas canvas(Resolution{});
  awk.paintDesignIcon(canvas, {10, 20, 300, 300});
  ASSERT_FALSE(canvas.ops().empty());
  // The icon is drawn at 26 x 26 whatever the size of the rectangle it is given, starting with a
  // fill from (10,20) to (36,46).
  EXPECT_EQ(canvas.ops().front(), "fillRect 10 20 36 46 #D4D0C8");
  // Every coordinate of every operation (rectangles, line ends, polygon points)
  // alternates x and y and must lie on the 26 x 26 square.
  for (const std::string& op : canvas.ops()) {
    std::vector<int> coords;
    std::string token;
    std::istringstream words(op);
    words >> token;  // the operation's name
    while (words >> token) {
      std::istringstream parts(token);
      std::string part;
      while (std::getline(parts, part, ',')) {
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        // Only tokens that are wholly numeric count as coordinates; names and colours such as
        // "#D4D0C8" fail strtol's end check and are skipped.
        if (!part.empty() && *end == '\0') coords.push_back(static_cast<int>(v));
      }
    }
    ASSERT_GE(coords.size(), 4u) << op;
    for (std::size_t i = 0; i < coords.size(); ++i) {
      const bool isX = i % 2 == 0;
      const int lo = isX ? 10 : 20;
      EXPECT_TRUE(coords[i] >= lo && coords[i] <= lo + 26) << op;
    }
  }
}

TEST(QvAwkRegistry, CreatesByProgId) {
  QvAwk::registerClass();
  // Creation works by the versioned name, by the lowercase name without a version, and by the
  // braced class id.
  for (const char* name :
       {"qvAwk.qvAwk.1", "qvawk.qvawk", "{3B008053-905A-11D1-B4AE-444553540000}"}) {
    const ComponentPtr c = ComponentRegistry::global().create(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->typeName(), "qvAwk");
  }
}

}  // namespace
}  // namespace qvocx6::awk
