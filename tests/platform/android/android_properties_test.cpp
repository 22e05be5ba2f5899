// src/platform/'s Android branch reads system properties through __system_property_get, which
// system_properties_double.cpp supplies here.
#include <gmock/gmock.h>

#include <climits>
#include <cstdlib>

#include "platform/android/system_properties_double.h"
#include "platform/properties.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;

TEST(AndroidProperties, ReadIntsFloatsAndStrings) {
  const ScopedSystemProperty number("vendor.test.number", "2.5");
  const ScopedSystemProperty negative("vendor.test.negative", "-12");
  const ScopedSystemProperty word("vendor.test.word", "on");
  const ScopedSystemProperty huge("vendor.test.huge", "99999999999");
  const ScopedSystemProperty flag("vendor.test.flag", "1");
  // An int is read from the leading digits, so 2.5 gives 2 and not the default.
  EXPECT_EQ(qel::getIntProperty("vendor.test.number", 7), 2);
  EXPECT_EQ(qel::getFloatProperty("vendor.test.number", 7), 2.5f);
  EXPECT_EQ(qel::getIntProperty("vendor.test.negative", 7), -12);
  EXPECT_EQ(qel::getFloatProperty("vendor.test.negative", 7), -12.0f);
  EXPECT_EQ(qel::getStringProperty("vendor.test.word", "off"), "on");
  EXPECT_EQ(qel::getStringProperty("vendor.test.number", "off"), "2.5");
  // The value exceeds the int range, whose top is 2147483647, and is held at that top instead of
  // wrapping or falling back.
  EXPECT_EQ(qel::getIntProperty("vendor.test.huge", 7), INT_MAX);
  EXPECT_EQ(qel::getIntProperty("vendor.test.flag", 7), 1);
  EXPECT_EQ(qel::getStringProperty("vendor.test.flag", "0"), "1");
}

TEST(AndroidProperties, FallBackWhenUnsetEmptyOrNotOfTheType) {
  const ScopedSystemProperty word("vendor.test.word", "on"), empty("vendor.test.empty", "");
  EXPECT_EQ(qel::getIntProperty("vendor.test.unset", 7), 7);
  EXPECT_EQ(qel::getFloatProperty("vendor.test.unset", 7.5f), 7.5f);
  EXPECT_EQ(qel::getStringProperty("vendor.test.unset", "off"), "off");
  // A property that is set but empty counts as unset for all three getters.
  EXPECT_EQ(qel::getIntProperty("vendor.test.empty", 7), 7);
  EXPECT_EQ(qel::getFloatProperty("vendor.test.empty", 7.5f), 7.5f);
  EXPECT_EQ(qel::getStringProperty("vendor.test.empty", "off"), "off");
  EXPECT_EQ(qel::getIntProperty("vendor.test.word", 7), 7);
  EXPECT_EQ(qel::getFloatProperty("vendor.test.word", 7.5f), 7.5f);
}

TEST(AndroidProperties, AskTheServiceByNameAndIgnoreTheEnvironment) {
  // Names asked for by earlier tests are taken out first, so that the list checked at the end
  // holds only this test's two.
  TakeAskedPropertyNames();
  setenv("VENDOR_TEST_NUMBER", "3", 1);
  // The capital T must reach the service unchanged, since the name is passed on as written.
  EXPECT_EQ(qel::getIntProperty("vendor.Test.number", 7), 7);
  EXPECT_EQ(qel::getStringProperty("vendor.test.number", "off"), "off");
  unsetenv("VENDOR_TEST_NUMBER");
  EXPECT_THAT(TakeAskedPropertyNames(), ElementsAre("vendor.Test.number", "vendor.test.number"));
}

TEST(AndroidProperties, LongValueIsCutToWhatTheServiceHands) {
  const ScopedSystemProperty path("vendor.test.path", std::string(200, 'p'));
  // Android's value buffer has 92 bytes including the terminating zero, which leaves 91 of the 200
  // characters.
  EXPECT_EQ(qel::getStringProperty("vendor.test.path", ""), std::string(91, 'p'));
}

}  // namespace
}  // namespace tamb::test
