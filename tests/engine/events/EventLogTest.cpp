#include "engine/events/EventLog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/events/Report.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/serial/StateDump.h"
#include "engine/store/MemoryStore.h"

namespace hop {
namespace {

/// Attaches a log to the engine at a given frame for one test.
class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        clockBefore_ = Engine().clock;
        Engine().events = &log;
        Engine().clock.frame = 4;
    }
    void TearDown() override {
        Engine().events = nullptr;
        Engine().clock = clockBefore_;
    }
    /// The dump's "events" list, as compact JSON text in the dump's key order.
    std::string DumpedEvents() {
        Scene scene;
        MemoryStore store;
        auto dump = nlohmann::ordered_json::parse(DumpState(scene, 0, 0.0, store, log));
        return dump["events"].dump();
    }

    EventLog log;

private:
    Clock clockBefore_;
};

TEST_F(EventLogTest, AnEventAfterAClearCarriesNothingOfTheOneBeforeIt) {
    GameReport("screen")
        .Text("name", "a screen whose name is longer than a short string")
        .Text("field", "shown field")
        .Flag("shown", true);
    ReportSound("hop", 0.5f, 1.25f);
    ASSERT_EQ(log.All().size(), 2u);
    EXPECT_EQ(log.All()[0].Text("field"), "shown field");

    log.Clear();
    EXPECT_TRUE(log.All().empty());
    Engine().clock.frame = 5;
    GameReport("outcome").Flag("won", false);
    ReportHaptic("");

    ASSERT_EQ(log.All().size(), 2u);
    const Event& outcome = log.All()[0];
    EXPECT_TRUE(outcome.Is("outcome"));
    EXPECT_EQ(outcome.frame, 5);
    ASSERT_EQ(outcome.Values().size(), 1u);
    EXPECT_EQ(outcome.Value("name"), nullptr);
    EXPECT_TRUE(outcome.Text("field").empty());
    EXPECT_FALSE(outcome.Flag("won"));
    const Event& haptic = log.All()[1];
    EXPECT_EQ(haptic.kind, EventKind::Haptic);
    EXPECT_EQ(haptic.volume, 0.0f);
    EXPECT_TRUE(haptic.Values().empty());
}

TEST_F(EventLogTest, DumpWritesEachReportsValuesInTheOrderGiven) {
    struct Case {
        const char* what;
        void (*report)();
        const char* dumped;
    };
    const Case cases[] = {
        {"screen",
         [] { GameReport("screen").Text("name", "S").Text("field", "f").Flag("shown", true); },
         R"([{"frame":4,"kind":"screen","name":"S","field":"f","shown":true}])"},
        {"outcome", [] { GameReport("outcome").Flag("won", false); },
         R"([{"frame":4,"kind":"outcome","won":false}])"},
        {"whole number", [] { GameReport("feedback").Text("name", "perfect").Count("streak", 3); },
         R"([{"frame":4,"kind":"feedback","name":"perfect","streak":3}])"},
        {"amount", [] { GameReport("feedback").Text("name", "cut").Amount("size", 0.5f); },
         R"([{"frame":4,"kind":"feedback","name":"cut","size":0.5}])"},
        {"engine kinds",
         [] {
             ReportSound("hop", 0.5f, 1.0f);
             ReportHaptic("light");
         },
         R"([{"frame":4,"kind":"sound","name":"hop","volume":0.5,"pitch":1.0},)"
         R"({"frame":4,"kind":"haptic","pattern":"light"}])"},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.report();
        EXPECT_EQ(DumpedEvents(), c.dumped) << c.what;
    }
}

TEST_F(EventLogTest, NothingIsReportedWithoutALog) {
    Engine().events = nullptr;
    GameReport("outcome").Flag("won", true);
    ReportSound("hop", 1.0f, 1.0f);
    EXPECT_TRUE(log.All().empty());
}

}  // namespace
}  // namespace hop
