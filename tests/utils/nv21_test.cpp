/*
 * Checks how a padded NV21 picture is judged readable, measured and written to a file. The fixture
 * holds a 4 by 3 picture with strides 6 and 8, which the tests alter field by field before writing
 * it into a temporary folder.
 */
#include "utils/nv21.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sandbox.h"

namespace tamb::test {
namespace {

class Nv21 : public testing::Test {
 protected:
  bool Write() { return WriteNv21File(image, dir.path() + "/picture"); }

  // Neither plane has padding after its last row.
  uint8_t luma[17] = "abcd..efgh..ijkl";
  // Three rows halve to one chroma row of 4 bytes. Copying whole strides would read past both
  // arrays.
  uint8_t chroma[5] = "VUvu";
  QTambImage image{kQIFormatNV21, 4, 3, {luma, chroma}, {6, 8}};
  TempDir dir;
};

TEST_F(Nv21, TheFileHoldsTheRowsWithoutPaddingWhateverTheFormat) {
  EXPECT_TRUE(IsReadableNv21(image));
  image.format = 7;
  EXPECT_FALSE(IsReadableNv21(image));

  // The format is still 7 here, so writing depends on the geometry alone. Height 1 halves to no
  // chroma row, and a negative height gives an empty file.
  for (const auto& [height, bytes] : {std::pair(3, "abcdefghijklVUvu"), {1, "abcd"}, {-2, ""}}) {
    image.height = height;
    EXPECT_TRUE(Write()) << "height " << height;
    EXPECT_EQ(dir.Read("picture"), bytes) << "height " << height;
  }
}

TEST_F(Nv21, APictureThatCannotBeReadMakesNoFile) {
  // The third row fails because stride 3 is less than width 4.
  const QTambImage broken[] = {{kQIFormatNV21, 4, 3, {nullptr, chroma}, {6, 8}},
                               {kQIFormatNV21, 4, 3, {luma, nullptr}, {6, 8}},
                               {kQIFormatNV21, 4, 3, {luma, chroma}, {3, 8}},
                               {kQIFormatNV21, 4, 3, {luma, chroma}, {6, -8}},
                               {kQIFormatNV21, -4, 3, {luma, chroma}, {6, 8}}};
  for (size_t row = 0; row < std::size(broken); ++row) {
    image = broken[row];
    EXPECT_FALSE(IsReadableNv21(image)) << "row " << row;
    EXPECT_FALSE(Write()) << "row " << row;
  }
  EXPECT_TRUE(dir.List().empty());
}

TEST_F(Nv21, PlaneSizesDoNotOverflow) {
  EXPECT_EQ(Nv21PlaneSize(image, kLumaPlane), 18u);
  // The product is taken before halving: 8 * 3 / 2 = 12.
  EXPECT_EQ(Nv21PlaneSize(image, kChromaPlane), 12u);

  image.height = image.stride[0] = 1 << 30;
  image.stride[1] = -1;
  EXPECT_EQ(Nv21PlaneSize(image, kLumaPlane), size_t{1} << 60);
  EXPECT_EQ(Nv21PlaneSize(image, kChromaPlane), 0u);
}

}  // namespace
}  // namespace tamb::test
