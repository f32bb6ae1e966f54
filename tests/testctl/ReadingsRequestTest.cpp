#include "testctl/SenderRig.h"

#include <gtest/gtest.h>

namespace {

struct ReadingsTest : ::testing::Test, testctl_testing::SenderRig {};

}  // namespace

TEST_F(ReadingsTest, TheStandardsBlockAndTheWaveformsWhileTheyShow) {
  // Each standard follows its own display option only.
  struct Case {
    int standard;
    int harmonicsView;
    int flickerView;
    const char* sent;
  };
  const Case cases[] = {
      {0, 0, 1, "R:H;R:W;"}, {0, 2, 0, "R:H;"}, {0, -1, 0, "R:H;"},
      {1, 1, 0, "R:F;R:W;"}, {1, 0, 3, "R:F;"}, {-1, 0, 0, ""},
  };
  for (const auto& c : cases) {
    ComboBox1->setCurrentIndex(c.standard);
    RadioGroup1->setItemIndex(c.harmonicsView);
    RadioGroup2->setItemIndex(c.flickerView);
    readings.RequestReadings();
    EXPECT_EQ(sent(), QByteArray(c.sent)) << c.standard << "/" << c.harmonicsView << "/" << c.flickerView;
  }
}
