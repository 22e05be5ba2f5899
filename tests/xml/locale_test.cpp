#include <gmock/gmock.h>

#include <clocale>
#include <cstdlib>
#include <locale>

#include "support/config.h"
#include "support/sandbox.h"

namespace tamb::test {
namespace {

using testing::ElementsAre;

TEST(Configuration, IsReadAlikeInAHostThatWritesDecimalCommas) {
  const TempDir locales;
  ASSERT_EQ(std::system(("localedef -i de_DE -f ISO-8859-1 " + locales.path() + "/commas").c_str()),
            0);
  const ScopedProperty searchPath("LOCPATH", locales.path().c_str());
  struct Commas : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  std::locale::global(std::locale(std::locale::classic(), new Commas));
  EXPECT_TRUE(std::setlocale(LC_NUMERIC, "commas"));

  const auto config = LoadConfig(R"(
      <Echo><Weight w_g="0.25"/></Echo>
      <FocalLengthConfig zoom_ratio="0.5,1.5"/>
      <KPXConfig><presets><preset name="dusk">0.5,2.5</preset></presets></KPXConfig>)");
  std::locale::global(std::locale::classic());

  EXPECT_EQ(config->echoParam.W_g, 0.25f);
  EXPECT_THAT(config->focalLengthConfig.zoomRatioBase, ElementsAre(0.5f, 1.5f));
  EXPECT_THAT(config->thinkingParam.kpxPresets.at("dusk"), ElementsAre(0.5f, 2.5f));
}

}  // namespace
}  // namespace tamb::test
