#include "engine/events/EventLog.h"

#include <gtest/gtest.h>

#include "engine/events/Report.h"
#include "engine/scene/Engine.h"

namespace hop {
namespace {

TEST(EventLogTest, AnEventAfterAClearCarriesNothingOfTheOneBeforeIt) {
    EventLog log;
    const auto clockBefore = Engine().clock;
    Engine().events = &log;
    Engine().clock.frame = 4;
    ReportScreen("a screen whose name is longer than a short string", "shown field", true);
    ReportSound("hop", 0.5f, 1.25f);
    ASSERT_EQ(log.All().size(), 2u);
    EXPECT_EQ(log.All()[0].field, "shown field");

    log.Clear();
    EXPECT_TRUE(log.All().empty());
    Engine().clock.frame = 5;
    ReportOutcome(false);
    Engine().events = nullptr;
    Engine().clock = clockBefore;

    ASSERT_EQ(log.All().size(), 1u);
    const Event& event = log.All()[0];
    EXPECT_EQ(event.kind, EventKind::Outcome);
    EXPECT_EQ(event.frame, 5);
    EXPECT_TRUE(event.name.empty());
    EXPECT_TRUE(event.field.empty());
    EXPECT_FALSE(event.flag);
    EXPECT_EQ(event.volume, 0.0f);
}

}  // namespace
}  // namespace hop
